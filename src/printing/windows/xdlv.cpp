/*
 * Adds record filtering and printing in document formats to a list window. Commands reach the
 * filter or the formats by their number, and records added under an active filter are passed to it
 * so that they stay visible. A print starts in FMLANZA, which fixes the columns and the row
 * provider; the formats then call back through the FM methods, where FMAPUNTE moves the provider
 * on and builds the texts of each line. Those calls share the first-record flag, the count of
 * blank records and the running sums kept in ACOLSIMP_, so FMINITRABAJO has to reset them before
 * the lines of a job.
 */
#include "printing/windows/xdlv.h"

#include <algorithm>
#include <stdexcept>

#include "common/amount_texts.h"
#include "common/number_format.h"
#include "core/traduce.h"
#include "data/jserver.h"
#include "data/marcaposicion.h"
#include "data/table_orders.h"
#include "printing/windows/list_report.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "ui/desformatea.h"
#include "ui/grid_core.h"

namespace vyr::printing {

namespace {

// The last record number of the table, whatever its order and filter.
std::uint32_t lastRecord(data::JSERVER& table) {
    // The number must be read before RECUPERA, which moves the table back to where the caller had
    // it. An empty table is at its end even after GOBOTTOM and gives 0, so a first record added
    // later counts as 1.
    data::MARCAPOSICION mark(&table);
    table.CLEARFILTER();
    table.SETORDER(data::orders::kRecordOrder);
    table.GOBOTTOM();
    const std::uint32_t last = table.EOF_() ? 0 : table.RECNO();
    mark.RECUPERA();
    return last;
}

}  // namespace

void XDLV::CONFFILTRO(int tableNumber) { CONFFILTRO(tableNumber, std::string()); }

// Throws when the source has no table, leaving an earlier filter in place; otherwise the new
// filter replaces it. The filter keeps working with this window and its table, so both must
// outlive it.
void XDLV::CONFFILTRO(int tableNumber, const std::string& folder) {
    data::JSERVER* table = source().table();
    if (!table) throw std::logic_error("CONFFILTRO: the list is not over a table");
    filter_ = std::make_unique<CLFILTRO>(*this, tableNumber, *table, std::string(), folder);
}

void XDLV::filterChanged() {
    if (grid()) grid()->REFRESH(2);
}

// Answering true marks the command as consumed. Once the filter has finished its work, or if none
// was created, commands follow their ordinary route.
bool XDLV::COMANDODIRECTO(int command) {
    if (!filter_ || !filter_->SITRABAJANDO()) return false;
    filter_->EJECUTARDIRECTO(command);
    return true;
}

// The filter receives its command relative to kCommand. With kCommand at 500 and 3 saved filters,
// 500 to 507 are accepted and arrive as 0 to 7; 508 is ignored. The grid is refreshed when
// EJECUTAR reports true.
void XDLV::OTROCOMANDO(int command) {
    if (command >= 202 && command <= 499) {
        if (formats_) formats_->MENUEJECUTA(command, surface().caption());
        return;
    }
    if (!filter_ || command < CLFILTRO::kCommand ||
        command > CLFILTRO::kCommand + filter_->NFILTROS() + 4)
        return;
    if (filter_->EJECUTAR(command - CLFILTRO::kCommand) && grid()) grid()->REFRESH(2);
}

// Finds the new records by comparing the last record number before and after the edit, relying on
// additions going to the end of the table. If it goes from 120 to 122, records 121 and 122 are let
// through; if the edit adds nothing, the loop does not run.
runtime::Value XDLV::XNUEVO(const std::function<runtime::Value()>& edit) {
    data::JSERVER* table = source().table();
    if (!SIFILTRANDO() || !table) return edit();
    const std::uint32_t before = lastRecord(*table);
    runtime::Value result = edit();
    const std::uint32_t after = lastRecord(*table);
    for (std::uint32_t record = before + 1; record <= after; ++record) filter_->MASEXTERNO(record);
    return result;
}

runtime::Value XDLV::EDITANUEVO() {
    return XNUEVO([this] { return EDITA(0); });
}

// Columns and provider are set before the formats object is created, since it calls back into this
// window for both. The object is kept after the menu opens because the chosen item returns later,
// through OTROCOMANDO. A given provider stays the caller's, while the default one belongs to
// ownRows_.
void XDLV::FMLANZA(const std::string& kind, std::vector<CLCOLREPORT> columns,
                   ReportProvider* printObject) {
    if (printObject) {
        ownRows_.reset();
        OIMPRESION_ = printObject;
    } else {
        ownRows_ = std::make_unique<ListReportProvider>(*this);
        OIMPRESION_ = ownRows_.get();
    }
    ACOLSIMP_ = std::move(columns);
    // The format chosen from the menu prints under the list's caption.
    formats_ = createFormats(kind, surface().caption(), surface().widget(), *this);
    formats_->MENULANZA(true);
}

void XDLV::MASFORMATOS(runtime::Array& items) {
    items.push_back(
        runtime::Value("%" + core::TRADUCE_("Impresión del listado en formato no estandar")));
}

// The value comes from the window itself if its class is also a ReportProvider; otherwise it is
// nil. Nil gives an empty text in a "C" column and counts as 0 in a numeric one.
std::string XDLV::IMPFUNCIONCOLUMNA(runtime::Symbol name) {
    const auto column = std::find_if(ACOLSFR.begin(), ACOLSFR.end(),
                                     [&](const CLCOLREPORT& c) { return c.SCLAVE == name; });
    if (column == ACOLSFR.end()) return {};
    // The value the window computes for its reports; COLUMNA is where the
    // grid asks, and it hands here the columns it does not compute itself.
    auto* report = dynamic_cast<ReportProvider*>(this);
    const runtime::Value value = report ? report->IMPFUNCION(name) : runtime::Value();
    if (column->CTIPO == "C") return value.isString() ? value.asString() : std::string();
    const double number = value.isNumber() ? value.asNumber() : 0;
    if (column->CTIPO == "N" && column->NDECIMALES == -1) return common::PNUMERO(number);
    // A date column shows its date as the program writes dates (nothing for
    // an empty one).
    if (column->CTIPO == "F" && value.isDate())
        return value.asDate().empty() ? std::string() : ui::dateText(value.asDate());
    // Any other column: the plain number with the default decimals (two, as
    // xBase's SET DECIMALS), whatever the column's own.
    constexpr int kDefaultDecimals = 2;
    // The number is padded to 20 places and then trimmed, so 12.5 becomes "12.50".
    return std::string(runtime::alltrim(runtime::str(number, 20, kDefaultDecimals)));
}

// Clears the running sums, which would otherwise carry the totals of the previous job into this
// one, and makes the next advance ask for the first record.
std::vector<CLAPUFORM> XDLV::FMINITRABAJO(int job) {
    (void)job;
    std::vector<CLAPUFORM> fields;
    for (CLCOLREPORT& c : ACOLSIMP_) {
        c.DSUMAYSIGUE = 0;
        fields.push_back({c.SCLAVE, c.CDESCRIPCION});
    }
    SIPRIMERREGISTRO_ = true;
    return fields;
}

// Offers a sum for each "N" column unless its SISUMABLE is 2. The "S_" prefix is what FMVARIABLE
// strips to find the column again.
std::vector<FormatVariable> XDLV::FMLISTAVARIABLES() {
    std::vector<FormatVariable> variables;
    for (const CLCOLREPORT& c : ACOLSIMP_)
        if (c.CTIPO == "N" && c.SISUMABLE != 2)
            variables.push_back(
                {core::TRADUCE_("Suma de") + " " + c.CDESCRIPCION, "S_" + c.SCLAVE.name()});
    return variables;
}

// Counts the keys of the current order for a table, or takes the cursor's last record otherwise.
// It also rewinds the print, so a count must not be requested halfway through the lines.
int XDLV::FMNUMAPUNTES() {
    SIPRIMERREGISTRO_ = true;
    if (data::JSERVER* table = source().table()) return static_cast<int>(table->ORDERKEYCOUNT());
    return static_cast<int>(source().cursor().lastRecord());
}

// Drops the first two characters and looks up the rest, so "S_TOTAL" finds column TOTAL. The sum
// covers the lines produced so far, which lets a page show its carried total; an unknown name
// gives an empty text.
std::string XDLV::FMVARIABLE(const std::string& name) {
    if (name.size() < 2) return {};
    const runtime::Symbol key(name.substr(2));
    for (const CLCOLREPORT& c : ACOLSIMP_)
        if (c.SCLAVE == key) return common::PNUMERO(c.DSUMAYSIGUE);
    return {};
}

// Blank records use up the counter without touching the provider: after FMENBLANCO(2) two calls
// answer false and the third fetches the record that was due. The provider may answer with a
// logical or a number, where 0 means the end; any other type also ends the rows.
bool XDLV::advance() {
    if (NENBLANCO_ > 0) {
        --NENBLANCO_;
        return false;
    }
    if (!OIMPRESION_) return false;
    const runtime::Value next = OIMPRESION_->IMPNUEVOREGISTRO(SIPRIMERREGISTRO_);
    SIPRIMERREGISTRO_ = false;
    if (next.isLogical()) return next.asLogical();
    return next.isNumber() && next.asNumber() != 0;
}

// Besides formatting, this adds the value to the column's running sum, so it must run once for
// each printed cell; an extra call would inflate the total.
std::string XDLV::detailText(CLCOLREPORT& column) {
    runtime::Value value;
    if (column.SICAMPO) {
        if (data::JSERVER* table = source().table()) value = table->FIELDGET(column.SCLAVE.name());
    } else if (OIMPRESION_) {
        value = OIMPRESION_->IMPFUNCION(column.SCLAVE);
    }
    const bool numeric = column.CTIPO == "N" || column.CTIPO == "S";
    const double number = value.isNumber() ? value.asNumber() : 0;
    if (numeric && column.SISUMAR) column.DSUMAYSIGUE += number;
    // Both branches format to 18 places and the left padding is then removed. Without SIPUNTOS,
    // 1234.5 with 2 decimals gives "1234.50".
    if (column.CTIPO == "N") {
        const std::string text = column.SIPUNTOS
                                     ? common::CPNUMERO(value, 18, column.MIRADECIMALES())
                                     : runtime::str(number, 18, column.MIRADECIMALES());
        return std::string(runtime::ltrim(text));
    }
    if (column.CTIPO == "S") return common::PONDEC(number, column.MIRADECIMALES());
    if (column.CTIPO == "L")
        return core::TRADUCE_(value.isLogical() && value.asLogical() ? "SI" : "NO");
    if (column.CTIPO == "F")
        return value.isDate() && !value.asDate().empty() ? ui::dateText(value.asDate())
                                                         : std::string();
    if (column.CTIPO == "C" || column.CTIPO == "M")
        return value.isString() ? value.asString() : std::string();
    return {};
}

// One line can hold several records. With columns A, B and C where C has changeRecord "S", A and B
// come from record 1 and C from record 2, and the next line starts at record 3. Cells without a
// record or a known column get an empty text, so the result matches the columns one to one.
std::vector<std::string> XDLV::FMAPUNTE(const std::vector<SheetColumn>& columns, int) {
    std::vector<std::string> texts;
    texts.reserve(columns.size());
    onRecord_ = advance();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].changeRecord == "S") onRecord_ = advance();
        if (!onRecord_) {
            texts.emplace_back();
            continue;
        }
        const auto column =
            std::find_if(ACOLSIMP_.begin(), ACOLSIMP_.end(),
                         [&](const CLCOLREPORT& c) { return c.SCLAVE == columns[i].name; });
        texts.push_back(column == ACOLSIMP_.end() ? std::string() : detailText(*column));
    }
    return texts;
}

