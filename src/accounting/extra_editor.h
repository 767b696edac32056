#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "accounting/concrete_template.h"
#include "accounting/entry_edit.h"
#include "accounting/entry_writer.h"
#include "accounting/extra_lines.h"
#include "accounting/numbering.h"
#include "platform/window_handle.h"
#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::accounting {

class EntryPage;
class NumberingControls;

// One row of the editor's line list as shown: account in the company's mask,
// text, debit or credit amount text (the other empty) and due-date text.
struct ExtraLineRow {
    std::string cuenta;
    std::string texto;
    std::string debe;
    std::string haber;
    std::string vencimientos;
};

// The balance label of the lines page: "Cuadrado" (blue) or "Pendiente x al
// Haber/Debe" (red).
struct ExtraBalance {
    std::string text;
    bool cuadrado = true;
};

// One treasury bank of the company as the editor checks and adjusts it.
struct ExtraBank {
    std::uint32_t record = 0;
    double NUMERO = 0;
    std::string CUENTA;
    double SALDOINI = 0;
};

// What the extra movement editor reads from and shows in its window. The
// window (VEEXTRA) implements it over its controls; a batch caller or a test
// implements it over plain values.
class ExtraEditorView {
public:
    virtual ~ExtraEditorView() = default;
    // The date field's text (CADFECHA), the description, the notes and the
    // entry-type position (1 to 6).
    virtual std::string CADFECHA() const = 0;
    virtual void setDateText(const std::string& text) = 0;
    virtual std::string description() const = 0;
    virtual void setDescription(const std::string& text) = 0;
    virtual std::string notes() const = 0;
    virtual void setNotes(const std::string& text) = 0;
    virtual int typePosition() const = 0;
    virtual void setTypePosition(int position) = 0;
    // The line list (`select` from 1, 0 for none) and the balance label.
    virtual void showLines(const std::vector<ExtraLineRow>& rows, int select) = 0;
    virtual void showBalance(const ExtraBalance& balance) = 0;
    virtual void focusDate() = 0;
    virtual void focusDescription() = 0;
    // The number field and template label the numbering drives, the entries
    // page of the journal writer, and the window messages belong to (may be
    // null without widgets).
    virtual NumberingControls* numberingControls() = 0;
    virtual EntryPage& entryPage() = 0;
    virtual platform::WindowHandle window() = 0;
    // The document's references: read for document `number` (0 for a new
    // one) when it is loaded, written under `number` after the save; false
    // (the user told) fails the save, which is then taken back.
    virtual void loadReferences(double number) { (void)number; }
    [[nodiscard]] virtual bool saveReferences(double number) {
        (void)number;
        return true;
    }
    // The document's analytic allocations: read and written as the
    // references are.
    virtual void loadAllocations(double number) { (void)number; }
    [[nodiscard]] virtual bool saveAllocations(double number) {
        (void)number;
        return true;
    }
    // The vouchers attached to the document: written under `number` last of
    // all, as the references are.
    [[nodiscard]] virtual bool saveVouchers(double number) {
        (void)number;
        return true;
    }
};

// The extra movement editor without its widgets (VEEXTRA's rules): loads a
// stored extra, a new one from a template or a copy of a stored one, keeps
// its lines in memory (NUELISTAPUNTES, in line order) while the user edits
// them, checks it and saves it in a fixed order: header, numbering, lines
// with their due dates, journal entry, references, the opening-balance offer
// of an opening entry, the additional-information and analytic pages, and
// the attached vouchers. Extras are company table 7, their lines table
// 5; the entry goes through the entry object (EDICIONASIENTOS) over the
// view's entries page.
//
// Calling order: DBF2VARIABLES_ (or DBF2VARCOPIA_), edits, then
// CONTROLERRORES and, inside the company write lock, GRABADATOS_. A new
// document keeps record() 0 through its save; the next new one is loaded
// with DBF2VARIABLES_(0, template).
class ExtraEditor {
public:
    explicit ExtraEditor(ExtraEditorView& view);
    ~ExtraEditor();
    ExtraEditor(const ExtraEditor&) = delete;
    ExtraEditor& operator=(const ExtraEditor&) = delete;

