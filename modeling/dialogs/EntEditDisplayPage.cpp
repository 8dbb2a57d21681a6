/*
 * Edits how solids, surfaces, meshes and groups are displayed: transparency, isoline counts,
 * resolution mode and three analysis plots with a check and a level each. AddEntity folds bodies
 * directly and groups through a recursive scan of their members; FillControls shows common values
 * and blanks differing ones. Events then record what the user touched, and ApplyChanges writes
 * that to the entities and walks the groups again to reach their members. The flags change meaning
 * on the way: "differs" while entities are added, "clicked" for the checks and transparency once
 * FillControls has cleared them.
 */
#include "dialogs/EntEditDisplayPage.h"

#include <string>
#include <unordered_set>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/msglog.h"
#include "dialogs/AnalysisPlotDialogs.h"
#include "dialogs/DialogConstants.h"
#include "display/view/ShadedRenderOptions.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "dialogs/EntEditDlg.h"
#include "display/view/WindowData.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolSliderControl.h"

namespace {

constexpr std::uint32_t kTextTransparency = 4726, kTextU = 2410, kTextV = 2411, kTextResolution = 2412,
                        kTextFirstResolution = 2413, kTextEnvMap = 5537, kTextCurvature = 3151, kTextDraft = 3152;
constexpr int kResolutionModes = 3;
constexpr int kEntEditDisplayPageDropFieldHeight = 23;
constexpr double kMostLevel = 100.0;
constexpr int kCurvature = AnalysisDisplay::kCurvature, kDraft = AnalysisDisplay::kDraftAngle,
              kEnvMap = AnalysisDisplay::kEnvironmentMap;

// False for null, so the kind tests below can be used on any pointer.
bool IsKind(const EntData* e, int kind) { return e && e->Header.Kind == kind; }
bool EntEditDisplayPageIsSolid(const EntData* e) { return IsKind(e, EntKind::kSolid); }
bool IsSurface(const EntData* e) { return IsKind(e, EntKind::kKernelSurface); }
bool IsMesh(const EntData* e) { return IsKind(e, EntKind::kMesh); }
bool IsGroup(const EntData* e) { return IsKind(e, EntKind::kGroup); }

// Reduced to 1 or 0, so two entities with different non-zero flags do not count as differing.
std::int16_t TransparencyOf(const EntData* e) { return e->ExtraFlag ? 1 : 0; }

// The isoline counts and resolution mode of a solid or kernel surface.
struct BodyFields {
  std::int16_t u = 0, v = 0, resolution = 0;
};
BodyFields FieldsOf(EntData* e) {
  if (auto* s = dynamic_cast<SolidClass*>(e)) return {s->data.isoU, s->data.isoV, s->GetResolutionMode()};
  if (auto* f = dynamic_cast<ASurfClass*>(e)) return {f->IsoU, f->IsoV, f->GetResolutionMode()};
  // Entities of other classes give three zeros.
  return {};
}

// What a walk over group members writes; a leave flag set keeps the
// member's own value.
struct MemberApply {
  std::int16_t u = 0, v = 0, resolution = 0, transparency = 0;
  // By default everything is left alone; a field is written only after ApplyChanges clears its
  // leave flag or sets writeTransparency.
  bool leaveU = true, leaveV = true, leaveResolution = true, writeTransparency = false;
  // Holds the groups already entered, not the bodies.
  std::unordered_set<const EntData*> visited;
};

void WriteTransparency(EntData* e, std::int16_t value) {
  const std::uint8_t stored = value ? 1 : 0;
  // Equal values return before the undo record, so an entity that already matches adds nothing to
  // the undo data.
  if (e->ExtraFlag == stored) return;
  // Recorded while ExtraFlag still holds the old value.
  if (gUndoRecorder) gUndoRecorder->RecordFlag(e, UndoFlag::kTransparency);
  e->ExtraFlag = stored;
}

void WriteBodyFields(EntData* e, const MemberApply& a) {
  if (auto* s = dynamic_cast<SolidClass*>(e)) {
    if (!a.leaveU) s->data.isoU = a.u;
    if (!a.leaveV) s->data.isoV = a.v;
    if (!a.leaveResolution) s->SetResolutionMode(a.resolution);
  } else if (auto* f = dynamic_cast<ASurfClass*>(e)) {
    if (!a.leaveU) f->IsoU = a.u;
    if (!a.leaveV) f->IsoV = a.v;
    if (!a.leaveResolution) f->SetResolutionMode(static_cast<std::uint8_t>(a.resolution));
  }
}

// Declared ahead because ScanInto and ScanVisit call each other for nested groups.
void ScanInto(EntData* member, DisplayScanRecord& scan, std::unordered_set<const EntData*>& visited);

// Carries both references through the single void pointer that the link walk hands to its
// callback.
struct ScanWalk {
  DisplayScanRecord* scan;
  std::unordered_set<const EntData*>* visited;
};

short ScanVisit(EntData* member, void* data) {
  auto* walk = static_cast<ScanWalk*>(data);
  ScanInto(member, *walk->scan, *walk->visited);
  const DisplayScanRecord& s = *walk->scan;
  // The result is 0 only in mode 1 once a solid, a mesh and a surface have all been counted;
  // otherwise it is 1, as ApplyVisit returns for each member.
  return s.mode == 1 && s.solids > 0 && s.meshes > 0 && s.surfaces > 0 ? 0 : 1;
}

void ScanInto(EntData* member, DisplayScanRecord& scan, std::unordered_set<const EntData*>& visited) {
  if (!member || member->Header.Deleted) return;
  if (IsGroup(member)) {
    // Each group is entered once, so groups that contain one another, directly or through others,
    // do not recurse without end.
    if (!visited.insert(member).second) return;
    ScanWalk walk{&scan, &visited};
    LINK_ForEachPLink(member, LINK_GROUP, ScanVisit, &walk);
    return;
  }
  if (IsMesh(member)) {
    // A mesh has no isolines or resolution mode here, so it merges its transparency only.
    ++scan.meshes;
    scan.transparency.Merge(TransparencyOf(member));
    return;
  }
  // Members of other kinds are neither counted nor merged, and so cannot make a value look mixed.
  if (!EntEditDisplayPageIsSolid(member) && !IsSurface(member)) return;
  ++(EntEditDisplayPageIsSolid(member) ? scan.solids : scan.surfaces);
  const BodyFields f = FieldsOf(member);
  scan.transparency.Merge(TransparencyOf(member));
  scan.isoU.Merge(f.u);
  scan.isoV.Merge(f.v);
  scan.resolution.Merge(f.resolution);
}

// Declared ahead for the same mutual recursion, here with ApplyVisit.
void ApplyToMember(EntData* member, MemberApply& a);

short ApplyVisit(EntData* member, void* data) {
  ApplyToMember(member, *static_cast<MemberApply*>(data));
  return 1;
}

void ApplyToMember(EntData* member, MemberApply& a) {
  if (!member || member->Header.Deleted) return;
  if (IsGroup(member)) {
    // The same guard as in ScanInto; here it also saves the members of a group linked twice from
    // being rebuilt twice.
    if (!a.visited.insert(member).second) return;
    LINK_ForEachPLink(member, LINK_GROUP, ApplyVisit, &a);
    return;
  }
  if (!EntEditDisplayPageIsSolid(member) && !IsSurface(member) && !IsMesh(member)) return;
  // The undo call comes before the writes. The display points are rebuilt after them and before
  // the last Draw, so that the drawing uses the new counts and mode.
  member->UndoAction(kUndoChange, 0);
  member->Draw(4);
  if (!IsMesh(member)) WriteBodyFields(member, a);
  if (a.writeTransparency) WriteTransparency(member, a.transparency);
  member->BuildDisplayPoints(1, 0, 0);
  member->Draw(1);
}

// The plot's colours for the page's bodies, computed by the plot dialog
// without showing it.
void DefaultPlotApply(int analysis, const std::vector<EntData*>& entities) {
  // A plot switched on is to be seen: the shaded display draws the plots.
  if (gRenderOptions) gRenderOptions->AnalysisShading = 1;
  // The environment map has no branch here or in DefaultPlotSettings, so it computes no plot.
  if (analysis == kCurvature) {
    // Apply is called without RunLoop, and the dialog lives only for this block.
    zolCrvPlotSettingsDlgC dialog(entities, kDlgSystemMenu);
    dialog.Apply(0);
  } else if (analysis == kDraft) {
    zolDraftAnglePlotSettingsDlgC dialog(entities, kDlgSystemMenu);
    dialog.Apply(0);
  }
}

// The plot's settings dialog over the page's bodies until the user closes it.
template <class PlotDialog>
void RunPlotDialog(const std::vector<EntData*>& entities) {
  PlotDialog dialog(entities, kDlgSystemMenu | kDlgModal);
  // Without a window the loop is not entered and the call returns at once.
  if (dialog.GetSysObj()) dialog.RunLoop();
}

void DefaultPlotSettings(int analysis, const std::vector<EntData*>& entities) {
  if (analysis == kCurvature)
    RunPlotDialog<zolCrvPlotSettingsDlgC>(entities);
  else if (analysis == kDraft)
    RunPlotDialog<zolDraftAnglePlotSettingsDlgC>(entities);
}

// The two plot hooks are never null, since their setters put the default back when given null, and
// they are called untested. The environment map hook may be null, and EditAction tests it.
zolDisplayEditPage::PlotApplyFn gPlotApply = DefaultPlotApply;
zolDisplayEditPage::PlotApplyFn gPlotSettings = DefaultPlotSettings;
zolDisplayEditPage::EnvMapEditFn gEnvMapEditor = nullptr;

zolRect EntEditDisplayPageRect(int l, int t, int r, int b) { return DialogRect(l, t, r, b); }

}  // namespace