// Positions 0 to 8 of each element are read, so FR_ADLV must supply them all; position 6 is not
// used. The count in elements tells how far the definition reaches, and the last optional value
// present decides it: an edit kind alone gives 6, while a background colour gives 9 even if the
// text colour was left unset.
ui::GridDefinitions gridDefinitions(const std::vector<CLCOLREPORT>& columns) {
    ui::GridDefinitions definitions;
    const runtime::Value all = FR_ADLV(columns);
    for (const runtime::Value& element : *all.asArray()) {
        const runtime::Array& e = *element.asArray();
        ui::GridDefinition d;
        d.DLV_SIMBOLO = e[0].isSymbol() ? e[0].asSymbol() : runtime::Symbol(e[0].asString());
        d.DLV_TIPO = static_cast<int>(e[1].asNumber());
        d.DLV_LONGITUD = static_cast<int>(e[2].asNumber());
        d.DLV_CABECERA = e[3].asString();
        d.DLV_ALINEACION = static_cast<int>(e[4].asNumber());
        if (e[5].isNumber()) {
            d.DLV_EDICION = static_cast<int>(e[5].asNumber());
            d.elements = 6;
        }
        if (e[7].isNumber()) {
            d.DLV_COLOR_TEXTO = static_cast<ui::GridColour>(e[7].asNumber());
            d.elements = 8;
        }
        if (e[8].isNumber()) {
            d.DLV_COLOR_FONDO = static_cast<ui::GridColour>(e[8].asNumber());
            d.elements = 9;
        }
        definitions.push_back(std::move(d));
    }
    return definitions;
}

}  // namespace vyr::printing
