// The data care of the main window, driven from its menu commands on the
// sample data root: the data check with one planted fault of each kind the
// sample lets us plant, a full backup and its restore into a fresh data root,
// and an internal copy and its restore.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "accounting/accounting_periods.h"
#include "administrator_accounts.h"
#include "core/clred.h"
#include "core/entry_functions.h"
#include "core/globals.h"
#include "core/inicio.h"
#include "data/fempresas.h"
#include "data/fparametros.h"
#include "data/models.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "dbf/driver_settings.h"
#include "maintenance/windows/vcontrolficheros.h"
#include "maintenance/windows/vcopinternas.h"
#include "maintenance/windows/vseguridad.h"
#include "runtime/codepage.h"
#include "sample_root.h"
#include "settings/period_computation.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "shell/backup_services.h"
#include "shell/company_list.h"
#include "shell/company_maintenance.h"
#include "shell/windows/backup_install.h"
#include "shell/windows/main_window.h"
#include "shell/windows/maintenance_commands.h"
#include "support/dbfread.h"
#include "support/files.h"
#include "support/run_program.h"
#include "support/scripted_user_interface.h"
#include "support/table_rows.h"
#include "support/temp_dir.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "treasury/banks.h"
#include "ui/windows/jdlv.h"

namespace vyr::shell {
namespace {

namespace fs = std::filesystem;
using runtime::Date;
using runtime::Value;
using What = test::ScriptedUserInterface::What;

// The tables hold Windows-1252 text while this source is UTF-8, so each literal is converted here
// before it becomes a field value. A text with accents passed straight to Value would be stored
// with the wrong bytes.
Value v(const char* text) { return Value(runtime::w1252(text)); }
// Integers such as v(9) land here through int to double. A literal 0 would not compile as v(0),
// because it converts equally well to a null const char*. The journal rows below avoid that by
// passing their amounts through a double parameter first.
Value v(double number) { return Value(number); }

// The sample data root, opened as the main window's program opens it, with
// the maintenance commands and the backup services of the program.
class DataCare : public ::testing::Test {
protected:
    // The order matters. The sample is laid out before it is opened, and the process-wide services
    // are copied aside before the program's own are installed over them, so that TearDown can put
    // back what was there and leave nothing behind for the next test.
    void SetUp() override {
        test::ensureQtApplication();
        test::layOutSampleRoot(root());
        savedServices_ = companyMaintenanceServices();
        savedBackups_ = backupServices();
        openRoot(root());
        // The program computes the accounting periods from the journal.
        savedPeriods_ = accounting::installJournalPeriodComputation();
        installMaintenanceCommands(core::entryFunctions());
        installBackupServices();
    }
    // The root is closed first, while the program's services are still in place, and only then are
    // the globals returned to their saved values. The entry functions and the company maker have
    // no saved value and are simply emptied.
    void TearDown() override {
        closeRoot();
        core::entryFunctions().clear();
        companyMaintenanceServices() = savedServices_;
        backupServices() = savedBackups_;
        maintenance::newCompanyMaker() = nullptr;
        settings::installPeriodComputation(savedPeriods_);
    }

    // Both folders are handed over with a closing slash. The settings have to be loaded before
    // INIRED, which takes its network settings from the object just loaded. Each call needs a
    // closeRoot before the next one; the restore test uses this to move from the sample to a new
    // root within one test.
    void openRoot(const fs::path& folder) {
        core::setFolders(folder.string() + "/", (folder / "bin").string() + "/");
        core::setProgramVersion();
        dbf::setDeletedHidden(true);
        settings::RPARGEN& general = settings::loadProgramSettings(folder);
        core::installAccountStore(&accounts);
        core::INIRED(general.ajustesRed());
        // The exclusive administrator: the backups ask for it.
        core::clred()->LEXCLUSIVOTOTAL = true;
        core::clred()->USUARIO.LEXCLUSIVO = true;
    }
    // Takes no folder: it closes whichever root is open. The account store is registered as a bare
    // pointer to a member of the fixture, so it must be withdrawn here, before the fixture is
    // destroyed.
    void closeRoot() {
        registry.CERRAR();
        settings::closeCompanySettings();
        core::endNetwork();
        core::installAccountStore(nullptr);
    }

public:
    // Stays the sample's folder even after openRoot has moved the program elsewhere. The restore
    // test relies on this to compare the new root with the sample; company() and report()
    // therefore look into the sample too.
    fs::path root() const { return dir.path() / "sample"; }
    fs::path company() const { return root() / "VYR001"; }

    // The company is chosen by number first, and the window then opens the chosen one. The ASSERT
    // macros require a void function, and a failure returns from this helper only, not from the
    // test that called it.
    void openCompany(SHELL& window) {
        ASSERT_TRUE(DAMEEMPRESA(1));
        ASSERT_TRUE(window.ABREEMPRESAELEGIDA());
    }

    // Looked up in the registry at each call instead of being kept, since the tests close the
    // registry between steps and a reference held across registry.CERRAR() could not be relied on.
    data::JSERVER& table(int number) { return *registry.N(number); }
    std::uint32_t add(int number, test::FieldValues fields) {
        return test::appendRecord(table(number), fields);
    }
    void set(int number, std::uint32_t record, test::FieldValues fields) {
        test::setRecord(table(number), record, fields);
    }

