/*
 * Changes kernel surfaces by making a new one and putting it in the old one's place: rebuilt from
 * its edges, untrimmed, raised in degree, or given knots evenly or at a point. Each operation ends
 * in ReplaceSurfaceBy, and the source is left alone until the new surface is ready, so a failure
 * keeps it. The tools pick surfaces in repeated passes and hold an undo group open around the
 * operation, because a replacement records more than one step. The knot tool chooses between its
 * two ways from the status line and starts over when that field changes.
 */
#include "cad_entities/surfaces/tools/SurfaceReplaceTools.h"

#include <cmath>
#include <string>

#include "acis/AcisPicks.h"
#include "acis/SurfaceOps.h"
#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/NetworkRebuild.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SplineFaces.h"
#include "cad_entities/surfaces/SurfaceNurbs.h"
#include "cad_entities/surfaces/nurbs/NurbSurfEntity.h"
#include "cad_entities/surfaces/tools/SurfaceFeatureFrame.h"
#include "cad_entities/surfaces/tools/SurfaceKnotCount.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoAction.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kRebuildPrompt = 4010, kRebuildUndo = 4011, kUntrimPrompt = 2509, kUntrimUndo = 2512,
                        kElevatePrompt = 2511, kElevateUndo = 2510, kSurfaceReplaceToolsTrimmedText = 3388, kSurfaceReplaceToolsTrimmedTitle = 3389,
                        kDegreeText = 2187, kDegreeTitle = 2186, kKnotPrompt = 2513, kKnotPointPrompt = 2514,
                        kKnotUndo = 3387, kKnotWayLabel = 4956, kIntervalsLabel = 4808;
constexpr std::uint8_t kKnotWayList = 61;
constexpr std::uint8_t kIntegerField = 2;
// How near, in parameter units, a value may come to the first or last knot before it counts as
// lying on it.
constexpr double kOnBoundary = 1e-6;

namespace KnotWay {
constexpr std::int16_t kUniform = 1;
constexpr std::int16_t kAtPoint = 2;
}  // namespace KnotWay

void SurfaceReplaceToolsTell(std::uint32_t text, std::uint32_t title) {
  ShowMessageBox(kMessageBoxInformation, LanguageText(text).c_str(), LanguageText(title).c_str());
}

// Holds an undo group open for the length of a scope, so an early return still closes it. It
// cannot be copied, since each copy would close the group once more. Without an undo manager it
// does nothing.
class UndoGroup {
 public:
  explicit UndoGroup(std::uint32_t text) {
    if (gUndo) gUndo->BeginGroup(LanguageText(text).c_str(), 1);
  }
  ~UndoGroup() {
    if (gUndo) gUndo->CloseGroup();
  }
  UndoGroup(const UndoGroup&) = delete;
  UndoGroup& operator=(const UndoGroup&) = delete;
};

// A pick of a kernel surface; one at most when asked.
SelectRequest SurfacePick(bool one) {
  SelectRequest request = FeatureRequest({EntKind::kKernelSurface}, {}, kPickWholeBodies, 1);
  if (one) request.MaxCount = 1;
  return request;
}

EntData* FirstPicked() {
  const std::vector<PickRecord> picked = SelectedRecords();
  return picked.empty() ? nullptr : picked.front().Entity;
}

bool IsTrimmed(EntData* surface) { return IsSurfaceTrimmed(surface, nullptr) != 0; }

// The entity an operation made, owned; null unless it answered 1.
template <typename Operation>
std::unique_ptr<EntData> Made(Operation operation) {
  EntData* made = nullptr;
  const short status = operation(&made);
  // Ownership is taken before the status is tested, so an entity left behind by an operation that
  // did not answer 1 is deleted, not leaked.
  std::unique_ptr<EntData> owned(made);
  if (status != 1) owned.reset();
  return owned;
}

// The passes of a tool that picks one surface and works on it.
void RunSinglePicks(std::uint32_t prompt, bool one, void (*work)(EntData* surface)) {
  const SelectRequest request = SurfacePick(one);
  RunSurfacePasses([&] {
    if (PickSurfaceInputs(request, prompt))
      if (EntData* surface = FirstPicked()) work(surface);
    // Done whether or not a surface was worked on, so the next pass does not start with this pick
    // still selected.
    DeselectAllEntities();
  });
}

}  // namespace

