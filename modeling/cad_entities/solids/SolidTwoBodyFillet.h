#pragma once
// The fillet between two faces picked on two parents (subtype 236, method
// 2): the parents' bodies are joined and the edges where the two faces meet
// are rounded with the feature's radius. Fillets that start from a picked
// edge (methods 1 and 10) and fillets whose parent is a surface are not made.
#include <cstdint>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

class SolidClass;

inline constexpr std::uint32_t kTwoParentEdgeFilletText = 9102;
inline constexpr std::uint32_t kTwoParentFacesApartText = 9103;
inline constexpr std::uint32_t kTwoParentFaceGoneText = 9104;
inline constexpr std::uint32_t kTwoParentSurfaceText = 9105;
inline constexpr std::uint32_t kTwoParentJoinText = 9106;

// 1 when the feature's parents are of the kinds the fillet is made for
// (solids; parent 2 may be missing).
bool TwoFaceFilletParentsFit(const SolidClass* feature);

// The joined and rounded body in body on success. Parent 1 (face id in the
// feature's first reference) is needed; without parent 2 both faces are
// looked for on parent 1.
kern::Outcome TwoFaceFillet(SolidClass* feature, kern::BodyPtr& body);
