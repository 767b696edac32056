/*
 * Carries out the function keys of a lines grid and asks for a warehouse code. lineRowCommand
 * works on the grid's cursor and on the caller's LineRows, whose callbacks make room and fill rows
 * and whose copyPosition lives on from one key to the next. Items picked in the chooser arrive
 * through the global GR_DATOS, which is cleared before the command ends. A row command counts as
 * handled even when the user gives up or the grid is full.
 */
#include "commerce/windows/line_rows.h"

#include <QApplication>

#include "commerce/items.h"
#include "commerce/windows/varticulos.h"
#include "core/globals.h"
#include "ui/jtabla.h"
#include "ui/windows/valtlista.h"

namespace vyr::commerce {

bool lineRowCommand(QWidget* owner, LineRows& lines, int key) {
    ui::JTABLA& t = lines.rows;
    switch (key) {
        case 113:
            t.SUBIR();
            return true;
        case 114:
            t.BAJAR();
            return true;
        case 115:
        case 117: {
            // The item chooser gets 0 for key 115 and -1 for key 117 without a supplier callback;
            // a callback that returns nothing ends the command before the chooser opens.
            double supplier = key == 117 ? -1 : 0;
            if (key == 117 && lines.supplier) {
                const std::optional<double> chosen = lines.supplier();
                if (!chosen) return true;
                supplier = *chosen;
            }
            const long row = t.RECNO();
            const bool several = !(QApplication::keyboardModifiers() & Qt::ShiftModifier);
            EDICIONARTICULOS(owner, true, false, lines.side, supplier, several);
            if (core::GR_CONDATOS()) {
                for (const runtime::Value& item : *core::GR_DATOS.asArray()) {
                    // Asked before each item: when the grid fills up, the items already placed
                    // stay and the rest are dropped.
                    if (!lines.room()) break;
                    lines.fillItem(*item.asArray());
                    // The next item goes after this one's continuation lines.
                    do {
                        t.SKIP();
                    } while (!t.EOF_() && t.FIELDGET(runtime::Value("TIPO")).asString() == "B");
                }
                t.GOTO(row);
            }
            core::GR_LIMPIA();
            return true;
        }
        case 116:
            if (lines.room() && t.INSERT()) ++lines.copyPosition;
            return true;
        case 118: {
            if (!lines.room()) return true;
            const long row = t.RECNO();
            // Copied by value before INSERT shifts the rows. With copyPosition 3 and the cursor on
            // row 2, the copy becomes row 4 and the cursor returns to 2; from row 5 it goes to 6,
            // where that row has moved.
            const runtime::Array copy = *t.DATA()->at(static_cast<std::size_t>(row - 1)).asArray();
            const long at = lines.copyPosition + 1;
            t.GOTO(at);
            if (!t.INSERT()) return true;
            for (int i = 1; i <= t.FCOUNT(); ++i)
                t.XFIELDPUT(i, copy[static_cast<std::size_t>(i - 1)]);
            ++lines.copyPosition;
            // Else the cursor stays on the row copied, which the copy may
            // have pushed one down.
            if (!lines.toCopy) t.GOTO(row < at ? row : row + 1);
            return true;
        }
        case 119: {
            // The rows keep their number and the cursor its row.
            const long row = t.RECNO();
            t.DELETE();
            t.APPEND();
            t.GOTO(row);
            return true;
        }
        default:
            return false;
    }
}

std::optional<std::string> chooseWarehouseCode(QWidget* owner) {
    const std::vector<Warehouse> list = warehouses();
    if (list.empty()) return std::nullopt;
    std::size_t chosen = 0;
    if (list.size() > 1) {
        std::vector<std::string> names;
        for (const Warehouse& w : list) names.push_back(w.name);
        const long picked = ui::ALTLISTASIMPLE(owner, names, 0);
        // The list answers from 1, so anything lower means no choice.
        if (picked < 1) return std::nullopt;
        chosen = static_cast<std::size_t>(picked - 1);
    }
    return list[chosen].code;
}

}  // namespace vyr::commerce
