/*
 * Sizes a list heading from the font of the widget that will show it.
 */
#include "reports/windows/run_list_headers.h"

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

#include "platform/system_text.h"

namespace vyr::reports {

ui::ListViewHeader characterHeader(const QWidget& widget, std::string caption, int characters,
                                   int alignment) {
    const QFontMetrics metrics = widget.fontMetrics();
    const int text = metrics.horizontalAdvance(platform::toQString(caption));
    // With 10 characters of 7 pixels and a caption 90 wide, the caption wins: 90 + 16 = 106.
    const int width = std::max(characters * metrics.averageCharWidth(), text) + 16;
    return ui::ListViewHeader(std::move(caption), width, alignment);
}

}  // namespace vyr::reports
