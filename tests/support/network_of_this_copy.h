#pragma once

#include <filesystem>
#include <string>

#include "core/clred.h"
#include "core/globals.h"

namespace vyr::test {

// This copy of the program joined to the network of the data root `root`
// (its "Comun/" folder made when missing) for the life of the object; the
// network is ended and the folders put back when it goes. Header-only: it
// names the core layer, which the test support library below it does not
// link.
class NetworkOfThisCopy {
public:
    explicit NetworkOfThisCopy(const std::filesystem::path& root)
        : root_(core::CARPETARAIZ),
          common_(core::CARPETACOMUN),
          bin_(core::CARPETABIN),
          tmp_(core::CARPETATMP) {
        std::filesystem::create_directories(root / "Comun");
        core::setFolders(root.string(), (root / "bin").string());
        core::INIRED(core::NetworkSettings{}).ABRIR();
    }
    ~NetworkOfThisCopy() {
        core::endNetwork();
        core::CARPETARAIZ = root_;
        core::CARPETACOMUN = common_;
        core::CARPETABIN = bin_;
        core::CARPETATMP = tmp_;
    }
    NetworkOfThisCopy(const NetworkOfThisCopy&) = delete;
    NetworkOfThisCopy& operator=(const NetworkOfThisCopy&) = delete;

    // The network control table other copies join.
    static std::filesystem::path controlTable() {
        return std::filesystem::path(core::CARPETACOMUN) / "ControlRed.dbf";
    }

private:
    std::string root_;
    std::string common_;
    std::string bin_;
    std::string tmp_;
};

}  // namespace vyr::test
