// The table engine on a journal-like table, side by side with SQLite doing
// the same work and with the machine's limits (writing the same bytes, sorting
// the same keys). Every step runs once, in order, on one table (a scan five
// times, the fastest counting); the ratios are printed at the end.
// VYR_BENCH_RECORDS sets the number of records (default 1,000,000) so that
// a quick run is possible.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <stdexcept>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench_scratch.h"
#include "dbf/cdx_pager.h"
#include "dbf/dbserver.h"
#include "dbf/record_cache.h"
#include "runtime/date.h"
#include "runtime/numbers.h"

namespace {

namespace fs = std::filesystem;
using vyr::dbf::DBSERVER;
using vyr::runtime::Date;
using vyr::runtime::Value;

constexpr const char* kCompoundKey = "STR(YEAR(FECHA),4)+TIPO+STR(NUMERO,8)";
constexpr std::size_t kSeeks = 1000000;
// Passes of a scan, the fastest counting (see timed).
constexpr int kScanPasses = 5;

std::uint32_t records() { return vyr::bench::benchRecords(); }

const fs::path& folder() {
    static const fs::path dir = vyr::bench::makeScratchFolder("vyrbench");
    return dir;
}

// The values of record i (1-based), the same for both engines.
struct Row {
    Date fecha;
    std::string tipo;
    double numero;
    std::string cuenta;
    std::string concepto;
    double debe, haber;
    std::string documento;
    bool punteo;
    double asiento;
    std::string codigo;
    std::string notas;
};

Row row(std::uint32_t i) {
    Row r;
    r.fecha = Date::fromYmd(2015, 1, 1).addDays(i / 600);
    r.tipo = std::string(1, "ABC"[i % 3]);
    r.numero = i;
    r.cuenta = "4300" + std::to_string(10000000 + (i * 7919u) % 5000);
    r.concepto = "Concepto del apunte " + std::to_string(i % 997);
    r.debe = (i % 2) ? (i % 100000) / 100.0 : 0;
    r.haber = (i % 2) ? 0 : (i % 100000) / 100.0;
    r.documento = "D" + std::to_string(i % 100000);
    r.punteo = i % 4 == 0;
    r.asiento = i / 3;
    r.codigo = std::to_string(i % 1000);
    if (i % 10 == 0) r.notas = "Nota del apunte " + std::to_string(i);
    return r;
}

std::string compoundKey(std::uint32_t i) {
    Row r = row(i);
    return vyr::runtime::str(r.fecha.year(), 4, 0) + r.tipo + vyr::runtime::str(r.numero, 8, 0);
}

// Seconds each step took, by name, for the ratios: wall-clock time, and
// processor time (user and system, the processes a step starts included),
// which a machine loaded by other work stretches far less.
std::map<std::string, double>& timings() {
    static std::map<std::string, double> t;
    return t;
}
std::map<std::string, double>& cpuTimings() {
    static std::map<std::string, double> t;
    return t;
}

// Processor seconds of the children this process waited for so far.
double childrenSeconds() {
    struct rusage ru;
    if (getrusage(RUSAGE_CHILDREN, &ru) != 0) return 0;
    return double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
           double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 when unreadable.
long statusKb(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    const std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') kb = std::atol(line + n + 1);
    std::fclose(f);
    return kb;
}

// Starts a new peak of resident memory (Linux: "5" in clear_refs resets
// VmHWM); false when the kernel does not allow it.
bool resetPeak() {
    std::FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (!f) return false;
    const bool ok = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && ok;
}

// Read and write system calls this process made so far (/proc/self/io
// syscr + syscw; the lock and stat calls are not counted there); -1 when
// unreadable.
long long ioCalls() {
    std::FILE* f = std::fopen("/proc/self/io", "r");
    if (!f) return -1;
    char line[128];
    long long n = 0;
    int seen = 0;
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "syscr:", 6) == 0 || std::strncmp(line, "syscw:", 6) == 0) {
            n += std::atoll(line + 6);
            ++seen;
        }
    }
    std::fclose(f);
    return seen == 2 ? n : -1;
}

// Read and write calls per operation (record or seek) of each step, the
// processes it started and waited for included (the kernel adds a reaped
// child's counts to its parent's).
std::map<std::string, double>& callsPerOp() {
    static std::map<std::string, double> c;
    return c;
}

