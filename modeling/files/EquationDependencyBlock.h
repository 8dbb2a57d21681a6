#pragma once
// The table of equation dependencies, the last of the native model file:
// a 16-bit version (1), a 16-bit pair count, then each pair's key and value
// as length-prefixed texts in map order.
#include <cstdint>

#include "files/stream/ModelStream.h"

class EquationDependencies;

// The most pairs the count can tell; further pairs are not written.
constexpr std::int16_t kMaxDependencyPairs = 32767;

// Writes the map (none: an empty table); 1 when written.
short SaveEquationDependencies(ModelStream* stream, short kind, const EquationDependencies* map);
// What LoadEquationDependencies answers besides 1 (read) and 0 (no stream).
constexpr short kDependenciesDamaged = 2;

// Adds the table's pairs to the map (none: read and dropped), skipping
// those it holds. A stream that ends before the table (files written
// before it existed) adds nothing. A text longer than a name may be, or a
// count beyond the data, ends the table with a log line and a note of the
// drop and answers kDependenciesDamaged: the pairs before it are kept, and
// so is everything the file held before the table.
short LoadEquationDependencies(ModelStream* stream, short kind, EquationDependencies* map);
