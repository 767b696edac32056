/*
 * Plays canned records and variable values to the sheet code and keeps the trace that tests
 * compare. FMINITRABAJO rewinds the supply and drops pending blanks, FMENBLANCO sets how many
 * blanks come next, and FMAPUNTE draws on both through take(). The call order alone decides which
 * record a row gets; the row number only reaches the log.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "printing/document_formats.h"

namespace vyr::test {

// A document owner for sheet and format tests: detail records as field maps,
// variables by name, and a log of every call in order ("FMENBLANCO 2",
// "FMAPUNTE 1" with the row on the page, "FMVARIABLE TOTAL", ...).
class SheetOwner : public printing::FormatPrintOwner {
public:
    using Record = std::map<std::string, std::string>;

    std::vector<printing::CLAPUFORM> fields;
    std::vector<printing::FormatVariable> variables;
    std::vector<Record> records;
    std::map<std::string, std::string> values;
    std::vector<std::string> log;

    std::vector<printing::CLAPUFORM> FMINITRABAJO(int) override {
        log.push_back("FMINITRABAJO");
        next_ = 0;
        blanks_ = 0;
        return fields;
    }
    std::vector<printing::FormatVariable> FMLISTAVARIABLES() override { return variables; }
    void FMCONTROL(const std::vector<std::string>& names) override {
        std::string line = "FMCONTROL";
        for (const std::string& n : names) line += " " + n;
        log.push_back(line);
    }
    int FMNUMAPUNTES() override { return static_cast<int>(records.size()); }
    void FMENBLANCO(int count) override {
        log.push_back("FMENBLANCO " + std::to_string(count));
        blanks_ = count;
    }
    std::vector<std::string> FMAPUNTE(const std::vector<printing::SheetColumn>& columns,
                                      int row) override {
        log.push_back("FMAPUNTE " + std::to_string(row));
        std::vector<std::string> out;
        const Record* current = nullptr;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // Columns share one record until one marked "S" takes the next: with two columns, the
            // second marked, the first row gets records 1 and 2, the second row 3 and 4.
            if (i == 0 || columns[i].changeRecord == "S") current = take();
            // Without a record this iterator is never compared: the next line tests current first.
            const auto found =
                current ? current->find(columns[i].name.name()) : Record::const_iterator();
            out.push_back(current && found != current->end() ? found->second : std::string());
        }
        // A row without columns still uses up a record, or later rows would lag behind.
        if (columns.empty()) take();
        return out;
    }
    std::string FMVARIABLE(const std::string& name) override {
        log.push_back("FMVARIABLE " + name);
        const auto found = values.find(name);
        return found == values.end() ? std::string() : found->second;
    }

private:
    // Null means a blank or the end of the records; pending blanks are served first.
    const Record* take() {
        if (blanks_ > 0) {
            --blanks_;
            return nullptr;
        }
        return next_ < records.size() ? &records[next_++] : nullptr;
    }
    std::size_t next_ = 0;
    int blanks_ = 0;
};

}  // namespace vyr::test
