/*
 * Drives CONTACTOS, which splits a memo into lines of the offered kinds, shows them in a list and
 * joins them again as text. A recording list, a scripted owner and a scripted user interface take
 * the place of the window, its pop-up menu and its dialogs, so a test sets the answers first,
 * calls an editing method and then reads the stored lines and what was displayed. The kinds on
 * offer come from program-wide labels, which the fixture clears after each test.
 */
#include "parties/contactos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_list.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/scripted_user_interface.h"

namespace vyr::parties {
namespace {

using test::RecordingList;

// Plays the window that owns the list: it records what it was asked and returns the preset answer.
// Both answers start empty, which means cancelled, and are not used up by a call, so a preset
// stays in force until the test changes it.
class ScriptedOwner : public ContactsOwner {
public:
    std::optional<int> popupMenu(const std::vector<std::string>& items, int first) override {
        menu = items;
        menuFirst = first;
        return choice;
    }
    std::optional<AdjustmentLine> editAdjustmentLine(std::string_view kind,
                                                     const AdjustmentLine& line) override {
        editedKind = std::string(kind);
        given = line;
        return accepted;
    }

    std::vector<std::string> menu;
    int menuFirst = 0;
    std::optional<int> choice;
    std::string editedKind;
    AdjustmentLine given;
    std::optional<AdjustmentLine> accepted;
};

// User kinds are program-wide settings; each test sets its own and clears them.
class Contacts : public ::testing::Test {
protected:
    // The upper bound is 24 because user kinds run from 0 to 24. A label left behind would add a
    // kind to the next test in the same process and upset its menu sizes and code strings.
    ~Contacts() override {
        for (int n = 0; n <= 24; ++n) {
            settings::programSettings().ESCRIBIRCOMANDO("EXTRA_CLI_" + std::to_string(n), "");
            settings::programSettings().ESCRIBIRCOMANDO("EXTRA_PROV_" + std::to_string(n), "");
        }
    }
    void label(const std::string& key, const std::string& value) {
        settings::programSettings().ESCRIBIRCOMANDO(key, value);
    }

