#include "settings/document_editors.h"

#include <utility>

#include "core/mensaje.h"
#include "core/traduce.h"

namespace vyr::settings {

namespace {

LabelListEditor& installedLabelEditor() {
    static LabelListEditor editor;
    return editor;
}

DocumentEditors*& installed() {
    static DocumentEditors* editors = nullptr;
    return editors;
}

}  // namespace

void DocumentEditors::EDICIONPLANTILLAS(int) {
    core::NODISPONIBLE(core::TRADUCE_("Plantillas de numeración"));
}

bool DocumentEditors::ETIFORMATOS(std::vector<std::string>&, bool) {
    core::NODISPONIBLE(core::TRADUCE_("Etiquetas de formatos"));
    return false;
}

std::string DocumentEditors::EDICIONVTOAUT(const std::string&, const std::string&) {
    core::NODISPONIBLE(core::TRADUCE_("Vencimientos automáticos"));
    return {};
}

DocumentEditors& documentEditors() {
    static DocumentEditors defaults;
    DocumentEditors* editors = installed();
    return editors ? *editors : defaults;
}

DocumentEditors* installDocumentEditors(DocumentEditors* editors) {
    return std::exchange(installed(), editors);
}

const LabelListEditor& labelListEditor() { return installedLabelEditor(); }

LabelListEditor installLabelListEditor(LabelListEditor editor) {
    return std::exchange(installedLabelEditor(), std::move(editor));
}

}  // namespace vyr::settings
