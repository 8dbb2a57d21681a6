#pragma once
// Features that cut or sew bodies: the trim by a tool (228) and the stitch
// of surfaces into a solid (223), with the healing of a list of entities into
// one solid body that the stitch and the importers share.
#include <cstdint>
#include <vector>

#include "kernel/Body.h"
#include "math/pt3d.h"

class EntData;
class SolidClass;

// Texts of these features' own failures.
inline constexpr std::uint32_t kTrimPlaneText = 8027;
inline constexpr std::uint32_t kTrimNothingLeftText = 8028;
inline constexpr std::uint32_t kTrimNothingCutText = 8034;
inline constexpr std::uint32_t kHealCheckFailedText = 5001;
inline constexpr std::uint32_t kHealCheckFailedTitle = 1325;

// The least radius of the disk a plane tool becomes.
inline constexpr double kTrimDiskRadius = 300.0;

// The plane of a plane surface entity (its point and unit normal); the
// surfaces install the query, without it plane tools cannot be used.
using PlaneEntityQuery = bool (*)(EntData* entity, Pt3D* point, Pt3D* normal);
void SetPlaneEntityQuery(PlaneEntityQuery query);
PlaneEntityQuery GetPlaneEntityQuery();

// Cuts away the part of the base on the side the tool faces: a curve or
// group swept along the feature's x axis, a plane entity (a disk about the
// plane), a kernel surface (turned over), each flipped again by option 0; a
// solid tool keeps the piece nearest to the point of values 2 to 4. 1 with
// the result bound to the feature; 0 with the old body kept.
short AcisTrimByTool(EntData* base, EntData* tool, SolidClass* feature);
short KeepNearestPiece(EntData* base, EntData* tool, SolidClass* feature);
// The sheet a curve or group sweeps across the base along the direction;
// null when no wire or sweep can be made.
kern::BodyPtr ExtrudeCurveSheet(EntData* curve, EntData* base, const Pt3D& direction);

// Heals the entities into the target solid's body (see the stitch feature):
// a: make tolerant, b: reverse the input order, c: kept for callers (the
// open edges of a failed run are not drawn), d: stitch first, e: simplify,
// toleranceA: largest gap sewn, toleranceB: geometry fix. 1 / 0, the old body
// kept on failure.
short HealEntityBody(const std::vector<EntData*>& inputs, SolidClass* target, std::int16_t a, std::int16_t b,
                     std::int16_t c, std::int16_t d, std::int16_t e, double toleranceA, double toleranceB);

// The stitch feature: its surfaces (groups stand for their kernel surfaces)
// healed into a solid, a second run in reverse order unless option 1 forbids.
short AcisStitchFeature(SolidClass* solid);

// The rebuild entries: the inputs found through the feature's links.
short RebuildTrimFeature(SolidClass* solid);
short RebuildStitchFeature(SolidClass* solid);
