/*
 * Edits one document format: its name, copies, options, default printer and the ordered list of
 * sheets it prints. AHOJAS is the working copy of that list; the buttons change it and ESCRIBELV
 * redraws the view from it, so a row number in the view is also a position in AHOJAS. Accepting
 * runs CONTROLERRORES and then GRABADATOS_, which leaves the finished record in RESULTADO for the
 * caller instead of storing it. The last function hooks this editor, the previews and the printer
 * set-up into the document output services.
 */
#include "printing/windows/veformatodoc.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <tuple>
#include <utility>

#include "common/windows/bitmap_resources.h"
#include "common/windows/lanzamenu.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "platform/system_text.h"
#include "platform/user_interface.h"
#include "platform/windows/window_handles.h"
#include "printing/format_store.h"
#include "printing/print_jobs.h"
#include "printing/windows/preview_factory.h"
#include "printing/windows/vanchoalto.h"
#include "printing/windows/vformatoshoja.h"
#include "printing/windows/vvisordlg.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/keldorsle.h"

namespace vyr::printing {

namespace {

// Code below refers to these controls by number, so an id changed here has to be changed there
// too, including the list in ESCONDECONTROLES.
platform::DialogTemplate editorTemplate() {
    using platform::ControlKind;
    using platform::ControlStyle::Right;
    platform::DialogTemplate t;
    t.name = "VEFORMATODOC";
    t.caption = core::TRADUCE_("Edición de un formato");
    t.width = 480;
    t.height = 207;
    t.font = {"MS Shell Dlg", 8};
    const platform::ControlFont pdfFont{"Microsoft Sans Serif", 8, true, true};
    t.controls = {
        {100, ControlKind::Edit, "NOMBRE", 52, 7, 220, 13},
        {101, ControlKind::Edit, "COPIAS", 330, 7, 24, 13},
        {102, ControlKind::Button, "MAS", 440, 40, 30, 16},
        {103, ControlKind::Button, "EDITAHOJAACTUAL", 440, 60, 30, 16},
        {104, ControlKind::Button, "MENOS", 440, 80, 30, 16},
        {105, ControlKind::CheckBox, "VISTAPREVIA", 14, 150, 140, 10, "Vista previa"},
        {106, ControlKind::CheckBox, "CONFIMPRESORA", 14, 163, 140, 10, "Configurar impresora"},
        {107, ControlKind::CheckBox, "ENBLANCO", 14, 176, 160, 10,
         "Preguntar si hay registros en blanco"},
        {108, ControlKind::Button, "IMPRESORA", 196, 148, 40, 16},
        {109, ControlKind::ListView, "LV", 14, 40, 420, 92},
        {110, ControlKind::Button, "ARRIBA", 440, 100, 30, 14},
        {111, ControlKind::Button, "ABAJO", 440, 116, 30, 14},
        {112, ControlKind::StaticText, "ROTNOMBRE", 7, 9, 42, 10, "Nombre :", Right},
        {113, ControlKind::StaticText, "ROTCOPIAS", 284, 9, 42, 10, "Copias :", Right},
        {114, ControlKind::StaticText, "NOMBREIMPRESORA", 242, 148, 226, 30},
        {116, ControlKind::GroupBox, "GRPREVIO", 7, 139, 180, 52, "Antes de imprimir"},
        {117, ControlKind::GroupBox, "GRIMPRE", 190, 139, 283, 52, "Impresora por defecto"},
        {118, ControlKind::GroupBox, "GRPREVIO1", 7, 28, 466, 108, "Formatos de hoja a imprimir"},
        {119, ControlKind::Button, "IMPRESORAPDF", 196, 168, 40, 16, "pdf",
         platform::ControlStyle::None, pdfFont},
    };
    return t;
}

std::string timesText(int times) { return core::TRADUCE_(times == 1 ? "Una vez" : "Repetida"); }

// The condition has two values: 1 prints the sheet regardless, and any other value is shown as
// depending on detail lines.
std::string conditionText(int condition) {
    return core::TRADUCE_(condition == 1 ? "Siempre" : "Si tiene apuntes");
}

int chosenMenuCommand(platform::WindowHandle window, const runtime::Array& items, int first) {
    QWidget* owner = platform::widgetOf(window);
    const int chosen = common::LANZAMENU(owner, items, first);
    // A window that takes menu commands itself has already been given it.
    return dynamic_cast<common::MenuCommandTarget*>(owner) ? 0 : chosen;
}

void showPreview(platform::WindowHandle window, const std::string& title, data::JSERVER& spool,
                 JPRINTEXTRA& printer, bool testView) {
    // With no preview window available the job is not lost: the sheets go straight to the printer.
    auto preview = makePreview(platform::widgetOf(window));
    if (!preview) {
        IMPRIMEHOJAS(printer, spool);
        return;
    }
    preview->SETUP(title, spool, printer, testView, testView);
    preview->SHOW();
}

void makePdf(platform::WindowHandle window, const std::string& title, data::JSERVER& spool,
             JPRINTEXTRA& printer) {
    // A PDF can only be made by a preview, so without one the user is told it is not available and
    // nothing is printed.
    auto preview = makePreview(platform::widgetOf(window));
    if (!preview) {
        core::NODISPONIBLE(core::TRADUCE_("PDF"));
        return;
    }
    // The preview serves here only to produce the output: it is set up and told to print
    // everything, with no call to SHOW.
    preview->SETUP(title, spool, printer);
    preview->IMPRIMIRTODO();
}

}  // namespace

// For an existing format (position above 0) the folder follows that format's own scope, and the
// scope argument counts only for a new one.
VEFORMATODOC::VEFORMATODOC(QWidget* owner, DocumentFormats& formats, int position, int scope)
    : JDDW(owner, editorTemplate()),
      formats_(formats),
      folder_(scopeFolder(position ? formats.POSICIONTIPO(position) : scope)) {
    setModal(true);
    // Copies: a whole number of two digits, blank when zero.
    COPIAS = new ui::KELDORSLE;
    COPIAS->FIELDSPEC(data::FE2N());
    // The plain edit of the template gives way to the numeric field, so the copies are read and
    // set through COPIAS from here on.
    replaceControl("COPIAS", COPIAS);
    const std::tuple<int, void (VEFORMATODOC::*)(), QPixmap> buttons[] = {
        {102, &VEFORMATODOC::MAS, common::BMPMAS{}},
        {103, &VEFORMATODOC::EDITAHOJAACTUAL, common::BMPCAMBIAR{}},
        {104, &VEFORMATODOC::MENOS, common::BMPMENOS{}},
        {108, &VEFORMATODOC::IMPRESORA, common::BMPIMPRESORA{}},
        {110, &VEFORMATODOC::ARRIBA, common::BMPARRIBA{}},
        {111, &VEFORMATODOC::ABAJO, common::BMPABAJO{}},
        {119, &VEFORMATODOC::IMPRESORAPDF, {}},
    };
    for (const auto& [id, action, picture] : buttons) {
        auto* button = control<QPushButton>(id);
        // The PDF button has no picture and keeps its caption.
        if (!picture.isNull()) button->setIcon(QIcon(picture));
        connect(button, &QPushButton::clicked, this,
                [this, action = action] { (this->*action)(); });
    }
    control<QPushButton>(119)->setToolTip(
        platform::toQString(core::TRADUCE_("Imprime directamente en un fichero PDF")));
    core::W_(this);
    auto* list = control<QTreeWidget>(109);
    list->setColumnCount(3);
    // Widths in characters of the list's font, never narrower than the heading.
    const struct {
        const char* caption;
        int characters;
    } columns[] = {{"Hojas a imprimir", 30}, {"Cuantas veces", 10}, {"Condición", 10}};
    QStringList headings;
    for (const auto& column : columns)
        headings << platform::toQString(core::TRADUCE_(column.caption));
    list->setHeaderLabels(headings);
    const QFontMetrics metrics(list->font());
    // With an average character of 6 pixels, the first column gets 30 * 6 + 16 = 196 pixels. A
    // 10-character column whose heading measures 70 gets 86, because the heading is wider than 60.
    for (int i = 0; i < 3; ++i) {
        const int text = metrics.horizontalAdvance(headings[i]);
        list->header()->resizeSection(
            i, std::max(columns[i].characters * metrics.averageCharWidth(), text) + 16);
    }
    list->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    list->headerItem()->setTextAlignment(2, Qt::AlignCenter);
    connect(list, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem*, int column) { listDoubleClicked(column); });

