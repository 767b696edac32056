#pragma once

#include <string>

#include "ui/windows/jlistview.h"

class QWidget;

namespace vyr::reports {

// A list-view heading `characters` wide in the widget's font (never narrower
// than its caption), with its alignment (0 left, 1 right, 2 centred).
ui::ListViewHeader characterHeader(const QWidget& widget, std::string caption, int characters,
                                   int alignment = 0);

}  // namespace vyr::reports
