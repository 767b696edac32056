#include "printing/filter_editor.h"

namespace vyr::printing {

namespace {
FilterEditor* installed = nullptr;
}

FilterEditor* filterEditor() { return installed; }

FilterEditor* installFilterEditor(FilterEditor* editor) {
    FilterEditor* previous = installed;
    installed = editor;
    return previous;
}

}  // namespace vyr::printing
