/*
 * Lays out a row of flat buttons above a list's grid and turns their clicks into button numbers.
 * INIBOTONES starts the row and NUEVOBOTON only records captions and weights. The controls appear
 * when the window is laid out, and each later layout moves them to fit the grid's new width.
 */
#include "parties/windows/jdlvconbotones.h"

#include <QPushButton>

#include "platform/system_text.h"
#include "ui/windows/list_window_core.h"

namespace vyr::parties {

namespace {

constexpr int kFirstButtonId = 500;
constexpr int kLetterWeight = 16;

}  // namespace

// With width 100, gap 2 and three weights of 16, free is 100 - 8 - 48 = 44, so q is 6 and r is 2.
// The two spare pixels go to the first button and the gap after it, giving {8, 23}, {40, 22} and
// {70, 22}. The last button ends at 92, and its gap of 8 reaches 100.
std::vector<ButtonPlace> buttonRowPlaces(int width, int gap, const std::vector<int>& weights) {
    const int n = static_cast<int>(weights.size());
    std::vector<ButtonPlace> places;
    if (n == 0) return places;
    int free = width - (n + 1) * gap;
    for (int w : weights) free -= w;
    const int q = free / (2 * n + 1);
    int r = free % (2 * n + 1);
    int e = 0;
    // r is at most 2n, so no more than n pixels remain after this step, and the loop has 2n places
    // to put them.
    if (r >= n) {
        e = 1;
        r -= n;
    }
    int x = gap + q;
    for (int i = 0; i < n; ++i) {
        int extra = 0;
        if (r > 0) {
            extra = 1;
            --r;
        }
        const int buttonWidth = weights[static_cast<std::size_t>(i)] + q + e + extra;
        places.push_back({x, buttonWidth});
        int gapExtra = 0;
        if (r > 0) {
            gapExtra = 1;
            --r;
        }
        x += buttonWidth + gap + q + gapExtra;
    }
    return places;
}

JDLVCONBOTONES::~JDLVCONBOTONES() = default;

void JDLVCONBOTONES::INIBOTONES(bool flag, int gap, int height) {
    flag_ = flag;
    gap_ = gap;
    height_ = height;
    reserveAboveGrid(height + 2);
    buttons_.clear();
    on_ = true;
}

void JDLVCONBOTONES::NUEVOBOTON(const std::string& caption, int width) {
    // The null control marks a button that PONBOTONES has still to create.
    buttons_.push_back({caption, width, nullptr});
}

void JDLVCONBOTONES::PONLETRAS() {
    INIBOTONES();
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        NUEVOBOTON(std::string(1, letter), kLetterWeight);
}

void JDLVCONBOTONES::PANTALLAPONCONTROLES() {
    // The base layout runs first because PONBOTONES measures the grid rectangle and must see its
    // current size.
    printing::XDLV::PANTALLAPONCONTROLES();
    if (on_) PONBOTONES();
}

void JDLVCONBOTONES::PONBOTONES() {
    QWidget* window = surface().widget();
    // Before the window exists there is no parent for the buttons, so the row waits for a later
    // layout.
    if (!window || buttons_.empty()) return;
    const std::array<int, 4>& grid = gridRect();
    std::vector<int> weights;
    for (const RowButton& b : buttons_) weights.push_back(b.weight);
    const std::vector<ButtonPlace> places = buttonRowPlaces(grid[2], gap_, weights);
    // The row's lower edge stands the grid's height, the search button's
    // and 5 pixels above the bottom of the client area, inside the strip
    // INIBOTONES reserved: just above the grid, or just above the search
    // line when that stands over the grid.
    const int bottom = clientAreaHeight() - (grid[3] + kSearchButtonHeight + 5);
    const int top = bottom - height_;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        RowButton& b = buttons_[i];
        if (!b.control) {
            // The first button gets 501, so in the letter row "A" is 501 and "Z" is 526.
            const int id = kFirstButtonId + static_cast<int>(i) + 1;
            b.control = new QPushButton(platform::toQString(b.caption), window);
            b.control->setFlat(true);
            // Without focus, a click on a button leaves the keyboard with the control that had it.
            b.control->setFocusPolicy(Qt::NoFocus);
            b.control->setObjectName(QStringLiteral("PB%1").arg(id));
            // The handler captures `this`, so the list object must be alive for as long as its
            // buttons can be clicked.
            QObject::connect(b.control, &QPushButton::clicked, [this, id] { BUTTONCLICK(id); });
        }
        b.control->setGeometry(grid[0] + places[i].x, top, places[i].width, height_);
        b.control->show();
    }
}

void JDLVCONBOTONES::BUTTONCLICK(int id) {
    // Id 503 becomes button 3, and ids up to 500 are ignored because they belong to no button of
    // the row.
    if (id > kFirstButtonId) PULSADOBOTON(id - kFirstButtonId);
}

}  // namespace vyr::parties
