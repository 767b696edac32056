#pragma once

#include <string>
#include <vector>

#include "runtime/value.h"
#include "settings/plantillas.h"

namespace vyr::data {
class JSERVER;
}

namespace vyr::commerce {

// The numbering fields (series, counter, date, hand-typed number) of the
// document on which `t` stands, as the number templates take them.
settings::DocumentoNumerado numbered(data::JSERVER& t);

// Document links: rows of "F_albRep" {TIPO the link kind, ALBARAN the
// origin's NUMERO, FACTURA the holder's NUMERO}. Kinds: "P" a quote into an
// issued delivery note, "F" a customer order into an issued delivery note,
// "C" an order to a supplier into a received delivery note, "Q" a quote into
// a customer order.

// The links of one document (kinds "E", "R" and "F" keep links) as its page
// edits them: read at loading, changed in memory, written at saving. Rows
// have the shape of "F_albRep" with the record number first (0 for a link
// added since loading).
class DocumentLinks {
public:
    explicit DocumentLinks(const std::string& documentKind) : kind_(documentKind) {}

    // SIVINCULOS: whether documents of this kind keep links.
    bool SIVINCULOS() const;
    // The link kind of an order ("F" or "C") and of a quote ("P" or "Q")
    // linked into this kind of document.
    std::string orderLinkKind() const;
    std::string quoteLinkKind() const;

    // VINCULOSLEE: the links held by document `number`.
    void VINCULOSLEE(double number);
    const std::vector<runtime::Array>& AVINCULOS() const { return links_; }
    // VINCULOSMAS: adds a link unless it is there; false when it was.
    bool VINCULOSMAS(const std::string& kind, double origin);
    // VINCULOSMENOS: removes link n (from 1).
    void VINCULOSMENOS(int n);
    // VINCULOSPON: the rows of the links list ("Presupuesto " or "Pedido "
    // and the origin's number as its template writes it); links whose origin
    // no longer exists are dropped from the list and from the links.
    std::vector<std::string> VINCULOSPON();
    // VINCULOSGRABA: writes the links of document `number`, reusing the
    // records the document holds in order and removing those left over. The caller holds
    // the company write lock. False, the user told, when the links table is
    // read-only or a row to remove is held by another user: the caller's
    // save then fails and is taken back, and the links stay as edited.
    [[nodiscard]] bool VINCULOSGRABA(double number);

private:
    // The link rows of document `number` in the table, record number first.
    std::vector<runtime::Array> heldLinks(double number) const;

    std::string kind_;
    std::vector<runtime::Array> links_;
};

// VINCULOHIJO: the numbers (each followed by a blank) of the documents that
// document `number` was made from through links of `kind`.
std::string VINCULOHIJO(double number, const std::string& kind);
// VINCULOPADRE: the numbers (each followed by a blank) of the documents made
// from document `number` through links of `kind`.
std::string VINCULOPADRE(double number, const std::string& kind);

}  // namespace vyr::commerce
