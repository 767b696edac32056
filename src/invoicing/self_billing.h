#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/entry_edit.h"
#include "accounting/entry_writer.h"
#include "accounting/numbering.h"
#include "accounting/references.h"
#include "platform/window_handle.h"
#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::invoicing {

// What the self-invoice editor reads from and shows in its window
// (VAUTOFACTURAS implements it over its controls; tests over plain values).
class SelfInvoiceView {
public:
    virtual ~SelfInvoiceView() = default;
    virtual std::string CADFECHA() const = 0;
    virtual void setDateText(const std::string& text) = 0;
    virtual std::string registrationDateText() const = 0;
    virtual void setRegistrationDateText(const std::string& text) = 0;
    virtual std::string registrationNumberText() const = 0;
    virtual void setRegistrationNumberText(const std::string& text) = 0;
    virtual double base() const = 0;
    virtual void setBase(double amount) = 0;
    virtual double vat() const = 0;
    virtual void setVat(double amount) = 0;
    virtual void showSupplier(const std::string& name) = 0;
    // The name of the input ("S") or output ("R") VAT type chosen.
    virtual void showVatType(std::string_view kind, const std::string& name) = 0;
    virtual std::string declarationKey() const = 0;
    // CBPONVALOR of the stored key (a single blank shows the default).
    virtual void showDeclarationKey(const std::string& key) = 0;
    // CBPONDEFECTO: the combo's default key.
    virtual void showDefaultDeclarationKey() = 0;
    virtual void showReferencesCaption(const std::string& caption) = 0;
    virtual accounting::NumberingControls* numberingControls() = 0;
    virtual accounting::EntryPage& entryPage() = 0;
    virtual platform::WindowHandle window() = 0;
};

// The self-invoice editor without its widgets (VAUTOFACTURAS's rules). A
// self-invoice records the VAT of an intra-community purchase that the
// company charges itself: an issued invoice (table 4) whose CLIENTE is the
// supplier's number negated, with exactly two VAT lines that cancel each
// other (the output type's, then the input type's with its number negated
// and its amounts negative), and an entry of only the two VAT accounts.
//
// Calling order: DBF2VARIABLES_, edits, then CONTROLERRORES and, inside the
// company write lock, GRABADATOS_ (ACEPTAR does the three). After a save the
// editor stands on what it saved, so a second save rewrites the same rows.
class SelfInvoiceEditor {
public:
    explicit SelfInvoiceEditor(SelfInvoiceView& view);
    ~SelfInvoiceEditor();
    SelfInvoiceEditor(const SelfInvoiceEditor&) = delete;
    SelfInvoiceEditor& operator=(const SelfInvoiceEditor&) = delete;

    // Loads record `record` of table 4 (ANTIGUA), or starts a new
    // self-invoice (NUEVA) for 0: dated as the last issued invoice in year,
    // series and number order (no date in a company without invoices),
    // numbered in the self-invoice series.
    void DBF2VARIABLES_(std::uint32_t record);

    // The supplier `supplier` and its name.
    void PONPROVEEDOR(double supplier);
    // The VAT type of kind `kind` ("S" input, "R" output) from its record
    // array; one without an account is refused with a message and the
    // previous type kept.
    bool PONTIPOIVA(std::string_view kind, const runtime::Array& type);
    // Fills a zero VAT amount from the base at the input type's rate.
    void PONIMPORTEIVA();

    // {input VAT account, +VAT}, {output VAT account, -VAT}.
    std::vector<accounting::EntryLine> CONTABILIDAD() const;
    // Shows the entry on the entry page with its text.
    void MUESTRACONTABILIDAD();
    // "Autofactura : " and the company's issued-invoice entry template.
    std::string entryText() const;

    // The checks before saving; the first refusal tells the user.
    bool CONTROLERRORES();
    // Writes the invoice, its two VAT lines, its entry and references, all
    // or nothing (data::SaveMark); the caller holds the company write lock.
    // The record written, 0 when a writer failed (told).
    std::uint32_t GRABADATOS_();
    // Checks, the company write lock and the save; the record, 0 when
    // refused.
    std::uint32_t ACEPTAR();

    accounting::CLNUMERACION& ONUMERACION() { return onumeracion_; }
    accounting::ACTREF& OREFERENCIAS() { return *oreferencias_; }
    accounting::EDICIONASIENTOS* OCONTA() const { return oconta_.get(); }

    std::uint32_t NRECNO = 0;
    double PROVEEDOR = 0;
    double NUMERO = 0;
    int TIPOIVASOPORTADO = 0;
    int TIPOIVAREPERCUTIDO = 0;

private:
    std::uint32_t writeInvoice();
    void NUEVA();
    void ANTIGUA();
    runtime::Date date() const;
    // Fresh entry and references objects for invoice NUMERO (0 a new one).
    void newObjects();
    // The two VAT lines as the self-invoice stores them, over `lines` (the
    // lines read, whose records and other fields are kept).
    std::vector<runtime::Array> vatLines(std::vector<runtime::Array> lines) const;

    SelfInvoiceView& view_;
    accounting::CLNUMERACION onumeracion_;
    std::unique_ptr<accounting::EDICIONASIENTOS> oconta_;
    std::unique_ptr<accounting::ACTREF> oreferencias_;
};

}  // namespace vyr::invoicing
