#pragma once

#include <vector>

#include "runtime/value.h"

namespace vyr::test {

// A list window whose pop-up menus (LANZAMENU) the test answers: each menu
// shown is kept in `menus`, and answered with the next of `answers` (0, no
// choice, once they run out).
template <class Window>
class ScriptedMenus : public Window {
public:
    using Window::Window;
    std::vector<runtime::Array> menus;
    std::vector<int> answers;

protected:
    int LANZAMENU(const runtime::Array& items, int) override {
        menus.push_back(items);
        if (answers.empty()) return 0;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
};

}  // namespace vyr::test
