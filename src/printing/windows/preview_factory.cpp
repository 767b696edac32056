/*
 * Holds the installed preview factory and calls it on request, so a caller has to handle a null
 * preview for as long as none is installed.
 */
#include "printing/windows/preview_factory.h"

#include <utility>

#include "printing/windows/vvisordlg.h"
#include "runtime/service_hook.h"

namespace vyr::printing {

namespace {

runtime::ServiceHook<PreviewFactory> installed;

}  // namespace

PreviewFactory installPreviewFactory(PreviewFactory factory) {
    return installed.install(std::move(factory));
}

std::unique_ptr<VVISORDLG> makePreview(QWidget* owner) {
    return installed.get() ? installed.get()(owner) : nullptr;
}

}  // namespace vyr::printing
