/*
 * Asks for a period and options, computes the account sums and shows them in a window with three
 * pages: sums, movements of an account and journal. ACONSULTARCONTABILIDAD runs these stages in
 * turn. The window keeps no accounting data itself: EnquiryBrowser moves the tables and supplies
 * the cell texts, and the pages redraw from the row it leaves current. A command therefore goes
 * first to the browser and then to refreshPage. The movements and journal pages show the same
 * journal table, so they share its current row.
 */
#include "ledger/windows/vconsultacontabilidad.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

#include "accounting/entry_services.h"
#include "accounting/windows/accounting_date_range.h"
#include "common/fichtemporal.h"
#include "common/windows/lanzamenu.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/table_numbers.h"
#include "ledger/windows/vdesdehastaconsulta.h"
#include "platform/fonts.h"
#include "platform/system_text.h"
#include "platform/windows/page_templates.h"
#include "runtime/text.h"
#include "ui/windows/browse_tree.h"
#include "ui/windows/jgride.h"
#include "ui/windows/vbuscardlv.h"

namespace vyr::ledger {

namespace {

using platform::toQString;
using runtime::Symbol;
using runtime::Value;
using ui::GridAlign::Centre;
using ui::GridAlign::Right;
using ui::GridKind::Calculated;

// Height given to both the header and the rows of each enquiry grid.
constexpr int kRowHeight = 18;
// The tree takes 88 of the page's 518 dialog units.
constexpr double kTreeShare = 88.0 / 518.0;
constexpr int kFirstInformationItem = 60000;

namespace Tool {
// Command numbers that tie the toolbar built in ACONSULTARCONTABILIDAD to the switch in TOOLS. A
// button added there needs a case here and in that switch.
enum : int { Terminar = 4, Imprimir = 10, Inicio = 11, Final = 12, Buscar = 13 };
}

platform::DialogTemplate consultaTemplate() {
    platform::DialogTemplate t =
        platform::tabbedDialog("vConsultaContabilidad", 620, 290, {2, 2, 616, 286});
    t.caption = "Consulta de contabilidad";
    t.font = {"MS Shell Dlg", 8};
    return platform::withW1252Texts(t);
}

// The choices decide the number of columns: two for a plain list of accounts, five with the sums,
// six with the real balance as well.
ui::GridDefinitions sumsColumns(const EnquiryChoices& choices) {
    ui::GridDefinitions columns{
        ui::gridColumn("CUENTA", ui::GridKind::Text, core::NDIGITOSCUENTA + 2,
                       core::TRADUCE_("Cuenta"), 0),
        ui::gridColumn("TEXTO", ui::GridKind::Text, 38, core::TRADUCE_("Descripción"), 0),
    };
    // This return comes before the test of realBalance, so a plain list has no real balance column
    // even when that option is ticked.
    if (choices.listAll) return columns;
    columns.push_back(
        ui::gridColumn("SUMADEBE", Calculated, 12, core::TRADUCE_("Suma Debe"), Right));
    columns.push_back(
        ui::gridColumn("SUMAHABER", Calculated, 12, core::TRADUCE_("Suma Haber"), Right));
    columns.push_back(ui::gridColumn("SALDO", Calculated, 12, core::TRADUCE_("Saldo"), Right));
    if (choices.realBalance)
        columns.push_back(
            ui::gridColumn("SALDOREAL", Calculated, 12, core::TRADUCE_("Saldo Real"), Right));
    return columns;
}

// DTEXTO must stay the fourth column, because showMovementsHeading rewrites the header at index 3.
ui::GridDefinitions movementsColumns(const std::string& balanceCaption) {
    return {
        ui::gridColumn("CASIENTO", Calculated, 8, core::TRADUCE_("Asiento"), Right),
        ui::gridColumn("FECHA", Calculated, 12, core::TRADUCE_("Fecha"), Centre),
        ui::gridColumn("CBTIPO", Calculated, 4, core::TRADUCE_("Tipo"), Centre),
        ui::gridColumn("DTEXTO", Calculated, 46, core::TRADUCE_("Descripción"), 0),
        ui::gridColumn("DEBE", Calculated, 14, core::TRADUCE_("Debe"), Right),
        ui::gridColumn("HABER", Calculated, 14, core::TRADUCE_("Haber"), Right),
        ui::gridColumn("CSALDO", Calculated, 14, balanceCaption, Right),
        ui::gridColumn("DDOCU", Calculated, 16, core::TRADUCE_("Documento"), Centre),
    };
}

// All the columns are calculated, so each cell is asked of EnquiryBrowser::journalCell through the
// page's COLUMNA.
ui::GridDefinitions journalColumns() {
    return {
        ui::gridColumn("SIASIENTO", Calculated, 8, core::TRADUCE_("Asiento"), Right),
        ui::gridColumn("FECHA", Calculated, 12, core::TRADUCE_("Fecha"), Centre),
        ui::gridColumn("DTEXTO", Calculated, 48, core::TRADUCE_("Descripción"), 0),
        ui::gridColumn("CBTIPO", Calculated, 4, "T", Centre),
        ui::gridColumn("CUENTA", Calculated, 10, core::TRADUCE_("Cuenta"), Centre),
        ui::gridColumn("DEBE", Calculated, 14, core::TRADUCE_("Debe"), Right),
        ui::gridColumn("HABER", Calculated, 14, core::TRADUCE_("Haber"), Right),
        ui::gridColumn("DDOCU", Calculated, 16, core::TRADUCE_("Documento"), Centre),
    };
}

// The information menu of the journal's current row: it only informs.
void informationMenu(QWidget* owner) {
    runtime::Array items;
    for (const std::string& line : accounting::INFORMACIONDIARIO()) items.push_back(Value(line));
    // The value LANZAMENU returns is not used, so choosing a line has no effect here.
    common::LANZAMENU(owner, items, kFirstInformationItem);
}

}  // namespace

// The functions and columns are stored before the grid is created, since the grid receives this
// page as its owner and can call back into COLUMNA. `cells` must hold a function, as calling an
// empty std::function throws.
EnquiryGridPage::EnquiryGridPage(QWidget* parent, const char* name, data::Cursor& source,
                                 std::shared_ptr<ui::GridDefinitions> columns, Cells cells,
                                 std::function<void()> rightClick)
    : QWidget(parent),
      columns_(std::move(columns)),
      cells_(std::move(cells)),
      rightClick_(std::move(rightClick)) {
    setObjectName(QString::fromLatin1(name));
    grid_ = new ui::JGRIDE(this, *this);
    grid_->setObjectName(QStringLiteral("DLV"));
    grid_->SETUP(&source, columns_);
    grid_->core().TAMCABECERA(kRowHeight).TAMFILA(kRowHeight).SILINEACOMPLETA(true);
}

unsigned EnquiryGridPage::declaredGridHooks() const {
    // The right-click hook is declared only when a function was given. The sums page passes none,
    // the movements and journal pages do.
    return rightClick_ ? unsigned(BotonDerecho) : 0u;
}

Value EnquiryGridPage::COLUMNA(Symbol field) { return Value(cells_(field)); }

void EnquiryGridPage::GRIDBOTONDERECHO(Symbol) {
    if (rightClick_) rightClick_();
}

void EnquiryGridPage::MUESTRA() {
    grid_->core().REFRESH(2);
    grid_->update();
}

void EnquiryGridPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    grid_->setGeometry(rect());
    // SETUPSIZE comes after setGeometry so that it works with the new size.
    grid_->SETUPSIZE();
}

