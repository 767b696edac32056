#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <filesystem>
#include <string>

#include "platform/windows/dialog_template.h"
#include "ui/calculator.h"
#include "ui/grid_owner.h"
#include "ui/jtabla.h"

class QLineEdit;

namespace vyr::ui {

class JGRIDE;

// The calculator window: the tape, the display, the keys and the labels of
// a desk calculator over a Calculator, modeless. Bound to an edit field it
// opens next to it, starts with the field's text and its "Grabar" button
// writes the result into the field; unbound the button reads "Terminar" and
// puts the result on the clipboard. "Grabar"/"Terminar" and "Salir" write the
// tape file; Esc and the close box leave it as it was.
//
// Keys typed in the display or the tape: digits and the decimal point go to
// the display, the operator letters "+-x*/=%I" and the commands C (clear
// entry), A (all clear), H (clear tape), M (memory := value), R (memory
// recall), G (Grabar), S (Salir) act, D cycles the decimals, Enter is "=",
// Delete and Backspace remove, F2 to F6 run the function keys, Esc closes;
// every other character is dropped. F1 and Alt+H open its help; it answers
// no other hot key.
class VCALCUDW : public platform::TemplateDialog, public GridOwner {
public:
    // `tapeFile`: the shared tape file ("Calcu.dat" of the shared folder).
    VCALCUDW(const std::filesystem::path& tapeFile, QWidget* owner = nullptr);
    ~VCALCUDW() override;

    // Binds the field (nullptr: none) and places the window.
    void SETUP(QLineEdit* field);

    // The button of a name (the control names of the window).
    void PULSADO(const std::string& button);
    void FUNCIONEDITA();
    bool functionEditMode() const { return editingFunctions_; }

    Calculator& calculator() { return calc_; }
    QLineEdit* displayWidget() const { return display_; }
    // The tape grid and the in-memory table it shows.
    JGRIDE* tapeGrid() const { return grid_; }
    JTABLA& tapeTable() { return tape_; }

    // The tape grid's questions.
    unsigned declaredGridHooks() const override;
    void GRIDPREGUNTACOLOR(GridCore& grid, bool currentRow) override;
    void GRIDTECLAPULSADA(runtime::Symbol grid, int character, std::uint32_t record,
                          runtime::Symbol field) override;
    void GRIDTECLACONTROL(runtime::Symbol grid, int key) override;
    void GRIDDOBLECLICK(runtime::Symbol grid) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void act(Calculator::Action action);
    void GRABACLIPBOARD();
    void typedKey(char c);
    void functionKey(int n);
    void pullDisplay();
    void PONBIEN();
    // The display takes the focus with the caret at the end of its text.
    void HARDRESET();
    void place();
    void setupTape();

    Calculator calc_;
    std::filesystem::path tapeFile_;
    QPointer<QLineEdit> field_;
    QLineEdit* display_ = nullptr;
    JTABLA tape_;
    JGRIDE* grid_ = nullptr;
    bool editingFunctions_ = false;
};

// Where a calculator of `size` (its whole window) bound to a field opens,
// with `area` the screen's work area: at the field's top-left corner; on a
// screen taller than 760 pixels moved left so that it ends on the screen,
// and just above the field when there is room for it there, else just
// below.
QPoint boundCalculatorPlace(const QRect& area, const QSize& size, const QRect& field);

// Opens a new calculator (bound to `field` when given) and returns at once.
// While a modal window runs, the calculator is a window of that one (else
// the modality would keep it out of reach) and closes with it.
VCALCUDW* LANZACALCULADORA(QWidget* owner, QLineEdit* field);

}  // namespace vyr::ui
