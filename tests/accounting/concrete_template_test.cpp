/*
 * Checks how a template of text lines turns into a dated, titled and balanced movement. The amount
 * arithmetic is tried first on plain values. PLCONCRETA::LEE is then driven through a fixture that
 * installs itself as the dialogs, hands out prepared answers and records what it was asked. The
 * last test takes finished amounts on to lines with due dates. The dialog pointer and the settings
 * are shared by the whole program, so the fixture puts back the pointer and SIEXTPLANTINI after
 * each test.
 */
#include "accounting/concrete_template.h"

#include <gtest/gtest.h>

#include <deque>

#include "accounting/due_date_services.h"
#include "data/fcuentas.h"
#include "data/table_orders.h"
#include "journal_fixture.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {
namespace {

using test::ymd;

// The third column is the side. D and H lines have their amount typed, while the C line gets both
// its side and its amount from the others. The blank amount of VENTAS has to be typed.
const std::vector<LineaPlantilla> kThreeLines = {
    {"4300001", "CLIENTE", "D", "100", ""},
    {"7000000", "VENTAS", "H", "", ""},
    {"5720000", "BANCO", "C", "", ""},
};

TEST(ConcreteTemplateAmounts, TheBalancingLineTakesWhatTheOthersLeave) {
    const std::vector<FilaImporte> rows = FILASIMPORTES(kThreeLines);
    // Two rows for three lines: the C line is not asked for, so row indexes and template line
    // indexes can differ.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0].importe, 100);
    EXPECT_EQ(rows[1].cuenta, "7000000");

    struct Case {
        double first, second;
        std::string side;
        double amount;
    };
    // 100 on D against 60 on H leaves 40 for H; 100 against 130 leaves 30 for D. Equal amounts
    // still give a third line, with 0 on H.
    for (const Case& c : {Case{100, 60, "H", 40}, Case{100, 130, "D", 30}, Case{50, 50, "H", 0}}) {
        std::vector<FilaImporte> typed = rows;
        typed[0].importe = c.first;
        typed[1].importe = c.second;
        const std::vector<LineaConcreta> lines = CUADRAPLANTILLA(kThreeLines, typed);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].dh, "D");
        EXPECT_DOUBLE_EQ(lines[1].importe, c.second);
        EXPECT_EQ(lines[2].dh, c.side) << c.first << " " << c.second;
        EXPECT_DOUBLE_EQ(lines[2].importe, c.amount);
    }
}

TEST(ConcreteTemplateAmounts, SharesGiveTheRemainderToTheLastOne) {
    // 100 / 3 rounds to 33.33 and the last share is 100 - 66.66 = 33.34, so the shares add up to
    // the amount. The vectors are compared exactly, so a share must be the rounded double itself
    // and not the near miss a bare subtraction can give.
    EXPECT_EQ(REPARTEIMPORTE(100, 3, 2), (std::vector<double>{33.33, 33.33, 33.34}));
    EXPECT_EQ(REPARTEIMPORTE(-100, 3, 2), (std::vector<double>{-33.33, -33.33, -33.34}));
    EXPECT_EQ(REPARTEIMPORTE(10, 1, 2), (std::vector<double>{10}));
    // Zero shares give an empty list instead of a division by zero.
    EXPECT_TRUE(REPARTEIMPORTE(10, 0, 2).empty());
}

class ConcreteTemplateTest : public ::testing::Test, public NewExtraDialogs {
protected:
    void SetUp() override {
        f.addAccount("4300001", "CLIENTE UNO");
        f.addAccount("7000000", "VENTAS");
        f.addAccount("5720000", "BANCO");
        // The fixture is its own dialog object, so the pointer has to go back in TearDown, before
        // the object is destroyed.
        previous_ = installNewExtraDialogs(this);
        savedSetting_ = settings::programSettings().SIEXTPLANTINI;
        settings::programSettings().SIEXTPLANTINI = true;
        settings::companySettings().DECIMALES = 2;
    }
    void TearDown() override {
        installNewExtraDialogs(previous_);
        settings::programSettings().SIEXTPLANTINI = savedSetting_;
    }

    std::optional<Eleccion> chooseDateAndTemplate(platform::WindowHandle,
                                                  runtime::Date fecha) override {
        // Recorded before the answer is looked up, so a question that ends in a cancel counts too.
        proposed.push_back(fecha);
        // An empty queue acts as the user cancelling, which also ends a LEE that asks again.
        if (choices.empty()) return std::nullopt;
        auto c = choices.front();
        choices.pop_front();
        return c;
    }
    std::optional<std::vector<LineaConcreta>> askAmounts(
        platform::WindowHandle, const std::string& caption,
        const std::vector<LineaPlantilla>& lines) override {
        captions.push_back(caption);
        if (!amounts) return std::nullopt;
        // The real row and balancing functions run here; just the typing is replaced. Rows beyond
        // the given amounts keep what the template proposed.
        std::vector<FilaImporte> rows = FILASIMPORTES(lines);
        for (std::size_t i = 0; i < rows.size() && i < amounts->size(); ++i)
            rows[i].importe = (*amounts)[i];
        return CUADRAPLANTILLA(lines, rows);
    }

