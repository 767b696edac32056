#include "exchange/contaplus_import_files.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <system_error>

#include "common/number_format.h"
#include "common/spanish_number.h"
#include "core/traduce.h"
#include "dbf/dbf_header.h"
#include "dbf/dbserver.h"
#include "exchange/transfer_texts.h"
#include "platform/paths.h"
#include "runtime/error.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::exchange {

namespace {

namespace fs = std::filesystem;

std::string trimmedRight(std::string_view s) { return std::string(runtime::rtrim(s)); }

[[noreturn]] void refuse(const std::string& name, std::string message) {
    throw runtime::Error::of(runtime::GenCode::Corruption, "BASE", "IMPORTARCONTAPLUS",
                             std::move(message), name);
}

[[noreturn]] void damaged(const std::string& name, const std::string& fault) {
    refuse(name, core::_2(core::TRADUCE_("El fichero %1 está dañado: %2"), name, fault));
}

// "1 registro", "3 registros".
std::string records(std::uintmax_t count) {
    return common::countedName(static_cast<std::size_t>(count), core::TRADUCE_("registros"));
}

std::uint32_t littleEndian(const unsigned char* p, int bytes) {
    std::uint32_t n = 0;
    for (int i = bytes - 1; i >= 0; --i) n = (n << 8) | p[i];
    return n;
}

// The size of an exchange file against the record count of its header. The
// table driver opens a file cut inside a record with the records it holds
// whole, and ignores records past the count: right for saving what a
// company's own table still holds, wrong for a file another program
// handed over, of which the import would take part without a word.
void checkSize(const fs::path& file, const std::string& name) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    unsigned char prefix[32] = {};
    std::ifstream in(file, std::ios::binary);
    if (error || !in)
        refuse(name, core::_1(core::TRADUCE_("No se puede abrir el fichero %1"), name));
    in.read(reinterpret_cast<char*>(prefix), sizeof prefix);
    const std::uint32_t count = littleEndian(prefix + 4, 4);
    const std::uint32_t headerLength = littleEndian(prefix + 8, 2);
    const std::uint32_t recordLength = littleEndian(prefix + 10, 2);
    if (size < sizeof prefix || headerLength > size)
        damaged(name, core::TRADUCE_("es más corto que la cabecera de una tabla"));
    // Too small a record is the driver's to describe.
    if (recordLength < 2) return;
    const std::uintmax_t body = size - headerLength;
    const std::uintmax_t whole = body / recordLength;
    if (count > whole) {
        // Beyond the whole records at most the end-of-file mark.
        if (body % recordLength > 1)
            damaged(name, core::_2(core::TRADUCE_("se corta en medio del registro %1 y su "
                                                  "cabecera cuenta %2"),
                                   std::to_string(whole + 1), records(count)));
        damaged(name, core::_2(core::TRADUCE_("su cabecera cuenta %1 pero el fichero guarda %2"),
                               records(count), std::to_string(whole)));
    }
    std::uintmax_t rest = body - std::uintmax_t(count) * recordLength;
    if (rest > 0) {
        char last = 0;
        in.seekg(static_cast<std::streamoff>(size - 1));
        in.get(last);
        if (last == 0x1A) --rest;
    }
    if (rest >= recordLength)
        damaged(name, core::_2(core::TRADUCE_("guarda %1 pero su cabecera cuenta %2"),
                               records(count + rest / recordLength), std::to_string(count)));
}

