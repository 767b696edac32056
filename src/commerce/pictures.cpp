/*
 * Loads, shows and saves the one picture attached to a record, holding pending changes in memory
 * until the save. The constructor fills the stored name and rectangle from the table. pick and
 * remove then only set state that file reads, and GRABAR turns that state into file copies,
 * deletions and a table record.
 */
#include "commerce/pictures.h"

#include <system_error>

#include "common/amount_tests.h"
#include "common/company_settings.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fadjuntos.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::commerce {

namespace fs = std::filesystem;

namespace {

data::FFOTOS& pictureTable() {
    return data::companyTable<data::FFOTOS>(data::kFotos, data::orders::fotos::kNumero);
}

// The kind comes first, then the number at width 8, so item 12 and customer 12 have different
// keys.
std::string key(const std::string& kind, double number) { return kind + runtime::str(number, 8); }

// A stored name is a plain file name: no folder, no way out of the folder.
bool plainName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\:") == std::string::npos && name != "." &&
           name != "..";
}

}  // namespace

PictureAttachment::PictureAttachment(std::string kind, double number) : kind_(std::move(kind)) {
    // The picture folders are there as soon as any record's picture is, so
    // a user may put files in them before the first one is saved.
    folder();
    // A record without a number keeps an empty name and no rectangle.
    if (number <= 0) return;
    data::FFOTOS& t = pictureTable();
    if (!t.SEEK(runtime::Value(key(kind_, number)))) return;
    const std::string name(runtime::alltrim(t.NOMBRE()));
    if (plainName(name)) stored_ = name;
    rect_ = Rect{static_cast<int>(t.IZQ()), static_cast<int>(t.ARR()), static_cast<int>(t.ANCHO()),
                 static_cast<int>(t.ALTO())};
    showAtOpen_ = t.MOSTRAR() && !stored_.empty();
}

fs::path PictureAttachment::folder() const {
    const fs::path root = fs::path(core::CARPETARAIZ) / "Fotos";
    std::error_code ignored;
    // Creation errors are dropped here; a missing folder shows up later, when GRABAR's copy fails.
    for (const char* sub : {"cli", "prov", "art", "form"})
        fs::create_directories(root / sub, ignored);
    return root / (kind_ == "C" ? "cli" : kind_ == "P" ? "prov" : "art");
}

fs::path PictureAttachment::file() const {
    if (!picked_.empty()) return picked_;
    // stored_ survives a removal because GRABAR still needs the name to delete the file.
    if (removed_ || stored_.empty()) return {};
    return folder() / stored_;
}

void PictureAttachment::pick(const fs::path& source) {
    picked_ = source;
    removed_ = false;
}

void PictureAttachment::remove() {
    picked_.clear();
    removed_ = true;
    rect_.reset();
}

bool PictureAttachment::GRABAR(double number, bool onScreen) {
    // Nothing to save counts as success, and a picked file stays pending.
    if (number <= 0) return true;
    std::error_code error;
    std::string name = stored_;
    if (!picked_.empty()) {
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "%03d_%s%08.0f_",
                      common::companySettings().NUMEMPRESA(), kind_.c_str(), number);
        name = prefix + picked_.filename().string();
        // Company 1, item 12 gives "001_A00000012_", 14 characters, leaving 50 for the picked
        // name; a longer one is cut to its extension, as "001_A00000012_.jpg".
        if (name.size() > 64) name = prefix + picked_.extension().string();
        const fs::path target = folder() / name;
        // A file picked from its own target place is left alone, since copying a file onto itself
        // is an error.
        if (fs::absolute(picked_, error) != fs::absolute(target, error)) {
            fs::copy_file(picked_, target, fs::copy_options::overwrite_existing, error);
            if (error) {
                core::MUESTRAERROR(
                    core::TRADUCE_("No se ha podido copiar el fichero de imagen en VYR"));
                return false;
            }
        }
    } else if (removed_) {
        name.clear();
    }
    // With an unchanged name the copy has already overwritten the old file, so deleting it would
    // lose the new picture.
    if (!stored_.empty() && stored_ != name) fs::remove(folder() / stored_, error);

    data::FFOTOS& t = pictureTable();
    const bool found = t.SEEK(runtime::Value(key(kind_, number)));
    if (name.empty()) {
        if (found && !core::deleteOrTell(t)) return false;
    } else {
        // Only a new record gets its key fields; a found one already matches them.
        if (!found) {
            if (!core::appendOrTell(t)) return false;
            t.NUMERO(number);
            t.TIPO(kind_);
        }
        const Rect r = rect_.value_or(Rect{0, 0, 1, 1});
        t.NOMBRE(name);
        t.IZQ(static_cast<double>(common::FUERALIMITES(r[0], -999, 9999)));
        t.ARR(static_cast<double>(common::FUERALIMITES(r[1], -999, 9999)));
        t.ANCHO(static_cast<double>(common::FUERALIMITES(r[2], 1, 9999)));
        t.ALTO(static_cast<double>(common::FUERALIMITES(r[3], 1, 9999)));
        t.MOSTRAR(onScreen);
    }
    // Reached only on success: a failed save keeps the pick or removal pending for another try.
    stored_ = name;
    picked_.clear();
    removed_ = false;
    showAtOpen_ = onScreen && !name.empty();
    return true;
}

}  // namespace vyr::commerce
