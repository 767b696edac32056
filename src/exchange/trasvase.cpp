/*
 * Moves records between companies through a set of transfer files: EXPORTA writes the set from one
 * company and IMPORTA reads it into another, both under a lock on the set's prefix. The main table
 * decides which export, import and posting routines run. During an import, file rows are
 * associated with the numbers their records get in the target, and IMPORTAMIRANUMERO turns old
 * keys into new ones through them, so a table must be imported before those that refer to it. The
 * rows are written under one save, committed only if runImport ends without error.
 */
#include "exchange/trasvase.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "accounting/document_posting.h"
#include "accounting/inter_company_transfer.h"
#include "common/bulk_write_guard.h"
#include "common/data_guards.h"
#include "common/number_signs.h"
#include "common/table_batches.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_context.h"
#include "data/marcaposicion.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "exchange/transfer_file_set.h"
#include "exchange/transfer_lock.h"
#include "exchange/transfer_mark.h"
#include "exchange/transfer_texts.h"
#include "invoicing/additional_information.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "runtime/error.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::exchange {

namespace fs = std::filesystem;
using runtime::Value;
using namespace data;

namespace {

std::string takenBackText() {
    return core::TRADUCE_("Se ha deshecho un trasvase entre empresas que no terminó");
}

// The order a table is given for its lookups: none (left as it is), a tag
// by name, a tag by number, or a tag by number placed as PONORDEN places it.
struct Order {
    enum class How { Keep, Named, Numbered, Placed };
    How how = How::Keep;
    const char* name = nullptr;
    int number = 0;

    static constexpr Order named(const char* tag) { return {How::Named, tag, 0}; }
    static constexpr Order numbered(int tag) { return {How::Numbered, nullptr, tag}; }
    static constexpr Order placed(int tag) { return {How::Placed, nullptr, tag}; }

    // Keep leaves the table in the order it already has, which is also what a default Order does.
    void apply(JSERVER& table) const {
        switch (how) {
            case How::Named:
                table.SETORDER(name);
                break;
            case How::Numbered:
                table.SETORDER(number);
                break;
            case How::Placed:
                table.PONORDEN(number);
                break;
            case How::Keep:
                break;
        }
    }
};

// The orders a table other than the main one is given for the lookups of
// an export and of an import.
struct LookupOrders {
    int table;
    Order exported;
    Order imported;
};

constexpr Order kByNumber = Order::named("NUMERO");

// The columns are the table, its order for an export and its order for an import. An empty {}
// keeps the current order, as does a table without a row here.
constexpr LookupOrders kLookupOrders[] = {
    {kClientes, kByNumber, kByNumber},
    {kProveedores, kByNumber, kByNumber},
    {kTiposIva, kByNumber, kByNumber},
    {kTiposOperacion, kByNumber, kByNumber},
    {kArticulos, kByNumber, kByNumber},
    {kPagos, kByNumber, {}},
    {kTiposReferencia, kByNumber, Order::numbered(orders::tipos_referencia::kTexto)},
    {kTiposVencimiento, kByNumber, kByNumber},
    {kCuentas, Order::placed(orders::cuentas::kCuenta), Order::numbered(orders::cuentas::kCuenta)},
    {kExapun, Order::numbered(orders::exapun::kExtra), kByNumber},
    {kReferenciasAsignadas, Order::numbered(orders::referencias_asignadas::kTpnumero), {}},
    // The due dates are exported by their kind, but by their own number for
    // bank movements (exportOrder).
    {kVencimientos, Order::numbered(orders::vencimientos::kTipo), kByNumber},
    {kMovBancos, {}, kByNumber},
    {kLineasIva, Order::numbered(orders::lineas_iva::kFactura), {}},
    {kApuntesAlbaranes, Order::numbered(orders::apuntes_documento::kAlbaran), {}},
    {kApuntesPresupuestos, Order::numbered(orders::apuntes_documento::kAlbaran), {}},
    {kDatosInformacion, Order::numbered(orders::datos_informacion::kTnumero), {}},
    {kAnalitica, Order::numbered(orders::analitica::kTnumero), {}},
    {kDiarioTxt, Order::numbered(orders::diario_txt::kNumero), {}},
    {kFamilias, Order::numbered(orders::familias::kNumero), {}},
    {kCaracteristicasFamilias, Order::numbered(orders::caracteristicas_familias::kFamilia), {}},
    {kCaracteristicasArticulos, Order::numbered(orders::caracteristicas_articulos::kArticulo), {}},
};

const LookupOrders* lookupOrders(int table) {
    for (const LookupOrders& orders : kLookupOrders)
        if (orders.table == table) return &orders;
    return nullptr;
}

void exportOrder(JSERVER& table, int number, int mainTable) {
    // A payment refers to its due date by number, so EXPORTAUNMOVBANCOS seeks by number; the
    // table's general export order would not find it.
    if (number == kVencimientos && mainTable == kMovBancos) {
        table.SETORDER(orders::vencimientos::kNumero);
        return;
    }
    if (const LookupOrders* orders = lookupOrders(number)) orders->exported.apply(table);
}

void importOrder(JSERVER& table, int number) {
    // Unlike exportOrder, this is applied to the main table too.
    if (const LookupOrders* orders = lookupOrders(number)) orders->imported.apply(table);
}

}  // namespace

