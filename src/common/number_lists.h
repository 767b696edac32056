#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/dbserver.h"

namespace vyr::common {

// A list of numbers kept on disk in a scratch table of the temporary folder
// (one field NUMERO of the given width and decimals), for batch operations
// that collect the record numbers they will work on first. Element i is
// record i. The scratch file stays in the temporary folder after CERRAR.
class LISTANUMEROS {
public:
    // Creates the scratch table and opens it exclusively as every table is
    // opened (core::openSharedTable: a file another program holds asks
    // whether to retry, other failures get three attempts); the last failure
    // is thrown (runtime::Error).
    LISTANUMEROS(int width, int decimals);
    ~LISTANUMEROS();
    LISTANUMEROS(const LISTANUMEROS&) = delete;
    LISTANUMEROS& operator=(const LISTANUMEROS&) = delete;

    void NUEVO(double number);
    // Element i (1 to ELEMENTOS); 0 outside that range.
    double NUMERO(std::uint32_t i);
    std::uint32_t ELEMENTOS();
    void ZAP();
    // Closes the table; nothing but the destructor may follow.
    void CERRAR();

private:
    std::unique_ptr<dbf::DBSERVER> table_;
};

// The same operations on an array in memory.
class TABLANUMEROS {
public:
    std::vector<double> DB;
    void NUEVO(double number) { DB.push_back(number); }
    // Element i (1 to ELEMENTOS); 0 outside that range.
    double NUMERO(std::size_t i) const { return i >= 1 && i <= DB.size() ? DB[i - 1] : 0; }
    std::size_t ELEMENTOS() const { return DB.size(); }
    void ZAP() { DB.clear(); }
    void CERRAR() { DB.clear(); }
};

// A set of up to 63 numbered flags that travels as a 9-character text: flag
// n is bit (n - 1) mod 7 of group (n - 1) div 7 + 1, and character i of the
// text has the code group i + 32 (codes 32 to 159 as written).
class CADBIN64 {
public:
    CADBIN64() = default;
    explicit CADBIN64(std::string_view text) { LEETEXTO(text); }
    // Sets flag n; flags outside 1 to 63 are ignored and setting a flag twice
    // leaves it set.
    void ACTIVA(int n);
    // The flags set, ascending.
    std::vector<int> ALISTA() const;
    // Reads the text form: group i is the code of character i less 32 (only
    // its low seven bits are flags); missing characters, and characters
    // below code 32, read as empty groups.
    void LEETEXTO(std::string_view text);
    std::string TEXTO() const;

private:
    std::array<int, 9> groups_{};
};

}  // namespace vyr::common
