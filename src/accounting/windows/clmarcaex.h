#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/jserver.h"

class QComboBox;
class QWidget;

namespace vyr::accounting {

// The mark combo box of a record editor (its child QComboBox "ODCMARCA")
// over registry table `table`: "Sin marca" and the table's marks; hidden
// when the table has no mark defined. A new record starts without mark, an
// existing one on the MARCA of the table's current record. A stored code
// without definition shows as no mark (nothing selected) and stays in the
// record until the user chooses another entry. GRABA writes the choice
// inside the editor's save.
class CLMARCAEX {
public:
    CLMARCAEX(QWidget* editor, int table, bool isNew, data::JSERVER* records);

    // Fills the combo box from the definitions; widens it to
    // (longest label × 96) / 18 pixels when a label is over 12 characters
    // and that is wider than it is.
    void RELLENA();
    // Writes the chosen code into MARCA of the table's current record.
    void GRABA(data::JSERVER& records) const;
    // The chosen code (" " for none); with nothing chosen, the stored code.
    std::string value() const;
    QComboBox* combo() const { return combo_; }

private:
    int table_;
    QComboBox* combo_ = nullptr;
    bool isNew_;
    // The record's code when it opened, kept while nothing is chosen.
    std::string stored_ = " ";
    std::vector<std::pair<std::string, std::string>> choices_;
};

}  // namespace vyr::accounting