    // The data check's report of the running user, as UTF-8.
    std::string report() const {
        // Returns the first match in directory order, which the standard leaves open, so it counts
        // on a single report being there. The page is converted to UTF-8 to be searched with this
        // file's literals. With no report the result is empty: a search for a finding then fails,
        // but a check that a text is absent passes, so such checks need a text that must be
        // present beside them.
        for (const fs::directory_entry& entry : fs::directory_iterator(root() / "bin")) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("errores") && name.ends_with(".htm"))
                return runtime::toUtf8(test::readFile(entry.path()));
        }
        return {};
    }

    // Members are destroyed in reverse order, so being declared first keeps the temporary folder
    // in existence until the registry, whose tables lie in it, has gone.
    test::TempDir dir;
    test::AdministratorAccounts accounts;
    data::SERVIDORES registry;
    test::ScriptedUserInterface ui;

private:
    CompanyMaintenanceServices savedServices_;
    BackupServices savedBackups_;
    settings::PeriodComputation* savedPeriods_ = nullptr;
};

// Given to the planted documents that are meant to have a date. Those that leave FECHA out are the
// ones behind the missing-date findings.
const Date kLast = Date::fromYmd(2025, 3, 31);

// One fault of each kind, planted into the sample's company 001, and what
// the report says of it.
struct Plant {
    // Only labels the failure message; it is not searched for in the report.
    const char* what;
    std::vector<const char*> texts;  // in the report, in this order
};

