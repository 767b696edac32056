#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vyr::treasury {

// The additional information of the bank movements (kind "B"), kept by the
// invoicing subsystem, which installs these; until it does the movements
// have none (no labels, empty values, nothing written).
struct MovementInformation {
    // The defined labels as list columns: {"IA" + letter, label}.
    std::function<std::vector<std::pair<std::string, std::string>>()> labels;
    // The value of column `key` ("IA" + letter) of movement `number`.
    std::function<std::string(double number, std::string_view key)> read;
    // Writes it (an empty value deletes it); the caller holds the company
    // write lock. False, the user told, when it could not be written.
    std::function<bool(double number, std::string_view key, std::string_view value)> write;
};

MovementInformation& movementInformation();

}  // namespace vyr::treasury
