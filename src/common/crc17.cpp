#include "common/controlfichero.h"

namespace vyr::common {

namespace {

// Bit i - 1 of each word holds P[i] / R[i] of the seventeen-bit arrays.
std::uint32_t polynomialBits = 0;
std::uint32_t registerBits = 0x1FFFF;
constexpr std::uint32_t kMask = 0x1FFFF;

}  // namespace

void CRCSETPOLYNOM(std::uint32_t polynomial) { polynomialBits = polynomial & kMask; }

int SPCRCGETBIT(std::string_view bytes, std::size_t n) {
    const auto byte = static_cast<unsigned char>(bytes[(n - 1) / 8]);
    return (byte >> (7 - (n - 1) % 8)) & 1;
}

void SPCRCSHIFTARRAY(int bit) {
    const std::uint32_t feedback = static_cast<std::uint32_t>(bit & 1) ^ (registerBits >> 16);
    // R[i] := R[i - 1] for i = 17 .. 2, XOR feedback where P[i] is set;
    // R[1] := feedback.
    std::uint32_t shifted = (registerBits << 1) & kMask;
    if (feedback) shifted ^= polynomialBits & (kMask & ~1u);
    registerBits = shifted | feedback;
}

std::uint32_t CRCGENERATE(std::string_view bytes) {
    registerBits = kMask;
    for (std::size_t n = 1; n <= bytes.size() * 8; ++n) SPCRCSHIFTARRAY(SPCRCGETBIT(bytes, n));
    return registerBits;
}

}  // namespace vyr::common
