/*
 * Runs the modal designer of a printed sheet, from loading or creating its format to saving the
 * edited result. EDITA1HOJA builds the FORMATOHOJA and hands it by reference to a VMODELO, which
 * pairs a toolbar with a canvas; toolbar buttons arrive as numbers in MENUCOMMAND, while pop-up
 * entries built with MenuBuilder run their stored action directly. Edits go straight into the
 * sheet, after which the canvas has to reread it, because it works on a list of entries derived
 * from the sheet. SIMOVIMIENTOS records that something changed and decides whether closing asks a
 * question. SIGRABAR carries the user's decision to save back to EDITA1HOJA, which writes the
 * sheet and reopens the same dialog if the save fails. The paste shift is shared by all designers
 * of the process and the copy buffer lies outside the dialog.
 */
#include "printing/windows/vmodelo.h"

#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "common/win_fonts.h"
#include "common/windows/font_dialogs.h"
#include "common/windows/lanzamenu.h"
#include "common/windows/window_utilities.h"
#include "core/ayuda.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/field_formats.h"
#include "platform/system_text.h"
#include "platform/user_interface.h"
#include "printing/box_generator.h"
#include "printing/clformatos.h"
#include "printing/element_choices.h"
#include "printing/format_store.h"
#include "printing/page_templates.h"
#include "printing/print_jobs.h"
#include "printing/spool.h"
#include "printing/windows/element_dialogs.h"
#include "printing/windows/vgencuadro.h"
#include "printing/windows/vpreformato.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/jddw.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/valtlista.h"
#include "ui/windows/vjlee.h"
#include "ui/windows/vordenar.h"

namespace vyr::printing {

namespace {

// How far the next paste moves the pasted elements, grid units: nothing
// after a designer opens or a cut, half a cell after a copy, half a cell
// more after every paste.
double pasteShift = 0.0;

using Actions = std::vector<std::function<void()>>;

// The leaves of a pop-up menu and what each does, in menu order; every item
// after the first of its menu or submenu has a separator before it.
class MenuBuilder {
public:
    using Leaves = std::vector<std::pair<std::string, std::function<void()>>>;

    // The action list is shared between a builder and its submenus, so the leaves of the whole
    // tree get one running number regardless of depth.
    MenuBuilder() : actions_(std::make_shared<Actions>()) {}
    // The position of an action in the shared list is the leaf's number, which runMenu relies on.
    // Text and action must therefore be added together and in menu order.
    void leaf(const std::string& text, std::function<void()> action) {
        items_.push_back(runtime::Value(separated(text)));
        actions_->push_back(std::move(action));
    }
    // A submenu whose entries `fill` adds.
    void submenu(const std::string& title, const std::function<void(MenuBuilder&)>& fill) {
        // The sub-builder has its own items but the same action list. Its title is added as an
        // item without an action, so titles take no number: a leaf, then a submenu with two
        // entries, then a leaf are numbered 0, 1, 2 and 3.
        MenuBuilder sub(actions_);
        sub.items_.push_back(runtime::Value(separated(title)));
        fill(sub);
        items_.push_back(runtime::Value::array(std::move(sub.items_)));
    }
    // The lambda may hold `leaves` by reference and move the actions out of it, because the other
    // overload calls `fill` before it returns.
    void submenu(const std::string& title, Leaves leaves) {
        submenu(title, [&leaves](MenuBuilder& sub) {
            for (auto& [text, action] : leaves) sub.leaf(text, std::move(action));
        });
    }
    const runtime::Array& items() const { return items_; }
    const Actions& actions() const { return *actions_; }

private:
    explicit MenuBuilder(std::shared_ptr<Actions> actions)
        : actions_(std::move(actions)), title_(true) {}
    // Puts "%" before a text that needs a separator. A submenu's title is tested while its list is
    // still empty, not with one item in it, so it does get the mark: a submenu "Negrita" becomes
    // "%Negrita", "Poner", "%Quitar".
    std::string separated(const std::string& text) {
        // A submenu's first item is its title; its first entry comes next.
        const bool first = items_.size() == (title_ ? 1u : 0u);
        return (first ? "" : "%") + text;
    }

    runtime::Array items_;
    std::shared_ptr<Actions> actions_;
    bool title_ = false;
};

std::string T(const char* text) { return core::TRADUCE_(text); }

// The name of a shape value; the first shape's for a value no shape has.
std::string shapeName(int value) {
    const auto shapes = AFORMASGRAFICAS();
    const auto found = std::find_if(shapes.begin(), shapes.end(),
                                    [value](const auto& shape) { return shape.second == value; });
    return (found != shapes.end() ? *found : shapes.front()).first;
}

}  // namespace

// The dialog edits the caller's sheet itself, not a copy, so the sheet must outlive it. A printer
// passed in is borrowed; with a null one the dialog creates a default printer and owns it.
VMODELO::VMODELO(QWidget* owner, std::string name, FORMATOHOJA& sheet, bool canSave,
                 bool pageTemplate, JPRINTEXTRA* printer)
    : QDialog(owner),
      CNOMBRE(std::move(name)),
      SIPUEDEGRABAR(canSave),
      SIPREFORMATO(pageTemplate),
      sheet_(sheet),
      ownPrinter_(printer ? nullptr : std::make_unique<JPRINTEXTRA>("")),
      printer_(printer ? printer : ownPrinter_.get()),
      toolbar_(new ui::JITOOLBAR(this)),
      canvas_(nullptr) {
    setObjectName(QStringLiteral("vModelo"));
    setModal(true);
    canvas_ = new VMODELOV(this, *this, *this, sheet_);
    canvas_->SIPREFORMATO = SIPREFORMATO;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar_);
    layout->addWidget(canvas_, 1);
    toolbar_->setCommandTarget([this](int command) { MENUCOMMAND(command); });
    // F1 is the shared help request: a request another window answered
    // already opens nothing more.
    ui::addHelpRequestKey(this, [this] {
        core::LANZAAYUDA(SIPREFORMATO ? "FormatosHojaEdicionPre" : "FormatosHojaEdicion");
    });
    toolbar_->NUEVOSEPARADOR();
    // The second value of an entry is the command number that MENUCOMMAND switches on and
    // ACTUALIZARTOOLBAR looks up, so it must agree with both.
    std::vector<ui::ToolEntry> tools;
    if (SIPUEDEGRABAR) {
        // A sheet that can be saved gets two ways out, 3018 to save and 3019 to discard. Otherwise
        // there is a single button, 3011, which ends through TERMINAR(false) and leaves SIGRABAR
        // false.
        tools.push_back({17, 3018, T("Aceptar"), T("Graba el formato y termina"), true});
        tools.push_back(
            {18, 3019, T("Cancelar"), T("Cancela los cambios producidos y termina"), true});
    } else {
        tools.push_back({1, 3011, T("Terminar"), "", true});
    }
    const std::vector<ui::ToolEntry> rest{
        {19, 3020, T("Añadir"), T("Añade un nuevo elemento"), true},
        {7, 3001, T("Imprimir"), T("Imprime la hoja <I>"), true},
        {6, 3008, T("Ajustar"), T("Ajusta la visualización de la hoja"), true},
        {10, 3012, T("Deshacer"), T("Deshace el último cambio realizado <Control-Z>"), true},
        {14, 3016, T("Cortar"),
         T("Borra los elementos marcados y los copia en el portapapeles <Control-X>"), false},
        {13, 3015, T("Copiar"), T("Copia los elementos marcados en el portapapeles <Control-C>"),
         false},
        {15, 3017, T("Pegar"), T("Añade los elementos copiados en el portapapeles <Control-V>"),
         true},
        {16, 3014, T("Configurar"), "", true},
    };
    toolbar_->PONTOOLS(tools);
    // The saving pair stands apart from the editing buttons.
    if (SIPUEDEGRABAR) toolbar_->NUEVOSEPARADOR();
    toolbar_->PONTOOLS(rest);
    // A page template needs its OPREFORMATO block; one already read with the sheet is kept.
    if (SIPREFORMATO && !sheet_.OPREFORMATO) sheet_.OPREFORMATO.emplace();
    SizeTable paper = printer_->ATAMDM();
    // Without a printer the sheet is shown on A4.
    if (paper.first <= 0 || paper.second <= 0) paper = {2100, 2970};
    // The paper size comes in tenths of a millimetre and goes to the canvas a hundred times
    // larger: A4 as 2100 x 2970 becomes 210000 x 297000.
    canvas_->SETPAGESIZE(paper.first * 100, paper.second * 100);
    canvas_->ZOOM(kZoomNormal);
    setCaption();
    ACTUALIZARTOOLBAR(false, false);
    resize(900, 700);
    // The canvas takes no input until the first showEvent enables it.
    canvas_->setEnabled(false);
}

