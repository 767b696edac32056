/*
 * Builds and runs the modal editor of one commercial document. The document object doc_ holds the
 * lines, the party and the amounts, while the date, the notes and the supplier's data stay in the
 * widgets until readHeader copies them over. Toolbar buttons and Alt keys go through COMANDO to
 * TOOLS, the row buttons and F2 to F8 through GRIDTECLACONTROL, and changed lines are shown by
 * refresh, which recalculates the totals first. ACEPTAR commits the open cell, checks and saves;
 * EDITA1ALBARAN opens the dialog, and opens it again when the user wants to see what somebody else
 * saved.
 */
#include "commerce/windows/vealbaranes.h"

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "accounting/windows/clmarcaex.h"
#include "commerce/document_amounts.h"
#include "commerce/document_copies.h"
#include "commerce/document_list.h"
#include "commerce/document_save.h"
#include "commerce/document_stock.h"
#include "commerce/invoice_print_protocol.h"
#include "commerce/item_prices.h"
#include "commerce/items.h"
#include "commerce/mail_data.h"
#include "commerce/windows/albjgride.h"
#include "commerce/windows/line_rows.h"
#include "commerce/windows/valbaranes.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/number_format.h"
#include "common/windows/bitmap_resources.h"
#include "common/windows/lanzamenu.h"
#include "core/ayuda.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ffacturas.h"
#include "data/field_formats.h"
#include "data/jserver.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "invoicing/additional_information.h"
#include "invoicing/windows/attachments_menu.h"
#include "invoicing/windows/invoice_choosers.h"
#include "invoicing/windows/invoice_list_common.h"
#include "invoicing/windows/issued_invoice_list.h"
#include "invoicing/windows/received_invoice_list.h"
#include "invoicing/windows/veinfoadicional.h"
#include "parties/clbusquedacp.h"
#include "parties/party_lookups.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/grid_core.h"
#include "ui/video_captions.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/jgride.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/list_window_core.h"
#include "ui/windows/valtlista.h"
#include "ui/windows/vjlee.h"
#include "ui/windows/vtrad.h"