// A company must be open. Records and expected texts are built side by side, so a change to one
// needs the other changed with it. Fields left out are often the fault itself: a missing name,
// date or amount stays blank and is reported. One record may carry several faults, and it needs
// otherwise plausible values so that only the intended findings arise from it.
void plantFaults(DataCare& c, std::vector<Plant>& plants) {
    // Accounts.
    c.add(data::kCuentas, {{"CUENTA", v("43000020")}, {"TEXTO", v("Larga")}});
    // Three faults in one record: no TEXTO, and a payment entity and a payment form numbered 9,
    // neither of which exists.
    c.add(data::kCuentas, {{"CUENTA", v("4300009")}, {"PENTIDAD", v(9)}, {"PTIPO", v(9)}});
    // The sample already has account 1000000. Although planted last of the three, it is expected
    // first in the report, ahead of 43000020, because the findings follow the account code and not
    // the order of the records.
    c.add(data::kCuentas, {{"CUENTA", v("1000000")}, {"TEXTO", v("Capital repetido")}});
    plants.push_back(
        {"account codes",
         {"CUENTAS", "Error en : cuenta 1000000 Capital repetido", "está repetida",
          "Valores de este registro", "Error en : cuenta 43000020 Larga", "no tiene 7 dígitos"}});
    plants.push_back({"account data",
                      {"Error en : cuenta 4300009", "le falta el texto descriptivo",
                       "tiene una entidad de pago asociada por defecto inexistente",
                       "tiene una forma de pago por defecto inexistente"}});
    // The journal, inside the period its dates make: a closing that leaves a
    // balance, an unbalanced entry and a line on an account that is not
    // there.
    const auto row = [&](double entry, const char* kind, const char* account, double amount) {
        // The entry number serves as both ASIENTO and NUMERO, so each planted entry is its own
        // document. Every entry below is a pair of rows: one with an empty account and no amount,
        // then the line on an account.
        c.add(data::kDiario, {{"ASIENTO", v(entry)},
                              {"FECHA", Value(Date::fromYmd(2025, 3, 20))},
                              {"TPASIENTO", v(kind)},
                              {"TIPO", v("X")},
                              {"NUMERO", v(entry)},
                              {"CUENTA", v(account)},
                              {"IMPORTE", v(amount)}});
    };
    // The closing posts 0 to account 6000000, so whatever the account holds at that point is still
    // there afterwards, which is what the closing check looks for.
    row(900, "Z", "", 0);
    row(900, "Z", "6000000", 0);
    // The 10 on 6000000 has no line against it, so entry 901 is off by 10.
    row(901, "M", "", 0);
    row(901, "M", "6000000", 10);
    // The amount is 0 so that entry 902 balances and its only fault is the account that does not
    // exist.
    row(902, "M", "", 0);
    row(902, "M", "9999999", 0);
    plants.push_back({"closing balance",
                      {"CUADRE DE CUENTAS", "Error en : cuenta 6000000",
                       "el saldo tras el cierre al", "y debiera ser cero"}});
    plants.push_back({"entries",
                      {"DIARIO", "asiento descuadrado", "no existe la cuenta 9999999",
                       "al generarse el asiento"}});
    // An extra movement on the sample bank's account.
    row(903, "M", "", 0);
    // With an amount of 0 the entry balances and the bank's balance does not move; the finding
    // comes from the mere use of the treasury account.
    row(903, "M", "5720001", 0);
    plants.push_back({"treasury account",
                      {"CUENTAS DE TESORERÍA INCORRECTAMENTE UTILIZADAS",
                       "Error en : cuenta de tesorería 5720001",
                       "incorrectamente usada en el movimiento extra"}});
    // Master tables.
    c.add(data::kTiposOperacion, {{"TIPO", v("R")}, {"NUMERO", v(1)}, {"CUENTA", v("6999999")}});
    // All three findings come from the one record above: type R number 1 is already in the sample,
    // no title is given, and its account does not exist.
    plants.push_back({"operation type",
                      {"TIPOS DE RECIBIDAS :", "está repetido con", "le falta el título",
                       "tiene una cuenta inexistente = 6999999"}});
    c.add(data::kTiposIva, {{"TIPO", v("R")},
                            {"NUMERO", v(3)},
                            {"TEXTO", v("Superreducido")},
                            {"IVA", v(4)},
                            {"CTA_IVA", v("4779999")},
                            {"IVA_RE", v(0.5)},
                            {"CTA_IVA_RE", v("4778888")}});
    plants.push_back({"VAT type",
                      {"TIPOS DE IVA REPERCUTIDO :", "el tipo Superreducido",
                       "tiene una cuenta de IVA inexistente = 4779999",
                       "tiene una cuenta de req. eq. inexistente = 4778888"}});
    // Number 3 belongs to a customer of the sample, whose name the report must quote as the other
    // holder of the number.
    c.add(data::kClientes, {{"NUMERO", v(3)}, {"NOMBRE", v("Repetido")}, {"CUENTA", v("4300003")}});
    c.add(data::kClientes, {{"NUMERO", v(4)},
                            {"NOMBRE", v("Cliente roto")},
                            {"CUENTA", v("4309999")},
                            {"IVA", v(7)},
                            {"OPERACION", v(7)}});
    // Without a NOMBRE the report cannot name the customer and is expected to fall back on the
    // number, "al cliente 5".
    c.add(data::kClientes, {{"NUMERO", v(5)}, {"CUENTA", v("4300001")}});
    plants.push_back(
        {"customers",
         {"CLIENTES", "Error en : el cliente Repetido", "está repetido con Hostelería La Ribera",
          "Error en : el cliente Cliente roto", "tiene una cuenta inexistente = 4309999",
          "tiene un tipo de IVA erróneo", "tiene un tipo de Factura asignado erróneo",
          "Error en : al cliente 5", "le falta el nombre"}});
    c.add(data::kProveedores, {{"NUMERO", v(3)},
                               {"NOMBRE", v("Proveedor roto")},
                               {"CUENTA", v("4000001")},
                               {"CTAIRPF", v("4759999")}});
    plants.push_back({"suppliers",
                      {"PROVEEDORES", "Error en : el proveedor Proveedor roto",
                       "tiene una cuenta IRPF inexistente 4759999"}});
    // Issued invoices: the party account of another customer, a total off
    // its VAT lines and due dates, a VAT amount off its base, an invoice of
    // nobody past a gap in the numbers, and a self-invoice of nobody.
    c.set(data::kEmitidas, 2, {{"CLCUENTA", v("4300001")}});
    // Only the total changes. The VAT lines and due dates keep their old amounts, so this one edit
    // yields two findings, one for each sum that no longer meets the total.
    c.set(data::kEmitidas, 3, {{"TOTAL", v(903)}});
    data::JSERVER& vatLines = c.table(data::kLineasIva);
    // Changes every VAT line of issued invoice 1, here under TIPO "R". Only IVA_TOTAL is written,
    // never the two fields tested, so the walk is not disturbed by its own edits. The base stays
    // as it was and 510 no longer follows from it.
    for (vatLines.GOTOP(); !vatLines.EOF_(); vatLines.SKIP())
        if (vatLines.FIELDGET("TIPO").asString() == "R" &&
            vatLines.FIELDGET("FACTURA").asNumber() == 1)
            vatLines.FIELDPUT("IVA_TOTAL", v(510));
    c.add(data::kEmitidas, {{"NUMERO", v(50)},
                            {"CNUMERO", v(9)},
                            {"TIPONUM", v("0")},
                            {"FECHA", Value(kLast)},
                            {"CLIENTE", v(9)},
                            {"CLCUENTA", v("4300001")},
                            {"TIPOOP", v(9)},
                            {"TOCUENTA", v("7999999")}});
    // The negative customer number marks a self-invoice, where the party is a supplier: -9 is
    // looked up as a supplier, is not found, and gives "le falta el número de proveedor" instead
    // of the customer's wording.
    c.add(data::kEmitidas, {{"NUMERO", v(51)},
                            {"CNUMERO", v(1)},
                            {"TIPONUM", v("5")},
                            {"FECHA", Value(kLast)},
                            {"CLIENTE", v(-9)},
                            {"CLCUENTA", v("4000001")}});
    plants.push_back(
        {"issued invoices",
         {"FACTURAS EMITIDAS", "el cálculo del IVA no es correcto",
          "la suma de bases imponibles de IVA mas el importe de IVA no coinciden",
          "tiene una cuenta de cliente = 4300001", "diferente a la del cliente = 4300002",
          "la suma de vencimientos no coincide con el total", "le falta el número de cliente",
          "tiene un tipo de Factura asignado erróneo",
          "tiene una cuenta de ingreso inexistente = 7999999", "(autofactura)",
          "le falta el número de proveedor", "no es consecutiva con"}});
    // Received invoices: one without its accounting date or expense account
    // on the account of another supplier, and a second with its number.
    c.add(data::kRecibidas, {{"NUMERO", v(50)},
                             {"CNUMERO", v(1)},
                             {"TIPONUM", v("7")},
                             {"PROVEEDOR", v(1)},
                             {"PRCUENTA", v("4000002")}});
    // Has the date and the expense account the first one lacks, so that its repeated NUMERO is
    // what it adds to the report. CNUMERO differs between the two, which shows that the repetition
    // is judged on NUMERO.
    c.add(data::kRecibidas, {{"NUMERO", v(50)},
                             {"CNUMERO", v(2)},
                             {"TIPONUM", v("7")},
                             {"FECHA", Value(kLast)},
                             {"PROVEEDOR", v(1)},
                             {"PRCUENTA", v("4000001")},
                             {"TOCUENTA", v("6000000")}});
    plants.push_back(
        {"received invoices",
         {"FACTURAS RECIBIDAS", "no tiene fecha contable",
          "tiene una cuenta de proveedor = 4000002", "diferente a la del proveedor = 4000001",
          "tiene una cuenta de gasto inexistente", "está repetida con"}});
    // Adjustment lines.
    c.add(data::kAjustes,
          {{"TIPO", v("E")}, {"NUMERO", v(1)}, {"CUENTA", v("43")}, {"IMPORTE", v(5)}});
    // Invoice 777 does not exist. The account and the amount are filled in because the report
    // identifies an orphan adjustment by them. This is the one adjustment the later cleaning
    // removes.
    c.add(data::kAjustes,
          {{"TIPO", v("E")}, {"NUMERO", v(777)}, {"CUENTA", v("7000000")}, {"IMPORTE", v(3)}});
    c.add(data::kAjustes, {{"TIPO", v("R")}, {"NUMERO", v(1)}, {"IMPORTE", v(2)}});
    c.add(data::kAjustes, {{"TIPO", v("R")}, {"NUMERO", v(2)}, {"CUENTA", v("6000000")}});
    // The first adjustment was planted with the account "43", yet the report speaks of 4300000:
    // the short code is filled with zeros up to the seven digits of an account before it is looked
    // up.
    plants.push_back(
        {"adjustments",
         {"AJUSTES EN FACTURAS", "no existe la cuenta 4300000",
          "ajuste asociado a la cuenta 7000000 e importe 3",
          "esta asociado a una factura inexistente", "Falta la cuenta", "falta el importe"}});
    // VAT lines.
    c.add(data::kLineasIva, {{"TIPO", v("X")}, {"FACTURA", v(1)}});
    c.add(data::kLineasIva, {{"TIPO", v("R")}, {"FACTURA", v(888)}});
    // Invoice 2 does exist, so the faults are confined to the VAT type 9 and the two accounts.
    c.add(data::kLineasIva, {{"TIPO", v("R")},
                             {"FACTURA", v(2)},
                             {"NUMERO", v(9)},
                             {"IVA_CTA", v("4771111")},
                             {"RE_CTA", v("4772222")}});
    // The texts run opposite to the planting. The line of invoice 2 was added last but is reported
    // first, then the one of invoice 888, and the one of type X closes the list: the check goes by
    // type and invoice, not by record.
    plants.push_back(
        {"VAT lines",
         {"IMPORTES DE IVA", "tiene un tipo de IVA inexistente",
          "tiene una cuenta de IVA inexistente = 4771111",
          "tiene una cuenta de req. equiv. inexistente = 4772222",
          "no tiene un número de factura válido", "no tiene un tipo de factura válido[X]"}});
    // Extra movements and their lines.
    c.add(data::kExtras, {{"NUMERO", v(50)}, {"TIPO", v("M")}});
    c.add(data::kExtras,
          {{"NUMERO", v(50)}, {"FECHA", Value(kLast)}, {"TIPO", v("M")}, {"TEXTO", v("Otra")}});
    // A debit of 10 with nothing on the credit side, which leaves extra movement 50 unbalanced.
    c.add(data::kExapun, {{"NUMERO", v(100)},
                          {"EXTRA", v(50)},
                          {"CUENTA", v("6299999")},
                          {"DH", v("D")},
                          {"IMPORTE", v(10)}});
    // Repeats line number 100 on a movement of the sample. No amount is given, so movement 2
    // itself stays balanced and only the repeated number and the VAT account are reported.
    c.add(data::kExapun, {{"NUMERO", v(100)},
                          {"EXTRA", v(2)},
                          {"CUENTA", v("4720000")},
                          {"AYUDA", v("IVA suelto")},
                          {"DH", v("D")}});
    plants.push_back(
        {"extra movements",
         {"MOV. EXTRAS", "no tiene fecha", "no tiene descripción",
          "tiene una cuenta inexistente = 6299999", "no está cuadrado", "está repetido con"}});
    plants.push_back({"extra lines",
                      {"APUNTES DE MOV. EXTRAS", "está repetido con", "La cuenta 4720000",
                       "corresponde a una cuenta incluida en "
                       "los tipos de IVA"}});
    // Banks, treasury movements and their payment lines.
    c.add(data::kBancos, {{"NOMBRE", v("Caja vieja")}, {"CUENTA", v("5709999")}});
    c.add(data::kBancos, {{"NUMERO", v(2)}, {"CUENTA", v("5720002")}});
    plants.push_back({"banks",
                      {"BANCOS", "Error en : al banco Caja vieja", "no tiene número interno",
                       "tiene una cuenta inexistente = 5709999", "le falta el nombre"}});
    c.add(data::kMovBancos, {{"BANCO", v(5)}, {"NUMERO", v(51)}, {"TOTAL", v(100)}});
    // Repeats number 51 of the movement before it, but on a bank that exists and with its date and
    // text.
    c.add(data::kMovBancos,
          {{"BANCO", v(1)}, {"NUMERO", v(51)}, {"TEXTO", v("Cobro")}, {"FECHA", Value(kLast)}});
    c.add(data::kMovBancos, {{"BANCO", v(-3)},
                             {"NUMERO", v(52)},
                             {"TEXTO", v("Remesa")},
                             {"FECHA", Value(kLast)},
                             {"TOTAL", v(500)}});
    c.add(data::kPagos, {{"BANCO", v(-3)},
                         {"NUMERO", v(52)},
                         {"IMPORTE", v(500)},
                         {"DIRSUBCTA", v("5720001")},
                         {"VTO", v(999)}});
    c.add(data::kPagos, {{"BANCO", v(1)}, {"NUMERO", v(77)}, {"IMPORTE", v(1)}});
    c.add(data::kPagos,
          {{"BANCO", v(1)}, {"NUMERO", v(51)}, {"NUMEROT", v(55)}, {"DIRSUBCTA", v("6999999")}});
    // The same NUMEROT as the line before, now with a BANCOT, so that the check meets one transfer
    // twice.
    c.add(data::kPagos, {{"BANCO", v(1)}, {"NUMERO", v(51)}, {"NUMEROT", v(55)}, {"BANCOT", v(2)}});
    // The sample holds eight movements, so the first one planted is record 9. The report is an
    // HTML page, which is why the "<>" between the two sums is searched for in its escaped form.
    plants.push_back({"treasury movements",
                      {"MOV. DE TESORERÍA", "Registro : 9", "no existe el banco 5",
                       "no tiene fecha", "no tiene descripción", "no está cuadrado",
                       "está repetido con", "no está cuadrado 0.00&lt;&gt;500.00"}});
    // The movement check closed the payment lines and this one sets no
    // order: they are walked as the file holds them.
    plants.push_back(
        {"payment lines",
         {"PAGOS DE MOV. DE TESORERÍA",
          "y esta cuenta corresponde a otra entidad de tesorería (Banco Cantábrico)",
          "no existe un vencimiento", "no existe el mov. tesorería 1",
          "directo a subcuenta, no existe la cuenta 6999999", "transferencia con datos incorrectos",
          "Trasferencias entre bancos duplicadas"}});
    // Due dates.
    c.add(data::kVencimientos, {{"NUMERO", v(90)}, {"TIPO", v("Q")}, {"TPNUMERO", v(1)}});
    // Number 2 is already taken in the sample. IMPORTE is left out, which the check reports as an
    // amount of zero.
    c.add(data::kVencimientos,
          {{"NUMERO", v(2)}, {"TIPO", v("E")}, {"TPNUMERO", v(1)}, {"CUENTA", v("4309999")}});
    plants.push_back(
        {"due dates",
         {"VENCIMIENTOS", "está repetido en", "tiene un importe cero",
          "tiene una cuenta asignada inexistente = 4309999", "no asignado a facturas ni extras"}});
    // The investment-goods book.
    c.add(data::kBienesInversion, {{"NOMBRE", v("Furgoneta")},
                                   {"CUENBIEN", v("2189999")},
                                   {"CUENAMORT", v("2810000")},
                                   {"CUADRO", Value(std::string("2025\xB7"
                                                                "01/01/2025\xB7"
                                                                "31/12/2025\xB7"
                                                                "1000.00\xB7M\xB7"
                                                                "1000.01"))}});
    // In CUADRO the parts are separated by the single byte B7, the middle dot of Windows-1252, so
    // the text goes into Value directly and not through v(), which would convert it. The literal
    // is split after each separator that a digit follows, since a hex escape would otherwise
    // swallow that digit. The last figure, 1000.01, is one cent above the 1000.00 planned, enough
    // for the finding.
    plants.push_back({"investment goods",
                      {"LIBRO DE BIENES DE INVERSIÓN", "el bien Furgoneta",
                       "tiene una cuenta asignada inexistente = 2189999",
                       "tiene una cuenta asignada inexistente = 2810000",
                       "Ha amortizado mas de lo previsto en el año 2025"}});
    // Activities and reports numbered as another.
    c.add(data::kActividades, {{"NUMERO", v(1)}, {"NOMBRE", v("Comercio")}});
    c.add(data::kActividades, {{"NUMERO", v(1)}, {"NOMBRE", v("Taller")}});
    c.add(data::kInformes, {{"NUMERO", v(7)}, {"NOMBRE", v("Balance")}});
    c.add(data::kInformes, {{"NUMERO", v(7)}, {"NOMBRE", v("Balance bis")}});
    plants.push_back({"activities", {"ACTIVIDADES", "Tiene el mismo número (1) que Comercio"}});
    plants.push_back(
        {"reports", {"INFORMES PARTICULARES", "Tiene el mismo número (7) que Balance"}});
}

