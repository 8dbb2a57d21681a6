// The Properties item of a drawing view's menu: the view's values go into
// the properties dialog, and what the user changed is read back, the view
// regenerated only when a change needs it.
#include <cmath>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/OwnedRescale.h"
#include "dialogs/zolAuxPropsDlgC.h"
#include "display/view/View.h"
#include "drafting/views/AuxViewClass.h"
#include "ui/commands/Palettes.h"
#include "undo/UndoManager.h"
#include "windows/AuxViewMenuItems.h"
#include "windows/AuxViewMouse.h"

namespace {

constexpr std::uint32_t kTextPropertiesGroup = 3391;
constexpr int kTextNotAvailable = 6746;
constexpr int kTextBadScale = 6790;
constexpr short kShownMode7 = 36, kOtherMode7 = 35;
constexpr std::uint8_t kDefaultStyle = 255;
constexpr double kLeastScale = 1e-6;

short ShownMode(short mode) { return mode == 7 ? kShownMode7 : mode; }
short ChosenMode(short choice) { return choice == kShownMode7 || choice == kOtherMode7 ? 7 : choice; }

bool InSet(short mode, std::initializer_list<short> set) {
  for (short m : set)
    if (m == mode) return true;
  return false;
}

bool IsSection(const AuxViewClass& view) {
  return view.Header.SubType == AuxSubType::kSection || view.Header.SubType == AuxSubType::kAlignedSection;
}

// The frame corners as the window view shows them.
void FrameOnSheet(const AuxViewClass& view, Pt3D* p0, Pt3D* p1) {
  *p0 = view.Pts && view.NumDefPts > 0 ? view.Pts[0] : Pt3D();
  *p1 = view.Pts && view.NumDefPts > 1 ? view.Pts[1] : *p0;
  if (gWinView) {
    ViewClass::Project(gWinView, 1, p0, 0);
    ViewClass::Project(gWinView, 1, p1, 0);
  }
}

Pt3D FromSheet(double x, double y, double z) {
  Pt3D p(x, y, z);
  if (gWinView) ViewClass::TransformPoint(gWinView, x, y, z, &p.x, &p.y, &p.z);
  return p;
}

AuxPropsValues ValuesOf(AuxViewClass& view) {
  AuxPropsValues v;
  char name[256] = "";
  view.GetName(name, static_cast<int>(sizeof name));
  v.name = name;
  v.nameEditable = !IsSection(view);
  const AuxViewData& d = view.data;
  v.scale = d.Scale;
  v.lineWidth = d.LineWidth * d.Scale;
  Pt3D p0, p1;
  FrameOnSheet(view, &p0, &p1);
  v.frame = {p0.x, p1.x, p0.y, p1.y};
  v.noBackground = d.FillBackground == 0;
  v.showFrame = d.ShowFrame != 0;
  v.showLabel = d.ShowLabel != 0;
  v.showScale = d.ShowScale != 0;
  v.sectionOptionsEnabled = view.Header.SubType == AuxSubType::kSection;
  v.hatchSection = d.HatchSection != 0;
  v.noSectionSolids = d.NoSectionSolids != 0;
  v.flattenToPlane = d.FlattenToPlane != 0;
  v.regenState = std::lround(d.RegenState);
  v.simplify = std::lround(d.Simplify);
  v.mode = ShownMode(d.Mode);
  v.pass2Mode = ShownMode(d.Pass2Mode);
  v.pass1Mode = ShownMode(d.Pass1Mode);
  for (std::size_t i = 0; i < v.lineStyles.size(); ++i)
    v.lineStyles[i] = d.LineStyles[i] == kDefaultStyle ? 1 : d.LineStyles[i];
  return v;
}

bool Finite(double v) { return std::isfinite(v); }

// Values that cannot be taken refuse the whole dialog before anything
// changes.
bool Acceptable(const AuxPropsValues& v) {
  if (!Finite(v.scale) || v.scale <= kLeastScale) return false;
  if (!Finite(v.lineWidth) || v.lineWidth < 0) return false;
  for (double c : v.frame)
    if (!Finite(c)) return false;
  return v.regenState >= 0 && v.simplify >= 0;
}

void DropSectionHatches(AuxViewClass& view) {
  zolList dependants;
  view.ForEachLink(LINK_AUXVIEW_VIEWDEPEND, &dependants);
  for (int i = 0; i < dependants.Count(); ++i) {
    auto* e = static_cast<EntData*>(dependants.Get(i));
    if (!e || e->Header.Kind != EntKind::kHatch || e->Header.SubType != 4) continue;
    LINK_RemoveLinks(e, true, false);
    MarkDeletedForUndo(e);
    e->Draw(0);
  }
}

}  // namespace

