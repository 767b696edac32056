#include "exchange/contaplus_export.h"

#include <unistd.h>

#include <cmath>
#include <unordered_set>

#include "accounting/account_code.h"
#include "accounting/company_tables.h"
#include "accounting/document_numbering.h"
#include "accounting/journal_renumbering.h"
#include "accounting/journal_row.h"
#include "accounting/journal_texts.h"
#include "common/amount_tests.h"
#include "common/company_settings.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/feriva.h"
#include "data/ffacturas.h"
#include "data/fiva.h"
#include "data/party_lookup.h"
#include "exchange/contaplus_export_files.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/settings_globals.h"

namespace vyr::exchange {

namespace fs = std::filesystem;
using runtime::Value;

namespace {

constexpr int kFacturaEriva = 22;

// The widest numbers ASIEN (N6) and FACTURA (N8) hold.
constexpr double kMaxAsien = 999999;
constexpr double kMaxFactura = 99999999;

// A number that does not fit its ContaPlus field: the export stops with the
// message (already translated).
struct NumberTooWide {
    std::string message;
};

// A whole number as the messages name it.
std::string numberText(double n) { return std::string(runtime::alltrim(runtime::str(n, 20))); }

std::string trimmed(const Value& v) {
    return v.isString() ? std::string(runtime::rtrim(v.asString())) : std::string();
}

bool isBlankAccount(const std::string& account) { return runtime::isBlankText(account); }

bool beginsWithPartyGroup(const std::string& account) {
    return account.starts_with("43") || account.starts_with("40") || account.starts_with("41");
}

// Keeps the wait box open for the export and closes it on every way out.
struct WaitBox {
    WaitBox(std::int64_t days) {
        core::MENSESPERA(core::TRADUCE_("Exportando asientos"), true, days);
    }
    ~WaitBox() { core::FINMENSESPERA(); }
    WaitBox(const WaitBox&) = delete;
    WaitBox& operator=(const WaitBox&) = delete;
};

// The journal's filter and scopes set aside for the export and put back.
class JournalRange {
public:
    JournalRange(data::FDIARIO& journal, runtime::Date from, runtime::Date to)
        : journal_(journal), filter_(journal.filterState()) {
        journal_.CLEARFILTER();
        journal_.SETORDER("FECHA");
        top_ = journal_.ORDERSCOPE(0, Value(from.dtos()));
        bottom_ = journal_.ORDERSCOPE(1, Value(to.dtos()));
        journal_.GOTOP();
    }
    ~JournalRange() {
        journal_.ORDERSCOPE(0, top_);
        journal_.ORDERSCOPE(1, bottom_);
        journal_.restoreFilter(filter_);
    }
    JournalRange(const JournalRange&) = delete;
    JournalRange& operator=(const JournalRange&) = delete;

private:
    data::FDIARIO& journal_;
    dbf::DBSERVER::FilterState filter_;
    Value top_, bottom_;
};

}  // namespace

std::vector<VatAccount> vatAccountList() {
    auto& types = accounting::companyTable<data::FIVA>(accounting::kTiposIva);
    std::vector<VatAccount> list;
    const std::uint32_t at = types.RECNO();
    for (bool more = types.GOTOP(); more && !types.EOF_(); more = types.SKIP()) {
        const std::string account(runtime::rtrim(types.CTA_IVA()));
        if (account.empty()) continue;
        list.push_back({account, types.IVA(), types.TIPO()});
    }
    types.GOTO(at);
    return list;
}

std::vector<InvoiceVatLine> LEEIVAFACTURAEXP(std::string_view kind, double number) {
    std::vector<InvoiceVatLine> lines;
    if (number <= 0) return lines;
    const std::string lineKind = kind == "E" ? "R" : "S";
    auto& table = accounting::companyTable<data::FERIVA>(kFacturaEriva, 1);
    if (!table.SEEK(Value(lineKind + runtime::str(number, 8)))) return lines;
    for (; !table.EOF_() && table.TIPO() == lineKind && table.FACTURA() == number; table.SKIP()) {
        lines.push_back({table.IVA(), core::XCUENTA(table.IVA_CTA()), table.IVA_TOTAL(),
                         table.RE(), core::XCUENTA(table.RE_CTA()), table.RE_TOTAL(),
                         table.BASE()});
    }
    return lines;
}

namespace {

// The walk of one export over the journal's range: the row writers and the
// two kinds of run.
class ExportWalk {
public:
    struct Currency {
        xdiario::Field debit, credit, base;
        std::string marker;
        bool euros;
    };

