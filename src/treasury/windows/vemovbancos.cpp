#include "treasury/windows/vemovbancos.h"
#include "platform/windows/page_templates.h"

#include <algorithm>
#include <functional>
#include <utility>

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

#include "accounting/due_date_set.h"
#include "accounting/entry_edit.h"
#include "accounting/entry_services.h"
#include "accounting/entry_template_list.h"
#include "accounting/references.h"
#include "accounting/windows/edicioncuentas.h"
#include "accounting/windows/entry_print_protocol.h"
#include "accounting/windows/info_page.h"
#include "accounting/windows/vcontabilidad.h"
#include "accounting/windows/vreferencias.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/windows/bitmap_resources.h"
#include "common/windows/lanzamenu.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/company_tables.h"
#include "data/field_formats.h"
#include "data/ftesoreria.h"
#include "data/table_numbers.h"
#include "parties/windows/control_helpers.h"
#include "parties/windows/edicionclientes.h"
#include "platform/fonts.h"
#include "platform/system_text.h"
#include "platform/user_interface.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "treasury/direct_entries.h"
#include "treasury/payment_lines.h"
#include "treasury/payment_searches.h"
#include "treasury/windows/editor_page_variables.h"
#include "treasury/windows/payment_list_view.h"
#include "treasury/windows/vconsultavtos.h"
#include "treasury/windows/veotromovbancos.h"
#include "treasury/windows/vplanttesoreria.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/vjlee.h"
#include "ui/windows/vordenar.h"