TRASVASE::TRASVASE(platform::WindowHandle owner, int table, std::string name)
    : NTABLA(static_cast<std::uint32_t>(table)), OPADRE(owner), CNOMBRE(std::move(name)) {
    const data::SERVIDORES* registry = data::OSERVIDORES();
    // One slot more than there are tables, so that a table's number is directly its index. Without
    // a registry the usual number of tables gives the size, and T then throws on first use.
    const int slots = (registry ? registry->NUMDBFS() : kTablasRegistro) + 1;
    ATABLAS.assign(static_cast<std::size_t>(slots), nullptr);
    AFICHEROS.resize(static_cast<std::size_t>(slots));
}

TRASVASE::~TRASVASE() {
    // The files are closed before the company tables are let go.
    CERRAR();
    // The registry may have gone or been replaced first (its closing then
    // took the tables with it).
    if (!heldIn_ || heldIn_ != data::OSERVIDORES()) return;
    // A filled slot stands for exactly one HOLD made in T, so each is released once.
    for (std::size_t n = 0; n < ATABLAS.size(); ++n)
        if (ATABLAS[n]) heldIn_->RELEASE(static_cast<int>(n));
}

std::string TRASVASE::DAMEBASE() const { return transferPrefix(static_cast<int>(NTABLA)); }

std::vector<int> TRASVASE::DAMELISTAFICHEROS() const {
    return transferTables(static_cast<int>(NTABLA));
}

data::JSERVER& TRASVASE::T(int table) {
    // Tables are fetched on first use and held until the destructor. If there is no table the slot
    // stays null and the error is thrown before HOLD, so nothing has to be released.
    if (!ATABLAS[static_cast<std::size_t>(table)]) {
        data::SERVIDORES* registry = data::OSERVIDORES();
        ATABLAS[static_cast<std::size_t>(table)] = registry ? registry->N(table) : nullptr;
        if (!ATABLAS[static_cast<std::size_t>(table)])
            throw runtime::Error::argument("TRASVASE", "no company table", {Value(table)});
        // One registry gives every table of a run.
        heldIn_ = registry;
        registry->HOLD(table);
    }
    return *ATABLAS[static_cast<std::size_t>(table)];
}

TransferFile& TRASVASE::F(int table) {
    auto& file = AFICHEROS[static_cast<std::size_t>(table)];
    // Only tables whose file this run has created or opened can be asked for; code that cannot be
    // sure tests has first.
    if (!file) throw runtime::Error::argument("TRASVASE", "no transfer file", {Value(table)});
    return *file;
}

