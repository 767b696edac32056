#pragma once

#include <optional>

#include "platform/windows/dialog_template.h"

namespace vyr::printing {

// The amount-condition dialog ("Filtro de importes"), in its reduced form:
// under the heading "El importe total es", an operator (">", "<",
// "=" or "#") and an amount. "Seguir  >>>" (object name SEGUIR) accepts when
// the amount reads as a number and leaves {operator, amount} in the result
// array (GR_DATOS) and in RESULTADO; closing otherwise leaves the result
// array empty. Controls: OPERADOR (combo box), IMPORTE (edit).
class VFILIMPORTE : public platform::TemplateDialog {
public:
    explicit VFILIMPORTE(QWidget* owner);

    struct Condition {
        std::string op;
        double amount = 0;
    };

    void SEGUIR();

    std::optional<Condition> RESULTADO;
};

}  // namespace vyr::printing
