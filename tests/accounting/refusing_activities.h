#pragma once

#include <stdexcept>
#include <string>

#include "accounting/windows/vanalitica.h"
#include "core/mensaje.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::test {

// The "Actividades" page of the editors opened while the object lives, as
// the last part of their save: it writes nothing and, while `refuse` is on,
// refuses the save with the message kRefused, as a page whose row another
// user holds does (or throws, while `fail` is on). Analytic accounting is on meanwhile; both are
// put back when the object goes.
class RefusingActivities {
public:
    static constexpr const char* kRefused = "Las actividades no se han podido grabar.";

    RefusingActivities() {
        settings::programSettings().SIANALITICA = true;
        accounting::analyticPageFactory() = [this](QWidget* owner) {
            return new Page(owner, *this);
        };
    }
    ~RefusingActivities() {
        accounting::analyticPageFactory() = nullptr;
        settings::programSettings().SIANALITICA = savedOn_;
    }
    RefusingActivities(const RefusingActivities&) = delete;
    RefusingActivities& operator=(const RefusingActivities&) = delete;

    bool refuse = false;
    // While on, the page throws instead, as a write that fails outright.
    bool fail = false;
    // The saves the page was asked to write, refused ones included.
    int writes = 0;

private:
    class Page : public accounting::VANALITICA {
    public:
        Page(QWidget* owner, RefusingActivities& state) : VANALITICA(owner), state_(state) {}
        void SETUP(const std::string&, double) override {}
        bool GRABA(double) override {
            ++state_.writes;
            if (state_.fail) throw std::runtime_error("the allocations' table cannot be written");
            if (!state_.refuse) return true;
            core::MENSAJE(kRefused);
            return false;
        }
        void ACTIVAGRID() override {}

    private:
        RefusingActivities& state_;
    };

    bool savedOn_ = settings::programSettings().SIANALITICA;
};

}  // namespace vyr::test
