/*
 * Builds a three-record customer table on disk and serves it as a report. A walk starts with
 * IMPNUEVOREGISTRO(true), which moves the table's own cursor, and IMPFUNCION then computes its
 * answers from the record the cursor stands on. Code that moves the cursor through table()
 * therefore changes what the report reads next.
 */
#include "report_fixture.h"

#include <gtest/gtest.h>

#include "runtime/codepage.h"
#include "runtime/date.h"

namespace vyr::printing::reports {

CLCOLREPORT column(const std::string& key, const std::string& type, bool field,
                   const std::string& header, int width, bool summed, bool byDefault) {
    CLCOLREPORT c;
    c.SCLAVE = runtime::Symbol(key);
    c.CTIPO = type;
    c.SICAMPO = field;
    c.CCABECERA = header;
    c.CDESCRIPCION = header;
    c.DANCHO = width;
    c.SISUMAR = summed;
    c.SIPORDEFECTO = byDefault;
    c.NALINEACION = type == "N" ? 1 : 2;
    if (type == "N") {
        c.NDECIMALES = 2;
        c.SIPUNTOS = true;
    }
    return c;
}

SampleList::SampleList(const std::filesystem::path& folder) {
    const auto file = folder / "Clientes.dbf";
    dbf::DBSERVER::DBCREATE(file,
                            {{"CODIGO", 'C', 6, 0}, {"NOMBRE", 'C', 20, 0}, {"ALTA", 'D', 8, 0}});
    table_ = std::make_unique<dbf::DBSERVER>(file, false);
    const std::pair<const char*, const char*> rows[] = {
        {"430001", "Ferretería Peña"}, {"430002", "Bodegas; \"El Sur\""}, {"430003", "Zapatos"}};
    int day = 1;
    for (const auto& [code, name] : rows) {
        EXPECT_TRUE(table_->APPEND());
        table_->FIELDPUT("CODIGO", code);
        // The literals are converted to the table's single-byte code page, where an accented
        // letter takes one byte of the field's 20.
        table_->FIELDPUT("NOMBRE", runtime::w1252(name));
        table_->FIELDPUT("ALTA", runtime::Date::fromYmd(2025, 1, day++));
    }
    EXPECT_TRUE(table_->COMMIT());
}

std::vector<CLCOLREPORT> SampleList::columns() {
    std::vector<CLCOLREPORT> c;
    c.push_back(column("CODIGO", "C", true, "Código", 8));
    c.push_back(column("NOMBRE", "C", true, "Nombre", 24));
    c.push_back(column("ALTA", "F", true, "Alta", 10, false, false));
    c.push_back(column("SALDO", "N", false, "Saldo", 14, true));
    CLCOLREPORT risk = column("RIESGO", "N", false, "Riesgo", 12, true);
    risk.SISUMABLE = 2;
    c.push_back(risk);
    // column() copied the header into both texts, so both are replaced here. The description takes
    // the header already converted, since converting twice would garble the accents.
    for (auto& col : c) {
        col.CCABECERA = runtime::w1252(col.CCABECERA);
        col.CDESCRIPCION = col.CCABECERA;
    }
    return c;
}

runtime::Value SampleList::IMPNUEVOREGISTRO(bool first) {
    if (first)
        table_->GOTOP();
    else
        table_->SKIP();
    return !table_->EOF_();
}

runtime::Value SampleList::IMPFUNCION(runtime::Symbol key) {
    // Record 2 gives a SALDO of 2000.5 and a RIESGO of 20; the three balances add up to 6001.5.
    const double n = static_cast<double>(table_->RECNO());
    if (key.name() == "SALDO") return n * 1000.25;
    if (key.name() == "RIESGO") return n * 10;
    return {};
}

}  // namespace vyr::printing::reports
