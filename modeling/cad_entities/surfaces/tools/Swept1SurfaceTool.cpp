/*
 * Sweeps picked profiles along a vector given by two points or typed into the data-entry bar. Each
 * pass picks profiles, waits for the points and builds one surface; the bar's handler can step in
 * during that wait and sweep with typed values instead, signalling this through ToolChanged. When
 * no profile is waiting, typed values reshape the surfaces of the last sweep. The vector and
 * length shown in the bar are kept in the shared defaults, so the next start of the tool offers
 * them again.
 */
#include "cad_entities/surfaces/tools/Swept1SurfaceTool.h"

#include <algorithm>
#include <string>

#include "base/LanguageText.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CurveChain.h"
#include "cad_entities/curves/SweptSurfaceBuilders.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/tools/SurfaceFieldValues.h"
#include "cad_entities/surfaces/tools/SurfaceToolDefaults.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kSwept1SurfaceToolUndoText = 1443, kSwept1SurfaceToolEditUndoText = 1432;
constexpr std::uint32_t kSwept1SurfaceToolProfilePrompt = 1467, kVectorPrompt = 1468;
constexpr std::uint32_t kLabels[4] = {150, 151, 152, 236};
constexpr std::uint8_t kKinds[4] = {8, 9, 10, 11};
constexpr int kSweptLengthField = 3;
constexpr double kSwept1SurfaceToolChainGap = 0.0001;
// Raised by typed values that swept the profile picked: its vector's points
// are no longer awaited.
constexpr std::uint8_t kSweptByValues = 69;
// A profile is picked and its vector's points are awaited: a vector typed
// and Enter sweep it, not the surfaces of the pass before.
bool gSwept1ProfilePicked = false;

// Circles made in these ways run the other way round their plane's normal.
bool IsReversingCircle(const EntData* e) {
  if (!e->Header.IsType(EntKind::kCircle)) return false;
  const std::uint8_t subtype = e->Header.SubType;
  return subtype == 1 || subtype == 2 || subtype == 3 || subtype == 7;
}

// The profiles in selection order; two or more plain curves end to end.
std::vector<EntData*> Profiles(PassEdgeCurves& edges) {
  std::vector<EntData*> profiles = SelectedInputs(edges);
  // One edge curve or non-curve among the inputs is enough to switch chaining off and keep the
  // selection order.
  const bool allCurves = std::all_of(profiles.begin(), profiles.end(), [&](EntData* e) {
    return !edges.Made(e) && CurveClass::IsCurve(e);
  });
  if (!allCurves || profiles.size() < 2) return profiles;
  zolList in, out;
  for (EntData* e : profiles) in.Add(e);
  // If the curves cannot be chained within the gap, they are swept in the order they were picked.
  if (!CurveChain::Sort(&in, &out, kSwept1SurfaceToolChainGap, 0)) return profiles;
  profiles.clear();
  for (int i = 0; i < out.Count(); ++i) profiles.push_back(static_cast<EntData*>(out.Get(i)));
  return profiles;
}

// The selected profiles (groups opened to their curves) swept along the
// vector: the run's surfaces are then this pass's.
void SweepSelectedProfiles(const Pt3D& start, const Pt3D& end) {
  // Emptied before the build, so that after a failed sweep typed values do not alter the surface
  // of an earlier pass. Both callers check gSelect first.
  gLastCreatedSurfaces.clear();
  gSelect->ExpandToCurves(EntKind::kGroup);
  BuildSwept1Surface(start, end);
}

// The request is taken by value, so UseSelection is decided anew for each pass.
void Swept1Pass(SelectRequest request) {
  request.UseSelection = HasSelectedCurves() ? 1 : 0;
  Pt3D points[2]{};
  bool read = false;
  if (PickSurfaceInputs(request, kSwept1SurfaceToolProfilePrompt)) {
    // Set just for the time the points are read, during which Swept1ValueHandler may run and do
    // the sweep itself.
    gSwept1ProfilePicked = true;
    read = ReadSurfacePoints(kVectorPrompt, points);
    gSwept1ProfilePicked = false;
    if (ToolChanged == kSweptByValues) {
      // The handler's signal has ended the wait; it is cleared here, or RunSurfacePasses would
      // take it for a change of tool and stop.
      ToolChanged = 0;
    } else if (read && gSelect && gSelect->Count() > 0) {
      SweepSelectedProfiles(points[0], points[1]);
    }
  }
  if (gSelect) gSelect->DeselectAll(1);
  // After a pass without a sweep this list can still hold the previous surfaces, which are then
  // selected again.
  if (gLastCreatedSurfaces.empty()) return;
  SelectLastCreatedSurfaces();
  // Swept by typed values, the bar already shows them.
  if (read) SetSwept1BarFields(points[1] - points[0]);
}

}  // namespace

