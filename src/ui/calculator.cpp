/*
 * Runs a paper-tape calculator: keys build a number in the display, and operators fold it into a
 * running total and append rows to the tape. The calculation is held twice, as numbers (total_,
 * lastEntry_) and as the texts shown, and an empty text means there is no such value. Between keys
 * the state is one pending operator, which is applied only when the next operator arrives. LEEDB
 * and GRABADB carry the decimals, the memory, the function expressions and the tape through a text
 * file, and the last tape row is enough to resume from.
 */
#include "ui/calculator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include "common/number_signs.h"
#include "common/text_routines.h"
#include "platform/temp_file.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::ui {

namespace {

// A single byte, not the two-byte UTF-8 form, so the tape rows in the file have to be split and
// joined as single-byte text.
constexpr std::string_view kFieldSeparator = "\xB7";  // "·"
constexpr std::string_view kOperatorLetters = "=+-*xX/%iIcCaAhHmMgGsSrR";

char decimalSign() { return common::SEPARADORDECIMAL(); }

// STR() with the program's decimal sign, leading blanks removed.
std::string shown(double n, int width, int decimals) {
    std::string text(runtime::ltrim(runtime::str(n, width, decimals)));
    std::replace(text.begin(), text.end(), '.', decimalSign());
    return text;
}

// The memory in line 2 of the file: the shortest text that reads back as
// the same number, with the program's decimal sign.
std::string memoryLine(double memory) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, memory);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    std::replace(text.begin(), text.end(), '.', decimalSign());
    return text;
}

// Takes comma or point, so a file written under either decimal sign can be read. Text that is no
// number gives 0.
double readMemoryLine(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    double value = 0;
    const std::string_view trimmed = runtime::alltrim(text);
    const auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    return ec == std::errc() ? value : 0;
}

}  // namespace

// Either point or comma enters the decimal sign, and a second one is ignored. A selection is
// replaced: in "123" with the "2" selected, typing 9 gives "193" with the caret after the 9.
void CalculatorDisplay::INSERTA(char c, char decimalSign) {
    if (c == '.' || c == ',') {
        if (text.find(decimalSign) != std::string::npos) return;
        c = decimalSign;
    }
    const int size = static_cast<int>(text.size());
    int from = std::clamp(selectionLength > 0 ? selectionStart : caret, 0, size);
    const int length = selectionLength > 0 ? std::min(selectionLength, size - from) : 0;
    text.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(length), 1, c);
    caret = from + 1;
    selectionStart = caret;
    selectionLength = 0;
}

void CalculatorDisplay::BORRA() {
    text.clear();
    caret = selectionStart = selectionLength = 0;
}

// Acts as a backspace: it removes the selection if there is one, else the character before the
// caret, and nothing when the caret is at the start.
void CalculatorDisplay::BORRACARACTER() {
    if (text.empty()) return;
    const int size = static_cast<int>(text.size());
    int from;
    int length;
    if (selectionLength > 0) {
        from = std::clamp(selectionStart, 0, size);
        length = std::min(selectionLength, size - from);
    } else {
        if (caret <= 0) return;
        from = std::min(caret, size) - 1;
        length = 1;
    }
    text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(length));
    caret = selectionStart = from;
    selectionLength = 0;
}

void CalculatorDisplay::CAMBIASIGNO() {
    if (text.find('-') != std::string::npos)
        std::erase(text, '-');
    else
        text.insert(text.begin(), '-');
    // Removing the sign shortens the text, so a caret at its old end has to be pulled back in
    // range.
    caret = std::clamp(caret, 0, static_cast<int>(text.size()));
    selectionLength = 0;
}

void CalculatorDisplay::caretToEnd() {
    caret = selectionStart = static_cast<int>(text.size());
    selectionLength = 0;
}

Calculator::Calculator() { clearTape(); }

void Calculator::clearTape() { tape_.assign(kBlankRows, TapeRow{}); }

// The tolerance makes rounding residue count as zero. CALCULA relies on it to tell "nothing typed"
// from an operand.
bool Calculator::ESCERO(double n) { return std::fabs(n) <= 1e-08; }

double Calculator::number(const std::string& text) {
    return runtime::readNumber(text, common::numberSigns()).value_or(0.0);
}

