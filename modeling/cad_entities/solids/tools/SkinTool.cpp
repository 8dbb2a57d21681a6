#include "cad_entities/solids/tools/SkinTool.h"

#include <string>

#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CurveChain.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidSkins.h"
#include "dialogs/zolAdvSkinOptsDlgC.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kSkinToolCreateUndoText = 1176;
constexpr std::uint32_t kTitleText = 1260;
constexpr std::uint32_t kProfilesPrompt = 1261;
constexpr std::uint32_t kProfilesModeText = 1516, kGuidesModeText = 1517;
constexpr std::uint32_t kTooManyText = 3366;
constexpr std::uint32_t kGuidesPrompt = 4034;
constexpr double kProfilesModePicture = 5042, kGuidesModePicture = 5043;
constexpr std::uint8_t kProfilesMode = 0, kGuidesMode = 1;
constexpr double kClosedGap = 0.0001;
constexpr double kDraftOffset = 360;
constexpr std::uint8_t kSkinToolInputLink = 1;
constexpr int kSkinToolCreateAction = 3;
constexpr std::int16_t kClosedSkin = 2;
// Polygons, groups and the curve kinds.
constexpr int kProfileKinds[] = {EntKind::kPolygon, EntKind::kGroup,   EntKind::kLine,        EntKind::kCircle,
                                 EntKind::kConic,   EntKind::kSpline,  EntKind::kEllipse,     EntKind::kKernelCurve,
                                 EntKind::kBSpline};

// The dialog's record holds the angles as they are, fractions and all: cut
// to whole degrees they would change at every OK, even with the draft angles
// off. Mode 1 has no closed box and leaves the closed flag as it was.
bool DialogEditor(SkinToolOptions& options, int mode) {
  AdvSkinOptions record{options.arcLength,        options.noTwist, options.align,    options.simplify,
                        options.normalToProfiles, options.closed,  options.anglesOn, options.angle1,
                        options.angle2};
  if (!RunAdvSkinOptionsDialog(record, mode)) return false;
  options.arcLength = record.arcLength;
  options.noTwist = record.noTwist;
  options.align = record.align;
  options.simplify = record.simplify;
  options.normalToProfiles = record.normalToProfiles;
  if (mode == 0) options.closed = record.closed;
  options.anglesOn = record.draftAngles;
  options.angle1 = record.startAngle;
  options.angle2 = record.endAngle;
  return true;
}
SkinOptionsEditor gEditor = DialogEditor;

bool IsCurve(EntData* e) { return e && CurveClass::IsCurve(e); }

bool Near(const Pt3D& a, const Pt3D& b) { return Pt3DDistance(a, b) < kClosedGap; }

// The run of open curves from profiles[first] on that join end to end,
// in pick order, ending where it closes or at the first that does not join.
std::vector<EntData*> ChainFrom(const std::vector<EntData*>& profiles, std::size_t first) {
  std::vector<EntData*> chain{profiles[first]};
  Pt3D start, end;
  if (!CurveEnds(profiles[first], &start, &end)) return chain;
  for (std::size_t i = first + 1; i < profiles.size() && !Near(start, end); ++i) {
    EntData* next = profiles[i];
    Pt3D a, b;
    if (!IsCurve(next) || IsSkinSection(next) || !CurveEnds(next, &a, &b)) break;
    if (Near(a, end))
      end = b;
    else if (Near(b, end))
      end = a;
    else if (Near(a, start))
      start = b;
    else if (Near(b, start))
      start = a;
    else
      break;
    chain.push_back(next);
  }
  return chain;
}

void DropGroups(const std::vector<GroupClass*>& groups) {
  for (GroupClass* group : groups) {
    LINK_RemoveLinks(group, false, false);
    if (gEntList) gEntList->RemoveEnt(group);
    delete group;
  }
}

void SkinToolSetupStatusLine() { ShowSkinModeButtons(kProfilesModePicture, kGuidesModePicture, gLastSkinSelect); }

SelectRequest ProfileRequest(std::int16_t required) {
  SelectRequest request = gSelect ? gSelect->Mask : SelectRequest{};
  for (std::uint8_t& kind : request.KindFilter) kind = 0;
  for (int kind : kProfileKinds) request.KindFilter[kind] = 1;
  request.RequiredCount = required;
  return request;
}

