#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/number_lists.h"
#include "data/jserver.h"
#include "data/save_mark.h"
#include "exchange/transfer_file.h"
#include "platform/window_handle.h"
#include "runtime/value.h"

namespace vyr::accounting {
class REGENERAASIENTOS;
}

namespace vyr::data {
class BASESERVIDORES;
}

namespace vyr::exchange {

// TRASVASE: the transfer of the records a list window shows, with every
// record of other tables they refer to, from one company of the data root
// to another. EXPORTA (in the source company) writes one transfer file per
// table involved into "exp/" and a currency marker; IMPORTA (in the target
// company) reads them back, matches the masters the target already has,
// adds the rest under numbers free in the target, re-keys every reference
// between the records, converts amounts between pesetas and euros and posts
// the imported documents.
//
// An object lives for one menu command. The import is a bulk writer: it
// checks every transfer file before its first write, holds the company write
// lock for its whole run, and is one save (data::SaveMark) so that the
// company ends with the whole transfer or none of it, a failed run taken
// back at once and a killed one at the next run or start. The wait windows
// of the export and the import have no cancel button.
class TRASVASE {
public:
    TRASVASE(platform::WindowHandle owner, int table, std::string name);
    ~TRASVASE();
    TRASVASE(const TRASVASE&) = delete;
    TRASVASE& operator=(const TRASVASE&) = delete;

    // Exports the records the main table yields from its top to its end (the
    // list's order, scope and filter), with their dependants; shows
    // "Se han exportado %1 %2". Refused, with a message, while another run
    // holds the transfer files of the prefix.
    TRASVASE& EXPORTA();
    // Imports the transfer files of the main table's prefix into the open
    // company; true when the import ran and was kept.
    bool IMPORTA();
    // Closes every open transfer file and deletes the index files this run
    // made (those of other runs are theirs).
    void CERRAR();
    std::string DAMEBASE() const;
    std::vector<int> DAMELISTAFICHEROS() const;

    std::uint32_t NTABLA;
    platform::WindowHandle OPADRE;
    std::string CNOMBRE;
    // The company tables taken so far, each held in the registry that gave
    // it until the object goes, so that no reading in between closes one.
    std::vector<data::JSERVER*> ATABLAS;
    data::BASESERVIDORES* heldIn_ = nullptr;
    std::vector<std::unique_ptr<TransferFile>> AFICHEROS;
    bool LCONVERTIR = false;
    std::unique_ptr<common::LISTANUMEROS> OCONTABILIZAR;
    std::string CEMPRESAORIGEN;

private:
    // The engine.
    void EXPORTACREAFICHEROS();
    void EXPORTACREAUNFICHERO(int table, const std::string& prefix);
    void EXPORTAFICHMONEDA(const std::string& prefix);
    bool IMPORTAABREFICHEROS();
    void IMPORTAABREUNFICHERO(int table, const std::string& prefix);
    bool IMPORTAFICHMONEDA(const std::string& prefix);
    double IMPORTACONVIERTE(double amount) const;
    // IMPORTACONVIERTE rounded to the cent.
    double convertToCents(double amount) const;
    // What converting the amounts of a document one by one lost against
    // converting their sum (`sourceSum`), given the sum of the converted
    // ones: the document's last amount takes it, so that it adds up (and
    // balances) as the source did. 0 without a conversion.
    double roundingLoss(double sourceSum, double convertedSum) const;
    double IMPORTAMIRANUMERO(int table, const runtime::Value& oldKey);
    void IMPORTAARRAY2DBF(data::JSERVER& table, const TransferRow& row);
    void IMPORTACONTABILIZA();
    // What the transfer does for a table a list window transfers: the export
    // of one record with its dependants (none: exported otherwise), the
    // import of the files, and the posting of an imported document (none:
    // nothing posted).
    struct MainTable {
        int table;
        void (TRASVASE::*exportOne)();
        int (TRASVASE::*importAll)();
        void (accounting::REGENERAASIENTOS::*post)();
    };
    // The row of `table`; nullptr for one the transfer has none for.
    static const MainTable* mainTable(int table);
    bool exportRecord();
    int importDriver();
    void runImport();
    std::string importSummary() const;
    std::string checkBeforeWriting();

