#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/finfapun.h"

namespace vyr::reports {

// Kinds of report line (TIPO); 1, the report itself, is never stored.
enum LineKind {
    kGroup = 2,
    kAccountList = 3,
    kCalculated = 4,
    kSeparator = 5,
    kPageBreak = 6,
    kHeaderText = 7,
    kGroupTotal = 8,
};

// One "Infapun" record in memory, fields in table order.
struct ReportLine {
    int INFORME = 0;
    int NUMERO = 0;
    int PADRE = 0;  // 0 under the report
    std::string TEXTO;
    int TIPO = 0;
    int MODO_IMP = 0;  // 1 text and amount, 2 text only, 3 not printed
    int LINEA_SEP = 0, LINEA_DEB = 0, LINEA_ENC = 0;
    int CONDICION = 0;  // 1 always, 2 not zero, 3 above zero, 4 below zero
    int MARGEN_TXT = 0, MARGEN_IMP = 0;
    int ALIN_TXT = 0, ALIN_IMP = 0;
    std::string CLAVE;
    int DECIMALES = 0;  // 1 as the column, k >= 2: k - 2 decimals
    bool SUMAR = false, NEGRITA = false, HABER = false;
    std::string PORC;
    std::string TIPOSAS;
    std::string DATOS;
};

// The record the table stands on.
ReportLine currentReportLine(data::FINFAPUN& lines);
// The lines of report `report`, in stored order (their pre-order).
std::vector<ReportLine> readReportLines(data::FINFAPUN& lines, int report);
// Runs `read` over the company's table "Infapun" in its order "INFORME",
// then closes the table in the registry, so that its next use opens it
// again and sees what other users saved meanwhile (a table someone holds,
// or one with writes still to commit, stays open: closeAfterReading).
void readLineTable(const std::function<void(data::FINFAPUN&)>& read);
// The lines of report `report` read from the company's table as above.
std::vector<ReportLine> readReportLines(int report);
// Writes all 22 fields of `line` into the current record (each only where
// it changes).
void writeReportLine(data::FINFAPUN& lines, const ReportLine& line);
// Appends `line` as a new record; false when the table refused it (told).
[[nodiscard]] bool appendReportLine(data::FINFAPUN& lines, const ReportLine& line);

// One 22-character operation of a line's DATOS.
struct LineOperation {
    int block = 0;        // nesting depth
    int operation = 1;    // 1 add, 2 subtract, 3 multiply, 4 divide
    int operand = 0;      // the concept: accounts 1-5 and 9, fixed 6, key 7, asked 8, days 10
    std::string content;  // 14 characters as stored
    int column = 0;       // multi-period column
    friend bool operator==(const LineOperation&, const LineOperation&) = default;
};

// INFLEEOP: the whole 22-character records of `text`, in order; a shorter
// tail is ignored. The two-character numbers read with blanks on either
// side ignored.
std::vector<LineOperation> INFLEEOP(std::string_view text);
// The DATOS text of `operations`: numbers left-aligned in two characters,
// the content padded or cut to 14.
std::string operationsText(const std::vector<LineOperation>& operations);

// The document kinds a line's accounts take (TIPOSAS): the letters of "E",
// "R", "B", "X" taken, in that order; all four or none is stored blank (as
// the report).
std::string lineDocumentKinds(bool issued, bool received, bool treasury, bool extras);

// The text of an account line of an account list: with a "{...}" template
// in the list's text, the template with "%c"/"%C" the code, "%t" the title
// without trailing blanks and "%T" the title as stored; without one, the
// formatted code, " - " and the title as stored.
std::string accountLineText(std::string_view listText, std::string_view code,
                            std::string_view formattedCode, std::string_view title);

}  // namespace vyr::reports
