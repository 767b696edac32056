#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace vyr::printing {

class VVISORDLG;

// Every preview is the PDF-capable subclass of the preview window, which
// belongs to the output services above this library: they install the
// factory that makes it, and producers here ask it for their previews.
using PreviewFactory = std::function<std::unique_ptr<VVISORDLG>(QWidget* owner)>;
// Installs `factory` (empty: none) and answers the previous one.
PreviewFactory installPreviewFactory(PreviewFactory factory);
// A new preview over `owner`; null when no factory is installed.
std::unique_ptr<VVISORDLG> makePreview(QWidget* owner);

}  // namespace vyr::printing
