/*
 * Keeps no state: the setters drop what they are given, so caption(), text() and document() return
 * an empty string even right after a set, and the selection stays empty.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "accounting/entry_page.h"

// The entry page of an editor run without a window: shows nothing, asks
// nothing.
class HeadlessEntryPage : public vyr::accounting::EntryPage {
public:
    void CREAENLACE(vyr::accounting::EDICIONASIENTOS&) override {}
    void setCaption(const std::string&) override {}
    std::string caption() const override { return {}; }
    std::string text() const override { return {}; }
    void setText(const std::string&) override {}
    std::string document() const override { return {}; }
    void setDocument(const std::string&) override {}
    void CABECERAS(const std::vector<vyr::accounting::EntryListColumn>&) override {}
    void NUEVOREGISTRO(const std::vector<std::string>&, bool) override {}
    std::vector<int> ASELECCIONADOS() const override { return {}; }
    // Answers at once with no range, so code that asks for dates here never waits for input.
    std::optional<vyr::ui::DateRange> askDateRange() override { return std::nullopt; }
    void showPlanHelp(const std::string&) override {}
};