void DisplayScanRecord::Pair::Merge(std::int16_t v) {
  // Values 3, 3 and 5 leave value 3 and flag 1. Once the flag is set further values are ignored,
  // and kNotSeen does not take part.
  if (flag || v == kNotSeen) return;
  if (value == kNotSeen)
    value = v;
  else if (value != v)
    flag = 1;
}

DisplayScanRecord ScanGroupMembers(EntData* group) {
  DisplayScanRecord scan;
  std::unordered_set<const EntData*> visited;
  // The group itself goes through ScanInto, so a null or deleted group yields an empty record.
  ScanInto(group, scan, visited);
  return scan;
}

void zolDisplayEditPage::SetPlotApply(PlotApplyFn fn) { gPlotApply = fn ? fn : DefaultPlotApply; }
void zolDisplayEditPage::SetPlotSettings(PlotApplyFn fn) { gPlotSettings = fn ? fn : DefaultPlotSettings; }
void zolDisplayEditPage::SetEnvMapEditor(EnvMapEditFn fn) { gEnvMapEditor = fn; }

zolDisplayEditPage::zolDisplayEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  if (!owner || !owner->GetSysObj()) return;
  auto label = [&](std::int32_t id, std::uint32_t text, const zolRect& r) {
    // Text id 0 gives an empty caption.
    if (zolControl* c = AddStaticText(owner, id, r, text ? LanguageText(text).c_str() : "", 0x4)) AddControl(c, 0);
  };
  auto box = [&](std::int32_t id, const std::string& caption, const zolRect& r) {
    auto* b = new zolCheckBtnControl(owner, id, 1, caption.c_str(), r, nullptr);
    AddControl(b, 0);
    return b;
  };
  transparencyBox = box(kTransparency, LanguageText(kTextTransparency), EntEditDisplayPageRect(32, 4, 195, 17));
  label(kULabel, kTextU, EntEditDisplayPageRect(1, 29, 62, 42));
  AddControl(new zolEditControl(owner, kU, 0, "", EntEditDisplayPageRect(68, 26, 121, 49)), 0);
  label(kVLabel, kTextV, EntEditDisplayPageRect(125, 29, 137, 42));
  AddControl(new zolEditControl(owner, kV, 0, "", EntEditDisplayPageRect(142, 26, 194, 49)), 0);
  label(kResolutionLabel, kTextResolution, EntEditDisplayPageRect(2, 54, 62, 67));
  resolutionList = new zolDropDownControl(owner, kResolution, kCtlTabStop | kCtlItemData,
                                          EntEditDisplayPageRect(67, 50, 195, 50 + kEntEditDisplayPageDropFieldHeight));
  AddControl(resolutionList, 0);
  // The mode number is stored as item data. FillControls finds the item by it and ApplyChanges
  // reads it back, so neither depends on the item's position or caption.
  for (int m = 0; m < kResolutionModes; ++m)
    resolutionList->AddItem(LanguageText(kTextFirstResolution + static_cast<std::uint32_t>(m)).c_str(), m);
  // Rows from the top: the environment map, the curvature plot, the draft
  // angle plot.
  struct Row {
    int analysis;
    std::uint32_t text;
    const char* suffix;
    int top;
    std::int32_t edit;
  };
  // Rows stand in display order, not in the order of the analysis numbers. The analysis number
  // selects the array slots and is added to the first check, level and slider id, while the Edit
  // button has its id given outright.
  const Row rows[3] = {{kEnvMap, kTextEnvMap, "...", 75, kEnvMapEdit},
                       {kCurvature, kTextCurvature, "", 125, kCurvatureEdit},
                       {kDraft, kTextDraft, "", 175, kDraftEdit}};
  for (const Row& r : rows) {
    checkBoxes[r.analysis] = box(kCurvatureCheck + r.analysis, LanguageText(r.text) + r.suffix,
                                 EntEditDisplayPageRect(2, r.top, 150, r.top + 15));
    // The slider line begins 20 units below the check: the curvature check at 125 has its slider
    // from 145 to 165.
    const int t = r.top + 20;
    if (zolControl* c =
            AddStaticText(owner, kCurvatureLevel + r.analysis, EntEditDisplayPageRect(2, t, 30, t + 20), "0", 0x4)) {
      AddControl(c, 0);
      c->SetNumber(50.0, 0, 0);
    }
    auto* slider =
        new zolSliderControl(owner, kCurvatureSlider + r.analysis, 0, EntEditDisplayPageRect(35, t, 150, t + 20));
    AddControl(slider, 0);
    slider->SetRange(0.0, kMostLevel, 100);
    slider->SetLineValue(1.0);
    slider->SetPageValue(20.0);
    slider->SetValue(kMostLevel, nullptr);
    sliders[r.analysis] = slider;
    AddControl(new zolPushBtnControl(owner, r.edit, 1, "Edit...", EntEditDisplayPageRect(160, t, 210, t + 20)), 0);
  }
}

void zolDisplayEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  // The page stays valid: it skips entities of other kinds, and it takes
  // part once it holds one of its own.
  hasSolids = hasSurfaces = hasMeshes = hasGroups = false;
  // Clears values as well as flags, so nothing of the former selection is shown.
  isoU = isoV = resolution = transparency = Pair{};
  for (int i = 0; i < AnalysisDisplay::kCount; ++i) {
    checks[i] = Check{};
    levels[i] = 0.0;
    levelMoved[i] = false;
  }
  levelsTaken = false;
}

void zolDisplayEditPage::TakeBody(EntData* e, bool first) {
  const BodyFields f = FieldsOf(e);
  const AnalysisDisplay a = AnalysisDisplayOrDefault(e);
  const std::int16_t t = TransparencyOf(e);
  if (first) {
    isoU.value = f.u;
    isoV.value = f.v;
    resolution.value = f.resolution;
    transparency.value = t;
    // Brought to 1 or 0 to match what FillControls shows and a click stores.
    for (int i = 0; i < AnalysisDisplay::kCount; ++i) checks[i].value = a.flags[i] ? 1 : 0;
  } else {
    // Flags are only raised here: with counts 4, 7 and 4 the last body does not take the
    // difference back.
    if (isoU.value != f.u) isoU.flag = 1;
    if (isoV.value != f.v) isoV.flag = 1;
    if (resolution.value != f.resolution) resolution.flag = 1;
    if (transparency.value != t) transparency.flag = 1;
    for (int i = 0; i < AnalysisDisplay::kCount; ++i)
      if (checks[i].value != (a.flags[i] ? 1 : 0)) checks[i].flag = 1;
  }
  // The levels shown are the first solid's or surface's.
  if (!levelsTaken) {
    for (int i = 0; i < AnalysisDisplay::kCount; ++i) levels[i] = a.levels[i];
    levelsTaken = true;
  }
}

