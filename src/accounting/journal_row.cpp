/*
 * Works out what a journal row shows beyond its own fields, starting from its TIPO, NUMERO, MULTI
 * and CUENTA. The first character of TIPO selects the company table where NUMERO is looked up, for
 * the kind text, printed number, source document and its notes. Line text, reference and notes
 * come from the journal's text rows, trying the row of the line itself before falling back to the
 * entry. These lookups move the cursor of the table they search; some put it back and others leave
 * it on the row found, so callers should not count on the position of `texts` or of a document
 * table.
 */
#include "accounting/journal_row.h"

#include <string_view>

#include "accounting/document_numbering.h"
#include "accounting/journal_codes.h"
#include "accounting/journal_texts.h"
#include "common/text_routines.h"
#include "data/company_tables.h"
#include "data/fextras.h"
#include "data/ffacturas.h"
#include "data/ftesoreria.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

namespace {

// An empty TIPO becomes a blank, which matches none of the document kinds and so takes the default
// branch of the switches below.
char kindOf(data::FDIARIO& journal) {
    const std::string kind = journal.TIPO();
    return kind.empty() ? ' ' : kind[0];
}

// The key of the entry's text rows whatever their account.
std::string entryPrefix(data::FDIARIO& journal) {
    return textKey(journal.TIPO(), journal.NUMERO(), journal.MULTI(), "");
}

// Switches `table` to order 1 and back to the record it stood on once the
// caller is done (the order stays 1).
template <class Table>
class OnFirstOrder {
public:
    // The record number is noted before the order changes, so the destructor can return to it on
    // every way out of the caller, including a failed SEEK. A return value is built before the
    // destructor runs, so it is still read from the document found.
    explicit OnFirstOrder(Table& table) : table_(table), record_(table.RECNO()) {
        table_.PONORDEN(data::orders::documentos_diario::kNumero);
    }
    ~OnFirstOrder() { table_.GOTO(record_); }
    OnFirstOrder(const OnFirstOrder&) = delete;
    OnFirstOrder& operator=(const OnFirstOrder&) = delete;

private:
    Table& table_;
    std::uint32_t record_;
};

// `registered` names the table's registration date getter, whose value is handed to numbering()
// with the row. Extra movements pass none, and an empty date goes in its place.
template <class Table>
std::string printedNumber(int registryNumber, double number,
                          std::string (*print)(const settings::RPARAMETROS&,
                                               const settings::DocumentoNumerado&),
                          runtime::Date (Table::*registered)() = nullptr) {
    auto& table = data::companyTable<Table>(registryNumber);
    OnFirstOrder<Table> keep(table);
    if (!table.SEEK(runtime::Value(number))) return {};
    return print(settings::companySettings(),
                 numbering(table, registered ? (table.*registered)() : runtime::Date()));
}

// On success the table stays on the document found. documentOfRow relies on this to read the bank
// without a second search.
template <class Table>
std::uint32_t documentRecord(int registryNumber, double number) {
    auto& table =
        data::companyTable<Table>(registryNumber, data::orders::documentos_diario::kNumero);
    return table.SEEK(runtime::Value(number)) ? table.RECNO() : 0;
}

// Leaves the table in the number order and on the row sought; unlike printedNumber, it does not go
// back to the former record.
template <class Table>
std::string documentNotes(int registryNumber, double number) {
    auto& table =
        data::companyTable<Table>(registryNumber, data::orders::documentos_diario::kNumero);
    return table.SEEK(runtime::Value(number)) ? common::PRIMERALINEA(table.NOTAS()) : std::string();
}

}  // namespace

std::string BTIPO(data::FDIARIO& journal) {
    switch (kindOf(journal)) {
        case kEmitida:
            return "Emi";
        case kRecibida:
            return "Rec";
        case kExtra:
            return "Ext";
        case kMovBanco: {
            auto& movements = data::companyTable<data::FMOVBANCOS>(data::kMovBancos);
            data::MARCAPOSICION keep(&movements);
            movements.PONORDEN(data::orders::mov_bancos::kNumero);
            // This value stands when the movement is not found. Otherwise bank 3 gives "B3", while
            // the two pseudo-banks replace the text altogether.
            std::string text = "B";
            if (movements.SEEK(runtime::Value(journal.NUMERO()))) {
                const int bank = static_cast<int>(movements.BANCO());
                if (bank == kBancoCompensacion)
                    text = "Com";
                else if (bank == kBancoRemesas)
                    text = "Rem";
                else
                    text += std::to_string(bank);
            }
            // Must come after the bank has been read, since it takes the table off the movement
            // just found.
            keep.RECUPERA();
            return text;
        }
        default:
            return journal.TIPO();
    }
}

RowDocument documentOfRow(data::FDIARIO& journal) {
    using Kind = RowDocument::Kind;
    const double number = journal.NUMERO();
    switch (kindOf(journal)) {
        case kEmitida:
            return {Kind::Emitida, documentRecord<data::FEMITIDAS>(data::kEmitidas, number)};
        case kRecibida:
            return {Kind::Recibida, documentRecord<data::FRECIBIDAS>(data::kRecibidas, number)};
        case kExtra:
            return {Kind::Extra, documentRecord<data::FEXTRAS>(data::kExtras, number)};
        default:
            break;
    }
    // Reached by bank movements and by unknown kinds alike. An unknown kind can therefore come
    // back with a record, but always with bank 0, because the next test returns before BANCO is
    // read.
    const std::uint32_t record = documentRecord<data::FMOVBANCOS>(data::kMovBancos, number);
    if (!record || kindOf(journal) != kMovBanco) return {Kind::BankMovement, record};
    // Reads the current row of the table, which the search above has just left on this movement;
    // nothing may move that table in between.
    const double bank = data::companyTable<data::FMOVBANCOS>(data::kMovBancos).BANCO();
    if (bank == kBancoRemesas) return {Kind::Remittance, record};
    return {Kind::BankMovement, record, bank};
}

