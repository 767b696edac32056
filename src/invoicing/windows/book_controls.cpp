/*
 * Cuts one book's window out of tables that describe the issued and received twins together. One
 * function yields the control list for a dialog template, the other sets tooltips on the dialog
 * once it is built. Both pick the book's side of a row and match rows to controls by name.
 */
#include "invoicing/windows/book_controls.h"

#include <QWidget>
#include <string_view>

#include "core/traduce.h"
#include "platform/system_text.h"

namespace vyr::invoicing {

namespace {

const char* said(InvoiceBook book, const BookText& text) {
    return book == InvoiceBook::Issued ? text.issued : text.received;
}

}  // namespace

std::vector<platform::DialogControl> bookControls(InvoiceBook book,
                                                  std::span<const BookControl> table,
                                                  std::span<const BookText> texts) {
    std::vector<platform::DialogControl> controls;
    for (const BookControl& control : table) {
        const BookPlace& place = book == InvoiceBook::Issued ? control.issued : control.received;
        if (place.id == 0) continue;
        // The book's own name wins and is also the key for the text: CLIENTE's received place is
        // named PROVEEDOR, so its text is sought under PROVEEDOR.
        const char* name = place.name ? place.name : control.name;
        std::string text;
        // Should two rows share a name, the later one with a text for this book wins; without a
        // match the text stays empty.
        for (const BookText& t : texts)
            if (std::string_view(t.name) == name && said(book, t)) text = said(book, t);
        controls.emplace_back(place.id, control.kind, name, place.x, place.y, place.width,
                              place.height, text, control.style, control.font);
    }
    return controls;
}

void setBookTips(platform::TemplateDialog& dialog, InvoiceBook book,
                 std::span<const BookText> tips) {
    for (const BookText& tip : tips) {
        if (QWidget* control = dialog.control(tip.name); control && said(book, tip))
            control->setToolTip(platform::toQString(core::TRADUCE_(said(book, tip))));
    }
}

}  // namespace vyr::invoicing