    ExportWalk(ContaPlusExportFiles& files, data::FDIARIO& journal, data::FDIARIOTXT& texts,
               Currency currency)
        : files_(files), journal_(journal), texts_(texts), currency_(std::move(currency)),
          vatAccounts_(vatAccountList()) {}

    // PROCESAASIENTO: a run that is not an invoice.
    void PROCESAASIENTO();
    // PROCESAASIENTOFACTURA: the run of an issued or received invoice.
    void PROCESAASIENTOFACTURA();

private:
    // Appends the xdiario row of the current journal line with ASIEN, FECHA,
    // SUBCTA and the amount columns; its record number.
    std::uint32_t appendLine(const std::string& account);
    void GRABAIMPORTE(double amount);
    // The text of the current line: its own text row's TEXTO, else the
    // document's generated text (kept for the run).
    std::string DIARIOTEXTO(const std::string& account);
    // The line's document reference (accounting::DOCUMAYOR).
    std::string DOCUMAYOR();
    void GRABASUBCTA(const std::string& account, const std::string& kind, double party);
    void startRun();

    ContaPlusExportFiles& files_;
    data::FDIARIO& journal_;
    data::FDIARIOTXT& texts_;
    Currency currency_;
    std::vector<VatAccount> vatAccounts_;
    // Accounts already given to GRABASUBCTA: the first call decides their row.
    std::unordered_set<std::string> subaccounts_;
    // The run's document and its generated text, read once when needed.
    std::string runKind_;
    double runNumber_ = 0;
    std::optional<std::string> documentText_;
    bool hasTexts_ = false;
};

void ExportWalk::startRun() {
    runKind_ = journal_.TIPO();
    runNumber_ = journal_.NUMERO();
    documentText_.reset();
    // One seek tells whether the document has any text row; most have none,
    // which spares the line-by-line seeks of the run.
    hasTexts_ = texts_.SEEK(Value(accounting::textKey(runKind_, runNumber_, "", "").substr(0, 11)));
}

std::string ExportWalk::DOCUMAYOR() {
    return hasTexts_ ? accounting::DOCUMAYOR(journal_, texts_) : std::string();
}

std::uint32_t ExportWalk::appendLine(const std::string& account) {
    const double entry = journal_.ASIENTO();
    if (entry > kMaxAsien || entry < -99999) {
        throw NumberTooWide{core::_1(
            core::TRADUCE_("El asiento %1 no cabe en el campo ASIEN de ContaPlus (6 cifras): "
                           "renumere los asientos o exporte un periodo menor"),
            numberText(entry))};
    }
    const std::uint32_t recno = files_.APPENDDIARIO();
    files_.PONDIARIO(xdiario::ASIEN, Value(entry));
    files_.PONDIARIO(xdiario::FECHA, Value(journal_.FECHA()));
    files_.PONSUBCTA(account);
    GRABAIMPORTE(journal_.IMPORTE());
    return recno;
}

void ExportWalk::GRABAIMPORTE(double amount) {
    if (amount > 0) {
        files_.PONDIARIO(currency_.debit, Value(amount));
    } else {
        files_.PONDIARIO(currency_.credit, Value(-amount));
    }
    files_.PONDIARIO(xdiario::MONEDAUSO, Value(currency_.marker));
    files_.PONDIARIO(xdiario::NOCONV, Value(currency_.euros));
}

std::string ExportWalk::DIARIOTEXTO(const std::string& account) {
    const std::string key = accounting::textKey(runKind_, runNumber_, journal_.MULTI(),
                                                runtime::padr(account, 12));
    if (hasTexts_ && texts_.SEEK(Value(key))) return std::string(runtime::rtrim(texts_.TEXTO()));
    if (!documentText_) documentText_ = accounting::DIARIOTEXTO(runKind_, runNumber_);
    return *documentText_;
}

void ExportWalk::GRABASUBCTA(const std::string& account, const std::string& kind, double party) {
    if (!subaccounts_.insert(account).second) return;
    const runtime::Array chart = accounting::LEECUENTA(account);
    if (chart[0].asNumber() == 0) return;
    if ((kind == "E" || kind == "R") && party != 0) {
        const runtime::Array p = kind == "E" ? data::LEECLIENTE(party) : data::LEEPROVEEDOR(party);
        const SubaccountParty data{trimmed(p[9]), trimmed(p[4]), trimmed(p[5]), trimmed(p[6]),
                                   trimmed(p[7])};
        files_.GRABASUBCTA(account, trimmed(chart[2]), &data);
    } else {
        files_.GRABASUBCTA(account, trimmed(chart[2]));
    }
}

void ExportWalk::PROCESAASIENTO() {
    startRun();
    const std::string kind = runKind_;
    const double number = runNumber_;
    // The last VAT line since the last head row: its xdiario row, amount and
    // VAT type; and the counterpart gathered meanwhile.
    bool vatLine = false;
    std::uint32_t vatRecno = 0;
    double vatAmount = 0;
    std::size_t vatType = 0;
    std::string counterpart;
    const auto completeVatLine = [&] {
        if (!vatLine || counterpart.empty()) return;
        const VatAccount& type = vatAccounts_[vatType];
        if (!common::NOCERO3(type.rate)) return;
        const std::uint32_t back = files_.diarioRows();
        files_.GODIARIO(vatRecno);
        files_.PONCONTRA(counterpart);
        double base = runtime::roundHalfAway(vatAmount * 100 / type.rate, 2);
        if (type.kind == "R") base = -base;
        files_.PONDIARIO(currency_.base, Value(base));
        files_.PONDIARIO(xdiario::IVA, Value(type.rate));
        files_.GODIARIO(back);
    };

    for (; !journal_.EOF_() && journal_.TIPO() == kind && journal_.NUMERO() == number;
         journal_.SKIP()) {
        const std::string account(runtime::rtrim(journal_.CUENTA()));
        if (isBlankAccount(account)) {
            completeVatLine();
            vatLine = false;
            counterpart.clear();
            continue;
        }
        const std::uint32_t recno = appendLine(account);
        files_.PONDIARIO(xdiario::DOCUMENTO, Value(DOCUMAYOR()));
        const std::string text = DIARIOTEXTO(account);
        files_.PONDIARIO(xdiario::CONCEPTO, Value(text));

        std::size_t found = vatAccounts_.size();
        for (std::size_t i = 0; i < vatAccounts_.size(); ++i) {
            if (vatAccounts_[i].account == account) {
                found = i;
                break;
            }
        }
        if (found < vatAccounts_.size()) {
            vatLine = true;
            vatRecno = recno;
            vatAmount = journal_.IMPORTE();
            vatType = found;
        } else if (counterpart.empty() || beginsWithPartyGroup(account)) {
            counterpart = account;
        }
        if (kind == "X" && text.find("REGUL") != std::string::npos &&
            text.find("IVA") != std::string::npos) {
            files_.PONCONTRA(kContraRegularizacion);
            counterpart = kContraRegularizacion;
        }
        GRABASUBCTA(account, kind, 0);
        files_.PONDIARIO(xdiario::NOCONV, Value(true));
    }
    completeVatLine();
}

void ExportWalk::PROCESAASIENTOFACTURA() {
    startRun();
    const std::string kind = runKind_;
    const double number = runNumber_;
    const std::vector<InvoiceVatLine> vatLines = LEEIVAFACTURAEXP(kind, number);

    std::string operationAccount, partyAccount, document;
    double invoiceNumber = 0, party = 0;
    runtime::Array partyRecord;
    if (kind == "E") {
        auto& invoices = accounting::companyTable<data::FEMITIDAS>(accounting::kEmitidas, 1);
        if (invoices.SEEK(Value(number))) {
            operationAccount = core::XCUENTA(invoices.TOCUENTA());
            partyAccount = core::XCUENTA(invoices.CLCUENTA());
            invoiceNumber = invoices.CNUMERO();
            party = invoices.CLIENTE();
            partyRecord = data::LEECLIENTE(party);
            document = settings::PLANTEMI(settings::companySettings(),
                                          accounting::numbering(invoices, invoices.FREGISTRO()));
        }
    } else {
        auto& invoices = accounting::companyTable<data::FRECIBIDAS>(accounting::kRecibidas, 1);
        if (invoices.SEEK(Value(number))) {
            operationAccount = core::XCUENTA(invoices.TOCUENTA());
            partyAccount = core::XCUENTA(invoices.PRCUENTA());
            invoiceNumber = invoices.CNUMERO();
            party = invoices.PROVEEDOR();
            partyRecord = data::LEEPROVEEDOR(party);
            document = settings::PLANTREC(settings::companySettings(),
                                          accounting::numbering(invoices, invoices.REGFECHA()));
        }
    }
    if (invoiceNumber > kMaxFactura) {
        throw NumberTooWide{core::_2(
            core::TRADUCE_("La factura %1 del asiento %2 no cabe en el campo FACTURA de "
                           "ContaPlus (8 cifras)"),
            numberText(invoiceNumber),
            numberText(journal_.ASIENTO()))};
    }
    const std::string name = partyRecord.size() > 9 ? trimmed(partyRecord[2]) : std::string();
    const std::string nif = partyRecord.size() > 9 ? trimmed(partyRecord[9]) : std::string();

    // Each VAT line pairs with one journal row: the first unused line of the
    // row's account whose amount matches the row's, else the first unused
    // line of that account, else the first line of that account.
    std::vector<bool> used(vatLines.size(), false);
    const auto pairLine = [&](const std::string& account, double amount)
        -> std::pair<const InvoiceVatLine*, bool> {
        const auto surcharge = [&](std::size_t i) {
            return vatLines[i].vatAccount != account && vatLines[i].surchargeAccount == account;
        };
        const auto matches = [&](std::size_t i) {
            return vatLines[i].vatAccount == account || vatLines[i].surchargeAccount == account;
        };
        std::size_t chosen = vatLines.size();
        for (int pass = 0; pass < 3 && chosen == vatLines.size(); ++pass) {
            for (std::size_t i = 0; i < vatLines.size(); ++i) {
                if (!matches(i) || (pass < 2 && used[i])) continue;
                const double total = surcharge(i) ? vatLines[i].surchargeTotal : vatLines[i].vatTotal;
                if (pass == 0 && !common::ESIGUAL3(std::fabs(total), std::fabs(amount))) continue;
                chosen = i;
                break;
            }
        }
        if (chosen == vatLines.size()) return {nullptr, false};
        used[chosen] = true;
        return {&vatLines[chosen], surcharge(chosen)};
    };

    for (; !journal_.EOF_() && journal_.TIPO() == kind && journal_.NUMERO() == number;
         journal_.SKIP()) {
        const std::string account = core::XCUENTA(journal_.CUENTA());
        if (account.empty()) continue;
        appendLine(account);
        files_.PONDIARIO(xdiario::CONCEPTO, Value(DIARIOTEXTO(account)));
        files_.PONDIARIO(xdiario::FACTURA, Value(invoiceNumber));
        files_.PONDIARIO(xdiario::DOCUMENTO, Value(document));
        if (account == partyAccount) {
            files_.PONCONTRA(operationAccount);
            GRABASUBCTA(account, kind, party);
        } else {
            files_.PONCONTRA(partyAccount);
            GRABASUBCTA(account, kind, 0);
        }
        const auto [line, isSurcharge] = pairLine(account, journal_.IMPORTE());
        const double rate = line ? (isSurcharge ? line->surchargeRate : line->rate) : 0;
        if (line && rate != 0) {
            files_.PONDIARIO(isSurcharge ? xdiario::RECEQUIV : xdiario::IVA, Value(rate));
            files_.PONDIARIO(currency_.base, Value(line->base));
            files_.PONDIARIO(xdiario::FECHA_EX, Value(journal_.FECHA()));
            files_.PONDIARIO(xdiario::TERIDNIF, Value(1));
            files_.PONDIARIO(xdiario::TERNIF, Value(nif));
            files_.PONDIARIO(xdiario::TERNOM, Value(name));
            files_.PONDIARIO(xdiario::TIPOFAC, Value(kind));
            files_.PONDIARIO(xdiario::L340, Value(true));
        }
        files_.PONDIARIO(xdiario::MONEDAUSO, Value("2"));
    }
}

// The refusal of an export folder, or "" when it can take the files.
std::string folderRefusal(const fs::path& folder) {
    if (runtime::isBlankText(folder.string())) {
        return core::TRADUCE_("No se ha indicado la carpeta de exportación de ContaPlus");
    }
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return core::_1(core::TRADUCE_("No existe la carpeta de exportación %1"), folder.string());
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return core::_1(core::TRADUCE_("No se puede escribir en la carpeta de exportación %1"),
                        folder.string());
    }
    return {};
}

}  // namespace

