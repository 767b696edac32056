/*
 * Keeps the position of one reminder in a store owned elsewhere and derives from it the texts,
 * button states, menu and pick rows of the window. Position 0 means that no reminder is shown.
 * Edits go to the store, which is sorted again after a date may have changed, and they set the
 * changed flag. Since sorting can move an entry, the position it returns replaces the old one.
 */
#include "ui/reminder_browser.h"

#include "common/date_routines.h"
#include "common/text_routines.h"
#include "core/traduce.h"
#include "runtime/expression.h"
#include "runtime/text.h"
#include "ui/clmensavisos.h"

namespace vyr::ui {

namespace {

// The year's form follows the runtime's century setting, read at each call.
std::string dateText(runtime::Date d) { return d.text(runtime::Expression::settings().century); }

}  // namespace

ReminderBrowser::ReminderBrowser(CLAVISOS& store) : store_(store), current_(store.BUSCAR(1)) {}

ReminderBrowser::View ReminderBrowser::view() const {
    View v;
    if (current_ == 0) {
        // With nothing to show, the remaining flags stay false, so browsing and editing are
        // disabled.
        v.message = core::TRADUCE_("No hay avisos para hoy");
        v.come = true;
        return v;
    }
    v.any = true;
    v.onReminder = true;
    v.message = store_.MENSAJE(current_);
    const runtime::Date d = store_.entry(current_).FECHA;
    const runtime::Date t = store_.today();
    std::string first;
    // The smaller date is subtracted from the larger, so the count is positive in both branches:
    // today the 20th and a reminder for the 23rd give 3 days left, the reverse gives 3 days
    // passed.
    if (t < d) {
        first = core::_1(core::TRADUCE_("Queda(n) %1 día(s)"), std::to_string(d - t));
    } else if (d < t) {
        first = core::_1(core::TRADUCE_("Ha(n) pasado %1 día(s)"), std::to_string(t - d));
        v.come = true;
    } else {
        first = core::TRADUCE_("Hoy se cumple");
        v.come = true;
    }
    v.status = first + ", " +
               core::_2(core::TRADUCE_("previsto para el %1 : %2"), runtime::upper(common::CDIA(d)),
                        dateText(d));
    v.previous = store_.ANTERIOR(current_) != 0;
    v.next = store_.SIGUIENTE(current_) != 0;
    return v;
}

std::string ReminderBrowser::caption() const {
    const runtime::Date t = store_.today();
    return common::PRIMERAMAYUSCULA(common::CDIA(t)) + ", " + common::FULLDATE(t) + " : " +
           core::TRADUCE_("AVISOS");
}

void ReminderBrowser::SIGUIENTE() {
    // The store answers 0 when there is no further reminder, and the shown one then stays.
    if (const int n = store_.SIGUIENTE(current_)) current_ = n;
}

void ReminderBrowser::ANTERIOR() {
    if (const int n = store_.ANTERIOR(current_)) current_ = n;
}

void ReminderBrowser::CAMBIARFECHAS(int k, std::optional<runtime::Date> chosen) {
    if (current_ == 0) return;
    const runtime::Date d = store_.entry(current_).FECHA;
    runtime::Date next;
    switch (k) {
        case 0:
            next = d.addDays(7);
            break;
        case 1:
            next = common::SUMAMESES(d, 1);
            break;
        case 2:
            next = common::SUMAMESES(d, 12);
            break;
        default:
            // Every k other than 0, 1 and 2 lands here; without a date, or with an empty one, it
            // returns before the store or the changed flag is touched.
            if (!chosen || *chosen == runtime::Date()) return;
            next = *chosen;
            break;
    }
    store_.PONDATO(current_, 2, runtime::Value(next));
    // The new date can move the entry, so REPONER must search from the position after sorting, not
    // from the old one.
    current_ = store_.ORDENAR(current_);
    changed_ = true;
    REPONER();
}

runtime::Array ReminderBrowser::changesMenu() const {
    // These differ when the store has entries but none is shown: "Este aviso" is then greyed while
    // "Otro aviso" stays available.
    const bool noneShown = current_ == 0;
    const bool emptyList = store_.NLISTA() == 0;
    const auto item = [](bool greyed, const std::string& prefix, const char* text) {
        // The grey mark goes before any other prefix, so an empty list gives "#%" in front of the
        // "Copia de otro" text.
        return runtime::Value((greyed ? "#" : "") + prefix + core::TRADUCE_(text));
    };
    const auto submenu = [](const char* title, runtime::Array items) {
        items.insert(items.begin(), runtime::Value("%" + core::TRADUCE_(title)));
        return runtime::Value::array(std::move(items));
    };
    return {
        item(emptyList, "", "Ver todos los avisos"),
        submenu("Crear nuevo aviso",
                {item(false, "", "En blanco"), item(emptyList, "%", "Copia de otro")}),
        submenu("Editar", {item(noneShown, "", "Este aviso"), item(emptyList, "%", "Otro aviso")}),
        submenu("Eliminar",
                {item(noneShown, "", "Este aviso"), item(emptyList, "%", "Otro aviso")}),
    };
}

runtime::Array ReminderBrowser::pickRows() const {
    runtime::Array rows;
    // Row i is store entry i, with nothing filtered out, so a picked row number can be passed on
    // as the entry number n.
    for (int i = 1; i <= store_.NLISTA(); ++i) {
        const AvisoEntry& e = store_.entry(i);
        rows.push_back(runtime::Value::array({runtime::Value(dateText(e.FECHA)),
                                              runtime::Value(store_.MENSAJE(i)),
                                              runtime::Value(std::to_string(e.PREAVISO))}));
    }
    return rows;
}

int ReminderBrowser::store(int n, const std::string& encoded, runtime::Date date, int notice,
                           bool show) {
    n = store_.GRABAUNO(n, encoded, date, notice);
    n = store_.ORDENAR(n);
    if (show) current_ = n;
    changed_ = true;
    return n;
}

void ReminderBrowser::remove(int n) {
    // The position is not adjusted here, so until REPONER runs it may stand for a different entry
    // or for none.
    store_.ELIMINA(n);
    changed_ = true;
}

std::string ReminderBrowser::deleteQuestion(int n) const {
    return std::string(runtime::alltrim(store_.MENSAJE(n))) + "\r\n" +
           core::TRADUCE_("¿ Eliminamos definitivamente este aviso ?");
}

void ReminderBrowser::REPONER() {
    int n = store_.BUSCAR(current_);
    if (n == 0) n = store_.ANTERIOR(current_);
    current_ = n;
}

}  // namespace vyr::ui