    // "< A determinar >" is text, not markup.
    control<QLabel>(114)->setTextFormat(Qt::PlainText);
    SETUP(kDialogNumber, std::nullopt, std::nullopt, "FormatosDocEdicion");
    // Loading comes last because it fills controls prepared above: the COPIAS field and the
    // columns of the list.
    DBF2VARIABLES_(position);
}

void VEFORMATODOC::DBF2VARIABLES_(int position) {
    DocumentFormats& formats = formats_;
    // A new format can be changed whatever scope it is for; an existing one only when it is not a
    // standard format.
    SIMODIFICABLE = position == 0 || formats.POSICIONTIPO(position) != kScopeEstandar;
    if (position != 0) {
        const FormatRecord& format = formats.record(position);
        control<QLineEdit>(100)->setText(platform::toQString(runtime::rtrim(format.TEXTO)));
        control<QCheckBox>(107)->setChecked(format.ENBLANCO);
        // A stored count of 0 or less is shown as 1.
        COPIAS->VALUE__(runtime::Value(std::max(format.COPIAS, 1)));
        number_ = format.NUMERO;
        AHOJAS = formatSheetLines(format.DATOS);
        control<QCheckBox>(105)->setChecked(formatPreview(format.DATOS));
        control<QCheckBox>(106)->setChecked(formatPrinterSetup(format.DATOS));
        printer_ = formatPrinter(format.DATOS);
        // The controls are disabled after they are filled, so a standard format can still be read
        // in full.
        if (!SIMODIFICABLE) ESCONDECONTROLES();
    } else {
        // A new format starts with preview and printer set-up ticked, no sheets and no printer.
        control<QCheckBox>(105)->setChecked(true);
        control<QCheckBox>(106)->setChecked(true);
    }
    // This may drop the printer just loaded, if it no longer exists on this system.
    PONNOMBREIMPRESORA();
    ESCRIBELV(1);
}