// The window is placed on the first showing alone. EDITA1HOJA can run the same dialog again after
// a failed save, and the user's window position is then left as it was.
void VMODELO::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!SIPRIMERAVEZ) return;
    SIPRIMERAVEZ = false;
    if (const ui::DATOSVIDEO* store = ui::datosVideo(); store && store->MAXCLX > 0)
        ui::PONPOSWINDOW(this, {0, 0, store->MAXCLX, store->MAXCLY});
    canvas_->setEnabled(true);
    canvas_->setFocus();
}

void VMODELO::setCaption() { setWindowTitle(platform::toQString(CNOMBRE)); }

void VMODELO::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    canvas_->PAGERESET();
}

// Every call overwrites orders_ with a new copy of the canvas's list and returns a reference to
// that one member. A reference to an element taken from an earlier call must not be kept across
// another call.
const OrderArray& VMODELO::AORDENES() const {
    orders_ = canvas_->orders();
    return orders_;
}

// Takes no command: the answer is false whatever the number.
bool VMODELO::COMANDO(int command) {
    (void)command;
    return false;
}

// Undo, copy and cut follow the arguments, but paste follows the shared copy buffer, so this has
// to be called again whenever that buffer is emptied or filled. A command without a button is
// passed over.
void VMODELO::ACTUALIZARTOOLBAR(bool canUndo, bool anyMarked) {
    const auto enable = [&](int command, bool on) {
        if (QAction* a = toolbar_->commandAction(command)) a->setEnabled(on);
    };
    enable(3012, canUndo);
    enable(3015, anyMarked);
    enable(3016, anyMarked);
    enable(3017, !core::COPIARPEGAR.empty());
}

// Toolbar numbers have a case of their own. The ranges in the default branch are the entries of
// two pop-up menus, 4001 to 4005 for the view and 4500 to 4999 for the configuration; any other
// number is ignored.
void VMODELO::MENUCOMMAND(int command) {
    switch (command) {
        case 3001:
            IMPRIMIR();
            return;
        case 3008:
            MENUAJUSTAR(3008);
            return;
        case 3009:
        case 3010:
            canvas_->ZOOM(command);
            return;
        case 3011:
            TERMINAR(false);
            return;
        case 3012:
            canvas_->DESHACER();
            return;
        case 3014:
            CONFIGURA(3014);
            return;
        case 3015:
            COPIAR();
            return;
        case 3016:
            CORTAR();
            return;
        case 3017:
            PEGAR();
            return;
        case 3018:
            TERMINAR(true);
            return;
        case 3019:
            TERMINAR(false);
            return;
        case 3020:
            NUEVO();
            return;
        default:
            if (command >= 4001 && command <= 4005) MENUAJUSTAR(command);
            if (command >= 4500 && command <= 4999) CONFIGURA(command);
    }
}

// Shows the menu with its leaves numbered from 5000 and runs the action at the chosen offset: 5002
// runs actions[2], the third leaf. A result outside the list runs nothing. The builder that owns
// `actions` has to live until this returns, as the action runs in here.
void VMODELO::runMenu(const runtime::Array& items, const Actions& actions) {
    constexpr int kFirst = 5000;
    const int chosen = common::LANZAMENU(this, items, kFirst);
    if (chosen >= kFirst && chosen - kFirst < static_cast<int>(actions.size())) {
        actions[static_cast<std::size_t>(chosen - kFirst)]();
    }
}

// Command 3008 opens the menu first, whose entries count from 4001; the numbers 4001 to 4005 come
// in already chosen. The first three go to ZOOM as they are, while 4004 and 4005 are translated
// into the canvas's own zoom commands. Zero means nothing was chosen.
void VMODELO::MENUAJUSTAR(int command) {
    if (command == 3008) {
        const runtime::Array items{
            runtime::Value(T("Al ancho <A>")), runtime::Value(T("A la página <P>")),
            runtime::Value(T("Vista Normal <N>")), runtime::Value("%" + T("Ampliar <+>")),
            runtime::Value(T("Reducir <->"))};
        command = common::LANZAMENU(this, items, 4001);
    }
    if (command == 4004) command = kZoomIn;
    if (command == 4005) command = kZoomOut;
    if (command != 0) canvas_->ZOOM(command);
}