std::unique_ptr<dbf::DBSERVER> openChecked(const fs::path& file, const std::string& name) {
    checkSize(file, name);
    try {
        return std::make_unique<dbf::DBSERVER>(file, true, true, std::string_view{},
                                               dbf::IndexUse::Skip);
    } catch (const runtime::Error& e) {
        if (e.genCode() == runtime::GenCode::Corruption)
            damaged(name, core::TRADUCE_("su cabecera no es la de una tabla DBF"));
        if (e.canRetry())
            refuse(name,
                   core::_1(core::TRADUCE_("El fichero %1 está en uso por otro usuario"), name));
        // The driver names the memo file its header asks for (.fpt, or .dbt
        // for dBase III) when it is not there.
        if (e.osCode() == ENOENT && fs::path(e.fileName()) != file)
            refuse(name, core::_2(core::TRADUCE_("No se puede abrir el fichero %1: falta su "
                                                 "fichero memo %2"),
                                  name, platform::storedPath(e.fileName())));
        // The driver's own words say what is wrong (a right refused...).
        refuse(name, core::_2(core::TRADUCE_("No se puede abrir el fichero %1 (%2)"), name,
                              e.description()));
    }
}

std::string typeName(char type) {
    switch (type) {
        case 'C':
            return core::TRADUCE_("de caracteres");
        case 'V':
            return core::TRADUCE_("de caracteres de longitud variable");
        case 'N':
        case 'F':
            return core::TRADUCE_("numérico");
        case 'I':
            return core::TRADUCE_("entero");
        case 'Y':
            return core::TRADUCE_("de moneda");
        case 'B':
            return core::TRADUCE_("de doble precisión");
        case 'D':
            return core::TRADUCE_("de fecha");
        case 'T':
            return core::TRADUCE_("de fecha y hora");
        case 'L':
            return core::TRADUCE_("lógico");
        case 'Q':
            return core::TRADUCE_("binario");
        case 'G':
            return core::TRADUCE_("general (OLE)");
        case 'P':
            return core::TRADUCE_("de imagen");
        case '0':
            return core::TRADUCE_("de marcas de nulos");
        default:
            return core::TRADUCE_("memo");
    }
}

// The types a field of a rule may be declared in and still read as the rule
// wants it: characters also of variable length, numbers also as Visual
// FoxPro's integers, currency and doubles, dates also with their time.
bool readsAs(char declared, char wanted) {
    switch (wanted) {
        case 'C':
            return declared == 'C' || declared == 'V';
        case 'N':
            return declared == 'N' || declared == 'F' || declared == 'I' || declared == 'Y' ||
                   declared == 'B';
        case 'D':
            return declared == 'D' || declared == 'T';
        default:
            return declared == wanted;
    }
}

// Each field of the rules against the file's descriptors: an import never
// reads a value of another type, or of a width that would cut or merge what
// it holds. A number field declared with more decimals than the rule takes
// (or in a binary type, whose values have no width) is read all the same:
// its rule is answered for the field, and each value is checked as it is
// read (ContaPlusTable::number). A field of a type the import cannot read is
// refused by name whether or not the file is otherwise sound; the fields no
// rule names are never read, whatever their type.
std::vector<std::optional<FieldRule>> checkFields(const dbf::DBSERVER& table,
                                                  const std::string& name,
                                                  const std::vector<FieldRule>& rules) {
    const auto wrong = [&](const std::string& detail) {
        refuse(name, core::TRADUCE_("El fichero de trasvase no tiene el formato correcto") + ": " +
                         detail);
    };
    std::vector<std::optional<FieldRule>> checked(table.fields().size());
    for (const FieldRule& rule : rules) {
        const dbf::DbfField* field = nullptr;
        std::size_t at = 0;
        for (std::size_t i = 0; i < table.fields().size(); ++i) {
            const dbf::DbfField& f = table.fields()[i];
            if (runtime::upper(runtime::alltrim(f.name)) == rule.name) {
                field = &f;
                at = i;
            }
        }
        if (!field) {
            if (rule.required)
                wrong(core::_2(core::TRADUCE_("a %1 le falta el campo %2"), name, rule.name));
            continue;
        }
        const bool number = field->type == 'N' || field->type == 'F';
        const bool binary = field->type == 'I' || field->type == 'Y' || field->type == 'B';
        const std::string what = core::_2(core::TRADUCE_("el campo %1 de %2"), rule.name, name);
        if (!readsAs(field->type, rule.type)) {
            std::string shape = std::string(1, field->type) + " " + std::to_string(field->len);
            if (number && field->dec > 0) shape += "," + std::to_string(field->dec);
            wrong(core::_3(core::TRADUCE_("%1 es %2 y ha de ser %3"), what,
                           typeName(field->type) + " (" + shape + ")", typeName(rule.type)));
        }
        if (binary) {
            checked[at] = rule;
            continue;
        }
        if (field->len < rule.minWidth)
            wrong(core::_3(core::TRADUCE_("%1 tiene %2 posiciones y ha de tener al menos %3"), what,
                           std::to_string(field->len), std::to_string(rule.minWidth)));
        if (field->len > rule.maxWidth)
            wrong(core::_3(core::TRADUCE_("%1 tiene %2 posiciones y ha de tener como mucho %3"),
                           what, std::to_string(field->len), std::to_string(rule.maxWidth)));
        if (number && field->dec > rule.maxDecimals) checked[at] = rule;
    }
    return checked;
}