EXPORTARCONTABILIDAD::EXPORTARCONTABILIDAD()
    : euros_(common::companySettings().ENEUROS()) {
    debit_ = euros_ ? xdiario::EURODEBE : xdiario::PTADEBE;
    credit_ = euros_ ? xdiario::EUROHABER : xdiario::PTAHABER;
    base_ = euros_ ? xdiario::BASEEURO : xdiario::BASEIMPO;
    marker_ = euros_ ? "2" : "1";
}

EXPORTARCONTABILIDAD::~EXPORTARCONTABILIDAD() = default;

bool EXPORTARCONTABILIDAD::EXPORTAR(runtime::Date from, runtime::Date to, const fs::path& folder,
                                    const AccountConversion& conversion) {
    if (const std::string refusal = folderRefusal(folder); !refusal.empty()) {
        core::MUESTRAERROR(refusal);
        return false;
    }
    if (!accounting::periodsToRenumber(settings::companySettings().LEEPERIODOSCONTABLES_TODOS(),
                                       from, to)
             .empty() &&
        core::PREGUNTA(core::TRADUCE_("¿ Renumeramos los asientos ?")) &&
        !accounting::RENUMERARASIENTOS(from, to, "")) {
        // The renumbering was refused and has said why.
        return false;
    }

    auto& journal = accounting::companyTable<data::FDIARIO>(accounting::kDiario);
    auto& texts = accounting::companyTable<data::FDIARIOTXT>(accounting::kDiarioTxt, 1);
    accounting::companyTable<data::FEMITIDAS>(accounting::kEmitidas, 1);
    accounting::companyTable<data::FRECIBIDAS>(accounting::kRecibidas, 1);
    const JournalRange range(journal, from, to);
    if (journal.EOF_()) {
        core::MUESTRAERROR(core::TRADUCE_("No hay ningún asiento entre estas dos fechas"));
        return false;
    }

    const WaitBox wait(to - from + 1);
    ContaPlusExportFiles files(folder, conversion);
    ExportWalk walk(files, journal, texts, {debit_, credit_, base_, marker_, euros_});
    try {
        while (!journal.EOF_()) {
            core::MENSESPERAPOSICION(journal.FECHA() - from);
            const std::string kind = journal.TIPO();
            if (kind == "E" || kind == "R") {
                walk.PROCESAASIENTOFACTURA();
            } else {
                walk.PROCESAASIENTO();
            }
            if (core::MENSESPERACANCELADO()) return false;
        }
    } catch (const NumberTooWide& tooWide) {
        core::MUESTRAERROR(tooWide.message);
        return false;
    }
    files.COMMIT();
    return true;
}

}  // namespace vyr::exchange