// Returns false and keeps the old name when the question is cancelled or answered with blanks. The
// name is padded to 40 characters for editing and trimmed again before it is stored.
bool VMODELO::askName() {
    const auto name = platform::ui().askText(T("Nombre :"), T("Nombre de la hoja-formato"),
                                             runtime::padr(CNOMBRE, 40));
    if (!name || runtime::alltrim(*name).empty()) return false;
    CNOMBRE = std::string(runtime::alltrim(*name));
    setCaption();
    SIMOVIMIENTOS = true;
    return true;
}

// Command 3014 opens the menu and goes on with the entry chosen; an entry's number can also be
// passed directly. In the switch, `break` leads to the refresh at the end, while `return` leaves
// the canvas as it is after a cancelled or refused value or a case that does its own refresh.
void VMODELO::CONFIGURA(int command) {
    // Leaves count from 4500 and submenu titles take no number: 4500 is the name, 4501 to 4504 the
    // "Apuntes" entries, 4505 and 4506 the margins, 4507 and 4508 the references. The font menu
    // therefore starts at 4509, and adding an entry before it shifts this constant and the cases
    // below.
    constexpr int kFirstFontCommand = 4509;
    if (command == 3014) {
        const runtime::Array items{
            runtime::Value(T("Nombre de la hoja")),
            runtime::Value::array({runtime::Value("%" + T("Apuntes")),
                                   runtime::Value(T("Apuntes por hoja")),
                                   runtime::Value("%" + T("Fila inicial")),
                                   runtime::Value("%" + T("Salto entre apuntes")),
                                   runtime::Value("%" + T("Orden de impresión"))}),
            runtime::Value::array({runtime::Value("%" + T("Margenes")),
                                   runtime::Value(T("Superior")),
                                   runtime::Value("%" + T("Izquierdo"))}),
            runtime::Value::array(
                {runtime::Value("%" + T("Mostrar referencias")),
                 runtime::Value((canvas_->SIREFFILCOL ? "=" : "") + T("Filas y columnas <F>")),
                 runtime::Value("%" + std::string(canvas_->SIREFRECTXT ? "=" : "") +
                                T("Recuadros en textos <R>"))}),
            fontMenu()};
        command = common::LANZAMENU(this, items, 4500);
    }
    if (command >= kFirstFontCommand) {
        CAMBIOFUENTES(command - kFirstFontCommand + 1);
        return;
    }
    const auto number = [&](const char* title, const char* prompt, double value,
                            const dbf::FIELDSPEC& spec) {
        return ui::LEENUMEROCAMPO(this, T(title), T(prompt), value, spec);
    };
    switch (command) {
        case 4500:
            askName();
            return;
        case 4501:
            // A negative number is dropped without a message. The test has to come before the
            // cast, since converting a negative double to an unsigned type is undefined.
            if (const auto v = number("Configuración apuntes", "Apuntes por hoja", sheet_.APNUMERO,
                                      data::FE3N());
                v && *v >= 0) {
                sheet_.APNUMERO = static_cast<std::uint32_t>(*v);
                SIMOVIMIENTOS = true;
                break;
            }
            return;
        case 4502:
        case 4503: {
            double& field = command == 4502 ? sheet_.APFILA : sheet_.APSALTO;
            const char* prompt = command == 4502 ? "Fila inicial" : "Salto entre apuntes";
            // The small tolerance accepts a value that rounding has left a hair under zero, while
            // -1 is refused.
            if (const auto v = number("Configuración apuntes", prompt, field, data::FE5_2());
                v && *v >= -0.00001) {
                field = *v;
                SIMOVIMIENTOS = true;
                break;
            }
            return;
        }
        case 4504:
            ORDENARAPUNTES();
            return;
        case 4505:
        case 4506: {
            double& field = command == 4505 ? sheet_.MARGENSUPERIOR : sheet_.MARGENIZQUIERDO;
            const char* prompt = command == 4505 ? "Margen superior :" : "Margen izquierdo :";
            // Margins have no lower limit here, so a negative one is stored as well.
            if (const auto v = number("Margenes", prompt, field, data::FE5_2())) {
                field = *v;
                SIMOVIMIENTOS = true;
                break;
            }
            return;
        }
        // The two reference switches change what is shown and what IMPRIMIR prints, not the sheet,
        // so they do not set SIMOVIMIENTOS.
        case 4507:
            canvas_->SIREFFILCOL = !canvas_->SIREFFILCOL;
            break;
        case 4508:
            canvas_->SIREFRECTXT = !canvas_->SIREFRECTXT;
            break;
        default:
            return;
    }
    canvas_->LEEORDENESREFRESH(false, true);
}

// Builds the last branch of the configuration menu. "<Por defecto>" stands first in the inner
// array and so is that submenu's title, without a number; names[0] is left out. With two standard
// fonts and one added, the fonts are 4509 to 4511, "Añadir" is 4512 and removing the added font is
// 4513. CAMBIOFUENTES decodes exactly this order.
runtime::Value VMODELO::fontMenu() const {
    const auto& names = sheet_.ACADFUENTES();
    const std::size_t firstExtra = 1 + common::NOMBREFUENTESSTANDARD().size();
    runtime::Array fonts{runtime::Value(T("<Por defecto>"))};
    for (std::size_t i = 1; i < names.size(); ++i) {
        // FUENTE counts from 1 while `i` counts from 0, so names[3] is the chosen font when FUENTE
        // is 4.
        const bool chosen = i + 1 == sheet_.FUENTE;
        fonts.emplace_back(std::string(i == firstExtra ? "%" : "") + (chosen ? "=" : "") +
                           names[i]);
    }
    runtime::Array menu{runtime::Value("%" + T("Tipo de letra")),
                        runtime::Value::array(std::move(fonts)),
                        runtime::Value("%" + T("Añadir un tipo de letra"))};
    // The removal submenu lists the sheet's added fonts, which follow the standard ones in
    // `names`, and is left out when there are none.
    if (!sheet_.AMASFUENTES.empty()) {
        runtime::Array remove{runtime::Value("%" + T("Quitar un tipo de letra"))};
        for (std::size_t i = firstExtra; i < names.size(); ++i) remove.emplace_back(names[i]);
        menu.push_back(runtime::Value::array(std::move(remove)));
    }
    return runtime::Value::array(std::move(menu));
}

