/*
 * Fills and reads the mark combo box of a record editor. The constructor loads the entries through
 * RELLENA, takes the record's code into stored_ and selects the matching entry. From then on
 * value() answers the selection or, without one, stored_, and GRABA writes that answer to the
 * record. An editor without the combo box still works, because value() then falls back to stored_.
 */
#include "accounting/windows/clmarcaex.h"

#include <QComboBox>

#include "accounting/record_marks.h"
#include "core/traduce.h"
#include "platform/system_text.h"
#include "runtime/text.h"

namespace vyr::accounting {

CLMARCAEX::CLMARCAEX(QWidget* editor, int table, bool isNew, data::JSERVER* records)
    : table_(table), isNew_(isNew) {
    combo_ = editor ? editor->findChild<QComboBox*>(QStringLiteral("ODCMARCA")) : nullptr;
    RELLENA();
    if (!isNew_ && records && !records->EOF_() && records->FIELDPOS("MARCA") != 0) {
        const runtime::Value stored = records->FIELDGET("MARCA");
        if (stored.isString() && !runtime::isBlankText(stored.asString()))
            stored_ = stored.asString();
    }
    // A code whose definition was deleted selects nothing: it reads as no
    // mark, and the save writes it back unless the user picks an entry.
    if (combo_) combo_->setCurrentIndex(combo_->findData(platform::toQString(stored_)));
}

void CLMARCAEX::RELLENA() {
    choices_ = {{core::TRADUCE_("Sin marca"), " "}};
    std::size_t longest = 0;
    for (auto& definition : markDefinitions(table_)) {
        longest = std::max(longest, definition.first.size());
        choices_.push_back(std::move(definition));
    }
    if (!combo_) return;
    combo_->clear();
    // With just the no-mark entry the box stays empty, so no index gets selected and GRABA writes
    // back the code the record already had.
    if (choices_.size() == 1) {
        combo_->hide();
        return;
    }
    for (const auto& [label, code] : choices_)
        combo_->addItem(platform::toQString(label), platform::toQString(code));
    if (longest > 12) {
        // The product is divided last to keep precision: 30 characters give 2880 / 18 = 160
        // pixels.
        const int wanted = static_cast<int>(longest) * 96 / 18;
        if (wanted > combo_->width()) combo_->resize(wanted, combo_->height());
    }
}

std::string CLMARCAEX::value() const {
    if (!combo_ || combo_->currentIndex() < 0) return stored_;
    return platform::fromQString(combo_->currentData().toString());
}

void CLMARCAEX::GRABA(data::JSERVER& records) const {
    records.assignField("MARCA", runtime::Value(value()));
}

}  // namespace vyr::accounting
