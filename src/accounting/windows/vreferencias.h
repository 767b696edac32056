#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "accounting/reference_types.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/jddw.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/list_window_core.h"

class QPushButton;
class QTreeWidget;

namespace vyr::data {
class FREFERENCIAS;
}

namespace vyr::ui {
class JLISTVIEW;
class KELDORSLE;
}  // namespace vyr::ui

namespace vyr::accounting {

// The chooser of the records of one reference kind that the type editor's
// "+" opens: the chosen record's NUMERO, nothing when none was chosen. The
// lists of those records belong to their subsystems, which install their
// chooser here; a kind without one tells the user it is not in this build.
// With `maintenance` the list also offers what its own window does (new,
// edit, delete and its Otros menu) where it has them; the type editor
// chooses without.
using CarrierChooser = std::function<std::optional<double>(QWidget* owner, bool maintenance)>;
// Installs the chooser of `kind` (an empty function removes it); answers the
// previous one.
CarrierChooser installCarrierChooser(char kind, CarrierChooser chooser);
// The installed chooser of `kind`; without one the user is told the kind is
// not in this build, and nothing is chosen. Bank movements are chosen among
// their bank's once the bank is chosen, which the installed chooser does.
std::optional<double> chooseCarrier(QWidget* owner, const std::string& kind,
                                    bool maintenance = false);
// The number at `element` (from 0) of the record a chooser left in the
// result array, which is then cleared; nothing when none was chosen.
std::optional<double> chosenRecordNumber(std::size_t element);

// VREFERENCIAS: the reference types of one kind, sorted by text (table 15 in
// order 2, both scopes on the kind), with the columns "Utilizada" and
// "Referencia" (layout 15). The kind belongs to the window: a list opened
// from another list's editor never changes it.
class VREFERENCIAS : public ui::ListWindowCore {
public:
    VREFERENCIAS(ui::ListSource& source, data::FREFERENCIAS& types, std::string kind);

    unsigned declaredListHooks() const override { return Busca | Imprime; }
    static std::shared_ptr<ui::GridDefinitions> columns();

    // The next type whose text holds `text` (upper-cased), wrapping.
    bool BUSCA(const std::string& text) override;
    // Deletes the current type unless a record carries it.
    runtime::Value BORRA() override;
    // Opens the type editor (0 for a new type).
    runtime::Value EDITA(std::uint32_t record) override;
    // Prints the kind's types with their carriers.
    void IMPRIME() override;
    // 1: "Importar de otra empresa".
    runtime::Value OTROS(int item) override;
    runtime::Value COLUMNA(runtime::Symbol key) override;

    const std::string& kind() const { return kind_; }
    // The print's column sets and lines as IMPRIME hands them to the report.
    static std::vector<runtime::Value> printLayouts();

protected:
    bool hasNetwork() const override { return true; }

private:
    data::FREFERENCIAS& types_;
    std::string kind_;
};

// VEREFERENCIAS: the editor of one reference type (dialog 388 x 143): its
// text (control 100, 30 upper-case characters) and the records that carry it
// (list view 102, buttons 103 "+", 104 "-", 105 "Borrar Todos"). Carriers
// are maintained only when the owner list is not a chooser (its SIAPPFINAL);
// otherwise the three buttons are disabled.
class VEREFERENCIAS : public ui::JDDW {
public:
    VEREFERENCIAS(QWidget* owner, const std::string& kind, bool carriersEditable);

    // Loads type `record` of table 15 (0: a new type).
    void DBF2VARIABLES_(std::uint32_t record);
    void MAS();
    void MENOS();
    void BORRARTODOS();
    void ESCRIBELV();
    void POSTINIT() override;

    ui::KELDORSLE* text() const { return text_; }
    ui::JLISTVIEW& carriers() const { return *list_; }
    const ReferenceTypeEdit& edit() const { return edit_; }

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    ReferenceTypeEdit edit_;
    bool carriersEditable_;
    ui::KELDORSLE* text_ = nullptr;
    std::unique_ptr<ui::JLISTVIEW> list_;
};

// The list set up as EDICIONREFERENCIAS sets it up, before it shows: with
// `edit` the New, Edit and Delete buttons and the caption word "EDICION",
// else "ELECCION"; `browse` true gives "Terminar", false makes it a chooser.
class ReferenceList {
public:
    ReferenceList(QWidget* owner, bool edit, const std::string& kind, bool browse);
    ~ReferenceList();
    VREFERENCIAS& logic() { return logic_; }
    ui::JDLV& window() { return window_; }

private:
    ui::TableListSource source_;
    VREFERENCIAS logic_;
    ui::JDLV window_;
};

// Opens the list of `kind`'s reference types and returns when it closes; a
// chosen type is left in GR_DATOS as {record number, TIPO, NUMERO, TEXTO}.
// Table 15 is given back in the order, scopes and record it had.
void EDICIONREFERENCIAS(QWidget* owner, bool edit, const std::string& kind, bool browse);

// Installs the reference windows for the rules (the type chooser of ACTREF
// and REFASIGNARTODOS, the pop-up list of ACTREF::EDITA), the record filter
// "Por referencias..." of the six kinds' tables and, unless one is installed
// already, the extras list as the carrier chooser of kind "X".
void installReferenceWindows();

// FREFERENCIAS: the reference types of `kind` the user picks one after
// another in the kind's type list (a plain chooser), asked "¿ Mas
// referencias ?" after each; empty when the first choice is given up.
std::vector<int> FREFERENCIAS(QWidget* owner, std::string_view kind);

}  // namespace vyr::accounting
