#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/window_handle.h"
#include "runtime/value.h"

namespace vyr::ui {
class JTABLA;
}
namespace vyr::invoicing {
class BASEAPUNTESER;
}

namespace vyr::commerce {

// Positions (from 1) in an operation-type record array of "Tipoop".
namespace operation_type {
inline constexpr int kRecord = 1;
inline constexpr int kTipo = 2;
inline constexpr int kNumero = 3;
inline constexpr int kTexto = 4;
inline constexpr int kCuenta = 5;
inline constexpr int kPorDefecto = 6;
inline constexpr int kIva = 7;
}  // namespace operation_type

// Where the amount of an amount line is posted: operation type `operation`
// (its position, from 1) or, for 0, the line's own account.
struct PostingEntry {
    int operation = 0;
    std::string account;
    bool hasVat = true;
};

// A commercial or prompt-payment discount: the percent, the base it was
// taken on and the amount taken (positive).
struct DiscountEntry {
    double percent = 0;
    double base = 0;
    double amount = 0;
};

// An increment (amount stored negative), a withholding or the IRPF entry
// (amount positive).
struct ChargeEntry {
    double percent = 0;
    double base = 0;
    double amount = 0;
    std::string account;
    std::string text;
};

// A disbursement: its own amount, outside the bases.
struct DisbursementEntry {
    double amount = 0;
    std::string account;
    std::string text;
};

// An operation chosen for a line: a type's number, or 0 and an account (empty
// when none was chosen).
struct OperationChoice {
    int number = 0;
    std::string account;
};

// What the engine's pick lists open, installed by the windows library. With
// nothing installed the pick list closes without a choice and nothing opens.
struct TotalsWindows {
    // A pop-up list of `items` over `owner`: the chosen position (from 1), 0
    // for none.
    std::function<long(platform::WindowHandle owner, const std::vector<std::string>& items)>
        pickList;
    // The list of the VAT types of a kind ("R", "S") or of the operation types
    // of a kind ("E", "R"), for editing.
    std::function<void(platform::WindowHandle owner, const std::string& kind)> editVatTypes;
    std::function<void(platform::WindowHandle owner, const std::string& kind)> editOperationTypes;
    // The chart of accounts as a chooser: the chosen account, nothing when
    // none was chosen.
    std::function<std::optional<std::string>(platform::WindowHandle owner)> chooseAccount;
};
TotalsWindows& totalsWindows();

// CALCULAFACT: the totals engine of commercial documents and of the invoices
// made from them. It loads document lines into a working table (an in-memory
// table with the fields of the lines table plus CODIGO, EAN13, BASECALC and
// FAMILIA), walks them once and keeps the bases per VAT type, the VAT
// corrections of VAT-inclusive prices, the amounts per posting entry, the
// document discounts, increments, withholdings, IRPF, disbursements and the
// group totals; it writes the amounts and bases of discount, withholding and
// group-total lines back into the working table, never into stored lines.
//
// Protocols: one document in its window (the window's table given to the
// constructor; INIFACTURA then MASALBARAN(last row)); one document by
// number (LEEALBARAN(kind, number, true, false, key), INIFACTURA,
// MASALBARAN(0, key)); several documents into one invoice (INIFACTURA once,
// then per document LEEALBARAN(kind, number, first, true, its key) and
// MASALBARAN(0, its key): results accumulate).
//
// LEEALBARAN moves the shared lines and items tables, and the accumulation
// the received delivery notes table, without putting them back.
class CALCULAFACT {
public:
    // One line of the group list of a pass.
    struct GroupLine {
        long record = 0;
        std::string code;
        char type = ' ';
        double amount = 0;
    };
    // What a block of lines adds.
    struct Block {
        long end = 0;
        std::vector<double> bases;
        double withoutVat = 0;
        std::vector<double> amounts;
        bool special = false;
        std::vector<double> corrections;
    };

    // INIT: `operationKind` "E" or "R", `vatKind` "R" or "S"; `table` (not
    // owned, outlives the engine) becomes the working table, otherwise one of
    // `documentKind` (the operation kind when empty) is created.
    CALCULAFACT(const std::string& operationKind, const std::string& vatKind,
                ui::JTABLA* table = nullptr, const std::string& documentKind = {});
    ~CALCULAFACT();
    CALCULAFACT(const CALCULAFACT&) = delete;
    CALCULAFACT& operator=(const CALCULAFACT&) = delete;

    // CREADB: a new working table for documents of `kind`, owned.
    void CREADB(const std::string& kind);
    ui::JTABLA& DB();

