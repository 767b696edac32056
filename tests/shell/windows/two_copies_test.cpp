// Two copies of the suite on one data root, both editing the same record:
// the copy that saves last never undoes what the other saved meanwhile. The
// other copy is this test program started again as a child process (its
// own opens, locks and memory) on the same copy of the sample data root; it
// opens company 1 as the main window does, edits the record in the same
// editor, changes one field and saves, then ends.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPointer>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "accounting/account_code.h"
#include "accounting/windows/vecuentas.h"
#include "administrator_accounts.h"
#include "commerce/windows/vearticulos.h"
#include "core/clred.h"
#include "data/farticulos.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "invoicing/windows/invoice_windows.h"
#include "invoicing/windows/received_invoice_windows.h"
#include "parties/windows/party_editor.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "sample_root.h"
#include "shell/company_list.h"
#include "shell/windows/main_window.h"
#include "support/child.h"
#include "support/dbfread.h"
#include "support/files.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "treasury/windows/vebancos.h"
#include "ui/windows/jddw.h"
#include "ui/windows/keldorsle.h"

namespace vyr::shell {
namespace {

namespace fs = std::filesystem;
using What = test::ScriptedUserInterface::What;

// The editors of stored records, each opened by its own opening routine as
// its list window opens it, over no owner.
const std::map<std::string, std::function<void(std::uint32_t)>>& editors() {
    static const std::map<std::string, std::function<void(std::uint32_t)>> all = {
        {"cliente",
         [](std::uint32_t r) { parties::editParty(nullptr, "C", r, {}, "Modificar cliente"); }},
        {"proveedor",
         [](std::uint32_t r) { parties::editParty(nullptr, "P", r, {}, "Modificar proveedor"); }},
        {"articulo", [](std::uint32_t r) { commerce::editItem(nullptr, r, false); }},
        {"cuenta", [](std::uint32_t r) { accounting::editAccount(nullptr, r); }},
        {"banco", [](std::uint32_t r) { treasury::editBank(nullptr, r); }},
        {"emitida", [](std::uint32_t r) { invoicing::EMI1EDITA(nullptr, r); }},
        {"recibida", [](std::uint32_t r) { invoicing::REC1EDITA(nullptr, r); }},
    };
    return all;
}

// The control `path` names in `dialog`: its name, or "PAGE/NAME" for one
// on the page of that name.
QWidget* controlOf(QWidget& dialog, const std::string& path) {
    const std::size_t slash = path.find('/');
    QWidget* within = &dialog;
    if (slash != std::string::npos)
        within = dialog.findChild<QWidget*>(QString::fromStdString(path.substr(0, slash)));
    return within ? within->findChild<QWidget*>(QString::fromStdString(path.substr(slash + 1)))
                  : nullptr;
}

// Types `text` (Windows-1252) into the control `path` names in `dialog`,
// as the user's typing leaves it; false when the dialog has no such field.
bool typeInto(QWidget& dialog, const std::string& path, const std::string& text) {
    QWidget* control = controlOf(dialog, path);
    if (auto* masked = dynamic_cast<ui::KELDORSLE*>(control)) {
        masked->TEXTVALUE(text);
        return true;
    }
    auto* plain = dynamic_cast<QPlainTextEdit*>(control);
    if (plain) plain->setPlainText(platform::toQString(text));
    return plain != nullptr;
}

// The text the control `path` names shows, without its trailing blanks.
std::string shownIn(QWidget& dialog, const std::string& path) {
    QWidget* control = controlOf(dialog, path);
    if (auto* masked = dynamic_cast<ui::KELDORSLE*>(control))
        return std::string(runtime::rtrim(masked->TEXTVALUE()));
    if (auto* plain = dynamic_cast<QPlainTextEdit*>(control))
        return platform::fromQString(plain->toPlainText());
    return {};
}

// The program's start on the data root `root` and company 1 opened as the
// main window opens it, this copy joined to the root's control table as
// user `user`.
class RunningCopy {
public:
    RunningCopy(const fs::path& root, const std::string& user) {
        test::startProgramOn(root, accounts);
        core::clred()->USUARIO.CNOMBRE = user;
        core::clred()->ABRIR();
        window = std::make_unique<SHELL>();
        window->LTERMINADO = true;
        opened = DAMEEMPRESA(1) && window->ABREEMPRESAELEGIDA();
    }
    ~RunningCopy() {
        window.reset();
        registry.CERRAR();
        settings::closeCompanySettings();
        core::endNetwork();
        core::installAccountStore(nullptr);
    }
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    test::AdministratorAccounts accounts;
    data::SERVIDORES registry;
    std::unique_ptr<SHELL> window;
    bool opened = false;
};

// The other copy, run when VYR_OTHER_COPY_EDITOR names an editor of
// editors(): on the data root VYR_OTHER_COPY_ROOT it opens that editor on
// record VYR_OTHER_COPY_RECORD, types VYR_OTHER_COPY_TEXT (Windows-1252)
// into the control VYR_OTHER_COPY_CONTROL (as typeInto names it) and
// accepts. Status 0 when the editor closed saved, 4 when the company did
// not open, 5 when the editor did not save.
int runOtherCopy(const std::string& editor) {
    const auto setting = [](const char* name) { return std::string(std::getenv(name)); };
    test::ensureQtApplication();
    test::ScriptedUserInterface ui;
    ui.allowUnusedAnswers();
    RunningCopy copy(setting("VYR_OTHER_COPY_ROOT"), "OTRA");
    if (!copy.opened) return 4;
    bool saved = false;
    test::whenModalOf<ui::CommandDialog>([&](ui::CommandDialog& dialog) {
        if (!typeInto(dialog, setting("VYR_OTHER_COPY_CONTROL"), setting("VYR_OTHER_COPY_TEXT"))) {
            dialog.COMANDO(ui::Cmd::Cancel);
            return;
        }
        dialog.COMANDO(ui::Cmd::Accept);
        saved = !dialog.isVisible() && dialog.result() == QDialog::Accepted;
    });
    editors().at(editor)(static_cast<std::uint32_t>(std::stoul(setting("VYR_OTHER_COPY_RECORD"))));
    for (const auto& event : ui.events()) std::cerr << event.text << "\n";
    return saved ? 0 : 5;
}

class OtherCopyMode : public ::testing::Environment {
public:
    void SetUp() override {
        const char* editor = std::getenv("VYR_OTHER_COPY_EDITOR");
        if (!editor) return;
        try {
            std::_Exit(runOtherCopy(editor));
        } catch (const std::exception& error) {
            std::cerr << error.what() << std::endl;
            std::_Exit(3);
        }
    }
};
[[maybe_unused]] const auto* const kOtherCopyMode =
    ::testing::AddGlobalTestEnvironment(new OtherCopyMode);

// One copy of the sample data root per test, laid out once by the suite's
// own script; this process works on it as the first copy, user "PRIMERA".
class TwoCopies : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        test::ensureQtApplication();
        sample_ = new test::TempDir;
        test::layOutSampleRoot(sample_->path() / "sample");
    }
    static void TearDownTestSuite() { delete sample_; }

