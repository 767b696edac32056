/*
 * Gives the report line kinds their pictures: lineKindIcon picks one of six QIcon types, and their
 * constructors ask the common subject pictures for a 16 by 16 image.
 */
#include "reports/windows/report_icons.h"

#include "common/windows/small_pictures.h"

namespace vyr::reports {

namespace {

QIcon picture(common::Subject subject) {
    return QIcon(common::subjectPicture(subject, QSize(16, 16)));
}

}  // namespace

ICONINFORME::ICONINFORME() : QIcon(picture(common::Subject::Print)) {}
ICONGRUPO::ICONGRUPO() : QIcon(picture(common::Subject::Insert)) {}
ICONLISTA::ICONLISTA() : QIcon(picture(common::Subject::Filter)) {}
ICONLINEA::ICONLINEA() : QIcon(picture(common::Subject::Calculator)) {}
ICONCONTROL::ICONCONTROL() : QIcon(picture(common::Subject::Configure)) {}
ICONTOTAL::ICONTOTAL() : QIcon(picture(common::Subject::Add)) {}

// The six types add no data to QIcon, so returning one as a plain QIcon loses nothing. Kinds 5, 6
// and 7 share a picture, and the icon alone does not tell them apart.
QIcon lineKindIcon(int tipo) {
    switch (tipo) {
        case 1:
            return ICONINFORME();
        case 2:
            return ICONGRUPO();
        case 3:
            return ICONLISTA();
        case 4:
            return ICONLINEA();
        case 5:
        case 6:
        case 7:
            return ICONCONTROL();
        case 8:
            return ICONTOTAL();
        default:
            return QIcon();
    }
}

}  // namespace vyr::reports
