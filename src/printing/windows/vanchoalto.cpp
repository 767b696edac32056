/*
 * Handles the two ways of choosing a print destination with the user: a PDF paper, taken from the
 * table or typed into the small size dialog, and a real printer through Qt's print dialog. Both
 * functions write into the JPRINTEXTRA only after the user has accepted, so a cancelled choice
 * leaves its settings alone.
 */
#include "printing/windows/vanchoalto.h"

#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "platform/system_text.h"
#include "printing/jprint.h"
#include "printing/windows/qt_printer.h"
#include "runtime/numbers.h"
#include "ui/windows/valtlista.h"

namespace vyr::printing {

namespace {

// The ids 101, 103 and 104 are repeated as plain numbers in the constructor and in ACEPTAR, so
// they have to change together.
platform::DialogTemplate sizeTemplate() {
    using platform::ControlKind;
    using platform::ControlStyle::Centered;
    platform::ControlFont bold{"Microsoft Sans Serif", 8, true};
    platform::DialogTemplate t;
    t.name = "vAnchoAlto";
    t.caption = core::TRADUCE_("Tamaño del papel");
    t.width = 171;
    t.height = 50;
    t.controls = {
        {100, ControlKind::StaticText, "ANCHO_ROTULO", 7, 7, 50, 10, "ANCHO", Centered, bold},
        {101, ControlKind::Edit, "ANCHO", 7, 20, 50, 13},
        {102, ControlKind::StaticText, "ALTO_ROTULO", 63, 7, 50, 10, "ALTO", Centered, bold},
        {103, ControlKind::Edit, "ALTO", 63, 20, 50, 13},
        {104, ControlKind::DefaultButton, "ACEPTAR", 119, 19, 45, 15, "Aceptar",
         platform::ControlStyle::None, bold},
    };
    return t;
}

}  // namespace

VANCHOALTO::VANCHOALTO(QWidget* owner) : TemplateDialog(sizeTemplate(), owner) {
    setModal(true);
    core::W_(this);
    connect(control<QPushButton>(104), &QPushButton::clicked, this, [this] { ACEPTAR(); });
}

void VANCHOALTO::ACEPTAR() {
    ANCHO = static_cast<int>(runtime::val(platform::fromQString(control<QLineEdit>(101)->text())));
    ALTO = static_cast<int>(runtime::val(platform::fromQString(control<QLineEdit>(103)->text())));
    // The two members already hold the rejected numbers here, so SIACEPTADO is what tells a caller
    // whether they count. Typing 2100 and 0.9 gives 2100 and 0, and the dialog stays open.
    if (ANCHO < 1 || ALTO < 1) return;
    SIACEPTADO = true;
    accept();
}

bool ELIGEPDF(QWidget* owner, JPRINTEXTRA& destination) {
    const auto items = JPRINTEXTRA::ELIGEPDFLISTA();
    // The pop-up pick list, with no item offered first: dismissed, no choice.
    const long chosen = ui::ALTLISTASIMPLE(owner, items, 0);
    if (chosen < 1 || chosen > static_cast<long>(items.size())) return false;
    // The list starts with the papers of the table, in the same order, and any item after them
    // asks for a typed size. With 10 papers, choice 10 takes the tenth and choice 11 opens the
    // dialog.
    const long rows = static_cast<long>(JPRINTEXTRA::TIPOSPAPELPDF().size());
    if (chosen <= rows) {
        destination.ELIGEPDFFILA(static_cast<int>(chosen));
        return true;
    }
    VANCHOALTO dialog(owner);
    dialog.exec();
    if (!dialog.SIACEPTADO) return false;
    destination.ELIGEPDFTAMANO(dialog.ANCHO, dialog.ALTO);
    return true;
}

bool SETUP(QWidget* owner, JPRINTEXTRA& destination) {
    if (!destination.ASEGURAIMPRESORA()) return false;
    JPRINT& printer = *destination.OPRINT;
    QPrinter* device = QtPrinter::of(printer);
    if (!device) return false;
    QPrintDialog dialog(device, owner);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The dialog changes the QPrinter directly, so orientation and paper are copied back to the
    // JPRINT to keep both in step. A paper without a code (0) leaves the JPRINT's paper as it was.
    const auto orientation = device->pageLayout().orientation();
    printer.NORIENTACION = orientation == QPageLayout::Landscape ? kLandscape : kPortrait;
    const int code = codeOfPageSize(device->pageLayout().pageSize().id());
    if (code != 0) printer.PAPERSIZE(code);
    destination.SETUPACEPTADO();
    return true;
}

}  // namespace vyr::printing
