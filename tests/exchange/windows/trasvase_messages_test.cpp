/*
 * Sends one customer through a real export and import with the Qt user interface installed, and
 * checks the wording of the message boxes. Each box is answered by a handler registered
 * beforehand, since the call that shows it waits for the answer. The export runs in the first
 * company, then another is opened for the import.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

#include "data/table_numbers.h"
#include "exchange/trasvase.h"
#include "platform/windows/qt_user_interface.h"
#include "runtime/codepage.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "transfer_companies.h"

namespace vyr::exchange {
namespace {

using runtime::Value;

// The boxes a person sees: the export's count, the import's question and
// its closing summary, grabbed offscreen.
TEST(TrasvaseMessagesTest, ExportAndImportTellWhatTheyDid) {
    test::ensureQtApplication();
    test::TransferCompanies c;
    c.add(data::kCuentas, {{"CUENTA", Value("4300001")}, {"TEXTO", Value("Cliente")}});
    c.add(data::kClientes, {{"NUMERO", Value(3)},
                            {"NOMBRE", Value(runtime::w1252("Talleres Gómez"))},
                            {"CUENTA", Value("4300001")}});
    platform::QtUserInterface qt;
    // The previous interface is kept because the installed one is a local object and has to be
    // replaced before it goes out of scope.
    platform::UserInterface* previous = platform::installUserInterface(&qt);
    QString exported;
    test::whenModalOf<QMessageBox>([&](QMessageBox& box) {
        exported = box.text();
        EXPECT_TRUE(test::saveArtifact(box.grab().toImage(), "trasvase_export_message"));
        box.accept();
    });
    TRASVASE(nullptr, data::kClientes, "clientes").EXPORTA();
    EXPECT_EQ(exported, "Se han exportado 1 clientes");

    c.open(2);
    QString question, summary;
    // The import shows two boxes of the same class, so they are told apart by how their text
    // starts. The lambda keeps only the pointer, which is fine for string literals.
    const auto boxSaying = [](const char* start) {
        return [start](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            return box && box->isVisible() && box->text().startsWith(QString::fromUtf8(start));
        };
    };
    test::whenActiveModal(boxSaying("¿ Importamos"), [&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        question = box->text();
        // The summary's handler is set up before Yes is clicked, because that click lets the
        // import run on to its summary. The text check keeps it from taking the question box,
        // which is still open at this point.
        test::whenActiveModal(boxSaying("Se han importado"), [&](QWidget* done) {
            auto* message = qobject_cast<QMessageBox*>(done);
            summary = message->text();
            EXPECT_TRUE(test::saveArtifact(message->grab().toImage(), "trasvase_import_message"));
            message->accept();
        });
        test::clickButton(box, "yes");
    });
    EXPECT_TRUE(TRASVASE(nullptr, data::kClientes, "clientes").IMPORTA());
    // Restored before the expectations, while qt still exists.
    platform::installUserInterface(previous);
    EXPECT_EQ(question, QString::fromUtf8("¿ Importamos clientes de EMPRESA UNO ?"));
    EXPECT_EQ(summary, "Se han importado 1 clientes");
}

}  // namespace
}  // namespace vyr::exchange
