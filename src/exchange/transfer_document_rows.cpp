// The rows that hang on the transferred documents: journal texts,
// additional information with its labels, analytic allocations with their
// activities, and reference lines.

#include <algorithm>
#include <map>
#include <optional>

#include "core/traduce.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "exchange/transfer_mark.h"
#include "exchange/trasvase.h"
#include "invoicing/additional_information.h"
#include "invoicing/attachments.h"
#include "runtime/error.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::exchange {

using runtime::Value;
using namespace data;

namespace {

// The value of the additional information that lists a record's attached
// files: they are files of one company and travel as copies.
constexpr const char* kAttachmentsKey = "?";

}  // namespace

// Copies the texts of one document. The order used sorts by kind and number, so SEEK lands on the
// first text and the walk can stop at the first row that belongs to another document.
void TRASVASE::EXPORTADIARIOTXT(const std::string& kind, double number) {
    JSERVER& texts = T(kDiarioTxt);
    texts.SETORDER(data::orders::diario_txt::kNumero);
    for (bool more = texts.SEEK(Value(kind + runtime::str(number, 10, 0))); more && !texts.EOF_();
         more = texts.SKIP()) {
        const TransferRow text = TransferRow::of(texts);
        if (text.text("TIPO") != kind || text.number("NUMERO") != number) break;
        F(kDiarioTxt).append(text);
    }
}

void TRASVASE::IMPORTADIARIOTXT() {
    if (!has(kDiarioTxt)) return;
    // The texts of a journal transfer belong to the extra movements its
    // export made of the entries.
    const int owner = NTABLA == kDiario ? kExtras : static_cast<int>(NTABLA);
    // Part of the step before: it shows no text of its own.
    importRows({.table = kDiarioTxt, .text = {}, .reKeyings = {{"NUMERO", owner}}});
}

// Exports the values of one record and, with them, the labels their keys need. A label goes out
// once per transfer file, however many records use it.
void TRASVASE::EXPORTAIA(const std::string& kind, double number) {
    if (kind.empty() || !has(kDatosInformacion)) return;
    // The cache holds labels of a single kind, so it cannot outlive a call that may be followed by
    // one for another kind.
    labels_.clear();
    JSERVER& values = T(kDatosInformacion);
    values.SETORDER(data::orders::datos_informacion::kTnumero);
    for (bool more = values.SEEK(Value(kind + runtime::str(number, 10, 0))); more && !values.EOF_();
         more = values.SKIP()) {
        const TransferRow value = TransferRow::of(values);
        if (value.text("TIPO") != kind || value.number("NUMERO") != number) break;
        F(kDatosInformacion).append(value);
        const std::string key = value.text("CLAVE");
        // No label is looked for when the key is one of the two special ones, or when the transfer
        // file already has a label for this kind and key.
        if (key == "*" || key == kAttachmentsKey ||
            F(kCodigosInformacion).table().SEEK(Value(kind + key)))
            continue;
        JSERVER& labels = T(kCodigosInformacion);
        // Filled only when a value first needs a label that has not been exported; later values of
        // the same record search the cache instead of reading the table again.
        if (labels_.empty()) {
            for (bool l = labels.GOTOP(); l && !labels.EOF_(); l = labels.SKIP())
                if (labels.FIELDGET("TIPO").asString() == kind)
                    labels_.push_back(TransferRow::of(labels).values());
        }
        for (const runtime::Array& label : labels_) {
            const TransferRow row(labels, label);
            if (row.text("CLAVE") == key) {
                F(kCodigosInformacion).append(row);
                break;
            }
        }
    }
}

