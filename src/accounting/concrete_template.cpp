/*
 * Builds the lines of a new extra movement from a template the user picks. PLCONCRETA::LEE repeats
 * the date-and-template dialog until it is cancelled, answered without a template, or answered
 * with one whose accounts all exist. It then asks for the amounts and hands the completed lines to
 * APUNTESPLANTILLA, which normalizes their sides and creates their due dates. FILASIMPORTES and
 * CUADRAPLANTILLA are the two ends of the amounts grid: one produces its rows, the other puts them
 * back into the template lines and works out the balancing line.
 */
#include "accounting/concrete_template.h"

#include <algorithm>
#include <cmath>

#include "accounting/account_code.h"
#include "accounting/due_date_services.h"
#include "common/amount_texts.h"
#include "common/date_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "runtime/numbers.h"
#include "runtime/service_hook.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

namespace {

runtime::ServiceHook<NewExtraDialogs*> installed;

// Splits at every comma and keeps empty pieces: "30,60" gives two rules, "30," gives "30" and an
// empty one. Only an empty text gives no rule at all, and so no due date.
std::vector<std::string> rules(const std::string& text) {
    std::vector<std::string> all;
    if (text.empty()) return all;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(',', start);
        all.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return all;
        start = at + 1;
    }
}

// The code must have exactly NDIGITOSCUENTA characters once trailing blanks are cut; a code of
// another length is refused before the chart is asked.
bool isAccount(const std::string& code) {
    const std::string_view trimmed = runtime::rtrim(code);
    return trimmed.size() == std::size_t(core::NDIGITOSCUENTA) && EXISTECUENTA(trimmed);
}

}  // namespace

std::vector<FilaImporte> FILASIMPORTES(const std::vector<LineaPlantilla>& lines) {
    std::vector<FilaImporte> rows;
    for (const LineaPlantilla& l : lines) {
        // CUADRAPLANTILLA counts rows by the same test, so both must skip the same lines for row
        // and line to stay paired.
        if (l.dh == "C") continue;
        rows.push_back({common::VALCOMA(l.importe), l.ayuda, l.cuenta});
    }
    return rows;
}

std::vector<LineaConcreta> CUADRAPLANTILLA(const std::vector<LineaPlantilla>& lines,
                                           const std::vector<FilaImporte>& rows) {
    std::vector<LineaConcreta> result;
    double debit = 0, credit = 0;
    std::size_t row = 0;
    std::optional<std::size_t> balancing;
    for (const LineaPlantilla& l : lines) {
        LineaConcreta c{l.cuenta, l.ayuda, l.dh, common::VALCOMA(l.importe), l.vencimientos};
        if (l.dh == "C") {
            // Only the position is kept here, because the lines after this one still change the
            // totals.
            balancing = result.size();
        } else if (row < rows.size()) {
            c.importe = rows[row].importe;
            c.ayuda = rows[row].ayuda;
            c.cuenta = rows[row].cuenta;
            ++row;
            (l.dh == "D" ? debit : credit) += c.importe;
        }
        result.push_back(std::move(c));
    }
    if (balancing) {
        // With debits of 100 and credits of 121, d is -21 and the line becomes "D" 21. When the
        // others already balance it becomes "H" 0, which APUNTESPLANTILLA later drops.
        const double d = debit - credit;
        result[*balancing].dh = d < 0 ? "D" : "H";
        result[*balancing].importe = d < 0 ? -d : d;
    }
    return result;
}

std::vector<double> REPARTEIMPORTE(double amount, int parts, int decimals) {
    std::vector<double> shares;
    if (parts <= 0) return shares;
    const double share = runtime::roundHalfAway(amount / parts, decimals);
    shares.assign(std::size_t(parts), share);
    // The last share is the amount less the others, so the shares add up to the amount: 0.05 in
    // three at two decimals gives 0.02, 0.02 and 0.01. The outer rounding removes the binary
    // residue of the subtraction.
    shares.back() = runtime::roundHalfAway(amount - share * (parts - 1), decimals);
    return shares;
}

