/*
 * Seven kinds of surface built from picked curves, surfaces and solids are driven here by one
 * table. PolySurfaceTool takes the row chosen in the status line and RunMaker repeats it in
 * passes: PickInputs collects what the row asks for, the row's accepted test judges the picks, and
 * Build links the parents and regenerates the surface. Most rows also need a level line that
 * carries the rho value, made by Build before the surface and destroyed with it on failure. A new
 * kind of surface of this sort is a new row, with the option range in PolySurfaceMakerOf widened
 * to match.
 */
#include "cad_entities/surfaces/tools/PolySurfaceTool.h"

#include <cmath>
#include <memory>
#include <vector>

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/FacetAccess.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "cad_entities/surfaces/tools/SurfaceSizePrompt.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoAction.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

double gPolySurfaceOption = 1.0;

namespace {

constexpr std::uint32_t kPolySurfaceToolUndoText = 1416, kMakerLabel = 1427;
constexpr double kCircularRho = 0.707, kHalfRho = 0.5;
// Cosine limit for a direction counted as along x, within about 0.8 degrees of the axis.
constexpr double kAlongX = 0.9999;
constexpr std::uint8_t kParentLink = 1;

// What a pick takes.
enum class Takes { Curve, CurveOrPoint, HistorySurface, SurfaceOrSolid, Conics };

struct PickStep {
  std::uint32_t prompt;
  Takes takes;
};

// Where a parent comes from: a pick (its index), the rho line or the conics.
constexpr int kRhoLine = -1;
// Both markers are negative so that they cannot be mistaken for a pick index.
constexpr int kConics = -2;

// entities and edges run in parallel, one entry per finished pick, and are shorter than the row's
// picks when the user broke off. at() gives null past the end, so the accepted tests need no size
// check.
struct Picked {
  std::vector<EntData*> entities;
  std::vector<int> edges;
  std::vector<EntData*> conics;
  EntData* at(std::size_t i) const { return i < entities.size() ? entities[i] : nullptr; }
};

// picks is the order in which the user is asked, parents the order in which the links are made;
// the two may differ.
struct Maker {
  std::uint8_t type;
  std::vector<PickStep> picks;
  bool (*accepted)(const Picked&);
  std::vector<int> parents;
  // The rho line: 0 none; along the pick rhoAlong, or the fixed line when -1.
  double rho;
  // Read just when rho is above 0; the zeros in rows without a rho line name no pick.
  int rhoAlong;
  void (*settings)(ASurfClass&, const Picked&);
  bool ctrlHook;
};

// Both picks must be present as well as distinct, so an unfinished run of picks fails here too.
bool Differ(const Picked& p, std::size_t a, std::size_t b) { return p.at(a) && p.at(b) && p.at(a) != p.at(b); }

bool TwoRailsAndSpine(const Picked& p) { return Differ(p, 0, 1) && p.at(2); }

// Has to stay above kMakers: both are filled at start-up in the order they are declared, and the
// table copies this list.
const std::vector<PickStep> kRailsAndSpine = {{1422, Takes::Curve}, {1423, Takes::Curve}, {1421, Takes::Curve}};

// The option counts from 1, so option 4 is the row of type 15. The row of type 59 shows why
// parents is kept apart: its picks alternate between curve and surface, while the order 0, 2, 1, 3
// links both curves first and then both surfaces, followed by the rho line and pick 4.
const Maker kMakers[7] = {
    {26, kRailsAndSpine, TwoRailsAndSpine, {0, 1, kRhoLine, 2}, kCircularRho, 2, nullptr, true},
    {16, {{1412, Takes::Curve}, {1413, Takes::Curve}, {1415, Takes::Conics}},
     [](const Picked& p) { return Differ(p, 0, 1) && !p.conics.empty(); }, {0, 1, kConics}, 0, 0,
     [](ASurfClass& s, const Picked&) { s.Options[0] = 2; }, false},
    {17, {{1417, Takes::Curve}, {1418, Takes::Curve}, {1419, Takes::Curve}, {1420, Takes::Curve}, {1421, Takes::Curve}},
     [](const Picked& p) { return Differ(p, 0, 1) && Differ(p, 0, 3) && Differ(p, 1, 3) && Differ(p, 2, 3) && p.at(4); },
     {0, 1, 2, 3, 4}, 0, 0, nullptr, true},
    {15, {{1417, Takes::Curve}, {1418, Takes::Curve}, {1420, Takes::Curve}, {1421, Takes::Curve}},
     [](const Picked& p) { return Differ(p, 0, 1) && Differ(p, 0, 2) && Differ(p, 1, 2) && p.at(3); },
     {0, 1, kRhoLine, 2, 3}, kCircularRho, -1, nullptr, true},
    {56, {{1424, Takes::HistorySurface}, {1425, Takes::HistorySurface}, {1426, Takes::Curve}},
     TwoRailsAndSpine, {0, 1, kRhoLine, 2}, kCircularRho, 2,
     [](ASurfClass& s, const Picked& p) {
       // The edges are indexed without a check because the row's accepted test has already
       // required three picks.
       s.RealParams[1] = s.RealParams[2] = p.edges[0];
       s.RealParams[3] = p.edges[1];
     },
     true},
    {59, {{3372, Takes::CurveOrPoint}, {3373, Takes::SurfaceOrSolid}, {3374, Takes::CurveOrPoint},
          {3375, Takes::SurfaceOrSolid}, {1426, Takes::Curve}},
     [](const Picked& p) { return Differ(p, 0, 2) && Differ(p, 1, 3) && p.at(4); }, {0, 2, 1, 3, kRhoLine, 4},
     kCircularRho, 4, nullptr, true},
    {65, kRailsAndSpine, TwoRailsAndSpine, {0, 1, kRhoLine, 2}, kHalfRho, 2, nullptr, true},
};

SelectRequest RequestFor(Takes takes) {
  switch (takes) {
    case Takes::Curve: return SurfaceToolRequest({}, {EntKind::kPoint}, 1);
    case Takes::CurveOrPoint: return SurfaceToolRequest({}, {}, 1);
    case Takes::HistorySurface: return SurfaceToolRequest({EntKind::kKernelSurface}, {kFilterCurves}, 1);
    case Takes::SurfaceOrSolid:
      return SurfaceToolRequest({EntKind::kKernelSurface, EntKind::kSolid}, {kFilterCurves}, 1);
    case Takes::Conics: return SurfaceToolRequest({}, {}, 0);
  }
  return SurfaceToolRequest({}, {}, 1);
}

// Stops at the first pick that fails; the maker's test decides.
Picked PickInputs(const Maker& maker) {
  Picked p;
  for (const PickStep& step : maker.picks) {
    if (!gSelect) break;
    // Each step starts from an empty selection, so the records read below belong to this step
    // alone.
    gSelect->DeselectAll(1);
    if (!PickSurfaceInputs(RequestFor(step.takes), step.prompt)) break;
    const auto records = gSelect->SelList();
    if (records.empty()) break;
    if (step.takes == Takes::Conics) {
      // The conics step keeps the conics among its records and passes over other entities. Its
      // first record still goes into entities below, which keeps the pick indices in line.
      for (const PickRecord& r : records)
        if (r.Entity && r.Entity->Header.Kind == EntKind::kConic) p.conics.push_back(r.Entity);
    }
    p.entities.push_back(records.front().Entity);
    p.edges.push_back(records.front().FirstHit());
  }
  if (gSelect) gSelect->DeselectAll(1);
  return p;
}

// The owned level line from x0 to x1 at the height of rho, appended.
EntData* LevelLine(double x0, double x1, double rho) {
  // The height holds the value at a scale of 100: rho 0.707 lies at z = 70.7 and rho 0.5 at z =
  // 50.
  const Pt3D points[2] = {{x0, 0, 100 * rho}, {x1, 0, 100 * rho}};
  BSplClass* line = BSplClass::ConstructFromPoints(points, 2, BSplSubType::kThroughWithSlopes);
  if (!line) return nullptr;
  line->Header.Member = 1;
  line->Regenerate();
  if (gEntList) gEntList->Append(line);
  return line;
}

// Takes the line back out of the list and destroys it.
void DestroyRhoLine(EntData* line) {
  if (!line) return;
  // Links and the list entry are removed while the line still exists; deleting it first would
  // leave them pointing at freed memory.
  LINK_RemoveLinks(line, false, false);
  if (gEntList) gEntList->RemoveEnt(line);
  delete line;
}

ASurfClass* Build(const Maker& maker, const Picked& p) {
  EntData* rho = nullptr;
  if (maker.rho > 0) {
    rho = maker.rhoAlong < 0 ? LevelLine(0, 10, maker.rho)
                             : MakeRhoLawLine(p.at(static_cast<std::size_t>(maker.rhoAlong)), maker.rho);
    // A row that needs a rho line cannot be built without one, so nothing is created.
    if (!rho) return nullptr;
  }
  std::unique_ptr<ASurfClass> surface = CreateSurfaceOfType(maker.type);
  if (!surface) {
    DestroyRhoLine(rho);
    return nullptr;
  }
  surface->Header.SetSubType(maker.type);
  if (maker.settings) maker.settings(*surface, p);
  // The links follow the row's parents list from left to right, with the conics put in at their
  // marker in the order they were picked. They must be in place before Regenerate, which builds
  // the surface from its parents.
  for (const int parent : maker.parents) {
    if (parent == kConics) {
      for (EntData* conic : p.conics) LINK_AddLink(conic, surface.get(), LINK_POLY_SURF, 0, kParentLink);
      continue;
    }
    EntData* input = parent == kRhoLine ? rho : p.at(static_cast<std::size_t>(parent));
    LINK_AddLink(input, surface.get(), LINK_POLY_SURF, 0, kParentLink);
  }
  if (!surface->Regenerate() || !gEntList) {
    // A failed build leaves nothing behind: neither the surface nor its line.
    LINK_RemoveLinks(surface.get(), false, false);
    // The surface goes before the line it was built on.
    surface.reset();
    DestroyRhoLine(rho);
    return nullptr;
  }
  // Ownership passes from the smart pointer to the entity list.
  ASurfClass* made = surface.release();
  gEntList->Append(made);
  made->Draw(1);
  // Surface and rho line are recorded in one group, so a single undo removes both and no stray
  // line remains.
  if (gUndo) gUndo->BeginGroup(LanguageText(kPolySurfaceToolUndoText).c_str(), 1);
  made->UndoAction(UNDO_REMOVE, 0);
  if (rho) rho->UndoAction(UNDO_REMOVE, 0);
  if (gUndo) gUndo->CloseGroup();
  return made;
}

void RunMaker(const Maker& maker) {
  // The hook lasts for this maker's run; rows without one clear it, and it is cleared again once
  // the passes end.
  if (globals) globals->SetControlKeyHook(maker.ctrlHook ? AskDefaultSurfaceSize : nullptr);
  RunSurfacePasses([&] {
    const Picked picked = PickInputs(maker);
    // The tool may have been changed during the picks; in that case even a complete set is not
    // built.
    ASurfClass* made = ToolChanged == 0 && maker.accepted(picked) ? Build(maker, picked) : nullptr;
    // For types 16 and 17 the pass is closed as if nothing had been made, although the surface
    // stays in the list.
    EndSurfacePass(maker.type == 16 || maker.type == 17 ? nullptr : made);
  });
  if (globals) globals->SetControlKeyHook(nullptr);
}

void ShowMakerField() {
  StatusLine* line = GetStatusLine();
  if (!line) return;
  line->Init();
  line->SetField(kStatusChoiceBox, 0, 1, gPolySurfaceOption, kConicMakerList, LanguageText(kMakerLabel).c_str(), "");
  line->ClearSelection();
  line->Draw();
}

}  // namespace