void SetSwept1BarFields(const Pt3D& vector) {
  // Storing the values with the display keeps the defaults equal to what the bar shows.
  gSwept1Vector = vector;
  gSwept1Length = vector.Length();
  std::string texts[4];
  const char* labels[4];
  for (int i = 0; i < 4; ++i) {
    texts[i] = LanguageText(kLabels[i]);
    // The label pointers refer to the strings in texts, which must live until SetFields has
    // returned.
    labels[i] = texts[i].c_str();
  }
  const double values[4] = {vector.x, vector.y, vector.z, gSwept1Length};
  DataEntryBar_SetFields(4, labels, values, kKinds);
  DataEntryBar_SetMode(kSweptLengthField);
}

void BuildSwept1Surface(const Pt3D& start, const Pt3D& end) {
  PassEdgeCurves edges;
  // Edge curves made here are destroyed on return unless the commit keeps them, which covers a
  // failed build.
  const std::vector<EntData*> profiles = Profiles(edges);
  if (profiles.empty()) return;
  const Pt3D vector = end - start;
  // A single reversing circle sets the flag for the whole surface.
  const bool reversed = std::any_of(profiles.begin(), profiles.end(), IsReversingCircle);
  const std::initializer_list<SurfaceInputs> links{{profiles, LINK_SWEEP_SURF}};
  ASurfClass* made = BuildCurveSurface(ASURF_SWEPT1, links, [&](ASurfClass& s) {
    s.XAxis = vector;
    s.RealParams[0] = vector.Length();
    s.Reversed = reversed ? 1 : 0;
  });
  if (!made) return;
  CommitCurveSurface(made, kSwept1SurfaceToolUndoText, links, edges);
  gLastCreatedSurfaces.push_back(made);
  SetSwept1BarFields(made->XAxis);
}

void Swept1ValueHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t edited, std::int16_t code) {
  double v[4];
  if (!ReadSurfaceFields(texts, 4, v)) return;
  const Pt3D vector{v[0], v[1], v[2]};
  const bool lengthTyped = edited == kSweptLengthField;
  // The length counts only when its own field was edited: vector (3, 4, 0) with length 10 typed
  // gives 10, but with a component edited it gives 5.
  const double length = lengthTyped ? v[3] : vector.Length();
  gSwept1Vector = vector;
  gSwept1Length = length;
  // The values are stored above even when nothing is built. A zero vector has no direction and
  // must be stopped before the division below.
  if (code != 0 || vector.Length() == 0 || (lengthTyped && length == 0)) return;
  const Pt3D unit = (1.0 / vector.Length()) * vector;
  if (gSwept1ProfilePicked && gSelect && gSelect->Count() > 0) {
    // Cleared before the sweep, so that another Enter does not sweep the same profile twice.
    gSwept1ProfilePicked = false;
    // With (3, 4, 0) and a typed length of 10 the unit is (0.6, 0.8, 0) and the sweep ends at (6,
    // 8, 0).
    SweepSelectedProfiles(Pt3D{0, 0, 0}, length * unit);
    // Ends the wait for points in Swept1Pass, which recognises the value and carries on.
    ToolChanged = kSweptByValues;
    return;
  }
  if (gLastCreatedSurfaces.empty()) return;
  ReapplyToLastCreated(kSwept1SurfaceToolEditUndoText, [&](ASurfClass& s) {
    s.RealParams[0] = length;
    s.XAxis = unit;
  });
  SetSwept1BarFields(length * unit);
}

void Swept1SurfaceTool() {
  // Typed values must not reach surfaces from an earlier run of the tool.
  gLastCreatedSurfaces.clear();
  SetSwept1BarFields(gSwept1Vector);
  DataEntryBar_SetHandler(Swept1ValueHandler, 1);
  const SelectRequest request =
      SurfaceToolRequest({EntKind::kGroup, EntKind::kKernelSurface}, {EntKind::kPoint}, 1);
  RunSurfacePasses([&] { Swept1Pass(request); });
  // The handler is taken off once the passes end, so later typing in the bar does not reach this
  // tool.
  DataEntryBar_SetHandler(nullptr, 1);
}
