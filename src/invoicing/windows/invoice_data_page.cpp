/*
 * Runs the data page of the invoice editor: it lays out the controls, connects them, and passes
 * each user action to the editor's rules object. The page keeps hardly any invoice data of its
 * own; VAT lines, due dates, numbering and declared amount live behind rules_(), and the lists are
 * redrawn from there after a change. Building takes two steps: the constructor creates the
 * template's controls, then wire() adds fields, lists, notes and connections, and must have run
 * before the other methods are used. Several paths end in PONTOTALDECL and MIRAVENCIMIENTOS, which
 * refresh the declared amount's caption and the due-date warning.
 */
#include "invoicing/windows/invoice_data_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <cmath>

#include "accounting/operation_types.h"
#include "accounting/windows/edicioncuentas.h"
#include "common/amount_texts.h"
#include "common/windows/bitmap_resources.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "invoicing/invoice_editor_base.h"
#include "invoicing/vat_lines.h"
#include "invoicing/windows/invoice_choosers.h"
#include "invoicing/windows/invoice_data_layout.h"
#include "invoicing/windows/veriva.h"
#include "parties/windows/control_helpers.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"
#include "ui/windows/jddw.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/vjlee.h"

namespace vyr::invoicing {

namespace {

// A description longer than its column ("IVA general repercutido") takes
// the room the list has beside its other columns rather than being cut.
void widenFirstColumn(QTreeWidget& list) {
    // Finds the widest text of column 0 over the rows now in the list, so it has to run after they
    // are added.
    int wanted = 0;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        wanted =
            std::max(wanted, list.fontMetrics().horizontalAdvance(list.topLevelItem(row)->text(0)));
    // The cell's margins and the selection frame, as the view draws them.
    wanted += 3 * list.fontMetrics().averageCharWidth();
    int others = 0;
    for (int c = 1; c < list.columnCount(); ++c) others += list.columnWidth(c);
    const int room = list.viewport()->width() - others;
    const int now = list.columnWidth(0);
    // Widens up to the free room and does not narrow: with 200 wanted, 120 now and 170 of room the
    // column gets 170; with 90 of room it stays at 120.
    if (wanted > now) list.setColumnWidth(0, std::max(now, std::min(wanted, room)));
}

using platform::toQString;

// The column of the VAT list under a double click, by its name ("C7").
std::string columnAt(ui::JLISTVIEW& list, const QPoint& point) {
    // The point must be in the viewport's coordinates. Outside any column the name is empty, which
    // IVACAMBIAR treats as a plain edit of the line.
    const std::optional<ui::ListViewColumn> column = list.GETCOLUMNATPOSITION(point);
    return column ? column->name : std::string();
}

}  // namespace

// The rules arrive as a function and are not called here, so the editor behind them need not be
// ready yet. editor_ is null when the owner is no CommandDialog, and eventFilter tests for that.
InvoiceDataPage::InvoiceDataPage(InvoiceBook book, QWidget* owner,
                                 std::function<InvoiceEditorBase&()> rules)
    : platform::TemplateDialog(pageLayout(book), owner),
      book_(book),
      rules_(std::move(rules)),
      editor_(dynamic_cast<ui::CommandDialog*>(owner)) {}

InvoiceDataPage::~InvoiceDataPage() = default;

// Runs while the base class is being constructed, before book_ is set, so it must work from its
// argument and touch no member of the page.
platform::DialogTemplate InvoiceDataPage::pageLayout(InvoiceBook book) {
    constexpr std::uint32_t kBlue = 0x000080;
    const DataPageFrame& frame = dataPageFrame(book);
    platform::DialogTemplate t;
    t.name = frame.resource;
    t.width = frame.width;
    t.height = frame.height;
    t.font = {"MS Shell Dlg", 8};
    t.captionBar = false;
    t.controls = bookControls(book, dataPageControls(), dataPageTexts());
    // The shared control table has no place for colours, so they are added here, by kind for group
    // boxes and by name for the due-date warning.
    for (platform::DialogControl& c : t.controls) {
        if (c.kind == platform::ControlKind::GroupBox) c.textColor = kBlue;
        if (c.name == "NOCOINCIDENVTOS") {
            c.textColor = 0xFFFFFF;
            c.backgroundColor = 0x800000;
        }
    }
    return t;
}

// Gives null when this book's page has no such field: PRFECHA exists in the received page alone.
// FECHA and CONFECHA are likewise names of one book each.
ui::KELDORSLE* InvoiceDataPage::field(const char* name) const {
    return findChild<ui::KELDORSLE*>(QString::fromLatin1(name));
}

// The second step of building, meant to run once per page, since each call makes new fields, list
// wrappers and a new notes box. partySearch must name a button of this book's page, BUSCARCLIENTE
// or BUSCARPROVEEDOR, because its icon is set straight away.
void InvoiceDataPage::wire(const char* partySearch, std::function<void()> chooseParty) {
    const DataPageFrame& frame = dataPageFrame(book_);
    setObjectName(QString::fromLatin1(frame.object));
    // Comes before the rest because the event filters further down are installed on the fields
    // made here.
    placeDataPageFields(*this, book_);
    const QRect notes = frame.notes;
    control<QPushButton>(partySearch)->setIcon(QIcon(common::BMPBUSCAR{}));
    parties::onClick(*this, partySearch,
                     [this, choose = std::move(chooseParty)] { disabledAround(choose); });
    // The names looked up from here on stand in both books' control tables, so no branch on the
    // book is needed.
    ODCOPERACION = control<QLabel>("OPERACION");
    ODCPLANTILLA = control<QLabel>("PLANTILLA");
    ODCNOCOINCIDENVTOS = control<QLabel>("NOCOINCIDENVTOS");
    ODCCCAJA = control<QCheckBox>("CCAJA");
    OCCTOTALDECL = control<QPushButton>("TOTALDECL");
    ODCDECLTERC = control<QComboBox>("DECLTERC");
    vat_ = control<QTreeWidget>("LVIVA");
    ODCLVIVA = new ui::JLISTVIEW(vat_);
    vat_->setSelectionMode(QAbstractItemView::SingleSelection);
    ODCLVIVA->setHooks({nullptr, nullptr, [this](const std::string&) { IVAMAS(); },
                        [this](const std::string&) { IVAMENOS(); }});
    dues_ = control<QTreeWidget>("LVVTOS");
    ODCLVVTOS = new ui::JLISTVIEW(dues_);
    dues_->setSelectionMode(QAbstractItemView::SingleSelection);
    ODCNOTAS = new ui::MLENOTAS(this);
    ODCNOTAS->setObjectName(QStringLiteral("NOTAS"));
    // The notes place is in dialog units like the template's controls, so it is converted to
    // pixels by the dialog's own units.
    ODCNOTAS->setGeometry(units().toPixels(notes.x(), notes.y(), notes.width(), notes.height()));
    const std::pair<const char*, QIcon> pictures[] = {
        {"IVAMAS", QIcon(common::BMPMAS{})},
        {"IVAMENOS", QIcon(common::BMPMENOS{})},
        {"IVACAMBIAR", QIcon(common::BMPCAMBIAR{})},
        {"IVAREDONDEOMAS", QIcon(common::BMPUNOMAS{})},
        {"IVAREDONDEOMENOS", QIcon(common::BMPUNOMENOS{})},
        {"IVAPONSEGUNTOTAL", QIcon(common::BMPCALCULADORA{})},
        {"VTOMAS", QIcon(common::BMPMAS{})},
        {"VTOMODIFICAR", QIcon(common::BMPCAMBIAR{})},
        {"VTOMENOS", QIcon(common::BMPMENOS{})},
        {"VTOPONSEGUNTOTAL", QIcon(common::BMPCALCULADORA{})},
        {"TOTALDECLTOTAL", QIcon(common::BMPCALCULADORA{})},
        {"VTODIVIDIR", QIcon(common::BMPD{})},
        {"NOTASMENOS", QIcon(common::BMPMENOS{})},
        {"BUSCAROPERACION", QIcon(common::BMPBUSCAR{})},
        {"CAMBIARNUMERACION", QIcon(common::BMPINTERROGANTE{})},
    };
    // A picture button shows its picture alone, as a bitmap button does; a
    // caption it has ("=T") stays as its accessible name.
    for (const auto& [name, icon] : pictures) {
        // A button the page lacks is passed over.
        if (auto* b = control<QPushButton>(name)) {
            b->setIcon(icon);
            if (!b->text().isEmpty()) {
                // Taken before the caption is cleared, as it is read from the caption itself.
                b->setAccessibleName(b->text());
                b->setText({});
            }
        }
    }
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"BUSCAROPERACION", [this] { BUSCAROPERACION(); }},
        {"IVAMAS", [this] { IVAMAS(); }},
        {"IVAMENOS", [this] { IVAMENOS(); }},
        {"IVACAMBIAR", [this] { IVACAMBIAR(); }},
        {"IVAREDONDEOMAS", [this] { IVAREDONDEO(true); }},
        {"IVAREDONDEOMENOS", [this] { IVAREDONDEO(false); }},
        {"IVAPONSEGUNTOTAL", [this] { IVAPONSEGUNTOTAL(); }},
        {"VTOMAS", [this] { VTOMAS(); }},
        {"VTOMODIFICAR", [this] { VTOMODIFICAR(); }},
        {"VTOMENOS", [this] { VTOMENOS(); }},
        {"VTOPONSEGUNTOTAL", [this] { VTOPONSEGUNTOTAL(); }},
        {"VTODIVIDIR", [this] { VTODIVIDIR(); }},
        {"REFERENCIAS", [this] { REFERENCIAS(); }},
        {"NOTASMENOS", [this] { NOTASMENOS(); }},
        {"CAMBIARNUMERACION", [this] { CAMBIARNUMERACION(); }},
        {"TOTALDECLTOTAL", [this] { TOTALDECLTOTAL(); }},
        {"TOTALDECL", [this] { TOTALDECL(); }},
        {"TIPOCUENTA", [this] { TIPOCUENTA(); }},
        {"ELEGIRPLANTILLA", [this] { ELEGIRPLANTILLA(); }},
    };
    for (const auto& [name, run] : buttons) {
        // The handlers outlive this local table, so each owns a copy of its button's name and of
        // its function.
        const std::string button = name;
        parties::onClick(*this, name, [this, button, run = run] {
            // The numbering and declared-amount buttons work on the page
            // itself; a received invoice's VAT from its total too.
            const bool plain = button == "CAMBIARNUMERACION" || button == "ELEGIRPLANTILLA" ||
                               button == "TOTALDECL" || button == "TOTALDECLTOTAL" ||
                               (button == "IVAPONSEGUNTOTAL" && rules_().payments());
            if (plain)
                run();
            else
                disabledAround(run);
        });
    }
    // Double clicks run as their buttons do, the page disabled while a
    // dialog is open; the two flag columns flip in place.
    QObject::connect(vat_, &QTreeWidget::itemDoubleClicked, this, [this] {
        // The handler ignores the signal's own arguments and finds the column from the cursor,
        // because IVACAMBIAR goes by the list wrapper's column names.
        const std::string column =
            columnAt(*ODCLVIVA, vat_->viewport()->mapFromGlobal(QCursor::pos()));
        if (column == "C7" || column == "C8")
            IVACAMBIAR(column);
        else
            disabledAround([this, column] { IVACAMBIAR(column); });
    });
    // A choice in any list or combo box of the page writes the declared
    // amount's caption again, after what the choice itself does.
    QObject::connect(vat_, &QTreeWidget::itemSelectionChanged, this, [this] {
        // Copies the list's choice into the VAT lines, where IVAMENOS, IVACAMBIAR and IVAREDONDEO
        // look for the line to act on. The due dates have no such copy: their handlers read the
        // selected row from the list when they run.
        rules_().OIVA().select(ODCLVIVA->UNSELECCIONADO());
        PONTOTALDECL();
    });
    QObject::connect(dues_, &QTreeWidget::itemSelectionChanged, this, [this] { PONTOTALDECL(); });
    QObject::connect(dues_, &QTreeWidget::itemDoubleClicked, this,
                     [this] { disabledAround([this] { VTOMODIFICAR(); }); });
    QObject::connect(ODCDECLTERC, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Qt reports index -1 when a combo box loses its current item, as when it is emptied, and
        // the declaration object may not be set yet; neither case may overwrite DECLTERC.
        if (index < 0 || !declaration) return;
        rules_().DECLTERC = declaration->CBLEEVALOR();
        PONTOTALDECL();
    });
    QObject::connect(control<QComboBox>("ODCMARCA"), &QComboBox::currentIndexChanged, this,
                     [this] { PONTOTALDECL(); });
    // These three are watched for focus changes. routeEnter may install the same filter on them
    // again; Qt then just moves it, so an event is not handled twice.
    for (QWidget* field : {static_cast<QWidget*>(ODCCNUMERO), static_cast<QWidget*>(ODCFECHA),
                           static_cast<QWidget*>(ODCTOTAL)})
        field->installEventFilter(this);
    // Has to follow the creation of the fields and the notes box, because it reaches just the line
    // edits that exist at this moment.
    routeEnter();
    setBookTips(*this, book_, dataPageTips());
    // The company's own VAT title is set after this call, so nothing done to the window's texts
    // here can replace it.
    core::W_(this);
    if (settings::companySettings().NOIVA)
        control<QGroupBox>("GIVA")->setTitle(toQString(settings::companySettings().ETIIVA));
}

