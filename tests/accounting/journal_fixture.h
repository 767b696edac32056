#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/servidores.h"
#include "runtime/date.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::test {

// One journal row as an independent reader sees it.
struct JournalRow {
    double asiento = 0;
    std::string fecha;  // "YYYY-MM-DD", "" for none
    std::string tpasiento;
    std::string tipo;
    double numero = 0;
    double importe = 0;
    std::string cuenta;
    std::string multi;
    std::string clave;
    std::string marca;
    bool deleted = false;
};

// A company made from the models (seven account digits), its settings
// loaded, its table registry open, the journal's period computation
// installed and a scripted user interface; everything put back afterwards.
class JournalFixture {
public:
    JournalFixture();
    ~JournalFixture();
    JournalFixture(const JournalFixture&) = delete;
    JournalFixture& operator=(const JournalFixture&) = delete;

    std::filesystem::path company() const { return root.path() / "VYR001"; }
    data::SERVIDORES& registry() { return *registry_; }
    // Commits every open table (so another reader sees them).
    void commitAll();
    // The journal's rows in record order through python3-dbfread, deleted
    // ones included and marked.
    std::vector<JournalRow> readJournal();

    TempDir root;
    ScriptedUserInterface ui;

private:
    std::unique_ptr<data::SERVIDORES> registry_;
    std::string previousRoot_;
    std::filesystem::path previousFolder_;
};

runtime::Date ymd(int y, int m, int d);

}  // namespace vyr::test
