#pragma once
// The section builders by construction type: each fetches the surface's
// inputs, fills the set's context and generator and samples the family.
#include <cstdint>

#include "cad_entities/curves/SectionSampling.h"

class ASurfClass;
class EntData;

// The surface's first count parents of the link kind into the context's
// inputs; false when one is missing.
bool FetchSectionInputs(ASurfClass* surface, std::uint8_t linkKind, int count, SectionContext* context);
// Samples the family of the generator from the context (adaptively unless
// the set asks for equal steps), then frees the rails and lets go of the
// context.
void SampleWith(SectionSet* set, SectionContext* context, SectionGenerator generator);

// RealParams[6] of a construction surface when it is at least 1e-5, else
// kDefaultSectionTolerance.
double SectionTolerance(EntData* surface);

// The section family of the surface's construction type, every stored
// section marked owned. False without a set or when the type's inputs are
// missing; true with no
// sections for a type that is not built from sections.
bool BuildSectionSet(ASurfClass* surface, SectionSet* set);

// The surface skinned through its section family, bound in place of its
// body: the two-rail sweep followed by the rails' parameters or by arc
// length; the net sweep (Options[0] 1) as TwoRailNetSweep.h builds it and
// the stations along the rails (Options[0] 3) as RailStations.h does. False,
// the old body kept, with fewer than two sections or a failed skin.
bool BuildSweep(ASurfClass* surface);
// Installs BuildSweep for the types it builds.
void InstallSectionSweepBuilders(void (*install)(std::uint8_t type, bool (*builder)(ASurfClass* surface)));
