#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/value.h"
#include "ui/row_order.h"
#include "ui/windows/jddw.h"

namespace vyr::ui {

class JLISTVIEW;

// The row-reordering dialog: the caller gives headers and rows, the user
// moves the selected row to the top, one up, one down or to the bottom, or
// sorts every row by a column (each pick of a column: ascending, descending,
// the order of addition; amount columns by their values). Accepting leaves
// the new order in the shared result array (GR_DATOS): element k is the
// number of the row now at position k (1 for the first row added); nothing
// when the order did not change.
//
// Use: VORDENAR(owner), setWindowTitle, SETUP(102, nullopt, nullopt,
// "Ordenar"), CABECERAS, NUEVOREGISTRO for every row, SHOW, then
// GR_CONDATOS() and GR_DATOS.
class VORDENAR : public JDDW {
public:
    // A header: caption, width in characters, and whether the column holds
    // amounts.
    struct Header {
        std::string caption;
        int width = 10;
        bool numeric = false;
    };

    explicit VORDENAR(QWidget* owner);
    ~VORDENAR() override;

    void CABECERAS(const std::vector<Header>& headers);
    void NUEVOREGISTRO(const std::vector<std::string>& row);

    void PRIMERO();
    void ANTERIOR();
    void SIGUIENTE();
    void ULTIMO();
    // Offers the column captions in a pop-up list and sorts by the one picked.
    void COLUMNA();

    JLISTVIEW& LV() { return *list_; }
    const RowOrder& order() const { return order_; }

protected:
    void POSTINIT() override;
    bool GRABADATOS_() override;

private:
    template <class Move>
    void moveSelected(Move move, int target);
    void fill(int selected);

    std::unique_ptr<JLISTVIEW> list_;
    RowOrder order_;
    std::vector<Header> headers_;
};

// After SHOW: the order the user accepted (the row numbers by new position),
// nothing when it did not change; the result array is cleared.
std::optional<std::vector<int>> acceptedOrder();

}  // namespace vyr::ui
