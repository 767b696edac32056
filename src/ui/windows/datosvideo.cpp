#include "ui/windows/datosvideo.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/table_writes.h"
#include "data/table_files.h"
#include "dbf/dbserver.h"
#include "platform/paths.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "ui/video_captions.h"

namespace vyr::ui {

namespace fs = std::filesystem;

namespace {

constexpr char kDot = '\xB7';  // "·" in Windows-1252

DATOSVIDEO* gStore = nullptr;

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string trimRight(const std::string& s) {
    const auto e = s.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

std::vector<std::string> split(const std::string& s, const std::string& sep) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const auto at = s.find(sep, from);
        parts.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + sep.size();
    }
    return parts;
}

// The leading number of a text, as xBase VAL reads it: blanks, a sign,
// digits and one decimal point; 0 when none.
double numberOf(const std::string& s) {
    std::size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    double sign = 1;
    if (s[i] == '-' || s[i] == '+') sign = s[i++] == '-' ? -1 : 1;
    double value = 0, scale = 0;
    for (; i < s.size(); ++i) {
        if (s[i] == '.' && scale == 0) {
            scale = 1;
        } else if (s[i] >= '0' && s[i] <= '9') {
            if (scale > 0) {
                scale /= 10;
                value += (s[i] - '0') * scale;
            } else {
                value = value * 10 + (s[i] - '0');
            }
        } else {
            break;
        }
    }
    return sign * value;
}

// The table's path as it exists on disk (any case), or as written.
fs::path tablePath(const std::string& file) {
    if (auto found = platform::findPath(std::string_view(file))) return *found;
    if (auto resolved = platform::resolvePath(std::string_view(file))) return *resolved;
    return fs::path(file);
}

// The layout table opened exclusively, or nothing: while another process
// holds it the user is asked whether to retry; other failures are retried
// by the table layer before it gives up.
std::unique_ptr<data::JSERVER> openTolerant(const std::string& file) {
    return data::ABREDBFDUDOSO(tablePath(file));
}

}  // namespace

DATOSVIDEO::DATOSVIDEO(const std::string& path) {
    const std::string p = trim(path);
    videoFile_ = p + ".dbf";
    LEEVIDEO();
    const auto slash = p.find_last_of("/\\");
    captionFile_ =
        (slash == std::string::npos ? std::string() : p.substr(0, slash + 1)) + "VideoTrad.dbf";
    captions_ = std::make_unique<VideoCaptions>(captionFile_);
    captions_->TRADLEE();
    readMetrics();
}

DATOSVIDEO::~DATOSVIDEO() = default;

void DATOSVIDEO::readMetrics() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) return;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        MAXX = screen->geometry().width();
        MAXY = screen->geometry().height();
        MAXCLX = screen->availableGeometry().width();
        MAXCLY = screen->availableGeometry().height();
    }
    QStyle* style = QApplication::style();
    BORDEX = BORDEY = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    VSCROLLX = VSCROLLY = style->pixelMetric(QStyle::PM_ScrollBarExtent);
    CABECERAY = style->pixelMetric(QStyle::PM_TitleBarHeight);
    CABECERAX = style->pixelMetric(QStyle::PM_TitleBarButtonSize);
}

void DATOSVIDEO::PUSHSECUENCIA(const std::string& code) {
    currentCode_ = code;
    // Codes are whole three-character groups: shorter ones are padded with
    // "0" on the left, longer ones keep their last three characters (the pop
    // compares the same three).
    std::string group =
        code.size() >= 3 ? code.substr(code.size() - 3) : std::string(3 - code.size(), '0') + code;
    SECUENCIAACTUAL += group;
}

int DATOSVIDEO::BUSCAPOSCLAVE(const std::string& code) const {
    std::string group =
        code.size() >= 3 ? code.substr(code.size() - 3) : std::string(3 - code.size(), '0') + code;
    for (std::size_t n = SECUENCIAACTUAL.size() / 3; n > 0; --n)
        if (SECUENCIAACTUAL.compare((n - 1) * 3, 3, group) == 0) return int((n - 1) * 3 + 1);
    return 0;
}