// Text for the display and the tape, at most 18 characters, in the chosen decimals or, with
// decimals_ at -1, as many as are needed. An empty result means the number does not fit.
std::string Calculator::VAL2STR(double n) const {
    std::string text;
    if (decimals_ >= 0) {
        text = shown(n, 18, decimals_).substr(0, 18);
    } else {
        text = shown(n, 28, 12);
        const char sign = decimalSign();
        if (text.find(sign) != std::string::npos) {
            // Drops binary rounding noise at the twelfth decimal: "0,300000000001" loses its last
            // eight characters, and the zeros left are then trimmed to give "0,3".
            if (text.size() >= 8 && text.ends_with("00000001")) text.resize(text.size() - 8);
            while (!text.empty() && text.back() == '0') text.pop_back();
            if (!text.empty() && text.back() == sign) text.pop_back();
        }
        // Only decimals may be cut off: nine integer digits keep eight decimals. If the sign
        // itself falls outside the 18 characters, digits of the integer part would be lost, so
        // nothing is returned.
        if (text.size() > 18) {
            if (text.find(sign) == std::string::npos) return {};
            text.resize(18);
            if (text.find(sign) == std::string::npos) return {};
        }
    }
    // STR fills the field with asterisks when the number is too wide for it.
    if (text.find('*') != std::string::npos) return {};
    return text;
}

std::string Calculator::memoryText() const {
    return ESCERO(memory_) ? std::string(" ") : VAL2STR(memory_) + ' ';
}

std::string Calculator::decimalsCaption() const {
    return decimals_ < 0 ? std::string("D:?") : "D:" + std::to_string(decimals_);
}

std::string Calculator::resultValue() const {
    if (!display.text.empty()) return display.text;
    if (!totalText_.empty()) return totalText_;
    return lastEntryText_;
}

// Takes the operator from pending_, so callers set that first. Each row therefore shows the
// operator pressed after its amount: 5 + 3 = gives "+ 5 5", then "= 3 8".
void Calculator::appendRow(const std::string& amount, const std::string& total) {
    tape_.push_back({pending_, amount, total});
}

// Puts the result in a row of its own and makes it the last entry, so that an operator pressed
// next goes on from it. lastEntry_ is read back from the text and so has the rounding shown.
// total_ keeps its value, which MEMORIA uses when the display is empty.
void Calculator::closeCalculation() {
    tape_.push_back({"", totalText_, ""});
    pending_.clear();
    lastEntryText_ = totalText_;
    totalText_.clear();
    lastEntry_ = number(lastEntryText_);
}

void Calculator::CALCULA(char op) {
    // The entry passes through its text form so that the calculation uses what the tape will show:
    // with two decimals, 1,239 counts as 1,24.
    const std::string entryText = VAL2STR(number(display.text));
    const double entry = number(entryText);
    const bool entryZero = ESCERO(entry);
    const std::string opText(1, op);

    if (pending_.empty()) {
        // With no operator pending there is no first operand for "=", "%" or "I", and nothing to
        // start from if neither an entry nor an earlier result exists. The display is kept.
        if ((lastEntryText_.empty() && entryZero) || op == '=' || op == '%' || op == 'I') return;
        pending_ = opText;
        if (entryZero) {
            // Goes on from the last result.
            total_ = lastEntry_;
            totalText_ = lastEntryText_;
        } else {
            lastEntryText_ = entryText;
            lastEntry_ = entry;
            total_ = entry;
            totalText_ = entryText;
        }
        // The first operand opens the calculation, so its row shows the same figure as amount and
        // total.
        appendRow(lastEntryText_, totalText_);
    } else if (entryZero) {
        if (totalText_.empty() && op == '=') return;
        // A second operator replaces the first.
        tape_.back().OPERACION = opText;
        pending_ = opText;
        if (op != '=') return;
        closeCalculation();
    } else {
        if (lastEntryText_.empty() && op == '=') return;
        // r is the total so far and s the new entry. s cannot be zero in this branch, so only
        // divisions by r need a check.
        double r = total_;
        const double s = entry;
        std::string extra;
        const auto percent = [&] {
            const double p = r * s / 100;
            extra = VAL2STR(p);
            return p;
        };
        // Applies the operator pressed before this entry, while op only picks the variant. 200 +
        // 10 % adds 20 and gives 220. With I, 50 + 60 gives 20, the rise in percent of the first
        // number; 50 - 60 gives 16,67, the same difference in percent of the second; x and / give
        // those two as plain ratios.
        switch (pending_[0]) {
            case '+':
                if (op == '%')
                    r += percent();
                else if (op == 'I')
                    r = ESCERO(r) ? r : (s - r) * 100 / r;
                else
                    r += s;
                break;
            case '-':
                if (op == '%')
                    r -= percent();
                else if (op == 'I')
                    r = (s - r) * 100 / s;
                else
                    r -= s;
                break;
            case 'x':
                if (op == '%')
                    r = percent();
                else if (op == 'I')
                    r = ESCERO(r) ? r : (s - r) / r;
                else
                    r *= s;
                break;
            case '/':
                r = op == 'I' ? (s - r) / s : r / s;
                break;
            default:
                break;
        }
        totalText_ = VAL2STR(r);
        pending_ = opText;
        // Keeps the unrounded value for the rest of the chain: with no decimals, 10 / 3 shows 3,
        // yet x 3 = still gives 10.
        total_ = r;
        lastEntry_ = s;
        lastEntryText_ = entryText;
        // After a percentage the row shows the amount it came to, 20 in 200 + 10 %, and the
        // closing row shows the total.
        appendRow(lastEntryText_, extra.empty() ? totalText_ : extra);
        if (op == '%' || op == '=' || op == 'I') closeCalculation();
    }
    display.BORRA();
}

