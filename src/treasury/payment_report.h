#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/related_entity_services.h"
#include "platform/window_handle.h"
#include "printing/clcolreport.h"
#include "printing/report_provider.h"
#include "runtime/date.h"

namespace vyr::treasury {

// RPAGOSUNO: one payment line of a document's due date whose movement
// exists: the due date's account (its default account when it has none),
// the movement's date, the document, the line's amount and the records of
// the due date, the line and the movement.
struct RPAGOSUNO {
    std::string CUENTA;
    runtime::Date FECHA;
    std::string TIPO;
    double TPNUMERO = 0;
    double IMPORTE = 0;
    std::uint32_t RECVTOS = 0;
    std::uint32_t RECPAGOS = 0;
    std::uint32_t RECMOVBANCOS = 0;
    int bank = 0;  // the movement's entity

    // The entity's name ("Remesas de vencimientos", "Compensación de
    // vencimientos" for the pseudo-entities).
    std::string BANCO() const;
};

// RELACIONPAGOS: the collections of issued invoices (`issued`) or the
// payments of received invoices, one row per payment line, printed through
// the report window: date, amount (a received invoice's payment shown
// positive), account, entity and what the related-entity columns tell of
// the row's document.
class RELACIONPAGOS : public printing::ReportProvider {
public:
    explicit RELACIONPAGOS(bool issued) : issued_(issued) {}

    // Appends the rows of document `kind` ("E" or "R") `number`.
    void LEE(std::string_view kind, double number);
    // Sorts the rows by date.
    void ORDENA();
    const std::vector<RPAGOSUNO>& rows() const { return rows_; }

    // The column set: "FECHA", "IMPORTE" (totalled), "CUENTA" (as wide as
    // the account digits, 7 at least), "BANCO", then the related-entity
    // columns of the customer and issued invoice (collections) or of the
    // supplier and received invoice (payments), whose provider it keeps.
    std::vector<printing::CLCOLREPORT> FR_();
    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;
    // The report window over the rows, the company's name as general title.
    void IMPRIME(platform::WindowHandle owner, const std::string& title, int job);

private:
    bool issued_;
    std::vector<RPAGOSUNO> rows_;
    std::size_t current_ = 0;
    std::unique_ptr<accounting::RelatedEntityColumns> related_;
};

}  // namespace vyr::treasury
