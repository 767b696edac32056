#pragma once

#include <optional>
#include <string>
#include <vector>

#include "accounting/entry_edit.h"
#include "accounting/entry_merge.h"
#include "accounting/entry_page.h"

namespace vyr::test {

// An entry page without widgets: it keeps what the entry object shows, lets
// the test select rows and answers the date range and plan lookup from
// fields the test sets.
class EntryPageRecorder : public accounting::EntryPage {
public:
    struct Row {
        std::vector<std::string> cells;
        bool selected = false;
    };

    void CREAENLACE(accounting::EDICIONASIENTOS& entry) override {
        linked = &entry;
        ++links;
    }
    void setCaption(const std::string& value) override { captionText = value; }
    std::string caption() const override { return captionText; }
    std::string text() const override { return textValue; }
    void setText(const std::string& value) override { textValue = value; }
    std::string notes() const override { return notesValue; }
    void setNotes(const std::string& value) override { notesValue = value; }
    std::string document() const override { return documentValue; }
    void setDocument(const std::string& value) override { documentValue = value; }
    void CABECERAS(const std::vector<accounting::EntryListColumn>& value) override {
        if (columns.empty()) columns = value;
        rows.clear();
    }
    void NUEVOREGISTRO(const std::vector<std::string>& cells, bool selected) override {
        rows.push_back({cells, selected});
    }
    std::vector<int> ASELECCIONADOS() const override {
        std::vector<int> selected;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].selected) selected.push_back(static_cast<int>(i) + 1);
        return selected;
    }
    std::optional<ui::DateRange> askDateRange() override { return range; }
    void showPlanHelp(const std::string& account) override { planAccounts.push_back(account); }

    // Selects exactly the rows given (from 1).
    void select(std::initializer_list<int> selected) {
        for (Row& row : rows) row.selected = false;
        for (const int n : selected) rows[static_cast<std::size_t>(n) - 1].selected = true;
    }
    // The cell texts of row n (from 1).
    const std::vector<std::string>& cells(int n) const {
        return rows[static_cast<std::size_t>(n) - 1].cells;
    }

    accounting::EDICIONASIENTOS* linked = nullptr;
    int links = 0;
    std::string captionText, textValue, notesValue, documentValue;
    std::vector<accounting::EntryListColumn> columns;
    std::vector<Row> rows;
    std::optional<ui::DateRange> range;
    std::vector<std::string> planAccounts;
};

// A document editor as the entry tab sees it: a date text and, optionally,
// merge keys of its own.
class EntryOwnerStub : public accounting::EntryOwner {
public:
    std::string CADFECHA() const override { return date; }
    void CONTABILIDADFUSIONCLAVES(std::vector<accounting::MergeKey>& keys) override {
        for (const std::string& key : ownKeys) keys.push_back({key, "propia"});
        ++keyCalls;
    }
    void CONTABILIDADFUSION(accounting::MergeTarget& target) override {
        for (const std::string& key : ownKeys) target.GRABA("D", key, "C", runtime::Value("X"), 0);
        ++mergeCalls;
    }

    std::string date = "15/03/2024";
    std::vector<std::string> ownKeys;
    int keyCalls = 0;
    int mergeCalls = 0;
};

}  // namespace vyr::test