VEFORMATODOC::~VEFORMATODOC() = default;

// Rows count from 1, so 0 can mean that nothing is selected; the other methods subtract 1 to index
// AHOJAS.
int VEFORMATODOC::selectedRow() const {
    auto* list = control<QTreeWidget>(109);
    QTreeWidgetItem* item = list->currentItem();
    return item ? list->indexOfTopLevelItem(item) + 1 : 0;
}

// Clearing the view loses the selection, which is why each caller passes the row to select
// afterwards. A row out of range, such as 1 with an empty list, selects nothing.
void VEFORMATODOC::ESCRIBELV(int row) {
    auto* list = control<QTreeWidget>(109);
    list->clear();
    // The sheet names are read again on each redraw, so a sheet renamed in its editor shows its
    // new name at once.
    const std::vector<SheetRecord> sheets = listSheets(folder_, formats_.CTIPO());
    for (const SheetLine& line : AHOJAS) {
        const auto found = std::find_if(sheets.begin(), sheets.end(), [&](const SheetRecord& s) {
            return s.number == line.sheet;
        });
        // A line whose sheet is no longer in the folder stays in the list under an error name. The
        // user can then see it and remove it, and row numbers still match AHOJAS.
        const std::string name =
            found == sheets.end() ? core::TRADUCE_("Hoja errónea") : found->name;
        auto* item = new QTreeWidgetItem(
            list, {platform::toQString(name), platform::toQString(timesText(line.times)),
                   platform::toQString(conditionText(line.condition))});
        item->setTextAlignment(1, Qt::AlignCenter);
        item->setTextAlignment(2, Qt::AlignCenter);
    }
    if (row >= 1 && row <= list->topLevelItemCount())
        list->setCurrentItem(list->topLevelItem(row - 1));
}

void VEFORMATODOC::MAS() {
    // The chooser also gets the current printer, which is null while none has been decided.
    const auto chosen =
        EDICIONFORMATOSHOJA(this, folder_, formats_.CTIPO(), SIMODIFICABLE,
                            {formats_.ACAPUNTES(), formats_.ACMASVARIABLES()}, printer_.get());
    if (!chosen) return;
    // A new line starts with 2 for both settings, shown as "Repetida" and "Si tiene apuntes". The
    // same sheet may be added more than once.
    AHOJAS.push_back({chosen->number, 2, 2});
    ESCRIBELV(static_cast<int>(AHOJAS.size()));
}

void VEFORMATODOC::MENOS() {
    const int r = selectedRow();
    if (r == 0) return;
    AHOJAS.erase(AHOJAS.begin() + (r - 1));
    // The selection stays on the same row, or moves to the new last one: removing row 3 of 3
    // selects row 2, and removing the only row passes 0, which selects nothing.
    ESCRIBELV(std::min(r, static_cast<int>(AHOJAS.size())));
}

