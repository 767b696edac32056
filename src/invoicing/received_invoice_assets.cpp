/*
 * Creates investment-goods records from the received invoice being edited and, while it is new,
 * deletes them again; ALBI keeps the created ones for writeInvoice to link to the invoice's
 * number.
 */
#include "common/bulk_write_guard.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "invoicing/eriva.h"
#include "invoicing/invoice_asset_services.h"
#include "invoicing/invoice_deletion.h"
#include "invoicing/received_invoice_editor.h"
#include "ui/desformatea.h"

namespace vyr::invoicing {

void ReceivedInvoiceEditor::OTROSLBI(platform::WindowHandle owner) {
    const auto& newAsset = invoiceAssetServices().newAsset;
    if (!newAsset) {
        core::NODISPONIBLE(core::TRADUCE_("Alta en Bienes de Inversión"));
        return;
    }
    // ALBI is empty after loading, so for a stored invoice the book itself is asked by invoice
    // number as well.
    const bool created = !ALBI.empty() || (NRECNO > 0 && !RECLBIDAMERECNOS(NUMERO).empty());
    if (created && !core::PREGUNTA(core::TRADUCE_("Ya se ha creado un registro en bienes de "
                                                  "inversión de esta factura,") +
                                   "\r\n" + core::TRADUCE_("¿ Creamos uno nuevo ?")))
        return;
    // With a total of 121 and VAT of 21, the asset is offered 100 and 21.
    const double vat = OIVA().SUMAIMPORTES();
    const std::uint32_t saved =
        newAsset(owner, {ui::textDate(view_.supplierDateText()), total() - vat, vat, TOCUENTA});
    if (saved > 0) ALBI.push_back(saved);
}

void ReceivedInvoiceEditor::ANULALBI() {
    // Only assets created for an invoice still new are undone here.
    if (!LNUEVA || ALBI.empty()) return;
    if (!core::PREGUNTA(
            core::TRADUCE_("¿ Anulamos el registro creado en el libro de bienes de inversión ?")))
        return;
    common::CompanyWriteLock lock;
    // A refusal has been told; the assets it leaves stay in the book,
    // unlinked, as those the user chose to keep.
    if (lock.held() && RECLBIBORRA(ALBI, true)) ALBI.clear();
}

}  // namespace vyr::invoicing