int PolySurfaceMakerOf(double option) {
  // 3.9 gives 3; values such as 0.5 or 8, and a NaN, fail the range test and give 2. The result is
  // therefore a valid row number for the table.
  const double whole = std::trunc(option);
  return whole >= 1 && whole <= 7 ? static_cast<int>(whole) : 2;
}

void PolySurfaceTool() {
  if (gSelect) gSelect->DeselectAll(1);
  for (;;) {
    ShowMakerField();
    RunMaker(kMakers[PolySurfaceMakerOf(gPolySurfaceOption) - 1]);
    if (StatusLine* line = GetStatusLine()) {
      double value = gPolySurfaceOption;
      line->GetField(0, &value, nullptr);
      gPolySurfaceOption = value;
    }
    // A changed field is the one reason to go round again with the newly read option; any other
    // result ends the tool.
    if (AbortRequested() != kStatusFieldChanged) break;
  }
  if (StatusLine* line = GetStatusLine()) line->Clear();
}

EntData* MakeRhoLawLine(EntData* curve, double rho) {
  Pt3D start, tangent;
  double x0 = 0, x1 = 10;
  if (curve && CurveClass::Evaluate(curve, 0, 2, &start, &tangent)) {
    const double length = std::sqrt(tangent.x * tangent.x + tangent.y * tangent.y + tangent.z * tangent.z);
    // The direction is compared after dividing by its length, and a zero length is ruled out
    // first. A tangent of (2, 0, 0) gives 1 and passes; (1, 0.1, 0) gives about 0.995 and keeps
    // the span from 0 to 10, as does a null curve.
    if (length > 0 && std::fabs(tangent.x / length) > kAlongX && curve->GetNumDefPoints() >= 2) {
      Pt3D a, b;
      // The span comes from the first two definition points: with x at 3 and 8, the line runs from
      // 3 to 8. Further points are not looked at.
      curve->GetPts(&a, 0);
      curve->GetPts(&b, 1);
      x0 = a.x;
      x1 = b.x;
    }
  }
  return LevelLine(x0, x1, rho);
}