bool TRASVASE::has(int table) const {
    // A number outside the range counts as a table without a file instead of reading past the end.
    return table >= 0 && static_cast<std::size_t>(table) < AFICHEROS.size() &&
           AFICHEROS[static_cast<std::size_t>(table)] != nullptr;
}

void TRASVASE::CERRAR() {
    for (auto& file : AFICHEROS) {
        // The slots are emptied but kept, so a second call, as when the destructor follows a
        // finished run, finds nothing to close.
        if (file) file->close();
        file.reset();
    }
}

// Export.

void TRASVASE::EXPORTACREAUNFICHERO(int table, const std::string& prefix) {
    JSERVER& company = T(table);
    // The main table keeps the order it came with, because EXPORTA walks it in that order.
    if (table != static_cast<int>(NTABLA)) exportOrder(company, table, static_cast<int>(NTABLA));
    auto file = TransferFile::create(transferFilePath(prefix, table), company, table);
    if (const auto tag = exportTag(table)) file->tag(tag->name, tag->expression);
    AFICHEROS[static_cast<std::size_t>(table)] = std::move(file);
}

void TRASVASE::EXPORTAFICHMONEDA(const std::string& prefix) {
    const settings::RPARAMETROS& company = settings::companySettings();
    // The marker is one letter for the currency, "E" for euros or "P" for pesetas, followed by the
    // company's name. IMPORTAFICHMONEDA splits it in the same way and takes a missing marker to
    // mean that nothing was exported.
    const std::string text = (company.ENEUROS ? "E" : "P") + company.EMPRESA;
    const fs::path path = currencyMarkerPath(prefix);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing writes out what is still buffered, so a full disk may show only now; the stream is
    // tested afterwards.
    out.close();
    if (!out)
        throw runtime::Error::fromErrno(runtime::GenCode::Write, "BASE", "TRASVASE", path.string(),
                                        errno);
}

void TRASVASE::EXPORTACREAFICHEROS() {
    const std::string prefix = DAMEBASE();
    std::error_code error;
    fs::create_directories(transferFolder(), error);
    for (int table : DAMELISTAFICHEROS()) EXPORTACREAUNFICHERO(table, prefix);
    EXPORTAFICHMONEDA(prefix);
}

const TRASVASE::MainTable* TRASVASE::mainTable(int table) {
    using Posting = accounting::REGENERAASIENTOS;
    // The columns are the table, the export of its current record, the import of its whole file
    // and the posting of one record. A null posting means that its imported records are not posted
    // from here.
    static const MainTable rows[] = {
        {kBancos, &TRASVASE::EXPORTAUNBANCO, &TRASVASE::IMPORTABANCOS, nullptr},
        {kClientes, &TRASVASE::EXPORTAUNCLIENTE, &TRASVASE::IMPORTACLIENTES, nullptr},
        {kProveedores, &TRASVASE::EXPORTAUNPROVEEDOR, &TRASVASE::IMPORTAPROVEEDORES, nullptr},
        {kEmitidas, &TRASVASE::EXPORTAUNAEMITIDA, &TRASVASE::IMPORTAEMITIDAS, &Posting::UNAEMITIDA},
        {kRecibidas, &TRASVASE::EXPORTAUNARECIBIDA, &TRASVASE::IMPORTARECIBIDAS,
         &Posting::UNARECIBIDA},
        {kBienesInversion, &TRASVASE::EXPORTAUNLBI, &TRASVASE::IMPORTALBI, nullptr},
        {kExtras, &TRASVASE::EXPORTAUNEXTRA, &TRASVASE::IMPORTAEXTRAS, &Posting::UNEXTRA},
        {kMovBancos, &TRASVASE::EXPORTAUNMOVBANCOS, &TRASVASE::IMPORTAMOVBANCOS,
         &Posting::UNMOVBANCO},
        // The journal is exported entry by entry (EXPORTAUNASIENTO).
        {kDiario, nullptr, &TRASVASE::IMPORTADIARIO, nullptr},
        {kArticulos, &TRASVASE::EXPORTAUNARTICULO, &TRASVASE::IMPORTAARTICULOS, nullptr},
        {kAlbaranesEmitidos, &TRASVASE::exportDocument, &TRASVASE::importDocuments, nullptr},
        {kAlbaranesRecibidos, &TRASVASE::exportDocument, &TRASVASE::importDocuments, nullptr},
        {kPresupuestos, &TRASVASE::exportDocument, &TRASVASE::importDocuments, nullptr},
        {kPedidosProveedores, &TRASVASE::exportDocument, &TRASVASE::importDocuments, nullptr},
        {kPedidosClientes, &TRASVASE::exportDocument, &TRASVASE::importDocuments, nullptr},
        {kInventario, &TRASVASE::exportDocument, &TRASVASE::importDocuments, nullptr},
    };
    for (const MainTable& row : rows)
        if (row.table == table) return &row;
    return nullptr;
}

