#include "ui/video_captions.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "dbf/dbserver.h"
#include "support/dbfread.h"
#include "support/temp_dir.h"

namespace vyr::ui {
namespace {

const std::string kDot = "\xB7";

// The caption table as Python's dbfread reads it (deleted records left out).
std::string dump(const std::filesystem::path& table) {
    return test::readWithDbfread(table, R"(
print(';'.join('%s %s %d' % (f.name, f.type, f.length) for f in table.fields))
for r in table:
    print(repr(r['SECUENCIA']), repr(r['CAMPOS']))
)");
}

GridDefinitions columns() {
    GridDefinitions c(3);
    const char* names[] = {"FECHA", "NOMBRE", "IMPORTE"};
    const char* captions[] = {"Fecha", "Nombre", "Importe"};
    for (int i = 0; i < 3; ++i) {
        c[i].DLV_SIMBOLO = runtime::Symbol(names[i]);
        c[i].DLV_CABECERA = captions[i];
        c[i].DLV_ROTULO = captions[i];
        c[i].elements = 10;
    }
    return c;
}

TEST(VideoCaptions, ReadsPairsAndIgnoresBadLines) {
    test::TempDir dir;
    const auto file = dir / "VideoTrad.dbf";
    VideoCaptions store(file.string());
    store.TRADLEE();
    EXPECT_TRUE(std::filesystem::exists(file));
    ASSERT_TRUE(store.TRADGRABA("CLI", "FECHA" + kDot +
                                           "D\xED"
                                           "a\r\n  \r\nNOMBRE" +
                                           kDot + " Cliente \r\nA" + kDot + "b" + kDot + "c\r\n" +
                                           kDot + "x\r\nSINPUNTO\r\nNOEXISTE" + kDot + "y"));
    const auto pairs = store.TRADLISTA("CLI");
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0], (std::pair<std::string, std::string>{"FECHA",
                                                             "D\xED"
                                                             "a"}));
    EXPECT_EQ(pairs[1], (std::pair<std::string, std::string>{"NOMBRE", "Cliente"}));
    GridDefinitions c = columns();
    store.TRADDLV(c, "CLI");
    EXPECT_EQ(c[0].DLV_CABECERA,
              "D\xED"
              "a");
    EXPECT_EQ(c[1].DLV_CABECERA, "Cliente");
    EXPECT_EQ(c[2].DLV_CABECERA, "Importe");
    EXPECT_TRUE(store.TRADLISTA("PRO").empty());
}

TEST(VideoCaptions, SavesPerRecordKeepingWhatOtherCopiesSaved) {
    test::TempDir dir;
    const auto file = dir / "VideoTrad.dbf";
    VideoCaptions mine(file.string());
    VideoCaptions other(file.string());
    mine.TRADLEE();
    other.TRADLEE();
    ASSERT_TRUE(other.TRADGRABA("PRO", "NOMBRE" + kDot + "Proveedor"));
    ASSERT_TRUE(mine.TRADGRABA("CLI", "NOMBRE" + kDot + "Cliente"));
    // The other copy's code survived this copy's save, and is seen now.
    EXPECT_EQ(mine.TRADLISTA("PRO").size(), 1u);
    ASSERT_TRUE(mine.TRADGRABA("CLI", "NOMBRE" + kDot + "Deudor"));
    EXPECT_EQ(dump(file),
              "SECUENCIA C 3;CAMPOS M 10\n'PRO' 'NOMBRE\xC2\xB7Proveedor'\n'CLI' 'NOMBRE\xC2\xB7"
              "Deudor'\n");

    VideoCaptions fresh(file.string());
    fresh.TRADLEE();
    ASSERT_EQ(fresh.ROTULOS().size(), 2u);
    EXPECT_EQ(fresh.TRADLISTA("CLI")[0].second, "Deudor");
}

