/*
 * Gives each settings page test a temporary data root and a fresh pair of process-wide settings
 * objects. A test calls stored() to write keys through the store and load them into
 * programSettings(), works on a page, then looks at the table through row() or bytes(). TearDown
 * resets both objects, so nothing a test loaded reaches the next one.
 */
#include "program_settings_fixture.h"

#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <fstream>
#include <iterator>

#include "core/globals.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "settings_fixture.h"
#include "support/windows/qt_application.h"

namespace vyr::settings {

namespace fs = std::filesystem;

void ProgramSettingsFixture::SetUp() {
    test::ensureQtApplication();
    fs::create_directories(dir_.path() / "Comun");
    core::CARPETACOMUN = (dir_.path() / "Comun").string() + "/";
    companySettings() = RPARAMETROS();
}

void ProgramSettingsFixture::TearDown() {
    programSettings() = RPARGEN();
    companySettings() = RPARAMETROS();
}

fs::path ProgramSettingsFixture::table() const { return dir_.path() / "Comun" / "Pargen.dbf"; }

void ProgramSettingsFixture::stored(const std::vector<std::pair<std::string, std::string>>& keys) {
    BASEPARAMETROS s(0, "_G");
    s.setTableFile(table());
    s.LEERCOMANDOS();
    for (const auto& [k, v] : keys) s.ESCRIBIRCOMANDO(k, v);
    ASSERT_TRUE(s.GRABARCOMANDOS()) << s.errorText();
    // A new object takes the place of the old one before the reading, so a key missing from the
    // table shows its default and not a value from an earlier call.
    programSettings() = RPARGEN();
    programSettings().LEER();
}

std::optional<std::string> ProgramSettingsFixture::row(const std::string& key) const {
    std::optional<std::string> value;
    for (const test::SettingsRow& r : test::dbfreadRows(table())) {
        if (r.key != key) continue;
        std::string text = r.text;
        while (!text.empty() && text.back() == ' ') text.pop_back();
        // value_or("") turns the first matching row into a value, so a key stored empty answers ""
        // while an absent key stays nullopt.
        value = value.value_or("") + text;
    }
    return value;
}

std::string ProgramSettingsFixture::bytes() const {
    std::ifstream in(table(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void ProgramSettingsFixture::expectPicture(const platform::TemplateDialog& page, const char* name,
                                           const QPixmap& picture) {
    SCOPED_TRACE(name);
    const auto* button = page.control<QPushButton>(name);
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(button->text().isEmpty());
    // Both images are brought to one format, so that the comparison is about pixels and not about
    // how each image stores them.
    EXPECT_EQ(
        button->icon().pixmap(picture.size()).toImage().convertToFormat(QImage::Format_ARGB32),
        picture.toImage().convertToFormat(QImage::Format_ARGB32));
}

}  // namespace vyr::settings