// Times this process and the children it waited for gave up the processor
// of their own accord so far (waits for a lock, a sleep, the disk).
long waits() {
    long n = 0;
    struct rusage ru;
    if (getrusage(RUSAGE_SELF, &ru) == 0) n += ru.ru_nvcsw;
    if (getrusage(RUSAGE_CHILDREN, &ru) == 0) n += ru.ru_nvcsw;
    return n;
}

// Those waits per operation, by step: appenders queueing for one lock show
// here.
std::map<std::string, double>& waitsPerOp() {
    static std::map<std::string, double> w;
    return w;
}

// The largest growth of resident memory over its level at the start of a
// step, in kB, by step: what the step itself needed beyond the benchmark's
// own inputs (the records and keys it prepared beforehand).
std::map<std::string, long>& stepPeaks() {
    static std::map<std::string, long> p;
    return p;
}

// The memory each engine's caches held in a read step, in bytes, by step:
// the table engine's decoded index pages and record blocks at the end of a
// pass (the most of any pass), SQLite's memory at its highest. What the
// budget of 64 MiB each is checked against: the growth of resident memory
// misses what a step takes from memory the process freed before.
std::map<std::string, std::int64_t>& cachePeaks() {
    static std::map<std::string, std::int64_t> c;
    return c;
}

void noteEngineCaches(const std::string& step) {
    const auto held =
        std::int64_t(vyr::dbf::CdxPager::processBytes() + vyr::dbf::RecordCache::processBytes());
    cachePeaks()[step] = std::max(cachePeaks()[step], held);
}

// The machine's one-minute load average when each step ended: a loaded
// machine moves the figures, so each ratio is printed beside it.
std::map<std::string, double>& stepLoads() {
    static std::map<std::string, double> l;
    return l;
}

// Runs one step; `ops` is what the system calls are counted per (records
// by default). A step that only reads and takes a fraction of a second (a
// scan) runs `passes` times, each as it runs alone (the table engine opens
// the table afresh each time), and the fastest pass counts: a loaded
// machine stretches a short step by more than its own length.
template <typename F>
void timed(benchmark::State& state, const std::string& name, F work, std::size_t ops = records(),
           int passes = 1) {
    const bool sqlite = name.rfind("sqlite ", 0) == 0;
    for (auto _ : state) {
        sqlite3_int64 sqliteNow = 0, sqliteHigh = 0;
        if (sqlite) sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &sqliteNow, &sqliteHigh, 1);
        const bool peakReset = resetPeak();
        const long before = statusKb("VmRSS");
        const long long callsBefore = ioCalls();
        const long waitsBefore = waits();
        double best = 0, bestCpu = 0;
        for (int pass = 0; pass < passes; ++pass) {
            const double cpuStart = vyr::bench::processorSeconds() + childrenSeconds();
            auto start = std::chrono::steady_clock::now();
            work();
            const double wall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const double cpu = vyr::bench::processorSeconds() + childrenSeconds() - cpuStart;
            if (pass == 0 || wall < best) best = wall;
            if (pass == 0 || cpu < bestCpu) bestCpu = cpu;
        }
        timings()[name] = best;
        cpuTimings()[name] = bestCpu;
        const long long callsAfter = ioCalls();
        const double done = double(ops) * passes;
        if (ops > 0 && callsBefore >= 0 && callsAfter >= 0)
            callsPerOp()[name] = double(callsAfter - callsBefore) / done;
        if (ops > 0) waitsPerOp()[name] = double(waits() - waitsBefore) / done;
        if (peakReset) stepPeaks()[name] = statusKb("VmHWM") - before;
        if (sqlite &&
            sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &sqliteNow, &sqliteHigh, 0) == SQLITE_OK)
            cachePeaks()[name] = sqliteHigh;
        double load[1];
        if (getloadavg(load, 1) == 1) stepLoads()[name] = load[0];
    }
    state.counters["records"] = records();
    state.counters["cpu_s"] = cpuTimings()[name];
    if (stepPeaks().count(name)) state.counters["peak_MB"] = stepPeaks()[name] / 1024.0;
    if (callsPerOp().count(name)) state.counters["io_calls_per_op"] = callsPerOp()[name];
    if (waitsPerOp().count(name)) state.counters["waits_per_op"] = waitsPerOp()[name];
}

fs::path tablePath() { return folder() / "diario.dbf"; }

