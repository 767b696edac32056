/*
 * Lets the user set up a list report and send it to the screen, a printer or a PDF, DBF or CSV
 * file. The controls are filled from the ReportSession by fillColumns and fillFormats, and
 * readChoice carries the ticks, the order, the orientation and the totals switch back into it.
 * Between those calls the widgets can be ahead of the session, so code that saves, exports or lays
 * out the report reads them first. Toolbar buttons arrive through COMANDO. The preview and the
 * printer both work from layout_, which newLayout replaces on each pass.
 */
#include "printing/windows/vformreport.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/company_settings.h"
#include "common/number_format.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/fformatos.h"
#include "platform/paths.h"
#include "platform/system_text.h"
#include "platform/user_interface.h"
#include "platform/windows/window_handles.h"
#include "printing/format_store.h"
#include "printing/jprint.h"
#include "printing/page_templates.h"
#include "printing/print_jobs.h"
#include "printing/report_spool.h"
#include "printing/windows/preview_factory.h"
#include "printing/windows/vanchoalto.h"
#include "printing/windows/vformatoshoja.h"
#include "runtime/date.h"
#include "runtime/service_hook.h"
#include "ui/windows/jtoolbar.h"

namespace vyr::printing {

namespace {

// Shared by all report windows. While it is empty, EXPORTAR and IMPRIMIR ask for the file name
// through common::CPIDEFICHERO.
runtime::ServiceHook<VFORMREPORT::FileChooser> installedChooser;

// While it is empty, IMPRIMIR runs SETUP on the destination instead. Either way a false answer
// ends the command before any page is laid out.
runtime::ServiceHook<VFORMREPORT::PrinterSetup> installedSetup;

QString caption(const char* text) { return platform::toQString(core::TRADUCE_(text)); }

}  // namespace

VFORMREPORT::FileChooser VFORMREPORT::installFileChooser(FileChooser chooser) {
    return installedChooser.install(std::move(chooser));
}

VFORMREPORT::PrinterSetup VFORMREPORT::installPrinterSetup(PrinterSetup setup) {
    return installedSetup.install(std::move(setup));
}

// Without an explicit parent the dialog hangs from the widget of the request's owner. The work
// title is preferred for the caption and the general title stands in when it is empty. The
// provider learns of the window last, once the controls exist and are filled, so it can't reach a
// half-built one.
VFORMREPORT::VFORMREPORT(const ReportRequest& request, QWidget* parent)
    : QDialog(parent ? parent : platform::widgetOf(request.owner)), session_(request) {
    setObjectName("VFORMREPORT");
    setWindowTitle(
        platform::toQString(request.workTitle.empty() ? request.generalTitle : request.workTitle));
    buildControls();
    fillColumns();
    fillFormats();
    if (request.provider) request.provider->setReportWindow(this);
}

// Undoes the registration made by the constructor, so the provider is not left holding a pointer
// to a destroyed window. The provider must therefore still exist when the window goes.
VFORMREPORT::~VFORMREPORT() {
    if (ReportProvider* provider = session_.request().provider) provider->setReportWindow(nullptr);
}

void VFORMREPORT::buildControls() {
    auto* layout = new QVBoxLayout(this);
    toolbar_ = new ui::JTOOLBAR(this);
    toolbar_->setObjectName("toolbar");
    // The answer of COMANDO is dropped here, because "Terminar" has already closed the dialog
    // through accept().
    toolbar_->setCommandTarget([this](int command) { COMANDO(command); });
    std::vector<ui::ToolEntry> tools{
        {52, kTerminar, core::TRADUCE_("Terminar"), core::TRADUCE_("Cierra la ventana"), true},
        {12, kImprimir, core::TRADUCE_("Imprimir"), core::TRADUCE_("Imprime el listado"), false},
    };
    // Inserted at position 1, between the two entries above, so the bar starts Terminar, Vista
    // previa, Imprimir.
    tools.insert(tools.begin() + 1, {75, kVistaPrevia, core::TRADUCE_("Vista previa"),
                                     core::TRADUCE_("Muestra el listado en pantalla"), false});
    // Decided once, while the window is being built. A report with nothing to add up gets no "Ver
    // Totales" button.
    if (session_.hasSummable()) {
        tools.push_back({42, kVerTotales, core::TRADUCE_("Ver Totales"),
                         core::TRADUCE_("Muestra los totales de las columnas sumables"), false});
    }
    tools.push_back({58, kExportar, core::TRADUCE_("Exportar"),
                     core::TRADUCE_("Exporta el listado a PDF, DBF o CSV"), false});
    tools.push_back({7, kFormatos, core::TRADUCE_("Formatos"),
                     core::TRADUCE_("Guarda o borra formatos del listado"), false});
    tools.push_back({6, kNuevaColumna, core::TRADUCE_("Nueva col."),
                     core::TRADUCE_("Añade una columna calculada con una fórmula"), false});
    tools.push_back({58, kOtros, core::TRADUCE_("Otros"),
                     core::TRADUCE_("Hojas de preformato de los listados"), false});
    toolbar_->ANUEVO(tools);
    layout->addWidget(toolbar_);

    auto* body = new QHBoxLayout;
    auto* columnBox = new QGroupBox(caption("Columnas a imprimir"), this);
    auto* columnLayout = new QHBoxLayout(columnBox);
    columns_ = new QListWidget(columnBox);
    columns_->setObjectName("columnas");
    columnLayout->addWidget(columns_);
    auto* moves = new QVBoxLayout;
    auto* up = new QPushButton(caption("Subir"), columnBox);
    up->setObjectName("subir");
    auto* down = new QPushButton(caption("Bajar"), columnBox);
    down->setObjectName("bajar");
    connect(up, &QPushButton::clicked, this, [this] { moveCurrent(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveCurrent(1); });
    moves->addWidget(up);
    moves->addWidget(down);
    moves->addStretch();
    columnLayout->addLayout(moves);
    body->addWidget(columnBox, 1);

    auto* side = new QVBoxLayout;
    auto* formatBox = new QGroupBox(caption("Formato"), this);
    auto* formatLayout = new QVBoxLayout(formatBox);
    formats_ = new QComboBox(formatBox);
    formats_->setObjectName("formatos");
    // `activated` fires only when the user picks an entry, not on setCurrentIndex. That lets
    // fillFormats and chooseFormat move the selection without applying a format again.
    connect(formats_, &QComboBox::activated, this, [this](int index) { chooseFormat(index); });
    formatLayout->addWidget(formats_);
    side->addWidget(formatBox);
    auto* pageBox = new QGroupBox(caption("Página"), this);
    auto* pageLayout = new QVBoxLayout(pageBox);
    portrait_ = new QRadioButton(caption("Vertical"), pageBox);
    portrait_->setObjectName("vertical");
    landscape_ = new QRadioButton(caption("Horizontal"), pageBox);
    landscape_->setObjectName("horizontal");
    totals_ = new QCheckBox(caption("Imprimir totales"), pageBox);
    totals_->setObjectName("totales");
    pageLayout->addWidget(portrait_);
    pageLayout->addWidget(landscape_);
    pageLayout->addWidget(totals_);
    side->addWidget(pageBox);
    side->addStretch();
    body->addLayout(side);
    layout->addLayout(body);
    // Never narrower than its buttons: none hides behind the toolbar's
    // overflow arrow.
    const QMargins margins = layout->contentsMargins();
    // The size hint depends on the buttons, so this has to come after ANUEVO has filled the
    // toolbar.
    setMinimumWidth(toolbar_->sizeHint().width() + margins.left() + margins.right());
    // Opens 620 wide unless the buttons need more: with a minimum width of 700 it opens at 700 by
    // 400.
    resize(std::max(620, minimumWidth()), 400);
}

// Rebuilds the list from the session, so ticks and moves not yet taken by readChoice are lost.
// Chosen columns come first in their print order, then the rest in session order. With four
// columns and chosen = {2, 0} the rows are 2, 0, 1, 3, the first two ticked.
void VFORMREPORT::fillColumns() {
    columns_->clear();
    const auto& cols = session_.columns();
    std::vector<std::size_t> order = session_.chosen;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        if (std::find(order.begin(), order.end(), i) == order.end()) order.push_back(i);
    }
    for (const std::size_t i : order) {
        const CLCOLREPORT& c = cols[i];
        auto* item = new QListWidgetItem(
            platform::toQString(c.CDESCRIPCION.empty() ? c.CCABECERA : c.CDESCRIPCION), columns_);
        // The row number changes when the user moves a column, so each item carries its index in
        // session_.columns(). readChoice relies on it to find the column again.
        item->setData(Qt::UserRole, static_cast<int>(i));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const bool chosen =
            std::find(session_.chosen.begin(), session_.chosen.end(), i) != session_.chosen.end();
        item->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }
    // Orientation 2 is landscape and any other value counts as portrait. Exactly one of these two
    // calls passes true, which is what switches an exclusive pair of radio buttons.
    portrait_->setChecked(session_.orientation != 2);
    landscape_->setChecked(session_.orientation == 2);
    totals_->setChecked(session_.totals);
    // The totals switch can be used only when at least one column is totalled.
    totals_->setEnabled(
        std::any_of(cols.begin(), cols.end(), [](const CLCOLREPORT& c) { return c.totalled(); }));
}

// Reloads the saved formats and selects `select`, or the default format when no record is given.
// Only the combo box changes: the format selected is not applied to the session. When nothing
// matches, entry 0, the default columns, stays selected.
void VFORMREPORT::fillFormats(std::optional<std::uint32_t> select) {
    saved_ = session_.formats();
    formats_->clear();
    formats_->addItem(caption("(columnas por defecto)"));
    int current = 0;
    for (std::size_t k = 0; k < saved_.size(); ++k) {
        QString name = platform::toQString(saved_[k].name);
        if (saved_[k].isDefault) name += " *";
        formats_->addItem(name);
        if ((select && saved_[k].record == *select) || (!select && saved_[k].isDefault)) {
            // Entry 0 is not a saved format, so saved_[k] sits at entry k + 1. Everything that
            // goes from the combo box to saved_ subtracts that 1 again.
            current = static_cast<int>(k + 1);
        }
    }
    formats_->setCurrentIndex(current);
}

// Walks the rows from top to bottom, so the order on screen becomes the print order. Rows 2, 0, 1,
// 3 with 2 and 1 ticked give chosen = {2, 1}. With no row ticked, chosen ends up empty.
void VFORMREPORT::readChoice() {
    session_.chosen.clear();
    for (int r = 0; r < columns_->count(); ++r) {
        const QListWidgetItem* item = columns_->item(r);
        if (item->checkState() == Qt::Checked) {
            session_.chosen.push_back(static_cast<std::size_t>(item->data(Qt::UserRole).toInt()));
        }
    }
    session_.orientation = landscape_->isChecked() ? 2 : 1;
    session_.totals = totals_->isChecked();
}

// Moves the selected row one place and keeps it selected, so the button can be pressed repeatedly.
// No selection (row -1) or a move past either end does nothing. The session keeps its old order
// until readChoice runs.
void VFORMREPORT::moveCurrent(int step) {
    const int row = columns_->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= columns_->count()) return;
    // takeItem hands over the item without deleting it, and insertItem gives it back to the list
    // with its tick and column index intact. `target` also holds once the row is out: moving row 1
    // of 3 down leaves two rows, and inserting at 2 appends it.
    QListWidgetItem* item = columns_->takeItem(row);
    columns_->insertItem(target, item);
    columns_->setCurrentRow(target);
}

