/*
 * Prints fixed-width text lines as a report by cutting each line into columns. The constructor
 * turns the column sets into pieces (offset and width within a line) and into one shared list of
 * report columns. printFormLines writes the lines to a temporary table, and IMPRIMIR opens it and
 * hands this object to the report window as its provider. IMPNUEVOREGISTRO then moves through the
 * records and IMPFUNCION cuts the value of a column out of the current one, so both depend on the
 * table's position.
 */
#include "printing/jrepform.h"

#include <algorithm>
#include <optional>

#include "common/fichtemporal.h"
#include "common/number_format.h"
#include "common/number_signs.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "dbf/dbserver.h"
#include "platform/file_routines.h"
#include "printing/jformreport.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::printing {

runtime::Value formColumn(int width, const char* kind, const char* alignment, const char* key,
                          const char* caption) {
    // Without a key the array ends at three elements, which the JREPFORM constructor takes for a
    // margin.
    runtime::Array column{runtime::Value(width), runtime::Value(kind), runtime::Value(alignment)};
    if (key) {
        column.push_back(runtime::Value(key));
        column.push_back(runtime::Value(core::TRADUCE_(caption)));
    }
    return runtime::Value::array(std::move(column));
}

namespace {

std::string textAt(const runtime::Array& column, std::size_t i) {
    return i < column.size() && column[i].isString() ? column[i].asString() : std::string();
}

}  // namespace

void JFORMCREADBF(const std::filesystem::path& file, int width) {
    // NUMFORM and LINEA hold one digit each, so a line can name sets 1 to 9 and rule styles 0 to
    // 8. A text width outside 1 to 254 is brought to the nearer limit.
    dbf::DBSERVER::DBCREATE(file, {{"NUMFORM", 'N', 1, 0},
                                   {"LINEA", 'N', 1, 0},
                                   {"TEXTO", 'C', std::clamp(width, 1, 254), 0}});
}

JREPFORM::JREPFORM(platform::WindowHandle owner, std::string generalTitle, std::string title,
                   std::filesystem::path file, std::vector<runtime::Value> columnSets)
    : owner_(owner),
      generalTitle_(std::move(generalTitle)),
      title_(std::move(title)),
      file_(std::move(file)) {
    for (const runtime::Value& set : columnSets) {
        std::vector<Piece> pieces;
        std::size_t from = 0;
        if (set.isArray()) {
            for (const runtime::Value& c : *set.asArray()) {
                if (!c.isArray()) continue;
                const runtime::Array& col = *c.asArray();
                Piece p;
                p.from = from;
                p.width = !col.empty() && col[0].isNumber()
                              ? static_cast<std::size_t>(std::max(0.0, col[0].asNumber()))
                              : 0;
                // Margins advance the offset too: a margin of 5 followed by columns of 20 and 10
                // gives offsets 0, 5 and 25.
                from += p.width;
                if (col.size() >= 4) {
                    p.kind = textAt(col, 1);
                    p.left = textAt(col, 2) == "I";
                    p.key = col[3].isSymbol() ? col[3].asSymbol().name() : textAt(col, 3);
                    // A key already met in this or an earlier set adds no second report column, so
                    // its first appearance decides caption, type, width and position. The piece
                    // itself is still stored for each set, with its own offset and width.
                    const bool known =
                        std::any_of(columns_.begin(), columns_.end(),
                                    [&](const CLCOLREPORT& r) { return r.SCLAVE.name() == p.key; });
                    if (!p.key.empty() && !known) {
                        CLCOLREPORT r;
                        r.SICAMPO = false;
                        r.SCLAVE = runtime::Symbol(p.key);
                        r.CCABECERA = textAt(col, 4);
                        if (col.size() > 5) r.CCABECERA += "\r\n" + textAt(col, 5);
                        r.CDESCRIPCION = textAt(col, 4).empty() ? p.key : textAt(col, 4);
                        // Kinds other than "N" are reported as text, "F" among them.
                        r.CTIPO = p.kind == "N" ? "N" : "C";
                        r.NDECIMALES = -1;
                        r.SIPUNTOS = true;
                        r.SISUMABLE = 2;
                        r.DANCHO = static_cast<double>(p.width);
                        r.DCOLUMNA = static_cast<double>(p.from);
                        r.NANCHODBF = static_cast<int>(p.width);
                        const std::string align = textAt(col, 2);
                        // "I" maps to 2 and "C" to 3; "D" and anything unknown map to 1.
                        r.NALINEACION = align == "I" ? 2 : align == "C" ? 3 : 1;
                        columns_.push_back(std::move(r));
                    }
                }
                pieces.push_back(std::move(p));
            }
        }
        // A set that is no array is stored empty rather than skipped, so that the later sets keep
        // the numbers NUMFORM refers to.
        sets_.push_back(std::move(pieces));
    }
}