// A value of a field that the rule `rule` checks value by value: whether it
// is written in at most the rule's decimals and width, as a field of the
// rule's own shape would hold it.
bool fitsRule(double value, const FieldRule& rule) {
    if (!std::isfinite(value)) return false;
    char text[64];
    if (rule.maxWidth > static_cast<int>(sizeof text) ||
        !runtime::putStr(text, value, rule.maxWidth, rule.maxDecimals))
        return false;
    // Past 2^53 a double holds no fractions to lose.
    const double scaled = value * std::pow(10.0, rule.maxDecimals);
    if (std::fabs(scaled) >= 9007199254740992.0) return true;
    return static_cast<double>(std::llround(scaled)) / std::pow(10.0, rule.maxDecimals) == value;
}

// The value as the refusal of a value shows it: with every decimal it has.
std::string shownValue(double value) {
    const std::string plain = common::NTRIMINTERNO(value);
    const std::size_t point = plain.find('.');
    return groupedNumber(
        value, point == std::string::npos ? 0 : static_cast<int>(plain.size() - point - 1));
}

// The shortest codes ContaPlus keeps.
constexpr int kCodeWidth = 4;

std::vector<FieldRule> subctaRules() {
    return {{"COD", 'C', true, kCodeWidth},
            {"TITULO", 'C', true},
            {"NIF", 'C'},
            {"DOMICILIO", 'C'},
            {"POBLACION", 'C'},
            {"PROVINCIA", 'C'},
            {"CODPOSTAL", 'C'}};
}

const char* debitField(DiarioFile::Currency currency) {
    return currency == DiarioFile::Currency::Euros ? "EURODEBE" : "PTADEBE";
}
const char* creditField(DiarioFile::Currency currency) {
    return currency == DiarioFile::Currency::Euros ? "EUROHABER" : "PTAHABER";
}

DiarioFile::Currency otherCurrency(DiarioFile::Currency currency) {
    return currency == DiarioFile::Currency::Euros ? DiarioFile::Currency::Pesetas
                                                   : DiarioFile::Currency::Euros;
}

std::vector<FieldRule> diarioRules(DiarioFile::Currency currency) {
    // Entry numbers stay exact in a double and in the record of imports.
    return {{"ASIEN", 'N', true, 1, 9, 0},
            {"FECHA", 'D', true},
            {"CONCEPTO", 'C'},
            {"SUBCTA", 'C', true, kCodeWidth},
            {debitField(currency), 'N', true, 1, 20, 2},
            {creditField(currency), 'N', true, 1, 20, 2}};
}

}  // namespace