// A new journal table with the three tags of the workload.
void createJournal(const fs::path& path) {
    DBSERVER::DBCREATE(path, {{"FECHA", 'D', 8, 0},
                              {"TIPO", 'C', 1, 0},
                              {"NUMERO", 'N', 8, 0},
                              {"CUENTA", 'C', 12, 0},
                              {"CONCEPTO", 'C', 30, 0},
                              {"DEBE", 'N', 14, 2},
                              {"HABER", 'N', 14, 2},
                              {"DOCUMENTO", 'C', 10, 0},
                              {"PUNTEO", 'L', 1, 0},
                              {"ASIENTO", 'N', 8, 0},
                              {"CODIGO", 'C', 12, 0},
                              {"NOTAS", 'M', 10, 0}});
    DBSERVER t(path, false);
    t.CREATEORDER("NUMERO", "", kCompoundKey);
    t.CREATEORDER("CUENTA", "", "CUENTA+DTOS(FECHA)");
    t.SETORDERCONDITION("!PUNTEO");
    t.CREATEORDER("PENDIENTE", "", "CUENTA");
}

// Appends records first..last (every step-th one) as a program does: APPEND,
// the fields, and in shared mode UNLOCK.
void appendRows(DBSERVER& t, std::uint32_t first, std::uint32_t last, std::uint32_t step = 1) {
    for (std::uint32_t i = first; i <= last; i += step) {
        Row r = row(i);
        if (!t.APPEND()) throw std::runtime_error("APPEND answered false");
        t.FIELDPUT(1, r.fecha);
        t.FIELDPUT(2, r.tipo);
        t.FIELDPUT(3, r.numero);
        t.FIELDPUT(4, r.cuenta);
        t.FIELDPUT(5, r.concepto);
        t.FIELDPUT(6, r.debe);
        t.FIELDPUT(7, r.haber);
        t.FIELDPUT(8, r.documento);
        t.FIELDPUT(9, r.punteo);
        t.FIELDPUT(10, r.asiento);
        t.FIELDPUT(11, r.codigo);
        if (!r.notas.empty()) t.FIELDPUT(12, r.notas);
        if (t.SHARED()) t.UNLOCK();
    }
    if (!t.COMMIT()) throw std::runtime_error("COMMIT answered false");
}

void BM_DbfAppend(benchmark::State& state) {
    timed(state, "dbf append", [] {
        createJournal(tablePath());
        DBSERVER t(tablePath(), false);
        appendRows(t, 1, records());
    });
}

// The same appends by one process with the table opened shared.
void BM_DbfSharedAppend(benchmark::State& state) {
    const fs::path path = folder() / "compartido.dbf";
    timed(state, "dbf shared append", [&] {
        createJournal(path);
        DBSERVER t(path, true);
        appendRows(t, 1, records());
    });
}

// The same appends by a bulk writer (one that holds the company write lock)
// on the table opened shared, in a batch.
fs::path batchPath() { return folder() / "lote.dbf"; }

void BM_DbfSharedBatchAppend(benchmark::State& state) {
    timed(state, "dbf shared batch append", [&] {
        createJournal(batchPath());
        DBSERVER t(batchPath(), true);
        vyr::dbf::TableBatch batch(t);
        appendRows(t, 1, records());
        batch.finish();
    });
}

// Renumbers every tenth record (a key of the first order changes) and
// changes its debit, going to each by number; `pass` makes each step's
// numbers new.
std::uint32_t updates() { return std::max<std::uint32_t>(records() / 10, 1); }

void updateRows(DBSERVER& t, std::uint32_t pass) {
    for (std::uint32_t i = 10; i <= records(); i += 10) {
        t.GOTO(i);
        t.FIELDPUT(3, double(i + pass * records()));
        t.FIELDPUT(6, double(pass));
        if (t.SHARED()) t.UNLOCK();
    }
    if (!t.COMMIT()) throw std::runtime_error("COMMIT answered false");
}

void BM_DbfUpdate(benchmark::State& state) {
    timed(
        state, "dbf update",
        [] {
            DBSERVER t(batchPath(), false);
            updateRows(t, 1);
        },
        updates());
}

void BM_DbfSharedUpdate(benchmark::State& state) {
    timed(
        state, "dbf shared update",
        [] {
            DBSERVER t(batchPath(), true);
            updateRows(t, 2);
        },
        updates());
}

