#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/globals.h"
#include "data/fempresas.h"
#include "dbf/dbserver.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::test {

// A data root of its own with an empty company list "Comun/Empresas.dbf",
// its folders set as the program's, and a scripted user interface.
class CompanyListRoot : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root.path() / "Comun");
        std::filesystem::create_directories(root.path() / "bin");
        core::setFolders(root.path().string(), (root.path() / "bin").string());
        dbf::DBSERVER::DBCREATE(root.path() / "Comun" / "Empresas.dbf",
                                {{"NUMERO", 'N', 3, 0, 0},
                                 {"NOMBRE", 'C', 64, 0, 0},
                                 {"MONEDA", 'C', 1, 0, 0},
                                 {"HISTORICO", 'L', 1, 0, 0}});
    }
    // Appends a company to the list.
    void add(int number, const std::string& name, const std::string& currency = "E",
             bool archived = false) {
        data::FEMPRESAS list;
        ASSERT_TRUE(list.APPEND());
        list.NUMERO(number);
        list.NOMBRE(name);
        list.MONEDA(currency);
        list.HISTORICO(archived);
        list.CLOSE();
    }

    TempDir root;
    ScriptedUserInterface ui;
};

}  // namespace vyr::test
