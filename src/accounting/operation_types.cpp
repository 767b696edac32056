#include "accounting/operation_types.h"

#include <algorithm>
#include <set>
#include <string>

#include "common/table_view.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/foperaciones.h"
#include "data/record_array.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::accounting {

namespace {

constexpr int kMaximoTipo = 999;

data::FOPERACIONES& operationTypes() {
    return data::companyTable<data::FOPERACIONES>(data::kTiposOperacion);
}

// The lookups see every type of the kind whatever a list window set on the
// shared table (its filter, the scope of its kind) and give the table back as
// they found it.
class KindWalk {
public:
    KindWalk(data::FOPERACIONES& table, std::string_view kind)
        : table_(table), view_(table), kind_(runtime::padr(kind, 1)) {
        view_.select(data::orders::tipos_operacion::kNumero);
        view_.clearFilter();
    }
    // To the lowest-numbered type of the kind (end of table when none).
    void first() { table_.SEEK(runtime::Value(kind_)); }
    bool inKind() { return !table_.EOF_() && table_.TIPO() == kind_; }

private:
    data::FOPERACIONES& table_;
    common::TableView view_;
    std::string kind_;
};

}  // namespace

runtime::Array OPERACIONPORDEFECTO(std::string_view kind) {
    data::FOPERACIONES& types = operationTypes();
    runtime::Array found{runtime::Value(0)};
    {
        KindWalk walk(types, kind);
        walk.first();
        std::uint32_t lowest = 0;
        for (; walk.inKind(); types.SKIP(1)) {
            if (lowest == 0) lowest = types.RECNO();
            if (types.PORDEFECTO()) break;
        }
        if (!walk.inKind() && lowest != 0) types.GOTO(lowest);
        if (lowest != 0) found = data::ADBF2ARRAY(types);
    }
    core::GR_DATOS = runtime::Value::array(found);
    return found;
}

int NUMOPERACIONPORDEFECTO(std::string_view kind) {
    data::FOPERACIONES& types = operationTypes();
    KindWalk walk(types, kind);
    int number = 0;
    for (walk.first(); walk.inKind(); types.SKIP(1)) {
        number = static_cast<int>(types.NUMERO());
        if (types.PORDEFECTO()) break;
    }
    return number;
}

runtime::Value LEEOPERACION(std::string_view kind, int number, int element) {
    runtime::Array record;
    if (number == 0) {
        record = OPERACIONPORDEFECTO(kind);
        core::GR_LIMPIA();
    } else {
        data::FOPERACIONES& types = operationTypes();
        KindWalk walk(types, kind);
        types.SEEK(runtime::Value(runtime::padr(kind, 1) + runtime::str(number, 3, 0)));
        record = data::ADBF2ARRAY(types);
    }
    if (element == 0) return runtime::Value::array(std::move(record));
    if (element < 1 || static_cast<std::size_t>(element) > record.size()) return runtime::Value();
    return record[static_cast<std::size_t>(element) - 1];
}

int BUSCAOPERACIONCUENTA(std::string_view kind, std::string_view account) {
    data::FOPERACIONES& types = operationTypes();
    const std::string wanted(runtime::rtrim(
        account.substr(0, std::min<std::size_t>(account.size(), core::NDIGITOSCUENTA))));
    KindWalk walk(types, kind);
    for (walk.first(); walk.inKind(); types.SKIP(1)) {
        if (runtime::rtrim(types.CUENTA()) == wanted) return static_cast<int>(types.NUMERO());
    }
    return 0;
}

std::vector<std::string> accountPrefixes(std::string_view kind) {
    data::FOPERACIONES& types = operationTypes();
    KindWalk walk(types, kind);
    std::vector<std::string> prefixes;
    for (walk.first(); walk.inKind(); types.SKIP(1)) {
        const std::string prefix(runtime::rtrim(types.CUENTA().substr(0, 3)));
        if (!prefix.empty() &&
            std::find(prefixes.begin(), prefixes.end(), prefix) == prefixes.end()) {
            prefixes.push_back(prefix);
        }
    }
    return prefixes;
}

int NUEVONUMEROOPERACION(std::string_view kind) {
    data::FOPERACIONES& types = operationTypes();
    std::set<int> used;
    {
        KindWalk walk(types, kind);
        for (walk.first(); walk.inKind(); types.SKIP(1))
            used.insert(static_cast<int>(types.NUMERO()));
    }
    for (int n = 1; n <= kMaximoTipo; ++n) {
        if (!used.contains(n)) return n;
    }
    core::MUESTRAERROR(core::TRADUCE_(
        "No quedan números libres para un nuevo tipo de operación.%nEl número máximo es el 999."));
    return 0;
}

}  // namespace vyr::accounting
