/*
 * Writes a line list into an HTML page, either as a flat list of keys or as the nested report with
 * the operations behind its figures. The nested view makes one pass over the list, remembering the
 * depth of each line written and opening or closing lists to get from one depth to the next. This
 * works because a renumbered list puts parents before their children.
 */
#include "reports/report_line_pages.h"

#include <map>
#include <string>

#include "core/traduce.h"
#include "runtime/text.h"

namespace vyr::reports {

namespace {

using common::DOCHTM;

std::string trimmed(std::string_view text) { return std::string(runtime::alltrim(text)); }

// Concepts without a case, such as 3, 6 and 9, show their content with no prefix.
const char* conceptPrefix(int operand) {
    switch (operand) {
        case 1:
            return "D";
        case 2:
            return "H";
        case 4:
            return "SP";
        case 5:
            return "SN";
        case 7:
            return "CL ";
        case 8:
            return "?";
        case 10:
            return "DIAS ";
        default:
            return "";
    }
}

const char* operatorSign(int operation) {
    switch (operation) {
        case 1:
            return "+";
        case 2:
            return "-";
        case 3:
            return "*";
        case 4:
            return "/";
        default:
            return " ";
    }
}

void writeOperationsPiece(DOCHTM& page, const std::string& text) {
    page.LISTA(true);
    page.FWLN("<li style=\"color: RGB(85, 85, 85);\">" + DOCHTM::CAMBIOTEXTO(text) + "</li>");
    page.LISTA(false);
}

}  // namespace

void writeKeysPage(DOCHTM& page, const LineList& lines) {
    page.ENCABEZADO(2, core::TRADUCE_("Claves del informe"));
    page.LISTA(true);
    for (const LineRecord& r : lines) {
        const std::string key = trimmed(r.line.CLAVE);
        if (!key.empty()) page.LISTAELEM(key + " : " + trimmed(r.line.TEXTO));
    }
    page.LISTA(false);
}

void writeReportPage(DOCHTM& page, const LineList& lines) {
    page.LISTA(true);
    int nesting = 1;
    // Control lines are not entered here, so a line naming one as its parent is placed at depth 1.
    std::map<int, int> depths;  // NUMERO of a line written -> its depth
    for (const LineRecord& r : lines) {
        const ReportLine& l = r.line;
        if (l.TIPO == kSeparator || l.TIPO == kPageBreak || l.TIPO == kHeaderText) {
            page.FWLN("<BR>");
            continue;
        }
        const auto parent = depths.find(l.PADRE);
        const int depth = l.PADRE == 0 || parent == depths.end() ? 1 : parent->second + 1;
        depths[l.NUMERO] = depth;
        // At most one of the two loops runs. Going from depth 3 to depth 1 closes two lists; going
        // from 1 to 2 opens one.
        for (; nesting < depth; ++nesting) page.LISTA(true);
        for (; nesting > depth; --nesting) page.LISTA(false);
        // The text is converted before the bold tags are added, so the conversion sees only the
        // line's own text.
        std::string text = DOCHTM::CAMBIOTEXTO(trimmed(l.TEXTO));
        if (l.TIPO == kGroup || l.TIPO == kGroupTotal) text = "<b>" + text + "</b>";
        const std::string key = trimmed(l.CLAVE);
        const std::string mark = key.empty() ? "" : "[CL " + DOCHTM::CAMBIOTEXTO(key) + "] ";
        page.FWLN("<li>" + mark + text + "</li>");
        if (l.TIPO != kAccountList && l.TIPO != kCalculated) continue;
        std::string running;
        for (const LineOperation& o : INFLEEOP(l.DATOS)) {
            running += std::string(operatorSign(o.operation)) + conceptPrefix(o.operand) +
                       trimmed(o.content);
            // The length is tested after a whole operation is added, so no operation is split
            // between elements. Two operations of 20 characters make 40 and are written together
            // as one element.
            if (running.size() > 34) {
                writeOperationsPiece(page, running);
                running.clear();
            }
        }
        // Writes the remainder that never passed the limit.
        if (!running.empty()) writeOperationsPiece(page, running);
    }
    page.LISTA(false);
}

}  // namespace vyr::reports
