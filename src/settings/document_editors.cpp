/*
 * Keeps two process-wide hooks, one for an editors object and one for a label-list function, and
 * answers with whatever is installed at the moment of each call. The base editors show a notice
 * and return what a cancelled edit would return, so callers need no separate test for a missing
 * editor.
 */
#include "settings/document_editors.h"

#include <utility>

#include "core/mensaje.h"
#include "core/traduce.h"
#include "runtime/service_hook.h"

namespace vyr::settings {

namespace {

runtime::ServiceHook<LabelListEditor> installedLabelEditor;

// Holds a bare pointer, so an installed object must stay alive until another one, or null, takes
// its place.
runtime::ServiceHook<DocumentEditors*> installed;

}  // namespace

void DocumentEditors::EDICIONPLANTILLAS(int) {
    core::NODISPONIBLE(core::TRADUCE_("Plantillas de numeración"));
}

bool DocumentEditors::ETIFORMATOS(platform::WindowHandle, std::vector<std::string>&, bool) {
    core::NODISPONIBLE(core::TRADUCE_("Etiquetas de formatos"));
    return false;
}

std::string DocumentEditors::EDICIONVTOAUT(const std::string&, const std::string&) {
    core::NODISPONIBLE(core::TRADUCE_("Vencimientos automáticos"));
    return {};
}

DocumentEditors& ChainedDocumentEditors::previous() {
    static DocumentEditors defaults;
    return previous_ ? *previous_ : defaults;
}

DocumentEditors& documentEditors() {
    static DocumentEditors defaults;
    DocumentEditors* editors = installed.get();
    return editors ? *editors : defaults;
}

DocumentEditors* installDocumentEditors(DocumentEditors* editors) {
    return installed.install(editors);
}

const LabelListEditor& labelListEditor() { return installedLabelEditor.get(); }

LabelListEditor installLabelListEditor(LabelListEditor editor) {
    return installedLabelEditor.install(std::move(editor));
}

}  // namespace vyr::settings
