#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vyr::printing {

// One display modifier of the catalogue: its code letter, the short label the
// designer shows, the description the chooser lists, and its group (the
// place of the code when the chooser orders the chosen codes).
struct Modificador {
    char code = 0;
    std::string label;
    std::string description;
    int group = 0;
};

// The twenty display modifiers, in catalogue order, translated once on first
// use.
const std::vector<Modificador>& LISTAMODIFICADORES();

// The display modifiers of one sheet element: the chosen codes in processing
// order. Stored inside the element record as "*" followed by the codes; a
// field without the leading "*" is the older one-letter form.
class CLMODIFICADOR {
public:
    CLMODIFICADOR() = default;
    explicit CLMODIFICADOR(std::string_view stored) { LEE(stored); }

    // Reads the stored form (either form; anything unknown gives no codes).
    void LEE(std::string_view stored);
    void LEEANTIGUO(std::string_view stored);
    // The stored form, "*" + the codes.
    std::string CTEXTO() const { return "*" + CCODIGOS; }

    // The value after every code in order; an empty value or no code leaves
    // it as it is. A code that cannot apply to the value leaves it too.
    std::string PROCESA(std::string value) const;
    static std::string PROCESAUNO(std::string value, char code);

    // The labels of the codes joined by " + " (unknown codes skipped).
    std::string ETIQUETA() const;
    // ETIQUETA, or "Sin modificación" when there is none.
    std::string ETIQUETABOTON() const;
    // The text, followed by " -> " and ETIQUETA when there are codes.
    std::string MUESTRA(std::string_view text) const;

    // The codes of the chosen catalogue entries (0-based positions), ordered
    // by ascending group and, within a group, in catalogue order.
    static std::string codesOfChoice(const std::vector<int>& chosen);

    std::string CCODIGOS;
};

}  // namespace vyr::printing
