/*
 * Answers a job's questions without a person, so that a benchmark can run unattended. Yes/no
 * questions get a fixed yes, requests for a value hand back the initial one, and messages and
 * waits do nothing. No state is kept, so the calls depend on no order.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/user_interface.h"
#include "runtime/date.h"

namespace vyr::bench {

// A user who answers yes to every question and takes every value proposed:
// the benchmarks run jobs that ask, with nobody there to answer.
class YesUser : public platform::UserInterface {
public:
    void message(const std::string&, const std::string&, Icon) override {}
    bool ask(const std::string&, const std::string&, bool) override { return true; }
    Answer askYesNoCancel(const std::string&, const std::string&) override { return Answer::Yes; }
    void waitOpen(const std::string&, const std::string&, bool) override {}
    void waitText(const std::string&) override {}
    void waitProgress(int, long long, long long) override {}
    // A job that polls this is never told to stop, so it isn't cut short through here.
    bool waitCancelled() override { return false; }
    void waitClose() override {}
    std::optional<std::string> askText(const std::string&, const std::string&,
                                       const std::string& initial) override {
        // An empty initial text still gives an optional that holds a value, not nullopt.
        return initial;
    }
    std::optional<double> askNumber(const std::string&, const std::string&, double initial,
                                    int) override {
        return initial;
    }
    std::optional<runtime::Date> askDate(const std::string&, const std::string&,
                                         runtime::Date initial) override {
        return initial;
    }
    std::optional<std::string> askFolder(const std::string&, const std::string& start) override {
        return start;
    }
    std::optional<int> askChoice(const std::string&, const std::string&,
                                 const std::vector<std::string>&, int initial) override {
        // The index isn't checked against the list: an initial of 0 comes back as 0 even when the
        // list is empty.
        return initial;
    }
};

}  // namespace vyr::bench