void VEFORMATODOC::ARRIBA() {
    const int r = selectedRow();
    // Covers both no selection (0) and the first row, which has nothing above it.
    if (r <= 1) return;
    std::swap(AHOJAS[static_cast<std::size_t>(r - 1)], AHOJAS[static_cast<std::size_t>(r - 2)]);
    ESCRIBELV(r - 1);
}

void VEFORMATODOC::ABAJO() {
    const int r = selectedRow();
    if (r == 0 || r >= static_cast<int>(AHOJAS.size())) return;
    // Row r sits at index r - 1, so index r is the line below it: moving row 2 down swaps indexes
    // 1 and 2 and then selects row 3.
    std::swap(AHOJAS[static_cast<std::size_t>(r - 1)], AHOJAS[static_cast<std::size_t>(r)]);
    ESCRIBELV(r + 1);
}

void VEFORMATODOC::EDITAHOJAACTUAL() {
    const int r = selectedRow();
    if (r == 0) return;
    // The sheet also opens for a standard format, with SIMODIFICABLE telling the editor whether it
    // may be changed.
    EDITA1HOJA(this, folder_, formats_.CTIPO(), AHOJAS[static_cast<std::size_t>(r - 1)].sheet,
               {formats_.ACAPUNTES(), formats_.ACMASVARIABLES()}, SIMODIFICABLE, printer_.get());
    ESCRIBELV(r);
}

void VEFORMATODOC::CAMBIACUANTASVECES() {
    const int r = selectedRow();
    // The flag is tested here because a double click on the list reaches this method even when the
    // format's controls are disabled.
    if (r == 0 || !SIMODIFICABLE) return;
    int& times = AHOJAS[static_cast<std::size_t>(r - 1)].times;
    // Any stored value other than 2 becomes 2, so a click brings an unexpected number back into
    // the pair 1 and 2.
    times = times == 2 ? 1 : 2;
    ESCRIBELV(r);
}

void VEFORMATODOC::CAMBIACONDICION() {
    const int r = selectedRow();
    if (r == 0 || !SIMODIFICABLE) return;
    int& condition = AHOJAS[static_cast<std::size_t>(r - 1)].condition;
    // Here 1 is the value tested, so anything else returns to 1, "Siempre".
    condition = condition == 1 ? 2 : 1;
    ESCRIBELV(r);
}

void VEFORMATODOC::listDoubleClicked(int column) {
    // The columns follow the headings: the sheet's name opens its editor, and the other two switch
    // their value in place.
    if (column == 0) EDITAHOJAACTUAL();
    if (column == 1) CAMBIACUANTASVECES();
    if (column == 2) CAMBIACONDICION();
}

void VEFORMATODOC::IMPRESORA() {
    // The set-up works on a separate object that starts with the current name, paper and
    // orientation, so cancelling leaves printer_ untouched. With no printer yet, it starts from an
    // empty name.
    auto chosen = printer_ ? std::make_unique<JPRINTEXTRA>(printer_->CNOMBRE())
                           : std::make_unique<JPRINTEXTRA>(std::string_view());
    if (printer_) {
        chosen->PONPAPERSIZE(printer_->CPAPERSIZE());
        chosen->ORIENTATION(printer_->ORIENTATION());
    }
    if (!documentOutput().printerSetup(this, *chosen)) return;
    printer_ = std::move(chosen);
    PONNOMBREIMPRESORA();
}

void VEFORMATODOC::IMPRESORAPDF() {
    auto chosen = std::make_unique<JPRINTEXTRA>(std::string_view());
    // The paper is chosen first, and cancelling there ends the method before the orientation is
    // asked and with the earlier printer still in place.
    if (!ELIGEPDF(this, *chosen)) return;
    // Yes gives 1, vertical, and no gives 2, landscape, the same values PONNOMBREIMPRESORA reads
    // for its label.
    chosen->ORIENTATION(core::PREGUNTA(core::TRADUCE_("¿ Quiere el papel vertical o apaisado ?") +
                                       "\r\n" +
                                       core::TRADUCE_("Pulse SI si quiere que sea vertical"))
                            ? 1
                            : 2);
    printer_ = std::move(chosen);
    PONNOMBREIMPRESORA();
}

