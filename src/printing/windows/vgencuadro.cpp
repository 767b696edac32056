/*
 * Asks how a ruled box with column titles should look and has it generated on a sheet. boxTemplate
 * lays out the numbered controls, and the constructor fills them and adds the row field and the
 * title grid, which edits an in-memory table with one record per sheet column. Accepting runs
 * GRABADATOS_, which gathers everything through parameters() into accepted_ before the table is
 * released. GENERARCUADRO shows the dialog and passes the accepted settings to GENERARCUADROX.
 * Combo choices are numbered from 1 throughout, while Qt counts them from 0.
 */
#include "printing/windows/vgencuadro.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/amount_texts.h"
#include "common/text_routines.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "platform/system_text.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "ui/grid_core.h"
#include "ui/jtabla.h"
#include "ui/windows/jgride.h"
#include "ui/windows/keldorsle.h"

namespace vyr::printing {

namespace {

// Control numbers, used both in the template and to find the controls afterwards, so the two uses
// must agree.
constexpr int kAlineacion = 101;
constexpr int kNegrita = 102;
constexpr int kFuente = 103;
constexpr int kCursiva = 104;
// Row i, from 0 to 4, has its style at first + 2 * i and its width right after it. Header row 3 is
// therefore 111 and 112.
constexpr int kFirstHeaderLine = 105;  // style and width pairs, 105 to 114
constexpr int kFirstDetailLine = 115;  // 115 to 124
// Field numbers in the title table, counted from 1 as the table does. Reading a row's array
// directly needs the number less 1.
constexpr int kColumna = 1;
constexpr int kTitulo = 2;

platform::DialogTemplate boxTemplate() {
    using platform::ControlKind;
    platform::DialogTemplate t;
    t.name = "VGENCUADRO";
    t.caption = core::TRADUCE_("Configuración recuadro");
    t.width = 499;
    t.height = 270;
    t.font = {"MS Shell Dlg", 8};
    const platform::ControlFont lineFont{"Times New Roman", 8};
    // The group captions are bold; each setting of the titles sits in a
    // group of its own.
    const platform::ControlFont groupFont{"MS Sans Serif", 8, true};
    // Spells out every member up to the font, which comes last, so that the group boxes can have
    // the bold one.
    const auto group = [&groupFont](int id, const char* name, int x, int y, int w, int h,
                                    std::string caption) {
        return platform::DialogControl{id,
                                       platform::ControlKind::GroupBox,
                                       name,
                                       x,
                                       y,
                                       w,
                                       h,
                                       std::move(caption),
                                       platform::ControlStyle::None,
                                       groupFont};
    };
    // The row field beside "Fila :" and the title grid are not in this list: the constructor
    // creates and places them by hand.
    t.controls = {
        group(131, "G131", 7, 4, 240, 96, "Texto Cabeceras"),
        {136, ControlKind::StaticText, "L136", 14, 18, 40, 10, "Fila :"},
        group(141, "G141", 12, 32, 112, 28, core::TRADUCE_("Alineación")),
        {kAlineacion, ControlKind::ComboBox, "ALINEACION", 18, 42, 100, 60},
        group(128, "G128", 130, 32, 112, 28, "Negrita"),
        {kNegrita, ControlKind::ComboBox, "NEGRITA", 136, 42, 100, 60},
        group(129, "G129", 12, 64, 150, 30, "Tipo de letra"),
        {kFuente, ControlKind::ComboBox, "FUENTE", 18, 75, 138, 80},
        group(135, "G135", 166, 64, 76, 30, "Cursiva"),
        {kCursiva, ControlKind::ComboBox, "CURSIVA", 172, 75, 64, 60},
        group(140, "G140", 7, 104, 240, 140, "Lineas Cabeceras"),
        group(132, "G132", 254, 104, 238, 140, "Lineas Apuntes"),
        {142, ControlKind::StaticText, "L142", 200, 114, 40, 10, "Grosor"},
        {137, ControlKind::StaticText, "L137", 446, 114, 40, 10, "Grosor"},
        {125, ControlKind::Button, "LCTODASIGUAL", 14, 224, 60, 14, "Todas igual"},
        {126, ControlKind::Button, "LATODASIGUAL", 262, 224, 60, 14, "Todas igual"},
    };
    const char* headerRows[] = {"Arriba", "Abajo", "Izquierda", "Derecha", "Interior"};
    // The numbers are not consecutive, so each label has to be listed at the position of its row.
    const int headerLabels[] = {138, 134, 133, 130, 139};
    const char* headerNames[] = {"ARRIBA", "ABAJO", "IZQUIERDA", "DERECHA", "INTERIOR"};
    // The detail controls reuse headerNames, so name and caption differ in the first and last
    // rows: LAARRIBA is shown as "Interior Horizontal" and LAINTERIOR as "Interior Vertical".
    // parameters() follows the captions.
    const char* detailRows[] = {"Interior Horizontal", "Abajo", "Izquierda", "Derecha",
                                "Interior Vertical"};
    const int detailLabels[] = {144, 143, 145, 146, 147};
    for (int i = 0; i < 5; ++i) {
        // The rows fall at 126, 145, 164, 183 and 202, which leaves room for the "Todas igual"
        // buttons at 224.
        const int y = 126 + i * 19;
        const std::string n = headerNames[i];
        t.controls.push_back({headerLabels[i], ControlKind::StaticText,
                              "L" + std::to_string(headerLabels[i]), 14, y + 2, 60, 10,
                              headerRows[i]});
        t.controls.push_back({kFirstHeaderLine + 2 * i,
                              ControlKind::ComboBox,
                              "LC" + n,
                              76,
                              y,
                              117,
                              80,
                              {},
                              platform::ControlStyle::None,
                              lineFont});
        t.controls.push_back(
            {kFirstHeaderLine + 2 * i + 1, ControlKind::Edit, "LCG" + n, 200, y, 20, 12});
        t.controls.push_back({detailLabels[i], ControlKind::StaticText,
                              "L" + std::to_string(detailLabels[i]), 262, y + 2, 70, 10,
                              detailRows[i]});
        t.controls.push_back({kFirstDetailLine + 2 * i,
                              ControlKind::ComboBox,
                              "LA" + n,
                              334,
                              y,
                              107,
                              80,
                              {},
                              platform::ControlStyle::None,
                              lineFont});
        t.controls.push_back(
            {kFirstDetailLine + 2 * i + 1, ControlKind::Edit, "LAG" + n, 446, y, 20, 12});
    }
    return t;
}

// `selected` counts from 1, so 3 selects Qt's index 2. The `item` lambda in parameters() makes the
// opposite conversion.
void fill(QComboBox* box, const std::vector<std::string>& items, int selected) {
    for (const std::string& item : items) box->addItem(platform::toQString(item));
    box->setCurrentIndex(selected - 1);
}

}  // namespace

VGENCUADRO::VGENCUADRO(QWidget* owner, const FORMATOHOJA& sheet)
    : JDDW(owner, boxTemplate()), sheet_(sheet) {
    setModal(true);
    // The titles' row is a masked number of two decimals ("99.99").
    FILA = new ui::KELDORSLE(this);
    FILA->setObjectName(QStringLiteral("FILA"));
    FILA->setGeometry(units().toPixels(60, 16, 40, 12));
    FILA->FIELDSPEC(data::FE5_2());
    core::W_(this);
    // The position is what gets stored: 1 for the default, 2 for yes, 3 for no. Reordering the
    // texts would change the meaning of the settings.
    const std::vector<std::string> switches{core::TRADUCE_("<Por defecto>"), core::TRADUCE_("SI"),
                                            core::TRADUCE_("NO")};
    fill(control<QComboBox>(kAlineacion), FORMATOHOJA::AALINEACION(), 3);
    fill(control<QComboBox>(kFuente), sheet.ACADFUENTES(), 1);
    fill(control<QComboBox>(kNegrita), switches, 1);
    fill(control<QComboBox>(kCursiva), switches, 1);
    for (int first : {kFirstHeaderLine, kFirstDetailLine}) {
        for (int i = 0; i < 5; ++i) {
            fill(control<QComboBox>(first + 2 * i), common::ALINEASGRAFICAS(), 1);
            auto* width = control<QLineEdit>(first + 2 * i + 1);
            // The mask accepts a single digit, so a width lies between 0 and 9.
            width->setInputMask(QStringLiteral("9"));
            width->setText(QStringLiteral("1"));
        }
    }
    // The row proposed is the sheet's APFILA less APSALTO: 10.5 and 0.5 give 10.
    FILA->VALUE__(runtime::Value(sheet.APFILA - sheet.APSALTO));
    // The title grid (control 127) sits on the right of the title settings.
    GRID = new ui::JGRIDE(this, *this);
    GRID->setObjectName(QStringLiteral("GRID"));
    GRID->setGeometry(units().toPixels(254, 8, 238, 92));
    // Has to follow the creation of GRID, which it sets up on the title table.
    PREPARAGRID();
    connect(control<QPushButton>(125), &QPushButton::clicked, this, [this] { LCTODASIGUAL(); });
    connect(control<QPushButton>(126), &QPushButton::clicked, this, [this] { LATODASIGUAL(); });
    POSTINIT();
}

VGENCUADRO::~VGENCUADRO() = default;

// Builds the table behind the grid, one record per entry of AAPUNTES in the same order. That order
// is the only link between a title and its column, and parameters() depends on it.
void VGENCUADRO::PREPARAGRID() {
    using runtime::Array;
    using runtime::Value;
    // Describes a character field as name, type, length and decimals.
    const auto field = [](const char* name, int length) {
        return Value(
            std::make_shared<Array>(Array{Value(name), Value("C"), Value(length), Value(0)}));
    };
    titles_ = std::make_unique<ui::JTABLA>(
        std::make_shared<Array>(Array{field("COLUMNA", 30), field("TITULO", 64)}), nullptr);
    for (const CLFMAPUNTE& c : sheet_.AAPUNTES) {
        // A column without a label gets a blank one, but still gets its record, so the titles stay
        // in step with the columns.
        const std::string label(runtime::alltrim(columnLabel(sheet_, c).value_or("")));
        titles_->APPEND();
        titles_->XFIELDPUT(kColumna, titles_->STRING2USUAL(label, kColumna));
        // The title starts as the column's own label, so a title nobody edits is that label.
        titles_->XFIELDPUT(kTitulo, titles_->STRING2USUAL(label, kTitulo));
    }
    // Appending leaves the table on its last record, so it goes back to the first before the grid
    // takes it.
    titles_->GOTOP();
    namespace K = ui::GridKind;
    ui::GridDefinition title = ui::gridEditColumn(runtime::Symbol("TITULO"), K::Text, 64,
                                                  core::TRADUCE_("Título"), 0, ui::GridEdit::Text);
    // Sixty-four characters, the same length as the TITULO field of the table.
    title.DLV_EDICION_VARIOS.fieldSpec = std::make_shared<data::C64>();
    GRID->SETUP(titles_.get(),
                std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
                    ui::gridColumn("COLUMNA", K::Text, 30, core::TRADUCE_("Columna"), 0), title}),
                {{1, 90}, {2, 144}});
    GRID->core().TAMCABECERA(18).SIEDITABLE(true);
    GRID->SETUPSIZE();
}

