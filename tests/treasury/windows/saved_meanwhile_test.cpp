// The treasury's editors (a bank movement, a remittance) open on a stored
// movement while another process saves a change to one of its records: the
// movement, one of its payment lines, a payment line it did not have, the
// remittance's due date. Accepting then writes nothing: the user is told
// which record another user changed, and that change stays as saved.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "accounting/posting_services.h"
#include "accounting_company.h"
#include "bank_rows.h"
#include "data/fbancos.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "platform/user_interface.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/other_user_save.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "treasury/bank_movements.h"
#include "treasury/bank_settlements.h"
#include "treasury/treasury_services.h"
#include "treasury/windows/vemovbancos.h"
#include "treasury/windows/veremesas.h"
#include "ui/windows/jddw.h"

namespace vyr::treasury {
namespace {

using What = test::ScriptedUserInterface::What;
using vyr::test::day;

// A company with bank 1 and a stored movement of it; for a remittance, one
// of issued invoice 1's due date.
class TreasuryCompany {
public:
    TreasuryCompany() {
        installTreasury();
        settings::companySettings().PTEAPLIC = "5550000";
        settings::programSettings().SITESPLANTINI = false;
        test::addBank(table<data::FBANCOS>(data::kBancos), 1, "CAJA RURAL", "5720001");
        auto& dueDates = table<data::FVENCIMIENTOS>(data::kVencimientos);
        EXPECT_TRUE(dueDates.APPEND());
        dueDates.NUMERO(1);
        dueDates.TIPO("E");
        dueDates.TPNUMERO(1);
        dueDates.FECHA(day(15));
        dueDates.IMPORTE(100);
        dueDates.PENDIENTE(100);
        dueDates.CUENTA("4300001");
        EXPECT_TRUE(dueDates.COMMIT());
    }
    ~TreasuryCompany() {
        settings::programSettings().SITESPLANTINI = true;
        accounting::postingServices() = {};
        bankSettlementServices() = {};
    }

    template <class T>
    T& table(int number) {
        return *company.registry.N<T>(number);
    }
    data::FMOVBANCOS& movements() { return table<data::FMOVBANCOS>(data::kMovBancos); }

    // A movement of bank 1 paying 50,00 to account 6280000; its record.
    std::uint32_t addMovement() {
        MovementSave s;
        s.entity = treasuryEntity(1);
        s.date = day(10);
        s.text = "RECIBO LUZ";
        PaymentLine line;
        line.IMPORTE = -50;
        line.DIRSUBCTA = "6280000";
        s.lines = {line};
        const double number = GRABAMOVBANCO(s);
        movements().SETORDER(1);
        EXPECT_TRUE(movements().SEEK(runtime::Value(number)));
        return movements().RECNO();
    }
    // A remittance of the invoice's due date, saved by its own editor; its
    // record.
    std::uint32_t addRemittance() {
        VEREMESAS window(nullptr, 0, NewRemittance{"REMESA MARZO", day(10), "4310000", 0, day(30)});
        window.SETUP(109);
        window.datos()->addDueDates({1});
        window.COMANDO(ui::Cmd::Accept);
        EXPECT_GT(window.NUEVORECNO, 0);
        return static_cast<std::uint32_t>(window.NUEVORECNO);
    }

