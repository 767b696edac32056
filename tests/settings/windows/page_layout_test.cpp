// The lists, places and fields of the program-wide settings pages as their
// resources give them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <fstream>

#include "core/clusuario.h"
#include "core/globals.h"
#include "data/field_formats.h"
#include "program_settings_fixture.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "settings/windows/vpargen.h"
#include "ui/windows/cell_editing.h"
#include "ui/windows/keldorsle.h"

namespace vyr::settings {
namespace {

namespace fs = std::filesystem;

class PageLayoutTest : public ProgramSettingsFixture {
protected:
    void SetUp() override {
        ProgramSettingsFixture::SetUp();
        core::CARPETARAIZ = dir_.path().string() + "/";
        fs::create_directories(dir_.path() / "bin" / "traduccion");
        std::ofstream(dir_.path() / "bin" / "traduccion" / "Catala.po")
            << "msgid \"Moneda\"\nmsgstr \"Moneda\"\n";
        core::CLUSUARIO ana;
        ana.CNOMBRE = "ANA";
        std::vector<std::pair<std::string, std::string>> keys;
        const std::vector<std::string> pieces = core::userListPieces({ana});
        for (std::size_t i = 0; i < pieces.size(); ++i)
            keys.emplace_back(core::userListKey(i), pieces[i]);
        stored(keys);
    }
    void TearDown() override {
        ProgramSettingsFixture::TearDown();
        core::CARPETARAIZ.clear();
    }
};

// Every in-place edited list: header and row heights, widths in characters,
// whether its columns may be resized and moved, the one column typed into
// with the characters it takes; the current cell is marked, not its row.
TEST_F(PageLayoutTest, TheEditedListsHaveTheirGridSettings) {
    struct Case {
        const char* page;
        const char* list;
        int header, row;
        std::vector<int> widths;
        bool resizable, movable;
        int editable, maxLength;
    };
    const std::vector<int> users = {20, 10, 12, 14, 14, 16, 10, 10, 10, 10,
                                    10, 10, 15, 15, 15, 16, 35, 8,  15};
    const Case cases[] = {
        {"VPARGENFACTURAS", "ODCDLV", 19, 18, {3, 33}, false, false, 1, 30},
        {"VPARGENFACTURAS", "ODCDLVIVA", 19, 18, {14, 10}, false, false, 1, 2},
        {"VPARGENIDIOMA", "ODCDLV", 18, 18, {10, 30}, false, false, -1, 0},
        {"VPARGENRED", "ODCDLV", 18, 18, users, true, true, 0, 64},
    };
    VPARGEN dialog(nullptr);
    dialog.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.list);
        dialog.selectPage(c.page);
        QApplication::processEvents();
        auto* list = dialog.page(c.page)->control<QTreeWidget>(c.list);
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->topLevelItemCount(), 0);
        EXPECT_EQ(list->header()->height(), c.header);
        EXPECT_EQ(list->visualItemRect(list->topLevelItem(0)).height(), c.row);
        const int character = list->fontMetrics().averageCharWidth();
        std::vector<int> widths;
        for (int i = 0; i < list->columnCount(); ++i)
            widths.push_back(list->columnWidth(i) / character);
        EXPECT_EQ(widths, c.widths);
        EXPECT_EQ(list->header()->sectionResizeMode(0) == QHeaderView::Interactive, c.resizable);
        EXPECT_EQ(list->header()->sectionsMovable(), c.movable);
        EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectItems);
        for (int column = 0; column < list->columnCount(); ++column) {
            list->setCurrentItem(list->topLevelItem(0), column);
            list->editItem(list->topLevelItem(0), column);
            auto* editor = qobject_cast<QLineEdit*>(list->indexWidget(list->currentIndex()));
            EXPECT_EQ(editor != nullptr, column == c.editable) << column;
            if (editor) {
                EXPECT_EQ(editor->maxLength(), c.maxLength);
                ui::endCellEdit(list);
            }
        }
    }
    dialog.COMANDO(ui::Cmd::Cancel);
}

// Controls placed where their resources put them, in dialog units.
TEST_F(PageLayoutTest, ControlsStandWhereTheirResourcesPutThem) {
    struct Case {
        const char* page;
        const char* control;
        int x, y, width, height;
    };
    const Case cases[] = {
        {"VPARGENFACTURAS", "OCCTRIMESTRAL", 277, 120, 45, 11},
        {"VPARGENRED", "ODCFIXEDTEXT1", 4, 184, 126, 12},
        {"VPARGENRED", "ODCREFRESCO", 131, 183, 19, 12},
        {"VPARGENRED", "ODCSILOCKANTIGUO", 154, 184, 148, 11},
        {"VPARGENVIDEO", "ODCSIMENUSNUMERADOS", 379, 151, 77, 37},
        {"VPARGENMAS", "ODCIAALBREC", 148, 120, 80, 11},
    };
    // Not shown: a caption that runs wider grows into the room beside it
    // when its page shows.
    VPARGEN dialog(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.control);
        const SettingsPage* page = dialog.page(c.page);
        const QWidget* w = page->control(c.control);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), page->units().toPixels(c.x, c.y, c.width, c.height));
    }
}

// The whole-number fields are masked fields of their formats, and the screen
// page's font description is in the dialog's font, not the labels' bold one.
TEST_F(PageLayoutTest, NumberFieldsAreMaskedAndTheFontDescriptionIsPlain) {
    VPARGEN dialog(nullptr);
    const std::pair<const char*, const char*> fields[] = {{"VPARGENRED", "ODCREFRESCO"},
                                                          {"VPARGENVIDEO", "ODCALTURA"}};
    const std::string pictures[] = {data::FE3N().PICTURE(), data::FE2N().PICTURE()};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(fields[i].second);
        auto* field = dialog.page(fields[i].first)->control<ui::KELDORSLE>(fields[i].second);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->PICTURE(), pictures[i]);
    }
    const SettingsPage* video = dialog.page("VPARGENVIDEO");
    EXPECT_FALSE(video->control("ODCTIPODELETRA")->font().bold());
    EXPECT_TRUE(video->control("ODCFIXEDTEXT6")->font().bold());
}

// The multi-user page's texts and check boxes are all in the dialog's font
// (none bold) on the page's brush; the screen page's samples show their texts
// from the left.
TEST_F(PageLayoutTest, MultiUserControlsArePlainAndSamplesStartAtTheLeft) {
    VPARGEN dialog(nullptr);
    const SettingsPage* users = dialog.page("VPARGENRED");
    const QWidget* reference = users->control("ODCSILOGRED");
    ASSERT_NE(reference, nullptr);
    EXPECT_FALSE(reference->font().bold());
    for (const char* name : {"ODCFIXEDTEXT1", "ODCFIXEDTEXT2", "ODCSILOGRED", "ODCSILOCKANTIGUO",
                             "ODCSIPASSUSUARIOTXT", "ODCSICONTROLRED"}) {
        SCOPED_TRACE(name);
        const QWidget* w = users->control(name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->font(), reference->font());
        EXPECT_EQ(w->palette().color(w->backgroundRole()), QColor(216, 216, 191));
    }
    const SettingsPage* video = dialog.page("VPARGENVIDEO");
    for (const char* sample : {"ODCEJEMPLOLINEANORMAL", "ODCEJEMPLOLINEAELEGIDA",
                               "ODCEJEMPLOCABECERA", "ODCEJEMPLONUMEROSNEGATIVOS"}) {
        SCOPED_TRACE(sample);
        const auto* label = video->control<QLabel>(sample);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    }
}

}  // namespace
}  // namespace vyr::settings
