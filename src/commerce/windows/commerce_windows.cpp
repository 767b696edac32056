/*
 * Hands the subsystems below the functions they call back into: the window installers run first,
 * then the remittance line and the party picture are set. remittanceNoteLine and
 * partyWindowServices return references that are assigned here, so whatever those slots held
 * before is replaced.
 */
#include "commerce/windows/commerce_windows.h"

#include <memory>

#include "commerce/document_invoicing.h"
#include "commerce/pictures.h"
#include "commerce/windows/delivery_note_services_windows.h"
#include "commerce/windows/document_choosers.h"
#include "commerce/windows/document_totals_windows.h"
#include "commerce/windows/picture_button.h"
#include "commerce/windows/vimpetiquetas.h"
#include "parties/windows/party_window_services.h"
#include "treasury/remittance_export.h"

namespace vyr::commerce {

void installCommerceWindows() {
    installDocumentTotalsWindows();
    installDocumentChoosers();
    installDeliveryNoteServices();
    installLabelCountsDialog();
    treasury::remittanceNoteLine() = [](double invoice) { return LINEAALBARANEMITIDO(invoice, 1); };
    parties::partyWindowServices().picture = [](QWidget* editor, const std::string& kind,
                                                double number) {
        // The picture and its button live as long as the editor keeps the
        // two functions.
        auto picture = std::make_shared<PictureAttachment>(kind, number);
        // Both functions returned below capture both pointers, so keeping either one is enough to
        // keep the picture and the button alive.
        auto button = std::make_shared<PictureButton>(editor, *picture);
        return parties::PartyWindowServices::Picture{
            [picture, button] { button->BOTONPULSADO(); },
            [picture, button](double saved) { return button->GRABAR(saved); }};
    };
}

}  // namespace vyr::commerce
