#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "accounting/account_filter.h"
#include "accounting/journal_print_services.h"
#include "accounting/related_entity_services.h"
#include "ledger/party_variables.h"
#include "platform/window_handle.h"
#include "printing/clcolreport.h"
#include "printing/clformatos.h"
#include "printing/document_formats.h"
#include "printing/report_provider.h"
#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::data {
class FCUENTAS;
class FDIARIO;
class FDIARIOTXT;
}  // namespace vyr::data

namespace vyr::ledger {

// Which balance before the range the ledger shows (the items of the
// dialog's list, numbered from 1).
enum class PreviousBalance { None = 1, Always = 2, NonZero = 3 };

// What the ledger print dialog leaves in the result array, in its order.
struct LedgerPrintChoice {
    runtime::Date from;
    runtime::Date to;
    std::string journalFilter;  // over the journal; "" for none
    accounting::AccountFilter accounts;
    bool oneSheetEach = false;  // "Imprimir cada cuenta en una hoja"
    bool skipZero = false;      // "No incluir cuentas con saldo final = 0"
    PreviousBalance previous = PreviousBalance::None;
    bool renumber = false;  // "Renumerar previamente los asientos"
    bool joint = false;     // "Mayor conjunto de todas las cuentas elegidas"
    int format = 0;         // sheet format to print with; 0 the report window

    // The ten-element result array (the account conditions in their text
    // form) and back; a short or malformed array reads as the defaults.
    runtime::Value toArray() const;
    static LedgerPrintChoice fromArray(const runtime::Value& array);
};

// IMPRIMIRMAYOR: the general-ledger print job. For each chosen account its
// journal lines of the range with a running balance, optionally after the
// balance before the range and always closed by a total row; or one joint
// ledger of all chosen accounts in date order. It prints through the report
// window (report 228) or through a sheet format of the company's "MAYOR"
// document formats, whose print protocol it answers.
//
// It works on the registry's shared journal, texts and accounts tables: the
// walk leaves the journal in the order and filter it set, and the accounts'
// scratch fields DEBE and HABER keep the previous balances it wrote. Single
// user-interface thread; the registry must outlive the job.
class IMPRIMIRMAYOR : public printing::ReportProvider, public printing::FormatPrintOwner {
public:
    explicit IMPRIMIRMAYOR(platform::WindowHandle owner);
    ~IMPRIMIRMAYOR() override;
    IMPRIMIRMAYOR(const IMPRIMIRMAYOR&) = delete;
    IMPRIMIRMAYOR& operator=(const IMPRIMIRMAYOR&) = delete;

    // DATOS past the dialog: chooses the accounts, drops those whose range
    // adds up to zero when asked, writes the previous balances, renumbers
    // when asked, and prints through the sheet format when one was chosen.
    // True when the report window is to be opened; false after the error box
    // "No hay ninguna cuenta imprimible" or a sheet-format print.
    bool DATOS(const LedgerPrintChoice& choice);
    // Opens the report window over the prepared print.
    void IMPRIMEINFORME();

    std::vector<printing::CLCOLREPORT> FR_XMAYOR();
    // The row operation: the joint walk or the per-account one.
    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPNUEVOACUMULAR(bool first);
    runtime::Value IMPFUNCION(runtime::Symbol key) override;
    double DAMEIMPORTE(bool debit);

    // The sheet-format print protocol.
    void FMIMPRIMIR(int format);
    void FMLEECUENTA(const std::string& account);
    std::vector<printing::CLAPUFORM> FMINITRABAJO(int job) override;
    std::vector<printing::FormatVariable> FMLISTAVARIABLES() override;
    int FMNUMAPUNTES() override { return static_cast<int>(ALINEASMAYOR.size()); }
    std::vector<std::string> FMAPUNTE(const std::vector<printing::SheetColumn>& columns,
                                      int row) override;
    std::string FMVARIABLE(const std::string& name) override;
    void FMNUEVOREGISTRO();
    std::string FMVALOR(runtime::Symbol key);

    printing::DocumentFormats& OFORMATOS() { return *formats_; }
    const std::vector<std::string>& ACUENTAS() const { return ACUENTAS_; }
    const LedgerPrintChoice& choice() const { return choice_; }

    // One printable row of the account read for a sheet format.
    struct SheetRow {
        std::uint32_t journalRecord = 0;
        std::uint32_t accountRecord = 0;
        int kind = 0;  // NCLASELINEA: 0 line, 1 total, 6 balance before the range
        double debit = 0;
        double credit = 0;
    };
    const std::vector<SheetRow>& ALINEASMAYOR_() const { return ALINEASMAYOR; }

private:
    runtime::Value walkAccounts(bool first);
    bool chosen(const std::string& account) const;
    void setJournalFilter();
    double previousBalance();
    std::string lineText(bool keepAccounts);

    platform::WindowHandle owner_;
    data::FDIARIO& journal_;
    data::FDIARIOTXT& texts_;
    data::FCUENTAS* accounts_ = nullptr;
    LedgerPrintChoice choice_;
    double NSUMADEBE = 0;
    double NSUMAHABER = 0;
    int NFASE = 3;
    int NCLASELINEA = 0;
    long long NCONTADOR = 0;
    std::vector<std::string> ACUENTAS_;
    std::unordered_set<std::string> chosen_;
    std::size_t NCUENTA = 0;
    std::size_t NCUENTAS = 0;
    std::unique_ptr<accounting::RelatedEntityColumns> OZI;
    std::unique_ptr<printing::DocumentFormats> formats_;
    std::unique_ptr<PartyVariables> OZICLIENTE;
    std::unique_ptr<PartyVariables> OZIPROVEEDOR;
    std::vector<SheetRow> ALINEASMAYOR;
    std::size_t NLINEAMAYOR = 0;
    double NTOTALDEBE = 0;
    double NTOTALHABER = 0;
    bool SICLIENTE = false;
    bool SIPROVEEDOR = false;
    // The activity columns' allocations, kept between cells.
    accounting::ActivityCells activities_;
};

}  // namespace vyr::ledger