// Every text of `texts` in `report`, in that order.
void expectInOrder(const std::string& report, const Plant& plant) {
    // Each plant is searched from the top of the report, so the order is checked within a plant
    // but not between plants. The next search starts at the match itself, not behind it, so
    // neighbouring texts may overlap.
    std::size_t at = 0;
    for (const char* text : plant.texts) {
        at = report.find(text, at);
        EXPECT_NE(at, std::string::npos) << plant.what << ": " << text;
        // A search starting from npos finds nothing, so going on would report every later text as
        // missing too and hide the one that really is.
        if (at == std::string::npos) return;
    }
}

// Both companies of the sample are consistent as they ship, and stay so
// when the user adds a bank on an account of its own, as the bank editor
// saves it: the quarter's work starts without a finding.
TEST_F(DataCare, TheSampleCompaniesCheckCleanAsShippedAndWithABankAdded) {
    struct Case {
        int company;
        const char* account;
        const char* name;
    };
    // In company 1 the account 5720001 already belongs to the sample's bank, so the new bank takes
    // 5720002; in company 2 the first one is free.
    const Case cases[] = {{1, "5720002", "Banco del Ebro, c/c"}, {2, "5720001", "Banco Atlántico"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.company);
        {
            SHELL window;
            window.LTERMINADO = true;
            ASSERT_TRUE(DAMEEMPRESA(c.company));
            ASSERT_TRUE(window.ABREEMPRESAELEGIDA());
            ui.answerYes();
            window.COMANDO(19300);
            EXPECT_EQ(ui.texts(What::Message).back(), "No se han producido errores") << report();

            // The account goes in before the bank: a bank on an account that is not in the chart
            // is itself a finding.
            add(data::kCuentas, {{"CUENTA", v(c.account)}, {"TEXTO", v(c.name)}});
            treasury::BankForm bank;
            bank.NOMBRE = runtime::w1252(c.name);
            bank.CUENTA = c.account;
            // The save is made under the network lock. Its result is tested with EXPECT, not
            // ASSERT, so that a failed save still reaches DESBLOQUEAR.
            ASSERT_TRUE(core::clred()->BLOQUEAR());
            EXPECT_NE(treasury::saveBank(bank), 0u);
            core::clred()->DESBLOQUEAR();
            registry.CERRAR();
            ui.answerYes();
            window.COMANDO(19300);
            EXPECT_EQ(ui.texts(What::Message).back(), "No se han producido errores") << report();
        }
        // Closes the company only, leaving the root, the network and the accounts open for the
        // next case. TearDown repeats both calls after the last one, so they must bear being
        // called with nothing open.
        registry.CERRAR();
        settings::closeCompanySettings();
    }
}

