#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/window_handle.h"
#include "printing/clcolreport.h"
#include "printing/report_provider.h"
#include "runtime/value.h"

namespace vyr::dbf {
class DBSERVER;
}

namespace vyr::printing {

// Creates the text-line report table `file`: {NUMFORM N1 (column set),
// LINEA N1 (rule style + 1, 0 for none), TEXTO C width}.
void JFORMCREADBF(const std::filesystem::path& file, int width);

// One line of a text-line table: the column set it prints with (from 1), its
// rule (style + 1, 0 for none) and its text.
struct FormLine {
    int NUMFORM = 1;
    int LINEA = 0;
    std::string TEXTO;
};

// A report over a text-line table. Each column set is a list of columns
// {width, kind "C", "N" or "F", alignment "I" left, "C" centred, "D" right,
// key, caption[, second caption]}; a column with fewer than four elements is
// a margin of that width. A line prints with the set numbered by its NUMFORM
// (from 1): each column's value is the piece of TEXTO after the widths of the
// set's earlier columns, as wide as the column ("N" pieces read as numbers
// written with the program's signs, and stay texts when they are none;
// a left-aligned piece keeps its leading blanks as an indent, others are
// trimmed); a line whose LINEA is above 0 gets a rule of style LINEA - 1 above it.
// Each column prints where its piece stands in the line of its set, so the
// sets lie over one another on the page as their lines do.
class JREPFORM;

// One column of such a set: {width, kind, alignment, key, the translated
// caption}, or a margin of that width without key and caption.
runtime::Value formColumn(int width, const char* kind, const char* alignment,
                          const char* key = nullptr, const char* caption = nullptr);

class JREPFORM : public ReportProvider {
public:
    JREPFORM(platform::WindowHandle owner, std::string generalTitle, std::string title,
             std::filesystem::path file, std::vector<runtime::Value> columnSets);
    ~JREPFORM() override;

    // The page template kind handed to the report window.
    int NTIPOPREFORMATO = 0;

    // The report columns: every named column of every set, once per key, in
    // the order they first appear.
    const std::vector<CLCOLREPORT>& columns() const { return columns_; }

    // Opens the table and runs the report window over it with the company
    // name and the title as headings and `job` as the key of its saved
    // formats; returns when the window closes.
    void IMPRIMIR(int job);

    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;
    std::optional<int> TIPOPREFORMATO() override { return NTIPOPREFORMATO; }

    // Opens the table for a walk without the window (tests, exports).
    void open();

private:
    struct Piece {
        std::size_t from = 0;
        std::size_t width = 0;
        std::string key;  // empty for a margin
        std::string kind;
        bool left = false;  // alignment "I": leading blanks indent the text
    };

    platform::WindowHandle owner_;
    std::string generalTitle_;
    std::string title_;
    std::filesystem::path file_;
    std::vector<std::vector<Piece>> sets_;
    std::vector<CLCOLREPORT> columns_;
    std::unique_ptr<dbf::DBSERVER> table_;
};

// Prints `lines` through a JREPFORM over a temporary text-line table of text
// width `width`, under the company's name and `title`, with `columnSets` and
// `job` as the key of its saved formats and `pageTemplate` as its page
// template kind; the table is removed once the report window closes.
void printFormLines(platform::WindowHandle owner, const std::string& title, int width,
                    const std::vector<FormLine>& lines, std::vector<runtime::Value> columnSets,
                    int job, int pageTemplate = 0);

}  // namespace vyr::printing