// Stores a value from the grid in the given record and returns the table to where it stood, so the
// current row doesn't move. Answers false once GRABADATOS_ has released the table.
bool VGENCUADRO::GRIDPONVALOR(runtime::Symbol, std::uint32_t record, runtime::Symbol field,
                              const runtime::Value& value) {
    if (!titles_) return false;
    const long current = titles_->RECNO();
    titles_->GOTO(long(record));
    titles_->FIELDPUT(runtime::Value(field.name()), value);
    titles_->GOTO(current);
    return true;
}

bool VGENCUADRO::GRABADATOS_() {
    // A title still being typed in the grid counts.
    GRID->core().STOPEDIT(true);
    // The order matters. Ending the edit comes first because GRIDPONVALOR refuses values when
    // there is no table, and the parameters are taken before the release because they include the
    // titles. Until this runs accepted_ is not set, and GENERARCUADRO takes that as a cancelled
    // dialog.
    accepted_ = parameters();
    titles_->CLOSE();
    titles_.reset();
    return true;
}

// Copies the style and width of the first of five rows to the other four. From 105 the style goes
// to 107, 109, 111 and 113, and the width in 106 goes to 108, 110, 112 and 114. The loop must stop
// there, since 115 already belongs to the detail lines.
void VGENCUADRO::copyFirstRow(int firstId) {
    const int style = control<QComboBox>(firstId)->currentIndex();
    const QString width = control<QLineEdit>(firstId + 1)->text();
    for (int i = 1; i < 5; ++i) {
        control<QComboBox>(firstId + 2 * i)->setCurrentIndex(style);
        control<QLineEdit>(firstId + 2 * i + 1)->setText(width);
    }
}

