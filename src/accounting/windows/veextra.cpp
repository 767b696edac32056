#include "accounting/windows/veextra.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "accounting/extra_line_order.h"
#include "accounting/extra_lines.h"
#include "accounting/windows/extra_print_protocol.h"
#include "accounting/windows/info_page.h"
#include "accounting/windows/tx_datos.h"
#include "accounting/windows/vanalitica.h"
#include "accounting/windows/vcontabilidad.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "data/company_tables.h"
#include "data/fextras.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "platform/file_routines.h"
#include "platform/fonts.h"
#include "platform/system_text.h"
#include "platform/windows/page_templates.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"
#include "ui/windows/keldorsle.h"

namespace vyr::accounting {

namespace {

using platform::ControlKind;
using platform::DialogTemplate;
using platform::toQString;

constexpr int kImprimir = 200;
constexpr int kFormatos = 201;
constexpr int kPrimerFormato = 202;
constexpr int kUltimoFormato = 1200;
constexpr int kJustificantes = 1500;

DialogTemplate vEExtra() { return platform::tabbedDialog("vEExtra", 513, 268, {2, 2, 509, 264}); }

}  // namespace

VEEXTRA::VEEXTRA(QWidget* owner) : ui::XDDW(owner, vEExtra()), editor_(*this) {
    setObjectName(QStringLiteral("VEEXTRA"));
    QFont tabFont = platform::windowsFont("MS Sans Serif", 10);
    tabFont.setBold(true);
    tabs()->tabBar()->setFont(tabFont);
    setWindowTitle(QString());
    POSTINIT();
}

// The members go before the base's children: the entry object unlinks
// itself from the entries page while the page still exists.
VEEXTRA::~VEEXTRA() = default;

QTabWidget* VEEXTRA::tabs() const { return control<QTabWidget>(100); }

void VEEXTRA::POSTINIT() {
    datos_ = new TX_DATOS(*this);
    contabilidad_ = new VCONTABILIDAD(this, *this);
    tabs()->addTab(datos_, toQString(core::TRADUCE_("Datos")));
    tabs()->addTab(contabilidad_, toQString(VCONTABILIDAD::tabCaption()));
    if ((info_ = makeInfoPage(this, data::kExtras)))
        insertInfoPage(*this, *tabs(), *info_, *datos_);
    if ((analytic_ = makeAnalyticPage(this, [this](int part) {
             return part == 1 ? editor_.CONTABILIDAD() : std::vector<EntryLine>{};
         })))
        tabs()->addTab(analytic_, toQString(core::TRADUCE_("Actividades")));
    tabs()->setCurrentIndex(0);
    connect(tabs(), &QTabWidget::currentChanged, this, [this](int index) { TABSELECT(index); });
    protocol_ = std::make_unique<ExtraPrintProtocol>(
        editor_,
        ExtraPrintProtocol::Window{
            [this] { return typeCaption(); },
            [this] { return std::string(runtime::alltrim(datos_->ODCCNUMERO->TEXTVALUE())); },
            [this](const std::string& name) {
                return contabilidad_->printProtocol().FMVARIABLECUENTA(name);
            },
            info_ ? std::function<std::string(const std::string&)>(
                        [this](const std::string& letter) { return info_->FMVARIABLE(letter); })
                  : nullptr});
    ui::XDDW::POSTINIT();
}

void VEEXTRA::DBF2VARIABLES_(std::uint32_t record, const PLCONCRETA* plantilla) {
    // The extra, its lines and their due dates, as stored before they are
    // read: what the save writes back over them.
    watchNone();
    if (record != 0) {
        auto& extras = data::companyTable<data::FEXTRAS>(data::kExtras);
        watchStored(extras, record);
        const double number = extras.NUMERO();
        watchStoredLines(data::companyTable<data::JSERVER>(data::kExapun),
                         [number] { return extraLineRecords(number); });
        watchStoredLines(data::companyTable<data::JSERVER>(data::kVencimientos),
                         [number] { return extraDueDateRecords(number); });
    }
    editor_.DBF2VARIABLES_(record, plantilla);
    formats_ =
        printing::createFormats("XT", core::TRADUCE_("MOVIMIENTOS EXTRAS"), this, *protocol_);
}

void VEEXTRA::DBF2VARCOPIA_(std::uint32_t record) {
    watchNone();
    editor_.DBF2VARCOPIA_(record);
    formats_ =
        printing::createFormats("XT", core::TRADUCE_("MOVIMIENTOS EXTRAS"), this, *protocol_);
}

std::string VEEXTRA::printName() const {
    // The number may hold "/" ("{EXTRA}/{AÑO}"): the name the formats give
    // their output files must stay a plain base name.
    return platform::BIENNOMFICHERO1(
        "EXT_" + std::string(runtime::alltrim(datos_->ODCCNUMERO->TEXTVALUE())));
}

std::string VEEXTRA::typeCaption() const {
    return platform::fromQString(datos_->ODCTIPO->currentText());
}

std::string VEEXTRA::CADFECHA() const { return datos_->ODCFECHA->TEXTVALUE(); }
void VEEXTRA::setDateText(const std::string& text) { datos_->ODCFECHA->TEXTVALUE(text); }
std::string VEEXTRA::description() const {
    return std::string(runtime::rtrim(datos_->ODCTEXTO->TEXTVALUE()));
}
void VEEXTRA::setDescription(const std::string& text) { datos_->ODCTEXTO->TEXTVALUE(text); }
std::string VEEXTRA::notes() const { return datos_->NOTAS(); }
void VEEXTRA::setNotes(const std::string& text) { datos_->setNotes(text); }
int VEEXTRA::typePosition() const { return datos_->ODCTIPO->currentIndex() + 1; }
void VEEXTRA::setTypePosition(int position) { datos_->ODCTIPO->setCurrentIndex(position - 1); }
void VEEXTRA::showLines(const std::vector<ExtraLineRow>& rows, int select) {
    datos_->showLines(rows, select);
}
void VEEXTRA::showBalance(const ExtraBalance& balance) { datos_->showBalance(balance); }

void VEEXTRA::focusDate() {
    tabs()->setCurrentWidget(datos_);
    core::focusControl(datos_->ODCFECHA);
}

void VEEXTRA::focusDescription() {
    tabs()->setCurrentWidget(datos_);
    core::focusControl(datos_->ODCTEXTO);
}

NumberingControls* VEEXTRA::numberingControls() { return datos_; }
EntryPage& VEEXTRA::entryPage() { return *contabilidad_; }

void VEEXTRA::loadReferences(double number) {
    QPushButton* button = datos_->OCCREFERENCIAS;
    referencias_ = std::make_unique<ACTREF>(
        this, "X", number,
        [button](const std::string& caption) { button->setText(toQString(caption)); });
    // The attached vouchers load with the references: both are kept under
    // the extra's number, which a new extra has only once saved.
    vouchers_ = ui::recordVouchers(data::kExtras, number);
}

bool VEEXTRA::saveReferences(double number) { return !referencias_ || referencias_->GRABA(number); }

bool VEEXTRA::saveVouchers(double number) { return vouchers_.save(number); }

void VEEXTRA::loadAllocations(double number) {
    if (info_) info_->SETUP(number);
    if (analytic_) analytic_->SETUP("X", number);
}

bool VEEXTRA::saveAllocations(double number) {
    if (info_ && !info_->GRABA(number)) return false;
    return !analytic_ || analytic_->GRABA(number);
}

void VEEXTRA::editReferences() {
    if (referencias_) referencias_->EDITA();
}

void VEEXTRA::LAPRIMERAVEZ() { focusDate(); }

std::optional<bool> VEEXTRA::CONTROLERRORES() { return editor_.CONTROLERRORES(); }

bool VEEXTRA::GRABADATOS_() {
    // A save taken back left the entry object holding journal rows it had
    // handed the writer; it reads them again now that the take back has put
    // them back, so that this save writes over them instead of beside them.
    if (entryStale_ && editor_.OCONTA()) editor_.OCONTA()->LEE();
    // Stale unless the save is kept: refused or thrown, it is taken back once
    // the dialog's save ends, after this returns.
    entryStale_ = true;
    // The lines and their due dates take the numbers and records they write
    // as their own, and the references pair off what they write against what
    // they read; a save taken back, refused or thrown, gives them back as
    // typed, to be written again.
    const std::vector<LineaExtra> read = editor_.ANTLISTAPUNTES;
    const std::vector<LineaExtra> typed = editor_.NUELISTAPUNTES;
    const std::optional<ACTREF> references =
        referencias_ ? std::optional<ACTREF>(*referencias_) : std::nullopt;
    const auto takeBack = [this, &read, &typed, &references] {
        editor_.ANTLISTAPUNTES = read;
        editor_.NUELISTAPUNTES = typed;
        if (references && referencias_) *referencias_ = *references;
    };
    const std::uint32_t record =
        data::savedOrGivenBack([&] { return editor_.GRABADATOS_(); }, takeBack);
    if (record == 0) return false;
    entryStale_ = false;
    NUEVORECNO = static_cast<std::int32_t>(record);
    return true;
}

std::optional<bool> VEEXTRA::SIGUE_() {
    if (editor_.record() != 0) return false;
    if (settings::programSettings().PREGENTSUCESIVAS &&
        !core::PREGUNTA(core::TRADUCE_("Movimiento extra grabado") + "\r\n\r\n" +
                        core::TRADUCE_("¿ Seguimos introduciendo movimientos ?")))
        return false;
    tabs()->setCurrentWidget(datos_);
    datos_->hide();
    // The saved extra's values leave the page while the next template is
    // chosen.
    if (info_) info_->SETUP(0);
    PLCONCRETA next(this, ui::textDate(CADFECHA()));
    if (!next.LEE()) return false;
    datos_->show();
    DBF2VARIABLES_(0, &next);
    return true;
}

void VEEXTRA::TABSELECT(int index) {
    if (tabs()->widget(index) == contabilidad_) editor_.MUESTRACONTABILIDAD();
    if (info_ && tabs()->widget(index) == info_->widget()) info_->ACTIVAGRID();
    if (analytic_ && tabs()->widget(index) == analytic_) analytic_->ACTIVAGRID();
}

void VEEXTRA::TOOLS(int command) {
    if (command == kJustificantes) return vouchers_.menu(this);
    if (!formats_) return;
    if (command == kImprimir) {
        formats_->PORDEFECTOIMPRIME(printName());
    } else if (command == kFormatos) {
        formats_->chooseFromMenu(true, [this](int chosen) { TOOLS(chosen); });
    } else if (command >= kPrimerFormato && command <= kUltimoFormato) {
        formats_->MENUEJECUTA(command, printName());
    }
}

}  // namespace vyr::accounting
