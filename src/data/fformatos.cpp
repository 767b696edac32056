/*
 * Describes the document, sheet and list report format tables, each with its format data in a memo
 * that is read as text and written with assignMemo. The first two belong to a format scope and can
 * also be opened from a given file; the third lies in the shared folder and has only the default
 * constructor.
 */
#include "data/fformatos.h"

namespace vyr::data {

const TableLayout& FFORMDOC::layout() {
    // TIPO, NUMERO and TEXTO come first, as in the sheet table, so the accessors declared here
    // start at 4.
    static const TableLayout kLayout{
        "FFORMDOC",
        "Formdoc",
        {{"TIPO", 'C', 2, 0},
         {"NUMERO", 'N', 3, 0},
         {"TEXTO", 'C', 40, 0},
         {"ENBLANCO", 'L', 1, 0},
         {"COPIAS", 'N', 3, 0},
         {"DATOS", 'M', 10, 0}},
        {},
        true,
        {},
        TableFolder::FormatScope,
    };
    return kLayout;
}

FFORMDOC::FFORMDOC() = default;
// A scope's tables serve every copy of the program, and every window of this
// one: they are opened shared even where the session opens its company
// tables exclusively, so a second open here never finds the first in its way.
FFORMDOC::FFORMDOC(const std::filesystem::path& file) : KindNumberedText<FFORMDOC>(file, true) {}

bool FFORMDOC::ENBLANCO() { return logicalField(4); }
void FFORMDOC::ENBLANCO(bool value) { assignLogical(4, value); }
double FFORMDOC::COPIAS() { return numberField(5); }
void FFORMDOC::COPIAS(double value) { assignNumber(5, value); }
std::string FFORMDOC::DATOS() { return textField(6); }
void FFORMDOC::DATOS(std::string_view value) { assignMemo(6, value); }

const TableLayout& FFORMHOJA::layout() {
    // TIPO is 2 characters, so the NUMERO key has 5: "AB" with 7 gives "AB", two blanks and "7".
    // The TEXTO key has 42 and sorts by text within a TIPO. Both begin with TIPO, so a search has
    // to supply it first.
    static const TableLayout kLayout{
        "FFORMHOJA",
        "Formhoja",
        {{"TIPO", 'C', 2, 0}, {"NUMERO", 'N', 3, 0}, {"TEXTO", 'C', 40, 0}, {"DATOS", 'M', 10, 0}},
        {{"NUMERO", true, true, "TIPO+STR(NUMERO,3)", ""}, {"TEXTO", true, true, "TIPO+TEXTO", ""}},
        true,
        {},
        TableFolder::FormatScope,
    };
    return kLayout;
}

FFORMHOJA::FFORMHOJA() = default;
// Passes true for the same reason as the document formats: a second window may have this scope's
// table open.
FFORMHOJA::FFORMHOJA(const std::filesystem::path& file) : KindNumberedText<FFORMHOJA>(file, true) {}

std::string FFORMHOJA::DATOS() { return textField(4); }
void FFORMHOJA::DATOS(std::string_view value) { assignMemo(4, value); }

const TableLayout& FREPFORM::layout() {
    // With no order, finding the formats of a TRABAJO, or the one marked PORDEFECTO, means walking
    // the records and testing the fields.
    static const TableLayout kLayout{
        "FREPFORM",
        "RepForm",
        {{"TRABAJO", 'N', 3, 0},
         {"NOMBRE", 'C', 64, 0},
         {"PORDEFECTO", 'L', 1, 0},
         {"DATOS", 'M', 10, 0}},
        {},
        false,
        {},
        TableFolder::Shared,
    };
    return kLayout;
}

FREPFORM::FREPFORM() = default;

double FREPFORM::TRABAJO() { return numberField(1); }
void FREPFORM::TRABAJO(double value) { assignNumber(1, value); }
std::string FREPFORM::NOMBRE() { return textField(2); }
void FREPFORM::NOMBRE(std::string_view value) { assignText(2, value); }
bool FREPFORM::PORDEFECTO() { return logicalField(3); }
void FREPFORM::PORDEFECTO(bool value) { assignLogical(3, value); }
std::string FREPFORM::DATOS() { return textField(4); }
void FREPFORM::DATOS(std::string_view value) { assignMemo(4, value); }

}  // namespace vyr::data
