/*
 * Supplies the pick requests, bar fields, commit and re-edit steps from which the local face tools
 * are put together. A tool asks for faces, fills a feature and passes it to CommitLocalFeature,
 * which rebuilds it and, on success, has RecordLocalFeature write the undo group. Later values go
 * through ReeditLocalFeature, which saves the state, lets a callback write, rebuilds, and takes
 * the change back on failure. The remembered values are globals that outlive a single tool run.
 */
#include "cad_entities/solids/tools/FaceOptsFrame.h"

#include <array>
#include <new>
#include <string>

#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

double gDraftAngle = -2.0;
double gPartingAngle2 = -2.0;
double gOffsetDistance = 0.25;
double gDeformHeight = 500.0;
double gStretchDistance = 1.0;
Pt3D gMoveDelta{0, 0, 0};
std::uint8_t gMoveDeltaPending = 0;

namespace {

constexpr std::int16_t kMostFaces = 1000;
constexpr std::uint8_t kFaceOptsFrameDroppedByTool = 2;
constexpr std::int16_t kFaceOptsFrameUndoWithoutRedo = 1;

// Takes the value by reference because the default is written back to it: a LastMoveSelect of 7
// lies outside 1 to 3, so 2 is stored and returned.
template <typename T>
T InRange(T& value, T low, T high, T byDefault) {
  if (value < low || value > high) value = byDefault;
  return value;
}

// What a re-edit may change, for a direct restore when no undo group could
// hold it.
struct EditedFeature {
  std::array<double, 10> params{};
  std::vector<SolidFeature> records;
  std::int16_t S1 = 0, S2 = 0, S3 = 0, S4 = 0;
  Pt3D pull;
  std::int32_t faceId = -1, targetId = -1;
  std::vector<Pt3D> points;

  explicit EditedFeature(const SolidClass& f)
      : params(f.data.params), records(f.data.features), S1(f.data.S1), S2(f.data.S2), S3(f.data.S3),
        S4(f.data.S4), pull(f.data.xDir), faceId(f.data.auxId1), targetId(f.data.auxId2) {
    // The points are copied rather than the pointer kept, since the edit may replace the feature's
    // own array.
    if (f.Pts && f.NumDefPts > 0) points.assign(f.Pts, f.Pts + f.NumDefPts);
  }
  void RestoreTo(SolidClass& f) const {
    f.data.params = params;
    f.data.features = records;
    f.data.S1 = S1, f.data.S2 = S2, f.data.S3 = S3, f.data.S4 = S4;
    f.data.xDir = pull;
    f.data.auxId1 = faceId, f.data.auxId2 = targetId;
    // A feature that had no points when saved keeps whatever it has now; AssignPoints is not
    // called with an empty list.
    if (!points.empty()) f.AssignPoints(points.data(), static_cast<int>(points.size()));
  }
};

// Gives -1 when there is no undo manager or no command on top, the same value ReeditLocalFeature
// uses for "no group of its own".
std::int32_t TopGroupNumber() { return gUndo && gUndo->TopUndoCmd() ? gUndo->TopUndoCmd()->Number() : -1; }

}  // namespace

std::uint8_t MoveSelectChoice() { return InRange<std::uint8_t>(LastMoveSelect, 1, 3, 2); }
std::uint8_t DeformSelectChoice() { return InRange<std::uint8_t>(LastDeformSelect, 0, 2, 1); }
std::int16_t StretchSelectChoice() { return InRange<std::int16_t>(LastStretchSelected, 1, 2, 2); }

SelectRequest LocalFaceRequest(std::uint32_t subItems, std::int16_t pickCount, std::int16_t maxCount) {
  // Without a selection the request starts from defaults, so a caller gets a usable value but
  // still has to check gSelect before picking.
  SelectRequest request = gSelect ? gSelect->Mask : SelectRequest{};
  SetPickFilter(request.KindFilter, EntKind::kSolid, kFilterOnly);
  request.PickFlags = subItems;
  request.RequiredCount = pickCount;
  request.MaxCount = maxCount;
  return request;
}

SelectRequest FaceListRequest() { return LocalFaceRequest(kPickFaces, 1, kMostFaces); }

bool FaceOptsPicksReady() {
  const PickLoopHooks hooks = GetPickLoopHooks();
  if (gSelect && hooks.nextEvent && hooks.dragRect) return true;
  WaitForToolChange();
  return false;
}

void ShowFaceOptsPrompt(std::uint32_t text) { ShowStatusText(1, static_cast<int>(text)); }

void ReadFaceOptsValue(std::string_view text, double& value) { ReadToolValue(text, value); }

void ShowFaceOptsFields(std::initializer_list<FaceOptsField> fields, DataEntryBarHandler handler) {
  if (!DataEntryBarExists()) return;
  std::vector<std::string> texts;
  std::vector<const char*> labels;
  std::vector<double> values;
  std::vector<std::uint8_t> kinds;
  for (const FaceOptsField& field : fields) {
    texts.push_back(LanguageText(field.label));
    values.push_back(field.value);
    kinds.push_back(field.kind);
  }
  // The pointers are taken in a second loop, once texts has stopped growing. Growth moves the
  // strings, and a pointer taken earlier could then dangle.
  for (const std::string& text : texts) labels.push_back(text.c_str());
  DataEntryBar_SetFields(static_cast<int>(fields.size()), labels.data(), values.data(), kinds.data());
  if (handler) DataEntryBar_SetHandler(handler, 1);
}

