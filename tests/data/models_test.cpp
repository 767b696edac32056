#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/dochtm.h"
#include "core/globals.h"
#include "data/falbaranes.h"
#include "data/fdiario.h"
#include "data/ftesoreria.h"
#include "data/models.h"
#include "data/table_classes.h"
#include "dbf/driver_settings.h"
#include "runtime/date.h"
#include "support/perl_xbase.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using vyr::data::FieldDecl;
using vyr::data::TableLayout;
using vyr::data::tableLayouts;

namespace {

std::string describe(const FieldDecl& f) {
    return f.name + " " + f.type + " " + std::to_string(f.len) + " " + std::to_string(f.dec);
}

std::vector<std::string> describe(const std::vector<FieldDecl>& fields) {
    std::vector<std::string> out;
    for (const FieldDecl& f : fields) out.push_back(describe(f));
    return out;
}

// The models of every class written into a fresh folder, which is also the
// folder bare table names are found in (as the company folder is).
class Models : public ::testing::Test {
protected:
    void SetUp() override {
        previousFolder_ = vyr::dbf::defaultFolder();
        madeFrom_ = vyr::runtime::Date::today();
        made_ = vyr::data::makeModels(folder());
        madeTo_ = vyr::runtime::Date::today();
        vyr::dbf::setDefaultFolder(folder());
        vyr::core::GSITUACION.clear();
    }
    void TearDown() override { vyr::dbf::setDefaultFolder(previousFolder_); }

    fs::path folder() const { return root_.path() / "Modelos"; }

    vyr::test::TempDir root_;
    std::vector<fs::path> made_;
    fs::path previousFolder_;
    vyr::runtime::Date madeFrom_, madeTo_;  // the day before and after the models were written
};

TEST_F(Models, OneModelPerCompanyTableWithItsFiles) {
    std::set<std::string> expected;
    for (const TableLayout* layout : tableLayouts()) {
        if (!layout->model) continue;
        expected.insert(layout->fileName + ".dbf");
        SCOPED_TRACE(layout->className);
        const fs::path base = folder() / layout->fileName;
        EXPECT_TRUE(fs::exists(fs::path(base).concat(".dbf")));
        EXPECT_EQ(fs::exists(fs::path(base).concat(".fpt")), layout->hasMemo());
        EXPECT_EQ(fs::exists(fs::path(base).concat(".cdx")), !layout->orders.empty());
    }
    std::set<std::string> written;
    for (const fs::path& p : made_) written.insert(p.filename().string());
    EXPECT_EQ(written, expected);
    // The company catalogue, each table under its exact file name.
    EXPECT_EQ(written.size(), 47u);
    EXPECT_TRUE(written.count("f_ApuPre.dbf"));
    EXPECT_TRUE(written.count("F_albPedE.dbf"));
    // Program-wide tables live in the shared folder and have no model.
    EXPECT_FALSE(written.count("Empresas.dbf"));
    EXPECT_FALSE(written.count("Pargen.dbf"));
    EXPECT_FALSE(written.count("RepForm.dbf"));
}

// Every model opens through its class and passes the class's own structure
// check; its orders are the declared ones, in the declared positions.
TEST_F(Models, EveryModelOpensThroughItsClassAndMatchesItsDeclaration) {
    const fs::path reportFile = root_.path() / "report.htm";
    vyr::common::DOCHTM report(reportFile.string(), "check");
    for (const TableLayout* layout : tableLayouts()) {
        if (!layout->model) continue;
        SCOPED_TRACE(layout->className);
        auto table = vyr::data::createTable(layout->className);
        ASSERT_TRUE(table);
        EXPECT_EQ(table->FILESPEC().filename().string(), layout->fileName + ".dbf");
        EXPECT_EQ(table->RECCOUNT(), 0u);

        std::vector<FieldDecl> actual;
        for (const auto& f : table->fields()) actual.push_back({f.name, f.type, f.len, f.dec});
        EXPECT_EQ(describe(actual), describe(table->LISTACAMPOS()));
        EXPECT_EQ(describe(table->LISTACAMPOS()), describe(layout->fields));
        EXPECT_FALSE(table->COMPRUEBAFD(report, folder().string() + "/").has_value());

        ASSERT_EQ(table->orderCount(), static_cast<int>(layout->orders.size()));
        ASSERT_EQ(table->ORDENES().size(), layout->orders.size());
        for (std::size_t i = 0; i < layout->orders.size(); ++i) {
            const auto& order = layout->orders[i];
            const int n = static_cast<int>(i) + 1;
            using vyr::dbf::OrderInfo;
            EXPECT_EQ(table->ORDERINFO(OrderInfo::Name, n).asString(), order.tag);
            EXPECT_EQ(table->ORDERINFO(OrderInfo::KeyExpr, n).asString(), order.key);
            EXPECT_EQ(table->ORDERINFO(OrderInfo::ForExpr, n).asString(), order.condition);
            EXPECT_EQ(table->ORDERINFO(OrderInfo::Descending, n).asLogical(), !order.ascending);
        }
        table->CLOSE();
    }
}

// Debian's dbfread reads every model as an empty table with the declared
// fields, last updated the day it was made; Perl XBase finds the declared
// tags in every index.
TEST_F(Models, IndependentReadersReadEveryModel) {
    static const char* const kDump = R"(
import glob, os, sys
import dbfread
for path in sorted(glob.glob(os.path.join(sys.argv[1], '*.dbf'))):
    t = dbfread.DBF(path, load=True, encoding='cp1252')
    fields = ','.join('%s %s %d %d' % (f.name, f.type, f.length, f.decimal_count) for f in t.fields)
    made = t.date.strftime('%Y%m%d') if t.date else 'none'
    print('%s|%s|%d|%s' % (os.path.basename(path), made, len(t.records), fields))
)";
    std::string out;
    ASSERT_EQ(vyr::test::runPython(kDump, {folder().string()}, out), 0) << out;
    std::map<std::string, std::string> read;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const auto bar = line.find('|');
        read[line.substr(0, bar)] = line.substr(bar + 1);
    }
    for (const TableLayout* layout : tableLayouts()) {
        if (!layout->model) continue;
        SCOPED_TRACE(layout->className);
        std::string fields;
        for (const FieldDecl& f : layout->fields) {
            if (!fields.empty()) fields += ',';
            fields += describe(f);
        }
        const std::string& line = read[layout->fileName + ".dbf"];
        EXPECT_TRUE(line == madeFrom_.dtos() + "|0|" + fields ||
                    line == madeTo_.dtos() + "|0|" + fields)
            << line;
        if (layout->orders.empty()) continue;
        std::vector<std::string> tags;
        for (const auto& order : layout->orders) tags.push_back(order.tag);
        std::vector<std::string> found =
            vyr::test::perlXBaseIndex(folder() / (layout->fileName + ".cdx"), "");
        while (!found.empty() && found.back().empty()) found.pop_back();
        std::sort(tags.begin(), tags.end());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, tags);
    }
}

