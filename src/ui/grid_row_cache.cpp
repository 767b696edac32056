#include "ui/grid_core.h"

#include <map>

#include "common/number_signs.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "ui/grid_cell_text.h"

namespace vyr::ui {

using runtime::Value;

GridCore& GridCore::BUFFERRESET() {
    for (auto& row : s_.ABUFFER) row.reset();
    s_.AUSOHUECO.fill(0);
    s_.AREGISTROHUECO.fill(0);
    s_.AHUECOFILA.fill(0);
    s_.NRELOJBUFFER = 0;
    s_.NFILASPAGINA = 0;
    return *this;
}

void GridCore::BUFFERLEEDBF(int n) {
    if (n < 1 || n > GridState::kSlots) return;
    if (s_.NFILASPANTALLA >= 1 && n > s_.NFILASPANTALLA + 1) return;
    const std::uint32_t r = s_.AREGISTROS[std::size_t(n)];
    s_.NFILASPAGINA = n;
    if (n == 1) {
        // Stamps are 16 bits: before the clock passes them, the slots are
        // renumbered in their order of use, so the oldest still go first.
        if (s_.NRELOJBUFFER >= 0xFFFF) {
            std::map<std::uint16_t, std::uint16_t> renumbered;
            for (int i = 1; i <= GridState::kSlots; ++i)
                if (s_.AUSOHUECO[std::size_t(i)] != 0) renumbered[s_.AUSOHUECO[std::size_t(i)]] = 0;
            std::uint16_t next = 0;
            for (auto& [stamp, to] : renumbered) to = ++next;
            for (int i = 1; i <= GridState::kSlots; ++i)
                if (s_.AUSOHUECO[std::size_t(i)] != 0)
                    s_.AUSOHUECO[std::size_t(i)] = renumbered[s_.AUSOHUECO[std::size_t(i)]];
            s_.NRELOJBUFFER = next;
        }
        ++s_.NRELOJBUFFER;
    }
    const auto stamp = std::uint16_t(s_.NRELOJBUFFER);
    for (int i = 1; i <= GridState::kSlots; ++i) {
        if (s_.AUSOHUECO[std::size_t(i)] != 0 && s_.AREGISTROHUECO[std::size_t(i)] == r) {
            s_.AUSOHUECO[std::size_t(i)] = stamp;
            s_.AHUECOFILA[std::size_t(n)] = i;
            return;
        }
    }
    int victim = 1;
    if (s_.AUSOHUECO[1] != 0) {
        for (int i = 2; i <= GridState::kSlots; ++i) {
            if (s_.AUSOHUECO[std::size_t(i)] == 0) {
                victim = i;
                break;
            }
            if (s_.AUSOHUECO[std::size_t(i)] < s_.AUSOHUECO[std::size_t(victim)]) victim = i;
        }
    }
    s_.AHUECOFILA[std::size_t(n)] = victim;
    s_.AUSOHUECO[std::size_t(victim)] = stamp;
    s_.AREGISTROHUECO[std::size_t(victim)] = r;
    runtime::Array row;
    row.reserve(std::size_t(s_.NCOLUMNAS));
    for (int c = 1; c <= s_.NCOLUMNAS; ++c) row.push_back(displayValue(definitionOfColumn(c)));
    s_.ABUFFER[std::size_t(victim)] = std::move(row);
}

Value GridCore::displayValue(const GridDefinition& d) {
    if (d.DLV_TIPO == GridKind::Calculated) return owner_.COLUMNA(d.DLV_SIMBOLO);
    if (d.DLV_TIPO == GridKind::Empty) return Value(std::string());
    const Value v = source_ ? source_->field(d.DLV_SIMBOLO) : Value();
    const runtime::NumberSigns signs = common::numberSigns();
    auto amount = [&](bool zeroEmpty) {
        const double x = v.asNumber();
        if (zeroEmpty && runtime::amountIsZero(x)) return Value(std::string());
        return Value(
            std::string(runtime::ltrim(runtime::formatNumber(x, s_.CPICTUREIMPORTE, signs))));
    };
    switch (d.DLV_TIPO) {
        case GridKind::Text:
            return v.isString() ? Value(std::string(runtime::rtrim(v.asString()))) : v;
        case GridKind::Number:
            return Value(v.isNumber() ? gridNumberText(v.asNumber()) : std::string());
        case GridKind::Amount:
            return amount(true);
        case GridKind::AmountZero:
            return amount(false);
        case GridKind::Whole:
            if (runtime::amountIsZero(v.asNumber())) return Value(std::string());
            return Value(std::string(
                runtime::ltrim(runtime::formatNumber(v.asNumber(), "999,999,999,999", signs))));
        case GridKind::Date:
            return Value(gridDateText(v));
        case GridKind::NumberNoZero:
            return Value(v.isNumber() && v.asNumber() != 0 ? gridNumberText(v.asNumber())
                                                           : std::string());
        case GridKind::DateNoEmpty:
            return Value(v.isDate() && !v.asDate().empty() ? gridDateText(v) : std::string());
        default:
            return v;
    }
}

Value GridCore::BUFFERVALOR(int row, int column) const {
    if (row > s_.NFILASPAGINA || row < 1) return Value(std::string());
    const int slot = s_.AHUECOFILA[std::size_t(row)];
    if (slot < 1 || !s_.ABUFFER[std::size_t(slot)]) return Value(std::string());
    const runtime::Array& cells = *s_.ABUFFER[std::size_t(slot)];
    return column >= 1 && std::size_t(column) <= cells.size() ? cells[std::size_t(column - 1)]
                                                              : Value();
}

bool GridCore::READPAGE(std::uint32_t start, long select) {
    if (!source_) return false;
    const std::uint32_t remembered = source_->recordNumber();
    if (s_.SILEYENDO || !s_.SILISTO) return false;
    s_.SILEYENDO = true;
    s_.NFILASPAGINA = 0;
    if (start == 0) {
        start = source_->recordNumber();
        s_.NFILAACTIVA = 1;
    }
    if (start != 0) {
        source_->goTo(start);
        source_->skip(-1);
        s_.SIPRINCIPIO = source_->atBeginning();
        source_->goTo(start);
    } else {
        source_->goTop();
        s_.SIPRINCIPIO = true;
    }
    s_.SIFINAL = false;
    s_.NFILASLEIDAS = 0;
    if (source_->atEnd()) {
        s_.SIFINAL = true;
    } else {
        int i = 0;
        bool restarted = false;
        while (true) {
            if (i == GridState::kMaxPage) break;
            ++i;
            ++s_.NFILASLEIDAS;
            s_.AREGISTROS[std::size_t(i)] = source_->recordNumber();
            BUFFERLEEDBF(i);
            source_->skip(1);
            if (i == s_.NFILASPANTALLA) {
                s_.SIFINAL = source_->atEnd();
                break;
            }
            if (!source_->atEnd()) continue;
            s_.SIFINAL = true;
            if (i == 1 && !restarted && s_.NFILASPANTALLA > 1) {
                source_->skip(-s_.NFILASPANTALLA);
                restarted = true;
                i = 0;
                continue;
            }
            break;
        }
        if (restarted) s_.NFILAACTIVA = s_.NFILASPAGINA;
    }
    std::uint32_t restore = remembered;
    if (select >= 1) {
        for (int row = 1; row <= s_.NFILASPAGINA; ++row) {
            if (s_.AREGISTROS[std::size_t(row)] == std::uint32_t(select)) {
                s_.NFILAACTIVA = row;
                source_->goTo(std::uint32_t(select));
                restore = std::uint32_t(select);
                break;
            }
        }
    }
    if (restore >= 1 && restore != source_->recordNumber()) source_->goTo(restore);
    s_.SILEYENDO = false;
    return true;
}

Value GridCore::VALORCAMPO(int definition) {
    return displayValue((*s_.ADLV)[std::size_t(definition - 1)]);
}

std::uint32_t GridCore::GETCURREC() const {
    if (s_.NFILASLEIDAS == 0 || s_.NFILAACTIVA < 1 || s_.NFILAACTIVA > s_.NFILASPAGINA) return 0;
    return s_.AREGISTROS[std::size_t(s_.NFILAACTIVA)];
}

void GridCore::UPDATEREC(std::uint32_t r) {
    if (!source_) return;
    int n = s_.NFILAACTIVA;
    std::uint32_t start;
    if (r == 0) {
        source_->goTop();
        r = start = source_->recordNumber();
    } else {
        source_->goTo(r);
        start = r;
        if (n > 1 && source_->lastRecord() > 0) {
            while (n > 1) {
                if (!source_->skip(-1)) {
                    if (source_->atBeginning()) start = source_->recordNumber();
                    break;
                }
                start = source_->recordNumber();
                if (source_->atBeginning() || source_->atEnd()) break;
                --n;
            }
            source_->goTo(r);
        }
    }
    if (READPAGE(start, long(r))) invalidate();
}

void GridCore::freeSlotOf(std::uint32_t record) {
    for (int i = 1; i <= GridState::kSlots; ++i) {
        if (s_.AUSOHUECO[std::size_t(i)] != 0 && s_.AREGISTROHUECO[std::size_t(i)] == record) {
            s_.AUSOHUECO[std::size_t(i)] = 0;
            s_.AREGISTROHUECO[std::size_t(i)] = 0;
            return;
        }
    }
}

void GridCore::REFRESH(int mode) {
    if (!source_) return;
    bool full = mode == 2;
    std::uint32_t r = source_->recordNumber();
    if (r == 0 || source_->atEnd() || source_->atBeginning() || source_->isDeleted()) {
        source_->skip(0);
        r = source_->atEnd() ? 0 : source_->recordNumber();
        full = true;
    }
    auto rowOf = [&](std::uint32_t record) {
        for (int row = 1; row <= s_.NFILASPAGINA; ++row)
            if (s_.AREGISTROS[std::size_t(row)] == record) return row;
        return 0;
    };
    if (!full) {
        const int row = rowOf(r);
        if (mode == 1) {
            freeSlotOf(r);
            if (row > 0)
                s_.NFILAACTIVA = row;
            else
                full = true;
        } else if (mode == 3) {
            if (row > 0) {
                const int old = s_.NFILAACTIVA;
                s_.NFILAACTIVA = row;
                repaintTwo(old, row);
                return;
            }
            full = true;
        } else {
            full = true;
        }
    }
    if (full) BUFFERRESET();
    UPDATEREC(r);
    if (full) ACTUALIZA(1);
}

void GridCore::REFRESCACROW() {
    if (s_.NFILAACTIVA < 1 || s_.NFILAACTIVA > s_.NFILASPAGINA || !source_) return;
    const int row = s_.NFILAACTIVA;
    const int slot = s_.AHUECOFILA[std::size_t(row)];
    if (slot >= 1) {
        s_.AUSOHUECO[std::size_t(slot)] = 0;
        s_.AREGISTROHUECO[std::size_t(slot)] = 0;
    }
    s_.AHUECOFILA[std::size_t(row)] = 0;
    // The row is read from its own record, wherever storing left the source.
    const std::uint32_t record = s_.AREGISTROS[std::size_t(row)];
    if (source_->recordNumber() != record) source_->goTo(record);
    const int pageRows = s_.NFILASPAGINA;
    BUFFERLEEDBF(row);
    s_.NFILASPAGINA = pageRows;
    REFRESH(3);
}

}  // namespace vyr::ui