void InvoiceDataPage::routeEnter() {
    // The search goes through all levels of children, so the line edit inside an editable combo
    // box is covered too.
    for (QLineEdit* field : findChildren<QLineEdit*>()) field->installEventFilter(this);
    ODCNOTAS->installEventFilter(this);
}

// Watches two things: Enter in a line edit, which is consumed and moves the focus on, and focus
// changes, which trigger refreshes and then go on to the base class.
bool InvoiceDataPage::eventFilter(QObject* watched, QEvent* event) {
    // The notes box is no QLineEdit, so Enter there keeps its usual effect of a new line.
    if (event->type() == QEvent::KeyPress && enterMoves_ && qobject_cast<QLineEdit*>(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl and Alt leave the key to others; Shift is not tested, so Shift+Enter moves forward
        // as well.
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // Returning true after the move keeps the key from the field and from the dialog's
            // default button.
            focusNextChild();
            return true;
        }
    }
    const bool gained = event->type() == QEvent::FocusIn;
    // Enter stops moving the focus when the notes gain it and moves it again once they lose it,
    // while the editor is active.
    if (watched == ODCNOTAS && editor_ && editor_->ACTIVA() &&
        (gained || event->type() == QEvent::FocusOut))
        enterMoves_ = !gained;
    // The focus refreshes wait until the editor is active, so focus shifts during building do not
    // call into the rules. The number is checked on entering and on leaving its field; date and
    // total act on entering alone.
    if (editor_ && editor_->ACTIVA() && (gained || event->type() == QEvent::FocusOut)) {
        if (watched == ODCCNUMERO) PONLIBRE();
        if (gained && watched == ODCFECHA) PONCNUMERO();
        if (gained && watched == ODCTOTAL) MIRAVENCIMIENTOS();
    }
    return platform::TemplateDialog::eventFilter(watched, event);
}

