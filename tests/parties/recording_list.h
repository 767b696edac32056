#pragma once

#include <string>
#include <vector>

#include "parties/contactos.h"

namespace vyr::test {

// A list control that only remembers what it was last shown and reports the
// selection the test sets.
class RecordingList : public parties::ContactsList {
public:
    void show(const std::vector<Column>& c, const std::vector<std::vector<std::string>>& r,
              int selected) override {
        columns = c;
        rows = r;
        selection = selected;
        ++shows;
    }
    int selectedRow() const override { return selection; }

    std::vector<Column> columns;
    std::vector<std::vector<std::string>> rows;
    int selection = 0;
    int shows = 0;
};

}  // namespace vyr::test