    // Loads record `record` of the extras table, or a new document from the
    // concrete template `plantilla` when `record` is 0 (today's date, no
    // title and no lines when none is given).
    void DBF2VARIABLES_(std::uint32_t record, const PLCONCRETA* plantilla = nullptr);
    // Fills the window for a new extra from a concrete template: its date, a
    // new number in the kind's default series for that date, its title, no
    // notes, copies of its lines, type "M".
    void NUEVO_(const PLCONCRETA& plantilla);
    // Loads a copy of record `record` as a new document: date, description,
    // notes, type and lines (new numbers and unpaid due dates on save), a new
    // number; no references.
    void DBF2VARCOPIA_(std::uint32_t record);

    // Reads extra `extra`'s lines into ANTLISTAPUNTES and their copy into
    // NUELISTAPUNTES (sharing the due-date sets), and redraws.
    void APUNTES_DBF2VARIABLE(double extra);
    // Stores NUELISTAPUNTES as extra `extra`'s lines; false, the user told,
    // when they could not be written.
    [[nodiscard]] bool APUNTES_VARIABLE2DBF(double extra);
    // Redraws the line list (selecting line `select`, 0 for none) and the
    // balance label.
    void APUNTES_ESCRIBELV(int select = 0);

    // The entry rows {account, signed amount}, one per line in line order.
    std::vector<EntryLine> CONTABILIDAD() const;
    // Gives the entry its ledger data and shows the rows on the entries page
    // (CONTABILIDAD with show).
    void MUESTRACONTABILIDAD();

    // The checks before saving, in order: balance, description, date,
    // accounting limits, treasury and VAT account warnings, the numbering's
    // check of a new document. The first failure tells the user and answers
    // false.
    bool CONTROLERRORES();
    // Writes everything, all or nothing (data::SaveMark), inside the
    // caller's company write lock; answers the record number of the extra
    // written.
    std::uint32_t GRABADATOS_();
    // After an opening entry is saved on `fecha`: when no journal entry is
    // older and some treasury bank's initial balance differs from what the
    // entry puts on its account, offers to set every listed bank's initial
    // balance from the entry (0 for banks it does not touch).
    void MIRASALDOSINIBANCOS(runtime::Date fecha);
    // The treasury banks list: banks with NUMERO above 0 in table order.
    void LEEBANCOS();

    // Debit minus credit of NUELISTAPUNTES.
    double SALDO() const;
    // Whether some line has exactly this account.
    bool SIESTACUENTA(const std::string& account) const;
    // The letter of the selected entry type.
    std::string TIPO() const;
    // The line list rows and the balance label as APUNTES_ESCRIBELV shows them.
    std::vector<ExtraLineRow> lineRows() const;
    ExtraBalance balance() const;

    std::vector<LineaExtra> ANTLISTAPUNTES;
    std::vector<LineaExtra> NUELISTAPUNTES;

    // The record edited, 0 while the document is new (also during the save
    // that creates it).
    std::uint32_t record() const { return record_; }
    // The record the last save wrote.
    std::uint32_t savedRecord() const { return saved_; }
    EDICIONASIENTOS* OCONTA() const { return oconta_.get(); }
    CLNUMERACION& ONUMERACION() { return onumeracion_; }
    const std::vector<ExtraBank>& banks() const { return banks_; }
    ExtraEditorView& view() const { return view_; }

private:
    std::uint32_t writeExtra();
    runtime::Date dateValue() const;
    void newEntry(double number);
    void initNumbering();
    bool warnTreasury();
    bool warnVat();

    ExtraEditorView& view_;
    std::uint32_t record_ = 0;
    std::uint32_t saved_ = 0;
    std::unique_ptr<EDICIONASIENTOS> oconta_;
    CLNUMERACION onumeracion_;
    std::vector<ExtraBank> banks_;
};

}  // namespace vyr::accounting
