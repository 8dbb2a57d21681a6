#pragma once
// The sections of a profile swept along two rails (construction type 23,
// inputs rail 1, rail 2 and the profile): copies of the profile moved,
// scaled and turned to span the two rail points, circles or ellipses
// spanned between them for a full-circle or full-ellipse profile, and a
// point where the rails meet. The rails are followed by their own parameter,
// or by arc length (either rail may then run backwards).
#include <cstdint>

#include "cad_entities/core/ASurfTypes.h"
#include "math/pt3d.h"

class ASurfClass;
class EntData;
struct SectionContext;
struct SectionSet;

constexpr std::uint32_t kProfileOffRailsText = 4395;
constexpr std::uint32_t kTwoRailSweepTitle = 4396;

struct RailReversal {
  bool ok = false;
  double rail1 = 0;
  double rail2 = 0;
};

// Whether the profile touches both rails (within 0.001; a full circle always
// passes), and for each rail whether the profile lies at its far end, so
// that the rail is followed from 1 back to 0.
RailReversal CheckTwoRailProfile(EntData* rail1, EntData* rail2, EntData* profile);

// The generators: by the rails' parameters, and by arc length with the
// context's reversal flags (value1, value2).
EntData* TwoRailSection(double v, SectionContext* context);
EntData* TwoRailArcLengthSection(double v, SectionContext* context);
EntData* TwoRailCircleSection(double v, SectionContext* context);
EntData* TwoRailEllipseSection(double v, SectionContext* context);
EntData* TwoRailArcLengthCircleSection(double v, SectionContext* context);

// The point and tangent at t, or at the fraction t of the curve's length.
bool EvaluateRail(EntData* curve, bool byLength, double t, Pt3D* point, Pt3D* tangent);

// The builder of type 23: the profile check (a failure shown in a message
// box), then the sampling the caller chose in the set (Options[0] 1 follows
// the rails by arc length).
bool BuildTwoRailSections(ASurfClass* surface, SectionSet* set);
