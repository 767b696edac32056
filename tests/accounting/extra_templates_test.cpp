/*
 * Checks the extra entry templates from their text format up to the editor. A template is one
 * table record with a title and a text holding its lines, and the first test takes that text apart
 * and puts it together without a table. The others run on a journal fixture: templates are stored
 * through the editor object, then listed, copied, searched, printed and deleted by free functions.
 * Several of those functions act on the table's current record, so a test positions the shared
 * table before calling them.
 */
#include "accounting/extra_templates.h"

#include <gtest/gtest.h>

#include "data/fexplantillas.h"
#include "data/table_numbers.h"
#include "journal_fixture.h"

namespace vyr::accounting {
namespace {

TEST(ExtraTemplateFormat, LinesReadBackWhateverTheLineEnds) {
    const std::vector<LineaPlantilla> two = {{"4300001", "CLIENTE", "D", "  100,00", "30D,60D"},
                                             {"5720000", "BANCO", "C", "", ""}};
    // A bar closes each field, the last one included, so the second line, with amount and due
    // dates empty, ends in C and three bars.
    const std::string stored = APUNTES2CONTENIDO(two);
    EXPECT_EQ(stored, "4300001|CLIENTE|D|  100,00|30D,60D|\r\n5720000|BANCO|C|||\r\n");
    // The same two lines must come back from the stored text, with an extra line end, after blank
    // lines, and without the final CR LF.
    for (const std::string& text :
         {stored, stored + "\r\n", "\r\n   \r\n" + stored, stored.substr(0, stored.size() - 2)}) {
        EXPECT_EQ(CONTENIDO2APUNTES(text), two) << text;
    }
    // Fields absent from a short line are read as empty strings.
    EXPECT_EQ(CONTENIDO2APUNTES("4300001|SOLO\r\n"),
              (std::vector<LineaPlantilla>{{"4300001", "SOLO", "", "", ""}}));
    EXPECT_TRUE(CONTENIDO2APUNTES(" ").empty());
    EXPECT_EQ(APUNTES2CONTENIDO({}), "");
}

// Gives each test its own tables and scripted user interface through f, and a two-line sample
// template whose empty fields differ from line to line.
class ExtraTemplatesTest : public ::testing::Test {
protected:
    // The registry hands out the table the functions under test work on, so moving its record
    // pointer or locking it here affects them.
    data::FEXPLANTILLAS& table() {
        return *f.registry.N<data::FEXPLANTILLAS>(data::kPlantillasExtra);
    }
    // Saves as the editor does and returns the record number, which is known only after GRABA. The
    // check is an EXPECT because ASSERT cannot be used in a function that returns a value.
    std::uint32_t store(const std::string& title, const std::vector<LineaPlantilla>& lines) {
        PlantillaEnEdicion t;
        t.texto = title;
        t.AAPUNTES = lines;
        EXPECT_TRUE(t.GRABA());
        return t.record();
    }
    std::vector<std::string> titles() {
        std::vector<std::string> all;
        for (const PlantillaExtra& p : LEEPLANTILLASEXTRA()) all.push_back(p.texto);
        return all;
    }

