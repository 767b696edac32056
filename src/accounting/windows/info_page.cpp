#include "accounting/windows/info_page.h"

namespace vyr::accounting {

InfoPageFactory& infoPageFactory() {
    static InfoPageFactory factory;
    return factory;
}

std::unique_ptr<InfoPage> makeInfoPage(QWidget* owner, int table) {
    if (!infoPageFactory()) return nullptr;
    return infoPageFactory()(owner, table);
}

}  // namespace vyr::accounting