std::string CNUMERO(data::FDIARIO& journal) {
    const double number = journal.NUMERO();
    switch (kindOf(journal)) {
        case kEmitida:
            return printedNumber<data::FEMITIDAS>(data::kEmitidas, number, settings::PLANTEMI,
                                                  &data::FEMITIDAS::FREGISTRO);
        case kRecibida:
            return printedNumber<data::FRECIBIDAS>(data::kRecibidas, number, settings::PLANTREC,
                                                   &data::FRECIBIDAS::REGFECHA);
        case kExtra:
            return printedNumber<data::FEXTRAS>(data::kExtras, number, settings::PLANTEXTRA);
        case kMovBanco: {
            // Tested before the table is touched, so with the setting off the movements are not
            // searched at all.
            if (!settings::programSettings().SINUMMOVBAN) return {};
            auto& movements = data::companyTable<data::FMOVBANCOS>(data::kMovBancos);
            OnFirstOrder<data::FMOVBANCOS> keep(movements);
            if (!movements.SEEK(runtime::Value(number))) return {};
            const int bank = static_cast<int>(movements.BANCO());
            // Pseudo-banks have negative numbers and a movement without a bank has 0; neither gets
            // a printed number.
            if (bank <= 0) return {};
            return settings::PLANTMOVBAN(settings::companySettings(),
                                         numbering(movements, {}, bank));
        }
        default:
            return {};
    }
}

// A text row that exists but holds only blanks does not stop the search: rtrim leaves it empty and
// the next source is tried. For a line with a blank TEXTO in an entry whose text row says "Rent",
// the answer is "Rent".
std::string TEXTOMAYOR(data::FDIARIO& journal, data::FDIARIOTXT& texts) {
    if (seekTextRow(texts, lineTextKey(journal))) {
        std::string text(runtime::rtrim(texts.TEXTO()));
        if (!text.empty()) return text;
    }
    if (seekTextRow(texts, entryTextKey(journal))) {
        std::string text(runtime::rtrim(texts.TEXTO()));
        if (!text.empty()) return text;
    }
    return std::string(runtime::rtrim(DIARIOTEXTO(journal.TIPO(), journal.NUMERO())));
}

std::string DOCUMAYOR(data::FDIARIO& journal, data::FDIARIOTXT& texts) {
    if (seekTextRow(texts, lineTextKey(journal))) {
        std::string reference(runtime::rtrim(texts.DOCU()));
        if (!reference.empty()) return reference;
    }
    // Searches by the key without account, so another line's text row can supply the reference
    // when the entry has no row of its own. What is found here is final, even when blank.
    if (seekTextRow(texts, entryPrefix(journal))) return std::string(runtime::rtrim(texts.DOCU()));
    return {};
}

std::string NOTAS(data::FDIARIO& journal, data::FDIARIOTXT& texts) {
    // The second search runs only if the first fails, so `texts` stands on whichever row was found
    // when NOTAS is read. Existence decides here, not content: a line row with empty notes hides
    // those of the entry.
    if (seekTextRow(texts, lineTextKey(journal)) || seekTextRow(texts, entryPrefix(journal)))
        return common::PRIMERALINEA(texts.NOTAS());
    return {};
}

std::string NOTASORI(data::FDIARIO& journal) {
    const double number = journal.NUMERO();
    switch (kindOf(journal)) {
        case kEmitida:
            return documentNotes<data::FEMITIDAS>(data::kEmitidas, number);
        case kRecibida:
            return documentNotes<data::FRECIBIDAS>(data::kRecibidas, number);
        case kExtra:
            return documentNotes<data::FEXTRAS>(data::kExtras, number);
        case kMovBanco:
            return documentNotes<data::FMOVBANCOS>(data::kMovBancos, number);
        default:
            return {};
    }
}

void GUARDAASIENTOFIJO(data::FDIARIO& journal, data::FDIARIOTXT& texts, double number) {
    // Uses the same key as LEEASIENTOFIJO, so the number is written to the row that function will
    // read. Saving again overwrites it there instead of adding a second row.
    if (!seekTextRow(texts, entryPrefix(journal))) {
        // When no row can be added nothing is written and the caller is not told. After a
        // successful append the new row is current, so the assignments below fill it.
        if (!texts.APPEND()) return;
        texts.TIPO(journal.TIPO());
        texts.NUMERO(journal.NUMERO());
        texts.MULTI(journal.MULTI());
    }
    texts.FECHA(journal.FECHA());
    texts.ASIENTO(number);
}

double LEEASIENTOFIJO(data::FDIARIO& journal, data::FDIARIOTXT& texts) {
    // A stored 0 and a missing text row give the same answer, so 0 has to be read as no number
    // fixed by hand.
    return seekTextRow(texts, entryPrefix(journal)) ? texts.ASIENTO() : 0.0;
}

}  // namespace vyr::accounting
