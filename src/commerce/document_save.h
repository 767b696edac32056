#pragma once

#include <cstdint>
#include <functional>

namespace vyr::data {
class JSERVER;
}

namespace vyr::commerce {

class CommercialDocument;
struct LineColumns;

// The save of a commercial document, all or nothing: the header, its
// lines, its split and link rows, the items its lines create or update and
// the stock counters run as one data::SaveMark: an error takes the save
// back at once, a crash or a killed program leaves it for the next save or
// opening of the company to take back.
class DocumentSave {
public:
    explicit DocumentSave(CommercialDocument& document);
    // Runs the save inside the caller's company write lock; the header's
    // record number.
    std::uint32_t run(const std::function<void(data::JSERVER&)>& writeHeader,
                      const LineColumns& shown);

    // Fault injection for tests: called with each step's number (1 header,
    // 2 items, 3 lines, 4 totals, links and invoices, 5 stock) before it
    // runs.
    static void setStepHook(std::function<void(int step)> hook);

private:
    CommercialDocument& doc_;
};

}  // namespace vyr::commerce
