#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "administrator_accounts.h"
#include "core/clred.h"
#include "core/entry_functions.h"
#include "data/servidores.h"
#include "dbf/dbserver.h"
#include "runtime/codepage.h"
#include "sample_root.h"
#include "settings/settings_globals.h"
#include "shell/windows/company_list_window.h"
#include "shell/windows/main_window.h"
#include "shell/windows/new_company_dialog.h"
#include "support/dbfread.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "support/windows/modal_driver.h"
#include "support/windows/popup_answers.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/umsle.h"

namespace vyr::shell {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> settingsOf(const fs::path& folder) {
    std::map<std::string, std::string> keys;
    for (const std::string& row : test::dbfreadFields(folder / "PARAM.dbf", "ETIQUETA,TEXTO")) {
        const std::size_t bar = row.find('|');
        keys[row.substr(0, bar)] = row.substr(bar + 1);
    }
    return keys;
}

// "Empresa", "Nueva", "Nueva" on the shipped data root makes the company at
// once from the model company: named as typed (also where the model names
// itself after its own caption), on the plan of small companies with its
// chart, VAT and operation types and payment terms, two decimals for prices
// and amounts, and the list stands on it.
TEST(NewCompanyFromTheModel, IsReadyAtOnceAndNamedAsTyped) {
    test::ensureQtApplication();
    test::TempDir dir;
    const fs::path root = dir.path() / "sample";
    test::layOutSampleRoot(root);
    {
        // The model company saved once while edited under its caption.
        dbf::DBSERVER settings(root / "base" / "PARAM.dbf", false);
        ASSERT_TRUE(settings.APPEND());
        settings.FIELDPUT("ETIQUETA", runtime::Value("ID_NOMBRE"));
        settings.FIELDPUT("TEXTO", runtime::Value("DATOS BASICOS DE LAS NUEVAS EMPRESAS"));
        ASSERT_TRUE(settings.CLOSE());
    }
    test::AdministratorAccounts accounts;
    test::startProgramOn(root, accounts);
    core::entryFunctions().clear();
    data::SERVIDORES registry;
    test::ScriptedUserInterface ui;
    ui.allowUnusedAnswers();
    const std::string name = runtime::w1252("Talleres Núñez, S.L.");
    double current = 0;
    QStringList offered;
    {
        SHELL window;
        test::whenModalShows([&](QWidget* list) {
            auto& companies = dynamic_cast<VEMPRESAS&>(dynamic_cast<ui::JDLV*>(list)->logic());
            test::whenModalOf<VNEMPRESAS>([&](VNEMPRESAS& dialog) {
                dialog.NOMBRE()->TEXTVALUE(name);
                dialog.COMANDO(ui::Cmd::Accept);
            });
            test::PopupAnswers nueva({1});
            companies.EDITA(0);
            if (!nueva.shown.empty()) offered = nueva.shown.front();
            current = companies.source().currentRecord().at(1).asNumber();
            list->close();
        });
        EDICIONEMPRESAS(&window, true, false);
        window.LTERMINADO = true;
    }
    registry.CERRAR();
    settings::closeCompanySettings();
    core::endNetwork();
    core::installAccountStore(nullptr);

    EXPECT_EQ(current, 1) << "the list is back on its first company";
    // The ways of making a company, each after a separator but the first, in
    // plain words.
    EXPECT_EQ(offered, (QStringList{"Nueva", "", "Copia completa de la actual", "",
                                    "Copia de la actual sin movimientos", "",
                                    "Copia completa de la actual, borrando datos privados=950"}));
    // The user is told which company was made, with its number.
    EXPECT_EQ(ui.texts(test::ScriptedUserInterface::What::Message),
              (std::vector<std::string>{runtime::w1252("Creada la empresa nº 3 : ") + name}));
    EXPECT_EQ(test::dbfreadFields(root / "Comun/Empresas.dbf", "NUMERO,NOMBRE,MONEDA").back(),
              runtime::toUtf8("3|" + name + "|E"));
    const fs::path company = root / "VYR003";
    const auto settings = settingsOf(company);
    const std::map<std::string, std::string> expected = {{"ID_NOMBRE", runtime::toUtf8(name)},
                                                         {"PGC", "PGC2008PM"},
                                                         {"EN_EUROS", "E"},
                                                         {"DEC_PRECIOS", "2"},
                                                         {"SIFIJARDECPREC", "S"},
                                                         {"PYG", "1290000"},
                                                         {"PTE_APLIC", "5550000"},
                                                         {"IVA_DEBE", "4700000"},
                                                         {"IVA_HABER", "4750000"},
                                                         {"DIF_CAMBIO", "6680000"}};
    for (const auto& [key, value] : expected) EXPECT_EQ(settings.at(key), value) << key;
    for (const auto& [key, value] : settings)
        EXPECT_EQ(value.find("DATOS BASICOS"), std::string::npos) << key;

    const fs::path plan = root / "Modelos/estandar/PGCs/PGC2008PM";
    EXPECT_EQ(test::dbfreadFields(company / "Cuentas.dbf", "CUENTA,TEXTO"),
              test::dbfreadFields(plan / "cuentas.dbf", "CUENTA,TEXTO"));
    const std::vector<std::string> vat =
        test::dbfreadFields(company / "Tipoiva.dbf", "TIPO,IVA,IVA_RE");
    for (const char* type : {"R|21|0", "R|10|0", "R|4|0", "R|0|0", "R|21|5.2", "R|10|1.4",
                             "R|4|0.5", "S|21|0", "S|10|0", "S|4|0"})
        EXPECT_NE(std::find(vat.begin(), vat.end(), type), vat.end()) << type;
    EXPECT_EQ(test::dbfreadFields(company / "Tipoop.dbf", "TIPO,CUENTA,PORDEFECTO").front(),
              "C|430|1");
    EXPECT_EQ(test::dbfreadFields(company / "TipoVtos.dbf", "TEXTO"),
              (std::vector<std::string>{"Contado", "A 30 días", "A 60 días", "30-60-90"}));
    // The plan's standard reports are the company's: it keeps none of its own.
    EXPECT_TRUE(test::dbfreadFields(company / "Informes.dbf", "NOMBRE").empty());
}

}  // namespace
}  // namespace vyr::shell
