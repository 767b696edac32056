#pragma once

#include <string>

namespace vyr::sample {

// The types a company's documents are made with, appended to the tables of
// the company open in the registry. Texts are Windows-1252.

struct VatTypeRow {
    char kind;  // invoicing::kIvaRepercutido or kIvaSoportado
    int number;
    std::string text;
    double rate;
    std::string account;
    double surcharge = 0;
    std::string surchargeAccount;
    bool byDefault = false;
};

struct OperationTypeRow {
    std::string kind;  // "C" customers, "P" suppliers, "E" issued, "R" received
    int number;
    std::string text;
    std::string account;  // a prefix for customers and suppliers
    bool byDefault = false;
};

struct PaymentTermRow {
    int number;
    std::string text;
    bool customers;  // the default of new customers
    bool suppliers;  // the default of new suppliers
    std::string rule;
};

// Each throws std::runtime_error when its table refuses the record.
void writeVatType(const VatTypeRow& row);
void writeOperationType(const OperationTypeRow& row);
void writePaymentTerm(const PaymentTermRow& row);

}  // namespace vyr::sample
