#pragma once

#include "data/baseservidores.h"

namespace vyr::data {

// The company's table registry: the 47 numbered company tables registered
// (titles translated into the active language), installed as the process's
// table registry while it lives, and the company-wide reorganisation that
// rebuilds every index file from scratch.
class SERVIDORES : public BASESERVIDORES {
public:
    SERVIDORES();
    ~SERVIDORES() override;

    // Registers the catalogue.
    SERVIDORES& REGISTRARDBFS();
    // Closes every table, deletes the company's index files, packs every
    // table and rebuilds its orders (BASESERVIDORES::REORDENATODOS), then
    // deletes the marker "reindex.dat", which is written first when missing
    // so that an interrupted run is repeated at the company's next opening.
    // Nothing in a read-only company.
    void REORDENATODOS(bool ownWaitBox = true) override;
};

// The installed registry when it is a SERVIDORES, else null.
SERVIDORES* OSERVIDORES();

}  // namespace vyr::data
