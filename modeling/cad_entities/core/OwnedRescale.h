#pragma once
// Line weights of the entities a drawing view owns follow its scale.
#include <cstdint>

// Every visible entity of the current list with that owner id, not marked
// by header bit 31, has its pen's pattern scale multiplied by
// newScale / oldScale and is rebuilt. The number of entities changed;
// nothing changes when the scales are equal or newScale is 1e-6 or less.
int RescaleOwnedEntities(std::int32_t owner, double newScale, double oldScale);
