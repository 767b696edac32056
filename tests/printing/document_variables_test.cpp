/*
 * Checks the values that printed documents take from their data: the running total, the
 * delivery-note title rows, the list of detail fields and the customer and supplier variables.
 * Tables are built in memory and handed to the functions under test, which read them through the
 * table's own cursor. Company settings and the installed variable services are shared by the whole
 * process, so a test that changes them has to put the earlier values back before the next one
 * runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/amount_texts.h"
#include "printing/document_formats.h"
#include "runtime/codepage.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "sheet_owner.h"
#include "support/field_rows.h"
#include "ui/jtabla.h"

namespace vyr::printing {
namespace {

using runtime::Array;
using runtime::Symbol;
using runtime::Value;

// An invoice's line table: TIPO, TEXTO, ALBARAN, FECHA, IMPORTE.
ui::JTABLA lineTable(const std::vector<std::pair<double, double>>& notesAndAmounts) {
    auto structure = std::make_shared<Array>(
        Array{test::fieldRow("TIPO", "C", 1), test::fieldRow("TEXTO", "C", 60),
              test::fieldRow("ALBARAN", "N", 8), test::fieldRow("FECHA", "C", 10),
              test::fieldRow("IMPORTE", "N", 12)});
    auto rows = std::make_shared<Array>();
    for (const auto& [note, amount] : notesAndAmounts) {
        // The date follows from the note number: 12 gives 01/03/2025 and any other note
        // 05/03/2025, so a title that took its date from the wrong note shows up.
        rows->push_back(Value(std::make_shared<Array>(
            Array{Value("N"), Value("line"), Value(note),
                  Value(note == 12 ? "01/03/2025" : "05/03/2025"), Value(amount)})));
    }
    return ui::JTABLA(structure, rows);
}

TEST(RunningTotal, SumsTheAmountsBeforeTheCurrentLineAndStaysOnIt) {
    ui::JTABLA lines = lineTable({{1, 10}, {1, 20.5}, {1, 0}, {1, 7}});
    lines.GOTO(1);
    // Nothing precedes the first line, and the result is then an empty text.
    EXPECT_EQ(FMSUMAYSIGUE(lines), "");
    EXPECT_EQ(lines.RECNO(), 1);
    lines.GOTO(4);
    EXPECT_EQ(FMSUMAYSIGUE(lines), common::PNUMERO(30.5));
    // Keeps the comparison above from passing merely because both sides came out empty.
    EXPECT_NE(FMSUMAYSIGUE(lines), "");
    EXPECT_EQ(lines.RECNO(), 4);
}

// Answers the delivery-note data of the line the table is on.
class NoteOwner : public test::SheetOwner {
public:
    // Keeps a reference, so the answers follow the table's cursor as it moves. The table must
    // outlive the owner.
    explicit NoteOwner(ui::JTABLA& lines) : lines_(lines) {}
    std::string FMDATOSALBARAN(Symbol datum) override {
        if (datum == Symbol("NUM_ALBARAN")) {
            // The cast to int makes note 12 read "12"; std::to_string on the double would give
            // "12.000000".
            return std::to_string(int(lines_.SYMFIELDGET(Symbol("ALBARAN")).asNumber()));
        }
        return lines_.SYMFIELDGET(Symbol("FECHA")).asString();
    }

private:
    ui::JTABLA& lines_;
};

// Saves the four delivery-note settings before each test and restores them afterwards, so tests
// can write to the shared settings object directly.
class DeliveryNoteTitles : public ::testing::Test {
protected:
    void SetUp() override {
        const auto& company = settings::companySettings();
        saved_ = {company.IMPALBARANES, company.IMPALBPLANTILLA};
        savedLines_ = {company.IMPALBLINEASANTES, company.IMPALBLINEASDESPUES};
    }
    // GoogleTest also runs this after a failed assertion in the test body, so the restore belongs
    // here and not at the end of each test.
    void TearDown() override {
        auto& company = settings::companySettings();
        company.IMPALBARANES = saved_.first;
        company.IMPALBPLANTILLA = saved_.second;
        company.IMPALBLINEASANTES = savedLines_.first;
        company.IMPALBLINEASDESPUES = savedLines_.second;
    }

    // The lines as "kind:note:text" (text only on titles).
    static std::vector<std::string> kinds(ui::JTABLA& lines) {
        std::vector<std::string> out;
        // Walks the table with its own cursor and leaves it past the last row, so any check of the
        // current record has to come before this call.
        for (lines.GOTOP(); !lines.EOF_(); lines.SKIP(1)) {
            const std::string kind = lines.SYMFIELDGET(Symbol("TIPO")).asString();
            std::string row =
                kind + ":" + std::to_string(int(lines.SYMFIELDGET(Symbol("ALBARAN")).asNumber()));
            if (kind == "A") row += ":" + lines.SYMFIELDGET(Symbol("TEXTO")).asString();
            out.push_back(row);
        }
        return out;
    }

    std::pair<std::string, std::string> saved_;
    std::pair<long, long> savedLines_;
};

TEST_F(DeliveryNoteTitles, EachNoteGetsItsTitleWithBlankLinesBetweenNotes) {
    auto& company = settings::companySettings();
    company.IMPALBARANES = "A";
    company.IMPALBLINEASANTES = 1;
    company.IMPALBLINEASDESPUES = 0;
    // The literal is converted to Windows-1252, and the expected title below goes through the same
    // conversion; otherwise the accented letter would differ in bytes.
    company.IMPALBPLANTILLA = runtime::w1252("Albarán {ALBARAN} del {FECHA}");
    ui::JTABLA lines = lineTable({{12, 1}, {12, 2}, {15, 3}});
    NoteOwner owner(lines);
    FMALBTITULOS(owner, lines);
    EXPECT_EQ(lines.RECNO(), 1);
    const std::string title = runtime::w1252("Albarán ");
    // Notes 12, 12, 15 give two titles, since the second line of note 12 opens no new group. The
    // blank row, seen as x:0, stands only between the groups and not above the first title.
    EXPECT_EQ(kinds(lines),
              (std::vector<std::string>{"A:12:" + title + "12 del 01/03/2025", "N:12", "N:12",
                                        "x:0", "A:15:" + title + "15 del 05/03/2025", "N:15"}));
}

TEST_F(DeliveryNoteTitles, BlankLinesAfterTheTitleAndNothingWithoutTheSetting) {
    auto& company = settings::companySettings();
    company.IMPALBARANES = "A";
    company.IMPALBLINEASANTES = 0;
    company.IMPALBLINEASDESPUES = 2;
    company.IMPALBPLANTILLA = "{ALBARAN}";
    ui::JTABLA lines = lineTable({{7, 1}});
    NoteOwner owner(lines);
    FMALBTITULOS(owner, lines);
    EXPECT_EQ(kinds(lines), (std::vector<std::string>{"A:7:7", "x:0", "x:0", "N:7"}));

    company.IMPALBARANES.clear();
    ui::JTABLA untouched = lineTable({{7, 1}, {8, 1}});
    // The owner still reads the first table; that does not matter here, as only the row count is
    // checked.
    FMALBTITULOS(owner, untouched);
    EXPECT_EQ(untouched.RECCOUNT(), 2);
    ui::JTABLA empty = lineTable({});
    // The setting is switched on again so that the zero rows come from the empty table and not
    // from the disabled titles.
    company.IMPALBARANES = "A";
    FMALBTITULOS(owner, empty);
    EXPECT_EQ(empty.RECCOUNT(), 0);
}

TEST(InvoiceDetailFields, DeliveryNoteColumnsThenTheInvoiceFields) {
    const std::vector<std::string> own{"TEXTOEXTRA", "TEXTOGRUPOEXTRA", "TEXTOALBARAN",
                                       "NUM_ALBARAN", "FECHA_ALBARAN"};
    auto names = [](const std::vector<CLAPUFORM>& fields) {
        std::vector<std::string> out;
        for (const CLAPUFORM& f : fields) out.push_back(f.SCAMPO.name());
        return out;
    };
    // Holds only while no delivery-note columns are installed, which is why every test puts the
    // previous services back.
    EXPECT_EQ(names(FACTFMINITRABAJO()), own);
    EXPECT_EQ(FACTFMINITRABAJO().back().CTEXTO, runtime::w1252("Fecha albarán"));

    DocumentVariableServices services;
    services.deliveryNoteColumns = [] {
        return std::vector<std::pair<std::string, std::string>>{{"CODIGO", "Código"},
                                                                {"UNIDADES", "Unidades"}};
    };
    const DocumentVariableServices previous = installDocumentVariableServices(services);
    const std::vector<std::string> fields = names(FACTFMINITRABAJO());
    // Restored before the assertions, because a failing ASSERT_EQ leaves the test at once and
    // would keep the stub installed for later tests.
    installDocumentVariableServices(previous);
    // Two columns from the service plus the five own fields make 7; the indexing below relies on
    // this size.
    ASSERT_EQ(fields.size(), 7u);
    EXPECT_EQ(fields[0], "CODIGO");
    EXPECT_EQ(fields[1], "UNIDADES");
    EXPECT_EQ(fields[2], "TEXTOEXTRA");
}

TEST(PartyVariables, EmptyWithoutPartiesOrAnInstalledService) {
    EXPECT_EQ(FMVARCLIENTE("NOMBRE", {Value(1.0), Value(1.0), Value("ANA")}), "");
    DocumentVariableServices services;
    services.customer = [](const std::string& name, const Array&) { return "c:" + name; };
    services.supplier = [](const std::string& name, const Array&) { return "s:" + name; };
    const DocumentVariableServices previous = installDocumentVariableServices(services);
    const std::string customer = FMVARCLIENTE("NOMBRE", {Value(1.0)});
    const std::string supplier = FMVARPROVEEDOR("NIF", {Value(1.0)});
    // The stub would answer "c:NOMBRE" whatever the parties, so an empty result shows that an
    // empty party list never lets the service's answer through.
    const std::string none = FMVARCLIENTE("NOMBRE", {});
    installDocumentVariableServices(previous);
    EXPECT_EQ(customer, "c:NOMBRE");
    EXPECT_EQ(supplier, "s:NIF");
    EXPECT_EQ(none, "");
}

}  // namespace
}  // namespace vyr::printing
