/*
 * Builds and runs the dialog that edits one report definition. EDITAINFORME creates the window,
 * gives it a caption, loads the record through DBF2VARIABLES_ and shows it. The loaded definition
 * is spread over the controls and the members plan_, accounts_, script_ and ACOL, and header()
 * gathers it again for both the check and the save. TOOLS checks and saves before the commands
 * that need a stored report, then places the table on that record, because the engine and the
 * services work on the table's current position.
 */
#include "reports/windows/veinformes.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "accounting/windows/account_filter_page.h"
#include "common/csv.h"
#include "common/windows/bitmap_resources.h"
#include "common/windows/lanzamenu.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "data/company_tables.h"
#include "data/field_formats.h"
#include "data/finformes.h"
#include "data/table_numbers.h"
#include "parties/windows/control_helpers.h"
#include "platform/system_text.h"
#include "reports/impinformes.h"
#include "reports/report_column_list.h"
#include "reports/windows/vapuntes.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"

namespace vyr::reports {

namespace {

using core::TRADUCE_;
using platform::ControlKind;
using platform::fromQString;
using platform::toQString;

// Ids 100 to 103 are absent here: they belong to the masked fields that POSTINIT creates and adds.
// The buttons without a text get their icon there too, so a new one needs an entry in both places.
platform::DialogTemplate vEInformes() {
    platform::DialogTemplate t;
    t.name = "vEInformes";
    t.width = 518;
    t.height = 266;
    const auto button = [](int id, const char* name, int x, int y, int width,
                           const char* text = "") {
        return platform::DialogControl(id, ControlKind::Button, name, x, y, width, 14, text);
    };
    const auto box = [](int id, const char* name, int x, int y, const char* text) {
        return platform::DialogControl(id, ControlKind::CheckBox, name, x, y, 70, 10, text);
    };
    const auto label = [](int id, int x, int y, int width, const char* text) {
        return platform::DialogControl(id, ControlKind::StaticText, "", x, y, width, 10, text);
    };
    const auto shown = [](int id, const char* name, int x, int y, int width) {
        return platform::DialogControl(id, ControlKind::StaticText, name, x, y, width, 12, "",
                                       platform::ControlStyle::Border);
    };
    t.controls = {
        button(104, "MAS", 10, 124, 18),
        button(105, "MENOS", 30, 124, 18),
        button(106, "CAMBIAR", 50, 124, 18),
        button(107, "ARRIBA", 70, 124, 18),
        button(108, "ABAJO", 90, 124, 18),
        {109, ControlKind::ListView, "LV", 10, 142, 498, 118},
        label(110, 10, 60, 40, "Anchura  :"),
        {111, ControlKind::GroupBox, "", 4, 112, 510, 152, "Columnas de importes"},
        label(112, 90, 60, 40, "Cabecera :"),
        {113, ControlKind::GroupBox, "", 4, 46, 352, 28, "Columna de texto"},
        button(114, "DIVIDIR", 110, 124, 18),
        {115, ControlKind::CheckBox, "MULTIPERIODO", 366, 60, 140, 10, "Multiperiodo"},
        {116, ControlKind::GroupBox, "", 360, 2, 154, 44, "Asientos generados por :"},
        box(117, "RECIBIDAS", 366, 14, "Fact. Recibidas"),
        box(118, "EMITIDAS", 440, 14, "Fact. Emitidas"),
        box(119, "MOVBANCOS", 366, 28, "Mov. Tesorería"),
        box(120, "EXTRAS", 440, 28, "Mov. Extras"),
        {121, ControlKind::GroupBox, "", 4, 2, 352, 42, ""},
        label(122, 10, 12, 40, "Nombre  :"),
        label(123, 10, 28, 40, "Título :"),
        {124, ControlKind::GroupBox, "", 4, 74, 352, 36, ""},
        {125, ControlKind::GroupBox, "", 360, 48, 154, 26, ""},
        button(126, "COMPROBAR", 8, 93, 84, "Cuentas a comprobar"),
        {127, ControlKind::GroupBox, "", 360, 74, 154, 36, ""},
        button(128, "CAMBIAPGC", 8, 79, 84, "Plan contable"),
        shown(129, "PGC", 96, 80, 256),
        shown(130, "CUENTAS", 96, 94, 256),
        button(131, "PROGRAMA", 490, 84, 18, "p"),
    };
    return platform::withW1252Texts(std::move(t));
}

// The code here reads the table at its current record, so a GOTO has to come before any field is
// read or the engine is run.
data::FINFORMES& reportsTable() { return data::companyTable<data::FINFORMES>(data::kInformes); }

// Trailing blanks are cut so that padding in a field neither reaches the saved header nor lets a
// blank name look filled.
std::string trimmedText(ui::KELDORSLE* field) {
    return std::string(runtime::rtrim(field->TEXTVALUE()));
}

// A value that is not a number counts as 0, so the header check gets a plain number to judge.
double numberIn(ui::KELDORSLE* field) {
    const runtime::Value v = field->VALUE();
    return v.isNumber() ? v.asNumber() : 0;
}

// A null tooltip leaves the button without one, as ARRIBA and ABAJO do. The text goes through
// w1252 before it becomes a QString, so callers pass the plain literal.
void setButton(platform::TemplateDialog& dialog, const char* name, const QIcon& icon,
               const char* tooltip) {
    auto* button = dialog.control<QPushButton>(name);
    button->setIcon(icon);
    if (tooltip) button->setToolTip(toQString(runtime::w1252(tooltip)));
}

}  // namespace

// The engine takes the table where it stands: TOOLS has already moved it to the saved record
// before calling this.
void ReportEditorOwner::IMPRIME(int mode, QWidget* window) {
    IMPINFORMES engine(window, reportsTable());
    engine.IMPRIME(mode);
}

// Both arguments are ignored: this default only shows the notice, and a derived class must
// override it to merge anything.
void ReportEditorOwner::FUSIONAR(bool several, QWidget* window) {
    (void)several;
    (void)window;
    core::NODISPONIBLE(TRADUCE_("Fusionar"));
}

void ReportEditorOwner::FUSIONARABRIRMODELO(QWidget* window) {
    (void)window;
    core::NODISPONIBLE(TRADUCE_("Abrir un documento modelo"));
}

void ReportEditorOwner::FUSIONARVERCLAVES(QWidget* window) {
    (void)window;
    core::NODISPONIBLE(TRADUCE_("Consultar las claves del informe"));
}

// NOEDITAR is set before POSTINIT runs. POSTINIT is called from here because the base constructor
// cannot reach this class's override: during base construction a virtual call stops at the base.
VEINFORMES::VEINFORMES(QWidget* owner, ReportEditorOwner& services, bool noEditar)
    : ui::JDDW(owner, vEInformes()), NOEDITAR(noEditar), services_(services) {
    setObjectName(QStringLiteral("VEINFORMES"));
    POSTINIT();
}

VEINFORMES::~VEINFORMES() = default;

void VEINFORMES::POSTINIT() {
    name_ = parties::maskedField(*this, "CNOMBRE", 52, 10, 300, data::C128());
    title_ = parties::maskedField(*this, "CTITULO", 52, 26, 300, data::C128());
    width_ = parties::maskedField(*this, "ANCHOTEXTO", 52, 58, 26, data::FE3N());
    heading_ = parties::maskedField(*this, "CCABECERA", 132, 58, 218, data::C40());
    // The four fields take the numbers left free below the template's first id, 104. They must be
    // added before tabOrderByNumber, which could not place them otherwise.
    addControl(100, name_);
    addControl(101, title_);
    addControl(102, width_);
    addControl(103, heading_);
    tabOrderByNumber();
    multi_ = control<QCheckBox>(115);
    received_ = control<QCheckBox>(117);
    issued_ = control<QCheckBox>(118);
    treasury_ = control<QCheckBox>(119);
    extras_ = control<QCheckBox>(120);
    planLabel_ = control<QLabel>(129);
    accountsLabel_ = control<QLabel>(130);
    scriptButton_ = control<QPushButton>(131);
    scriptButton_->setToolTip(
        toQString(runtime::w1252("Asocia el informe con un programa python, NO USAR NORMALMENTE")));
    setButton(*this, "MAS", QIcon(common::BMPMAS{}), "Añade una columna");
    setButton(*this, "MENOS", QIcon(common::BMPMENOS{}), "Elimina la columna actual");
    setButton(*this, "CAMBIAR", QIcon(common::BMPCAMBIAR{}), "Modifica la columna actual");
    setButton(*this, "ARRIBA", QIcon(common::BMPARRIBA{}), nullptr);
    setButton(*this, "ABAJO", QIcon(common::BMPABAJO{}), nullptr);
    setButton(*this, "DIVIDIR", QIcon(common::BMPD{}), "Genera columnas automáticamente");
    auto* tree = control<QTreeWidget>(109);
    list_ = new ui::JLISTVIEW(tree);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click runs CAMBIAR in read-only mode as well. That button also stays visible there,
    // so a column can still be opened, while GRABADATOS_ keeps anything from being stored.
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, this,
                     [this] { LISTVIEWMOUSEBUTTONDOUBLECLICK(); });
    // Keypad plus and minus in the list act as the buttons, while shown.
    ui::JLISTVIEW::Hooks keys;
    keys.MAS = [this](const std::string&) {
        if (!NOEDITAR) MAS();
    };
    keys.MENOS = [this](const std::string&) {
        if (!NOEDITAR) MENOS();
    };
    list_->setHooks(std::move(keys));
    parties::onClick(*this, "MAS", [this] { MAS(); });
    parties::onClick(*this, "MENOS", [this] { MENOS(); });
    parties::onClick(*this, "CAMBIAR", [this] { CAMBIAR(); });
    parties::onClick(*this, "ARRIBA", [this] { ARRIBA(); });
    parties::onClick(*this, "ABAJO", [this] { ABAJO(); });
    parties::onClick(*this, "DIVIDIR", [this] { DIVIDIR(); });
    parties::onClick(*this, "COMPROBAR", [this] { COMPROBAR(); });
    parties::onClick(*this, "CAMBIAPGC", [this] { CAMBIAPGC(); });
    parties::onClick(*this, "PROGRAMA", [this] { PROGRAMA(); });
    core::W_(this);
}

