/*
 * Sets up the accounting test company and gives tests its tables as plain rows to compare. Reading
 * goes through the file on disk: a table is committed, a Python dbfread run parses it, and the
 * rows come back as strings or as JournalRow values. The document helpers filter what readJournal
 * returns, so each call commits the open tables and runs the reader again. The constructor and
 * destructor work on settings shared beyond the fixture, which is why periods are cleared at both
 * ends.
 */
#include "journal_fixture.h"

#include <gtest/gtest.h>

#include <sstream>

#include "accounting/accounting_periods.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/table_numbers.h"
#include "runtime/codepage.h"
#include "runtime/numbers.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/run_program.h"

namespace vyr::test {

namespace fs = std::filesystem;

// The order matters: extraMovementRows pairs these tables by position with its list of fields.
std::vector<data::JSERVER*> extraMovementTables(AccountingCompany& company) {
    return {&company.accounts(), company.registry.N<data::FEXTRAS>(data::kExtras),
            company.registry.N<data::FEXAPUNTES>(data::kExapun), &company.journal(),
            &company.texts()};
}

std::vector<std::vector<std::string>> extraMovementRows(AccountingCompany& company) {
    // One entry for each table of extraMovementTables, in the same order; a table added there
    // needs its fields here at the same place, since the loop indexes both with `i`.
    const char* const fields[] = {"CUENTA,TEXTO", "NUMERO,FECHA,TIPO,TIPONUM,CNUMERO,CLAVE,TEXTO",
                                  "NUMERO,EXTRA,CUENTA,AYUDA,DH,IMPORTE",
                                  "ASIENTO,FECHA,TPASIENTO,CLAVE,TIPO,NUMERO,IMPORTE,CUENTA,MULTI",
                                  "TIPO,NUMERO,MULTI,CUENTA,TEXTO,DOCU"};
    std::vector<std::vector<std::string>> rows;
    const std::vector<data::JSERVER*> tables = extraMovementTables(company);
    for (std::size_t i = 0; i < tables.size(); ++i)
        rows.push_back(readTableRows(*tables[i], fields[i]));
    return rows;
}

// `batched` is kept by reference, so it must live as long as `ui` may report progress, while the
// table list is moved into the callback. An empty list would count each step.
void countBatchedSteps(ScriptedUserInterface& ui, std::vector<data::JSERVER*> tables,
                       int& batched) {
    ui.onWaitProgress([tables = std::move(tables), &batched](int, long long) {
        bool all = true;
        for (const data::JSERVER* table : tables) all = all && table->inBatch();
        // Adds 1 when no table was found outside a batch, otherwise 0.
        batched += all;
    });
}

std::vector<std::string> readTableRows(data::JSERVER& table, const std::string& fields) {
    EXPECT_TRUE(table.COMMIT());
    return dbfreadFields(table.FILESPEC(), fields, DbfRecords::All);
}

JournalFixture::JournalFixture() : AccountingCompany(7) {
    // Installing answers the computation that was in force, kept so that the destructor can put it
    // back.
    previousComputation_ = accounting::installJournalPeriodComputation();
    settings::companySettings().APERIODOSCONTABLES.clear();
    settings::companySettings().NOREDUCEAPUNTES = false;
    ui.allowUnusedAnswers();
}

JournalFixture::~JournalFixture() {
    settings::installPeriodComputation(previousComputation_);
    settings::companySettings().APERIODOSCONTABLES.clear();
}

void JournalFixture::closeYear(std::vector<settings::PeriodoContable> periods,
                               runtime::Date closing) {
    settings::companySettings().APERIODOSCONTABLES = std::move(periods);
    auto& extras = *registry.N<data::FEXTRAS>(data::kExtras);
    // gtest's ASSERT leaves only this function, so a failed append does not stop the calling test
    // by itself. After APPEND the new record is the current one, and the two setters below fill
    // it.
    ASSERT_TRUE(extras.APPEND());
    extras.FECHA(closing);
    extras.TIPO("Z");
}

void JournalFixture::commitAll() {
    // Table numbers run from 1 to NUMDBFS inclusive; those not open are skipped, as there is
    // nothing to commit.
    for (int n = 1; n <= registry.NUMDBFS(); ++n) {
        if (registry.SIABIERTO(n)) {
            EXPECT_TRUE(registry.N(n)->COMMIT());
        }
    }
}

// Counts rows whatever their account, so a head row with an empty account is included. The reader
// gives document numbers as whole numbers, so a `numero` with decimals matches nothing.
int JournalFixture::documentRowCount(const std::string& tipo, double numero) {
    int rows = 0;
    for (const JournalRow& r : readJournal())
        rows += !r.deleted && r.tipo == tipo && r.numero == numero ? 1 : 0;
    return rows;
}

std::vector<std::string> JournalFixture::documentEntryRows(const std::string& tipo, double numero) {
    std::vector<std::string> rows;
    double balance = 0;
    for (const JournalRow& r : readJournal()) {
        if (r.deleted || r.tipo != tipo || r.numero != numero) continue;
        rows.push_back(r.cuenta + " " + runtime::str(r.importe, 10, 2));
        balance += r.importe;
    }
    // Lines of 60, 40 and -100 add up to 0. The tolerance absorbs floating-point residue yet is
    // far below one cent. A document without rows also passes, with an empty list.
    EXPECT_NEAR(balance, 0, 0.001) << "the entries of " << tipo << " " << numero << " balance";
    return rows;
}

std::vector<std::vector<std::string>> JournalFixture::readTables(
    const std::vector<std::pair<int, std::string>>& tables) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& [table, fields] : tables)
        rows.push_back(readTableRows(*registry.N<data::JSERVER>(table), fields));
    return rows;
}

