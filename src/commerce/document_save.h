#pragma once

#include <cstdint>
#include <functional>

namespace vyr::data {
class JSERVER;
}

namespace vyr::commerce {

class CommercialDocument;
struct LineColumns;

// The save of a commercial document, all or nothing. Before anything is
// written, the records it may change (the header, the document's stored
// lines, its split and link rows, the items of its lines) are copied to a
// marker file in the company folder, which is removed once every write is
// committed. A save cut short (a crash, a killed program, an error) leaves
// the marker, and RECUPERAGRABADODOCUMENTO puts those records back as they
// were and recounts the items' stock, at the next save or when the company
// opens.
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

// Takes back a document save that did not finish (nothing when none was
// left). Takes the company write lock; false when it was refused and the
// marker stays.
bool RECUPERAGRABADODOCUMENTO();

}  // namespace vyr::commerce
