#pragma once

#include <QDialog>

#include "printing/filter_editor.h"

class QCheckBox;
class QLineEdit;
class QTableWidget;

namespace vyr::printing {

// The condition editor of the record filters: one row per condition (how it
// joins the previous one, field, comparison, value), the filter's name and
// whether to save it. Picking a field puts the value of that field on the
// list window's current line into the row's value. Controls carry object
// names: "NOMBRE", "CONDICIONES", "GUARDAR", "ANADIR", "QUITAR", "ACEPTAR",
// "CANCELAR".
class VFILTRO : public QDialog {
public:
    VFILTRO(QWidget* owner, const FilterEditRequest& request);

    // Appends a condition row (the first row's join is not shown).
    void addCondition(const FilterCondition& condition);
    // Removes the current row.
    void removeCondition();
    // What the controls hold now; rows without a field are left out.
    FilterEditResult result() const;

private:
    void fieldPicked(int row);

    FilterEditRequest request_;
    QLineEdit* name_;
    QTableWidget* rows_;
    QCheckBox* save_;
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