    test::JournalFixture f;
    const std::vector<LineaPlantilla> lines_ = {{"4300001", "CLIENTE", "D", "100", ""},
                                                {"7000000", "VENTAS", "H", "", "30"}};
};

// A template that cannot be written is not reported saved: a read-only
// table, or a template another user deleted meanwhile, answers false with
// the reason told, and the editor stays open.
TEST_F(ExtraTemplatesTest, ATemplateThatCannotBeWrittenIsNotSaved) {
    const std::uint32_t stored = store("COBROS", lines_);
    struct Case {
        const char* name;
        std::uint32_t record;
        bool readOnly;
        const char* told;
    };
    // The order matters: the last case deletes the only stored template, which the second case
    // still needs.
    const Case cases[] = {
        {"a new one in a read-only table", 0, true, "(la tabla es de s\xF3lo lectura)"},
        {"a stored one in a read-only table", stored, true, "(la tabla es de s\xF3lo lectura)"},
        {"one deleted meanwhile", stored, false, "la ha borrado otro usuario"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlantillaEnEdicion edited(c.record);
        edited.texto = "CAMBIADA";
        // The deletion comes after the editor has loaded the record, so GRABA finds its template
        // gone.
        if (!c.readOnly) {
            ASSERT_TRUE(BORRAPLANTILLAEXTRA(stored));
        }
        // Drops earlier messages, so that the single one counted below comes from GRABA.
        f.ui.clear();
        table().SOLOLECTURA(c.readOnly);
        EXPECT_FALSE(edited.GRABA());
        table().SOLOLECTURA(false);
        const std::vector<std::string> shown =
            f.ui.texts(test::ScriptedUserInterface::What::Message);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find(c.told), std::string::npos) << shown[0];
        // Either COBROS is intact or, after the deletion, nothing is left: CAMBIADA must appear
        // neither as a changed record nor as an added one.
        EXPECT_TRUE(titles().empty() || titles() == std::vector<std::string>{"COBROS"});
    }
}

TEST_F(ExtraTemplatesTest, StoredTemplatesAreListedCopiedAndDeleted) {
    store("PAGOS", {});
    const std::uint32_t cobros = store("COBROS", lines_);
    // The listing goes by title, while the table itself keeps the order of storing, PAGOS first.
    EXPECT_EQ(titles(), (std::vector<std::string>{"COBROS", "PAGOS"}));
    EXPECT_EQ(test::readTableRows(table(), "TEXTO"), (std::vector<std::string>{"PAGOS", "COBROS"}));
    EXPECT_EQ(LEEPLANTILLAEXTRA(cobros)->contenido,
              "4300001|CLIENTE|D|100||\r\n7000000|VENTAS|H||30|\r\n");

    // The copy is made from the current record and leaves the table standing on the new one.
    ASSERT_TRUE(table().GOTO(cobros));
    const std::uint32_t copy = COPIAPLANTILLAEXTRA();
    ASSERT_NE(copy, 0u);
    EXPECT_EQ(table().RECNO(), copy);
    EXPECT_EQ(titles(), (std::vector<std::string>{"COBROS", "COBROS- Nueva", "PAGOS"}));
    EXPECT_EQ(CONTENIDO2APUNTES(LEEPLANTILLAEXTRA(copy)->contenido), lines_);

    EXPECT_TRUE(BORRAPLANTILLAEXTRA(cobros));
    EXPECT_EQ(titles(), (std::vector<std::string>{"COBROS- Nueva", "PAGOS"}));
    EXPECT_FALSE(LEEPLANTILLAEXTRA(cobros).has_value());
}

TEST_F(ExtraTemplatesTest, SearchWrapsAndSkipsTheStartingTemplate) {
    store("ALQUILER", {});
    const std::uint32_t cobros = store("COBROS", {});
    store("PAGOS", {});
    // The search starts from the current record, so the order and the position are fixed first.
    table().SETORDER(1);
    table().GOTOP();  // ALQUILER
    EXPECT_TRUE(BUSCAPLANTILLAEXTRA("cobro"));
    EXPECT_EQ(table().RECNO(), cobros);
    // A failed search leaves the table where it was.
    EXPECT_FALSE(BUSCAPLANTILLAEXTRA("cobro"));  // the only match is the current one
    EXPECT_EQ(table().RECNO(), cobros);
    EXPECT_TRUE(BUSCAPLANTILLAEXTRA("alq"));  // wraps past PAGOS
    EXPECT_FALSE(BUSCAPLANTILLAEXTRA("nada"));
}

TEST_F(ExtraTemplatesTest, ThePrintedListCutsTheFieldsToTheirColumns) {
    // An empty table still prints one row.
    EXPECT_EQ(LISTADOPLANTILLASEXTRA().size(), 1u);
    const std::string help(40, 'X');
    store("LARGA", {{"4300001", help, "D", "", ""}});
    const std::vector<printing::FormLine> rows = LISTADOPLANTILLASEXTRA();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].TEXTO, "LARGA");
    EXPECT_EQ(rows[0].LINEA, 1);
    EXPECT_EQ(rows[1].NUMFORM, 2);
    // The row is 92 characters wide: 10 blanks, 7 of account, the 40 X cut to 30, the D, and 44
    // blanks where amount and due dates are empty.
    EXPECT_EQ(rows[1].TEXTO,
              std::string(10, ' ') + "4300001" + std::string(30, 'X') + "D" + std::string(44, ' '));
    EXPECT_EQ(rows[2].TEXTO, "");
    EXPECT_EQ(rows[2].LINEA, 1);
}

TEST_F(ExtraTemplatesTest, TheEditorMovesRemovesAndChecksLines) {
    PlantillaEnEdicion t;
    EXPECT_TRUE(t.CONTROLERRORES()->enTitulo);
    t.texto = "X";
    for (const char* account : {"1", "2", "3", "4", "5"})
        t.AAPUNTES.push_back({account, "", "D", "", ""});
    // Positions count from 1, unlike the vector's indexes. Moving the first line up or the last
    // one down changes nothing and returns the same position.
    EXPECT_EQ(t.sube(1), 1);
    EXPECT_EQ(t.baja(5), 5);
    // The order is now 2, 1, 3, 4, 5; removing position 3 below leaves 2, 1, 4, 5.
    EXPECT_EQ(t.sube(2), 1);
    EXPECT_EQ(t.AAPUNTES[0].cuenta, "2");
    EXPECT_EQ(t.quita(3), 3);
    ASSERT_EQ(t.AAPUNTES.size(), 4u);
    EXPECT_EQ(t.AAPUNTES[2].cuenta, "4");
    EXPECT_FALSE(t.CONTROLERRORES().has_value());
    // One balancing line, marked C, is accepted; the second one is what raises the error.
    t.AAPUNTES[0].dh = "C";
    EXPECT_FALSE(t.CONTROLERRORES().has_value());
    t.AAPUNTES[1].dh = "C";
    EXPECT_EQ(t.CONTROLERRORES()->mensaje,
              "Hay 2 apuntes de cuadre\r\nNo tiene sentido que haya mas de uno");
}

TEST_F(ExtraTemplatesTest, LineChecks) {
    f.addAccount("4300001", "CLIENTE");
    f.addAccount("430", "CLIENTES");
    struct Case {
        const char* cuenta;
        const char* ayuda;
        int campo;  // 0: accepted
    };
    // 430 is in the chart but is refused as a heading, not a full account. A bar in the help text
    // is refused because it separates the fields of a stored line.
    for (const Case& c :
         {Case{"", "A", 1}, Case{"4300002", "A", 1}, Case{"430", "A", 1}, Case{"4300001", " ", 2},
          Case{"4300001", "A|B", 2}, Case{"4300001", "COBRO", 0}}) {
        const std::optional<FalloLinea> fault = CONTROLLINEAPLANTILLA(c.cuenta, c.ayuda);
        EXPECT_EQ(fault ? fault->campo : 0, c.campo) << c.cuenta << " " << c.ayuda;
    }
}

}  // namespace
}  // namespace vyr::accounting