// Imports labels first and values second, because the values are rewritten with the key letters
// that the labels get in this company.
void TRASVASE::IMPORTAIA() {
    if (!has(kDatosInformacion) || !has(kCodigosInformacion)) return;
    const std::string kind = invoicing::CTIPOINFOADICIONAL(static_cast<int>(NTABLA));
    JSERVER& labels = T(kCodigosInformacion);
    std::vector<TransferRow> known;
    for (bool l = labels.GOTOP(); l && !labels.EOF_(); l = labels.SKIP())
        if (labels.FIELDGET("TIPO").asString() == kind) known.push_back(TransferRow::of(labels));
    // From the key letter in the transfer file to the letter used in this company.
    std::map<std::string, std::string> letters;
    const std::string text = core::TRADUCE_("Importando información adicional");
    eachRow(kCodigosInformacion, text, [&](const TransferRow& row) {
        const auto same = std::find_if(known.begin(), known.end(), [&](const TransferRow& k) {
            return k.text("CODIGO") == row.text("CODIGO");
        });
        // Labels match by CODIGO, not by letter: if the file has a code under A and the company
        // has that code under C, nothing is added and values with key A are stored with key C.
        if (same != known.end()) {
            letters[row.text("CLAVE")] = same->text("CLAVE");
            return;
        }
        // Takes the first letter no known label of this kind uses: with A and B taken, the new
        // label gets C.
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            const std::string free(1, letter);
            if (std::any_of(known.begin(), known.end(),
                            [&](const TransferRow& k) { return k.text("CLAVE") == free; }))
                continue;
            TransferRow label = row;
            label.set("TIPO", Value(kind));
            label.set("CLAVE", Value(free));
            label.set("FORMA", Value("C"));
            appendTo(kCodigosInformacion, label);
            // Without this, the next new label in the file would be given the same letter, and a
            // repeated CODIGO would be added twice.
            known.push_back(label);
            letters[row.text("CLAVE")] = free;
            break;
        }
    });
    // The list of a record's files is cut into rows of the field's width:
    // the rows of one record are joined, and its files copied under this
    // company's names once its rows end (the mark first learns each copy's
    // name, so that a take-back deletes it).
    double listOwner = 0;
    std::string list;
    // Does nothing while no list is pending, so it can be called at each change of record. A
    // failed copy or a failed save of the list throws, which ends the import of these rows.
    const auto copyAttachments = [&] {
        if (listOwner > 0 && !list.empty()) {
            invoicing::CLJUSTIFICANTES attachments(kind, listOwner);
            if (!attachments.COPIADE(runtime::rtrim(list), [this](const std::string& name) {
                    if (save_) save_->onTakeBack(kCopiedAttachmentStep, name);
                }))
                throw runtime::Error::of(runtime::GenCode::Write, "BASE", "TRASVASE",
                                         core::TRADUCE_("No se han podido copiar los "
                                                        "justificantes"),
                                         invoicing::attachmentFolder().string());
            if (!attachments.GRABA(listOwner))
                throw runtime::Error::of(runtime::GenCode::Write, "BASE", "TRASVASE",
                                         core::TRADUCE_("No se ha podido grabar la lista de "
                                                        "justificantes"),
                                         invoicing::attachmentFolder().string());
        }
        listOwner = 0;
        list.clear();
    };
    // The wait window advances after the files of the record before are
    // copied.
    TransferFile& valueFile = F(kDatosInformacion);
    step(text, valueFile.count());
    std::int64_t position = 0;
    valueFile.eachRecord([&](TransferRow& value) {
        const double number = IMPORTAMIRANUMERO(static_cast<int>(NTABLA), value["NUMERO"]);
        // Relies on the rows of one record being together in the file. With list rows for 12, 12
        // and then a row for 15, both pieces are joined and the files of 12 are copied when 15
        // arrives.
        if (number != listOwner) copyAttachments();
        advance(++position);
        const std::string key = value.text("CLAVE");
        if (key == kAttachmentsKey) {
            // List rows are not appended as they come, since they name the files of the exporting
            // company; GRABA stores the list for the new owner.
            listOwner = number;
            list += value.text("TEXTO");
            return;
        }
        const auto mapped = letters.find(key);
        value.set("TIPO", Value(kind));
        value.set("NUMERO", Value(number));
        // A key without a mapping, such as "*", for which no label is exported, is kept as it is.
        if (mapped != letters.end()) value.set("CLAVE", Value(mapped->second));
        appendTo(kDatosInformacion, value);
    });
    // The last record has no following row to trigger its copy.
    copyAttachments();
}

// Exports the allocations of one document, found by kind and number as the journal texts are, each
// followed by the activity it points to.
void TRASVASE::EXPORTAANALITICA(const std::string& kind, double number) {
    if (!has(kAnalitica)) return;
    JSERVER& allocations = T(kAnalitica);
    allocations.SETORDER(data::orders::analitica::kTnumero);
    for (bool more = allocations.SEEK(Value(kind + runtime::str(number, 10, 0)));
         more && !allocations.EOF_(); more = allocations.SKIP()) {
        const TransferRow allocation = TransferRow::of(allocations);
        if (allocation.text("TIPO") != kind || allocation.number("NUMERO") != number) break;
        F(kAnalitica).append(allocation);
        EXPORTAUNAACTIVIDAD(allocation.number("ACTIVIDAD"));
    }
}

