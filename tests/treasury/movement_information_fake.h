#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/mensaje.h"
#include "runtime/numbers.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "treasury/movement_information.h"

namespace vyr::test {

// The additional information of the bank movements kept in memory, with
// the labels given, and shown (SIIATESORERIA) while it lives; it records
// each write, and refuses them while told to.
class FakeMovementInformation {
public:
    explicit FakeMovementInformation(
        std::initializer_list<std::pair<std::string, std::string>> shown) {
        const std::vector<std::pair<std::string, std::string>> labels(shown);
        treasury::MovementInformation& information = treasury::movementInformation();
        information.labels = [labels] { return labels; };
        information.read = [this](double number, std::string_view key) {
            return values[cell(number, key)];
        };
        information.write = [this](double number, std::string_view key, std::string_view value) {
            if (refuse) {
                core::MENSAJE(kRefused);
                return false;
            }
            writes.emplace_back(key);
            values[cell(number, key)] = std::string(value);
            return true;
        };
        settings::programSettings().SIIATESORERIA = true;
    }
    ~FakeMovementInformation() {
        settings::programSettings().SIIATESORERIA = false;
        treasury::movementInformation() = {};
    }
    FakeMovementInformation(const FakeMovementInformation&) = delete;
    FakeMovementInformation& operator=(const FakeMovementInformation&) = delete;

    static std::string cell(double number, std::string_view key) {
        return runtime::str(number, 10) + std::string(key);
    }

    // What a refused write tells the user.
    static constexpr const char* kRefused = "no se ha podido escribir";

    std::map<std::string, std::string> values;
    std::vector<std::string> writes;
    // While set, each write is refused, told with kRefused.
    bool refuse = false;
};

}  // namespace vyr::test
