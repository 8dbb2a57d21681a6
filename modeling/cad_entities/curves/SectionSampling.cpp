#include "cad_entities/curves/SectionSampling.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "base/ProgressReport.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CurveConversions.h"

namespace {

constexpr int kSeedTries = 200;

bool Aborted() { return globals && globals->ErrorCode == kErrorInterrupted; }

void Busy() { ReportProgress(kProgressBusyCursor, nullptr, 0, 0, 0); }

bool Ends(EntData* section, Pt3D* start, Pt3D* end) {
  Pt3D tangent;
  return CurveClass::Evaluate(section, 0, 2, start, &tangent) && CurveClass::Evaluate(section, 1, 2, end, &tangent);
}

// Point lists for a through-points fit: the two trailing slope points
// stay zero.
struct RailPoints {
  std::vector<Pt3D> start, end;
  explicit RailPoints(int count) : start(count + 2), end(count + 2) {}
};

bool FitRails(const RailPoints& points, int count, SectionSet* set) {
  return ToBSpline(points.start.data(), count, BSplSubType::kThrough, &set->startRail) &&
         ToBSpline(points.end.data(), count, BSplSubType::kThrough, &set->endRail);
}

void RemoveAt(SectionSet* set, int i) {
  std::copy(set->params.begin() + i + 1, set->params.begin() + set->count, set->params.begin() + i);
  std::copy(set->sections.begin() + i + 1, set->sections.begin() + set->count, set->sections.begin() + i);
  --set->count;
  set->params[set->count] = 0;
  set->sections[set->count] = nullptr;
}

void DeleteAll(EntData** sections, int n) {
  for (int i = 0; i < n; ++i) delete sections[i];
}

int StepCount(int fixedCount) { return std::clamp(fixedCount, 1, kMaxSections - 1); }

}  // namespace

bool SectionSet::Insert(double v, EntData* section) {
  if (count >= kMaxSections) return false;
  const bool seed = (count == 0 && v == 0) || (count == 1 && v == 0.5) || (count == 2 && v == 1.0);
  if (seed) {
    params[count] = v;
    sections[count] = section;
    ++count;
    return true;
  }
  for (int i = 0; i + 1 < count; ++i) {
    if (params[i] < v && params[i + 1] > v) {
      std::copy_backward(params.begin() + i + 1, params.begin() + count, params.begin() + count + 1);
      std::copy_backward(sections.begin() + i + 1, sections.begin() + count, sections.begin() + count + 1);
      params[i + 1] = v;
      sections[i + 1] = section;
      ++count;
      return true;
    }
  }
  return false;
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
  if (!set->Insert(v, section)) return false;
  const int count = set->count;
  RailPoints points(count);
  for (int i = 0; i < count; ++i) {
    if (!Ends(set->sections[i], &points.start[i], &points.end[i])) {
      const auto at = std::find(set->sections.begin(), set->sections.begin() + count, section);
      RemoveAt(set, static_cast<int>(at - set->sections.begin()));
      return false;
    }
  }
  FitRails(points, count, set);
  return true;
}

bool RefineSections(double v, double dv, SectionSet* set) {
  if (Aborted()) return false;
  Busy();
  if (!(v >= 0 && v <= 1) || !set->generator || !set->startRail || !set->endRail) return false;
  EntData* section = set->generator(v, set->context);
  if (!section) return false;
  Pt3D p0, p1;
  const bool evaluated = !Aborted() && Ends(section, &p0, &p1) && !Aborted();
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
  Busy();
  constexpr double kSeeds[3] = {0, 0.5, 1.0};
  EntData* seeds[3] = {};
  int fetched = 0;
  while (fetched < 3 && (seeds[fetched] = FetchSection(kSeeds[fetched], set))) ++fetched;
  RailPoints points(3);
  bool ready = fetched == 3;
  for (int i = 0; ready && i < 3; ++i) ready = Ends(seeds[i], &points.start[i], &points.end[i]);
  if (!ready || Aborted() || !FitRails(points, 3, set)) {
    DeleteAll(seeds, fetched);
    return false;
  }
  for (int i = 0; i < 3; ++i) set->Insert(kSeeds[i], seeds[i]);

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
  set->count = 0;
  return true;
}

void FreeSectionRails(SectionSet* set) {
  if (!set) return;
  delete set->startRail;
  delete set->endRail;
  set->startRail = set->endRail = nullptr;
}
