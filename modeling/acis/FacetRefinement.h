#pragma once
// The display faceting settings of a solid or kernel surface.
#include <cstdint>

#include "acis/FacetSettings.h"

class EntData;

// Fills the settings from the entity's display-resolution level; fine is 1
// for a solid or kernel surface with the fine-faceting flag, which alone
// keeps the maximum edge length. Answers 1.
short GetFacetRefinement(EntData* entity, FacetSettings* settings, std::int16_t* fine);
