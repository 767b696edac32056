/*
 * Stores templates of extra movements as a title plus one memo text, and converts that memo to and
 * from a list of lines. The storage functions share one company table in title order and therefore
 * its current record: reads and searches move it, and the quick search and the copy start from
 * wherever it stands. The editor object loads a template into memory, changes its lines there and
 * goes back to the table only in GRABA. Copying and deleting take the bulk write guard before they
 * write.
 */
#include "accounting/extra_templates.h"

#include <algorithm>

#include "accounting/account_code.h"
#include "common/bulk_write_guard.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fexplantillas.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/text.h"

namespace vyr::accounting {

namespace {

data::FEXPLANTILLAS& templates() {
    return data::companyTable<data::FEXPLANTILLAS>(data::kPlantillasExtra,
                                                   data::orders::plantillas_extra::kTexto);
}

// Keeps empty pieces, also the one after a final separator: "a|b|" gives "a", "b" and an empty
// text, and an empty text gives one empty piece. The separator must not be empty, or start would
// never advance.
std::vector<std::string> splitAll(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

bool blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

PlantillaExtra current(data::FEXPLANTILLAS& table) {
    return {table.RECNO(), std::string(runtime::rtrim(table.TEXTO())), table.CONTENIDO()};
}

// Moves the table to the record as a side effect; callers read or write the current record right
// after a true answer. Record 0, a template not yet stored, is refused without moving.
bool onTemplate(data::FEXPLANTILLAS& table, std::uint32_t record) {
    return record != 0 && table.GOTO(record) && table.ESTAENUNREGISTRO();
}

}  // namespace

std::vector<LineaPlantilla> CONTENIDO2APUNTES(std::string_view contenido) {
    std::vector<LineaPlantilla> lines;
    for (const std::string& piece : splitAll(contenido, "\r\n")) {
        // The memo ends in CR LF, so the split leaves an empty last piece that must not become a
        // line.
        if (blank(piece)) continue;
        std::vector<std::string> fields = splitAll(piece, "|");
        // A stored line such as "43000000|Venta|D|100||" splits into six pieces, the sixth empty
        // and ignored; a shorter one is padded so that indexes 0 to 4 exist.
        fields.resize(std::max<std::size_t>(fields.size(), 5));
        lines.push_back({fields[0], fields[1], fields[2], fields[3], fields[4]});
    }
    return lines;
}

std::string APUNTES2CONTENIDO(const std::vector<LineaPlantilla>& lines) {
    std::string text;
    for (const LineaPlantilla& l : lines)
        text += l.cuenta + "|" + l.ayuda + "|" + l.dh + "|" + l.importe + "|" + l.vencimientos +
                "|\r\n";
    return text;
}

std::vector<PlantillaExtra> LEEPLANTILLASEXTRA() {
    data::FEXPLANTILLAS& table = templates();
    std::vector<PlantillaExtra> all;
    // Leaves the table past its last record, so a quick search run next has no current template
    // and starts from the top.
    for (table.GOTOP(); !table.EOF_(); table.SKIP()) all.push_back(current(table));
    return all;
}

std::optional<PlantillaExtra> LEEPLANTILLAEXTRA(std::uint32_t record) {
    data::FEXPLANTILLAS& table = templates();
    if (!onTemplate(table, record)) return std::nullopt;
    return current(table);
}

bool BUSCAPLANTILLAEXTRA(std::string_view text) {
    data::FEXPLANTILLAS& table = templates();
    const std::string wanted = runtime::upper(text);
    const std::uint32_t start = table.RECNO();
    if (table.EOF_() || table.BOF()) {
        table.GOTOP();
        if (table.EOF_()) return false;
        // Without a current template every template is a candidate.
        const std::uint32_t first = table.RECNO();
        do {
            if (table.TEXTO().find(wanted) != std::string::npos) return true;
            table.SKIP();
            if (table.EOF_()) table.GOTOP();
        } while (table.RECNO() != first);
        return false;
    }
    for (;;) {
        table.SKIP();
        if (table.EOF_()) table.GOTOP();
        // Checked before the title: a full round ends on the starting record, which puts the
        // position back without a further GOTO.
        if (table.RECNO() == start) return false;
        if (table.TEXTO().find(wanted) != std::string::npos) return true;
    }
}

std::uint32_t DUPLICAPLANTILLAEXTRA(std::uint32_t record, std::string_view texto) {
    data::FEXPLANTILLAS& table = templates();
    if (!onTemplate(table, record)) return 0;
    // Read before APPEND, which moves the table onto the new record.
    const std::string contenido = table.CONTENIDO();
    if (!table.APPEND()) return 0;
    table.TEXTO(runtime::rtrim(texto));
    table.CONTENIDO(contenido);
    if (!core::commitOrTell(table)) return 0;
    return table.RECNO();
}

std::uint32_t COPIAPLANTILLAEXTRA() {
    data::FEXPLANTILLAS& table = templates();
    if (!table.ESTAENUNREGISTRO()) return 0;
    const std::uint32_t record = table.RECNO();
    const std::string title =
        std::string(runtime::rtrim(table.TEXTO())) + "- " + core::TRADUCE_("Nueva");
    // The guard lives until the function returns, so the lock DUPLICAPLANTILLAEXTRA expects its
    // caller to hold covers the whole copy.
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return 0;
    return DUPLICAPLANTILLAEXTRA(record, title);
}

bool BORRAPLANTILLAEXTRA(std::uint32_t record) {
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    data::FEXPLANTILLAS& table = templates();
    if (!onTemplate(table, record) || !core::deleteOrTell(table)) return false;
    // Packing rewrites the file: only when no other copy has it open.
    if (!table.SHARED() && !core::packOrTell(table)) return false;
    if (!core::commitOrTell(table)) return false;
    return true;
}

std::vector<printing::FormLine> LISTADOPLANTILLASEXTRA() {
    std::vector<printing::FormLine> rows;
    // With 8 digits a line row is 10 + 8 + 30 + 1 + 14 + 30 = 93 characters; the minimum of 1
    // keeps an account column when the digit count is 0.
    const std::size_t digits = std::size_t(std::max<int>(core::NDIGITOSCUENTA, 1));
    for (const PlantillaExtra& p : LEEPLANTILLASEXTRA()) {
        rows.push_back({1, 1, p.texto});
        for (const LineaPlantilla& l : CONTENIDO2APUNTES(p.contenido)) {
            rows.push_back({2, 0,
                            std::string(10, ' ') + runtime::padr(l.cuenta, digits) +
                                runtime::padr(l.ayuda, 30) + runtime::padr(l.dh, 1) +
                                runtime::padr(l.importe, 14) + runtime::padr(l.vencimientos, 30)});
        }
    }
    rows.push_back({1, 1, ""});
    return rows;
}

// When the record holds no template, record_ stays 0 and the object acts as a new one, so GRABA
// appends instead of overwriting.
PlantillaEnEdicion::PlantillaEnEdicion(std::uint32_t record) {
    if (const std::optional<PlantillaExtra> stored = LEEPLANTILLAEXTRA(record)) {
        record_ = record;
        texto = stored->texto;
        AAPUNTES = CONTENIDO2APUNTES(stored->contenido);
    }
}

long PlantillaEnEdicion::quita(long i) {
    if (i >= 1 && i <= long(AAPUNTES.size())) AAPUNTES.erase(AAPUNTES.begin() + (i - 1));
    return i;
}

long PlantillaEnEdicion::baja(long i) {
    // The last line has no next one: with three lines, 3 is answered unchanged, while 1 swaps the
    // first two and answers 2.
    if (i < 1 || i >= long(AAPUNTES.size())) return i;
    std::swap(AAPUNTES[std::size_t(i - 1)], AAPUNTES[std::size_t(i)]);
    return i + 1;
}

long PlantillaEnEdicion::sube(long i) {
    if (i <= 1 || i > long(AAPUNTES.size())) return i;
    std::swap(AAPUNTES[std::size_t(i - 1)], AAPUNTES[std::size_t(i - 2)]);
    return i - 1;
}

std::optional<PlantillaEnEdicion::Fallo> PlantillaEnEdicion::CONTROLERRORES() const {
    if (blank(texto)) return Fallo{core::TRADUCE_("Es necesario poner una descripción"), true};
    long balancing = 0;
    for (const LineaPlantilla& l : AAPUNTES)
        if (l.dh == "C") ++balancing;
    if (balancing >= 2) {
        return Fallo{core::_1(core::TRADUCE_(
                                  "Hay %1 apuntes de cuadre%nNo tiene sentido que haya mas de uno"),
                              std::to_string(balancing)),
                     false};
    }
    return std::nullopt;
}

bool PlantillaEnEdicion::GRABA() {
    data::FEXPLANTILLAS& table = templates();
    // A change field by field writes nothing on a read-only table.
    if (!core::writableOrTell(table)) return false;
    if (record_ != 0) {
        if (!onTemplate(table, record_)) {
            core::MUESTRAERROR(
                core::TRADUCE_("Esta plantilla ya no existe: la ha borrado otro usuario"));
            return false;
        }
    } else {
        if (!core::appendOrTell(table)) return false;
        // Remembered before the commit: saving again from the same editor rewrites this record
        // instead of appending a second one.
        record_ = table.RECNO();
    }
    table.TEXTO(texto);
    table.CONTENIDO(APUNTES2CONTENIDO(AAPUNTES));
    return core::commitOrTell(table);
}

std::optional<FalloLinea> CONTROLLINEAPLANTILLA(std::string_view cuenta, std::string_view ayuda) {
    if (blank(cuenta))
        return FalloLinea{core::TRADUCE_("Es preciso indicar una cuenta asignada al apunte"), 1};
    // Trailing blanks are ignored, but the trimmed code must have the full digit count, so a
    // shorter group heading is refused even if the chart holds it.
    if (!EXISTECUENTA(runtime::rtrim(cuenta)) ||
        runtime::rtrim(cuenta).size() != std::size_t(core::NDIGITOSCUENTA))
        return FalloLinea{core::TRADUCE_("No existe este número de cuenta"), 1};
    if (blank(ayuda)) return FalloLinea{core::TRADUCE_("Falta el texto de ayuda"), 2};
    if (ayuda.find('|') != std::string_view::npos)
        return FalloLinea{core::TRADUCE_("El texto de ayuda no puede contener el carácter |"), 2};
    return std::nullopt;
}

}  // namespace vyr::accounting
