/*
 * Stores lettered texts and long lists for records as FETIDAT rows, and the labels of the letters
 * as FETICOD rows. CLINFOADICIONAL loads a record with LEEETIQUETAS and LEEDATOS into arrays where
 * "A" is index 0, and GRABA writes back the labels and values that differ from them. LEECAMPO and
 * GRABADLV work on a single cell straight in the table and leave those arrays alone. Both kinds of
 * write pass through rowsOf, which gathers record numbers before anything is changed.
 */
#include "invoicing/additional_information.h"

#include "common/text_routines.h"
#include "core/table_writes.h"
#include "data/company_tables.h"
#include "data/feticod.h"
#include "data/fetidat.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::invoicing {

namespace {

constexpr std::size_t kPiece = 64;
constexpr int kLetters = 26;

data::FETIDAT& values() {
    return data::companyTable<data::FETIDAT>(data::kDatosInformacion,
                                             data::orders::datos_informacion::kTnumero);
}

// Builds the start of the order key. The number is padded to ten characters, so kind "E" and
// number 42 give "E", eight spaces and "42"; another width would find nothing.
std::string recordKey(std::string_view kind, double number) {
    return std::string(kind) + runtime::str(number, 10);
}

// The end condition of the walks below: the rows of a record lie together in the order, so the
// first row that differs closes it.
bool onRecord(data::FETIDAT& table, std::string_view kind, double number) {
    return !table.EOF_() && table.TIPO() == kind && table.NUMERO() == number;
}

// The rows of the record under `key`, in the order's order.
std::vector<std::uint32_t> rowsOf(std::string_view kind, double number, std::string_view key) {
    std::vector<std::uint32_t> rows;
    data::FETIDAT& table = values();
    table.SEEK(runtime::Value(recordKey(kind, number) + std::string(key)));
    // Record numbers are collected rather than rows handled on the spot, so callers can move,
    // append or delete without upsetting this walk.
    for (; onRecord(table, kind, number) && table.CLAVE() == key; table.SKIP())
        rows.push_back(table.RECNO());
    return rows;
}

// Writes `text` as the value of row `key` of the record: an empty text
// deletes the row, a missing row is appended.
// False, the user told, when the row could not be written or deleted.
bool writeValue(std::string_view kind, double number, std::string_view key, std::string_view text) {
    data::FETIDAT& table = values();
    // A row rewritten field by field writes nothing on a read-only table.
    if (!core::writableOrTell(table)) return false;
    const std::vector<std::uint32_t> rows = rowsOf(kind, number, key);
    // Deleting a value that has no row is a success, as the loop then has nothing to do.
    if (text.empty()) {
        for (std::uint32_t row : rows) {
            table.GOTO(row);
            if (!core::deleteOrTell(table)) return false;
        }
        return true;
    }
    if (!rows.empty()) {
        table.GOTO(rows.front());
        if (!core::recordFreeOrTell(table)) return false;
    } else {
        // Only an appended row needs its key fields set; a reused one already carries them.
        if (!core::appendOrTell(table)) return false;
        table.TIPO(kind);
        table.NUMERO(number);
        table.CLAVE(key);
    }
    table.TEXTO(text);
    return true;
}

// Gives 0 to 25 for "A" to "Z" by the first character, so "C" is 2, and -1 for anything else. The
// -1 is what keeps the "*" and "?" rows out of the letter arrays.
int letterIndex(std::string_view letter) {
    if (letter.empty() || letter[0] < 'A' || letter[0] > 'Z') return -1;
    return letter[0] - 'A';
}

}  // namespace

std::string CTIPOINFOADICIONAL(int table) {
    switch (table) {
        case 4:
            return "E";
        case 14:
            return "R";
        case 7:
            return "X";
        case 9:
            return "B";
        case 30:
            return "I";
        case 31:
            return "C";
        case 33:
            return "P";
        case 40:
            return "D";
        case 47:
            return "F";
        case 109:
            return "S";
        case 2:
            return "G";
        case 13:
            return "H";
        default:
            return {};
    }
}

