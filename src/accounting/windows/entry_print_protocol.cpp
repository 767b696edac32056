/*
 * Answers the printing of an accounting entry: which columns and variables exist, and their texts.
 * A print job starts with FMINITRABAJO, which takes a copy of the entry's rows and sets the
 * counter to zero; each FMAPUNTE call then moves the counter on and reads from that copy.
 * Variables are worked out when asked for, from the page heading or from the entry's balances. The
 * two list functions at the end offer the account variables under the same "CTA_" keys that
 * FMVARIABLE recognises.
 */
#include "accounting/windows/entry_print_protocol.h"

#include <cstdlib>

#include "accounting/account_variables.h"
#include "accounting/entry_edit.h"
#include "accounting/entry_merge.h"
#include "common/amount_texts.h"
#include "common/text_routines.h"
#include "core/traduce.h"
#include "runtime/text.h"

namespace vyr::accounting {

namespace {

// The value of detail column `name` for a print row.
std::string detailValue(const runtime::Symbol& name, const EntryPrintRow& row) {
    // The names compared here must match the keys FMINITRABAJO registers; an unknown column prints
    // empty.
    const std::string& column = name.name();
    if (column == "CUENTA") return row.account;
    if (column == "TCUENTA") return row.name;
    if (column == "IMPORTE") return row.debitText;
    if (column == "DEBE") return common::PNUMERO(row.debit);
    if (column == "HABER") return common::PNUMERO(row.credit);
    if (column == "TEXTO") return row.text;
    if (column == "DOCUMENTO") return row.document;
    return {};
}

}  // namespace

std::vector<printing::CLAPUFORM> EntryPrintProtocol::FMINITRABAJO(int) {
    counter_ = 0;
    // Without a linked entry the rows become empty, so none from an earlier job remain.
    rows_ = entry_ ? entry_->ALISTALV(entry_->NUMAPUNTES()) : std::vector<EntryPrintRow>();
    std::vector<printing::CLAPUFORM> columns;
    printing::CLAPUFORMADD(columns, "CUENTA", core::TRADUCE_("Cuenta"));
    printing::CLAPUFORMADD(columns, "TCUENTA", core::TRADUCE_("Título cuenta"));
    printing::CLAPUFORMADD(columns, "IMPORTE", core::TRADUCE_("Importe"));
    printing::CLAPUFORMADD(columns, "DEBE", core::TRADUCE_("Debe"));
    printing::CLAPUFORMADD(columns, "HABER", core::TRADUCE_("Haber"));
    printing::CLAPUFORMADD(columns, "TEXTO", core::TRADUCE_("Concepto"));
    printing::CLAPUFORMADD(columns, "DOCUMENTO", core::TRADUCE_("Documento"));
    return columns;
}

std::vector<printing::FormatVariable> EntryPrintProtocol::FMLISTAVARIABLES() {
    std::vector<printing::FormatVariable> list{
        {core::TRADUCE_("Fecha del asiento"), "FECHA"},
        {core::TRADUCE_("Origen"), "ORIGEN"},
        {core::TRADUCE_("Título"), "TITULO"},
        {core::TRADUCE_("Documento"), "DOCUMENTO"},
    };
    printing::FMLISNOTAS(list);
    FMLISTAVARIABLESCUENTAS(list);
    return list;
}

int EntryPrintProtocol::FMNUMAPUNTES() {
    return entry_ ? static_cast<int>(entry_->NUMAPUNTES()) : 0;
}

std::vector<std::string> EntryPrintProtocol::FMAPUNTE(
    const std::vector<printing::SheetColumn>& columns, int) {
    std::vector<std::string> values;
    ++counter_;
    const int lines = FMNUMAPUNTES();
    for (const printing::SheetColumn& column : columns) {
        if (column.changeRecord == "S") ++counter_;
        // The counter is at least 1 here. It is checked against both the entry's present line
        // count and the copied rows, since the entry may have changed after the copy was taken.
        const bool inEntry = counter_ <= lines && counter_ <= static_cast<int>(rows_.size());
        values.push_back(
            inEntry ? detailValue(column.name, rows_[static_cast<std::size_t>(counter_ - 1)])
                    : std::string());
    }
    return values;
}

std::string EntryPrintProtocol::FMVARIABLE(const std::string& name) {
    const std::string upper = runtime::upper(name);
    const std::size_t underscore = upper.find('_');
    // The underscore stays in the prefix: "NOTA_3" gives "NOTA_", while "FECHA" is kept whole.
    // "FECHA_1" therefore matches no name and prints the plus signs.
    const std::string prefix =
        underscore == std::string::npos ? upper : upper.substr(0, underscore + 1);
    const EntryHeading heading = entryHeading(page_, owner_);
    if (prefix == "FECHA") return heading.date;
    if (prefix == "ORIGEN") return heading.caption;
    if (prefix == "TITULO") return heading.title();
    if (prefix == "DOCUMENTO") return heading.document;
    if (prefix == "NOTA_")
        return printing::FMVARNOTA(heading.notes, std::atoi(upper.c_str() + underscore + 1));
    if (prefix == "CTA_") return FMVARIABLECUENTA(upper);
    return std::string(18, '+');
}

std::string EntryPrintProtocol::FMVARIABLECUENTA(const std::string& name) const {
    if (!entry_) return {};
    // Skips the four characters of "CTA_", so "CTA_430" asks for the balance of "430"; a bare
    // "CTA_" asks with an empty code.
    return common::PNUMERO(entry_->SALDOCUENTA(name.size() > 4 ? name.substr(4) : std::string()));
}

void FMLISTAVARIABLESCUENTAS(std::vector<printing::FormatVariable>& list) {
    const std::string account = common::PRIMERAMAYUSCULA(core::TRADUCE_("cuenta")) + " ";
    for (const AccountVariable& variable : accountVariables()) {
        list.push_back({variable.group ? core::_1(core::TRADUCE_("Grupo cuentas %1"), variable.code)
                                       : account + variable.code,
                        "CTA_" + variable.code});
    }
}

void FRLISTAVARIABLESCUENTAS(std::vector<printing::CLCOLREPORT>& columns) {
    // With the word "cuenta" untranslated, account 430 is described as "[TCUENTA] 430".
    const std::string prefix = "[T" + runtime::upper(core::TRADUCE_("cuenta")) + "] ";
    for (const AccountVariable& variable : accountVariables()) {
        printing::CLCOLREPORT column;
        column.SICAMPO = false;
        column.CDESCRIPCION = runtime::padr(prefix + variable.code, 30);
        column.CCABECERA = variable.code;
        column.SCLAVE = runtime::Symbol("CTA_" + variable.code);
        column.CTIPO = "N";
        column.NDECIMALES = -1;
        column.SIPUNTOS = true;
        column.SISUMABLE = 1;
        column.SISUMAR = true;
        column.NANCHODBF = 14;
        column.DANCHO = 20.0;
        column.SIPORDEFECTO = false;
        column.NALINEACION = 1;
        columns.push_back(std::move(column));
    }
}

}  // namespace vyr::accounting
