/*
 * Checks how a date range limits bank movements, once through an index scope and otherwise through
 * a table filter. The fixture builds a company from the models in a temporary folder, points the
 * global root and default folder at it and opens the registry on top. The tests append {bank,
 * date} rows, apply a range and compare it with what a walk from the top still shows. The scope
 * also depends on the record where the bank table stands, while the filter looks at the date
 * alone. Root and default folder are process-wide, so teardown has to put the earlier values back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/globals.h"
#include "data/company_context.h"
#include "data/models.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "dbf/driver_settings.h"
#include "runtime/expression.h"
#include "support/company_at.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "ui/date_range.h"

namespace vyr::ui {
namespace {

namespace fs = std::filesystem;
using runtime::Date;
using runtime::Value;

// A company made from the models, its registry open, no network connection.
class DateScope : public ::testing::Test {
protected:
    // The old globals are saved before they are overwritten, and the registry is created last,
    // once root, default folder and context name the new company.
    void SetUp() override {
        company_ = root_.path() / "VYR001";
        fs::create_directories(company_);
        data::makeModels(root_.path() / "Modelos");
        previousRoot_ = core::CARPETARAIZ;
        previousFolder_ = dbf::defaultFolder();
        core::CARPETARAIZ = root_.path().string() + "/";
        dbf::setDefaultFolder(company_);
        context_ = std::make_unique<test::CompanyAt>(company_.string() + "/");
        registry_ = std::make_unique<data::SERVIDORES>();
    }
    // Undoes the setup in reverse: the tables are closed while the company context still exists,
    // and only then are the globals restored. The folder itself goes later, with root_.
    void TearDown() override {
        registry_->CERRAR();
        registry_.reset();
        context_.reset();
        dbf::setDefaultFolder(previousFolder_);
        core::CARPETARAIZ = previousRoot_;
    }

    // Appends bank movements {bank, date} to table 9.
    void addMovements(const std::vector<std::pair<int, Date>>& rows) {
        data::JSERVER* t = registry_->N(data::kMovBancos);
        for (const auto& [bank, date] : rows) {
            // A failed ASSERT leaves only this helper; the calling test would run on with the rows
            // added so far.
            ASSERT_TRUE(t->APPEND());
            t->FIELDPUT("BANCO", Value(bank));
            t->FIELDPUT("FECHA", Value(date));
        }
        ASSERT_TRUE(t->COMMIT());
    }
    // The {bank, date} rows visible from the top of table 9's active order.
    std::vector<std::pair<int, Date>> visible() {
        // The walk moves the table's own record pointer and leaves it at end of file, so a check
        // on the current record has to come before this call.
        std::vector<std::pair<int, Date>> out;
        data::JSERVER* t = registry_->N(data::kMovBancos);
        for (t->GOTOP(); !t->EOF_(); t->SKIP(1))
            out.emplace_back(int(t->FIELDGET("BANCO").asNumber()), t->FIELDGET("FECHA").asDate());
        return out;
    }
    void currentBank(int number) {
        // Appending leaves the bank table on the new record, and that position makes the bank the
        // current one. A second call adds another bank and moves there.
        data::JSERVER* banks = registry_->N(data::kBancos);
        ASSERT_TRUE(banks->APPEND());
        banks->FIELDPUT("NUMERO", Value(number));
        ASSERT_TRUE(banks->COMMIT());
    }

    // Declared before the other members and therefore destroyed after them.
    test::TempDir root_;
    fs::path company_;
    std::string previousRoot_;
    fs::path previousFolder_;
    std::unique_ptr<test::CompanyAt> context_;
    std::unique_ptr<data::SERVIDORES> registry_;
    test::ScriptedUserInterface ui_;
};

TEST_F(DateScope, BankMovementsAreScopedWithinTheCurrentBank) {
    const Date feb28 = Date::fromYmd(2024, 2, 28), mar1 = Date::fromYmd(2024, 3, 1),
               mar15 = Date::fromYmd(2024, 3, 15), mar31 = Date::fromYmd(2024, 3, 31),
               apr1 = Date::fromYmd(2024, 4, 1);
    // The rows are out of date order and include the days next to both limits, a second bank and a
    // negative one, so a scope wrong in one respect shows a wrong row.
    addMovements(
        {{5, feb28}, {5, mar15}, {2, mar15}, {5, mar1}, {5, mar31}, {5, apr1}, {-1, mar15}});

    currentBank(5);
    MARCADESDEHASTA(data::kMovBancos, {mar1, mar31});
    // The call itself selects order 3 and moves to the first row in scope.
    EXPECT_EQ(registry_->N(data::kMovBancos)->INDEXORD(), 3);
    EXPECT_EQ(registry_->N(data::kMovBancos)->FIELDGET("FECHA").asDate(), mar1)
        << "left on the first record";
    using Rows = std::vector<std::pair<int, Date>>;
    EXPECT_EQ(visible(), (Rows{{5, mar1}, {5, mar15}, {5, mar31}}));

    // Bank -1 keys begin with " 99".
    currentBank(-1);
    MARCADESDEHASTA(data::kMovBancos, {mar1, mar31});
    EXPECT_EQ(visible(), (Rows{{-1, mar15}}));
}

TEST_F(DateScope, FilterKeepsTheRangeWithBothLimits) {
    const Date mar1 = Date::fromYmd(2024, 3, 1), mar31 = Date::fromYmd(2024, 3, 31);
    addMovements(
        {{5, Date::fromYmd(2024, 2, 29)}, {5, mar1}, {5, mar31}, {5, Date::fromYmd(2024, 4, 1)}});
    data::JSERVER* t = registry_->N(data::kMovBancos);
    // Order 0 is record order, so the expected rows follow the order of the appends.
    t->SETORDER(0);
    ASSERT_TRUE(FILTRADESDEHASTA(*t, {mar1, mar31}));
    using Rows = std::vector<std::pair<int, Date>>;
    EXPECT_EQ(visible(), (Rows{{5, mar1}, {5, mar31}}));
}

TEST_F(DateScope, FilterComparesDatesOutsideTheCenturyWindow) {
    // Without the century and with the epoch 1980, "15/03/25" reads as 2025.
    runtime::ExpressionSettings settings = runtime::Expression::settings();
    ASSERT_FALSE(settings.century);
    ASSERT_EQ(settings.epoch, 1980);
    // Both dates print as 15/03/25, so comparing them through their short text could not tell them
    // apart.
    const Date old = Date::fromYmd(1925, 3, 15), recent = Date::fromYmd(2025, 3, 15);
    addMovements({{5, old}, {5, recent}});
    data::JSERVER* t = registry_->N(data::kMovBancos);
    t->SETORDER(0);
    const DateRange range{Date::fromYmd(1925, 3, 1), Date::fromYmd(1925, 3, 31)};
    ASSERT_TRUE(FILTRADESDEHASTA(*t, range));
    using Rows = std::vector<std::pair<int, Date>>;
    EXPECT_EQ(visible(), (Rows{{5, old}}));
    // Evaluated under the settings asserted above, this text would mean March 2025, yet the row
    // from 1925 is the one kept.
    EXPECT_EQ(t->FILTER(), CFILTRODESDEHASTA(range)) << "the text stays for display";
    EXPECT_EQ(t->FILTER(), "fecha>=ctod('01/03/25').and.fecha<=ctod('31/03/25')");
}

TEST_F(DateScope, FilterNeedsADateFieldNamedFecha) {
    data::JSERVER* banks = registry_->N(data::kBancos);
    ASSERT_EQ(banks->FIELDPOS("fecha"), 0);
    EXPECT_FALSE(
        FILTRADESDEHASTA(*banks, {Date::fromYmd(2024, 1, 1), Date::fromYmd(2024, 12, 31)}));
    EXPECT_EQ(banks->FILTER(), "");
}

}  // namespace
}  // namespace vyr::ui