namespace vyr::treasury {

namespace {

using platform::ControlKind;
using platform::ControlStyle::Right;

// The lines page: the movement's date, concept and total, its lines with
// the commands beside them (each text button with its picture twin), the
// balance label, the document number and the notes.
platform::DialogTemplate tbDatos() {
    platform::DialogTemplate t;
    t.name = "TB_DATOS";
    t.width = 507;
    t.height = 256;
    const platform::ControlFont bold{"MS Sans Serif", 8, true};
    using platform::ControlStyle::None;
    t.controls = {
        {114, ControlKind::StaticText, "FIXEDTEXT1", 38, 11, 50, 10, "Fecha :", Right},
        {115, ControlKind::StaticText, "FIXEDTEXT2", 208, 11, 52, 10, "Concepto :", Right},
        {116, ControlKind::StaticText, "FIXEDTEXT3", 38, 35, 50, 10, "Total :", Right},
        {117, ControlKind::StaticText, "TSALDONUEVO", 186, 35, 62, 10, "Saldo nuevo :", Right},
        {113, ControlKind::StaticText, "SALDONUEVO", 250, 33, 68, 12, "",
         platform::ControlStyle::Centered},
        {110, ControlKind::Button, "EDITAROTRO", 342, 24, 160, 24,
         "Editar los datos del otro banco/caja", platform::ControlStyle::Hidden, bold},
        {103, ControlKind::Button, "NUEVO", 2, 68, 44, 13, "Nuevo"},
        {127, ControlKind::Button, "NUEVO1", 46, 68, 14, 13},
        {107, ControlKind::Button, "PREDEFINIDOS", 2, 83, 44, 13, "Predefinidos"},
        {123, ControlKind::Button, "PREDEFINIDOS1", 46, 83, 14, 13},
        {108, ControlKind::Button, "TRASVASE", 2, 98, 44, 12, "Otro banco"},
        {122, ControlKind::Button, "TRASVASE1", 46, 98, 14, 12},
        {104, ControlKind::Button, "BORRAR", 2, 123, 44, 12, "Borrar"},
        {126, ControlKind::Button, "BORRAR1", 46, 123, 14, 12},
        {105, ControlKind::Button, "DESCRIPCION", 2, 147, 44, 12, "Concepto"},
        {125, ControlKind::Button, "DESCRIPCION1", 46, 147, 14, 12},
        {106, ControlKind::Button, "IMPORTECAMBIAR", 2, 161, 44, 13, "Importe"},
        {124, ControlKind::Button, "IMPORTECAMBIAR1", 46, 161, 14, 13},
        {112, ControlKind::ListView, "LV", 62, 57, 441, 117},
        {128, ControlKind::CheckBox, "PUNTEADO", 51, 185, 71, 11, "Punteado"},
        {131, ControlKind::Button, "CAMBIARNUMERACION", 139, 184, 13, 12},
        {132, ControlKind::StaticText, "PLANTILLA", 158, 176, 95, 9},
        {129, ControlKind::Button, "ELEGIRPLANTILLA", 256, 185, 14, 12, "P"},
        {120, ControlKind::Button, "CUADRAR", 287, 185, 53, 13, "Cuadrar", None, bold},
        {119, ControlKind::StaticText, "CUADRE", 354, 185, 149, 13, "",
         platform::ControlStyle::Centered, bold},
        {118, ControlKind::GroupBox, "GROUPBOX1", 61, 202, 441, 50, "Observaciones"},
        {109, ControlKind::Button, "INFORMACIONBORRAR", 70, 223, 13, 12, "-"},
        {111, ControlKind::MultiLineEdit, "INFORMACION", 88, 213, 372, 35},
        {121, ControlKind::Button, "REFERENCIAS", 470, 222, 24, 12, "Ref", None, bold},
    };
    return platform::withW1252Texts(t);
}

// The dialog: the tab control holding the pages.
platform::DialogTemplate vEMovBancos() {
    return platform::tabbedDialog("VEMOVBANCOS", 515, 282, {2, 2, 511, 278});
}

// Element `element` of the record a list opened for choosing left in the
// result array; nothing when it was closed without a choice.
std::optional<std::string> chosenElement(std::size_t element) {
    std::optional<std::string> chosen;
    if (core::GR_CONDATOS() && core::GR_DATOS.asArray()->size() > element)
        chosen = (*core::GR_DATOS.asArray())[element].asString();
    core::GR_LIMPIA();
    return chosen;
}

// The lists of the company, opened for choosing over `owner`.
LineChoosers listChoosers(QWidget* owner) {
    constexpr std::size_t kAccount = 1;        // CUENTA of an account's record
    constexpr std::size_t kPartyAccount = 10;  // CUENTA of a party's record
    LineChoosers choosers;
    choosers.account = [owner] {
        accounting::EDICIONCUENTAS(owner, false, false, "");
        return chosenElement(kAccount);
    };
    choosers.customer = [owner] {
        parties::EDICIONCLIENTES(owner, false, false, 0);
        return chosenElement(kPartyAccount);
    };
    choosers.supplier = [owner] {
        parties::EDICIONPROVEEDORES(owner, false, false, 0);
        return chosenElement(kPartyAccount);
    };
    choosers.document = [owner](char kind) {
        return accounting::chooseCarrier(owner, std::string(1, kind), true);
    };
    choosers.pending = [owner](const std::string& account) {
        std::vector<ChosenDueDate> chosen;
        for (const runtime::Value& row : VTOSPTES(owner, account, true)) {
            const runtime::Array& d = *row.asArray();
            chosen.push_back({d[6].asNumber(), d[1].asNumber(), d[7].asString()});
        }
        return chosen;
    };
    return choosers;
}

}  // namespace

VEMOVBANCOS::VEMOVBANCOS(QWidget* owner, TreasuryEntity entity)
    : ui::JDDW(owner, vEMovBancos()), entity_(std::move(entity)), choosers_(listChoosers(this)) {
    using core::TRADUCE_;
    setObjectName(QStringLiteral("VEMOVBANCOS"));
    datos_ = new platform::TemplateDialog(tbDatos(), this);
    datos_->setWindowFlags(Qt::Widget);
    contabilidad_ = new accounting::VCONTABILIDAD(this, *this);
    tabs()->tabBar()->setFont(platform::windowsFont("MS Sans Serif", 8, true));
    tabs()->addTab(datos_, platform::toQString(TRADUCE_("Datos")));
    tabs()->addTab(contabilidad_, platform::toQString(accounting::VCONTABILIDAD::tabCaption()));
    if ((info_ = accounting::makeInfoPage(this, data::kMovBancos)))
        accounting::insertInfoPage(*this, *tabs(), *info_, *datos_);
    if ((activities_ = accounting::makeAnalyticPage(this, [this](int part) {
             if (part != 1) return std::vector<accounting::EntryLine>{};
             takeFields();
             return editing_->entryRows();
         })))
        tabs()->addTab(activities_, platform::toQString(core::TRADUCE_("Actividades")));
    QObject::connect(tabs(), &QTabWidget::currentChanged, this, [this](int index) {
        if (tabs()->widget(index) == contabilidad_) CONTABILIDAD();
        if (info_ && tabs()->widget(index) == info_->widget()) info_->ACTIVAGRID();
        if (activities_ && tabs()->widget(index) == activities_) activities_->ACTIVAGRID();
    });
    tabs()->setCurrentWidget(datos_);
    POSTINIT();
}

VEMOVBANCOS::~VEMOVBANCOS() = default;

void VEMOVBANCOS::POSTINIT() {
    date_ = parties::maskedField(*datos_, "FECHA", 90, 9, 47, data::D8());
    text_ = parties::maskedField(*datos_, "TEXTO", 262, 9, 240, data::C64M());
    total_ = parties::maskedField(*datos_, "TOTAL", 90, 33, 54, data::FEIMPORTES());
    number_ = parties::maskedField(*datos_, "CNUMERO", 157, 185, 95, data::C20M());
    total_->installEventFilter(this);
    // The page moves between its fields with Enter; the notes take Enter as
    // a new line while they have the focus.
    datos_->ENTERMUEVE(true);
    datos_->control<QGroupBox>(118)->setStyleSheet(QStringLiteral("QGroupBox { color: #0000ff; }"));
    balance_ = datos_->control<QLabel>(113);
    cuadre_ = datos_->control<QLabel>(119);
    lines_ = datos_->control<QTreeWidget>(112);
    ticked_ = datos_->control<QCheckBox>(128);
    // The notes open in the large editor on a double click.
    auto* notes = new ui::MLENOTAS;
    if (datos_->replaceControl("INFORMACION", notes)) {
        notes_ = notes;
    } else {
        delete notes;
        notes_ = datos_->control<QPlainTextEdit>(111);
    }
    notes_->installEventFilter(this);
    transfer_ = datos_->control<QPushButton>(108);
    seriesName_ = datos_->control<QLabel>(132);
    setUpPaymentList(*lines_);
    // Each command's text button and its picture twin (the same name ending
    // in "1") run it.
    using core::TRADUCE_;
    const struct {
        const char* name;
        QIcon picture;
        const char* tooltip;
        std::function<void()> run;
    } commands[] = {
        {"NUEVO", QIcon(common::BMPMAS{}), "Añade un nuevo apunte", [this] { NUEVO(0); }},
        {"PREDEFINIDOS", QIcon(common::BMPGIRO{}), "Inserta apunte de la relación de predefinidos",
         [this] { PREDEFINIDOS(); }},
        {"TRASVASE", QIcon(common::BMPCADENA{}), "Transferencia de fondos con otro Banco/Caja",
         [this] { NUEVO(12); }},
        {"BORRAR", QIcon(common::BMPMENOS{}), "Borra el apunte actual", [this] { BORRARLINEA(); }},
        {"DESCRIPCION", QIcon(common::BMPESCRIBE{}), "Cambia el concepto en base al apunte actual",
         [this] { DESCRIPCION(); }},
        {"IMPORTECAMBIAR", QIcon(common::BMPCALCULADORA{}), "Cambia el importe del apunte actual",
         [this] { IMPORTECAMBIAR(); }},
    };
    for (const auto& command : commands) {
        const std::string name = command.name;
        for (const std::string& button : {name, name + "1"}) {
            auto* b = datos_->control<QPushButton>(button);
            b->setToolTip(platform::toQString(TRADUCE_(command.tooltip)));
            if (button != name) b->setIcon(command.picture);
            QObject::connect(b, &QPushButton::clicked, this, command.run);
        }
    }
    auto* clearNotes = datos_->control<QPushButton>(109);
    clearNotes->setIcon(QIcon(common::BMPMENOS{}));
    clearNotes->setText({});
    clearNotes->setToolTip(platform::toQString(TRADUCE_("Borra todo el texto")));
    QObject::connect(clearNotes, &QPushButton::clicked, this, [this] { INFORMACIONBORRAR(); });
    auto* renumber = datos_->control<QPushButton>(131);
    renumber->setIcon(QIcon(common::BMPINTERROGANTE{}));
    renumber->setToolTip(platform::toQString(TRADUCE_("Cambio del número de factura")));
    QObject::connect(renumber, &QPushButton::clicked, this, [this] { CAMBIARNUMERACION(); });
    auto* series = datos_->control<QPushButton>(129);
    series->setToolTip(platform::toQString(TRADUCE_("Elegir una plantilla")));
    QObject::connect(series, &QPushButton::clicked, this, [this] { ELEGIRPLANTILLA(); });
    QObject::connect(datos_->control<QPushButton>(120), &QPushButton::clicked, this,
                     [this] { CUADRAR(); });
    QObject::connect(datos_->control<QPushButton>(110), &QPushButton::clicked, this,
                     [this] { OTROBANCODATOS(); });
    // The data page stays disabled while the references pop-up is open.
    QObject::connect(datos_->control<QPushButton>(121), &QPushButton::clicked, this, [this] {
        if (!references_) return;
        datos_->setEnabled(false);
        references_->EDITA();
        datos_->setEnabled(true);
    });
    QObject::connect(lines_, &QTreeWidget::itemDoubleClicked, this,
                     [this](QTreeWidgetItem*, int column) { DOBLECLICK(column); });
    core::W_(this);
    core::W_(datos_);
}

QTabWidget* VEMOVBANCOS::tabs() const { return control<QTabWidget>(100); }

std::string VEMOVBANCOS::CADFECHA() const { return date_->TEXTVALUE(); }

namespace {

// The movement's merge keys with their values.
std::vector<std::pair<accounting::MergeKey, std::string>> mergeValues(const TreasuryEntity& entity,
                                                                      const std::string& number) {
    using core::TRADUCE_;
    const BankRecord bank = readBank(entity.number).value_or(BankRecord{});
    const auto trimmed = [](const std::string& text) {
        return std::string(runtime::alltrim(text));
    };
    std::vector<std::pair<accounting::MergeKey, std::string>> values;
    if (settings::programSettings().SINUMMOVBAN)
        values.push_back({{"MOVBANCO_NUMERO", TRADUCE_("N\xFAmero")}, number});
    values.push_back({{"MOVBANCO_BANCO", TRADUCE_("NOMBRE")}, trimmed(bank.NOMBRE)});
    values.push_back({{"MOVBANCO_SUCURSAL", TRADUCE_("SUCURSAL")}, trimmed(bank.SUCURSAL)});
    values.push_back(
        {{"MOVBANCO_CTACTE", TRADUCE_("NUM. DE CUENTA  (24 d\xEDgitos)")}, trimmed(bank.NUMCTA)});
    return values;
}

}  // namespace

void VEMOVBANCOS::CONTABILIDADFUSIONCLAVES(std::vector<accounting::MergeKey>& keys) {
    for (const auto& [key, value] : mergeValues(entity_, numberText())) keys.push_back(key);
}

void VEMOVBANCOS::CONTABILIDADFUSION(accounting::MergeTarget& target) {
    for (const auto& [key, value] : mergeValues(entity_, numberText()))
        target.GRABA("D", key.key, "C", runtime::Value(value), 0);
}

std::vector<accounting::EntryLine> VEMOVBANCOS::CONTABILIDAD() {
    takeFields();
    const std::vector<accounting::EntryLine> rows = editing_->entryRows();
    oconta_->DATOSMAYOR(editing_->date, "M", editing_->key());
    oconta_->MUESTRA(rows, editing_->text);
    entryShown_ = true;
    return rows;
}

void VEMOVBANCOS::readEntry() {
    oconta_.reset();
    oconta_ =
        std::make_unique<accounting::EDICIONASIENTOS>(*contabilidad_, "B", editing_->number());
    entryShown_ = false;
    entryStale_ = false;
}

void watchMovement(ui::CommandDialog& dialog, std::uint32_t record) {
    dialog.watchNone();
    if (record == 0) return;
    auto& movements = data::companyTable<data::FMOVBANCOS>(data::kMovBancos);
    dialog.watchStored(movements, record, {"SALDONUE"});
    const double number = movements.NUMERO();
    dialog.watchStoredLines(data::companyTable<data::JSERVER>(data::kPagos),
                            [number] { return paymentLineRecords(number); });
    dialog.watchStoredLines(data::companyTable<data::JSERVER>(data::kVencimientos),
                            [number] { return accounting::dueDateRecords("B", number); });
    movements.GOTO(record);
}

void VEMOVBANCOS::DBF2VARIABLES_(std::uint32_t record) {
    watchMovement(*this, record);
    // The treasury templates as their file is when the movement is loaded.
    templates_ = std::make_unique<accounting::CTAPLANTILLASCONTROL>("PLA_BAN.DAT", "");
    templates_->SIBANCOS = true;
    editing_.emplace(entity_, record);
    series_ = record == 0;
    readReferences();
    readEntry();
    if (info_) info_->SETUP(editing_->number());
    if (activities_) activities_->SETUP("B", editing_->number());
    if (accounting::CLNUMERACION* numbering = editing_->numbering()) {
        numbering->CONTROLES(this);
        numbering->PONCONTROLES(editing_->date, {});
    } else {
        for (QWidget* control : {static_cast<QWidget*>(number_), datos_->control<QWidget>(129),
                                 datos_->control<QWidget>(131), datos_->control<QWidget>(132)})
            control->hide();
    }
    protocol_ = std::make_unique<MovementPrintProtocol>(
        *editing_, [this] { return numberText(); }, [this] { return total_->TEXTVALUE(); });
    protocol_->pages() =
        editorPageVariables(info_.get(), *contabilidad_, [this] { CONTABILIDAD(); });
    formats_ = printing::createFormats("MB", core::TRADUCE_("TESORERIA"), this, *protocol_);
    vouchers_ = ui::recordVouchers(data::kMovBancos, editing_->number());
    if (entity_.number == kCompensationEntity) {
        balance_->hide();
        datos_->control<QLabel>(117)->hide();
        for (const char* name : {"TRASVASE", "TRASVASE1"}) datos_->control<QWidget>(name)->hide();
    }
    showFields();
}

std::string VEMOVBANCOS::numberText() { return number_->TEXTVALUE(); }

void VEMOVBANCOS::showNumber(const std::string& text, bool editable) {
    number_->TEXTVALUE(text);
    number_->setReadOnly(!editable);
}

void VEMOVBANCOS::showSeriesName(const std::string& name) {
    seriesName_->setText(platform::toQString(name));
}

void VEMOVBANCOS::clickNumberField() { number_->setFocus(); }

void VEMOVBANCOS::readReferences() {
    QPushButton* button = datos_->control<QPushButton>(121);
    references_ = std::make_unique<accounting::ACTREF>(
        this, "B", editing_->number(),
        [button](const std::string& caption) { button->setText(platform::toQString(caption)); });
}

void VEMOVBANCOS::takeFields() {
    MovementEditing& e = *editing_;
    if (references_) e.references = references_->ANUEVAS();
    const runtime::Value typed = date_->VALUE();
    e.date = typed.isDate() ? typed.asDate() : runtime::Date();
    e.text = std::string(runtime::rtrim(text_->TEXTVALUE()));
    e.total = total_->VALUE().asNumber();
    e.notes = platform::fromQString(notes_->toPlainText());
    e.ticked = ticked_->isChecked();
}

void VEMOVBANCOS::showFields(int select) {
    const MovementEditing& e = *editing_;
    date_->VALUE__(runtime::Value(e.date));
    text_->TEXTVALUE(e.text);
    total_->VALUE__(runtime::Value(e.total));
    notes_->setPlainText(platform::toQString(e.notes));
    ticked_->setChecked(e.ticked);
    showLines(select);
}

void VEMOVBANCOS::showLines(int select) {
    const MovementEditing& e = *editing_;
    // The line given, else the current one, else the first; none for
    // kNoLine.
    const int selected = select > 0    ? select - 1
                         : select == 0 ? std::max(lines_->currentIndex().row(), 0)
                                       : -1;
    lines_->clear();
    for (const PaymentLineRow& row : e.lines().rows()) addPaymentRow(*lines_, row);
    // The same place stays selected; past the last line none is.
    if (selected >= 0 && selected < lines_->topLevelItemCount())
        lines_->setCurrentItem(lines_->topLevelItem(selected));
    // The new balance is blank when it is nothing.
    const double balance = e.newBalance();
    balance_->setText(common::NOCERO3(balance) ? platform::toQString(common::PNUMERO(balance))
                                               : QString());
    PONCUADRE();
    const bool transfer = e.transfer().inProgress();
    for (const char* name : {"NUEVO", "NUEVO1", "CUADRAR", "PREDEFINIDOS", "PREDEFINIDOS1"})
        datos_->control<QPushButton>(name)->setVisible(!transfer);
    // "Otro banco" stays enabled with lines present: it says why it refuses.
    const bool compensation = entity_.number == kCompensationEntity;
    for (const char* name : {"TRASVASE", "TRASVASE1"})
        datos_->control<QPushButton>(name)->setVisible(!transfer && !compensation);
    datos_->control<QPushButton>(110)->setVisible(transfer);
}

void VEMOVBANCOS::PONCUADRE() {
    const MovementEditing::BalanceLabel label = editing_->CUADRE();
    cuadre_->setText(platform::toQString(label.text));
    // Blue when balanced, red while something is pending.
    cuadre_->setStyleSheet(label.squared ? QStringLiteral("color: #0000ff;")
                                         : QStringLiteral("color: #ff0000;"));
}

int VEMOVBANCOS::selectedLine() const {
    return lines_->currentItem() ? lines_->indexOfTopLevelItem(lines_->currentItem()) + 1 : 0;
}

void VEMOVBANCOS::DESCRIPCION() {
    takeFields();
    const int n = selectedLine();
    if (n == 0) return;
    editing_->DESCRIPCION(n);
    showFields();
}

void VEMOVBANCOS::IMPORTECAMBIAR() {
    takeFields();
    const int n = selectedLine();
    if (n == 0) return;
    const double amount =
        LEEPAGO(this, editing_->amountTitle(n), editing_->lines().line(n).IMPORTE, false);
    if (editing_->changeAmount(n, amount)) showFields();
}

void VEMOVBANCOS::DOBLECLICK(int column) {
    const int n = selectedLine();
    if (n == 0) return;
    // The "Cobro" and "Pago" columns, and a line without an account, change
    // the amount; elsewhere the line's account is chosen again.
    const std::string account(runtime::alltrim(editing_->lines().line(n).DIRSUBCTA));
    if (column == 1 || column == 2 || account.empty()) return IMPORTECAMBIAR();
    takeFields();
    accounting::EDICIONCUENTAS(this, false, false, account);
    if (const std::optional<std::string> chosen = chosenElement(1)) {
        editing_->changeAccount(n, *chosen);
        showFields();
    }
}

void VEMOVBANCOS::INFORMACIONBORRAR() { notes_->clear(); }

void VEMOVBANCOS::ELEGIRPLANTILLA() {
    takeFields();
    if (accounting::CLNUMERACION* numbering = editing_->numbering())
        if (numbering->ELEGIRPLANTILLA(editing_->date)) numbering->PONCONTROLES(editing_->date, {});
}

void VEMOVBANCOS::CAMBIARNUMERACION() {
    takeFields();
    if (accounting::CLNUMERACION* numbering = editing_->numbering()) {
        numbering->BOTON(editing_->date, {});
        numbering->PONCONTROLES(editing_->date, {});
    }
}

runtime::Array VEMOVBANCOS::newLineMenu() {
    using core::TRADUCE_;
    using runtime::Value;
    // Numbered from 5001 in this order, the items carry options 1 to 11.
    return {
        Value::array({Value(TRADUCE_("Vtos. pendientes")), Value(TRADUCE_("Todos")),
                      Value("%" + TRADUCE_("De una fact. Recibida") + " <Alt R>"),
                      Value(TRADUCE_("De una fact. Emitida") + " <Alt E>"),
                      Value(TRADUCE_("De un mov. Extra") + "  <Alt X>"),
                      Value("%" + TRADUCE_("De un Proveedor")), Value(TRADUCE_("De un Cliente")),
                      Value("%" + TRADUCE_("De una Subcuenta"))}),
        Value("%" + TRADUCE_("Pendiente aplicaci\xF3n") + "  <Alt P>"),
        Value("%" + TRADUCE_("Directo a subcuenta") + "  <Alt S>"),
        Value("%" + TRADUCE_("Directo a Cliente")), Value("%" + TRADUCE_("Directo a Proveedor"))};
}

void VEMOVBANCOS::NUEVO(int option) {
    takeFields();
    if (option == 0) {
        if (editing_->transfer().inProgress()) return;
        const int chosen = common::LANZAMENU(this, newLineMenu(), ui::Cmd::FirstOther);
        if (chosen >= ui::Cmd::FirstOther) OTROS(chosen - ui::Cmd::FirstOther + 1);
        return;
    }
    const int before = editing_->lines().NUMPAGOS();
    const MovementEditing::LineAdded added = editing_->addLine(option, this, choosers_);
    if (!added && !added.redraw) return;
    showFields(added ? before + 1 : kNoLine);
    // A transfer's concept is the line's description, for the user to mend;
    // its total is the line's and stays so until the save starts afresh.
    if (option == 12 && editing_->transfer().inProgress()) {
        total_->setEnabled(false);
        text_->setFocus();
    }
}

void VEMOVBANCOS::SUBCTA() {
    takeFields();
    const int before = editing_->lines().NUMPAGOS();
    if (editing_->SUBCTA(this, choosers_)) showFields(before + 1);
}

void VEMOVBANCOS::PENDIENTEAPLIC() {
    takeFields();
    const int before = editing_->lines().NUMPAGOS();
    if (editing_->PENDIENTEAPLIC(this)) showFields(before + 1);
}

void VEMOVBANCOS::PREDEFINIDOS() {
    // A transfer's movement takes no other line.
    if (editing_->transfer().inProgress()) return;
    takeFields();
    const std::vector<DirectEntry> entries = LEEDIRECTOS();
    if (entries.empty()) {
        core::MUESTRAERROR(
            core::TRADUCE_("No hay relaci\xF3n de predefinidos, utiliza el icono de a\xF1"
                           "adir"));
        return;
    }
    // A pop-up of the entries, numbered from 5111: the one chosen comes back
    // as OTROS 111 and on.
    runtime::Array items;
    for (const DirectEntry& e : entries) items.emplace_back(e.shown() + " (" + e.CUENTA + ")");
    const int chosen = common::LANZAMENU(this, items, kFirstDirectEntry);
    if (chosen >= kFirstDirectEntry) OTROS(chosen - ui::Cmd::FirstOther + 1);
}

void VEMOVBANCOS::OTROS(int item) {
    // Below 111 a new payment line of that kind (the Alt keys of the
    // editor); from 111 on the predefined entry chosen in its pop-up.
    if (item < kFirstDirectEntry - ui::Cmd::FirstOther + 1) {
        NUEVO(item);
        return;
    }
    if (editing_->transfer().inProgress()) return;
    // The "Datos" page is shown once the amount was asked, whether or not a
    // line came of it.
    const int before = editing_->lines().NUMPAGOS();
    if (editing_->applyDirectEntry(this, item - (kFirstDirectEntry - ui::Cmd::FirstOther)))
        showFields(before + 1);
    tabs()->setCurrentWidget(datos_);
}

void VEMOVBANCOS::DIRECTOS(int command) {
    bool changed = false;
    if (command == 101) changed = addDirectEntry(choosers_.account);
    if (command == 102) changed = deleteDirectEntry();
    if (command == 103) changed = editDirectEntry();
    if (command == 104) changed = ORDENARDIRECTOS();
    if (changed) editing_->lines().REINICIADES();
}

bool VEMOVBANCOS::ORDENARDIRECTOS() {
    const std::vector<DirectEntry> entries = LEEDIRECTOS();
    if (entries.empty()) return false;
    ui::VORDENAR dialog(this);
    dialog.setWindowTitle(
        platform::toQString(core::TRADUCE_("Reordenaci\xF3n de apuntes predefinidos")));
    dialog.SETUP(102, std::nullopt, std::nullopt, "Ordenar");
    dialog.CABECERAS({{core::TRADUCE_("Texto"), 30}, {core::TRADUCE_("Cuenta"), 8}});
    for (const DirectEntry& entry : entries) dialog.NUEVOREGISTRO({entry.shown(), entry.CUENTA});
    dialog.SHOW();
    std::vector<int> order;
    if (core::GR_CONDATOS())
        for (const runtime::Value& position : *core::GR_DATOS.asArray())
            order.push_back(static_cast<int>(position.asNumber()));
    core::GR_LIMPIA();
    return !order.empty() && reorderDirectEntries(order);
}

void VEMOVBANCOS::OTROBANCODATOS() {
    takeFields();
    TransferState& t = editing_->transfer();
    if (!t.inProgress()) return;
    VEOTROMOVBANCOS dialog(this);
    dialog.setWindowTitle(
        platform::toQString(core::TRADUCE_("Datos del trasvase en") + " " + t.other.NOMBRE));
    dialog.SETUP2(editing_->notes, t.text, t.notes, t.references);
    dialog.SETUP(1);
    dialog.SHOW();
    if (dialog.NUEVORECNO == 0) return;
    t.text = dialog.acceptedText;
    t.notes = dialog.acceptedNotes;
    t.references = dialog.acceptedReferences;
}

bool VEMOVBANCOS::LANZAPLANTILLAS() {
    takeFields();
    const std::optional<TreasuryTemplateChoice> choice =
        treasuryTemplates(this, editing_->date, *templates_, entity_.number == kCompensationEntity);
    if (!choice) return false;
    MovementEditing& e = *editing_;
    e.date = choice->date;
    showFields();
    if (choice->option == -1) {
        const int before = e.lines().NUMPAGOS();
        if (choice->entry && e.PONPLANTILLA(*choice->entry)) showFields(before + 1);
    } else if (choice->option == 0) {
        e.total = choice->amount;
        showFields();
        TOTALCAMBIADO();
    } else if (choice->option >= 1 && choice->option <= 12) {
        e.total += choice->amount;
        showFields();
        NUEVO(choice->option);
    } else if (choice->option == 13) {
        if (common::ESCERO3(e.total)) e.total = choice->amount;
        showFields();
        PREDEFINIDOS();
    }
    return true;
}

void VEMOVBANCOS::LAPRIMERAVEZ() {
    date_->setFocus();
    date_->selectAll();
    if (series_ && settings::programSettings().SITESPLANTINI && entity_.number > 0)
        LANZAPLANTILLAS();
}

void VEMOVBANCOS::TOOLS(int command) {
    if (command == 98) {
        LANZAPLANTILLAS();
        return;
    }
    if (command == 1500) {
        vouchers_.menu(this);
        return;
    }
    if (command == 99 || (command >= 101 && command <= 104)) {
        // The direct entries are not changed while a transfer is being made.
        if (editing_->transfer().inProgress()) return;
        if (command == 99) {
            const runtime::Array items{runtime::Value(core::TRADUCE_("A\xF1"
                                                                     "adir apuntes")),
                                       runtime::Value(core::TRADUCE_("Borrar apuntes")),
                                       runtime::Value(core::TRADUCE_("Editar el texto asociado")),
                                       runtime::Value(core::TRADUCE_("Ordenar apuntes"))};
            command = common::LANZAMENU(this, items, 101);
        }
        DIRECTOS(command);
        return;
    }
    if (!formats_) return;
    takeFields();
    if (command == 200)
        formats_->PORDEFECTOIMPRIME(editing_->text);
    else if (command == 201)
        formats_->chooseFromMenu(true, [this](int chosen) { TOOLS(chosen); });
    else if (command >= 202 && command <= 1200)
        formats_->MENUEJECUTA(command, editing_->text);
}

void VEMOVBANCOS::BORRARLINEA() {
    takeFields();
    const int row = lines_->currentIndex().row();
    if (row < 0) return;
    if (editing_->deleteLine(row + 1)) showFields();
}

void VEMOVBANCOS::TOTALCAMBIADO() {
    if (!editing_ || leavingTotal_) return;
    leavingTotal_ = true;
    takeFields();
    editing_->TOTALCAMBIADO(this);
    showFields();
    leavingTotal_ = false;
}

bool VEMOVBANCOS::eventFilter(QObject* watched, QEvent* event) {
    // Only while no command runs: a command's dialog taking the focus from
    // the total is no change of it.
    if (watched == total_ && event->type() == QEvent::FocusOut && total_->isEnabled() &&
        ui::JDDW::ACTIVA())
        TOTALCAMBIADO();
    if (watched == notes_ && ui::JDDW::ACTIVA()) {
        if (event->type() == QEvent::FocusIn) datos_->ENTERMUEVE(false);
        if (event->type() == QEvent::FocusOut) datos_->ENTERMUEVE(true);
    }
    return ui::JDDW::eventFilter(watched, event);
}

void VEMOVBANCOS::CUADRAR() {
    takeFields();
    editing_->total = editing_->lines().TOTAL();
    showFields();
}

std::optional<bool> VEMOVBANCOS::CONTROLERRORES() {
    takeFields();
    MovementEditing::Focus focus = MovementEditing::Focus::None;
    const bool valid = editing_->check(focus);
    total_->VALUE__(runtime::Value(editing_->total));
    if (focus == MovementEditing::Focus::Date) date_->setFocus();
    if (focus == MovementEditing::Focus::Concept) text_->setFocus();
    return valid;
}

bool VEMOVBANCOS::GRABADATOS_() {
    // A save taken back left the entry object holding rows it had handed
    // the writer; they are read again now that the take back has put them
    // back (what the user typed on the page stays on the page).
    if (entryStale_) oconta_->LEE();
    entryStale_ = false;
    // What the user typed on the accounting page goes into the entry the
    // save writes.
    std::function<void(double, const std::string&)> writeEntry;
    if (entryShown_) {
        writeEntry = [this, date = editing_->date, rows = editing_->entryRows()](
                         double number, const std::string& key) {
            // A journal row another user holds (told) takes the save back.
            core::writtenOrThrow(oconta_->ESCRIBE(number, key, date, rows), "VEMOVBANCOS");
        };
    }
    // The pages are written inside the movement's save, the allocations
    // last: a page refused (told) takes the whole save back, and the pages
    // keep what the user gave them to be written again.
    const auto writePages = [this](double number) {
        return (!info_ || info_->GRABA(number)) && vouchers_.save(number) &&
               (!activities_ || activities_->GRABA(number));
    };
    // Stale unless the save is kept: refused or thrown, it is taken back
    // once this returns.
    entryStale_ = entryShown_;
    if (!editing_->save(std::move(writeEntry), writePages)) return false;
    entryStale_ = false;
    NUEVORECNO = static_cast<std::int32_t>(editing_->record());
    saved_ = core::TRADUCE_("Movimiento grabado") + "\r\n" +
             accounting::savedEntryLine("B", editing_->number(), editing_->text);
    return true;
}

std::optional<bool> VEMOVBANCOS::SIGUE_() {
    // Every save ends saying which entry it wrote; the question of a series
    // says it on its first lines.
    const std::string saved = std::exchange(saved_, std::string());
    if (!series_) {
        core::MENSAJE(saved);
        return false;
    }
    // The question is asked over the movement's own page.
    tabs()->setCurrentWidget(datos_);
    const bool templates = settings::programSettings().SITESPLANTINI && entity_.number > 0;
    if (settings::programSettings().PREGENTSUCESIVAS && !templates) {
        if (!core::PREGUNTA(saved + "\r\n\r\n" +
                            core::TRADUCE_("\xBF Seguimos introduciendo movimientos ?")))
            return false;
    } else {
        core::MENSAJE(saved);
    }
    editing_->startNew();
    total_->setEnabled(true);
    watchNone();
    readReferences();
    readEntry();
    if (info_) info_->SETUP(0);
    if (activities_) activities_->SETUP("B", 0);
    vouchers_ = ui::recordVouchers(data::kMovBancos, 0);
    if (accounting::CLNUMERACION* numbering = editing_->numbering())
        numbering->PONCONTROLES(editing_->date, {});
    showFields();
    datos_->ENTERMUEVE(true);
    date_->setFocus();
    return !templates || LANZAPLANTILLAS();
}

void VEMOVBANCOS::addKeys() {
    // MenuEMovBancos: beside the record-edit keys, Alt and a letter add a
    // payment line of a kind (OTROS 2, 3, 4, 8 and 9) or start a transfer
    // (OTROS 12). Each key is bound here only: a second binding of the same
    // key would make it ambiguous and Qt would run neither.
    const std::pair<Qt::Key, int> keys[] = {{Qt::Key_R, 2}, {Qt::Key_E, 3}, {Qt::Key_X, 4},
                                            {Qt::Key_P, 8}, {Qt::Key_S, 9}, {Qt::Key_T, 12}};
    for (const auto& [key, kind] : keys) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(Qt::ALT | key));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this,
                [this, kind = kind] { COMANDO(ui::Cmd::FirstOther - 1 + kind); });
        addAction(action);
    }
}

