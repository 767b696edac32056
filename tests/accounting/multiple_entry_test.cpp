/*
 * Checks EntradaMultiple, a grid for typing several extra movements at once, each a header row of
 * type "A" followed by its account lines. The fill helper writes rows straight into the grid's
 * table and lets the grid bring itself up to date; tests then type values, search, check or save.
 * COMPROBAR marks the rows and reports the first fault. GRABAR writes movements, lines, due dates
 * and journal rows, and returns the number of movements saved, or -1 when a record is refused. A
 * save is kept whole or not at all.
 */
#include "accounting/multiple_entry.h"

#include <gtest/gtest.h>

#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/fvencimientos.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "journal_fixture.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/killed_saves.h"

namespace vyr::accounting {
namespace {

using runtime::Symbol;
using runtime::Value;
using test::ymd;
namespace m = multiple_fields;

// A row of the grid as the test types it: a header {"A", date, number, text}
// or a line {"", account, text, debit, credit}.
struct EntryRow {
    // "A" marks a header. Empty means a line, and fill stores it as one blank.
    std::string tipo;
    runtime::Date fecha;
    double numero = 0;
    std::string cuenta;
    std::string concepto;
    double debe = 0;
    double haber = 0;
};
EntryRow header(runtime::Date fecha, double numero, const std::string& texto) {
    return {"A", fecha, numero, "", texto};
}
EntryRow line(const std::string& cuenta, const std::string& texto, double debe, double haber = 0) {
    return {"", {}, 0, cuenta, texto, debe, haber};
}
EntryRow blank() { return {}; }

class MultipleEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.addAccount("4300001", "CLIENTE UNO");
        f.addAccount("7000000", "VENTAS");
        f.addAccount("5720000", "BANCO");
    }
    data::FEXTRAS& extras() { return *f.registry.N<data::FEXTRAS>(data::kExtras); }
    data::FEXAPUNTES& lines() { return *f.registry.N<data::FEXAPUNTES>(data::kExapun); }

    // Writes from row 1 and appends only when the grid is too short. Rows beyond those given keep
    // their content, so a test that fills again starts from a fresh grid.
    void fill(const std::vector<EntryRow>& rows) {
        ui::JTABLA& t = e.table();
        long n = 0;
        for (const EntryRow& r : rows) {
            if (++n > t.COUNT()) t.APPEND();
            t.GOTO(n);
            t.SYMFIELDPUT(m::TIPO, Value(r.tipo.empty() ? " " : r.tipo));
            t.SYMFIELDPUT(m::FECHA, Value(r.fecha));
            t.SYMFIELDPUT(m::CNUMERO, Value(r.numero));
            t.SYMFIELDPUT(m::CUENTA, Value(r.cuenta));
            t.SYMFIELDPUT(m::CONCEPTO, Value(r.concepto));
            t.SYMFIELDPUT(m::DEBE, Value(r.debe));
            t.SYMFIELDPUT(m::HABER, Value(r.haber));
        }
        // The values above went in without PONVALOR, so the grid has to look at its rows again;
        // the 25 blank rows at the end are expected after this call.
        e.DBMIRAREGISTROS();
    }
    Value at(long row, Symbol field) {
        // Moves the grid's current row and leaves it there. A test that depends on the current row
        // must GOTO it again after calling this.
        e.table().GOTO(row);
        return e.table().SYMFIELDGET(field);
    }
    std::vector<bool> marks(long rows) {
        std::vector<bool> all;
        for (long r = 1; r <= rows; ++r) all.push_back(at(r, m::CORRECTO).asLogical());
        return all;
    }
    long trailingBlanks() {
        long n = 0;
        // Counts upwards from the last row until one has a type or an account. Text or amounts
        // alone do not end the count.
        for (long r = e.table().COUNT(); r >= 1; --r, ++n)
            if (!runtime::rtrim(at(r, m::TIPO).asString()).empty() ||
                !runtime::rtrim(at(r, m::CUENTA).asString()).empty())
                break;
        return n;
    }

