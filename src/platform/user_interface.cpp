#include "platform/user_interface.h"

#include "runtime/service_hook.h"

namespace vyr::platform {

namespace {
// Answers as a user who only ever presses Enter on the default button would,
// and cancels every picker; shows nothing.
class SilentUserInterface final : public UserInterface {
public:
    void message(const std::string&, const std::string&, Icon) override {}
    bool ask(const std::string&, const std::string&, bool defaultYes) override {
        return defaultYes;
    }
    Answer askYesNoCancel(const std::string&, const std::string&) override { return Answer::Yes; }
    void waitOpen(const std::string&, const std::string&, bool) override {}
    void waitText(const std::string&) override {}
    void waitProgress(int, long long, long long) override {}
    // Never cancelled, so work that polls this runs to its end.
    bool waitCancelled() override { return false; }
    void waitClose() override {}
    std::optional<std::string> askText(const std::string&, const std::string&,
                                       const std::string&) override {
        return std::nullopt;
    }
    std::optional<double> askNumber(const std::string&, const std::string&, double, int) override {
        return std::nullopt;
    }
    std::optional<runtime::Date> askDate(const std::string&, const std::string&,
                                         runtime::Date) override {
        return std::nullopt;
    }
    std::optional<std::string> askFolder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<int> askChoice(const std::string&, const std::string&,
                                 const std::vector<std::string>&, int) override {
        return std::nullopt;
    }
};

SilentUserInterface& silent() {
    // Built on first use, so ui() can answer even while other static objects are being
    // initialised.
    static SilentUserInterface s;
    return s;
}

runtime::ServiceHook<UserInterface*> installed;
}  // namespace

std::optional<int> UserInterface::askRow(const std::string& title,
                                         const std::vector<std::vector<std::string>>& rows,
                                         const std::vector<PickColumn>& columns) {
    (void)columns;
    std::vector<std::string> items;
    items.reserve(rows.size());
    for (const std::vector<std::string>& row : rows) {
        std::string item;
        // The blanks depend on the text so far, not on the column: {"A", "B"} gives "A  B", and so
        // does {"", "A", "B"}, as an empty first cell adds nothing.
        for (const std::string& cell : row) item += (item.empty() ? "" : "  ") + cell;
        items.push_back(std::move(item));
    }
    // One item per row in the same order, so the chosen index is the row's index.
    return askChoice(title, title, items, 0);
}

std::optional<runtime::DateRange> UserInterface::askDateRange(const std::string& title,
                                                              runtime::Date from,
                                                              runtime::Date to) {
    const auto first = askDate("Desde Fecha :", title, from);
    // A blank date counts as leaving the dialog, so a returned range has both ends filled.
    if (!first || first->empty()) return std::nullopt;
    // The second question starts at `to`, or at the date just given when `to` is blank. The order
    // of the two is not checked here.
    const auto last = askDate("Hasta Fecha :", title, to.empty() ? *first : to);
    if (!last || last->empty()) return std::nullopt;
    return runtime::DateRange{*first, *last};
}

UserInterface& ui() { return installed.get() ? *installed.get() : silent(); }

UserInterface* installUserInterface(UserInterface* impl) { return installed.install(impl); }

// The reference is kept so that the pointer is restored on the same interface that changed it,
// even if another one is installed in between. That interface must outlive this object.
BusyCursor::BusyCursor() : ui_(ui()) { ui_.busyCursorOn(); }

BusyCursor::~BusyCursor() { ui_.busyCursorOff(); }

}  // namespace vyr::platform
