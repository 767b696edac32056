/*
 * Defines the small table the data tests share: its fields, its three orders, and a builder that
 * creates the file, indexes it and appends one record per number, so {1, 2, 3} gives TIPO A, B, A.
 */
#include "sample_table.h"

#include <gtest/gtest.h>

namespace vyr::test {

SampleTable::SampleTable(const std::filesystem::path& file, std::optional<bool> shared,
                         bool readOnly)
    : JSERVER(file, shared, readOnly) {
    AORDENES = {{"NUMERO", true, true, "NUMERO", ""},
                {"TIPO", true, true, "TIPO+STR(NUMERO,8)", ""},
                {"NOMBRE", true, false, "NOMBRE", ""}};
    NORDENES = 3;
}

std::vector<data::FieldDecl> SampleTable::declaredFields() {
    // The order matters: the accessors reach fields by position counted from 1, so textField(1) is
    // TIPO and numberField(2) is NUMERO. Moving an entry means renumbering them.
    return {{"TIPO", 'C', 1, 0},  {"NUMERO", 'N', 8, 0}, {"NOMBRE", 'C', 20, 0},
            {"FECHA", 'D', 8, 0}, {"ACTIVO", 'L', 1, 0}, {"NOTAS", 'M', 10, 0}};
}

std::vector<data::FieldDecl> SampleTable::LISTACAMPOS() const { return declaredFields(); }

void makeSampleTable(const std::filesystem::path& file, const std::vector<int>& numbers) {
    std::vector<dbf::DbfField> fields;
    for (const auto& f : SampleTable::declaredFields())
        fields.push_back({f.name, f.type, f.len, f.dec});
    std::filesystem::path created = dbf::DBSERVER::DBCREATE(file, fields);
    SampleTable t(created, false);
    t.REINDEXA();
    bool b = false;
    for (int n : numbers) {
        ASSERT_TRUE(t.APPEND());
        t.TIPO(b ? "B" : "A");
        t.NUMERO(n);
        t.NOMBRE("N" + std::to_string(n));
        b = !b;
    }
    ASSERT_TRUE(t.COMMIT());
}

}  // namespace vyr::test