// Turns a key or button letter into its action. Saving and closing are only reported to the caller
// through the returned Action.
Calculator::Action Calculator::OPERACION(char letter) {
    switch (runtime::upperChar(letter)) {
        case '+':
        case '-':
        case '/':
        case '=':
        case '%':
            CALCULA(letter);
            break;
        case 'X':
        case '*':
            // CALCULA knows multiplication only as a lower-case x, so both spellings are folded
            // into it.
            CALCULA('x');
            break;
        case 'I':
            CALCULA('I');
            break;
        case 'C':
            display.BORRA();
            break;
        case 'A':
            INICIALIZAR();
            break;
        case 'H':
            BORRARHISTORICO();
            break;
        case 'R':
            MEMORIA("MR");
            break;
        case 'M':
            // Clearing first turns the addition into a store: the memory ends up holding just the
            // display, or the total if the display is zero.
            memory_ = 0;
            MEMORIA("MMAS");
            break;
        case 'G':
            return Action::SaveAndClose;
        case 'S':
            return Action::Close;
        default:
            break;
    }
    return Action::None;
}

Calculator::Action Calculator::typed(char c) {
    if (kOperatorLetters.find(c) != std::string_view::npos) return OPERACION(c);
    if ((c >= '0' && c <= '9') || c == '.' || c == ',')
        display.INSERTA(c, decimalSign());
    else if (c == 'd' || c == 'D')
        MIRADECIMALES();
    return Action::None;
}

void Calculator::INICIALIZAR() {
    // Has to be tested before the fields are cleared: with a calculation under way the first press
    // keeps the number being typed, and a second press clears it too.
    if (lastEntryText_.empty()) display.BORRA();
    lastEntry_ = total_ = 0;
    lastEntryText_.clear();
    totalText_.clear();
    pending_.clear();
    // The blank row separates calculations on the tape. Once saved as the last row, it also makes
    // LEEDB resume with nothing pending.
    tape_.push_back({});
}

void Calculator::BORRARHISTORICO() {
    clearTape();
    INICIALIZAR();
}

void Calculator::MEMORIA(const std::string& key) {
    if (key == "MR") {
        display.text = VAL2STR(memory_);
        display.caretToEnd();
    } else if (key == "MC") {
        memory_ = 0;
    } else if (key == "MMAS" || key == "MMENOS") {
        double value = number(display.text);
        if (ESCERO(value)) value = total_;
        memory_ += key == "MMAS" ? value : -value;
    }
}

void Calculator::MIRADECIMALES() {
    // Cycles through -1 (as many as needed), 0, 1, 2, 3, 4 and back to -1.
    decimals_ = decimals_ >= 4 ? -1 : decimals_ + 1;
    PONDECIMALES();
}

// Rewrites the shown texts from the stored numbers, which keep their precision, so going from 0 to
// 2 decimals brings digits back. Rows already on the tape stay as they are.
void Calculator::PONDECIMALES() {
    if (decimals_ < 0) return;
    if (!lastEntryText_.empty()) lastEntryText_ = shown(lastEntry_, 16, decimals_);
    if (!totalText_.empty()) totalText_ = shown(total_, 16, decimals_);
}

// Converts the first value that is not zero among display, total and last entry, and leaves the
// result in the display as if typed.
void Calculator::CONVMONEDA(bool toMainCurrency) {
    double v = number(display.text);
    if (ESCERO(v)) v = number(totalText_);
    if (ESCERO(v)) v = number(lastEntryText_);
    if (ESCERO(v)) return;
    v = toMainCurrency ? common::EUROPTS(v) : common::PTSEURO(v);
    display.text = VAL2STR(v);
    display.caretToEnd();
}

