/*
 * Builds the pop-up menus of the party lists and appends occasional parties. CPMENUNUEVOMENU makes
 * two parallel lists, the items shown and one entry per selectable option, and keeps a copy of the
 * entries for the whole program. CPMENUNUEVORESULTADO then turns the chosen option into its entry,
 * so it must be called after the menu is built and before another one replaces the list.
 */
#include "parties/party_popup_menus.h"

#include <memory>

#include "common/bulk_write_guard.h"
#include "common/text_routines.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/foperaciones.h"
#include "data/marcaposicion.h"
#include "data/record_array.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "parties/party_tables.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::parties {

namespace {

using runtime::Value;

// One list serves both customers and suppliers; it is empty until the first menu is built.
std::vector<runtime::Array>& entryList() {
    static std::vector<runtime::Array> entries;
    return entries;
}

Value submenu(runtime::Array items) {
    return Value(std::make_shared<runtime::Array>(std::move(items)));
}

}  // namespace

// Words are never split, so a menu line can run well past 40 characters. Empty memo lines, and
// empty notes, give no menu line.
std::vector<std::string> notesMenuLines(std::string_view notes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= notes.size()) {
        std::size_t end = notes.find("\r\n", start);
        if (end == std::string_view::npos) end = notes.size();
        const std::string_view memoLine = notes.substr(start, end - start);
        std::string line;
        std::size_t word = 0;
        while (word < memoLine.size()) {
            const std::size_t blank = memoLine.find(' ', word);
            const std::size_t stop = blank == std::string_view::npos ? memoLine.size() : blank;
            if (stop > word) {
                line.append(memoLine.substr(word, stop - word)).push_back(' ');
                // The size includes the trailing blank: a 39-character word makes 40 and leaves
                // the line open for another word, a 40-character word makes 41 and closes it. The
                // clear gives the moved-from string a known state for the next word.
                if (line.size() > 40) lines.push_back(std::move(line)), line.clear();
            }
            word = stop + 1;
        }
        if (!line.empty()) lines.push_back(std::move(line));
        if (end == notes.size()) break;
        start = end + 2;
    }
    return lines;
}

NewRecordMenu CPMENUNUEVOMENU(char kind, bool maintenance) {
    using core::TRADUCE_;
    auto& types = data::companyTable<data::FOPERACIONES>(data::kTiposOperacion);
    data::MARCAPOSICION position(&types);
    types.SETORDER(data::orders::tipos_operacion::kTexto);
    // The first place holds the default type; a later default takes it over,
    // so of several defaults only the last in text order is offered.
    NewRecordMenu menu;
    // With types A, B and C in text order and B the default, the entries become B, A, C. Without a
    // default this place stays empty and is erased after the loop, before the items are built from
    // the entries.
    menu.entries.emplace_back();
    const std::string key(1, kind);
    if (types.SEEK(Value(key))) {
        // Relies on the records of one kind being adjacent in this order: the seek finds the first
        // and the walk ends when TIPO changes.
        for (; !types.EOF_() && types.TIPO() == key; types.SKIP(1)) {
            runtime::Array record = data::ADBF2ARRAY(types);
            if (types.FIELDGET("PORDEFECTO").asLogical()) {
                menu.entries.front() = std::move(record);
            } else {
                menu.entries.push_back(std::move(record));
            }
        }
    }
    position.RECUPERA();
    if (menu.entries.front().empty()) menu.entries.erase(menu.entries.begin());
    const std::string kindName = TRADUCE_(kind == 'C' ? "Clientes" : "Proveedores");
    for (std::size_t i = 0; i < menu.entries.size(); ++i) {
        const runtime::Array& type = menu.entries[i];
        menu.items.push_back(Value(std::string(i ? "%" : "") + TRADUCE_("Tipo") + " " +
                                   common::PRIMERAMAYUSCULA(runtime::alltrim(type[3].asString())) +
                                   " (" + std::string(runtime::alltrim(type[4].asString())) + ")"));
    }
    const settings::RPARAMETROS& company = settings::companySettings();
    // Greyed items keep their entries, so option numbers are the same in both kinds of list.
    const std::string grey = maintenance ? "#" : "";
    menu.items.push_back(
        submenu({Value("%" + TRADUCE_("Ocasional")),
                 Value(grey + kindName +
                       " VARIOS = " + (kind == 'C' ? company.CLVARIOS : company.PRVARIOS)),
                 Value("%" + grey + TRADUCE_("Sin registrar datos y eligiendo cuenta")),
                 Value("%" + TRADUCE_("Registrando datos"))}));
    menu.items.push_back(Value("%" + TRADUCE_("Copia del actual")));
    menu.items.push_back(Value("%" + TRADUCE_("Modificación de tipos")));
    // The codes run from -1 down to -5 in the order of the items above, the submenu's title having
    // no entry. With two types, options 3 to 5 are the occasional ones, 6 the copy and 7 the type
    // editing. A new item needs its code in the same place.
    for (int code = NewRecordMenu::kStoredAccount; code >= NewRecordMenu::kTypes; --code) {
        menu.entries.push_back({Value(double(code))});
    }
    entryList() = menu.entries;
    return menu;
}

runtime::Array CPMENUNUEVORESULTADO(int k) {
    const auto& entries = entryList();
    // Entries count from 1. The 0 in the answer differs from all the action codes, which are
    // negative.
    if (k < 1 || std::size_t(k) > entries.size()) return {Value(0.0)};
    return entries[std::size_t(k) - 1];
}

int registerOccasionalParty(data::JSERVER& table, const std::string& name, const std::string& nif,
                            const std::string& account) {
    // Held until the function returns, so the append and both field writes happen under the same
    // lock.
    common::CompanyWriteLock lock;
    if (!lock.held()) return 0;
    const int number = appendParty(table, account);
    if (!number) return 0;
    table.FIELDPUT("NOMBRE", Value(name));
    table.FIELDPUT("NIF", Value(nif));
    return number;
}

}  // namespace vyr::parties
