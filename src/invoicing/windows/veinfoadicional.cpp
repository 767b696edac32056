/*
 * Edits the labelled extra values of a document, one grid row for each letter A to Z, and a list
 * of paths to outside files. SETUP loads both from CLINFOADICIONAL into table_ and references_;
 * the grid callbacks, the buttons and COPIAOTRO change these working copies, and GRABA writes them
 * back. SETUP must run before values are read or copied in, because it creates the 26 rows.
 */
#include "invoicing/windows/veinfoadicional.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTreeWidget>
#include <filesystem>

#include "common/windows/bitmap_resources.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "data/save_mark.h"
#include "parties/windows/control_helpers.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/system_text.h"
#include "platform/user_interface.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/grid_definition.h"
#include "ui/windows/jgride.h"
#include "ui/windows/jlistview.h"

namespace vyr::invoicing {

namespace {

using platform::ControlKind;
using platform::DialogTemplate;
using platform::toQString;
using runtime::Array;
using runtime::Value;

// Field positions count from 1, as XFIELDPUT takes them; label() and value() subtract 1 to index
// the row array. They must follow the field order of the structure set in the constructor.
constexpr int kEtiqueta = 1;
constexpr int kDato = 2;
constexpr int kLetters = 26;

DialogTemplate veInfoAdicional() {
    DialogTemplate t;
    t.name = "vEInfoAdicional";
    t.width = 505;
    t.height = 258;
    t.font = {"MS Shell Dlg", 8};
    t.captionBar = false;
    t.controls = {
        {101, ControlKind::CheckBox, "EDITARETIQUETAS", 4, 160, 120, 12, "Editar etiquetas"},
        {109, ControlKind::GroupBox, "GROUPBOX1", 4, 174, 497, 80,
         "Referencias a documentos externos", platform::ControlStyle::None,
         platform::ControlFont{"Microsoft Sans Serif", 8, true}},
        {108, ControlKind::ListView, "LV", 10, 186, 420, 64},
        {106, ControlKind::Button, "NUEVO1", 436, 186, 16, 14},
        {107, ControlKind::Button, "NUEVO", 454, 186, 44, 14, "Añadir"},
        {104, ControlKind::Button, "VISUALIZAR1", 436, 204, 16, 14},
        {105, ControlKind::Button, "VISUALIZAR", 454, 204, 44, 14, "Visualizar"},
        {102, ControlKind::Button, "BORRAR1", 436, 222, 16, 14},
        {103, ControlKind::Button, "BORRAR", 454, 222, 44, 14, "Borrar"},
    };
    return platform::withW1252Texts(t);
}

// The folder of a stored path: up to and including its last "\".
std::string folderOf(const std::string& path) {
    // "C:\docs\a.pdf" gives "C:\docs\"; a name with no backslash gives an empty folder.
    const std::size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Both sides of the label comparison in COPIAOTRO go through this, so " Total" and "TOTAL" match.
std::string upperTrimmed(std::string_view text) {
    return runtime::upper(std::string(runtime::alltrim(text)));
}

}  // namespace

VEINFOADICIONAL::VEINFOADICIONAL(QWidget* owner)
    : platform::TemplateDialog(veInfoAdicional(), owner) {
    setObjectName(QStringLiteral("VEINFOADICIONAL"));
    // The grid is not part of the template: it is created here and placed in the template's units,
    // ending at 4 + 152 = 156, just above the check box at 160.
    ODCDLV = new ui::JGRIDE(this, *this);
    ODCDLV->setObjectName(QStringLiteral("DLV"));
    ODCDLV->setGeometry(units().toPixels(4, 4, 497, 152));
    ODCEDITARETIQUETAS = control<QCheckBox>("EDITARETIQUETAS");
    ODCLV = new ui::JLISTVIEW(control<QTreeWidget>("LV"));
    const struct {
        const char* name;
        QIcon icon;
        const char* tip;
        std::function<void()> run;
    } buttons[] = {
        {"NUEVO1", QIcon(common::BMPMAS{}), "Añade un nuevo documento", [this] { NUEVO(); }},
        {"NUEVO", {}, "Añade una nueva referencia a un documento", [this] { NUEVO(); }},
        {"VISUALIZAR1", QIcon(common::BMPPANTALLA{}),
         "Visualiza el documento actual (doble click del ratón)", [this] { VISUALIZAR(); }},
        {"VISUALIZAR",
         {},
         "Visualiza el documento actual (doble click del ratón)",
         [this] { VISUALIZAR(); }},
        {"BORRAR1", QIcon(common::BMPMENOS{}), "Borra la referencia al documento (no el documento)",
         [this] { BORRAR(); }},
        {"BORRAR", {}, "Borra la referencia al documento (no el documento)", [this] { BORRAR(); }},
    };
    // Icon buttons and text buttons come in pairs that run the same action; a text button has a
    // null icon, which is skipped.
    for (const auto& b : buttons) {
        auto* button = control<QPushButton>(b.name);
        if (!b.icon.isNull()) button->setIcon(b.icon);
        button->setToolTip(toQString(core::TRADUCE_(b.tip)));
        parties::onClick(*this, b.name, b.run);
    }
    QObject::connect(ODCLV->control(), &QTreeWidget::itemDoubleClicked, this,
                     [this] { VISUALIZAR(); });
    // Text fields of fixed width: 19 characters for the label, 64 for the value. The structure has
    // to be in place before SETUP appends rows.
    auto structure = std::make_shared<Array>(Array{
        Value(std::make_shared<Array>(Array{Value("ETIQUETA"), Value("C"), Value(19), Value(0)})),
        Value(std::make_shared<Array>(Array{Value("DATO"), Value("C"), Value(64), Value(0)}))});
    table_.PONSTRU(structure);
    core::W_(this);
}

VEINFOADICIONAL::~VEINFOADICIONAL() = default;

// Moves the table to row n and leaves it there, so code that fills many rows calls GOTOP
// afterwards.
void VEINFOADICIONAL::put(int n, int field, std::string_view text) {
    table_.GOTO(n);
    table_.XFIELDPUT(field, table_.STRING2USUAL(text, field));
}

// Reads the row array directly, so the table's current record does not move. Callers keep n within
// 1 to 26; the trailing blanks of the field are cut.
std::string VEINFOADICIONAL::label(int n) const {
    const Array& row = *(*table_.DATA())[std::size_t(n - 1)].asArray();
    return std::string(runtime::rtrim(row[kEtiqueta - 1].asString()));
}

std::string VEINFOADICIONAL::value(int n) const {
    const Array& row = *(*table_.DATA())[std::size_t(n - 1)].asArray();
    return std::string(runtime::rtrim(row[kDato - 1].asString()));
}

// Replaces all that the page held. ZAP empties the table first, so a repeated call, such as the
// one after a kept save, again ends with 26 rows.
void VEINFOADICIONAL::SETUP(std::string_view kind, double number) {
    kind_ = std::string(kind);
    info_ = std::make_unique<CLINFOADICIONAL>(kind, number);
    table_.ZAP();
    bool labelled = false;
    for (int n = 1; n <= kLetters; ++n) {
        table_.APPEND();
        put(n, kEtiqueta, info_->AETIQUETAS()[std::size_t(n - 1)]);
        put(n, kDato, info_->ADATOS()[std::size_t(n - 1)]);
        labelled = labelled || !info_->AETIQUETAS()[std::size_t(n - 1)].empty();
    }
    // With no label stored, label editing starts switched on so that labels can be typed; a single
    // label found is enough to start with them locked.
    ODCEDITARETIQUETAS->setChecked(!labelled);
    showGrid();
    references_ = info_->AEXTERNOS();
    MUESTRALV();
    // The file dialog of NUEVO starts in the folder of the last reference, or in the company's
    // remembered folder when there is none.
    folder_ = references_.empty() ? settings::companySettings().CARPETAINFOADICIONAL
                                  : folderOf(references_.back());
}

void VEINFOADICIONAL::showGrid() {
    namespace K = ui::GridKind;
    ui::GridDefinition tag = ui::gridEditColumn(runtime::Symbol("ETIQUETA"), K::Text, 20,
                                                core::TRADUCE_("Etiqueta"), 0, ui::GridEdit::Text);
    tag.DLV_EDICION_VARIOS.fieldSpec = std::make_shared<data::C30>();
    ui::GridDefinition data = ui::gridEditColumn(
        runtime::Symbol("DATO"), K::Text, 64, core::TRADUCE_("Información"), 0, ui::GridEdit::Text);
    data.DLV_EDICION_VARIOS.fieldSpec = std::make_shared<data::C64>();
    // Filling the rows in SETUP left the table on row 26.
    table_.GOTOP();
    ODCDLV->SETUP(&table_, std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{tag, data}));
    ODCDLV->core()
        .TAMCABECERA(18)
        .TAMFILA(18)
        .SIEDITABLE(true)
        .DIREDICION(2)
        .COLUMNAACTIVA(2)
        .SILINEACOMPLETA(false);
    ODCDLV->SETUPSIZE();
}

void VEINFOADICIONAL::ACTIVAGRID() { ODCDLV->setFocus(); }

// Values can be edited at all times, labels only while the box is ticked; the box is read at each
// attempt, so ticking it takes effect at once.
bool VEINFOADICIONAL::GRIDSIEDITAMOS(runtime::Symbol, std::uint32_t, runtime::Symbol field) {
    return field.name() != "ETIQUETA" || ODCEDITARETIQUETAS->isChecked();
}

bool VEINFOADICIONAL::GRIDPONVALOR(runtime::Symbol, std::uint32_t record, runtime::Symbol field,
                                   const Value& value) {
    const int position = field.name() == "ETIQUETA" ? kEtiqueta : kDato;
    // A value that is not text empties the field.
    put(static_cast<int>(record), position, value.isString() ? value.asString() : std::string());
    // After a value the edit goes on down the value column.
    if (position == kDato) ODCDLV->core().DIREDICION(2);
    ODCDLV->core().REFRESH();
    ODCDLV->update();
    return true;
}

// Returns false when the write is refused, and the page then keeps its contents. A page never set
// up has nothing to write and counts as saved.
bool VEINFOADICIONAL::GRABA(double number) {
    if (!info_) return true;
    // Closes an open cell edit first, so that its text is in the table when the rows are read
    // below.
    ODCDLV->commitEdit();
    CLINFOADICIONAL::Letters labels, values;
    for (int n = 1; n <= kLetters; ++n) {
        // Labels lose blanks at both ends, values only at the right: "  12 " is written as "  12".
        labels[std::size_t(n - 1)] = std::string(runtime::alltrim(label(n)));
        values[std::size_t(n - 1)] = value(n);
    }
    // Written through a copy, which reads back what it wrote: the page takes
    // it only once the save is kept, so that a save taken back (a later part
    // refused) leaves the values as read and the next save writes all that
    // was typed again.
    CLINFOADICIONAL written = *info_;
    if (!written.GRABA(number, labels, values, references_)) return false;
    // The callback holds a plain pointer to the page, so the page must still exist when it runs.
    data::whenSaveKept([this, number] { SETUP(kind_, number); });
    return true;
}

// Rows follow the order of references_, so selected row n is references_[n - 1]. VISUALIZAR and
// BORRAR rely on this, and each change to the list is followed by a call here.
void VEINFOADICIONAL::MUESTRALV() {
    const int character = ODCLV->control()->fontMetrics().averageCharWidth();
    ODCLV->CABECERAS({{core::TRADUCE_("Documento"), 70 * character, 0}});
    for (const std::string& path : references_) {
        const std::size_t slash = path.find_last_of('\\');
        std::string shown = slash == std::string::npos
                                ? path
                                : path.substr(slash + 1) + " [ " + path.substr(0, slash + 1) + " ]";
        // A path that cannot be mapped or whose file is missing stays in the list; only the shown
        // text is wrapped in the notice.
        const std::optional<std::filesystem::path> local = platform::localPath(path);
        if (!local || !std::filesystem::exists(*local))
            shown = core::_1(core::TRADUCE_("No existe el fichero %1"), shown);
        ODCLV->NUEVOREGISTRO({Value(shown)});
    }
}

// The reference stays in memory until GRABA, but the chosen folder is stored in the company
// settings at once, even if the page is never saved. A file already listed is added again.
void VEINFOADICIONAL::NUEVO() {
    platform::UserInterface::FileRequest request;
    request.title = core::TRADUCE_("Documento externo");
    request.folder = folder_;
    const std::optional<std::string> chosen = platform::ui().askFile(request);
    if (!chosen) return;
    references_.push_back(*chosen);
    MUESTRALV();
    folder_ = folderOf(*chosen);
    settings::companySettings().CARPETAINFOADICIONAL = folder_;
    settings::companySettings().GRABAR();
}

void VEINFOADICIONAL::VISUALIZAR() {
    const int selected = ODCLV->UNSELECCIONADO();
    if (selected < 1 || selected > static_cast<int>(references_.size())) return;
    const std::string& path = references_[std::size_t(selected - 1)];
    // When the path has no local form, the stored text itself is opened.
    platform::shellOpen(platform::storedPath(platform::localPath(path).value_or(path)));
}

void VEINFOADICIONAL::BORRAR() {
    const int selected = ODCLV->UNSELECCIONADO();
    if (selected < 1 || selected > static_cast<int>(references_.size())) return;
    // This refers into the vector, so it is used only for the question, before erase shifts the
    // elements.
    const std::string& path = references_[std::size_t(selected - 1)];
    if (!core::PREGUNTA(
            core::_1(core::TRADUCE_("¿ Borramos la referencia al documento :%n%1 ?"), path)))
        return;
    references_.erase(references_.begin() + (selected - 1));
    MUESTRALV();
}

// Only the first character counts, and it must be a capital: "C" reads row 3, while "c" or an
// empty text gives an empty result.
std::string VEINFOADICIONAL::FMVARIABLE(std::string_view letter) const {
    if (letter.empty() || letter[0] < 'A' || letter[0] > 'Z') return {};
    return value(letter[0] - 'A' + 1);
}

// Changes only the table; the copied values are stored by the next GRABA. If the other document
// notes "LOTE" as "A7", a row here labelled "Lote" with no value gets "A7", and a row that already
// has a value keeps it.
void VEINFOADICIONAL::COPIAOTRO(std::string_view kind, double number) {
    const CLINFOADICIONAL other(kind, number);
    std::vector<std::pair<std::string, std::string>> noted;
    for (std::size_t n = 0; n < other.ADATOS().size(); ++n)
        if (!other.ADATOS()[n].empty())
            noted.emplace_back(upperTrimmed(other.AETIQUETAS()[n]), other.ADATOS()[n]);
    if (noted.empty()) return;
    for (int n = 1; n <= kLetters; ++n) {
        const std::string tag = upperTrimmed(label(n));
        if (tag.empty() || !value(n).empty()) continue;
        // The first match wins when the other document repeats a label. Matches are not used up,
        // so two empty rows with the same label here both get that value.
        for (const auto& [otherTag, otherValue] : noted) {
            if (otherTag != tag) continue;
            put(n, kDato, otherValue);
            break;
        }
    }
    table_.GOTOP();
    ODCDLV->core().REFRESH();
    ODCDLV->update();
}

}  // namespace vyr::invoicing
