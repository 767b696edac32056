/*
 * Lays out a temporary company, points the process-wide context, root folder and driver defaults
 * at it, and puts the earlier context and root back on destruction.
 */
#include "registry_fixture.h"

#include <algorithm>

#include "core/globals.h"
#include "dbf/driver_settings.h"
#include "sample_table.h"

namespace vyr::test {

std::unique_ptr<data::JSERVER> TestRegistry::NEWTABLE(const data::TableDefinition& definition) {
    if (std::find(sampleFiles.begin(), sampleFiles.end(), definition.fileName) != sampleFiles.end())
        return std::make_unique<SampleTable>(definition.fileName);
    return std::make_unique<data::JSERVER>(definition.fileName);
}

CompanyFixture::CompanyFixture() {
    std::filesystem::create_directories(company());
    std::filesystem::create_directories(models());
    // The trailing slash lets a bare file name be appended directly, as in context.path +
    // "Tipoiva.dbf".
    context.path = company().string() + "/";
    previous_ = data::installCompanyContext(&context);
    savedRoot_ = core::CARPETARAIZ;
    core::CARPETARAIZ = root().string() + "/";
    dbf::setDefaultFolder(company());
    dbf::setExclusiveDefault(false);
    dbf::setDeletedHidden(true);
}

CompanyFixture::~CompanyFixture() {
    dbf::setDefaultFolder({});
    // A test may end with the exclusive default on.
    dbf::setExclusiveDefault(false);
    core::CARPETARAIZ = savedRoot_;
    data::installCompanyContext(previous_);
}

}  // namespace vyr::test
