#include "printing/windows/preview_factory.h"

#include <utility>

#include "printing/windows/vvisordlg.h"

namespace vyr::printing {

namespace {

PreviewFactory& installed() {
    static PreviewFactory factory;
    return factory;
}

}  // namespace

PreviewFactory installPreviewFactory(PreviewFactory factory) {
    return std::exchange(installed(), std::move(factory));
}

std::unique_ptr<VVISORDLG> makePreview(QWidget* owner) {
    return installed() ? installed()(owner) : nullptr;
}

}  // namespace vyr::printing
