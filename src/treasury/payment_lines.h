#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "accounting/entry_writer.h"
#include "runtime/value.h"

namespace vyr::treasury {

// One payment line of a treasury movement, as its record of table 11
// "Pagos" holds it. A line settles a due date (VTO above 0), books straight
// to an account (DIRSUBCTA), is left pending application (neither), or moves
// the money to another entity (BANCOT and NUMEROT naming the twin movement).
// IMPORTE is signed with the entity's money: positive comes in.
struct PaymentLine {
    std::uint32_t record = 0;  // the record it was read from; 0 for a new line
    double BANCO = 0;
    double NUMERO = 0;
    double IMPORTE = 0;
    double VTO = 0;
    std::string DIRSUBCTA;
    double NUMEROT = 0;
    double BANCOT = 0;
    std::string DECLTERC;
};

// What a line shows in the list of lines and in print: the amount, its
// collection or payment column, the kind, the number, the description, the
// document's date and the due date's date.
struct PaymentLineTexts {
    std::string IMPIMPORTE;
    std::string IMPCOBRO;
    std::string IMPPAGO;
    std::string IMPTIPO;
    std::string IMPNUMERO;
    std::string IMPTEXTO;
    std::string IMPFECHA;
    std::string IMPFECHAVTO;
};

// Whether the lines' journal rows all have an account: a line applied to
// no due date and no account goes to the company's pending-application
// account, which must be set. When it is not, the user is told which
// setting is missing and where to set it, and the answer is false.
bool pendingApplicationAccountSet(const std::vector<PaymentLine>& lines);

// The list of lines shown for each payment line: "Tipo", "Cobro", "Pago",
// "Número", "Descripción", "Fecha".
using PaymentLineRow = std::array<std::string, 6>;

// The records in "Pagos" of the payment lines of movement `movement`, in
// the order LISTAPAGOS reads them; the table's order and place are left as
// they were.
std::vector<std::uint32_t> paymentLineRecords(double movement);

// LISTAPAGOS: the payment lines of one movement in memory, from reading to
// writing. Line indexes are 1-based. It shows nothing and takes no lock:
// GRABA runs inside the movement's save, under the company write lock.
class LISTAPAGOS {
public:
    // The lines of movement `movement` of entity `entity` (none for 0).
    explicit LISTAPAGOS(double entity, double movement = 0);

    // Replaces the lines by those of movement `movement` in table 11 and sets
    // the transfer mark from a line that names another entity.
    void LEE(double movement);
    // Writes the lines under entity `entity` and movement `movement`: the
    // records read are reused in order, further lines appended, surplus
    // records blanked for reuse; then the pending amount of every due date
    // the lines touched, as read or as written, is worked out again from the
    // whole table. The records written become the list's own, so writing
    // the same list again rewrites them rather than adding copies. False, the
    // user told, when the table is read-only or cannot be committed, or when
    // another user holds a line or a due date it rewrites or deletes: the
    // movement's save then fails and is taken back.
    [[nodiscard]] bool GRABA(double entity, double movement);

    // Appends a line and answers its index.
    int NUEVO(double amount, double dueDate, const std::string& account);
    int NUEVODIRSUBCTA(double amount, const std::string& account);
    // Removes line `n` (beyond the last: the last) and clears the transfer
    // mark. Nothing on an empty list.
    void BORRA(int n);

    PaymentLine& line(int n) { return lines_.at(n - 1); }
    const PaymentLine& line(int n) const { return lines_.at(n - 1); }
    const std::vector<PaymentLine>& lines() const { return lines_; }
    // Puts `lines` in place of the current ones (the records read stay, to
    // be reused or blanked by GRABA).
    void replaceLines(std::vector<PaymentLine> lines);

    double TOTAL() const;
    int NUMPAGOS() const { return static_cast<int>(lines_.size()); }

    // The transfer mark: the other entity of a transfer, 0 for none.
    double transferEntity() const { return transferEntity_; }
    void BANCOT(double entity) { transferEntity_ = entity; }
    // Points the first line at the twin movement; nothing without lines.
    void PONTRASVASE(double entity, double number);

    // The due dates the lines touched when read and since (GRABA's set).
    const std::vector<double>& dueDates() const { return dueDates_; }
    // Adds due dates to recompute at the next GRABA (those of a version of
    // the lines that another list read).
    void touchDueDates(const std::vector<double>& numbers);

    // The movement's journal rows: {entity account, total} when the total
    // is not zero, then {line account, -amount} for every line.
    std::vector<accounting::EntryLine> ASIENTO(const std::string& entityAccount) const;
    // The ledger account line `n` books to.
    std::string lineAccount(int n) const;

    PaymentLineTexts IMPVARIABLES(int n) const;
    // The row of every line from the first (or the second with
    // `skipFirst`), for the list of lines.
    std::vector<PaymentLineRow> rows(bool skipFirst = false) const;
    static std::vector<std::string> headings();

    // The customer or supplier behind the movement: the party of the first
    // issued (received) invoice a line settles, or whose account a line
    // books to; empty for a transfer or when none.
    runtime::Array DAMECLIENTE() const;
    runtime::Array DAMEPROVEEDOR() const;

    double entity() const { return entity_; }

    // Automatic descriptions: line `n` described by the company's template
    // of its kind (the templates read at the first description); empty
    // beyond the last line.
    std::string MIRADESCRIPCION(int n) const;
    // The built-in templates in place of the company's.
    void MIRADESCRIPCIONDEF();
    // The company's templates read again at the next description.
    void REINICIADES() { loaded_ = false; }
    // The first line whose description (in capitals, 64 wide) is exactly
    // `text`, trimmed; 0 for none and for an empty text.
    int AUTOTEXTO(const std::string& text) const;

private:
    runtime::Array party(bool customer) const;
    void MIRADESCRIPCIONINI() const;
    std::string describeInvoice(const PaymentLine& line, double document, bool issued) const;
    std::string describeExtra(const PaymentLine& line, double document) const;
    std::string describeRemittance(const PaymentLine& line, double document) const;
    std::string describeTransfer(const PaymentLine& line) const;
    std::string describeAccount(const PaymentLine& line, bool pending) const;

    mutable bool loaded_ = false;
    mutable std::array<std::string, 8> templates_;

    double entity_ = 0;
    double transferEntity_ = 0;
    std::vector<PaymentLine> lines_;
    std::vector<std::uint32_t> records_;
    std::vector<double> dueDates_;
};

}  // namespace vyr::treasury
