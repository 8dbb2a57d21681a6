#pragma once
// The families of cross-section curves that sweeps skin through: a set of
// section curves ordered by a section parameter in [0, 1], filled by the
// generator of the surface's construction type either at equal steps or
// adaptively, where a trial section's ends stray from the two rails (splines
// through the start and end points of the sections stored so far).
#include <array>
#include <cstdint>

#include "math/pt3d.h"

class BSplClass;
class EntData;

// The slots of a set; it never holds more than kMaxSections.
constexpr int kSectionRoom = 200;
constexpr short kMaxSections = 199;
// Adaptive sampling stores no two parameters closer than this.
constexpr double kMinSectionGap = 0.001;
constexpr double kDefaultSectionTolerance = 0.005;

// The inputs of one build, handed to the generator.
struct SectionContext {
  std::array<EntData*, 6> inputs{};
  double value1 = 0;
  double value2 = 0;
  double value3 = 0;
  double tolerance = 0;
};

// A new curve entity (owned by the caller) that is the section at the
// parameter, or null when there is none there.
using SectionGenerator = EntData* (*)(double v, SectionContext* context);

struct SectionSet {
  std::array<double, kSectionRoom> params{};
  std::array<EntData*, kSectionRoom> sections{};
  BSplClass* startRail = nullptr;
  BSplClass* endRail = nullptr;
  std::int16_t count = 0;
  SectionContext* context = nullptr;
  SectionGenerator generator = nullptr;
  // 0: adaptive; otherwise fixedCount equal steps (held to 1 .. 198).
  std::int16_t fixedMode = 0;
  int fixedCount = 0;
  // The ends of the stored sections as the rails were last fitted through
  // them, so that a refit evaluates only the new section; the two entries
  // after the last stay zero for the fit's slope points.
  std::array<Pt3D, kSectionRoom + 2> starts{};
  std::array<Pt3D, kSectionRoom + 2> ends{};

  // Stores the section (with its ends) in parameter order: the seeds 0, 0.5
  // and 1 first, then only strictly inside an interval of stored parameters,
  // and never beyond kMaxSections. Whether it was stored (else it stays the
  // caller's).
  bool Insert(double v, EntData* section, const Pt3D& start = {}, const Pt3D& end = {});
};

// Seeds at 0, 0.5 and 1 (each found within 200 tries, moving inwards by a
// tenth of the tolerance), rails through their ends, then the equal steps
// or the adaptive refinement. An abort (code 333) during refinement, a
// missing seed or a failed rail fit leaves the set empty. The rails stay
// with the set for its builder to free. Whether sections were stored.
bool SampleSections(SectionSet* set);
// Tries the section at v; when its ends stray from the rails by more than
// the tolerance and it can be added, goes on at v - dv and v + dv with half
// the step. Whether the section was added.
bool RefineSections(double v, double dv, SectionSet* set);
// Adds the section (count below kMaxSections, no stored parameter within
// kMinSectionGap) and refits both rails through all stored sections in place.
bool TryAddSection(double v, EntData* section, SectionSet* set);
// The generator's section at v, or near it.
EntData* FetchSection(double v, SectionSet* set);
double DistanceToCurve(Pt3D point, BSplClass* curve);
// Deletes every stored section and empties the set; the rails stay.
bool FreeSectionSet(SectionSet* set);
// Deletes the rails of the set.
void FreeSectionRails(SectionSet* set);

