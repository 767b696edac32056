/*
 * Builds the transfer window from control tables and wires its buttons to the imports and the
 * export. The window owns the digit field, and its two pages keep a pointer back to it. A click on
 * a transfer button goes through the window's MIRADIGITOS, which hands the typed count to
 * exchange::MIRADIGITOS along with a callback that opens the conversion dialog; the import or
 * export runs only when that answers true. The accepted template travels in the global
 * CONVERSION_ACTUAL, not as a return value. Folder buttons change a stored folder and then have
 * the window redo both captions.
 */
#include "exchange/windows/vcontaplus.h"

#include <algorithm>

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>

#include "core/ayuda.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "exchange/contaplus_code_page.h"
#include "exchange/contaplus_entry_import.h"
#include "exchange/contaplus_import.h"
#include "exchange/contaplus_subaccount_import.h"
#include "exchange/transfer_digits.h"
#include "exchange/transfer_folders.h"
#include "exchange/transfer_texts.h"
#include "exchange/windows/contaplus_export_run.h"
#include "exchange/windows/vconversionctas.h"
#include "platform/paths.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/windows/jddw.h"

namespace vyr::exchange {

using platform::ControlKind;
namespace ControlStyle = platform::ControlStyle;
using platform::DialogControl;
using platform::DialogTemplate;

namespace {

// The window's help page, opened by F1.
constexpr const char* kHelpTopic = "Trasvase";

platform::ControlFont boldFont(int points) { return {"Microsoft Sans Serif", points, true}; }

// The name is the key by which onClick and control find the button again, so it must match the
// strings used in the page constructors and in DIRECTORIOS.
DialogControl button(int id, const char* name, const char* caption, int x, int y, int width,
                     int height) {
    return {id,
            ControlKind::Button,
            name,
            x,
            y,
            width,
            height,
            runtime::w1252(caption),
            ControlStyle::None,
            boldFont(8)};
}

DialogControl heading(int id, const char* caption, int x, int y, int width, int height) {
    return {id,     ControlKind::StaticText, "ODCFIXEDTEXT1",        x,           y, width,
            height, runtime::w1252(caption), ControlStyle::Centered, boldFont(10)};
}

// Both pages have the same size, a little under the 346 by 189 of the tab control that holds them,
// and no caption bar because they are shown embedded.
DialogTemplate pageResource(const char* name, std::vector<DialogControl> controls) {
    DialogTemplate t;
    t.name = name;
    t.width = 340;
    t.height = 170;
    t.captionBar = false;
    t.controls = std::move(controls);
    return t;
}

DialogTemplate exportResource() {
    return pageResource("TC_Exportar",
                        {button(100, "DIREXPORTAR", "Dir. Exportación", 54, 43, 232, 12),
                         button(101, "ASIENTOSEXPORTAR", "Exportar Asientos", 102, 89, 135, 13),
                         heading(102, "Carpeta de exportación", 54, 28, 232, 13)});
}

DialogTemplate importResource() {
    // The frame spans 67 to 147 vertically, around the button rows at 88 and 116; the code page
    // list starts at 151, clear of it. A new row inside the frame has to fit above 147.
    DialogControl group{106,
                        ControlKind::GroupBox,
                        "ODCGROUPBOX1",
                        30,
                        67,
                        280,
                        80,
                        runtime::w1252("¿ Qué importar ?"),
                        ControlStyle::None,
                        boldFont(8)};
    return pageResource("TC_Importar",
                        {button(100, "CLIENTES", "Clientes", 54, 88, 66, 12),
                         button(101, "PROVEEDORES", "Proveedores", 220, 88, 66, 12),
                         button(102, "ASIENTOSIMPORTAR", "Asientos", 54, 116, 66, 12),
                         button(103, "CUENTAS", "Cuentas", 220, 116, 66, 12),
                         button(104, "DIRIMPORTAR", "Carpeta Importación", 54, 43, 232, 12),
                         heading(105, "Carpeta de importación ", 54, 28, 232, 13),
                         std::move(group),
                         // The code page of the files whose header names none, below the
                         // imports that read them.
                         {107, ControlKind::StaticText, "ODCFIXEDTEXT2", 30, 153, 150, 11,
                          encodingSettingCaption(), ControlStyle::Right},
                         {108, ControlKind::ComboBox, "CODIGOSCONTAPLUS", 184, 151, 126, 40}});
}

// The rows are stacked by hand: the company line takes 0 to 9, the tab control 9 to 198, and the
// digits frame 201 to 230 of a height of 235. Making one taller means moving those below it.
DialogTemplate windowResource() {
    DialogTemplate t;
    t.name = "vContaplus";
    t.caption = runtime::w1252("Trasvase VYR - CONTAPLUS - Versión 3 (rev.13)");
    t.width = 347;
    t.height = 235;
    t.controls = {
        {100,
         ControlKind::TabControl,
         "TABCONTROL",
         0,
         9,
         346,
         189,
         {},
         ControlStyle::None,
         boldFont(10)},
        {101, ControlKind::Edit, "DIGITOSCONTAPLUS", 206, 213, 26, 11},
        {102, ControlKind::StaticText, "ODCFIXEDTEXT1", 115, 213, 89, 11,
         runtime::w1252("Número de dígitos :"), ControlStyle::Right},
        {103, ControlKind::GroupBox, "ODCGROUPBOX1", 88, 201, 156, 29,
         runtime::w1252("Cuentas en Contaplus"), ControlStyle::None, boldFont(10)},
        {104, ControlKind::Button, "TERMINAR", 289, 219, 53, 13, "Terminar", ControlStyle::None,
         platform::ControlFont{"MS Sans Serif", 8, true}},
        // The caption is fixed, so the open company is named above the pages.
        {105,
         ControlKind::StaticText,
         "EMPRESAACTUAL",
         4,
         0,
         338,
         9,
         {},
         ControlStyle::None,
         platform::ControlFont{"MS Sans Serif", 8, true}},
    };
    return t;
}

// Runs `run` when the push button of that name is clicked.
void onClick(platform::TemplateDialog* page, std::string_view name, std::function<void()> run) {
    // A name that matches no push button connects nothing and reports nothing. The page is the
    // connection's context, so the handler goes away with it.
    if (auto* b = page->control<QPushButton>(name))
        QObject::connect(b, &QPushButton::clicked, page, [run = std::move(run)] { run(); });
}

// A page shown inside the window's tab control.
void makePage(platform::TemplateDialog* page) {
    // A dialog is a top-level window by default; the plain widget flag lets the tab control embed
    // it.
    page->setWindowFlags(Qt::Widget);
    page->setWindowTitle({});
    core::W_(page);
}

}  // namespace

// The window is kept in owner_ because addTab later gives the page another parent, after which the
// parent no longer leads straight to the window.
TC_EXPORTAR::TC_EXPORTAR(VCONTAPLUS* owner)
    : TemplateDialog(exportResource(), owner), owner_(owner) {
    makePage(this);
    onClick(this, "DIREXPORTAR", [this] { DIREXPORTAR(); });
    onClick(this, "ASIENTOSEXPORTAR", [this] { ASIENTOSEXPORTAR(); });
}

void TC_EXPORTAR::DIREXPORTAR() {
    // The qualifier selects the namespace's function, since the bare name would mean this method.
    // The captions are redone only when it answers true.
    if (exchange::DIREXPORTAR()) owner_->DIRECTORIOS();
}

void TC_EXPORTAR::ASIENTOSEXPORTAR() {
    // Nothing is asked, and nothing written, for a folder that cannot take
    // the files.
    const std::string problem = exportFolderProblem(exportFolder());
    if (!problem.empty()) {
        core::MUESTRAERROR(problem + "\r\n" + core::TRADUCE_("No se ha exportado nada"));
        return;
    }
    // A stored folder with no local form ends the run here without a message, before the template
    // or the dates are asked for.
    const std::optional<std::filesystem::path> folder = platform::localFolder(exportFolder());
    if (!folder) return;
    // Every way the export ends says what it left in the folder: a template
    // cancelled too.
    if (!owner_->MIRADIGITOS(false, {}, [&] { tellExportCancelled(*folder); })) return;
    // CONVERSION_ACTUAL is read only after MIRADIGITOS has answered true, because the conversion
    // dialog fills it on the way. An empty result shows no message here.
    if (const auto written = EXPORTARCONTAPLUS(this, *folder, CONVERSION_ACTUAL)) {
        // The verb follows the number of entries alone: one entry with two rows takes "Exportado",
        // while zero or several entries take "Exportados".
        core::MENSAJE(
            core::TRADUCE_("Se han exportados los asientos") + "\r\n" +
            core::_3(core::TRADUCE_(written->entries == 1 ? "Exportado %1 con %2 a %3"
                                                          : "Exportados %1 con %2 a %3"),
                     counted(static_cast<std::size_t>(written->entries), "asiento", "asientos"),
                     counted(written->rows, "apunte", "apuntes"),
                     platform::storedPath(written->folder)));
    }
}

TC_IMPORTAR::TC_IMPORTAR(VCONTAPLUS* owner)
    : TemplateDialog(importResource(), owner), owner_(owner) {
    makePage(this);
    onClick(this, "DIRIMPORTAR", [this] { DIRIMPORTAR(); });
    onClick(this, "CLIENTES", [this] { CLIENTES(); });
    onClick(this, "PROVEEDORES", [this] { PROVEEDORES(); });
    onClick(this, "ASIENTOSIMPORTAR", [this] { ASIENTOSIMPORTAR(); });
    onClick(this, "CUENTAS", [this] { CUENTAS(); });
    auto* codePages = control<QComboBox>("CODIGOSCONTAPLUS");
    // The encoding itself travels as item data, so neither the order of the list nor the wording
    // of its names matters to what is stored or looked up.
    for (const TextEncoding encoding : {TextEncoding::Ansi, TextEncoding::Oem})
        codePages->addItem(platform::toQString(encodingName(encoding)), int(encoding));
    // Has to come after the loop, because it looks for the current setting among the items just
    // added.
    CODIGOS();
    // A choice is the company's setting at once, as a chosen folder is.
    QObject::connect(codePages, &QComboBox::activated, this, [codePages](int index) {
        setCompanyEncodingSetting(static_cast<TextEncoding>(codePages->itemData(index).toInt()));
    });
}

void TC_IMPORTAR::CODIGOS() {
    auto* codePages = control<QComboBox>("CODIGOSCONTAPLUS");
    // Setting the index from code does not emit activated, so showing the setting never writes it
    // back. A setting that is not in the list gives -1, which leaves nothing selected.
    codePages->setCurrentIndex(codePages->findData(int(companyEncodingSetting())));
}

void TC_IMPORTAR::DIRIMPORTAR() {
    if (exchange::DIRIMPORTAR()) owner_->DIRECTORIOS();
}

// Each import checks its files before the template is asked for, and once
// more, with the template, before it asks anything else.
void TC_IMPORTAR::CLIENTES() {
    if (owner_->MIRADIGITOS(true, subctaReadable)) IMPORTARCLIPROVCONTAPLUS("C");
}

// Customers and suppliers share one import and one file check; only the letter passed on differs.
void TC_IMPORTAR::PROVEEDORES() {
    if (owner_->MIRADIGITOS(true, subctaReadable)) IMPORTARCLIPROVCONTAPLUS("P");
}

// The entries are checked with journalReadable, whereas the other three imports use
// subctaReadable, so each button tests the files of its own import.
void TC_IMPORTAR::ASIENTOSIMPORTAR() {
    if (owner_->MIRADIGITOS(true, journalReadable)) IMPORTARASIENTOSCONTAPLUS();
}

void TC_IMPORTAR::CUENTAS() {
    if (owner_->MIRADIGITOS(true, subctaReadable)) IMPORTARCUENTASCONTAPLUS();
}

VCONTAPLUS::VCONTAPLUS(std::function<void()> whenClosed, QWidget* parent)
    : TemplateDialog(windowResource(), parent), whenClosed_(std::move(whenClosed)) {
    setObjectName(QStringLiteral("VCONTAPLUS"));
    auto* digits = control<QLineEdit>("DIGITOSCONTAPLUS");
    digits->setMaxLength(2);
    // The pattern accepts an empty text too, so MIRADIGITOS may receive an empty string as well as
    // "0" or "00"; letters and signs cannot be typed.
    digits->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), digits));
    // The pages do not exist yet at this point; each makes this call for itself in makePage.
    core::W_(this);
    // The tab control's placeholder pages give way to the two real ones.
    tabs()->clear();
    import_ = new TC_IMPORTAR(this);
    export_ = new TC_EXPORTAR(this);
    tabs()->addTab(import_, platform::toQString(core::TRADUCE_("Importar")));
    tabs()->addTab(export_, platform::toQString(core::TRADUCE_("Exportar")));
    tabs()->setCurrentWidget(import_);
    onClick(this, "TERMINAR", [this] { TERMINAR(); });
    ui::addHelpRequestKey(this, [] { core::LANZAAYUDA(kHelpTopic); });
    // Must stay after both pages are created: it ends in DIRECTORIOS, which dereferences import_
    // and export_.
    POSTINIT();
}

