/*
 * Exercises the settings page that edits marks, common captions and format labels, with functions
 * standing in for the editor windows. Pressing a button with pulsado() builds a list of rows,
 * hands it to the editor and, if the editor accepts, puts the result in the running settings at
 * once. The table is written later, when the dialog is accepted or the settings are saved, and
 * cancelling the dialog does not take the edits back. The editor comes from setEditor() on one
 * page, from the installed label list editor, or from the installed DocumentEditors for format
 * labels.
 */
#include "settings/windows/vpargenetimar.h"

#include <gtest/gtest.h>

#include "common/company_routines.h"
#include "program_settings_fixture.h"
#include "settings/document_editors.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "settings/windows/vpargen.h"

namespace vyr::settings {
namespace {

class LabelsAndMarksPageTest : public ProgramSettingsFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, since stored() needs what it prepares.
        ProgramSettingsFixture::SetUp();
        issued_ = common::CLAVESEGUNDBF(4);
        customers_ = common::CLAVESEGUNDBF(2);
        // A mark is stored as its label, the byte B7 and the colour in decimal. The literals are
        // split after \xB7 because a hex escape takes every hex digit that follows, so the digits
        // of 255 would become part of it; a brace, as in the _G02 value, ends the escape by
        // itself.
        stored({{"MARCA_" + issued_ + "_A",
                 "Urgente\xB7"
                 "255"},
                {"MARCA_" + issued_ + "_C",
                 "Revisar\xB7"
                 "65280"},
                {"MARCA_" + customers_ + "_B",
                 "Moroso\xB7"
                 "16711680"},
                {"EXTRA_CLI_3", "Talla"},
                {"_G02", "Total\xB7{TOTAL}"}});
    }
    std::optional<std::string> value(const std::string& key) const { return row(key); }
    // The cast is not checked at run time and relies on the page registered under this name being
    // a VPARGENETIMAR.
    static VPARGENETIMAR& page(VPARGEN& dialog) {
        return *static_cast<VPARGENETIMAR*>(dialog.page("VPARGENETIMAR"));
    }

    std::string issued_, customers_;
};

TEST_F(LabelsAndMarksPageTest, EditedMarksTakeEffectAtOnceAndReachTheTableWithTheSave) {
    {
        VPARGEN dialog(nullptr);
        dialog.SETUP(104);
        page(dialog).setEditor(
            [](const std::string& title, std::vector<LabelRow>& rows, bool colours) {
                EXPECT_EQ(title, "Marcas de Facturas emitidas");
                EXPECT_TRUE(colours);
                // There is one row for each letter from A to X, whether or not a mark is stored;
                // letters without one arrive blank.
                EXPECT_EQ(rows.size(), 24u);
                EXPECT_EQ(rows[0], (LabelRow{"A", "Urgente", 255}));
                EXPECT_EQ(rows[2], (LabelRow{"C", "Revisar", 65280}));
                EXPECT_EQ(rows[23].key, "X");
                rows[2].label.clear();  // the colour alone keeps no mark
                rows[4] = {"E", "Nueva", 12};
                return true;
            });
        page(dialog).pulsado("MEMITIDAS");
        // In the running program at once, before the dialog saves.
        const auto marks = markRows(programSettings(), issued_);
        EXPECT_EQ(marks[2], (LabelRow{"C", "", 0}));
        EXPECT_EQ(marks[4], (LabelRow{"E", "Nueva", 12}));
        // A newly added mark ends up last in the list, after those of other tables.
        EXPECT_EQ(programSettings().MARCAS.back(), (Marca{issued_, "E", "Nueva", 12}));
        EXPECT_EQ(value("MARCA_" + issued_ + "_E"), std::nullopt);
        dialog.COMANDO(ui::Cmd::Accept);
    }
    EXPECT_EQ(value("MARCA_" + issued_ + "_A"),
              "Urgente\xB7"
              "255");
    // Accepts both a missing row and an empty one, as either means that the letter has no mark.
    EXPECT_EQ(value("MARCA_" + issued_ + "_C").value_or(""), "");
    EXPECT_EQ(value("MARCA_" + issued_ + "_E"),
              "Nueva\xB7"
              "12");
    // Saving the marks of one table must leave those of another alone.
    EXPECT_EQ(value("MARCA_" + customers_ + "_B"),
              "Moroso\xB7"
              "16711680");
}