// `k` counts the leaves of fontMenu from 1, with `n` fonts to choose from. For n = 3, k = 3
// selects a font by setting FUENTE to 4, k = 4 adds one, and k = 5 removes added font 5 - 3 - 1 =
// 1.
void VMODELO::CAMBIOFUENTES(int k) {
    const int n = static_cast<int>(sheet_.ACADFUENTES().size()) - 1;
    if (k < 1) return;
    if (k <= n) {
        sheet_.FUENTE = static_cast<std::uint32_t>(k + 1);
    } else if (k == n + 1) {
        // A cancelled font dialog adds nothing, but the sheet is redrawn
        // all the same.
        if (const auto font = common::ELIGEPRINTFONT(this))
            sheet_.addFont(font->face, font->points);
    } else {
        sheet_.removeFont(k - n - 1);
    }
    SIMOVIMIENTOS = true;
    canvas_->LEEORDENESREFRESH(false, true);
}

// Opens the dialog for the element's kind, for a new element when `entry` is 0 and otherwise for
// the canvas entry of that number. The dialogs return the element's position in its own list, or 0
// when nothing was accepted. A kind outside Columna to Variable is ignored.
void VMODELO::EDITA(int kind, int entry) {
    const auto k = static_cast<ElementKind>(kind);
    if (kind < static_cast<int>(ElementKind::Columna) ||
        kind > static_cast<int>(ElementKind::Variable))
        return;
    // An entry number counts everything on the canvas, whereas the dialogs want the position
    // within the list of that kind; 0 stands for a new element.
    const int index = entry > 0 ? canvas_->AORDENES()[static_cast<std::size_t>(entry)].position : 0;
    // Proposed place of a new element: where the user last pressed, kept
    // on the grid with room for its ten columns.
    const QPoint at = canvas_->lastPress();
    const double rows = sheet_.FILAS;
    const double columns = sheet_.COLUMNAS;
    // The inner std::max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. With 80 columns the last proposed column is 70; with 8 the bound would be -2 and
    // becomes 1.
    const double row = std::clamp(canvas_->PIX2FILA(at.y()), 1.0, std::max(rows, 1.0));
    const double column =
        std::clamp(canvas_->PIX2COLUMNA(at.x()), 1.0, std::max(columns - 10, 1.0));
    constexpr double kWidth = 10;
    // An existing element is recorded before its dialog changes it; the
    // record goes again when the dialog is cancelled. A new one is not
    // recorded.
    if (entry > 0) canvas_->HISTORICOPUSH(true, 1, entry);
    int n = 0;
    if (k == ElementKind::Columna)
        n = EDITAAPUNTES(this, sheet_, index, column, kWidth);
    else if (k == ElementKind::Linea || k == ElementKind::ApLinea)
        n = EDITALINEAS(this, sheet_, kind, index, row, column, kWidth, 0);
    else if (k == ElementKind::Grafico)
        n = EDITAGRAFICOS(this, sheet_, index, row, column, kWidth, 0, canvas_->cellRatio());
    else if (k == ElementKind::Variable)
        n = EDITAVARIABLES(this, sheet_, index, row, column, kWidth);
    else
        n = EDITATEXTOS(this, sheet_, kind, index, row, column, kWidth);
    if (n == 0) {
        if (entry > 0) canvas_->HISTORICOPOP();
        canvas_->REFRESH();
        return;
    }
    SIMOVIMIENTOS = true;
    // A picture replaced under the same file name is read again.
    if (k == ElementKind::Grafico) canvas_->renderer().CLOSEIMAGES();
    canvas_->LEEORDENESREFRESH(false, false);
    // The reread has rebuilt the entries, so the old entry number may no longer fit. The element
    // is found again by kind and position and given mark 2, that of the principal element; other
    // marked elements have 1 and unmarked ones 0.
    const auto& entries = canvas_->AORDENES();
    // Entry 0 is the page setup.
    for (std::size_t e = 1; e < entries.size(); ++e) {
        if (entries[e].kind == kind && entries[e].position == n) {
            canvas_->setMark(static_cast<int>(e), 2);
            break;
        }
    }
    canvas_->REFRESH();
}

// Shared by the toolbar's "Añadir" and the right-button menu. A detail column is offered only when
// the sheet's owner supplies detail fields.
std::vector<std::pair<std::string, std::function<void()>>> VMODELO::newElementItems() {
    std::vector<std::pair<std::string, std::function<void()>>> items;
    const auto add = [&](const char* text, ElementKind kind) {
        items.emplace_back(T(text), [this, kind] { EDITA(static_cast<int>(kind), 0); });
    };
    if (!sheet_.ACAPUNTES().empty()) add("Columna de apuntes", ElementKind::Columna);
    add("Forma", ElementKind::Linea);
    add("Texto", ElementKind::Texto);
    add("Variable", ElementKind::Variable);
    add("Imagen", ElementKind::Grafico);
    return items;
}

// Lets the user reorder the detail columns in a list and applies the result to the sheet. Row k of
// the list stands for column columns[k - 1], a position counted from 1, because the canvas may
// list the columns in another order than the sheet stores them.
void VMODELO::ORDENARAPUNTES() {
    if (sheet_.AAPUNTES.empty()) return;
    ui::VORDENAR dialog(this);
    dialog.setWindowTitle(platform::toQString(T("Posición campos")));
    dialog.SETUP(102, std::nullopt, std::nullopt, "Ordenar");
    dialog.CABECERAS({{T("Posición inicial"), 15, true}, {T("Campo"), 40}});
    // Rows as the designer lists the columns; each row names its column.
    std::vector<std::size_t> columns;
    for (const PreviewEntry& e : canvas_->AORDENES()) {
        if (e.kind != static_cast<int>(ElementKind::Columna)) continue;
        columns.push_back(static_cast<std::size_t>(e.position));
        const auto& text = static_cast<const CLDEFTEXTO&>(*e.order).CTEXTO;
        dialog.NUEVOREGISTRO({std::to_string(columns.size()), text});
    }
    dialog.SHOW();
    if (core::GR_CONDATOS()) {
        // `ordered` takes the columns in their new order and newIndex tells the undo history where
        // each old one went. With columns {1, 2, 3} and the answer 3, 1, 2, newIndex becomes {2,
        // 3, 1}: the old first column is now second.
        std::vector<CLFMAPUNTE> ordered;
        std::vector<int> newIndex(sheet_.AAPUNTES.size(), 0);
        for (const runtime::Value& position : *core::GR_DATOS.asArray()) {
            const auto k = static_cast<std::size_t>(position.asNumber());
            if (k < 1 || k > columns.size()) continue;
            ordered.push_back(sheet_.AAPUNTES[columns[k - 1] - 1]);
            newIndex[columns[k - 1] - 1] = static_cast<int>(ordered.size());
        }
        // The new order is taken only when it has as many columns as the sheet; a shorter one
        // would lose columns.
        if (ordered.size() == sheet_.AAPUNTES.size()) {
            sheet_.AAPUNTES = std::move(ordered);
            // Not an undo step: the undo records follow their columns, and
            // the sheet is marked changed so that the close box asks.
            canvas_->historyReordered(static_cast<int>(ElementKind::Columna), newIndex);
            SIMOVIMIENTOS = true;
        }
        canvas_->LEEORDENESREFRESH(false, true);
    }
    // The dialog's answer lies in global data, so it is cleared on both paths and cannot be taken
    // for the answer of a later dialog.
    core::GR_LIMPIA();
}