namespace vyr::commerce {

namespace {

using runtime::Symbol;
using runtime::Value;

std::string qtext(const QLineEdit* e) { return platform::fromQString(e->text()); }

// What a masked text field holds, without the blanks that fill its places.
std::string typed(ui::KELDORSLE* e) { return std::string(runtime::rtrim(e->VALUE().asString())); }

// A push button showing one of the program's pictures.
template <class Picture>
void showPicture(QPushButton* b) {
    b->setText({});
    b->setIcon(QIcon(Picture{}));
}

// The toolbar's own commands: accept, cancel and the attached documents.
constexpr int kAceptar = 5;
constexpr int kCancelar = 6;
// Lies outside the two ranges TOOLS reads, 202 to 1200 for format entries and 4951 to 4999 for
// column options, and COMANDO takes it before TOOLS is called.
constexpr int kJustificantes = 1500;

// The nine columns of the line-column catalogue shown by default, at their
// catalogue widths.
constexpr int kDefaultColumns = 9;

// Gives pairs of catalogue position, counted from 1, and width; a catalogue with fewer than nine
// columns gives what it has. The widths are copied as they stand at the moment of the call, so it
// has to run after the constructor has turned the catalogue's widths into pixels.
std::vector<std::pair<int, int>> defaultColumns(const ui::GridDefinitions& catalogue) {
    std::vector<std::pair<int, int>> shown;
    for (int i = 1; i <= kDefaultColumns && i <= static_cast<int>(catalogue.size()); ++i)
        shown.emplace_back(i, catalogue[static_cast<std::size_t>(i - 1)].DLV_LONGITUD);
    return shown;
}

}  // namespace

// A record of 0 means a new document, and a party above 0 fixes the party for good. Members are
// initialized in the order the class declares them, not the order written here, and jumps_ and
// attachments_ both read doc_, so doc_ must be declared before them.
VEALBARANES::VEALBARANES(QWidget* owner, const std::string& kind, std::uint32_t record,
                         double party, bool fromList)
    : QDialog(owner),
      doc_(kind, record, fromList),
      jumps_(doc_.kind().issued),
      attachments_(invoicing::CTIPOINFOADICIONAL(doc_.kind().headerTable), doc_.number()) {
    using core::TRADUCE_;
    const DocumentKind& k = doc_.kind();
    doc_.setOwner(this);
    // What a chooser left in the result array is no answer for this dialog.
    core::GR_LIMPIA();
    setObjectName(QStringLiteral("VEALBARANES"));
    setWindowTitle(platform::toQString(documentEditorCaption(kind, record == 0)));
    auto* outer = new QVBoxLayout(this);

    // Takes the base class of the box layouts, as it fills both rows and the column beside the
    // invoices. The dialog is the context of the connection, so the action is not called once the
    // dialog is gone. The button is returned for the caller to set its picture, width or tip.
    auto button = [this](QBoxLayout* row, const char* name, const std::string& caption,
                         auto action) {
        auto* b = new QPushButton(platform::toQString(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        QObject::connect(b, &QPushButton::clicked, this, action);
        row->addWidget(b);
        return b;
    };
    // The toolbar: each button followed by a separator; the first five
    // captions carry their accelerator mark.
    auto* toolbar = new ui::JTOOLBAR(this);
    toolbar->setObjectName(QStringLiteral("TOOLBAR"));
    toolbar->NUEVOSEPARADOR();
    // The second number of each entry is the command that comes back through setCommandTarget. It
    // must match a case in COMANDO or TOOLS, because a number neither of them knows is silently
    // ignored.
    toolbar->NUEVO(9, kAceptar, "&" + TRADUCE_("Aceptar"), {}, true);
    toolbar->NUEVO(10, kCancelar, "&" + TRADUCE_("Cancelar"), {}, true);
    toolbar->NUEVO(12, 200, "&" + TRADUCE_("Imprimir"), {}, true);
    toolbar->NUEVO(118, 201, "&" + TRADUCE_("Formatos"), {}, true);
    toolbar->NUEVO(119, 16, "&" + TRADUCE_("Copias"), {}, true);
    // Labels exist for kind "R" only: labelFormats_ is created for it alone near the end of this
    // constructor, and ETIQUETAS does nothing without it.
    if (kind == "R") toolbar->NUEVO(123, 17, TRADUCE_("Etiquetas"), {}, true);
    toolbar->NUEVO(58, 19, TRADUCE_("Otros"), {}, true);
    // The opener's two tools.
    toolbar->addCommandButton(54, kJustificantes, "&" + TRADUCE_("Justificantes"), {});
    if (ui::ListWindowCore::defaults().SIICOCONFIGURACION)
        toolbar->addCommandButton(75, 14, TRADUCE_("Config"),
                                  TRADUCE_("Configuración de la pantalla"));
    toolbar->setCommandTarget([this](int command) { COMANDO(command); });
    outer->addWidget(toolbar);
    // The marked captions' keys; Alt+C is "Cancelar", as in every dialog.
    for (const auto& [key, command] :
         {std::pair{Qt::Key_A, kAceptar}, std::pair{Qt::Key_C, kCancelar},
          std::pair{Qt::Key_I, 200}, std::pair{Qt::Key_F, 201}, std::pair{Qt::Key_J, 1500}}) {
        auto* a = new QAction(this);
        a->setShortcut(QKeySequence(Qt::ALT | key));
        a->setShortcutContext(Qt::WindowShortcut);
        // The command is copied into the lambda under the name c. The binding refers to an element
        // of the loop's temporary list, which no longer exists when the key is pressed.
        QObject::connect(a, &QAction::triggered, this, [this, c = command] { COMANDO(c); });
        addAction(a);
    }
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setWindowIcon(common::ICOLIBRETA());
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("ODCTC"));
    QFont tabFont = tabs_->tabBar()->font();
    tabFont.setPointSize(10);
    tabFont.setBold(true);
    tabs_->tabBar()->setFont(tabFont);
    outer->addWidget(tabs_, 1);
    auto* page = new QWidget(tabs_);
    page->setObjectName(QStringLiteral("TALB_DATOS"));
    tabs_->addTab(page, platform::toQString(TRADUCE_("Datos") + "  "));
    auto* layout = new QVBoxLayout(page);

    auto* header = new QHBoxLayout;
    auto label = [this, header](const char* name, const char* caption) {
        auto* l = new QLabel(platform::toQString(core::TRADUCE_(caption)), this);
        l->setObjectName(QString::fromLatin1(name));
        header->addWidget(l);
        return l;
    };
    // The number and the supplier's note are masked fields of twenty places.
    auto field = [this, header](auto* e, const char* name, int width) {
        e->setObjectName(QString::fromLatin1(name));
        e->FIELDSPEC(data::C20());
        e->setMinimumWidth(width);
        header->addWidget(e);
        return e;
    };
    // The dates are masked date fields: typing fills their places, a blank
    // empties them, and they read as dates, never as free text.
    auto dateField = [this, header](auto* e, const char* name) {
        e->setObjectName(QString::fromLatin1(name));
        e->FIELDSPEC(data::D8());
        e->setOwnerHooks(this);
        e->setMinimumWidth(e->templateWidth());
        header->addWidget(e);
        return e;
    };
    label("FT3", "Fecha :");
    date_ = dateField(new ui::SLEMIRAENTER(this), "ODCFECHA");
    label("FIXEDTEXT2", "Número :");
    // A date changed and left with the mouse shows the number of its own
    // year too, not the one the old date gave until the note is saved.
    QObject::connect(date_, &QLineEdit::editingFinished, this, [this] {
        // PONCNUMERO notes in numberedDate_ the date it worked with. Leaving the field with the
        // same date, or after Enter has already renumbered, therefore does nothing here.
        if (date_->dateValue() != numberedDate_) PONCNUMERO();
    });
    auto small = [](QPushButton* b, const std::string& tip) {
        b->setFixedWidth(28);
        b->setToolTip(platform::toQString(tip));
    };
    QPushButton* renumber =
        button(header, "OCCCAMBIARNUMERACION", {}, [this] { CAMBIARNUMERACION(); });
    showPicture<common::BMPINTERROGANTE>(renumber);
    small(renumber, TRADUCE_("Cambio del número de factura"));
    // Enter and Tab in the number come to PULSADOENTER.
    number_ = field(new ui::SLEMIRAENTER(this), "ODCCNUMERO", 120);
    number_->setOwnerHooks(this);
    series_ = new QLabel(this);
    series_->setObjectName(QStringLiteral("ODCPLANTILLA"));
    header->addWidget(series_);
    small(button(header, "OCCELEGIRPLANTILLA", "P", [this] { ELEGIRPLANTILLA(); }),
          TRADUCE_("Elegir una plantilla"));
    // The supplier's own note number and date exist for kind "R" only and are created together, so
    // a method that finds supplierNote_ set also uses supplierDate_. The tests on them elsewhere
    // count on both being null for the other kinds.
    if (kind == "R") {
        label("FTALBARANPROV", "N. Albarán  prov. :");
        supplierNote_ = field(new ui::KELDORSLE(this), "ODCALBARANPROV", 100);
        label("FTFECHAPROV", "Fecha prov.  :");
        supplierDate_ = dateField(new ui::KELDORSLE(this), "ODCFECHAPROV");
    }
    header->addStretch();
    layout->addLayout(header);

    auto* partyRow = new QHBoxLayout;
    auto* partyCaption = new QLabel(
        platform::toQString(k.issued ? TRADUCE_("Cliente :") : TRADUCE_("Proveedor") + " :"), this);
    partyCaption->setObjectName(QStringLiteral("ODCTITAGENTE"));
    partyRow->addWidget(partyCaption);
    // A masked field of twenty places, typed in capitals as the codes and
    // names it searches are compared.
    partySearch_ = new ui::SLEMIRAENTER(this);
    partySearch_->setObjectName(QStringLiteral("ODCCBUSCARAGENTE"));
    partySearch_->FIELDSPEC(data::C20M());
    partySearch_->setOwnerHooks(this);
    partyRow->addWidget(partySearch_);
    partySearchCodes_ = std::make_unique<parties::CLBUSQUEDACP>(this, k.issued ? "C" : "P");
    auto* codes = button(partyRow, "CONFIGBUSQUEDA", {},
                         [this] { partySearchCodes_->CONFIGURA(partySearch_); });
    codes->setIcon(QIcon(common::BMPMASPQ{}));
    codes->setFixedWidth(28);
    partyButton_ = button(partyRow, "OCCBUSCARAGENTE", {}, [this] { BUSCARAGENTE(); });
    showPicture<common::BMPBUSCAR>(partyButton_);
    partyButton_->setFixedWidth(28);
    partyName_ = new QLabel(this);
    partyName_->setObjectName(QStringLiteral("ODCNOMAGENTE"));
    partyRow->addWidget(partyName_, 1);
    layout->addLayout(partyRow);

    // The codes 113 to 119 stand for F2 to F8, so a click runs exactly what the key runs. The
    // place on screen follows the order of the list, which puts F6 before F5.
    auto* rowButtons = new QHBoxLayout;
    // The row buttons are flat, as the function keys they stand for.
    for (QPushButton* b :
         {button(rowButtons, "OCCF2", TRADUCE_("Subir"), [this] { GRIDTECLACONTROL({}, 113); }),
          button(rowButtons, "OCCF3", TRADUCE_("Bajar"), [this] { GRIDTECLACONTROL({}, 114); }),
          button(rowButtons, "OCCF4", TRADUCE_("Buscar"), [this] { GRIDTECLACONTROL({}, 115); }),
          button(rowButtons, "OCCF6", TRADUCE_("Buscar - Prov"),
                 [this] { GRIDTECLACONTROL({}, 117); }),
          button(rowButtons, "OCCF5", TRADUCE_("Insertar"), [this] { GRIDTECLACONTROL({}, 116); }),
          button(rowButtons, "OCCF7", TRADUCE_("Copiar"), [this] { GRIDTECLACONTROL({}, 118); }),
          button(rowButtons, "OCCF8", TRADUCE_("Borrar"), [this] { GRIDTECLACONTROL({}, 119); })})
        b->setFlat(true);
    auto* updateCaption = new QLabel(platform::toQString(TRADUCE_("Actualizar :")), this);
    rowButtons->addWidget(updateCaption);
    // Both set the update flag of every item line and leave the focus on
    // the lines.
    button(rowButtons, "OCCPONACTTODOS", TRADUCE_("Todos"), [this] {
        PONACTUALIZARARTICULOS(doc_.lines(), true);
        refresh();
        grid_->setFocus();
    });
    button(rowButtons, "OCCPONACTNINGUNO", TRADUCE_("Ninguno"), [this] {
        PONACTUALIZARARTICULOS(doc_.lines(), false);
        refresh();
        grid_->setFocus();
    });
    // The warehouses are looked at once, while the dialog is built; a company without them gets no
    // button, and ALMACEN is then not reachable from here.
    if (!warehouses().empty())
        button(rowButtons, "OCCALMACEN", TRADUCE_("Almacén"), [this] { ALMACEN(); });
    rowButtons->addStretch();
    // The document's coloured mark; CLMARCAEX fills it, or hides it when the
    // kind has no marks.
    auto* mark = new QComboBox(this);
    mark->setObjectName(QStringLiteral("ODCMARCA"));
    mark->setMinimumWidth(110);
    rowButtons->addWidget(mark);
    layout->addLayout(rowButtons);

    auto* lines = new ALBJGRIDE(this, *this);
    lines->reserveKeyCaptions();
    grid_ = lines;
    grid_->setObjectName(QStringLiteral("ODCDLV"));
    grid_->setMinimumSize(760, 300);
    layout->addWidget(grid_, 1);
    // One catalogue is shared by the grid, the print protocol and the column menu. A column is
    // named by its position in it, counted from 1, so the order of the entries must not change
    // while the dialog is open.
    definitions_ =
        std::make_shared<ui::GridDefinitions>(ALBCOLDLV(doc_.lineTypes(), doc_.kindLetter()));
    // The name search: typed into, shows nothing.
    ui::GridDefinition search = ui::gridEditColumn(Symbol("BUSQNOM"), ui::GridKind::Calculated, 12,
                                                   TRADUCE_("Búsqueda"), 2, ui::GridEdit::Text);
    search.DLV_EDICION_VARIOS.fieldSpec = std::make_shared<data::C20M>();
    // Added last, so that the positions of the columns before it stay as they are, and before the
    // loop below, so that its width is turned into pixels with the others. A length of 12 with
    // TAM10X() at 70 gives (840 + 5) / 10 + 3 = 87, the 5 rounding to the nearest pixel.
    definitions_->push_back(std::move(search));
    // Widths in pixels from here on, as the grid adds columns at them.
    for (ui::GridDefinition& d : *definitions_)
        d.DLV_LONGITUD = (d.DLV_LONGITUD * grid_->TAM10X() + 5) / 10 + 3;
    if (ui::VideoCaptions* captions = ui::ListWindowCore::captions())
        captions->TRADDLV(*definitions_, layoutKey());
    std::vector<std::pair<int, int>> shownColumns;
    if (ui::DATOSVIDEO* store = ui::datosVideo())
        shownColumns =
            ui::savedColumns(*definitions_, store->LISTACAMPOS(layoutKey()), grid_->TAM10X());
    // Without a store, or when the saved layout yields no column, the default ones are used.
    // GRIDCONFIGURACION returns at once on a grid without columns, so an empty list here would
    // leave the user no menu to add one.
    if (shownColumns.empty()) shownColumns = defaultColumns(*definitions_);
    // The grid gets a pointer to the document's own line table. Code that changes lines outside
    // the grid has to call refresh afterwards for the screen and the totals to follow.
    grid_->SETUP(&doc_.lines(), definitions_, shownColumns);
    // Typing starts on the type column; F2 to F8 are the row commands.
    grid_->core()
        .SIEDITABLE(true)
        .DIREDICION(2)
        .COLUMNAACTIVA(2)
        .SILINEACOMPLETA(false)
        .ATECLASCONTROL({113, 114, 115, 116, 117, 118, 119});

    auto* totals = new QHBoxLayout;
    // Returns the caption label and the amount label together. IRPF and the final total keep both,
    // since CALCULATOTALES hides or shows the pair; the other three always stay visible and keep
    // only the amount.
    auto total = [this, totals](const char* captionName, const std::string& caption,
                                const char* amountName) {
        auto* box = new QVBoxLayout;
        auto* c = new QLabel(platform::toQString(caption), this);
        c->setObjectName(QString::fromLatin1(captionName));
        c->setAlignment(Qt::AlignCenter);
        c->setStyleSheet(QStringLiteral("background: rgb(0,149,221); color: white;"));
        auto* a = new QLabel(this);
        a->setObjectName(QString::fromLatin1(amountName));
        a->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        a->setMinimumWidth(90);
        box->addWidget(c);
        box->addWidget(a);
        totals->addLayout(box);
        return std::pair{c, a};
    };
    const settings::RPARAMETROS& company = settings::companySettings();
    sum_ = total("ODCTXTSUMA", TRADUCE_("Suma"), "ODCSUMA").second;
    vat_ = total("ODCTXTIVA", company.NOIVA ? company.ETIIVA : TRADUCE_("IVA"), "ODCIVA").second;
    total_ = total("ODCTXTTOTAL", TRADUCE_("Total"), "ODCTOTAL").second;
    irpf_ = total("ODCTXTIRPF", TRADUCE_("IRPF"), "ODCIMPIRPF");
    final_ = total("ODCTXTTOTALFINAL", TRADUCE_("Total final"), "ODCTOTALFINAL");
    totals->addStretch();
    layout->addLayout(totals);

    auto* footer = new QHBoxLayout;
    auto* info = new QGroupBox(platform::toQString(TRADUCE_("Observaciones")), this);
    info->setObjectName(QStringLiteral("ODCINFO"));
    info->setFlat(true);
    info->setStyleSheet(QStringLiteral("QGroupBox::title { color: rgb(0,0,128); }"));
    auto* infoLayout = new QVBoxLayout(info);
    // The notes open in the large editor on a double click.
    notes_ = new ui::MLENOTAS(info);
    notes_->setObjectName(QStringLiteral("ODCNOTAS"));
    notes_->setMaximumHeight(60);
    notes_->setMinimumWidth(260);
    infoLayout->addWidget(notes_);
    footer->addWidget(info, 2);
    // A null links() means that this kind links to no other document. The panel is then not built,
    // and VINCULOSMAS, VINCULOSMENOS and VINCULOSPON return early on the same test. Kind "R" gets
    // the order button only, "F" the quote button only, and any other kind with links gets both.
    if (doc_.links()) {
        auto* panel = new QVBoxLayout;
        const char* title = kind == "R"   ? "Pedidos"
                            : kind == "F" ? "Presupuestos"
                                          : "Presupuestos/pedidos";
        auto* caption = new QLabel(platform::toQString(TRADUCE_(title)), this);
        caption->setObjectName(QStringLiteral("ODCCAPVINCULOS"));
        caption->setAlignment(Qt::AlignCenter);
        caption->setStyleSheet(QStringLiteral("background: rgb(0,69,102); color: white;"));
        panel->addWidget(caption);
        auto* row = new QHBoxLayout;
        if (kind != "F")
            button(row, "OCCVINCULOSPEDIDOMAS", "Ped", [this] {
                VINCULOSMAS(true);
            })->setToolTip(platform::toQString(TRADUCE_("Se añade un pedido a la lista")));
        if (kind != "R")
            button(row, "OCCVINCULOSPRESUPUESTOMAS", "Pres", [this] {
                VINCULOSMAS(false);
            })->setToolTip(platform::toQString(TRADUCE_("Se añade un presupuesto a la lista")));
        QPushButton* remove = button(row, "OCCVINCULOSMENOS", {}, [this] { VINCULOSMENOS(); });
        showPicture<common::BMPMENOS>(remove);
        remove->setFixedWidth(28);
        panel->addLayout(row);
        linkList_ = new QTreeWidget(this);
        linkList_->setObjectName(QStringLiteral("ODCLVVINCULOS"));
        linkList_->setMaximumHeight(60);
        links_ = new ui::JLISTVIEW(linkList_);
        linkList_->setSelectionMode(QAbstractItemView::SingleSelection);
        // The one column "Relación" keeps its fourteen letters and takes the
        // rest of the list's width, so that a document's number reads whole.
        linkList_->header()->setStretchLastSection(true);
        panel->addWidget(linkList_);
        footer->addLayout(panel, 1);
    }
    // A null invoices() means a kind without associated invoices: invoiceList_, invoices_ and
    // invoiceState_ are then not created. The methods that use them test invoices() first, and a
    // new one must do so too.
    if (doc_.invoices()) {
        auto* panel = new QVBoxLayout;
        auto* caption = new QLabel(platform::toQString(TRADUCE_("Facturas asociadas")), this);
        caption->setObjectName(QStringLiteral("ODCCAPFACTURA"));
        caption->setAlignment(Qt::AlignCenter);
        caption->setStyleSheet(QStringLiteral("background: rgb(0,69,102); color: white;"));
        panel->addWidget(caption);
        auto* row = new QHBoxLayout;
        // Add, remove and split key, one above the other beside the list.
        auto* buttons = new QVBoxLayout;
        QPushButton* add = button(buttons, "OCCFACTURAMAS", {}, [this] { FACTURAMAS(); });
        showPicture<common::BMPMAS>(add);
        QPushButton* remove = button(buttons, "OCCFACTURAMENOS", {}, [this] { FACTURAMENOS(); });
        showPicture<common::BMPMENOS>(remove);
        QPushButton* split =
            button(buttons, "OCCFACTURAREPARTO", "R", [this] { FACTURAREPARTO(); });
        split->setFont(QFont(QStringLiteral("Microsoft Sans Serif"), 8, QFont::Bold));
        for (QPushButton* b : {add, remove, split}) b->setFixedWidth(28);
        buttons->addStretch();
        row->addLayout(buttons);
        invoiceList_ = new QTreeWidget(this);
        invoiceList_->setObjectName(QStringLiteral("ODCLVFACTURAS"));
        invoiceList_->setMaximumHeight(60);
        invoices_ = new ui::JLISTVIEW(invoiceList_);
        invoiceList_->setSelectionMode(QAbstractItemView::SingleSelection);
        QObject::connect(invoiceList_, &QTreeWidget::itemDoubleClicked, this,
                         [this] { FACTURAREPARTO(); });
        row->addWidget(invoiceList_, 1);
        panel->addLayout(row);
        invoiceState_ = new QLabel(this);
        invoiceState_->setObjectName(QStringLiteral("ODCESTADOFACT"));
        invoiceState_->setAlignment(Qt::AlignCenter);
        panel->addWidget(invoiceState_);
        footer->addLayout(panel, 1);
    }
    layout->addLayout(footer);
    if (invoicing::SIINFOADICIONAL(k.headerTable)) {
        info_ = new invoicing::VEINFOADICIONAL(this);
        tabs_->insertTab(1, info_, platform::toQString(TRADUCE_("+ Datos")));
        info_->SETUP(invoicing::CTIPOINFOADICIONAL(k.headerTable), doc_.number());
        // The page is compared rather than its index, so the handler still finds the additional
        // data if another tab is put in before it.
        QObject::connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
            if (tabs_->widget(index) == info_) info_->ACTIVAGRID();
        });
    }
    tabs_->setCurrentIndex(0);