void zolDisplayEditPage::TakeScan(const DisplayScanRecord& scan, bool first) {
  // For the first entity the scan's pair is copied, flag included, so a group with mixed members
  // starts out as mixed. Later a difference inside the group or against the page raises the flag.
  auto fold = [first](Pair& pair, const DisplayScanRecord::Pair& s) {
    if (first) {
      pair.value = s.value;
      pair.flag = s.flag;
    } else if (s.flag || s.value != pair.value) {
      pair.flag = 1;
    }
  };
  if (first) {
    // A group brings no analysis values: its checks show indeterminate.
    for (Check& c : checks) c = Check{0, 1};
  }
  // A group holding meshes but no bodies has no counts or mode to compare, so only its
  // transparency is folded.
  if (scan.MetBodies()) {
    fold(isoU, scan.isoU);
    fold(isoV, scan.isoV);
    fold(resolution, scan.resolution);
    fold(transparency, scan.transparency);
  } else if (scan.meshes > 0) {
    fold(transparency, scan.transparency);
  }
}

bool zolDisplayEditPage::AddEntity(EntData* entity) {
  // An entity the page cannot use is skipped without being stored, and the answer is the page's
  // present validity.
  if (!entity) return IsValid();
  DisplayScanRecord scan;
  const bool group = IsGroup(entity);
  if (group) {
    scan = ScanGroupMembers(entity);
    if (!scan.MetAny()) return IsValid();
  } else if (!EntEditDisplayPageIsSolid(entity) && !IsSurface(entity) && !IsMesh(entity)) {
    return IsValid();
  }
  // Taken before AppendEntity, and counts only entities the page has kept; skipped ones do not use
  // up the first place.
  const bool first = Entities().empty();
  if (group) {
    // Bodies met for the first time in a group give the pairs their values.
    TakeScan(scan, first);
    hasSolids = hasSolids || scan.solids > 0;
    hasSurfaces = hasSurfaces || scan.surfaces > 0;
    hasMeshes = hasMeshes || scan.meshes > 0;
    hasGroups = true;
  } else if (IsMesh(entity)) {
    const std::int16_t t = TransparencyOf(entity);
    if (first)
      transparency.value = t;
    else if (transparency.value != t)
      transparency.flag = 1;
    hasMeshes = true;
  } else {
    TakeBody(entity, first);
    (EntEditDisplayPageIsSolid(entity) ? hasSolids : hasSurfaces) = true;
  }
  valid = 1;
  AppendEntity(entity);
  return true;
}