    void SetUp() override { freshCopy(); }
    void TearDown() override { copy_.reset(); }

    // This copy leaves the root it worked on and opens a fresh copy of the
    // sample.
    void freshCopy() {
        copy_.reset();
        ++copies_;
        fs::copy(sample_->path() / "sample", root(), fs::copy_options::recursive);
        copy_ = std::make_unique<RunningCopy>(root(), "PRIMERA");
        ASSERT_TRUE(copy_->opened);
    }

    fs::path root() const { return dir_.path() / ("sample" + std::to_string(copies_)); }
    data::JSERVER& table(int number) { return *copy_->registry.N(number); }

    // The other copy edits `record` in `editor`, typing `text` into
    // `control`, and saves; it must end having saved.
    void otherCopySaves(const std::string& editor, std::uint32_t record, const std::string& control,
                        const std::string& text) {
        test::Child other("/proc/self/exe", {},
                          {{"VYR_OTHER_COPY_EDITOR", editor},
                           {"VYR_OTHER_COPY_RECORD", std::to_string(record)},
                           {"VYR_OTHER_COPY_CONTROL", control},
                           {"VYR_OTHER_COPY_TEXT", text},
                           {"VYR_OTHER_COPY_ROOT", root().string()}},
                          dir_.path() / "otra.stderr");
        ASSERT_TRUE(other.started());
        ASSERT_EQ(other.wait(std::chrono::seconds(60)), 0)
            << test::readFile(dir_.path() / "otra.stderr");
    }

