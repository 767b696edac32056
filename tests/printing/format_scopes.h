#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/company_settings.h"
#include "core/globals.h"
#include "printing/format_store.h"
#include "sheet_owner.h"
#include "support/scratch_tmp.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::test {

namespace fs = std::filesystem;

// The open company of the tests: its folder.
class FormatsCompany : public common::CompanySettings {
public:
    explicit FormatsCompany(std::string path) : path_(std::move(path)) {}
    std::string PATH() const override { return path_; }
    int NUMEMPRESA() const override { return 1; }

private:
    std::string path_;
};

// A data root with its common folder and one company, installed as the
// program's folders and open company, with a document owner of invoice-like
// detail fields and helpers that store formats and sheets.
class FormatScopes : public ::testing::Test {
protected:
    FormatScopes()
        : company_((root_ / "VYR001").string() + "/"),
          savedRoot_(core::CARPETARAIZ),
          savedCommon_(core::CARPETACOMUN) {
        fs::create_directories(root_ / "VYR001");
        fs::create_directories(root_ / "Comun");
        core::CARPETARAIZ = root_.path().string() + "/";
        core::CARPETACOMUN = core::CARPETARAIZ + "Comun/";
        previous_ = common::installCompanySettings(&company_);
        useScratchTmp();
        owner_.fields = {{runtime::Symbol("CONCEPTO"), "Concepto"},
                         {runtime::Symbol("IMPORTE"), ""}};
    }
    ~FormatScopes() override {
        common::installCompanySettings(previous_);
        core::CARPETARAIZ = savedRoot_;
        core::CARPETACOMUN = savedCommon_;
    }

    inline static const std::string kDot = "\xB7";

    // Stores a format straight into a scope's table.
    void storeFormat(int scope, int number, const std::string& name, const std::string& memo,
                     int copies = 0, const std::string& kind = "FE") {
        auto table = printing::openFormatTable(printing::scopeFolder(scope), true);
        ASSERT_TRUE(table);
        ASSERT_TRUE(table->APPEND());
        table->TIPO(kind);
        table->NUMERO(number);
        table->TEXTO(name);
        table->COPIAS(copies);
        table->DATOS(memo);
        ASSERT_TRUE(table->COMMIT());
    }

    // A sheet of `rows` detail rows with a concept and an amount column, a
    // title, the total and the page variable.
    int storeSheet(int scope, int rows, const std::string& title) {
        const std::string memo =
            "APUNTE=CONCEPTO" + kDot + "2" + kDot + "2" + kDot + "30\r\n" + "APUNTE=IMPORTE" +
            kDot + "1" + kDot + "40" + kDot + "15\r\n" + "TEXTO=" + title + kDot + "4" + kDot +
            "2" + kDot + "40" + kDot + "2\r\n" + "VARIABLE=TOTAL" + kDot + "60" + kDot + "40" +
            kDot + "15\r\n" + "VARIABLE=_XNDETHojas" + kDot + "62" + kDot + "2" + kDot + "30" +
            kDot + "2\r\n" + "APNUMERO=" + std::to_string(rows) + "\r\n";
        return printing::saveSheet(printing::scopeFolder(scope), "FE", 0, title, memo);
    }

    TempDir root_;
    FormatsCompany company_;
    const common::CompanySettings* previous_ = nullptr;
    std::string savedRoot_, savedCommon_;
    ScriptedUserInterface ui_;
    SheetOwner owner_;
};

}  // namespace vyr::test