// 100 is the tab control's id in windowResource. The page templates use the same number for
// buttons of their own, so ids have meaning only within one template.
QTabWidget* VCONTAPLUS::tabs() const { return control<QTabWidget>(100); }

// Takes the count from the global again, so a count typed in the field is replaced if this is
// called once more.
void VCONTAPLUS::POSTINIT() {
    control<QLineEdit>("DIGITOSCONTAPLUS")
        ->setText(QString::number(static_cast<int>(core::NDIGITOSCUENTA)));
    const settings::RPARAMETROS& company = settings::companySettings();
    control<QLabel>("EMPRESAACTUAL")
        ->setText(platform::toQString(core::_2(core::TRADUCE_("Empresa %1 - %2"),
                                               runtime::strZero(company.NUMEMPRESA, 3),
                                               std::string(runtime::alltrim(company.EMPRESA)))));
    DIRECTORIOS();
}

namespace {

// The caption of a folder button: the folder as the user reads it, not in
// its stored form with the trailing "\"; nothing after the lead for a
// folder never chosen. A caption wider than the button keeps its start and
// the folder's end around "...", the whole of it in the tooltip; a "&" of
// the path is shown as a letter, not as a mnemonic mark.
void showFolder(QPushButton& button, const char* lead, const std::string& stored) {
    const QString caption =
        platform::toQString(core::TRADUCE_(lead) + platform::shownFolder(stored));
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = caption;
    // The usable width is the style's content area less one margin on each side: a content width
    // of 300 with a margin of 6 leaves 288 pixels. It is measured from the button's present size,
    // so a later resize needs another call.
    const int room =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width() -
        2 * button.style()->pixelMetric(QStyle::PM_ButtonMargin, &option, &button);
    // A very narrow button can make the room negative, which is raised to 0 before eliding.
    const QString shown =
        QFontMetrics(button.font()).elidedText(caption, Qt::ElideMiddle, std::max(room, 0));
    // The "&" is doubled only after eliding. Qt draws "&&" as a single character, so doubling
    // first would measure the path too wide and could cut a pair in half. A folder ending in "A&B"
    // is set as "A&&B" and read as "A&B".
    button.setText(QString(shown).replace(QLatin1Char('&'), QStringLiteral("&&")));
    // Compares the text before doubling, so a "&" alone does not bring up a tooltip. The empty
    // string clears the tooltip left by an earlier, longer folder.
    button.setToolTip(shown == caption ? QString() : caption);
}

}  // namespace