    // The company table and the transfer file of a registry number.
    data::JSERVER& T(int table);
    TransferFile& F(int table);
    bool has(int table) const;
    // Appends a row to a company table; answers its record number.
    std::uint32_t appendTo(int table, const TransferRow& row);
    // A step of the import: its text and the total of its wait window.
    void step(const std::string& text, std::int64_t total);
    // One more record of the step: the position shown.
    void advance(std::int64_t position);
    // Walks the transfer file of `table` as one step of the import shown
    // as `text`, the wait window advancing before each row is handed to
    // `each`; with no text, as
    // part of the step before, which it does not advance. Answers the rows
    // read.
    int eachRow(int table, const std::string& text,
                const std::function<void(TransferRow& row)>& each);
    // A field of a transferred row that names a record of another table by
    // the source's number: it takes that record's number in the target, as
    // the other table's transfer file associates it (0 when it lacks one).
    struct ReKeying {
        const char* field;
        int table;
        // Only a number above 0 names a record; the others stay.
        bool whenPositive = false;
    };
    // How the rows of a transfer file become records of the company table
    // of the same number: the key field numbered on from the table's last
    // (the new number associated with the row), the fields re-keyed, the
    // amounts converted between currencies (rounded to the cent, or as they
    // come), and whether each record added is posted.
    struct RowImport {
        int table;
        std::string text;
        const char* numbered = nullptr;
        std::vector<ReKeying> reKeyings{};
        std::vector<const char*> centAmounts{};
        std::vector<const char*> amounts{};
        bool posted = false;
    };
    // One step of the import by `rows`: each row takes its rules, then the
    // table's own (`more`), and is appended. Answers the rows read.
    int importRows(const RowImport& rows, const std::function<void(TransferRow& row)>& more = {});
    // One step of the import of a master the target may hold already:
    // `match` answers the number of the target's record that stands for the
    // row, if any, the row then found there; otherwise `add` readies the
    // row, answering its number in the target, and it is appended. Either
    // number is associated with the row. Answers the records added.
    int importMatched(int table, const std::string& text,
                      const std::function<std::optional<double>(const TransferRow& row)>& match,
                      const std::function<double(TransferRow& row)>& add);
    // The rows of one document in a transfer file, converted together: the
    // sums of their amounts as they came and as converted, so that the last
    // row can take what rounding each amount lost (see roundingLoss).
    struct RowGroup {
        std::vector<TransferRow> rows{};
        double sourceSum = 0;
        double convertedSum = 0;
    };
    // Walks the transfer file of `table` as eachRow does, gathering the
    // rows that follow one another with the same key (`keyOf`, read before
    // `each` prepares the row) into a group; each group goes to `flush` with
    // the loss its last row takes.
    int eachGroup(int table, const std::string& text,
                  const std::function<std::string(const TransferRow& row)>& keyOf,
                  const std::function<void(TransferRow& row, RowGroup& group)>& each,
                  const std::function<void(RowGroup& group, double loss)>& flush);
    // Converts amount `field` of a row of `group` to the cent, adding it to
    // the group's sums.
    void convertInGroup(TransferRow& row, const char* field, RowGroup& group) const;
    // Adds the rounding loss of a group to amount `field` of `row`.
    static void takeLoss(TransferRow& row, const char* field, double loss);
    // Whether the master of `table` known by `key` was met before in this
    // export (it is then in its transfer file, or the company lacks it);
    // records it otherwise.
    bool exportedBefore(int table, const std::string& key);
    // Re-keys a kind-numbered master through its transfer file.
    double reKeyKind(int table, const std::string& kind, double number);