void InvoiceDataPage::PONLIBRE() { rules_().ONUMERACION().PONLIBRE(ODCCNUMERO->TEXTVALUE()); }

// Redraws the list only if the split reports a change, but checks the warning in either case. The
// other due-date handlers follow the same pattern.
void InvoiceDataPage::VTODIVIDIR() {
    // With no due date chosen the split itself tells the user so.
    if (rules_().OVTOS().EDICIONDIVIDIR(ODCLVVTOS->UNSELECCIONADO())) showDueDates();
    MIRAVENCIMIENTOS();
}

void InvoiceDataPage::REFERENCIAS() { rules_().OREFERENCIAS().EDITA(); }

// Calls must not be nested: the guard enables the page outright rather than restoring its earlier
// state, so the end of an inner call would enable it while the outer operation still runs.
void InvoiceDataPage::disabledAround(const std::function<void()>& operation) {
    // Enabled again however the operation ends.
    struct Enable {
        QWidget* page;
        // Being a destructor, this also runs when the operation throws.
        ~Enable() { page->setEnabled(true); }
    } enable{this};
    setEnabled(false);
    operation();
}

double InvoiceDataPage::total() const { return rules_().total(); }

// Redraws both lists and keeps the selected VAT line, unlike showVatLines, which goes back to the
// first. The declared amount's caption is refreshed at the end of showDueDates.
void InvoiceDataPage::showLines() {
    drawVatLines();
    showDueDates();
}

