/*
 * Holds two independent containers. LISTANUMEROS stores each number as a record of a scratch DBF
 * table and reads it back by record number; CADBIN64 packs flags into nine groups of seven bits
 * and converts them to and from text.
 */
#include "common/number_lists.h"

#include "core/globals.h"
#include "core/table_registry.h"
#include "core/table_writes.h"
#include "platform/directory.h"
#include "platform/file_routines.h"
#include "runtime/value.h"

namespace vyr::common {

LISTANUMEROS::LISTANUMEROS(int width, int decimals) {
    using runtime::Value;
    const std::string name = platform::FICHEROTEMPORALBASE(core::CARPETATMP, "dbf");
    const Value structure = Value::array({Value::array({"NUMERO", "N", width, decimals})});
    const auto path = dbf::DBSERVER::DBCREATE(platform::nativePath(name), structure);
    table_ = core::openSharedTable(path, false);
}

LISTANUMEROS::~LISTANUMEROS() { CERRAR(); }

void LISTANUMEROS::NUEVO(double number) {
    if (!core::appendOrTell(*table_)) return;
    table_->FIELDPUT(1, number);
}

double LISTANUMEROS::NUMERO(std::uint32_t i) {
    // The test comes before GOTO, so a number out of range does not move the record position.
    if (i < 1 || i > table_->RECCOUNT()) return 0;
    table_->GOTO(i);
    return table_->FIELDGET(1).asNumber();
}

std::uint32_t LISTANUMEROS::ELEMENTOS() { return table_ ? table_->RECCOUNT() : 0; }

void LISTANUMEROS::ZAP() { table_->ZAP(); }

void LISTANUMEROS::CERRAR() {
    if (table_ && table_->USED()) table_->CLOSE();
    table_.reset();
}

void CADBIN64::ACTIVA(int n) {
    if (n < 1 || n > 63) return;
    // Flag 10 falls in groups_[1], bit 2, and adds 4 there; ALISTA gets it back as 1 * 7 + 2 + 1.
    groups_[static_cast<std::size_t>((n - 1) / 7)] |= 1 << ((n - 1) % 7);
}

std::vector<int> CADBIN64::ALISTA() const {
    std::vector<int> flags;
    for (int i = 0; i < 9; ++i) {
        for (int j = 0; j < 7; ++j) {
            if (groups_[static_cast<std::size_t>(i)] & (1 << j)) flags.push_back(i * 7 + j + 1);
        }
    }
    return flags;
}

void CADBIN64::LEETEXTO(std::string_view text) {
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        // The unsigned cast matters for codes 128 to 159: as negative chars they would read as
        // empty groups.
        const int code = i < text.size() ? static_cast<unsigned char>(text[i]) - 32 : 0;
        groups_[i] = code >= 0 ? code : 0;
    }
}

std::string CADBIN64::TEXTO() const {
    std::string t;
    // A group holding 4 is written as code 36, and an empty set as nine blanks.
    for (int g : groups_) t += static_cast<char>(g + 32);
    return t;
}

}  // namespace vyr::common
