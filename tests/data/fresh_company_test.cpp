/*
 * Opens the registered tables of a company whose folder starts empty, with the models folder as
 * their source. The root, the company context and the default folder are set first, because the
 * registry finds models and tables through them. Each table is then requested by number, its
 * message, structure and orders are checked, and a second request must return the same object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/dochtm.h"
#include "core/globals.h"
#include "data/company_context.h"
#include "data/models.h"
#include "data/servidores.h"
#include "data/table_classes.h"
#include "dbf/driver_settings.h"
#include "support/company_at.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using vyr::test::ScriptedUserInterface;

namespace {

// A data root with its models folder and an empty company folder: every
// registered table opens through the registry, each made from its model
// after the user is told which table was missing.
TEST(FreshCompany, EveryRegisteredTableOpensFromItsModel) {
    vyr::test::TempDir root;
    const fs::path company = root.path() / "VYR001";
    fs::create_directories(company);
    vyr::data::makeModels(root.path() / "Modelos");

    const std::string previousRoot = vyr::core::CARPETARAIZ;
    const fs::path previousFolder = vyr::dbf::defaultFolder();
    vyr::core::CARPETARAIZ = root.path().string() + "/";
    vyr::core::GSITUACION.clear();
    vyr::dbf::setDefaultFolder(company);
    const vyr::test::CompanyAt context(company.string() + "/");

    ScriptedUserInterface ui;
    {
        // The inner block ends the registry and the report before the folders they work in are
        // changed back.
        vyr::data::SERVIDORES registry;
        vyr::common::DOCHTM report((root.path() / "check.htm").string(), "check");
        // Table numbers start at 1 and include NUMDBFS itself.
        for (int n = 1; n <= registry.NUMDBFS(); ++n) {
            const std::string file = registry.NOMFICHERO(n);
            SCOPED_TRACE(file);
            // Earlier messages are dropped, so the single one counted below belongs to this table.
            ui.clear();
            vyr::data::JSERVER* table = registry.N(n);
            ASSERT_TRUE(table);
            EXPECT_TRUE(table->USED());
            EXPECT_EQ(table->FILESPEC().parent_path(), company);
            EXPECT_TRUE(fs::exists(company / (file + ".dbf")));
            const auto messages = ui.texts(ScriptedUserInterface::What::Message);
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_NE(messages[0].find(registry.TITFICHERO(n)), std::string::npos) << messages[0];
            // No value means that the structure agrees with the declaration.
            EXPECT_FALSE(table->COMPRUEBAFD(report, company.string() + "/").has_value());
            // The orders must come with the table, one for each declared order.
            EXPECT_EQ(table->orderCount(), static_cast<int>(table->ORDENES().size()));
            // A second request finds the open table and copies nothing.
            ui.clear();
            EXPECT_EQ(registry.N(n), table);
            EXPECT_TRUE(ui.events().empty());
        }
        registry.CERRAR();
    }

    vyr::dbf::setDefaultFolder(previousFolder);
    vyr::core::CARPETARAIZ = previousRoot;
}

}  // namespace
