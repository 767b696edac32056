#include "printing/report_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "printing/print_orders.h"
#include "printing/report_spool.h"
#include "report_fixture.h"
#include "runtime/date.h"

namespace vyr::printing::reports {
namespace {

// n data rows of one text and one summed number column (values 1..n).
ReportData numbered(int n) {
    ReportData data;
    data.totals = {0, 0};
    for (int i = 1; i <= n; ++i) {
        ReportRow row;
        row.values = {runtime::Value("fila " + std::to_string(i)), runtime::Value(double(i))};
        data.totals[1] += i;
        data.rows.push_back(row);
    }
    return data;
}

std::vector<std::string> textsOfRow(const LayoutPage& page, int row) {
    std::vector<std::string> out;
    for (const auto& t : page.texts) {
        if (t.row == row) out.push_back(t.text);
    }
    return out;
}

bool has(const LayoutPage& page, const std::string& text) {
    return std::any_of(page.texts.begin(), page.texts.end(),
                       [&](const LayoutText& t) { return t.text == text; });
}

const std::vector<CLCOLREPORT> kColumns{column("T", "C", false, "Texto", 20),
                                        column("N", "N", false, "Importe", 12, true)};

// A grid widened well beyond the page's least width prints in a font small
// enough for its columns' texts not to be cut.
TEST(ReportSpool, FontShrinksWithTheGrid) {
    struct Case {
        int rows, columns, points;
    };
    for (const Case& c :
         {Case{kPortraitRows, kPortraitColumns, 9}, Case{kPortraitRows, 120, 9},
          Case{kPortraitRows, 144, 7}, Case{kPortraitRows, 400, 4},
          Case{kLandscapeRows, kLandscapeColumns, 9}, Case{kLandscapeRows, 204, 7}}) {
        ReportLayout layout;
        layout.rows = c.rows;
        layout.columns = c.columns;
        layout.pages.emplace_back();
        layout.pages[0].texts.push_back({8, 6, 10, "negrita", 2, true});
        const OrderArray orders = MEMO2ORDENES(reportPageMemo(layout, 0));
        ASSERT_EQ(orders.size(), 2u);
        EXPECT_EQ(static_cast<const CLDEFSETUP&>(*orders[0].order).OFONT.NALTURA, c.points)
            << c.columns;
        EXPECT_EQ(static_cast<const CLDEFTEXTO&>(*orders[1].order).OFONT->NALTURA, c.points);
    }
}

// Columns placed in the line stand over one another; only the first of
// overlapping captions prints.
TEST(ReportLayout, PlacedColumnsShareTheLine) {
    std::vector<CLCOLREPORT> columns{
        column("A", "C", false, "Titulo", 40), column("B", "C", false, "Tipo", 30),
        column("C", "N", false, "Importe", 14), column("D", "C", false, "Nota", 10)};
    columns[0].DCOLUMNA = 0;
    columns[1].DCOLUMNA = 3;
    columns[2].DCOLUMNA = 40;
    ReportData data;
    data.totals = {0, 0, 0, 0};
    ReportRow row;
    row.values = {runtime::Value("cabecera"), runtime::Value("linea"), runtime::Value(5.0),
                  runtime::Value("n")};
    data.rows.push_back(row);
    const ReportLayout layout = layoutReport({}, columns, {0, 1, 2, 3}, data);
    // The grid is as wide as the placed columns and the one after them.
    EXPECT_EQ(layout.columns, kPortraitColumns);
    const LayoutPage& page = layout.pages[0];
    EXPECT_EQ(textsOfRow(page, 6), (std::vector<std::string>{"Titulo", "Importe", "Nota"}));
    std::vector<double> at;
    for (const LayoutText& t : page.texts)
        if (t.row == 8) at.push_back(t.column);
    EXPECT_EQ(at, (std::vector<double>{6, 9, 46, 61}));
}

// The columns of a fixed line join with no gap between them. A caption
// stands over its figures: a right-aligned one ends where its column ends,
// and the caption of the column that joins it keeps a blank after it. One
// too long for its room (less the blank it keeps after a right-aligned
// caption before it) goes on two rows, broken at a blank.
TEST(ReportLayout, CaptionsOfJoinedColumnsStandOverTheirFigures) {
    struct Case {
        const char* caption;
        double width;
        bool joined;  // the column joins a right-aligned one before it
        std::string above, below;
    };
    const Case cases[] = {
        {"Base", 7, false, "", "Base"},
        {"Base imponible", 14, false, "", "Base imponible"},
        {"Base imponible", 14, true, "Base", "imponible"},
        {"Importe de IVA", 14, true, "Importe de", "IVA"},
        {"% Req. Equiv.", 7, false, "% Req.", "Equiv."},
        {"Arriba\r\nabajo", 14, false, "Arriba", "abajo"},
        {"Título\r\n", 7, false, "", "Título"},
        {"Largoysinblancos", 7, true, "", "Largoysinblancos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + (c.joined ? " joined" : ""));
        const double at = c.joined ? 7 : 20;
        std::vector<CLCOLREPORT> columns{column("Z", "N", false, "Suma", 7),
                                         column("A", "N", false, c.caption, int(c.width)),
                                         column("B", "C", false, "Cuenta", 10)};
        columns[0].DCOLUMNA = 0;
        columns[1].DCOLUMNA = at;
        columns[2].DCOLUMNA = at + c.width;
        ReportData data;
        data.totals = {0, 0, 0};
        const LayoutPage page = layoutReport({}, columns, {0, 1, 2}, data).pages[0];
        std::vector<std::string> above, below;
        const double end = 6 + at + c.width;
        for (const LayoutText& t : page.texts) {
            if (t.row != 5 && t.row != 6) continue;
            if (t.text == "Suma") continue;
            if (t.text == "Cuenta") {
                EXPECT_EQ(t.column, end + 1) << "a blank after the caption it joins";
                continue;
            }
            (t.row == 5 ? above : below).push_back(t.text);
            EXPECT_EQ(t.column + t.width, end) << "ends where its figures end";
            EXPECT_GE(t.column, 6 + at + (c.joined ? 1 : 0)) << "a blank after the one before";
        }
        EXPECT_EQ(above,
                  c.above.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.above});
        EXPECT_EQ(below, std::vector<std::string>{c.below});
    }
}

// The texts of a left-aligned column of a fixed line may all begin
// indented ("   IVA (4770000):"): its caption begins as far in, over them.
// Without an indent, after a right-aligned caption that joins it, it keeps
// a blank after that one.
TEST(ReportLayout, ALeftCaptionBeginsWhereItsTextsBegin) {
    struct Case {
        std::vector<const char*> texts;
        std::string caption;
        double column;  // on the page: six columns of margin, then the line
    };
    const Case cases[] = {
        {{"   IVA (4770000):", "          IVA:", ""}, "   Cuenta de IVA", 20},
        {{"IVA (4770000):", "   IVA:"}, "Cuenta de IVA", 21},
        {{}, "Cuenta de IVA", 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        std::vector<CLCOLREPORT> columns{column("B", "N", false, "Base", 14),
                                         column("C", "C", false, "Cuenta de IVA", 17)};
        columns[0].DCOLUMNA = 0;
        columns[1].DCOLUMNA = 14;
        ReportData data;
        data.totals = {0, 0};
        for (const char* text : c.texts) {
            ReportRow row;
            row.values = {runtime::Value(100.0), runtime::Value(text)};
            data.rows.push_back(row);
        }
        const LayoutPage page = layoutReport({}, columns, {0, 1}, data).pages[0];
        const auto found = std::find_if(page.texts.begin(), page.texts.end(), [](const auto& t) {
            return t.row == 6 && t.text.find("Cuenta") != std::string::npos;
        });
        ASSERT_NE(found, page.texts.end());
        EXPECT_EQ(found->text, c.caption);
        EXPECT_EQ(found->column, c.column);
    }
}

TEST(ReportLayout, LongListRunsOverPagesCarryingItsSums) {
    LayoutRequest request;
    request.generalTitle = "Empresa";
    request.workTitle = "Listado";
    request.date = "01/02/2025";
    const ReportLayout layout = layoutReport(request, kColumns, {0, 1}, numbered(100));
    ASSERT_EQ(layout.pages.size(), 2u);
    EXPECT_EQ(layout.rows, kPortraitRows);
    EXPECT_EQ(layout.columns, kPortraitColumns);
    const LayoutPage& first = layout.pages[0];
    EXPECT_EQ(textsOfRow(first, 3), (std::vector<std::string>{"Empresa", "01/02/2025"}));
    EXPECT_EQ(textsOfRow(first, 4), (std::vector<std::string>{"Listado", "Hoja 1"}));
    EXPECT_EQ(textsOfRow(first, 6), (std::vector<std::string>{"Texto", "Importe"}));
    // Rows 8 to 62 hold the first 55 rows; the foot carries their sum.
    EXPECT_EQ(textsOfRow(first, 8), (std::vector<std::string>{"fila 1", "1,00"}));
    EXPECT_EQ(textsOfRow(first, 62), (std::vector<std::string>{"fila 55", "55,00"}));
    EXPECT_EQ(textsOfRow(first, 63), (std::vector<std::string>{"Suma y sigue", "1.540,00"}));
    EXPECT_TRUE(textsOfRow(first, 64).empty());
    const auto firstText = first.texts.front();
    EXPECT_EQ(firstText.column, 6);
    const LayoutPage& second = layout.pages[1];
    EXPECT_TRUE(has(second, "Hoja 2"));
    EXPECT_TRUE(has(second, "fila 56"));
    EXPECT_TRUE(has(second, "Totales"));
    EXPECT_TRUE(has(second, "5.050,00"));
    EXPECT_FALSE(has(second, "Suma y sigue"));
}

TEST(ReportLayout, ControlRowsAndDirectivesShapeThePage) {
    ReportData data = numbered(3);
    ReportRow brk;
    brk.kind = ReportRow::Kind::PageBreak;
    data.rows.insert(data.rows.begin() + 1, brk);
    ReportRow caption;
    caption.kind = ReportRow::Kind::Caption;
    caption.column = 2;
    caption.text = "Saldo";
    data.rows.insert(data.rows.begin() + 1, caption);
    data.rows.back().bold = true;
    data.rows.back().ruleAbove = 3;
    data.rows.back().margin[2] = 4;
    LayoutRequest request;
    request.orientation = 2;
    request.totals = false;
    const ReportLayout layout = layoutReport(request, kColumns, {1, 0}, data);
    EXPECT_EQ(layout.rows, kLandscapeRows);
    ASSERT_EQ(layout.pages.size(), 2u);
    EXPECT_EQ(textsOfRow(layout.pages[0], 6), (std::vector<std::string>{"Importe", "Texto"}));
    EXPECT_EQ(textsOfRow(layout.pages[1], 6), (std::vector<std::string>{"Importe", "Saldo"}));
    const auto& last = layout.pages[1];
    const auto bold = std::find_if(last.texts.begin(), last.texts.end(),
                                   [](const LayoutText& t) { return t.text == "fila 3"; });
    ASSERT_NE(bold, last.texts.end());
    EXPECT_TRUE(bold->bold);
    // Printed second, 4 columns into its 20: after Importe (12) and a gap.
    EXPECT_EQ(bold->column, 6 + 13 + 4);
    EXPECT_EQ(bold->width, 16);
    EXPECT_TRUE(std::any_of(last.rules.begin(), last.rules.end(), [&](const LayoutRule& r) {
        return r.style == 3 && r.row == bold->row - 1;
    }));
    EXPECT_FALSE(has(last, "Totales"));
}

// Columns wider than the page: the description gives up width first, down to
// 25 columns; dates, codes and amounts keep theirs, and what the page still
// lacks widens the grid.
TEST(ReportLayout, ColumnsWiderThanThePageShortenDescriptionsThenWidenTheGrid) {
    struct Case {
        int amounts;  // amount columns after date, description and code
        double description;
        int gridColumns;
    };
    // Date 16 + code 12 + amounts of 14, one column apart, on 84 columns
    // between the side margins of a portrait page.
    for (const Case& c :
         {Case{1, 84 - 45, kPortraitColumns}, Case{4, 25, 16 + 25 + 12 + 4 * 14 + 6 + 12}}) {
        std::vector<CLCOLREPORT> columns{column("FECHA", "F", false, "Fecha", 16),
                                         column("TEXTO", "C", false, "Descripción", 60),
                                         column("CUENTA", "C", false, "Cuenta", 12)};
        ReportRow row;
        row.values = {runtime::Value(runtime::Date::fromYmd(2025, 2, 1)),
                      runtime::Value("COBRO DE FACTURA"), runtime::Value("4300000001")};
        for (int i = 0; i < c.amounts; ++i) {
            columns.push_back(column("N" + std::to_string(i), "N", false, "Importe", 14));
            row.values.emplace_back(1234.5);
        }
        std::vector<std::size_t> chosen(columns.size());
        for (std::size_t i = 0; i < chosen.size(); ++i) chosen[i] = i;
        ReportData data;
        data.rows.push_back(row);
        const ReportLayout layout = layoutReport({}, columns, chosen, data);
        SCOPED_TRACE(c.amounts);
        EXPECT_EQ(layout.columns, c.gridColumns);
        std::vector<double> widths;
        for (const LayoutText& t : layout.pages[0].texts) {
            if (t.row == 8) widths.push_back(t.width);
        }
        std::vector<double> wanted{16, c.description, 12};
        wanted.resize(columns.size(), 14);
        EXPECT_EQ(widths, wanted);
    }
}

}  // namespace
}  // namespace vyr::printing::reports