void TRASVASE::EXPORTAUNAACTIVIDAD(double number) {
    if (number == 0 || !has(kActividades)) return;
    // Several allocations can share an activity; one already in the transfer file is not written
    // again.
    if (F(kActividades).table().SEEK(Value(number))) return;
    JSERVER& activities = T(kActividades);
    for (bool more = activities.GOTOP(); more && !activities.EOF_(); more = activities.SKIP()) {
        if (activities.FIELDGET("NUMERO").asNumber() == number) {
            F(kActividades).append(TransferRow::of(activities));
            return;
        }
    }
}

// Matches activities by ETIQUETA, since their numbers differ between companies. A match supplies
// the company's number; a row without one is given a new number.
int TRASVASE::IMPORTASOLOACTIVIDADES() {
    if (!has(kActividades)) return 0;
    JSERVER& activities = T(kActividades);
    // Starting at 1 means that the first activity added to an empty table is number 2.
    double highest = 1;
    for (bool more = activities.GOTOP(); more && !activities.EOF_(); more = activities.SKIP())
        highest = std::max(highest, activities.FIELDGET("NUMERO").asNumber());
    // The activities show no step of their own: they are read under the
    // step before the allocations'.
    return importMatched(
        kActividades, "",
        [&](const TransferRow& row) -> std::optional<double> {
            for (bool a = activities.GOTOP(); a && !activities.EOF_(); a = activities.SKIP()) {
                if (activities.FIELDGET("ETIQUETA").asString() != row.text("ETIQUETA")) continue;
                // One numbered 0 stands for no activity: the row is added.
                const double number = activities.FIELDGET("NUMERO").asNumber();
                return number != 0 ? std::optional<double>(number) : std::nullopt;
            }
            return std::nullopt;
        },
        [&](TransferRow& row) {
            // Raised before use, so added rows never share a number: with 7 as the highest, they
            // become 8, 9 and so on.
            row.set("NUMERO", Value(++highest));
            return highest;
        });
}

int TRASVASE::IMPORTASOLOANALITICA() {
    if (!has(kAnalitica)) return 0;
    // Has to come first: the map below is built from the numbers this call associates with the
    // activity records.
    IMPORTASOLOACTIVIDADES();
    std::map<double, double> activities;
    TransferFile& activityFile = F(kActividades);
    activityFile.eachRecord([&](const TransferRow& activity) {
        activities[activity.number("NUMERO")] = activityFile.associated();
    });
    // Part of the step before: it shows no text of its own.
    importRows({.table = kAnalitica,
                .text = {},
                .reKeyings = {{"NUMERO", static_cast<int>(NTABLA)}},
                .amounts = {"IMPORTE"}},
               [&](TransferRow& allocation) {
                   // An allocation whose activity is not in the file, such as 0 for none, keeps
                   // its number.
                   const auto mapped = activities.find(allocation.number("ACTIVIDAD"));
                   if (mapped != activities.end())
                       allocation.set("ACTIVIDAD", Value(mapped->second));
               });
    return 0;
}

// Each link has two numbers to translate: NUMERO, the reference type, and TPNUMERO, the document
// or account holder it hangs on.
int TRASVASE::IMPORTASOLOREFAPUNTES() {
    if (!has(kReferenciasAsignadas)) return 0;
    TransferFile& file = F(kReferenciasAsignadas);
    return importRows(
        {.table = kReferenciasAsignadas, .text = core::TRADUCE_("Importando referencias (paso 2)")},
        [&](TransferRow& link) {
            const std::string kind = link.text("TIPO");
            // Worked out from the file's own NUMERO, so it must be read before that field is
            // overwritten below.
            const double type = reKeyKind(kTiposReferencia, kind, link.number("NUMERO"));
            // TIPO tells which table TPNUMERO refers to, and so whose renumbering applies: "R"
            // uses that of kRecibidas, while a kind outside these four uses that of the table
            // being transferred.
            const int owner = kind == "E"   ? kEmitidas
                              : kind == "R" ? kRecibidas
                              : kind == "C" ? kClientes
                              : kind == "P" ? kProveedores
                                            : static_cast<int>(NTABLA);
            link.set("NUMERO", Value(type));
            link.set("TPNUMERO", Value(IMPORTAMIRANUMERO(owner, link["TPNUMERO"])));
            file.associate(type);
        });
}

}  // namespace vyr::exchange
