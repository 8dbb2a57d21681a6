#include "cad_entities/solids/tools/SweepTool.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <new>
#include <string>

#include "acis/ProfileBodies.h"
#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "base/MessageBoxDlg.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/CurveChain.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidSweepRange.h"
#include "cad_entities/solids/tools/ProfilePick.h"
#include "cad_entities/solids/tools/ProfileToolSizes.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PointTracking.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint8_t kStyleChoices = 60, kExtentChoices = 63;
constexpr std::uint32_t kOptionHelp = 1044;
constexpr std::uint32_t kSweepToolProfilePrompt = 1024, kPointPrompt = 1025, kPathPrompt = 1026;
constexpr std::uint32_t kStopPrompt = 4746, kRangePrompt = 4917;
constexpr std::uint32_t kNoProfileText = 1027, kNoProfileTitle = 1028;
constexpr std::uint32_t kSweepToolCreateUndo = 1029, kSweepToolModifyUndo = 1022;
constexpr std::uint32_t kTwistLabel = 1023, kSweepToolDraftLabel = 1030;
constexpr std::int16_t kPointStyle = 0;
constexpr std::int16_t kUpToBody = 2, kBetweenPoints = 3, kRigidOption = 3;
constexpr std::uint8_t kSweepToolMarkerPenValue = 12;
constexpr double kSweepToolChainTolerance = 0.0001;

bool SweepToolStopped() { return ToolChanged != 0 || QuitRequested != 0; }

void SweepToolPrompt(std::uint32_t text) {
  const std::string shown = LanguageText(text);
  ShowStatusMessage(1, 0, shown.c_str());
}

void SweepToolDeselectAll() {
  if (gSelect) gSelect->DeselectAll(1);
}

void SweepToolShowAngles(double twist, double draft) {
  static constexpr std::uint8_t kKinds[2] = {4, 4};
  const std::string texts[2] = {LanguageText(kTwistLabel), LanguageText(kSweepToolDraftLabel)};
  const char* labels[2] = {texts[0].c_str(), texts[1].c_str()};
  const double values[2] = {twist, draft};
  DataEntryBar_SetFields(2, labels, values, kKinds);
}

// Points read from the user; false when input ended without all of them.
bool SweepToolReadPoints(Pt3D* out, int wanted) {
  std::array<Pt3D, 2> points{};
  int count = wanted;
  short button = 0;
  ToolTracking(&count, points, 1, &button, 0, nullptr);
  if (count < wanted) return false;
  for (int i = 0; i < wanted; ++i) out[i] = points[static_cast<std::size_t>(i)];
  return true;
}

// The remembered option, or the key's default when it lies outside 1 to 3.
std::uint8_t Option(std::uint8_t value) { return value >= 1 && value <= 3 ? value : 1; }

std::uint8_t FieldOption(StatusLine* line, std::uint8_t index, std::uint8_t fallback) {
  double value = fallback;
  line->GetField(index, &value, nullptr);
  const double whole = std::isfinite(value) ? std::trunc(value) : 0;
  return whole >= 1 && whole <= 3 ? static_cast<std::uint8_t>(whole) : fallback;
}

// Restores the pick locks the path pick changed, whatever way it ends.
class PickLockScope {
 public:
  explicit PickLockScope(const std::vector<EntData*>& entities) : entities_(entities) {
    for (EntData* e : entities_) was_.push_back(e ? e->Header.Locked : 0);
    SetPickLock(entities_, 1);
  }
  ~PickLockScope() {
    for (std::size_t i = 0; i < entities_.size(); ++i)
      if (entities_[i]) entities_[i]->Header.Locked = was_[i];
  }
  PickLockScope(const PickLockScope&) = delete;
  PickLockScope& operator=(const PickLockScope&) = delete;

 private:
  const std::vector<EntData*>& entities_;
  std::vector<std::uint8_t> was_;
};

// Takes a sweep that could not be made out of the model again: its links,
// its marker and the profile made for it.
void Abandon(SolidClass* solid, bool listed, EntData* marker, EntData* profile) {
  DiscardProfile(profile);
  if (marker) {
    LINK_RemoveLinks(marker, false, false);
    marker->Header.SetDeleted(2);
  }
  LINK_RemoveLinks(solid, false, false);
  solid->Header.SetDeleted(2);
  if (!listed) delete solid;
}