    // The numbering is told its table and its controls first, then whether the document is new or
    // old, and only the later PONCONTROLES is given the date to show. A new document starts from
    // an empty number and its own date.
    data::JSERVER& headers = data::companyTable<data::JSERVER>(k.headerTable);
    numbering_.INIT(this, k.headerTable, &headers, data::orders::documentos::kCnumero);
    numbering_.CONTROLES(this);
    if (record == 0) {
        numbering_.NUEVO("", doc_.date);
    } else {
        // The header table must stand on the document's record first: neither ANTIGUO nor the
        // CLMARCAEX built below is told which record it works on.
        headers.GOTO(record);
        numbering_.ANTIGUO();
    }
    mark_ = std::make_unique<accounting::CLMARCAEX>(this, k.headerTable, record == 0, &headers);
    date_->VALUE__(Value(doc_.date));
    // Set along with the field, so that a user who enters the date and leaves it unchanged does
    // not start a renumbering.
    numberedDate_ = doc_.date;
    numbering_.PONCONTROLES(doc_.date, {});
    notes_->setPlainText(platform::toQString(doc_.notes));
    if (supplierNote_) {
        supplierNote_->VALUE__(Value(doc_.supplierNote));
        supplierDate_->VALUE__(Value(doc_.supplierDate));
    }
    if (party > 0) FIJAAGENTE(party);
    showParty();
    FACTURASPON();
    VINCULOSPON();