ContaPlusTable::ContaPlusTable(const fs::path& file, TextEncoding fallback,
                               const std::vector<FieldRule>& rules)
    : name_(platform::storedPath(file)),
      table_(openChecked(file, name_)),
      encoding_(encodingOfLanguageByte(table_->codePageMark()).value_or(fallback)),
      unmarked_(!encodingOfLanguageByte(table_->codePageMark())) {
    checked_ = checkFields(*table_, name_, rules);
    const std::uint8_t mark = table_->codePageMark();
    driverConverts_ = mark == dbf::kCodePageOem437 || mark == dbf::kCodePageOem850;
    const auto& fields = table_->fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].type == '0') nullFlags_ = static_cast<int>(i) + 1;
    if (nullFlags_ != 0) nullBits_ = dbf::nullFlagBits(fields);
}

ContaPlusTable::~ContaPlusTable() = default;

int ContaPlusTable::field(std::string_view name) const {
    const std::string wanted = runtime::upper(runtime::alltrim(name));
    const auto& fields = table_->fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (runtime::upper(runtime::alltrim(fields[i].name)) == wanted) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

bool ContaPlusTable::flagged(int n, bool length) {
    if (nullFlags_ == 0) return false;
    const dbf::NullFlagBits& bits = nullBits_[static_cast<std::size_t>(n - 1)];
    const int bit = length ? bits.lengthBit : bits.nullBit;
    if (bit < 0) return false;
    const runtime::Value flags = table_->FIELDGET(nullFlags_);
    return flags.isString() && dbf::nullFlagSet(flags.asString(), bit);
}

std::optional<std::string> ContaPlusTable::text(int n) {
    if (n == 0 || flagged(n, false)) return std::nullopt;
    const runtime::Value v = table_->FIELDGET(n);
    if (!v.isString()) return std::nullopt;
    const dbf::DbfField& f = table_->fields()[static_cast<std::size_t>(n - 1)];
    if (f.type == 'V') {
        // A value shorter than the field keeps its length in the field's last
        // byte; it reads padded with blanks, as a character field holds it.
        std::string value = v.asString();
        if (flagged(n, true) && !value.empty())
            value.resize(
                std::min<std::size_t>(static_cast<unsigned char>(value.back()), value.size() - 1));
        value.resize(static_cast<std::size_t>(f.len), ' ');
        return toW1252(value, encoding_);
    }
    if (driverConverts_) return v.asString();
    return toW1252(v.asString(), encoding_);
}

std::optional<double> ContaPlusTable::number(int n) {
    if (n == 0 || flagged(n, false)) return std::nullopt;
    const runtime::Value v = table_->FIELDGET(n);
    if (!v.isNumber()) return std::nullopt;
    const double value = v.asNumber();
    const std::optional<FieldRule>& rule = checked_[static_cast<std::size_t>(n - 1)];
    if (rule && !fitsRule(value, *rule)) {
        const std::string where =
            core::_3(core::TRADUCE_("El registro %1 de %2 tiene %3"),
                     std::to_string(table_->RECNO()), name_, shownValue(value)) +
            " " + core::_1(core::TRADUCE_("en el campo %1"), rule->name) + ", ";
        refuse(name_,
               where +
                   (rule->maxDecimals == 0
                        ? core::_1(core::TRADUCE_("que ha de ser un entero de como mucho %1 "
                                                  "posiciones"),
                                   std::to_string(rule->maxWidth))
                        : core::_2(core::TRADUCE_("que ha de tener como mucho %1 decimales y "
                                                  "%2 posiciones"),
                                   std::to_string(rule->maxDecimals),
                                   std::to_string(rule->maxWidth))) +
                   ". " + core::TRADUCE_("Corríjalo en ContaPlus y vuelva a importar"));
    }
    return value;
}

std::optional<runtime::Date> ContaPlusTable::date(int n) {
    if (n == 0 || flagged(n, false)) return std::nullopt;
    const runtime::Value v = table_->FIELDGET(n);
    if (!v.isDate()) return std::nullopt;
    return v.asDate();
}

std::size_t ContaPlusTable::longestText(int n) {
    if (n == 0) return 0;
    // ContaPlus writes its codes 12 wide whatever the chart's digit count,
    // so the field's width tells nothing: the longest code is the count.
    std::size_t longest = 0;
    const std::uint32_t current = table_->RECNO();
    for (bool more = table_->GOTOP(); more && !table_->EOF_(); more = table_->SKIP())
        longest = std::max(longest, runtime::alltrim(text(n).value_or(std::string())).size());
    table_->GOTO(current);
    return longest;
}

SubctaFile::SubctaFile(const std::filesystem::path& file, TextEncoding fallback)
    : ContaPlusTable(file, fallback, subctaRules()),
      cod_(field("COD")),
      titulo_(field("TITULO")),
      nif_(field("NIF")),
      domicilio_(field("DOMICILIO")),
      poblacion_(field("POBLACION")),
      provincia_(field("PROVINCIA")),
      codPostal_(field("CODPOSTAL")) {}

SubctaRecord SubctaFile::record() {
    SubctaRecord r;
    r.cod = text(cod_).value_or(std::string());
    r.titulo = text(titulo_);
    r.nif = text(nif_);
    r.domicilio = text(domicilio_);
    r.poblacion = text(poblacion_);
    r.provincia = text(provincia_);
    r.codPostal = text(codPostal_);
    return r;
}

std::optional<std::string> SubctaFile::titleOf(std::string_view code) {
    if (!titles_) {
        titles_.emplace();
        dbf::DBSERVER& t = table();
        const std::uint32_t current = t.RECNO();
        for (bool more = t.GOTOP(); more; more = t.SKIP()) {
            titles_->try_emplace(trimmedRight(text(cod_).value_or(std::string())),
                                 text(titulo_).value_or(std::string()));
        }
        t.GOTO(current);
    }
    const auto found = titles_->find(trimmedRight(code));
    if (found == titles_->end()) return std::nullopt;
    return found->second;
}

DiarioFile::DiarioFile(const std::filesystem::path& file, TextEncoding fallback, Currency currency)
    : ContaPlusTable(file, fallback, diarioRules(currency)),
      asien_(field("ASIEN")),
      fecha_(field("FECHA")),
      concepto_(field("CONCEPTO")),
      subcta_(field("SUBCTA")),
      debe_(field(debitField(currency))),
      haber_(field(creditField(currency))),
      otherDebe_(field(debitField(otherCurrency(currency)))),
      otherHaber_(field(creditField(otherCurrency(currency)))) {}

void DiarioFile::LIMITDATES(runtime::Date from, runtime::Date to) {
    const int n = fecha_;
    table().SETFILTER([n, from, to](dbf::DBSERVER& t) {
        if (n == 0) return false;
        const runtime::Value v = t.FIELDGET(n);
        return v.isDate() && v.asDate() >= from && v.asDate() <= to;
    });
}

void DiarioFile::LIMITNUMBERS(long first, long last) {
    const int n = asien_;
    table().SETFILTER([n, first, last](dbf::DBSERVER& t) {
        if (n == 0) return false;
        const runtime::Value v = t.FIELDGET(n);
        return v.isNumber() && v.asNumber() >= first && v.asNumber() <= last;
    });
}

void DiarioFile::CLEARLIMITS() { table().CLEARFILTER(); }

DiarioRow DiarioFile::row() {
    DiarioRow r;
    r.recno = table().RECNO();
    r.asien = static_cast<long>(number(asien_).value_or(0));
    r.fecha = date(fecha_).value_or(runtime::Date());
    r.concepto = text(concepto_).value_or(std::string());
    r.subcta = text(subcta_).value_or(std::string());
    r.debe = number(debe_).value_or(0);
    r.haber = number(haber_).value_or(0);
    r.otherAmount = number(otherDebe_).value_or(0) - number(otherHaber_).value_or(0);
    return r;
}

}  // namespace vyr::exchange