JREPFORM::~JREPFORM() = default;

void JREPFORM::open() {
    if (!table_) table_ = std::make_unique<dbf::DBSERVER>(file_, true, true);
}

void JREPFORM::IMPRIMIR(int job) {
    open();
    JFORMREPORT(owner_, table_.get(), *this, generalTitle_, title_, job, columns_, true);
    // Closing the table here lets the caller delete the file, and a further IMPRIMIR opens it
    // afresh.
    table_.reset();
}

// Answers 1 while the table stands on a record and 0 at its end. The walk must begin with `first`
// set, since other calls only step on from the current record.
runtime::Value JREPFORM::IMPNUEVOREGISTRO(bool first) {
    if (!table_) return 0;
    if (first)
        table_->GOTOP();
    else
        table_->SKIP();
    return table_->EOF_() ? 0 : 1;
}

runtime::Value JREPFORM::IMPFUNCION(runtime::Symbol key) {
    if (!table_) return {};
    // "DCON" asks for the rule of the line, not for a column, and is answered before the sets are
    // searched; a column with that key would never be reached.
    if (key.name() == "DCON") {
        const int line = static_cast<int>(table_->FIELDGET("LINEA").asNumber());
        if (line <= 0) return std::string();
        std::string style = std::to_string(line - 1);
        // The style is padded to three digits: LINEA 3 is style 2 and gives "LE002". The min keeps
        // the unsigned subtraction from wrapping round on a longer number.
        return "LE" + std::string(3 - std::min<std::size_t>(3, style.size()), '0') + style;
    }
    const int set = static_cast<int>(table_->FIELDGET("NUMFORM").asNumber());
    if (set < 1 || set > static_cast<int>(sets_.size())) return {};
    const runtime::Value textValue = table_->FIELDGET("TEXTO");
    const std::string text = textValue.isString() ? textValue.asString() : std::string();
    for (const Piece& p : sets_[set - 1]) {
        // When a set repeats a key, its first piece gives the value.
        if (p.key != key.name()) continue;
        const std::string piece =
            p.from < text.size() ? text.substr(p.from, p.width) : std::string();
        if (p.kind == "N") {
            // The lines hold figures as the program shows them; a piece that
            // is no figure ("Exento", "5,20%") prints as it was written.
            const std::string shown(runtime::alltrim(piece));
            // A blank figure stays an empty value and does not become zero.
            if (shown.empty()) return {};
            const std::optional<double> figure = runtime::readNumber(shown, common::numberSigns());
            return figure ? runtime::Value(*figure) : runtime::Value(shown);
        }
        return std::string(p.left ? runtime::rtrim(piece) : runtime::alltrim(piece));
    }
    // The key belongs to another set, so this line leaves that column empty.
    return {};
}

void printFormLines(platform::WindowHandle owner, const std::string& title, int width,
                    const std::vector<FormLine>& lines, std::vector<runtime::Value> columnSets,
                    int job, int pageTemplate) {
    // A stored path (a "\" before the name): it is removed through the path layer.
    const std::string file = common::DBFTEMPORAL();
    JFORMCREADBF(file, width);
    {
        dbf::DBSERVER table(file, false);
        for (const FormLine& line : lines) {
            if (!core::appendOrTell(table)) return;
            table.FIELDPUT("NUMFORM", runtime::Value(line.NUMFORM));
            table.FIELDPUT("LINEA", runtime::Value(line.LINEA));
            table.FIELDPUT("TEXTO", runtime::Value(line.TEXTO));
        }
    }
    {
        JREPFORM report(owner, settings::companySettings().IDNOMBRE, title, file,
                        std::move(columnSets));
        // Set before IMPRIMIR, because the window gets it through TIPOPREFORMATO while it runs.
        report.NTIPOPREFORMATO = pageTemplate;
        report.IMPRIMIR(job);
    }
    // By now the report and its table are gone, so nothing here still holds the file open.
    platform::BORRAFICHERO(file);
}

}  // namespace vyr::printing