CC_SUBCUENTAS::CC_SUBCUENTAS(QWidget* parent, EnquiryBrowser& browser)
    : QWidget(parent), browser_(browser) {
    setObjectName(QStringLiteral("CC_SUBCUENTAS"));
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("TREE"));
    tree_->setHeaderHidden(true);
    QFont bold = tree_->font();
    bold.setBold(true);
    for (const AccountTreeItem& item :
         accountTree(browser.sums(), browser.enquiry().choices().treeLevel)) {
        // A parent has to come before its children in accountTree's result, since it is looked up
        // among the nodes already added. An item whose parent is not found becomes a top-level
        // node.
        QTreeWidgetItem* parentItem =
            item.parent.empty() ? nullptr : ui::findItem(*tree_, item.parent);
        auto* node = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(tree_);
        node->setText(0, toQString(item.text));
        ui::setItemName(node, item.name());
        if (item.level == 1) node->setFont(0, bold);
    }
    // The cell function keeps a reference to the browser, which therefore has to outlive this
    // page.
    grid_ = new EnquiryGridPage(
        this, "CCS_SUBCUENTAS", browser.sums(),
        std::make_shared<ui::GridDefinitions>(sumsColumns(browser.enquiry().choices())),
        [&browser](Symbol column) { return browser.sumsCell(column); });
    // Connected only once the tree is filled, so that filling it cannot move the sums table. From
    // then on, choosing a node moves the table by the node's text and redraws the grid.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Qt sends a null item when the tree is left without a current one.
        if (!item) return;
        browser_.selectTreeText(platform::fromQString(item->text(0)));
        MUESTRA();
    });
}

