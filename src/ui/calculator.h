#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ui/calculator_functions.h"

namespace vyr::ui {

// One row of the calculator's tape: operator, amount and running total as
// the tape shows them.
struct TapeRow {
    std::string OPERACION;
    std::string IMPORTE;
    std::string TOTAL;
    friend bool operator==(const TapeRow&, const TapeRow&) = default;
};

// The calculator's entry display: its text, the caret and the selection
// (start and length; length 0 when nothing is selected), kept here so that
// typing behaves the same with or without a widget.
struct CalculatorDisplay {
    std::string text;
    int caret = 0;
    int selectionStart = 0;
    int selectionLength = 0;

    // Puts a character at the caret, over the selection. "." and "," become
    // the program's decimal sign, and are ignored when the text holds it.
    void INSERTA(char c, char decimalSign);
    // Empties the text.
    void BORRA();
    // Removes the selection, or the character before the caret.
    void BORRACARACTER();
    // Removes every "-" when there is one, else puts "-" in front.
    void CAMBIASIGNO();
    void caretToEnd();
};

// The desk calculator with a paper tape, without its window: the arithmetic
// of the operator keys over a running total, the tape rows it writes, the
// memory, the decimals mode, the currency keys, the function keys F2 to F6
// and the shared tape file.
//
// The tape always starts with nine blank rows, which the file never holds.
// Numbers are shown and read with the program's decimal sign (the common
// number signs).
class Calculator {
public:
    static constexpr int kBlankRows = 9;
    static constexpr int kSavedRows = 1024;

    // What an operator letter asks of the window.
    enum class Action { None, SaveAndClose, Close };

    Calculator();

    // The tape file: reads it when it exists and holds at least seven lines
    // (else the defaults), and writes it beside and swaps it in.
    void LEEDB(const std::filesystem::path& file);
    bool GRABADB(const std::filesystem::path& file) const;

    // Keys.
    // A character typed in the display: operators and letters go to
    // OPERACION, digits and decimal points to the display, "d" to
    // MIRADECIMALES; any other character is swallowed.
    Action typed(char c);
    Action OPERACION(char letter);
    void CALCULA(char op);
    void INICIALIZAR();
    void BORRARHISTORICO();
    // "MR", "MC", "MMAS", "MMENOS".
    void MEMORIA(const std::string& key);
    void MIRADECIMALES();
    void CONVMONEDA(bool toMainCurrency);
    // Function key n (2 to 6) on the display's value (else the total, else
    // the last entry, else 0 for an expression of TOTAL): the display shows
    // the number it gives; an expression that gives no number, or zero,
    // empties it. True when the key has an expression.
    bool FUNCION(int n);
    // Resumes the calculation at tape row `row` (1-based) after the blank
    // rows: later rows go and that row's values become the state.
    void GRIDDOBLECLICK(int row);

    // Number to text: fixed decimals (0 to 4) or free (-1), with the
    // program's decimal sign; "" when it does not fit.
    std::string VAL2STR(double n) const;
    static bool ESCERO(double n);
    // A text read as a number with the program's signs (0 when it is not).
    static double number(const std::string& text);

    // What the labels and the Grabar button show.
    std::string resultText() const { return totalText_.empty() ? lastEntryText_ : totalText_; }
    const std::string& operatorText() const { return pending_; }
    // The memory's text and one blank, or only the blank at zero.
    std::string memoryText() const;
    // "D:?" in free mode, else "D:" and the decimals.
    std::string decimalsCaption() const;
    // The value Grabar hands on: the display, else the total, else the last
    // entry.
    std::string resultValue() const;

    CalculatorDisplay display;
    CalculatorFunctions functions;

    const std::vector<TapeRow>& tape() const { return tape_; }
    double memory() const { return memory_; }
    int decimalsMode() const { return decimals_; }
    double total() const { return total_; }
    const std::string& totalText() const { return totalText_; }
    double lastEntry() const { return lastEntry_; }
    const std::string& lastEntryText() const { return lastEntryText_; }

private:
    void appendRow(const std::string& amount, const std::string& total);
    void closeCalculation();
    void PONDECIMALES();
    void restoreFrom(const TapeRow& row);
    void clearTape();

    std::vector<TapeRow> tape_;
    double lastEntry_ = 0;
    std::string lastEntryText_;
    double total_ = 0;
    std::string totalText_;
    std::string pending_;
    int decimals_ = -1;
    double memory_ = 0;
};

}  // namespace vyr::ui
