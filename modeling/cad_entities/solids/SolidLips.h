#pragma once
// The lip or groove (subtype 206): a flat cross-section swept along a chain
// of the parent's edges and united with the parent (a lip) or cut out of it
// (a groove). The cross-section is moved from its reference point to the
// start of the path and turned across the path there. On failure the lip
// and the parent keep their bodies.
#include <cstdint>
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"
#include "math/pt3d.h"

class EntData;
class SolidClass;

inline constexpr std::uint8_t kLipSubtype = 206;

// S1: 0 groove, else lip; S2: each edge brings its chain of smoothly joined
// edges; S3: the path is every edge of the face the first record names.
inline constexpr std::int16_t kLipGroove = 0;
inline constexpr std::int16_t kLipAdded = 1;

inline constexpr std::uint32_t kLipEdgeText = 8346;
inline constexpr std::uint32_t kLipSectionText = 8347;
inline constexpr std::uint32_t kLipPathText = 8348;
inline constexpr std::uint32_t kLipSweepText = 8350;
inline constexpr std::uint32_t kLipEmptyText = 8351;

// The path wire through the parent body's edges the lip's records name.
kern::Outcome CollectLipPath(SolidClass* lip, kern::Body& parent, kern::BodyPtr& path);

// The transform that takes the flat section (normal `normal`, turned to
// agree with `reference`) from `from` to `to`, its plane across `tangent`.
kern::Xform LipSectionPlacement(const kern::Pt& normal, const kern::Pt& reference, const kern::Pt& from,
                                const kern::Pt& to, const kern::Pt& tangent);

// The transform that slides a section from `from`, where the path runs
// along `along`, to `to`, where it runs along `tangent`: the shortest turn
// between the two ways, so the section keeps its side of the path.
kern::Xform LipSlidePlacement(const kern::Pt& along, const kern::Pt& from, const kern::Pt& to,
                              const kern::Pt& tangent);

// The way the path runs (unit) at its point nearest `point`, walking it
// from `start`; false when the path cannot be walked.
bool PathTangentNear(kern::Body& path, const kern::Pt& start, const kern::Pt& point, kern::Pt& tangent);

// 1 with the parent's body with the lip or groove bound to the lip; 0 after
// one report.
short BuildLipFeature(EntData* parent, SolidClass* lip, const std::vector<EntData*>& curves,
                      const Pt3D& reference);

// The rebuilder: the parent and the section's curves from the lip's links,
// the reference point from its origin marker or its own first point.
short RebuildLipFeature(SolidClass* lip);