// Finds the node by its name, "I" followed by the account without trailing blanks: "4300  " gives
// "I4300". An account that has no node in the tree leaves the selection as it was.
void CC_SUBCUENTAS::selectCurrentAccount() {
    SumsTable& sums = browser_.sums();
    if (sums.EOF_()) return;
    if (QTreeWidgetItem* item =
            ui::findItem(*tree_, "I" + std::string(runtime::rtrim(sums.CUENTA())))) {
        // Without the blocker, setCurrentItem would fire currentItemChanged and selectTreeText
        // would move the table again, away from the row already found.
        const QSignalBlocker quiet(tree_);
        tree_->setCurrentItem(item);
    }
}

void CC_SUBCUENTAS::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The fraction is cut off and the grid takes the rest, so no gap remains: a width of 1000
    // gives 169 pixels to the tree and 831 to the grid.
    const int treeWidth = static_cast<int>(width() * kTreeShare);
    tree_->setGeometry(0, 0, treeWidth, height());
    grid_->setGeometry(treeWidth, 0, width() - treeWidth, height());
}

VCONSULTACONTABILIDAD::VCONSULTACONTABILIDAD(QWidget* owner, EnquiryBrowser& browser)
    : ui::JDDW(owner, consultaTemplate()), browser_(browser) {
    setObjectName(QStringLiteral("VCONSULTACONTABILIDAD"));
    tabs()->tabBar()->setFont(platform::windowsFont("MS Sans Serif", 10, true));
    subcuentas_ = new CC_SUBCUENTAS(tabs(), browser);
    movimientos_ = new EnquiryGridPage(
        tabs(), "CC_MOVIMIENTOS", browser.journal(),
        std::make_shared<ui::GridDefinitions>(movementsColumns(browser.balanceCaption())),
        [&browser](Symbol column) { return browser.movementsCell(column); },
        [this] { informationMenu(this); });
    diario_ = new EnquiryGridPage(
        tabs(), "CC_DIARIO", browser.journal(),
        std::make_shared<ui::GridDefinitions>(journalColumns()),
        [&browser](Symbol column) { return browser.journalCell(column); },
        [this] { informationMenu(this); });
    // The journal page, the last one built, ends the enquiry's wait box.
    core::FINMENSESPERA();
    tabs()->addTab(subcuentas_, toQString(core::TRADUCE_("Subcuentas")));
    tabs()->addTab(movimientos_, toQString(core::TRADUCE_("Movimientos")));
    tabs()->addTab(diario_, toQString(core::TRADUCE_("Diario")));
    tabs()->setCurrentIndex(0);
    // Connected after the pages are added, because QTabWidget already emits currentChanged when
    // the first tab goes in, and TABSELECT would then run during construction.
    connect(tabs(), &QTabWidget::currentChanged, this, [this](int index) { TABSELECT(index); });
    POSTINIT();
}

VCONSULTACONTABILIDAD::~VCONSULTACONTABILIDAD() {
    // The callbacks of the search box capture this window, so the box is closed while the window's
    // members still exist.
    if (search_) search_->TERMINAR();
}

void VCONSULTACONTABILIDAD::POSTINIT() { core::W_(this); }

// 100 is the control number under which the tab widget of the template is found.
QTabWidget* VCONSULTACONTABILIDAD::tabs() const { return control<QTabWidget>(100); }

void VCONSULTACONTABILIDAD::TABSELECT(int index) {
    const EnquiryPage page = index == 0   ? EnquiryPage::Subcuentas
                             : index == 1 ? EnquiryPage::Movimientos
                                          : EnquiryPage::Diario;
    // The browser must learn the page first, since refreshPage asks it which page to redraw. Index
    // 0 is the sums, 1 the movements, and any other value counts as the journal.
    browser_.selectPage(page);
    if (page == EnquiryPage::Movimientos) showMovementsHeading();
    refreshPage();
}

void VCONSULTACONTABILIDAD::showMovementsHeading() {
    // The page and its grid were given the same column definitions, so the header is changed in
    // place and the grid is then told to read its headers again.
    movimientos_->columns()[3].DLV_CABECERA = browser_.movementsHeading();
    movimientos_->grid()->core().RELEECABECERAS();
}

