#include "closing/cierrecontable.h"

#include "accounting/journal_texts.h"
#include "closing/closing_run.h"
#include "common/amount_tests.h"
#include "common/bulk_write_guard.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/save_mark.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "platform/user_interface.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::closing {

namespace {

// The document that produced a journal row, described only when a message
// names it.
struct Document {
    std::string tipo;
    double numero = 0;

    static Document of(data::FDIARIO& journal) { return {journal.TIPO(), journal.NUMERO()}; }
};

std::string producedBy(const Document& document) {
    return "\r\n" + core::TRADUCE_("El error lo ha producido al generarse el asiento de") +
           " :\r\n     " + accounting::DIARIOTEXTO(document.tipo, document.numero);
}

}  // namespace

bool writeGeneratedEntry(const accounting::ExtraGenerado& extra, const std::string& nombre,
                         std::string& informe) {
    const EarlierEntries earlier =
        nombre.empty() ? EarlierEntries::None : askDeleteEarlier(extra.fecha, extra.tipo, nombre);
    return writeGeneratedEntry(extra, earlier, informe);
}

bool writeGeneratedEntry(const accounting::ExtraGenerado& extra, EarlierEntries earlier,
                         std::string& informe) {
    if (earlier == EarlierEntries::Keep) return false;
    ClosingRun run;
    if (!run.admitted()) return false;
    double numero = 0;
    try {
        if (earlier == EarlierEntries::Replace) deleteEarlier(extra.fecha, extra.tipo);
        numero = run.write(extra);
    } catch (const runtime::Error& e) {
        run.takeBack();
        core::MUESTRAERROR(e.description() + "\r\n" + core::TRADUCE_("No se ha creado el asiento"));
        return false;
    }
    run.finish();
    informe += createdEntryText(extra.texto, numero) +
               datedLinesText(extra.fecha, extra.lineas.size()) + "\r\n";
    return true;
}

CIERRECONTABLE::CIERRECONTABLE(platform::WindowHandle owner) : owner_(owner) {}

void CIERRECONTABLE::PONFECHAS(runtime::Date inicio, runtime::Date cierre) {
    inicio_ = inicio;
    cierre_ = cierre;
    apertura_ = cierre.addDays(1);
}

bool CIERRECONTABLE::PIDEFECHAS() {
    auto& company = settings::companySettings();
    const runtime::Date proposed = company.LEEPERIODOSCONTABLES(runtime::Date::today()).fin;
    const auto answer = platform::ui().askDate(core::TRADUCE_("Fecha de cierre") + " :",
                                               core::TRADUCE_("Fecha de cierre"), proposed);
    if (!answer || answer->empty()) return false;
    PONFECHAS(company.LEEPERIODOSCONTABLES(*answer).inicio, *answer);
    return true;
}

std::optional<double> CIERRECONTABLE::ACUMULADATOSDIARIO() {
    // The chart's working figures are rewritten whole or not at all: a run
    // killed while it writes them leaves the save mark, and the next start
    // puts back the figures it had found (RECUPERAGRABACIONES), rather than
    // leaving them zeroed half-way.
    common::CompanyWriteLock lock;
    if (!lock.held()) return std::nullopt;
    data::SaveMark mark(core::TRADUCE_("los saldos de las cuentas del cierre"));
    balances_ = {};
    double total = 0;
    bool missing = false;
    Document document;
    ChartNames names;
    // An entry is the rows of one date and entry number: the journal writer
    // puts its heading row between the debits and the credits, so the
    // balance is tested where the next entry starts, not at heading rows.
    std::pair<runtime::Date, double> entry;
    walkPeriod(inicio_, cierre_, [&](data::FDIARIO& journal) {
        // Earlier closing entries are never added up.
        if (journal.TPASIENTO() == "Z") return true;
        const std::pair<runtime::Date, double> key{journal.FECHA(), journal.ASIENTO()};
        if (key != entry) {
            if (common::NOCERO3(total)) {
                core::MUESTRAERROR(core::TRADUCE_("El diario está descuadrado") + " :" +
                                   producedBy(document));
                return false;
            }
            entry = key;
        }
        const std::string account(runtime::rtrim(journal.CUENTA()));
        if (!account.empty()) {
            const std::optional<std::string> name = names.find(account);
            if (!name) {
                core::MUESTRAERROR(core::_1(core::TRADUCE_("Falta la cuenta : %1"), account) +
                                   producedBy(Document::of(journal)));
                missing = true;
                return false;
            }
            const double amount = journal.IMPORTE();
            balances_.add(account, *name, amount);
            total += amount;
        }
        document = Document::of(journal);
        return true;
    });
    // Only read: closed, so the date order and position of the walk do not
    // stay for the steps that follow.
    if (data::SERVIDORES* registry = data::OSERVIDORES()) registry->DBFCIERRA(data::kDiario);
    if (missing) {
        mark.commit();
        return std::nullopt;
    }
    balances_.writeScratch();
    mark.commit();
    return total;
}

bool CIERRECONTABLE::PREGUNTAANTERIORES(bool opening) {
    earlierClosing_ = askDeleteEarlier(cierre_, "Z", core::TRADUCE_("CIERRE"));
    if (*earlierClosing_ == EarlierEntries::Keep) return false;
    if (!opening) return true;
    earlierOpening_ = askDeleteEarlier(apertura_, "A", core::TRADUCE_("APERTURA"));
    return *earlierOpening_ != EarlierEntries::Keep;
}

bool CIERRECONTABLE::grabaGenerado(const accounting::ExtraGenerado& extra,
                                   const std::string& nombre) {
    const std::optional<EarlierEntries>& asked =
        extra.tipo == "Z" ? earlierClosing_ : earlierOpening_;
    if (asked) return writeGeneratedEntry(extra, *asked, informe_);
    return writeGeneratedEntry(extra, nombre, informe_);
}

bool CIERRECONTABLE::ASIENTOCIERRE() {
    accounting::ExtraGenerado extra;
    extra.fecha = cierre_;
    extra.tipo = "Z";
    extra.texto = core::TRADUCE_("ASIENTO DE CIERRE");
    extra.lineas = balances_.cancellingLines();
    return grabaGenerado(extra, core::TRADUCE_("CIERRE"));
}

bool CIERRECONTABLE::ASIENTOAPERTURAMISMA() {
    accounting::ExtraGenerado extra;
    extra.fecha = apertura_;
    extra.tipo = "A";
    extra.texto = core::TRADUCE_("ASIENTO DE APERTURA");
    extra.serie = "0";
    extra.numeroFijo = 1;
    extra.lineas = balances_.restoringLines();
    return grabaGenerado(extra, core::TRADUCE_("APERTURA"));
}

}  // namespace vyr::closing