    // Masters: accounts, banks, parties, VAT, operation and due-date types,
    // references.
    void EXPORTAUNBANCO();
    void EXPORTAUNCLIENTE();
    void EXPORTAUNPROVEEDOR();
    void exportParty(int table, const char* operationKind, const char* vatKind,
                     const char* referenceKind);
    // Exports the customer (table 2) or supplier (13) of a number that a
    // record names, unless it went before in this export; a number below 1
    // names nobody.
    void exportPartyNumbered(int table, double number);
    void EXPORTAUNACUENTA(const std::string& code);
    // Exports the bank numbered `number` that an account or a due date
    // names, once, with its account; a number below 1 names none.
    void exportBankNumbered(double number);
    void EXPORTAUNIVA(std::string kind, double number);
    void EXPORTAUNAOPERACION(const std::string& kind, double number);
    void EXPORTAUNTIPOVTO(double number);
    void EXPORTAREFERENCIAS(const std::string& kind, double number);
    int IMPORTABANCOS();
    // Matches the transferred banks to the target's by account, adds the
    // rest and writes each one's target number; once per run (the
    // accounts' step runs it first). Answers the banks added.
    int importBanks();
    int IMPORTACLIENTES();
    int IMPORTAPROVEEDORES();
    int IMPORTACUENTAS();
    int IMPORTASOLOIVA();
    int IMPORTASOLOOPERACIONES();
    int IMPORTASOLOCLIENTES();
    int IMPORTASOLOPROVEEDORES();
    int importParties(int table, const std::string& text, const char* vatKind,
                      const char* operationKind);
    int IMPORTASOLOTIPOVTOS();
    int IMPORTASOLOREFERENCIAS();
    int importKindTypes(int table, const std::string& text,
                        const std::vector<std::string>& compared);

    // Invoices and investment goods.
    void EXPORTAUNAEMITIDA();
    void EXPORTAUNARECIBIDA();
    // What an invoice of `table` (of `kind` "E" or "R") takes with it
    // besides its party: the party's account, its operation type and account,
    // its VAT lines, due dates, references, adjustments, analytic allocations
    // and the documents that name it.
    void exportInvoiceRows(int table, const char* kind, const std::string& partyAccount,
                           const TransferRow& invoice);
    void EXPORTAERIVA(const std::string& kind, double number);
    void EXPORTAVENCIMIENTOS(const std::string& kind, double number);
    void EXPORTAAJUSTES(const std::string& kind, double number);
    void EXPORTAUNLBI();
    int IMPORTAEMITIDAS();
    int IMPORTARECIBIDAS();
    int IMPORTALBI();
    int IMPORTASOLOEMITIDAS();
    int IMPORTASOLORECIBIDAS();
    int importInvoices(int table, const std::string& text);
    void refigureParties(int table);
    int IMPORTASOLOERIVA();
    int IMPORTASOLOVENCIMIENTOS();
    int IMPORTASOLOAJUSTES();
    int IMPORTASOLOLBI();

    // Extra movements, bank movements and payments.
    void EXPORTAUNEXTRA();
    void EXPORTAUNMOVBANCOS();
    int IMPORTAEXTRAS();
    int IMPORTAMOVBANCOS();
    int IMPORTASOLOEXTRAS();
    int IMPORTASOLOEXAPUNTES();
    int IMPORTASOLOMOVBANCOS();
    int IMPORTASOLOPAGOS(double bank);

    // Rows that hang on documents: journal texts, additional information,
    // analytic allocations, reference lines.
    void EXPORTADIARIOTXT(const std::string& kind, double number);
    void IMPORTADIARIOTXT();
    void EXPORTAIA(const std::string& kind, double number);
    void IMPORTAIA();
    void EXPORTAANALITICA(const std::string& kind, double number);
    void EXPORTAUNAACTIVIDAD(double number);
    int IMPORTASOLOACTIVIDADES();
    int IMPORTASOLOANALITICA();
    int IMPORTASOLOREFAPUNTES();

