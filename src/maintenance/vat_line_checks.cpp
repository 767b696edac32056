// The rows hanging from invoices: VAT lines and adjustment lines.

#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "core/globals.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "maintenance/check_tables.h"
#include "maintenance/data_checker.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::maintenance {

using core::TRADUCE_;

// Checks every VAT line for a valid kind, an existing invoice, a known VAT type and existing
// accounts. The first two end the checks of the row, because without an invoice there is nothing
// to label the later findings with.
void CONTROLFICHEROS::ERIVA() {
    // The company's own name for the tax goes into the messages, so they read correctly where it
    // is not called IVA.
    const std::string& vat = settings::companySettings().ETIIVA;
    core::MENSESPERATEXTO(core::_1(TRADUCE_("Comprobando el fichero de importes de %1"), vat));
    SECCION = core::_1(TRADUCE_("Importes de %1"), vat);
    data::JSERVER& types = checkTable(data::kTiposIva, 1);
    data::JSERVER& received = checkTable(data::kRecibidas, 1);
    data::JSERVER& issued = checkTable(data::kEmitidas, 1);
    data::JSERVER& lines = checkTable(data::kLineasIva, 1);
    core::MENSESPERATOTAL(lines.RECCOUNT());
    INTERNOSINICIO(lines);
    const std::string modify =
        TRADUCE_("modificar el") + " " + vat + " " + TRADUCE_("de la factura");
    walk(lines, [&](std::int64_t visited) {
        core::MENSESPERAPOSICION(visited);
        const std::string record =
            core::_1(TRADUCE_("el registro num. %1"), std::to_string(lines.RECNO()));
        const std::string kind = text(lines, "TIPO");
        if (kind != "R" && kind != "S") {
            INTERNOSERROR(record,
                          TRADUCE_("no tiene un tipo de factura válido") + "[" + kind + "]");
            return;
        }
        // In this table "R" stands for issued invoices and "S" for received ones. VENCIMIENTOS
        // uses "R" for received invoices, so the letters must not be carried over from one check
        // to the other.
        const bool output = kind == "R";
        data::JSERVER& invoices = output ? issued : received;
        if (!invoices.SEEK(runtime::Value(num(lines, "FACTURA")))) {
            INTERNOSERROR(record, TRADUCE_("no tiene un número de factura válido"));
            return;
        }
        const std::string label = core::_2(
            TRADUCE_(output ? "la factura emitida %1 de %2" : "la factura recibida %1 de %2"),
            output ? issuedNumber(invoices) : receivedNumber(invoices),
            dateText(date(invoices, "FECHA")));
        double type = num(lines, "NUMERO");
        std::string typeKind = kind;
        // A negative number refers to a type of the opposite kind. A line of kind "R" with NUMERO
        // -4 is looked up as type 4 of kind "S". Only the lookup changes: the invoice and its
        // label still follow the line's own kind.
        if (type < 0) {
            type = -type;
            typeKind = output ? "S" : "R";
        }
        if (!types.SEEK(runtime::Value(typedKey(typeKind, type, 3))))
            ERROR(label, TRADUCE_("tiene un tipo de") + " " + vat + " " + TRADUCE_("inexistente"),
                  modify);
        const std::string account = text(lines, "IVA_CTA");
        // Blank accounts are accepted here and for the surcharge below; a filled one must exist.
        // The three tests are independent, so one line can give three findings.
        if (!blank(account) && !accountExists(account))
            ERROR(label,
                  TRADUCE_("tiene una cuenta de") + " " + vat + " " + TRADUCE_("inexistente") +
                      " = " + account,
                  modify);
        const std::string surcharge = text(lines, "RE_CTA");
        if (!blank(surcharge) && !accountExists(surcharge))
            ERROR(label,
                  TRADUCE_("tiene una cuenta de req. equiv. inexistente") + " = " + surcharge,
                  TRADUCE_("modificar el iva de la factura"));
    });
    INTERNOSFINAL();
    closeCheckTables({data::kLineasIva});
}

// Checks that each adjustment line belongs to an invoice and has an existing account and an
// amount. At most one ERROR is written per line, for the first problem found.
void CONTROLFICHEROS::AJUSTES() {
    core::MENSESPERATEXTO(TRADUCE_("Comprobando el fichero de ajustes de facturas"));
    SECCION = TRADUCE_("Ajustes en facturas");
    data::JSERVER& issued = checkTable(data::kEmitidas, 1);
    data::JSERVER& received = checkTable(data::kRecibidas, 1);
    data::JSERVER& lines = checkTable(data::kAjustes);
    INTERNOSINICIO(lines);
    core::MENSESPERATOTAL(lines.RECCOUNT());
    walk(lines, [&](std::int64_t visited) {
        core::MENSESPERAPOSICION(visited);
        // "E" means issued, and any other value is treated as received; unlike in ERIVA, an
        // unknown letter is not reported as such.
        const bool output = text(lines, "TIPO") == "E";
        data::JSERVER& invoices = output ? issued : received;
        const double amount = num(lines, "IMPORTE");
        if (!invoices.SEEK(runtime::Value(num(lines, "NUMERO")))) {
            // With no invoice to name, the line is identified by its account and amount.
            INTERNOSERROR(TRADUCE_("ajuste asociado a la cuenta") + " " + trimmed(lines, "CUENTA") +
                              " " + TRADUCE_("e importe") + " " + common::PNUMERO(amount),
                          TRADUCE_("esta asociado a una factura inexistente"));
            return;
        }
        const std::string code = core::XCUENTA(text(lines, "CUENTA"));
        std::string finding;
        if (code.empty())
            finding = TRADUCE_("Falta la cuenta");
        else if (!accountExists(code) || core::XCUENTA(text(*DBCUENTAS, "CUENTA")) != code)
            finding = TRADUCE_("no existe la cuenta") + " " + code;
        else if (common::ESCERO3(amount))
            finding = TRADUCE_("falta el importe");
        if (finding.empty()) return;
        ERROR(core::_2(
                  TRADUCE_(output ? "la factura emitida %1 de %2" : "la factura recibida %1 de %2"),
                  digits(num(invoices, "CNUMERO")), dateText(date(invoices, "FECHA"))),
              finding, TRADUCE_("editar y modificar el ajuste incorrecto"));
    });
    INTERNOSFINAL();
}

}  // namespace vyr::maintenance