bool zolDisplayEditPage::FillControls() {
  if (!zolEntEditCtlPage::FillControls()) return false;
  zolDialog* d = GetDialog();
  // The base class has succeeded, so lacking a window is not a failure; there is just nothing to
  // fill.
  if (!d || !d->GetSysObj()) return true;
  auto count = [d](std::int32_t id, Pair& pair) {
    if (pair.flag) {
      d->SetControlText(id, "");
      // The readers in ApplyChanges accept numbers from 0 up, so -1 makes any number typed into a
      // mixed field count as a change. With counts 4 and 7 the field is blank, and typing 4 still
      // writes 4 to both.
      pair.value = -1;
    } else {
      d->SetControlShort(id, pair.value);
    }
  };
  count(kU, isoU);
  count(kV, isoV);
  for (int i = 0; i < AnalysisDisplay::kCount; ++i) {
    if (!levelsTaken) {
      d->SetControlText(kCurvatureLevel + i, "");
      // No solid or surface has been added directly, so there is no level to show; the label is
      // blank and 50 is kept as the level.
      levels[i] = 50.0;
    } else {
      if (zolControl* label = FindControlById(kCurvatureLevel + i)) label->SetNumber(levels[i], 0, 0);
      if (sliders[i]) sliders[i]->SetValue(levels[i], nullptr);
    }
    if (checks[i].flag) {
      if (checkBoxes[i]) checkBoxes[i]->SetIndeterminate();
      // Unlike 0 and 1, this value makes ApplyChanges leave each entity's own flag alone.
      checks[i].value = kMixedCheck;
    } else if (checkBoxes[i]) {
      checkBoxes[i]->SetChecked(checks[i].value ? 1 : 0);
    }
    // From here the flag means that the user clicked the check.
    checks[i].flag = 0;
  }
  if (resolutionList) {
    std::int32_t index = -1;
    if (resolution.flag) {
      resolutionList->SetSelection(-1);
      resolution.value = -1;
    } else if (resolutionList->FindItemData(resolution.value, &index)) {
      resolutionList->SetSelection(index);
    } else {
      resolutionList->SetSelection(-1);
    }
  }
  if (transparency.flag) {
    if (transparencyBox) transparencyBox->SetIndeterminate();
    transparency.value = -1;
  } else if (transparencyBox) {
    transparencyBox->SetChecked(transparency.value ? 1 : 0);
  }
  // Cleared for the same reason as the checks: left set, a mere difference would pass for a click
  // in ApplyChanges.
  transparency.flag = 0;
  return true;
}

