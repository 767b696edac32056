/*
 * Runs the dialog that edits a sheet's report block and detail area. The constructor builds the
 * controls from a template and fills the fixed lists, SETUP2 copies the sheet's values into them,
 * and GRABADATOS_ writes them back. Colours are the exception: their values live in colours_ and
 * the buttons merely display them. A style is known by its index 0 to 3, with 4 for the box
 * colour, and control ids are computed from that index in several places that must agree.
 */
#include "printing/windows/vpreformato.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "common/number_format.h"
#include "common/number_signs.h"
#include "common/windows/window_utilities.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "platform/system_text.h"
#include "printing/formatohoja.h"

namespace vyr::printing {

namespace {

using platform::ControlKind;

// Control ids: the block's settings, then per style (headers, detail lines,
// carried lines, totals) font, bold, italic and colour ten apart, then the
// detail area.
constexpr int kBox = 101, kSeparation = 102, kPosition = 103, kMargin = 104;
// Style 2, the carried lines, therefore has font 130, bold 131, italic 132 and colour 133. The
// last style ends at 143, which keeps the block clear of kBoxColour.
constexpr int kStyleBase = 110;  // + 10 * style: font, +1 bold, +2 italic, +3 colour
constexpr int kBoxColour = 150;
constexpr int kFirstRow = 161, kStep = 162, kRows = 163;

// Suffixes of the control names. The order must match labels in blockTemplate and the pointers in
// blockStyle, since one index selects from all three.
constexpr const char* kStyleNames[] = {"CAB", "APU", "SS", "TOT"};

platform::DialogTemplate blockTemplate() {
    platform::DialogTemplate t;
    t.name = "VPREFORMATO";
    t.caption = core::TRADUCE_("Preformato");
    t.width = 304;
    t.height = 206;
    t.controls = {
        {100, ControlKind::GroupBox, "GRECUADRO", 6, 4, 292, 62, "Recuadro"},
        {0, ControlKind::StaticText, "", 12, 16, 100, 10, "Tipo de recuadro"},
        {kBox, ControlKind::ComboBox, "RECUADRO", 114, 14, 120, 80},
        {0, ControlKind::StaticText, "", 12, 31, 100, 10, "Separación entre columnas :"},
        {kSeparation, ControlKind::Edit, "SEPCOLUMNAS", 114, 29, 40, 12},
        {0, ControlKind::StaticText, "", 12, 46, 100, 10, "Posición recuadro"},
        {kPosition, ControlKind::ComboBox, "POSICION", 114, 44, 70, 60},
        {0, ControlKind::StaticText, "", 192, 46, 62, 10, "Con margen fijo :"},
        {kMargin, ControlKind::Edit, "MARGENFIJO", 256, 44, 36, 12},
        {105, ControlKind::GroupBox, "GLETRAS", 6, 70, 292, 96, "Letras"},
        {0, ControlKind::StaticText, "", 114, 80, 80, 10, "Letra"},
        {0, ControlKind::StaticText, "", 200, 80, 30, 10, "Negrita"},
        {0, ControlKind::StaticText, "", 232, 80, 30, 10, "Cursiva"},
        {0, ControlKind::StaticText, "", 264, 80, 28, 10, "Color"},
    };
    const char* labels[] = {"Cabeceras", "Apuntes", "Suma y sigue", "Totales"};
    for (int s = 0; s < 4; ++s) {
        // Rows start at 92, 107, 122 and 137. The last one ends at 149, just above the box colour
        // button at 152, so a taller row or a fifth style means moving everything below.
        const int y = 92 + 15 * s, id = kStyleBase + 10 * s;
        const std::string name = kStyleNames[s];
        t.controls.push_back({0, ControlKind::StaticText, "", 12, y + 2, 80, 10, labels[s]});
        t.controls.push_back({id, ControlKind::ComboBox, "FONT" + name, 114, y, 84, 80});
        t.controls.push_back({id + 1, ControlKind::CheckBox, "NEGRITA" + name, 204, y, 14, 12});
        t.controls.push_back({id + 2, ControlKind::CheckBox, "CURSIVA" + name, 236, y, 14, 12});
        t.controls.push_back({id + 3, ControlKind::Button, "COLOR" + name, 264, y, 24, 12, ""});
    }
    t.controls.push_back({0, ControlKind::StaticText, "", 12, 154, 180, 10, "Color del recuadro"});
    t.controls.push_back({kBoxColour, ControlKind::Button, "COLORREC", 264, 152, 24, 12, ""});
    t.controls.push_back({106, ControlKind::GroupBox, "GAPUNTES", 6, 170, 292, 30, "Apuntes"});
    t.controls.push_back({0, ControlKind::StaticText, "", 12, 184, 50, 10, "Primera fila"});
    t.controls.push_back({kFirstRow, ControlKind::Edit, "APFILA", 62, 182, 30, 12});
    t.controls.push_back({0, ControlKind::StaticText, "", 102, 184, 50, 10, "Salto"});
    t.controls.push_back({kStep, ControlKind::Edit, "APSALTO", 152, 182, 30, 12});
    t.controls.push_back({0, ControlKind::StaticText, "", 192, 184, 50, 10, "Número"});
    t.controls.push_back({kRows, ControlKind::Edit, "APNUMERO", 242, 182, 30, 12});
    // The texts above are untranslated keys, and one pass at the end translates them all. Controls
    // without a text, such as the colour buttons, are skipped.
    for (platform::DialogControl& c : t.controls) {
        if (!c.text.empty()) c.text = core::TRADUCE_(c.text);
    }
    return t;
}

// Numbers shown and read with the program's decimal sign.
QString number(double value) {
    std::string text = common::NTRIMINTERNO(value);
    // Every point is replaced, so the text must hold no point other than the decimal one.
    std::replace(text.begin(), text.end(), '.', common::SEPARADORDECIMAL());
    return platform::toQString(text);
}

// Gives a double for every field, the row count included; GRABADATOS_ narrows that one when it
// stores it.
double read(QLineEdit* edit) { return common::VALPUNTOS(platform::fromQString(edit->text())); }

// Style switches: 2 on, 1 off.
int onOff(QCheckBox* box) { return box->isChecked() ? 2 : 1; }

// Returns a reference into the block, so GRABADATOS_ can assign through it. The index must be 0 to
// 3; the box colour, 4, has no Style and is handled apart by the callers.
CLFMPREFORMATO::Style& blockStyle(CLFMPREFORMATO& block, int s) {
    CLFMPREFORMATO::Style* styles[] = {&block.CAB, &block.APU, &block.SS, &block.TOT};
    return *styles[s];
}

}  // namespace

VPREFORMATO::VPREFORMATO(QWidget* owner)
    : JDDW(owner, blockTemplate()), chooseColour(common::CAMBIACOLOR) {
    auto* box = control<QComboBox>(kBox);
    // The order of the entries is part of the stored data: NRECUADRO is the index plus 1, so
    // "Cabecera gris" is 4. Inserting or reordering entries would change what existing sheets
    // mean.
    for (const char* kind : {"Sencillo", "Sencillo sin separaciones", "Sencillo con sólo cabeceras",
                             "Cabecera gris", "Sin recuadro", "Papel pijama"}) {
        box->addItem(platform::toQString(core::TRADUCE_(kind)));
    }
    auto* position = control<QComboBox>(kPosition);
    // Stored the same way in NPOSICION: 1 right, 2 left, 3 centre.
    for (const char* place : {"Derecha", "Izquierda", "Centro"}) {
        position->addItem(platform::toQString(core::TRADUCE_(place)));
    }
    for (int s = 0; s <= 4; ++s) {
        // Gives the buttons 113, 123, 133 and 143 for the styles and 150 for the box. showColour
        // repeats this formula. The lambda captures s by value because the loop variable is gone
        // when a click arrives.
        const int id = s == 4 ? kBoxColour : kStyleBase + 10 * s + 3;
        connect(control<QPushButton>(id), &QPushButton::clicked, this, [this, s] { COLOR(s); });
    }
    POSTINIT();
}

void VPREFORMATO::SETUP2(FORMATOHOJA& sheet) {
    core::GR_LIMPIA();
    // Just the address is kept, so the sheet must outlive the dialog's use of it.
    sheet_ = &sheet;
    // Works on a copy: a sheet without a block gets default values on screen, but no block is
    // created in it until GRABADATOS_.
    CLFMPREFORMATO block = sheet.OPREFORMATO.value_or(CLFMPREFORMATO());
    // Stored choices count from 1 and combo indexes from 0, hence the minus 1 here and the plus 1
    // when saving.
    control<QComboBox>(kBox)->setCurrentIndex(block.NRECUADRO - 1);
    control<QLineEdit>(kSeparation)->setText(number(block.DSEPCOLUMNAS));
    control<QComboBox>(kPosition)->setCurrentIndex(block.NPOSICION - 1);
    control<QLineEdit>(kMargin)->setText(number(block.DMARGENFIJO));
    sheet.RELEECADFUENTES();
    for (int s = 0; s < 4; ++s) {
        const int id = kStyleBase + 10 * s;
        const CLFMPREFORMATO::Style& st = blockStyle(block, s);
        auto* font = control<QComboBox>(id);
        // Without clearing, a second SETUP2 would append the font names again.
        font->clear();
        for (const std::string& name : sheet.ACADFUENTES())
            font->addItem(platform::toQString(name));
        // A font number outside the list, such as 0 or 7 with five fonts, shows the first font,
        // and accepting then stores 1. With an empty list the combo stays at index -1 and 0 is
        // stored.
        font->setCurrentIndex(st.NFONT >= 1 && st.NFONT <= font->count() ? st.NFONT - 1 : 0);
        control<QCheckBox>(id + 1)->setChecked(st.NNEGRITA == 2);
        control<QCheckBox>(id + 2)->setChecked(st.NCURSIVA == 2);
        colours_[static_cast<std::size_t>(s)] = static_cast<std::uint32_t>(st.NCOLOR);
        showColour(s);
    }
    colours_[4] = static_cast<std::uint32_t>(block.NCOLORREC);
    showColour(4);
    control<QLineEdit>(kFirstRow)->setText(number(sheet.APFILA));
    control<QLineEdit>(kStep)->setText(number(sheet.APSALTO));
    control<QLineEdit>(kRows)->setText(number(sheet.APNUMERO));
}

void VPREFORMATO::COLOR(int s) {
    // Taken by reference, so the choice replaces the entry in colours_ at once while the sheet
    // keeps its old colour until saving. With no chooser set the colour stays as it is.
    auto& colour = colours_[static_cast<std::size_t>(s)];
    colour = chooseColour ? chooseColour(this, colour) : colour;
    showColour(s);
}

void VPREFORMATO::showColour(int s) {
    const int id = s == 4 ? kBoxColour : kStyleBase + 10 * s + 3;
    const auto [r, g, b] = common::INVRGB(colours_[static_cast<std::size_t>(s)]);
    control<QPushButton>(id)->setStyleSheet(
        QString("background-color: rgb(%1, %2, %3)").arg(r).arg(g).arg(b));
}

std::optional<bool> VPREFORMATO::CONTROLERRORES() {
    // A first row of 0 is accepted, but the step must be above 0 and the row count at least 1, so
    // 0.5 rows is refused. The checks read the controls and leave the sheet alone.
    if (read(control<QLineEdit>(kRows)) < 1 || read(control<QLineEdit>(kStep)) <= 0 ||
        read(control<QLineEdit>(kFirstRow)) < 0) {
        core::MENSAJE(
            core::TRADUCE_("La zona de apuntes necesita al menos un apunte y un salto "
                           "mayor que cero"));
        return false;
    }
    if (read(control<QLineEdit>(kSeparation)) < 0 || read(control<QLineEdit>(kMargin)) < 0) {
        core::MENSAJE(core::TRADUCE_("La separación y el margen no pueden ser negativos"));
        return false;
    }
    return true;
}

bool VPREFORMATO::GRABADATOS_() {
    if (!sheet_) return false;
    // The reference points into the sheet itself, so the assignments below take effect directly,
    // whether the block existed or was just made.
    CLFMPREFORMATO& block =
        sheet_->OPREFORMATO ? *sheet_->OPREFORMATO : sheet_->OPREFORMATO.emplace();
    block.NRECUADRO = control<QComboBox>(kBox)->currentIndex() + 1;
    block.DSEPCOLUMNAS = read(control<QLineEdit>(kSeparation));
    block.NPOSICION = control<QComboBox>(kPosition)->currentIndex() + 1;
    block.DMARGENFIJO = read(control<QLineEdit>(kMargin));
    for (int s = 0; s < 4; ++s) {
        const int id = kStyleBase + 10 * s;
        CLFMPREFORMATO::Style& st = blockStyle(block, s);
        st.NFONT = control<QComboBox>(id)->currentIndex() + 1;
        st.NNEGRITA = onOff(control<QCheckBox>(id + 1));
        st.NCURSIVA = onOff(control<QCheckBox>(id + 2));
        st.NCOLOR = static_cast<int>(colours_[static_cast<std::size_t>(s)]);
    }
    block.NCOLORREC = static_cast<int>(colours_[4]);
    sheet_->APFILA = read(control<QLineEdit>(kFirstRow));
    sheet_->APSALTO = read(control<QLineEdit>(kStep));
    // The cast drops any fraction: 12.7 rows are stored as 12. The minimum of 1 in CONTROLERRORES
    // keeps negative values and 0 out.
    sheet_->APNUMERO = static_cast<std::uint32_t>(read(control<QLineEdit>(kRows)));
    core::GR_DATOS =
        runtime::Value(std::make_shared<runtime::Array>(runtime::Array{runtime::Value(1.0)}));
    return true;
}

}  // namespace vyr::printing
