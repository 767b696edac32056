/*
 * Reaches the company tables through the shared registry and turns fields of their current record
 * into plain values, keys and document numbers. The readers do not move the table, so the caller
 * must place it on a record first. The document number functions gather their fields through one
 * helper and pass them to the settings' templates.
 */
#include "maintenance/check_tables.h"

#include <stdexcept>

#include "data/servidores.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"

namespace vyr::maintenance {

// Throws without a registry, because a reference must be returned and there is no table to give.
data::JSERVER& checkTable(int number, int order) {
    data::SERVIDORES* registry = data::OSERVIDORES();
    if (!registry) throw std::logic_error("no table registry for table " + std::to_string(number));
    return *registry->N(number, order);
}

// With no registry there is nothing to close, so unlike checkTable it returns quietly.
void closeCheckTables(std::initializer_list<int> numbers) {
    data::SERVIDORES* registry = data::OSERVIDORES();
    if (!registry) return;
    for (const int number : numbers) registry->closeAfterLockedReading(number);
}

double num(data::JSERVER& table, std::string_view field) {
    return table.FIELDGET(field).asNumber();
}

std::string text(data::JSERVER& table, std::string_view field) {
    return table.FIELDGET(field).asString();
}

std::string trimmed(data::JSERVER& table, std::string_view field) {
    return std::string(runtime::rtrim(text(table, field)));
}

runtime::Date date(data::JSERVER& table, std::string_view field) {
    return table.FIELDGET(field).asDate();
}

bool blank(std::string_view text) { return runtime::isBlankText(text); }

// Formats into 20 characters and strips the padding, so 2024 gives "2024".
std::string digits(double number) {
    return std::string(runtime::alltrim(runtime::str(number, 20)));
}

std::string dateText(runtime::Date date) { return ui::dateText(date); }

// The width leaves out the letter: "A", 57 and 6 give "A", four spaces and "57", seven characters
// in all.
std::string typedKey(std::string_view letter, double number, int width) {
    return std::string(letter) + runtime::str(number, width);
}

namespace {

// `registered` names the field with the registration date, which differs between tables; when
// empty, FREGISTRO keeps its default and no such field is read.
settings::DocumentoNumerado numbering(data::JSERVER& t, std::string_view registered) {
    settings::DocumentoNumerado d;
    d.TIPONUM = text(t, "TIPONUM");
    d.CNUMERO = static_cast<long long>(num(t, "CNUMERO"));
    d.FECHA = date(t, "FECHA");
    d.CNUMALT = text(t, "CNUMALT");
    if (!registered.empty()) d.FREGISTRO = date(t, registered);
    return d;
}

}  // namespace

std::string issuedNumber(data::JSERVER& invoices) {
    return settings::PLANTEMI(settings::companySettings(), numbering(invoices, "FREGISTRO"));
}

std::string receivedNumber(data::JSERVER& invoices) {
    return settings::PLANTREC(settings::companySettings(), numbering(invoices, "REGFECHA"));
}

std::string movementNumber(data::JSERVER& movements) {
    settings::DocumentoNumerado d = numbering(movements, {});
    // The bank is read here because the shared helper does not fill it, and it must be set before
    // the template is applied.
    d.BANCO = static_cast<int>(num(movements, "BANCO"));
    return settings::PLANTMOVBAN(settings::companySettings(), d);
}

std::string extraNumber(data::JSERVER& extras) {
    return settings::PLANTEXTRA(settings::companySettings(), numbering(extras, {}));
}

}  // namespace vyr::maintenance
