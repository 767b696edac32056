#include "commerce/document_totals.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "commerce/document_amounts.h"
#include "commerce/item_prices.h"
#include "common/amount_texts.h"
#include "common/number_format.h"
#include "common/table_view.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/falbaranes.h"
#include "data/fapuntes.h"
#include "data/farticulos.h"
#include "data/foperaciones.h"
#include "data/record_array.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "invoicing/adjustment_lines.h"
#include "invoicing/vat_types.h"
#include "parties/party_lookups.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/jtabla.h"

namespace vyr::commerce {

namespace vt = invoicing::vat_type;
namespace ot = operation_type;
using runtime::Value;

TotalsWindows& totalsWindows() {
    static TotalsWindows windows;
    return windows;
}

namespace {

// Amounts carry two decimals: anything under a tenth of a cent is what is left
// of rounding, not an amount.
bool nonZero(double x) { return std::fabs(x) > 0.001; }

double sum(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

void addInto(std::vector<double>& to, const std::vector<double>& from) {
    for (std::size_t i = 0; i < to.size() && i < from.size(); ++i) to[i] += from[i];
}

const Value& element(const runtime::Array& record, int position) {
    static const Value kNil;
    const auto i = static_cast<std::size_t>(position - 1);
    return i < record.size() ? record[i] : kNil;
}

double number(const runtime::Array& record, int position) {
    const Value& v = element(record, position);
    return v.isNumber() ? v.asNumber() : 0;
}

std::string text(const runtime::Array& record, int position) {
    return storedText(element(record, position));
}

bool logical(const runtime::Array& record, int position) {
    const Value& v = element(record, position);
    return v.isLogical() && v.asLogical();
}

// Orders to suppliers, quotes and customer orders keep their lines in a table
// of their own, apart from the lines of the notes that move stock and are
// invoiced.
bool ordersAndQuotes(const std::string& kind) { return kind == "C" || kind == "P" || kind == "F"; }

// The structure of the working table: the lines table's, then the item's
// code, bar code and family and the base a discount line was computed on.
runtime::ArrayRef workingStructure() {
    static const runtime::ArrayRef kShared = [] {
        auto structure = std::make_shared<runtime::Array>();
        for (const data::FieldDecl& f : data::FAPUNTES::layout().fields)
            structure->push_back(ui::JTABLACAMPO(f.name, std::string(1, f.type), f.len, f.dec));
        structure->push_back(ui::JTABLACAMPO("CODIGO", "C", 20, 0));
        structure->push_back(ui::JTABLACAMPO("EAN13", "C", 13, 0));
        structure->push_back(ui::JTABLACAMPO("BASECALC", "N", 14, 2));
        structure->push_back(ui::JTABLACAMPO("FAMILIA", "N", 3, 0));
        return structure;
    }();
    return kShared;
}

std::string amountText(double amount) { return common::PNUMERO(amount); }
std::string percentText(double percent) { return common::PONDEC(percent, 2); }

}  // namespace

// Field positions of the working table, found once per table.
struct CALCULAFACT::Fields {
    explicit Fields(const ui::JTABLA& t)
        : tipo(t.FIELDPOS(Value("TIPO"))),
          texto(t.FIELDPOS(Value("TEXTO"))),
          dcto1(t.FIELDPOS(Value("DCTO1"))),
          dcto2(t.FIELDPOS(Value("DCTO2"))),
          dcto3(t.FIELDPOS(Value("DCTO3"))),
          cantidad(t.FIELDPOS(Value("CANTIDAD"))),
          importe(t.FIELDPOS(Value("IMPORTE"))),
          pventaiva(t.FIELDPOS(Value("PVENTAIVA"))),
          tiva(t.FIELDPOS(Value("TIVA"))),
          tipoop(t.FIELDPOS(Value("TIPOOP"))),
          cuenta(t.FIELDPOS(Value("CUENTA"))),
          reparto(t.FIELDPOS(Value("REPARTO"))),
          grupo(t.FIELDPOS(Value("GRUPO"))),
          basecalc(t.FIELDPOS(Value("BASECALC"))),
          codigo(t.FIELDPOS(Value("CODIGO"))),
          ean13(t.FIELDPOS(Value("EAN13"))),
          familia(t.FIELDPOS(Value("FAMILIA"))) {}
    int tipo, texto, dcto1, dcto2, dcto3, cantidad, importe, pventaiva, tiva, tipoop, cuenta,
        reparto, grupo, basecalc, codigo, ean13, familia;
};

namespace {

// The current row's value of a field, read in place (nil outside a row or
// for a field the table lacks).
const Value& cell(const ui::JTABLA& t, int field) {
    static const Value kNil;
    const long row = t.RECNO();
    if (field <= 0 || t.EOF_() || row < 1 || row > t.RECCOUNT()) return kNil;
    const runtime::ArrayRef& values = (*t.DATA())[std::size_t(row - 1)].asArray();
    return values && std::size_t(field) <= values->size() ? (*values)[std::size_t(field - 1)]
                                                          : kNil;
}

double num(const ui::JTABLA& t, int field) {
    const Value& v = cell(t, field);
    return v.isNumber() ? v.asNumber() : 0;
}

std::string str(const ui::JTABLA& t, int field) { return storedText(cell(t, field)); }

char typeOf(const ui::JTABLA& t, int field) {
    const Value& v = cell(t, field);
    if (!v.isString()) return ' ';
    const std::string& s = v.asString();
    return s.empty() ? ' ' : s[0];
}

// Whether the field holds no text but blanks.
bool blankText(const ui::JTABLA& t, int field) {
    const Value& v = cell(t, field);
    return !v.isString() || runtime::alltrim(v.asString()).empty();
}

void put(ui::JTABLA& t, int field, double value) {
    if (field > 0) t.FIELDPUT(Value(double(field)), Value(value));
}

}  // namespace

CALCULAFACT::CALCULAFACT(const std::string& operationKind, const std::string& vatKind,
                         ui::JTABLA* table, const std::string& documentKind)
    : vatKind_(vatKind), operationKind_(operationKind) {
    LEEIVAS();
    LEEOPERACIONES();
    if (table) {
        table_ = table;
    } else {
        CREADB(documentKind.empty() ? operationKind : documentKind);
    }
    INIFACTURA();
}

CALCULAFACT::~CALCULAFACT() = default;

void CALCULAFACT::CREADB(const std::string&) {
    // Both lines tables share one layout, so every kind has the same
    // working table.
    ownTable_ = std::make_unique<ui::JTABLA>(workingStructure(), nullptr);
    table_ = ownTable_.get();
}

ui::JTABLA& CALCULAFACT::DB() {
    if (!table_) CREADB("R");
    return *table_;
}

const CALCULAFACT::Fields& CALCULAFACT::fields() {
    ui::JTABLA& t = DB();
    if (!fields_ || fieldsOf_ != t.DBSTRUCT().get()) {
        fields_ = std::make_unique<Fields>(t);
        fieldsOf_ = t.DBSTRUCT().get();
    }
    return *fields_;
}

CALCULAFACT& CALCULAFACT::LEEALBARAN(const std::string& kind, double number, bool createTable,
                                     bool emptyTable, const std::string& key) {
    document_ = number;
    data::FAPUNTES& lines = ordersAndQuotes(kind)
                                ? data::companyTable<data::FAPUNTESPRE>(data::kApuntesPresupuestos)
                                : data::companyTable<data::FAPUNTES>(data::kApuntesAlbaranes);
    if (createTable) CREADB(kind);
    ui::JTABLA& t = DB();
    // Totals only: the rows of the previous document are overwritten in
    // place rather than freed and made again.
    const bool reuse = totalsOnly_ && emptyTable;
    if (emptyTable && !reuse) t.ZAP();
    std::size_t used = reuse ? 0 : t.DATA()->size();
    const Fields& f = fields();
    const std::string split(runtime::alltrim(key));
    data::FARTICULOS* items =
        totalsOnly_ ? nullptr : &data::companyTable<data::FARTICULOS>(data::kArticulos);
    // Each line is decoded once, straight into a row of the working table.
    static const data::TableLayout& layout = data::FAPUNTES::layout();
    static const std::size_t albaran = std::size_t(layout.fieldNumber("ALBARAN") - 1);
    static const std::size_t talbaran = std::size_t(layout.fieldNumber("TALBARAN") - 1);
    static const std::size_t tipo = std::size_t(layout.fieldNumber("TIPO") - 1);
    static const std::size_t articulo = std::size_t(layout.fieldNumber("ARTICULO") - 1);
    static const std::size_t reparto = std::size_t(layout.fieldNumber("REPARTO") - 1);
    static const std::size_t texto = std::size_t(layout.fieldNumber("TEXTO") - 1);
    const std::size_t copied = std::size_t(std::min(lines.FCOUNT(), t.FCOUNT()));
    // What the totals read of every line; the rest only when it counts.
    const auto at = [](const char* name) { return std::size_t(layout.fieldNumber(name) - 1); };
    static const std::size_t pventaiva = at("PVENTAIVA"), dcto2 = at("DCTO2"), dcto3 = at("DCTO3"),
                             cantidad = at("CANTIDAD"), tipoop = at("TIPOOP"),
                             cuenta = at("CUENTA");
    static const std::vector<std::size_t> always = {tipo,   reparto,     at("IMPORTE"), at("TIVA"),
                                                    tipoop, at("GRUPO"), at("DCTO1"),   pventaiva};
    const runtime::ArrayRef blank = totalsOnly_ ? nullptr : t.EMPTYROW();
    const runtime::ArrayRef rows = t.DATA();
    // Order 1 of the lines is the kind and the number right-aligned in eight
    // characters, so one document's lines are together and the walk stops at
    // the first line of another; the items are found by their number.
    lines.SETORDER(data::orders::apuntes_albaranes::kAlbaran);
    if (items) items->SETORDER(data::orders::articulos::kNumero);
    static const int albaranField = int(albaran) + 1, talbaranField = int(talbaran) + 1;
    for (bool found = lines.SEEK(Value(kind + runtime::str(number, 8)));
         found && !lines.EOF_() && lines.FIELDGET(albaranField).asNumber() == number &&
         lines.FIELDGET(talbaranField).asString() == kind;
         lines.SKIP()) {
        std::shared_ptr<runtime::Array> row;
        if (totalsOnly_) {
            // Fields the totals never read stay nil; the text is read only for
            // the lines whose text the totals keep.
            if (used < rows->size()) {
                row = (*rows)[used].asArray();
                if (f.basecalc > 0) (*row)[std::size_t(f.basecalc - 1)] = Value();
                for (std::size_t i : {dcto2, dcto3, cantidad, texto, cuenta}) (*row)[i] = Value();
            } else {
                row = std::make_shared<runtime::Array>(std::size_t(t.FCOUNT()));
            }
            runtime::Array& r = *row;
            const auto take = [&](std::size_t i) { r[i] = lines.FIELDGET(int(i) + 1); };
            for (std::size_t i : always) take(i);
            if (r[pventaiva].asNumber() > 0.00001) {
                for (std::size_t i : {dcto2, dcto3, cantidad}) take(i);
            }
            const std::string& type = r[tipo].asString();
            const bool special = type == "6" || type == "C" || type == "D" || type == "E";
            if (special) take(texto);
            if (special || type == "F" || operationPosition(r[tipoop].asNumber()) == 0)
                take(cuenta);
        } else {
            row = std::make_shared<runtime::Array>(*blank);
            for (std::size_t i = 0; i < copied; ++i) (*row)[i] = lines.FIELDGET(int(i) + 1);
        }
        const runtime::Array& r = *row;
        // "X" marks a line left out of every invoice; a line with another
        // split key belongs to the invoice of that key, and a blank one to
        // every invoice of the document.
        const std::string& lineKey = r[reparto].asString();
        if (lineKey == "X") continue;
        if (!split.empty() && !runtime::alltrim(lineKey).empty() && lineKey != split) continue;
        const double item = r[articulo].asNumber();
        if (items && r[tipo].asString() == "0" && item > 0 && items->SEEK(Value(item))) {
            if (f.codigo > 0) (*row)[std::size_t(f.codigo - 1)] = Value(items->CODIGO());
            if (f.ean13 > 0) (*row)[std::size_t(f.ean13 - 1)] = Value(items->EAN13());
            if (f.familia > 0) (*row)[std::size_t(f.familia - 1)] = Value(items->FAMILIA());
        }
        if (used < rows->size()) {
            (*rows)[used] = Value(std::move(row));
        } else {
            rows->push_back(Value(std::move(row)));
        }
        ++used;
    }
    rows->resize(used);
    t.PONDATOS(rows);
    return *this;
}

CALCULAFACT& CALCULAFACT::INIFACTURA() {
    bases_.assign(vatTypes_.size(), 0.0);
    corrections_.assign(vatTypes_.size(), 0.0);
    postingAmounts_.assign(postings_.size(), 0.0);
    withoutVat_ = 0;
    commercial_.clear();
    promptPayment_.clear();
    increments_.clear();
    withholdings_.clear();
    disbursements_.clear();
    irpf_ = {};
    present_.fill(false);
    lines_ = 0;
    heldVariables_.clear();
    heldValues_.clear();
    return *this;
}

// Unlike the loading, the accumulation takes a blank line only when there is
// no split key: under a key, only the lines of that key are totalled.
bool CALCULAFACT::APUNTEVALIDO() const {
    const ui::JTABLA& t = *table_;
    const Value& value = cell(t, fields_ ? fields_->reparto : t.FIELDPOS(Value("REPARTO")));
    static const std::string kNone;
    const std::string& reparto = value.isString() ? value.asString() : kNone;
    if (reparto == "X") return false;
    if (runtime::alltrim(key_).empty()) return true;
    return reparto == key_;
}

int CALCULAFACT::vatPosition(double number) const {
    for (std::size_t i = 0; i < vatTypes_.size(); ++i) {
        if (commerce::number(vatTypes_[i], vt::kNumero) == number) return static_cast<int>(i) + 1;
    }
    return 0;
}

int CALCULAFACT::operationPosition(double number) const {
    for (std::size_t i = 0; i < operations_.size(); ++i) {
        if (commerce::number(operations_[i], ot::kNumero) == number) return static_cast<int>(i) + 1;
    }
    return 0;
}

// A line without an operation type posts to its own account. The lines of one
// account and one VAT presence share an entry, after the operation types'
// entries; a new entry grows the amounts of every block still open, so that
// their positions keep matching the entries when they are added up.
int CALCULAFACT::postingFor(const std::string& account, bool hasVat) {
    for (std::size_t i = operations_.size(); i < postings_.size(); ++i) {
        if (postings_[i].account == account && postings_[i].hasVat == hasVat)
            return static_cast<int>(i) + 1;
    }
    postings_.push_back({0, account, hasVat});
    postingAmounts_.push_back(0);
    for (std::vector<double>* open : openBlocks_) open->push_back(0);
    return static_cast<int>(postings_.size());
}

bool CALCULAFACT::MASALBARAN(long last, const std::string& key, long first) {
    ui::JTABLA& t = DB();
    const Fields& f = fields();
    const long n = t.RECCOUNT();
    if (last <= 0 || last > n) last = n;
    key_ = key.empty() ? " " : key;
    std::vector<GroupLine> groups;
    changed_ = false;
    for (first = std::max(first, 1L); first <= last;) {
        Block r = MASBLOQUE(first, last, groups);
        addInto(bases_, r.bases);
        addInto(corrections_, r.corrections);
        withoutVat_ += r.withoutVat;
        addInto(postingAmounts_, r.amounts);
        if (r.special) {
            t.GOTO(r.end);
            endSpecialLine(typeOf(t, f.tipo));
        }
        first = r.end + 1;
    }
    // A group total covers its group and every group whose code begins with
    // its own ("1" also sums "12"), with the amounts this pass recorded.
    for (const GroupLine& g : groups) {
        if (g.type != line_type::kGroupTotal) continue;
        double total = 0;
        for (const GroupLine& other : groups) {
            if (&other != &g && other.code.compare(0, g.code.size(), g.code) == 0)
                total += other.amount;
        }
        t.GOTO(g.record);
        if (nonZero(REDONDEA(num(t, f.importe)) - total)) {
            put(t, f.importe, total);
            changed_ = true;
        }
    }
    return changed_;
}

// The account of a special line that names none: on a received note the
// withholding account of its supplier, where what is withheld from that
// supplier is owed; otherwise the company's account of amounts pending
// application, to be settled by hand.
std::string CALCULAFACT::specialAccount(const std::string& account) const {
    if (!account.empty()) return account;
    const std::string pending = settings::companySettings().PTEAPLIC;
    if (operationKind_ != "R" || document_ <= 0) return pending;
    auto& notes = data::companyTable<data::FALBREC>(data::kAlbaranesRecibidos);
    notes.SETORDER(data::orders::albaranes_recibidos::kNumero);
    if (!notes.SEEK(Value(document_))) return pending;
    const std::string supplier = parties::IRPFPROVEEDOR(notes.PROVEEDOR());
    return supplier.empty() ? pending : supplier;
}

void CALCULAFACT::endSpecialLine(char type) {
    ui::JTABLA& t = *table_;
    const Fields& f = *fields_;
    const double percent = num(t, f.dcto1);
    double base = 0, amount = 0;
    const std::string account = specialAccount(str(t, f.cuenta));
    const std::string note = str(t, f.texto);
    switch (type) {
        case line_type::kIrpf:
        case line_type::kIncrement:
        case line_type::kWithholding:
            // These apply to everything above them, after the discounts and
            // including the amounts without a VAT type; they change no base.
            base = sum(bases_) + withoutVat_;
            amount = REDONDEA(base * percent / 100);
            if (type == line_type::kIrpf) {
                irpf_ = {percent, base, amount, account, note};
                present_[2] = true;
            } else if (type == line_type::kIncrement) {
                // Kept negative, so that the total subtracts increments as it
                // subtracts withholdings, and thereby adds them.
                amount = -amount;
                increments_.push_back({percent, base, amount, account, note});
                present_[3] = true;
            } else {
                withholdings_.push_back({percent, base, amount, account, note});
                present_[4] = true;
            }
            break;
        case line_type::kDisbursement:
            // Paid on the customer's behalf: outside the bases and the VAT,
            // and the line keeps the amount typed on it.
            disbursements_.push_back({num(t, f.importe), account, note});
            present_[5] = true;
            return;
        default: {
            // A discount on the invoice lowers everything accumulated above
            // it, earlier documents included, base by base; its amount is
            // what the bases lost, so that the discounted bases and the
            // discount shown always add up to the amount before it.
            for (double& a : postingAmounts_) a = DESCUENTA(a, percent);
            double before = sum(bases_);
            for (double& b : bases_) b = DESCUENTA(b, percent);
            double after = sum(bases_);
            before += withoutVat_;
            withoutVat_ = DESCUENTA(withoutVat_, percent);
            after += withoutVat_;
            amount = REDONDEA(before - after);
            base = before;
            if (type == line_type::kCommercialDiscount) {
                commercial_.push_back({percent, base, amount});
                present_[0] = true;
            } else {
                promptPayment_.push_back({percent, base, amount});
                present_[1] = true;
            }
        }
    }
    if (nonZero(num(t, f.basecalc) - base) && f.basecalc > 0) {
        put(t, f.basecalc, base);
        changed_ = true;
    }
    // The line shows what it takes off the total: a discount, withholding or
    // IRPF negative, an increment positive.
    if (nonZero(num(t, f.importe) + amount)) {
        put(t, f.importe, -amount);
        changed_ = true;
    }
}

CALCULAFACT::Block CALCULAFACT::MASBLOQUE(long first, long last, std::vector<GroupLine>& groups) {
    ui::JTABLA& t = DB();
    const Fields& f = fields();
    Block b;
    b.bases.assign(vatTypes_.size(), 0.0);
    b.corrections.assign(vatTypes_.size(), 0.0);
    b.amounts.assign(postings_.size(), 0.0);
    bool corrected = false;
    // While this block is open, an account entry made by a line inside it or
    // in a nested block must grow this block's amounts too.
    openBlocks_.push_back(&b.amounts);
    struct Close {
        std::vector<std::vector<double>*>& open;
        ~Close() { open.pop_back(); }
    } close{openBlocks_};

    for (long rec = first; rec <= last; ++rec) {
        t.GOTO(rec);
        if (!APUNTEVALIDO()) continue;
        const char type = typeOf(t, f.tipo);
        if (!blankText(t, f.grupo))
            groups.push_back({rec, std::string(runtime::alltrim(cell(t, f.grupo).asString())), type,
                              REDONDEA(num(t, f.importe))});
        ++lines_;
        if (type == line_type::kAdvanceCreate) advanceAccount_ = str(t, f.cuenta);
        switch (type) {
            case line_type::kItem:
            case line_type::kFree:
            case line_type::kRounding:
            case line_type::kAdvanceCreate:
            case line_type::kAdvanceOffset: {
                const double a = REDONDEA(num(t, f.importe));
                if (!nonZero(a)) break;
                const int p = vatPosition(num(t, f.tiva));
                if (p > 0) {
                    const auto i = static_cast<std::size_t>(p - 1);
                    b.bases[i] += a;
                    const double discounts = num(t, f.dcto1) + num(t, f.dcto2) + num(t, f.dcto3);
                    // A line priced with VAT included must cost the customer
                    // exactly that price times the quantity: the difference
                    // from the VAT the base gives is kept per VAT type and
                    // added to its VAT. A line discount breaks that price,
                    // so then nothing is corrected.
                    if (num(t, f.pventaiva) > 0.00001 && !nonZero(discounts)) {
                        const runtime::Array& vat = vatTypes_[i];
                        const double rate = number(vat, vt::kIva) + number(vat, vt::kIvaRe);
                        const double expected = REDONDEA(a * (100 + rate) / 100);
                        const double actual = REDONDEA(num(t, f.pventaiva) * num(t, f.cantidad));
                        b.corrections[i] = REDONDEA(b.corrections[i] + actual - expected);
                        corrected = true;
                    }
                } else {
                    b.withoutVat += a;
                }
                int e = operationPosition(num(t, f.tipoop));
                if (e == 0 && !blankText(t, f.cuenta)) e = postingFor(str(t, f.cuenta), p > 0);
                if (e > 0) b.amounts[static_cast<std::size_t>(e - 1)] += a;
                break;
            }
            case line_type::kGroupDiscountStart: {
                // The group's lines are a block of their own, discounted when
                // it closes; its VAT corrections do not survive the discount.
                // A group ended by a special line gives that line back to this
                // block, which then ends with it too.
                const Block n = MASBLOQUE(rec + 1, last, groups);
                addInto(b.bases, n.bases);
                b.withoutVat += n.withoutVat;
                addInto(b.amounts, n.amounts);
                rec = n.special ? n.end - 1 : n.end;
                break;
            }
            case line_type::kGroupDiscountEnd: {
                // Each VAT base and each posting entry is rounded on its own,
                // as the invoice shows them. The line shows the difference of
                // the rounded entries, so that it and the entries add up.
                const double factor = (100 - num(t, f.dcto1)) / 100;
                for (double& base : b.bases) base = REDONDEA(base * factor);
                b.withoutVat *= factor;
                const double before = sum(b.amounts);
                for (double& a : b.amounts) a = REDONDEA(a * factor);
                const double after = sum(b.amounts);
                if (corrected) b.corrections.assign(b.corrections.size(), 0.0);
                const double amount = REDONDEA(after - before);
                if (nonZero(num(t, f.importe) - amount) ||
                    (f.basecalc > 0 && nonZero(num(t, f.basecalc) - before)))
                    changed_ = true;
                put(t, f.importe, amount);
                put(t, f.basecalc, before);
                b.end = rec;
                return b;
            }
            case line_type::kCommercialDiscount:
            case line_type::kPromptPayment:
                // Discounted prices no longer match the VAT-inclusive ones.
                b.corrections.assign(b.corrections.size(), 0.0);
                [[fallthrough]];
            case line_type::kIrpf:
            case line_type::kIncrement:
            case line_type::kWithholding:
            case line_type::kDisbursement:
                b.end = rec;
                b.special = true;
                return b;
            default:
                break;
        }
    }
    b.end = last;
    return b;
}

double CALCULAFACT::BASE() const { return sum(bases_); }

double CALCULAFACT::BASEIVA() const {
    double total = 0;
    for (std::size_t i = 0; i < vatTypes_.size() && i < bases_.size(); ++i) total += bases_[i];
    return total;
}

// VAT is worked out once per VAT type on its summed base, as the invoice
// prints it, never line by line: lines rounded one by one would drift from the
// invoice's own figures.
double CALCULAFACT::IVA() const {
    double total = 0;
    for (std::size_t i = 0; i < vatTypes_.size() && i < bases_.size(); ++i) {
        const runtime::Array& type = vatTypes_[i];
        total += REDONDEA(bases_[i] * number(type, vt::kIva) / 100) + corrections_[i];
        const double surcharge = number(type, vt::kIvaRe);
        if (nonZero(surcharge)) total += REDONDEA(bases_[i] * surcharge / 100);
    }
    return total;
}

double CALCULAFACT::TOTAL() const {
    return BASE() + withoutVat_ + IVA() - IRPFIMPORTE() - AUMENTOTOTAL() - RETENCIONTOTAL() +
           SUPLIDOTOTAL();
}

// The letters are stored with the documents and read by the prints, in this
// order, so they do not follow the order of the flags.
std::string CALCULAFACT::CPI() const {
    std::string letters;
    if (present_[0]) letters += 'C';
    if (present_[1]) letters += 'P';
    if (present_[2]) letters += 'I';
    if (present_[4]) letters += 'R';
    if (present_[3]) letters += 'A';
    if (present_[5]) letters += 'S';
    return letters;
}

void CALCULAFACT::LEEIVAS() {
    vatTypes_ = invoicing::VATTYPES(vatKind_);
    generalVat_ = 0;
    for (std::size_t i = 0; i < vatTypes_.size(); ++i) {
        if (logical(vatTypes_[i], vt::kPorDefecto)) generalVat_ = static_cast<int>(i) + 1;
    }
    // A document needs some VAT type to fall back on: the general one, or the
    // first when none is marked.
    if (defaultVat_ == 0) defaultVat_ = generalVat_;
    if (defaultVat_ == 0) {
        if (!vatTypes_.empty()) {
            defaultVat_ = 1;
        } else {
            core::MUESTRAERROR(core::_1(
                core::TRADUCE_("No se han creado los tipos de %1 %nlo que va a producir errores de "
                               "programa"),
                settings::companySettings().ETIIVA));
        }
    }
    bases_.assign(vatTypes_.size(), 0.0);
    corrections_.assign(vatTypes_.size(), 0.0);
}

void CALCULAFACT::LEEOPERACIONES() {
    auto& types = data::companyTable<data::FOPERACIONES>(data::kTiposOperacion);
    operations_.clear();
    generalOperation_ = 0;
    {
        common::TableView view(types);
        view.select(data::orders::tipos_operacion::kNumero);
        for (types.GOTOP(); !types.EOF_(); types.SKIP()) {
            if (types.TIPO() != operationKind_) continue;
            operations_.push_back(data::ADBF2ARRAY(types));
            if (types.PORDEFECTO()) generalOperation_ = static_cast<int>(operations_.size());
        }
    }
    if (defaultOperation_ == 0) defaultOperation_ = generalOperation_;
    if (defaultOperation_ == 0) {
        if (!operations_.empty()) {
            defaultOperation_ = 1;
        } else {
            core::MUESTRAERROR(
                core::TRADUCE_("No se han creado los tipos de operación de facturas lo que va a "
                               "producir errores de programa"));
        }
    }
    // The first entries are the operation types', in their order, so that an
    // operation's position is its entry; accounts of lines without a type
    // come after them.
    postings_.clear();
    for (std::size_t i = 0; i < operations_.size(); ++i)
        postings_.push_back({static_cast<int>(i) + 1, text(operations_[i], ot::kCuenta), true});
    postingAmounts_.assign(postings_.size(), 0.0);
}

void CALCULAFACT::PONIVAOPDEF(int vatNumber, int operationNumber) {
    const int vat = vatNumber == 0 ? 0 : vatPosition(vatNumber);
    defaultVat_ = vat > 0 ? vat : generalVat_;
    const int operation = operationNumber == 0 ? 0 : operationPosition(operationNumber);
    defaultOperation_ = operation > 0 ? operation : generalOperation_;
}

namespace {

const std::string& separator() {
    static const std::string kLine(80, '-');
    return kLine;
}

long pick(platform::WindowHandle owner, const std::vector<std::string>& items) {
    const TotalsWindows& windows = totalsWindows();
    return windows.pickList ? windows.pickList(owner, items) : 0;
}

}  // namespace

int CALCULAFACT::ELIGEIVA(platform::WindowHandle owner) {
    const std::string label = settings::companySettings().ETIIVA;
    for (;;) {
        std::vector<std::string> items;
        for (const runtime::Array& type : vatTypes_) items.push_back(text(type, vt::kTexto));
        const long count = static_cast<long>(items.size());
        items.push_back(separator());
        items.push_back(core::_1(core::TRADUCE_("No incluirlo en la base del %1"), label));
        items.push_back(separator());
        items.push_back(core::_1(core::TRADUCE_("Editar los tipos de %1"), label));
        const long chosen = pick(owner, items);
        if (chosen <= 0) return -2;
        if (chosen <= count)
            return static_cast<int>(
                number(vatTypes_[static_cast<std::size_t>(chosen - 1)], vt::kNumero));
        if (chosen == count + 2) return -1;
        if (chosen == count + 4) {
            if (totalsWindows().editVatTypes) totalsWindows().editVatTypes(owner, vatKind_);
            LEEIVAS();
        }
    }
}

std::optional<OperationChoice> CALCULAFACT::ELIGEOPERACION(platform::WindowHandle owner) {
    for (;;) {
        std::vector<std::string> items;
        for (const runtime::Array& type : operations_) items.push_back(text(type, ot::kTexto));
        const long count = static_cast<long>(items.size());
        items.push_back(separator());
        items.push_back(core::TRADUCE_("Elegir directamente una cuenta"));
        items.push_back(separator());
        items.push_back(core::TRADUCE_("Editar los tipos de operación"));
        const long chosen = pick(owner, items);
        if (chosen <= 0) return std::nullopt;
        if (chosen <= count)
            return OperationChoice{
                static_cast<int>(
                    number(operations_[static_cast<std::size_t>(chosen - 1)], ot::kNumero)),
                {}};
        if (chosen == count + 2) {
            const TotalsWindows& windows = totalsWindows();
            std::optional<std::string> account;
            if (windows.chooseAccount) account = windows.chooseAccount(owner);
            return OperationChoice{0, account.value_or(std::string())};
        }
        if (chosen != count + 4) return OperationChoice{};
        if (totalsWindows().editOperationTypes)
            totalsWindows().editOperationTypes(owner, operationKind_);
        LEEOPERACIONES();
    }
}

std::string CALCULAFACT::ETIQUETAIVA(int n) const {
    if (n == -1) return core::TRADUCE_("NO DECLARABLE");
    if (n <= 0) return {};
    int p = vatPosition(n);
    if (p == 0) p = defaultVat_;
    if (p <= 0 || p > static_cast<int>(vatTypes_.size())) return {};
    const runtime::Array& type = vatTypes_[static_cast<std::size_t>(p - 1)];
    const std::string abbreviation(runtime::alltrim(text(type, vt::kAbrevia)));
    if (!abbreviation.empty()) return abbreviation;
    const double rate = number(type, vt::kIva);
    if (!nonZero(rate)) return core::TRADUCE_("Exento");
    std::string label = common::CPNUMERODEC(Value(rate), 0, 2) + "%";
    const double surcharge = number(type, vt::kIvaRe);
    if (nonZero(surcharge)) label += "+" + common::CPNUMERODEC(Value(surcharge), 0, 2) + "%RE";
    return label;
}

std::string CALCULAFACT::ETIQUETAOPERACION(int n) const {
    if (n <= 0) return {};
    int p = operationPosition(n);
    if (p == 0) p = defaultOperation_;
    if (p <= 0 || p > static_cast<int>(operations_.size())) return {};
    return text(operations_[static_cast<std::size_t>(p - 1)], ot::kTexto);
}

double CALCULAFACT::PORCENTAJEIVA(int n) const {
    if (n <= 0) return 0;
    int p = vatPosition(n);
    if (p == 0) p = defaultVat_;
    if (p <= 0 || p > static_cast<int>(vatTypes_.size())) return 0;
    const runtime::Array& type = vatTypes_[static_cast<std::size_t>(p - 1)];
    return number(type, vt::kIva) + number(type, vt::kIvaRe);
}

namespace {

template <class Entry>
const Entry* at(const std::vector<Entry>& list, int n) {
    return n >= 1 && n <= static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(n - 1)]
                                                        : nullptr;
}

template <class Entry>
double total(const std::vector<Entry>& list) {
    double t = 0;
    for (const Entry& e : list) t += e.amount;
    return t;
}

}  // namespace

double CALCULAFACT::DCTOCOMPORC(int n) const {
    const auto* e = at(commercial_, n);
    return e ? e->percent : 0;
}
double CALCULAFACT::DCTOCOMBASE(int n) const {
    const auto* e = at(commercial_, n);
    return e ? e->base : 0;
}
double CALCULAFACT::DCTOCOMIMPORTE(int n) const {
    const auto* e = at(commercial_, n);
    return e ? e->amount : 0;
}
double CALCULAFACT::DCTOPPPORC(int n) const {
    const auto* e = at(promptPayment_, n);
    return e ? e->percent : 0;
}
double CALCULAFACT::DCTOPPBASE(int n) const {
    const auto* e = at(promptPayment_, n);
    return e ? e->base : 0;
}
double CALCULAFACT::DCTOPPIMPORTE(int n) const {
    const auto* e = at(promptPayment_, n);
    return e ? e->amount : 0;
}
double CALCULAFACT::AUMENTOPORC(int n) const {
    const auto* e = at(increments_, n);
    return e ? e->percent : 0;
}
double CALCULAFACT::AUMENTOBASE(int n) const {
    const auto* e = at(increments_, n);
    return e ? e->base : 0;
}
double CALCULAFACT::AUMENTOIMPORTE(int n) const {
    const auto* e = at(increments_, n);
    return e ? e->amount : 0;
}
std::string CALCULAFACT::AUMENTOCONCEPTO(int n) const {
    const auto* e = at(increments_, n);
    return e ? e->text : std::string();
}
double CALCULAFACT::AUMENTOTOTAL() const { return total(increments_); }
double CALCULAFACT::RETENCIONPORC(int n) const {
    const auto* e = at(withholdings_, n);
    return e ? e->percent : 0;
}
double CALCULAFACT::RETENCIONBASE(int n) const {
    const auto* e = at(withholdings_, n);
    return e ? e->base : 0;
}
double CALCULAFACT::RETENCIONIMPORTE(int n) const {
    const auto* e = at(withholdings_, n);
    return e ? e->amount : 0;
}
std::string CALCULAFACT::RETENCIONCONCEPTO(int n) const {
    const auto* e = at(withholdings_, n);
    return e ? e->text : std::string();
}
double CALCULAFACT::RETENCIONTOTAL() const { return total(withholdings_); }
double CALCULAFACT::SUPLIDOIMPORTE(int n) const {
    const auto* e = at(disbursements_, n);
    return e ? e->amount : 0;
}
std::string CALCULAFACT::SUPLIDOCONCEPTO(int n) const {
    const auto* e = at(disbursements_, n);
    return e ? e->text : std::string();
}
double CALCULAFACT::SUPLIDOTOTAL() const { return total(disbursements_); }

std::string CALCULAFACT::CIVA(int n, const std::string& name) const {
    int seen = 0;
    for (std::size_t i = 0; i < vatTypes_.size() && i < bases_.size(); ++i) {
        if (!nonZero(bases_[i]) || ++seen != n) continue;
        const double base = bases_[i];
        const double rate = number(vatTypes_[i], vt::kIva);
        const double surcharge = number(vatTypes_[i], vt::kIvaRe);
        if (name == "BASE") return amountText(base);
        if (name == "PORC") return percentText(rate);
        if (name == "IMPORTE") return amountText(REDONDEA(base * rate / 100));
        if (name == "PORC_RE") return percentText(surcharge);
        if (name == "IMPORTE_RE")
            return nonZero(surcharge) ? amountText(REDONDEA(base * surcharge / 100)) : "";
        if (name == "TOTAL")
            return amountText(REDONDEA(base * surcharge / 100) + REDONDEA(base * rate / 100));
        return {};
    }
    return {};
}

namespace {

std::string discountVariable(const DiscountEntry* e, const std::string& name) {
    if (!e) return {};
    if (name == "BASE") return amountText(e->base);
    if (name == "PORC") return percentText(e->percent);
    if (name == "IMPORTE") return amountText(-e->amount);
    return {};
}

std::string chargeVariable(const ChargeEntry* e, const std::string& name, double sign) {
    if (!e) return {};
    if (name == "CONCEPTO") return e->text;
    if (name == "BASE") return amountText(e->base);
    if (name == "PORC") return percentText(e->percent);
    if (name == "IMPORTE") return amountText(sign * e->amount);
    return {};
}

}  // namespace

std::string CALCULAFACT::FMVARDCTOCOM(int n, const std::string& name) const {
    return discountVariable(at(commercial_, n), name);
}
std::string CALCULAFACT::FMVARDCTOPP(int n, const std::string& name) const {
    return discountVariable(at(promptPayment_, n), name);
}
std::string CALCULAFACT::FMVARAUMENTO(int n, const std::string& name) const {
    return chargeVariable(at(increments_, n), name, -1);
}
std::string CALCULAFACT::FMVARRETENCION(int n, const std::string& name) const {
    return chargeVariable(at(withholdings_, n), name, 1);
}
std::string CALCULAFACT::FMVARSUPLIDO(int n, const std::string& name) const {
    const DisbursementEntry* e = at(disbursements_, n);
    if (!e) return {};
    if (name == "CONCEPTO") return e->text;
    if (name == "IMPORTE") return amountText(e->amount);
    return {};
}
std::string CALCULAFACT::FMVARIRPF(const std::string& name) const {
    return chargeVariable(&irpf_, name, 1);
}

std::optional<std::string> CALCULAFACT::totalsVariable(const std::string& variable) const {
    if (variable.rfind("IRPF_", 0) == 0) return FMVARIRPF(variable.substr(5));
    using Method = std::string (CALCULAFACT::*)(int, const std::string&) const;
    static const std::pair<const char*, Method> kIndexed[] = {
        {"IVA_", &CALCULAFACT::CIVA},
        {"DCTOCOM_", &CALCULAFACT::FMVARDCTOCOM},
        {"DCTOPP_", &CALCULAFACT::FMVARDCTOPP},
        {"AUMENTO_", &CALCULAFACT::FMVARAUMENTO},
        {"RETENCION_", &CALCULAFACT::FMVARRETENCION},
        {"SUPLIDO_", &CALCULAFACT::FMVARSUPLIDO}};
    for (const auto& [prefix, method] : kIndexed) {
        const std::string p(prefix);
        if (variable.rfind(p, 0) != 0) continue;
        const std::string rest = variable.substr(p.size());
        if (rest.size() < 2 || rest[0] < '0' || rest[0] > '9' || rest[1] != '_')
            return std::nullopt;
        return (this->*method)(rest[0] - '0', rest.substr(2));
    }
    return std::nullopt;
}

void CALCULAFACT::FMAPUNTEART(const std::vector<std::string>& variables,
                              std::vector<std::string>& values) {
    ui::JTABLA& t = DB();
    const Fields& f = fields();
    const long row = t.RECNO();
    const char type = typeOf(t, f.tipo);
    char next = line_type::kFree;
    if (row < t.RECCOUNT()) {
        t.GOTO(row + 1);
        next = typeOf(t, f.tipo);
        t.GOTO(row);
    }
    const auto textPosition = [&]() -> std::size_t {
        for (std::size_t i = 0; i < variables.size(); ++i)
            if (variables[i] == "TEXTO") return i;
        return variables.size();
    };
    if (type == line_type::kItem) {
        if (next == line_type::kItemText) {
            heldVariables_ = variables;
            heldValues_ = values;
            for (std::size_t i = textPosition() + 1; i < values.size(); ++i) values[i].clear();
        } else {
            heldVariables_.clear();
            heldValues_.clear();
        }
        return;
    }
    if (next == line_type::kItemText) return;
    for (std::size_t i = textPosition() + 1; i < variables.size() && i < values.size(); ++i) {
        for (std::size_t h = 0; h < heldVariables_.size() && h < heldValues_.size(); ++h) {
            if (heldVariables_[h] == variables[i]) {
                values[i] = heldValues_[h];
                break;
            }
        }
    }
    heldVariables_.clear();
    heldValues_.clear();
}

std::vector<runtime::Array> CALCULAFACT::PONERIVA(const std::string& vatKind) const {
    std::vector<runtime::Array> rows;
    for (std::size_t i = 0; i < vatTypes_.size() && i < bases_.size(); ++i) {
        if (!nonZero(bases_[i])) continue;
        const runtime::Array& type = vatTypes_[i];
        const double base = bases_[i];
        rows.push_back({Value(0.0), Value(vatKind), Value(0.0), element(type, vt::kNumero),
                        element(type, vt::kIva), element(type, vt::kCtaIva),
                        Value(REDONDEA(base * number(type, vt::kIva) / 100) + corrections_[i]),
                        element(type, vt::kIvaRe), element(type, vt::kCtaIvaRe),
                        Value(REDONDEA(base * number(type, vt::kIvaRe) / 100)), Value(base),
                        Value("N"), Value("N")});
    }
    return rows;
}

double CALCULAFACT::PONAPUNTES(invoicing::BASEAPUNTESER& lines, const std::string& mainAccount,
                               const std::string& advancesAccount) const {
    const bool input = vatKind_ == "S";
    const std::string ordinary = input ? "G" : "I";
    const std::string main = core::XCUENTA(mainAccount);
    const std::string advances = core::XCUENTA(advancesAccount);
    double advance = 0;
    for (std::size_t i = 0; i < postings_.size() && i < postingAmounts_.size(); ++i) {
        const PostingEntry& entry = postings_[i];
        const double amount = input ? postingAmounts_[i] : -postingAmounts_[i];
        const std::string account = core::XCUENTA(entry.account);
        // The invoice posts its main account itself, from its total.
        if (!nonZero(amount) || account == main) continue;
        std::string letter = ordinary;
        bool declared = false;
        // A line with VAT on an account of its own is part of the operation
        // invoiced: it is declared with the operations with third parties
        // and counted in the total the invoice keeps (the sum returned). The
        // party's advances account only offsets what was paid before.
        if (account != advances && entry.operation == 0 && entry.hasVat) {
            letter = input ? "P" : "C";
            declared = true;
        }
        lines.AGREGAR(account, amount, letter, false, !entry.hasVat, declared);
        if (declared) advance += amount;
    }
    // IRPF withheld from a supplier is owed to the tax office (a credit); on
    // a sale the customer withheld it and the company recovers it (a debit).
    if (nonZero(irpf_.amount)) {
        lines.AGREGAR(core::XCUENTA(irpf_.account), input ? -irpf_.amount : irpf_.amount, ordinary,
                      false, true, true);
        advance += irpf_.amount;
    }
    if (present_[3]) {
        for (const ChargeEntry& e : increments_)
            lines.AGREGAR(core::XCUENTA(e.account), e.amount, ordinary, false, true, false);
    }
    if (present_[4]) {
        for (const ChargeEntry& e : withholdings_)
            lines.AGREGAR(core::XCUENTA(e.account), e.amount, ordinary, false, true, false);
    }
    if (present_[5]) {
        for (const DisbursementEntry& e : disbursements_) {
            lines.AGREGAR(core::XCUENTA(e.account), input ? e.amount : -e.amount, ordinary, false,
                          true, true);
            advance -= e.amount;
        }
    }
    return advance;
}

namespace {

bool purchaseSide(const std::string& kind) { return kind == "R" || kind == "C"; }

}  // namespace

DocumentTotalsCache::DocumentTotalsCache(const std::string& kind)
    : kind_(kind),
      engine_(purchaseSide(kind) ? "R" : "E", purchaseSide(kind) ? "S" : "R", nullptr, kind) {
    engine_.setTotalsOnly(true);
}

const CALCULAFACT& DocumentTotalsCache::CALCULABII(double number) {
    // Lists ask for the same document row after row: only a new number is
    // read and totalled again.
    if (number != last_) {
        engine_.INIFACTURA();
        // The engine's own table is emptied and reused.
        engine_.LEEALBARAN(kind_, number, false, true, " ");
        engine_.MASALBARAN();
        last_ = number;
    }
    return engine_;
}

}  // namespace vyr::commerce
