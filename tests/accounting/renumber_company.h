#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/globals.h"
#include "data/fcuentas.h"
#include "data/fdiario.h"
#include "data/models.h"
#include "data/servidores.h"
#include "dbf/driver_settings.h"
#include "runtime/date.h"
#include "settings/settings_globals.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::test {

// A data root made from the models with company 001 open: its settings
// loaded (the digit count given), the company's table registry installed, no
// network connection, a scripted user interface. Everything is put back when
// the object goes.
class AccountingCompany {
public:
    explicit AccountingCompany(int digits = 7) {
        namespace fs = std::filesystem;
        fs::create_directories(company());
        fs::create_directories(root() / "Comun");
        fs::create_directories(root() / "bin");
        data::makeModels(root() / "Modelos");
        previousFolder_ = dbf::defaultFolder();
        core::setFolders(root().string(), (root() / "bin").string());
        dbf::setDefaultFolder(company());
        settings::loadCompanySettings(company(), 1, "EMPRESA DE PRUEBA");
        core::NDIGITOSCUENTA = static_cast<std::int16_t>(digits);
        registry = std::make_unique<data::SERVIDORES>();
        // Every table is made from its model the first time: that message is
        // not what the tests look at.
        for (int n : {1, 2, 3, 4, 7, 8, 10, 11, 13, 14, 17, 18}) registry->N(n);
        ui.clear();
    }
    ~AccountingCompany() {
        registry->CERRAR();
        registry.reset();
        settings::closeCompanySettings();
        core::NDIGITOSCUENTA = 7;
        dbf::setDefaultFolder(previousFolder_);
        core::setFolders("", "");
    }
    AccountingCompany(const AccountingCompany&) = delete;
    AccountingCompany& operator=(const AccountingCompany&) = delete;

    std::filesystem::path root() const { return dir_.path(); }
    std::filesystem::path company() const { return dir_.path() / "VYR001"; }

    data::FDIARIO& journal() { return *registry->N<data::FDIARIO>(17); }
    data::FCUENTAS& accounts() { return *registry->N<data::FCUENTAS>(3); }

    // Appends one journal row (an empty account makes it a head row); its
    // record number.
    std::uint32_t add(runtime::Date date, const std::string& kind, double number,
                      const std::string& account, double amount, double entry,
                      const std::string& type = "M", const std::string& multi = " ",
                      const std::string& dayOrder = "", const std::string& origin = "") {
        data::FDIARIO& j = journal();
        j.APPEND();
        j.FECHA(date);
        j.TIPO(kind);
        j.NUMERO(number);
        j.CUENTA(account.empty() ? std::string() : core::XCUENTA12(account));
        j.IMPORTE(amount);
        j.ASIENTO(entry);
        j.TPASIENTO(type);
        j.MULTI(multi);
        j.CLAVE(dayOrder);
        j.CLAVE_ORI(origin);
        j.COMMIT();
        return j.RECNO();
    }
    // A balanced entry: its head row and two lines, all numbered `entry`.
    void addEntry(runtime::Date date, const std::string& kind, double number, double entry,
                  const std::string& type = "M", const std::string& multi = " ") {
        add(date, kind, number, "", 0, entry, type, multi);
        add(date, kind, number, "4300001", 100, entry, type, multi);
        add(date, kind, number, "7000001", -100, entry, type, multi);
    }
    // ASIENTO of a record.
    double entryOf(std::uint32_t record) {
        journal().GOTO(record);
        return journal().ASIENTO();
    }
    // Recomputes the company's accounting periods from the journal.
    void recomputePeriods() { settings::companySettings().GRABARPERIODOSCONTABLES(); }

    std::unique_ptr<data::SERVIDORES> registry;
    ScriptedUserInterface ui;

private:
    TempDir dir_;
    std::filesystem::path previousFolder_;
};

}  // namespace vyr::test
