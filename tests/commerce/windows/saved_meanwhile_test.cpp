// The editor of delivery notes, quotes and orders open on a stored document
// while another process saves a change to it: its header, one of its lines,
// a line it did not have. Accepting then writes nothing: the user is told
// which record another user changed, and that change stays as saved.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commerce/document_kinds.h"
#include "commerce/windows/vealbaranes.h"
#include "data/jserver.h"
#include "data/table_numbers.h"
#include "document_company.h"
#include "runtime/symbol.h"
#include "runtime/text.h"
#include "support/dbfread.h"
#include "support/other_user_save.h"
#include "support/windows/qt_application.h"
#include "ui/windows/keldorsle.h"

namespace vyr::commerce {
namespace {

using runtime::Symbol;
using runtime::Value;
using What = test::ScriptedUserInterface::What;

TEST(DocumentSavedMeanwhile, AChangeAnotherProcessSavedStopsTheSaveAndStays) {
    using Fields = std::vector<std::pair<std::string, std::string>>;
    enum class Part { Header, Line, NewLine };
    struct Case {
        const char* kind;
        Part part;
        Fields fields;       // the first is checked after
        const char* told;    // what the user is told of that record
        const char* stored;  // that field then, as another engine reads it
    };
    const Case cases[] = {
        {"E",
         Part::Header,
         {{"NOTAS", "Entregar por la tarde"}},
         "cambiado",
         "Entregar por la tarde"},
        {"E", Part::Line, {{"TEXTO", "ESMALTE MATE"}}, "cambiado", "ESMALTE MATE"},
        {"E",
         Part::NewLine,
         {{"TEXTO", "PORTES"}, {"TIPO", "0"}, {"IMPORTE", "5"}},
         "a\xF1"
         "adido",
         "PORTES"},
        {"P", Part::Header, {{"NOTAS", "Validez de un mes"}}, "cambiado", "Validez de un mes"},
        {"P", Part::Line, {{"TEXTO", "ESMALTE MATE"}}, "cambiado", "ESMALTE MATE"},
        {"F", Part::Header, {{"NOTAS", "Servir en dos veces"}}, "cambiado", "Servir en dos veces"},
        {"F",
         Part::NewLine,
         {{"TEXTO", "PORTES"}, {"TIPO", "0"}, {"IMPORTE", "5"}},
         "a\xF1"
         "adido",
         "PORTES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.fields[0].first);
        test::ensureQtApplication();
        test::DocumentCompany shop;
        shop.addItem(2, "ESMALTE BLANCO", "E-1");
        shop.items().PVENTA(12);
        data::JSERVER& customers = *shop.company.registry.N<data::JSERVER>(data::kClientes);
        ASSERT_TRUE(customers.APPEND());
        customers.FIELDPUT("NUMERO", Value(3));
        customers.FIELDPUT("NOMBRE", Value("FERRETERIA LOPEZ"));
        customers.FIELDPUT("IVA", Value(1));
        const DocumentKind& kind = documentKind(c.kind);
        data::JSERVER& headers = *shop.company.registry.N<data::JSERVER>(kind.headerTable);
        data::JSERVER& lines = *shop.company.registry.N<data::JSERVER>(kind.linesTable);
        // The document as its own editor saves it: ten tins of enamel.
        std::uint32_t record = 0;
        {
            VEALBARANES editor(nullptr, c.kind, 0, 3);
            editor.findChild<ui::KELDORSLE*>(QStringLiteral("ODCFECHA"))
                ->VALUE__(Value(test::day("14/03/2025")));
            editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CODIGO"), Value("E-1"));
            editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CANTIDAD"), Value(10));
            ASSERT_TRUE(editor.ACEPTAR());
            record = editor.saved();
        }
        ASSERT_GT(record, 0u);
        for (data::JSERVER* t : {&headers, &lines}) t->UNLOCK();
        headers.GOTO(record);
        const double number = headers.FIELDGET("NUMERO").asNumber();
        std::uint32_t lineRecord = 0;
        for (lines.GOTOP(); !lines.EOF_(); lines.SKIP())
            if (lines.FIELDGET("ALBARAN").asNumber() == number) lineRecord = lines.RECNO();
        ASSERT_GT(lineRecord, 0u);

        test::OtherUserSave other{(c.part == Part::Header ? headers : lines).FILESPEC(),
                                  c.part == Part::Header ? record
                                  : c.part == Part::Line ? lineRecord
                                                         : 0u,
                                  c.fields};
        if (c.part == Part::NewLine) {
            other.fields.push_back({"ALBARAN", runtime::str(number, 10, 0)});
            other.fields.push_back({"TALBARAN", c.kind});
        }
        const std::string file = other.file.string();
        const std::size_t rowsBefore = test::dbfreadFields(file, c.fields[0].first).size();

        VEALBARANES editor(nullptr, c.kind, record);
        ASSERT_EQ(test::otherUserSaves(other), "");
        shop.company.ui.clear();
        shop.company.ui.answerNo();  // not loading what was saved
        EXPECT_FALSE(editor.ACEPTAR());
        EXPECT_EQ(editor.saved(), 0u);
        EXPECT_TRUE(test::toldSavedMeanwhile(shop.company.ui.texts(What::Ask), c.told));
        EXPECT_TRUE(shop.company.ui.texts(What::Message).empty()) << "nothing said saved";
        // A later accept is refused the same way, with nothing written.
        shop.company.ui.clear();
        shop.company.ui.answerNo();
        EXPECT_FALSE(editor.ACEPTAR());
        EXPECT_EQ(shop.company.ui.texts(What::Ask).size(), 1u);
        // What the other process saved stands, as another engine reads it.
        const std::vector<std::string> now = test::dbfreadFields(file, c.fields[0].first);
        const std::size_t written = other.record ? other.record : rowsBefore + 1;
        EXPECT_EQ(now.size() >= written ? now[written - 1] : "(none)", c.stored);
    }
}

}  // namespace
}  // namespace vyr::commerce