void VMODELO::NUEVO() {
    MenuBuilder menu;
    for (auto& [text, action] : newElementItems()) menu.leaf(text, action);
    menu.leaf(T("Posición Firma Digital (PDF)"), [this] { canvas_->PONFIRMA(); });
    runMenu(menu.items(), menu.actions());
}

// Builds the menu from the number of marked elements. Properties need exactly one; aligning, equal
// size and equal spacing need at least two; centring, font, bold, alignment, deleting and copying
// need at least one. Adding and selecting are offered even with none.
void VMODELO::BOTONDERECHO() {
    VMODELOV& c = *canvas_;
    const std::size_t n = c.DAMEMARCADOS().size();
    MenuBuilder menu;
    if (n == 1) menu.leaf(T("Propiedades"), [&c] { c.EDITAPRINCIPAL(); });
    if (n > 1) {
        menu.submenu(T("Alinear"), {{T("A la izquierda"), [&c] { c.EDALINEAR(1); }},
                                    {T("A la derecha"), [&c] { c.EDALINEAR(2); }},
                                    {T("Arriba"), [&c] { c.EDALINEAR(3); }},
                                    {T("Abajo"), [&c] { c.EDALINEAR(4); }}});
        menu.leaf(T("Poner del mismo tamaño"), [&c] { c.EDMISMOTAM(); });
    }
    if (n > 0) {
        menu.submenu(T("Centrar"), {{T("Horizontalmente"), [&c] { c.EDCENTRAR(1); }},
                                    {T("Verticalmente"), [&c] { c.EDCENTRAR(2); }}});
    }
    if (n > 1) {
        menu.submenu(T("Igualar separaciones"),
                     {{T("Horizontalmente"), [&c] { c.EDSEPARACIONES(1); }},
                      {T("Verticalmente"), [&c] { c.EDSEPARACIONES(2); }}});
    }
    if (n > 0) {
        menu.leaf(T("Tipo de letra"), [&c] { c.EDASIGNARFUENTE(); });
        menu.submenu(T("Negrita"),
                     {{T("Poner"), [&c] { c.EDASIGNAR(VMODELOV::kAssignBold, 2); }},
                      {T("Quitar"), [&c] { c.EDASIGNAR(VMODELOV::kAssignBold, 3); }}});
        menu.leaf(T("Alineación"), [&c] { c.EDASIGNARALINEACION(); });
    }
    menu.submenu(T("Añadir"), newElementItems());
    if (!sheet_.ACAPUNTES().empty()) {
        const int last = static_cast<int>(sheet_.AAPUNTES.size());
        // Turns a frame generator into a menu action that runs it over all detail columns, 1 to
        // `last`, and then lets generatedFrame bring the history and canvas up to date. The values
        // are captured by copy because the action runs later, from runMenu.
        const auto generate = [this, last](void (*style)(FORMATOHOJA&, int, int)) {
            return [this, last, style] {
                style(sheet_, 1, last);
                generatedFrame();
            };
        };
        menu.submenu(T("Generar cuadro"), [&](MenuBuilder& frames) {
            frames.leaf(T("Manual"), [this] { GENERARCUADROMANUAL(); });
            frames.submenu(T("Automático"),
                           MenuBuilder::Leaves{
                               {T("Sencillo"), generate(GENERARCUADROSIMPLE)},
                               {T("Sencillo sin separaciones"), generate(GENERARCUADROSIMPLESS)},
                               {T("Sencillo con sólo cabeceras"), generate(GENERARCUADROSIMPLESC)},
                               {T("Cabecera gris"), generate(GENERARCUADROCGRIS)},
                               {T("Papel pijama"), [this] { GENERARCUADROPIJAMA(); }}});
        });
    }
    menu.submenu(T("Seleccionar"), {{T("Todos"), [this] { SELECCIONARTODOS(true); }},
                                    {T("A elegir"), [this] { SELECCIONAR(true); }},
                                    {T("Un fondo"), [this] { SELECCIONARUNFONDO(); }}});
    if (n > 0) {
        menu.submenu(T("Desmarcar"), [this](MenuBuilder& unmark) {
            unmark.leaf(T("Todos"), [this] { SELECCIONARTODOS(false); });
            unmark.leaf(T("A elegir"), [this] { SELECCIONAR(false); });
            unmark.submenu(T("Por tipo"),
                           MenuBuilder::Leaves{{T("Campos"), [this] { DESELECCIONAR(1, 1); }},
                                               {T("Formas"), [this] { DESELECCIONAR(3, 5); }},
                                               {T("Textos"), [this] { DESELECCIONAR(4, 6); }},
                                               {T("Variables"), [this] { DESELECCIONAR(7, 7); }},
                                               {T("Gráficos"), [this] { DESELECCIONAR(2, 2); }}});
        });
        menu.leaf(T("Borrar <SUPR>"), [&c] { c.PULSADODELETE(); });
        menu.leaf(T("Cortar <Control X>"), [this] { CORTAR(); });
        menu.leaf(T("Copiar <Control C>"), [this] { COPIAR(); });
    }
    if (!core::COPIARPEGAR.empty()) menu.leaf(T("Pegar <Control V>"), [this] { PEGAR(); });
    if (SIPREFORMATO) menu.leaf(T("Preformato <Control B>"), [this] { PREFORMATO(); });
    runMenu(menu.items(), menu.actions());
}

void VMODELO::GENERARCUADROMANUAL() {
    // The generator's dialog starts from a detail area without its frame;
    // cancelled, the frame comes back.
    const bool cleared = canvas_->BORRAAPLINTXT();
    // False means either a cancelled dialog or a sheet without detail columns, and both take the
    // way back.
    if (GENERARCUADRO(this, sheet_)) {
        generatedFrame();
    } else if (cleared) {
        // Undoing with nothing cleared would take back an unrelated command.
        canvas_->DESHACER();
    }
}

