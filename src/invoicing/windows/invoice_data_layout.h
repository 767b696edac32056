#pragma once

#include <QRect>
#include <span>

#include "invoicing/windows/book_controls.h"

namespace vyr::invoicing {

class InvoiceDataPage;

// The data page of each book's invoice editor as its resource describes
// it: its resource and object names, its size in dialog units and where its
// notes box stands.
struct DataPageFrame {
    const char* resource;
    const char* object;
    int width;
    int height;
    QRect notes;
};
const DataPageFrame& dataPageFrame(InvoiceBook book);

// The page's controls, the two books' places side by side, what they say
// and their tooltips.
std::span<const BookControl> dataPageControls();
std::span<const BookText> dataPageTexts();
std::span<const BookText> dataPageTips();

// Makes `book`'s masked fields on `page` in their tab order, each kept in
// the page's member that holds it (the supplier's own invoice date and
// number, only the received page's, are found by name).
void placeDataPageFields(InvoiceDataPage& page, InvoiceBook book);

}  // namespace vyr::invoicing