std::vector<EntData*> SkinToolPicked() {
  std::vector<EntData*> out;
  if (!gSelect) return out;
  for (const PickRecord& record : gSelect->SelList())
    if (record.Entity) out.push_back(record.Entity);
  return out;
}

// Mode 1 asks for the guide curves; 1 when some were picked or none are
// needed.
short AskSkinGuides(std::uint8_t mode, std::vector<EntData*>& guides) {
  if (mode == kProfilesMode) return 1;
  if (!gSelect) return 0;
  gSelect->DeselectAll(1);
  ShowStatusText(1, static_cast<int>(kGuidesPrompt));
  gSelect->SelectEntities(ProfileRequest(1), 0, 0);
  if (ToolChanged) return 0;
  guides = SkinToolPicked();
  return guides.empty() ? 0 : 1;
}

}  // namespace

SkinToolOptions& SkinOptions() {
  static SkinToolOptions options;
  return options;
}

void SetSkinOptionsEditor(SkinOptionsEditor editor) { gEditor = editor ? editor : DialogEditor; }

bool EditSkinOptions(SkinToolOptions& options, int mode) { return gEditor && gEditor(options, mode); }

void ShowSkinModeButtons(double profilesPicture, double guidesPicture, std::uint8_t pressed) {
  if (!gStatusLine) return;
  StatusLine& line = *gStatusLine;
  line.Init();
  const std::string profiles = LanguageText(kProfilesModeText);
  const std::string guides = LanguageText(kGuidesModeText);
  line.SetField(kStatusIconButton, 0, 1, profilesPicture, 0, "", profiles.c_str());
  line.SetField(kStatusIconButton, 1, 1, guidesPicture, 0, "", guides.c_str());
  line.PressedField = pressed;
  line.ClearSelection();
  line.Draw();
}

short RunSkinOptionsHook(short state, int mode, short (*self)(short), SkinToolOptions& record) {
  // The hook is out while the dialog runs, so that no second one opens. The
  // dialog opens on a tap of Ctrl, not on the press.
  if (globals) globals->SetControlKeyHook(nullptr);
  if (globals && globals->CtrlTapped(state)) {
    SkinToolOptions edited = record;
    if (EditSkinOptions(edited, mode)) record = edited;
  }
  if (globals) globals->SetControlKeyHook(self);
  return 1;
}

short SkinOptionsHook0(short state) { return RunSkinOptionsHook(state, kProfilesMode, SkinOptionsHook0, SkinOptions()); }
short SkinOptionsHook1(short state) { return RunSkinOptionsHook(state, kGuidesMode, SkinOptionsHook1, SkinOptions()); }

short CollectSkinProfiles(const std::vector<EntData*>& picked, std::vector<EntData*>& profiles) {
  if (picked.size() < 2) return 0;
  if (picked.size() > static_cast<std::size_t>(kMostSkinProfiles)) {
    ShowMessageBox(kMessageBoxInformation, LanguageText(kTooManyText).c_str(), LanguageText(kTitleText).c_str());
    return 0;
  }
  profiles.insert(profiles.end(), picked.begin(), picked.end());
  return 1;
}

short IsClosedCurve(EntData* curve) {
  Pt3D start, end;
  return curve && CurveEnds(curve, &start, &end) && Near(start, end) ? 1 : 0;
}

short IsSkinSection(EntData* entity) {
  if (!entity) return 0;
  return IsCurve(entity) ? IsClosedCurve(entity) : 1;
}

void BuildSkinSections(const std::vector<EntData*>& profiles, std::vector<EntData*>& sections,
                       std::vector<GroupClass*>& groups) {
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    EntData* profile = profiles[i];
    if (IsSkinSection(profile)) {
      sections.push_back(profile);
      continue;
    }
    if (!IsCurve(profile)) continue;
    const std::vector<EntData*> chain = ChainFrom(profiles, i);
    auto* group = new GroupClass;
    group->Header.SetSubType(GroupClass::kPlain);
    group->rebuildInProgress = 1;
    if (!gEntList || !gEntList->Append(group)) {
      delete group;
      return;
    }
    for (EntData* curve : chain) group->AddMember(curve);
    groups.push_back(group);
    sections.push_back(group);
    i += chain.size() - 1;
  }
}

