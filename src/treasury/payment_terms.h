#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/ftipovtos.h"

namespace vyr::treasury {

// A payment term of company table 25 "TipoVtos": its number (1 to 999; 0
// means none), name, default marks for new customers and suppliers ("S" or
// "N") and due-date rule.
struct PaymentTerm {
    std::uint32_t record = 0;
    int NUMERO = 0;
    std::string TEXTO;
    std::string CLIDEF = "N";
    std::string PROVDEF = "N";
    std::string ESTADO;
};

// The term numbered `number`; for 0 or a number no term has, the placeholder
// named "Sin determinar" without rule.
PaymentTerm LEETIPOVTO(double number);
// The term of ledger account `account` (its PTIPO), the placeholder when the
// account does not exist or has none.
PaymentTerm LEETIPOVTOCTA(std::string_view account);

// Every term in table order, with the default for a holder kind: "C"
// customers (the first term marked CLIDEF), "P" suppliers (PROVDEF), any
// other kind none (0). A snapshot: terms written later appear after LEE.
class TIPOVTOS {
public:
    explicit TIPOVTOS(std::string_view kind);
    void LEE();
    const std::vector<PaymentTerm>& terms() const { return ATIPOS; }
    int defaultTerm() const { return defaultTerm_; }
    // The name of term `number`, "" when the snapshot has none.
    std::string ROTULO(double number) const;

private:
    std::string kind_;
    std::vector<PaymentTerm> ATIPOS;
    int defaultTerm_ = 0;
};

// The next number for a new term: above every term and above every number
// that a due date or an account still names, so that a deleted term's
// number is never handed to another. 0 when 999 is used.
int nextPaymentTermNumber();

// Writes term `term` (a new one when its record is 0, numbered then) under
// the company write lock; a mark ticked here is taken from every other term.
// Returns the record written, 0 when the lock was refused or no number is
// left (the user told).
std::uint32_t savePaymentTerm(PaymentTerm term);

// Deletes the term at `record` under the company write lock: the accounts
// that pay by it lose their term (their entity and immediate flag stay),
// then its record is blanked for reuse. The table is not packed: other
// instances may have it open. False when the lock or the term's record
// lock was refused (the user told).
bool deletePaymentTerm(std::uint32_t record);

// BUSCA of the term list: from the record after the current one, wrapping at
// the end, the first term whose upper-cased name contains `text`
// upper-cased; the current term is looked at last. False, back on the
// starting record, when none does.
bool findPaymentTerm(data::FTIPOVTOS& table, std::string_view text);

}  // namespace vyr::treasury
