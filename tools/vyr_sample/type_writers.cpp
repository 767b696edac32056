/*
 * Each writer appends one record to a company type table and fills it from a plain row struct.
 * They share appended, which gets the table by its registry number and throws if no record can be
 * added, so the setters run only after a successful append. Numbers are stored as the caller gives
 * them.
 */
#include "type_writers.h"

#include <stdexcept>

#include "core/table_writes.h"
#include "data/company_tables.h"
#include "data/fiva.h"
#include "data/foperaciones.h"
#include "data/ftipovtos.h"
#include "data/table_numbers.h"

namespace vyr::sample {

namespace {

template <class Table>
Table& appended(int registryNumber) {
    auto& table = data::companyTable<Table>(registryNumber);
    if (!core::appendOrTell(table))
        throw std::runtime_error("the company's types cannot be written");
    return table;
}

}  // namespace

void writeVatType(const VatTypeRow& row) {
    auto& types = appended<data::FIVA>(data::kTiposIva);
    // The kind is a single char in the row and becomes a string of length one for the field.
    types.TIPO(std::string(1, row.kind));
    types.NUMERO(row.number);
    types.TEXTO(row.text);
    types.IVA(row.rate);
    types.CTA_IVA(row.account);
    types.IVA_RE(row.surcharge);
    types.CTA_IVA_RE(row.surchargeAccount);
    types.PORDEFECTO(row.byDefault);
}

void writeOperationType(const OperationTypeRow& row) {
    auto& types = appended<data::FOPERACIONES>(data::kTiposOperacion);
    types.TIPO(row.kind);
    types.NUMERO(row.number);
    types.TEXTO(row.text);
    types.CUENTA(row.account);
    types.PORDEFECTO(row.byDefault);
}

void writePaymentTerm(const PaymentTermRow& row) {
    auto& terms = appended<data::FTIPOVTOS>(data::kTiposVencimiento);
    terms.NUMERO(row.number);
    terms.TEXTO(row.text);
    terms.CLIDEF(row.customers ? "S" : "N");
    terms.PROVDEF(row.suppliers ? "S" : "N");
    terms.ESTADO(row.rule);
}

}  // namespace vyr::sample