SolidClass* MakeSkinSolid(const std::vector<EntData*>& sections, const std::vector<EntData*>& guides,
                          const std::vector<GroupClass*>& groups, std::size_t profileCount) {
  auto* solid = new (std::nothrow) SolidClass;
  if (!solid) {
    DropGroups(groups);
    return nullptr;
  }
  const SkinToolOptions& o = SkinOptions();
  solid->Header.SubType = kSkinSubtype;
  solid->data.params[0] = o.arcLength ? 1.0 : 0.0;
  solid->data.auxIndex = o.arcLength;
  solid->data.params[1] = o.noTwist;
  solid->data.params[2] = o.align;
  solid->data.params[3] = o.simplify;
  if (o.anglesOn) {
    solid->data.params[4] = o.angle1 + kDraftOffset;
    solid->data.params[5] = o.angle2 + kDraftOffset;
  }
  solid->data.params[6] = o.normalToProfiles;
  solid->data.S2 = o.closed && profileCount > 2 ? kClosedSkin : 0;
  for (EntData* section : sections) LINK_AddLink(section, solid, LINK_SOLID_SECTION, 0, kSkinToolInputLink);
  for (EntData* guide : guides) {
    LINK_AddLink(guide, solid, LINK_SOLID_GUIDECURVE, 0, kSkinToolInputLink);
    solid->data.S1 = 1;
  }
  if (!solid->Regenerate() || !solid->data.body || !gEntList || !gEntList->Append(solid)) {
    LINK_RemoveLinks(solid, false, false);
    delete solid;
    DropGroups(groups);
    return nullptr;
  }
  if (gUndo) {
    gUndo->BeginGroup(LanguageText(kSkinToolCreateUndoText).c_str(), 1);
    for (GroupClass* group : groups) group->UndoAction(kSkinToolCreateAction, 0);
    solid->UndoAction(kSkinToolCreateAction, 0);
    gUndo->CloseGroup();
  }
  for (GroupClass* group : groups) group->rebuildInProgress = 0;
  solid->EnsureExtents();
  solid->Draw(1);
  return solid;
}

SolidClass* SkinSolidPick(std::uint8_t mode) {
  if (!gSelect) return nullptr;
  std::vector<EntData*> profiles, guides, sections;
  std::vector<GroupClass*> groups;
  ShowStatusText(1, static_cast<int>(kProfilesPrompt));
  gSelect->SelectEntities(ProfileRequest(2), 0, 0);
  SolidClass* solid = nullptr;
  if (!ToolChanged && CollectSkinProfiles(SkinToolPicked(), profiles) && AskSkinGuides(mode, guides)) {
    BuildSkinSections(profiles, sections, groups);
    if (!sections.empty())
      solid = MakeSkinSolid(sections, guides, groups, profiles.size());
    else
      DropGroups(groups);
  }
  gSelect->DeselectAll(1);
  if (solid && DataEntryBarExists()) DataEntryBar_Update(solid);
  return solid;
}

void SkinSolidToolPass(std::uint8_t mode) {
  if (globals) globals->SetControlKeyHook(mode == kGuidesMode ? SkinOptionsHook1 : SkinOptionsHook0);
  const PickLoopHooks hooks = GetPickLoopHooks();
  // Without pick input every pass would end at once.
  if (!gSelect || !hooks.nextEvent || !hooks.dragRect) WaitForToolChange();
  while (gSelect && ToolChanged == 0) SkinSolidPick(mode);
  if (globals) globals->SetControlKeyHook(nullptr);
}

void SkinSolidTool() {
  SkinToolSetupStatusLine();
  for (;;) {
    if (gLastSkinSelect == kProfilesMode || gLastSkinSelect == kGuidesMode) SkinSolidToolPass(gLastSkinSelect);
    else WaitForToolChange();
    // A click on a mode button is no tool change.
    if (ToolChanged == kStatusFieldChanged) ToolChanged = 0;
    if (ToolChanged) break;
    if (gStatusLine) {
      const std::uint8_t field = gStatusLine->PressedField;
      if (field == kProfilesMode || field == kGuidesMode) gLastSkinSelect = field;
    }
    SkinToolSetupStatusLine();
  }
  if (gStatusLine) gStatusLine->Clear();
}
