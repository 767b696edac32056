#pragma once

#include <QIcon>

namespace vyr::reports {

// The pictures of the report lines' kinds, 16 by 16: the report itself, a
// group, an account list, a calculated line, the print-control lines and a
// group total.
struct ICONINFORME : QIcon {
    ICONINFORME();
};
struct ICONGRUPO : QIcon {
    ICONGRUPO();
};
struct ICONLISTA : QIcon {
    ICONLISTA();
};
struct ICONLINEA : QIcon {
    ICONLINEA();
};
struct ICONCONTROL : QIcon {
    ICONCONTROL();
};
struct ICONTOTAL : QIcon {
    ICONTOTAL();
};

// The picture of a line of kind `tipo` (1, the report, to 8), as the tree
// of lines shows it; a null icon outside 1 to 8.
QIcon lineKindIcon(int tipo);

}  // namespace vyr::reports
