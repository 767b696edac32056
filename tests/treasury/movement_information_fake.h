#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/numbers.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "treasury/movement_information.h"

namespace vyr::test {

// The additional information of the bank movements kept in memory, with
// the labels given, and shown (SIIATESORERIA) while it lives; it records
// each write.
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

    std::map<std::string, std::string> values;
    std::vector<std::string> writes;
};

}  // namespace vyr::test
