/*
 * Checks the list of entry templates, CTAPLANTILLASCONTROL, against real files in a temporary
 * company. A test writes the company's own templates to one file and, when it needs them, the
 * models to another, builds a list from both, calls one operation and compares the list and the
 * bytes of the saved file. The dialogs are replaced by FakeDialogs and the questions, menus and
 * messages by the scripted interface, so the answers must be set before the call that uses them.
 * Positions are 1-based throughout, with own templates first and models after them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "accounting/entry_template_list.h"
#include "accounting/template_dialogs.h"
#include "accounting_company.h"
#include "core/globals.h"
#include "open_company.h"
#include "runtime/codepage.h"
#include "support/files.h"
#include "support/scripted_user_interface.h"

namespace vyr::accounting {
namespace {

namespace fs = std::filesystem;
using runtime::Date;
using test::ScriptedUserInterface;

// Dialogs that answer as the test says and record how they were called.
class FakeDialogs : public TemplateDialogs {
public:
    // The fake puts itself in place of whatever dialogs were installed and keeps the earlier
    // pointer, which the destructor installs again. Without that, later code would be left calling
    // a destroyed object.
    FakeDialogs() { previous_ = installTemplateDialogs(this); }
    ~FakeDialogs() override { installTemplateDialogs(previous_); }

    bool editTemplate(platform::WindowHandle, CTAPLANTILLAS& plantilla, bool running, Date fecha,
                      bool pagos) override {
        ++edits;
        lastRunning = running;
        lastDate = fecha;
        lastPayments = pagos;
        // With no edit function set the answer is false, the same as a cancelled dialog. The test
        // on edit also matters because calling an empty std::function throws.
        return edit && edit(plantilla);
    }
    std::optional<std::vector<long>> orderTemplates(
        platform::WindowHandle, const std::vector<std::string>& conceptos) override {
        ++orders;
        // The field is shared with chooseTemplates, so it holds only what the latest of the two
        // calls was offered.
        offered = conceptos;
        return order;
    }
    std::vector<long> chooseTemplates(platform::WindowHandle,
                                      const std::vector<std::string>& conceptos) override {
        offered = conceptos;
        return chosen;
    }

    std::function<bool(CTAPLANTILLAS&)> edit;
    // An empty optional stands for a cancelled ordering. Otherwise the values are the old 1-based
    // positions in their new order.
    std::optional<std::vector<long>> order;
    std::vector<long> chosen;
    std::vector<std::string> offered;
    int edits = 0;
    int orders = 0;
    bool lastRunning = false;
    Date lastDate;
    bool lastPayments = false;

private:
    TemplateDialogs* previous_ = nullptr;
};

// Own templates live in the company's folder and models in the root above it, so a test can fill
// either file alone. The lists are built inside the tests, because the constructor reads the files
// and they must be written first.
class TemplateListTest : public ::testing::Test {
protected:
    fs::path file() const { return company_.folder() / "PLA_BAN.DAT"; }
    fs::path models() const { return company_.root.path() / "PlCierre.dat"; }
    void write(const fs::path& path, const std::string& text) { test::writeFile(path, text); }
    // Sums up the list in one string, each concept followed by ";" and models marked "*", so that
    // "A;M*;" is an own template A before a model M.
    std::string concepts(const CTAPLANTILLASCONTROL& list) const {
        std::string out;
        for (long i = 1; i <= list.size(); ++i)
            out += list.PLANTILLA(i)->CCONCEPTO + (list.SIMODELO(i) ? "*" : "") + ";";
        return out;
    }

    test::AccountingCompany company_;
    // Members are built in this order and destroyed in reverse: the company must exist before it
    // is opened, and the fake dialogs go first at the end.
    test::OpenCompany open_{company_};
    ScriptedUserInterface& ui_ = company_.ui;
    FakeDialogs dialogs_;
};

TEST_F(TemplateListTest, ReadsTheFileByItsRules) {
    // One text holds many cases: only the first "=" separates key from value, "SI" counts despite
    // trailing spaces, lines may end in CRLF or LF alone, and the last needs no ending. The blank
    // line, the unknown keys X and DX and the line without "=" change nothing.
    write(file(),
          "D=Alquiler=local\r\nC=62100\r\nI=12.5\r\nP=SI  \r\n\r\nX=nada\r\nsin igual\r\n"
          "DX=otra\r\nU=57\nD=Vacia\r\nC=4300001\nI=-3\nP=NO");
    CTAPLANTILLASCONTROL list("PLA_BAN.DAT", "");
    EXPECT_EQ(list.CFICHERO, company_.folder().string() + "/PLA_BAN.DAT");
    ASSERT_EQ(list.size(), 2);
    const CTAPLANTILLAS& first = *list.PLANTILLA(1);
    EXPECT_EQ(first.CCONCEPTO, "Alquiler=local");
    ASSERT_EQ(first.NAPUNTES(), 1u);
    EXPECT_EQ(first.AAPUNTES[0].CUENTA, "62100");
    EXPECT_DOUBLE_EQ(first.AAPUNTES[0].IMPORTE, 12.5);
    EXPECT_TRUE(first.AAPUNTES[0].SIHABER);
    EXPECT_EQ(first.CCUADRE, "57000");  // normalised to the five digits
    const CTAPLANTILLAS& second = *list.PLANTILLA(2);
    ASSERT_EQ(second.NAPUNTES(), 1u);
    EXPECT_EQ(second.AAPUNTES[0].CUENTA, "4300001");  // stored as written
    EXPECT_DOUBLE_EQ(second.AAPUNTES[0].IMPORTE, -3);
    EXPECT_FALSE(second.AAPUNTES[0].SIHABER);
    EXPECT_TRUE(ui_.events().empty());
}

TEST_F(TemplateListTest, TemplateWithoutLinesAndMissingFiles) {
    write(file(), "D=Uno\r\nC=1\r\nI=12.5\r\nP=SI\r\nD=Dos\r\n");
    // The models path names a file that does not exist. SIMODELOS is still true, so it tells that
    // a path was given and not that models were found.
    CTAPLANTILLASCONTROL list("PLA_BAN.DAT", (company_.root.path() / "falta.dat").string());
    EXPECT_TRUE(list.SIMODELOS);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.PLANTILLA(2)->NAPUNTES(), 0u);
    CTAPLANTILLASCONTROL none("NADA.DAT", "");
    EXPECT_EQ(none.size(), 0);
    EXPECT_FALSE(none.SIMODELOS);
}

TEST_F(TemplateListTest, LinesWithoutATemplateAreSkippedSilently) {
    // The first three lines come before any D, so they are dropped: the U leaves CCUADRE empty and
    // the C adds no line to "Buena".
    write(file(), "C=43000\r\nI=5\r\nU=57\r\nD=Buena\r\nP=SI\r\nC=57000\r\nI=7\r\n");
    CTAPLANTILLASCONTROL list("PLA_BAN.DAT", "");
    ASSERT_EQ(list.size(), 1);
    const CTAPLANTILLAS& only = *list.PLANTILLA(1);
    EXPECT_EQ(only.CCUADRE, "");
    ASSERT_EQ(only.NAPUNTES(), 1u);
    EXPECT_FALSE(only.AAPUNTES[0].SIHABER);  // the P before the first C went nowhere
    EXPECT_DOUBLE_EQ(only.AAPUNTES[0].IMPORTE, 7);
    EXPECT_TRUE(ui_.events().empty());
}

TEST_F(TemplateListTest, SavingWritesOnlyOwnTemplatesAndReadsBackTheSame) {
    write(models(), "D=Cierre modelo\r\nC=12900\r\nI=0\r\nP=NO\r\n");
    CTAPLANTILLASCONTROL list("PLA_BAN.DAT", models().string());
    CTAPLANTILLAS own("Cobro", false);
    // The account is padded to five digits, 572 becoming 57200 in the file. The ULTIMO setters act
    // on the line added last, so each PONCUENTANUEVA has to come before the amount and side meant
    // for it.
    own.PONCUADRE("572");
    own.PONCUENTANUEVA("43000");
    own.PONIMPORTEULTIMO(100.25);
    own.PONSIHABERULTIMO(true);
    own.PONCUENTANUEVA("62600");
    own.PONIMPORTEULTIMO(3);
    // Adding both places the template ahead of the models and writes the file at once; no separate
    // save is called.
    list.NUEVA(own);
    EXPECT_EQ(concepts(list), "Cobro;Cierre modelo*;");
    EXPECT_EQ(test::readFile(file()),
              "D=Cobro\r\nU=57200\r\nC=43000\r\nI=100.25\r\nP=SI\r\nC=62600\r\nI=3\r\nP=NO\r\n");
    // Nothing is left beside the file.
    for (const auto& entry : fs::directory_iterator(company_.folder()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();

    CTAPLANTILLASCONTROL again("PLA_BAN.DAT", "");
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again.PLANTILLA(1)->TEXTO(), list.PLANTILLA(1)->TEXTO());
    // A model gives an empty text, in keeping with a saved file that holds own templates only.
    EXPECT_EQ(list.PLANTILLA(2)->TEXTO(), "");
}

TEST_F(TemplateListTest, NoBalancingAccountWritesNoULine) {
    CTAPLANTILLAS t("Pago", false);
    // An empty balancing account stays empty instead of being padded with zeros. The new line also
    // shows its defaults, amount 0 and P=NO.
    t.PONCUADRE("");
    t.PONCUENTANUEVA("40000");
    EXPECT_EQ(t.TEXTO(), "D=Pago\r\nC=40000\r\nI=0\r\nP=NO\r\n");
}

TEST_F(TemplateListTest, RunningSetsTheOnlyLineFromTheAmount) {
    write(file(),
          "D=Una\r\nC=43000\r\nI=20\r\nP=NO\r\nD=Dos\r\nC=43000\r\nI=20\r\nP=NO\r\n"
          "C=70000\r\nI=20\r\nP=SI\r\n");
    CTAPLANTILLASCONTROL list("PLA_BAN.DAT", "");
    list.SIBANCOS = true;
    dialogs_.edit = [](CTAPLANTILLAS&) { return true; };
    const Date day = Date::fromYmd(2024, 3, 5);
    struct Case {
        long position;
        double amount;
        bool credit;
        double stored;
    };
    // The sign of the amount picks the side and its absolute value is stored: -150 gives a credit
    // of 150, and 150 a debit of 150. Zero leaves the template's own 20, and so does a template of
    // two lines, where no single line could take the amount.
    for (const Case& c : {Case{1, -150, true, 150}, Case{1, 150, false, 150}, Case{1, 0, false, 20},
                          Case{2, -150, false, 20}}) {
        SCOPED_TRACE(c.amount);
        const auto copy = list.EJECUTAR(nullptr, c.position, day, c.amount);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->AAPUNTES[0].SIHABER, c.credit);
        EXPECT_DOUBLE_EQ(copy->AAPUNTES[0].IMPORTE, c.stored);
        EXPECT_TRUE(dialogs_.lastRunning);
        EXPECT_EQ(dialogs_.lastDate, day);
        EXPECT_TRUE(dialogs_.lastPayments);
    }
    // The stored template never changes, and a cancelled run gives nothing.
    EXPECT_DOUBLE_EQ(list.PLANTILLA(1)->AAPUNTES[0].IMPORTE, 20);
    // The dialog changes the concept and then cancels. The stored "Una" survives because the
    // dialog works on a copy.
    dialogs_.edit = [](CTAPLANTILLAS& t) {
        t.CCONCEPTO = "cambiado";
        return false;
    };
    EXPECT_FALSE(list.EJECUTAR(nullptr, 1, day, 10));
    EXPECT_EQ(list.PLANTILLA(1)->CCONCEPTO, "Una");
}

TEST_F(TemplateListTest, EditingSavesNewAndChangedTemplatesButNotModels) {
    write(models(), "D=Modelo\r\n");
    CTAPLANTILLASCONTROL list("PLA_BAN.DAT", models().string());
    EXPECT_FALSE(list.EDITAR(nullptr, 1));  // the model: no dialog
    EXPECT_EQ(dialogs_.edits, 0);

    // Position 0 asks for a new template, so the dialog starts from an empty concept. It leaves
    // data in GR_DATOS on purpose, and the check after the call expects EDITAR to have cleared it.
    dialogs_.edit = [](CTAPLANTILLAS& t) {
        EXPECT_EQ(t.CCONCEPTO, "");
        t.CCONCEPTO = "Nueva";
        t.PONCUENTANUEVA("57000");
        core::GR_DATOS =
            runtime::Value(std::make_shared<runtime::Array>(runtime::Array{runtime::Value(true)}));
        return true;
    };
    EXPECT_TRUE(list.EDITAR(nullptr, 0));
    EXPECT_FALSE(core::GR_CONDATOS());
    EXPECT_EQ(concepts(list), "Nueva;Modelo*;");
    EXPECT_EQ(test::readFile(file()), "D=Nueva\r\nC=57000\r\nI=0\r\nP=NO\r\n");

    // An accepted edit of an existing position replaces that template and rewrites the file,
    // keeping the line added before.
    dialogs_.edit = [](CTAPLANTILLAS& t) {
        t.CCONCEPTO = "Cambiada";
        return true;
    };
    EXPECT_TRUE(list.EDITAR(nullptr, 1));
    EXPECT_EQ(test::readFile(file()), "D=Cambiada\r\nC=57000\r\nI=0\r\nP=NO\r\n");
    dialogs_.edit = [](CTAPLANTILLAS&) { return false; };
    EXPECT_FALSE(list.EDITAR(nullptr, 1));
    EXPECT_FALSE(dialogs_.lastRunning);
}

TEST_F(TemplateListTest, DeletingAsksForOwnTemplatesOnly) {
    write(file(), "D=A\r\nD=B\r\n");
    write(models(), "D=M\r\n");
    CTAPLANTILLASCONTROL list("PLA_BAN.DAT", models().string());
    list.BORRAR(nullptr, 3);  // the model: nothing asked
    EXPECT_EQ(list.size(), 3);
    // A "no" leaves the list as it was; the later "yes" removes row 1 and rewrites the file, so B
    // moves up to position 1.
    ui_.answerNo();
    list.BORRAR(nullptr, 1);
    EXPECT_EQ(concepts(list), "A;B;M*;");
    ui_.answerYes();
    list.BORRAR(nullptr, 1);
    EXPECT_EQ(concepts(list), "B;M*;");
    EXPECT_EQ(test::readFile(file()), "D=B\r\n");
    // The expected text is converted to Windows-1252 to match what the interface received. Two
    // questions are expected for three calls, since the model's call asks nothing.
    const std::string question = runtime::w1252("¿ Borramos esta plantilla ?");
    EXPECT_EQ(ui_.texts(ScriptedUserInterface::What::Ask),
              (std::vector<std::string>{question, question}));
}

TEST_F(TemplateListTest, DuplicatingAModelGivesAnOwnTemplateBeforeTheModels) {
    write(file(), "D=A\r\n");
    write(models(), "D=M\r\nU=129\r\nC=12900\r\nI=4\r\nP=SI\r\n");
    CTAPLANTILLASCONTROL list("PLA_BAN.DAT", models().string());
    // Position 2 is the model. Its copy counts as own, so it goes in before the models and is
    // saved, with the balancing account 129 written as 12900.
    list.DUPLICAR(2);
    EXPECT_EQ(concepts(list), "A;M;M*;");
    EXPECT_EQ(test::readFile(file()), "D=A\r\nD=M\r\nU=12900\r\nC=12900\r\nI=4\r\nP=SI\r\n");
}

TEST_F(TemplateListTest, OrderingTheOwnTemplates) {
    write(file(), "D=Sola\r\n");
    write(models(), "D=M\r\n");
    {
        CTAPLANTILLASCONTROL list("PLA_BAN.DAT", models().string());
        // One own template leaves nothing to order, and the model does not count as a second, so
        // the dialog is not opened.
        EXPECT_FALSE(list.ORDENAR(nullptr));
        EXPECT_EQ(dialogs_.orders, 0);
    }
    write(file(), "D=A\r\nD=B\r\nD=C\r\n");
    CTAPLANTILLASCONTROL list("PLA_BAN.DAT", models().string());
    dialogs_.order = std::nullopt;
    EXPECT_FALSE(list.ORDENAR(nullptr));
    EXPECT_EQ(dialogs_.offered, (std::vector<std::string>{"A", "B", "C"}));
    // Each value names the old row that comes next: 3, 1, 2 turns A, B, C into C, A, B. The model
    // is not offered and keeps its place at the end.
    dialogs_.order = std::vector<long>{3, 1, 2};
    EXPECT_TRUE(list.ORDENAR(nullptr));
    EXPECT_EQ(concepts(list), "C;A;B;M*;");
    EXPECT_EQ(test::readFile(file()), "D=C\r\nD=A\r\nD=B\r\n");
    dialogs_.order = std::vector<long>{1, 1, 2};  // not an order of the rows
    EXPECT_FALSE(list.ORDENAR(nullptr));
    EXPECT_EQ(concepts(list), "C;A;B;M*;");
}

TEST_F(TemplateListTest, ListViewRows) {
    write(file(), "D=A\r\nD=B\r\n");
    write(models(), "D=M\r\n");
    const CTAPLANTILLASCONTROL list("PLA_BAN.DAT", models().string());
    // A selection of -1 means the last row, here 3, models included.
    const TemplateListView view = list.ESCRIBELV(-1);
    ASSERT_EQ(view.columns.size(), 2u);
    EXPECT_EQ(view.columns[0].caption, "Plantilla");
    EXPECT_EQ(view.columns[0].width, 37);
    EXPECT_EQ(view.columns[1].caption, "Tipo");
    EXPECT_EQ(view.columns[1].alignment, 2);
    EXPECT_EQ(view.selected, 3);
    EXPECT_EQ(view.rows,
              (std::vector<std::vector<std::string>>{{"A", ""}, {"B", ""}, {"M", "Modelo std"}}));
    EXPECT_EQ(list.ESCRIBELV(2).selected, 2);
    // Without models the "Tipo" column is left out, and each row then has a single cell.
    const CTAPLANTILLASCONTROL plain("PLA_BAN.DAT", "");
    EXPECT_EQ(plain.ESCRIBELV(0).columns.size(), 1u);
    EXPECT_EQ(plain.ESCRIBELV(0).rows[0], std::vector<std::string>{"A"});
}

TEST_F(TemplateListTest, ImportingFromAnotherCompany) {
    open_.companyList({{1, "PROPIA"}, {2, "OTRA"}, {3, "SIN PLANTILLAS"}});
    write(file(), "D=Propia\r\n");
    // Company 3 gets a folder but no template file, which leads to the message below. Company 2's
    // file has a lower-case name, so it is found only if the case of the name is ignored.
    fs::create_directories(company_.root.path() / "VYR003");
    write(company_.root.path() / "VYR002" / "pla_ban.dat", "D=X\r\nC=1\r\nD=Y\r\nD=Z\r\n");
    CTAPLANTILLASCONTROL list("PLA_BAN.DAT", "");

    ui_.answerPopup(2);  // the open company is not offered: 1 OTRA, 2 SIN PLANTILLAS
    list.IMPORTAR(nullptr);
    EXPECT_EQ(ui_.texts(ScriptedUserInterface::What::Message),
              std::vector<std::string>{"La empresa elegida no tiene plantillas"});

    // A popup answer of 0 picks no company, and the list stays at one template.
    ui_.answerPopup(0);
    list.IMPORTAR(nullptr);
    EXPECT_EQ(list.size(), 1);

    // Chosen templates are added in the order of the choice, Z before X, after the existing ones.
    // X is saved with the defaults its file did not give, I=0 and P=NO.
    dialogs_.chosen = {3, 1};
    ui_.answerPopup(1);
    list.IMPORTAR(nullptr);
    EXPECT_EQ(dialogs_.offered, (std::vector<std::string>{"X", "Y", "Z"}));
    EXPECT_EQ(concepts(list), "Propia;Z;X;");
    EXPECT_EQ(test::readFile(file()), "D=Propia\r\nD=Z\r\nD=X\r\nC=1\r\nI=0\r\nP=NO\r\n");
}

}  // namespace
}  // namespace vyr::accounting