TEST_F(LabelsAndMarksPageTest, CaptionEditorWritesAllTwentyFiveKeys) {
    {
        VPARGEN dialog(nullptr);
        dialog.SETUP(104);
        page(dialog).setEditor(
            [](const std::string& title, std::vector<LabelRow>& rows, bool colours) {
                EXPECT_EQ(title, "Etiquetas comunes de CLIENTES");
                EXPECT_FALSE(colours);
                // Captions have 25 rows, numbered from 0 to 24, so here the row index is also the
                // key's suffix.
                EXPECT_EQ(rows.size(), 25u);
                EXPECT_EQ(rows[3], (LabelRow{"3", "Talla", 0}));
                // The trailing spaces are cut before the caption is kept, as "Color" below shows.
                rows[3].label = "Color   ";
                rows[24].label = "Ultimo";
                return true;
            });
        page(dialog).pulsado("ECCLIENTES");
        EXPECT_EQ(programSettings().VALORCOMANDO("EXTRA_CLI_3"), "Color");
        dialog.COMANDO(ui::Cmd::Accept);
    }
    EXPECT_EQ(value("EXTRA_CLI_3"), "Color");
    EXPECT_EQ(value("EXTRA_CLI_24"), "Ultimo");
    EXPECT_EQ(programSettings().VALORCOMANDO("EXTRA_CLI_0"), "");
}

TEST_F(LabelsAndMarksPageTest, CancellingTheDialogKeepsTheEditsInEffect) {
    {
        VPARGEN dialog(nullptr);
        dialog.SETUP(104);
        page(dialog).setEditor([](const std::string&, std::vector<LabelRow>& rows, bool) {
            // Only the labels change. Customer row A had no mark, so its colour stays 0 and it is
            // later stored as X, the separator and 0.
            for (LabelRow& row : rows) row.label = "X";
            return true;
        });
        page(dialog).pulsado("MCLIENTES");
        page(dialog).pulsado("ECPROVEEDORES");
        dialog.COMANDO(ui::Cmd::Cancel);
    }
    // Still in the running program; not in the table until the settings are
    // written again, which then stores them.
    EXPECT_EQ(markRows(programSettings(), customers_)[0], (LabelRow{"A", "X", 0}));
    EXPECT_EQ(programSettings().VALORCOMANDO("EXTRA_PROV_24"), "X");
    EXPECT_EQ(value("MARCA_" + customers_ + "_A"), std::nullopt);
    // This save comes from outside the dialog and still writes the edits, because they live in the
    // shared settings.
    ASSERT_TRUE(programSettings().GRABAR());
    EXPECT_EQ(value("MARCA_" + customers_ + "_A"),
              "X\xB7"
              "0");
    EXPECT_EQ(value("EXTRA_PROV_24"), "X");
}

TEST_F(LabelsAndMarksPageTest, ACancelledEditorChangesNothing) {
    const RPARGEN before = programSettings();
    // The page works without a dialog around it; it edits the settings object passed to it.
    VPARGENETIMAR page(nullptr, programSettings());
    page.setEditor([](const std::string&, std::vector<LabelRow>& rows, bool) {
        // The row is changed and then refused, so the page must not apply what the editor left in
        // the list.
        rows[0].label = "Cambiado";
        return false;
    });
    page.pulsado("MEMITIDAS");
    page.pulsado("ECCLIENTES");
    EXPECT_EQ(programSettings().MARCAS, before.MARCAS);
    EXPECT_EQ(programSettings().VALORCOMANDO("EXTRA_CLI_0"), "");
}

