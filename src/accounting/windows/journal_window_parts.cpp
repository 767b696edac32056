/*
 * Builds single column definitions and menu entries for journal windows as plain values, with no
 * state kept between calls.
 */
#include "accounting/windows/journal_window_parts.h"

#include <memory>

#include "core/traduce.h"

namespace vyr::accounting {

ui::GridDefinition calculatedColumn(const std::string& key, int width, const std::string& caption,
                                    int align) {
    ui::GridDefinition d;
    d.DLV_SIMBOLO = runtime::Symbol(key);
    d.DLV_TIPO = ui::GridKind::Calculated;
    d.DLV_LONGITUD = width;
    d.DLV_CABECERA = caption;
    d.DLV_ALINEACION = align;
    return d;
}

runtime::Value menuOf(std::initializer_list<runtime::Value> items) {
    return runtime::Value(std::make_shared<runtime::Array>(items));
}

// The marks go in front after translation, so the lookup sees the bare caption: "%" with "Borrar"
// gives "%" plus the translated word.
runtime::Value menuItem(const char* caption, const char* marks) {
    return runtime::Value(std::string(marks) + core::TRADUCE_(caption));
}

}  // namespace vyr::accounting
