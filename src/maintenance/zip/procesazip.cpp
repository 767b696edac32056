#include "maintenance/zip/procesazip.h"

#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "dbf/dbserver.h"
#include "maintenance/zip/zip_bytes.h"
#include "platform/directory.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "runtime/text.h"

namespace vyr::maintenance {

using zipbytes::backslashes;

namespace {

// The open wait box as the owner of a job that has none.
class WaitBoxOwner : public ZipOwner {
public:
    const void* HANDLE() const override { return this; }
};

WaitBoxOwner waitBox;

}  // namespace

PROCESAZIP::PROCESAZIP(ZipOwner* owner, const std::string& archive)
    : QOZZIPFILE(archive, this, DeferRead{}) {
    UPDATECONTENTS();
    OWNER(owner);
    UNATTENDED(true);
    setRootDir(core::CARPETARAIZ);
}

void PROCESAZIP::EXTRA(const std::string& folder) {
    if (folder.empty()) return;
    paths_ = false;
    extraFolder_ = folder;
}

void PROCESAZIP::INFORME(const std::string& file) const {
    if (ERRCODE() != 0)
        common::JMEMOWRITE(file, MESSAGE());
    else
        platform::BORRAFICHERO(file);
}

void PROCESAZIP::LEEFICHEROCONTROL(const std::string& file) {
    files_.clear();
    dbf::DBSERVER table(platform::nativePath(file), false);
    table.GOTO(2);
    while (!table.EOF_()) {
        const std::string text(runtime::rtrim(table.FIELDGET("FICHEROS").asString()));
        for (std::string& piece : common::ADIVPALABRAS(text, " "))
            files_.push_back(std::move(piece));
        table.SKIP();
    }
    table.CLOSE();
}

PROCESAZIP& PROCESAZIP::EJECUTA() {
    switch (mode_) {
        case 'C':
            COMPRIME();
            break;
        case 'D':
            EXTRAE();
            break;
        case 'T':
            TESTEA();
            break;
        default:
            break;
    }
    return *this;
}

std::optional<bool> PROCESAZIP::ONQOZZIPPROGRESS(ZipProgress kind, const std::string& text,
                                                 std::int64_t number) {
    (void)number;
    if (kind == ZipProgress::NEW && core::MENSESPERA_ACTUAL())
        core::MENSESPERATEXTO(backslashes(text));
    return std::nullopt;
}

std::optional<bool> PROCESAZIP::ONQOZZIPMESSAGE(int code, const std::string& text) {
    // Notices (code 0) are no failure; the first failure is the one told.
    if (code != 0) jobError_ += (jobError_.empty() ? "" : "\r\n") + text;
    return std::nullopt;
}

void PROCESAZIP::failIfShort(unsigned expected) {
    if (FILESOPERATED() < expected && jobError_.empty()) jobError_ = ZIPERRORTEXT_(11021);
}

void PROCESAZIP::COMPRIME() {
    const bool box = OWNER() != nullptr;
    if (box) {
        core::MENSESPERA("");
        core::MENSESPERAPRINCIPAL(core::TRADUCE_("Comprimiendo..."));
    } else {
        // The job packs as its own owner, as while it read the directory.
        OWNER(this);
    }
    COMPRESSIONLEVEL(7);
    ADDOPTIONS().DIRNAMES(paths_);
    for (const std::string& filePattern : files_) FILESARG().ADD(filePattern);
    ADD();
    if (box) core::FINMENSESPERA();
}

void PROCESAZIP::EXTRAE() {
    core::MENSESPERA("");
    core::MENSESPERAPRINCIPAL(core::TRADUCE_("Descomprimiendo..."));
    if (!OWNER()) OWNER(&waitBox);
    for (const std::string& filePattern : files_) FILESARG().ADD(filePattern);
    if (!paths_) {
        std::string folder = extraFolder_;
        while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
            folder.pop_back();
        // A flattened extraction never falls back to the data root itself.
        platform::makeFolders(platform::nativePath(core::CARPETARAIZ), folder);
        EXTRACTDIR(folder + "\\");
    }
    EXTRACTOPTIONS().OVERWRITE(true);
    EXTRACTOPTIONS().DIRNAMES(paths_);
    unsigned wanted = 0;
    for (const QOZZIPDIRENTRY& entry : *CONTENTS().CONTENTS()) {
        const std::string& name = entry.FILENAME();
        if (name.empty() || name.back() == '\\') continue;
        for (const std::string& filePattern : files_)
            if (!filePattern.empty() && entryMatchesPattern(name, filePattern)) {
                ++wanted;
                break;
            }
    }
    EXTRACT();
    failIfShort(wanted);
    core::FINMENSESPERA();
}

void PROCESAZIP::TESTEA() {
    core::MENSESPERA("");
    core::MENSESPERAPRINCIPAL(core::TRADUCE_("Comprobando..."));
    FILESARG().ADD("*.*");
    EXTRACTOPTIONS().OVERWRITE(true);
    EXTRACTOPTIONS().DIRNAMES(true);
    (EXTRACTOPTIONS().TEST)(true);
    unsigned files = 0;
    for (const QOZZIPDIRENTRY& entry : *CONTENTS().CONTENTS())
        if (!entry.FILENAME().empty() && entry.FILENAME().back() != '\\') ++files;
    EXTRACT();
    failIfShort(files);
    core::FINMENSESPERA();
}

}  // namespace vyr::maintenance