// Tables 109, 2 and 13 have a kind letter above but no setting here, so they answer false like an
// unknown table.
bool SIINFOADICIONAL(int table) {
    const settings::RPARGEN& p = settings::programSettings();
    switch (table) {
        case 4:
            return p.SIIAEMITIDAS;
        case 14:
            return p.SIIARECIBIDAS;
        case 7:
            return p.SIIAEXTRAS;
        case 9:
            return p.SIIATESORERIA;
        case 30:
            return p.SIIAALBEMI;
        case 31:
            return p.SIIAALBREC;
        case 33:
            return p.SIIAALBPRE;
        case 40:
            return p.SIIAALBPED;
        case 47:
            return p.SIIAALBPEDE;
        default:
            return false;
    }
}

// The pieces are joined before the split because a cut can fall in the middle of an element.
std::vector<std::string> readInfoList(std::string_view kind, double number, std::string_view key) {
    std::string joined;
    data::FETIDAT& table = values();
    for (std::uint32_t row : rowsOf(kind, number, key)) {
        table.GOTO(row);
        joined += table.TEXTO();
    }
    // Only the end of the whole text is trimmed. Trimming each piece would lose a space that
    // happened to fall on a cut.
    const std::string text(runtime::rtrim(joined));
    if (text.empty()) return {};
    return common::ADIVPALABRAS(text, ";");
}

bool writeInfoList(std::string_view kind, double number, std::string_view key,
                   const std::vector<std::string>& elements) {
    std::string joined;
    // The separator goes between elements, not after the last. An element must not contain ";"
    // itself, since reading would split it in two.
    for (std::size_t i = 0; i < elements.size(); ++i) joined += (i ? ";" : "") + elements[i];
    // A joined text of 150 characters gives pieces of 64, 64 and 22; an empty list gives no piece
    // at all.
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at < joined.size(); at += kPiece)
        pieces.push_back(joined.substr(at, kPiece));
    data::FETIDAT& table = values();
    if (!core::writableOrTell(table)) return false;
    const std::vector<std::uint32_t> rows = rowsOf(kind, number, key);
    // Piece i goes into the i-th row of the key. With three stored rows and two pieces, two rows
    // are rewritten and the loop after this one deletes the third; with one stored row, the second
    // piece is appended.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i < rows.size()) {
            table.GOTO(rows[i]);
            if (!core::recordFreeOrTell(table)) return false;
        } else {
            if (!core::appendOrTell(table)) return false;
            table.TIPO(kind);
            table.NUMERO(number);
            table.CLAVE(key);
        }
        table.TEXTO(pieces[i]);
    }
    for (std::size_t i = pieces.size(); i < rows.size(); ++i) {
        table.GOTO(rows[i]);
        if (!core::deleteOrTell(table)) return false;
    }
    return true;
}

// A number of 0 loads the labels alone, which is how FRINFOADICIONAL uses the class.
CLINFOADICIONAL::CLINFOADICIONAL(std::string_view kind, double number) : kind_(kind) {
    LEEETIQUETAS();
    LEEDATOS(number);
}

void CLINFOADICIONAL::LEEETIQUETAS() {
    labels_ = {};
    auto& codes = data::companyTable<data::FETICOD>(data::kCodigosInformacion);
    // Goes through the whole table and filters by kind, so it does not depend on the order in
    // which the rows come.
    for (codes.GOTOP(); !codes.EOF_(); codes.SKIP()) {
        if (codes.TIPO() != kind_) continue;
        const int at = letterIndex(codes.CLAVE());
        if (at >= 0)
            labels_[static_cast<std::size_t>(at)] = std::string(runtime::alltrim(codes.CODIGO()));
    }
    // The next use opens the labels again.
    if (data::SERVIDORES* registry = data::OSERVIDORES())
        registry->closeAfterReading(data::kCodigosInformacion);
}

void CLINFOADICIONAL::LEEDATOS(double number) {
    number_ = number;
    values_ = {};
    references_.clear();
    // The arrays are emptied before this test, so a new record without a number starts blank
    // instead of showing the previous one.
    if (number <= 0) return;
    data::FETIDAT& table = values();
    table.SEEK(runtime::Value(recordKey(kind_, number)));
    // One SEEK without a letter reaches the first row of the record, and the walk then takes all
    // its letters in a single pass.
    for (; onRecord(table, kind_, number); table.SKIP()) {
        const int at = letterIndex(table.CLAVE());
        if (at >= 0)
            values_[static_cast<std::size_t>(at)] = std::string(runtime::alltrim(table.TEXTO()));
    }
    // This moves the position in the same table, so it has to follow the loop.
    references_ = readInfoList(kind_, number, "*");
}

