#pragma once
// The sections of a profile turned about an axis curve (construction type
// 24, inputs profile and axis, RealParams[0] the sweep angle in degrees):
// arcs from the profile's points about their feet on the axis; and of a
// profile carried along a path (type 31, inputs profile and path): copies
// of the profile standing across the path with their start on it.
#include <cstdint>

#include "cad_entities/core/ASurfTypes.h"

class ASurfClass;
class EntData;
struct SectionContext;
struct SectionSet;

// The arc through the profile's point at v about the axis by value1 degrees
// (a negative angle turns the other way); none where the point lies on
// the axis.
EntData* RevolutionSection(double v, SectionContext* context);
// The profile moved so that its start lies on the path at v and its plane
// stands across the path there; none unless both inputs are curves.
EntData* SweepSection(double v, SectionContext* context);

bool BuildRevolutionSections(ASurfClass* surface, SectionSet* set);
bool BuildSweepSections(ASurfClass* surface, SectionSet* set);