// The window caption must be set before this call, because the read-only mark is appended to
// whatever title the window has. It also fixes record_, which decides whether a later save appends
// or updates.
void VEINFORMES::DBF2VARIABLES_(std::uint32_t record) {
    if (NOEDITAR) {
        const std::string caption(runtime::alltrim(fromQString(windowTitle())));
        setWindowTitle(toQString(caption + " " + TRADUCE_("[NO MODIFICABLE]")));
        for (const char* name : {"MAS", "MENOS", "ARRIBA", "ABAJO", "DIVIDIR", "PROGRAMA"})
            control(name)->hide();
    }
    // Needed before either branch: ESCRIBELV passes these labels to columnListCells for each row,
    // for a new report as for a loaded one.
    ATIPOLC = amountKindLabels();
    record_ = record;
    if (record == 0) {
        NUEVO_();
        return;
    }
    data::FINFORMES& reports = reportsTable();
    reports.GOTO(record);
    const ReportHeader h = readReportHeader(reports);
    showHeader(h);
    ACOL = h.columns;
    // Selects the first column; a report without columns simply gets no selected row.
    ESCRIBELV(1);
    PONPGC(h.PGC);
    PONCUENTAS(h.COMPROBAR);
    script_ = h.PROGRAMA;
    // The button text is the only sign in the window that a script is tied: "p" without one, "p+"
    // with one.
    scriptButton_->setText(script_.empty() ? "p" : "p+");
}