// The main table must stand on the record to export. Returns false, with nothing written, when the
// table has no routine for a single record.
bool TRASVASE::exportRecord() {
    const MainTable* row = mainTable(static_cast<int>(NTABLA));
    if (!row || !row->exportOne) return false;
    (this->*row->exportOne)();
    return true;
}

TRASVASE& TRASVASE::EXPORTA() {
    const std::string prefix = DAMEBASE();
    // A table without a prefix has no transfer set, so there is nothing to do.
    if (prefix.empty()) return *this;
    // The lock lasts until the function returns, so it also covers the removal of a failed set.
    TransferLock lock(prefix);
    if (!lock.held()) {
        core::MUESTRAERROR(core::_1(core::TRADUCE_("Otra copia del programa está usando los "
                                                   "ficheros de trasvase de %1; inténtelo "
                                                   "cuando termine"),
                                    CNOMBRE));
        return *this;
    }
    // The other tables are moved by the lookups, so their positions are marked here and put back
    // on both ways out. The main table is remembered apart, by record number.
    data::MARCAPOSICION positions;
    for (int table : DAMELISTAFICHEROS())
        if (table != static_cast<int>(NTABLA)) positions.MARCA(&T(table));
    JSERVER& main = T(static_cast<int>(NTABLA));
    const std::uint32_t remembered = main.RECNO();
    std::int64_t count = 0;
    try {
        EXPORTACREAFICHEROS();
        core::MENSESPERA(core::_1(core::TRADUCE_("Exportando %1"), CNOMBRE), false,
                         static_cast<std::int64_t>(main.ORDERKEYCOUNT()));
        for (bool more = main.GOTOP(); more && !main.EOF_(); more = main.SKIP()) {
            core::MENSESPERAPOSICION(++count);
            if (NTABLA == kDiario) {
                // The journal goes by whole entries: the number returned is added to the one
                // already counted, and the steps for the other tables are passed over.
                count += EXPORTAUNASIENTO();
                continue;
            }
            exportRecord();
            // Only documents have the rows that hang on their number.
            if (carriesAdditionalInformation(static_cast<int>(NTABLA)))
                EXPORTAIA(invoicing::CTIPOINFOADICIONAL(static_cast<int>(NTABLA)),
                          main.FIELDGET("NUMERO").asNumber());
            if (carriesJournalTexts(static_cast<int>(NTABLA)))
                EXPORTADIARIOTXT(journalKind(static_cast<int>(NTABLA)),
                                 main.FIELDGET("NUMERO").asNumber());
        }
    } catch (const runtime::Error& e) {
        // The files are closed before they are deleted, since Windows does not delete files held
        // open in the usual way. The whole set goes, so that a half-written export cannot be
        // imported.
        CERRAR();
        removeTransferSet(prefix, DAMELISTAFICHEROS());
        core::FINMENSESPERA();
        positions.RECUPERA();
        if (remembered) main.GOTO(remembered);
        core::MUESTRAERROR(e.description() + "\r\n" +
                           core::TRADUCE_("No se ha hecho la exportación"));
        return *this;
    }
    // A record number of 0 means that there was no position to go back to.
    if (remembered)
        main.GOTO(remembered);
    else
        main.GOTOP();
    positions.RECUPERA();
    CERRAR();
    core::FINMENSESPERA();
    core::MENSAJE(
        core::_2(core::TRADUCE_("Se han exportado %1 %2"), std::to_string(count), CNOMBRE));
    return *this;
}

