#include "shell_root.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/globals.h"
#include "data/fempresas.h"
#include "data/fparametros.h"
#include "data/models.h"
#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"

namespace fs = std::filesystem;

namespace vyr::test {

namespace {

void copyFiles(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from))
        fs::copy_file(entry.path(), to / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
}

// The models are written once per test program and copied into each root.
const fs::path& modelsOnce() {
    static TempDir dir;
    static const fs::path models = [] {
        data::makeModels(dir.path() / "Modelos");
        return dir.path() / "Modelos";
    }();
    return models;
}

}  // namespace

ShellRoot::ShellRoot() {
    savedRoot_ = core::CARPETARAIZ;
    savedBin_ = core::CARPETABIN;
    for (const char* name : {"bin", "tmp", "Comun"}) fs::create_directories(folder(name));
    core::setFolders(root().string() + "/", (root() / "bin").string() + "/");
    core::setProgramVersion();
    dbf::setDeletedHidden(true);
    dbf::setExclusiveDefault(false);
    copyFiles(modelsOnce(), folder("Modelos"));
    copyFiles(folder("Modelos"), folder("base"));
    data::makeModel(data::FEMPRESAS::layout(), folder("Comun"));
    data::makeModel(data::FPARGEN::layout(), folder("Comun"));
    for (const char* table : {"Informes", "Infapun", "Formdoc", "Formhoja"}) {
        for (const char* ext : {".dbf", ".cdx", ".fpt"}) {
            const fs::path model = folder("Modelos") / (std::string(table) + ext);
            if (fs::exists(model))
                fs::copy_file(model, folder("Comun") / model.filename(),
                              fs::copy_options::overwrite_existing);
        }
    }
}

ShellRoot::~ShellRoot() {
    dbf::setDefaultFolder({});
    core::setFolders(savedRoot_, savedBin_);
}

fs::path ShellRoot::company(int number) const {
    char name[8];
    std::snprintf(name, sizeof name, "VYR%03d", number);
    return folder(name);
}

void ShellRoot::addCompany(int number, const std::string& name, bool data,
                           const std::string& currency) {
    {
        dbf::DBSERVER list(folder("Comun") / "Empresas.dbf");
        ASSERT_TRUE(list.APPEND());
        list.FIELDPUT("NUMERO", number);
        list.FIELDPUT("NOMBRE", name);
        list.FIELDPUT("MONEDA", currency);
        list.CLOSE();
    }
    if (data) copyFiles(folder("Modelos"), company(number));
}

void ShellRoot::mark(const std::string& name, const std::string& text) const {
    fs::create_directories(folder(name));
    std::ofstream(folder(name) / "__VERSION.dat", std::ios::binary) << text;
}

std::string ShellRoot::listedNumbers() const {
    dbf::DBSERVER list(folder("Comun") / "Empresas.dbf");
    std::string numbers;
    for (list.GOTOP(); !list.EOF_(); list.SKIP())
        numbers += (numbers.empty() ? "" : ",") +
                   std::to_string(static_cast<int>(list.FIELDGET("NUMERO").asNumber()));
    return numbers;
}

}  // namespace vyr::test