    auto text = [](const QLabel* label) { return platform::fromQString(label->text()); };
    // Printing reads the dialog through these callbacks when it needs a value, so the date, the
    // number and the amounts come out as they stand on screen. That is why IMPRIMIR, FORMATO and
    // ETIQUETAS run CALCULATOTALES beforehand.
    DocumentPrintProtocol::Window window;
    window.dateText = [this] { return qtext(date_); };
    window.numberText = [this] { return typed(number_); };
    window.sumText = [this, text] { return text(sum_); };
    window.vatText = [this, text] { return text(vat_); };
    window.totalText = [this, text] { return text(total_); };
    window.finalText = [this, text] { return text(final_.second); };
    window.notes = [this] { return platform::fromQString(notes_->toPlainText()); };
    // COLUMNA reads the row on which the line table stands, so the table has to be moved to the
    // wanted row before a cell is asked for.
    window.cell = [this](const std::string& field) { return COLUMNA(Symbol(field)).asString(); };
    // Worked out on each call, since one protocol serves both sets of formats: "ER" while labels
    // are switched on, otherwise "A" and the kind, such as "AE" for kind "E". It reads protocol_,
    // so it must not be called before the assignment below has finished.
    window.formatKind = [this, kind] {
        return protocol_->labels() ? std::string("ER") : "A" + kind;
    };
    if (info_) {
        window.additionalVariables = [table = k.headerTable](auto& list) {
            FMLISTAVARIABLESIA(invoicing::CTIPOINFOADICIONAL(table), list);
        };
        window.additional = [this](const std::string& letter) { return info_->FMVARIABLE(letter); };
    }
    window.owner = this;
    protocol_ = std::make_unique<DocumentPrintProtocol>(doc_, *definitions_, std::move(window));
    // Both format sets are given the same protocol. Its labels switch tells for which of them it
    // is printing, so each way into printing has to set the switch first.
    formats_ = printing::createFormats("A" + kind, "ALB" + kind, this, *protocol_);
    if (kind == "R") labelFormats_ = printing::createFormats("ER", "ALB" + kind, this, *protocol_);
    PANTALLAREHACERANCHO();
    // Comes after the whole layout is built, because the height it works out starts from the
    // dialog's size hint. It changes the height and keeps the width set by the call before it.
    CAMBIANUMAPUNTES();
    // F1: the help page of the kind's editor.
    auto* help = new QAction(this);
    help->setObjectName(QStringLiteral("AYUDA"));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    addAction(help);
    QObject::connect(help, &QAction::triggered, this,
                     [this] { core::LANZAAYUDA(doc_.kind().helpKey); });
    // The dialog's place on the screen is kept under "E" and the number of
    // its header table.
    if (ui::DATOSVIDEO* store = ui::datosVideo()) {
        // Header table 7 gives "E07". A key that is not empty also records that a sequence was
        // pushed and still has to be popped, which leaveSequence does exactly once.
        windowKey_ = "E" + runtime::padl(std::to_string(k.headerTable), 2, '0');
        store->PUSHSECUENCIA(windowKey_);
    }
}

// Refills the list from the document and selects the row `select`, counted from 1. After row 3 of
// three is removed, FACTURAMENOS asks for 3 again, the count is now 2 and no row is selected;
// after row 1 is removed, the former second row is selected. The state text below the list is
// renewed as well.
void VEALBARANES::FACTURASPON(int select) {
    DocumentInvoices* invoices = doc_.invoices();
    if (!invoices) return;
    const int table = doc_.kindLetter() == "E" ? data::kEmitidas : data::kRecibidas;
    // "Factura" 10 characters wide, "Rep" 4 and centred; the first call
    // builds the columns, later ones only empty the list.
    const int character = invoiceList_->fontMetrics().averageCharWidth();
    invoices_->CABECERAS({{core::TRADUCE_("Factura"), 10 * character + 12},
                          {core::TRADUCE_("Rep"), 4 * character + 12, 2}});
    const int count = int(invoices->AFACTURAS().size());
    // The row asked for; none when it is past the end (after the last one
    // was removed), so that "R" then acts on the first.
    const int chosen = select >= 1 && select <= count ? select : 0;
    for (const runtime::Array& row : invoices->AFACTURAS()) {
        // The split_row constants count from 1 and the row array from 0, hence the - 1 here and
        // below.
        const std::string number = std::string(
            runtime::alltrim(PLANTFACTURA(table, 1, row[split_row::kFactura - 1].asNumber())));
        invoices_->NUEVOREGISTRO(
            runtime::Array{Value(number), Value(row[split_row::kReparto - 1].asString())});
    }
    invoices_->SELECCIONA(chosen);
    invoiceState_->setText(platform::toQString(invoices->FACTURASESTADO(doc_.lines())));
}

// Returns the number of the chosen invoice, or 0 when none was chosen. The document must already
// have a party, because party()[1] is read without a test; FACTURAMAS makes sure of it with
// SINAGENTE.
double VEALBARANES::choosePartyInvoice() {
    const bool issued = doc_.kind().issued;
    const int number = issued ? data::kEmitidas : data::kRecibidas;
    data::JSERVER& invoices = data::companyTable<data::JSERVER>(number);
    data::MARCAPOSICION position(&invoices);
    const double party = doc_.party()[1].asNumber();
    const char* field = issued ? "CLIENTE" : "PROVEEDOR";
    // The party's invoices by date, the latest last; a typed test, the
    // table's own filter and order back when the list closes.
    invoices.PONORDEN(issued ? data::orders::emitidas::kFecha : data::orders::recibidas::kFecha);
    // The function does the filtering; the text beside it states the same condition with the
    // field's name and the trimmed number. The field and the party are captured by value, so the
    // filter does not depend on this method's variables.
    invoices.SETFILTER(
        [field, party](dbf::DBSERVER& t) { return t.FIELDGET(field).asNumber() == party; },
        std::string(field) + "=" + std::string(runtime::alltrim(runtime::str(party))));
    invoices.GOBOTTOM();
    core::GR_LIMPIA();
    if (issued) {
        invoicing::EDICIONEMITIDAS(this, false, false, dynamic_cast<data::FEMITIDAS*>(&invoices),
                                   0);
    } else {
        invoicing::EDICIONRECIBIDAS(this, false, false, dynamic_cast<data::FRECIBIDAS*>(&invoices),
                                    0);
    }
    const std::optional<double> chosen = invoicing::chosenInvoice(number);
    position.RECUPERA();
    return chosen.value_or(0);
}

// Answers true when there is still no party, so callers read it as a reason to stop. It is more
// than a test: with no party it opens the chooser, and it answers false if the user picks one
// there.
bool VEALBARANES::SINAGENTE() {
    if (!doc_.hasParty()) BUSCARAGENTE();
    return !doc_.hasParty();
}

// False means that the step could not start: no invoices for this kind, no party, or no key for
// the new invoice. Leaving the chooser without an invoice still gives true and only redraws the
// list.
bool VEALBARANES::FACTURAMAS() {
    DocumentInvoices* invoices = doc_.invoices();
    if (!invoices || SINAGENTE()) return false;
    const std::optional<std::string> key = invoices->keyForNewInvoice(doc_.lines());
    if (!key) return false;
    const double invoice = choosePartyInvoice();
    // The invoice added is the one selected, for "R" to act on it.
    const int added = invoice > 0 ? invoices->addInvoice(invoice, *key) : 0;
    // The selection is read while the argument is worked out, before FACTURASPON empties the list;
    // read later, the old selection would be lost.
    FACTURASPON(added > 0 ? added : invoices_->UNSELECCIONADO());
    return true;
}

// Two letters are in play: the link letter is stored with the document, the source letter says
// which documents to list. A link of "Q" therefore opens the list of kind "P" but is stored as
// "Q".
void VEALBARANES::VINCULOSMAS(bool order) {
    DocumentLinks* links = doc_.links();
    if (!links || SINAGENTE()) return;
    const std::string link = order ? links->orderLinkKind() : links->quoteLinkKind();
    // Quotes link as "P" from a note and "Q" from a customer order.
    const std::string source = link == "Q" ? "P" : link;
    const double origin = chooseLinkedDocument(source);
    if (origin <= 0) return;
    links->VINCULOSMAS(link, origin);
    VINCULOSPON();
    // The linked document's lines are offered at once; a no keeps the link.
    if (core::PREGUNTA(core::TRADUCE_("¿ Copiamos sus apuntes ?")))
        copyDocument(source, origin, true);
    // The chooser's result is still in the result array at this point. It is cleared after either
    // answer, so that it is not taken for a result of this dialog.
    core::GR_LIMPIA();
}

// Returns the number of the chosen document, or 0 when none was chosen or its record cannot be
// reached. It needs a party, as choosePartyInvoice does, and leaves clearing the result array to
// its caller.
double VEALBARANES::chooseLinkedDocument(const std::string& kind) {
    const DocumentKind& origin = documentKind(kind);
    data::JSERVER& table = data::companyTable<data::JSERVER>(origin.headerTable);
    data::MARCAPOSICION position(&table);
    const std::string field = origin.partyField;
    const double party = doc_.party()[1].asNumber();
    // The party's documents only, by a typed test; the table gets its own
    // filter back when the list closes.
    table.SETFILTER(
        [field, party](dbf::DBSERVER& t) { return t.FIELDGET(field).asNumber() == party; },
        runtime::lower(field) + "=" + std::string(runtime::alltrim(runtime::str(party))));
    table.GOTOP();
    core::GR_LIMPIA();
    EDICIONALBFACT(this, kind, DocumentListMode::Choose, &table);
    double number = 0;
    // The number has to be read while the table stands on the chosen record; RECUPERA below moves
    // it back to where it was.
    if (const std::uint32_t record = firstChosenDocument(); record != 0 && table.GOTO(record))
        number = table.FIELDGET("NUMERO").asNumber();
    position.RECUPERA();
    return number;
}

