#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/date.h"

namespace vyr::maintenance {

// One row of the backup selection: the item's file patterns (paths relative
// to the data root ending in a wildcard name, separated by single blanks),
// its label as the list shows it and whether it is ticked.
struct BackupRow {
    std::string patterns;
    std::string label;
    bool ticked = false;
};

// One record of a backup set's control table: {FICHEROS, NOMBRE}.
struct ControlRow {
    std::string files;
    std::string name;
};

// The backup engine: full backups of the ticked companies and shared folders
// into one archive, cut into pieces "_vyr." + three digits on the backup
// destination beside the control table "control" + data version + ".dbf";
// reading such a set back, its restore and its test. Made anew for each
// command: making it deletes the work archive and clears the attributes of
// the files of the jobs' work folder (this instance's own, zip_job.h). Talks
// to the user through core's boxes.
class COPSEGURIDAD {
public:
    COPSEGURIDAD();

    // The folder this engine reads from or writes to, with its trailing "\".
    const std::string& DESTINOCS() const { return destination_; }
    // Takes the destination setting again (after it was changed).
    void refreshDestination();

    // The items offered for a copy, companies first, with their start ticks.
    std::vector<BackupRow> copyRows() const;
    // Packs the ticked rows and writes the set to the destination; true when
    // the set was written whole. A file the packing could not take (its
    // error report) stops the copy with that report: nothing is written. Pieces and control table
    // are written under temporary names and renamed at the end, so a copy that fails half way
    // leaves the previous set as it was.
    bool COPIADATOS(const std::vector<BackupRow>& rows);

    // Finds the newest backup set (mode 2 restore, 3 test) and loads its
    // control rows, header first; false (and no rows) when the user gave up.
    bool LEECONTROL(int mode, bool useDestination);
    const std::vector<ControlRow>& ACONTROL() const { return control_; }
    const std::string& NIVELCONTROL() const { return level_; }
    runtime::Date FECHACONTROL() const { return controlDate_; }
    // The archive size of the header (0 when it is not a number) and the
    // rows after it.
    long long controlSize() const;
    std::vector<ControlRow> controlItems() const;

    // Joins the pieces of the set into the work archive; the number of
    // pieces joined, 0 when the user cancelled or reading failed.
    int LEEDISCOS(long long size);
    // The rows of a restore, ticked when their patterns hold a folder; a row
    // of an older release is shown with its warning.
    static std::vector<BackupRow> restoreRows(const std::vector<ControlRow>& items);
    // Restores the ticked rows of the set; true when it ran to completion.
    // Every row's patterns pass unsafePatterns and the restore runs with the
    // whole data root to itself (RestoreAccess); the whole archive is then
    // tested, and refused when unsafe (PROCESAZIP), before any file is
    // touched.
    bool RECUPERADATOS(const std::vector<BackupRow>& rows, long long size);
    // Adds to the company table the restored companies it lacks: a row
    // labelled "[n] ..." registers company n only when its patterns name
    // that company's folder. False when the list refused one (told): the
    // restore then says the list lacks some.
    [[nodiscard]] static bool COMPRUEBAEMPRESAS(const std::vector<BackupRow>& rows);
    // Tests a backup set, always asking for its folder. (Declared in
    // parentheses so that a test framework's TEST macro leaves it alone.)
    void(TEST)();