// Evaluates the expression in slot n over the display, else the total, else the last entry. The
// return value says only that the slot holds an expression, not that it gave a number.
bool Calculator::FUNCION(int n) {
    const std::string& expression = functions.expression(n);
    if (expression.empty()) return false;
    std::string x = display.text;
    if (x.empty()) x = totalText_;
    if (x.empty()) x = lastEntryText_;
    if (x.empty() && expression.find("TOTAL") != std::string::npos) x = "0";
    std::replace(x.begin(), x.end(), decimalSign(), '.');
    const common::Evaluation r = functions.FUNCIONEVALUA(n, x, memory_);
    // What gives no number, or zero, leaves the display empty.
    display.text =
        r.type == 'N' && !ESCERO(r.value.asNumber()) ? VAL2STR(r.value.asNumber()) : std::string();
    display.caretToEnd();
    return true;
}

// Numbers come back from the row's texts, so they carry the rounding shown there.
void Calculator::restoreFrom(const TapeRow& row) {
    pending_ = row.OPERACION;
    lastEntryText_ = row.IMPORTE;
    totalText_ = row.TOTAL;
    lastEntry_ = number(lastEntryText_);
    total_ = number(totalText_);
}

// Goes back to an earlier row, counted from 1, and drops the rows after it, so that the
// calculation resumes from there. The first eight rows are refused.
void Calculator::GRIDDOBLECLICK(int row) {
    if (row <= 8 || row > static_cast<int>(tape_.size())) return;
    tape_.resize(static_cast<std::size_t>(row));
    restoreFrom(tape_.back());
}

void Calculator::LEEDB(const std::filesystem::path& file) {
    clearTape();
    decimals_ = -1;
    memory_ = 0;
    // Everything is reset before the file is opened, so a file that is absent or has fewer than
    // seven lines leaves the defaults.
    for (int n = 2; n <= 6; ++n) functions.setExpression(n, {});
    lastEntry_ = total_ = 0;
    lastEntryText_.clear();
    totalText_.clear();
    pending_.clear();

    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    if (lines.size() < 7) return;
    decimals_ = std::clamp(static_cast<int>(runtime::val(lines[0])), -1, 4);
    memory_ = readMemoryLine(lines[1]);
    for (int n = 2; n <= 6; ++n)
        functions.setExpression(n,
                                std::string(runtime::alltrim(lines[static_cast<std::size_t>(n)])));
    for (std::size_t i = 7; i < lines.size(); ++i) {
        // A line with fewer fields leaves the missing ones empty.
        std::vector<std::string> fields = common::ADIVPALABRAS(lines[i], kFieldSeparator);
        fields.resize(3);
        tape_.push_back({fields[0], fields[1], fields[2]});
    }
    if (lines.size() > 7) restoreFrom(tape_.back());
}

bool Calculator::GRABADB(const std::filesystem::path& file) const {
    std::string text = std::to_string(decimals_) + "\r\n" + memoryLine(memory_);
    for (int n = 2; n <= 6; ++n) text += "\r\n" + functions.expression(n);
    const std::size_t rows = tape_.size();
    std::size_t first = kBlankRows;
    // The leading blank rows are not written, since LEEDB makes them anew, and a long tape keeps
    // only its last kSavedRows rows.
    if (rows > kBlankRows + kSavedRows) first = rows - kSavedRows;
    for (std::size_t i = first; i < rows; ++i) {
        const TapeRow& r = tape_[i];
        text += "\r\n" + r.OPERACION + std::string(kFieldSeparator) + r.IMPORTE +
                std::string(kFieldSeparator) + r.TOTAL;
    }
    // Written beside and swapped in: another copy reading the file, or a
    // crash while writing, never meets half a tape.
    std::error_code ec;
    // The temporary file goes in the target's own folder so that the rename stays within one
    // volume.
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::filesystem::path aside;
    try {
        aside = platform::createTempFile(folder, "Calcu", "tmp", false);
    } catch (const std::exception&) {
        return false;
    }
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closed before the check because buffered data may fail to reach the disk only at this
        // point, and Windows may refuse to rename an open file.
        out.close();
        if (!out.good()) {
            std::filesystem::remove(aside, ec);
            return false;
        }
    }
    std::filesystem::rename(aside, file, ec);
    if (!ec) return true;
    std::filesystem::remove(aside, ec);
    return false;
}

}  // namespace vyr::ui