// Import.

bool TRASVASE::IMPORTAFICHMONEDA(const std::string& prefix) {
    std::ifstream in(currencyMarkerPath(prefix), std::ios::binary);
    // No marker means no earlier export, an ordinary case that the caller reports; a marker that
    // cannot be read is thrown as an error instead.
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    const std::string marker = text.str();
    if (marker.empty() || (marker[0] != 'E' && marker[0] != 'P'))
        throw TransferFileError(core::_1(
            core::TRADUCE_("El fichero %1 no es una marca de exportación: haga de nuevo la "
                           "exportación"),
            platform::storedPath(currencyMarkerPath(prefix))));
    const bool euros = marker[0] == 'E';
    // Amounts are converted only when the two companies differ: "PDEMO" read in a euro company
    // sets LCONVERTIR and leaves "DEMO" as the company of origin.
    LCONVERTIR = euros != settings::companySettings().ENEUROS;
    CEMPRESAORIGEN = marker.substr(1);
    return true;
}

void TRASVASE::IMPORTAABREUNFICHERO(int table, const std::string& prefix) {
    JSERVER& company = T(table);
    auto file = TransferFile::open(transferFilePath(prefix, table), company, table);
    if (const auto tag = importTag(table)) file->tag(tag->name, tag->expression);
    AFICHEROS[static_cast<std::size_t>(table)] = std::move(file);
}

bool TRASVASE::IMPORTAABREFICHEROS() {
    const std::string prefix = DAMEBASE();
    // The marker is read before any file is opened, so LCONVERTIR is settled before the first row
    // is handled.
    if (!IMPORTAFICHMONEDA(prefix)) {
        core::MUESTRAERROR(core::TRADUCE_("No se ha hecho una exportación previa en otra empresa"));
        return false;
    }
    for (int table : DAMELISTAFICHEROS()) IMPORTAABREUNFICHERO(table, prefix);
    return true;
}

double TRASVASE::IMPORTACONVIERTE(double amount) const {
    // The target's currency alone gives the direction: a euro company receives pesetas and the
    // other way round. The amount is converted without looking at LCONVERTIR, so callers test that
    // first.
    return settings::companySettings().ENEUROS ? common::PTSEURO(amount) : common::EUROPTS(amount);
}

double TRASVASE::convertToCents(double amount) const {
    return runtime::roundHalfAway(IMPORTACONVIERTE(amount), 2);
}

// The difference between converting a total and adding up its converted parts. At 166.386, two
// lines of 500 pesetas become 3.01 each, or 6.02, while their total of 1000 becomes 6.01: the loss
// is -0.01. Differences up to 0.001 are binary noise and count as none.
double TRASVASE::roundingLoss(double sourceSum, double convertedSum) const {
    if (!LCONVERTIR) return 0;
    const double loss = convertToCents(sourceSum) - convertedSum;
    return std::fabs(loss) > 0.001 ? loss : 0;
}

double TRASVASE::IMPORTAMIRANUMERO(int table, const Value& oldKey) {
    // Gives 0 when the set has no such file or the old key is not in it, so the field that pointed
    // there ends up pointing to nothing. The number found is the one an earlier import step
    // associated with the row.
    if (!has(table)) return 0;
    TransferFile& file = F(table);
    if (!file.table().SEEK(oldKey)) return 0;
    return file.associated();
}