// Removes the selected link and does nothing without a selection. With three links, removing the
// second selects the former third, now at position 2; removing the last one leaves nothing
// selected.
void VEALBARANES::VINCULOSMENOS() {
    DocumentLinks* links = doc_.links();
    const int n = links_ ? links_->UNSELECCIONADO() : 0;
    if (!links || n < 1) return;
    links->VINCULOSMENOS(n);
    // The link that moves up into the removed one's place is selected.
    VINCULOSPON(n);
}

void VEALBARANES::VINCULOSPON(int select) {
    DocumentLinks* links = doc_.links();
    if (!links) return;
    const int character = linkList_->fontMetrics().averageCharWidth();
    links_->CABECERAS({{core::TRADUCE_("Relación"), 14 * character + 12}});
    const std::vector<std::string> rows = links->VINCULOSPON();
    for (const std::string& row : rows) links_->NUEVOREGISTRO(runtime::Array{Value(row)});
    links_->SELECCIONA(select >= 1 && select <= int(rows.size()) ? select : 0);
}

// Needs a selected row, unlike FACTURAREPARTO, which falls back on the first one: removing must
// not guess which invoice was meant.
void VEALBARANES::FACTURAMENOS() {
    DocumentInvoices* invoices = doc_.invoices();
    const int n = invoices_ ? invoices_->UNSELECCIONADO() : 0;
    if (!invoices || n < 1) return;
    invoices->FACTURAMENOS(n);
    FACTURASPON(n);
}

void VEALBARANES::FACTURAREPARTO() {
    DocumentInvoices* invoices = doc_.invoices();
    if (!invoices) return;
    // With no row selected UNSELECCIONADO gives 0, which is raised to 1, the first invoice.
    const int n = std::max(invoices_->UNSELECCIONADO(), 1);
    if (!invoices->FACTURAREPARTO(n, doc_.lines())) return;
    FACTURASPON(n);
    invoiceList_->setFocus();
}

// The labels switch may still be on from the labels menu, so it is turned off before anything
// else. DATOSCORREOPON comes before the totals because it also commits the cell being typed, and
// its amount would otherwise be missing from the printed sums.
void VEALBARANES::IMPRIMIR() {
    protocol_->setLabels(false);
    std::optional<MailData> mail;
    if (!DATOSCORREOPON(mail)) return;
    CALCULATOTALES();
    formats_->PORDEFECTOIMPRIME(printName());
}

std::string VEALBARANES::printName() {
    return std::string(doc_.kind().printPrefix) + "_" + typed(number_);
}

// Only opens the menu. The entry chosen comes back through TOOLS to FORMATO, which commits the
// open cell and recalculates the totals just before printing.
void VEALBARANES::FORMATOS() {
    protocol_->setLabels(false);
    formats_->chooseFromMenu(true, [this](int command) { TOOLS(command); });
}

void VEALBARANES::FORMATO(printing::CLFORMATOS& formats, int command) {
    std::optional<MailData> mail;
    if (!DATOSCORREOPON(mail)) return;
    CALCULATOTALES();
    formats.MENUEJECUTA(command, printName());
}

// False stops the printing. Kinds "E", "P" and "C" need a party, the supplier's mail data being
// taken for "C" and the customer's for the other two; a user who leaves the chooser without a
// party cancels the print. The remaining kinds pass without mail data and without a party. The
// open cell is committed for every kind.
bool VEALBARANES::DATOSCORREOPON(std::optional<MailData>& mail) {
    grid_->commitEdit();
    // The mail settings the company's settings page writes for each kind.
    const std::string& kind = doc_.kindLetter();
    const char* prefix = kind == "E"   ? "ALBE"
                         : kind == "P" ? "PREE"
                         : kind == "C" ? "PEDE"
                                       : nullptr;
    if (!prefix) return true;
    if (SINAGENTE()) return false;
    const double party = doc_.party()[1].asNumber();
    mail.emplace(kind == "C" ? parties::MAILPROVEEDOR(party) : parties::MAILCLIENTE(party), prefix,
                 typed(number_), qtext(date_));
    return true;
}

// The labels switch stays on after the menu closes. TOOLS relies on it to send the chosen entry to
// labelFormats_ and not to the document's formats, until IMPRIMIR or FORMATOS turns it off.
void VEALBARANES::ETIQUETAS() {
    if (!labelFormats_) return;
    grid_->commitEdit();
    CALCULATOTALES();
    protocol_->setLabels(true);
    labelFormats_->chooseFromMenu(true, [this](int command) { TOOLS(command); });
}

void VEALBARANES::COPIAMENU() {
    using core::TRADUCE_;
    constexpr int kFirstCommand = 5001;
    const runtime::Array items{Value(TRADUCE_("De un albarán emitido")),
                               Value("%" + TRADUCE_("De un albarán recibido")),
                               Value("%" + TRADUCE_("De un presupuesto")),
                               Value("%" + TRADUCE_("De un pedido a un proveedor")),
                               Value("%" + TRADUCE_("De un pedido de un cliente"))};
    // Must stay in the order of the menu entries above. The third entry returns 5003, and 5003 -
    // 5001 = 2 picks "P", the quote; a result outside 5001 to 5005 copies nothing.
    static constexpr const char* kSources[] = {"E", "R", "P", "C", "F"};
    const int chosen = common::LANZAMENU(this, items, kFirstCommand) - kFirstCommand;
    if (chosen >= 0 && chosen < 5) COPIAR(kSources[chosen]);
}

// The result array is cleared before the list opens, so that an older result is not read as a
// choice when the user cancels. The header table is moved only to read the document's number and
// is put back before the copy begins.
void VEALBARANES::COPIAR(const std::string& source) {
    core::GR_LIMPIA();
    EDICIONALBFACT(this, source, DocumentListMode::Choose);
    const std::uint32_t record = firstChosenDocument();
    core::GR_LIMPIA();
    if (record == 0) return;
    data::JSERVER& headers = data::companyTable<data::JSERVER>(documentKind(source).headerTable);
    data::MARCAPOSICION position(&headers);
    headers.GOTO(record);
    const double number = headers.FIELDGET("NUMERO").asNumber();
    position.RECUPERA();
    copyDocument(source, number, false);
}

// The header is read first because the notes field is filled again from the document afterwards:
// notes typed but not yet read would be overwritten. When COPIA refuses, nothing on screen changes
// and the additional data is not copied.
void VEALBARANES::copyDocument(const std::string& source, double number, bool direct) {
    readHeader();
    if (!doc_.COPIA(source, number, direct, partyFixed_, shown())) return;
    COPIAINFOADICIONAL(copySourceTable(source), number);
    notes_->setPlainText(platform::toQString(doc_.notes));
    showParty();
    FACTURASPON();
    refresh();
}

void VEALBARANES::COPIAINFOADICIONAL(int table, double number) {
    if (info_) info_->COPIAOTRO(invoicing::CTIPOINFOADICIONAL(table), number);
}

void VEALBARANES::JUSTIFICANTES() { invoicing::JUSTIFICANTESMENU(this, attachments_); }

// The open cell is committed first, so that the price update works on what the user has typed. Any
// answer other than 1, the single entry, leaves the prices alone.
void VEALBARANES::OTROSMENU() {
    grid_->commitEdit();
    if (ui::ALTLISTASIMPLE(
            this, {core::TRADUCE_("Actualizar precios de artículos de todos los apuntes")}, 0) != 1)
        return;
    if (doc_.ACTUALIZARPRECIOS(shown())) refresh();
}

// With a proposal of 120 still untouched, a new date makes BUSCAULTIMO look for a number again; if
// the user has typed 500, the number no longer equals the proposal and stays. An empty date starts
// no search but is still noted in numberedDate_, and the controls are redrawn in every case.
void VEALBARANES::PONCNUMERO() {
    const runtime::Date date = numberedDate_ = date_->dateValue();
    // A new document's proposal follows its date: each series counts from 1
    // again every year, and a number proposed for another year's date would
    // not be the one the save keeps. A number the user set stays.
    if (numbering_.nuevo() && numbering_.CTIPONUM != "9" &&
        numbering_.NCNUMERO == numbering_.propuesto() && !date.empty())
        numbering_.BUSCAULTIMO(date);
    numbering_.PONCONTROLES(date, {});
}

void VEALBARANES::CAMBIARNUMERACION() {
    numbering_.BOTON(date_->dateValue(), {});
    PONCNUMERO();
}

void VEALBARANES::ELEGIRPLANTILLA() {
    if (numbering_.ELEGIRPLANTILLA(date_->dateValue())) PONCNUMERO();
}

// An empty value tells that nothing was chosen. For the VAT choice both -2 and 0 become empty,
// while -1 is passed on as a real answer. The operation choice returns two values together, the
// number and the account.
Value VEALBARANES::GRIDOPERACION(Symbol operation, Symbol, int) {
    if (operation == Symbol("EDITAIVA")) {
        const int chosen = doc_.engine().ELIGEIVA(this);
        // -2: closed without a choice; -1: the amount stays out of the base.
        return chosen == -2 || chosen == 0 ? Value() : Value(double(chosen));
    }
    if (operation == Symbol("EDITAOPERACION")) {
        const std::optional<OperationChoice> chosen = doc_.engine().ELIGEOPERACION(this);
        if (!chosen) return {};
        return Value::array({Value(double(chosen->number)), Value(chosen->account)});
    }
    return {};
}