bool ReplaceSurfaceBy(EntData* surface, std::unique_ptr<EntData> made) {
  // The cast gives null for an empty pointer and for an entity of another class, and both end in
  // false below.
  auto* replacement = dynamic_cast<ASurfClass*>(made.get());
  if (!surface || !replacement || !gEntList) return false;
  replacement->Header.SetSubType(ASURF_BODY);
  // Regenerating comes first, so a surface that cannot be built is never listed. If either step
  // fails, made still owns the new surface and deletes it, and the old one has not been touched.
  if (!replacement->Regenerate() || !gEntList->Append(replacement)) return false;
  made.release();
  surface->Draw(4);
  // The old surface's data and render properties are copied before the first draw, so the new one
  // appears with them at once.
  CopyEntityData(surface, replacement);
  CopyRenderProps(surface, replacement, 0);
  replacement->Draw(1);
  // The new surface and the deletion of the old one are recorded separately. The caller should
  // have a group open so that one undo reverses both.
  replacement->UndoAction(UNDO_REMOVE, 0);
  if (gUndo)
    gUndo->RecordFlag(surface, UndoFlag::kDelete);
  else
    surface->Header.SetDeleted(1);
  return true;
}

bool RebuildSurface(EntData* surface) {
  auto* source = dynamic_cast<ASurfClass*>(surface);
  if (!source) return false;
  std::unique_ptr<ASurfClass> rebuilt = NetworkSurfaceFromEdges(source);
  return rebuilt && ReplaceSurfaceBy(surface, std::move(rebuilt));
}

bool UntrimSurface(EntData* surface) {
  NurbSurfData data;
  // The surface is turned into NURBS data and a fresh entity is made from that, which is how the
  // trimming is left behind.
  if (!surface || SurfaceEntityToNurbData(surface, &data, nullptr) != 1) return false;
  auto whole = std::make_unique<ASurfClass>();
  if (NurbDataToSurfaceEntity(&data, whole.get()) != 1) return false;
  return ReplaceSurfaceBy(surface, std::move(whole));
}

short ElevateSurfaceDegree(EntData* surface) {
  short status = 0;
  // Made tells only whether the status was 1, so the lambda also keeps the number itself. The tool
  // needs to tell -1, which brings up the degree message, from other failures, which answer 0.
  std::unique_ptr<EntData> elevated = Made([&](EntData** out) { return status = NURB_ElevateSurfaceEntity(surface, out); });
  if (status == -1) return -1;
  return elevated && ReplaceSurfaceBy(surface, std::move(elevated)) ? 1 : 0;
}

bool AddUniformKnots(EntData* surface, int intervals) {
  // A trimmed surface is refused here without a message, so a caller that wants to tell the user
  // must test for it first.
  if (!surface || IsTrimmed(surface)) return false;
  std::unique_ptr<EntData> refined =
      Made([&](EntData** out) { return NURB_AddUniformKnotsToSurfaceEntity(surface, intervals, out); });
  return refined && ReplaceSurfaceBy(surface, std::move(refined));
}

bool InsertKnotAtPoint(EntData* surface, const Pt3D& point) {
  if (!surface || IsTrimmed(surface)) return false;
  Pt3D nearest;
  double u = 0, v = 0;
  int face = -1;
  // The point need not lie on the surface: its nearest point there supplies the u and v at which
  // knots are added.
  if (ClosestPointOnEntityFaces(surface, point, &nearest, &u, &v, &face) != 1) return false;
  NurbSurfData data;
  // The knot lists must not be empty, because the test below reads their first and last elements.
  if (SurfaceEntityToNurbData(surface, &data, nullptr) != 1 || data.knotsU.empty() || data.knotsV.empty())
    return false;
  // With knots from 0 to 1, 0.5 is inside, while 0 and 0.9999999 count as on the boundary. Only
  // nearness to the ends is tested, so t is expected to lie within the knots' range.
  const auto inside = [](double t, const std::vector<double>& knots) {
    return std::fabs(t - knots.front()) >= kOnBoundary && std::fabs(t - knots.back()) >= kOnBoundary;
  };
  const bool uInside = inside(u, data.knotsU), vInside = inside(v, data.knotsV);
  const auto insert = [](EntData* from, int direction, double t) {
    return Made([&](EntData** out) { return NURB_AddKnotToSurfaceEntity(from, direction, t, out); });
  };
  std::unique_ptr<EntData> refined;
  if (uInside && vInside) {
    // The v knot goes into the result of the u insertion, not into the original, so one surface
    // ends up with both. The surface in between is freed after this statement, and if either step
    // fails refined stays null and nothing is replaced.
    if (std::unique_ptr<EntData> first = insert(surface, 0, u)) refined = insert(first.get(), 1, v);
  } else if (uInside) {
    refined = insert(surface, 0, u);
  } else {
    refined = insert(surface, 1, v);
  }
  return refined && ReplaceSurfaceBy(surface, std::move(refined));
}