// Entry 0, or an index outside the list, applies an empty ReportFormat with the orientation the
// request asked for. Entry 2 applies saved_[1]. The session changes first and the controls are
// then refilled from it, so ticks not yet read are discarded.
void VFORMREPORT::chooseFormat(int index) {
    if (index <= 0 || index > static_cast<int>(saved_.size())) {
        ReportFormat plain;
        plain.orientation = session_.request().orientation;
        session_.apply(plain);
    } else {
        session_.apply(saved_[index - 1].format);
    }
    fillColumns();
    // Needed when the call doesn't come from the combo box itself, which would otherwise go on
    // showing the previous format.
    formats_->setCurrentIndex(index);
}

// Unknown commands are ignored and answer true, like those that leave the window open.
bool VFORMREPORT::COMANDO(int command) {
    switch (command) {
        case kTerminar:
            accept();
            return false;
        case kVistaPrevia:
            VISTAPREVIA();
            break;
        case kImprimir:
            IMPRIMIR();
            break;
        case kVerTotales:
            VERTOTALES();
            break;
        case kExportar:
            EXPORTAR();
            break;
        case kFormatos:
            FORMATOS();
            break;
        case kNuevaColumna:
            NUEVACOLUMNA();
            break;
        case kOtros:
            OTROS();
            break;
        default:
            break;
    }
    return true;
}

