#pragma once

#include <optional>
#include <string>

#include "parties/windows/party_window_services.h"
#include "ui/windows/jddw.h"

class QLabel;

namespace vyr::data {
class JSERVER;
}

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::parties {

// VCPOCASIONAL: asks for the name, NIF and account of an occasional customer
// or supplier. The NIF may be used by no party of `table` (the list window's
// table of that kind; every record counts, whatever the list's filter). It
// writes nothing: the caller appends the party with what `result` holds.
class VCPOCASIONAL : public ui::JDDW {
public:
    VCPOCASIONAL(QWidget* owner, data::JSERVER& table);

    // Stores the account and shows it with its name (nothing for "").
    void PONCUENTA(const std::string& account);
    // The accounts list as a chooser; a chosen account goes to PONCUENTA.
    void BUSCARCUENTA();

    std::optional<OccasionalParty> result;

    ui::KELDORSLE* NOMBRE;
    ui::KELDORSLE* NIF;
    QLabel* TEXTOCUENTA;

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    data::JSERVER& table_;
    std::string account_;
};

// The dialog over `owner` with `caption` for the parties of `table`, its
// account preset with `account`; the accepted values (the name and NIF as
// typed, the account) or nothing.
std::optional<OccasionalParty> askOccasionalParty(QWidget* owner, data::JSERVER& table,
                                                  const std::string& caption,
                                                  const std::string& account);

}  // namespace vyr::parties
