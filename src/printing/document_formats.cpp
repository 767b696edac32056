#include "printing/document_formats.h"

#include <utility>

#include "common/text_routines.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "runtime/service_hook.h"

namespace vyr::printing {

namespace {

runtime::ServiceHook<FormatsFactory> installedFactory;

// Stands for the formats service while the program has none.
class UnavailableFormats : public CLFORMATOS {
public:
    void PORDEFECTOIMPRIME(const std::string&) override { tell(); }
    void MENULANZA(bool) override { tell(); }
    void MENUEJECUTA(int, const std::string&) override { tell(); }

private:
    static void tell() {
        core::MENSAJE(core::_1(core::TRADUCE_("%1: no disponible en esta versión del programa."),
                               core::TRADUCE_("Formatos de documento")));
    }
};

}  // namespace

void CLAPUFORMADD(std::vector<CLAPUFORM>& list, std::string_view name, std::string text) {
    list.push_back({runtime::Symbol(name), std::move(text)});
}

void FMLISNOTAS(std::vector<FormatVariable>& list) {
    list.push_back({core::TRADUCE_("Observaciones"), "NOTA_0"});
    for (int k = 1; k <= 10; ++k) {
        const std::string n = std::to_string(k);
        list.push_back({core::_1(core::TRADUCE_("Observaciones línea %1"), n), "NOTA_" + n});
    }
}

std::string FMVARNOTA(std::string_view notes, int k) {
    if (k == 0) return std::string(notes);
    const std::vector<std::string> lines = common::ADIVPALABRAS(notes, "\r\n");
    if (k < 0 || k > static_cast<int>(lines.size())) return {};
    return lines[static_cast<std::size_t>(k - 1)];
}

std::unique_ptr<CLFORMATOS> createFormats(const std::string& kind, const std::string& title,
                                          platform::WindowHandle window, FormatPrintOwner& owner) {
    if (installedFactory.get()) return installedFactory.get()(kind, title, window, owner);
    return std::make_unique<UnavailableFormats>();
}

FormatsFactory installFormatsFactory(FormatsFactory factory) {
    return installedFactory.install(std::move(factory));
}

}  // namespace vyr::printing
