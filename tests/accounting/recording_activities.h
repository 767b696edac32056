#pragma once

#include <string>
#include <vector>

#include "accounting/windows/vanalitica.h"
#include "runtime/numbers.h"

namespace vyr::test {

// The "Actividades" page of the editors opened while the object lives,
// which writes nothing and records what it is asked: "setup <kind> <n>"
// when a document is shown, and "save <n>" with the lines of the entry's
// first part (account and amount) and " and <lines of its second part>"
// when the save writes it. Whether the page is offered (analytic
// accounting on) is the test's own setting.
class RecordingActivities {
public:
    RecordingActivities() {
        accounting::analyticPageFactory() = [this](QWidget* owner) {
            return new Page(owner, calls);
        };
    }
    ~RecordingActivities() { accounting::analyticPageFactory() = nullptr; }
    RecordingActivities(const RecordingActivities&) = delete;
    RecordingActivities& operator=(const RecordingActivities&) = delete;

    std::vector<std::string> calls;

private:
    class Page : public accounting::VANALITICA {
    public:
        Page(QWidget* owner, std::vector<std::string>& calls) : VANALITICA(owner), calls_(calls) {}
        void SETUP(const std::string& kind, double n) override {
            calls_.push_back("setup " + kind + runtime::str(n, 2));
        }
        bool GRABA(double n) override {
            std::string entry;
            for (const accounting::EntryLine& line : CONTABILIDAD(1))
                entry += " " + line.cuenta + runtime::str(line.importe, 5);
            calls_.push_back("save" + runtime::str(n, 2) + entry + " and" +
                             runtime::str(double(CONTABILIDAD(2).size()), 2));
            return true;
        }
        void ACTIVAGRID() override {}

    private:
        std::vector<std::string>& calls_;
    };
};

}  // namespace vyr::test
