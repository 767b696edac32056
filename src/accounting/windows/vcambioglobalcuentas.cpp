/*
 * Builds up a list of account-code changes and runs it when the dialog is accepted. The button
 * methods ask through the replaceable chooser_ and asker_, alter change_ and then redraw with
 * ESCRIBELV, so the list view is only a picture of change_.ACAMBIOS. Rows and positions count from
 * 1, with 0 for none, while the vector counts from 0. The data flows one way until GRABADATOS_
 * hands the check box to change_ and calls EJECUTA.
 */
#include "accounting/windows/vcambioglobalcuentas.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

#include "accounting/windows/edicioncuentas.h"
#include "common/windows/bitmap_resources.h"
#include "common/windows/lanzamenu.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/windows/jlistview.h"

namespace vyr::accounting {

using platform::ControlKind;
using platform::ControlStyle::Checked;

namespace {

// The constructor finds its controls by these ids, so an id changed here must change there too.
// CAMBIAR has no caption because its button shows a picture.
platform::DialogTemplate changeTable() {
    platform::DialogTemplate t;
    t.name = "VCAMBIOGLOBALCUENTAS";
    t.width = 489;
    t.height = 168;
    t.font = {"MS Shell Dlg", 8};
    t.controls = {
        {104, ControlKind::GroupBox, "GRUPO", 4, 2, 424, 148, core::TRADUCE_("Cuentas a cambiar")},
        {100, ControlKind::ListView, "LV", 10, 14, 412, 130},
        {101, ControlKind::Button, "MAS", 434, 14, 24, 16, "+"},
        {102, ControlKind::Button, "MENOS", 460, 14, 24, 16, "-"},
        {106, ControlKind::Button, "MASGRUPO", 434, 36, 50, 16, core::TRADUCE_("+ Grupo")},
        {105, ControlKind::Button, "CAMBIAR", 434, 58, 24, 16},
        {103, ControlKind::CheckBox, "BORRAR", 6, 154, 200, 10,
         core::TRADUCE_("Borrar cuentas cambiadas"), Checked},
    };
    return t;
}

// The input picture for a code of n characters: nines(4) is "9999".
std::string nines(std::size_t n) { return std::string(n, '9'); }

// The accounts list as a chooser, on the first account that begins with
// `code`: the chosen account's code and name.
std::optional<std::pair<std::string, std::string>> chooseFromChart(QWidget* owner,
                                                                   const std::string& code) {
    // The choice comes back through the GR_ globals, not as a return value. Without data there,
    // chosen stays empty and callers treat it as a cancel.
    EDICIONCUENTAS(owner, true, false, code);
    std::optional<std::pair<std::string, std::string>> chosen;
    if (core::GR_CONDATOS()) {
        const runtime::Array record = *core::GR_DATOS.asArray();
        chosen.emplace(std::string(runtime::rtrim(record.at(1).asString())),
                       std::string(runtime::rtrim(record.at(2).asString())));
    }
    // Runs on both paths, after code and name have been copied out.
    core::GR_LIMPIA();
    return chosen;
}

// Cancelling gives nothing, while accepting a blank text gives an empty string, so callers must
// tell the two apart. Trailing blanks are cut: nine untouched spaces come back as "".
std::optional<std::string> askInDialog(QWidget* owner, const VCAMBIOGLOBALCUENTAS::Question& q) {
    ui::VJLEE dialog(owner);
    dialog.SETUP(q.search, q.title, q.prompt, 'C', q.length, 0);
    dialog.PICTURE(q.picture);
    dialog.CADENA(runtime::Value(q.initial));
    dialog.exec();
    if (!dialog.ACEPTADO()) return std::nullopt;
    return std::string(runtime::rtrim(dialog.CADENA()));
}

}  // namespace

VCAMBIOGLOBALCUENTAS::VCAMBIOGLOBALCUENTAS(QWidget* owner)
    : JDDWSINRED(owner, changeTable()),
      change_(settings::companySettings()),
      chooser_(chooseFromChart),
      asker_(askInDialog) {
    setWindowTitle(platform::toQString(core::TRADUCE_("Cambio global de cuentas")));
    auto* tree = control<QTreeWidget>(100);
    list_ = std::make_unique<ui::JLISTVIEW>(tree);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    borrar_ = control<QCheckBox>(103);
    // One row per button, tying its id to a method. A null image keeps the caption from the
    // template.
    const struct {
        int id;
        const char* image;
        const char* tooltip;
        void (VCAMBIOGLOBALCUENTAS::*action)();
    } buttons[] = {
        {101, "BMPMas", "Añade una cuenta a cambiar", &VCAMBIOGLOBALCUENTAS::MAS},
        {102, "BMPMenos", "Borra el cambio actual", &VCAMBIOGLOBALCUENTAS::MENOS},
        {105, "BMPCambiar", "Cambia la denominación final de la cta. de destino",
         &VCAMBIOGLOBALCUENTAS::CAMBIAR},
        {106, nullptr, "Añade un cambio a un grupo de cuentas", &VCAMBIOGLOBALCUENTAS::MASGRUPO},
    };
    for (const auto& b : buttons) {
        auto* button = control<QPushButton>(b.id);
        if (!button) continue;
        if (b.image) {
            // The picture says what the caption would; both read twice.
            button->setIcon(QIcon(common::loadBitmapResource(b.image)));
            button->setText(QString());
        }
        button->setToolTip(platform::toQString(core::TRADUCE_(b.tooltip)));
        // The action is copied into the lambda because the table and b are gone by the time a
        // click arrives.
        QObject::connect(button, &QPushButton::clicked, this,
                         [this, action = b.action] { (this->*action)(); });
    }
    POSTINIT();
}

VCAMBIOGLOBALCUENTAS::~VCAMBIOGLOBALCUENTAS() = default;

// The constructor calls this, and at that point a virtual call reaches this class's version, not
// one from a derived class.
void VCAMBIOGLOBALCUENTAS::POSTINIT() {}

void VCAMBIOGLOBALCUENTAS::SETUP2() {
    borrar_->setChecked(true);
    change_.ACAMBIOS.clear();
    ESCRIBELV(0);
}

std::optional<std::string> VCAMBIOGLOBALCUENTAS::ask(const Question& question) {
    return asker_(this, question);
}

// The chooser opens at the origin of the last change, so a run of changes continues from there.
// The destination is then asked again until errorDestino has no objection or the user cancels,
// which leaves the list as it was.
void VCAMBIOGLOBALCUENTAS::MAS() {
    using core::TRADUCE_;
    const std::string last =
        change_.ACAMBIOS.empty() ? std::string() : change_.ACAMBIOS.back().origen;
    const auto origin = chooser_(this, last);
    if (!origin) return;
    // The XCUENTA form serves the title, the first suggestion and the check; change_.MAS gets the
    // code as chosen.
    const std::string code = core::XCUENTA(origin->first);
    const auto digits = static_cast<unsigned>(core::NDIGITOSCUENTA);
    std::string initial = code;
    while (true) {
        const auto answer =
            ask({TRADUCE_("Origen") + " = " + code, TRADUCE_("Cuenta destino") + " :", digits,
                 nines(digits), initial, true});
        if (!answer) return;
        const std::string why = change_.errorDestino(code, *answer);
        if (why.empty()) {
            // The chosen record itself, which may be a heading.
            if (change_.MAS(origin->first, *answer)) ESCRIBELV(change_.ACAMBIOS.size());
            return;
        }
        core::MUESTRAERROR(why);
        // The refused answer becomes the next suggestion, so the user corrects it instead of
        // starting again.
        initial = core::XCUENTA(*answer);
    }
}

void VCAMBIOGLOBALCUENTAS::MENOS() {
    const int selected = list_->UNSELECCIONADO();
    if (selected < 1) return;
    change_.MENOS(static_cast<std::size_t>(selected));
    // The next change moves up into the freed position, and min covers the removal of the last
    // row. With three rows, removing row 2 selects 2 and removing row 3 selects 2; removing an
    // only row gives 0, no selection.
    ESCRIBELV(std::min(static_cast<std::size_t>(selected), change_.ACAMBIOS.size()));
}

void VCAMBIOGLOBALCUENTAS::MASGRUPO() {
    using core::TRADUCE_;
    const auto digits = static_cast<unsigned>(core::NDIGITOSCUENTA);
    const auto from = ask({TRADUCE_("Grupo de origen"), TRADUCE_("Grupo cuentas de origen") + " :",
                           digits, nines(digits), std::string(9, ' '), true});
    // A blank group ends here like a cancel, as it would leave a length of 0 for the next
    // question.
    if (!from || from->empty()) return;
    const auto n = static_cast<unsigned>(from->size());
    // The destination may be no longer than the origin group: for "430", n is 3 and the picture
    // "999". It starts out as the origin itself.
    const auto to = ask({TRADUCE_("Grupo de destino"), TRADUCE_("Grupo cuentas destino") + " :", n,
                         nines(n), *from, true});
    if (!to) return;
    change_.MASGRUPO(*from, *to);
    ESCRIBELV(change_.ACAMBIOS.size());
}

void VCAMBIOGLOBALCUENTAS::CAMBIAR() {
    using core::TRADUCE_;
    const int selected = list_->UNSELECCIONADO();
    if (selected < 1) return;
    // TOOLS receives only the command, so the row has to be kept here first.
    menuRow_ = static_cast<std::size_t>(selected);
    runtime::Array items{runtime::Value(TRADUCE_("Modificar el texto")),
                         runtime::Value("%" + TRADUCE_("Poner el texto de la cuenta de origen"))};
    // The third command is offered only for rows whose nueva equals textoNo().
    if (change_.ACAMBIOS[menuRow_ - 1].nueva == textoNo()) {
        items.push_back(runtime::Value("&" + TRADUCE_("Poner el texto de la cuenta de destino")));
    }
    const int command = common::LANZAMENU(this, items, 100);
    if (command != 0) TOOLS(command);
}

void VCAMBIOGLOBALCUENTAS::TOOLS(int command) {
    // TOOLS is public and may be called before CAMBIAR has set a row, or after the list has
    // shrunk, so the row is checked before it is used as an index.
    if (menuRow_ < 1 || menuRow_ > change_.ACAMBIOS.size()) return;
    if (command == 100) {
        const CambioCuenta& row = change_.ACAMBIOS[menuRow_ - 1];
        const auto text =
            ask({core::_1(core::TRADUCE_("Modificación del texto de la cuenta %1"), row.destino),
                 core::TRADUCE_("Nuevo texto") + " :", 40, std::string(40, '!'), row.nombreDestino,
                 false});
        if (!text) return;
        change_.TOOLS(menuRow_, 100, *text);
    } else {
        // The other commands take no text from the user, so they go straight to change_.
        change_.TOOLS(menuRow_, command);
    }
    ESCRIBELV(menuRow_);
}

void VCAMBIOGLOBALCUENTAS::ESCRIBELV(std::size_t position) {
    using core::TRADUCE_;
    const QFontMetrics metrics(list_->control()->font());
    const int character = metrics.averageCharWidth();
    // Codes are digits, wider than the average character of the font.
    const int code = core::NDIGITOSCUENTA * metrics.horizontalAdvance(QLatin1Char('9')) + 12;
    // No other call here removes the old rows, so the rewrite relies on CABECERAS starting the
    // list afresh. With 9 digits of 7 pixels each, a code column is 9 * 7 + 12 = 75 wide.
    list_->CABECERAS({{TRADUCE_("Origen"), code},
                      {TRADUCE_("Descripción origen"), 23 * character + 8},
                      {TRADUCE_("Destino"), code},
                      {TRADUCE_("Descripción destino"), 23 * character + 8},
                      {TRADUCE_("Nueva"), 6 * character + 8, 2}});
    for (std::size_t i = 0; i < change_.ACAMBIOS.size(); ++i) {
        const CambioCuenta& row = change_.ACAMBIOS[i];
        // Position counts from 1 and i from 0, so position 2 marks the row with i = 1.
        list_->NUEVOREGISTRO({runtime::Value(row.origen), runtime::Value(row.nombreOrigen),
                              runtime::Value(row.destino), runtime::Value(row.nombreDestino),
                              runtime::Value(row.nueva)},
                             i + 1 == position ? std::optional<bool>(true) : std::nullopt);
    }
    if (position > 0) list_->SELECCIONA(static_cast<int>(position));
}

// Serves the search in the input dialog, so the accounts list opens over that dialog, not over
// this one. Only the code goes back; the name is dropped.
std::pair<bool, std::string> VCAMBIOGLOBALCUENTAS::JLEEBUSCAR(ui::VJLEE& dialog) {
    const auto chosen = chooser_(&dialog, std::string());
    core::GR_LIMPIA();
    if (!chosen) return {false, {}};
    return {true, std::string(runtime::rtrim(chosen->first))};
}

bool VCAMBIOGLOBALCUENTAS::GRABADATOS_() {
    // Read at acceptance, so the box counts as it stands then; it must be set before EJECUTA runs.
    change_.LBORRAR = borrar_->isChecked();
    change_.EJECUTA();
    return true;
}

void CAMBIOGLOBALCUENTAS(QWidget* owner) {
    VCAMBIOGLOBALCUENTAS dialog(owner);
    dialog.SETUP(147, std::nullopt, std::nullopt, "CuentasCambioGlobal");
    // Comes before SHOW, so the window opens with the box ticked and no changes.
    dialog.SETUP2();
    dialog.SHOW();
}

}  // namespace vyr::accounting