void TRASVASE::IMPORTAARRAY2DBF(JSERVER& table, const TransferRow& row) { row.writeInto(table); }

std::uint32_t TRASVASE::appendTo(int table, const TransferRow& row) {
    JSERVER& company = T(table);
    // The error leaves runImport before the commit, so one failed append gives up the whole
    // import.
    if (!company.APPEND())
        throw runtime::Error::of(runtime::GenCode::Write, "BASE", "TRASVASE",
                                 core::TRADUCE_("No se puede añadir un registro"), company.NAME());
    IMPORTAARRAY2DBF(company, row);
    return company.RECNO();
}

double TRASVASE::reKeyKind(int table, const std::string& kind, double number) {
    // Zero stands for no reference. Otherwise the key is the kind followed by the number padded to
    // three places, so kind "X" and number 7 look for "X  7".
    if (number == 0) return 0;
    return IMPORTAMIRANUMERO(table, Value(kind + runtime::str(number, 3, 0)));
}

void TRASVASE::step(const std::string& text, std::int64_t total) {
    core::MENSESPERATEXTO(text);
    core::MENSESPERATOTAL(total);
}

void TRASVASE::advance(std::int64_t position) { core::MENSESPERAPOSICION(position); }

void TRASVASE::IMPORTACONTABILIZA() {
    // Runs that gather no records for posting have no list and end here.
    if (!OCONTABILIZAR) return;
    const std::uint32_t total = OCONTABILIZAR->ELEMENTOS();
    step(core::TRADUCE_("Contabilizando"), total);
    accounting::REGENERAASIENTOS posting;
    JSERVER& main = T(static_cast<int>(NTABLA));
    const MainTable* row = mainTable(static_cast<int>(NTABLA));
    for (std::uint32_t i = 1; i <= total; ++i) {
        // The posting routines take no argument and work on the current record, so the main table
        // has to be moved first.
        main.GOTO(static_cast<std::uint32_t>(OCONTABILIZAR->NUMERO(i)));
        advance(i);
        if (row && row->post) (posting.*row->post)();
    }
    OCONTABILIZAR->CERRAR();
    // Dropping the list also stops importRows from noting further records.
    OCONTABILIZAR.reset();
}

int TRASVASE::importDriver() {
    // Any other table the list windows transfer is a commercial document.
    const MainTable* row = mainTable(static_cast<int>(NTABLA));
    return row ? (this->*row->importAll)() : importDocuments();
}

// The company tables the run may append to: those of the set, the journal
// and its texts that the posting writes, and the due dates whose pending
// amounts a payment import rewrites.
static std::vector<int> writtenTables(const std::vector<int>& set) {
    std::vector<int> tables = set;
    for (int extra : {kDiario, kDiarioTxt})
        if (std::find(tables.begin(), tables.end(), extra) == tables.end()) tables.push_back(extra);
    return tables;
}

void TRASVASE::runImport() {
    const std::vector<int> tables = writtenTables(DAMELISTAFICHEROS());
    // Put back record by record, the figures worked out from them are
    // worked out again.
    save_->onTakeBack(kDueDatesStep);
    if (NTABLA == kMovBancos)
        save_->onTakeBack(
            kBankBalancesStep,
            std::to_string(static_cast<long>(T(kBancos).FIELDGET("NUMERO").asNumber())));
    std::vector<dbf::DBSERVER*> shared;
    // T fetches the tables here, so one that is missing stops the run before any row is written.
    for (int table : tables) shared.push_back(&T(table));
    common::TableBatches batches(shared);
    // The rows that hang on the main records come after them, because they need the new numbers.
    const int imported = importDriver();
    if (carriesAdditionalInformation(static_cast<int>(NTABLA))) IMPORTAIA();
    // The documents' journal texts follow their posting.
    if (carriesJournalTexts(static_cast<int>(NTABLA)) || NTABLA == kDiario) IMPORTADIARIOTXT();
    // The batches end before IMPORTA commits the save. The count is kept only after that, for
    // importSummary.
    batches.finish();
    imported_ = imported;
}