// Used after each edit of the lines: whichever line was edited, the selection returns to the
// first.
void InvoiceDataPage::showVatLines() {
    rules_().OIVA().select(1);  // none when there are no lines
    drawVatLines();
    PONTOTALDECL();
}

void InvoiceDataPage::drawVatLines() {
    InvoiceEditorBase& rules = rules_();
    // Refilling the list is no choice of the user's: the selection the
    // lines keep stays.
    const QSignalBlocker quiet(vat_);
    // Read from the rules, not from the list, whose rows are about to be replaced. With signals
    // blocked the selection handler does not run, so callers refresh the declared amount's caption
    // themselves.
    const int selected = rules.OIVA().selected();
    const int character = vat_->fontMetrics().averageCharWidth();
    const std::array<std::string, 8> titles = ERIVA::listTitles();
    // Widths are in characters, and two more are added to each: at 6 pixels a character the first
    // column gets (17 + 2) * 6 = 114. The loop runs over the titles, so widths and alignments need
    // one entry per title.
    const int widths[] = {17, 10, 6, 10, 5, 8, 7, 8};
    const int alignments[] = {0, 1, 2, 1, 2, 1, 2, 2};
    std::vector<ui::ListViewHeader> headers;
    for (std::size_t i = 0; i < titles.size(); ++i)
        headers.emplace_back(titles[i], (widths[i] + 2) * character, alignments[i]);
    ODCLVIVA->CABECERAS(headers);
    const auto rows = rules.OIVA().listRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        runtime::Array cells;
        for (const std::string& cell : rows[i]) cells.emplace_back(cell);
        // Selections count from 1 and rows here from 0, so row 0 matches selection 1, and a
        // selection of 0 marks no row.
        ODCLVIVA->NUEVOREGISTRO(cells, static_cast<int>(i) + 1 == selected);
    }
    if (selected > 0) ODCLVIVA->SELECCIONA(selected);
    // Last, since it measures the texts just added.
    widenFirstColumn(*vat_);
}