TEST_F(DataCare, TheMenusDataCheckReportsEveryPlantedFaultAndDeletesTheInternalOnes) {
    SHELL window;
    window.LTERMINADO = true;
    openCompany(window);
    // "Mantenimiento", "Control de ficheros", "Automático" on the sample.
    ui.answerYes();
    // This first run sets the baseline: with no finding before the planting, whatever the second
    // run reports was put there by plantFaults.
    window.COMANDO(19300);
    EXPECT_EQ(ui.texts(What::Message).back(), "No se han producido errores");

    std::vector<Plant> plants;
    plantFaults(*this, plants);
    registry.CERRAR();
    // The yes starts the check as in the clean run. The no goes to the question that only comes up
    // when errors were found.
    ui.answerYes().answerNo();
    window.COMANDO(19300);
    const std::vector<std::string> asked = ui.texts(What::Ask);
    // Fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(asked.empty());
    EXPECT_NE(asked.back().find("Se han producido errores"), std::string::npos) << asked.back();
    const std::string found = report();
    for (const Plant& plant : plants) expectInOrder(found, plant);
    EXPECT_NE(found.find("Si tiene algún problema"), std::string::npos);
    EXPECT_EQ(found.find("example"), std::string::npos) << "a placeholder address is named";

    // "Manual", with "Eliminar errores internos" ticked: the dangerous
    // process is confirmed, the party accounts are left as they are, and the
    // records only an old fault leaves are deleted without a word.
    test::whenModalShows([](QWidget* shown) {
        // The handler is set before the command, since COMANDO does not return until the modal
        // dialog is closed. The box has to be ticked before command 5 starts the run. Should
        // another window appear, the cast gives null and the handler leaves it untouched.
        auto* dialog = dynamic_cast<maintenance::VCONTROLFICHEROS*>(shown);
        ASSERT_NE(dialog, nullptr);
        dialog->control<QCheckBox>(120)->setChecked(true);
        dialog->COMANDO(5);
    });
    // The answers are taken in the order they are queued, so a question added to this process
    // shifts all those after it.
    ui.allowUnusedAnswers().answerNo().answerYes().answerNo().answerNo().answerNo();
    window.COMANDO(19301);
    const std::string cleaned = report();
    for (const char* gone : {"Capital repetido", "no tiene un tipo de factura válido",
                             "no asignado a facturas ni extras", "Tiene el mismo número",
                             "esta asociado a una factura inexistente", "no existe el banco 5"})
        EXPECT_EQ(cleaned.find(gone), std::string::npos) << gone;
    // Also proves that there is a report at all; with an empty one the absence checks above would
    // pass without meaning anything.
    EXPECT_NE(cleaned.find("no tiene 7 dígitos"), std::string::npos) << "findings stay";
    // Reads the files with the independent dbfread, which leaves out records marked as deleted.
    // Several fields of a record come back joined by "|", as in "1|Comercio".
    const auto live = [&](const char* file, const char* fields) {
        return test::dbfreadFields(company() / file, fields);
    };
    const std::vector<std::string> accounts = live("Cuentas.dbf", "CUENTA");
    EXPECT_EQ(std::count(accounts.begin(), accounts.end(), "1000000"), 1);
    for (const std::string& line : live("Eriva.dbf", "TIPO")) EXPECT_NE(line, "X");
    for (const std::string& due : live("Vtos.dbf", "TIPO")) EXPECT_NE(due, "Q");
    EXPECT_EQ(live("Actividad.dbf", "NUMERO,NOMBRE"), std::vector<std::string>{"1|Comercio"});
    EXPECT_EQ(live("Informes.dbf", "NUMERO,NOMBRE"), std::vector<std::string>{"7|Balance"});
    // Four adjustments were planted and the one on invoice 777 is gone, which leaves 4 - 1 = 3;
    // the sample has none of its own.
    EXPECT_EQ(live("Ajustes.dbf", "NUMERO").size(), 3u);
    // The sample's own eight movements and lines, and those planted that
    // are findings only.
    EXPECT_EQ(live("Pagos.dbf", "NUMERO").size(), 8u + 3u);
    // Three movements were planted and the one on bank 5 is deleted, so two are added to the
    // eight. Of the four payment lines one goes, which gives the 3 above.
    EXPECT_EQ(live("Movbanco.dbf", "BANCO").size(), 8u + 2u);
    // Index 1 is the second record of the file, the one given another customer's account. It keeps
    // that account because the repair was declined.
    EXPECT_EQ(live("Emi.dbf", "NUMERO,CLCUENTA")[1], "2|4300001") << "no repair asked for";
}

