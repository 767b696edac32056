#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "maintenance/zip/qozzipfile.h"

namespace vyr::maintenance {

// One job of the ZIP job front on the work archive: reads the file
// patterns of the job's control table, sets the archive object's
// options and runs a compress ("C"), extract ("D") or test ("T"), showing the
// entry in work in the wait box. It runs unattended: the archive object shows
// no box of its own. Besides the archive object's error state (which only
// the opening of the archive can set here), the job keeps the failure of
// its own run, so that a test or an extraction that failed is never taken
// for a sound one.
//
// A test or an extraction first weighs the whole directory and refuses the
// archive, touching nothing, when it is unsafe: an entry whose name (file or
// folder) is absolute, names a drive or climbs out with "..", an entry
// that is a symbolic link (by its Unix mode), two records of
// one name, two records whose data overlap (one stored entry read as
// several), a record that defers its size or place to a ZIP64 field, an
// entry larger than kLargestEntry, or one past kRatioFloor that expands more
// than kLargestRatio times its stored size. The job's failure then says the
// archive is unsafe and why.
class PROCESAZIP : public QOZZIPFILE {
public:
    // Reads the archive's directory with the job as its own owner, then
    // takes `owner` (the caller's window, or none).
    PROCESAZIP(ZipOwner* owner, const std::string& archive);

    void COMANDO(char mode) { mode_ = mode; }
    char COMANDO() const { return mode_; }
    // A non-empty folder (relative to the data root): entries are stored
    // without folders, and extracted flattened into it.
    void EXTRA(const std::string& folder);
    bool LRUTAS() const { return paths_; }
    const std::string& CCARPETAEXTRA() const { return extraFolder_; }
    // Writes MESSAGE into `file` when ERRCODE is not 0, else deletes `file`.
    void INFORME(const std::string& file) const;
    bool SINERRORES() const { return ERRCODE() == 0; }
    // From record 2 on, each FICHEROS without trailing blanks split at every
    // single blank (empty pieces kept).
    void LEEFICHEROCONTROL(const std::string& file);
    const std::vector<std::string>& AFICHEROS() const { return files_; }
    // The largest entry of an archive of company data: far beyond any table,
    // memo, picture or voucher of a company.
    static constexpr std::uint64_t kLargestEntry = std::uint64_t(512) << 20;
    static constexpr std::uint64_t kRatioFloor = std::uint64_t(64) << 20;
    static constexpr std::uint64_t kLargestRatio = 300;
    // Why the archive's directory is unsafe to test or extract, "" when it
    // is not (rules above).
    std::string unsafeReason() const;

    PROCESAZIP& EJECUTA();
    void COMPRIME();
    void EXTRAE();
    void TESTEA();
    // The failure of the job's run, "" when it ran sound.
    const std::string& jobError() const { return jobError_; }

    const void* HANDLE() const override { return nullptr; }
    std::optional<bool> ONQOZZIPPROGRESS(ZipProgress kind, const std::string& text,
                                         std::int64_t number) override;
    std::optional<bool> ONQOZZIPDIRUPDATE() override { return std::nullopt; }
    std::optional<bool> ONQOZZIPMESSAGE(int code, const std::string& text) override;

private:
    void failIfShort(unsigned expected);

    char mode_ = 0;
    bool paths_ = true;
    std::string extraFolder_;
    std::vector<std::string> files_;
    std::string jobError_;
};

}  // namespace vyr::maintenance