    // Record `record` of table `tableNumber` as the independent reader
    // reads it: the fields named (comma-separated) joined by "|" (the tables
    // edited here hold no deleted record before it).
    std::string stored(int tableNumber, std::uint32_t record, const std::string& fields) {
        const std::vector<std::string> rows =
            test::dbfreadFields(table(tableNumber).FILESPEC(), fields);
        return record <= rows.size() ? rows[record - 1] : std::string();
    }

    test::TempDir dir_;
    int copies_ = 0;
    test::ScriptedUserInterface ui;
    std::unique_ptr<RunningCopy> copy_;
    static test::TempDir* sample_;
};

test::TempDir* TwoCopies::sample_ = nullptr;

// The first copy's editor is open on a record when the other copy saves a
// change to one field of it; the first copy then changes another field (or
// none) and saves. Its save is refused and writes nothing, the user is told
// which field another user changed and chooses to load what was saved: the
// editor opens again showing the other copy's change, and the first copy's
// change, typed again, is saved beside it.
TEST_F(TwoCopies, EachEditorLoadsWhatTheOtherCopySavedInsteadOfUndoingIt) {
    struct Case {
        const char* editor;
        int table;
        const char* otherControl;
        std::string otherText;
        const char* otherField;
        const char* ownControl;  // "" when the first copy changes nothing
        std::string ownText;
        const char* ownField;
    };
    const Case cases[] = {
        // The customer's address and notes ("Observaciones"), the town typed
        // by the first copy.
        {"cliente", data::kClientes, "DOMICILIO", "Calle Nueva 2", "DOMICILIO", "", "", ""},
        {"cliente", data::kClientes, "NOTAS", "Llamar antes de ir", "NOTAS", "LOCALIDAD",
         "Logro\xF1o", "LOCALIDAD"},
        {"proveedor", data::kProveedores, "DOMICILIO", "Pol\xEDgono Sur 4", "DOMICILIO",
         "LOCALIDAD", "Haro", "LOCALIDAD"},
        {"articulo", data::kArticulos, "ODCNOMBRE", "Mesa de roble macizo", "NOMBRE",
         "ODCUBICACION", "A-12", "UBICACION"},
        // The account's title and the bank's name and branch are kept in
        // capitals, as their fields show them.
        {"cuenta", data::kCuentas, "TEXTO",
         "BANCO CANT\xC1"
         "BRICO NORTE, C/C",
         "TEXTO", "", "", ""},
        {"banco", data::kBancos, "NOMBRE",
         "BANCO CANT\xC1"
         "BRICO NORTE",
         "NOMBRE", "SUCURSAL", "OFICINA 0231", "SUCURSAL"},
        {"emitida", data::kEmitidas, "TE_DATOS/NOTAS", "Entregar en el muelle 3", "NOTAS", "", "",
         ""},
        {"recibida", data::kRecibidas, "TR_DATOS/NOTAS", "Revisada por Contabilidad", "NOTAS", "",
         "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editor + std::string(" ") + c.otherField);
        freshCopy();
        std::uint32_t record = 1;
        if (c.table == data::kArticulos) {
            auto& items = *copy_->registry.N<data::FARTICULOS>(data::kArticulos);
            ASSERT_TRUE(items.APPEND());
            items.NUMERO(1);
            items.CODIGO("MESA01");
            items.NOMBRE("Mesa de roble");
            ASSERT_TRUE(items.COMMIT());
            items.UNLOCK();
        }
        if (c.table == data::kCuentas) {
            const runtime::Array account = accounting::LEECUENTA("5720001");
            ASSERT_FALSE(account.empty());
            record = static_cast<std::uint32_t>(account[0].asNumber());
        }
        const std::string fields =
            std::string(c.otherField) + (*c.ownField ? std::string(",") + c.ownField : "");
        const std::string before = stored(c.table, record, fields);
        ui.clear();
        ui.answerYes();  // load what the other copy saved
        // What the two openings of the editor saw, kept beyond this case for
        // a driver that would outlive it.
        struct Seen {
            bool open = true;  // the case still runs
            int shown = 0;
            QPointer<QWidget> first;
            std::string reloaded;
        };
        const auto seen = std::make_shared<Seen>();
        const auto typeOwn = [c](ui::CommandDialog& d) {
            if (*c.ownControl) {
                EXPECT_TRUE(typeInto(d, c.ownControl, c.ownText));
            }
        };
        test::whenModalOf<ui::CommandDialog>([&, seen](ui::CommandDialog& d) {
            ++seen->shown;
            seen->first = &d;
            otherCopySaves(c.editor, record, c.otherControl, c.otherText);
            typeOwn(d);
            test::whenActiveModal(
                [seen](QWidget* w) {
                    return seen->open && w != seen->first.data() && w->isVisible() &&
                           dynamic_cast<ui::CommandDialog*>(w) != nullptr;
                },
                [seen, typeOwn, control = std::string(c.otherControl)](QWidget* w) {
                    auto& again = *dynamic_cast<ui::CommandDialog*>(w);
                    ++seen->shown;
                    seen->reloaded = shownIn(again, control);
                    typeOwn(again);
                    again.COMANDO(ui::Cmd::Accept);
                });
            d.COMANDO(ui::Cmd::Accept);
        });
        editors().at(c.editor)(record);
        seen->open = false;
        EXPECT_EQ(seen->shown, 2) << "the editor opens again on the record as stored";
        const std::vector<std::string> asked = ui.texts(What::Ask);
        EXPECT_EQ(asked.size(), 1u);
        if (!asked.empty()) {
            EXPECT_NE(
                asked[0].find("Otro usuario ha cambiado el registro " + std::to_string(record)),
                std::string::npos)
                << asked[0];
            EXPECT_NE(asked[0].find(std::string("(") + c.otherField + ")"), std::string::npos)
                << asked[0];
        }
        EXPECT_EQ(seen->reloaded, c.otherText);
        // Both changes stand, as another engine reads the table.
        const std::string now = stored(c.table, record, fields);
        EXPECT_NE(now, before);
        EXPECT_EQ(now.substr(0, now.find('|')), runtime::toUtf8(c.otherText)) << now;
        if (*c.ownField) {
            EXPECT_EQ(now.substr(now.find('|') + 1), runtime::toUtf8(c.ownText)) << now;
        }
    }
}

// The issue's own case in the customer's editor: the other copy saves a
// new address; the first copy, opened earlier, saves without loading it.
// Each accept is refused and writes nothing; cancelling leaves the address
// the other copy saved.
TEST_F(TwoCopies, AnEditorThatKeepsWhatWasTypedNeverWritesOverTheOtherCopysSave) {
    const std::string before = stored(data::kClientes, 1, "DOMICILIO,LOCALIDAD");
    ui.answerNo().answerNo();
    test::whenModalOf<ui::CommandDialog>([&](ui::CommandDialog& d) {
        otherCopySaves("cliente", 1, "DOMICILIO", "Calle Nueva 2");
        EXPECT_TRUE(typeInto(d, "LOCALIDAD", "Logro\xF1o"));
        d.COMANDO(ui::Cmd::Accept);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(shownIn(d, "LOCALIDAD"), "Logro\xF1o") << "what was typed stays";
        d.COMANDO(ui::Cmd::Accept);
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.reopenAsked());
        d.COMANDO(ui::Cmd::Cancel);
    });
    editors().at("cliente")(1);
    EXPECT_EQ(ui.texts(What::Ask).size(), 2u);
    EXPECT_TRUE(ui.texts(What::Message).empty()) << "no \"Grabado el cliente\"";
    EXPECT_EQ(stored(data::kClientes, 1, "DOMICILIO,LOCALIDAD"),
              "Calle Nueva 2" + before.substr(before.find('|')));
}

}  // namespace
}  // namespace vyr::shell
