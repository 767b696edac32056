#include "commerce/document_save.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "accounting/company_tables.h"
#include "commerce/document_amounts.h"
#include "commerce/document_editor.h"
#include "commerce/document_lines.h"
#include "commerce/document_stock.h"
#include "commerce/items.h"
#include "commerce/stock_counters.h"
#include "common/array_text.h"
#include "common/bulk_write_guard.h"
#include "common/record_numbering.h"
#include "data/company_context.h"
#include "data/farticulos.h"
#include "data/jserver.h"
#include "data/record_array.h"
#include "data/table_numbers.h"
#include "platform/durable_file.h"
#include "platform/file_routines.h"
#include "runtime/text.h"

namespace vyr::commerce {

namespace fs = std::filesystem;

namespace {

using runtime::Array;
using runtime::Value;

std::function<void(int)>& stepHook() {
    static std::function<void(int)> hook;
    return hook;
}

void step(int n) {
    if (stepHook()) stepHook()(n);
}

fs::path markerFile() { return fs::path(data::companyContext().PATH()) / "GrabaDocumento.marca"; }

data::JSERVER& table(int number, int order = 0) {
    return accounting::companyTable<data::JSERVER>(number, order);
}

// The link kinds whose rows a document of `kind` holds (their FACTURA is
// the document's number).
std::vector<std::string> heldLinkKinds(const std::string& kind) {
    if (kind == "E") return {"P", "F"};
    if (kind == "R") return {"C"};
    if (kind == "F") return {"Q"};
    return {};
}

// The rows of F_albRep that belong to document `number` of `kind`: its
// invoice splits (delivery notes) and the links it holds.
std::vector<Array> relatedRows(const std::string& kind, double number) {
    std::vector<Array> rows;
    data::JSERVER& splits = table(data::kRepartoAlbaranes);
    const int order = splits.INDEXORD();
    auto collect = [&](int byOrder, const std::string& type, const char* field) {
        splits.SETORDER(byOrder);
        splits.SEEK(Value(type + runtime::str(number, 8)));
        for (; !splits.EOF_() && splits.FIELDGET("TIPO").asString() == type &&
               splits.FIELDGET(field).asNumber() == number;
             splits.SKIP())
            rows.push_back(data::ADBF2ARRAY(splits));
    };
    if (isDeliveryNote(kind)) collect(1, kind, "ALBARAN");
    for (const std::string& link : heldLinkKinds(kind)) collect(2, link, "FACTURA");
    splits.SETORDER(order);
    return rows;
}

// The item numbers of the item lines among `old` records and the first
// `count` rows of `rows`.
std::vector<double> itemsOf(const std::vector<Array>& old, ui::JTABLA* rows) {
    std::vector<double> items;
    auto add = [&items](const Value& type, const Value& item) {
        if (type.asString() == "0" && item.asNumber() != 0 &&
            std::find(items.begin(), items.end(), item.asNumber()) == items.end())
            items.push_back(item.asNumber());
    };
    for (const Array& line : old) add(line[4], line[5]);
    if (rows) {
        const long position = rows->RECNO();
        for (rows->GOTOP(); !rows->EOF_(); rows->SKIP())
            add(rows->FIELDGET(Value("TIPO")), rows->FIELDGET(Value("ARTICULO")));
        if (position > 0) rows->GOTO(position);
    }
    return items;
}

Array arrayOf(const std::vector<Array>& records) {
    Array out;
    for (const Array& r : records) out.push_back(Value::array(r));
    return out;
}

std::vector<Array> recordsOf(const Value& v) {
    std::vector<Array> out;
    if (!v.isArray()) return out;
    for (const Value& r : *v.asArray())
        if (r.isArray()) out.push_back(*r.asArray());
    return out;
}

void restore(data::JSERVER& t, const Array& image) {
    t.GOTO(static_cast<std::uint32_t>(image[0].asNumber()));
    if (t.DELETED()) t.RECALL();
    for (std::size_t i = 1; i < image.size(); ++i) t.FIELDPUT(static_cast<int>(i), image[i]);
}

bool inImages(const std::vector<Array>& images, std::uint32_t record) {
    return std::any_of(images.begin(), images.end(), [record](const Array& a) {
        return static_cast<std::uint32_t>(a[0].asNumber()) == record;
    });
}

// The stock counters of an item, recounted after a save is taken back
// rather than restored: another save may have moved them since.
bool isCounter(const std::string& field) {
    for (const char* counter : {"ALBINVENT", "FINVENT", "QINVENT", "QCOMPRAS", "QVENTAS"})
        if (field == counter) return true;
    return false;
}

// Puts back what the marker holds. The caller holds the company write lock.
void recoverLocked() {
    const std::optional<std::string> text = platform::readWholeFile(markerFile().string());
    if (!text) return;
    std::size_t position = 2;
    const Value read = common::STRING2ARRAY(*text, position);
    const Array saved = read.isArray() ? *read.asArray() : Array{};
    const DocumentKind* kind = saved.size() == 9 ? findDocumentKind(saved[0].asString()) : nullptr;
    if (kind) {
        const std::string letter(1, kind->letter);
        const double number = saved[1].asNumber();
        const auto header = static_cast<std::uint32_t>(saved[2].asNumber());
        data::JSERVER& headers = table(kind->headerTable);
        if (header == 0) {
            // A new document: whatever was appended under its number goes.
            const int order = headers.INDEXORD();
            headers.SETORDER(1);
            while (headers.SEEK(Value(number)) && headers.BORRAREGISTRO()) {
            }
            headers.SETORDER(order);
        } else {
            restore(headers, *saved[3].asArray());
        }
        data::JSERVER& lines = table(kind->linesTable);
        const std::vector<Array> oldLines = recordsOf(saved[4]);
        for (const Array& now : documentLineRecords(lines, letter, number)) {
            const auto record = static_cast<std::uint32_t>(now[0].asNumber());
            if (!inImages(oldLines, record)) {
                lines.GOTO(record);
                lines.BORRAREGISTRO();
            }
        }
        for (const Array& image : oldLines) restore(lines, image);
        data::JSERVER& splits = table(data::kRepartoAlbaranes);
        const std::vector<Array> oldRows = recordsOf(saved[5]);
        for (const Array& now : relatedRows(letter, number)) {
            const auto record = static_cast<std::uint32_t>(now[0].asNumber());
            if (!inImages(oldRows, record)) {
                splits.GOTO(record);
                splits.BORRAREGISTRO();
            }
        }
        for (const Array& image : oldRows) restore(splits, image);
        data::FARTICULOS& items = itemTable();
        // Items the save created: appended after the count it found, under
        // the numbers it wrote down before each append.
        const auto itemsBefore = static_cast<std::uint32_t>(saved[7].asNumber());
        const int itemOrder = items.INDEXORD();
        items.SETORDER(1);
        const Array created = saved[8].isArray() ? *saved[8].asArray() : Array{};
        for (const Value& item : created)
            while (items.SEEK(item) && items.RECNO() > itemsBefore && items.BORRAREGISTRO()) {
            }
        items.SETORDER(itemOrder);
        std::vector<double> numbers;
        for (const Array& image : recordsOf(saved[6])) {
            items.GOTO(static_cast<std::uint32_t>(image[0].asNumber()));
            numbers.push_back(items.NUMERO());
            for (int at = 1; at < static_cast<int>(image.size()); ++at)
                if (!isCounter(items.FIELDNAME(at)))
                    items.FIELDPUT(at, image[static_cast<std::size_t>(at)]);
        }
        for (data::JSERVER* t : {&headers, &lines, &splits, static_cast<data::JSERVER*>(&items)})
            t->COMMIT();
        RECALCULALISTA(numbers, false);
        items.COMMIT();
    }
    std::error_code ignored;
    fs::remove(markerFile(), ignored);
    platform::syncFolder(markerFile().parent_path());
}

}  // namespace

void DocumentSave::setStepHook(std::function<void(int)> hook) { stepHook() = std::move(hook); }

bool RECUPERAGRABADODOCUMENTO() {
    if (!fs::exists(markerFile())) return true;
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    recoverLocked();
    return true;
}

DocumentSave::DocumentSave(CommercialDocument& document) : doc_(document) {}

std::uint32_t DocumentSave::run(const std::function<void(data::JSERVER&)>& writeHeader,
                                const LineColumns& shown) {
    recoverLocked();
    CommercialDocument& d = doc_;
    const DocumentKind& kind = d.kind();
    const std::string& letter = d.kindLetter();
    data::JSERVER& headers = table(kind.headerTable);
    data::JSERVER& lines = table(kind.linesTable, 1);
    data::FARTICULOS& items = itemTable();
    const bool existing = d.record_ != 0;
    double number = d.number_;
    Array headerImage;
    if (existing) {
        headers.GOTO(d.record_);
        headerImage = data::ADBF2ARRAY(headers);
    } else {
        number = common::NUEVONUMERO(headers);
    }
    // What the tables hold now, not what was loaded: the image must undo
    // exactly this save.
    const std::vector<Array> storedLines = documentLineRecords(lines, letter, number);
    const std::vector<double> touched = itemsOf(storedLines, &d.lines_);
    std::vector<Array> itemImages;
    {
        const int order = items.INDEXORD();
        items.SETORDER(1);
        for (double item : touched)
            if (items.SEEK(Value(item))) itemImages.push_back(data::ADBF2ARRAY(items));
        items.SETORDER(order);
    }
    Array marker{Value(letter),
                 Value(number),
                 Value(static_cast<double>(existing ? d.record_ : 0)),
                 Value::array(headerImage),
                 Value::array(arrayOf(storedLines)),
                 Value::array(arrayOf(relatedRows(letter, number))),
                 Value::array(arrayOf(itemImages)),
                 Value(static_cast<double>(items.RECCOUNT())),
                 Value::array({})};
    const auto writeMarker = [&marker] {
        platform::replaceFileDurably(markerFile(), common::ARRAY2STRING(marker), false);
    };
    writeMarker();
    // A note's counters are also recounted whole at the next opening when
    // this save does not end.
    std::optional<StockRecountMarker> recount;
    if (isDeliveryNote(letter)) recount.emplace();

    step(1);
    if (!existing) {
        headers.APPEND();
        headers.FIELDPUT("NUMERO", Value(number));
    }
    const std::uint32_t record = headers.RECNO();
    headers.FIELDPUT("FECHA", Value(d.date));
    headers.FIELDPUT(kind.partyField, d.party_.size() > 1 ? d.party_[1] : Value(0.0));
    headers.FIELDPUT("NOTAS", Value(d.notes));
    if (letter == "R") {
        headers.FIELDPUT("PRALBARAN", Value(d.supplierNote));
        headers.FIELDPUT("PRFECHA", Value(d.supplierDate));
    }
    if (writeHeader) writeHeader(headers);

    step(2);
    // Each item the lines create is written down before it is appended, so
    // that a save cut after it takes the item back with the rest.
    Array created;
    d.updateItems(shown, [&](double item) {
        created.emplace_back(item);
        marker[8] = Value::array(created);
        writeMarker();
    });

    step(3);
    const int count = ALBGRABAAPUNTES(lines, d.lines_, letter, number, d.date, storedLines);

    step(4);  // totals, links and invoices
    d.engine_->INIFACTURA();
    d.engine_->MASALBARAN(count);
    headers.GOTO(record);
    headers.FIELDPUT("IMPORTE", Value(REDONDEA(d.engine_->TOTAL())));
    headers.FIELDPUT("APUNTES", Value(static_cast<double>(count)));
    if (isDeliveryNote(letter)) headers.FIELDPUT("CPI", Value(d.engine_->CPI()));
    if (d.links_) d.links_->VINCULOSGRABA(number);
    if (d.invoices_) {
        CLALBARANES notes(letter);
        headers.GOTO(record);
        d.invoices_->FACTURASGRABA(notes);
    }

    step(5);
    if (isDeliveryNote(letter)) {
        ACTUALIZASTOCKALBARAN(letter, d.oldDate_, d.date,
                              ALBACUMARTICULOS(existing, documentItemLines(storedLines),
                                               documentItemLines(d.lines_, count)));
    }
    for (data::JSERVER* t : {&headers, &lines, static_cast<data::JSERVER*>(&items)}) t->COMMIT();
    if (recount) recount->done();
    std::error_code ignored;
    fs::remove(markerFile(), ignored);
    platform::syncFolder(markerFile().parent_path());

    d.record_ = record;
    d.number_ = number;
    d.oldDate_ = d.date;
    d.old_ = documentLineRecords(lines, letter, number);
    d.lines_.GOTOP();
    return record;
}

}  // namespace vyr::commerce
