#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounting/references.h"
#include "accounting_company.h"
#include "bank_rows.h"
#include "core/globals.h"
#include "data/fbancos.h"
#include "data/fetidat.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "held_record.h"
#include "invoicing/additional_information.h"
#include "invoicing/attachments.h"
#include "invoicing/invoice_deletion.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "treasury/bank_movement_editing.h"
#include "treasury/bank_movements.h"
#include "treasury/remittances.h"
#include "treasury/treasury_days.h"
#include "treasury/treasury_services.h"

namespace vyr::treasury {
namespace {

namespace fs = std::filesystem;
using vyr::test::day;
using What = test::ScriptedUserInterface::What;

// A company with bank 1 on 5720001 and movement 1 of 50.00 to 6290000 saved
// with its pages as the editors keep them: information value "A" "OBRA
// NORTE", the attached file "contrato.pdf" and references 1 and 2. The
// deletion of a movement removes its information through the invoicing
// subsystem, as the program installs it.
class MovementPages : public ::testing::Test {
protected:
    MovementPages()
        : previousRoot_(core::CARPETARAIZ),
          previousCommon_(core::CARPETACOMUN),
          previousCompany_(settings::companySettings().NUMEMPRESA) {
        core::CARPETARAIZ = company.root.path().string() + "/";
        fs::create_directories(company.root.path() / "Comun");
        core::CARPETACOMUN = (company.root.path() / "Comun").string() + "/";
        settings::companySettings().NUMEMPRESA = 1;
        installTreasury();
        movementDeletionServices().additionalInformation = [](double number) {
            return invoicing::BORRAINFOADICIONAL("B", number);
        };
        test::addBank(*company.registry.N<data::FBANCOS>(data::kBancos), 1, "CAJA RURAL",
                      "5720001");
        fs::create_directories(company.root.path() / "docs");
        std::ofstream(company.root.path() / "docs" / "contrato.pdf") << "contrato";
        attached_ = std::make_shared<invoicing::CLJUSTIFICANTES>("B", 0);
        EXPECT_TRUE(attached_->NUEVO((company.root.path() / "docs" / "contrato.pdf").string()));
        file_ = invoicing::attachmentFolder() / attached_->names().front();
        MovementSave s = movement("MOVIMIENTO");
        s.references = std::vector<int>{1, 2};
        s.writePages = pages("OBRA NORTE", attached_);
        number_ = GRABAMOVBANCO(s);
        EXPECT_EQ(number_, 1);
        // The save empties the list; the editor reads the movement again.
        attached_->LEEDATOS(number_);
        stored_ = rows();
        company.ui.clear();
    }
    ~MovementPages() override {
        movementDeletionServices() = {};
        core::CARPETARAIZ = previousRoot_;
        core::CARPETACOMUN = previousCommon_;
        settings::companySettings().NUMEMPRESA = previousCompany_;
    }

    MovementSave movement(const std::string& text, double number = 0) {
        MovementSave s;
        s.entity = treasuryEntity(1);
        s.number = number;
        s.date = day(2);
        s.oldDate = number > 0 ? day(2) : runtime::Date();
        s.previousTotal = number > 0 ? 50 : 0;
        s.text = text;
        PaymentLine line;
        line.IMPORTE = 50;
        line.DIRSUBCTA = "6290000";
        s.lines = {line};
        return s;
    }

    // The pages as the movement editor writes them: the information value
    // and the attachment list, emptied in memory once the save is kept.
    static std::function<bool(double)> pages(const std::string& value,
                                             std::shared_ptr<invoicing::CLJUSTIFICANTES> attached) {
        return [value, attached](double number) {
            if (!invoicing::CLINFOADICIONAL("B", 0).GRABADLV(number, "IAA", value)) return false;
            if (!attached->writeList(number)) return false;
            data::whenSaveKept([attached] { attached->saveKept(); });
            return true;
        };
    }

    data::JSERVER& table(int number) { return *company.registry.N<data::JSERVER>(number); }
    fs::path fileOf(int number) { return table(number).FILESPEC(); }

    // Record `record` of table `number` held by another user; this one's
    // own locks on the table let go first.
    std::unique_ptr<test::HeldRecord> hold(int number, std::uint32_t record) {
        EXPECT_TRUE(table(number).COMMIT());
        table(number).UNLOCK();
        return std::make_unique<test::HeldRecord>(fileOf(number), record);
    }

    // What refuses a write: a record another user holds ({table, record}),
    // else a table made read-only.
    struct Refusal {
        std::function<std::pair<int, std::uint32_t>()> held;
        int readOnly = 0;
    };
    // Runs `write` with `refusal` in place, then takes it away: the answer
    // of `write`.
    bool refused(const Refusal& refusal, const std::function<bool()>& write) {
        std::unique_ptr<test::HeldRecord> other;
        if (refusal.held) {
            const auto [number, record] = refusal.held();
            EXPECT_GT(record, 0u);
            other = hold(number, record);
            EXPECT_TRUE(other->held());
        }
        if (refusal.readOnly) table(refusal.readOnly).SOLOLECTURA(true);
        const bool written = write();
        other.reset();
        if (refusal.readOnly) table(refusal.readOnly).SOLOLECTURA(false);
        return written;
    }

