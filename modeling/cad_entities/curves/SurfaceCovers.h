#pragma once
// Planar sheets covering closed, flat chains of curves (construction type
// 14 and the regions), with a second attempt from the chain rotated by one
// curve and a refusal of covers that enclose no area.
#include <cstdint>
#include <functional>

#include "base/zolList.h"
#include "math/pt3d.h"
#include "kernel/Body.h"
#include "kernel/Outcome.h"

class EntData;

// The text shown when a cover encloses no area.
constexpr std::uint32_t kCoverWithoutAreaText = 5269;

// One wire of the list's curves joined end to end, in list order or, when
// rotated, from the second curve on and the first last. Curves without a
// wire are skipped; null when none gives one.
kern::BodyPtr UniteCurveWires(zolList* curves, bool rotated);

// One cover attempt: the covered sheet and its area.
struct CoverAttempt {
  bool wire = true;  // false: no curve gave a wire (nothing to report)
  kern::Outcome cover;
  kern::BodyPtr sheet;
  kern::Outcome measure;
  double area = 0;
};
using CoverStep = std::function<CoverAttempt(bool rotated)>;

// Runs the attempt in list order and, when that fails or encloses an area
// of 1e-12 or less, rotated. A failed cover is reported; a cover without
// area selects the curves and shows kCoverWithoutAreaText. 1 with the sheet
// handed out, or 0.
short CoverByAttempts(const CoverStep& attempt, zolList* curves, kern::BodyPtr& out);

// CoverByAttempts with the kernel's cover of the united wires.
short CoverPlanarWire(zolList* curves, kern::BodyPtr& out);

// The wire body covered in place by one planar face turned to face the
// direction (a face square to it keeps its side); the face handed out. A
// failed cover is reported; 1, or 0 with the wire unchanged.
short CoverWireFacingDirection(kern::BodyPtr& wire, const Pt3D& direction, kern::Ref& face);

// CoverPlanarWire bound to the surface entity (ids kept); 1 or 0, the old
// body kept on failure.
short CoverEntityWire(zolList* curves, EntData* surface);

// Both corner options of the kernel's skinning on (flag non-zero) or off.
void SetSkinCornerMatching(short flag);