TEST(VideoCaptions, EditorRowsApplyAndBlankingRestoresTheCaption) {
    test::TempDir dir;
    const auto file = dir / "VideoTrad.dbf";
    VideoCaptions store(file.string());
    store.TRADLEE();
    GridDefinitions c = columns();
    auto rows = store.editRows(c, "DIA");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].caption, "Nombre");
    EXPECT_FALSE(rows[1].hadNewCaption);
    rows[1].newCaption = "Cuenta   ";
    rows[2].newCaption = "Total";
    ASSERT_TRUE(store.applyEdit(c, "DIA", rows));
    EXPECT_EQ(c[1].DLV_CABECERA, "Cuenta");
    EXPECT_EQ(c[2].DLV_CABECERA, "Total");
    EXPECT_EQ(store.TRADLISTA("DIA").size(), 2u);

    // Every new caption blanked: the record goes and the captions return.
    rows = store.editRows(c, "DIA");
    EXPECT_TRUE(rows[1].hadNewCaption);
    EXPECT_EQ(rows[1].newCaption, "Cuenta");
    for (auto& r : rows) r.newCaption.clear();
    ASSERT_TRUE(store.applyEdit(c, "DIA", rows));
    EXPECT_EQ(c[1].DLV_CABECERA, "Nombre");
    EXPECT_EQ(c[2].DLV_CABECERA, "Importe");
    EXPECT_EQ(dump(file), "SECUENCIA C 3;CAMPOS M 10\n");
    VideoCaptions fresh(file.string());
    fresh.TRADLEE();
    EXPECT_TRUE(fresh.ROTULOS().empty());
}

// A table holding two records of one code: the first wins for the whole run,
// also after a save blanked it (its record deleted), and the second is
// written back as it was while later saves of the code write their own.
TEST(VideoCaptions, ASecondRecordOfACodeIsNeverFoundDuringTheRun) {
    test::TempDir dir;
    const auto file = dir / "VideoTrad.dbf";
    {
        dbf::DBSERVER::DBCREATE(file, {{"SECUENCIA", 'C', 3, 0}, {"CAMPOS", 'M', 10, 0}});
        dbf::DBSERVER table(file, false);
        for (const auto& [code, text] : {std::pair{"DIA", "NOMBRE" + kDot + "Primero"},
                                         std::pair{"CLI", "NOMBRE" + kDot + "Cliente"},
                                         std::pair{"DIA", "NOMBRE" + kDot + "Segundo"}}) {
            ASSERT_TRUE(table.APPEND());
            table.FIELDPUT("SECUENCIA", runtime::Value(std::string(code)));
            table.FIELDPUT("CAMPOS", runtime::Value(text));
        }
        ASSERT_TRUE(table.COMMIT());
    }
    VideoCaptions store(file.string());
    store.TRADLEE();
    EXPECT_EQ(store.ROTULOS().size(), 3u);
    GridDefinitions c = columns();
    auto rows = store.editRows(c, "DIA");
    EXPECT_EQ(rows[1].newCaption, "Primero");

    // Every "Cambiar a" blanked: the code shows its built-in captions for the
    // rest of the run, and the editor offers no new caption.
    for (auto& r : rows) r.newCaption.clear();
    ASSERT_TRUE(store.applyEdit(c, "DIA", rows));
    EXPECT_EQ(c[1].DLV_CABECERA, "Nombre");
    EXPECT_TRUE(store.TRADLISTA("DIA").empty());
    GridDefinitions reopened = columns();
    store.TRADDLV(reopened, "DIA");
    EXPECT_EQ(reopened[1].DLV_CABECERA, "Nombre");
    rows = store.editRows(reopened, "DIA");
    EXPECT_FALSE(rows[1].hadNewCaption);
    EXPECT_EQ(store.TRADLISTA("CLI").size(), 1u);
    EXPECT_EQ(dump(file),
              "SECUENCIA C 3;CAMPOS M 10\n'CLI' 'NOMBRE\xC2\xB7"
              "Cliente'\n'DIA' 'NOMBRE\xC2\xB7Segundo'\n");

    // A new caption later in the run goes back into the first record, so it
    // is the one found at the next start; the second stays as it was.
    rows[2].newCaption = "Total";
    ASSERT_TRUE(store.applyEdit(reopened, "DIA", rows));
    EXPECT_EQ(reopened[2].DLV_CABECERA, "Total");
    EXPECT_EQ(reopened[1].DLV_CABECERA, "Nombre");
    EXPECT_EQ(dump(file),
              "SECUENCIA C 3;CAMPOS M 10\n'DIA' 'IMPORTE\xC2\xB7Total'\n'CLI' 'NOMBRE\xC2\xB7"
              "Cliente'\n'DIA' 'NOMBRE\xC2\xB7Segundo'\n");
    VideoCaptions next(file.string());
    next.TRADLEE();
    ASSERT_EQ(next.TRADLISTA("DIA").size(), 1u);
    EXPECT_EQ(next.TRADLISTA("DIA")[0].second, "Total");
}

}  // namespace
}  // namespace vyr::ui