    // LEEALBARAN: appends the lines of document `number` of `kind` (those of
    // split key `key` and the unsplit ones when `key` is not blank; never
    // the "X" ones), with the item's CODIGO, EAN13 and FAMILIA on item lines.
    CALCULAFACT& LEEALBARAN(const std::string& kind, double number, bool createTable,
                            bool emptyTable, const std::string& key);
    // With `on`, LEEALBARAN copies only the fields the totals read (type,
    // text, discounts, quantity, amount, VAT-inclusive price, VAT type,
    // operation, account, split key and group) and looks no item up: for a
    // user that wants the totals and never shows or prints the lines.
    void setTotalsOnly(bool on) { totalsOnly_ = on; }
    // INIFACTURA: clears the results (posting entries keep their accounts).
    CALCULAFACT& INIFACTURA();
    // MASALBARAN: adds rows first..last of the working table (last 0 or
    // beyond the count: to the end) counting those of split key `key` (blank:
    // all); true when it rewrote an IMPORTE or BASECALC of the working table.
    // Several documents in one table are added each from its own first row.
    bool MASALBARAN(long last = 0, const std::string& key = " ", long first = 1);
    Block MASBLOQUE(long first, long last, std::vector<GroupLine>& groups);
    // APUNTEVALIDO: whether the working table's current row counts.
    bool APUNTEVALIDO() const;

    double BASE() const;
    double BASEIVA() const;
    double IVA() const;
    // BASE + the amounts without a VAT type + IVA - IRPF - increments (stored
    // negative) - withholdings + disbursements, unrounded: what the party
    // pays. Amounts outside the VAT base are still charged, and the
    // withholdings are taken on them too.
    double TOTAL() const;
    long NUMAPUNTES() const { return lines_; }
    // The presence letters "C", "P", "I", "R", "A", "S" of commercial
    // discount, prompt payment, IRPF, withholding, increment, disbursement.
    std::string CPI() const;

    // VAT and operation types.
    void LEEIVAS();
    void LEEOPERACIONES();
    void PONIVAOPDEF(int vatNumber, int operationNumber);
    // ELIGEIVA: the chosen type's number, -1 for "not in the VAT base", -2
    // when closed without a choice.
    int ELIGEIVA(platform::WindowHandle owner);
    // ELIGEOPERACION: nothing when closed without a choice.
    std::optional<OperationChoice> ELIGEOPERACION(platform::WindowHandle owner);
    std::string ETIQUETAIVA(int number) const;
    std::string ETIQUETAOPERACION(int number) const;
    double PORCENTAJEIVA(int number) const;

    // Accessors of the special lines (n from 1; 0 or an empty text outside).
    double DCTOCOMPORC(int n) const;
    double DCTOCOMBASE(int n) const;
    double DCTOCOMIMPORTE(int n) const;
    double DCTOPPPORC(int n) const;
    double DCTOPPBASE(int n) const;
    double DCTOPPIMPORTE(int n) const;
    double AUMENTOPORC(int n) const;
    double AUMENTOBASE(int n) const;
    double AUMENTOIMPORTE(int n) const;
    std::string AUMENTOCONCEPTO(int n) const;
    double AUMENTOTOTAL() const;
    double RETENCIONPORC(int n) const;
    double RETENCIONBASE(int n) const;
    double RETENCIONIMPORTE(int n) const;
    std::string RETENCIONCONCEPTO(int n) const;
    double RETENCIONTOTAL() const;
    double SUPLIDOIMPORTE(int n) const;
    std::string SUPLIDOCONCEPTO(int n) const;
    double SUPLIDOTOTAL() const;
    double IRPFPORC() const { return irpf_.percent; }
    double IRPFBASE() const { return irpf_.base; }
    double IRPFIMPORTE() const { return irpf_.amount; }
    std::string IRPFCONCEPTO() const { return irpf_.text; }

    // Print variables: the text of IVA_n_NAME, DCTOCOM_n_NAME, DCTOPP_n_NAME,
    // AUMENTO_n_NAME, RETENCION_n_NAME, SUPLIDO_n_NAME and IRPF_NAME.
    std::string CIVA(int n, const std::string& name) const;
    std::string FMVARDCTOCOM(int n, const std::string& name) const;
    std::string FMVARDCTOPP(int n, const std::string& name) const;
    std::string FMVARAUMENTO(int n, const std::string& name) const;
    std::string FMVARRETENCION(int n, const std::string& name) const;
    std::string FMVARSUPLIDO(int n, const std::string& name) const;
    std::string FMVARIRPF(const std::string& name) const;
    // Any of the variables above by its full name; nothing for another name.
    std::optional<std::string> totalsVariable(const std::string& variable) const;
    // FMAPUNTEART: with the working table on the printed line (type "0" or
    // "B"), holds an item line's figures back to its last text line.
    // `variables` are the detail variables' symbols, `values` their texts.
    void FMAPUNTEART(const std::vector<std::string>& variables, std::vector<std::string>& values);

