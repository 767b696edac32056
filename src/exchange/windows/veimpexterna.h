#pragma once

#include "exchange/converter_import.h"
#include "ui/windows/jddw.h"

class QComboBox;
class QPushButton;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::exchange {

// "Importación de datos externos" (dialog "vEImpExterna"): the file to
// convert ("?"), the converter script of the import's kind and the start
// and end dates. Accepting with a file and a script sets the import's
// script, file and dates; it writes no table.
class VEIMPEXTERNA : public ui::JDDW {
public:
    VEIMPEXTERNA(QWidget* owner, CLIMPEXTERNA& import);

    // Shows the import's dates and the kind's scripts, the first selected.
    void SETUP2();
    // The "?" button: the file to convert, from the folder last used for the
    // kind (kept program-wide).
    void FICHEROORIGEN();

    QComboBox* scripts() const;
    ui::KELDORSLE* startDate() const { return start_; }
    ui::KELDORSLE* endDate() const { return end_; }

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;
    void POSTINIT() override;

private:
    CLIMPEXTERNA& import_;
    ui::KELDORSLE* start_;
    ui::KELDORSLE* end_;
};

// EDITA: the dialog shown modally over the import's owner; true when the
// user accepted.
bool EDITA(CLIMPEXTERNA& import);

// Gives the bank movements' "Datos externos" import its converter scripts
// (kind "B").
void installConverterImport();

}  // namespace vyr::exchange
