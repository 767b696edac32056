// The issued invoice's editor and the self-invoice's, open on a stored
// invoice while another process saves a change to it: the invoice, one of
// its VAT lines, its due date, a due date it did not have. Accepting then
// writes nothing: the user is told which record another user changed, and
// that change stays as saved.
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/globals.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "invoice_window_fixture.h"
#include "invoicing/windows/invoice_data_page.h"
#include "invoicing/windows/invoice_windows.h"
#include "invoicing/windows/vautofacturas.h"
#include "invoicing/windows/veemitidas.h"
#include "platform/user_interface.h"
#include "runtime/text.h"
#include "support/dbfread.h"
#include "support/other_user_save.h"
#include "support/windows/modal_driver.h"
#include "ui/windows/jddw.h"

namespace vyr::invoicing {
namespace {

using test::ymd;
using What = test::ScriptedUserInterface::What;

class InvoiceSavedMeanwhile : public test_windows::InvoiceWindowFixture {
protected:
    InvoiceSavedMeanwhile() {
        addBook(true);
        f.addAccount("4720000", "IVA SOPORTADO");
        addVatType("S", 1, "Intracomunitario", 21, "4720000", false);
        data::FPROVEEDORES& suppliers = *f.registry.N<data::FPROVEEDORES>(data::kProveedores);
        EXPECT_TRUE(suppliers.APPEND());
        suppliers.NUMERO(7);
        suppliers.NOMBRE("PROVEEDOR SIETE");
        suppliers.CUENTA("4000007");
    }