void VEFORMATODOC::PONNOMBREIMPRESORA() {
    auto* label = control<QLabel>(114);
    // An empty paper name is taken as the sign that the printer is missing. The message has to
    // come before the reset, since it takes the name from the object about to be dropped; after
    // that the label falls back to the undecided text, and accepting the format saves it without a
    // printer.
    if (printer_ && printer_->CNOMBREPAPEL().empty()) {
        core::MUESTRAERROR(core::_1(
            core::TRADUCE_("La impresora configurada por defecto (%1) no existe actualmente en el "
                           "sistema, se anula su configuración."),
            printer_->NOMIMPRESORA.empty() ? printer_->CNOMBRE() : printer_->NOMIMPRESORA));
        printer_.reset();
    }
    if (!printer_) {
        label->setText(platform::toQString(core::TRADUCE_("< A determinar >")));
        return;
    }
    const std::string text = core::TRADUCE_("Impresora") + " : " +
                             (printer_->SIPDF ? "PDF" : printer_->CDEVICE()) + "\r\n" +
                             core::TRADUCE_("Tamaño papel") + " : " + printer_->CNOMBREPAPEL() +
                             "\r\n" + core::TRADUCE_("Orientación papel") + " : " +
                             core::TRADUCE_(printer_->ORIENTATION() == 1 ? "vertical" : "apaisado");
    label->setText(platform::toQString(text));
}

void VEFORMATODOC::ESCONDECONTROLES() {
    // Button 103 and the list are left out so that the sheets of a standard format can still be
    // opened.
    for (int id : {100, 101, 105, 106, 102, 104, 110, 111, 112, 107, 113, 108, 116}) {
        control(id)->setEnabled(false);
    }
    // The accept command is removed as well, when there is a toolbar.
    if (toolbar()) toolbar()->BORRA(ui::Cmd::Accept);
}

std::optional<bool> VEFORMATODOC::CONTROLERRORES() {
    // A standard format is never written, whatever asks for the accept.
    if (!SIMODIFICABLE) return false;
    if (AHOJAS.empty()) {
        core::MUESTRAERROR(core::TRADUCE_("Faltan las hojas a imprimir"));
        return false;
    }
    // A name made only of blanks counts as missing, and the focus goes back to its field.
    if (runtime::isBlankText(platform::fromQString(control<QLineEdit>(100)->text()))) {
        QWidget* name = control(100);
        core::MUESTRAERRORF(core::TRADUCE_("Falta el nombre del documento"), name);
        return false;
    }
    // Fewer than one copy is corrected to 1 instead of being refused.
    if (COPIAS->VALUE().asNumber() < 1) COPIAS->VALUE__(runtime::Value(1));
    return true;
}

bool VEFORMATODOC::GRABADATOS_() {
    const std::string name = platform::fromQString(control<QLineEdit>(100)->text());
    const int copies = static_cast<int>(COPIAS->VALUE().asNumber());
    FormatRecord format;
    format.TIPO = formats_.CTIPO();
    // An existing format left without a number takes the lowest free one
    // of its scope's table.
    if (number_ == 0) number_ = DAMENUMEROFORM(folder_, formats_.CTIPO());
    format.NUMERO = number_;
    format.TEXTO = name;
    format.ENBLANCO = control<QCheckBox>(107)->isChecked();
    format.COPIAS = std::max(copies, 1);
    // The sheets, both options and the printer are packed into one memo, which DBF2VARIABLES_
    // takes apart again on loading; the printer may be null.
    format.DATOS = formatMemo(AHOJAS, control<QCheckBox>(105)->isChecked(),
                              control<QCheckBox>(106)->isChecked(), printer_.get());
    // RESULTADO is filled only here, so it stays empty when the dialog is cancelled or the checks
    // fail.
    RESULTADO = std::move(format);
    return true;
}

void installDocumentFormatWindows() {
    // The formats are installed first, and then one set of functions that lets document printing
    // open windows through handles.
    installDocumentFormats();
    DocumentOutput output;
    output.menu = chosenMenuCommand;
    output.printerSetup = [](platform::WindowHandle window, JPRINTEXTRA& printer) {
        return SETUP(platform::widgetOf(window), printer);
    };
    output.preview = showPreview;
    output.pdf = makePdf;
    output.editFormat = [](platform::WindowHandle window, DocumentFormats& formats, int position,
                           int scope) -> std::optional<FormatRecord> {
        VEFORMATODOC dialog(platform::widgetOf(window), formats, position, scope);
        dialog.SHOW();
        // The result is read after SHOW and before the dialog is destroyed; an empty one tells the
        // caller that nothing was accepted.
        return dialog.RESULTADO;
    };
    installDocumentOutput(std::move(output));
}

}  // namespace vyr::printing
