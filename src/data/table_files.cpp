/*
 * Small helpers for table files: a tolerant exclusive open, temporary names, and the naming and
 * deletion of the matching index file.
 */
#include "data/table_files.h"

#include "core/globals.h"
#include "platform/file_routines.h"
#include "runtime/error.h"
#include "runtime/text.h"

namespace vyr::data {

std::unique_ptr<JSERVER> ABREDBFDUDOSO(const std::filesystem::path& file) {
    try {
        return std::make_unique<JSERVER>(file, false);
    } catch (const runtime::Error&) {
        return nullptr;
    }
}

std::string DBFTEMPORALBASE() { return platform::FICHEROTEMPORALBASE(core::CARPETATMP, "DBF"); }

std::string DBF2CDX(std::string_view file) {
    std::string name(file);
    if (name.size() >= 3 && runtime::upper(name.substr(name.size() - 3)) == "DBF")
        name.resize(name.size() - 3);
    return name + "cdx";
}

bool BORRACDX(std::string_view file) {
    // Shorter names would make the subtraction wrap round. The ending itself is not looked at:
    // "Diario" stands for "Diacdx".
    if (file.size() < 3) return false;
    return platform::BORRAFICHERO(std::string(file.substr(0, file.size() - 3)) + "cdx");
}

}  // namespace vyr::data