// Path curves picked in any order (a window takes them as they lie in the
// list) are linked end to end, from the end nearest the profile, so that the
// path joins into one run starting at the profile. Paths holding anything
// but curves, or curves that do not chain, keep the order picked.
void OrderPath(std::vector<EntData*>& path, const std::vector<EntData*>& profileSources) {
  if (path.size() < 2) return;
  zolList picked, chain;
  for (EntData* e : path) {
    if (!CurveClass::IsCurve(e)) return;
    picked.Add(e);
  }
  CurveChain::Sort(&picked, &chain, kSweepToolChainTolerance, 1);
  if (chain.Count() != static_cast<int>(path.size())) return;
  std::vector<EntData*> ordered;
  for (int i = 0; i < chain.Count(); ++i) ordered.push_back(static_cast<EntData*>(chain.Get(i)));
  // The profile's reference: the start of its first curve.
  Pt3D reference, end;
  bool placed = false;
  for (EntData* source : profileSources)
    if (source && CurveEnds(source, &reference, &end)) {
      placed = true;
      break;
    }
  const auto distance = [&](EntData* curve) {
    Pt3D a, b;
    if (!CurveEnds(curve, &a, &b)) return 1e300;
    return std::min((a - reference).Length(), (b - reference).Length());
  };
  if (placed && distance(ordered.back()) < distance(ordered.front())) std::reverse(ordered.begin(), ordered.end());
  path = ordered;
}

struct PassInput {
  EntData* profile = nullptr;
  std::int32_t faceId = 0;
  Pt3D origin;
  Pt3D range[2];
  std::vector<EntData*> path;
};

SolidClass* MakeSweep(PassInput& in, std::int16_t style, std::int16_t extent) {
  auto* solid = new (std::nothrow) SolidClass();
  if (!solid) {
    DiscardProfile(in.profile);
    return nullptr;
  }
  solid->Header.SetSubType(kSweepSubtype);
  solid->data.auxIndex = in.faceId;
  LINK_AddLink(in.profile, solid, LINK_SOLID_SWEEP_PATH, 0, 1);
  for (EntData* entity : in.path) LINK_AddLink(entity, solid, LINK_SOLID_SWEEP_PATH, 0, 1);
  if (extent == kBetweenPoints) {
    solid->AssignPoints(in.range, 2);
    SetSweepPathRange(solid, SweepPathCurves(solid));
  }
  EntData* stop = extent == kUpToBody ? PickSweepStop() : nullptr;
  if (stop) LINK_AddLink(stop, solid, LINK_SOLID_SWEEP_PATH, 0, 1);
  EntData* marker = nullptr;
  if (!SweepToolStopped() && style == kPointStyle) marker = AddSweepOriginMarker(solid, in.origin);
  solid->data.params[0] = gSweepTwist;
  solid->data.params[1] = gSweepDraft;
  solid->data.S1 = style;
  // Without a body to reach the sweep runs along the whole path; its
  // rebuild would otherwise look for the body and fail.
  solid->data.S2 = extent == kUpToBody && !stop ? 1 : extent;
  const bool listed = gEntList && gEntList->Append(solid);
  if (!listed || SweepToolStopped() || !solid->Regenerate()) {
    Abandon(solid, listed, marker, in.profile);
    return nullptr;
  }
  if (gUndo) gUndo->BeginGroup(LanguageText(kSweepToolCreateUndo).c_str(), 1);
  // The marker and the profile surfaces record nothing of their own.
  if (marker && gUndoRecorder) gUndoRecorder->RecordCreate(marker, 0);
  if (!in.profile->Header.IsType(EntKind::kText) && !in.profile->Header.IsType(EntKind::kSolid) && gUndoRecorder)
    gUndoRecorder->RecordCreate(in.profile, 0);
  solid->UndoAction(3, 0);
  if (gUndo) gUndo->CloseGroup();
  solid->Draw(1);
  gSweepTwist = solid->data.params[0];
  gSweepDraft = solid->data.params[1];
  SweepToolShowAngles(gSweepTwist, gSweepDraft);
  return solid;
}

// One repetition of a pass: a profile, its path and bound, one sweep.
void SweepOnce(std::int16_t style, std::int16_t extent, SolidClass*& last) {
  PassInput in;
  SelectRequest request;
  SweepToolPrompt(kSweepToolProfilePrompt);
  if (PickProfile(&request, &in.profile, &in.faceId, 1, 0)) {
    std::vector<EntData*> sources;
    LinkProfileSources(in.profile, &sources);
    if (!in.profile) {
      if (!SweepToolStopped())
        ShowMessageBox(kMessageBoxInformation, LanguageText(kNoProfileText).c_str(),
                       LanguageText(kNoProfileTitle).c_str());
    } else {
      if (style == kPointStyle) {
        SweepToolPrompt(kPointPrompt);
        SweepToolReadPoints(&in.origin, 1);
      }
      if (!SweepToolStopped() && gSelect) {
        SweepToolPrompt(kPathPrompt);
        SelectRequest pathRequest = gSelect->Mask;
        SetPickFilter(pathRequest.KindFilter, kFilterCurves, kFilterOnly);
        {
          // The profile's own curves cannot be taken again as its path.
          PickLockScope lock(sources);
          gSelect->SelectEntities(pathRequest, 1, 0);
        }
        for (const PickRecord& record : gSelect->SelList())
          if (record.Entity) in.path.push_back(record.Entity);
        OrderPath(in.path, sources);
      }
      if (!SweepToolStopped() && extent == kBetweenPoints) {
        SweepToolPrompt(kRangePrompt);
        SweepToolReadPoints(in.range, 2);
      }
      if (SweepToolStopped() || in.path.empty()) {
        // A profile made for a sweep that is not made goes with it.
        DiscardProfile(in.profile);
      } else {
        last = MakeSweep(in, style, extent);
      }
    }
  }
  SweepToolDeselectAll();
}

