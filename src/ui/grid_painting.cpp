#include "ui/grid_core.h"

namespace vyr::ui {

void GridCore::UPDATEROW(int row) {
    if (row == 0) row = s_.NFILAACTIVA;
    if (row < 1 || row > s_.NFILASPANTALLA) return;
    surface_->repaintRow(row);
}

void GridCore::invalidate(bool erase) { surface_->repaintAll(erase); }

void GridCore::repaintTwo(int oldRow, int newRow) {
    UPDATEROW(oldRow);
    if (newRow != oldRow) UPDATEROW(newRow);
    followCurrentRow();
}

// List commands act on the source's current record: it follows the current
// row at every move, not only when the row is painted.
void GridCore::followCurrentRow() {
    const std::uint32_t record = GETCURREC();
    if (source_ && record != 0 && source_->recordNumber() != record) source_->goTo(record);
}

bool GridCore::beginPaint() {
    if (!s_.SILISTO) return false;
    s_.SILISTO = false;
    return true;
}

void GridCore::endPaint() { s_.SILISTO = true; }

void GridCore::clampCurrentRow() {
    if (s_.NFILAACTIVA > s_.NFILASPAGINA)
        s_.NFILAACTIVA = s_.NFILASPAGINA;
    else if (s_.NFILAACTIVA <= 0)
        s_.NFILAACTIVA = s_.NFILASPAGINA > 0 ? 1 : 0;
}

GridCore::RowPaint GridCore::prepareRowPaint(int row) {
    RowPaint paint;
    paint.current = row == s_.NFILAACTIVA;
    s_.TMPCOLORTEXTO = s_.COLORTEXTO;
    s_.TMPCOLORFONDO = s_.COLORFONDO;
    s_.TMPCOLORTEXTOCA = s_.COLORTEXTOCA;
    s_.TMPCOLORFONDOCA = s_.COLORFONDOCA;
    if (s_.SIPREGUNTACOLOR && row <= s_.NFILASPAGINA && source_) {
        const std::uint32_t remembered = source_->recordNumber();
        source_->goTo(s_.AREGISTROS[std::size_t(row)]);
        owner_.GRIDPREGUNTACOLOR(*this, paint.current);
        if (source_->recordNumber() != remembered) source_->goTo(remembered);
    }
    if (paint.current) {
        AJUSTASCROLL(row);
        if (source_ && row >= 1 && row <= s_.NFILASPAGINA &&
            source_->recordNumber() != s_.AREGISTROS[std::size_t(row)])
            source_->goTo(s_.AREGISTROS[std::size_t(row)]);
        if (s_.SILINEACOMPLETA) {
            s_.TMPCOLORTEXTO = s_.TMPCOLORTEXTOCA;
            s_.TMPCOLORFONDO = s_.TMPCOLORFONDOCA;
        }
    }
    paint.text = s_.TMPCOLORTEXTO;
    paint.back = s_.TMPCOLORFONDO;
    paint.textActive = s_.TMPCOLORTEXTOCA;
    paint.backActive = s_.TMPCOLORFONDOCA;
    return paint;
}

}  // namespace vyr::ui
