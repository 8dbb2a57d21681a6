#include "dialogs/zolWireframeGeometrySettingsDlgC.h"

#include <cmath>
#include <cstdio>

#include "base/LanguageText.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/RenderDlgRun.h"
#include "display/Win2D.h"
#include "rurarivadev/RenderUtils.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "windows/system/Window.h"

namespace {

using W = zolWireframeGeometrySettingsDlgC;

constexpr std::uint32_t kWireframeGeometrySettingsDlgTitleText = 5884, kPixelsText = 2354,
                        kWireframeGeometrySettingsDlgOkText = 128;
constexpr const char* kWireframeGeometrySettingsDlgSettingsName = "WireframeGeometrySet";

void WireframeGeometrySettingsDlgAddCheck(zolDialog* d, std::int32_t id, std::uint32_t text, int l, int t, int r,
                                          int b) {
  new zolCheckBtnControl(d, id, 0, LanguageText(text).c_str(), DialogRect(l, t, r, b), nullptr);
}

}  // namespace

zolWireframeGeometrySettingsDlgC::zolWireframeGeometrySettingsDlgC(std::uint32_t flags)
    : zolDialog(kIdDialog, LanguageText(kWireframeGeometrySettingsDlgTitleText).c_str(), DialogRect(0, 0, 425, 220),
                flags, nullptr, kWireframeGeometrySettingsDlgSettingsName) {
  if (!GetSysObj()) return;
  LoadLayout(kPlaceSavedOrCentred, 0);
  AddGroupBox(this, kCurveGroup, DialogRect(5, 5, 195, 180), "");
  WireframeGeometrySettingsDlgAddCheck(this, kCurvesAsWire, 5673, 12, 12, 190, 30);
  WireframeGeometrySettingsDlgAddCheck(this, kOwnWidth, 5674, 20, 36, 190, 54);
  new zolDropDownControl(this, kWidth, 0, DialogRect(36, 56, 150, 200));
  WireframeGeometrySettingsDlgAddCheck(this, kOwnColour, 5676, 20, 84, 190, 102);
  new zolDropDownControl(this, kColour, 0, DialogRect(36, 104, 150, 250));
  WireframeGeometrySettingsDlgAddCheck(this, kCastShadows, 5678, 20, 132, 190, 150);
  WireframeGeometrySettingsDlgAddCheck(this, kReceiveShadows, 5679, 20, 154, 190, 172);
  AddGroupBox(this, kEdgeGroup, DialogRect(200, 5, 420, 180), "");
  WireframeGeometrySettingsDlgAddCheck(this, kEdgeLines, 5680, 207, 12, 415, 30);
  AddStaticText(this, kEdgeWidthLabel, DialogRect(215, 38, 290, 56), LanguageText(5671).c_str());
  new zolDropDownControl(this, kEdgeWidth, 0, DialogRect(295, 36, 412, 200));
  AddStaticText(this, kEdgeColourLabel, DialogRect(215, 66, 290, 84), LanguageText(5681).c_str());
  new zolDropDownControl(this, kEdgeColour, 0, DialogRect(295, 64, 412, 250));
  WireframeGeometrySettingsDlgAddCheck(this, kKind8, 5682, 215, 96, 415, 114);
  WireframeGeometrySettingsDlgAddCheck(this, kKind4, 5683, 215, 120, 415, 138);
  WireframeGeometrySettingsDlgAddCheck(this, kKind1, 5684, 215, 144, 415, 162);
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kWireframeGeometrySettingsDlgOkText).c_str(),
                        DialogRect(266, 190, 340, 214));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(346, 190, 420, 214));
  FitWindowInWorkArea(this);
}

zolWireframeGeometrySettingsDlgC::~zolWireframeGeometrySettingsDlgC() {
  if (GetSysObj()) SaveLayout();
}