    test::JournalFixture f;
    // Declared after the fixture, so the grid is built once the company exists and destroyed
    // before it.
    EntradaMultiple e;
};

TEST_F(MultipleEntryTest, TheFirstHeaderFollowsTheLastExtraMovement) {
    e.INICIO();
    EXPECT_EQ(at(1, m::TIPO).asString(), "A");
    // With no stored movement there is no date to propose.
    EXPECT_TRUE(at(1, m::FECHA).asDate().empty());
    EXPECT_EQ(e.table().COUNT(), 25);

    const std::string serie = settings::companySettings().TIPONUMDEFECTO(7);
    ASSERT_TRUE(extras().APPEND());
    extras().NUMERO(1);
    extras().FECHA(ymd(2024, 3, 10));
    extras().TIPONUM(serie);
    // The last counter is 6, so the new grid must propose 7, with the same series and date.
    extras().CNUMERO(6);
    EntradaMultiple next;
    next.INICIO();
    next.table().GOTO(1);
    EXPECT_EQ(next.table().SYMFIELDGET(m::FECHA).asDate(), ymd(2024, 3, 10));
    EXPECT_EQ(next.table().SYMFIELDGET(m::CNUMERO).asNumber(), 7);
    EXPECT_EQ(next.table().SYMFIELDGET(m::TIPONUM).asString(), serie);
}

TEST_F(MultipleEntryTest, KindKeysMakeHeadersNumberedAfterTheOneAbove) {
    fill({header(ymd(2024, 3, 10), 7, "PRIMERO"), line("4300001", "A", 10), blank(), blank(),
          line("7000000", "B", 0, 5)});
    e.table().GOTO(1);
    e.table().SYMFIELDPUT(m::CNUMALT, Value("LIBRE"));
    // Turning row 5 into a header copies the date and CNUMALT of the header in row 1, passing over
    // the line and blanks between, and takes the next number, 7 + 1 = 8. Account and amount are
    // cleared because a header has neither.
    ASSERT_TRUE(e.PONVALOR(5, m::TIPO, Value("A"), true).has_value());
    EXPECT_EQ(at(5, m::FECHA).asDate(), ymd(2024, 3, 10));
    EXPECT_EQ(at(5, m::CNUMERO).asNumber(), 8);
    EXPECT_EQ(at(5, m::CNUMALT).asString().substr(0, 5), "LIBRE");
    EXPECT_EQ(at(5, m::HABER).asNumber(), 0);
    EXPECT_EQ(at(5, m::CUENTA).asString().find_first_not_of(' '), std::string::npos);

    // The way back: the header's date and number are cleared and the cursor goes to the account,
    // the first thing a line needs.
    const auto next = e.PONVALOR(5, m::TIPO, Value(" "), true);
    EXPECT_EQ(next->column, m::CUENTA);
    EXPECT_TRUE(at(5, m::FECHA).asDate().empty());
    EXPECT_EQ(at(5, m::CNUMERO).asNumber(), 0);
}

TEST_F(MultipleEntryTest, AmountsAndAccountsSteerTheCursorByTheBalance) {
    fill({header(ymd(2024, 3, 10), 7, "VENTA"), line("4300001", "CLIENTE", 100), blank()});
    e.table().GOTO(3);
    // The document has 100 in debit, so the account's row gets the missing 100 in credit at once
    // and the cursor stops on that amount, in the same row.
    const auto toCredit = e.PONCUENTA("7000000", "VENTAS", true);
    EXPECT_EQ(toCredit->column, m::HABER);
    EXPECT_FALSE(toCredit->nextRow);
    EXPECT_DOUBLE_EQ(at(3, m::HABER).asNumber(), 100);
    EXPECT_EQ(at(3, m::CONCEPTO).asString().substr(0, 6), "VENTAS");

    // With 100 against 100 the document is finished, and the cursor goes to the type column, where
    // the next header can start.
    EXPECT_EQ(e.PONVALOR(3, m::HABER, Value(100.0), true)->column, m::TIPO);
    // With 60 the document still lacks 40, so the cursor goes to the account of the next row.
    const auto unbalanced = e.PONVALOR(3, m::HABER, Value(60.0), true);
    EXPECT_EQ(unbalanced->column, m::CUENTA);
    EXPECT_TRUE(unbalanced->nextRow);
    EXPECT_DOUBLE_EQ(e.SALDOACTUAL(2), 40);

    // Balances the document again, so that the next account has nothing to compensate: its amount
    // stays 0 and the cursor goes to the debit.
    e.PONVALOR(3, m::HABER, Value(100.0), true);
    e.table().GOTO(4);
    EXPECT_EQ(e.PONCUENTA("5720000", "BANCO", true)->column, m::DEBE);
    EXPECT_EQ(at(4, m::DEBE).asNumber(), 0);
    // With false as the last argument no cursor move is returned.
    EXPECT_FALSE(e.PONCUENTA("5720000", "BANCO", false).has_value());
}