// The namespace must be spelled out: a bare ABREREPFORM() would find this member and call itself
// without end.
std::unique_ptr<data::FREPFORM> VFORMREPORT::ABREREPFORM() { return printing::ABREREPFORM(); }

std::optional<std::uint32_t> VFORMREPORT::FORMATOSGRABAR(const std::string& name,
                                                         std::optional<std::uint32_t> record) {
    readChoice();
    const auto written = session_.save(name, record);
    // `name` may refer to an entry of saved_, as it does when FORMATOS overwrites a format.
    // fillFormats replaces saved_, so `name` must not be used after this call. When nothing was
    // written, the list and its selection stay as they were.
    if (written) fillFormats(written);
    return written;
}

// One line per summable column, caption and sum, with the number of decimals set for the company.
// The sums come from the session and don't depend on the ticks still unread in the list.
void VFORMREPORT::VERTOTALES() {
    std::string text;
    for (const auto& [caption, sum] : session_.summableTotals()) {
        text += caption + ": " +
                common::CPNUMERO0(runtime::Value(sum), 0, common::companySettings().DECIMALES()) +
                "\r\n";
    }
    platform::ui().message(text, core::TRADUCE_("Totales"),
                           platform::UserInterface::Icon::Information);
}

void VFORMREPORT::FORMATOS() {
    readChoice();
    const int index = formats_->currentIndex();
    // Entry 0 has no record to overwrite, make default or delete, so it is offered only saving as
    // new.
    const bool onSaved = index > 0 && index <= static_cast<int>(saved_.size());
    std::vector<std::string> items{core::TRADUCE_("Guardar como formato nuevo")};
    if (onSaved) {
        items.push_back(core::TRADUCE_("Guardar en el formato elegido"));
        items.push_back(core::TRADUCE_("Usar el formato elegido por defecto"));
        items.push_back(core::TRADUCE_("Borrar el formato elegido"));
    }
    const auto choice =
        platform::ui().askChoice(core::TRADUCE_("Formatos"), core::TRADUCE_("Formatos"), items, 0);
    if (!choice) return;
    // The cases follow the order of `items`. Cases 1 to 3 can be answered only when onSaved added
    // their items, which is what keeps index - 1 inside saved_.
    switch (*choice) {
        case 0: {
            const auto name = platform::ui().askText(core::TRADUCE_("Nombre del formato"),
                                                     core::TRADUCE_("Formatos"), {});
            if (name && !name->empty()) FORMATOSGRABAR(*name);
            break;
        }
        case 1:
            FORMATOSGRABAR(saved_[index - 1].name, saved_[index - 1].record);
            break;
        case 2:
            FORMATOPORDEFECTO(session_.request().job, saved_[index - 1].record);
            // The record is passed by value, so it survives fillFormats replacing the vector it
            // was read from.
            fillFormats(saved_[index - 1].record);
            break;
        case 3:
            if (core::PREGUNTA(core::TRADUCE_("¿ Borramos el formato elegido ?"))) {
                FORMATOBORRAR(saved_[index - 1].record);
                // The deleted format can't stay selected, so the selection falls back to the
                // default format or to entry 0. The columns on screen are left as they are.
                fillFormats();
            }
            break;
        default:
            break;
    }
}