    test::ScriptedUserInterface ui;
};

TEST_F(Contacts, OfferedKindsFollowTheLabelsAndTheFilters) {
    label("EXTRA_CLI_3", "Web");
    label("EXTRA_CLI_12", "Movil");
    label("EXTRA_PROV_4", "Otro");
    // Fixed kinds come first, then the labelled user kinds in number order as kind characters: 3
    // is '3' and 12 is 'c'. Customer and supplier labels are kept apart, so 4 does not appear
    // here.
    EXPECT_EQ(CONTACTOS(nullptr, "C", nullptr, "").codes(), "PTFCI3c");
    EXPECT_EQ(CONTACTOS(nullptr, "P", nullptr, "").codes(), "PTFCI4");
    // The sixth argument leaves kinds out, whereas the fifth, used next, limits the list to the
    // kinds it names.
    EXPECT_EQ(CONTACTOS(nullptr, "C", nullptr, "", "", "I").codes(), "PTFC3c");
    EXPECT_EQ(CONTACTOS(nullptr, "C", nullptr, "", "I").codes(), "I");
    const CONTACTOS all(nullptr, "C", nullptr, "");
    EXPECT_EQ(all.labels().back(), "Movil");
    // The literal is split after the escape because the f that follows is a hex digit and would be
    // read as part of it.
    EXPECT_EQ(all.labels()[1],
              "Tel\xE9"
              "fonos")
        << "Windows-1252";
}

// The editor stores the contacts' lines and then the adjustment lines; lines
// of a kind no longer offered come back verbatim, never lost.
TEST_F(Contacts, TheEditorsTwoListsGiveTheWholeMemoBack) {
    label("EXTRA_PROV_3", "Web");
    const std::string memo =
        "PAna\r\nI4000001\xB7Texto\r\n3www.example.com\r\n5kind cleared\r\nZunknown\r\n\r\nT91\r\n";
    const CONTACTOS contacts(nullptr, "P", nullptr, memo, "", "I", 6, 23);
    const CONTACTOS adjustments(nullptr, "P", nullptr, memo, "I", "", 6, 41);
    EXPECT_EQ(contacts.ELEMENTOS(), 3);
    EXPECT_EQ(contacts.VALORLISTA(2), "3www.example.com");
    EXPECT_EQ(adjustments.ELEMENTOS(), 1);
    EXPECT_EQ(contacts.CONTENIDO() + adjustments.CONTENIDO(),
              "PAna\r\n3www.example.com\r\nT91\r\n5kind cleared\r\nZunknown\r\n"
              "I4000001\xB7Texto\r\n");
    EXPECT_EQ(CONTACTOS(nullptr, "P", nullptr, "").CONTENIDO(), "");
}

TEST_F(Contacts, EditingLinesThroughTheListAndTheInputBox) {
    RecordingList list;
    ScriptedOwner owner;
    CONTACTOS c(&owner, "C", &list, "PAna\r\nT91", "", "I", 6, 23);
    ASSERT_EQ(list.shows, 1) << "shown at once with an owner";
    EXPECT_EQ(list.selection, 1);
    ASSERT_EQ(list.columns.size(), 2u);
    EXPECT_EQ(list.columns[1].caption, "Descripci\xF3n");
    EXPECT_EQ(list.columns[1].width, 23);
    EXPECT_EQ(list.rows[1], (std::vector<std::string>{"Tel\xE9"
                                                      "fonos",
                                                      "91"}));

    // Adding an e-mail: the pop-up menu of kinds from 101, then the input box.
    owner.choice = 104;
    ui.answerText("ana@example.com");
    c.MAS();
    EXPECT_EQ(owner.menuFirst, 101);
    EXPECT_EQ(owner.menu.size(), 4u);
    EXPECT_EQ(c.VALORLISTA(3), "Cana@example.com");
    EXPECT_EQ(list.selection, 3) << "the last line selected";
    EXPECT_EQ(ui.events().back().text, "Correo E-Mail :");
    EXPECT_EQ(ui.events().back().title, "Entrada de datos");
    EXPECT_EQ(ui.textWidths(), (std::vector<unsigned>{80})) << "a field of 80 characters";

    // Changing the selected line; cancelling changes nothing; values are cut to 80.
    list.selection = 2;
    // The scripted answer ignores the width of the input box, so the cut to 80 has to come from
    // the class itself. The kind letter is not counted: the stored line has 81 characters.
    ui.answerText(std::string(90, '9'));
    c.CAMBIAR();
    EXPECT_EQ(c.VALORLISTA(2), "T" + std::string(80, '9'));
    list.selection = 1;
    ui.answerText(std::nullopt);
    c.CAMBIAR();
    EXPECT_EQ(c.VALORLISTA(1), "PAna");

    // Removing: the line now at that place is selected, or the last.
    list.selection = 3;
    c.MENOS();
    EXPECT_EQ(c.ELEMENTOS(), 2);
    EXPECT_EQ(list.selection, 2);
    // Selection 0 means no line, since lines count from 1. The calls after it show that a position
    // past the end is ignored when removing and reads as an empty string.
    list.selection = 0;
    c.MENOS();
    EXPECT_EQ(c.ELEMENTOS(), 2) << "nothing selected, nothing removed";
    c.BORRAR(5);
    EXPECT_EQ(c.ELEMENTOS(), 2);
    EXPECT_EQ(c.VALORLISTA(3), "");
}

TEST_F(Contacts, AListWithoutAnOwnerShowsOnlyWhenAsked) {
    RecordingList list;
    CONTACTOS c(nullptr, "C", &list, "PAna\r\nT91\r\n");
    EXPECT_EQ(list.shows, 0);
    c.MUESTRA(2);
    EXPECT_EQ(list.shows, 1);
    EXPECT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.selection, 2);
}

TEST_F(Contacts, AdjustmentLinesGoThroughTheOwnersDialog) {
    RecordingList list;
    ScriptedOwner owner;
    // With the list limited to I, editing goes to the owner's dialog instead of the input box. The
    // stored line has two fields, so the dialog must receive the other eight filled in from the
    // supplier defaults.
    CONTACTOS c(&owner, "P", &list, "I6000000\xB7Old\r\n", "I", "", 6, 41);
    AdjustmentLine edited;
    edited.account = "6230000";
    edited.counterpart = "G";
    edited.outsideVatBase = true;
    owner.accepted = edited;
    c.EDITA(false, 1);
    EXPECT_EQ(owner.editedKind, "P");
    EXPECT_EQ(owner.given.account, "6000000");
    EXPECT_EQ(owner.given.counterpart, "G") << "the supplier's defaults for missing fields";
    EXPECT_TRUE(owner.given.credit);
    EXPECT_EQ(c.VALORLISTA(1), "I" + writeAdjustmentLine(edited));

    // An empty answer cancels, yet the owner has already recorded the line it was offered, which
    // is how the starting values of a new line can be checked below.
    owner.accepted.reset();
    c.EDITA(true, 1);
    EXPECT_EQ(c.ELEMENTOS(), 1) << "a cancelled dialog adds nothing";
    EXPECT_EQ(owner.given, readAdjustmentLine("", false)) << "a new line starts from the defaults";
}

TEST_F(Contacts, RightButtonInformation) {
    const std::string twenty = "abcdefghij@12345.com";
    const CONTACTOS c(nullptr, "C", nullptr,
                      "T91   \r\nC" + twenty + "\r\nC" + twenty + "\r\nI4300000\xB7x\r\n");
    runtime::Array menu{runtime::Value("Antes")};
    c.BOTONDERECHO(menu);
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(menu[1].asString(),
              "Tel\xE9"
              "fonos : 91");
    EXPECT_EQ(menu[2].asString(),
              "Correo E-Mail : " + (twenty + ", " + twenty).substr(0, 25) + " ...");
    EXPECT_EQ(menu[3].asString().substr(0, 9), "Ajuste : ");
}

}  // namespace
}  // namespace vyr::parties