TEST_F(MultipleEntryTest, TwentyFiveBlankRowsStayAfterEveryCommand) {
    fill({header(ymd(2024, 3, 10), 7, "A"), line("4300001", "B", 1)});
    EXPECT_EQ(trailingBlanks(), 25);
    // Thirty deletions are more than the 25 blank rows, so the count holds only if the grid adds
    // new ones.
    for (int i = 0; i < 30; ++i) {
        e.table().GOTO(e.table().COUNT());
        e.borra();
    }
    EXPECT_EQ(trailingBlanks(), 25);
    e.table().GOTO(2);
    e.baja();
    EXPECT_EQ(trailingBlanks(), 25);
    EXPECT_EQ(at(1, m::TIPO).asString(), "A");
}

TEST_F(MultipleEntryTest, SearchLooksAtConceptsDatesAmountsAndAccounts) {
    fill({header(ymd(2024, 3, 10), 7, "VENTA"), line("4300001", "cliente", 120),
          line("7000000", "VENTAS", 0, 430), header(ymd(2024, 3, 12), 8, "OTRA"),
          line("4300001", "COBRO", 5)});
    // A search starts after the current row and wraps at the end. That is why the same "430" finds
    // rows 2, 3 and 5 in turn, and the date is then found in row 4, above the current one.
    e.table().GOTO(1);
    EXPECT_EQ(e.BUSCA("430"), m::CUENTA);
    EXPECT_EQ(e.table().RECNO(), 2);
    EXPECT_EQ(e.BUSCA("430"), m::HABER);  // an amount of 430 matches too
    EXPECT_EQ(e.table().RECNO(), 3);
    EXPECT_EQ(e.BUSCA("430"), m::CUENTA);
    EXPECT_EQ(e.table().RECNO(), 5);
    EXPECT_EQ(e.BUSCA("12/03/2024"), m::FECHA);
    EXPECT_EQ(e.table().RECNO(), 4);
    EXPECT_EQ(e.BUSCA("clien"), m::CONCEPTO);
    EXPECT_EQ(e.table().RECNO(), 2);
    // A search without result leaves the current row where it was.
    EXPECT_FALSE(e.BUSCA("NADA").has_value());
    EXPECT_EQ(e.table().RECNO(), 2);
}

