/*
 * Fits a net surface through a family of profile curves by adding cross sections where the surface
 * strays from them. SECT_Build starts with sections near both ends and, where possible, at the
 * thirds, makes a first surface, and lets SECT_Refine halve its way into the rest. Sections and
 * their parameters are kept as two parallel, ascending arrays in the ProfileSectionBuild, which
 * owns the sections but only points to the profiles and the surface. Each added section remakes
 * the surface, so later checks measure against the improved one.
 */
#include "cad_entities/curves/ProfileSections.h"

#include <algorithm>

#include "acis/SurfaceOps.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/NetSurfaces.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/surfaces/ASurfClass.h"

namespace {

constexpr double kCoincident = 1e-5;
constexpr int kProfileSectionsEndTries = 200;

EntData* ProfileSectionsAt(zolList* list, int i) { return static_cast<EntData*>(list->Get(i)); }

double DistanceToSurface(EntData* surface, const Pt3D& point) {
  Pt3D foot;
  // The negative answer for a failed projection lies below any tolerance, so SECT_Refine does not
  // count such a point as straying.
  if (!ProjectPointToSurfaceEntity(surface, point, &foot, nullptr, nullptr)) return -1;
  return Pt3DDistance(point, foot);
}

}  // namespace

bool ProfilesCloseALoop(zolList* profiles) {
  return profiles && profiles->Count() > 2 && ProfileSectionsAt(profiles, 0) == ProfileSectionsAt(profiles, profiles->Count() - 1);
}

std::unique_ptr<EntData> SECT_SectionAcrossProfiles(double t, zolList* profiles) {
  if (!profiles || profiles->Count() < 2) return nullptr;
  std::vector<Pt3D> points;
  for (int i = 0; i < profiles->Count(); ++i) {
    Pt3D p, tangent;
    if (!CurveClass::Evaluate(ProfileSectionsAt(profiles, i), t, 1, &p, &tangent)) return nullptr;
    points.push_back(p);
  }
  // Where two neighbouring profiles meet at t, a point entity stands in for the section instead of
  // a curve through coincident points.
  for (std::size_t i = 1; i < points.size(); ++i)
    if (Pt3DDistance(points[i - 1], points[i]) < kCoincident)
      return std::unique_ptr<EntData>(PointClass::ConstructAt(points[i - 1]));
  std::unique_ptr<EntData> section(
      BSplClass::ConstructFromPoints(points.data(), static_cast<int>(points.size()), BSplSubType::kThrough));
  if (!section || !section->Regenerate()) return nullptr;
  return section;
}

bool SECT_InsertSection(double t, std::unique_ptr<EntData>& section, ProfileSectionBuild& build) {
  std::vector<double>& p = build.parameters;
  // The first two sections are appended unchecked, so the ends 0 and 1 must go in first and in
  // that order. After that t must lie strictly between them: with 0, 1/3, 2/3 and 1 present, 0.5
  // goes in at index 2. The section is moved from the caller only on success.
  std::size_t at = p.size();
  if (p.size() >= 2) {
    if (!(t > p.front() && t < p.back())) return false;
    at = static_cast<std::size_t>(std::upper_bound(p.begin(), p.end(), t) - p.begin());
    if (p[at - 1] == t) return false;
  }
  p.insert(p.begin() + static_cast<std::ptrdiff_t>(at), t);
  build.sections.insert(build.sections.begin() + static_cast<std::ptrdiff_t>(at), std::move(section));
  return true;
}

short SECT_MakeSurface(ProfileSectionBuild& build) {
  if (!build.surface || !build.profiles) return 0;
  zolList sections, profiles;
  for (const std::unique_ptr<EntData>& section : build.sections) sections.Add(section.get());
  // A closed family runs round to its first curve by itself: the repeated
  // profile is left out.
  const int count = build.profiles->Count() - (ProfilesCloseALoop(build.profiles) ? 1 : 0);
  for (int i = 0; i < count; ++i) profiles.Add(ProfileSectionsAt(build.profiles, i));
  // Counts attempts, including those where the net fails.
  ++build.rebuilds;
  return NetSurfaceFromCurves(&profiles, &sections, build.surface, true) == 1 ? 1 : 0;
}

