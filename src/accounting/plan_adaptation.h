#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/clpgc.h"
#include "runtime/symbol.h"
#include "runtime/value.h"
#include "ui/jtabla.h"

namespace vyr::accounting {

// A company whose accounts follow the plan an adaptation converts from.
struct EmpresaPlan {
    std::string nombre;
    int numero = 0;
    int digitos = 7;
};

// An account of a company's chart: its code normalised to the company's
// digit count and its name without trailing blanks.
struct CuentaEmpresa {
    std::string codigo;
    std::string nombre;
};

// The user's adaptation of a chart plan's conversion, without its window:
// the accounts the installation adds or renames (DBCUENTAS: CUENTA C 12,
// TEXTO C 128) and its own equivalences (DBEQUIVALENCIAS: ORIGEN C 12,
// DESTINO C 12), kept with at least 21 empty rows after the last filled one
// for typing. Stored in the general settings under the plan's name as "C"
// accounts "·" "E" equivalences (code,name;... and source,target;...).
//
// It also lists the accounts of a company following the source plan that
// would still have no equivalence, and writes a preview of what the plan
// change would do to them. The preview uses the plan change's own mapping
// (the plan with this adaptation merged as the change would merge it, the
// longest source prefix winning, short targets padded, empty targets going to
// the pending account) at the company's digit count, which it never makes the
// program's: the digit count in force is left as it was. Group headings of
// the company's chart take no part, as in the change.
class PlanAdaptation {
public:
    // `plan`: the adapted plan read whole without its adaptation merged.
    PlanAdaptation(CLPGC plan, std::string nombrePlan, std::string nombreOrigen);

    const std::string& CPGC() const { return CPGC_; }
    const std::string& CPGCORIGEN() const { return CPGCORIGEN_; }
    const CLPGC& OPGC() const { return OPGC_; }

    // Loads the adaptation from a stored value (more than two characters,
    // else none), then keeps the empty rows.
    void LEEDATOS(std::string_view registro);
    // The accounts' text "code,name;..." as rows.
    void LEECUENTAS(std::string_view texto);
    // The equivalences: the adaptation's own with a target, then every
    // source prefix the plan's list leaves without target and the
    // adaptation does not give one, with an empty target. Sets ASINDESTINO.
    void LEEEQUIVALENCIAS(std::string_view texto);
    // At least 21 empty rows after the last filled row of both tables; the
    // current rows are kept.
    void DBMINIMOS();
    // Stores an edited cell of one table (`equivalencias` picks it) and
    // keeps the empty rows.
    void GRIDPONVALOR(bool equivalencias, long registro, runtime::Symbol campo,
                      const runtime::Value& valor);

    // The companies of the company list (number 0 left out) whose settings
    // "PARAM.dbf" name the source plan under PGC, with their digit count
    // (DIGITOS_CUENTA when it comes before PGC, else 7). False when none.
    bool LEEEMPRESAS();
    const std::vector<EmpresaPlan>& AEMPRESAS() const { return AEMPRESAS_; }
    // The accounts of company `empresa` (a position in AEMPRESAS) whose code
    // begins with a source prefix still without target, in chart order.
    std::vector<CuentaEmpresa> CUENTASSINEQUIVALENCIA(std::size_t empresa) const;
    // Writes the preview report of company `empresa` into a new temporary
    // "htm" file, opens it in the browser and answers its name.
    std::string INFORME(std::size_t empresa) const;

    // The stored form of the rows with both values; names have "," and ";"
    // replaced by "-".
    std::string REGISTRO() const;
    // Stores REGISTRO in the general settings under the plan's name and
    // saves them; false when they could not be saved.
    bool GRABADATOS_() const;

    ui::JTABLA& DBCUENTAS() { return *cuentas_; }
    ui::JTABLA& DBEQUIVALENCIAS() { return *equivalencias_; }
    const std::vector<std::string>& ASINDESTINO() const { return ASINDESTINO_; }

private:
    std::vector<std::string> prefixesWithoutTarget() const;

    CLPGC OPGC_;
    std::string CPGC_;
    std::string CPGCORIGEN_;
    std::shared_ptr<ui::JTABLA> cuentas_;
    std::shared_ptr<ui::JTABLA> equivalencias_;
    std::vector<EmpresaPlan> AEMPRESAS_;
    std::vector<std::string> ASINDESTINO_;
};

// The accounts (not group headings) of the chart "cuentas.dbf" of a
// company folder, codes normalised to `digitos`; none when it is missing or
// cannot be read.
std::vector<CuentaEmpresa> cuentasDeEmpresa(const std::string& carpeta, int digitos);

}  // namespace vyr::accounting