    // Copies of the open company (the company settings' number, folder and
    // name). The company archive packs the company folder's tables, memo
    // and data files without folder names into the work archive, with the
    // vouchers when asked and the index files for company 950. Answers why
    // the archive was not made (the job's report, a missing archive, a
    // control table not written), empty when it was.
    [[nodiscard]] std::string CREAZIPEMPRESATMP(bool vouchers = false);
    // Copies the company's vouchers and voucher counters into `folder`
    // (relative to the data root, with its "\"); the paths written there.
    std::vector<std::string> CREAZIPEMPRESATMPTRAEJUSTIFICANTES(const std::string& folder);
    // Restores the work archive flattened into `folder` (relative to the
    // data root, no closing "\"), marking it for an index rebuild. The whole
    // archive is tested first: a damaged one is reported and nothing is
    // touched; false then.
    bool RECUPERATMPBASE(const std::string& folder);
    // The same into the open company, its vouchers renumbered and moved to
    // the vouchers folder, and "Realizada la recuperación de datos." shown.
    // Runs only with the company to itself (RestoreAccess); the caller has
    // asked the user.
    bool RECUPERATMP();
    void RECUPERATMPJUSTIFICANTES(const std::string& folder);
    // Restores `zip` into company `company`'s folder (the example companies).
    bool RECEJEMPLO(int company, const std::string& zip);
    // Quick copies "_vyr" + data version + "_" + n + ".zip" in the company
    // folder, kept up to RESRAPIDOS; the restore chooses one of them. Every
    // copy below is made and read back (copy_store.h) before an older one is
    // removed or replaced; a copy that fails says why and keeps them all.
    void RESGUARDORAPIDO();
    bool RECRESGUARDORAPIDO();
    // External copies to and from a ".zip" file the user names.
    void RESGUARDOEXTERNOCOPIA();
    bool RESGUARDOEXTERNORECUPERA();
    // The internal copies in the company's "cseg\" made at its opening: the
    // last copy, then the daily, weekly, monthly and annual ones with their
    // kept counts.
    void DIARIA();
    // Keeps the last copy as a previous error copy V + "X" + slot (1 to 5,
    // the first free one, else the oldest); true when kept.
    bool GUARDAULTCOPIA();

    // How a copy reaches a diskette drive: whether the destination is one,
    // asking for disk n and erasing it (its free room, nothing when the user
    // gave up) and the room left on disk 1 once the control table is on it.
    // The engine starts with the system's drive "A:".
    struct DisketteDrive {
        std::function<bool(const std::string& destination)> isDiskette;
        std::function<std::optional<long long>(int disk, const std::string& destination)> accept;
        std::function<long long(const std::string& destination)> roomAfterControl;
    };
    void setDisketteDrive(DisketteDrive drive) { drive_ = std::move(drive); }

private:
    bool findControl(const std::string& folder, std::string& file) const;
    bool askFolder(int mode, bool useDestination);

    std::string destination_;
    DisketteDrive drive_;
    std::vector<ControlRow> control_;
    std::string level_;
    runtime::Date controlDate_;
};

// Why the patterns of a backup set's control row may not be used: one of
// them is absolute, names a drive or climbs out of the data root with "..",
// or holds a wildcard before its last component. "" when every one is safe.
std::string unsafePatterns(const std::string& patterns);

// The folder the backups go to, with its trailing separator: the stored
// destination as it stands, else the folder "Copias" of the data root, made
// here when it does not exist yet.
std::string DESTINOCOPIAS();
// Asks for the folder the backups go to and stores it.
void CAMBIADESTINOCS();
// True when the "IMAGENES" row is offered: one of the picture folders holds
// a file.
bool HAYIMAGENES();
// True when the drive or folder of `path` answers; false for an empty path.
bool HAYDISCO(const std::string& path);
// Free bytes where `path` lies; 0 when it cannot be read.
long long ESPACIOLIBRE(const std::string& path);
// The version marker "__Version.dat" of a folder (with or without its last
// separator): deleted, or cut to its first character (the data version) so
// that the folder's indexes are rebuilt at its next opening.
void BORRAVERSION(const std::string& folder);
void BORRAVERSIONINDICE(const std::string& folder);

// The version markers a restore deletes (BORRAVERSION) before it unpacks
// its archive: each is kept in memory, with the files of its folder as they
// were, and written back as it was (bytes, permissions, time of last write)
// when the restore ends without done() and no file of its folder changed,
// so that a restore refused at its extraction leaves every file as it
// found it. A folder the extraction changed in part keeps no marker: its
// next opening brings it up to date.
class RemovedMarkers {
public:
    RemovedMarkers();
    ~RemovedMarkers();
    RemovedMarkers(const RemovedMarkers&) = delete;
    RemovedMarkers& operator=(const RemovedMarkers&) = delete;

    // BORRAVERSION of `folder`, keeping what it deletes.
    void remove(const std::string& folder);
    // The extraction succeeded: the markers stay deleted.
    void done() { done_ = true; }

private:
    struct Removed;
    std::vector<Removed> removed_;
    bool done_ = false;
};

}  // namespace vyr::maintenance