void RecordFaceValues(SolidClass& feature, const std::vector<std::int32_t>& faces) {
  for (const std::int32_t face : faces) feature.SetTaperParams(face, -1, feature.FeatureValue());
}

void RewriteFaceValues(SolidClass& feature, double value) {
  feature.FeatureValue() = value;
  // The ids are gathered first, so data.features is not being walked while SetTaperParams writes
  // the records.
  std::vector<std::int32_t> faces;
  for (const FaceParamRecord& record : feature.data.features) faces.push_back(record.featureId);
  RecordFaceValues(feature, faces);
}

std::vector<std::int32_t> PickedFacesOf(const EntData* base) {
  std::vector<std::int32_t> faces;
  if (!gSelect || !base) return faces;
  // Has to come before the loop, which reads only the first hit of each record: one record with
  // faces 3 and 7 would otherwise yield 3 alone.
  gSelect->SplitHits();
  for (const PickRecord& record : gSelect->SelList())
    if (record.Entity == base && record.HitCount > 0) faces.push_back(record.FirstHit());
  return faces;
}

bool CommitLocalFeature(EntData* base, LocalFaceFeature* feature, std::uint32_t undoText) {
  if (!base || !feature) return false;
  base->Draw(0);
  if (gEntList) gEntList->Append(feature);
  // A rebuild that reports success but leaves no body counts as a failure too. The feature is
  // already in the list by then, so it is marked deleted and not freed.
  if (!feature->Rebuild() || !feature->data.body) {
    LINK_RemoveLinks(feature, false, false);
    feature->Header.SetDeleted(kFaceOptsFrameDroppedByTool);
    return false;
  }
  RecordLocalFeature(base, feature, undoText);
  return true;
}

void RecordLocalFeature(EntData* base, EntData* feature, std::uint32_t undoText, EntData* alsoCreated) {
  if (!base || !feature) return;
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(undoText).c_str(), 0);
  if (feature->Header.IsType(EntKind::kSolid)) CopyEntityAttributes(base, feature);
  base->UndoAction(5, UndoFlag::kMakeMember);
  feature->UndoAction(3, 0);
  if (alsoCreated) alsoCreated->UndoAction(3, 0);
  // Closes only a group that was opened here; the actions above are issued whether or not one
  // could be.
  if (grouped) gUndo->CloseGroup();
}

SolidClass* BoundLocalFeature(std::uint8_t subtype) {
  auto* feature = dynamic_cast<SolidClass*>(DataEntryBarExists() ? DataEntryBar_GetEntity(1) : nullptr);
  return feature && feature->Header.SubType == subtype ? feature : nullptr;
}

bool ReeditLocalFeature(std::uint8_t subtype, std::uint32_t undoText, const std::function<void(SolidClass&)>& write) {
  SolidClass* feature = BoundLocalFeature(subtype);
  if (!feature) return false;
  // Copied before anything is written, as the fallback for when no undo group can bring the old
  // values back.
  const EditedFeature before(*feature);
  feature->Draw(4);
  std::int32_t ownGroup = -1;
  if (gUndo && gUndo->BeginGroup(LanguageText(undoText).c_str(), 1)) {
    feature->UndoAction(6, 0);
    // The number is noted only if the group was really kept. Otherwise ownGroup stays -1 and a
    // failure is repaired from the copy.
    if (gUndo->CloseGroup()) ownGroup = TopGroupNumber();
  }
  if (write) write(*feature);
  feature->Header.OutOfDate = 1;
  if (feature->Rebuild() && feature->data.body) {
    feature->Draw(1);
    return true;
  }
  // Only the group this edit kept is taken back.
  if (ownGroup != -1 && TopGroupNumber() == ownGroup)
    DoUndoCommand(kFaceOptsFrameUndoWithoutRedo);
  else
    before.RestoreTo(*feature);
  // The failed attempt was made with the new values, so the feature is marked out of date again
  // and rebuilt from the restored ones before it is drawn.
  feature->Header.OutOfDate = 1;
  feature->Rebuild();
  feature->Draw(1);
  return false;
}

void SetFaceOptsField(std::uint32_t label, double value, std::uint8_t kind, DataEntryBarHandler handler) {
  if (!DataEntryBarExists()) return;
  const std::string text = LanguageText(label);
  const char* labels[] = {text.c_str()};
  const double values[] = {value};
  const std::uint8_t kinds[] = {kind};
  DataEntryBar_SetFields(1, labels, values, kinds);
  // Unlike ShowFaceOptsFields, which leaves the bar's handler alone when given null, this passes a
  // null handler on as well.
  DataEntryBar_SetHandler(handler, 1);
}

SelectRequest SolidPickRequest() {
  SelectRequest request = gSelect ? gSelect->Mask : SelectRequest{};
  SetPickFilter(request.KindFilter, EntKind::kSolid, kFilterOnly);
  request.RequiredCount = 1;
  request.MaxCount = 1;
  return request;
}

void RunFaceOptsPasses(short (*pass)()) {
  const PickLoopHooks hooks = GetPickLoopHooks();
  // A null pass is treated like missing pick input: the function waits for a tool change and
  // returns without looping.
  if (!gSelect || !hooks.nextEvent || !hooks.dragRect || !pass) {
    WaitForToolChange();
    return;
  }
  while (ToolChanged == 0) pass();
}
