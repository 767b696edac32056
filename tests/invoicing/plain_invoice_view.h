#pragma once

#include <string>

#include "entry_page_recorder.h"
#include "invoicing/invoice_editing.h"

namespace vyr::test {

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
    accounting::NumberingControls* numberingControls() override { return nullptr; }
    accounting::EntryPage& entryPage() override { return page; }
    platform::WindowHandle window() override { return nullptr; }

    std::string date, totalValue, registered, registration, notesText, operation, references;
    bool cash = false;
    int refreshed = 0;
    EntryPageRecorder page;
};

}  // namespace vyr::test
