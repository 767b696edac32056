#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "accounting/windows/info_page.h"
#include "core/mensaje.h"
#include "runtime/numbers.h"

namespace vyr::test {

// The "+ Datos" page of the editors of table `table`'s records opened while
// the object lives, whatever the general settings say: it shows nothing,
// loads its values from `values` (by record number and letter), takes the
// values typed with `type` and writes those into `values` when the save
// asks, refused (told kRefused) while `refuse` is set. It records what it is
// asked: "setup <n>", "save <n>" and "grid".
class FakeInfoPages {
public:
    class Page : public accounting::InfoPage {
    public:
        Page(QWidget* owner, FakeInfoPages& pages) : widget_(new QWidget(owner)), pages_(pages) {}

        QWidget* widget() override { return widget_; }
        void SETUP(double number) override {
            pages_.calls.push_back("setup" + runtime::str(number, 2));
            number_ = number;
            typed_.clear();
        }
        bool GRABA(double number) override {
            if (pages_.refuse) {
                core::MENSAJE(kRefused);
                return false;
            }
            pages_.calls.push_back("save" + runtime::str(number, 2));
            for (const auto& [letter, value] : typed_) pages_.values[cell(number, letter)] = value;
            return true;
        }
        void ACTIVAGRID() override { pages_.calls.emplace_back("grid"); }
        std::string FMVARIABLE(const std::string& letter) const override {
            const auto typed = typed_.find(letter);
            if (typed != typed_.end()) return typed->second;
            const auto stored = pages_.values.find(cell(number_, letter));
            return stored == pages_.values.end() ? std::string() : stored->second;
        }
        // The user types `value` as the value of `letter`.
        void type(const std::string& letter, const std::string& value) { typed_[letter] = value; }

    private:
        QWidget* widget_;
        FakeInfoPages& pages_;
        double number_ = 0;
        std::map<std::string, std::string> typed_;
    };

    explicit FakeInfoPages(int table) {
        accounting::infoPageFactory() =
            [this, table](QWidget* owner, int asked) -> std::unique_ptr<accounting::InfoPage> {
            if (asked != table) return nullptr;
            return std::make_unique<Page>(owner, *this);
        };
    }
    ~FakeInfoPages() { accounting::infoPageFactory() = nullptr; }
    FakeInfoPages(const FakeInfoPages&) = delete;
    FakeInfoPages& operator=(const FakeInfoPages&) = delete;

    // The page of an editor (which must have one).
    static Page& of(accounting::InfoPage* page) { return dynamic_cast<Page&>(*page); }
    static std::string cell(double number, const std::string& letter) {
        return runtime::str(number, 10) + letter;
    }

    // What a refused save tells the user.
    static constexpr const char* kRefused = "no se ha podido escribir";

    std::map<std::string, std::string> values;
    std::vector<std::string> calls;
    bool refuse = false;
};

}  // namespace vyr::test
