#pragma once
// A surface through profile curves that close a loop (the first profile
// repeated at the end), built as a net of the profiles and of cross
// sections across them at common parameters, sections being added where
// the surface strays from the true section by more than 0.001.
#include <memory>
#include <vector>

#include "base/zolList.h"

class ASurfClass;
class EntData;

constexpr int kMaxProfileSections = 199;
constexpr double kProfileSectionTolerance = 1e-3;

// The section across the profiles at t: a curve through their points at t
// (a point entity when two neighbouring points coincide); null when a
// profile cannot be evaluated.
std::unique_ptr<EntData> SECT_SectionAcrossProfiles(double t, zolList* profiles);

// The sections so far, sorted by parameter, and the surface they built.
struct ProfileSectionBuild {
  zolList* profiles = nullptr;
  ASurfClass* surface = nullptr;
  std::vector<double> parameters;
  std::vector<std::unique_ptr<EntData>> sections;
  int rebuilds = 0;
};

// Sorted insertion; an equal parameter or one outside the table's range is
// not inserted (false).
bool SECT_InsertSection(double t, std::unique_ptr<EntData>& section, ProfileSectionBuild& build);
// The net of the profiles and the sections bound to the surface; 1 or 0.
short SECT_MakeSurface(ProfileSectionBuild& build);
// Adds the section and rebuilds: 1 on a rebuild or when the parameter is
// already there, 0 for no section, a full table or a failed rebuild.
short SECT_TryAdd(double t, std::unique_ptr<EntData> section, ProfileSectionBuild& build);
// Refines around t with half-width h where the section there strays from
// the surface; 1 when a section was added.
short SECT_Refine(double t, double h, ProfileSectionBuild& build);
// The first section near the end t0 (0 or 1), moving inwards by a tenth of
// the tolerance at most 200 times; null when none comes.
std::unique_ptr<EntData> SECT_FirstValidSection(double t0, zolList* profiles, double* at);
// Sections at both ends, 1/3 and 2/3, the surface, then refinement from
// the middle. 1, or 0 when an end section cannot be made.
short SECT_Build(ProfileSectionBuild& build);
// The whole build for the surface; the sections are freed afterwards. The
// number of rebuilds goes to *rebuilds when given.
short SECT_SurfaceThroughProfiles(zolList* profiles, ASurfClass* surface, int* rebuilds = nullptr);

// True when the profiles close a loop: more than two, the first repeated
// at the end.
bool ProfilesCloseALoop(zolList* profiles);