    const bool application_ = (test::ensureQtApplication(), true);
    test::AccountingCompany company{7};
};

TEST(TreasurySavedMeanwhile, AChangeAnotherProcessSavedStopsTheSaveAndStays) {
    using Fields = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* what;
        bool remittance;
        int table;  // the table the other process writes
        // The record it writes (0 appends), from the movement's record.
        std::function<std::uint32_t(TreasuryCompany&, std::uint32_t)> record;
        std::function<Fields(TreasuryCompany&)> fields;  // the first is checked after
        const char* told;                                // what the user is told of that record
        const char* stored;  // its first field then, as another engine reads it
    };
    const auto movementNumber = [](TreasuryCompany& c) {
        return runtime::str(c.movements().NUMERO(), 10, 0);
    };
    // The record of the first row of `table` that `row` picks.
    const auto recordWhere = [](int table, std::function<bool(data::JSERVER&)> row) {
        return [table, row](TreasuryCompany& c, std::uint32_t) -> std::uint32_t {
            data::JSERVER& t = c.table<data::JSERVER>(table);
            for (t.GOTOP(); !t.EOF_(); t.SKIP())
                if (row(t)) return t.RECNO();
            ADD_FAILURE() << "no such row";
            return 0;
        };
    };
    const auto itself = [](TreasuryCompany&, std::uint32_t record) { return record; };
    const auto paymentLine = recordWhere(data::kPagos, [](data::JSERVER& t) {
        return t.FIELDGET("DIRSUBCTA").asString().starts_with("6280000");
    });
    const auto remittanceDueDate = recordWhere(
        data::kVencimientos, [](data::JSERVER& t) { return t.FIELDGET("TIPO").asString() == "B"; });
    const auto fields = [](Fields f) { return [f](TreasuryCompany&) { return f; }; };
    const Case cases[] = {
        {"the movement", false, data::kMovBancos, itself, fields({{"TEXTO", "RECIBO AGUA"}}),
         "cambiado", "RECIBO AGUA"},
        {"one of its payment lines", false, data::kPagos, paymentLine,
         fields({{"DIRSUBCTA", "6290000"}}), "cambiado", "6290000"},
        {"a payment line it did not have", false, data::kPagos,
         [](TreasuryCompany&, std::uint32_t) { return 0u; },
         [movementNumber](TreasuryCompany& c) {
             return Fields{{"DIRSUBCTA", "6290000"},
                           {"BANCO", "1"},
                           {"NUMERO", movementNumber(c)},
                           {"IMPORTE", "-5"}};
         },
         "a\xF1"
         "adido",
         "6290000"},
        {"the remittance", true, data::kMovBancos, itself, fields({{"TEXTO", "REMESA ABRIL"}}),
         "cambiado", "REMESA ABRIL"},
        {"the remittance's due date", true, data::kVencimientos, remittanceDueDate,
         fields({{"FECHA", "20250405"}}), "cambiado", "2025-04-05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TreasuryCompany company;
        const std::uint32_t record = c.remittance ? company.addRemittance() : company.addMovement();
        ASSERT_GT(record, 0u);
        // The saves are over: nobody holds a record.
        for (int t : {data::kMovBancos, data::kPagos, data::kVencimientos})
            company.table<data::JSERVER>(t).UNLOCK();
        company.movements().GOTO(record);
        test::OtherUserSave other{company.table<data::JSERVER>(c.table).FILESPEC(),
                                  c.record(company, record), c.fields(company)};
        company.movements().GOTO(record);
        const std::string file = other.file.string();
        const std::size_t rowsBefore = test::dbfreadFields(file, other.fields[0].first).size();
        company.company.ui.clear();
        // Not loading what was saved; then leaving ("¿ Cancelamos ?" where
        // the editor asks it).
        company.company.ui.answerNo()
            .answer(platform::UserInterface::Answer::Yes)
            .allowUnusedAnswers();
        bool stayed = false;
        test::whenModalOf<ui::CommandDialog>([&](ui::CommandDialog& d) {
            EXPECT_EQ(test::otherUserSaves(other), "");
            d.COMANDO(ui::Cmd::Accept);
            stayed = d.isVisible();
            d.COMANDO(ui::Cmd::Cancel);
        });
        if (c.remittance) {
            REM1EDITA(nullptr, record);
        } else {
            editMovement(nullptr, treasuryEntity(1), record, "CAJA RURAL");
        }
        EXPECT_TRUE(stayed) << "the editor stays open on what was typed";
        EXPECT_TRUE(test::toldSavedMeanwhile(company.company.ui.texts(What::Ask), c.told));
        // What the other process saved stands, as another engine reads it.
        const std::vector<std::string> now = test::dbfreadFields(file, other.fields[0].first);
        const std::uint32_t written = other.record ? other.record : rowsBefore + 1;
        EXPECT_EQ(now.size() >= written ? now[written - 1] : "(none)", c.stored);
    }
}

}  // namespace
}  // namespace vyr::treasury
