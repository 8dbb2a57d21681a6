#pragma once
// Record kinds of the fuzz target and its seeds, one Exchange for both
// directions: a "line" (header and two points), a "clump" (header and a
// counted run of records inside it) and a "style" (one string); and the
// 'G' letter of the symbol section (a counted run of records).
#include <cstdint>

namespace tarvex {
struct OldFormatStream;
}

namespace fuzzrecords {

constexpr std::int16_t kLine = 27;
constexpr std::int16_t kStyle = 36;
constexpr std::int16_t kClump = 45;

void RegisterReaders();
void WriteLine(tarvex::OldFormatStream& stream, std::uint8_t color);
void BeginClump(tarvex::OldFormatStream& stream, std::int32_t members);
void EndClump(tarvex::OldFormatStream& stream);

}  // namespace fuzzrecords