void DATOSVIDEO::POPSECUENCIA(const std::string& code) {
    const int p = BUSCAPOSCLAVE(code);
    if (p > 0) SECUENCIAACTUAL.resize(std::size_t(p - 1));
    currentCode_ = SECUENCIAACTUAL.size() >= 3 ? SECUENCIAACTUAL.substr(SECUENCIAACTUAL.size() - 3)
                                               : std::string();
}

int DATOSVIDEO::find(const std::string& key) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].key == key) return int(i + 1);
    return 0;
}

int DATOSVIDEO::BUSCASECUENCIA() const { return find(SECUENCIAACTUAL); }

void DATOSVIDEO::AGREGA(QWidget* window, int rows, const std::string& text,
                        const std::string& key) {
    modified_ = true;
    const PlaceRect r = MIRAPOSWINDOW(window);
    std::string k = key;
    int at;
    if (k.empty()) {
        k = SECUENCIAACTUAL;
        at = BUSCASECUENCIA();
    } else {
        at = find(k);
        currentCode_ = k;
    }
    if (at == 0) {
        entries_.push_back(VideoEntry{k, 0, 0, 0, {}});
        at = int(entries_.size());
    }
    VideoEntry& e = entries_[std::size_t(at - 1)];
    e.x = r[0];
    e.y = r[1];
    e.rows = rows;
    e.columns = text;
}

void DATOSVIDEO::AGREGAGRID(QWidget* window, const std::vector<GridColumnWidth>& columns, int rows,
                            int tam10x, const std::string& key) {
    AGREGA(window, rows, columnsText(columns, tam10x), key);
}

void DATOSVIDEO::AGREGASHELL(QWidget* mainWindow) {
    const PlaceRect r = MIRAPOSWINDOW(mainWindow);
    AGREGA(mainWindow, 0, std::to_string(r[2]) + kDot + std::to_string(r[3]), "000");
}

std::vector<std::pair<std::string, std::string>> DATOSVIDEO::LISTACAMPOS(const std::string& key) {
    int at;
    if (key.empty()) {
        at = BUSCASECUENCIA();
    } else {
        at = find(key);
        currentCode_ = key;
    }
    std::vector<std::pair<std::string, std::string>> out;
    if (at == 0) return out;
    for (const std::string& line : split(entries_[std::size_t(at - 1)].columns, "\r\n")) {
        if (trim(line).empty()) continue;
        const auto parts = split(line, std::string(1, kDot));
        if (parts.size() != 2 || trim(parts[0]).empty() || numberOf(parts[1]) <= 0) continue;
        out.emplace_back(trimRight(parts[0]), parts[1]);
    }
    return out;
}

int DATOSVIDEO::NUMREGS(int defaultRows) const {
    const int at = BUSCASECUENCIA();
    return at == 0 ? defaultRows : entries_[std::size_t(at - 1)].rows;
}

void DATOSVIDEO::CREAVIDEO() {
    try {
        dbf::DBSERVER::DBCREATE(tablePath(videoFile_), {{"SECUENCIA", 'C', 60, 0},
                                                        {"X", 'N', 5, 0},
                                                        {"Y", 'N', 5, 0},
                                                        {"NUMREGS", 'N', 4, 0},
                                                        {"CAMPOS", 'M', 10, 0}});
    } catch (const runtime::Error&) {
        // A table another copy holds is left alone; layouts then live for
        // this run only.
    }
}