void VFORMREPORT::NUEVACOLUMNA() {
    // fillColumns rebuilds the list from the session at the end, so without this first reading the
    // user's ticks and moves would be lost. Cancelling or leaving either answer empty adds
    // nothing.
    readChoice();
    const std::string title = core::TRADUCE_("Nueva columna");
    const auto caption = platform::ui().askText(core::TRADUCE_("Título de la columna"), title, {});
    if (!caption || caption->empty()) return;
    const auto formula = platform::ui().askText(
        core::TRADUCE_("Fórmula (con las claves de las columnas)"), title, {});
    if (!formula || formula->empty()) return;
    const std::string error = session_.addFormulaColumn(*caption, *formula);
    if (!error.empty()) {
        core::MUESTRAERROR(core::_1(core::TRADUCE_("La fórmula no es válida: %1"), error));
        return;
    }
    fillColumns();
}

void VFORMREPORT::OTROS() {
    // The sheet list gets a pointer to this local printer, which lasts because the list runs
    // modally inside the call. Without a provider, or when it names no template type, the type is
    // 0. The sheet chosen is not used.
    JPRINTEXTRA printer("");
    ReportProvider* provider = session_.request().provider;
    const int type = provider ? provider->TIPOPREFORMATO().value_or(0) : 0;
    EDICIONFORMATOSHOJA(this, scopeFolder(kScopeComun), kPageTemplateKind, true,
                        {{}, pageTemplateVariables()}, &printer, type);
}

