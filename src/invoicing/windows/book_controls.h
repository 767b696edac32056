#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/windows/dialog_template.h"

namespace vyr::invoicing {

// The book a window of the issued and received twins serves.
enum class InvoiceBook { Issued, Received };

// Where one control stands in one book's window: its id (0: that book's
// window has no such control), its place and size in dialog units and,
// where the book names it otherwise, its name there.
struct BookPlace {
    int id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    const char* name = nullptr;
};

// One control of the twin windows as each book's window has it: what the
// two share (kind, name, style, font) once, each book's place beside.
struct BookControl {
    platform::ControlKind kind = platform::ControlKind::StaticText;
    const char* name = nullptr;
    BookPlace issued;
    BookPlace received;
    std::uint32_t style = platform::ControlStyle::None;
    std::optional<platform::ControlFont> font = std::nullopt;
};

// What the control `name` says in each book's window (its resource text or
// its tooltip, untranslated); none where null.
struct BookText {
    const char* name;
    const char* issued;
    const char* received;
};

// The controls `table` gives `book`'s window, in table order (the tab
// order), with their resource texts from `texts`.
std::vector<platform::DialogControl> bookControls(InvoiceBook book,
                                                  std::span<const BookControl> table,
                                                  std::span<const BookText> texts);

// Gives the controls of `dialog`, `book`'s window, their tooltips `tips`,
// translated; a control the window lacks is passed over.
void setBookTips(platform::TemplateDialog& dialog, InvoiceBook book,
                 std::span<const BookText> tips);

}  // namespace vyr::invoicing
