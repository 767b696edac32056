#pragma once

#include <QDialog>

#include "printing/filter_editor.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vyr::printing {

// The condition editor of the record filters: one row per condition (how it
// joins the previous one, field, comparison, value), the filter's name and
// whether to save it. Picking a field puts the value of that field on the
// list window's current line into the row's value; "Elegir valores" fills
// the current row from the list its field offers, if any ("Es uno de" the
// values picked). Controls carry object names: "NOMBRE", "CONDICIONES",
// "GUARDAR", "ANADIR", "QUITAR", "ELEGIR", "ACEPTAR", "CANCELAR".
class VFILTRO : public QDialog {
public:
    VFILTRO(QWidget* owner, const FilterEditRequest& request);

    // Appends a condition row (the first row's join is not shown).
    void addCondition(const FilterCondition& condition);
    // Removes the current row.
    void removeCondition();
    // What the controls hold now; rows without a field are left out.
    FilterEditResult result() const;
    // "Elegir valores" on the current row.
    void chooseValues();

private:
    void fieldPicked(int row);
    // The offered field of the row, or null.
    const FilterField* rowField(int row) const;
    void enableChoice();

    FilterEditRequest request_;
    QLineEdit* name_;
    QTableWidget* rows_;
    QCheckBox* save_;
    QPushButton* choose_;
};

// The editor the program installs (installFilterEditor): shows VFILTRO modally
// over `owner`.
class DialogFilterEditor : public FilterEditor {
public:
    explicit DialogFilterEditor(QWidget* owner = nullptr) : owner_(owner) {}
    std::optional<FilterEditResult> editFilter(const FilterEditRequest& request) override;

private:
    QWidget* owner_;
};

}  // namespace vyr::printing
