#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "invoicing/additional_information.h"
#include "platform/windows/dialog_template.h"
#include "ui/grid_owner.h"
#include "ui/jtabla.h"

class QCheckBox;

namespace vyr::ui {
class JGRIDE;
class JLISTVIEW;
}  // namespace vyr::ui

namespace vyr::invoicing {

// VEINFOADICIONAL: the "+ Datos" page of a record's editor: the 26 labels
// of the record's kind with the record's value for each (a grid over an
// in-memory table of ETIQUETA and DATO; labels are editable only while
// "Editar etiquetas" is ticked) and the list of external documents the
// record refers to (paths only; the files are never copied). Nothing
// reaches the tables before GRABA, which the editor calls inside its save.
class VEINFOADICIONAL : public platform::TemplateDialog, public ui::GridOwner {
public:
    explicit VEINFOADICIONAL(QWidget* owner);
    ~VEINFOADICIONAL() override;

    // Loads the labels of `kind` and the values and references of record
    // `number` (0: a new record, all empty).
    void SETUP(std::string_view kind, double number);
    // Writes the labels, values and references as edited for record
    // `number`; the caller holds the company write lock. Once the save under
    // way is kept the page stands on what it wrote; taken back, it keeps
    // what was typed against the values it read. False, the user told, when
    // a row could not be written (the caller's save fails).
    [[nodiscard]] bool GRABA(double number);
    void ACTIVAGRID();

    // The external references: add one picked in the file dialog, open the
    // selected one, take the selected one off the list after asking.
    void NUEVO();
    void VISUALIZAR();
    void BORRAR();
    void MUESTRALV();

    // The value of a letter "A" to "Z" as edited (unsaved edits print), ""
    // for another character.
    std::string FMVARIABLE(std::string_view letter) const;
    // Fills every labelled empty value from the value of record `number` of
    // `kind` whose label has the same text (case and blanks aside).
    void COPIAOTRO(std::string_view kind, double number);

    // The edited label and value of letter position `n` (from 1).
    std::string label(int n) const;
    std::string value(int n) const;
    const std::vector<std::string>& references() const { return references_; }

    // GridOwner.
    unsigned declaredGridHooks() const override { return SiEditamos; }
    bool GRIDSIEDITAMOS(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field) override;
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;

    ui::JGRIDE* ODCDLV = nullptr;
    QCheckBox* ODCEDITARETIQUETAS = nullptr;
    ui::JLISTVIEW* ODCLV = nullptr;

private:
    void showGrid();
    void put(int n, int field, std::string_view text);

    std::string kind_;
    std::unique_ptr<CLINFOADICIONAL> info_;
    ui::JTABLA table_;
    std::vector<std::string> references_;
    std::string folder_;
};

}  // namespace vyr::invoicing
