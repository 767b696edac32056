#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "accounting/numbering.h"
#include "entry_page_recorder.h"
#include "invoicing/invoice_editing.h"
#include "invoicing/invoice_editor_base.h"
#include "settings/company_records.h"

namespace vyr::test {

// An editor's number field as a plain text: what the numbering shows in it,
// or what the test types over it.
class PlainNumberField : public accounting::NumberingControls {
public:
    std::string numberText() override { return text; }
    void showNumber(const std::string& shown, bool canEdit) override {
        text = shown;
        editable = canEdit;
    }
    void showSeriesName(const std::string& shown) override { name = shown; }
    void clickNumberField() override {}

    std::string text, name;
    bool editable = false;
};

// The user gives the document numbered by `numbering` free numbering
// (series "9") on `date` and types `typed` into its number field.
inline void typeFreeNumber(accounting::CLNUMERACION& numbering, runtime::Date date,
                           PlainNumberField& field, const std::string& typed) {
    numbering.NUEVO("9", date);
    numbering.PONCONTROLES(date, date);
    field.text = typed;
    numbering.PONLIBRE(typed);
}

// The same for `editor`'s invoice, on its date.
inline void typeFreeNumber(invoicing::InvoiceEditorBase& editor, PlainNumberField& field,
                           const std::string& typed) {
    typeFreeNumber(editor.ONUMERACION(), editor.date(), field, typed);
}

// One case of the number an invoice entry's heading carries: the book's
// series (a numbered default "0" and, when `freeSeriesStored`, the free
// series "9" without a template), the number typed under free numbering
// (null: the default series numbers the invoice) and the heading expected.
struct EntryHeadingCase {
    const char* name;
    bool freeSeriesStored;
    const char* typed;
    std::string heading;
};

// The book's series of `c`, series "0" numbering with `numberedTemplate`.
inline settings::NumberingSeriesList entryHeadingSeries(const EntryHeadingCase& c,
                                                        const std::string& numberedTemplate) {
    settings::NumberingSeriesList series{{"0", "Ordinaria", numberedTemplate, "S"}};
    if (c.freeSeriesStored) series.push_back({"9", "Libre", "", "N"});
    return series;
}

// An invoice editor's window as plain values, for the editors' rule tests:
// `View` is the editor's view interface, whose own members the test's class
// adds.
template <class View>
class PlainInvoiceView : public View {
public:
    std::string CADFECHA() const override { return date; }
    void setDateText(const std::string& text) override { date = text; }
    std::string totalText() const override { return totalValue; }
    void setTotalText(const std::string& text) override { totalValue = text; }
    std::string registrationDateText() const override { return registered; }
    void setRegistrationDateText(const std::string& text) override { registered = text; }
    std::string registrationNumberText() const override { return registration; }
    void setRegistrationNumberText(const std::string& text) override { registration = text; }
    bool cashBasis() const override { return cash; }
    void setCashBasis(bool ticked) override { cash = ticked; }
    std::string notes() const override { return notesText; }
    void setNotes(const std::string& text) override { notesText = text; }
    void showOperation(const std::string& label) override { operation = label; }
    void showReferencesCaption(const std::string& caption) override { references = caption; }
    void refreshLines() override { ++refreshed; }
    void focusDate() override {}
    accounting::NumberingControls* numberingControls() override { return &numberField; }
    accounting::EntryPage& entryPage() override { return page; }
    // The pages of further entries live as long as the view: a second
    // editor over the same view leaves the first one's linked pages alone.
    accounting::EntryPage& addFurtherEntryPage(int entry) override {
        (void)entry;
        shownFurther.push_back(&furtherPages.emplace_back());
        return *shownFurther.back();
    }
    void dropFurtherEntryPages(std::size_t kept) override {
        if (shownFurther.size() > kept) shownFurther.resize(kept);
    }
    // The page of further entry `entry` (from 2) shown now.
    EntryPageRecorder& furtherPage(int entry) {
        return *shownFurther.at(static_cast<std::size_t>(entry - 2));
    }
    platform::WindowHandle window() override { return nullptr; }

    std::string date, totalValue, registered, registration, notesText, operation, references;
    bool cash = false;
    int refreshed = 0;
    EntryPageRecorder page;
    std::deque<EntryPageRecorder> furtherPages;
    std::vector<EntryPageRecorder*> shownFurther;
    PlainNumberField numberField;
};

}  // namespace vyr::test
