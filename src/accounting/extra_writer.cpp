/*
 * Appends generated extra movements to the extras and lines tables and, unless told not to, posts
 * each one to the journal. The constructor reads the starting numbers once and GRABA counts on
 * from them in memory, so no one else may add such records while the writer lives. One movement is
 * written as header, series number and lines, and is posted last.
 */
#include "accounting/extra_writer.h"

#include <cmath>
#include <optional>
#include <utility>

#include "accounting/document_posting.h"
#include "common/record_numbering.h"
#include "data/company_tables.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"

namespace vyr::accounting {

ExtraMovementWriter::ExtraMovementWriter(bool post) : post_(post) {
    nextExtra_ = common::NUEVONUMERO(data::companyTable<data::FEXTRAS>(data::kExtras));
    nextLine_ = common::NUEVONUMERO(data::companyTable<data::FEXAPUNTES>(data::kExapun));
    CLNUMERACION numbering;
    numbering.INIT(nullptr, data::kExtras, &data::companyTable<data::FEXTRAS>(data::kExtras),
                   data::orders::extras::kCnumero);
    numbering.BUSCAULTIMOSTODOS();
    cache_ = numbering.DAMEULTIMOS();
    if (post_) {
        poster_ = std::make_unique<REGENERAASIENTOS>();
        // Asked once, before anything is written: internal numbers only rise from here, so the
        // answer holds for every later movement.
        unposted_ = !poster_->postedFrom("X", nextExtra_);
    }
}

// Defined here because the header only declares REGENERAASIENTOS, and the unique_ptr needs the
// complete type to destroy it.
ExtraMovementWriter::~ExtraMovementWriter() = default;

double ExtraMovementWriter::GRABA(const ExtraGenerado& extra) {
    data::FEXTRAS& headers = data::companyTable<data::FEXTRAS>(data::kExtras);
    data::FEXAPUNTES& lines = data::companyTable<data::FEXAPUNTES>(data::kExapun);
    std::optional<CLNUMERACION> numbering;
    if (!extra.numeroFijo) {
        numbering.emplace();
        numbering->INIT(nullptr, data::kExtras, &headers, data::orders::extras::kCnumero);
        // The numbering object is new for each movement; the shared cache carries the series
        // counts from one to the next.
        numbering->PONULTIMOS(cache_);
        numbering->NUEVO(extra.serie, extra.fecha);
    }

    const double numero = nextExtra_++;
    headers.APPEND();
    headers.NUMERO(numero);
    headers.FECHA(extra.fecha);
    headers.TIPO(extra.tipo);
    headers.CLAVE("   ");
    headers.TEXTO(extra.texto);
    if (!extra.notas.empty()) headers.NOTAS(extra.notas);
    if (numbering) {
        lastNumber_ = numbering->GRABA();
    } else {
        headers.FIELDPUT("TIPONUM", runtime::Value(extra.serie));
        headers.FIELDPUT("CNUMERO", runtime::Value(static_cast<double>(*extra.numeroFijo)));
        lastNumber_ = *extra.numeroFijo;
    }
    // Posted as stored, from the lines just written: seeking them back would
    // make a shared table's batch publish at every movement.
    std::vector<EntryLine> posted;
    for (const LineaGenerada& line : extra.lineas) {
        lines.APPEND();
        lines.NUMERO(nextLine_++);
        lines.EXTRA(numero);
        lines.CUENTA(line.cuenta);
        lines.AYUDA(line.ayuda);
        // An amount of -50.25 is stored as "H" with 50.25; zero goes to the debit side.
        lines.DH(line.importe < 0 ? "H" : "D");
        lines.IMPORTE(std::fabs(line.importe));
        if (poster_) posted.push_back(extraLine(lines));
    }
    if (poster_) poster_->UNEXTRA(std::move(posted), unposted_);
    return numero;
}

}  // namespace vyr::accounting