short SECT_TryAdd(double t, std::unique_ptr<EntData> section, ProfileSectionBuild& build) {
  if (!section || static_cast<int>(build.sections.size()) >= kMaxProfileSections) return 0;
  if (std::find(build.parameters.begin(), build.parameters.end(), t) != build.parameters.end()) return 1;
  if (!SECT_InsertSection(t, section, build)) return 0;
  return SECT_MakeSurface(build);
}

short SECT_Refine(double t, double h, ProfileSectionBuild& build) {
  if (t < 0 || t > 1 || !build.profiles || !build.surface) return 0;
  std::unique_ptr<EntData> section = SECT_SectionAcrossProfiles(t, build.profiles);
  if (!section) return 0;
  bool strays = false;
  for (const double s : {0.33, 0.66}) {
    Pt3D p, tangent;
    if (!CurveClass::Evaluate(section.get(), s, 1, &p, &tangent)) continue;
    strays = strays || DistanceToSurface(build.surface, p) > kProfileSectionTolerance;
  }
  if (!strays || !SECT_TryAdd(t, std::move(section), build)) return 0;
  // Both halves are tried only after a section was added here. From t = 0.5 and h = 0.25 the next
  // parameters are 0.25 and 0.75 with h = 0.125; a branch ends where the section already fits,
  // none can be made or the section limit is reached.
  SECT_Refine(t - h, h / 2, build);
  SECT_Refine(t + h, h / 2, build);
  return 1;
}

std::unique_ptr<EntData> SECT_FirstValidSection(double t0, zolList* profiles, double* at) {
  // Steps inward from whichever end t0 is, a tenth of the tolerance at a time, for profiles that
  // give no section at the very end. The last of the 200 tries lies 19.9 tolerances away from t0.
  const double step = (t0 == 0 ? 1 : -1) * kProfileSectionTolerance / 10;
  double t = t0;
  for (int i = 0; i < kProfileSectionsEndTries; ++i, t += step)
    if (std::unique_ptr<EntData> section = SECT_SectionAcrossProfiles(t, profiles)) {
      if (at) *at = t;
      return section;
    }
  return nullptr;
}

short SECT_Build(ProfileSectionBuild& build) {
  build.parameters.clear();
  build.sections.clear();
  std::unique_ptr<EntData> start = SECT_FirstValidSection(0, build.profiles, nullptr);
  std::unique_ptr<EntData> end = SECT_FirstValidSection(1, build.profiles, nullptr);
  std::unique_ptr<EntData> third = SECT_SectionAcrossProfiles(1.0 / 3, build.profiles);
  std::unique_ptr<EntData> twoThirds = SECT_SectionAcrossProfiles(2.0 / 3, build.profiles);
  if (!start || !end) return 0;
  // The end sections take the table's ends whatever parameter made them.
  SECT_InsertSection(0, start, build);
  SECT_InsertSection(1, end, build);
  if (third) SECT_InsertSection(1.0 / 3, third, build);
  if (twoThirds) SECT_InsertSection(2.0 / 3, twoThirds, build);
  if (!SECT_MakeSurface(build)) return 0;
  // The result is not checked: a first surface that needs no refinement, or cannot be refined,
  // still counts as success.
  SECT_Refine(0.5, 0.25, build);
  return 1;
}

short SECT_SurfaceThroughProfiles(zolList* profiles, ASurfClass* surface, int* rebuilds) {
  ProfileSectionBuild build;
  build.profiles = profiles;
  build.surface = surface;
  const short result = SECT_Build(build);
  if (rebuilds) *rebuilds = build.rebuilds;
  return result;
}