void VFORMREPORT::EXPORTAR() {
    readChoice();
    const auto choice = platform::ui().askChoice(
        core::TRADUCE_("Exportar a"), core::TRADUCE_("Exportar"),
        {core::TRADUCE_("Fichero PDF"), core::TRADUCE_("Tabla DBF"), core::TRADUCE_("Fichero CSV")},
        0);
    if (!choice) return;
    // These extensions, the choices offered and the values of ExportKind share one order. Choice 1
    // is "Tabla DBF", gives "dbf" and is cast to ExportKind::Dbf; a new kind must be added at the
    // same place in all three.
    static const char* kExtensions[] = {"pdf", "dbf", "csv"};
    const std::string extension = kExtensions[*choice];
    const common::FileFilters filters{{"*." + extension}, {extension}};
    const std::string title = core::TRADUCE_("Nombre del fichero a crear");
    std::string file = installedChooser.get() ? installedChooser.get()(title, filters, {})
                                              : common::CPIDEFICHERO(title, {}, filters, {}, true);
    if (file.empty()) return;
    // Only a name without an extension is completed: "ventas" becomes "ventas.csv", while
    // "ventas.txt" is kept as typed.
    if (platform::splitPath(file).extension.empty()) file += "." + extension;
    exportTo(static_cast<ExportKind>(*choice), file);
}

// An empty error text means success throughout. DBF and CSV are written from the session as it
// stands, so a caller other than EXPORTAR must have the choice read first; the PDF branch reads it
// itself.
bool VFORMREPORT::exportTo(ExportKind kind, const std::string& file) {
    const auto local = platform::resolvePath(file);
    std::string error;
    if (!local) {
        error = core::_1(core::TRADUCE_("No se puede escribir el fichero %1"), file);
    } else if (kind == ExportKind::Dbf) {
        error = session_.exportDbf(*local);
    } else if (kind == ExportKind::Csv) {
        error = session_.exportCsv(*local);
    } else {
        error = exportPdf(*local);
    }
    if (!error.empty()) {
        core::MUESTRAERROR(error);
        return false;
    }
    return true;
}