// A data root as an installation leaves it, before any company: the models,
// the model company made of them, an empty company list and settings.
void layOutFreshRoot(const fs::path& folder) {
    for (const char* name : {"bin", "tmp", "Comun"}) fs::create_directories(folder / name);
    data::makeModels(folder / "Modelos");
    // Copying a folder without options creates the target and takes the files directly inside it,
    // which is why "base" is not among the folders made above.
    fs::copy(folder / "Modelos", folder / "base");
    data::makeModel(data::FEMPRESAS::layout(), folder / "Comun");
    data::makeModel(data::FPARGEN::layout(), folder / "Comun");
}

// Every record of every table of a folder that `like` holds too, its memos
// with it, as the independent reader lists them: what a restore must give
// back, whatever the index rebuild after it writes into the files' headers.
std::string tablesOf(const fs::path& folder, const fs::path& like) {
    // Names are sorted so that two folders list alike. Deleted records are printed as well, marked
    // with an asterisk, so a restore that dropped or revived one would show up.
    const char* script = R"(
import sys, os, dbfread
folder, like = sys.argv[1], sys.argv[2]
for name in sorted(os.listdir(folder)):
    if not name.lower().endswith('.dbf') or not os.path.exists(os.path.join(like, name)):
        continue
    table = dbfread.DBF(os.path.join(folder, name), encoding='cp1252', load=True,
                        ignore_missing_memofile=True)
    print(name, [f.name for f in table.fields])
    for record in table.records:
        print(' ', list(record.values()))
    for record in table.deleted:
        print(' *', list(record.values()))
)";
    std::string out;
    EXPECT_EQ(
        test::runProgram({"/usr/bin/python3", "-c", script, folder.string(), like.string()}, out),
        0)
        << out;
    return out;
}

