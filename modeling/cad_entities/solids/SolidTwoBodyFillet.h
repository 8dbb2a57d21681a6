#pragma once
// The fillet between two picks on two parents (subtype 236): two faces
// (method 2), an edge and a face (method 1) or two edges (method 10). The
// parents' bodies are joined and the edges where the two picks meet are
// rounded with the feature's radius; a picked edge stands for its faces, and
// when the edge itself lies where they meet only it is rounded.
#include <cstdint>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

class EntData;
class SolidClass;

inline constexpr std::uint32_t kTwoParentFacesApartText = 9103;
inline constexpr std::uint32_t kTwoParentFaceGoneText = 9104;
inline constexpr std::uint32_t kTwoParentJoinText = 9106;
inline constexpr std::uint32_t kTwoParentEdgeGoneText = 6667;
inline constexpr std::uint32_t kTwoParentSurfaceEdgeText = 6668;
inline constexpr std::uint32_t kTwoParentKindText = 6669;

// 1 when the feature's method and parents are of the kinds the fillet is
// made for: solids (parent 2 may be missing), or for two faces a solid or a
// kernel surface each.
bool TwoFaceFilletParentsFit(const SolidClass* feature);

// The joined and rounded body in body on success. Parent 1 (face id in the
// feature's first reference) is needed; without parent 2 both faces are
// looked for on parent 1. A ball of the radius rolls along the edge where
// the faces meet (kern::RollingBallFillet); where it cannot, the library's
// fillet of the edge stands in.
kern::Outcome TwoFaceFillet(SolidClass* feature, kern::BodyPtr& body);

// Two faces picked where a parent is a kernel surface. A flat sheet standing
// on a flat face of a solid: the corner between them on the side of the
// feature's pick point (when it has one) filled up to the round of the
// feature's radius, the sheet cut back to it and kept as a fin beside the
// grown solid (kern::BlendSolidWithSheet). Otherwise the rounded strip the
// ball sweeps between them put with both parents into one body: the parents
// united where the kernel unites them, else side by side as lumps; the
// faces are not cut back along the strip. Two kernel surfaces
// are both cut back to the strip and sewn to it into one sheet body.
kern::Outcome SurfaceSolidFillet(SolidClass* feature, EntData* first, EntData* second, kern::BodyPtr& body);