bool TRASVASE::IMPORTA() {
    const std::string prefix = DAMEBASE();
    if (prefix.empty()) return false;
    TransferLock lock(prefix);
    if (!lock.held()) {
        core::MUESTRAERROR(core::_1(core::TRADUCE_("Otra copia del programa está usando los "
                                                   "ficheros de trasvase de %1; inténtelo "
                                                   "cuando termine"),
                                    CNOMBRE));
        return false;
    }
    data::MARCAPOSICION positions;
    // Takes in the journal and its texts as well, which posting moves although they may not belong
    // to the set.
    for (int table : writtenTables(DAMELISTAFICHEROS()))
        if (table != static_cast<int>(NTABLA)) positions.MARCA(&T(table));
    // Used on the ways out from here on. The lock and the marks are local objects and are let go
    // on return.
    const auto closeAll = [&] {
        CERRAR();
        positions.RECUPERA();
    };
    try {
        if (!IMPORTAABREFICHEROS()) {
            closeAll();
            return false;
        }
    } catch (const TransferFileError& e) {
        closeAll();
        core::MUESTRAERROR(std::string(e.what()) + "\r\n" +
                           core::TRADUCE_("No se ha importado nada"));
        return false;
    }
    // The checks need the files open and LCONVERTIR known, and they come before the questions so
    // that the user is not asked about an import that cannot start.
    if (const std::string fault = checkBeforeWriting(); !fault.empty()) {
        closeAll();
        core::MUESTRAERROR(fault + "\r\n" + core::TRADUCE_("No se ha importado nada"));
        return false;
    }
    // The second question is put only after a yes to the first. Up to here nothing has been
    // written, so closing is enough to withdraw.
    if (!core::PREGUNTA(core::_2(core::TRADUCE_("¿ Importamos %1 de %2 ?"), CNOMBRE,
                                 std::string(runtime::rtrim(CEMPRESAORIGEN)))) ||
        !common::MOVIMIENTOPELIGROSO(core::_1(core::TRADUCE_("importación de %1"), CNOMBRE))) {
        closeAll();
        return false;
    }
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) {
        closeAll();
        return false;
    }
    // What an earlier broken transfer left is settled before this run sets its lookup orders and
    // begins its own save.
    if (settleOldTransferMark()) core::MENSAJE(takenBackText());
    for (int table : writtenTables(DAMELISTAFICHEROS()))
        if (table != static_cast<int>(NTABLA)) importOrder(T(table), table);
    JSERVER& main = T(static_cast<int>(NTABLA));
    importOrder(main, static_cast<int>(NTABLA));
    // Taken after any old transfer has been undone, and used to return to the same record whether
    // or not this import succeeds.
    const std::uint32_t remembered = main.RECNO();
    core::MENSESPERA(std::string(), false, 0);
    core::MENSESPERAPRINCIPAL(core::_1(core::TRADUCE_("Importando %1"), CNOMBRE));
    // The text is kept outside the block so that the error is shown only after the save has ended
    // and the tables are back in place.
    std::string failure;
    {
        // A save left by a killed run is taken back first, and told.
        data::SaveMark save(core::_1(core::TRADUCE_("el trasvase de %1"), CNOMBRE));
        save.tellWhenTakenBack(takenBackText());
        // runImport registers its recalculation steps through this pointer. It is valid only
        // inside the block and is cleared before the save goes out of scope.
        save_ = &save;
        try {
            runImport();
            save.commit();
        } catch (const runtime::Error& e) {
            // The commit has been skipped, so the save ends uncommitted with the block and the
            // rows written are taken back.
            failure = e.description();
        }
        save_ = nullptr;
        // A failed run may leave a list of records to post that no longer stand; a finished one
        // has already dropped it.
        if (!failure.empty()) OCONTABILIZAR.reset();
    }
    if (remembered)
        main.GOTO(remembered);
    else
        main.GOTOP();
    closeAll();
    core::FINMENSESPERA();
    if (!failure.empty()) {
        core::MUESTRAERROR(failure + "\r\n" + core::TRADUCE_("No se ha importado nada"));
        return false;
    }
    core::MENSAJE(importSummary());
    return true;
}

