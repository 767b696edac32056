#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>

#include "bench_runner.h"
#include "common/amount_texts.h"
#include "common/text_routines.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/feriva.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "headless_entry_page.h"
#include "invoicing/invoice_posting.h"
#include "invoicing/issued_invoice_editor.h"
#include "journal_rows.h"
#include "runtime/date.h"
#include "runtime/value.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"

namespace vyr::bench {

// The issued invoices of the invoice benchmarks: invoice `i` of `count`
// (from 1) is dated through 2025 in number order, bills customer 1 + i % 100
// and has one to three VAT lines at 21, 10 and 4 % with one due date of the
// whole total thirty days on; every third one's entry carries a text.
struct IssuedInvoices {
    static constexpr int kCustomers = 100;
    static constexpr double kRates[3] = {21, 10, 4};

    std::uint32_t count;

    runtime::Date date(std::uint32_t i) const { return dateOf2025(i, count); }
    static int vatLines(std::uint32_t i) { return 1 + static_cast<int>(i % 3); }
    static double base(std::uint32_t i, int line) {
        return double((i * 37 + line * 11) % 9000 + 100);
    }
    static double vat(std::uint32_t i, int line) { return base(i, line) * kRates[line - 1] / 100; }
    static double total(std::uint32_t i) {
        double sum = 0;
        for (int line = 1; line <= vatLines(i); ++line) sum += base(i, line) + vat(i, line);
        return sum;
    }
    static std::string entryText(std::uint32_t i) {
        return i % 3 == 0 ? "Factura " + std::to_string(i) + " del cliente" : std::string();
    }
    static int customer(std::uint32_t i) { return 1 + static_cast<int>(i % kCustomers); }
    static std::string customerAccount(int customer) {
        std::string digits = std::to_string(customer);
        return "4300" + std::string(3 - digits.size(), '0') + digits;
    }
};

// The page of a further entry: keeps nothing.
class HeadlessFurtherEntryPage : public HeadlessEntryPage {
public:
    std::string notes() const override { return {}; }
    void setNotes(const std::string&) override {}
};

// The editor's window and posting page as plain values.
class HeadlessInvoiceWindow : public invoicing::IssuedInvoiceView, public HeadlessEntryPage {
public:
    std::string CADFECHA() const override { return date; }
    void setDateText(const std::string& text) override { date = text; }
    std::string totalText() const override { return total; }
    void setTotalText(const std::string& text) override { total = text; }
    std::string registrationDateText() const override { return date; }
    void setRegistrationDateText(const std::string&) override {}
    std::string registrationNumberText() const override { return {}; }
    void setRegistrationNumberText(const std::string&) override {}
    bool cashBasis() const override { return false; }
    void setCashBasis(bool) override {}
    std::string notes() const override { return {}; }
    void setNotes(const std::string&) override {}
    void showCustomer(const std::string&) override {}
    void showOperation(const std::string&) override {}
    void showReferencesCaption(const std::string&) override {}
    void refreshLines() override {}
    void focusDate() override {}
    accounting::NumberingControls* numberingControls() override { return nullptr; }
    accounting::EntryPage& entryPage() override { return *this; }
    // The benchmark's invoices make one entry each; a further entry would
    // get a page of its own that keeps nothing.
    accounting::EntryPage& addFurtherEntryPage(int) override { return further_.emplace_back(); }
    void dropFurtherEntryPages(std::size_t kept) override {
        if (further_.size() > kept) further_.resize(kept);
    }
    platform::WindowHandle window() override { return nullptr; }
    std::string text() const override { return entryText; }
    void setText(const std::string& text) override { entryText = text; }

