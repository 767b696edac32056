// The transfer of journal rows, which travel as extra movements: one
// movement with its lines for each document entry.

#include <cmath>

#include "accounting/journal_texts.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "exchange/trasvase.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::exchange {

using runtime::Value;
using namespace data;

namespace {

// The last NUMERO (and CNUMERO) a transfer file holds, 0 when empty.
double lastNumber(TransferFile& file, const char* field) {
    dbf::DBSERVER& table = file.table();
    if (!table.GOBOTTOM() || table.EOF_()) return 0;
    return table.FIELDGET(field).asNumber();
}

// Shortens a text to the width of the field that receives it; a shorter text passes unchanged.
// FIELDPOS counts from 1 and the field list from 0, hence the `at - 1`, so the field must exist in
// the table.
std::string cut(const std::string& text, const dbf::DBSERVER& table, const char* field) {
    const int at = table.FIELDPOS(field);
    const std::size_t width =
        static_cast<std::size_t>(table.fields()[static_cast<std::size_t>(at - 1)].len);
    return text.substr(0, std::min(width, text.size()));
}

}  // namespace

// Turns the entry that starts at the journal's current record into one extra movement: its first
// row gives the header, the others the lines. The journal must stand on that first row, in an
// order that keeps rows of equal TIPO, NUMERO and MULTI together. Returns the number of lines
// written, 0 when the entry is left out.
int TRASVASE::EXPORTAUNASIENTO() {
    auto& journal = dynamic_cast<FDIARIO&>(T(kDiario));
    auto& texts = dynamic_cast<FDIARIOTXT&>(T(kDiarioTxt));
    const std::string kind = journal.FIELDGET("TIPO").asString();
    const double number = journal.FIELDGET("NUMERO").asNumber();
    const std::string multi = journal.FIELDGET("MULTI").asString();
    struct Row {
        TransferRow row;
        std::string text;
    };
    // The whole entry is read before anything is written, because its row count decides whether it
    // travels.
    std::vector<Row> group;
    std::uint32_t last = journal.RECNO();
    while (!journal.EOF_() && journal.FIELDGET("TIPO").asString() == kind &&
           journal.FIELDGET("NUMERO").asNumber() == number &&
           journal.FIELDGET("MULTI").asString() == multi) {
        group.push_back(
            {TransferRow::of(journal),
             std::string(runtime::rtrim(accounting::DIARIOTXTDOC(journal, texts).text))});
        last = journal.RECNO();
        journal.SKIP();
    }
    // The loop stops one row past the entry; going back to its last row lets a caller's SKIP reach
    // the next entry without missing one.
    journal.GOTO(last);
    // A header needs at least two lines: an entry of two rows writes nothing.
    if (group.size() < 3) return 0;

    TransferFile& extras = F(kExtras);
    const double extraNumber = lastNumber(extras, "NUMERO") + 1;
    const double visible = lastNumber(extras, "CNUMERO") + 1;
    const Row& header = group.front();
    TransferRow extra = TransferRow::blank(T(kExtras));
    extra.set("NUMERO", Value(extraNumber));
    extra.set("CNUMERO", Value(visible));
    extra.set("TIPONUM", Value("0"));
    extra.set("FECHA", header.row["FECHA"]);
    extra.set("TIPO", header.row["TPASIENTO"]);
    extra.set("CLAVE", Value(cut(header.row.text("CLAVE_ORI"), T(kExtras), "CLAVE")));
    extra.set("TEXTO", Value(cut(header.text, T(kExtras), "TEXTO")));
    extras.append(extra);

    TransferFile& lines = F(kExapun);
    double lineNumber = lastNumber(lines, "NUMERO");
    for (std::size_t i = 1; i < group.size(); ++i) {
        const double amount = group[i].row.number("IMPORTE");
        TransferRow line = TransferRow::blank(T(kExapun));
        line.set("NUMERO", Value(++lineNumber));
        line.set("EXTRA", Value(extraNumber));
        line.set("CUENTA", group[i].row["CUENTA"]);
        line.set("AYUDA", Value(cut(group[i].text, T(kExapun), "AYUDA")));
        // The sign moves into DH and the amount is stored positive: -25.5 becomes "H" 25.5. Zero,
        // or anything under 0.001, also goes to "H".
        line.set("DH", Value(amount >= 0.001 ? "D" : "H"));
        line.set("IMPORTE", Value(std::fabs(amount)));
        lines.append(line);
        EXPORTAUNACUENTA(group[i].row.text("CUENTA"));
    }

    texts.SETORDER(data::orders::diario_txt::kNumero);
    for (bool more = texts.SEEK(Value(kind + runtime::str(number, 10, 0) + multi));
         more && !texts.EOF_(); more = texts.SKIP()) {
        TransferRow text = TransferRow::of(texts);
        if (text.text("TIPO") != kind || text.number("NUMERO") != number ||
            text.text("MULTI") != multi)
            break;
        // Only the copy is re-keyed, to the new movement's number, so the walk over the source
        // texts keeps its place.
        text.set("TIPO", Value("X"));
        text.set("NUMERO", Value(extraNumber));
        text.set("MULTI", Value(" "));
        F(kDiarioTxt).append(text);
    }
    return static_cast<int>(group.size()) - 1;
}

int TRASVASE::IMPORTADIARIO() {
    OCONTABILIZAR = std::make_unique<common::LISTANUMEROS>(8, 0);
    // Accounts come before the movements, whose lines name them.
    IMPORTACUENTAS();
    return IMPORTASOLOEXTRAS();
}

}  // namespace vyr::exchange