void zolWireframeGeometrySettingsDlgC::SetRecord(const WireframeGeometrySettings& r) {
  curvesAsWire_ = r.wireframe_is_on != 0;
  ownWidth_ = r.use_common_line_weight != 0;
  curveWidth_ = r.common_line_weight;
  ownColour_ = r.use_common_line_colour != 0;
  curveColour_ = r.common_line_colour;
  castShadows_ = r.shadow_cast != 0;
  receiveShadows_ = r.shadow_receive != 0;
  edgeLines_ = r.edges_is_on != 0;
  edgeColour_ = r.edges_colour;
  kind8_ = r.visible_edges != 0;
  kind4_ = r.silhouette_edges != 0;
  kind1_ = r.hidden_edges != 0;
  edgeWidth_ = r.edges_line_weight;
}

void zolWireframeGeometrySettingsDlgC::CopyInto(WireframeGeometrySettings& r) const {
  r.wireframe_is_on = curvesAsWire_ ? 1 : 0;
  r.use_common_line_weight = ownWidth_ ? 1 : 0;
  r.common_line_weight = curveWidth_;
  r.use_common_line_colour = ownColour_ ? 1 : 0;
  r.common_line_colour = curveColour_;
  r.shadow_cast = castShadows_ ? 1 : 0;
  r.shadow_receive = receiveShadows_ ? 1 : 0;
  r.edges_is_on = edgeLines_ ? 1 : 0;
  r.edges_colour = edgeColour_;
  r.visible_edges = kind8_ ? 1 : 0;
  r.silhouette_edges = kind4_ ? 1 : 0;
  r.hidden_edges = kind1_ ? 1 : 0;
  r.edges_line_weight = edgeWidth_;
}

bool zolWireframeGeometrySettingsDlgC::Checked(std::int32_t id) const {
  const auto* box = dynamic_cast<const zolCheckBtnControl*>(FindControlById(id));
  return box && box->IsChecked() == 1;
}

void zolWireframeGeometrySettingsDlgC::Check(std::int32_t id, bool on) {
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(id))) box->SetChecked(on ? 1 : 0);
}

void zolWireframeGeometrySettingsDlgC::_FillWidthList(zolBaseListControl* dropDown) {
  if (!dropDown) return;
  dropDown->Clear();
  const std::string unit = LanguageText(kPixelsText);
  for (long i = 1; i <= kWidths; ++i) {
    char text[128];
    std::snprintf(text, sizeof text, "%ld %s", i, unit.c_str());
    dropDown->AddItem(text);
  }
}

void zolWireframeGeometrySettingsDlgC::SelectWidth(std::int32_t id, float width) {
  auto* list = dynamic_cast<zolBaseListControl*>(FindControlById(id));
  _FillWidthList(list);
  // A width outside the list selects nothing and stays until one is picked.
  const double whole = std::isfinite(width) ? std::trunc(width) : 0.0;
  if (list) list->SetSelection(whole >= 1 && whole <= kWidths ? static_cast<int>(whole) - 1 : -1);
}

float zolWireframeGeometrySettingsDlgC::ChosenWidth(std::int32_t id, float current) const {
  auto* list = dynamic_cast<zolBaseListControl*>(FindControlById(id));
  std::int32_t at = -1;
  if (!list || !list->GetSelection(&at, nullptr, 0) || at < 0 || at >= kWidths) return current;
  return static_cast<float>(at + 1);
}

void zolWireframeGeometrySettingsDlgC::_EnableCurveControls(bool on) {
  for (std::int32_t id : {kOwnWidth, kOwnColour, kCastShadows, kReceiveShadows}) EnableControl(id, on ? 1 : 0);
  EnableControl(kWidth, on && Checked(kOwnWidth) ? 1 : 0);
  EnableControl(kColour, on && Checked(kOwnColour) ? 1 : 0);
}

void zolWireframeGeometrySettingsDlgC::_EnableEdgeControls(bool on) {
  for (std::int32_t id = kEdgeColourLabel; id <= kEdgeWidth; ++id) EnableControl(id, on ? 1 : 0);
}