// The direction and FOR condition of the declarations reach the index: the
// party orders of the documents run from the highest party and the latest
// date; the journal's conditional orders hold only head rows.
TEST_F(Models, DescendingAndConditionalOrdersWorkAsDeclared) {
    using vyr::runtime::Date;
    {
        vyr::data::FALBEMI notes;
        const struct {
            double customer;
            Date date;
        } rows[] = {{5, Date::fromYmd(2024, 1, 10)},
                    {7, Date::fromYmd(2024, 1, 5)},
                    {7, Date::fromYmd(2024, 3, 1)}};
        for (const auto& row : rows) {
            ASSERT_TRUE(notes.APPEND());
            notes.CLIENTE(row.customer);
            notes.FECHA(row.date);
        }
        notes.SETORDER("CLIENTE");
        notes.GOTOP();
        std::vector<std::uint32_t> visited;
        for (; !notes.EOF_(); notes.SKIP()) visited.push_back(notes.RECNO());
        EXPECT_EQ(visited, (std::vector<std::uint32_t>{3, 2, 1}));
        notes.CLOSE();
    }
    {
        vyr::data::FDIARIO journal;
        const struct {
            const char* type;
            const char* account;
        } rows[] = {{"A", ""}, {"A", "4300000"}, {"M", ""}, {"M", "5720000"}, {"A", ""}};
        for (const auto& row : rows) {
            ASSERT_TRUE(journal.APPEND());
            journal.FECHA(Date::fromYmd(2024, 1, 1));
            journal.TPASIENTO(row.type);
            journal.CUENTA(row.account);
        }
        journal.SETORDER("TPASIENTO");
        EXPECT_EQ(journal.ORDERKEYCOUNT(), 2u);  // opening head rows
        journal.SETORDER("ASIENTO");
        EXPECT_EQ(journal.ORDERKEYCOUNT(), 3u);  // every head row
        journal.SETORDER("NUMERO");
        EXPECT_EQ(journal.ORDERKEYCOUNT(), 5u);
        journal.CLOSE();
    }
    {
        // The bank keys put remittances (-3) and compensations (-1) before
        // the banks, in the order of their numbers.
        vyr::data::FMOVBANCOS movements;
        for (double bank : {2.0, -1.0, 1.0, -3.0}) {
            ASSERT_TRUE(movements.APPEND());
            movements.BANCO(bank);
            movements.FECHA(Date::fromYmd(2024, 5, 1));
        }
        for (const char* tag : {"CNUMERO", "FECHA"}) {
            SCOPED_TRACE(tag);
            movements.SETORDER(tag);
            std::vector<double> banks;
            for (movements.GOTOP(); !movements.EOF_(); movements.SKIP())
                banks.push_back(movements.BANCO());
            EXPECT_EQ(banks, (std::vector<double>{-3, -1, 1, 2}));
        }
        movements.CLOSE();
    }
}

// A model written again over an old one leaves no file of the old one
// behind: an index or memo file that no longer belongs to the table would be
// copied into companies with it.
TEST_F(Models, WritingAgainReplacesEveryFileOfTheOldModel) {
    const auto write = [](const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    };
    write(folder() / "Directos.cdx", "stale index");
    write(folder() / "Pagos.fpt", "stale memo");
    write(folder() / "Diario.cdx", "damaged index");
    const auto again = vyr::data::makeModels(folder());
    EXPECT_EQ(again.size(), made_.size());
    EXPECT_FALSE(fs::exists(folder() / "Directos.cdx"));
    EXPECT_FALSE(fs::exists(folder() / "Pagos.fpt"));
    vyr::data::FDIARIO journal;
    EXPECT_EQ(journal.orderCount(), 5);
    journal.CLOSE();
}

TEST(ModelsFolder, IsCreatedWhenMissing) {
    vyr::test::TempDir root;
    const fs::path folder = root.path() / "datos" / "Modelos";
    EXPECT_EQ(vyr::data::makeModels(folder).size(), 47u);
    EXPECT_TRUE(fs::exists(folder / "Diario.dbf"));
}

}  // namespace