// Covers a dialog destroyed without having been closed, as when EDITA1ALBARAN refuses a document
// that is too long. The sequence is popped without recording the window's place.
VEALBARANES::~VEALBARANES() { leaveSequence(false); }

// Clearing the key makes a second call harmless: done() records and pops, and the destructor then
// finds nothing to do. The window is recorded before the pop, while its sequence is still the
// current one.
void VEALBARANES::leaveSequence(bool record) {
    if (windowKey_.empty()) return;
    if (ui::DATOSVIDEO* store = ui::datosVideo()) {
        if (record) store->AGREGAVENTANA(this);
        store->POPSECUENCIA(windowKey_);
    }
    windowKey_.clear();
}

std::string VEALBARANES::numberText() { return typed(number_); }

// The read-only state set here also steers the keyboard: PULSADOENTER skips a number that cannot
// be edited and goes straight on to the party or the lines.
void VEALBARANES::showNumber(const std::string& text, bool editable) {
    number_->VALUE__(Value(text));
    number_->setReadOnly(!editable);
}

void VEALBARANES::showSeriesName(const std::string& name) {
    series_->setText(platform::toQString(name));
}

// Header table 7 gives "G07". Columns, widths and header captions are read and saved under this
// one key, so changing how it is built would leave existing layouts unfound.
std::string VEALBARANES::layoutKey() const {
    return "G" + runtime::padl(std::to_string(doc_.kind().headerTable), 2, '0');
}

void VEALBARANES::COMANDO(int command) {
    if (command == kAceptar) {
        // ACEPTAR has already dealt with the failure when it returns false, and the dialog either
        // stays open or has been rejected there. The message below needs saved_, which only a
        // completed save fills.
        if (!ACEPTAR()) return;
        core::MENSAJE(documentSavedText(doc_.kindLetter(), saved_));
        accept();
    } else if (command == kCancelar) {
        reject();
    } else if (command == kJustificantes) {
        JUSTIFICANTES();
    } else {
        TOOLS(command);
    }
}

void VEALBARANES::TOOLS(int command) {
    constexpr int kFirstGridOption = 4951;
    constexpr int kLastGridOption = 4999;
    if (command >= kFirstGridOption && command <= kLastGridOption) {
        // Options count from 1: command 4951 is option 1 and 4953 is option 3. Option 0 is kept
        // for the toolbar's command 14, which opens the menu.
        GRIDCONFIGURACION(command - (kFirstGridOption - 1));
        return;
    }
    // The entries of the formats menu last opened: the labels' or the
    // document's.
    constexpr int kFirstFormatEntry = 202;
    constexpr int kLastFormatEntry = 1200;
    if (command >= kFirstFormatEntry && command <= kLastFormatEntry) {
        FORMATO(protocol_->labels() && labelFormats_ ? *labelFormats_ : *formats_, command);
        return;
    }
    switch (command) {
        case 200:
            IMPRIMIR();
            break;
        case 201:
            FORMATOS();
            break;
        case 14:
            GRIDCONFIGURACION(0);
            break;
        case 16:
            COPIAMENU();
            break;
        case 17:
            ETIQUETAS();
            break;
        case 19:
            OTROSMENU();
            break;
        default:
            break;
    }
}

// Option 0 shows the menu and then calls this method again with the entry chosen. The toolbar and
// the formats menu, by way of TOOLS, end up in the same code.
void VEALBARANES::GRIDCONFIGURACION(int option) {
    using core::TRADUCE_;
    ui::GridCore& grid = grid_->core();
    if (grid.ACOLUMNASN().empty()) return;
    constexpr int kFirstCommand = 4951;
    const bool automatic = ui::ListWindowCore::defaults().SIGRABARAUTOMATICO;
    if (option == 0) {
        runtime::Array items{Value(TRADUCE_("Poner la configuración por defecto")),
                             Value("%" + TRADUCE_("Cambiar los rótulos de las cabeceras"))};
        if (!automatic) items.emplace_back("%" + TRADUCE_("Guardar la posición actual"));
        runtime::Array columns{Value("%" + TRADUCE_("Columnas"))};
        const std::vector<int> shown = grid.ACOLUMNASN();
        for (std::size_t i = 0; i < definitions_->size(); ++i) {
            // The grid lists its columns by catalogue position counted from 1, hence the + 1.
            // Columns on show get a leading "=" in the menu.
            const bool visible = std::find(shown.begin(), shown.end(), int(i) + 1) != shown.end();
            columns.emplace_back((visible ? "=" : "") + (*definitions_)[i].DLV_ROTULO);
        }
        items.emplace_back(Value::array(std::move(columns)));
        const int chosen = common::LANZAMENU(this, items, kFirstCommand);
        if (chosen >= kFirstCommand) GRIDCONFIGURACION(chosen - (kFirstCommand - 1));
        return;
    }
    if (option == 1) {
        PANTALLACOLDEFECTO();
        return;
    }
    if (option == 2) {
        ui::VideoCaptions* captions = ui::ListWindowCore::captions();
        if (captions && ui::TRADEDITA(this, *captions, *definitions_, layoutKey()))
            grid.RELEECABECERAS();
        return;
    }
    if (option == 3 && !automatic) {
        ui::saveGridLayout(this, grid, layoutKey());
        return;
    }
    // Takes away the fixed entries before the columns: two when layouts are saved automatically,
    // three when the save entry is there too. Option 5 is thus column 3 in the first case and
    // column 2 in the second. Adding a fixed entry to the menu means changing these numbers.
    const int column = option - (automatic ? 2 : 3);
    if (column < 1 || column > static_cast<int>(definitions_->size())) return;
    const std::vector<int> shown = grid.ACOLUMNASN();
    if (std::find(shown.begin(), shown.end(), column) == shown.end()) {
        grid.NUEVACOLUMNA(column);
    } else if (shown.size() > 1) {
        // The last column left is not removed. Without any column the test at the top of this
        // method would return at once, and the user could not bring one back.
        grid.BORRACOLUMNA(column);
    }
    refresh();
}

void VEALBARANES::PANTALLACOLDEFECTO() {
    grid_->core().PONERCOLUMNAS(defaultColumns(*definitions_));
    PANTALLAREHACERANCHO();
    refresh();
}

// Fits the dialog to the grid. A grid 700 wide with a border of 4 asks for 700 + 8 + 5 = 713 and
// is raised to 788; one of 1900 on a screen of 1280 is cut to 1280. The minimum is not applied on
// a screen of 788 or narrower, where it would not leave the window inside.
void VEALBARANES::PANTALLAREHACERANCHO() {
    constexpr int kMinimumWidth = 788;
    const ui::DATOSVIDEO* store = ui::datosVideo();
    const int border = store ? store->BORDEX : 4;
    int screen = store ? store->MAXCLX : 0;
    if (screen <= 0)
        screen = this->screen() ? this->screen()->availableGeometry().width() : kMinimumWidth;
    int width = std::min(grid_->core().ANCHURA() + 2 * border + 5, screen);
    if (width < kMinimumWidth && kMinimumWidth < screen) width = kMinimumWidth;
    resize(width, height());
}

// With SIMAXALBARANES off, the grid is given room for a set number of lines: 10 lines of 20 under
// a header of 22 need 200 + 22 + 8 = 230. With it on, the grid is stretched to the height the
// screen allows.
void VEALBARANES::CAMBIANUMAPUNTES() {
    const settings::RPARGEN& program = settings::programSettings();
    const ui::GridCore& grid = grid_->core();
    if (!program.SIMAXALBARANES) {
        grid_->setMinimumHeight(static_cast<int>(program.NUMLINEASALBARAN) * grid.ALTURAREG() +
                                grid.ALTURACAB() + 8);
        return;
    }
    const ui::DATOSVIDEO* store = ui::datosVideo();
    int screenHeight = store ? store->MAXCLY : 0;
    if (screenHeight <= 0 && screen()) screenHeight = screen()->availableGeometry().height();
    const int designed = grid_->minimumHeight();
    const int dialog = std::max(height(), sizeHint().height());
    // The work area holds the whole window, its frame included.
    const int stretched = stretchedGridHeight(
        designed, screenHeight, dialog + ui::frameExtraHeight(this), grid.ALTURAREG());
    grid_->setMinimumHeight(stretched);
    // The dialog grows by exactly what the grid gained: a grid going from 300 to 480 takes a
    // dialog of 620 to 800, so the fields above and below keep their room.
    resize(width(), dialog + stretched - designed);
}

// Accepting and rejecting both pass through here, so with automatic saving the column layout is
// kept even when the document is cancelled. Layout and place are stored before the base class
// closes the window.
void VEALBARANES::done(int result) {
    if (ui::ListWindowCore::defaults().SIGRABARAUTOMATICO)
        ui::saveGridLayout(this, grid_->core(), layoutKey());
    leaveSequence(true);
    QDialog::done(result);
}