void zolDisplayEditPage::Activate(std::int16_t show, std::int16_t focus) {
  zolEntEditCtlPage::Activate(show, focus);
  zolDialog* d = GetDialog();
  // The rest applies only when neither the entities nor the members of the groups include a solid
  // or surface.
  if (!show || !d || !d->GetSysObj() || hasSolids || hasSurfaces) return;
  for (std::int32_t id : {kULabel, kVLabel, kResolutionLabel, kU, kV}) d->ShowControl(id, 0);
  if (resolutionList) resolutionList->SetShown(0);
  // Meshes have transparency, so the box stays for them.
  d->ShowControl(kTransparency, hasMeshes ? 1 : 0);
  // Disables every id between the two ends, which covers the checks, levels, sliders and buttons
  // only while their ids lie in that range.
  for (std::int32_t id = kCurvatureCheck; id <= kDraftEdit; ++id) d->EnableControl(id, 0);
}

void zolDisplayEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  const std::int16_t reason = event->reason;
  auto boxState = [this](zolCheckBtnControl* box) -> std::int16_t {
    if (!box) return 0;
    // A click that leaves the box indeterminate switches it off.
    if (box->IsIndeterminate()) box->Uncheck();
    return box->IsChecked() ? 1 : 0;
  };
  if (controlId == kTransparency && reason == CHK_CLICKED) {
    transparency.value = boxState(transparencyBox);
    // Set on each click, even one that brings back the first state; WriteTransparency then skips
    // entities that already match.
    transparency.flag = 1;
    event->handled = 1;
  } else if (controlId >= kCurvatureCheck && controlId <= kEnvMapCheck && reason == CHK_CLICKED) {
    // The id less kCurvatureCheck is the analysis number, just as the constructor assigned it.
    Check& c = checks[controlId - kCurvatureCheck];
    c.value = static_cast<std::uint8_t>(boxState(checkBoxes[controlId - kCurvatureCheck]));
    c.flag = 1;
    event->handled = 1;
  } else if (controlId >= kCurvatureSlider && controlId <= kEnvMapSlider && reason >= SLIDER_VALCHANGE &&
             reason <= SLIDER_VAL_MIN) {
    const int i = controlId - kCurvatureSlider;
    double value = 0;
    // The event's own value is preferred; the slider is asked only when the event is of another
    // class.
    if (auto* slide = dynamic_cast<zolEventSlider*>(event))
      value = slide->value;
    else if (sliders[i])
      sliders[i]->GetValue(&value);
    if (zolControl* label = FindControlById(kCurvatureLevel + i)) {
      if (value < 0)
        label->SetText("Off");
      else
        label->SetNumber(value, 0, 0);
    }
    // The level is taken from the slider itself, never read back from its
    // rounded label.
    if (value >= 0) {
      // A negative value shows "Off" and leaves both the level and its moved flag as they were.
      levels[i] = value;
      levelMoved[i] = true;
    }
    event->handled = 1;
  } else if ((controlId == kEnvMapEdit || controlId == kCurvatureEdit || controlId == kDraftEdit) &&
             reason == BTN_CLICKED) {
    EditAction(controlId);
    event->handled = 1;
  }
}

void zolDisplayEditPage::EditAction(std::int32_t button) {
  zolDialog* d = GetDialog();
  const std::int32_t buttons[3] = {kEnvMapEdit, kCurvatureEdit, kDraftEdit};
  auto enableOthers = [&](std::int16_t on) {
    if (!d || !d->GetSysObj()) return;
    for (std::int32_t b : buttons)
      if (b != button) d->EnableControl(b, on);
  };
  // Keeps the other two Edit buttons off while an editor runs. The default plot dialogs return
  // only when closed, and each way out of this method switches the buttons on again.
  enableOthers(0);
  // Only the environment map needs a current window; the plots go ahead without one.
  if (button == kEnvMapEdit && !InstalledWindowData()) {
    AssertFailed("Cannot get current window", "modeling/dialogs/enteditdisplay", __LINE__);
    enableOthers(1);
    return;
  }
  if (button == kCurvatureEdit)
    gPlotSettings(kCurvature, Entities());
  else if (button == kDraftEdit)
    gPlotSettings(kDraft, Entities());
  else if (gEnvMapEditor)
    gEnvMapEditor();
  else
    ShowMessageBox(kMessageBoxInformation, LanguageText(kTextNotAvailable).c_str(), LanguageText(kTextTitle).c_str());
  enableOthers(1);
}

