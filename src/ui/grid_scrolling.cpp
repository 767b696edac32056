#include "ui/grid_core.h"

#include <algorithm>

namespace vyr::ui {

namespace {

constexpr int kScrollLimit = 32000;

}  // namespace

void GridCore::VSCROLL(int code, long argument) {
    if (!s_.SIFOCO) surface_->takeFocus();
    if (s_.NFILASLEIDAS == 0 || !source_) {
        invalidate();
        return;
    }
    const int old = s_.NFILAACTIVA;
    // The last row holding a record: a page read that restarted counts its
    // first pass in NFILASLEIDAS, which never names a row past the page.
    const auto lastRow = [&] { return std::min(s_.NFILASLEIDAS, s_.NFILASPAGINA); };
    const std::uint32_t pageStart = s_.AREGISTROS[1];
    switch (code) {
        case 0:
            if (s_.NFILAACTIVA >= 2 && argument == 0) {
                --s_.NFILAACTIVA;
                repaintTwo(old, s_.NFILAACTIVA);
            } else if (s_.SIPRINCIPIO) {
                if (argument >= 1 && old >= 2) {
                    s_.NFILAACTIVA = old - 1;
                    invalidate();
                }
            } else {
                source_->goTo(pageStart);
                source_->skip(-1);
                READPAGE(source_->recordNumber(), 0);
                if (argument >= 1 && old <= s_.NFILASPAGINA) s_.NFILAACTIVA = old;
                invalidate();
            }
            break;
        case 1:
            if (s_.NFILAACTIVA < lastRow() && argument == 0) {
                ++s_.NFILAACTIVA;
                repaintTwo(old, s_.NFILAACTIVA);
            } else if (s_.SIFINAL) {
                if (argument >= 1 && old < s_.NFILASPAGINA) {
                    s_.NFILAACTIVA = old + 1;
                    invalidate();
                }
            } else {
                source_->goTo(pageStart);
                source_->skip(1);
                if (READPAGE(source_->recordNumber(), 0)) {
                    s_.NFILAACTIVA = lastRow();
                    if (argument >= 1 && old <= s_.NFILASPAGINA) s_.NFILAACTIVA = old;
                    invalidate();
                }
            }
            break;
        case 2:
            if (s_.SIPRINCIPIO) {
                if (s_.NFILAACTIVA >= 2) {
                    s_.NFILAACTIVA = 1;
                    repaintTwo(old, 1);
                }
            } else {
                source_->goTo(pageStart);
                source_->skip(-s_.NFILASPANTALLA);
                if (READPAGE(source_->recordNumber(), 0)) {
                    if (s_.NFILAACTIVA > lastRow()) s_.NFILAACTIVA = lastRow();
                    invalidate();
                }
            }
            break;
        case 3:
            if (s_.SIFINAL) {
                if (s_.NFILAACTIVA < lastRow()) {
                    s_.NFILAACTIVA = lastRow();
                    repaintTwo(old, s_.NFILAACTIVA);
                }
            } else {
                source_->goTo(pageStart);
                source_->skip(s_.NFILASPANTALLA);
                if (source_->atEnd()) source_->goBottom();
                if (READPAGE(source_->recordNumber(), 0)) {
                    if (s_.NFILAACTIVA > lastRow()) s_.NFILAACTIVA = lastRow();
                    invalidate();
                }
            }
            break;
        case 4: {
            long position = argument;
            if (s_.NCUENTASCROLL > kScrollLimit) {
                if (position >= 2)
                    position =
                        position == kScrollLimit
                            ? s_.NCUENTASCROLL
                            : long((double(position) * double(s_.NCUENTASCROLL)) / kScrollLimit +
                                   0.5);
            } else if (position < 1) {
                position = 1;
            }
            if (source_->goToKeyPosition(std::uint64_t(std::max(position, 1L)))) {
                if (source_->isDeleted()) source_->skip(1);
                REFRESH(3);
            }
            break;
        }
        default:
            break;
    }
    followCurrentRow();
}

void GridCore::MOVEPTR(int code) {
    if (!source_) return;
    switch (code) {
        case 1:
            VSCROLL(0, 0);
            break;
        case 2:
            VSCROLL(1, 0);
            break;
        case 3:
            source_->goTop();
            UPDATEREC(source_->recordNumber());
            break;
        case 4:
            source_->goBottom();
            UPDATEREC(source_->recordNumber());
            break;
        default:
            break;
    }
}

void GridCore::AJUSTASCROLL(int row) {
    if (!s_.SISCROLL || !source_) return;
    if (!surface_->hasScrollBar()) surface_->ensureScrollBar();
    if (row >= 1 && row <= GridState::kSlots &&
        source_->recordNumber() != s_.AREGISTROS[std::size_t(row)])
        source_->goTo(s_.AREGISTROS[std::size_t(row)]);
    const auto count = long(std::min<std::uint64_t>(source_->keyCount(), 0x7FFFFFFF));
    const long limit = std::min<long>(count, kScrollLimit);
    if (!surface_->hasScrollBar()) return;
    if (count != s_.NCUENTASCROLL) {
        s_.NCUENTASCROLL = count;
        surface_->setScrollRange(int(limit));
    }
    long position;
    if (row == 1 && s_.SIPRINCIPIO)
        position = 1;
    else if (s_.SIFINAL && row == s_.NFILASPAGINA)
        position = limit;
    else {
        position = long(source_->keyPosition());
        if (count > kScrollLimit) position = long(double(position) * kScrollLimit / double(count));
    }
    surface_->setScrollPosition(int(position));
}

GridCore& GridCore::ACTUALIZA(int n) {
    if (n != 1 || !source_) return *this;
    if (s_.NFILASPAGINA < 1) {
        READPAGE(0, 0);
        return *this;
    }
    source_->goTop();
    s_.SIPRINCIPIO = source_->recordNumber() == s_.AREGISTROS[1];
    source_->goBottom();
    s_.SIFINAL = source_->recordNumber() == s_.AREGISTROS[std::size_t(s_.NFILASPAGINA)];
    if (s_.NFILAACTIVA >= 1 && s_.NFILAACTIVA <= s_.NFILASPAGINA)
        source_->goTo(s_.AREGISTROS[std::size_t(s_.NFILAACTIVA)]);
    AJUSTASCROLL(s_.NFILAACTIVA);
    return *this;
}

void GridCore::HSCROLL(int clientWidth) {
    const int width = clientWidth - 2 - (s_.SISCROLL ? vscrollx_ : 0);
    s_.SIMASDERECHA = width < ANCHODESDE(s_.NCOLOCULTAS + 1);
    s_.SIMASIZQUIERDA = s_.NCOLOCULTAS > 0 || s_.NDESPLAZAMIENTOEXTRA > 0;
}

}  // namespace vyr::ui