// Both captions are redone whichever folder changed, so both pages must exist.
void VCONTAPLUS::DIRECTORIOS() {
    showFolder(*export_->control<QPushButton>("DIREXPORTAR"), "Exportar a ", exportFolder());
    showFolder(*import_->control<QPushButton>("DIRIMPORTAR"), "Importar de ", importFolder());
}

bool VCONTAPLUS::MIRADIGITOS(bool isImport, const std::function<bool()>& checkFiles,
                             const std::function<void()>& whenCancelled) {
    // The text goes on as typed, without conversion to a number; exchange::MIRADIGITOS does the
    // judging.
    const std::string field = platform::fromQString(control<QLineEdit>("DIGITOSCONTAPLUS")->text());
    return exchange::MIRADIGITOS(
        field, isImport,
        [&](bool imports) {
            // The dialog is opened over the window, not over the page that was clicked.
            // whenCancelled runs only when this question was asked and left without a template; a
            // refusal for another reason does not call it. The export page uses it to tell what
            // was left in its folder.
            const bool given = PIDECONVERSION(this, imports);
            if (!given && whenCancelled) whenCancelled();
            return given;
        },
        checkFiles);
}

// Goes through reject so that the button ends in done, like Escape and the close box.
void VCONTAPLUS::TERMINAR() { reject(); }

// QDialog brings accept and reject together here, which makes it the one place to notice the
// window closing. The base runs first, so the window is already hidden when whenClosed_ is called;
// an empty callback is skipped.
void VCONTAPLUS::done(int result) {
    TemplateDialog::done(result);
    if (whenClosed_) whenClosed_();
}

}  // namespace vyr::exchange
