#pragma once
// Path copy: copies of the selection spaced at equal arc length along a
// picked curve, each turned so that a picked reference direction follows
// the curve's tangent. The bar holds the number of copies; a number typed
// after a path copy makes it again with that many.
#include <cstdint>
#include <vector>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class EntData;

// The most copies one path copy makes.
constexpr int kMostPathCopies = 10000;

extern std::int16_t gPathCopyCount;
extern Pt3D gPathDirection;

void PathCopyTool();
// Copies the sources (never the curve itself) count times along the curve
// inside the open undo group; the copies are selected. The number made; 0
// for a count out of range, a direction shorter than 0.0001 or a curve
// without length.
int CopyAlongPath(const std::vector<EntData*>& sources, int count, EntData* curve, const Pt3D& base,
                  const Pt3D& direction);
// One path copy in its own undo group, which a typed count may replace.
std::int16_t PathCopyStep(EntData* curve, const Pt3D& base, const Pt3D& direction);
void PathBarHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed, std::int16_t flag);