void zolDisplayEditPage::ApplyChanges() {
  zolDialog* d = GetDialog();
  const bool bodies = hasSolids || hasSurfaces;
  bool checkClicked = false;
  for (const Check& c : checks) checkClicked = checkClicked || c.flag;
  // Counts, mode and levels are added to this further down. Checks matter only when there are
  // bodies, while transparency also matters for meshes.
  bool changed = ((bodies || hasMeshes) && transparency.flag) || (bodies && checkClicked);

  MemberApply a;
  if (bodies && d && d->GetSysObj()) {
    auto readCount = [&](std::int32_t id, Pair& pair, bool* leave, std::int16_t* out) {
      std::int16_t typed = 0;
      // A failed read, a negative number or the value already shown changes nothing. The pair
      // takes the new number, so a second apply does not count it again.
      if (d->GetControlShort(id, &typed) && typed >= 0 && typed != pair.value) {
        pair.value = typed;
        *out = typed;
        *leave = false;
        changed = true;
      }
    };
    readCount(kU, isoU, &a.leaveU, &a.u);
    readCount(kV, isoV, &a.leaveV, &a.v);
    std::int32_t mode = -1;
    // After a mixed selection resolution.value is -1, so any mode picked from the list differs
    // from it.
    if (resolutionList && resolutionList->GetSelectedData(&mode, nullptr) && mode >= 0 && mode != resolution.value) {
      resolution.value = static_cast<std::int16_t>(mode);
      a.resolution = resolution.value;
      a.leaveResolution = false;
      changed = true;
    }
    for (bool moved : levelMoved) changed = changed || moved;
  }
  // Nothing is redrawn or rebuilt when the user changed nothing.
  if (!changed) return;
  // A mixed box that was not clicked has value -1 and flag 0, so each entity keeps its own
  // transparency.
  a.writeTransparency = transparency.flag && transparency.value >= 0;
  a.transparency = transparency.value;

  for (EntData* e : Entities()) {
    // As in ApplyToMember, undo and the first Draw precede the writes, and the rebuild and second
    // Draw follow them.
    e->UndoAction(kUndoChange, 0);
    e->Draw(4);
    if (EntEditDisplayPageIsSolid(e) || IsSurface(e)) {
      WriteBodyFields(e, a);
      bool analysisWritten = false;
      // Changes are gathered in a copy, which is stored only if a flag or level really differs
      // from the entity's own.
      AnalysisDisplay next = AnalysisDisplayOrDefault(e);
      for (int i = 0; i < AnalysisDisplay::kCount; ++i) {
        // A box left indeterminate keeps each entity's own flag.
        if (checks[i].flag && checks[i].value != kMixedCheck && next.flags[i] != checks[i].value) {
          next.flags[i] = checks[i].value;
          analysisWritten = true;
        }
        // Only a slider that was moved writes its level. Otherwise the level shown, which is the
        // first body's, would overwrite those of the others.
        if (levelMoved[i] && next.levels[i] != levels[i]) {
          next.levels[i] = levels[i];
          analysisWritten = true;
        }
      }
      if (analysisWritten) AnalysisDisplayOf(e) = next;
      if (a.writeTransparency) WriteTransparency(e, a.transparency);
    } else if (IsMesh(e)) {
      if (a.writeTransparency) WriteTransparency(e, a.transparency);
    } else if (IsGroup(e)) {
      // A fresh copy for each group starts with an empty visited set, so a subgroup shared by two
      // selected groups is reached from both.
      MemberApply members = a;
      // The walk starts at the group's links and not through ApplyToMember, so the group is
      // entered by hand to stop a nested link leading back to it.
      members.visited.insert(e);
      LINK_ForEachPLink(e, LINK_GROUP, ApplyVisit, &members);
      // The group carries the flag itself, in addition to its members.
      if (a.writeTransparency) WriteTransparency(e, a.transparency);
    }
    e->BuildDisplayPoints(1, 0, 0);
    e->Draw(1);
  }
  // One plot refresh for the whole page, and only for a plot the user
  // switched on.
  if (bodies) {
    // Runs after the loop, when all entities hold their new flags and levels. A level moved
    // without switching its check on does not call the plot.
    for (int i : {kCurvature, kDraft})
      if (checks[i].flag && checks[i].value == 1) gPlotApply(i, Entities());
  }
}