void InvoiceDataPage::showDueDates() {
    const int character = vat_->fontMetrics().averageCharWidth();
    ODCLVVTOS->CABECERAS({{core::TRADUCE_("Fecha"), 12 * character, 0},
                          {core::TRADUCE_("Importe"), 14 * character, 1},
                          {core::TRADUCE_("Pendiente"), 14 * character, 1}});
    for (const accounting::DueDate& due : rules_().OVTOS().vencimientos()) {
        // Erased due dates stay in the vector, marked, and are not shown. A list row is therefore
        // no index into vencimientos(): with the second of three erased, row 2 shows the third.
        if (due.borrado) continue;
        ODCLVVTOS->NUEVOREGISTRO({runtime::Value(ui::dateText(due.FECHA)),
                                  runtime::Value(common::PNUMERO(due.IMPORTE)),
                                  runtime::Value(common::PNUMERO(due.PENDIENTE()))});
    }
    PONTOTALDECL();
}

void InvoiceDataPage::BUSCAROPERACION() {
    InvoiceEditorBase& rules = rules_();
    // Operation kinds are "R" for received and "E" for issued; they are a different code from the
    // VAT kinds "R" and "S" that lines.TIPO() gives.
    const std::string kind = rules.payments() ? "R" : "E";
    if (const std::optional<std::pair<double, std::string>> type = chooseOperation(this, kind))
        rules.PONOPERACION(type->first, type->second);
}

// Asks first for the VAT type, then for the line's figures starting from that type. Giving up at
// either step leaves the lines as they were.
void InvoiceDataPage::IVAMAS() {
    ERIVA& lines = rules_().OIVA();
    const std::optional<runtime::Array> type = chooseVatType(this, lines.TIPO());
    if (!type) return;
    VatLineInput input;
    input.takeType(*type);
    if (const std::optional<runtime::Array> row = editVatLine(this, input, lines.TIPO())) {
        lines.addLine(*row, false);
        showVatLines();
    }
}