// "Seguridad", "Copia de seguridad" of the start menu to a folder and its
// test, then, in
// a data root just installed, "Recupera la Copia de Seguridad (ubicación
// distinta)" from that folder: the companies and shared folders come back
// record for record, the companies are listed, and the restored folders,
// which the set holds without indexes, have them rebuilt.
TEST_F(DataCare, AFullBackupOfTheMenuRestoresIntoAFreshDataRoot) {
    const fs::path destination = dir.path() / "copias";
    fs::create_directories(destination);
    settings::RPARGEN& general = settings::programSettings();
    // The backup command takes its destination from the program settings and does not ask for it,
    // unlike the test and the restore below, so the folder is stored there first.
    general.DESTINOCS = destination.string() + "\\";
    general.GRABAR();
    // The local hides the fixture's company() from its own initializer onwards, hence this->. The
    // three listings are taken before the backup and serve as the reference for the restored
    // folders.
    const std::string company = tablesOf(this->company(), this->company());
    const std::string other = tablesOf(root() / "VYR002", root() / "VYR002");
    const std::string shared = tablesOf(root() / "Comun", root() / "Comun");
    {
        SHELL window;
        window.LTERMINADO = true;
        window.PONMENUINICIO();
        test::whenModalShows([](QWidget* shown) {
            auto* selection = dynamic_cast<maintenance::VSEGURIDAD*>(shown);
            ASSERT_NE(selection, nullptr);
            selection->COMANDO(maintenance::VSEGURIDAD::Run);
        });
        window.COMANDO(19141);
    }
    // Fatal, since the test of the copy and the restore have nothing to work on without it.
    ASSERT_NE(ui.texts(What::Message).back().find("Realizada la Copia de Seguridad"),
              std::string::npos)
        << ui.texts(What::Message).back();
    EXPECT_TRUE(fs::exists(destination / "control3.dbf"));
    EXPECT_TRUE(fs::exists(destination / "_vyr.001"));
    // "Test de la Copia de Seguridad", the folder asked for.
    ui.answerFolder(destination.string());
    {
        SHELL window;
        window.LTERMINADO = true;
        window.PONMENUINICIO();
        window.COMANDO(19144);
    }
    EXPECT_EQ(ui.texts(What::Message).back(), "Copia de seguridad correcta");
    // The sample root must be let go before another is opened. From here on TearDown's closeRoot
    // closes the new one.
    closeRoot();

    const fs::path fresh = dir.path() / "nueva";
    layOutFreshRoot(fresh);
    openRoot(fresh);
    // The folder; the rows accepted are restored without a question.
    ui.allowUnusedAnswers().answerFolder(destination.string());
    std::vector<std::string> offered;
    {
        SHELL window;
        window.LTERMINADO = true;
        window.PONMENUINICIO();
        // Notes the rows ticked by default before running them, so the selection is checked
        // exactly as the user would meet it. The list is declared outside the block because it is
        // read after the window is gone.
        test::whenModalShows([&offered](QWidget* shown) {
            auto* selection = dynamic_cast<maintenance::VSEGURIDAD*>(shown);
            ASSERT_NE(selection, nullptr);
            for (const maintenance::BackupRow& row : selection->rows())
                if (row.ticked) offered.push_back(row.label);
            selection->COMANDO(maintenance::VSEGURIDAD::Run);
        });
        window.COMANDO(19145);
    }
    EXPECT_EQ(offered,
              (std::vector<std::string>{"[1] EMPRESA DE EJEMPLO", "[2] EMPRESA PARA IMPORTAR",
                                        "* DATOS BASE", "* PARAMETROS"}));
    const std::vector<std::string> told = ui.texts(What::Message);
    // The whole list is searched because other messages may follow this one. The expected text has
    // accents, so it is converted to the Windows-1252 bytes the program shows; the plain ASCII
    // messages above need no conversion.
    EXPECT_NE(std::find(told.begin(), told.end(),
                        runtime::w1252("Recuperación correcta de la copia de seguridad")),
              told.end());
    // With the sample folder as `like`, tables that only the new root has are passed over. A table
    // the restore failed to bring back would be missing from the listing and make the comparison
    // fail.
    EXPECT_EQ(tablesOf(fresh / "VYR001", root() / "VYR001"), company);
    EXPECT_EQ(tablesOf(fresh / "VYR002", root() / "VYR002"), other);
    EXPECT_EQ(tablesOf(fresh / "Comun", root() / "Comun"), shared);
    for (const char* folder : {"VYR001", "VYR002", "base", "Comun"})
        EXPECT_EQ(test::readFile(fresh / folder / "__VERSION.dat").substr(0, 1), "3") << folder;
    EXPECT_TRUE(fs::exists(fresh / "VYR001" / "Diario.cdx"));
    // Tells something only where file names are case-sensitive: there a restore into "comun" would
    // make a second folder beside "Comun".
    EXPECT_FALSE(fs::exists(fresh / "comun")) << "the shared folder keeps its spelling";
    EXPECT_EQ(test::dbfreadFields(fresh / "Comun" / "Empresas.dbf", "NUMERO"),
              (std::vector<std::string>{"1", "2"}));
}

