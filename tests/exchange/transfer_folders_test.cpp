/*
 * Checks the text exportFolderProblem gives for folders that can and cannot take the export files,
 * an empty text meaning that the folder will do. Each case is a folder as typed, and the folder is
 * listed at the end to see that the checks left nothing in it.
 */
#include "exchange/transfer_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/codepage.h"
#include "support/temp_dir.h"

namespace vyr::exchange {
namespace {

namespace fs = std::filesystem;

TEST(ExportFolderTest, AFolderThatCannotTakeTheFilesIsNamedInTheRefusal) {
    test::TempDir dir;
    const std::string good = dir.path().string() + "\\";
    const std::string missing = (dir.path() / "nada").string() + "\\";
    // A plain file given as a folder is refused with the same text as a missing one, so existing
    // under that name is not enough.
    const std::string file = (dir.path() / "un.txt").string();
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    struct Case {
        std::string folder;
        std::string refusal;
    };
    // Blanks around a good folder are ignored, while a field of blanks alone counts as no folder
    // chosen.
    const Case cases[] = {
        {good, ""},
        {"  " + good + "  ", ""},
        {"", runtime::w1252("No se ha elegido la carpeta de exportación: elíjala con el botón "
                            "\"Exportar a\"")},
        {"   ", runtime::w1252("No se ha elegido la carpeta de exportación: elíjala con el "
                               "botón \"Exportar a\"")},
        {missing, runtime::w1252("No existe la carpeta de exportación ") + missing},
        {file + "\\", runtime::w1252("No existe la carpeta de exportación ") + file + "\\"},
        // Nobody, not even the superuser, creates files there.
        {"/proc\\", runtime::w1252("No se puede escribir en la carpeta de exportación /proc\\")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(exportFolderProblem(c.folder), c.refusal);
    }
    // Asking never leaves a file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace vyr::exchange
