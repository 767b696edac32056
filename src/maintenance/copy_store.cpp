/*
 * Turns the work archive into a kept copy only after it has been read back: packingFailure tells
 * whether the last packing job left an archive to use, and storeArchiveCopy takes an archive
 * through copy, comparison, archive test and rename. Both answer with a text that is empty on
 * success, so a caller can show whatever comes back.
 */
#include "maintenance/copy_store.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>

#include "core/traduce.h"
#include "maintenance/zip_job.h"
#include "platform/directory.h"
#include "platform/file_routines.h"
#include "platform/zip_archive.h"

namespace vyr::maintenance {

namespace fs = std::filesystem;

namespace {

// A read that meets the end delivers fewer bytes, so the counts give away differing lengths:
// 70,000 bytes come as 32,768, 32,768 and 4,464. Only reaching the end of both files together
// counts as a match; a stream that stops for another reason gives false.
bool sameBytes(const std::string& a, const std::string& b) {
    std::ifstream one(platform::nativePath(a), std::ios::binary);
    std::ifstream two(platform::nativePath(b), std::ios::binary);
    if (!one || !two) return false;
    std::array<char, 32768> left, right;
    for (;;) {
        one.read(left.data(), left.size());
        two.read(right.data(), right.size());
        if (one.gcount() != two.gcount() ||
            !std::equal(left.begin(), left.begin() + one.gcount(), right.begin()))
            return false;
        if (!one || !two) return one.eof() && two.eof();
    }
}

bool soundArchive(const std::string& file) {
    const std::unique_ptr<platform::ZipArchive> zip =
        platform::ZipArchive::open(platform::nativePath(file), false);
    return zip && zip->test() == int(zip->entries().size());
}

}  // namespace

std::string packingFailure() {
    if (const std::optional<std::string> report = platform::readWholeFile(workErrorReport()))
        return *report;
    if (platform::TAMFICHERO(workArchive()) < 1)
        return core::TRADUCE_("No se ha podido generar el fichero de copia de seguridad");
    return {};
}

std::string storeArchiveCopy(const std::string& archive, const std::string& target) {
    // The temporary name lies in the target's own folder, so the last step is a plain rename that
    // replaces an older copy in one go.
    const std::string beside = target + ".nuevo";
    const auto fail = [&](const std::string& why) {
        platform::BORRAFICHERO(beside);
        return core::_1(why, target);
    };
    if (!platform::COPIAFICHERO(archive, beside))
        return fail(core::TRADUCE_("No se ha podido escribir el fichero %1"));
    if (!sameBytes(archive, beside) || !soundArchive(beside))
        return fail(core::TRADUCE_("El fichero %1 no se ha podido leer igual que se escribió"));
    std::error_code failed;
    fs::rename(platform::nativePath(beside), platform::nativePath(target), failed);
    if (failed) return fail(core::TRADUCE_("No se ha podido poner en su sitio el fichero %1"));
    return {};
}

}  // namespace vyr::maintenance