// "Seguridad", "Copias de seguridad interna": a new personal copy, then,
// after the company changed, its restore give the company back as it was.
TEST_F(DataCare, AnInternalCopyOfTheMenuIsMadeAndRestored) {
    SHELL window;
    window.LTERMINADO = true;
    openCompany(window);
    EXPECT_TRUE(fs::exists(company() / "cseg" / "3ultcop.zip")) << "made at the opening";
    const std::string saved = tablesOf(company(), company());
    // Sets up what to do in the next window shown, so it must be called just before the command.
    // The command is captured by value, because the handler runs after this function has returned.
    // First picks the top row, the one a restore acts on; after Edit, here the restore, no Close
    // is sent.
    const auto inTheWindow = [](int command) {
        test::whenModalShows([command](QWidget* shown) {
            auto* window = dynamic_cast<ui::JDLV*>(shown);
            ASSERT_NE(window, nullptr);
            auto& logic = dynamic_cast<maintenance::VCOPINTERNAS&>(window->logic());
            logic.COMANDO(ui::Cmd::First);
            logic.COMANDO(command);
            if (command != ui::Cmd::Edit) logic.COMANDO(ui::Cmd::Close);
        });
    };
    // The text typed as the name of the copy ends up in its file name, after the prefix "3Z",
    // which is how the file is found below.
    ui.answerYes().answerText("Antes del cambio");
    inTheWindow(ui::Cmd::New);
    window.COMANDO(19332);
    const fs::path copy = company() / "cseg" / "3ZAntes del cambio.zip";
    ASSERT_TRUE(fs::exists(copy));
    // The newest copy heads the list.
    fs::last_write_time(copy, fs::file_time_type::clock::now() + std::chrono::hours(1));

    set(data::kClientes, 1, {{"NOMBRE", v("Cambiado")}});
    add(data::kClientes, {{"NUMERO", v(9)}, {"NOMBRE", v("Nuevo")}, {"CUENTA", v("4300001")}});
    // The tables are closed before a separate process reads their files.
    registry.CERRAR();
    // Makes sure the change really reached the files; otherwise the comparison after the restore
    // would pass even if nothing had been restored.
    ASSERT_NE(tablesOf(company(), company()), saved);

    ui.allowUnusedAnswers().answerYes();
    inTheWindow(ui::Cmd::Edit);
    window.COMANDO(19332);
    const std::vector<std::string> told = ui.texts(What::Message);
    EXPECT_NE(
        std::find(told.begin(), told.end(), runtime::w1252("Realizada la recuperación de datos.")),
        told.end());
    // Covers both kinds of change: the renamed customer has its old name again and the added one
    // is gone.
    EXPECT_EQ(tablesOf(company(), company()), saved);
}

}  // namespace
}  // namespace vyr::shell
