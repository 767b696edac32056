#pragma once

#include <filesystem>
#include <string>

#include "support/program_state.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::test {

// A data root laid out as an installation: the models of every company
// table in "Modelos/", the model company "base/" made of them, the company
// list and the format tables in "Comun/", "bin/" and "tmp/"; the program's
// folders and version set to it. Companies are added with addCompany. The
// previous folders are put back when it goes.
class ShellRoot {
    // First, so that it is put back last.
    ProgramState state_;

public:
    ShellRoot();
    ~ShellRoot();
    ShellRoot(const ShellRoot&) = delete;
    ShellRoot& operator=(const ShellRoot&) = delete;

    const std::filesystem::path& root() const { return dir.path(); }
    std::filesystem::path folder(const std::string& name) const { return dir.path() / name; }
    std::filesystem::path company(int number) const;

    // Appends {number, name, currency} to the company list and, with `data`,
    // makes its folder a copy of the models.
    void addCompany(int number, const std::string& name, bool data = true,
                    const std::string& currency = "E");
    // Writes the version marker of a folder of the root.
    void mark(const std::string& folder, const std::string& text) const;
    // The numbers of the company list, in record order.
    std::string listedNumbers() const;

    TempDir dir;
    ScriptedUserInterface ui;

private:
    std::string savedRoot_, savedBin_;
};

}  // namespace vyr::test
