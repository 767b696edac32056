#pragma once

#include <optional>

#include "taxbooks/third_party_declaration.h"

class QWidget;

namespace vyr::parties {
class PartyListWindow;
}
namespace vyr::ui {
class JDLV;
}

namespace vyr::taxbooks {

// ADMON500CLIENTES / ADMON500PROVEEDORES: the check of declared amounts,
// the options dialog, the accumulation and the list of the parties over the
// threshold (printed as report 214 or 215 with the quarter columns).
class ThirdPartyDeclaration {
public:
    ThirdPartyDeclaration(QWidget* owner, bool customers) : owner_(owner), customers_(customers) {}
    virtual ~ThirdPartyDeclaration() = default;

    void run();

protected:
    // The options dialog; nullopt when cancelled.
    virtual std::optional<ThirdPartyChoice> askChoice();
    // Shows the set-up list window modally.
    virtual void showList(ui::JDLV& window, parties::PartyListWindow& list);

    QWidget* owner_;
    bool customers_;
};

void ADMON500CLIENTES(QWidget* owner);
void ADMON500PROVEEDORES(QWidget* owner);

}  // namespace vyr::taxbooks