TEST_F(MultipleEntryTest, TheCheckMarksRowsAndReportsTheFirstFault) {
    const runtime::Date d = ymd(2024, 3, 10);
    struct Case {
        const char* name;
        std::vector<EntryRow> rows;
        std::string message;  // "" when correct
        long row;
        Symbol column;
        // Counts rows with a fault, not faults: a header that has no date and does not balance is
        // one.
        long errors;
    };
    // An imbalance or a lack of lines is charged to the header row, and the topmost faulty row
    // gives the message. With 5 against 4, the header in row 1 is reported before the missing text
    // in row 3, and the date missing in row 4 makes three errors.
    const std::vector<Case> cases = {
        {"balanced",
         {header(d, 1, "A"), line("4300001", "X", 100), line("7000000", "Y", 0, 100)},
         "",
         0,
         {},
         0},
        // Zero is below 0.001: a line of exactly 0.001 has an amount.
        {"lines of 0.001",
         {header(d, 1, "A"), line("4300001", "X", 0.001), line("7000000", "Y", 0, 0.001)},
         "",
         0,
         {},
         0},
        {"unbalanced",
         {header(d, 1, "A"), line("4300001", "X", 100), line("7000000", "Y", 0, 90)},
         "La suma del debe es diferente a la del haber",
         1,
         m::TIPO,
         1},
        {"no lines",
         {header(d, 1, "A")},
         "Falta indicar los apuntes con sus importes de este asiento",
         1,
         m::TIPO,
         1},
        {"no date",
         {header({}, 1, "A"), line("4300001", "X", 1), line("7000000", "Y", 0, 1)},
         "Falta la fecha del mov. extra",
         1,
         m::FECHA,
         1},
        {"no text",
         {header(d, 1, ""), line("4300001", "X", 1), line("7000000", "Y", 0, 1)},
         "Falta el concepto del mov. extra",
         1,
         m::CONCEPTO,
         1},
        {"no reference",
         {header(d, 0, "A"), line("4300001", "X", 1), line("7000000", "Y", 0, 1)},
         "Falta la referencia del mov. extra",
         1,
         m::NUMERO,
         1},
        {"line before header",
         {line("4300001", "X", 1), header(d, 1, "A"), line("4300001", "X", 1),
          line("7000000", "Y", 0, 1)},
         "No se ha indicado la cabecera del asiento",
         1,
         m::TIPO,
         1},
        {"no amount",
         {header(d, 1, "A"), line("4300001", "X", 0), line("4300001", "X", 1),
          line("7000000", "Y", 0, 1)},
         "No se ha indicado el importe del apunte",
         2,
         m::DEBE,
         1},
        {"incomplete and unbalanced counts once",
         {header({}, 1, "A"), line("4300001", "X", 5)},
         "Falta la fecha del mov. extra",
         1,
         m::FECHA,
         1},
        {"three faults",
         {header(d, 1, "A"), line("", "X", 5), line("4300001", "", 5), line("7000000", "Y", 0, 10),
          header(d, 2, "B")},
         "Falta indicar la cuenta del apunte",
         2,
         m::CUENTA,
         3},
        {"line before the next header's fault",
         {header(d, 1, "A"), line("4300001", "X", 5), line("7000000", "", 0, 5), header({}, 2, "B"),
          line("4300001", "X", 1), line("7000000", "Y", 0, 1)},
         "Falta indicar el concepto del apunte",
         3,
         m::CONCEPTO,
         2},
        {"an earlier imbalance wins",
         {header(d, 1, "A"), line("4300001", "X", 5), line("7000000", "", 0, 4), header({}, 2, "B"),
          line("4300001", "X", 1), line("7000000", "Y", 0, 1)},
         "La suma del debe es diferente a la del haber",
         1,
         m::TIPO,
         3},
        {"empty rows between documents",
         {header(d, 1, "A"), line("4300001", "X", 5), blank(), line("7000000", "Y", 0, 5), blank(),
          header(d, 2, "B"), line("4300001", "X", 1), line("7000000", "Y", 0, 1)},
         "",
         0,
         {},
         0},
    };
    for (const Case& c : cases) {
        EntradaMultiple fresh;
        // Replaces the grid, so that no row of a longer case before it is left below the new ones.
        e = std::move(fresh);
        fill(c.rows);
        e.table().GOTO(2);
        const EntradaMultiple::Comprobacion result = e.COMPROBAR();
        // The check goes through all the rows but must give back the row the user was on.
        EXPECT_EQ(e.table().RECNO(), 2) << c.name;
        EXPECT_EQ(result.errores, c.errors) << c.name;
        if (c.message.empty()) {
            EXPECT_TRUE(result.correcto()) << c.name << ": " << result.mensaje;
            continue;
        }
        // The message ends with the number of faulty rows.
        EXPECT_EQ(result.mensaje,
                  c.message + "\r\n\r\nRegistros con error : " + std::to_string(c.errors))
            << c.name;
        EXPECT_EQ(result.fila, c.row) << c.name;
        EXPECT_EQ(result.columna, c.column) << c.name;
        EXPECT_FALSE(at(c.row, m::CORRECTO).asLogical()) << c.name;
    }
}