void VEALBARANES::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window can be shown more than once, for instance when it is restored after being
    // minimized. placed_ lets the stored place apply only the first time, so a window the user has
    // moved is not thrown back.
    if (!placed_ && !windowKey_.empty()) {
        placed_ = true;
        if (ui::DATOSVIDEO* store = ui::datosVideo()) store->SITUAORIGEN(this);
    }
    grid_->SETUPSIZE();
    refresh();
}

void VEALBARANES::keyPressEvent(QKeyEvent* event) {
    // Enter moves between the header fields (they act on it themselves): it
    // never presses "Aceptar".
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Escape is swallowed as well on the first tab, where it would otherwise close the dialog and
    // lose the lines typed. From another tab it reaches QDialog, which rejects.
    if (enter || (event->key() == Qt::Key_Escape && tabs_->currentIndex() == 0)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void VEALBARANES::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The constructor already resizes the dialog before it is shown; the grid is fitted then by
    // showEvent.
    if (isVisible()) grid_->SETUPSIZE();
}

void VEALBARANES::refresh() {
    CALCULATOTALES();
    grid_->core().REFRESH(2);
    grid_->update();
}

// The total is base plus VAT, so 100 and 21 show 121, with IRPF left out of it; the final amount
// comes ready from the document. IRPF is hidden when it is zero and the final total when the
// document has none. The invoice state depends on the line amounts too, so it is renewed here.
void VEALBARANES::CALCULATOTALES() {
    const CommercialDocument::Totals t = doc_.CALCULATOTALES();
    auto show = [](QLabel* label, double amount) {
        label->setText(platform::toQString(common::PNUMERO(amount) + " "));
    };
    show(sum_, t.base);
    show(vat_, t.vat);
    show(total_, t.base + t.vat);
    show(irpf_.second, t.irpf);
    show(final_.second, t.final);
    const bool irpf = common::NOCERO3(t.irpf);
    irpf_.first->setVisible(irpf);
    irpf_.second->setVisible(irpf);
    final_.first->setVisible(t.hasFinal);
    final_.second->setVisible(t.hasFinal);
    if (const DocumentInvoices* invoices = doc_.invoices())
        invoiceState_->setText(platform::toQString(invoices->FACTURASESTADO(doc_.lines())));
}

void VEALBARANES::showParty() { partyName_->setText(platform::toQString(doc_.partyName())); }

// Tells the document which quantity, price and discount columns the user has on screen. It is
// asked afresh for each operation, because the column menu can change the answer while the dialog
// is open.
LineColumns VEALBARANES::shown() const {
    const ui::GridCore& grid = grid_->core();
    const auto has = [&grid](const char* field) { return grid.SIESTACAMPO(Symbol(field)); };
    return {has("CANTIDAD"), has("PRECIO"), {has("DCTO1"), has("DCTO2"), has("DCTO3")}};
}

void VEALBARANES::afterNumber() {
    if (partyFixed_) {
        grid_->setFocus();
    } else {
        partySearch_->setFocus();
    }
}

// Nothing in the dialog undoes this. Besides locking the search, partyFixed_ is handed to COPIA
// when another document is copied, and makes Enter in the number go directly to the lines.
void VEALBARANES::FIJAAGENTE(double party) {
    doc_.PONAGENTE(party);
    partyFixed_ = true;
    partyButton_->hide();
    partySearch_->setEnabled(false);
    showParty();
}

// True only when a party was really set, which is what PULSADOENTER waits for before moving to the
// lines. The search field is emptied before the search, so the text is gone even when nothing is
// found. An empty field searches nothing.
bool VEALBARANES::CBUSCARAGENTE() {
    const std::string text = std::string(runtime::alltrim(partySearch_->TEXTVALUE()));
    if (text.empty()) return false;
    partySearch_->TEXTVALUE({});
    const runtime::Array found = doc_.kind().issued
                                     ? partySearchCodes_->BUSCACLIENTES(partySearch_, text)
                                     : partySearchCodes_->BUSCAPROVEEDORES(partySearch_, text);
    if (found.size() < 2 || !doc_.PONAGENTE(found[1].asNumber())) return false;
    showParty();
    return true;
}

// Cancelling keeps the party the document had. The focus goes to the lines either way, also when
// the call came from SINAGENTE.
void VEALBARANES::BUSCARAGENTE() {
    // The list opens on the document's party, when it has one.
    const int current = doc_.hasParty() ? static_cast<int>(doc_.party()[0].asNumber()) : 0;
    const std::optional<runtime::Array> chosen =
        doc_.kind().issued ? invoicing::chooseCustomerRecord(this, current)
                           : invoicing::chooseSupplier(this, current);
    if (chosen && doc_.PONAGENTE((*chosen)[1].asNumber())) showParty();
    grid_->setFocus();
}

// Gives the text of one column for the row on which the line table stands. Columns with a rule of
// their own are answered by name; whatever reaches the end is read as a number, so a new text
// column must be handled before that point.
Value VEALBARANES::COLUMNA(Symbol field) {
    ui::JTABLA& t = doc_.lines();
    const std::string f = field.name();
    auto number = [&t](const char* name) { return t.FIELDGET(Value(name)).asNumber(); };
    const std::string type = t.FIELDGET(Value("TIPO")).asString();
    CALCULAFACT& engine = doc_.engine();
    const double percent = engine.PORCENTAJEIVA(static_cast<int>(number("TIVA")));
    // A stored VAT-included price wins; otherwise it is derived from the net one. PRECIO 10 at 21
    // percent gives 10 * 121 / 100 = 12.10, while a PVENTAIVA of 12 is used as it is.
    const double vatPrice = common::ESPOSITIVO3(number("PVENTAIVA"))
                                ? number("PVENTAIVA")
                                : number("PRECIO") * (100 + percent) / 100;
    if (f == "RECNO")
        return Value(runtime::alltrim(type).empty() ? std::string() : std::to_string(t.RECNO()));
    if (f == "TIPO") {
        const std::string caption = doc_.lineTypeCaption(type);
        return Value(caption.empty() ? type : caption);
    }
    if (f == "ALMACEN")
        return Value(type == "0" ? warehouseName(t.FIELDGET(Value(f)).asString()) : std::string());
    if (f == "IVA") return Value(engine.ETIQUETAIVA(static_cast<int>(number("TIVA"))));
    if (f == "OPERACION")
        return Value(number("TIPOOP") != 0
                         ? engine.ETIQUETAOPERACION(static_cast<int>(number("TIPOOP")))
                         : std::string(runtime::rtrim(t.FIELDGET(Value("CUENTA")).asString())));
    // Price times quantity before discounts. IMPCONIVA below starts from the VAT-included price
    // instead and takes off the three discounts: 12.10 times 2 is 24.20 before they apply.
    if (f == "PXQ") return Value(common::PNUMERO(number("PRECIO") * number("CANTIDAD")));
    if (f == "IMPCONIVA")
        return Value(common::PNUMERO(
            DESCUENTAPRECIO(vatPrice * number("CANTIDAD"),
                            SUMA3DCTOS(number("DCTO1"), number("DCTO2"), number("DCTO3")))));
    // A stored price is written as an amount, a derived one in the format of the PRECIO column.
    if (f == "PVENTAIVA")
        return Value(common::ESPOSITIVO3(number("PVENTAIVA")) ? common::PNUMERO(vatPrice)
                                                              : PONDECP(vatPrice));
    if (f == "FAMILIA") return Value(families_.TEXTOUNA(static_cast<int>(number("FAMILIA"))));
    if (f == "BUSQNOM") return Value(std::string());
    const double n = number(f.c_str());
    // Zeros are left blank, so that unused cells and the spare rows at the end look empty.
    if (common::ESCERO3(n)) return Value(std::string());
    if (f == "CANTIDAD") return Value(PONDECQ(n));
    if (f == "PRECIO") return Value(PONDECP(n));
    return Value(common::CPNUMERO(Value(n), 0, 2));
}

// The type can be changed on any row, since it decides which other cells are open. For the rest
// the row's type, the user's item right and the columns on show are consulted. The line table is
// left standing on the row asked about.
bool VEALBARANES::GRIDSIEDITAMOS(Symbol, std::uint32_t record, Symbol field) {
    ui::JTABLA& t = doc_.lines();
    t.GOTO(static_cast<long>(record));
    if (field.name() == "TIPO") return true;
    return GRIDESEDITABLE(t.FIELDGET(Value("TIPO")).asString(), field.name(),
                          !core::clred() || core::clred()->USUARIO.LARTICULOS, doc_.kind().issued,
                          shown());
}

// The document writes to the current row, so the table is moved there first. The next cell is
// chosen before the redraw and from the same row, whose type may just have changed.
bool VEALBARANES::GRIDPONVALOR(Symbol, std::uint32_t record, Symbol field, const Value& value) {
    doc_.lines().GOTO(static_cast<long>(record));
    doc_.GRIDPONVALOR(field.name(), value, shown());
    moveAfterEdit(field.name());
    refresh();
    return true;
}

// Without a clred() object the right counts as held.
bool VEALBARANES::itemsRight() const { return !core::clred() || core::clred()->USUARIO.LARTICULOS; }

// SALTO is asked for a configured jump after this field. Its first callback gives the value of a
// column, calculated ones through COLUMNA and the others straight from the row; its second tells
// whether a column is on the grid. Without a jump the next editable cell is taken.
void VEALBARANES::moveAfterEdit(const std::string& field) {
    const std::optional<CLCONFIGALBARANES::Jump> jump = jumps_.SALTO(
        field,
        [this](const std::string& name) {
            for (const ui::GridDefinition& d : *definitions_)
                if (d.DLV_SIMBOLO.name() == name && d.DLV_TIPO == ui::GridKind::Calculated)
                    return COLUMNA(d.DLV_SIMBOLO);
            return doc_.lines().FIELDGET(Value(name));
        },
        [this](const std::string& name) { return grid_->core().MIRACOLCAMPO(Symbol(name)) != 0; });
    if (jump) {
        grid_->core().DIREDICIONSALTAA(Symbol(jump->field), jump->below);
    } else {
        PONTESIGUIENTEEDITABLE();
    }
}

// Looks to the right of the active column, then for the first editable column one row down, and
// failing both goes to the first column one row down. The active column counts from 1 and the list
// from 0, so an active column of 3 starts the search at index 3, the fourth. Editability is judged
// by the type of the current row, even for the move down.
void VEALBARANES::PONTESIGUIENTEEDITABLE() {
    const std::string type = doc_.lines().FIELDGET(Value("TIPO")).asString();
    const ui::GridState& state = grid_->core().state();
    const std::vector<ui::GridColumn>& shownColumns = state.ACOLUMNASGRID;
    if (shownColumns.empty()) return;
    auto field = [this](const ui::GridColumn& c) {
        return (*definitions_)[static_cast<std::size_t>(c.definition - 1)].DLV_SIMBOLO;
    };
    auto editable = [&](const ui::GridColumn& c) {
        return GRIDESEDITABLE(type, field(c).name(), itemsRight(), doc_.kind().issued, shown());
    };
    for (std::size_t i = static_cast<std::size_t>(std::max(state.COLUMNAACTIVA, 0));
         i < shownColumns.size(); ++i) {
        if (editable(shownColumns[i])) {
            grid_->core().DIREDICIONSALTAA(field(shownColumns[i]), false);
            return;
        }
    }
    for (const ui::GridColumn& c : shownColumns) {
        if (editable(c)) {
            grid_->core().DIREDICIONSALTAA(field(c), true);
            return;
        }
    }
    grid_->core().DIREDICIONSALTAA(field(shownColumns.front()), true);
}

// Shared by the row buttons and the function keys. The work on rows is done by lineRowCommand,
// which calls back here for what depends on the document; when it returns false, neither the
// totals nor the focus are touched.
void VEALBARANES::GRIDTECLACONTROL(Symbol, int key) {
    bool chosen = false;
    // One answer to the item notes' question serves the whole choice.
    std::optional<bool> notes;
    // The callbacks refer to `chosen` and `notes` above, so this object must not be kept beyond
    // the call. The last counted row is worked out here, before the command moves any row.
    LineRows rows{doc_.lines(),
                  doc_.kind().issued ? "V" : "C",
                  [this, &chosen, &notes](const runtime::Array& item) {
                      // The item comes in as constant, and its notes are to be added as lines, so
                      // a copy is worked on.
                      runtime::Array withNotes = item;
                      itemNotesAsLines(withNotes, notes);
                      doc_.CAMBIACEART(withNotes, shown(), doc_.updateDefault());
                      chosen = true;
                  },
                  [this] {
                      // Asked when a command needs room for one more row. Below kMaxRows blank
                      // rows are added and the answer is yes; at the limit the user is told and
                      // the answer is no.
                      ui::JTABLA& t = doc_.lines();
                      if (t.RECCOUNT() < ui::JTABLA::kMaxRows) {
                          doc_.ensureBlankRows();
                          return true;
                      }
                      DOCUMENTODEMASIADOLARGO(static_cast<std::size_t>(t.RECCOUNT()));
                      return false;
                  },
                  // A copy goes after the last counted row.
                  doc_.lastAmountRow(),
                  {}};
    // A received document lists its supplier's items, once it has one.
    if (!doc_.kind().issued)
        rows.supplier = [this]() -> std::optional<double> {
            // No value is returned when the user leaves the chooser without a supplier. Otherwise
            // the supplier just picked becomes the document's party as well.
            if (SINAGENTE()) return std::nullopt;
            return doc_.party()[1].asNumber();
        };
    if (!lineRowCommand(this, rows, key)) return;
    // Down (F3), insert (F5) and copy (F7) push a row one further.
    if (key == 114 || key == 116 || key == 118) doc_.coverOneMoreRow();
    // Items chosen: the quantity of the first is typed next.
    if (chosen) grid_->core().VETEALCAMPO(Symbol("CANTIDAD"));
    doc_.ensureBlankRows();
    refresh();
    grid_->setFocus();
}

void VEALBARANES::ALMACEN() {
    const std::optional<std::string> code = chooseWarehouseCode(this);
    if (!code) return;
    doc_.setWarehouse(*code);
    refresh();
    grid_->setFocus();
}

// The one place where date, notes and supplier data pass from the fields to the document. The copy
// and the checks before saving read them from doc_, so it has to run before either. The party is
// not handled here, since PONAGENTE sets it directly, and the number belongs to numbering_.
void VEALBARANES::readHeader() {
    doc_.date = date_->dateValue();
    doc_.notes = platform::fromQString(notes_->toPlainText());
    if (supplierNote_) {
        doc_.supplierNote = typed(supplierNote_);
        doc_.supplierDate = supplierDate_->dateValue();
    }
}

// The field is recognised by its address, so a field hooked to the dialog with setOwnerHooks needs
// a branch of its own here if Enter is to do something.
void VEALBARANES::PULSADOENTER(ui::KELDORSLE& field) {
    // Enter in the party search runs it; a party found goes on to the lines.
    if (&field == partySearch_) {
        if (CBUSCARAGENTE()) grid_->setFocus();
        return;
    }
    if (&field == number_) {
        afterNumber();
        return;
    }
    // The supplier's date is hooked to the dialog as well and stops here, as the document's number
    // does not depend on it.
    if (&field != date_) return;
    PONCNUMERO();
    // The number goes on to the party or, when the party is fixed, to the
    // lines.
    if (number_->isReadOnly())
        afterNumber();
    else
        number_->setFocus();
}

// True only when the document was saved, with its record in saved_. The order matters: the open
// cell is committed, the dates are checked, the fields are read, the document is checked, and only
// then is the number of a new document tested, against the date just read.
bool VEALBARANES::ACEPTAR() {
    // What another user saved stopped an earlier save: nothing more is saved.
    const auto tellOutdated = [this] {
        if (!data::tellChangedMeanwhile(*outdated_)) return false;
        // With the flag set, EDITA1ALBARAN builds a new editor once this one has closed. When the
        // user declines, the dialog stays open, and each later attempt to accept ends in the same
        // question.
        reopen_ = true;
        reject();
        return false;
    };
    if (outdated_) return tellOutdated();
    grid_->commitEdit();
    // A date half typed or naming no day is put right where it stands: read
    // as empty it would be refused as missing, or saved without its date.
    if (!date_->checkDate() || (supplierDate_ && !supplierDate_->checkDate())) return false;
    readHeader();
    // Each fault sends the focus to the place where it can be corrected and leaves the dialog
    // open.
    switch (doc_.CONTROLERRORES()) {
        case CommercialDocument::Fault::None:
            break;
        case CommercialDocument::Fault::Party:
            partySearch_->setFocus();
            return false;
        case CommercialDocument::Fault::Date:
            date_->setFocus();
            return false;
        case CommercialDocument::Fault::Lines:
            grid_->setFocus();
            return false;
        case CommercialDocument::Fault::Invoices:
            if (invoiceList_) invoiceList_->setFocus();
            return false;
    }
    if (doc_.isNew() && !numbering_.COMPROBARNUEVO(doc_.date)) return false;
    // The numbering and the mark are written from inside the save, through the callback that
    // receives the header table. The additional data goes along only when its tab exists,
    // otherwise an empty function is passed. A result of 0 means that nothing was saved, and
    // outdated_ is filled when another user's change was the reason.
    saved_ = saveDocumentWithAttached(
        doc_,
        [this](data::JSERVER& headers) {
            numbering_.GRABA();
            mark_->GRABA(headers);
        },
        shown(),
        info_ ? std::function<bool(double)>([this](double n) { return info_->GRABA(n); }) : nullptr,
        attachments_, &outdated_);
    if (outdated_) return tellOutdated();
    return saved_ != 0;
}

// Returns the record saved, or 0 when the user cancelled or the document was too long to open.
std::uint32_t EDITA1ALBARAN(QWidget* owner, const std::string& kind, std::uint32_t record,
                            bool fromList, double party) {
    for (;;) {
        // Built anew on each pass, so the document is read again. The previous editor is destroyed
        // before the next one is made, which also leaves its window sequence popped.
        VEALBARANES editor(owner, kind, record, party, fromList);
        // A document the grid cannot hold whole is not opened.
        if (editor.document().tooLong()) {
            DOCUMENTODEMASIADOLARGO(editor.document().oldLines().size());
            return 0;
        }
        editor.exec();
        // The user chose to see what another user saved meanwhile.
        if (!editor.reopenAsked()) return editor.saved();
    }
}

}  // namespace vyr::commerce