void VCONSULTACONTABILIDAD::refreshPage() {
    switch (browser_.lastPage()) {
        case EnquiryPage::Subcuentas:
            subcuentas_->MUESTRA();
            return;
        case EnquiryPage::Movimientos:
            movimientos_->MUESTRA();
            return;
        case EnquiryPage::Diario:
            diario_->MUESTRA();
            return;
    }
}

void VCONSULTACONTABILIDAD::TOOLS(int command) {
    switch (command) {
        case Tool::Terminar:
            TERMINAR_();
            return;
        case Tool::Inicio:
            browser_.first();
            refreshPage();
            return;
        case Tool::Final:
            browser_.last();
            refreshPage();
            return;
        case Tool::Buscar:
            // The button works as a switch: with the box open it closes it. search_ is not reset
            // here, because the box's closing callback sets it to null.
            if (search_) {
                search_->TERMINAR();
                return;
            }
            search_ = new ui::VJBUSCAR(
                this, [this](const std::string& text) { BUSCAR(text); },
                [this] { search_ = nullptr; });
            search_->show();
            return;
        case Tool::Imprimir:
            IMPRIMIR();
            return;
        default:
            return;
    }
}

void VCONSULTACONTABILIDAD::BUSCAR(const std::string& text) {
    // An empty text counts as not found and never reaches the browser.
    const bool found = !text.empty() && browser_.search(text);
    // Only the sums page has a tree to bring into line with the row found.
    if (found && browser_.lastPage() == EnquiryPage::Subcuentas)
        subcuentas_->selectCurrentAccount();
    refreshPage();
    if (!found) core::MENSAJE(core::TRADUCE_("No se ha encontrado") + " : " + text);
    // The message can take the focus from the search box, so it is given back. The test is needed
    // because BUSCAR is public and can run with no box open.
    if (search_) search_->activateWindow();
}

void VCONSULTACONTABILIDAD::IMPRIMIR() {
    browser_.print(this);
    // Redraws the visible page from the row that printing leaves current.
    refreshPage();
}

void ACONSULTARCONTABILIDAD(QWidget* owner) {
    std::optional<EnquiryChoices> choices;
    {
        VDESDEHASTACONSULTA dialog(owner);
        dialog.SETUP(145, std::nullopt, std::nullopt, "ContaConsultaInicio");
        accounting::PERIODOSCONTABLESTOOL(dialog);
        dialog.SHOW();
        // The dialog leaves its answer in the global GR_DATOS. It is copied into `choices` here,
        // and without data `choices` stays empty.
        if (core::GR_CONDATOS()) choices = EnquiryChoices::fromArray(*core::GR_DATOS.asArray());
    }
    // Clears the global result before the test, so neither an accepted nor a cancelled dialog
    // leaves anything for the next one.
    core::GR_LIMPIA();
    if (!choices) return;

    AccountEnquiry enquiry(*choices, common::DBFTEMPORAL());
    core::MENSESPERA(core::TRADUCE_("Trabajando..."));
    core::MENSESPERAPRINCIPAL(core::TRADUCE_("Recopilando datos de las cuentas") + " :");
    auto& journal = data::companyTable<data::FDIARIO>(data::kDiario);
    auto& accounts = data::companyTable<data::FCUENTAS>(data::kCuentas);
    if (!enquiry.compute(journal, accounts)) {
        // The wait box is normally closed by the window's constructor. That is not reached when
        // compute fails or is cancelled, so it is closed here.
        core::FINMENSESPERA();
        return;
    }
    core::CAMBIOMENSESPERA(core::TRADUCE_("Trabajando..."), false, 0);
    // The browser refers to the enquiry and the window to the browser. Declared in this order,
    // they are destroyed from the window backwards, and no reference outlives its object.
    EnquiryBrowser browser(enquiry, journal,
                           data::companyTable<data::FDIARIOTXT>(data::kDiarioTxt));
    VCONSULTACONTABILIDAD window(owner, browser);
    window.SETUP(146, std::nullopt,
                 std::vector<ui::ToolButton>{{Tool::Terminar, 52, core::TRADUCE_("Terminar"), {}},
                                             {Tool::Inicio, 2, core::TRADUCE_("Inicio"), {}},
                                             {Tool::Final, 5, core::TRADUCE_("Final"), {}},
                                             {Tool::Buscar, 11, core::TRADUCE_("Buscar"), {}},
                                             {Tool::Imprimir, 12, core::TRADUCE_("Imprimir"), {}}},
                 "ContaConsulta");
    window.setWindowTitle(toQString(core::TRADUCE_("Consulta de la contabilidad del periodo") +
                                    " : " + enquiry.periodText()));
    window.SHOW();
}

}  // namespace vyr::ledger