void DATOSVIDEO::LEEVIDEO() {
    modified_ = false;
    if (!platform::findPath(std::string_view(videoFile_))) {
        CREAVIDEO();
        return;
    }
    std::unique_ptr<dbf::DBSERVER> db = openTolerant(videoFile_);
    if (!db) return;
    if (db->FIELDPOS("X") == 0) {
        db->CLOSE();
        db.reset();
        CREAVIDEO();
        return;
    }
    for (db->GOTOP(); !db->EOF_(); db->SKIP()) {
        VideoEntry e;
        e.key = trim(db->FIELDGET("SECUENCIA").asString());
        if (e.key.size() % 3 != 0) continue;
        e.x = int(db->FIELDGET("X").asNumber());
        e.y = int(db->FIELDGET("Y").asNumber());
        e.rows = int(db->FIELDGET("NUMREGS").asNumber());
        e.columns = trim(db->FIELDGET("CAMPOS").asString());
        if (const int at = find(e.key))
            entries_[std::size_t(at - 1)] = std::move(e);
        else
            entries_.push_back(std::move(e));
    }
    db->CLOSE();
    modified_ = false;
}

int DATOSVIDEO::TAMMAXIMOXY(int n) { return n < -999 ? -999 : (n > 9999 ? 9999 : n); }

void DATOSVIDEO::GRABAR() {
    if (!modified_) return;
    if (!platform::findPath(std::string_view(videoFile_))) CREAVIDEO();
    std::unique_ptr<dbf::DBSERVER> db = openTolerant(videoFile_);
    if (!db) return;
    db->ZAP();
    for (const VideoEntry& e : entries_) {
        if (!core::appendOrTell(*db)) return;
        db->FIELDPUT("SECUENCIA", runtime::Value(e.key));
        db->FIELDPUT("X", runtime::Value(TAMMAXIMOXY(e.x)));
        db->FIELDPUT("Y", runtime::Value(TAMMAXIMOXY(e.y)));
        db->FIELDPUT("NUMREGS", runtime::Value(TAMMAXIMOXY(e.rows)));
        db->FIELDPUT("CAMPOS", runtime::Value(e.columns));
    }
    if (!core::commitOrTell(*db)) return;
    db->CLOSE();
    modified_ = false;
}

void DATOSVIDEO::ZAP() {
    entries_.clear();
    modified_ = false;
    CREAVIDEO();
}

std::string columnsText(const std::vector<GridColumnWidth>& columns, int tam10x) {
    std::string text;
    for (const GridColumnWidth& c : columns) {
        const int tenths = c.pixels * 10;
        const int q = tam10x > 0 ? tenths / tam10x : 0;
        const int r = tenths - q * tam10x;
        text += c.field + kDot + std::to_string(q) + "." + std::to_string(r) + "\r\n";
    }
    return text;
}

int columnPixels(const std::string& code, int tam10x) {
    const auto dot = code.find('.');
    const int q = int(numberOf(code.substr(0, dot)));
    const int r = dot == std::string::npos ? 0 : int(numberOf(code.substr(dot + 1)));
    return (q * tam10x + r) / 10;
}

std::vector<std::pair<int, int>> savedColumns(
    const GridDefinitions& definitions,
    const std::vector<std::pair<std::string, std::string>>& saved, int tam10x) {
    std::vector<std::pair<int, int>> layout;
    for (const auto& [name, width] : saved) {
        const auto point = width.find('.');
        if (point == std::string::npos || std::atof(width.c_str()) < 1 ||
            std::atoi(width.substr(0, point).c_str()) < 1)
            continue;
        const std::string wanted = runtime::upper(runtime::alltrim(name));
        for (std::size_t i = 0; i < definitions.size(); ++i) {
            if (runtime::upper(definitions[i].DLV_SIMBOLO.name()) == wanted) {
                layout.emplace_back(int(i) + 1, columnPixels(width, tam10x));
                break;
            }
        }
    }
    return layout;
}

DATOSVIDEO* datosVideo() { return gStore; }

DATOSVIDEO* setDatosVideo(DATOSVIDEO* store) {
    DATOSVIDEO* previous = gStore;
    gStore = store;
    return previous;
}

}  // namespace vyr::ui
