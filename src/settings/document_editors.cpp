#include "settings/document_editors.h"

#include <utility>

#include "core/mensaje.h"
#include "core/traduce.h"

namespace vyr::settings {

namespace {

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

std::optional<bool> DocumentEditors::EDICIONETIQUETAS(const std::string&, std::vector<LabelRow>&,
                                                      bool) {
    return std::nullopt;
}

DocumentEditors& documentEditors() {
    static DocumentEditors defaults;
    DocumentEditors* editors = installed();
    return editors ? *editors : defaults;
}

DocumentEditors* installDocumentEditors(DocumentEditors* editors) {
    return std::exchange(installed(), editors);
}

}  // namespace vyr::settings
