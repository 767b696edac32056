#include "exchange/contaplus_import_files.h"

#include <algorithm>

#include "dbf/dbserver.h"
#include "runtime/text.h"

namespace vyr::exchange {

namespace {

std::string trimmedRight(std::string_view s) { return std::string(runtime::rtrim(s)); }

}  // namespace

ContaPlusTable::ContaPlusTable(const std::filesystem::path& file, TextEncoding fallback)
    : table_(std::make_unique<dbf::DBSERVER>(file, true, true, std::string_view{},
                                             dbf::IndexUse::Skip)),
      encoding_(encodingOfLanguageByte(table_->codePageMark()).value_or(fallback)) {
    const std::uint8_t mark = table_->codePageMark();
    driverConverts_ = mark == dbf::kCodePageOem437 || mark == dbf::kCodePageOem850;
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

std::optional<std::string> ContaPlusTable::text(int n) {
    if (n == 0) return std::nullopt;
    const runtime::Value v = table_->FIELDGET(n);
    if (!v.isString()) return std::nullopt;
    if (driverConverts_) return v.asString();
    return toW1252(v.asString(), encoding_);
}

std::optional<double> ContaPlusTable::number(int n) {
    if (n == 0) return std::nullopt;
    const runtime::Value v = table_->FIELDGET(n);
    if (!v.isNumber()) return std::nullopt;
    return v.asNumber();
}

std::optional<runtime::Date> ContaPlusTable::date(int n) {
    if (n == 0) return std::nullopt;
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
    : ContaPlusTable(file, fallback),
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
    if (cod_ == 0 || titulo_ == 0) return std::nullopt;
    if (!titles_) {
        titles_.emplace();
        dbf::DBSERVER& t = table();
        const std::uint32_t current = t.RECNO();
        for (bool more = t.GOTOP(); more; more = t.SKIP()) {
            titles_->try_emplace(trimmedRight(*text(cod_)), *text(titulo_));
        }
        t.GOTO(current);
    }
    const auto found = titles_->find(trimmedRight(code));
    if (found == titles_->end()) return std::nullopt;
    return found->second;
}

DiarioFile::DiarioFile(const std::filesystem::path& file, TextEncoding fallback, Currency currency)
    : ContaPlusTable(file, fallback),
      asien_(field("ASIEN")),
      fecha_(field("FECHA")),
      concepto_(field("CONCEPTO")),
      subcta_(field("SUBCTA")),
      debe_(field(currency == Currency::Euros ? "EURODEBE" : "PTADEBE")),
      haber_(field(currency == Currency::Euros ? "EUROHABER" : "PTAHABER")) {}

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
    return r;
}

}  // namespace vyr::exchange