bool JournalFixture::toldInUse(const std::string& told, const data::JSERVER& table,
                               std::uint32_t record) {
    // The whole message is compared, not a part of it; it goes through w1252 because of the
    // accented letter in the literal.
    return told == runtime::w1252("El registro " + std::to_string(record) + " del fichero " +
                                  table.ALIAS() + " está en uso por otro usuario.");
}

std::vector<JournalRow> JournalFixture::readJournal() {
    commitAll();
    // dbfread hands live and deleted records apart; its field parser reads
    // the records here in file order with their deletion flags.
    const std::string raw = R"(
import sys, dbfread
from dbfread.dbf import DBF
t = DBF(sys.argv[1], encoding='cp1252', ignore_missing_memofile=True, load=False)
with open(sys.argv[1], 'rb') as f:
    f.seek(t.header.headerlen)
    size = t.header.recordlen
    parser = t.parserclass(t)
    for n in range(t.header.numrecords):
        data = f.read(size)
        flag = data[0:1]
        pos = 1
        rec = {}
        for field in t.fields:
            rec[field.name] = parser.parse(field, data[pos:pos + field.length])
            pos += field.length
        fe = rec['FECHA']
        print('|'.join([str(int(rec['ASIENTO'] or 0)), fe.isoformat() if fe else '',
                        rec['TPASIENTO'], rec['TIPO'], str(int(rec['NUMERO'] or 0)),
                        '%.2f' % (rec['IMPORTE'] or 0), rec['CUENTA'], rec['MULTI'],
                        rec['CLAVE'], rec['MARCA'], '1' if flag == b'*' else '0']))
)";
    std::string output;
    const fs::path file = registry.N(data::kDiario)->FILESPEC();
    // A failed run is recorded with the reader's output but does not stop here; whatever lines
    // came back are still parsed below.
    EXPECT_EQ(runPython(raw, {file.string()}, output), 0) << output;
    std::vector<JournalRow> rows;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, '|')) f.push_back(cell);
        // The script prints eleven cells. Empty ones in the middle survive the split, and the last
        // is "0" or "1", so getline drops no trailing cell. A "|" inside a text would give more
        // than eleven, and the line is reported and left out.
        if (f.size() != 11) {
            ADD_FAILURE() << "unexpected reader line: " << line;
            continue;
        }
        // Cells 0, 4 and 5 can go to stod because the script prints 0 for empty numbers.
        rows.push_back({std::stod(f[0]), f[1], f[2], f[3], std::stod(f[4]), std::stod(f[5]), f[6],
                        f[7], f[8], f[9], f[10] == "1"});
    }
    return rows;
}

}  // namespace vyr::test
