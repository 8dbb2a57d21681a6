#pragma once
// The section builders by construction type: each fetches the surface's
// inputs, fills the set's context and generator and samples the family.
#include <cstdint>

class ASurfClass;
class EntData;
struct SectionSet;

// Logged for a construction type whose sections are not available yet.
constexpr std::uint32_t kSectionsUnavailableText = 6564;

// RealParams[6] of a construction surface when it is at least 1e-5, else
// kDefaultSectionTolerance.
double SectionTolerance(EntData* surface);

// The section family of the surface's construction type, every stored
// section marked owned. False without a set, when the type's inputs are
// missing or when its sections are not available (logged); true with no
// sections for a type that is not built from sections.
bool BuildSectionSet(ASurfClass* surface, SectionSet* set);
