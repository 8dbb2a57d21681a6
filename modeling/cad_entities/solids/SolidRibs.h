#pragma once
// The rib (subtype 227): the profile curves swept into sheets along the rib
// direction, each sheet thickened into a slab, the slab cut by the parent
// solid, and the pieces of it that the profile touches united with the
// parent. The rib works on copies and binds the new body only when every
// sheet went in; on failure the rib and the parent keep their bodies.
#include <cstdint>
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"
#include "math/pt3d.h"

class EntData;
class SolidClass;

inline constexpr std::uint8_t kRibSubtype = 227;

// Rib kinds (S1); S2 is the flip, S3 asks for the curves extended to the
// parent first.
inline constexpr std::int16_t kRibOneSided = 1;
inline constexpr std::int16_t kRibTwoSided = 2;
inline constexpr std::int16_t kRibSymmetric = 3;

// Texts of the rib's failures.
inline constexpr std::uint32_t kRibNoSheetText = 8341;
inline constexpr std::uint32_t kRibSidesText = 8342;
inline constexpr std::uint32_t kRibCurveText = 8343;
inline constexpr std::uint32_t kRibDraftText = 8344;
inline constexpr std::uint32_t kRibKindText = 8345;
inline constexpr std::uint32_t kRibMissText = 8352;
// Shown with caption "Error" when a curve could not be extended.
inline constexpr std::uint32_t kRibNotExtendedText = 5342;

// The sweep runs this many times the rib direction.
inline constexpr double kRibSweepFactor = 30;

// The draft of the rib's kind in degrees: params[2] for a two-sided rib
// (whose params[1] is the second thickness), else params[1].
double RibDraftAngle(const SolidClass* rib);

// One sheet per wire the pieces (wire bodies, as many as given) make: one
// chain when they join end to end, else each piece; each swept along the
// vector with the draft (radians), leaning out a little when the wire's
// plane holds the vector. On failure no sheet is left.
kern::Outcome RibProfileSheets(const std::vector<const kern::Body*>& pieces, const kern::Pt& vector,
                               double draftRadians, std::vector<kern::BodyPtr>& sheets);

// The lumps of the body that the pieces' edges touch, united; the whole body
// when it has one lump or none is touched. 1 with out set, 0 on failure.
short KeepLumpsTouchingCurves(const kern::Body& body, const std::vector<const kern::Body*>& pieces,
                              kern::BodyPtr& out);
// The same with the curve entities' wires; a curve without one touches
// nothing.
short KeepLumpsTouchingCurves(const kern::Body& body, const std::vector<EntData*>& curves, kern::BodyPtr& out);

// 1 with the parent's body plus the rib bound to the rib; 0 after one
// report.
short BuildRibFeature(EntData* parent, SolidClass* rib, const std::vector<EntData*>& curves,
                      const Pt3D& direction);

// The rebuilder: the parent and the curves from the rib's links (the
// profile curves of a linked sketch solid in their place).
short RebuildRibFeature(SolidClass* rib);