    // PONERIVA: the VAT-line rows ("Eriva" layout) of the types with a base.
    std::vector<runtime::Array> PONERIVA(const std::string& vatKind) const;
    // PONAPUNTES: the adjustment postings of an invoice made from the lines;
    // the advance total.
    double PONAPUNTES(invoicing::BASEAPUNTESER& lines, const std::string& mainAccount,
                      const std::string& advancesAccount) const;
    // CTAANTICIPOCREAR: the account of the last advance-creation line.
    const std::string& CTAANTICIPOCREAR() const { return advanceAccount_; }

    // The type lists and results.
    const std::vector<runtime::Array>& AIVAS() const { return vatTypes_; }
    const std::vector<runtime::Array>& AOPERACIONES() const { return operations_; }
    const std::vector<double>& ABASES() const { return bases_; }
    const std::vector<double>& AAJUSTESIVA() const { return corrections_; }
    double NSINIVA() const { return withoutVat_; }
    const std::vector<PostingEntry>& ACUENTASOP() const { return postings_; }
    const std::vector<double>& AIMPORTESOP() const { return postingAmounts_; }
    const std::vector<DiscountEntry>& ADCTOCOM() const { return commercial_; }
    const std::vector<DiscountEntry>& ADCTOPP() const { return promptPayment_; }
    const std::vector<ChargeEntry>& AAUMENTOS() const { return increments_; }
    const std::vector<ChargeEntry>& ARETENCIONES() const { return withholdings_; }
    const std::vector<DisbursementEntry>& ASUPLIDOS() const { return disbursements_; }
    const std::array<bool, 6>& AHAY() const { return present_; }
    int NIVADEF() const { return defaultVat_; }
    int NIVAGENDEF() const { return generalVat_; }
    int NOPDEF() const { return defaultOperation_; }
    int NOPGENDEF() const { return generalOperation_; }
    double NDOCUMENTO() const { return document_; }

private:
    struct Fields;
    const Fields& fields();
    int vatPosition(double number) const;
    int operationPosition(double number) const;
    int postingFor(const std::string& account, bool hasVat);
    std::string specialAccount(const std::string& account) const;
    void endSpecialLine(char type);

    std::string vatKind_, operationKind_;
    std::vector<runtime::Array> vatTypes_, operations_;
    int defaultVat_ = 0, generalVat_ = 0, defaultOperation_ = 0, generalOperation_ = 0;
    std::vector<double> bases_, corrections_;
    double withoutVat_ = 0;
    std::vector<PostingEntry> postings_;
    std::vector<double> postingAmounts_;
    std::vector<DiscountEntry> commercial_, promptPayment_;
    std::vector<ChargeEntry> increments_, withholdings_;
    std::vector<DisbursementEntry> disbursements_;
    ChargeEntry irpf_;
    std::array<bool, 6> present_{};
    std::unique_ptr<ui::JTABLA> ownTable_;
    ui::JTABLA* table_ = nullptr;
    std::unique_ptr<Fields> fields_;
    const runtime::Array* fieldsOf_ = nullptr;
    long lines_ = 0;
    std::string key_;
    std::vector<std::string> heldVariables_, heldValues_;
    std::string advanceAccount_;
    double document_ = 0;
    bool changed_ = false;
    bool totalsOnly_ = false;
    // The amounts of the blocks still open in this pass, so that a posting
    // entry appended inside a nested block reaches them all.
    std::vector<std::vector<double>*> openBlocks_;
};

// The totals a document list shows per row (its BASE, IVA and IRPF
// columns): one engine for the documents of `kind` that keeps the totals of
// one document at a time, so that the columns of one row load its lines
// once.
class DocumentTotalsCache {
public:
    explicit DocumentTotalsCache(const std::string& kind);
    // CALCULABII: the engine totalled for document `number` (its lines read
    // again only when the number is not the last one totalled).
    const CALCULAFACT& CALCULABII(double number);
    // After an edit the next call totals the document again.
    void reset() { last_ = 0; }

private:
    std::string kind_;
    CALCULAFACT engine_;
    double last_ = 0;
};

}  // namespace vyr::commerce
