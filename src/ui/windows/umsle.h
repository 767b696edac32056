#pragma once

#include "ui/windows/jddwumsle.h"
#include "ui/windows/keldorsle.h"

namespace vyr::ui {

// A masked edit field of a keyboard-navigated dialog: Enter, Tab, Shift+Tab,
// Up, Down and Esc go to the window's navigation (routeNavigationKeys) and
// have no other effect; every other key is the masked field's.
class UMSLE : public KELDORSLE {
public:
    explicit UMSLE(QWidget* parent = nullptr) : KELDORSLE(parent) { routeNavigationKeys(this); }
};

}  // namespace vyr::ui
