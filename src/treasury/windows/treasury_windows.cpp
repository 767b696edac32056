/*
 * Connects the treasury's windows to the slots through which lower layers open them, and registers
 * the main window's treasury commands. The functions installed turn a platform window handle into
 * a widget where they are given one, open the window and hand back its result, which some windows
 * leave in the shared GR_DATOS. The rule editor is instead put in front of the document editors
 * already installed.
 */
#include "treasury/windows/treasury_windows.h"
#include "treasury/windows/vleeimporte.h"
#include "treasury/windows/vpagos.h"

#include <QApplication>

#include "accounting/due_date_services.h"
#include "accounting/source_documents.h"
#include "accounting/windows/vreferencias.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "parties/windows/party_window_services.h"
#include "platform/windows/window_handles.h"
#include "settings/document_editors.h"
#include "treasury/due_date_functions.h"
#include "treasury/treasury_services.h"
#include "treasury/windows/vbancos.h"
#include "treasury/windows/vconsultavtos.h"
#include "treasury/windows/vemovbancos.h"
#include "treasury/windows/veremesas.h"
#include "treasury/windows/vevtoaut.h"
#include "treasury/windows/vmovbancos.h"
#include "treasury/windows/vpendiente.h"
#include "treasury/windows/vprevisionpagos.h"
#include "treasury/windows/vremesas.h"
#include "treasury/windows/vtipovtos.h"
#include "treasury/windows/vvto.h"

namespace vyr::treasury {

namespace {

// The rule editor; the series lists and the format labels go to the editors
// installed before.
class RuleEditors : public settings::ChainedDocumentEditors {
public:
    using ChainedDocumentEditors::ChainedDocumentEditors;
    // The interface passes no owner, so the active window serves as one.
    std::string EDICIONVTOAUT(const std::string& regla, const std::string& titulo) override {
        return treasury::EDICIONVTOAUT(QApplication::activeWindow(), regla, titulo);
    }
};

}  // namespace

// The service slots are simply assigned again on a second call; only the chain of document editors
// at the end needs a guard.
void installTreasuryWindows() {
    installDueDateRelation();
    installAmountDialog();
    // The date argument is left unnamed and plays no part in the edit.
    accounting::dueDateServices().EDITAVENCIMIENTO =
        [](platform::WindowHandle owner, accounting::DueDate& dueDate, bool debit, runtime::Date,
           const std::string& defaultAccount, const std::string& kind) {
            return editDueDate(platform::widgetOf(owner), dueDate, debit, defaultAccount, kind);
        };
    // The window works on the same held list that PENDIENTE and MENU read, so the amounts it shows
    // come from one reading.
    accounting::dueDateServices().MUESTRA = [](platform::WindowHandle owner,
                                               const std::string& account, bool reversed) {
        showPendingDueDates(platform::widgetOf(owner), pendingDueDates(), account, reversed);
    };
    // Opened as a chooser. The choice comes back through GR_DATOS and is cleared once read, so
    // that it cannot pass for the answer of a later window; 0 means nothing was chosen.
    accounting::dueDateServices().EDICIONTIPOVTOS = [](platform::WindowHandle owner) {
        EDICIONTIPOVTOS(platform::widgetOf(owner), true, false);
        double chosen = 0;
        if (core::GR_CONDATOS()) chosen = core::GR_DATOS.asArray()->at(1).asNumber();
        core::GR_LIMPIA();
        return chosen;
    };
    accounting::sourceDocumentServices().REM1EDITA = [](platform::WindowHandle owner,
                                                        std::uint32_t record) {
        REM1EDITA(platform::widgetOf(owner), record);
    };
    // The bank's number is turned into the treasury entity the editor works on, while its name is
    // passed along as given.
    accounting::sourceDocumentServices().MB1EDITA =
        [](platform::WindowHandle owner, std::uint32_t record, const accounting::BankEntry& bank) {
            editMovement(platform::widgetOf(owner), treasuryEntity(bank.number), record, bank.name);
        };
    // The reference editor's "+" of bank movements: a bank, then one of its
    // movements.
    accounting::installCarrierChooser('B', [](QWidget* owner, bool) -> std::optional<double> {
        // Leaving the bank list without a choice ends the whole selection with no number.
        const std::optional<int> bank = chooseBank(owner, false);
        if (!bank) return std::nullopt;
        // The shared result is emptied before the movement list opens, so that nothing left in it
        // can pass for a movement chosen there.
        core::GR_LIMPIA();
        EDICIONMOVBANCOS(owner, *bank, false, false);
        return accounting::chosenRecordNumber(2);
    });
    parties::partyWindowServices().pendingDueDates =
        [](QWidget* owner, const std::string& account) { VTOSPTES(owner, account, false); };
    // A second call stops here, so that editors installed later on top of these stay in front.
    static RuleEditors* editors = nullptr;
    if (editors) return;
    // Installing null hands back the editors in place so far, which RuleEditors keeps to answer
    // what it does not override. The object is static because the registry holds its address after
    // this function returns.
    static RuleEditors installed(settings::installDocumentEditors(nullptr));
    editors = &installed;
    settings::installDocumentEditors(editors);
}

// The commands share one signature, a window handle and a number; only TESORERIADEBANCO uses the
// number.
void installTreasuryCommands(core::EntryFunctions& entries) {
    entries.install("TESORERIAVENCIMIENTOS", [](platform::WindowHandle owner, double) {
        CONSULTAVENCIMIENTOS(platform::widgetOf(owner), core::TRADUCE_("Consulta de vencimientos"),
                             false);
    });
    entries.install("BANCOS", [](platform::WindowHandle owner, double) {
        // Maintenance and edit mode are on, and the final 0 leaves no bank out, so the list window
        // opens however few banks there are.
        EDICIONBANCOS(platform::widgetOf(owner), true, true, 0);
    });
    // "Entrada directa" of one bank: the main window passes its number.
    entries.install("TESORERIADEBANCO", [](platform::WindowHandle owner, double bank) {
        EDICIONMOVBANCOS(platform::widgetOf(owner), bank);
    });
    entries.install("TESORERIAPREVISION", [](platform::WindowHandle owner, double) {
        PREVISIONPAGOS(platform::widgetOf(owner));
    });
    entries.install("TESORERIAREMESAS", [](platform::WindowHandle owner, double) {
        EDICIONREMESAS(platform::widgetOf(owner));
    });
    // From the menu the due-date types are kept up, not chosen from.
    entries.install("TIPOVTOS", [](platform::WindowHandle owner, double) {
        EDICIONTIPOVTOS(platform::widgetOf(owner), true, true);
    });
}

}  // namespace vyr::treasury