// Common ending of the manual, automatic and striped frames, to be called once the generator has
// changed the sheet.
void VMODELO::generatedFrame() {
    // The generator rebuilds the detail area's lines and texts: those the
    // undo history knew are gone. Not an undo step; marked changed so that
    // the close box asks.
    canvas_->historyRebuilt(static_cast<int>(ElementKind::ApLinea));
    canvas_->historyRebuilt(static_cast<int>(ElementKind::ApTexto));
    SIMOVIMIENTOS = true;
    canvas_->LEEORDENESREFRESH(false, true);
}

void VMODELO::GENERARCUADROPIJAMA() {
    // The band's colour is chosen first, grey unless the user picks another.
    const std::uint32_t colour = common::CAMBIACOLOR(this, kPijamaGrey);
    // The qualification is needed: inside this class the bare name finds the member function
    // without parameters, which hides the free function.
    printing::GENERARCUADROPIJAMA(sheet_, 1, static_cast<int>(sheet_.AAPUNTES.size()), colour);
    generatedFrame();
}

// Turns canvas entries into the rows of a choice list. The result holds two parallel vectors, so
// row r, counted from 0, belongs to entry `entries[r]`. Entries that cannot be listed are left
// out, and callers must map a chosen row back through this result, not through the vector they
// passed in.
VMODELO::ElementRows VMODELO::GENERALISTA(const std::vector<int>& entries) const {
    struct Row {
        std::string key;
        std::vector<std::string> values;
        int entry;
    };
    const auto number = [](double v) { return runtime::str(v, 8, 2); };
    std::vector<Row> rows;
    for (const int i : entries) {
        const PreviewEntry& e = canvas_->AORDENES()[static_cast<std::size_t>(i)];
        // Keeps out the page setup and the repeated columns, and keeps the index into `labels`
        // below within its eight places.
        if (e.kind < 1 || e.kind > 7 || !e.order) continue;
        std::vector<std::string> v;
        if (e.type == kOrderText) {
            const auto& t = static_cast<const CLDEFTEXTO&>(*e.order);
            // A detail column shows "---" for its row, since it has no fixed one to list.
            v = {t.CTEXTO, e.kind == 1 ? "---" : number(t.DFILA), number(t.DCOLUMNA),
                 number(t.DANCHO)};
        } else if (e.type == kOrderShape) {
            const auto& l = static_cast<const CLDEFLINEA&>(*e.order);
            // A shape stores its two end columns, so its width is their difference: from 5 to 25
            // gives 20.
            v = {shapeName(l.NFORMA), number(l.DDESDEFILA), number(l.DDESDECOLUMNA),
                 number(l.DHASTACOLUMNA - l.DDESDECOLUMNA)};
        } else if (e.type == kOrderPicture && e.element) {
            const auto& g = static_cast<const CLDEFGRAFICO&>(*e.order);
            const auto& picture = std::get<CLFMGRAFICO>(*e.element);
            v = {picture.CFICHERO, number(g.DFILA), number(g.DCOLUMNA), number(g.DANCHO)};
        } else {
            continue;
        }
        static const char* const labels[] = {"",      "Campo", "Imagen", "Forma",
                                             "Texto", "",      "",       "Variable"};
        // Kinds 5 and 6 get a compound label, such as "Campo-Forma" for 5, so their blank places
        // in the table are never read.
        const std::string label = e.kind == 5   ? T("Campo") + "-" + T("Forma")
                                  : e.kind == 6 ? T("Campo") + "-" + T("Texto")
                                                : T(labels[e.kind]);
        // The label is the fifth value of the row; listColumns describes these five in the same
        // order.
        v.push_back(label);
        // Detail-area elements last.
        rows.push_back({std::string(label[0] == 'C' ? "Z" : "A") + label + v[1] + v[2], v, i});
    }
    // Keys are compared as text: group letter, label, row and then column. Entries with equal keys
    // stay in the order in which they were passed.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.key < b.key; });
    ElementRows out;
    for (const Row& r : rows) {
        runtime::Array values;
        for (const std::string& text : r.values) values.push_back(runtime::Value(text));
        out.rows.push_back(runtime::Value::array(std::move(values)));
        out.entries.push_back(r.entry);
    }
    return out;
}

// One pair per value of a GENERALISTA row: name, row, column, width and type. A value added there
// needs its pair here.
runtime::Value VMODELO::listColumns() {
    runtime::Array columns;
    for (const auto& [width, code] :
         std::vector<std::pair<int, int>>{{30, 2}, {6, 3}, {6, 3}, {6, 3}, {14, 1}}) {
        columns.push_back(runtime::Value::array({runtime::Value(static_cast<double>(width)),
                                                 runtime::Value(static_cast<double>(code))}));
    }
    return runtime::Value::array(std::move(columns));
}

// With `all` the list offers every listable element, otherwise just the marked ones, so that the
// user can untick some. In both cases the ticks that come back replace the whole selection, and an
// empty answer leaves nothing marked.
void VMODELO::SELECCIONAR(bool all) {
    core::MENSESPERA(T("Preparando información..."));
    std::vector<int> entries;
    for (std::size_t i = 1; i < canvas_->AORDENES().size(); ++i) {
        if (all || canvas_->AORDENES()[i].mark != 0) entries.push_back(static_cast<int>(i));
    }
    const ElementRows list = GENERALISTA(entries);
    if (list.entries.empty()) {
        // The wait message must be closed on this way out too, and below it is closed before the
        // list opens.
        core::FINMENSESPERA();
        return;
    }
    runtime::Array ticked;
    for (std::size_t r = 0; r < list.entries.size(); ++r) {
        // Ticks are row numbers counted from 1: if the first and third rows are marked on the
        // canvas, the list opens with 1 and 3 ticked.
        if (canvas_->AORDENES()[static_cast<std::size_t>(list.entries[r])].mark != 0)
            ticked.push_back(runtime::Value(static_cast<double>(r + 1)));
    }
    core::FINMENSESPERA();
    const std::vector<long> chosen = ui::ALTLISTAMULTIPLE(
        this, list.rows, listColumns(), all ? T("Elija cuales marcar") : T("Desmarca"),
        runtime::Value::array(std::move(ticked)));
    canvas_->unmarkAll();
    for (const long row : chosen) {
        if (row < 1 || row > static_cast<long>(list.entries.size())) continue;
        // After unmarkAll the first row chosen finds no marked element and becomes the principal
        // one with mark 2; those after it get 1.
        canvas_->setMark(list.entries[static_cast<std::size_t>(row - 1)],
                         canvas_->DAMEMARCADOS().empty() ? 2 : 1);
    }
    canvas_->REFRESH();
}