    test::JournalFixture f;
    std::deque<std::optional<Eleccion>> choices;
    // Not a queue: one set answers each call of askAmounts in a test, and unset means cancelled.
    std::optional<std::vector<double>> amounts;
    std::vector<runtime::Date> proposed;
    std::vector<std::string> captions;

private:
    NewExtraDialogs* previous_ = nullptr;
    bool savedSetting_ = true;
};

TEST_F(ConcreteTemplateTest, WithTheSettingOffNothingIsAsked) {
    settings::programSettings().SIEXTPLANTINI = false;
    PLCONCRETA concrete(nullptr, ymd(2024, 3, 15));
    EXPECT_TRUE(concrete.LEE());
    EXPECT_EQ(concrete.FECHA, ymd(2024, 3, 15));
    EXPECT_TRUE(concrete.TITULO.empty());
    EXPECT_TRUE(concrete.APUNTES.empty());
    EXPECT_TRUE(proposed.empty());
}

TEST_F(ConcreteTemplateTest, NoTemplateOrCancel) {
    // A date without a template is a valid answer: LEE succeeds with the new date and leaves title
    // and lines empty.
    choices.push_back(Eleccion{ymd(2024, 4, 1), std::nullopt});
    PLCONCRETA plain(nullptr, ymd(2024, 3, 15));
    EXPECT_TRUE(plain.LEE());
    EXPECT_EQ(plain.FECHA, ymd(2024, 4, 1));
    EXPECT_TRUE(plain.TITULO.empty());
    EXPECT_TRUE(plain.APUNTES.empty());

    // The queue is empty by now, so the first dialog cancels.
    PLCONCRETA cancelled(nullptr, ymd(2024, 3, 15));
    EXPECT_FALSE(cancelled.LEE());

    // The choice is accepted, but amounts is unset, so the second dialog cancels.
    choices.push_back(
        Eleccion{ymd(2024, 4, 1), PlantillaExtra{1, "X", APUNTES2CONTENIDO(kThreeLines)}});
    PLCONCRETA amountsCancelled(nullptr, ymd(2024, 3, 15));
    EXPECT_FALSE(amountsCancelled.LEE());
}

TEST_F(ConcreteTemplateTest, ATemplateBecomesTitledBalancedLines) {
    choices.push_back(Eleccion{ymd(2024, 3, 15), PlantillaExtra{1, "COBRO {mes}/{a\xF1o}",
                                                                APUNTES2CONTENIDO(kThreeLines)}});
    amounts = std::vector<double>{100, 130};
    PLCONCRETA concrete(nullptr, ymd(2024, 1, 1));
    ASSERT_TRUE(concrete.LEE());
    // The groups are evaluated at the chosen date, 15 March 2024, not at the 1 January given to
    // the constructor.
    EXPECT_EQ(concrete.TITULO, "COBRO 3/2024");
    EXPECT_EQ(captions,
              std::vector<std::string>{"Indica los importes del asiento de : COBRO 3/2024"});
    ASSERT_EQ(concrete.APUNTES.size(), 3u);
    EXPECT_EQ(concrete.APUNTES[0].dh, "D");
    EXPECT_EQ(concrete.APUNTES[1].dh, "H");
    EXPECT_DOUBLE_EQ(concrete.APUNTES[1].importe, 130);
    EXPECT_EQ(concrete.APUNTES[2].cuenta, "5720000");
    // 130 on H less 100 on D leaves 30 for the bank, on D.
    EXPECT_EQ(concrete.APUNTES[2].dh, "D");
    EXPECT_DOUBLE_EQ(concrete.APUNTES[2].importe, 30);
    for (const LineaExtra& l : concrete.APUNTES) {
        EXPECT_EQ(l.numero, 0);
        EXPECT_EQ(l.vencimientos.kind(), "X");
    }
}

TEST_F(ConcreteTemplateTest, EveryGroupOfTheConceptIsEvaluatedAtTheMovementsDate) {
    // In March mes*2 gives 6, and the year less one is 2023. Text that is no expression comes out
    // as written, an empty group leaves its opening brace, and a brace that is not closed is
    // dropped.
    struct Case {
        const char* text;
        const char* titulo;
    } cases[] = {
        {"Cuota {mes*2}", "Cuota 6"},
        {"{otra cosa}", "otra cosa"},
        {"{'Recibo ' + 'nuevo'}", "Recibo nuevo"},
        {"{cmes} {a\xF1o-1}", "marzo 2023"},
        {"a{}b", "a{b"},
        {"x{mes", "xmes"},
    };
    amounts = std::vector<double>{100, 130};
    for (const Case& c : cases) {
        choices.push_back(
            Eleccion{ymd(2024, 3, 5), PlantillaExtra{1, c.text, APUNTES2CONTENIDO(kThreeLines)}});
        PLCONCRETA concrete(nullptr, ymd(2024, 1, 1));
        ASSERT_TRUE(concrete.LEE()) << c.text;
        EXPECT_EQ(concrete.TITULO, c.titulo) << c.text;
    }
}

