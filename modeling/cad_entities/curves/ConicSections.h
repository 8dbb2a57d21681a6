#pragma once
// The sections of the conic and blend sweeps: conics (or straight lines)
// spanned across two rails in the plane standing across a spine curve,
// their apex on an apex curve, where the tangent lines of the spine's frame
// or of two surfaces meet, or through a shoulder curve; their fullness
// (rho) the height of a law curve at the section parameter over 100; and
// the conic blend between two faces that follows a hold-line curve.
#include <cstdint>

#include "cad_entities/core/ASurfTypes.h"

class ASurfClass;
class EntData;
struct SectionContext;
struct SectionSet;

// The rho of a law curve: its height at the parameter over 100.
constexpr double kRhoLawScale = 100;
// The fullness of a hold-line section, close to a circular arc.
constexpr double kHoldLineRho = 0.707;
// How far apart two apex lines may pass and still meet.
constexpr double kApexLinesMeet = 0.0001;
// The rails, apex and shoulder curves are cut at no more points than this.
constexpr short kSpineCutRoom = 10;

// The generators; the inputs in the context's order:
// start rail, end rail, rho law, apex curve, spine.
EntData* RhoConicSection(double v, SectionContext* context);
// start rail, end rail, shoulder curve, apex curve, spine.
EntData* ShoulderConicSection(double v, SectionContext* context);
// start rail, end rail, rho law, spine; the apex where the spine frame's
// first axis through the start meets its second axis through the end.
EntData* FrameConicSection(double v, SectionContext* context);
// rail 1, rail 2, a third curve (not used), spine.
EntData* RuledRailSection(double v, SectionContext* context);
// surface 1, surface 2, rho law, spine, rail on surface 1, rail on surface 2.
EntData* EdgeBlendSection(double v, SectionContext* context);
// rail 1, rail 2, surface 1, surface 2, rho law, spine.
EntData* CurveBlendSection(double v, SectionContext* context);
// hold-line curve, surface 1, surface 2; value1 the distance, value2 and
// value3 the face ids on surface 1 and surface 2.
EntData* HoldLineSection(double v, SectionContext* context);

// The builders: inputs from the surface's links, 50 equal steps or
// adaptive sampling by type. False when an input is missing.
bool BuildRhoConicSections(ASurfClass* surface, SectionSet* set);
bool BuildShoulderConicSections(ASurfClass* surface, SectionSet* set);
bool BuildFrameConicSections(ASurfClass* surface, SectionSet* set);
bool BuildRuledRailSections(ASurfClass* surface, SectionSet* set);
// The rails are the edge curves of the two surfaces whose edge ids are
// RealParams[2] and RealParams[3].
bool BuildEdgeBlendSections(ASurfClass* surface, SectionSet* set);
bool BuildCurveBlendSections(ASurfClass* surface, SectionSet* set);
bool BuildHoldLineSections(ASurfClass* surface, SectionSet* set);
