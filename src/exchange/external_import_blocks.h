#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/clll_base.h"
#include "runtime/value.h"

namespace vyr::data {
class FCLIENTES;
class FCUENTAS;
class FEMITIDAS;
class JSERVER;
}  // namespace vyr::data

namespace vyr::accounting {
class REGENERAASIENTOS;
}

namespace vyr::exchange {

class IEXT;

// One declared key of a block of an external import file: its name, whether
// it is mandatory and its kind ("C" text, "F" date, "N" number, "CTA"
// account code).
struct ICLAVE_ {
    std::string NOMBRE;
    bool SIOBLIGATORIA = false;
    std::string TIPO = "C";
};

// The base of the blocks of an external import file (".vyr"): the keys a
// block may hold, their check and their values converted by kind. Texts are
// Windows-1252 and every error text is the fixed Spanish text the file's
// author reads.
class IE_ {
public:
    virtual ~IE_() = default;

    // The key check of `block`, which the object keeps: every key must be
    // declared, a mandatory one present, a date valid, a mandatory number
    // not zero and an account code written with exactly the company's
    // account digits, digits only, without leading zeros. The first failure
    // as its text; "" when every key passes.
    virtual std::string BIENCLAVES(const common::CLLL_BLOQUE& block);
    virtual void PONCLAVE(const std::string& name, const std::string& kind);
    virtual void PONCLAVEOBLIGATORIA(const std::string& name, const std::string& kind);
    // The block's own check after BIENCLAVES passed; "" when it passes.
    virtual std::string LEEBLOQUE(const common::CLLL_BLOQUE& block, const IEXT& file) = 0;

    // Position (from 1) of the declared key named exactly `name`; 0 when none.
    int BUSCACLAVE(std::string_view name) const;
    // The value of a declared key converted by its kind: CTA the code padded
    // with "0" to the company's account digits, F a date (empty when
    // missing), N a number with "," read as the decimal point (0 when
    // missing), C the text as written ("" when missing). A name that is not
    // declared gives "".
    runtime::Value V(std::string_view name) const;
    // The key's text as written, "" when the block lacks it.
    std::string raw(std::string_view name) const;
    // Writes the key's text, as written, into `field` (the key's own name
    // when empty) of the current record of `table`, only when it is not
    // empty.
    void GRABAC(data::JSERVER& table, std::string_view key, std::string_view field = {}) const;

    const common::CLLL_BLOQUE& block() const { return bloque_; }
    // Gives the object its block before any block of the file is checked
    // (another block's check may ask this one for its values).
    void PONBLOQUE(const common::CLLL_BLOQUE& block) { bloque_ = block; }

protected:
    std::vector<ICLAVE_> claves_;
    common::CLLL_BLOQUE bloque_;
};

// [CUENTA]: an account and its name.
class IECUENTA : public IE_ {
public:
    IECUENTA();
    std::string LEEBLOQUE(const common::CLLL_BLOQUE& block, const IEXT& file) override;
    // Creates the account when missing and sets its name, in capitals.
    void GRABA(data::FCUENTAS& accounts) const;
};

// [CLIENTE]: a customer with its account.
class IECLIENTE : public IE_ {
public:
    IECLIENTE();
    std::string LEEBLOQUE(const common::CLLL_BLOQUE& block, const IEXT& file) override;
    // True when the block's CUENTA, padded, is `code` padded.
    bool SICUENTA(const std::string& code) const;
    // Creates the account when missing (named as the block names the
    // customer), creates the customer of that account when missing (the
    // next free number) and writes the name, the given fields and, when any
    // contact key is given, the contact lines.
    void GRABA(data::FCUENTAS& accounts, data::FCLIENTES& customers) const;
};

// [EMITIDA]: an issued invoice of a customer of the company or of the file.
class IEEMITIDA : public IE_ {
public:
    IEEMITIDA();
    std::string LEEBLOQUE(const common::CLLL_BLOQUE& block, const IEXT& file) override;
    // Appends the invoice with the next free number, numbers it in the
    // default series of its date (the credit-note series for a negative
    // total), writes its VAT lines, one due date for the whole total and
    // posts its entry.
    void GRABA(data::FEMITIDAS& invoices, data::FCLIENTES& customers,
               accounting::REGENERAASIENTOS& poster) const;
    // The VAT lines of the invoice: those the file gives with some amount,
    // else one line computed from the total with the customer's type (the
    // company's default output type when the customer has none).
    void GRABAIVA(data::FCLIENTES& customers, double number, double total) const;
};

}  // namespace vyr::exchange
