#include "common/clini.h"

#include <algorithm>

#include "common/ficherotxt.h"
#include "runtime/text.h"

namespace vyr::common {

std::size_t CLINI_BLOQUE::POSCLAVE(std::string_view key) const {
    const auto it =
        std::find_if(pairs_.begin(), pairs_.end(), [&](const auto& p) { return p.first == key; });
    return it == pairs_.end() ? 0 : static_cast<std::size_t>(it - pairs_.begin()) + 1;
}

void CLINI_BLOQUE::PONVALOR(std::string_view key, std::string_view value) {
    const std::size_t pos = POSCLAVE(key);
    // Only spaces make a value empty: a value of tabs is stored.
    if (runtime::rtrim(value).empty()) {
        if (pos > 0) pairs_.erase(pairs_.begin() + static_cast<long>(pos) - 1);
    } else if (pos > 0) {
        pairs_[pos - 1].second = value;
    } else {
        pairs_.emplace_back(key, value);
    }
}

std::string CLINI_BLOQUE::DAMEVALOR(std::string_view key) const {
    const std::size_t pos = POSCLAVE(key);
    return pos > 0 ? pairs_[pos - 1].second : std::string();
}

std::string CLINI_BLOQUE::TEXTO() const {
    std::string t = "[" + NOMBRE + "]\r\n";
    for (const auto& [k, v] : pairs_) t += k + "=" + v + "\r\n";
    return t;
}

// A missing file reads as no blocks, which is what a new object starts with.
CLINI::CLINI(std::string fileName) : fileName_(std::move(fileName)) { LEEFICHERO(); }

void CLINI::LEEFICHERO() {
    blocks_.clear();
    FICHEROTXT file(fileName_);
    file.LEER();
    CLINI_BLOQUE* current = nullptr;
    while (!file.EOF_()) {
        const std::string line(runtime::alltrim(file.READLN()));
        if (line.empty()) continue;
        if (line[0] == '[') {
            current = &CREABLOQUE(line.substr(1, line.size() >= 2 ? line.size() - 2 : 0));
        } else if (const std::size_t eq = line.find('='); eq != std::string::npos && current) {
            current->PONVALOR(line.substr(0, eq), line.substr(eq + 1));
        }
    }
}

bool CLINI::GRABAFICHERO() const {
    FICHEROTXT file(fileName_);
    file.ESCRIBIR();
    for (const auto& b : blocks_) file.WRITE(b->TEXTO());
    return !file.error();
}

CLINI_BLOQUE& CLINI::CREABLOQUE(std::string_view name) {
    blocks_.push_back(std::make_unique<CLINI_BLOQUE>());
    blocks_.back()->PONNOMBRE(name);
    return *blocks_.back();
}

CLINI_BLOQUE* CLINI::DAMEBLOQUE(std::string_view name) {
    for (auto& b : blocks_)
        if (b->NOMBRE == name) return b.get();
    return nullptr;
}

std::string CLINI::LEECLAVE(std::string_view block, std::string_view key) {
    const CLINI_BLOQUE* b = DAMEBLOQUE(block);
    return b ? b->DAMEVALOR(key) : std::string();
}

}  // namespace vyr::common