// What the transfer files and the target must be before anything is
// written: bank movements land on a bank the target has, and the families
// of the files form a tree. "" when the import may start.
std::string TRASVASE::checkBeforeWriting() {
    // The exchange rate matters only when the currencies differ; one of practically zero cannot
    // convert anything.
    if (LCONVERTIR && std::fabs(common::CAMBIOMONEDAS()) < 0.001)
        return core::TRADUCE_(
            "Las empresas llevan monedas distintas y no está definido el "
            "cambio entre ellas (Configuración, Monedas)");
    if (NTABLA == kMovBancos) {
        JSERVER& banks = T(kBancos);
        // IMPORTASOLOMOVBANCOS reads the bank's number from the current record, so the table must
        // stand on one that exists and is not deleted.
        if (banks.EOF_() || banks.DELETED() || banks.RECNO() == 0)
            return core::TRADUCE_("Elija en la lista el banco al que llevar los movimientos");
    }
    if (const std::string unlinkable = unlinkableDocument(); !unlinkable.empty()) return unlinkable;
    if (has(kFamilias)) {
        TransferFile& file = F(kFamilias);
        // Family to parent, with 0 for a family at the top.
        std::map<double, double> parents;
        file.eachRecord([&](const TransferRow& family) {
            parents[family.number("NUMERO")] = family.number("PADRE");
        });
        for (const auto& [family, parent] : parents) {
            std::size_t steps = 0;
            // A climb without a cycle cannot take more steps than there are families. With 3 under
            // 5 and 5 under 3 there are two families, and the climb goes 5, 3, 5 and stops at
            // three steps, which is more than two.
            for (double up = parent; up != 0 && steps <= parents.size(); ++steps) {
                const auto next = parents.find(up);
                // A parent that is not in the file ends the climb like a top family.
                up = next == parents.end() ? 0 : next->second;
            }
            if (steps > parents.size())
                return core::_2(core::TRADUCE_("Las familias del fichero %1 forman un ciclo "
                                               "(la familia %2 es antecesora de sí misma)"),
                                platform::storedPath(file.path()),
                                std::to_string(static_cast<long>(family)));
        }
    }
    return {};
}

std::string TRASVASE::importSummary() const {
    return core::_2(core::TRADUCE_("Se han importado %1 %2"), std::to_string(imported_), CNOMBRE);
}

// Recovery and installation.

TransferHooks& transferHooks() {
    // Made on the first call and shared by all callers, so hooks can be set without depending on
    // the order in which globals are built.
    static TransferHooks hooks;
    return hooks;
}

void RECUPERATRASVASE() {
    // Looking for the mark first means that, with nothing to recover, the write guard is not asked
    // for. If the guard refuses, the mark is not settled in this call.
    if (!fs::exists(fs::path(data::companyContext().PATH()) / "Trasvase.marca")) return;
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return;
    if (settleOldTransferMark()) core::MENSAJE(takenBackText());
}

void installInterCompanyTransfer() {
    auto& services = accounting::interCompanyTransfer();
    services.EXPORTA = [](platform::WindowHandle owner, int table, const std::string& title) {
        // The object lasts for this one statement, and its destructor closes the files and
        // releases the tables. EXPORTA tells the user of a failure itself, so the service answers
        // true in either case, while IMPORTA passes its result on.
        TRASVASE(owner, table, title).EXPORTA();
        return true;
    };
    services.IMPORTA = [](platform::WindowHandle owner, int table, const std::string& title) {
        return TRASVASE(owner, table, title).IMPORTA();
    };
}

}  // namespace vyr::exchange