SolidClass* SweepTarget() {
  auto* solid = dynamic_cast<SolidClass*>(DataEntryBar_GetEntity(1));
  return solid && !solid->Header.Deleted && solid->Header.SubType == kSweepSubtype ? solid : nullptr;
}

}  // namespace

std::int16_t SweepStoredStyle(std::int16_t styleOption) {
  switch (styleOption) {
    case 2: return 0;
    case 3: return 2;
    default: return 1;
  }
}

void SetPickLock(const std::vector<EntData*>& entities, std::uint8_t value) {
  for (EntData* e : entities)
    if (e) e->Header.Locked = value;
}

EntData* PickSweepStop() {
  if (!gSelect) return nullptr;
  SelectRequest request = gSelect->Mask;
  SetPickFilter(request.KindFilter, EntKind::kSolid, kFilterOnly);
  SetPickFilter(request.KindFilter, EntKind::kKernelSurface, kFilterAllow);
  SweepToolPrompt(kStopPrompt);
  if (!gSelect->SelectEntities(request, 1, 0) || gSelect->Count() == 0) return nullptr;
  return gSelect->SelList().front().Entity;
}

EntData* AddSweepOriginMarker(EntData* target, const Pt3D& point) {
  if (!target || !gEntList) return nullptr;
  PointClass* marker = PointClass::ConstructAt(point);
  if (!marker) return nullptr;
  if (!gEntList->Append(marker)) {
    delete marker;
    return nullptr;
  }
  marker->Regenerate();
  marker->Header.Member = 1;
  marker->Header.Pen.SetValue2(kSweepToolMarkerPenValue);
  LINK_AddLink(marker, target, LINK_ORIGIN_MARKER, 0, 1);
  return marker;
}

void RunSweepChoices(std::uint8_t& style, std::uint8_t& extent,
                     const std::function<void(std::int16_t style, std::int16_t extent)>& run) {
  style = Option(style);
  extent = Option(extent);
  StatusLine* line = GetStatusLine();
  if (line) {
    line->Init();
    const std::string help = LanguageText(kOptionHelp);
    line->SetField(kStatusChoiceBox, 0, 1, style, kStyleChoices, "", help.c_str());
    line->SetField(kStatusChoiceBox, 1, 1, extent, kExtentChoices, "", help.c_str());
    line->ClearSelection();
    line->Draw();
  }
  while (!SweepToolStopped()) {
    if (line) {
      line->Draw();
      style = FieldOption(line, 0, style);
      extent = FieldOption(line, 1, extent);
    }
    if (style == kRigidOption && extent == kBetweenPoints) {
      // A rigid sweep cannot stop between points: back to the whole path.
      extent = 1;
      if (line) line->SetFieldValues(1, 1.0, nullptr);
      continue;
    }
    run(style, extent);
    StatusLine::PollFieldChange();
  }
  if (line) line->Clear();
}

void SweepTool() { RunSweepChoices(LastStyleSelect, LastTermSelect, SweepTool_Run); }

void SweepTool_Run(std::int16_t styleOption, std::int16_t extent) {
  if (extent < 1 || extent > 3) return;
  const std::int16_t style = SweepStoredStyle(styleOption);
  SweepToolShowAngles(gSweepTwist, gSweepDraft);
  DataEntryBar_SetHandler(SweepTool_OnValues, 1);
  SolidClass* last = nullptr;
  while (!SweepToolStopped()) {
    if (last && !last->Header.Deleted) DataEntryBar_Update(last);
    SweepOnce(style, extent, last);
  }
  DataEntryBar_SetHandler(nullptr, 1);
}

void SweepTool_OnValues(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t, std::int16_t pending) {
  double values[2] = {0.0, 0.0};
  for (int i = 0; i < 2; ++i)
    if (!ParseBarNumber(texts[i], kDataEntryTextSize, &values[i])) values[i] = 0.0;
  gSweepTwist = std::fabs(values[0]);
  gSweepDraft = values[1];
  if (pending) return;
  SolidClass* target = SweepTarget();
  if (!target) return;
  target->Draw(4);
  if (gUndo) gUndo->BeginGroup(LanguageText(kSweepToolModifyUndo).c_str(), 1);
  target->UndoAction(6, 0);
  if (gUndo) gUndo->CloseGroup();
  target->data.params[0] = gSweepTwist;
  target->data.params[1] = gSweepDraft;
  if (!target->Regenerate()) {
    DoUndoCommand(1);
    return;
  }
  target->Draw(1);
  static constexpr std::uint8_t kAngleKinds[2] = {4, 4};
  const std::string labels[2] = {LanguageText(kTwistLabel), LanguageText(kSweepToolDraftLabel)};
  const char* shown[2] = {labels[0].c_str(), labels[1].c_str()};
  DataEntryBar_SetFields(2, shown, values, kinds ? kinds : kAngleKinds);
}