void RebuildSurfaceTool() {
  const SelectRequest request = SurfacePick(true);
  RunSurfacePasses([&] {
    if (PickSurfaceInputs(request, kRebuildPrompt)) {
      // Opened after the pick, so a pick that is given up leaves no empty group behind.
      const UndoGroup group(kRebuildUndo);
      for (const PickRecord& r : SelectedRecords())
        if (r.Entity) RebuildSurface(r.Entity);
    }
    DeselectAllEntities();
  });
  DataEntryBar_SetHandler(nullptr, 1);
}

void UntrimSurfaceTool() {
  RunSinglePicks(kUntrimPrompt, true, [](EntData* surface) {
    const UndoGroup group(kUntrimUndo);
    UntrimSurface(surface);
  });
  DataEntryBar_SetHandler(nullptr, 1);
}

void ElevateSurfaceTool() {
  RunSinglePicks(kElevatePrompt, true, [](EntData* surface) {
    // Tested before the undo group is opened, so a refused surface shows its message and adds
    // nothing to the undo history.
    if (IsTrimmed(surface)) {
      SurfaceReplaceToolsTell(kSurfaceReplaceToolsTrimmedText, kSurfaceReplaceToolsTrimmedTitle);
      return;
    }
    short status = 0;
    {
      // The inner block ends the group before the message box below can open, so the group is not
      // held open while the user reads it.
      const UndoGroup group(kElevateUndo);
      status = ElevateSurfaceDegree(surface);
    }
    if (status == -1) SurfaceReplaceToolsTell(kDegreeText, kDegreeTitle);
  });
  DataEntryBar_SetHandler(nullptr, 1);
}

void AddUniformKnotsTool() {
  // Shows the count as it stands now. The work below reads gUniformKnotCount again for each pick,
  // so a count changed in between is the one used.
  ShowFeatureFields({{kIntervalsLabel, static_cast<double>(gUniformKnotCount), kIntegerField}});
  DataEntryBar_SetHandler(UniformKnotCountHandler, 1);
  RunSinglePicks(kKnotPrompt, false, [](EntData* surface) {
    const UndoGroup group(kKnotUndo);
    AddUniformKnots(surface, gUniformKnotCount);
  });
  DataEntryBar_SetHandler(nullptr, 1);
}

void AddKnotAtPointTool() {
  RunSinglePicks(kKnotPrompt, true, [](EntData* surface) {
    Pt3D point;
    // A trimmed surface is passed over before the user is asked for a point, and a point not given
    // leaves before the undo group is opened.
    if (IsTrimmed(surface) || !ReadSurfacePoint(kKnotPointPrompt, &point)) return;
    const UndoGroup group(kKnotUndo);
    InsertKnotAtPoint(surface, point);
  });
  DataEntryBar_SetHandler(nullptr, 1);
}

void AddKnotSurfaceTool() {
  StatusLine* line = gStatusLine;
  if (line) {
    line->Init();
    line->SetField(kStatusChoiceBox, 0, 1, gKnotOption, kKnotWayList, LanguageText(kKnotWayLabel).c_str(), "");
    line->ClearSelection();
    line->Draw();
  }
  for (;;) {
    if (line) {
      line->Draw();
      // Starts from the present option, so it is kept when the field gives no value.
      double value = gKnotOption;
      line->GetField(0, &value, nullptr);
      // The limit of 100 keeps the value well inside 16 bits before the cast, which drops any
      // fraction: 2.7 becomes 2, the way at a point. A value outside the limit leaves the option
      // unchanged.
      if (std::isfinite(value) && std::fabs(value) < 100) gKnotOption = static_cast<std::int16_t>(value);
    }
    // The chosen tool runs its own passes and returns when they end. An option that is neither way
    // picks nothing and waits for a change.
    if (gKnotOption == KnotWay::kUniform)
      AddUniformKnotsTool();
    else if (gKnotOption == KnotWay::kAtPoint)
      AddKnotAtPointTool();
    else
      WaitForToolChange();
    // A new way chosen in the status line ends only the way's run.
    if (AbortRequested() != kStatusFieldChanged) break;
  }
  if (line) line->Clear();
}
