/*
 * Turns the text of a bank statement into movements of one treasury entity. A file goes through
 * the account check, is read whole and handed on as text; the text is parsed completely, and one
 * bad line stops everything before the user is asked to confirm. Only then are the entries
 * appended one by one and the entity's balances recomputed. The parsing touches no table, so all
 * writing is confined to importStatement.
 */
#include "treasury/bank_statement_import.h"

#include <cctype>
#include <fstream>
#include <iterator>

#include "common/bulk_write_guard.h"
#include "common/record_numbering.h"
#include "common/text_routines.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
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
        // The cast is needed because isdigit is undefined for negative char values, which bytes
        // above 0x7F can give.
        if (std::isdigit(static_cast<unsigned char>(t[i]))) {
            ++(point ? decimals : digits);
        } else if (t[i] == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // At least one digit must stand before the point: "12.50" and "12." pass, while ".50",
    // "12.345" and "1,234.50" are refused. Empty text also ends here, with no digits counted.
    if (digits == 0 || decimals > 2) return std::nullopt;
    return runtime::val(t[0] == '+' ? t.substr(1) : t);
}

// Trailing blanks go first, so they do not use up the width, which counts bytes.
std::string cut(std::string text, std::size_t width) {
    text = std::string(runtime::rtrim(text));
    if (text.size() > width) text.resize(width);
    return text;
}

}  // namespace

StatementRead readStatement(const std::string& text) {
    using core::TRADUCE_;
    StatementRead read;
    int number = 0;
    for (const std::string& raw : common::ADIVPALABRAS(text, "\n")) {
        ++number;
        std::string line = raw;
        // The file is read in binary, so a line ending in CR LF still carries its CR here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> fields = common::ADIVPALABRAS(line, "\xB7");
        if (fields.size() < 5) continue;
        const std::string where = TRADUCE_("Línea") + " " + std::to_string(number) + ": ";
        const runtime::Date date = ui::textDate(runtime::alltrim(fields[0]));
        const std::optional<double> amount = amountOf(fields[1]);
        if (date.empty())
            read.errors.push_back(where + TRADUCE_("la fecha no es válida") + " (" + fields[0] +
                                  ")");
        // Tested apart from the date, so one line can report both errors.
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
    // Taken before the filter and order change, so that RECUPERA can bring back the caller's view.
    data::MARCAPOSICION position(&movements);
    movements.CLEARFILTER();
    movements.SETORDER(data::orders::mov_bancos::kFecha);
    core::MENSESPERA(core::TRADUCE_("Grabando datos importados"));
    StatementImport result;
    std::uint32_t last = 0;
    for (const StatementEntry& e : entries) {
        // Asked for inside the loop, once the previous entry's record has been committed.
        const int number = common::NUEVONUMERO(movements);
        // A refused write (told) stops the import there; what was written
        // before it still gets its balances below.
        if (!core::appendOrTell(movements)) break;
        // Only the movement's record is written here; unlike GRABAMOVBANCO, this loop adds no
        // payment lines and posts no journal entry.
        movements.BANCO(entity.number);
        movements.NUMERO(number);
        movements.CLAVE("ZZZ");
        movements.FECHA(e.date);
        movements.TEXTO(e.text);
        movements.TOTAL(e.amount);
        movements.MARCA("X");
        if (!core::commitOrTell(movements)) break;
        ++result.written;
        // Set only after a successful commit, so a refused write leaves it on the last movement
        // that was kept.
        last = movements.RECNO();
    }
    // Recomputed from the first movement, since the statement's dates may fall anywhere among
    // those already there.
    RECALCULASALDOBANCO(BalanceStart::FromFirst, entity.number);
    core::FINMENSESPERA();
    // The list's order and filter back, on the last movement imported.
    position.RECUPERA();
    if (last > 0) movements.GOTO(last);
    return result;
}

std::optional<BankRecord> statementBank(const TreasuryEntity& entity) {
    std::optional<BankRecord> bank = readBank(entity.number);
    // A bank that cannot be read and one without an account number get the same message.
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
    // Text with no usable lines has no errors either, so it still reaches this question.
    if (!core::PREGUNTA(TRADUCE_("¿ Procedemos a la importación de datos ?"))) return false;
    // Past the question the list refreshes, even when the writing was
    // refused (told) or stopped part way.
    importStatement(entity, read.entries);
    return true;
}

bool importStatementFile(const TreasuryEntity& entity, const std::string& file) {
    // Checked before the file is opened; importStatementText does not make this check itself, so
    // its direct callers must.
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
    // The last record depends on the order and filter the caller has set on `listed`. If it is
    // dated 31 March, the answer is 1 April.
    listed.GOBOTTOM();
    runtime::Date start;
    if (!listed.EOF_()) start = listed.FECHA().addDays(1);
    return start;
}

}  // namespace vyr::treasury