void BM_DbfSharedBatchUpdate(benchmark::State& state) {
    timed(
        state, "dbf shared batch update",
        [] {
            DBSERVER t(batchPath(), true);
            vyr::dbf::TableBatch batch(t);
            updateRows(t, 3);
            batch.finish();
        },
        updates());
}

// Four processes appending a quarter of the records each, together.
void BM_DbfSharedAppend4(benchmark::State& state) {
    const fs::path path = folder() / "cuatro.dbf";
    timed(state, "dbf shared append 4", [&] {
        createJournal(path);
        std::vector<pid_t> pids;
        std::fflush(nullptr);
        for (std::uint32_t p = 0; p < 4; ++p) {
            pid_t pid = fork();
            if (pid == 0) {
                DBSERVER t(path, true);
                appendRows(t, 1 + p, records(), 4);
                t.CLOSE();
                _exit(0);
            }
            pids.push_back(pid);
        }
        for (pid_t pid : pids) waitpid(pid, nullptr, 0);
    });
}

std::vector<std::uint32_t> seekTargets() {
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::uint32_t> pick(1, records());
    std::vector<std::uint32_t> v(kSeeks);
    for (auto& x : v) x = pick(rng);
    return v;
}

void seeks(benchmark::State& state, const std::string& name, bool shared) {
    const auto targets = seekTargets();
    std::vector<std::string> keys;
    keys.reserve(targets.size());
    for (auto i : targets) keys.push_back(compoundKey(i));
    timed(
        state, name,
        [&] {
            DBSERVER t(tablePath(), shared);
            t.SETORDER(1);
            std::size_t found = 0;
            for (const auto& k : keys) found += t.SEEK(Value(k));
            noteEngineCaches(name);
            if (found != keys.size())
                std::fprintf(stderr, "dbf: %zu keys not found\n", keys.size() - found);
        },
        keys.size());
}

// Walks an order whole, summing a field: order 1 follows record order
// (entries are numbered as they are appended), order 2 (account, date)
// jumps about the file.
void scan(benchmark::State& state, const std::string& name, bool shared, int order = 1) {
    timed(
        state, name,
        [&] {
            DBSERVER t(tablePath(), shared);
            t.SETORDER(order);
            double sum = 0;
            for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) sum += t.FIELDGET(6).asNumber();
            benchmark::DoNotOptimize(sum);
            noteEngineCaches(name);
        },
        records(), kScanPasses);
}

void BM_DbfSeek(benchmark::State& state) { seeks(state, "dbf seek", false); }
void BM_DbfScan(benchmark::State& state) { scan(state, "dbf scan", false); }
void BM_DbfScanByAccount(benchmark::State& state) { scan(state, "dbf scan by account", false, 2); }
void BM_DbfSharedSeek(benchmark::State& state) { seeks(state, "dbf shared seek", true); }
void BM_DbfSharedScan(benchmark::State& state) { scan(state, "dbf shared scan", true); }
void BM_DbfSharedScanByAccount(benchmark::State& state) {
    scan(state, "dbf shared scan by account", true, 2);
}

// The size of the compound index after the rebuild: the bytes a rebuild has
// to write at the least.
std::uintmax_t& indexBytes() {
    static std::uintmax_t n = 0;
    return n;
}

void BM_DbfReindex(benchmark::State& state) {
    timed(state, "dbf reindex", [] {
        DBSERVER t(tablePath(), false);
        t.REINDEX();
    });
    std::error_code ec;
    indexBytes() = fs::file_size(folder() / "diario.cdx", ec);
}

// The same rebuild of the table opened shared (the tags replaced inside the
// file, under its lock).
void BM_DbfSharedReindex(benchmark::State& state) {
    timed(state, "dbf shared reindex", [] {
        DBSERVER t(tablePath(), true);
        t.REINDEX();
    });
}

// Deletes every tenth record from `first` on, going to each by number, as a
// program does (in shared mode UNLOCK after each, or in a batch as a bulk
// writer); CLOSE writes the rest.
void deletions(benchmark::State& state, const std::string& name, const fs::path& path, bool shared,
               bool batched, std::uint32_t first) {
    timed(
        state, name,
        [&] {
            DBSERVER t(path, shared);
            if (batched) t.beginBatch();
            for (std::uint32_t i = first; i <= records(); i += 10) {
                t.GOTO(i);
                t.DELETE();
                if (shared && !batched) t.UNLOCK();
            }
            if (batched) t.endBatch();
            t.CLOSE();
        },
        updates());
}