    // The record of EtiDat holding key `key` of movement 1.
    std::uint32_t informationRecord(const std::string& key) {
        data::JSERVER& values = table(data::kDatosInformacion);
        for (std::uint32_t r = 1; r <= values.RECCOUNT(); ++r) {
            values.GOTO(r);
            if (!values.DELETED() && values.FIELDGET("NUMERO").asNumber() == number_ &&
                runtime::rtrim(values.FIELDGET("CLAVE").asString()) == key)
                return r;
        }
        return 0;
    }
    // The first live record of table `number` whose field `field` is
    // `value` (a number).
    std::uint32_t recordWhere(int number, const char* field, double value) {
        data::JSERVER& t = table(number);
        for (std::uint32_t r = 1; r <= t.RECCOUNT(); ++r) {
            t.GOTO(r);
            if (!t.DELETED() && t.FIELDGET(field).asNumber() == value) return r;
        }
        return 0;
    }

    // What the tables hold, read by the independent reader: the movements,
    // their payment lines, the journal, the information values and lists,
    // the references; and whether the attached file is there.
    struct Stored {
        std::vector<std::string> movements, lines, journal, information, references;
        bool file = false;
        bool operator==(const Stored&) const = default;
    };
    Stored rows() {
        Stored s;
        s.movements = test::dbfreadFields(fileOf(data::kMovBancos), "NUMERO,TEXTO,TOTAL,SALDONUE");
        s.lines = test::dbfreadFields(fileOf(data::kPagos), "BANCO,NUMERO,IMPORTE,DIRSUBCTA");
        s.journal = test::dbfreadFields(fileOf(data::kDiario), "TIPO,NUMERO,CUENTA,IMPORTE");
        s.information =
            test::dbfreadFields(fileOf(data::kDatosInformacion), "TIPO,NUMERO,CLAVE,TEXTO");
        s.references =
            test::dbfreadFields(fileOf(data::kReferenciasAsignadas), "TIPO,NUMERO,TPNUMERO");
        s.file = fs::exists(file_);
        return s;
    }

    test::AccountingCompany company{7};
    std::shared_ptr<invoicing::CLJUSTIFICANTES> attached_;
    fs::path file_;
    double number_ = 0;
    Stored stored_;

private:
    std::string previousRoot_;
    std::string previousCommon_;
    std::uint32_t previousCompany_;
};

TEST_F(MovementPages, TheSavedMovementHoldsItsPages) {
    EXPECT_EQ(stored_.movements, std::vector<std::string>{"1|MOVIMIENTO|50|50"});
    ASSERT_EQ(stored_.information.size(), 2u);
    EXPECT_EQ(stored_.information[0], "B|1|A|OBRA NORTE");
    EXPECT_EQ(stored_.information[1].substr(0, 6), "B|1|?|");
    EXPECT_EQ(stored_.references.size(), 2u);
    EXPECT_TRUE(stored_.file);
}

// Taking an attachment off asks about it by the name it is stored under; a
// "No" keeps it on the list.
TEST_F(MovementPages, TakingAnAttachmentOffAsksByItsStoredName) {
    ASSERT_EQ(attached_->names(), std::vector<std::string>{"001_B_00001_contrato.pdf"});
    company.ui.answerNo();
    EXPECT_FALSE(attached_->BORRA(1));
    const std::vector<std::string> asked = company.ui.texts(What::Ask);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], runtime::w1252(
                            "¿ Borramos de la lista el justificante : 001_B_00001_contrato.pdf ?"));
    EXPECT_EQ(attached_->names().size(), 1u);
}