// Resets the controls and the members behind them but not record_, so it does not by itself make
// the next save append. DBF2VARIABLES_ sets record_ to 0 before calling it.
void VEINFORMES::NUEVO_() {
    const ReportHeader h = newReportHeader();
    showHeader(h);
    ACOL.clear();
    ESCRIBELV(1);
    PONPGC(h.PGC);
    PONCUENTAS(h.COMPROBAR);
    script_.clear();
    scriptButton_->setText("p");
}

// Fills only the plain controls. The plan, the accounts, the script and the columns are set by the
// callers, since each also has a label, a button text or a list to refresh.
void VEINFORMES::showHeader(const ReportHeader& h) {
    name_->TEXTVALUE(h.NOMBRE);
    title_->TEXTVALUE(h.TITULO);
    width_->VALUE__(runtime::Value(h.ANCHO_TXT));
    heading_->TEXTVALUE(h.CABECERA);
    multi_->setChecked(h.SI_MULTI);
    received_->setChecked(h.received);
    issued_->setChecked(h.issued);
    treasury_->setChecked(h.treasury);
    extras_->setChecked(h.extras);
}

// Counterpart of loading, used by both CONTROLERRORES and GRABADATOS_, so what is checked is what
// is saved. A new header field has to be added here and in showHeader, or a save would lose it.
ReportHeader VEINFORMES::header() const {
    ReportHeader h;
    h.NOMBRE = trimmedText(name_);
    h.TITULO = trimmedText(title_);
    h.ANCHO_TXT = numberIn(width_);
    h.CABECERA = trimmedText(heading_);
    h.SI_MULTI = multi_->isChecked();
    h.received = received_->isChecked();
    h.issued = issued_->isChecked();
    h.treasury = treasury_->isChecked();
    h.extras = extras_->isChecked();
    // These come from the members and not from the labels, which show a title or a caption made
    // from the stored value.
    h.PGC = plan_;
    h.COMPROBAR = accounts_;
    h.PROGRAMA = script_;
    h.columns = ACOL;
    return h;
}

