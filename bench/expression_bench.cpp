// Evaluations per second (items_per_second) of compiled index-key expressions
// against the same keys built by hand-written C++ from the same record values;
// prints the ratio of each pair (goal: the compiled key within 3x of the
// hand-written).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "runtime/expression.h"
#include "runtime/numbers.h"

namespace {

using vyr::runtime::Date;
using vyr::runtime::EvalResult;
using vyr::runtime::Expression;
using vyr::runtime::NameScope;
using vyr::runtime::SlotValues;
using vyr::runtime::Value;

// Holds the values that both kinds of key are built from. Each benchmark starts with its own fresh
// record, so the compiled and hand-written loops go through the same sequence of keys.
struct JournalRecord {
    std::string tipo = "A";
    double numero = 1;
    Date fecha = Date::fromYmd(2024, 3, 5);
    std::string tiponum = "E";
    double cnumero = 1;

    // Moves to the "next record": keys change as they would in a scan.
    void advance() {
        numero += 1;
        cnumero += 3;
        // The year in the long key changes seldom: from 5 March 2024 it takes 302 moves to reach
        // 2025.
        fecha = fecha.addDays(1);
    }
};

// The record's fields as a table gives them to expressions: typed reads
// straight from the record, no Values.
class JournalSlots : public NameScope, public SlotValues {
public:
    // Keeps a reference, so the record must outlive this object, and each advance is seen without
    // making the slots again.
    explicit JournalSlots(const JournalRecord& r) : r_(r) {}

    // The position in this list is the slot number used by all the methods below, so a new field
    // must be added to each in the same place. FECHA gives slot 2, type D and the record's date.
    // The match is exact, and an unknown name gives -1.
    int slotOf(std::string_view name) const override {
        static const char* names[] = {"TIPO", "NUMERO", "FECHA", "TIPONUM", "CNUMERO"};
        for (int i = 0; i < 5; ++i)
            if (name == names[i]) return i;
        return -1;
    }
    char slotType(int slot) const override { return "CNDCN"[slot]; }
    // The two text fields hold one character each, and this width must change if their values
    // grow. The other slots answer -1, having no text width.
    int slotWidth(int slot) const override { return slot == 0 || slot == 3 ? 1 : -1; }

    Value slot(int slot) const override {
        switch (slot) {
            case 0:
                return Value(r_.tipo);
            case 1:
                return Value(r_.numero);
            case 2:
                return Value(r_.fecha);
            case 3:
                return Value(r_.tiponum);
            default:
                return Value(r_.cnumero);
        }
    }
    // The view points into the record's own string, so the spare buffer isn't needed. It holds
    // until that string changes; advance leaves both texts alone.
    std::string_view slotText(int slot, std::string&) const override {
        return slot == 0 ? r_.tipo : r_.tiponum;
    }
    double slotNumber(int slot) const override { return slot == 1 ? r_.numero : r_.cnumero; }
    // The slot number is ignored because the record has a single date.
    Date slotDate(int) const override { return r_.fecha; }

private:
    const JournalRecord& r_;
};

const char* const shortKey = "TIPO+STR(NUMERO,8)";
const char* const longKey = "STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)";

// Compiles once, before the loop, so the time covers evaluation alone. The slots serve twice: to
// resolve names while compiling and to give values while evaluating.
void compiledKey(benchmark::State& state, const char* text) {
    JournalRecord record;
    JournalSlots slots(record);
    Expression e = Expression::compile(text, &slots);
    std::string key;
    for (auto _ : state) {
        // One string is reused for all keys, as in the hand-written loops, so neither side pays
        // for a new string each time.
        key.clear();
        e.evalKey(&slots, key);
        benchmark::DoNotOptimize(key.data());
        record.advance();
    }
    state.SetItemsProcessed(state.iterations());
}

// The same expression by way of a general Value and its text. It appears in the table but not in
// the ratios printed at the end.
void compiledValue(benchmark::State& state, const char* text) {
    JournalRecord record;
    JournalSlots slots(record);
    Expression e = Expression::compile(text, &slots);
    for (auto _ : state) {
        EvalResult r = e.eval(&slots);
        benchmark::DoNotOptimize(r.value.asString().data());
        record.advance();
    }
    state.SetItemsProcessed(state.iterations());
}

// Must build the same key as shortKey, or the ratio compares different work: one letter and eight
// places, nine characters.
void handShortKey(benchmark::State& state) {
    JournalRecord record;
    std::string key;
    for (auto _ : state) {
        key.clear();
        key += record.tipo;
        key += vyr::runtime::str(record.numero, 8);
        benchmark::DoNotOptimize(key.data());
        record.advance();
    }
    state.SetItemsProcessed(state.iterations());
}

// The counterpart of longKey: four places for the year, one letter and nine places, fourteen
// characters.
void handLongKey(benchmark::State& state) {
    JournalRecord record;
    std::string key;
    for (auto _ : state) {
        key.clear();
        key += vyr::runtime::str(record.fecha.year(), 4);
        key += record.tiponum;
        key += vyr::runtime::str(record.cnumero, 9);
        benchmark::DoNotOptimize(key.data());
        record.advance();
    }
    state.SetItemsProcessed(state.iterations());
}

// Shows the usual table and keeps each benchmark's CPU time (steadier than
// wall time on a busy machine) for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred) times[r.benchmark_name()] = r.GetAdjustedCPUTime();
        // The time is stored first and the run then passed on, as the base class prints the table.
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    for (const char* text : {shortKey, longKey}) {
        std::string name = std::string("key ") + text;
        // The names made here are looked up again after the run, so both places must spell them
        // alike.
        benchmark::RegisterBenchmark((name + " / compiled").c_str(), compiledKey, text);
        benchmark::RegisterBenchmark((name + " / compiled, as Value").c_str(), compiledValue, text);
        benchmark::RegisterBenchmark((name + " / hand-written").c_str(),
                                     text == shortKey ? handShortKey : handLongKey);
    }
    benchmark::Initialize(&argc, argv);
    // Initialize takes out the arguments it knows; whatever is left ends the run with 1 before
    // anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf(
        "\nKey evaluations per second, compiled and hand-written, and the time ratio"
        " (goal: 3.00 or less)\n");
    for (const char* text : {shortKey, longKey}) {
        std::string name = std::string("key ") + text;
        auto compiled = reporter.times.find(name + " / compiled");
        auto hand = reporter.times.find(name + " / hand-written");
        // A pair can be missing when a filter on the command line left one side out; it is
        // skipped, as is a time of zero, which would be divided by.
        if (compiled == reporter.times.end() || hand == reporter.times.end() ||
            compiled->second <= 0 || hand->second <= 0)
            continue;
        // The times are in nanoseconds, the library's default unit, so 1,000 divided by the time
        // gives millions per second: 50 ns is 20 M/s. A compiled key of 100 ns beside it would
        // show a ratio of 2.00.
        std::printf("  %-45s %6.2f M/s %6.2f M/s %6.2f\n", text, 1e3 / compiled->second,
                    1e3 / hand->second, compiled->second / hand->second);
    }
    return 0;
}