// Lets the user pick one of several elements under the pointer and returns its entry number. The
// result is -1 when none of them can be listed or nothing valid was chosen; an answer that is not
// a number counts as row 0.
int VMODELO::ELIGEAPUNTADO(const std::vector<int>& pointed) {
    const ElementRows list = GENERALISTA(pointed);
    if (list.entries.empty()) return -1;
    const runtime::Value chosen =
        ui::ALTLISTA(this, list.rows, listColumns(), T("Elija el elemento apuntado"));
    const auto row = static_cast<long>(chosen.isNumber() ? chosen.asNumber() : 0);
    if (row < 1 || row > static_cast<long>(list.entries.size())) return -1;
    return list.entries[static_cast<std::size_t>(row - 1)];
}

void VMODELO::SELECCIONARUNFONDO() {
    std::vector<int> entries;
    for (std::size_t i = 1; i < canvas_->AORDENES().size(); ++i) {
        // An element counts as a background when its drawing order is below -5, so -6 is listed
        // and -5 is not.
        if (canvas_->AORDENES()[i].drawingOrder < -5) entries.push_back(static_cast<int>(i));
    }
    const ElementRows list = GENERALISTA(entries);
    if (list.entries.empty()) {
        core::MUESTRAERROR(T("No hay ningún elemento que sea un fondo"));
        return;
    }
    const runtime::Value chosen = ui::ALTLISTA(this, list.rows, listColumns(), T("Elija uno"));
    const auto row = static_cast<long>(chosen.isNumber() ? chosen.asNumber() : 0);
    if (row < 1 || row > static_cast<long>(list.entries.size())) return;
    canvas_->unmarkAll();
    // The mark comes first because EDITAPRINCIPAL works on the principal element.
    canvas_->setMark(list.entries[static_cast<std::size_t>(row - 1)], 2);
    canvas_->EDITAPRINCIPAL();
    canvas_->REFRESH();
}

// Marks or unmarks everything but the page setup and the repeated columns. When marking, the entry
// with the smallest `top` becomes the principal one, and on a tie the earlier entry wins: tops 40,
// 12, 12 choose entry 2. `highest` can use 0 for "none" because entry 0 is the page setup.
void VMODELO::SELECCIONARTODOS(bool mark) {
    auto& entries = canvas_->entries();
    int highest = 0;
    for (std::size_t i = 1; i < entries.size(); ++i) {
        PreviewEntry& e = entries[i];
        if (e.kind == kKindRepeatedColumn || e.kind == kKindSetup) continue;
        e.mark = mark ? 1 : 0;
        if (mark && (highest == 0 || e.top < entries[static_cast<std::size_t>(highest)].top))
            highest = static_cast<int>(i);
    }
    if (highest != 0) canvas_->setMark(highest, 2);
    canvas_->REFRESH();
}

// Takes two kinds so that an element and its detail-area counterpart go together, such as 3 and 5
// for shapes; a kind without a counterpart is passed twice.
void VMODELO::DESELECCIONAR(int kind, int other) {
    for (const auto& [entry, mark] : canvas_->DAMEMARCADOS()) {
        const int k = canvas_->AORDENES()[static_cast<std::size_t>(entry)].kind;
        if (k == kind || k == other) canvas_->setMark(entry, 0);
    }
    const auto left = canvas_->DAMEMARCADOS();
    // The principal element may have been among those unmarked, so the first one left takes its
    // place.
    if (!left.empty()) canvas_->setMark(left.front().first, 2);
    canvas_->REFRESH();
}

// Puts the marked elements that can be copied into the shared buffer, each with its kind and mark.
// False means that none could be, and then neither the buffer nor the paste shift is touched.
bool VMODELO::COPIAR() {
    const auto marks = canvas_->DAMEMARCADOS();
    bool first = true;
    for (const auto& [entry, mark] : marks) {
        const PreviewEntry& e = canvas_->AORDENES()[static_cast<std::size_t>(entry)];
        if (!e.element) continue;
        if (const auto item = FORMATOHOJA::COPIAITEM(e.kind, mark, *e.element)) {
            core::COPIARPEGARPUSH_(first, runtime::Value(*item));
            first = false;
        }
    }
    if (first) return false;
    pasteShift = 0.5;
    canvas_->REFRESH();
    return true;
}

// If nothing was copied, nothing is deleted. COPIAR has just set the shift to half a cell; a cut
// resets it so that the first paste falls on the original place. Deletion comes last because
// copying needs the elements still marked.
void VMODELO::CORTAR() {
    if (!COPIAR()) return;
    pasteShift = 0.0;
    canvas_->PULSADODELETE();
}

void VMODELO::PEGAR() {
    if (core::COPIARPEGAR.empty()) return;
    if (sheet_.ACAPUNTES().empty()) {
        // An owner without detail fields drops the detail area's items from
        // the buffer for good.
        std::erase_if(core::COPIARPEGAR, [](const runtime::Value& item) {
            // An item's text begins with its kind: 1 is a detail column, 5 a detail shape and 6 a
            // detail text.
            const std::string& text = item.asString();
            return !text.empty() && (text[0] == '1' || text[0] == '5' || text[0] == '6');
        });
        if (core::COPIARPEGAR.empty()) {
            // The buffer has just become empty, so the paste button must be switched off.
            ACTUALIZARTOOLBAR(canvas_->canUndo(), !canvas_->DAMEMARCADOS().empty());
            return;
        }
    }
    // Old marks go first, so that afterwards the selection consists of the pasted elements.
    canvas_->unmarkAll();
    std::vector<FORMATOHOJA::Pasted> pasted;
    for (const runtime::Value& item : core::COPIARPEGAR) {
        // Items that PEGAITEM gives no result for are skipped. Entry numbers for the new elements
        // exist only after the reread below, so kind and position are kept to find them.
        if (const auto p = sheet_.PEGAITEM(item.asString(), pasteShift)) pasted.push_back(*p);
    }
    canvas_->LEEORDENESREFRESH(false, false);
    const auto& entries = canvas_->AORDENES();
    for (const FORMATOHOJA::Pasted& p : pasted) {
        for (std::size_t i = 1; i < entries.size(); ++i) {
            if (entries[i].kind == p.kind && entries[i].position == p.position) {
                canvas_->setMark(static_cast<int>(i), p.mark);
                break;
            }
        }
    }
    SIMOVIMIENTOS = true;
    // After a copy, successive pastes are moved by 0.5, 1.0 and 1.5; after a cut, by 0, 0.5 and
    // 1.0.
    pasteShift += 0.5;
    canvas_->REFRESH();
}

