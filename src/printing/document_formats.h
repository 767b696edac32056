#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/window_handle.h"
#include "runtime/symbol.h"
#include "runtime/value.h"

namespace vyr::ui {
class JTABLA;
}

namespace vyr::data {
class JSERVER;
}

namespace vyr::printing {

// The document formats of one kind of document and the print protocol that
// a format asks of the window that owns the document. The formats service
// itself (its formats menu, its designer, its printing) is installed by the
// program once it exists; until then every request tells the user that the
// document formats are not available in this build.

// One detail column a document offers to the sheet designer: the column's
// name and the text shown for it.
struct CLAPUFORM {
    runtime::Symbol SCAMPO;
    std::string CTEXTO;
};

// Appends the column {name, text} to a column list.
void CLAPUFORMADD(std::vector<CLAPUFORM>& list, std::string_view name, std::string text);

// One print variable: its description (translated) and its name.
struct FormatVariable {
    std::string description;
    std::string name;
};

// One detail column of a sheet as the format asks the owner for its value:
// the column's name and its change-record flag ("S": the column shows the
// next detail line).
struct SheetColumn {
    runtime::Symbol name;
    std::string changeRecord;
};

// The notes variables: appends {"Observaciones", "NOTA_0"} and, for k = 1 to
// 10, {"Observaciones línea k", "NOTA_k"}.
void FMLISNOTAS(std::vector<FormatVariable>& list);

// The notes variable k of a notes text: the whole text for 0; otherwise its
// line k (lines end at CR LF), empty beyond the last line.
std::string FMVARNOTA(std::string_view notes, int k);

// FMAPUNTE of an owner whose detail lines are numbered from 1: `cursor`
// moves to the next line, and on again before each column marked "S"; each
// column's text is `value`(column name, line), which answers empty beyond
// the owner's last line.
std::vector<std::string> FMAPUNTELINEAS(
    int& cursor, const std::vector<SheetColumn>& columns,
    const std::function<std::string(const std::string& column, int line)>& value);

// The shared variable catalogues of document owners. Each appends its
// entries, in order, to a variable list; titles are translated words with
// fixed separators and numbers.
//
// Customer ("Cliente: ...", names "CL_...") and supplier ("Proveedor:
// ...", "PR_...") fields, followed by the parties' extra fields whose labels
// the general settings hold ("EXTRA_CLI_0".."9", "EXTRA_PROV_0".."9"; named
// by their digit).
void FMLISCLIENTES(std::vector<FormatVariable>& list);
void FMLISPROVEEDORES(std::vector<FormatVariable>& list);
// Withholding ("IRPF_CONCEPTO", "IRPF_BASE", "IRPF_PORC", "IRPF_IMPORTE",
// "TOTALMENOSIRPF").
void FMLISIRPF(std::vector<FormatVariable>& list);
// Commercial (3) and prompt-payment (2) discounts, increases (3),
// retentions (3) and outlays (3): "DCTOCOM_1_BASE" and so on.
void FMLISDCTOS(std::vector<FormatVariable>& list);
// The three VAT lines: "IVA_1_BASE" ... "IVA_3_TOTAL", titled with the
// company's name for VAT.
void FMLISIVA(std::vector<FormatVariable>& list, const std::string& vatName);
// The first three due dates: "VTO_1_IMPORTE" ... "VTO_3_TIPOVTO".
void FMLISVTO(std::vector<FormatVariable>& list);
// The delivery note's observations: "NOTAALB_0" to "NOTAALB_10".
void FMLISNOTASALB(std::vector<FormatVariable>& list);
// The detail fields of list-view columns given as {field name, title}: the
// first `count` of them (all for 0), in order.
std::vector<CLAPUFORM> FMINITRABAJODLV(
    const std::vector<std::pair<std::string, std::string>>& columns, int count);

// What a format asks of the window that owns the document it prints.
class FormatPrintOwner {
public:
    virtual ~FormatPrintOwner() = default;
    // At the start of a print job: the detail columns the owner offers.
    virtual std::vector<CLAPUFORM> FMINITRABAJO(int job) = 0;
    // The variables the owner answers, for the job and the designer.
    virtual std::vector<FormatVariable> FMLISTAVARIABLES() = 0;
    // Before a print job: the names of every variable element of the
    // format's sheets, in order, repeats kept.
    virtual void FMCONTROL(const std::vector<std::string>& names) { (void)names; }
    // The table of the owner window, whose position a print run saves at its
    // start and puts back at its end; none by default.
    virtual data::JSERVER* DB() { return nullptr; }
    // The number of detail lines of the document.
    virtual int FMNUMAPUNTES() = 0;
    // How many detail records the sheet leaves blank before the first one
    // (labels already used on a sheet); owners without records ignore it.
    virtual void FMENBLANCO(int count) { (void)count; }
    // The texts of the next detail line, one per sheet column, in order;
    // `row` is the row of the page it prints on, from 1.
    virtual std::vector<std::string> FMAPUNTE(const std::vector<SheetColumn>& columns, int row) = 0;
    // The value of a variable.
    virtual std::string FMVARIABLE(const std::string& name) = 0;
    // A datum of the delivery note of the current document line
    // ("NUM_ALBARAN", "FECHA_ALBARAN"), as text; owners without delivery
    // notes answer nothing.
    virtual std::string FMDATOSALBARAN(runtime::Symbol datum) {
        (void)datum;
        return {};
    }
};

// The running total of a document's line table: the sum of IMPORTE of the
// records before the current one, in record-number order, as an amount text
// ("" when it is zero); the table is left on the record it was on.
std::string FMSUMAYSIGUE(ui::JTABLA& lines);

// Inserts the delivery-note title lines into an invoice's line table when
// the company setting IMPALBARANES gives their line kind: before the first
// line of each delivery note (ALBARAN changes) IMPALBLINEASANTES blank lines
// (kind "x", none before the first note), the title (ALBARAN and FECHA of
// the note, TEXTO the template IMPALBPLANTILLA with {ALBARAN} and {FECHA}
// filled from the owner's FMDATOSALBARAN) and IMPALBLINEASDESPUES blank
// lines. The notes' own lines keep their order; the table ends on its
// first line.
void FMALBTITULOS(FormatPrintOwner& owner, ui::JTABLA& lines);

// What the variable catalogues need of the layers above printing: the
// values of the party variables, installed by the parties, and the columns
// of delivery-note lines ({field name, title}), installed by the commercial
// documents. Without them party variables print empty and invoice lines
// offer only their own detail fields.
struct DocumentVariableServices {
    std::function<std::string(const std::string& name, const runtime::Array& customer)> customer;
    std::function<std::string(const std::string& name, const runtime::Array& supplier)> supplier;
    std::function<std::vector<std::pair<std::string, std::string>>()> deliveryNoteColumns;
};
// Installs `services` and returns the previous ones.
DocumentVariableServices installDocumentVariableServices(DocumentVariableServices services);

// The value of customer variable "CL_" + `name` for the customer's record
// array {record number, NUMERO, NOMBRE, ...}; "" for an empty array or a
// name it does not know. Likewise "PR_" + `name` of a supplier.
std::string FMVARCLIENTE(const std::string& name, const runtime::Array& customer);
std::string FMVARPROVEEDOR(const std::string& name, const runtime::Array& supplier);

// The detail fields of invoice lines: those of the delivery-note line
// columns, then TEXTOEXTRA, TEXTOGRUPOEXTRA, TEXTOALBARAN, NUM_ALBARAN and
// FECHA_ALBARAN.
std::vector<CLAPUFORM> FACTFMINITRABAJO();

// The formats of one kind ("CO", ...), in their three scopes.
class CLFORMATOS {
public:
    virtual ~CLFORMATOS() = default;
    // Prints with the default format; without one, with the only format, or
    // opens the formats menu when there are several; nothing without any.
    virtual void PORDEFECTOIMPRIME(const std::string& title) = 0;
    // Opens the formats menu (print with, set as default, edit, create,
    // copy, delete) and carries out the entry chosen.
    virtual void MENULANZA(bool all) = 0;
    // The same menu, the command of the entry chosen (202 on) handed to
    // `run`, which carries it out through MENUEJECUTA once its window has
    // what the print needs; nothing when none is chosen. One that cannot
    // hand the choice out carries it out itself.
    virtual void chooseFromMenu(bool all, const std::function<void(int command)>& run) {
        (void)run;
        MENULANZA(all);
    }
    // Carries out an item of that menu.
    virtual void MENUEJECUTA(int item, const std::string& title) = 0;
};

// Makes the formats object of a kind for an owner window and the owner of
// its print protocol (both outlive the object).
using FormatsFactory = std::function<std::unique_ptr<CLFORMATOS>(
    const std::string& kind, const std::string& title, platform::WindowHandle window,
    FormatPrintOwner& owner)>;

// The formats object made by the installed factory; without one, an object
// whose every request tells the user that the document formats are not
// available in this build.
std::unique_ptr<CLFORMATOS> createFormats(const std::string& kind, const std::string& title,
                                          platform::WindowHandle window, FormatPrintOwner& owner);
// Installs `factory` (an empty one restores the default) and returns the
// previous one.
FormatsFactory installFormatsFactory(FormatsFactory factory);

}  // namespace vyr::printing
