#include "data/models.h"

#include "dbf/dbf_field.h"
#include "dbf/dbserver.h"

namespace vyr::data {

namespace fs = std::filesystem;

fs::path makeModel(const TableLayout& layout, const fs::path& folder) {
    std::vector<dbf::DbfField> fields;
    fields.reserve(layout.fields.size());
    for (const FieldDecl& f : layout.fields) {
        dbf::DbfField field;
        field.name = f.name;
        field.type = f.type;
        field.len = f.len;
        field.dec = f.dec;
        fields.push_back(std::move(field));
    }
    // The table driver drops any index and memo left by an earlier model of
    // the name, so the files written here always belong together.
    const fs::path path = dbf::DBSERVER::DBCREATE(folder / (layout.fileName + ".dbf"), fields);
    dbf::DBSERVER table(path, false);
    // A new table's header carries no date; emptying it writes today's as
    // the last update, as every write through the driver does.
    table.ZAP();
    for (const OrderDecl& order : layout.orders) {
        table.SETORDERCONDITION(order.condition, !order.ascending);
        table.CREATEORDER(order.tag, {}, order.key);
    }
    table.CLOSE();
    return path;
}

std::vector<fs::path> makeModels(const fs::path& folder) {
    fs::create_directories(folder);
    std::vector<fs::path> made;
    for (const TableLayout* layout : tableLayouts()) {
        if (layout->model) made.push_back(makeModel(*layout, folder));
    }
    return made;
}

}  // namespace vyr::data
