#include "exchange/contaplus_export.h"

#include <cmath>
#include <map>
#include <unordered_set>

#include "accounting/account_code.h"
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
#include "data/company_tables.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/feriva.h"
#include "data/ffacturas.h"
#include "data/fiva.h"
#include "data/party_lookup.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "exchange/contaplus_export_files.h"
#include "exchange/transfer_texts.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "runtime/error.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::exchange {

namespace fs = std::filesystem;
using runtime::Value;

namespace {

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
    auto& types = data::companyTable<data::FIVA>(data::kTiposIva);
    std::vector<VatAccount> list;
    const std::uint32_t at = types.RECNO();
    for (bool more = types.GOTOP(); more && !types.EOF_(); more = types.SKIP()) {
        const std::string account(runtime::rtrim(types.CTA_IVA()));
        if (account.empty()) continue;
        list.push_back({account, types.IVA(), types.TIPO()});
    }
    types.GOTO(at);
    // The list is all the export needs of the VAT types.
    data::OSERVIDORES()->closeAfterReading(data::kTiposIva);
    return list;
}

std::vector<InvoiceVatLine> LEEIVAFACTURAEXP(std::string_view kind, double number) {
    std::vector<InvoiceVatLine> lines;
    if (number <= 0) return lines;
    const std::string lineKind = kind == "E" ? "R" : "S";
    auto& table =
        data::companyTable<data::FERIVA>(data::kLineasIva, data::orders::lineas_iva::kFactura);
    if (!table.SEEK(Value(lineKind + runtime::str(number, 8)))) return lines;
    for (; !table.EOF_() && table.TIPO() == lineKind && table.FACTURA() == number; table.SKIP()) {
        lines.push_back({table.IVA(), core::XCUENTA(table.IVA_CTA()), table.IVA_TOTAL(), table.RE(),
                         core::XCUENTA(table.RE_CTA()), table.RE_TOTAL(), table.BASE()});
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
        : files_(files),
          journal_(journal),
          texts_(texts),
          currency_(std::move(currency)),
          vatAccounts_(vatAccountList()) {}

    // PROCESAASIENTO: a run that is not an invoice.
    void PROCESAASIENTO();
    // PROCESAASIENTOFACTURA: the run of an issued or received invoice.
    void PROCESAASIENTOFACTURA();
    // How many journal entries have rows written.
    int entries() const { return entries_; }

private:
    // Appends an xdiario row of the current journal line with ASIEN, FECHA,
    // SUBCTA and `amount` in the amount columns; its record number.
    std::uint32_t appendLine(const std::string& account, double amount);
    void GRABAIMPORTE(double amount);
    // The text of the current line: its own text row's TEXTO, else the
    // document's generated text (kept for the run).
    std::string DIARIOTEXTO(const std::string& account);
    // The line's document reference (accounting::DOCUMAYOR).
    std::string DOCUMAYOR();
    void GRABASUBCTA(const std::string& account, const std::string& kind, double party);
    void startRun();
    // The customer ("E") or supplier record of an invoice, read once for the
    // export: a party's invoices are many, and the parties do not change
    // while the journal is walked.
    const runtime::Array& partyOf(const std::string& kind, double party);

    ContaPlusExportFiles& files_;
    data::FDIARIO& journal_;
    data::FDIARIOTXT& texts_;
    Currency currency_;
    std::vector<VatAccount> vatAccounts_;
    // Accounts already given to GRABASUBCTA: the first call decides their row.
    std::unordered_set<std::string> subaccounts_;
    std::map<std::pair<bool, double>, runtime::Array> parties_;
    // The run's document and its generated text, read once when needed.
    std::string runKind_;
    double runNumber_ = 0;
    std::optional<std::string> documentText_;
    bool hasTexts_ = false;
    // The entry of the last row written, and how many entries were written.
    std::optional<std::pair<double, runtime::Date>> lastEntry_;
    int entries_ = 0;
};

void ExportWalk::startRun() {
    runKind_ = journal_.TIPO();
    runNumber_ = journal_.NUMERO();
    documentText_.reset();
    // One seek tells whether the document has any text row; most have none,
    // which spares the line-by-line seeks of the run.
    hasTexts_ = texts_.SEEK(Value(accounting::textKey(runKind_, runNumber_, "", "").substr(0, 11)));
}

const runtime::Array& ExportWalk::partyOf(const std::string& kind, double party) {
    const bool customer = kind == "E";
    auto [at, added] = parties_.try_emplace({customer, party});
    if (added) at->second = customer ? data::LEECLIENTE(party) : data::LEEPROVEEDOR(party);
    return at->second;
}

std::string ExportWalk::DOCUMAYOR() {
    return hasTexts_ ? accounting::DOCUMAYOR(journal_, texts_) : std::string();
}

std::uint32_t ExportWalk::appendLine(const std::string& account, double amount) {
    const double entry = journal_.ASIENTO();
    if (entry > kMaxAsien || entry < -99999) {
        throw NumberTooWide{core::_1(
            core::TRADUCE_("El asiento %1 no cabe en el campo ASIEN de ContaPlus (6 cifras): "
                           "renumere los asientos o exporte un periodo menor"),
            numberText(entry))};
    }
    // The journal's date order keeps the rows of one entry together.
    const std::pair<double, runtime::Date> thisEntry{entry, journal_.FECHA()};
    if (lastEntry_ != thisEntry) ++entries_;
    lastEntry_ = thisEntry;
    const std::uint32_t recno = files_.APPENDDIARIO();
    files_.PONDIARIO(xdiario::ASIEN, Value(entry));
    files_.PONDIARIO(xdiario::FECHA, Value(thisEntry.second));
    files_.PONSUBCTA(account);
    GRABAIMPORTE(amount);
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
    // Most documents have no text row: their rows make no key.
    if (hasTexts_ && texts_.SEEK(Value(accounting::textKey(runKind_, runNumber_, journal_.MULTI(),
                                                           runtime::padr(account, 12)))))
        return std::string(runtime::rtrim(texts_.TEXTO()));
    if (!documentText_) documentText_ = accounting::DIARIOTEXTO(runKind_, runNumber_);
    return *documentText_;
}

void ExportWalk::GRABASUBCTA(const std::string& account, const std::string& kind, double party) {
    if (!subaccounts_.insert(account).second) return;
    const runtime::Array chart = accounting::LEECUENTA(account);
    if (chart[0].asNumber() == 0) return;
    if ((kind == "E" || kind == "R") && party != 0) {
        const runtime::Array& p = partyOf(kind, party);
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
        const double amount = journal_.IMPORTE();
        const std::uint32_t recno = appendLine(account, amount);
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
            vatAmount = amount;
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
    static const runtime::Array kNoParty;
    const runtime::Array* partyRecord = &kNoParty;
    if (kind == "E") {
        auto& invoices =
            data::companyTable<data::FEMITIDAS>(data::kEmitidas, data::orders::emitidas::kNumero);
        if (invoices.SEEK(Value(number))) {
            operationAccount = core::XCUENTA(invoices.TOCUENTA());
            partyAccount = core::XCUENTA(invoices.CLCUENTA());
            invoiceNumber = invoices.CNUMERO();
            party = invoices.CLIENTE();
            partyRecord = &partyOf(kind, party);
            const auto d = accounting::numbering(invoices, invoices.FREGISTRO());
            document = settings::PLANTEMI(settings::companySettings(), d);
            // The run's text from what is read here, not sought again.
            documentText_ = accounting::issuedInvoiceText(invoices, d, document, *partyRecord);
        }
    } else {
        auto& invoices = data::companyTable<data::FRECIBIDAS>(data::kRecibidas,
                                                              data::orders::recibidas::kNumero);
        if (invoices.SEEK(Value(number))) {
            operationAccount = core::XCUENTA(invoices.TOCUENTA());
            partyAccount = core::XCUENTA(invoices.PRCUENTA());
            invoiceNumber = invoices.CNUMERO();
            party = invoices.PROVEEDOR();
            partyRecord = &partyOf(kind, party);
            const auto d = accounting::numbering(invoices, invoices.REGFECHA());
            document = settings::PLANTREC(settings::companySettings(), d);
            documentText_ = accounting::receivedInvoiceText(invoices, d, document, *partyRecord);
        }
    }
    if (invoiceNumber > kMaxFactura) {
        throw NumberTooWide{
            core::_2(core::TRADUCE_("La factura %1 del asiento %2 no cabe en el campo FACTURA de "
                                    "ContaPlus (8 cifras)"),
                     numberText(invoiceNumber), numberText(journal_.ASIENTO()))};
    }
    const std::string name = partyRecord->size() > 9 ? trimmed((*partyRecord)[2]) : std::string();
    const std::string nif = partyRecord->size() > 9 ? trimmed((*partyRecord)[9]) : std::string();

    // The VAT lines a journal row on a VAT or surcharge account stands for,
    // each with its part of the row's amount. A line is used once: the
    // first unused line of the account whose quota is the row's amount;
    // else, when the unused lines of the account add up to the row (the
    // posting joins the quotas of one account into one row), each of them
    // with its own quota, signed as the row, the last taking what is left
    // so that the parts add up exactly; else the first unused line of the
    // account, else its first line, with the whole amount. A row of no VAT
    // line's account is one part without a line.
    struct Part {
        const InvoiceVatLine* line;
        bool surcharge;
        double amount;
    };
    std::vector<bool> used(vatLines.size(), false);
    const auto parts = [&](const std::string& account, double amount) -> std::vector<Part> {
        const auto surcharge = [&](std::size_t i) {
            return vatLines[i].vatAccount != account && vatLines[i].surchargeAccount == account;
        };
        const auto quota = [&](std::size_t i) {
            return surcharge(i) ? vatLines[i].surchargeTotal : vatLines[i].vatTotal;
        };
        const auto take = [&](std::size_t i, double part) {
            used[i] = true;
            return Part{&vatLines[i], surcharge(i), part};
        };
        std::vector<std::size_t> ofAccount, unused;
        for (std::size_t i = 0; i < vatLines.size(); ++i) {
            if (vatLines[i].vatAccount != account && vatLines[i].surchargeAccount != account)
                continue;
            ofAccount.push_back(i);
            if (!used[i]) unused.push_back(i);
        }
        for (std::size_t i : unused)
            if (common::ESIGUAL3(std::fabs(quota(i)), std::fabs(amount))) return {take(i, amount)};
        std::vector<std::size_t> joined;
        double sum = 0;
        for (std::size_t i : unused) {
            if (!common::NOCERO3(quota(i))) continue;
            joined.push_back(i);
            sum += quota(i);
        }
        if (joined.size() > 1 && common::NOCERO3(amount) &&
            common::ESIGUAL3(std::fabs(sum), std::fabs(amount))) {
            const double sign = (sum > 0) == (amount > 0) ? 1 : -1;
            std::vector<Part> out;
            double written = 0;
            for (std::size_t k = 0; k < joined.size(); ++k) {
                const double part = k + 1 < joined.size()
                                        ? sign * quota(joined[k])
                                        : runtime::roundHalfAway(amount - written, 2);
                written += part;
                out.push_back(take(joined[k], part));
            }
            return out;
        }
        if (!unused.empty()) return {take(unused.front(), amount)};
        if (!ofAccount.empty()) return {take(ofAccount.front(), amount)};
        return {Part{nullptr, false, amount}};
    };

    for (; !journal_.EOF_() && journal_.TIPO() == kind && journal_.NUMERO() == number;
         journal_.SKIP()) {
        const std::string account = core::XCUENTA(journal_.CUENTA());
        if (account.empty()) continue;
        for (const Part& part : parts(account, journal_.IMPORTE())) {
            appendLine(account, part.amount);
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
            const InvoiceVatLine* line = part.line;
            const double rate = line ? (part.surcharge ? line->surchargeRate : line->rate) : 0;
            if (line && rate != 0) {
                files_.PONDIARIO(part.surcharge ? xdiario::RECEQUIV : xdiario::IVA, Value(rate));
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
}

// The refusal of a conversion that turns two accounts of the journal's rows
// (from the current one to the end) into one ContaPlus code: two
// subaccounts of ContaPlus would merge. "" when every code stays apart.
std::string conversionClash(data::FDIARIO& journal, const AccountConversion& conversion) {
    ClashFinder clashes([&](std::string_view account) { return conversion.convert(account); });
    for (; !journal.EOF_(); journal.SKIP()) {
        const std::string account = core::XCUENTA(journal.CUENTA());
        if (account.empty()) continue;
        if (const std::optional<CodeClash> clash = clashes.add(account)) {
            return core::_3(core::TRADUCE_("La plantilla de conversión convierte las cuentas %1 y "
                                           "%2 en la misma cuenta de ContaPlus %3"),
                            clash->first, clash->second, clash->converted);
        }
    }
    return {};
}

}  // namespace

std::string exportFolderRefusal(const fs::path& folder, const std::string& shown) {
    if (runtime::isBlankText(folder.string())) {
        return core::TRADUCE_("No se ha indicado la carpeta de exportación de ContaPlus");
    }
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return core::_1(core::TRADUCE_("No existe la carpeta de exportación %1"), shown);
    }
    // A file really made and removed: rights alone say nothing to the
    // superuser, nor on a read-only mount.
    if (!platform::DISCOSINPROTECCION(platform::storedPath(folder))) {
        return core::_1(core::TRADUCE_("No se puede escribir en la carpeta de exportación %1"),
                        shown);
    }
    return {};
}

std::string notExportedText(const fs::path& folder) {
    if (runtime::isBlankText(folder.string())) return core::TRADUCE_("No se ha exportado nada");
    const std::string shown = platform::storedPath(folder);
    std::error_code ec;
    const std::optional<fs::path> earlier = platform::resolvePath(folder, kXDiarioFile);
    if (earlier && fs::exists(*earlier, ec)) {
        return core::_1(core::TRADUCE_("No se ha exportado nada: los ficheros de %1 son los de una "
                                       "exportación anterior y quedan como estaban"),
                        shown);
    }
    return core::_1(
        core::TRADUCE_("No se ha exportado nada: no se ha escrito ningún fichero en %1"), shown);
}

EXPORTARCONTABILIDAD::EXPORTARCONTABILIDAD() : euros_(common::companySettings().ENEUROS()) {
    debit_ = euros_ ? xdiario::EURODEBE : xdiario::PTADEBE;
    credit_ = euros_ ? xdiario::EUROHABER : xdiario::PTAHABER;
    base_ = euros_ ? xdiario::BASEEURO : xdiario::BASEIMPO;
    marker_ = euros_ ? "2" : "1";
}

EXPORTARCONTABILIDAD::~EXPORTARCONTABILIDAD() = default;

namespace {

// Whether the file an error names is the export folder or lies inside it
// (its work folder included).
bool inExportFolder(const std::string& file, const fs::path& folder) {
    if (file.empty()) return false;
    const std::string inside = fs::path(file).lexically_normal().string();
    std::string outer = folder.lexically_normal().string();
    while (outer.size() > 1 && outer.back() == '/') outer.pop_back();
    return inside == outer || inside.starts_with(outer + "/");
}

}  // namespace

std::optional<ExportSummary> EXPORTARCONTABILIDAD::EXPORTAR(runtime::Date from, runtime::Date to,
                                                            const fs::path& folder,
                                                            const AccountConversion& conversion) {
    const auto refuse = [&](const std::string& why) {
        core::MUESTRAERROR(why + "\r\n" + notExportedText(folder));
        return std::nullopt;
    };
    if (const std::string refusal = exportFolderRefusal(folder, folder.string());
        !refusal.empty()) {
        // The folder itself is the problem: nothing more to say of it.
        core::MUESTRAERROR(refusal + "\r\n" + core::TRADUCE_("No se ha exportado nada"));
        return std::nullopt;
    }
    auto& journal = data::companyTable<data::FDIARIO>(data::kDiario);
    if (!conversion.empty()) {
        const JournalRange range(journal, from, to);
        if (const std::string clash = conversionClash(journal, conversion); !clash.empty())
            return refuse(clash);
    }
    // A Yes renumbers the entries of the periods the range takes (none
    // taken, nothing to renumber).
    if (core::PREGUNTA(core::TRADUCE_("¿ Renumeramos los asientos ?")) &&
        !accounting::periodsToRenumber(settings::companySettings().LEEPERIODOSCONTABLES_TODOS(),
                                       from, to)
             .empty() &&
        !accounting::RENUMERARASIENTOS(from, to, "")) {
        // The renumbering was refused and has said why; what that left of
        // the export is told apart.
        core::MUESTRAERROR(notExportedText(folder));
        return std::nullopt;
    }

    auto& texts =
        data::companyTable<data::FDIARIOTXT>(data::kDiarioTxt, data::orders::diario_txt::kNumero);
    data::companyTable<data::FEMITIDAS>(data::kEmitidas, data::orders::emitidas::kNumero);
    data::companyTable<data::FRECIBIDAS>(data::kRecibidas, data::orders::recibidas::kNumero);
    const JournalRange range(journal, from, to);
    if (journal.EOF_()) {
        core::MUESTRAERROR(core::TRADUCE_("No hay ningún asiento entre estas dos fechas"));
        return std::nullopt;
    }

    // The wait box and the work files go before the outcome is told: the
    // folder is then as the message says.
    enum class Outcome { Written, Refused };
    Outcome outcome = Outcome::Written;
    std::string refusal;
    std::optional<ExportSummary> summary;
    try {
        const core::ScopedWaitBox wait(core::TRADUCE_("Exportando asientos"), true, to - from + 1);
        ContaPlusExportFiles files(folder, conversion);
        ExportWalk walk(files, journal, texts, {debit_, credit_, base_, marker_, euros_});
        // The wait box's cancel button is not consulted: the export runs to
        // the end of the range.
        while (!journal.EOF_()) {
            core::MENSESPERAPOSICION(journal.FECHA() - from);
            const std::string kind = journal.TIPO();
            if (kind == "E" || kind == "R") {
                walk.PROCESAASIENTOFACTURA();
            } else {
                walk.PROCESAASIENTO();
            }
        }
        summary = ExportSummary{walk.entries(), files.diarioRows(), folder};
        files.COMMIT();
    } catch (const NumberTooWide& tooWide) {
        outcome = Outcome::Refused;
        refusal = tooWide.message;
    } catch (const runtime::Error& e) {
        if (!inExportFolder(e.fileName(), folder)) throw;
        outcome = Outcome::Refused;
        refusal = core::_2(core::TRADUCE_("No se ha podido escribir %1 (%2)"),
                           platform::storedPath(e.fileName()), e.description());
    }
    switch (outcome) {
        case Outcome::Written:
            return summary;
        case Outcome::Refused:
            return refuse(refusal);
    }
    return std::nullopt;
}

}  // namespace vyr::exchange