bool ApplyAuxViewProperties(AuxViewClass* view, const AuxPropsValues& shown, const AuxPropsValues& v) {
  if (!view) return false;
  if (!Acceptable(v)) {
    ShowStatusText(1, kTextBadScale);
    Log::Warning("Drawing view properties refused: the scale must be a number above 0.000001 and the other values "
                 "finite.");
    return false;
  }
  AuxViewData& d = view->data;
  const short pass1 = ChosenMode(v.pass1Mode), pass2 = ChosenMode(v.pass2Mode), mode = ChosenMode(v.mode);
  if (UndoManager* undo = gUndo; undo && undo->BeginGroup(LanguageText(kTextPropertiesGroup).c_str(), 1)) {
    view->UndoAction(6, 0);
    undo->CloseGroup();
  }
  bool regenerate = false, keepSettled = true;
  d.FillBackground = v.noBackground ? 0 : 1;
  d.ShowFrame = v.showFrame ? 1 : 0;
  d.ShowLabel = v.showLabel ? 1 : 0;
  d.ShowScale = v.showScale ? 1 : 0;
  if (shown.nameEditable && v.name != shown.name) view->SetName(v.name.c_str());
  if (IsSection(*view) && v.hatchSection != (d.HatchSection != 0)) {
    d.HatchSection = v.hatchSection ? 1 : 0;
    regenerate = true;
    if (!v.hatchSection) DropSectionHatches(*view);
  }
  if (v.noSectionSolids != (d.NoSectionSolids != 0)) {
    d.NoSectionSolids = v.noSectionSolids ? 1 : 0;
    regenerate = true;
  }
  if (v.flattenToPlane != (d.FlattenToPlane != 0)) {
    d.FlattenToPlane = v.flattenToPlane ? 1 : 0;
    regenerate = true;
  }
  if (v.regenState != shown.regenState) {
    d.RegenState = static_cast<double>(v.regenState);
    regenerate = false;
  }
  if (mode != d.Mode) {
    if (!(InSet(d.Mode, {2, 3, 4, 5, 6}) && InSet(mode, {2, 3, 4, 5, 6}))) regenerate = true;
    d.Mode = mode;
    keepSettled = false;
  }
  if (pass2 != d.Pass2Mode) {
    if (!(InSet(d.Pass2Mode, {2, 3, 5}) && InSet(pass2, {2, 3, 5}))) regenerate = true;
    d.Pass2Mode = pass2;
    keepSettled = false;
  }
  if (pass1 != d.Pass1Mode) {
    d.Pass1Mode = pass1;
    regenerate = true;
    keepSettled = false;
  }
  if (v.simplify != shown.simplify) {
    d.Simplify = static_cast<double>(v.simplify);
    regenerate = true;
  }
  const double width = v.lineWidth / v.scale;
  if (width != d.LineWidth) view->SetLineWidth(width);
  if (v.frame != shown.frame) {
    regenerate = true;
    d.AutoFit = 0;
    d.ModelLeft += v.frame[0] - shown.frame[0];
    d.ModelRight += v.frame[1] - shown.frame[1];
    d.ModelBottom += v.frame[3] - shown.frame[3];
    d.ModelTop += v.frame[2] - shown.frame[2];
    Pt3D p0, p1;
    FrameOnSheet(*view, &p0, &p1);
    if (view->Pts && view->NumDefPts > 1) {
      view->Pts[0] = FromSheet(v.frame[0], v.frame[2], p0.z);
      view->Pts[1] = FromSheet(v.frame[1], v.frame[3], p1.z);
    }
  }
  for (std::size_t i = 0; i < v.lineStyles.size(); ++i) {
    // Style 1 and the default both show as 1: a style left as shown keeps
    // what it was.
    if (v.lineStyles[i] == shown.lineStyles[i]) continue;
    const std::uint8_t style = v.lineStyles[i] == 1 ? kDefaultStyle : v.lineStyles[i];
    if (style == d.LineStyles[i]) continue;
    d.LineStyles[i] = style;
    regenerate = true;
    keepSettled = false;
  }
  if (v.scale != d.Scale) {
    if (globals && globals->CurDrawWindow >= 0) RescaleOwnedEntities(view->Header.EntityId, v.scale, d.Scale);
    view->SetScale(v.scale);
    regenerate = true;
  }
  if (regenerate) {
    const std::uint8_t settled = d.Settled;
    if (!keepSettled) d.Settled = 0;
    view->Regenerate();
    d.Settled = settled;
  }
  InvalidateSheet();
  return true;
}

void RunAuxViewProperties(AuxViewClass* view) {
  if (!view) return;
  if (!zolAuxPropsDlgC::Available()) {
    ShowStatusText(1, kTextNotAvailable);
    return;
  }
  zolAuxPropsDlgC dialog(nullptr, 0, 1);
  dialog.values = ValuesOf(*view);
  const AuxPropsValues shown = dialog.values;
  if (view->Header.SubType == AuxSubType::kDetail) {
    dialog.DisableControl(128);
    for (std::int32_t id = 130; id <= 135; ++id) dialog.DisableControl(id);
  }
  if (dialog.RunModal() != 1) return;
  ApplyAuxViewProperties(view, shown, dialog.values);
}
