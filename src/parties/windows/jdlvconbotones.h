#pragma once

#include <string>
#include <vector>

#include "printing/clcolreport.h"
#include "printing/windows/xdlv.h"

class QPushButton;

namespace vyr::parties {

// One button of the row: caption, width weight in pixels, the control once
// created.
struct RowButton {
    std::string caption;
    int weight = 0;
    QPushButton* control = nullptr;
};

// Where a button of the row goes: left edge and width, in pixels from the
// left of the grid.
struct ButtonPlace {
    int x = 0;
    int width = 0;
};

// The row's arithmetic (PONBOTONES): the pixels the weights and gaps leave
// of `width` are shared out so that the row fills it exactly: q = free /
// (2n + 1) to every button and gap, one more to every button when the rest
// reaches n, and what remains one pixel each to button 1, the gap after it,
// button 2, and so on. The row starts with a gap.
std::vector<ButtonPlace> buttonRowPlaces(int width, int gap, const std::vector<int>& weights);

// A list window with a row of buttons above its grid (JDLVCONBOTONES), from
// which the customer, supplier and item lists derive; PONLETRAS makes the
// row the letters "A" to "Z" of their quick search. A click on button n
// (control id 500 + n) reaches PULSADOBOTON(n).
//
// The lists also describe their columns here: FR_ is the list's own column
// set (a fresh array on every call); what the list shows is kept in the
// list window's ACOLSFR, for printing and filters.
class JDLVCONBOTONES : public printing::XDLV {
public:
    using printing::XDLV::XDLV;
    ~JDLVCONBOTONES() override;

    // Starts an empty row: `flag` is kept, `gap` and `height` in pixels; the
    // strip above the grid grows by height + 2. Call after SETUPVIDEO.
    void INIBOTONES(bool flag = true, int gap = 2, int height = 18);
    void NUEVOBOTON(const std::string& caption, int width);
    // INIBOTONES with its defaults and the 26 letter buttons of weight 16.
    void PONLETRAS();
    // The list window's layout, then the row when it is on.
    void PANTALLAPONCONTROLES() override;
    // Creates the buttons the first time, then moves and sizes them.
    void PONBOTONES();
    // A click on control `id`.
    void BUTTONCLICK(int id);
    // Button n of the row was pressed.
    virtual void PULSADOBOTON(int n) { (void)n; }

    virtual std::vector<printing::CLCOLREPORT> FR_() { return {}; }

    bool LBOTONES() const { return on_; }
    const std::vector<RowButton>& ABOTONES() const { return buttons_; }
    int NSEPARACION() const { return gap_; }
    int NALTO() const { return height_; }

private:
    bool on_ = false;
    std::vector<RowButton> buttons_;
    bool flag_ = true;
    int gap_ = 2;
    int height_ = 18;
};

}  // namespace vyr::parties
