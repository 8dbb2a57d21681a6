#include "cad_entities/curves/SectionSampling.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/ProgressReport.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CurveConversions.h"

namespace {

constexpr int kSeedTries = 200;

bool Aborted() { return globals && globals->ErrorCode == kErrorInterrupted; }

void SectionSamplingBusy() { ReportProgress(kProgressBusyCursor, nullptr, 0, 0, 0); }

bool SectionSamplingEnds(EntData* section, Pt3D* start, Pt3D* end) {
  Pt3D tangent;
  return CurveClass::Evaluate(section, 0, 2, start, &tangent) && CurveClass::Evaluate(section, 1, 2, end, &tangent);
}

bool FitRails(const Pt3D* starts, const Pt3D* ends, int count, SectionSet* set) {
  return ToBSpline(starts, count, BSplSubType::kThrough, &set->startRail) &&
         ToBSpline(ends, count, BSplSubType::kThrough, &set->endRail);
}


void DeleteAll(EntData** sections, int n) {
  for (int i = 0; i < n; ++i) delete sections[i];
}

int StepCount(int fixedCount) { return std::clamp(fixedCount, 1, kMaxSections - 1); }

}  // namespace

bool SectionSet::Insert(double v, EntData* section, const Pt3D& start, const Pt3D& end) {
  if (count >= kMaxSections) return false;
  const bool seed = (count == 0 && v == 0) || (count == 1 && v == 0.5) || (count == 2 && v == 1.0);
  int slot = seed ? count : -1;
  for (int i = 0; slot < 0 && i + 1 < count; ++i)
    if (params[i] < v && params[i + 1] > v) slot = i + 1;
  if (slot < 0) return false;
  const auto shift = [this, slot](auto& slots) {
    std::copy_backward(slots.begin() + slot, slots.begin() + count, slots.begin() + count + 1);
  };
  shift(params);
  shift(sections);
  shift(starts);
  shift(ends);
  params[slot] = v;
  sections[slot] = section;
  starts[slot] = start;
  ends[slot] = end;
  ++count;
  return true;
}

double DistanceToCurve(Pt3D point, BSplClass* curve) {
  Pt3D foot;
  double param = 0;
  if (!curve || !curve->ClosestPoint(0, point, &foot, nullptr, &param)) return std::numeric_limits<double>::infinity();
  double distance = 0;
  Pt3DDistanceOut(point, foot, &distance);
  return distance;
}

EntData* FetchSection(double v, SectionSet* set) {
  if (!set->generator) return nullptr;
  const double step = 0.1 * (set->context ? set->context->tolerance : 0);
  double w = v;
  for (int i = 0; i < kSeedTries; ++i) {
    if (EntData* section = set->generator(w, set->context)) return section;
    w += v == 0 ? step : -step;
  }
  return nullptr;
}

bool TryAddSection(double v, EntData* section, SectionSet* set) {
  if (!section || set->count >= kMaxSections) return false;
  for (int i = 0; i < set->count; ++i)
    if (std::fabs(v - set->params[i]) < kMinSectionGap) return false;
  // The stored sections are not changed while they are stored: their ends
  // are the ones kept.
  Pt3D start, end;
  if (!SectionSamplingEnds(section, &start, &end) || !set->Insert(v, section, start, end)) return false;
  FitRails(set->starts.data(), set->ends.data(), set->count, set);
  return true;
}

bool RefineSections(double v, double dv, SectionSet* set) {
  if (Aborted()) return false;
  SectionSamplingBusy();
  if (!(v >= 0 && v <= 1) || !set->generator || !set->startRail || !set->endRail) return false;
  EntData* section = set->generator(v, set->context);
  if (!section) return false;
  Pt3D p0, p1;
  const bool evaluated = !Aborted() && SectionSamplingEnds(section, &p0, &p1) && !Aborted();
  if (!evaluated) {
    delete section;
    return false;
  }
  const double d0 = DistanceToCurve(p0, set->startRail);
  const double d1 = DistanceToCurve(p1, set->endRail);
  const double tolerance = set->context ? set->context->tolerance : 0;
  if (!Aborted() && (d0 > tolerance || d1 > tolerance) && TryAddSection(v, section, set)) {
    RefineSections(v - dv, dv / 2, set);
    RefineSections(v + dv, dv / 2, set);
    return true;
  }
  delete section;
  return false;
}

bool SampleSections(SectionSet* set) {
  if (!set) return false;
  set->count = 0;
  SectionSamplingBusy();
  constexpr double kSeeds[3] = {0, 0.5, 1.0};
  EntData* seeds[3] = {};
  int fetched = 0;
  while (fetched < 3 && (seeds[fetched] = FetchSection(kSeeds[fetched], set))) ++fetched;
  Pt3D starts[3 + 2] = {}, ends[3 + 2] = {};
  bool ready = fetched == 3;
  for (int i = 0; ready && i < 3; ++i) ready = SectionSamplingEnds(seeds[i], &starts[i], &ends[i]);
  if (!ready || Aborted() || !FitRails(starts, ends, 3, set)) {
    DeleteAll(seeds, fetched);
    return false;
  }
  for (int i = 0; i < 3; ++i) set->Insert(kSeeds[i], seeds[i], starts[i], ends[i]);

  if (set->fixedMode != 0) {
    const int n = StepCount(set->fixedCount);
    for (int i = 1; i < n; ++i) {
      const double v = static_cast<double>(i) / n;
      EntData* section = set->generator(v, set->context);
      if (section && !set->Insert(v, section)) delete section;
    }
    return true;
  }

  const auto refine = [set](double v, double dv) {
    if (!Aborted()) RefineSections(v, dv, set);
  };
  refine(0.5, 0.25);
  for (int i = 1; i <= 4; ++i) refine(0.2 * i, 0.1);
  for (int i = 1; i <= 8; ++i) refine(0.12 * i, 0.04);
  if (Aborted()) {
    FreeSectionSet(set);
    return false;
  }
  return true;
}

bool FreeSectionSet(SectionSet* set) {
  if (!set) return false;
  DeleteAll(set->sections.data(), set->count);
  set->sections.fill(nullptr);
  set->params.fill(0);
  set->starts.fill({});
  set->ends.fill({});
  set->count = 0;
  return true;
}

void FreeSectionRails(SectionSet* set) {
  if (!set) return;
  delete set->startRail;
  delete set->endRail;
  set->startRail = set->endRail = nullptr;
}