void zolWireframeGeometrySettingsDlgC::Open() {
  Check(kOwnWidth, ownWidth_);
  SelectWidth(kWidth, curveWidth_);
  Check(kOwnColour, ownColour_);
  ColourList_Start(curveColours_.list, curveColour_);
  ColourList_Fill(curveColours_.list, dynamic_cast<zolBaseListControl*>(FindControlById(kColour)), curveColour_,
                  &curveColours_.remembered);
  Check(kCastShadows, castShadows_);
  Check(kReceiveShadows, receiveShadows_);
  Check(kCurvesAsWire, curvesAsWire_);
  _EnableCurveControls(curvesAsWire_);
  ColourList_Start(edgeColours_.list, edgeColour_);
  ColourList_Fill(edgeColours_.list, dynamic_cast<zolBaseListControl*>(FindControlById(kEdgeColour)), edgeColour_,
                  &edgeColours_.remembered);
  Check(kKind8, kind8_);
  Check(kKind4, kind4_);
  Check(kKind1, kind1_);
  Check(kEdgeLines, edgeLines_);
  SelectWidth(kEdgeWidth, edgeWidth_);
  _EnableEdgeControls(edgeLines_);
}

void zolWireframeGeometrySettingsDlgC::ChooseColour(std::int32_t id, ColourChoice& choice, RGBColor& colour) {
  auto* list = dynamic_cast<zolBaseListControl*>(FindControlById(id));
  std::int32_t at = -1;
  if (!list || !list->GetSelection(&at, nullptr, 0) || at < 0) return;
  if (at < static_cast<std::int32_t>(choice.list.size())) {
    colour = choice.list[static_cast<std::size_t>(at)].colour;
    choice.remembered = at;
    return;
  }
  RGBColor chosen = colour;
  if (ChooseColorDialog(-1, &chosen, GetSysObj())) {
    colour = chosen;
    ColourList_AddColour(choice.list, chosen);
    ColourList_Fill(choice.list, list, chosen, &choice.remembered);
  } else {
    list->SetSelection(choice.remembered);
  }
}

void zolWireframeGeometrySettingsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  HandleEvent(controlId, event);
}

void zolWireframeGeometrySettingsDlgC::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  const std::int16_t reason = event->reason;
  if (reason == DLG_OPENED && controlId == kIdDialog) {
    Open();
  } else if (reason == CHK_CLICKED) {
    const bool on = Checked(controlId);
    switch (controlId) {
      case kCurvesAsWire:
        curvesAsWire_ = on;
        _EnableCurveControls(on);
        break;
      case kOwnWidth:
        ownWidth_ = on;
        EnableControl(kWidth, on ? 1 : 0);
        break;
      case kOwnColour:
        ownColour_ = on;
        EnableControl(kColour, on ? 1 : 0);
        break;
      case kCastShadows: castShadows_ = on; break;
      case kReceiveShadows: receiveShadows_ = on; break;
      case kEdgeLines:
        edgeLines_ = on;
        _EnableEdgeControls(on);
        break;
      case kKind8: kind8_ = on; break;
      case kKind4: kind4_ = on; break;
      case kKind1: kind1_ = on; break;
      default: return;
    }
  } else if (reason == LIST_SELCHANGE && controlId == kWidth) {
    curveWidth_ = ChosenWidth(kWidth, curveWidth_);
  } else if (reason == LIST_SELCHANGE && controlId == kEdgeWidth) {
    edgeWidth_ = ChosenWidth(kEdgeWidth, edgeWidth_);
  } else if (reason == LIST_SELCHANGE && controlId == kColour) {
    ChooseColour(kColour, curveColours_, curveColour_);
  } else if (reason == LIST_SELCHANGE && controlId == kEdgeColour) {
    ChooseColour(kEdgeColour, edgeColours_, edgeColour_);
  } else if (reason == BTN_CLICKED && controlId == kIdOk) {
    EndDialog(1);
  } else if ((reason == BTN_CLICKED && controlId == kIdCancel) ||
             (reason == DLG_CLOSEREQ && event->group == kGroupDialog)) {
    EndDialog(0);
  } else {
    return;
  }
  event->handled = 1;
}

std::int16_t RunWireframeGeometrySettings() {
  zolWireframeGeometrySettingsDlgC dialog(kDlgModal | DialogOwnerFlag());
  WireframeGeometrySettings* record = RENU_GetModelRenderFlags(1);
  dialog.SetRecord(record ? *record : WireframeGeometrySettings{});
  if (RunRenderDlg(dialog) != 1) return 1;
  Window::SetModified(1);
  if (record) dialog.CopyInto(*record);
  return 1;
}
