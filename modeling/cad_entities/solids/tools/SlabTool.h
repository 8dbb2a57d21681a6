#pragma once
// The slab tool of the primitives palette: the user clicks the corners of a
// planar outline (up to 500), ends it with a double click or with the event
// the application's event hook reports, and gets a slab of the remembered
// thickness and draft angle. Repeated clicks on one spot count once; an
// open outline is closed. The last slab made stays bound to the data-entry
// bar, where typed values change it as one undo group each; with no slab
// bound they only change the remembered values.
#include <cstdint>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

// Remembered while the program runs: thickness in inches, draft angle in
// degrees.
struct SlabToolValues {
  double thickness = 1.0;
  double angle = 0.0;
};
extern SlabToolValues gSlabValues;
// Set until the first run of the tool since the program started.
extern std::int16_t gSlabFirstRun;
// Most corners an outline may have.
constexpr int kMostSlabPoints = 500;

void SlabTool();
// Fields: thickness, angle. Flag non-zero only remembers the values.
void SlabTool_OnValues(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                       std::int16_t flag);
// Builds, appends and records the slab of an outline as the tool does after
// an input; false (the model unchanged) for fewer than 3 distinct points,
// more than kMostSlabPoints, points without a plane or a slab without body.
bool MakeSlabFromOutline(const Pt3D* points, int count);