// The layout is kept in a member because IMP_HOJADIFERIDA goes back to it while the preview is
// open. The reference returned always names that member, so a later call changes what it shows.
const ReportLayout& VFORMREPORT::newLayout() {
    readChoice();
    layout_ = session_.layout(runtime::Date::today().text(true));
    return layout_;
}

// Pages are counted from 1 and the layout's from 0, so page 1 asks for index 0. Page 0 or below
// answers an empty memo.
std::string VFORMREPORT::IMP_HOJADIFERIDA(VVISORDLG&, int page, bool) {
    return page >= 1 ? reportPageMemo(layout_, static_cast<std::size_t>(page - 1)) : std::string();
}

void VFORMREPORT::VISTAPREVIA() {
    auto preview = makePreview(this);
    if (!preview) return;
    auto spool = reportSpool(newLayout(), true);
    JPRINTEXTRA destination("");
    // Without a printer the pages are shown on the PDF paper, where they can
    // still be made into a PDF.
    if (destination.ANCHODM() <= 0 || destination.ALTODM() <= 0) destination.INIT(kPdfPrinter);
    // Comes after the possible change to the PDF printer, so that the destination finally used
    // gets the orientation. newLayout has just read that orientation from the controls.
    destination.ORIENTATION(session_.orientation);
    preview->SETUP(session_.request().workTitle, *spool, destination);
    preview->SHOW();
    // The preview was set up on the spool, so it is destroyed before the spool is closed.
    preview.reset();
    spool->CLOSE();
}

void VFORMREPORT::IMPRIMIR() {
    JPRINTEXTRA destination("");
    destination.ORIENTATION(session_.orientation);
    if (!(installedSetup.get() ? installedSetup.get()(this, destination)
                               : SETUP(this, destination)))
        return;
    auto spool = reportSpool(newLayout(), false);
    // Tested after the set-up, which is where the user may have picked the PDF output. That output
    // goes to a named file instead of through IMPRIMEHOJAS.
    if (destination.SIPDF) {
        const std::string title = core::TRADUCE_("Nombre del fichero a crear");
        const common::FileFilters filters{{"*.pdf"}, {"PDF"}};
        std::string file = installedChooser.get()
                               ? installedChooser.get()(title, filters, {})
                               : common::CPIDEFICHERO(title, {}, filters, {}, true);
        if (file.empty()) return;
        if (platform::splitPath(file).extension.empty()) file += ".pdf";
        const auto local = platform::resolvePath(file);
        const std::string error =
            local
                ? writeSpoolPdf(*spool, destination.ATAMDM0(), *local, session_.request().workTitle)
                : core::_1(core::TRADUCE_("No se puede escribir el fichero %1"), file);
        if (!error.empty())
            core::MUESTRAERROR(error);
        else
            core::MENSAJE(core::_1(core::TRADUCE_("Se ha generado el fichero %1"), file));
    } else {
        IMPRIMEHOJAS(destination, *spool);
    }
    spool->CLOSE();
}

// Reads the controls itself, so exportTo works for a PDF without going through EXPORTAR. The date
// text is made the same way as in newLayout.
std::string VFORMREPORT::exportPdf(const std::filesystem::path& file) {
    readChoice();
    return session_.exportPdf(file, runtime::Date::today().text(true));
}

// The window lives on the stack of the callback and exec() blocks until it closes. Its destructor
// then detaches it from the provider before control returns to whoever asked for the report.
void installReportWindowForms() {
    installReportWindow([](const ReportRequest& request) {
        VFORMREPORT window(request);
        window.exec();
    });
}

}  // namespace vyr::printing