// Edits the format labels as the document services will: the label of key 07
// set, the answer as given; what it was given is kept.
class FormatLabels : public DocumentEditors {
public:
    // Installing returns the editors that were in place; they are kept and put back by the
    // destructor, so objects of this class must be destroyed in reverse order of creation.
    explicit FormatLabels(bool accept) : accept_(accept), previous_(installDocumentEditors(this)) {}
    ~FormatLabels() override { installDocumentEditors(previous_); }
    bool ETIFORMATOS(platform::WindowHandle owner, std::vector<std::string>& values,
                     bool common) override {
        ownerSeen = owner;
        // Copied before the change below, so the test sees the values as the page sent them.
        seen = values;
        commonSeen = common;
        // Keys count from 01 and the list from 0, so index 6 is _G07 and index 1 is _G02.
        values[6] = "Cliente\xB7{NOMBRE}";
        return accept_;
    }
    std::vector<std::string> seen;
    bool commonSeen = false;
    platform::WindowHandle ownerSeen;

private:
    bool accept_;
    DocumentEditors* previous_;
};

TEST_F(LabelsAndMarksPageTest, FormatLabelsAreWrittenAtOnceAndKeptAfterACancel) {
    // The refusal runs first: an accepted label stays in the running settings even after Cancel,
    // and would then be found where an empty one is expected.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        FormatLabels editors(accept);
        {
            VPARGEN dialog(nullptr);
            dialog.SETUP(104);
            page(dialog).pulsado("ECFORMATOS");
            ASSERT_EQ(editors.seen.size(), 99u);
            EXPECT_EQ(editors.seen[1], "Total\xB7{TOTAL}");
            EXPECT_TRUE(editors.commonSeen);
            // The editor's window stands over the page.
            EXPECT_EQ(editors.ownerSeen, platform::WindowHandle(&page(dialog)));
            dialog.COMANDO(ui::Cmd::Cancel);
        }
        EXPECT_EQ(programSettings().VALORCOMANDO("_G07"), accept ? "Cliente\xB7{NOMBRE}" : "");
        EXPECT_EQ(programSettings().VALORCOMANDO("_G02"), "Total\xB7{TOTAL}");
        EXPECT_EQ(value("_G07"), std::nullopt);
    }
}

TEST_F(LabelsAndMarksPageTest, TheInstalledLabelListEditorServesThePage) {
    std::vector<std::string> titles;
    std::vector<platform::WindowHandle> owners;
    // The installed editor is shared by the whole process, so the previous one is kept and
    // restored before the results are checked.
    LabelListEditor previous = installLabelListEditor(
        [&titles, &owners](platform::WindowHandle owner, const std::string& title,
                           std::vector<LabelRow>& rows, bool colours) {
            titles.push_back(title);
            owners.push_back(owner);
            if (colours) rows[1] = {"B", "Otra", 7};
            // Returning the colour flag accepts the marks and refuses the captions, which covers
            // both answers with one function.
            return colours;
        });
    VPARGENETIMAR page(nullptr, programSettings());
    page.pulsado("MCUENTAS");
    page.pulsado("ECPROVEEDORES");  // refused: nothing changes
    installLabelListEditor(std::move(previous));
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Marcas de Cuentas", "Etiquetas comunes de PROVEEDORES"}));
    // Both editors' windows stand over the page.
    EXPECT_EQ(owners, (std::vector<platform::WindowHandle>(2, &page)));
    EXPECT_EQ(markRows(programSettings(), common::CLAVESEGUNDBF(3))[1], (LabelRow{"B", "Otra", 7}));
}

TEST(LabelsAndMarksRules, DuplicateLettersShowTheFirstAndLeaveAtMostOne) {
    RPARGEN settings;
    // Two marks share the table FEM and the letter A. The first one is shown; writing the rows
    // back removes both and adds the shown one at the end, so CLI moves to the front and "Segunda"
    // is gone.
    settings.MARCAS = {
        {"FEM", "A", "Primera", 1}, {"CLI", "A", "Otra", 2}, {"FEM", "A", "Segunda", 3}};
    auto rows = markRows(settings, "FEM");
    EXPECT_EQ(rows[0].label, "Primera");
    setMarkRows(settings, "FEM", rows);
    EXPECT_EQ(settings.MARCAS,
              (std::vector<Marca>{{"CLI", "A", "Otra", 2}, {"FEM", "A", "Primera", 1}}));
    EXPECT_EQ(markTable("MCUENTAS"), 3);
    // Zero means that the button edits captions and not the marks of a table.
    EXPECT_EQ(markTable("ECCLIENTES"), 0);
}

}  // namespace
}  // namespace vyr::settings