    std::string date, total, entryText;

private:
    std::deque<HeadlessFurtherEntryPage> further_;
};

// The company's side of the invoices: posting installed, two decimals and
// the hundred customers with their accounts.
inline void prepareInvoiceCompany(data::SERVIDORES& registry) {
    invoicing::installInvoicePosting();
    settings::companySettings().DECIMALES = 2;
    auto& customers = *registry.N<data::FCLIENTES>(data::kClientes);
    for (int n = 1; n <= IssuedInvoices::kCustomers; ++n) {
        if (!customers.APPEND()) throw std::runtime_error("APPEND answered false");
        customers.NUMERO(n);
        customers.NOMBRE("CLIENTE " + std::to_string(n));
        customers.CUENTA(IssuedInvoices::customerAccount(n));
    }
}

// Invoice `i` typed into the editor and saved as its accept saves it;
// false when the save did not keep it.
inline bool saveThroughEditor(invoicing::IssuedInvoiceEditor& editor, HeadlessInvoiceWindow& window,
                              const IssuedInvoices& invoices, std::uint32_t i) {
    using runtime::Value;
    editor.DBF2VARIABLES_(0);
    const runtime::Date date = invoices.date(i);
    window.date = ui::dateText(date);
    const int customer = IssuedInvoices::customer(i);
    editor.PONCLIENTE(customer, IssuedInvoices::customerAccount(customer));
    editor.PONOPERACION(0, "7000000");
    window.entryText = IssuedInvoices::entryText(i);
    for (int line = 1; line <= IssuedInvoices::vatLines(i); ++line) {
        const runtime::Array type{Value(line),
                                  Value("R"),
                                  Value(line),
                                  Value("TIPO"),
                                  Value(IssuedInvoices::kRates[line - 1]),
                                  Value("4770000"),
                                  Value(0),
                                  Value(""),
                                  Value(line == 1),
                                  Value(false),
                                  Value("")};
        editor.OIVA().NUEVOREGISTRO(line == 1, type, IssuedInvoices::base(i, line),
                                    IssuedInvoices::vat(i, line), 0);
    }
    window.total = common::PNUMERO(IssuedInvoices::total(i));
    editor.OVTOS().CREANUEVO(editor.total(), date.addDays(30));
    editor.TOTDECLARAR = editor.total();
    if (!editor.CONTROLERRORES()) return false;
    return editor.GRABADATOS_() > 0;
}

// The tables an issued invoice's save writes, as the raw layouts fill them.
struct InvoiceRowTables {
    dbf::DBSERVER& invoices;
    dbf::DBSERVER& vat;
    dbf::DBSERVER& dueDates;
    dbf::DBSERVER& journal;
    dbf::DBSERVER& journalTexts;
};

// Appends the rows the editor's save writes for invoice `i` into tables
// that hold invoices 1 to i - 1 laid out the same way (so entry and due-date
// numbers run with the invoice number): the invoice record, its VAT lines,
// its due date and its entry (the customer's row, the head row, the sales
// and the VAT rows, and the entry's text where it has one). invoice_delete_bench checks them field
// by field against the save's before it lays out its invoices.
inline void appendInvoiceRows(const InvoiceRowTables& t, const IssuedInvoices& invoices,
                              std::uint32_t i) {
    using runtime::Value;
    const auto append = [](dbf::DBSERVER& table) {
        if (!table.APPEND()) throw std::runtime_error("APPEND answered false");
    };
    const runtime::Date date = invoices.date(i);
    const int customer = IssuedInvoices::customer(i);
    const std::string account = IssuedInvoices::customerAccount(customer);
    const double number = double(i), total = IssuedInvoices::total(i);
    double bases = 0, taxes = 0;
    for (int line = 1; line <= IssuedInvoices::vatLines(i); ++line) {
        const double base = IssuedInvoices::base(i, line), vat = IssuedInvoices::vat(i, line);
        append(t.vat);
        t.vat.FIELDPUT("TIPO", Value("R"));
        t.vat.FIELDPUT("FACTURA", Value(number));
        t.vat.FIELDPUT("NUMERO", Value(double(line)));
        t.vat.FIELDPUT("IVA", Value(IssuedInvoices::kRates[line - 1]));
        t.vat.FIELDPUT("IVA_CTA", Value("4770000"));
        t.vat.FIELDPUT("IVA_TOTAL", Value(vat));
        t.vat.FIELDPUT("BASE", Value(base));
        t.vat.FIELDPUT("NODEDU", Value("N"));
        t.vat.FIELDPUT("BINVERSION", Value("N"));
        bases += base;
        taxes += vat;
    }
    append(t.invoices);
    t.invoices.FIELDPUT("NUMERO", Value(number));
    t.invoices.FIELDPUT("CNUMERO", Value(number));
    t.invoices.FIELDPUT("TIPONUM", Value("0"));
    t.invoices.FIELDPUT("FECHA", Value(date));
    t.invoices.FIELDPUT("FREGISTRO", Value(date));
    t.invoices.FIELDPUT("CLIENTE", Value(double(customer)));
    t.invoices.FIELDPUT("CLCUENTA", Value(account));
    t.invoices.FIELDPUT("TOCUENTA", Value("7000000"));
    t.invoices.FIELDPUT("TOTAL", Value(total));
    t.invoices.FIELDPUT("TOTALDECL", Value(total));
    t.invoices.FIELDPUT("DECLTERC", Value("B"));
    t.invoices.FIELDPUT("CCAJA", Value("N"));
    append(t.dueDates);
    t.dueDates.FIELDPUT("NUMERO", Value(number));
    t.dueDates.FIELDPUT("TIPO", Value("E"));
    t.dueDates.FIELDPUT("TPNUMERO", Value(number));
    t.dueDates.FIELDPUT("FECHA", Value(date.addDays(30)));
    t.dueDates.FIELDPUT("IMPORTE", Value(total));
    t.dueDates.FIELDPUT("PENDIENTE", Value(total));
    t.dueDates.FIELDPUT("CUENTADEF", Value(account));
    const std::string origin = common::NUMEROC4(i);
    const auto row = [&](const std::string& code, double amount) {
        appendJournalRow(t.journal, i, date, code, amount, "E");
        t.journal.FIELDPUT("CLAVE_ORI", Value(origin));
    };
    row(account, total);
    row("", 0);
    row("7000000", -bases);
    row("4770000", -taxes);
    const std::string text = IssuedInvoices::entryText(i);
    if (text.empty()) return;
    append(t.journalTexts);
    t.journalTexts.FIELDPUT("TIPO", Value("E"));
    t.journalTexts.FIELDPUT("NUMERO", Value(number));
    t.journalTexts.FIELDPUT("TEXTO", Value(text));
    t.journalTexts.FIELDPUT("FECHA", Value(date));
}

}  // namespace vyr::bench