TEST_F(MultipleEntryTest, SavingWritesNumberedExtrasLinesDueDatesAndPostsEach) {
    // 39 movements and 99 lines make the next numbers 40 and 100. Being different, they show
    // whether a due date points to the line or to the movement.
    for (int i = 0; i < 39; ++i) {
        ASSERT_TRUE(extras().APPEND());
        extras().NUMERO(i + 1);
        extras().FECHA(ymd(2023, 1, 1));
        extras().TIPO("M");
        extras().CNUMERO(i + 1);
    }
    for (int i = 0; i < 99; ++i) {
        ASSERT_TRUE(lines().APPEND());
        lines().NUMERO(i + 1);
    }
    const runtime::Date d = ymd(2024, 3, 10);
    fill({header(d, 5, "PRIMERO"), line("4300001", "X", 50), line("7000000", "Y", 0, 50), blank(),
          header(d, 6, "SEGUNDO"), line("4300001", "X", 20), line("5720000", "Z", 10),
          line("7000000", "Y", 0, 30)});
    // The note belongs to the header in row 1; its trailing blanks are cut when saved.
    e.ponNota(1, "UNA NOTA   ");
    LineaExtra withDue = e.lineaDeFila(2);
    withDue.vencimientos.CREANUEVO(50, ymd(2024, 4, 10));
    // The due date was added to a line taken out of the grid, so the line has to be put back
    // before saving.
    e.ponLinea(2, withDue);

    EXPECT_EQ(e.GRABAR(), 2);
    const std::vector<std::string> headers =
        test::readTableRows(extras(), "NUMERO,CNUMERO,FECHA,TIPO,TEXTO");
    // Skips the 39 movements stored beforehand.
    EXPECT_EQ(std::vector<std::string>(headers.begin() + 39, headers.end()),
              (std::vector<std::string>{"40|5|2024-03-10|M|PRIMERO", "41|6|2024-03-10|M|SEGUNDO"}));
    extras().GOTO(40);
    EXPECT_EQ(extras().NOTAS(), "UNA NOTA");
    extras().GOTO(41);
    // The second movement has no note and must not receive the first one's.
    EXPECT_EQ(runtime::rtrim(extras().NOTAS()), "");
    // The side of the amount becomes D or H, and the line's text is stored in AYUDA. Line numbers
    // run on through both movements, 100 to 104, and the blank grid row uses none.
    const std::vector<std::string> written =
        test::readTableRows(lines(), "NUMERO,EXTRA,CUENTA,AYUDA,DH,IMPORTE");
    EXPECT_EQ(std::vector<std::string>(written.begin() + 99, written.end()),
              (std::vector<std::string>{"100|40|4300001|X|D|50", "101|40|7000000|Y|H|50",
                                        "102|41|4300001|X|D|20", "103|41|5720000|Z|D|10",
                                        "104|41|7000000|Y|H|30"}));
    // TPNUMERO is 100, the number of the line, not the movement's 40.
    EXPECT_EQ(test::readTableRows(*f.registry.N<data::FVENCIMIENTOS>(data::kVencimientos),
                                  "TIPO,TPNUMERO,IMPORTE"),
              std::vector<std::string>{"X|100|50"});

    std::vector<double> posted;
    // Only consecutive rows of one movement are collapsed, so a movement posted twice or mixed
    // with the other would appear again in the list.
    for (const test::JournalRow& r : f.readJournal())
        if (r.tipo == "X" && (posted.empty() || posted.back() != r.numero))
            posted.push_back(r.numero);
    EXPECT_EQ(posted, (std::vector<double>{40, 41}));
}