void InvoiceDataPage::IVAMENOS() {
    rules_().OIVA().MENOS();
    showVatLines();
}

// Columns C7 and C8 flip a flag of the selected line at once; any other name, the empty one
// included, opens the line's dialog.
void InvoiceDataPage::IVACAMBIAR(const std::string& column) {
    ERIVA& lines = rules_().OIVA();
    // A selection of 0 means no line, which also keeps the index below from going under 0.
    if (lines.selected() == 0) return;
    if (column == "C7" || column == "C8") {
        lines.CAMBIARPULSADO(column == "C7" ? vat_line::kNoDedu : vat_line::kBInversion);
    } else {
        const runtime::Array& current =
            lines.ADATOS()[static_cast<std::size_t>(lines.selected() - 1)];
        // A line of the other kind's type is edited among that kind's types.
        const std::optional<runtime::Array> row = editVatLine(
            this, VatLineInput::fromRow(lines.TIPO(), current), lines.selectedType().first);
        // A cancelled edit returns before the redraw, so the selection stays where it was.
        if (!row) return;
        lines.modifySelected(*row);
    }
    showVatLines();
}

void InvoiceDataPage::IVAREDONDEO(bool up) {
    rules_().OIVA().REDONDEO(up);
    showVatLines();
}

void InvoiceDataPage::IVAPONSEGUNTOTAL() {
    InvoiceEditorBase& rules = rules_();
    const runtime::Array type = rules.vatTypeOfParty();
    // A one-element array such as {0}, which IVAPORDEFECTO gives for a kind without types, names
    // no VAT type, so the lines are left alone.
    if (type.size() < 2) return;
    rules.OIVA().PONSEGUNTOTAL(rules.vatAmountFromTotal(), type);
    showVatLines();
}

void InvoiceDataPage::VTOMAS() {
    InvoiceEditorBase& rules = rules_();
    // A payment proposes minus the amount still missing, a collection the
    // amount itself.
    const double target = rules.dueTarget();
    // With a dueTarget() of 250, a received invoice proposes -250 and an issued one 250; the flag
    // before it tells the two apart in the same way.
    if (rules.OVTOS().EDICIONMAS(window(), !rules.payments(), rules.payments() ? -target : target,
                                 rules.dueDateBase()))
        showDueDates();
    // Checked after a cancelled dialog too, so the warning matches the due dates as they stand.
    MIRAVENCIMIENTOS();
}

void InvoiceDataPage::VTOMODIFICAR() {
    InvoiceEditorBase& rules = rules_();
    const int row = ODCLVVTOS->UNSELECCIONADO();
    // Row 0 means nothing is selected; the test comes first so that the dialog is not opened for
    // it.
    if (row > 0 &&
        rules.OVTOS().EDICIONMODIFICAR(window(), row, !rules.payments(), rules.dueDateBase()))
        showDueDates();
    MIRAVENCIMIENTOS();
}

void InvoiceDataPage::VTOMENOS() {
    const int row = ODCLVVTOS->UNSELECCIONADO();
    if (row > 0 && rules_().OVTOS().EDICIONMENOS(row)) showDueDates();
    MIRAVENCIMIENTOS();
}

void InvoiceDataPage::VTOPONSEGUNTOTAL() {
    InvoiceEditorBase& rules = rules_();
    // The adjustments' own due dates are not the invoice's.
    if (rules.OVTOS().EDICIONAJUSTAR(rules.dueTarget())) showDueDates();
    MIRAVENCIMIENTOS();
}

void InvoiceDataPage::NOTASMENOS() { ODCNOTAS->clear(); }

void InvoiceDataPage::CAMBIARNUMERACION() {
    // Both dates are read from the fields as typed at this moment, not from the rules.
    rules_().ONUMERACION().BOTON(ui::textDate(ODCFECHA->TEXTVALUE()),
                                 ui::textDate(ODCREGFECHA->TEXTVALUE()));
    // Refreshes the numbering controls after the button's work; the same refresh runs when the
    // date field gains the focus.
    PONCNUMERO();
}

