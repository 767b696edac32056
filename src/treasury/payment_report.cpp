/*
 * Gathers the payment lines of one or more documents as rows and feeds them to the report window
 * cell by cell. LEE appends rows copied from the tables without clearing earlier ones, so ORDENA
 * belongs after the last LEE. IMPRIME then hands this object to the report as its provider:
 * IMPNUEVOREGISTRO moves a row cursor and IMPFUNCION answers for the row under it.
 */
#include "treasury/payment_report.h"

#include <algorithm>

#include "common/company_routines.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "printing/jformreport.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "treasury/payment_searches.h"

namespace vyr::treasury {

namespace {

constexpr int kAlignRight = 1;
constexpr int kAlignLeft = 2;
constexpr int kAlignCentre = 3;
constexpr int kNarrowestAccount = 7;

}  // namespace

std::string RPAGOSUNO::BANCO() const {
    return common::NOMBREBANCO(bank, data::companyTable<data::FBANCOS>(data::kBancos));
}

void RELACIONPAGOS::LEE(std::string_view kind, double number) {
    // The due-date callback does nothing, so a due date without payment lines leaves no row and
    // one settled by two lines gives two. Values are copied because the walk moves the tables on.
    walkDocumentPayments(
        kind, number, [](data::FVENCIMIENTOS&) {},
        [&](data::FVENCIMIENTOS& dueDate, data::FPAGOS& line, data::FMOVBANCOS& movement) {
            RPAGOSUNO row;
            // Trimmed before the test below, since an account of blanks would not count as empty.
            row.CUENTA = std::string(runtime::rtrim(dueDate.CUENTA()));
            if (row.CUENTA.empty()) row.CUENTA = std::string(runtime::rtrim(dueDate.CUENTADEF()));
            row.FECHA = movement.FECHA();
            row.TIPO = std::string(kind);
            row.TPNUMERO = number;
            row.IMPORTE = line.IMPORTE();
            row.RECVTOS = dueDate.RECNO();
            row.RECPAGOS = line.RECNO();
            row.RECMOVBANCOS = movement.RECNO();
            row.bank = static_cast<int>(movement.BANCO());
            rows_.push_back(std::move(row));
        });
}

void RELACIONPAGOS::ORDENA() {
    // Stable, so payments of the same day stay in the order they were read.
    std::stable_sort(rows_.begin(), rows_.end(), [](const RPAGOSUNO& a, const RPAGOSUNO& b) {
        return a.FECHA.julian() < b.FECHA.julian();
    });
}

std::vector<printing::CLCOLREPORT> RELACIONPAGOS::FR_() {
    using core::TRADUCE_;
    using printing::reportColumn;
    // With 5 account digits the column still takes 7; with 9 it takes 9.
    const int digits = std::max<int>(core::NDIGITOSCUENTA, kNarrowestAccount);
    const double accountWidth = printing::digitColumnWidth(digits);
    std::vector<printing::CLCOLREPORT> columns{
        reportColumn("FECHA", TRADUCE_("Fecha"), TRADUCE_("Fecha"), "F", false, 10, 15.5,
                     kAlignCentre),
        reportColumn("IMPORTE", TRADUCE_("Importe"), TRADUCE_("Importe"), "N", false, 14, 20,
                     kAlignRight),
        reportColumn("CUENTA", TRADUCE_("Cuenta"), TRADUCE_("Cuenta"), "C", false, digits,
                     accountWidth, kAlignCentre),
        reportColumn("BANCO", TRADUCE_("Banco/Caja"), TRADUCE_("Banco/Caja"), "C", false, 30, 52.5,
                     kAlignLeft)};
    // This reference is good only until ZI_ receives the vector: adding columns there may move the
    // elements.
    printing::CLCOLREPORT& amount = columns[1];
    amount.NDECIMALES = -1;
    amount.SIPUNTOS = true;
    amount.SISUMAR = true;
    related_ = accounting::ZI_(columns, issued_, issued_, !issued_, !issued_);
    return columns;
}

runtime::Value RELACIONPAGOS::IMPNUEVOREGISTRO(bool first) {
    // With three rows the answers are true at 0, 1 and 2, then false at 3; without rows the first
    // call is already false.
    current_ = first ? 0 : current_ + 1;
    return runtime::Value(current_ < rows_.size());
}

runtime::Value RELACIONPAGOS::IMPFUNCION(runtime::Symbol key) {
    if (current_ >= rows_.size()) return {};
    const RPAGOSUNO& row = rows_[current_];
    const std::string name = key.name();
    if (name == "FECHA") return runtime::Value(row.FECHA);
    // A received invoice's payment held as -150 prints as 150, and a line of 20 there prints as
    // -20.
    if (name == "IMPORTE") return runtime::Value(issued_ ? row.IMPORTE : -row.IMPORTE);
    if (name == "CUENTA") return runtime::Value(core::XCUENTA(row.CUENTA));
    if (name == "BANCO") return runtime::Value(row.BANCO());
    // Keys other than the four above go to the related-entity provider, which exists only once FR_
    // has run.
    if (related_ && related_->SICLAVE(key, row.TIPO, row.TPNUMERO)) return related_->VALOR();
    return {};
}

void RELACIONPAGOS::IMPRIME(platform::WindowHandle owner, const std::string& title, int job) {
    // FR_ is evaluated as an argument, so related_ is set before the report asks for a value.
    printing::JFORMREPORT(owner, nullptr, *this, settings::companySettings().IDNOMBRE, title, job,
                          FR_());
}

}  // namespace vyr::treasury
