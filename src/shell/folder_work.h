#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "data/company_context.h"

namespace vyr::data {
class SERVIDORES;
}

namespace vyr::shell {

// Work of a maintenance command on one data folder that is not the open
// company (the model company, another listed company, the models folder):
// while the object lives the table layer sees that folder as the company
// (its folder, its name, writable, no accounting periods to recompute: those
// of the open company are not this folder's) and the driver opens tables
// named without a folder there. The company context and default folder in
// place before are put back when it goes.
class FolderWork : public data::CompanyContext {
public:
    FolderWork(std::string folder, std::string name);
    ~FolderWork() override;
    FolderWork(const FolderWork&) = delete;
    FolderWork& operator=(const FolderWork&) = delete;

    std::string PATH() const override { return folder_; }
    std::string EMPRESA() const override { return name_; }
    bool SOLOLECTURA() const override { return false; }
    void GRABARPERIODOSCONTABLES() override {}

private:
    std::string folder_;
    std::string name_;
    data::CompanyContext* previous_;
    std::filesystem::path previousFolder_;
};

// The table registry a command works through: the installed one, or one of
// its own for as long as the object lives when none is installed.
class RegistryInUse {
public:
    RegistryInUse();
    ~RegistryInUse();
    RegistryInUse(const RegistryInUse&) = delete;
    RegistryInUse& operator=(const RegistryInUse&) = delete;

    data::SERVIDORES& operator*() const { return *registry_; }
    data::SERVIDORES* operator->() const { return registry_; }

private:
    std::unique_ptr<data::SERVIDORES> own_;
    data::SERVIDORES* registry_;
};

// The driver opens tables exclusively while the object lives; the mode in
// place before is put back when it goes.
class ExclusiveOpening {
public:
    ExclusiveOpening();
    ~ExclusiveOpening();
    ExclusiveOpening(const ExclusiveOpening&) = delete;
    ExclusiveOpening& operator=(const ExclusiveOpening&) = delete;

private:
    bool previous_;
};

}  // namespace vyr::shell
