#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/baseservidores.h"
#include "data/company_context.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::test {

// A company context whose answers the test sets.
class TestCompany : public data::CompanyContext {
public:
    std::string path;
    std::string name = "EMPRESA DE PRUEBA  ";
    bool readOnly = false;
    bool oldLock = false;
    int periodsRecomputed = 0;

    std::string PATH() const override { return path; }
    std::string EMPRESA() const override { return name; }
    bool SOLOLECTURA() const override { return readOnly; }
    bool SILOCKANTIGUO() const override { return oldLock; }
    void GRABARPERIODOSCONTABLES() override { ++periodsRecomputed; }
};

// A registry whose tables are plain tables of the file registered, opened by
// bare name in the company folder (as the table classes do), or sample tables
// (with their declared orders and fields) for the names given.
class TestRegistry : public data::BASESERVIDORES {
public:
    std::vector<std::string> sampleFiles;

protected:
    std::unique_ptr<data::JSERVER> NEWTABLE(const data::TableDefinition& definition) override;
};

// A data root with a company folder "VYR001/" and a models folder, the
// context installed, the driver's folder set to the company; everything is
// put back when the fixture goes.
class CompanyFixture {
public:
    CompanyFixture();
    ~CompanyFixture();

    std::filesystem::path root() const { return dir.path(); }
    std::filesystem::path company() const { return dir.path() / "VYR001"; }
    std::filesystem::path models() const { return dir.path() / "Modelos"; }

    TempDir dir;
    TestCompany context;
    ScriptedUserInterface ui;

private:
    data::CompanyContext* previous_;
    std::string savedRoot_;
};

}  // namespace vyr::test
