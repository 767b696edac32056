/*
 * Changes the number of digits in a company's account codes, in its tables and in its stored
 * parameters together. One pure conversion rule, CAMBIADC1, does the text work, and CAMBIADC
 * drives it: it checks and asks first, converts copies of the tables, swaps the copies in, then
 * saves the parameters with the new count. The swap marker stays pending between those last two
 * steps, so a stop or a failed save can be undone back to the old files. The digit count in
 * core::NDIGITOSCUENTA is shared with the rest of the program and has to agree with the codes in
 * the tables.
 */
#include "settings/cambio_digitos.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>

#include "common/company_file_swap.h"
#include "common/data_guards.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_registry.h"
#include "core/traduce.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "settings/settings_table.h"

namespace vyr::settings {

namespace fs = std::filesystem;

// The list is built on the first call and shared afterwards. A table whose file yields no copy is
// skipped, but a field named here that its table lacks makes fieldOrFail throw, which abandons the
// whole change. The accounts table is absent because its rows can collide after conversion and
// need merging.
const std::vector<TablaCuentas>& tablasConCuentas() {
    static const std::vector<TablaCuentas> kTablas = {
        {data::kAjustes, "Ajustes", {"CUENTA"}},
        {data::kBancos, "Bancos", {"CUENTA"}},
        {data::kClientes, "Clientes", {"CUENTA"}},
        {data::kDiario, "Diario", {"CUENTA"}},
        {data::kDiarioTxt, "Diatxt", {"CUENTA"}},
        {data::kDirectos, "Directos", {"CUENTA"}},
        {data::kEmitidas, "Emi", {"CLCUENTA", "TOCUENTA"}},
        {data::kLineasIva, "Eriva", {"IVA_CTA", "RE_CTA"}},
        {data::kExapun, "Exapun", {"CUENTA"}},
        {data::kBienesInversion, "Lbi", {"CUENBIEN", "CUENDOTA", "CUENAMORT"}},
        {data::kPagos, "Pagos", {"DIRSUBCTA"}},
        {data::kProveedores, "Proveed", {"CUENTA", "CTAIRPF", "ANTICIPO"}},
        {data::kRecibidas, "Rec", {"PRCUENTA", "TOCUENTA"}},
        {data::kTiposIva, "Tipoiva", {"CTA_IVA", "CTA_IVA_RE"}},
        {data::kVencimientos, "Vtos", {"CUENTA", "CUENTADEF"}},
        {data::kApuntesAlbaranes, "F_apu", {"CUENTA"}},
        {data::kAnalitica, "Analitica", {"CUENTA"}},
        {data::kTiposOperacion, "Tipoop", {"CUENTA"}},
    };
    return kTablas;
}

namespace {

// Handled apart from tablasConCuentas, after those tables.
constexpr const char* kCuentas = "Cuentas";

// The marker of the change in the company folder (common::CompanyFileSwap),
// and the state it records between the swap and the saved count.
constexpr const char* kMarcador = "digitos";
constexpr const char* kGrabando = "GRABA";

// Turns the 0 that FIELDPOS gives for an unknown name into an exception, so CAMBIADC stops before
// the swap and reports the table. Positions returned are 1 or more, which lets CAMBIADC use 0 for
// "no such field needed".
int fieldOrFail(dbf::DBSERVER& table, const char* name) {
    const int n = table.FIELDPOS(name);
    if (n == 0) {
        throw runtime::Error::of(runtime::GenCode::NoVar, "BASE", "CAMBIADCDBF",
                                 std::string("falta el campo ") + name, table.FILESPEC().string());
    }
    return n;
}

}  // namespace

// The old count is read from the global once, here. CAMBIADC overwrites that global before saving,
// so later conversions and the restore after a failed save depend on this stored value.
CambioDigitosCuenta::CambioDigitosCuenta(RPARAMETROS& empresa, int nuevos, int posicion)
    : empresa_(empresa), anteriores_(core::NDIGITOSCUENTA), nuevos_(nuevos), posicion_(posicion) {}

// Positions count from 1; 0 means the right-hand end. Growing inserts zeros before the given
// position, shrinking removes characters starting at it.
std::string CambioDigitosCuenta::CAMBIADC1(std::string_view code, int anteriores, int nuevos,
                                           int posicion) {
    // An unset account stays empty; without this it would be padded into a code made of zeros.
    if (runtime::isBlankText(code)) return {};
    // Negative counts are raised to 0 before the cast, since as an unsigned size they would become
    // huge lengths.
    const auto old = static_cast<std::size_t>(std::max(anteriores, 0));
    const auto wanted = static_cast<std::size_t>(std::max(nuevos, 0));
    // A code shorter than the old count is first filled with zeros on the right, so positions
    // refer to the full length: with 6 digits, "43" is treated as "430000".
    const std::string norm = runtime::padr(runtime::alltrim(code), old, '0');
    const auto p = static_cast<std::size_t>(std::max(posicion, 0));
    if (wanted < old) {
        const std::size_t d = old - wanted;
        if (p == 0) return norm.substr(0, wanted);
        // The start is limited to wanted + 1 so that d characters remain to be removed. From 8 to
        // 6 digits at position 4, "43000012" loses its 4th and 5th characters: "430" + "012" gives
        // "430012".
        const std::size_t from = std::min(p, old - d + 1);
        return norm.substr(0, from - 1) + norm.substr(from - 1 + d);
    }
    const std::size_t d = wanted - old;
    if (p == 0) return runtime::padr(norm, wanted, '0');
    // The limit old + 1 means appending at the end. From 6 to 8 digits at position 4, "430012"
    // becomes "430" + "00" + "012", that is "43000012"; with position 0 it would be "43001200".
    const std::size_t at = std::min(p, old + 1);
    return norm.substr(0, at - 1) + std::string(d, '0') + norm.substr(at - 1);
}

std::string CambioDigitosCuenta::CAMBIADC1(std::string_view code) const {
    return CAMBIADC1(code, anteriores_, nuevos_, posicion_);
}

// Returns true only once the tables are swapped and the parameters saved. The checks and questions
// come before any table is copied, so a refusal there leaves the tables as they were.
bool CambioDigitosCuenta::CAMBIADC() {
    using core::TRADUCE_;
    if (empresa_.PATH.empty()) return false;
    // Account fields are 12 characters wide, and a position past the old code
    // would drop characters the user did not choose.
    if (nuevos_ < 1 || nuevos_ > 12 || posicion_ < 0 || posicion_ > anteriores_) {
        core::MUESTRAERROR(core::_3(TRADUCE_("No se puede cambiar a %1 dígitos en la posición "
                                             "%2: el número de dígitos va de 1 a 12 y la "
                                             "posición de 0 a %3."),
                                    std::to_string(nuevos_), std::to_string(posicion_),
                                    std::to_string(anteriores_)));
        return false;
    }
    if (!NOSOLOLECTURA(empresa_)) return false;
    if (core::CLRED* red = core::clred()) {
        if (!red->ELUNICO(true)) {
            core::MUESTRAERROR(
                TRADUCE_("Hay otros usuarios trabajando en esta empresa.%nEl cambio de dígitos de "
                         "cuentas necesita que nadie más la use."));
            return false;
        }
    }
    if (!common::MOVIMIENTOPELIGROSO(TRADUCE_("cambio de dígitos de cuentas"))) return false;

    std::string muestra;
    for (int i = 1; i <= anteriores_; ++i) muestra.push_back(static_cast<char>(48 + i));
    if (!core::PREGUNTA(
            core::_1(TRADUCE_("¿ Cambiamos todas las cuentas para ponerlas de %1 dígitos ?"),
                     std::to_string(nuevos_)) +
            "\r\n" +
            core::_2(TRADUCE_("Se convertirá una cuenta como %1 en %2"), muestra,
                     CAMBIADC1(muestra)))) {
        return false;
    }

    // Tables this process holds open through the registry would keep the old
    // files: they are closed first and reopen on their next use.
    if (core::TableRegistry* registry = core::SERVIDORES()) registry->CERRAR();

    core::MENSESPERA(TRADUCE_("Cambiando dígitos de cuentas"));
    const fs::path carpeta(empresa_.PATH);
    // Name of the table in progress, kept outside the try block so that the catch can put it in
    // the error message.
    std::string enCurso;
    try {
        // A change that stopped before its count was saved is undone first.
        if (!common::CompanyFileSwap::RECOVER(carpeta, kMarcador).pendingState.empty()) {
            common::CompanyFileSwap::UNDO(carpeta, kMarcador);
        }
        common::CompanyFileSwap swap(carpeta, kMarcador);
        auto tomar = [&](const char* nombre) {
            // Set before copying, so a failure of the copy itself is also reported under this
            // table's name.
            enCurso = nombre;
            return swap.copyTable(nombre);
        };

        for (const TablaCuentas& tabla : tablasConCuentas()) {
            const std::optional<fs::path> fichero = tomar(tabla.fichero);
            if (!fichero) continue;
            core::MENSESPERATEXTO(tabla.fichero);
            dbf::DBSERVER copia(*fichero, false);
            std::vector<int> campos;
            for (const char* campo : tabla.campos) campos.push_back(fieldOrFail(copia, campo));
            const int tipo = tabla.numero == data::kTiposOperacion ? fieldOrFail(copia, "TIPO") : 0;
            const std::uint32_t count = copia.RECCOUNT();
            // Goes by record number and does not test DELETED, so rows marked as deleted that GOTO
            // reaches are converted too.
            for (std::uint32_t r = 1; r <= count; ++r) {
                copia.GOTO(r);
                for (int campo : campos) {
                    const std::string code = copia.FIELDGET(campo).asString();
                    std::string converted = CAMBIADC1(code);
                    if (tipo) {
                        // Operation types of customers and suppliers keep only
                        // the three-digit group of their account.
                        const std::string kind(runtime::rtrim(copia.FIELDGET(tipo).asString()));
                        if (kind == "C" || kind == "P") converted = converted.substr(0, 3);
                    }
                    // The field's trailing blanks are ignored in the comparison, so a code that
                    // comes out the same is not rewritten.
                    if (converted != runtime::rtrim(code)) {
                        copia.FIELDPUT(campo, runtime::Value(converted));
                    }
                }
            }
            copia.COMMIT();
            copia.CLOSE();
        }

        // Shrinking can turn two accounts into one code, so this table is read into memory, merged
        // and written again rather than converted row by row. Deleted rows are left out and
        // disappear from the new table.
        if (const std::optional<fs::path> fichero = tomar(kCuentas)) {
            core::MENSESPERATEXTO(kCuentas);
            dbf::DBSERVER copia(*fichero, false);
            const int cuenta = fieldOrFail(copia, "CUENTA");
            struct Fila {
                std::string original;
                std::string convertida;
                std::vector<runtime::Value> campos;
            };
            std::vector<Fila> filas;
            const std::uint32_t count = copia.RECCOUNT();
            for (std::uint32_t r = 1; r <= count; ++r) {
                copia.GOTO(r);
                if (copia.DELETED()) continue;
                Fila fila;
                for (int f = 1; f <= copia.FCOUNT(); ++f) fila.campos.push_back(copia.FIELDGET(f));
                // Field positions start at 1 and the vector at 0, hence the - 1 here and below.
                fila.original = fila.campos[static_cast<std::size_t>(cuenta - 1)].asString();
                fila.convertida = CAMBIADC1(fila.original);
                fila.campos[static_cast<std::size_t>(cuenta - 1)] = runtime::Value(fila.convertida);
                filas.push_back(std::move(fila));
            }
            // Code order, as the accounts are listed; equal codes keep record
            // order.
            std::stable_sort(filas.begin(), filas.end(),
                             [](const Fila& a, const Fila& b) { return a.original < b.original; });
            std::vector<Fila> quedan;
            std::map<std::string, std::size_t> primera;
            for (Fila& fila : filas) {
                // Maps a converted code to its row's index in quedan. The size is taken before the
                // push_back, so it is the index the new row is about to get; emplace leaves an
                // existing entry alone.
                auto [it, nueva] = primera.emplace(fila.convertida, quedan.size());
                if (nueva) {
                    quedan.push_back(std::move(fila));
                    continue;
                }
                // The row with the lowest old code survives and gives the text, dates and
                // whole-number fields; only numeric fields with decimals are added up. From 8 to 6
                // digits at position 4, "43000012" and "43001012" both become "430012": amounts of
                // 100.50 and 20.25 end as 120.75 under the first one's other data.
                Fila& destino = quedan[it->second];
                for (int f = 1; f <= copia.FCOUNT(); ++f) {
                    const dbf::DbfField& def = copia.fields()[static_cast<std::size_t>(f - 1)];
                    if ((def.type != 'N' && def.type != 'F') || def.dec == 0) continue;
                    runtime::Value& total = destino.campos[static_cast<std::size_t>(f - 1)];
                    total = runtime::Value(total.asNumber() +
                                           fila.campos[static_cast<std::size_t>(f - 1)].asNumber());
                }
            }
            // Empties the working copy only; its rows are already held in quedan.
            copia.ZAP();
            for (const Fila& fila : quedan) {
                copia.APPEND();
                for (int f = 1; f <= copia.FCOUNT(); ++f) {
                    copia.FIELDPUT(f, fila.campos[static_cast<std::size_t>(f - 1)]);
                }
            }
            copia.COMMIT();
            copia.CLOSE();
        }

        // Every copy is ready: swap them in, keeping the old files until the
        // new count is saved.
        enCurso.clear();
        swap.COMMIT(kGrabando);
    } catch (const std::exception& e) {
        core::FINMENSESPERA();
        const auto* error = dynamic_cast<const runtime::Error*>(&e);
        std::string detalle = error ? error->description() : std::string(e.what());
        if (error && error->osCode() == runtime::kSharingViolation) {
            detalle = TRADUCE_("la tabla está abierta en otro puesto");
        }
        core::MUESTRAERROR(core::_2(TRADUCE_("No se ha cambiado ninguna cuenta: falló la tabla "
                                             "%1.%n%2"),
                                    enCurso, detalle));
        return false;
    }

    // Pointers to the parameter fields that hold accounts. Saving the old values and restoring
    // them both walk this list, so previas matches it by position. A new account parameter has to
    // be added here to be converted.
    const std::initializer_list<std::string*> cuentas = {
        &empresa_.PTEAPLIC,  &empresa_.IVADEBE,      &empresa_.IVAHABER, &empresa_.PYG,
        &empresa_.DIFCAMBIO, &empresa_.IRPFCUENTA,   &empresa_.CLVARIOS, &empresa_.CLOCASIONALES,
        &empresa_.PRVARIOS,  &empresa_.PROCASIONALES};
    std::vector<std::string> previas;
    for (std::string* account : cuentas) {
        previas.push_back(*account);
        *account = CAMBIADC1(*account);
    }
    // Set before GRABAR so that the accounts and the count are both new when the parameters are
    // saved. The range check above keeps the value within 1 to 12, so the narrowing loses nothing.
    core::NDIGITOSCUENTA = static_cast<std::int16_t>(nuevos_);
    core::FINMENSESPERA();
    if (empresa_.GRABAR(false)) {
        // Ends the pending state only after a successful save; finishing earlier would give up the
        // way back to the old tables.
        common::CompanyFileSwap::FINISH(carpeta, kMarcador);
        return true;
    }
    // The old count stays stored, so the tables go back to the old codes.
    auto previa = previas.begin();
    // Accounts, global count and tables are all put back before the error is shown, so memory and
    // files agree on the old length again.
    for (std::string* account : cuentas) *account = *previa++;
    core::NDIGITOSCUENTA = static_cast<std::int16_t>(anteriores_);
    common::CompanyFileSwap::UNDO(carpeta, kMarcador);
    core::MUESTRAERROR(
        TRADUCE_("No se ha cambiado ninguna cuenta: no se pudo grabar el nuevo "
                 "número de dígitos en los parámetros de la empresa."));
    return false;
}

}  // namespace vyr::settings