// Prints the sheet as it stands in the designer, saved or not. A PDF printer is tested first,
// because that way goes through a spool and does not use OPRINT. The failing branches report their
// error and fall through instead of returning, so that the canvas is enabled again at the end.
void VMODELO::IMPRIMIR() {
    canvas_->setEnabled(false);
    const OrderArray orders = canvas_->orders();
    if (printer_->SIPDF) {
        auto spool = CREADBHOJA();
        appendPage(*spool, ORDENES2MEMO(orders));
        documentOutput().pdf(this, CNOMBRE, *spool, *printer_);
    } else if (!printer_->OPRINT) {
        core::MUESTRAERROR(
            core::_1(T("Error inicializando la impresora :%n%1"), printer_->CNOMBRE()));
    } else {
        JPRINTER printer(*printer_->OPRINT, printer_->ATAMDM());
        if (printer.LERROR) {
            core::MUESTRAERROR(printer.MENSERROR);
        } else {
            // The reference switches of the canvas are handed over before printing starts, so the
            // paper shows the same references as the screen.
            printer.SITESTF = canvas_->SIREFFILCOL;
            printer.SITESTR = canvas_->SIREFRECTXT;
            printer.OPEN();
            printer.OPENPAGE();
            printer.IMPRIME(orders);
            printer.CLOSEPAGE();
            if (!printer.CLOSE()) core::MUESTRAERROR(printer.failureText());
        }
    }
    canvas_->setEnabled(true);
    canvas_->setFocus();
    canvas_->REFRESH();
}

void VMODELO::PREFORMATO() {
    VPREFORMATO block(this);
    block.SETUP(168, std::nullopt, std::nullopt, "FormatosHojaPreformato");
    block.SETUP2(sheet_);
    block.SHOW();
    // Only the presence of an answer matters here: the block dialog was given the sheet itself,
    // and the answer's contents are not read.
    if (core::GR_CONDATOS()) {
        SIMOVIMIENTOS = true;
        canvas_->LEEORDENESREFRESH(false, true);
    }
    core::GR_LIMPIA();
}

// Checks made before saving. A missing name is asked for on the spot, and the save stops only if
// it is still not given.
bool VMODELO::CONTROLERRORES() {
    if (runtime::alltrim(CNOMBRE).empty() && !askName()) {
        core::MUESTRAERROR(
            T("Falta la descripción de la hoja, pulse en Configurar-Descripción para asignarlo."));
        return false;
    }
    // Entry 0 is the page setup, so a size of 1 means a sheet without elements; saving it needs
    // the user's consent.
    if (canvas_->AORDENES().size() <= 1 &&
        !core::PREGUNTA(T("No se ha añadido ningún elemento, ¿ seguro que quiere grabarla ?")))
        return false;
    return true;
}

// Ends the dialog from its buttons. Both early returns leave it open: a failed check when saving,
// and the user's refusal to drop the changes when cancelling. A sheet that cannot be saved closes
// without a question.
void VMODELO::TERMINAR(bool save) {
    if (SIPUEDEGRABAR) {
        if (save && !CONTROLERRORES()) return;
        if (!save && SIMOVIMIENTOS && !core::PREGUNTA(T("¿ Anulamos los cambios ?"))) return;
        SIGRABAR = save;
    } else {
        SIGRABAR = false;
    }
    // Tells reject() that the decision has been taken, so that it neither asks again nor changes
    // SIGRABAR.
    finishing_ = true;
    done(SIGRABAR ? QDialog::Accepted : QDialog::Rejected);
}

// The dialog ends as rejected even when the user chose to save here, so a caller must look at
// SIGRABAR and not at the result of exec().
void VMODELO::reject() {
    // The close box and Escape: changes are saved only when the user says so.
    if (!finishing_) {
        SIGRABAR = SIPUEDEGRABAR && SIMOVIMIENTOS && core::PREGUNTA(T("¿ Grabamos los cambios ?"));
        finishing_ = true;
    }
    QDialog::reject();
}

// The flag is still set from the previous run when the dialog is opened again after a failed save.
// Without this reset, the close box would drop the changes without asking.
int VMODELO::exec() {
    finishing_ = false;
    return QDialog::exec();
}

// Edits one sheet and returns the number it was saved under. Nothing comes back when the stored
// sheet cannot be read, when the user leaves without saving, or when a failed save is given up.
// Number 0 starts a new sheet, blank or, with a nonzero `templateType`, filled in by
// PREFORMATOAUTO.
std::optional<int> EDITA1HOJA(QWidget* owner, const std::string& folder, const std::string& kind,
                              int number, const SheetOwnerFields& ownerFields, bool canSave,
                              JPRINTEXTRA* printer, int templateType) {
    const bool pageTemplate = kind == kPageTemplateKind;
    // Declared before the designer, so it is destroyed after it; the designer keeps a pointer to
    // this printer.
    std::unique_ptr<JPRINTEXTRA> ownPrinter;
    if (!printer) {
        ownPrinter = std::make_unique<JPRINTEXTRA>("");
        printer = ownPrinter.get();
    }
    std::string name;
    std::string memo;
    if (number != 0) {
        const auto stored = readSheet(folder, kind, number);
        if (!stored) return std::nullopt;
        name = stored->name;
        memo = stored->memo;
    } else if (templateType != 0) {
        memo = PREFORMATOAUTO(*printer, templateType);
    }
    FORMATOHOJA sheet(nullptr, memo, ownerFields.fields, ownerFields.variables);
    pasteShift = 0.0;
    VMODELO designer(owner, name, sheet, canSave, pageTemplate, printer);
    // A save that fails (the table locked, the lock refused) keeps the
    // design: the user goes back to it, or leaves it knowingly.
    for (;;) {
        designer.exec();
        if (!designer.SIGRABAR) return std::nullopt;
        // Zero means that the save failed. The sheet and the designer live outside the loop, so
        // another round finds the design as the user left it.
        const int saved = saveSheet(folder, kind, number, designer.CNOMBRE, sheet.ESCRIBE(), 0);
        if (saved != 0) return saved;
        if (!core::PREGUNTA(core::TRADUCE_("No se ha podido grabar la hoja.%n"
                                           "¿ Volvemos al diseño para intentarlo de nuevo ?")))
            return std::nullopt;
        // Clears the earlier decision, so that the next run has to ask for the save anew.
        designer.SIGRABAR = false;
    }
}

}  // namespace vyr::printing