void InvoiceDataPage::PONCNUMERO() {
    rules_().ONUMERACION().PONCONTROLES(ui::textDate(ODCFECHA->TEXTVALUE()),
                                        ui::textDate(ODCREGFECHA->TEXTVALUE()));
}

// The caption depends on DECLTERC, TOTDECLARAR and the total, so whatever changes one of them must
// call this afterwards.
void InvoiceDataPage::PONTOTALDECL() {
    const InvoiceEditorBase& rules = rules_();
    OCCTOTALDECL->setText(
        toQString(declaredAmountCaption(rules.DECLTERC, rules.TOTDECLARAR, total())));
}

void InvoiceDataPage::TOTALDECL() {
    InvoiceEditorBase& rules = rules_();
    // A field 14 wide with the company's decimals, typed as every amount.
    ui::VJLEE dialog(this);
    // The clamp comes before the conversion to unsigned, where a negative setting would turn into
    // a huge number: -1 gives 0 decimals, 10 gives 8.
    dialog.SETUP(false, core::TRADUCE_("Total a declarar"), core::TRADUCE_("Importe") + " :", 'N',
                 14, unsigned(std::clamp(settings::companySettings().DECIMALES, 0, 8)));
    dialog.FIELDSPEC(data::FEIMPORTES());
    dialog.CADENA(runtime::Value(rules.TOTDECLARAR));
    dialog.exec();
    // Without acceptance TOTDECLARAR and its caption keep their old value.
    if (!dialog.ACEPTADO()) return;
    rules.TOTDECLARAR = dialog.NUMERO().asNumber();
    PONTOTALDECL();
}

void InvoiceDataPage::TIPOCUENTA() {
    InvoiceEditorBase& rules = rules_();
    accounting::EDICIONCUENTAS(this, true, false, rules.TOCUENTA);
    if (core::GR_CONDATOS()) {
        // Copies the account, without its trailing blanks, out of the shared result array before
        // that is cleared.
        const std::string account(runtime::rtrim((*core::GR_DATOS.asArray()).at(1).asString()));
        // Emptied before the operation is looked up and set, so that neither meets the chosen
        // account there. The clearing at the end covers what those calls may leave and the case
        // where nothing was chosen.
        core::GR_LIMPIA();
        rules.PONOPERACION(accounting::BUSCAOPERACIONCUENTA(rules.payments() ? "R" : "E", account),
                           account);
    }
    core::GR_LIMPIA();
}

void InvoiceDataPage::ELEGIRPLANTILLA() {
    // The numbering controls are refreshed only when the call reports that a template was picked.
    if (rules_().ONUMERACION().ELEGIRPLANTILLA(ui::textDate(ODCFECHA->TEXTVALUE()))) PONCNUMERO();
}

void InvoiceDataPage::TOTALDECLTOTAL() {
    InvoiceEditorBase& rules = rules_();
    rules.TOTDECLARAR = rules.declaredFromTotal();
    PONTOTALDECL();
}

void InvoiceDataPage::MIRAVENCIMIENTOS() {
    // The rules answer true when the due dates agree with the invoice, hence the negation: the
    // warning shows on a mismatch.
    ODCNOCOINCIDENVTOS->setVisible(!rules_().MIRAVENCIMIENTOS());
}

std::string InvoiceDataPage::NOTAS() const { return ui::multiLineText(ODCNOTAS); }

void InvoiceDataPage::setNotes(const std::string& text) { ui::setMultiLineText(ODCNOTAS, text); }

std::string InvoiceDataPage::numberText() { return ODCCNUMERO->TEXTVALUE(); }

void InvoiceDataPage::showNumber(const std::string& text, bool editable) {
    ODCCNUMERO->TEXTVALUE(text);
    // Read-only rather than disabled, so the number can still take the focus and be copied.
    ODCCNUMERO->setReadOnly(!editable);
}

void InvoiceDataPage::showSeriesName(const std::string& name) {
    ODCPLANTILLA->setText(toQString(name));
}

// While the editor is active, taking the focus also runs PONLIBRE through eventFilter.
void InvoiceDataPage::clickNumberField() { ODCCNUMERO->setFocus(); }

}  // namespace vyr::invoicing