std::vector<LineaExtra> APUNTESPLANTILLA(const std::vector<LineaConcreta>& lines,
                                         runtime::Date fecha) {
    std::vector<LineaExtra> result;
    const int decimals = settings::companySettings().DECIMALES;
    for (const LineaConcreta& l : lines) {
        double u = l.importe;
        if (std::fabs(u) < 0.001) continue;
        LineaExtra line;
        line.cuenta = l.cuenta;
        line.texto = l.ayuda;
        line.vencimientos = CLVTOS("X", 0);
        line.vencimientos.PONCUENTADEVENGODEFECTO(l.cuenta);
        const std::vector<std::string> each = rules(l.vencimientos);
        if (!each.empty()) {
            const runtime::Array account = LEECUENTA(l.cuenta);
            const double entity = account[5].asNumber();
            // A direct payment goes through the account's payment entity:
            // without one there is none.
            const bool direct = entity != 0 && account[6].asLogical();
            const double type = account[7].asNumber();
            const std::vector<double> shares = REPARTEIMPORTE(u, int(each.size()), decimals);
            for (std::size_t i = 0; i < each.size(); ++i) {
                // The shares carry the sign of the amount as typed, before the side is flipped
                // below. An "H" line of -50 yields due dates totalling 50, which agrees with the
                // "D" 50 the line ends up as.
                line.vencimientos.CREANUEVO(l.dh == "H" ? -shares[i] : shares[i],
                                            VTOAUTOMATICO2FECHA(each[i], fecha), {}, direct, entity,
                                            type);
            }
        }
        line.dh = l.dh;
        if (u < 0) {
            u = -u;
            line.dh = l.dh == "D" ? "H" : "D";
        }
        line.importe = u;
        result.push_back(std::move(line));
    }
    return result;
}

NewExtraDialogs* newExtraDialogs() { return installed.get(); }

NewExtraDialogs* installNewExtraDialogs(NewExtraDialogs* dialogs) {
    return installed.install(dialogs);
}

bool PLCONCRETA::LEE() {
    if (!settings::programSettings().SIEXTPLANTINI) return true;
    NewExtraDialogs* dialogs = newExtraDialogs();
    if (!dialogs) return false;
    for (;;) {
        // FECHA is both the proposal and the answer, so after a refused template the dialog
        // reopens with the date the user last gave.
        const std::optional<NewExtraDialogs::Eleccion> chosen =
            dialogs->chooseDateAndTemplate(owner_, FECHA);
        if (!chosen) return false;
        FECHA = chosen->fecha;
        if (!chosen->plantilla) return true;
        const PlantillaExtra& plantilla = *chosen->plantilla;
        TITULO = common::EVALUACADENAFECHA(FECHA, plantilla.texto);
        const std::vector<LineaPlantilla> lines = CONTENIDO2APUNTES(plantilla.contenido);
        // A template without lines still sets TITULO, and the movement is created with that text
        // alone.
        if (lines.empty()) return true;
        const auto missing = std::find_if(lines.begin(), lines.end(), [](const LineaPlantilla& l) {
            return !isAccount(l.cuenta);
        });
        if (missing != lines.end()) {
            core::MUESTRAERROR(
                std::string(runtime::rtrim(plantilla.texto)) + "\r\n" +
                core::_1(core::TRADUCE_("Esta plantilla no se puede utilizar, utiliza la cuenta : "
                                        "%1 que no está creada%nPara poder usarla se habrá de "
                                        "modificar o se deberá crear la cuenta."),
                         missing->cuenta));
            continue;
        }
        const std::optional<std::vector<LineaConcreta>> amounts =
            dialogs->askAmounts(owner_,
                                core::TRADUCE_("Indica los importes del asiento de :") + " " +
                                    std::string(runtime::rtrim(TITULO)),
                                lines);
        // Cancelling the grid gives up the whole movement instead of going back to the template
        // dialog. FECHA and TITULO have changed by then, so the caller must not use them after
        // false.
        if (!amounts) return false;
        APUNTES = APUNTESPLANTILLA(*amounts, FECHA);
        return true;
    }
}

}  // namespace vyr::accounting