// A second user holding a row the save must rewrite, or a table it writes
// that is read-only, refuses the save of movement 1 changed (its text, its
// information, its attachment taken off, a reference less), or of a new
// movement with pages: the user is told, and nothing of the save is kept.
TEST_F(MovementPages, ARefusedPageLeavesNothingOfTheSave) {
    struct Case {
        const char* name;
        bool existing;
        Refusal refusal;
    };
    const Case cases[] = {
        {"its information row held by another user", true, {[&] {
             return std::pair{data::kDatosInformacion, informationRecord("A")};
         }}},
        {"its attachment list's row held by another user", true, {[&] {
             return std::pair{data::kDatosInformacion, informationRecord("?")};
         }}},
        {"the information table read-only", true, {nullptr, data::kDatosInformacion}},
        {"a new movement with the information table read-only",
         false,
         {nullptr, data::kDatosInformacion}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A list without the attachment, as "Borrar" leaves it.
        auto removing = std::make_shared<invoicing::CLJUSTIFICANTES>("B", 0);
        MovementSave s = movement("CAMBIADO", c.existing ? number_ : 0);
        s.references = std::vector<int>{1};
        s.writePages = pages(c.existing ? "OBRA SUR" : "OTRA", c.existing ? removing : attached_);
        EXPECT_FALSE(refused(c.refusal, [&] { return GRABAMOVBANCO(s) > 0; }));
        EXPECT_FALSE(company.ui.texts(What::Message).empty()) << "the user is told";
        company.ui.clear();
        EXPECT_FALSE(data::saveMarkLeft());
        EXPECT_EQ(rows(), stored_);
    }
}

// The editing refused the same way stays on the movement with what the
// user typed, and the next save, once the row is free, writes it whole.
TEST_F(MovementPages, TheEditingKeepsWhatWasTypedAndSavesItOnceFree) {
    auto& movements = *company.registry.N<data::FMOVBANCOS>(data::kMovBancos);
    movements.SETORDER(1);
    ASSERT_TRUE(movements.SEEK(runtime::Value(number_)));
    MovementEditing editing(treasuryEntity(1), movements.RECNO());
    editing.text = "CAMBIADO";
    const auto writePages = pages("OBRA SUR", attached_);
    const Refusal heldValue{[&] {
        return std::pair{data::kDatosInformacion, informationRecord("A")};
    }};
    EXPECT_FALSE(refused(heldValue, [&] { return editing.save({}, writePages); }));
    EXPECT_EQ(rows(), stored_);
    EXPECT_EQ(editing.number(), number_);
    EXPECT_EQ(editing.text, "CAMBIADO");
    company.ui.clear();
    ASSERT_TRUE(editing.save({}, writePages));
    const Stored now = rows();
    EXPECT_EQ(now.movements, std::vector<std::string>{"1|CAMBIADO|50|50"});
    EXPECT_EQ(now.information[0], "B|1|A|OBRA SUR");
}

// A deletion refused after the information and its list were deleted (a
// reference row another user holds, the movements table read-only) puts
// them back and keeps the attached file; a deletion kept removes the file.
TEST_F(MovementPages, AttachedFilesGoOnlyWithADeletionKept) {
    struct Case {
        const char* name;
        Refusal refusal;
    };
    const Case cases[] = {
        {"a reference row held by another user", {[&] {
             return std::pair{data::kReferenciasAsignadas,
                              recordWhere(data::kReferenciasAsignadas, "TPNUMERO", number_)};
         }}},
        {"the movements table read-only", {nullptr, data::kMovBancos}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(refused(c.refusal, [&] { return BORRA1REGISTROMB(number_, true, true); }));
        EXPECT_FALSE(company.ui.texts(What::Message).empty()) << "the user is told";
        company.ui.clear();
        EXPECT_EQ(rows(), stored_);
    }
    EXPECT_TRUE(BORRA1REGISTROMB(number_, true, true));
    const Stored now = rows();
    EXPECT_TRUE(now.movements.empty());
    EXPECT_TRUE(now.information.empty());
    EXPECT_TRUE(now.references.empty());
    EXPECT_FALSE(now.file);
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

// A due date another user holds refuses the movement or remittance that
// would change what is pending of it: the user is told which record, and
// nothing is kept (before, the field put there threw once its wait ran out,
// and the program closed on an error report).
TEST_F(MovementPages, ADueDateAnotherUserHoldsRefusesTheSaveTold) {
    auto& dueDates = *company.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    ASSERT_TRUE(dueDates.APPEND());
    dueDates.NUMERO(7);
    dueDates.TIPO("E");
    dueDates.TPNUMERO(3);
    dueDates.FECHA(day(1));
    dueDates.IMPORTE(300);
    dueDates.PENDIENTE(300);
    dueDates.CUENTA("4300001");
    ASSERT_TRUE(dueDates.COMMIT());
    const std::uint32_t record = dueDates.RECNO();
    const std::vector<std::string> pending =
        test::dbfreadFields(fileOf(data::kVencimientos), "NUMERO,PENDIENTE");
    stored_ = rows();
    struct Case {
        const char* name;
        std::function<bool()> save;
    };
    const Case cases[] = {
        {"a movement collecting it",
         [&] {
             MovementSave s = movement("COBRO");
             s.lines.front().VTO = 7;
             s.lines.front().IMPORTE = 300;
             s.lines.front().DIRSUBCTA.clear();
             return GRABAMOVBANCO(s) > 0;
         }},
        {"a remittance collecting it",
         [&] {
             Remittance remittance;
             remittance.start({"REMESA", day(10), "4310000", 0, {}});
             EXPECT_TRUE(remittance.addDueDates({7}).empty());
             return remittance.save() > 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Refusal held{[&] { return std::pair{data::kVencimientos, record}; }};
        EXPECT_FALSE(refused(held, c.save));
        const std::vector<std::string> told = company.ui.texts(What::Message);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find("en uso por otro usuario"), std::string::npos) << told[0];
        company.ui.clear();
        EXPECT_EQ(rows(), stored_);
        EXPECT_EQ(test::dbfreadFields(fileOf(data::kVencimientos), "NUMERO,PENDIENTE"), pending);
    }
}

}  // namespace
}  // namespace vyr::treasury
