#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "data/jserver.h"
#include "data/table_classes.h"

namespace vyr::data {

// The frame every table class shares, over the layout its class declares
// (Derived::layout()): constructing opens the layout's file, or another file
// of the same layout, and declares the layout's orders; LISTACAMPOS gives the
// layout's fields.
template <class Derived>
class TableClass : public JSERVER {
public:
    std::vector<FieldDecl> LISTACAMPOS() const override { return Derived::layout().fields; }

protected:
    TableClass() : TableClass(Derived::layout().openPath()) {}
    // `readOnly` opens the file for reading only (JSERVER), so that a file
    // the user may not write opens all the same, its writes refused.
    explicit TableClass(const std::filesystem::path& file,
                        std::optional<bool> shared = std::nullopt, bool readOnly = false)
        : JSERVER(file, shared, readOnly) {
        AORDENES = Derived::layout().orders;
        NORDENES = static_cast<int>(AORDENES.size());
    }

    // The number of a field in the class's layout, for accessors written once
    // for several classes that hold the field at different places.
    static int field(std::string_view name) { return Derived::layout().fieldNumber(name); }
};

}  // namespace vyr::data