    // Items and families.
    void EXPORTAUNARTICULO();
    void EXPORTAUNAFAMILIA(double number);
    void EXPORTAUNAFAMILIAC(double number);
    void EXPORTAUNARTICULOC(double number);
    int IMPORTAARTICULOS();
    struct FamilyMapEntry {
        TransferRow row;
        double target = 0;
    };
    std::vector<FamilyMapEntry> IMPORTASOLOFAMILIAS();
    double IMPORTASOLOFAMILIASBUSCAEMP(std::size_t position,
                                       const std::vector<TransferRow>& transferred,
                                       const std::vector<TransferRow>& target,
                                       std::vector<std::size_t>& path);
    int IMPORTASOLOARTICULOS(const std::vector<FamilyMapEntry>& map);
    int IMPORTASOLOARTICULOSC();

    // Commercial documents.
    void exportDocument();
    void EXPORTAAPUNTES(const std::string& kind, double number);
    int importDocuments();
    int importDocumentStep(const std::string& text);
    int IMPORTASOLOAPUNTES(int table);

    // Links between documents (the invoice of a delivery note, the order of
    // a received note). A document is known across companies by its series,
    // visible numbers, date and party account; these are its keys in the
    // source's transfer files and in the target's tables.
    std::string sourceIdentity(int document, const TransferRow& row);
    std::string targetIdentity(int document, const TransferRow& row);
    // Exports the documents that `row` of table `holder` names.
    void exportLinkedDocuments(int holder, const TransferRow& row);
    // Exports the documents that name document `number` of table `named`.
    void exportLinkingDocuments(int named, double number);
    // Exports the current document of `table`, numbered `number`, as a
    // lookup row, once, with its party.
    void exportLookupDocument(int table, double number);
    // Exports the "F_albRep" link rows of document `number` of table `main`
    // (as holder or as origin) with the document at their other end.
    void exportLinkRows(int main, double number);
    // What of the main table's documents cannot be linked in the target: a
    // delivery note invoiced in parts. "" when all can.
    std::string unlinkableDocument();
    // Finds, for the lookup rows of the documents the main table's
    // documents are linked to, their numbers in the target (0 when the
    // target lacks them yet).
    void findLinkedDocuments();
    // Writes the "F_albRep" links of the imported documents whose other end
    // the target holds (arrived before, or in this run); answers how many.
    int importLinkRows();
    // Re-keys the links of a document of the main table being imported.
    void reKeyLinks(TransferRow& document);
    // Links the target's documents that named the imported ones in the
    // source; refuses (throws) one the target has linked elsewhere.
    int linkWaitingDocuments();

    // The journal.
    int EXPORTAUNASIENTO();
    int IMPORTADIARIO();

    int imported_ = 0;  // the main table's records the import added
    std::map<int, std::set<std::string>> exported_;
    data::SaveMark* save_ = nullptr;  // the import's, while it runs
    std::vector<std::string> indexFiles_;
    std::vector<runtime::Array> labels_;  // of EXPORTAIA, per document
    bool termsImported_ = false;
    bool banksImported_ = false;
};

// What the transfer needs of subsystems above it, installed with it.
struct TransferHooks {
    // The depreciation-table memo of an investment good as it travels: the
    // rows posted through extra movements of the source turned into manual
    // rows of the amounts posted on `chargeAccount`.
    std::function<std::string(const std::string& memo, const std::string& chargeAccount)>
        fixedSchedule;
};
TransferHooks& transferHooks();

// The transfer as the list windows start it (the seam of the accounting
// subsystem): installs TRASVASE's EXPORTA and IMPORTA.
void installInterCompanyTransfer();

// At the company's opening, settles the mark an earlier version's import
// left ("Trasvase.marca", see settleOldTransferMark) and tells the user. A
// stopped import of this program is a save, taken back with every other
// one by data::RECUPERAGRABACIONES.
void RECUPERATRASVASE();

}  // namespace vyr::exchange