    // Issued invoice `number`: 100,00 at the general type for customer 1,
    // due on 15/04/2025, saved by its editor; its record.
    std::uint32_t addInvoice() {
        VEEMITIDAS dialog(nullptr);
        dialog.editor().NUEVA_(quickIssuedInvoice());
        dialog.SETUP(data::kEmitidas);
        dialog.show();
        dialog.COMANDO(ui::Cmd::Accept);
        return static_cast<std::uint32_t>(std::max(dialog.NUEVORECNO, std::int32_t{0}));
    }
    // A self-invoice of supplier 7, 1.000,00 and 210,00 of VAT at the
    // general output and intra-community input types; its record.
    std::uint32_t addSelfInvoice() {
        VAUTOFACTURAS dialog(nullptr);
        dialog.SETUP(132);
        dialog.editor().DBF2VARIABLES_(0);
        dialog.show();
        TA_DATOS& page = dialog.datos();
        page.ODCFECHA->TEXTVALUE("15/03/2025");
        dialog.editor().PONPROVEEDOR(7);
        dialog.editor().TIPOIVASOPORTADO = 1;
        dialog.editor().TIPOIVAREPERCUTIDO = 1;
        page.ODCBASEIMPONIBLE->TEXTVALUE("1.000,00");
        page.ODCIMPORTEIVA->TEXTVALUE("210,00");
        dialog.COMANDO(ui::Cmd::Accept);
        return static_cast<std::uint32_t>(std::max(dialog.NUEVORECNO, std::int32_t{0}));
    }
    // The record of the first row of `table` that `row` picks, 0 when none.
    std::uint32_t recordWhere(int table, const std::function<bool(data::JSERVER&)>& row) {
        data::JSERVER& t = *f.registry.N<data::JSERVER>(table);
        for (t.GOTOP(); !t.EOF_(); t.SKIP())
            if (row(t)) return t.RECNO();
        return 0;
    }
};

TEST_F(InvoiceSavedMeanwhile, AChangeAnotherProcessSavedStopsTheSaveAndStays) {
    using Fields = std::vector<std::pair<std::string, std::string>>;
    enum class Part { Invoice, VatLine, DueDate, NewDueDate };
    struct Case {
        const char* what;
        bool selfInvoice;
        Part part;
        Fields fields;  // the first is checked after
        const char* told;
        const char* stored;  // that field then, as another engine reads it
    };
    const Case cases[] = {
        {"the invoice",
         false,
         Part::Invoice,
         {{"NOTAS", "Entregar en el muelle 3"}},
         "cambiado",
         "Entregar en el muelle 3"},
        {"its VAT line", false, Part::VatLine, {{"BASE", "90"}}, "cambiado", "90"},
        {"its due date", false, Part::DueDate, {{"FECHA", "20250420"}}, "cambiado", "2025-04-20"},
        {"a due date it did not have",
         false,
         Part::NewDueDate,
         {{"FECHA", "20250430"}, {"TIPO", "E"}, {"NUMERO", "99"}, {"IMPORTE", "1"}},
         "a\xF1"
         "adido",
         "2025-04-30"},
        {"the self-invoice", true, Part::Invoice, {{"REGISTRO", "17"}}, "cambiado", "17"},
        {"a VAT line of the self-invoice",
         true,
         Part::VatLine,
         {{"BASE", "900"}},
         "cambiado",
         "900"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint32_t record = c.selfInvoice ? addSelfInvoice() : addInvoice();
        ASSERT_GT(record, 0u);
        for (int t : {data::kEmitidas, data::kLineasIva, data::kVencimientos})
            f.registry.N(t)->UNLOCK();
        data::FEMITIDAS& invoices = *f.registry.N<data::FEMITIDAS>(data::kEmitidas);
        invoices.GOTO(record);
        const double number = invoices.NUMERO();
        const auto ofInvoice = [number](const char* field) {
            return [number, field](data::JSERVER& t) {
                return t.FIELDGET(field).asNumber() == number &&
                       t.FIELDGET("TIPO").asString().starts_with(t.FIELDPOS("FACTURA") ? "" : "E");
            };
        };
        test::OtherUserSave other;
        other.fields = c.fields;
        switch (c.part) {
            case Part::Invoice:
                other.file = invoices.FILESPEC();
                other.record = record;
                break;
            case Part::VatLine:
                other.file = f.registry.N(data::kLineasIva)->FILESPEC();
                other.record = recordWhere(data::kLineasIva, ofInvoice("FACTURA"));
                break;
            case Part::DueDate:
                other.file = f.registry.N(data::kVencimientos)->FILESPEC();
                other.record = recordWhere(data::kVencimientos, ofInvoice("TPNUMERO"));
                break;
            case Part::NewDueDate:
                other.file = f.registry.N(data::kVencimientos)->FILESPEC();
                other.fields.push_back({"TPNUMERO", runtime::str(number, 10, 0)});
                break;
        }
        ASSERT_TRUE(c.part == Part::NewDueDate || other.record > 0);
        const std::string file = other.file.string();
        const std::size_t rowsBefore = test::dbfreadFields(file, c.fields[0].first).size();
        f.ui.clear();
        // Not loading what was saved; then leaving (the issued invoice's
        // editor asks "¿ Cancelamos ?").
        f.ui.answerNo();
        if (!c.selfInvoice) f.ui.answer(platform::UserInterface::Answer::Yes);
        bool stayed = false;
        test::whenModalOf<ui::CommandDialog>([&](ui::CommandDialog& d) {
            EXPECT_EQ(test::otherUserSaves(other), "");
            d.COMANDO(ui::Cmd::Accept);
            stayed = d.isVisible();
            d.COMANDO(ui::Cmd::Cancel);
        });
        EMI1EDITA(nullptr, record);
        EXPECT_TRUE(stayed) << "the editor stays open on what was typed";
        EXPECT_TRUE(test::toldSavedMeanwhile(f.ui.texts(What::Ask), c.told));
        // What the other process saved stands, as another engine reads it.
        const std::vector<std::string> now = test::dbfreadFields(file, c.fields[0].first);
        const std::size_t written = other.record ? other.record : rowsBefore + 1;
        EXPECT_EQ(now.size() >= written ? now[written - 1] : "(none)", c.stored);
    }
}

// A script run from "Otros" saves the invoice as the window's own save: a
// later accept of the same window rewrites the record it stored, a change
// another user saves after the script's save still stops that accept, and
// one saved before it stops the script's save itself.
TEST_F(InvoiceSavedMeanwhile, AScriptsSaveIsTheWindowsOwn) {
    enum class Other { None, AfterScript, BeforeScript };
    struct Case {
        const char* what;
        bool stored;  // the window opens on a stored invoice, else a new one
        Other other;
        bool accepted;      // the final accept closes the window
        const char* notes;  // NOTAS then, as another engine reads it
    };
    const Case cases[] = {
        {"a stored invoice accepted after its script", true, Other::None, true, ""},
        {"a new invoice accepted after its script", false, Other::None, true, ""},
        {"another user's change after the script", false, Other::AfterScript, false,
         "Del otro usuario"},
        {"another user's change before the script", true, Other::BeforeScript, false,
         "Del otro usuario"},
    };
    const std::string savedBin = core::CARPETABIN;
    const std::filesystem::path scripts = f.root.path() / "bin" / "exten" / "internas" / "Emitidas";
    std::filesystem::create_directories(scripts);
    std::ofstream(scripts / "uno.py") << "pass\n";
    core::CARPETABIN = (f.root.path() / "bin").string() + "/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint32_t stored = c.stored ? addInvoice() : 0;
        ASSERT_TRUE(!c.stored || stored > 0);
        for (int t : {data::kEmitidas, data::kLineasIva, data::kVencimientos})
            f.registry.N(t)->UNLOCK();
        const std::uint32_t before =
            static_cast<std::uint32_t>(f.registry.N(data::kEmitidas)->RECCOUNT());
        VEEMITIDAS dialog(nullptr);
        if (c.stored) {
            dialog.watchInvoice(stored);
            dialog.editor().DBF2VARIABLES_(stored);
        } else {
            dialog.editor().NUEVA_(quickIssuedInvoice());
        }
        dialog.SETUP(data::kEmitidas);
        dialog.show();
        const auto otherUser = [&](std::uint32_t record) {
            test::OtherUserSave other;
            other.file = f.registry.N(data::kEmitidas)->FILESPEC();
            other.record = record;
            other.fields = {{"NOTAS", "Del otro usuario"}};
            EXPECT_EQ(test::otherUserSaves(other), "");
        };
        if (c.other == Other::BeforeScript) otherUser(stored);
        f.ui.clear();
        // Not loading what another user saved, whenever the user is told.
        if (c.other == Other::BeforeScript) f.ui.answerNo();
        dialog.page().ODCNOTAS->setPlainText(QStringLiteral("Para el script"));
        dialog.OTROSPYTHON(1);
        const std::uint32_t record = dialog.editor().NRECNO;
        if (c.other == Other::BeforeScript) {
            EXPECT_TRUE(test::toldSavedMeanwhile(f.ui.texts(What::Ask), "cambiado"));
        } else {
            EXPECT_TRUE(f.ui.texts(What::Ask).empty());
            ASSERT_GT(record, 0u);
            EXPECT_FALSE(dialog.editor().SINUEVA);
            EXPECT_EQ(f.registry.N(data::kEmitidas)->RECCOUNT(), before + (c.stored ? 0 : 1));
        }
        for (int t : {data::kEmitidas, data::kLineasIva, data::kVencimientos})
            f.registry.N(t)->UNLOCK();
        if (c.other == Other::AfterScript) otherUser(record);
        f.ui.clear();
        if (!c.accepted) f.ui.answerNo();
        dialog.page().ODCNOTAS->setPlainText({});
        dialog.COMANDO(ui::Cmd::Accept);
        EXPECT_EQ(!dialog.isVisible(), c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(f.ui.texts(What::Ask).empty());
        } else if (c.other == Other::AfterScript) {
            EXPECT_TRUE(test::toldSavedMeanwhile(f.ui.texts(What::Ask), "cambiado"));
        }
        data::FEMITIDAS& invoices = *f.registry.N<data::FEMITIDAS>(data::kEmitidas);
        invoices.GOTO(record ? record : stored);
        EXPECT_EQ(runtime::rtrim(invoices.NOTAS()), c.notes);
        EXPECT_EQ(f.registry.N(data::kEmitidas)->RECCOUNT(), before + (c.stored ? 0 : 1));
        if (dialog.isVisible()) {
            f.ui.answer(platform::UserInterface::Answer::Yes);
            dialog.COMANDO(ui::Cmd::Cancel);
        }
    }
    core::CARPETABIN = savedBin;
}

}  // namespace
}  // namespace vyr::invoicing