void VGENCUADRO::LCTODASIGUAL() { copyFirstRow(kFirstHeaderLine); }
void VGENCUADRO::LATODASIGUAL() { copyFirstRow(kFirstDetailLine); }

CLGENCUADRO VGENCUADRO::parameters() const {
    // A combo box with nothing selected is at -1 in Qt and so gives 0.
    const auto item = [this](int id) { return control<QComboBox>(id)->currentIndex() + 1; };
    // A blank width doesn't convert and counts as 0.
    const auto number = [this](int id) { return control<QLineEdit>(id)->text().trimmed().toInt(); };
    // The field's value is the number as typed, its decimal comma read.
    CLGENCUADRO p(sheet_, FILA->VALUE().asNumber(), 1, static_cast<int>(sheet_.AAPUNTES.size()));
    p.NCABALINEACION = item(kAlineacion);
    p.NCABFUENTE = item(kFuente);
    p.NCABNEGRITA = item(kNegrita);
    p.NCABCURSIVA = item(kCursiva);
    // These four tables follow the rows on screen, so position i must mean the same row as in
    // boxTemplate. The detail ones start with the inner horizontal line, not with a top line.
    int* const headerStyles[] = {&p.NCABARRIBA, &p.NCABABAJO, &p.NCABIZQUIERDA, &p.NCABDERECHA,
                                 &p.NCABINTERIOR};
    int* const headerWidths[] = {&p.NCABGARRIBA, &p.NCABGABAJO, &p.NCABGIZQUIERDA, &p.NCABGDERECHA,
                                 &p.NCABGINTERIOR};
    int* const detailStyles[] = {&p.NHINTERIOR, &p.NHABAJO, &p.NVIZQUIERDA, &p.NVDERECHA,
                                 &p.NVINTERIOR};
    int* const detailWidths[] = {&p.NGHINTERIOR, &p.NGHABAJO, &p.NGVIZQUIERDA, &p.NGVDERECHA,
                                 &p.NGVINTERIOR};
    // For i = 2, controls 109 and 110 fill NCABIZQUIERDA and NCABGIZQUIERDA, and 119 and 120 fill
    // NVIZQUIERDA and NGVIZQUIERDA.
    for (int i = 0; i < 5; ++i) {
        *headerStyles[i] = item(kFirstHeaderLine + 2 * i);
        *headerWidths[i] = number(kFirstHeaderLine + 2 * i + 1);
        *detailStyles[i] = item(kFirstDetailLine + 2 * i);
        *detailWidths[i] = number(kFirstDetailLine + 2 * i + 1);
    }
    p.ATITULOS.clear();
    if (titles_) {
        // Records count from 1 and the data array from 0. Reading the array directly leaves the
        // table's current record alone. Blank titles are kept, so title n still belongs to column
        // n.
        for (long n = 1; n <= titles_->RECCOUNT(); ++n) {
            const runtime::Array& row = *(*titles_->DATA())[std::size_t(n - 1)].asArray();
            p.ATITULOS.emplace_back(runtime::alltrim(row[kTitulo - 1].asString()));
        }
    }
    // Both values are fixed here; the dialog has no control for them.
    p.DDIFPREVIA = 0.3;
    p.DDIFFINAL = 0.3;
    return p;
}

// Answers true only when the box was generated. A sheet without columns is turned down before the
// dialog is built, and a cancelled dialog leaves the sheet as it was.
bool GENERARCUADRO(QWidget* owner, FORMATOHOJA& sheet) {
    if (sheet.AAPUNTES.empty()) return false;
    VGENCUADRO dialog(owner, sheet);
    dialog.SETUP(VGENCUADRO::kDialogNumber, std::nullopt, std::nullopt, "FormatosHojasGenCuadro");
    dialog.SHOW();
    if (!dialog.accepted()) return false;
    // Covers the columns from 1 to the last, the same range parameters() put in the settings.
    GENERARCUADROX(sheet, *dialog.accepted(), 1, static_cast<int>(sheet.AAPUNTES.size()));
    return true;
}

}  // namespace vyr::printing