void BM_DbfDelete(benchmark::State& state) {
    deletions(state, "dbf delete", tablePath(), false, false, 10);
}

// The same deletions on the other table of the same rows, opened shared:
// record by record (each locked for its write), then (records 5, 15, ...)
// by a bulk writer in a batch.
void BM_DbfSharedDelete(benchmark::State& state) {
    deletions(state, "dbf shared delete", batchPath(), true, false, 10);
}

void BM_DbfSharedBatchDelete(benchmark::State& state) {
    deletions(state, "dbf shared batch delete", batchPath(), true, true, 5);
}

void BM_DbfPack(benchmark::State& state) {
    timed(state, "dbf pack", [] {
        DBSERVER t(tablePath(), false);
        t.PACK();
    });
}

// SQLite doing the same work.
constexpr const char* kSqliteSettings =
    "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA cache_size=-65536;";

sqlite3* sqliteDb() {
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        sqlite3_open((folder() / "diario.sqlite").c_str(), &d);
        // The same memory budget as the table engine's caches (its index
        // pages and record blocks share 64 MiB): a 64 MiB page cache
        // (SQLite's default is 2 MiB). The same durability: the engine's
        // COMMIT syncs the table, memo and index before it returns, and in
        // WAL mode synchronous=FULL syncs the log at every commit (NORMAL
        // would leave a commit that returned to be lost by a power cut).
        sqlite3_exec(d, kSqliteSettings, nullptr, nullptr, nullptr);
        return d;
    }();
    return db;
}

void exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(sqliteDb(), sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite: %s\n", err);
        sqlite3_free(err);
    }
}

constexpr const char* kSqliteCompound =
    "CREATE INDEX numero ON diario(substr(fecha,1,4), tipo, numero)";

