#pragma once
// How many entities a drawing places once every block reference stands for
// the entities of its block, references inside blocks included: a few lines
// of nested blocks can place more entities than any model holds. Worked
// out with each block counted once; a block that places itself counts as
// nothing more.
#include <cstdint>

class OdDbDatabase;

// The count for the model space and the layouts, at most the limit (a
// count that reaches the limit stops there).
std::uint64_t DxfPlacedEntityCount(const OdDbDatabase& database, std::uint64_t limit);