void VEMOVBANCOS::addTools(bool fromList) {
    using core::TRADUCE_;
    NUEVATOOL(98, 19, TRADUCE_("Plantillas"), TRADUCE_("Muestra la pantalla de plantillas"));
    if (fromList)
        NUEVATOOL(99, 50, TRADUCE_("Predefinidos"),
                  TRADUCE_("Cambios en los apuntes predefinidos"));
    else
        NUEVATOOL(99, 50, TRADUCE_("Apuntes Directos"),
                  TRADUCE_("Cambios en los apuntes directos"));
    NUEVATOOL(200, 12, TRADUCE_("&Imprimir"), "");
    NUEVATOOL(201, 118, TRADUCE_("&Formatos"), "");
    NUEVATOOL(1500, 54, TRADUCE_("&Justificantes"), "");
}

std::uint32_t editMovement(QWidget* owner, const TreasuryEntity& entity, std::uint32_t record,
                           const std::string& entityName, bool fromList) {
    using core::TRADUCE_;
    for (;;) {
        VEMOVBANCOS dialog(owner, entity);
        dialog.DBF2VARIABLES_(record);
        dialog.setWindowTitle(platform::toQString(
            (record == 0 ? TRADUCE_("Nuevo") : TRADUCE_("Modificaci\xF3n de un")) + " " +
            TRADUCE_("movimiento de") + " " + entityName));
        dialog.SETUP(9, std::nullopt, std::nullopt, "MovBancosEdita");
        dialog.addTools(fromList);
        dialog.addKeys();
        dialog.SHOW();
        // The user chose to see what another user saved meanwhile.
        if (!dialog.reopenAsked()) return static_cast<std::uint32_t>(dialog.NUEVORECNO);
    }
}

}  // namespace vyr::treasury