void BM_SqliteInsert(benchmark::State& state) {
    timed(state, "sqlite insert", [] {
        exec(
            "CREATE TABLE diario(fecha TEXT, tipo TEXT, numero INTEGER, cuenta TEXT, concepto "
            "TEXT, debe REAL, haber REAL, documento TEXT, punteo INTEGER, asiento INTEGER, "
            "codigo TEXT, notas TEXT)");
        exec(kSqliteCompound);
        exec("CREATE INDEX cuenta ON diario(cuenta, fecha)");
        exec("CREATE INDEX pendiente ON diario(cuenta) WHERE punteo = 0");
        exec("BEGIN");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(sqliteDb(), "INSERT INTO diario VALUES(?,?,?,?,?,?,?,?,?,?,?,?)", -1,
                           &st, nullptr);
        for (std::uint32_t i = 1; i <= records(); ++i) {
            Row r = row(i);
            std::string fecha = r.fecha.dtos();
            sqlite3_bind_text(st, 1, fecha.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, r.tipo.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 3, static_cast<long long>(r.numero));
            sqlite3_bind_text(st, 4, r.cuenta.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 5, r.concepto.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 6, r.debe);
            sqlite3_bind_double(st, 7, r.haber);
            sqlite3_bind_text(st, 8, r.documento.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 9, r.punteo);
            sqlite3_bind_int64(st, 10, static_cast<long long>(r.asiento));
            sqlite3_bind_text(st, 11, r.codigo.c_str(), -1, SQLITE_TRANSIENT);
            if (r.notas.empty())
                sqlite3_bind_null(st, 12);
            else
                sqlite3_bind_text(st, 12, r.notas.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        exec("COMMIT");
    });
}

void BM_SqliteSeek(benchmark::State& state) {
    // The same prepared inputs as the table engine's seeks, asked inside one
    // read transaction as a program doing many lookups would.
    struct Lookup {
        std::string year, tipo;
        long long numero;
    };
    std::vector<Lookup> lookups;
    lookups.reserve(kSeeks);
    for (auto i : seekTargets()) {
        Row r = row(i);
        lookups.push_back(
            {std::to_string(r.fecha.year()), r.tipo, static_cast<long long>(r.numero)});
    }
    timed(
        state, "sqlite seek",
        [&] {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(
                sqliteDb(),
                "SELECT * FROM diario WHERE substr(fecha,1,4)=? AND tipo=? AND numero=?", -1, &st,
                nullptr);
            exec("BEGIN");
            std::size_t found = 0;
            for (const Lookup& l : lookups) {
                sqlite3_bind_text(st, 1, l.year.c_str(), -1, SQLITE_STATIC);
                sqlite3_bind_text(st, 2, l.tipo.c_str(), -1, SQLITE_STATIC);
                sqlite3_bind_int64(st, 3, l.numero);
                found += sqlite3_step(st) == SQLITE_ROW;
                sqlite3_reset(st);
            }
            exec("COMMIT");
            sqlite3_finalize(st);
            if (found != lookups.size())
                std::fprintf(stderr, "sqlite: %zu keys not found\n", lookups.size() - found);
        },
        lookups.size());
}

void sqliteScan(benchmark::State& state, const std::string& name, const char* sql) {
    timed(
        state, name,
        [sql] {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(sqliteDb(), sql, -1, &st, nullptr);
            double sum = 0;
            while (sqlite3_step(st) == SQLITE_ROW) sum += sqlite3_column_double(st, 5);
            sqlite3_finalize(st);
            benchmark::DoNotOptimize(sum);
        },
        records(), kScanPasses);
}

void BM_SqliteScan(benchmark::State& state) {
    sqliteScan(state, "sqlite scan",
               "SELECT * FROM diario ORDER BY substr(fecha,1,4), tipo, numero");
}

void BM_SqliteScanByAccount(benchmark::State& state) {
    sqliteScan(state, "sqlite scan by account", "SELECT * FROM diario ORDER BY cuenta, fecha");
}

void BM_SqliteCreateIndex(benchmark::State& state) {
    timed(state, "sqlite create index", [] {
        exec("DROP INDEX numero; DROP INDEX cuenta; DROP INDEX pendiente");
        exec(kSqliteCompound);
        exec("CREATE INDEX cuenta ON diario(cuenta, fecha)");
        exec("CREATE INDEX pendiente ON diario(cuenta) WHERE punteo = 0");
    });
}

void BM_SqliteDelete(benchmark::State& state) {
    timed(
        state, "sqlite delete", [] { exec("DELETE FROM diario WHERE numero % 10 = 0"); },
        updates());
}

void BM_SqliteVacuum(benchmark::State& state) {
    timed(state, "sqlite vacuum", [] { exec("VACUUM"); });
}

// The machine's limits.
void writeBytes(const fs::path& path, std::uintmax_t total) {
    std::string block(1 << 20, 'x');
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (std::uintmax_t done = 0; done < total; done += block.size())
        if (::write(fd, block.data(), std::min<std::uintmax_t>(block.size(), total - done)) < 0)
            break;
    ::close(fd);
}

void BM_LimitWrite(benchmark::State& state) {
    // The bytes of the table's records (129 a record with the deleted flag).
    timed(state, "limit write",
          [] { writeBytes(folder() / "raw.bin", std::uintmax_t(records()) * 129); });
}

void BM_LimitWriteIndex(benchmark::State& state) {
    timed(state, "limit write index", [] { writeBytes(folder() / "raw.cdx", indexBytes()); });
}

void BM_LimitSort(benchmark::State& state) {
    std::vector<std::string> keys;
    keys.reserve(records());
    for (std::uint32_t i = 1; i <= records(); ++i) keys.push_back(compoundKey(i));
    std::shuffle(keys.begin(), keys.end(), std::mt19937(3));
    timed(state, "limit sort", [&] { std::sort(keys.begin(), keys.end()); });
}

#define ONCE(f) BENCHMARK(f)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime()
ONCE(BM_DbfAppend);
ONCE(BM_DbfSeek);
ONCE(BM_DbfScan);
ONCE(BM_DbfScanByAccount);
ONCE(BM_DbfSharedAppend);
ONCE(BM_DbfSharedAppend4);
ONCE(BM_DbfSharedBatchAppend);
ONCE(BM_DbfUpdate);
ONCE(BM_DbfSharedUpdate);
ONCE(BM_DbfSharedBatchUpdate);
ONCE(BM_DbfSharedSeek);
ONCE(BM_DbfSharedScan);
ONCE(BM_DbfSharedScanByAccount);
ONCE(BM_DbfReindex);
ONCE(BM_DbfSharedReindex);
ONCE(BM_DbfDelete);
ONCE(BM_DbfSharedDelete);
ONCE(BM_DbfSharedBatchDelete);
ONCE(BM_DbfPack);
ONCE(BM_SqliteInsert);
ONCE(BM_SqliteSeek);
ONCE(BM_SqliteScan);
ONCE(BM_SqliteScanByAccount);
ONCE(BM_SqliteCreateIndex);
ONCE(BM_SqliteDelete);
ONCE(BM_SqliteVacuum);
ONCE(BM_LimitWrite);
ONCE(BM_LimitWriteIndex);
ONCE(BM_LimitSort);

// "   load 3.2" for the step's load average, "" when unknown.
std::string loadText(const std::string& step) {
    auto it = stepLoads().find(step);
    if (it == stepLoads().end()) return {};
    char text[32];
    std::snprintf(text, sizeof text, "   load %.1f", it->second);
    return text;
}

// One line of figures: the wall-clock ratio of step a to step b (b over a
// when `over`), the same in processor time, the goal and the load.
void printRatio(const char* label, const std::string& a, const std::string& b, bool over,
                const char* goal) {
    auto& t = timings();
    auto& c = cpuTimings();
    if (!t.count(a) || !t.count(b) || t[a] <= 0 || t[b] <= 0) return;
    const double wall = over ? t[b] / t[a] : t[a] / t[b];
    const double cpu = c[a] > 0 && c[b] > 0 ? (over ? c[b] / c[a] : c[a] / c[b]) : 0;
    std::printf("  %-44s %7.2f %7.2f   (goal %s)%s\n", label, wall, cpu, goal, loadText(a).c_str());
}

void printRatios() {
    auto& t = timings();
    auto ratio = [](const char* label, const std::string& a, const std::string& b,
                    const char* goal) { printRatio(label, a, b, true, goal); };
    std::printf("\nSeconds per step, wall and processor (user + system):\n");
    for (const auto& [name, wall] : t)
        std::printf("  %-44s %7.3f %7.3f%s\n", name.c_str(), wall, cpuTimings()[name],
                    loadText(name).c_str());
    std::printf(
        "\nThe peers: the same rows (12 fields, a memo on every tenth) and the same three "
        "indexes\n(year+type+number, account+date, account where not ticked), each writer "
        "committing once\nand durable when COMMIT returns. SQLite: %s\nThe table engine: "
        "COMMIT syncs table, memo and index; its index pages and record\nblocks share 64 MiB.\n",
        kSqliteSettings);
    std::printf(
        "\nRatios for %u records, %u updates, wall and processor time (above 1: the table "
        "engine is faster):\n",
        records(), updates());
    ratio("append with index upkeep: sqlite / dbf", "dbf append", "sqlite insert", ">= 2");
    ratio("random seeks: sqlite / dbf", "dbf seek", "sqlite seek", ">= 2");
    ratio("ordered scan: sqlite / dbf", "dbf scan", "sqlite scan", ">= 3");
    ratio("scan by account: sqlite / dbf", "dbf scan by account", "sqlite scan by account", ">= 3");
    ratio("rebuild all tags: sqlite create index / dbf", "dbf reindex", "sqlite create index", "-");
    ratio("pack: sqlite vacuum / dbf", "dbf pack", "sqlite vacuum", "-");
    ratio("delete every tenth: sqlite / dbf", "dbf delete", "sqlite delete", "-");
    ratio("shared batch delete: sqlite / dbf", "dbf shared batch delete", "sqlite delete", "-");
    // SQLite inserts in one transaction; a table opened shared publishes
    // its records one by one (locks, count and keys each time) unless a bulk
    // writer batches them: the batch is what compares with one transaction.
    ratio("shared append: sqlite / dbf", "dbf shared append", "sqlite insert", "-");
    ratio("shared batch append: sqlite / dbf", "dbf shared batch append", "sqlite insert", ">= 2");
    ratio("shared append, 4 processes: sqlite / dbf", "dbf shared append 4", "sqlite insert", "-");
    ratio("shared seeks: sqlite / dbf", "dbf shared seek", "sqlite seek", ">= 2");
    ratio("shared scan: sqlite / dbf", "dbf shared scan", "sqlite scan", ">= 3");
    ratio("shared scan by account: sqlite / dbf", "dbf shared scan by account",
          "sqlite scan by account", ">= 3");
    auto slower = [](const char* label, const std::string& shared, const std::string& own) {
        printRatio(label, shared, own, false, "<= 1.5");
    };
    // The goal is a bulk writer's; record by record is shown beside it.
    printRatio("shared / exclusive: append", "dbf shared append", "dbf append", false, "-");
    slower("shared batch / exclusive: append", "dbf shared batch append", "dbf append");
    printRatio("shared / exclusive: update", "dbf shared update", "dbf update", false, "-");
    slower("shared batch / exclusive: update", "dbf shared batch update", "dbf update");
    printRatio("shared / exclusive: 4 appending / append", "dbf shared append 4", "dbf append",
               false, "-");
    printRatio("4 processes appending / 1 shared process", "dbf shared append 4",
               "dbf shared append", false, "<= 1");
    if (t.count("dbf shared append 4") && t["dbf shared append 4"] > 0) {
        // The four appenders' processor time over the step's wall time: how
        // many of them were at work at once, on average.
        std::printf("  %-44s %7.2f\n", "4 processes appending: at work at once",
                    cpuTimings()["dbf shared append 4"] / t["dbf shared append 4"]);
    }
    printRatio("shared / exclusive: delete", "dbf shared delete", "dbf delete", false, "-");
    slower("shared batch / exclusive: delete", "dbf shared batch delete", "dbf delete");
    slower("shared / exclusive: reindex", "dbf shared reindex", "dbf reindex");
    slower("shared / exclusive: seeks", "dbf shared seek", "dbf seek");
    slower("shared / exclusive: scan", "dbf shared scan", "dbf scan");
    slower("shared / exclusive: scan by account", "dbf shared scan by account",
           "dbf scan by account");
    if (t.count("dbf reindex") && t.count("limit sort") && t.count("limit write index")) {
        // Three tags: three sorts of the keys, then the index file's bytes.
        auto& c = cpuTimings();
        const double limit = 3 * t["limit sort"] + t["limit write index"];
        const double cpuLimit = 3 * c["limit sort"] + c["limit write index"];
        std::printf("  %-44s %7.2f %7.2f   (goal <= 1.5)%s\n",
                    "rebuild / (3 sorts + writing the index)", t["dbf reindex"] / limit,
                    cpuLimit > 0 ? c["dbf reindex"] / cpuLimit : 0.0,
                    loadText("dbf reindex").c_str());
    }
    printRatio("append / writing the same bytes", "dbf append", "limit write", false, "-");
    long enginePeak = 0, sqlitePeak = 0;
    for (const auto& [name, kb] : stepPeaks()) {
        if (name.rfind("dbf ", 0) == 0) enginePeak = std::max(enginePeak, kb);
        if (name.rfind("sqlite ", 0) == 0) sqlitePeak = std::max(sqlitePeak, kb);
    }
    if (!stepPeaks().empty()) {
        std::printf("  %-44s %7.1f MB   (goal < 100)\n", "table engine's peak memory in a step",
                    enginePeak / 1024.0);
        // SQLite's page cache stays filled from one step to the next: its
        // growth shows in the step that filled it.
        std::printf("  %-44s %7.1f MB   (64 MiB page cache)\n", "SQLite's peak memory in a step",
                    sqlitePeak / 1024.0);
    }
    if (!cachePeaks().empty()) {
        std::printf(
            "\nCache memory in the read steps (the table engine: index pages and record "
            "blocks at the\nend of a pass; SQLite: its memory at its highest), budget 64 MiB "
            "each:\n");
        for (const auto& [name, bytes] : cachePeaks())
            std::printf("  %-44s %7.1f MB\n", name.c_str(), double(bytes) / 1e6);
    }
    if (!waitsPerOp().empty()) {
        std::printf(
            "\nTimes the processor was given up per record (waiting for a lock, a pause, the "
            "disk):\n");
        for (const auto& [name, n] : waitsPerOp())
            if (name.rfind("dbf ", 0) == 0) std::printf("  %-44s %7.3f\n", name.c_str(), n);
    }
    if (!callsPerOp().empty()) {
        std::printf(
            "\nRead and write system calls per record (per seek for seeks, per update for "
            "updates, per deletion for deletes):\n");
        for (const auto& [name, calls] : callsPerOp())
            std::printf("  %-44s %7.3f\n", name.c_str(), calls);
    }
    struct rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    std::printf("  %-44s %7.1f MB\n", "whole run's peak (inputs and SQLite too)",
                ru.ru_maxrss / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatios();
    sqlite3_close(sqliteDb());
    std::error_code ec;
    fs::remove_all(folder(), ec);
    return 0;
}
