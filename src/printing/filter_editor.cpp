/*
 * Reaches the condition editor through one file-local hook, which one function fills and the other
 * reads.
 */
#include "printing/filter_editor.h"

#include "runtime/service_hook.h"

namespace vyr::printing {

namespace {
runtime::ServiceHook<FilterEditor*> installed;
}

FilterEditor* filterEditor() { return installed.get(); }

FilterEditor* installFilterEditor(FilterEditor* editor) { return installed.install(editor); }

}  // namespace vyr::printing