bool CLINFOADICIONAL::GRABA(double number, const Letters& labels, const Letters& newValues,
                            const std::vector<std::string>& references) {
    auto& codes = data::companyTable<data::FETICOD>(data::kCodigosInformacion);
    for (int n = 0; n < kLetters; ++n) {
        const std::string letter(1, static_cast<char>('A' + n));
        const std::string label(runtime::alltrim(labels[static_cast<std::size_t>(n)]));
        // Both sides are trimmed, the stored one when it was read, so a change in outer blanks
        // alone writes nothing.
        if (label != labels_[static_cast<std::size_t>(n)]) {
            std::uint32_t row = 0;
            // Looks for the row of this kind and letter by a full pass; row stays 0 when there is
            // none, and that decides between rewriting and appending.
            for (codes.GOTOP(); !codes.EOF_(); codes.SKIP())
                if (codes.TIPO() == kind_ && codes.CLAVE() == letter) row = codes.RECNO();
            if (row != 0) {
                codes.GOTO(row);
                if (label.empty() && !core::deleteOrTell(codes)) return false;
            } else if (!label.empty()) {
                if (!core::appendOrTell(codes)) return false;
                codes.TIPO(kind_);
                codes.CLAVE(letter);
                codes.FORMA("C");
                row = codes.RECNO();
            }
            // Sets the text for a row found and for one just appended. A cleared label is skipped,
            // its row having been deleted above.
            if (row != 0 && !label.empty()) codes.CODIGO(label);
        }
        const std::string value(runtime::alltrim(newValues[static_cast<std::size_t>(n)]));
        // The comparison is with the values last loaded. After a load with number 0 these are all
        // blank, so only the letters filled in are written, under the number given here.
        if (value != values_[static_cast<std::size_t>(n)] &&
            !writeValue(kind_, number, letter, value))
            return false;
    }
    // The references are written without comparing them first, so an empty list removes their
    // rows.
    if (!writeInfoList(kind_, number, "*", references)) return false;
    values_ = {};
    references_.clear();
    LEEETIQUETAS();
    return true;
}

// The letter is the third character of the column name: "IAC" reads letter "C". A shorter name, or
// a record without that row, gives an empty text.
std::string CLINFOADICIONAL::LEECAMPO(double number, std::string_view name) const {
    const std::string letter(name.size() > 2 ? name.substr(2, 1) : std::string_view());
    data::FETIDAT& table = values();
    if (letter.empty() || !table.SEEK(runtime::Value(recordKey(kind_, number) + letter))) return {};
    return std::string(runtime::alltrim(table.TEXTO()));
}

bool CLINFOADICIONAL::GRABADLV(double number, std::string_view name, std::string_view value) const {
    // A name too short to hold a letter has nothing to write and counts as success.
    if (name.size() < 3) return true;
    return writeValue(kind_, number, name.substr(2, 1), runtime::alltrim(value));
}

// Answers from the record loaded by LEEDATOS, not from the table.
std::string CLINFOADICIONAL::FMVARIABLE(std::string_view letter) const {
    const int at = letterIndex(letter);
    return at < 0 ? std::string() : values_[static_cast<std::size_t>(at)];
}

void FRINFOADICIONAL(int table, std::vector<printing::CLCOLREPORT>& columns) {
    const std::string kind = CTIPOINFOADICIONAL(table);
    if (kind.empty()) return;
    const CLINFOADICIONAL info(kind, 0);
    for (int n = 0; n < kLetters; ++n) {
        const std::string& label = info.AETIQUETAS()[static_cast<std::size_t>(n)];
        if (label.empty()) continue;
        printing::CLCOLREPORT c;
        c.SICAMPO = false;
        c.CDESCRIPCION = label;
        c.CCABECERA = label;
        // The key for n = 2 is "IAC", the form from which LEECAMPO and GRABADLV take the letter
        // back. Changing the two-character prefix's length would break both.
        c.SCLAVE = runtime::Symbol("IA" + std::string(1, static_cast<char>('A' + n)));
        c.CTIPO = "C";
        c.DANCHO = 35;
        c.NANCHODBF = 20;
        c.NALINEACION = 2;
        c.SIPORDEFECTO = false;
        columns.push_back(std::move(c));
    }
}

}  // namespace vyr::invoicing