// Checks the values now in the window, not the stored record, and stops at the one error it is
// given. The result is true or false here, never empty.
std::optional<bool> VEINFORMES::CONTROLERRORES() {
    const std::optional<ReportHeaderError> error = checkReportHeader(header());
    if (!error) return true;
    ui::KELDORSLE* field = nullptr;
    if (error->field == ReportHeaderError::Name) field = name_;
    if (error->field == ReportHeaderError::Width) field = width_;
    // Only the name and the width have a field to send the user to; an error of another kind is
    // shown without moving the focus.
    if (field) {
        core::MUESTRAERRORF(error->message, field);
    } else {
        core::MUESTRAERROR(error->message);
    }
    return false;
}

// Must run under the company write lock. In read-only mode it returns true without writing, so the
// tools go on with the stored report and saved_ stays false. A result of 0 means failure and
// leaves record_ as it was. For a new report record_ goes from 0 to, say, 57, and the next save
// then passes 57 and updates that record.
bool VEINFORMES::GRABADATOS_() {
    if (NOEDITAR) return true;
    const std::uint32_t written = saveReportHeader(reportsTable(), record_, header());
    if (written == 0) return false;
    record_ = written;
    saved_ = true;
    return true;
}

// Runs one toolbar or menu command. A failed check, a lock not obtained or a failed save ends it
// before the command starts, so no tool works on values that differ from the stored ones.
void VEINFORMES::TOOLS(int command) {
    // kFusionar is left out because it only opens a menu: the merge chosen there comes back as
    // kRealizarFusion and saves then. kAbrirModelo and kVerClaves do not save at all.
    const bool saves = command == kApuntes || command == kImprimir || command == kControlErrores ||
                       command == kRealizarFusion || command > 1050;
    if (saves) {
        // Only an explicit false stops the command; an empty result would let it go on.
        if (const auto ok = CONTROLERRORES(); ok && !*ok) return;
        // Under the company write lock like the accept's save: a new report
        // takes the next free number, which another writer must not take too.
        if (!BLOQUEA()) return;
        bool written = false;
        try {
            written = GRABADATOS_();
        } catch (...) {
            DESBLOQUEA();
            throw;
        }
        DESBLOQUEA();
        if (!written) return;
    }
    // The tools work on the saved report: the table stands on it.
    data::FINFORMES& reports = reportsTable();
    // record_ can still be 0 here, for example when the merge menu is opened on a report not yet
    // saved, hence the repeated tests below.
    if (record_ != 0) reports.GOTO(record_);
    switch (command) {
        case kApuntes:
            // The name may have been changed and saved just now, so the caption follows it. In
            // read-only mode the caption is kept, as it carries the mark added on loading.
            if (!NOEDITAR) setWindowTitle(toQString(trimmedText(name_)));
            if (record_ != 0)
                EDITAAPUNTES(this, static_cast<int>(reports.NUMERO()),
                             std::string(runtime::rtrim(reports.NOMBRE())), NOEDITAR);
            break;
        case kImprimir:
            if (record_ != 0) services_.IMPRIME(1, this);
            break;
        case kFusionar: {
            const runtime::Array items{
                runtime::Value(TRADUCE_("Realizar la fusión")),
                runtime::Value("%" + TRADUCE_("Abrir un documento modelo")),
                runtime::Value("%" + TRADUCE_("Consultar las claves del informe"))};
            // A choice of 0 means nothing was picked. The items are numbered from kRealizarFusion,
            // so their order must match the constants: the second one gives 1031, kAbrirModelo.
            // The chosen command re-enters TOOLS to get its own save and positioning.
            if (const int chosen = common::LANZAMENU(this, items, kRealizarFusion)) TOOLS(chosen);
            break;
        }
        case kRealizarFusion:
            services_.FUSIONAR(false, this);
            break;
        case kAbrirModelo:
            services_.FUSIONARABRIRMODELO(this);
            break;
        case kVerClaves:
            services_.FUSIONARVERCLAVES(this);
            break;
        case kControlErrores:
            if (record_ != 0) {
                IMPINFORMES engine(this, reports);
                // Checks against the accounts held in the window; the closing message appears only
                // when the engine returns true.
                if (engine.X0_COMPRUEBA(static_cast<int>(reports.NUMERO()), accounts_, false))
                    core::MENSAJE(TRADUCE_("Comprobación terminada sin errores"));
            }
            break;
        default:
            break;
    }
}