TEST_F(MultipleEntryTest, AReferenceTakenMeanwhileMovesToTheNextFreeNumber) {
    const std::string serie = settings::companySettings().TIPONUMDEFECTO(7);
    ASSERT_TRUE(extras().APPEND());
    extras().NUMERO(1);
    extras().FECHA(ymd(2024, 5, 1));
    extras().TIPONUM(serie);
    extras().CNUMERO(7);  // stored by another copy after the grid proposed 7
    const runtime::Date d = ymd(2024, 3, 10);
    // The first header asks for the taken 7 and gets 8. The second asks for 3, which is free, and
    // keeps it although it is lower than the last one.
    fill({header(d, 7, "A"), line("4300001", "X", 5), line("7000000", "Y", 0, 5), header(d, 3, "B"),
          line("4300001", "X", 5), line("7000000", "Y", 0, 5)});
    // The fill helper does not write the series, and 7 only clashes with the stored movement when
    // both have the same one. Rows 1 and 4 are the headers.
    for (long row : {1L, 4L}) {
        e.table().GOTO(row);
        e.table().SYMFIELDPUT(m::TIPONUM, Value(serie));
    }
    EXPECT_EQ(e.GRABAR(), 2);
    EXPECT_EQ(test::readTableRows(extras(), "NUMERO,CNUMERO"),
              (std::vector<std::string>{"1|7", "2|8", "3|3"}));
}

// A save killed before each of its disk writes in turn, then the company
// opened again: both movements with their lines, due dates and journal
// rows, or none of them; a refused record takes back what was written.
TEST_F(MultipleEntryTest, ASaveKilledAtAnyWriteOrRefusedKeepsEveryMovementOrNone) {
    const runtime::Date d = ymd(2024, 3, 10);
    const auto grid = [&] {
        fill({header(d, 5, "PRIMERO"), line("4300001", "X", 50), line("7000000", "Y", 0, 50),
              header(d, 6, "SEGUNDO"), line("4300001", "X", 20), line("7000000", "Y", 0, 20)});
    };
    // Leaves out the rows marked "*", which are deleted records. A refused save can leave such a
    // record in the table, and it does not count as a stored movement.
    const auto live = [this] {
        auto tables = test::extraMovementRows(f);
        for (auto& rows : tables)
            std::erase_if(rows, [](const std::string& row) { return row.starts_with("*"); });
        return tables;
    };
    const auto before = live();
    grid();
    // Makes the table of lines refuse its records, so the save fails after the grid itself was
    // accepted. The lock is lifted before the comparison and before the killed saves.
    lines().SOLOLECTURA(true);
    EXPECT_EQ(e.GRABAR(), -1);
    lines().SOLOLECTURA(false);
    EXPECT_EQ(live(), before);
    // The refused save has undone its own work, so no mark may remain that would start a recovery
    // on opening.
    EXPECT_FALSE(data::saveMarkLeft());

    const test::KilledSaves saves = test::expectWholeOrNone(
        f.folder(), [&] { f.registry.CERRAR(); },
        [&] {
            // Every attempt needs its own grid, as the one before may have been cut short in the
            // middle of a save.
            EntradaMultiple fresh;
            e = std::move(fresh);
            grid();
            // An attempt counts as complete only when both movements were saved.
            return e.GRABAR() == 2;
        },
        [] { data::RECUPERAGRABACIONES(); }, 6);
    // Numbered after the record the refused save left blank and deleted.
    EXPECT_EQ(test::dbfreadFields(saves.whole / "Extra.dbf", "NUMERO,TEXTO"),
              (std::vector<std::string>{"2|PRIMERO", "3|SEGUNDO"}));
}

TEST_F(MultipleEntryTest, AGridWithoutHeadersWritesNothing) {
    fill({line("4300001", "X", 50), line("7000000", "Y", 0, 50)});
    // Returns 0, not the -1 of a refused save: without a header there is no movement to write,
    // even though the lines balance.
    EXPECT_EQ(e.GRABAR(), 0);
    EXPECT_EQ(extras().RECCOUNT(), 0u);
    EXPECT_EQ(lines().RECCOUNT(), 0u);
    EXPECT_TRUE(f.readJournal().empty());
}

}  // namespace
}  // namespace vyr::accounting