TEST_F(ConcreteTemplateTest, AMissingAccountRefusesTheTemplateAndAsksAgain) {
    const std::vector<LineaPlantilla> missing = {{"4300009", "NADIE", "D", "5", ""}};
    choices.push_back(
        Eleccion{ymd(2024, 5, 2), PlantillaExtra{1, "MALA  ", APUNTES2CONTENIDO(missing)}});
    PLCONCRETA concrete(nullptr, ymd(2024, 1, 1));
    EXPECT_FALSE(concrete.LEE());
    // The second question proposes the date of the refused choice. It finds the queue empty and
    // cancels, which is why LEE returns false.
    EXPECT_EQ(proposed, (std::vector<runtime::Date>{ymd(2024, 1, 1), ymd(2024, 5, 2)}));
    const auto shown = f.ui.texts(test::ScriptedUserInterface::What::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(
        shown[0],
        "MALA\r\nEsta plantilla no se puede utilizar, utiliza la cuenta : 4300009 que no "
        "est\xE1 creada\r\nPara poder usarla se habr\xE1 de modificar o se deber\xE1 crear la "
        "cuenta.");
}

TEST_F(ConcreteTemplateTest, LinesFromAmounts) {
    const runtime::Date day = ymd(2024, 3, 15);
    const auto previous = dueDateServices().VTOAUTOMATICO2FECHA;
    // This replacement reads a rule as a number of days, so each part of "30,60,90" becomes the
    // base date plus that many days.
    dueDateServices().VTOAUTOMATICO2FECHA = [](const std::string& rule, runtime::Date base) {
        return base.addDays(std::stoi(rule));
    };
    // The customer is paid directly through entity 2; the sales account asks
    // for direct payment without an entity to pay through.
    data::FCUENTAS& accounts = f.accounts();
    accounts.SETORDER(data::orders::cuentas::kCuenta);
    ASSERT_TRUE(accounts.SEEK(runtime::Value("4300001")));
    accounts.PENTIDAD(2);
    accounts.PDIRECTO(true);
    accounts.PTIPO(1);
    ASSERT_TRUE(accounts.SEEK(runtime::Value("7000000")));
    accounts.PDIRECTO(true);
    const std::vector<LineaExtra> lines = APUNTESPLANTILLA(
        {
            {"4300001", "CLIENTE", "D", 100, "30,60,90"},
            {"7000000", "VENTAS", "H", 80, "30,60"},
            {"5720000", "BANCO", "D", -20, ""},
            {"5720000", "CERO", "H", 0.0004, ""},
        },
        day);
    // The service is global, so it is restored before the checks on the result, where a failed
    // ASSERT would leave the test.
    dueDateServices().VTOAUTOMATICO2FECHA = previous;
    // Four lines go in and three come out: 0.0004 comes to nothing and its line is dropped.
    ASSERT_EQ(lines.size(), 3u);
    const CLVTOS& debit = lines[0].vencimientos;
    ASSERT_EQ(debit.NUMVENCIMIENTOS(), 3);
    EXPECT_DOUBLE_EQ(debit.UNVTO(1).IMPORTE, 33.33);
    EXPECT_DOUBLE_EQ(debit.UNVTO(3).IMPORTE, 33.34);
    EXPECT_EQ(debit.UNVTO(2).FECHA, day.addDays(60));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(debit.UNVTO(i).SIPAGODIRECTO) << i;
        EXPECT_DOUBLE_EQ(debit.UNVTO(i).PENTIDAD, 2) << i;
        EXPECT_DOUBLE_EQ(debit.UNVTO(i).PTIPO, 1) << i;
    }
    const CLVTOS& credit = lines[1].vencimientos;
    ASSERT_EQ(credit.NUMVENCIMIENTOS(), 2);
    // Due amounts carry the sign of their side: 80 on H in two parts gives -40 each.
    EXPECT_DOUBLE_EQ(credit.UNVTO(1).IMPORTE, -40);
    EXPECT_FALSE(credit.UNVTO(1).SIPAGODIRECTO);
    // A negative amount changes side instead of keeping its sign: -20 on D becomes 20 on H.
    EXPECT_EQ(lines[2].dh, "H");
    EXPECT_DOUBLE_EQ(lines[2].importe, 20);
    EXPECT_EQ(lines[2].vencimientos.NUMVENCIMIENTOS(), 0);
}

}  // namespace
}  // namespace vyr::accounting
