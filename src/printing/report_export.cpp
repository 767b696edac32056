/*
 * Writes the data rows of a report to a DBF table or a semicolon-separated text file. Both exports
 * take the same path: a temporary file is made in the target's folder, filled, closed and, as the
 * last step, renamed over the target. The object that owns the temporary file removes it when the
 * export ends before that step. Standard exceptions and a failed close or rename all come back as
 * the same translated message.
 */
#include "printing/report_export.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <system_error>

#include "core/table_writes.h"
#include "core/traduce.h"
#include "dbf/dbserver.h"
#include "platform/paths.h"
#include "platform/temp_file.h"

namespace vyr::printing {

namespace fs = std::filesystem;

namespace {

// `taken` carries the names already given from call to call and receives the new one, so one set
// must serve a whole field list.
std::string fieldName(const std::string& key, std::set<std::string>& taken) {
    std::string base;
    for (const char c : key) {
        const auto u = static_cast<unsigned char>(c);
        // The test against 0x80 keeps out accented letters, which isalnum accepts in some locales.
        if (std::isalnum(u) && u < 0x80)
            base += static_cast<char>(std::toupper(u));
        else if (c == '_')
            base += c;
    }
    // The "C" goes in before the cut, so the limit of 10 still holds: key "2024" becomes "C2024",
    // and a key with no usable character becomes "C".
    if (base.empty() || std::isdigit(static_cast<unsigned char>(base[0]))) base = "C" + base;
    base.resize(std::min<std::size_t>(base.size(), 10));
    std::string name = base;
    // The number replaces the end of the name instead of lengthening it: once DESCRIPCIO is taken,
    // the next equal base gives DESCRIPCI2, and the tenth gives DESCRIPC10.
    for (int n = 2; taken.count(name); ++n) {
        const std::string suffix = std::to_string(n);
        name = base.substr(0, 10 - suffix.size()) + suffix;
    }
    taken.insert(name);
    return name;
}

// The file made beside `file`; removed unless it was renamed into place.
class Beside {
public:
    // Sharing the target's folder keeps the later rename within one directory; a bare file name
    // has no parent path, so "." stands in for it.
    explicit Beside(const fs::path& file, std::string_view extension)
        : target_(file),
          made_(platform::createTempFile(
              file.parent_path().empty() ? fs::path(".") : file.parent_path(),
              "." + file.stem().string() + "-", extension, false)) {}
    // The error code overload keeps a failed removal from throwing out of the destructor, which
    // may be running while another exception unwinds.
    ~Beside() {
        std::error_code ec;
        if (!done_) fs::remove(made_, ec);
    }
    const fs::path& path() const { return made_; }
    // `done_` is set only by a rename that worked, so after a failed one the destructor still
    // removes the temporary file.
    bool place() {
        std::error_code ec;
        fs::rename(made_, target_, ec);
        done_ = !ec;
        return done_;
    }

private:
    fs::path target_;
    fs::path made_;
    bool done_ = false;
};

std::string cannotWrite(const fs::path& file) {
    return core::_1(core::TRADUCE_("No se puede escribir el fichero %1"),
                    platform::storedPath(file));
}

// A text with none of the special characters passes unchanged; a;"b" becomes "a;""b""".
std::string csvField(std::string text) {
    if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::vector<dbf::DbfField> exportFields(const std::vector<CLCOLREPORT>& columns,
                                        const std::vector<std::size_t>& chosen) {
    std::vector<dbf::DbfField> fields;
    std::set<std::string> taken;
    for (const std::size_t i : chosen) {
        // at() throws on an index outside `columns`; exportDbf turns that into its error text.
        const CLCOLREPORT& c = columns.at(i);
        dbf::DbfField f;
        f.name = fieldName(c.SCLAVE.name(), taken);
        if (c.numeric()) {
            f.type = 'N';
            f.dec = std::clamp(c.MIRADECIMALES(), 0, 15);
            // The lower bound leaves room for a digit and the decimal point: NANCHODBF 4 with 6
            // decimals gives 8. As the decimals are held to 15 first, that bound is at most 17 and
            // cannot pass the upper one, which std::clamp requires.
            f.len = std::clamp(c.NANCHODBF > 0 ? c.NANCHODBF : 15, f.dec + 2, 20);
        } else if (c.CTIPO == "F") {
            f.type = 'D';
            f.len = 8;
        } else if (c.CTIPO == "L") {
            f.type = 'L';
            f.len = 1;
        } else {
            f.type = 'C';
            f.len = std::clamp(c.NANCHODBF > 0 ? c.NANCHODBF : static_cast<int>(c.DANCHO), 1, 254);
        }
        fields.push_back(f);
    }
    return fields;
}

std::string exportDbf(const fs::path& file, const std::vector<CLCOLREPORT>& columns,
                      const std::vector<std::size_t>& chosen, const ReportData& data) {
    try {
        Beside made(file, "dbf");
        const auto fields = exportFields(columns, chosen);
        dbf::DBSERVER::DBCREATE(made.path(), fields);
        {
            // The table has its own block so that it is closed and destroyed before the file is
            // renamed.
            dbf::DBSERVER table(made.path(), false);
            for (const ReportRow& row : data.rows) {
                if (row.kind != ReportRow::Kind::Data) continue;
                if (!core::appendOrTell(table)) break;
                // Fields were built in the order of `chosen`, so fields[k] describes column
                // chosen[k], while FIELDPUT counts fields from 1.
                for (std::size_t k = 0; k < chosen.size(); ++k) {
                    const runtime::Value& v = row.values.at(chosen[k]);
                    const dbf::DbfField& f = fields[k];
                    if (f.type == 'C') {
                        std::string text = columns[chosen[k]].text(v);
                        if (text.size() > static_cast<std::size_t>(f.len)) text.resize(f.len);
                        table.FIELDPUT(static_cast<int>(k + 1), text);
                    } else if ((f.type == 'D' && v.isDate()) || (f.type == 'L' && v.isLogical()) ||
                               (f.type == 'N' && v.isNumber())) {
                        // A value whose type does not match its field is not put, and the field
                        // keeps what the new record gave it.
                        table.FIELDPUT(static_cast<int>(k + 1), v);
                    }
                }
            }
            if (!table.CLOSE()) return cannotWrite(file);
        }
        if (!made.place()) return cannotWrite(file);
    } catch (const std::exception&) {
        return cannotWrite(file);
    }
    return {};
}

std::string exportCsv(const fs::path& file, const std::vector<CLCOLREPORT>& columns,
                      const std::vector<std::size_t>& chosen, const ReportData& data) {
    try {
        Beside made(file, "csv");
        // Binary mode writes the CR LF pairs as they stand, with no line-end translation on
        // Windows.
        std::ofstream out(made.path(), std::ios::binary | std::ios::trunc);
        std::string line;
        for (std::size_t k = 0; k < chosen.size(); ++k) {
            const CLCOLREPORT& c = columns.at(chosen[k]);
            line += (k ? ";" : "") + csvField(c.CCABECERA.empty() ? c.CDESCRIPCION : c.CCABECERA);
        }
        out << line << "\r\n";
        for (const ReportRow& row : data.rows) {
            if (row.kind != ReportRow::Kind::Data) continue;
            line.clear();
            for (std::size_t k = 0; k < chosen.size(); ++k) {
                // The column is copied so that the thousands signs can be turned off without
                // changing the caller's columns.
                CLCOLREPORT plain = columns.at(chosen[k]);
                plain.SIPUNTOS = false;
                line += (k ? ";" : "") + csvField(plain.text(row.values.at(chosen[k])));
            }
            out << line << "\r\n";
        }
        // Closing flushes what is still buffered, and an earlier write error stays set in the
        // stream, so the one test before the rename covers every line.
        out.close();
        if (!out || !made.place()) return cannotWrite(file);
    } catch (const std::exception&) {
        return cannotWrite(file);
    }
    return {};
}

}  // namespace vyr::printing