// Leaving the chooser without a plan keeps the present one, unlike COMPROBAR, where cancelling
// clears the accounts.
void VEINFORMES::CAMBIAPGC() {
    if (const std::optional<accounting::PlanEntry> chosen = plans_.ELIGEUNO()) PONPGC(chosen->name);
}

// Keeps the code for saving and shows its title. Setting plan_ alone would leave the label on the
// old plan.
void VEINFORMES::PONPGC(const std::string& code) {
    plan_ = code;
    planLabel_->setText(toQString(plans_.TITULO(code)));
}

void VEINFORMES::COMPROBAR() {
    const std::optional<std::string> text =
        accounting::EDICIONCUENTASFILTRO(this, true, accounts_, false);
    if (core::GR_CONDATOS()) core::GR_LIMPIA();
    // Cancelling the filter editor leaves no accounts to check.
    PONCUENTAS(text.value_or(std::string()));
}

// The stored text and its label change together here; accounts_ keeps the full filter text, the
// label only a caption made from it.
void VEINFORMES::PONCUENTAS(const std::string& text) {
    accounts_ = text;
    accountsLabel_->setText(toQString(accountsCaption(text)));
}

// Changes script_ in memory only; the table gets it with the next save. What is kept is the text
// read from the file and not its path, so later edits of the file have no effect until it is
// chosen again.
void VEINFORMES::PROGRAMA() {
    if (!core::PREGUNTA(TRADUCE_(
            "Con esta opción se puede añadir un programa escrito en python asociado al informe, "
            "sólo es aconsejable su uso si tiene conocimientos de programación en python y conoce "
            "el api de vyr con python.%n ¿ Seguimos ?")))
        return;
    const std::string path =
        common::CPIDEFICHERODIR(TRADUCE_("Elige el programa en python"), "DIRPROGRAMAPYTHON",
                                {{"*.py"}, {TRADUCE_("Programa escrito en python")}}, {}, false);
    // Choosing no file doubles as the way to remove a script, offered only when there is one and
    // done only after a yes.
    if (path.empty()) {
        if (!script_.empty() &&
            core::PREGUNTA(TRADUCE_("¿ Borramos el programa previamente asignado ?"))) {
            script_.clear();
            scriptButton_->setText("p");
        }
        return;
    }
    const ReportScript chosen = readReportScript(path);
    // A file that cannot be read shows its error and leaves the earlier script in place.
    if (!chosen.text) {
        core::MUESTRAERROR(chosen.error);
        return;
    }
    script_ = *chosen.text;
    scriptButton_->setText("p+");
}

// The result tells whether anything was written, not how the window was closed: a save made by a
// tool counts even if the user then cancels.
bool EDITAINFORME(QWidget* owner, std::uint32_t record, bool noEditar) {
    // Static, so the one object serves each call whose owner offers no services; it has no state
    // of its own.
    static ReportEditorOwner defaults;
    // A cross cast from the widget to an unrelated base: it gives null when the owner does not
    // implement the services, or is itself null, and the defaults are used.
    auto* services = dynamic_cast<ReportEditorOwner*>(owner);
    VEINFORMES editor(owner, services ? *services : defaults, noEditar);
    editor.SETUP(19, std::nullopt, std::nullopt, "ContaInformesEdita");
    std::string caption = TRADUCE_("<Nuevo informe>");
    if (record > 0) {
        data::FINFORMES& reports = reportsTable();
        reports.GOTO(record);
        caption = std::string(runtime::rtrim(reports.NOMBRE()));
    }
    // Comes before DBF2VARIABLES_, which appends the read-only mark to this caption; the other way
    // round the mark would be overwritten.
    editor.setWindowTitle(toQString(caption));
    editor.NUEVATOOL(VEINFORMES::kApuntes, 45, TRADUCE_("Apuntes"),
                     TRADUCE_("Edita los apuntes del informe"));
    editor.NUEVATOOL(VEINFORMES::kImprimir, 12, TRADUCE_("Imprimir"),
                     TRADUCE_("Imprime el informe"));
    editor.NUEVATOOL(VEINFORMES::kFusionar, 56, TRADUCE_("Fusionar"),
                     TRADUCE_("Fusiona los datos de las claves del informe con un documento de "
                              "texto"));
    editor.NUEVATOOL(VEINFORMES::kControlErrores, 54, TRADUCE_("Control errores"),
                     TRADUCE_("Comprueba si se utilizan las cuentas"));
    editor.DBF2VARIABLES_(record);
    editor.SHOW();
    return editor.saved();
}

}  // namespace vyr::reports
