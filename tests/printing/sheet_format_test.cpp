/*
 * Checks the text form of printed sheets and the edits made to it in the designer. A sheet is a
 * memo of KEY=record lines whose fields are joined by kDot; FORMATOHOJA reads the lines into
 * elements and settings, and ESCRIBE writes them back in a fixed order. Most tests therefore read
 * a text, perhaps change the sheet, and compare what is written. The rest cover the value
 * modifiers, the lists of variables offered to a sheet, and copying, pasting and resizing
 * elements. One test changes the global program settings and restores them before it checks
 * anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_routines.h"
#include "printing/clfm.h"
#include "printing/clmodificador.h"
#include "printing/format_store.h"
#include "printing/formatohoja.h"
#include "printing/print_orders.h"
#include "runtime/codepage.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "sheet_owner.h"
#include "support/marks.h"

namespace vyr::printing {
namespace {

using vyr::test::kDot;

std::vector<std::string> fields(const std::string& record) {
    return common::ADIVPALABRAS(record, kDot);
}

// A written memo ends in CRLF, so splitting it leaves an empty piece at the end. That one is
// dropped, so the line counts in the tests are counts of real lines.
std::vector<std::string> memoLines(const std::string& memo) {
    std::vector<std::string> lines = common::ADIVPALABRAS(memo, "\r\n");
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// Element records: what a record reads as, and what it writes back.
struct RecordCase {
    const char* key;
    std::string stored;
    std::string written;
};

// Reads a record into the class its key names and returns what that class writes. A key that
// matches none of the four tests is read as a PREFORMATO.
std::string writeBack(const RecordCase& c) {
    const std::vector<CLAPUFORM> owner{{runtime::Symbol("N"), "Nombre"},
                                       {runtime::Symbol("IMPORTE"), "Importe"}};
    const std::string key = c.key;
    if (key == "APUNTE") {
        CLFMAPUNTE e;
        // Detail columns need the owner's field list as well, because their record may give the
        // field as a number instead of a name.
        e.LEEAPUNTE(fields(c.stored), owner);
        return e.ESCRIBE();
    }
    if (key == "TEXTO") {
        CLFMTEXTO e;
        e.LEE(fields(c.stored));
        return e.ESCRIBE();
    }
    if (key == "LINEA") {
        CLFMLINEA e;
        e.LEE(fields(c.stored));
        return e.ESCRIBE();
    }
    if (key == "GRAFICO") {
        CLFMGRAFICO e;
        e.LEE(fields(c.stored));
        return e.ESCRIBE();
    }
    CLFMPREFORMATO e;
    e.LEE(fields(c.stored));
    return e.ESCRIBE();
}

TEST(SheetElements, RecordsReadTheirDefaultsAndWriteBackWhole) {
    // Short records are filled up when written: a detail column to 14 fields, a line to 9, an
    // image from 5 to 6. In the last case the added 21st field is 229 in each colour byte,
    // 15066597 as one number.
    const std::vector<RecordCase> cases{
        // A short detail column: field N, alignment 2, the rest defaults.
        {"APUNTE", "N" + kDot + "2",
         "N" + kDot + "2" + kDot + "0" + kDot + "0" + kDot + "0" + kDot + "1" + kDot + "1" + kDot +
             "0" + kDot + "N" + kDot + "1" + kDot + "0" + kDot + "0" + kDot + "*" + kDot + "1"},
        // A field number past the owner's list selects its first field; 2 the second.
        {"APUNTE", "3",
         "N" + kDot + "1" + kDot + "0" + kDot + "0" + kDot + "0" + kDot + "1" + kDot + "1" + kDot +
             "0" + kDot + "N" + kDot + "1" + kDot + "0" + kDot + "0" + kDot + "*" + kDot + "1"},
        {"APUNTE", "2",
         "IMPORTE" + kDot + "1" + kDot + "0" + kDot + "0" + kDot + "0" + kDot + "1" + kDot + "1" +
             kDot + "0" + kDot + "N" + kDot + "1" + kDot + "0" + kDot + "0" + kDot + "*" + kDot +
             "1"},
        // Alignment, bold and italic 0 read as 1; an empty modifier writes "*".
        {"TEXTO",
         "Total" + kDot + "10" + kDot + "2.5" + kDot + "20" + kDot + "0" + kDot + "3" + kDot + "0" +
             kDot + "0" + kDot + "1" + kDot + "255" + kDot + "-2" + kDot + "" + kDot + "2" + kDot +
             "90",
         "Total" + kDot + "10" + kDot + "2.5" + kDot + "20" + kDot + "1" + kDot + "3" + kDot + "1" +
             kDot + "1" + kDot + "1" + kDot + "255" + kDot + "-2" + kDot + "*" + kDot + "2" + kDot +
             "90"},
        // A line of four fields: the second corner 0, shape 1.
        {"LINEA", "2" + kDot + "3" + kDot + "4.5" + kDot + "6",
         "2" + kDot + "3" + kDot + "4.5" + kDot + "6" + kDot + "0" + kDot + "0" + kDot + "1" +
             kDot + "0" + kDot + "0"},
        // White and a colour of 2^31 and more stay unsigned.
        {"LINEA",
         "1" + kDot + "1" + kDot + "0" + kDot + "0" + kDot + "1" + kDot + "1" + kDot + "2" + kDot +
             "4294967295",
         "1" + kDot + "1" + kDot + "0" + kDot + "0" + kDot + "1" + kDot + "1" + kDot + "2" + kDot +
             "4294967295" + kDot + "0"},
        {"GRAFICO", "logo.png" + kDot + "8" + kDot + "1" + kDot + "12" + kDot + "6",
         "logo.png" + kDot + "8" + kDot + "1" + kDot + "12" + kDot + "6" + kDot + "0"},
        // A report block of 20 fields gets the light grey shading.
        {"PREFORMATO",
         "1" + kDot + "1" + kDot + "3" + kDot + "0" + kDot + "1" + kDot + "1" + kDot + "1" + kDot +
             "0" + kDot + "1" + kDot + "1" + kDot + "1" + kDot + "0" + kDot + "1" + kDot + "1" +
             kDot + "1" + kDot + "0" + kDot + "1" + kDot + "1" + kDot + "1" + kDot + "0",
         "1" + kDot + "1" + kDot + "3" + kDot + "0" + kDot + "1" + kDot + "1" + kDot + "1" + kDot +
             "0" + kDot + "1" + kDot + "1" + kDot + "1" + kDot + "0" + kDot + "1" + kDot + "1" +
             kDot + "1" + kDot + "0" + kDot + "1" + kDot + "1" + kDot + "1" + kDot + "0" + kDot +
             std::to_string(229 + 229 * 256 + 229 * 65536)},
    };
    for (const RecordCase& c : cases)
        EXPECT_EQ(writeBack(c), c.written) << c.key << " " << c.stored;
}

TEST(SheetElements, TextsWithTheSeparatorOrTheEscapeReadBackAsWritten) {
    // Each of these texts contains the separator, the escape character # or both, so written raw
    // it could split or be misread.
    for (const std::string& text : {runtime::w1252("Col·legi"), std::string("# 12 #"),
                                    std::string("##:"), runtime::w1252("a·#·b")}) {
        CLFMTEXTO written;
        written.CTEXTO = text;
        // The modifier is stored well after the text. If the text split the record, the modifier
        // would be read from the wrong field.
        written.OMODIFICADOR.CCODIGOS = "M";
        CLFMTEXTO read;
        read.LEE(fields(written.ESCRIBE()));
        EXPECT_EQ(read.CTEXTO, text);
        EXPECT_EQ(read.OMODIFICADOR.CCODIGOS, "M");
        // Whatever the text holds, the record keeps its 14 fields.
        EXPECT_EQ(fields(written.ESCRIBE()).size(), 14u);
    }
    // A record written before the escape existed reads as it stands.
    CLFMTEXTO old;
    // A # that does not begin an escape sequence stays in the text, so older records are not
    // altered by reading.
    old.LEE(fields("N# 5" + kDot + "1"));
    EXPECT_EQ(old.CTEXTO, "N# 5");
}

TEST(SheetElements, ModifiersConvertTheOlderFormAndApplyInOrder) {
    // The constructor turns the older code E into the pair DA and drops a code it does not know.
    // "No modifier" is written as "*", whether it came from "*" or from an empty text.
    EXPECT_EQ(CLMODIFICADOR("E").CCODIGOS, "DA");
    EXPECT_EQ(CLMODIFICADOR("*").CTEXTO(), "*");
    EXPECT_EQ(CLMODIFICADOR("").CTEXTO(), "*");
    EXPECT_EQ(CLMODIFICADOR("Z").CCODIGOS, "");

    struct Case {
        const char* codes;
        std::string value;
        std::string expected;
    };
    // O removes the decimals just when they are all zeros or missing, so "7," becomes "7" but
    // "7,05" stays. R and S leave the first 3 or 5 characters and put asterisks over the rest. G
    // and F take the year and the month of a date, and G returns anything else unchanged.
    const std::vector<Case> cases{
        {"O", "1.234,00", "1.234"},
        {"O", "7,0", "7"},
        {"O", "7,", "7"},
        {"O", "7,05", "7,05"},
        {"O", "705", "705"},
        {"R", "ABCDEFG", "ABC****"},
        {"S", "ABCDEFG", "ABCDE**"},
        {"G", "no es fecha", "no es fecha"},
        {"G", "05/03/2024", "2024"},
        {"F", "05/03/2024", "3"},
        {"NA", "-abc", "ABC"},
        {"M", "  x  ", "# x #"},
        {"P", "21  ", "21%"},
        {"C", "hola MUNDO", "Hola mundo"},
    };
    for (const Case& c : cases) {
        CLMODIFICADOR m;
        // The codes are assigned directly and not through the constructor, so the conversion of
        // older codes does not apply. They act from left to right: NA first drops the minus sign,
        // then changes to upper case.
        m.CCODIGOS = c.codes;
        EXPECT_EQ(m.PROCESA(c.value), c.expected) << c.codes << " " << c.value;
    }
    // Here the constructor is used, so E becomes DA: the amount in words, then in upper case. That
    // is why the search is for MIL in capitals.
    CLMODIFICADOR words("E");
    EXPECT_NE(words.PROCESA("1234,5").find("MIL"), std::string::npos) << words.PROCESA("1234,5");
}

TEST(SheetElements, ModifierLabelsAndTheChooserOrder) {
    // Upper case, words and "always positive", chosen in any order, keep the
    // group order N, D, A.
    const auto& list = LISTAMODIFICADORES();
    ASSERT_EQ(list.size(), 20u);
    EXPECT_EQ(CLMODIFICADOR::codesOfChoice({17, 7, 6}), "NDA");
    CLMODIFICADOR m;
    m.CCODIGOS = "NDA";
    // The label joins the names of the codes with " + " in the order in which they are stored.
    EXPECT_EQ(m.ETIQUETA(), "positivo + en letras + MAYUSCULAS");
    EXPECT_EQ(CLMODIFICADOR().ETIQUETABOTON(), runtime::w1252("Sin modificación"));
    CLMODIFICADOR upper;
    upper.CCODIGOS = "A";
    EXPECT_EQ(upper.MUESTRA("NOMBRE"), "NOMBRE -> MAYUSCULAS");
}

TEST(SheetModel, AnEmptySheetWritesExactlyItsTenSettings) {
    const FORMATOHOJA sheet(nullptr, "");
    EXPECT_EQ(sheet.FILAS, 64u);
    // A number without a fraction is written without decimals: 16.0 appears as APFILA=16.
    EXPECT_EQ(sheet.APFILA, 16.0);
    EXPECT_EQ(sheet.APNUMERO, 32u);
    // The font number in memory is 2 more than the stored one: 5 here is written as FUENTE=3. A
    // change to one side of this offset would shift the fonts of existing sheets.
    EXPECT_EQ(sheet.FUENTE, 5u);
    // The ten settings are written even when they hold their defaults, so a memo is never shorter
    // than ten lines.
    EXPECT_EQ(sheet.ESCRIBE(),
              "FILAS=64\r\nCOLUMNAS=64\r\nAPFILA=16\r\nAPSALTO=1\r\nAPNUMERO=32\r\nFUENTE=3\r\n"
              "NEGRITA=3\r\nCURSIVA=3\r\nMARGEN_SUPERIOR=0\r\nMARGEN_IZQUIERDO=0\r\n");
}

TEST(SheetModel, MemoLinesRoundTripInTheirOrder) {
    // The lines are out of order on purpose, and some hold nothing usable: an empty TEXTO, a line
    // without an equals sign and the unknown key CLAVE_NUEVA. None of those three is written back.
    const std::string memo = "VARIABLE=_XNDETHojas" + kDot + "2" + kDot + "40" + kDot + "20\r\n" +
                             "TEXTO=Factura" + kDot + "1" + kDot + "2" + kDot + "30\r\n" +
                             "TEXTO=\r\n" + "sin igual\r\n" + "MASFUENTE=Arial" + kDot + "9\r\n" +
                             "MASFUENTE=Verdana" + kDot + "11\r\n" + "FUENTE=17\r\n" +
                             "APUNTE=CONCEPTO" + kDot + "2" + kDot + "1" + kDot + "30\r\n" +
                             "FIRMA=x" + kDot + "60\r\n" + "CLAVE_NUEVA=7\r\n" + "APFILA=12.5\r\n";
    const FORMATOHOJA sheet(nullptr, memo);
    EXPECT_EQ(sheet.ATEXTOS.size(), 1u);  // "TEXTO=" makes nothing
    EXPECT_EQ(sheet.AAPUNTES.size(), 1u);
    // Stored 17 becomes 19 in memory, which is the second extra font, as extra fonts are numbered
    // from 18.
    EXPECT_EQ(sheet.FUENTE, 19u);
    EXPECT_EQ(sheet.CADFUENTE(18), "Arial 9 Pts");
    EXPECT_EQ(sheet.CADFUENTE(19), "Verdana 11 Pts");
    EXPECT_EQ(sheet.CADFUENTE(0), sheet.CADFUENTE(1));
    const std::vector<std::string> lines = memoLines(sheet.ESCRIBE());
    // Six element and font lines come first (APUNTE, TEXTO, VARIABLE, two MASFUENTE, FIRMA),
    // followed by the ten settings.
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[0].substr(0, 7), "APUNTE=");
    EXPECT_EQ(lines[1].substr(0, 6), "TEXTO=");
    EXPECT_EQ(lines[2].substr(0, 9), "VARIABLE=");
    EXPECT_EQ(lines[3], "MASFUENTE=Arial" + kDot + "9");
    EXPECT_EQ(lines[5].substr(0, 6), "FIRMA=");
    EXPECT_EQ(lines[8], "APFILA=12.5");
    EXPECT_EQ(lines[11], "FUENTE=17");
    // Writing is stable: reading the result and writing it again gives the same text.
    EXPECT_EQ(FORMATOHOJA(nullptr, sheet.ESCRIBE()).ESCRIBE(), sheet.ESCRIBE());
}

TEST(SheetModel, FontNumbersAndTheFontList) {
    // Stored 0 is held as 2 and goes back as 0, so it is not mistaken for a missing setting, which
    // would give 5.
    EXPECT_EQ(FORMATOHOJA(nullptr, "FUENTE=0\r\n").FUENTE, 2u);
    EXPECT_EQ(
        FORMATOHOJA(nullptr, "FUENTE=0\r\n").ESCRIBE().find("FUENTE=0\r\n") != std::string::npos,
        true);
    // An extra font no longer listed falls back to the default font.
    EXPECT_EQ(FORMATOHOJA(nullptr, "FUENTE=16\r\n").FUENTE, 5u);

    FORMATOHOJA sheet(nullptr,
                      "MASFUENTE=Arial" + kDot + "9\r\nMASFUENTE=Verdana" + kDot + "11\r\n");
    // The name is compared without regard to case or surrounding blanks, so Arial 9 is found as
    // font 18 and not added twice.
    EXPECT_EQ(sheet.addFont("  arial ", 9), 18);
    EXPECT_EQ(sheet.AMASFUENTES.size(), 2u);
    EXPECT_EQ(sheet.addFont("Tahoma", 10), 20);
    // Extra fonts are removed by their one-based place among the extras. Those behind it move up:
    // Verdana goes from 19 to 18 and Tahoma from 20 to 19.
    sheet.removeFont(1);
    EXPECT_EQ(sheet.CADFUENTE(18), "Verdana 11 Pts");
    // 17 standard fonts and the two extra ones that are left.
    EXPECT_EQ(sheet.ACADFUENTES().size(), 19u);

    const CLDEFFUENTE third = sheet.OFUENTE(19, 2, 1, 3, 0);
    EXPECT_FALSE(third.LESTANDAR);
    EXPECT_EQ(third.CNOMBRE, "Tahoma");
    EXPECT_TRUE(third.LNEGRITA);
    EXPECT_FALSE(third.LSUBRAYADO);
    // Number 40 is past the end of the list, so the sheet's own font is used: 5 in memory, 3 as a
    // standard number.
    const CLDEFFUENTE fallback = sheet.OFUENTE(40, 1, 1, 1, 0);
    EXPECT_TRUE(fallback.LESTANDAR);
    EXPECT_EQ(fallback.NNUMERO, 3);  // the sheet's Times Roman 8 pts
    // The sign is repeated as many times as the number says.
    EXPECT_EQ(FORMATOHOJA::MUESTRAORDEN(-3), "---");
    EXPECT_EQ(FORMATOHOJA::MUESTRAORDEN(2), "++");
}

TEST(SheetModel, RecordsPerPageCountTheColumnsThatTakeTheNextRecord) {
    // The ninth field of a detail column, S for B and N by default for A, says that it takes the
    // next record.
    const FORMATOHOJA sheet(nullptr, "APNUMERO=30\r\nAPUNTE=A\r\nAPUNTE=B" + kDot + "1" + kDot +
                                         "1" + kDot + "1" + kDot + "0" + kDot + "1" + kDot + "1" +
                                         kDot + "0" + kDot + "S\r\n");
    // The record a line starts with counts as one and column B adds another. With 30 lines to a
    // page that makes 30 * 2 = 60 records.
    EXPECT_EQ(sheet.CAMBIOSREGISTRO(), 2);
    EXPECT_EQ(sheet.NUMREGISTROS(), 60);
}

TEST(SheetMemoForAnotherKind, DetailAreaAndOwnerVariablesLeaveTemplates) {
    const std::string dot = "\xB7";
    // Besides real elements the memo has an empty line and one without an equals sign. LIMPIA
    // drops both, whichever kind of sheet it prepares.
    const std::string memo = "APUNTE=A\r\nTEXTO=T\r\nAPTEXTO=X\r\nAPLINEA=1\r\nVARIABLE=NUMERO" +
                             dot + "1\r\nVARIABLE=_XNHoja" + dot + "1\r\n\r\nsin igual\r\n" +
                             "PREFORMATO=1\r\nFILAS=60\r\n";
    // With true the detail area goes (APUNTE, APTEXTO, APLINEA), and so does the variable NUMERO,
    // while _XNHoja stays.
    EXPECT_EQ(LIMPIA(memo, true),
              "TEXTO=T\r\nVARIABLE=_XNHoja" + dot + "1\r\nPREFORMATO=1\r\nFILAS=60\r\n");
    // With false the detail area and both variables stay, and the PREFORMATO line is the element
    // that goes.
    EXPECT_EQ(LIMPIA(memo, false),
              "APUNTE=A\r\nTEXTO=T\r\nAPTEXTO=X\r\nAPLINEA=1\r\nVARIABLE=NUMERO" + dot +
                  "1\r\nVARIABLE=_XNHoja" + dot + "1\r\nFILAS=60\r\n");
}

TEST(VariableCatalogues, ListsHoldTheirEntriesInOrder) {
    // One catalogue to check: the function that fills it, the number of entries, and the first and
    // last names.
    struct Count {
        void (*fill)(std::vector<FormatVariable>&);
        std::size_t entries;
        const char* first;
        const char* last;
    };
    const std::vector<Count> counts{
        {FMLISDCTOS, 45, "DCTOCOM_1_BASE", "SUPLIDO_3_IMPORTE"},
        {FMLISVTO, 12, "VTO_1_IMPORTE", "VTO_3_TIPOVTO"},
        {FMLISIRPF, 5, "IRPF_CONCEPTO", "TOTALMENOSIRPF"},
        {FMLISNOTAS, 11, "NOTA_0", "NOTA_10"},
        {FMLISNOTASALB, 11, "NOTAALB_0", "NOTAALB_10"},
    };
    for (const Count& c : counts) {
        // A new list for each catalogue, so that size, front and back belong to that one.
        std::vector<FormatVariable> list;
        c.fill(list);
        ASSERT_EQ(list.size(), c.entries) << c.first;
        EXPECT_EQ(list.front().name, c.first);
        EXPECT_EQ(list.back().name, c.last);
    }
    std::vector<FormatVariable> vat;
    FMLISIVA(vat, "IVA");
    ASSERT_EQ(vat.size(), 18u);
    // The prefix passed in begins the description, and the number after it is the tax line within
    // the group.
    EXPECT_EQ(vat[4].description, "IVA 1 : RE Importe");
    std::vector<FormatVariable> dues;
    FMLISVTO(dues);
    EXPECT_EQ(dues[0].description, "Vencimiento 1  : Importe");
}

TEST(VariableCatalogues, PartyExtraFieldsFollowTheirLabels) {
    auto& general = settings::programSettings();
    // The setting belongs to the whole program, so its old value is kept and written back as soon
    // as the list is filled. This comes before the first ASSERT, which could end the test early.
    const std::string saved = general.VALORCOMANDO("EXTRA_CLI_3");
    general.ESCRIBIRCOMANDO("EXTRA_CLI_3", "Matrícula  ");
    std::vector<FormatVariable> customers;
    FMLISCLIENTES(customers);
    general.ESCRIBIRCOMANDO("EXTRA_CLI_3", saved);
    ASSERT_EQ(customers.size(), 23u);
    EXPECT_EQ(customers.front().description, "Cliente: NIF");
    // A labelled extra field adds an entry at the end, CL_3 for setting EXTRA_CLI_3, with the
    // trailing blanks of the label removed.
    EXPECT_EQ(customers.back().description, "Cliente: Matrícula");
    EXPECT_EQ(customers.back().name, "CL_3");
    std::vector<FormatVariable> suppliers;
    FMLISPROVEEDORES(suppliers);
    EXPECT_EQ(suppliers.size(), 14u);
    EXPECT_EQ(suppliers[12].name, "PR_TIPOVTO");
    // The second argument limits the list: of three fields the first two are kept and PRECIO is
    // left out.
    const std::vector<CLAPUFORM> fields =
        FMINITRABAJODLV({{"CODIGO", "Código"}, {"UNIDADES", "Unidades"}, {"PRECIO", "Precio"}}, 2);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[1].SCAMPO, runtime::Symbol("UNIDADES"));
}

// The designer's copy-and-paste items: what a paste adds, and what it
// refuses rather than putting it into the wrong list.
TEST(SheetDesignerEdits, PastedItemsLandShiftedOrAreRefused) {
    const std::vector<CLAPUFORM> offered{{runtime::Symbol("CONCEPTO"), "Concepto"}};
    struct Case {
        // The first character is the kind of element (1 APUNTE, 3 LINEA, 4 TEXTO), the second its
        // mark, and the rest its record. "42Total" is thus a TEXTO with mark 2 whose text is
        // Total.
        std::string item;
        bool detailFields;
        bool taken;
        std::string line;  // the element's memo line once pasted
    };
    // The 0.5 shift is added to positions and not to other numbers. In the detail column 2 stays
    // and 3 becomes 3.5; in the line the first two fields stay and the four coordinates move.
    const std::vector<Case> cases{
        {"42Total" + kDot + "10" + kDot + "4", true, true, "TEXTO=Total" + kDot + "10.5"},
        {"11CONCEPTO" + kDot + "2" + kDot + "3", true, true,
         "APUNTE=CONCEPTO" + kDot + "2" + kDot + "3.5"},
        // A field this owner does not offer keeps its name, never becoming
        // the owner's first field.
        {"11PRECIO" + kDot + "2" + kDot + "3", true, true,
         "APUNTE=PRECIO" + kDot + "2" + kDot + "3.5"},
        // Detail-area elements without detail fields.
        {"11CONCEPTO" + kDot + "2" + kDot + "3", false, false, ""},
        {"6"
         "1Cabecera" +
             kDot + "10" + kDot + "4",
         false, false, ""},
        {"31"
         "1" +
             kDot + "1" + kDot + "2" + kDot + "3" + kDot + "4" + kDot + "5",
         false, true,
         "LINEA=1" + kDot + "1" + kDot + "2.5" + kDot + "3.5" + kDot + "4.5" + kDot + "5.5"},
        // The signature box and unknown kinds are not items.
        {"91X", true, false, ""},
        {"", true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        FORMATOHOJA sheet(nullptr, "", c.detailFields ? offered : std::vector<CLAPUFORM>{});
        const auto pasted = sheet.PEGAITEM(c.item, 0.5);
        ASSERT_EQ(pasted.has_value(), c.taken);
        const std::vector<std::string> lines = memoLines(sheet.ESCRIBE());
        if (!c.taken) {
            // A refused item leaves the sheet as it was, with nothing but its ten settings.
            EXPECT_EQ(lines.size(), 10u);
            continue;
        }
        // Positions count from 1 within the element's own list, and the sheet was empty before the
        // paste.
        EXPECT_EQ(pasted->position, 1);
        // The empty item never gets this far, so the second character is there to be read.
        EXPECT_EQ(pasted->mark, c.item[1] == '2' ? 2 : 1);
        // Just the beginning is compared, because the written line goes on with the default
        // fields.
        EXPECT_EQ(lines.front().substr(0, c.line.size()), c.line);
    }
}

TEST(SheetDesignerEdits, CopiedElementsPasteBackAsTheyWere) {
    const std::string memo = "TEXTO=Caf\xE9" + kDot + "12" + kDot + "3.25" + kDot +
                             "20\r\nVARIABLE=TOTAL" + kDot + "60" + kDot +
                             "40\r\nGRAFICO=logo.bmp" + kDot + "8" + kDot + "2" + kDot + "10" +
                             kDot + "5\r\n";
    FORMATOHOJA source(nullptr, memo);
    FORMATOHOJA target(nullptr, "");
    // Kinds 4, 7 and 2 are the text, the variable and the image of the memo, one of each.
    for (int kind : {4, 7, 2}) {
        const auto item = FORMATOHOJA::COPIAITEM(kind, 1, *source.element(kind, 1));
        ASSERT_TRUE(item);
        // With a shift of 0 the pasted element must match the original to the last field.
        ASSERT_TRUE(target.PEGAITEM(*item, 0.0));
    }
    EXPECT_EQ(target.ESCRIBE(), source.ESCRIBE());
    // The kind alone decides here: the element passed is a valid one, but a signature box cannot
    // be copied.
    EXPECT_FALSE(FORMATOHOJA::COPIAITEM(kKindSignature, 2, *source.element(2, 1)));
}

// Rectangles written back into elements: relative to the margins, clamped
// into the grid, lines keeping their direction, texts standing on their
// first line, detail columns moving sideways only.
TEST(SheetDesignerEdits, RectanglesBecomeRowsAndColumnsOfTheElements) {
    const std::string memo = "TEXTO=Dos" + kDot + "10" + kDot + "4" + kDot + "6" + kDot +
                             "2\r\nLINEA=1" + kDot + "1" + kDot + "20" + kDot + "30" + kDot + "20" +
                             kDot + "10\r\nAPUNTE=CONCEPTO" + kDot + "2" + kDot + "3" + kDot +
                             "8\r\nMARGEN_SUPERIOR=1\r\nMARGEN_IZQUIERDO=2\r\n";
    FORMATOHOJA sheet(nullptr, memo, {{runtime::Symbol("CONCEPTO"), "Concepto"}});
    sheet.ATEXTOS[0].NFILASOCUPADAS = 2;
    // The rectangle is 4 high for 2 lines of text, so a line is 2 and the first one stands at 5 +
    // 2 = 7, the value returned. Less the top margin of 1 that is row 6; the left edge 6 less
    // margin 2 is column 4.
    EXPECT_DOUBLE_EQ(sheet.PONRECTANGULO(4, 1, 5, 6, 9, 16, true), 7);
    EXPECT_DOUBLE_EQ(sheet.ATEXTOS[0].DFILA, 6);
    EXPECT_DOUBLE_EQ(sheet.ATEXTOS[0].DCOLUMNA, 4);
    EXPECT_DOUBLE_EQ(sheet.ATEXTOS[0].DANCHO, 10);

    // The line ran from column 30 back to 10, so its start takes the right edge, 41 - 2 = 39, and
    // its end the left one, 11 - 2 = 9.
    sheet.PONRECTANGULO(3, 1, 21, 11, 21, 41, true);
    EXPECT_DOUBLE_EQ(sheet.ALINEAS[0].DDESDECOLUMNA, 39);
    EXPECT_DOUBLE_EQ(sheet.ALINEAS[0].DHASTACOLUMNA, 9);
    EXPECT_DOUBLE_EQ(sheet.ALINEAS[0].DDESDEFILA, 20);

    const double row = sheet.APFILA;
    // The rectangle reaches past the grid on all sides. Its columns are cut to 0 and 64, which
    // gives width 64 and, less the margin of 2, column -2.
    sheet.PONRECTANGULO(1, 1, -3, -1, 200, 200, true);
    EXPECT_DOUBLE_EQ(sheet.AAPUNTES[0].DCOLUMNA, -2);
    EXPECT_DOUBLE_EQ(sheet.AAPUNTES[0].DANCHO, 64);
    // A detail column does not take its row from the rectangle, so the first detail row of the
    // sheet must stay where it was.
    EXPECT_DOUBLE_EQ(sheet.APFILA, row);
}

}  // namespace
}  // namespace vyr::printing
