#pragma once
// How many equal intervals the uniform way of adding knots cuts a surface's
// domain into, as typed in the data-entry bar.
#include <cstdint>

#include "misc/DataEntryBar.h"

inline constexpr std::int16_t kMostKnotIntervals = 100;

// 6 until a count is typed; kept while the program runs.
extern std::int16_t gUniformKnotCount;

// The data-entry handler: a typed whole number (a point as decimal mark,
// any fraction dropped) clamped to 0 .. kMostKnotIntervals becomes the
// count; a text that does not read as one number leaves it.
void UniformKnotCountHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                             std::int16_t code);
