#include "treasury/bank_statement_import.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <tuple>

#include "common/bulk_write_guard.h"
#include "common/record_numbering.h"
#include "common/text_routines.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ftesoreria.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "platform/directory.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "treasury/bank_balances.h"
#include "treasury/bank_movements.h"
#include "ui/desformatea.h"

namespace vyr::treasury {

namespace {

// A signed amount with an optional decimal point and up to two decimals.
std::optional<double> amountOf(std::string_view text) {
    const std::string t(runtime::alltrim(text));
    std::size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    std::size_t digits = 0, decimals = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(t[i]))) {
            ++(point ? decimals : digits);
        } else if (t[i] == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || decimals > 2) return std::nullopt;
    return runtime::val(t[0] == '+' ? t.substr(1) : t);
}

std::string cut(std::string text, std::size_t width) {
    text = std::string(runtime::rtrim(text));
    if (text.size() > width) text.resize(width);
    return text;
}

// How many movements of `entity` have that date, amount and text.
int alreadyThere(data::FMOVBANCOS& movements, const TreasuryEntity& entity,
                 const StatementEntry& e) {
    int count = 0;
    const std::string key = entity.key + e.date.dtos();
    for (movements.SEEK(runtime::Value(key)); !movements.EOF_(); movements.SKIP(1)) {
        if (movements.BANCO() != entity.number || movements.FECHA() != e.date) break;
        if (runtime::roundHalfAway(movements.TOTAL() - e.amount, 2) == 0 &&
            std::string(runtime::rtrim(movements.TEXTO())) == e.text)
            ++count;
    }
    return count;
}

}  // namespace

StatementRead readStatement(const std::string& text) {
    using core::TRADUCE_;
    StatementRead read;
    int number = 0;
    for (const std::string& raw : common::ADIVPALABRAS(text, "\n")) {
        ++number;
        std::string line = raw;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> fields = common::ADIVPALABRAS(line, "\xB7");
        if (fields.size() < 5) continue;
        const std::string where = TRADUCE_("Línea") + " " + std::to_string(number) + ": ";
        const runtime::Date date = ui::textDate(runtime::alltrim(fields[0]));
        const std::optional<double> amount = amountOf(fields[1]);
        if (date.empty())
            read.errors.push_back(where + TRADUCE_("la fecha no es válida") + " (" + fields[0] +
                                  ")");
        if (!amount)
            read.errors.push_back(where + TRADUCE_("el importe no es válido") + " (" + fields[1] +
                                  ")");
        if (!date.empty() && amount)
            read.entries.push_back({number, date, *amount, cut(fields[4], 64)});
    }
    return read;
}

std::optional<StatementImport> importStatement(const TreasuryEntity& entity,
                                               const std::vector<StatementEntry>& entries) {
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return std::nullopt;
    auto& movements = data::companyTable<data::FMOVBANCOS>(data::kMovBancos);
    data::MARCAPOSICION position(&movements);
    movements.CLEARFILTER();
    movements.SETORDER(data::orders::mov_bancos::kFecha);
    core::MENSESPERA(core::TRADUCE_("Grabando datos importados"));
    // What is there before the import: a statement holding the same entry
    // twice (two equal charges on one day) writes both.
    std::map<std::tuple<std::int64_t, std::int64_t, std::string>, int> present;
    const auto keyOf = [](const StatementEntry& e) {
        return std::tuple(e.date.julian(), std::int64_t(std::llround(e.amount * 100)), e.text);
    };
    for (const StatementEntry& e : entries)
        if (!present.contains(keyOf(e))) present[keyOf(e)] = alreadyThere(movements, entity, e);
    StatementImport result;
    for (const StatementEntry& e : entries) {
        if (int& left = present[keyOf(e)]; left > 0) {
            --left;
            ++result.alreadyImported;
            continue;
        }
        const int number = common::NUEVONUMERO(movements);
        movements.APPEND();
        movements.BANCO(entity.number);
        movements.NUMERO(number);
        movements.CLAVE("ZZZ");
        movements.FECHA(e.date);
        movements.TEXTO(e.text);
        movements.TOTAL(e.amount);
        movements.MARCA("X");
        movements.COMMIT();
        ++result.written;
    }
    if (result.written > 0) RECALCULASALDOBANCO(BalanceStart::FromFirst, entity.number);
    core::FINMENSESPERA();
    position.RECUPERA();
    return result;
}

std::optional<BankRecord> statementBank(const TreasuryEntity& entity) {
    std::optional<BankRecord> bank = readBank(entity.number);
    if (!bank || bank->NUMCTA.empty()) {
        core::MUESTRAERROR(core::TRADUCE_(
            "Para poder importar es necesario que se haya indicado en el banco un número "
            "de cuenta (Menú Tesorería,opción Bancos/Caja)."));
        return std::nullopt;
    }
    return bank;
}

bool importStatementText(const TreasuryEntity& entity, const std::string& text) {
    using core::TRADUCE_;
    const StatementRead read = readStatement(text);
    if (!read.errors.empty()) {
        std::string message = TRADUCE_("No se importa nada: hay líneas erróneas en el extracto");
        for (const std::string& error : read.errors) message += "\r\n" + error;
        core::MUESTRAERROR(message);
        return false;
    }
    if (!core::PREGUNTA(TRADUCE_("¿ Procedemos a la importación de datos ?"))) return false;
    const std::optional<StatementImport> done = importStatement(entity, read.entries);
    if (!done) return false;
    if (done->written == 0 && done->alreadyImported > 0)
        core::MENSAJE(TRADUCE_("Este extracto ya estaba importado: no se ha grabado nada"));
    else if (done->alreadyImported > 0)
        core::MENSAJE(std::to_string(done->alreadyImported) + " " +
                      TRADUCE_("apuntes del extracto ya estaban importados y no se repiten"));
    return true;
}

bool importStatementFile(const TreasuryEntity& entity, const std::string& file) {
    if (!statementBank(entity)) return false;
    std::ifstream in(platform::nativePath(file), std::ios::binary);
    if (!in) {
        core::MUESTRAERROR(core::TRADUCE_("No se puede leer el fichero") + " " + file);
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return importStatementText(entity, text);
}

runtime::Date statementStartDate(data::FMOVBANCOS& listed) {
    data::MARCAPOSICION position(&listed);
    listed.GOBOTTOM();
    runtime::Date start;
    if (!listed.EOF_()) start = listed.FECHA().addDays(1);
    position.RECUPERA();
    return start;
}

}  // namespace vyr::treasury
