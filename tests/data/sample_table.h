#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/jserver.h"

namespace vyr::test {

// A small table class of the shape of the system's own: TIPO C1, NUMERO N8,
// NOMBRE C20, FECHA D, ACTIVO L, NOTAS M; orders NUMERO, TIPO (TIPO +
// STR(NUMERO,8)) and NOMBRE (descending).
class SampleTable : public data::JSERVER {
public:
    explicit SampleTable(const std::filesystem::path& file,
                         std::optional<bool> shared = std::nullopt, bool readOnly = false);
    std::vector<data::FieldDecl> LISTACAMPOS() const override;
    static std::vector<data::FieldDecl> declaredFields();

    std::string TIPO() { return textField(1); }
    void TIPO(std::string_view v) { assignText(1, v); }
    double NUMERO() { return numberField(2); }
    void NUMERO(double v) { assignNumber(2, v); }
    std::string NOMBRE() { return textField(3); }
    void NOMBRE(std::string_view v) { assignText(3, v); }
    runtime::Date FECHA() { return dateField(4); }
    void FECHA(runtime::Date v) { assignDate(4, v); }
    bool ACTIVO() { return logicalField(5); }
    void ACTIVO(bool v) { assignLogical(5, v); }
    std::string NOTAS() { return textField(6); }
    void NOTAS(std::string_view v) { assignMemo(6, v); }
    // NOTAS assigned the way a memo that takes any blank value as one blank.
    void BLANKNOTAS(std::string_view v) { assignBlankMemo(6, v); }
    std::string CUENTA() { return accountField(3); }

    int previousOrder() const { return NORDENANTERIOR; }
};

// Creates the table with its orders at `file` (".dbf" added), with one
// record per number: TIPO alternating "A"/"B", NOMBRE "N<number>".
void makeSampleTable(const std::filesystem::path& file, const std::vector<int>& numbers = {});

}  // namespace vyr::test
