#include "dialogs/zolZebraSettingsDlgC.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "base/LanguageText.h"
#include "cad_entities/core/EntData.h"
#include "display/ZebraSettings.h"
#include "display/view/ColorPalette.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "plat/gdi.h"
#include "plat/window.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolSliderControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kCountText = 3598, kZebraSettingsDlgAxisText = 3599, kFirstColourText = 3600,
                        kColoursText = 3602, kZebraSettingsDlgXAxisText = 2296;
// The words of the component rows: red, green, blue.
constexpr std::uint32_t kComponentText[3] = {548, 549, 550};
constexpr std::int32_t kCountLabel = 101, kAxisGroup = 103, kColourGroup = 107;
constexpr std::int32_t kComponentField[3] = {zolZebraSettingsDlgC::kRed, zolZebraSettingsDlgC::kGreen,
                                            zolZebraSettingsDlgC::kBlue};

zolZebraSettingsDlgC::RedrawFn gZebraRedraw = nullptr;

void DefaultZebraRedraw() {
  if (!gCurView) return;
  const short mode = gRenderOptions ? static_cast<short>(gRenderOptions->CurrentMode) : 1;
  gCurView->RedrawInMode(mode, 1, 1, nullptr);
}

std::uint8_t& Component(RGBColor& c, int k) { return k == 0 ? c.r : k == 1 ? c.g : c.b; }

// The named palette entries of 0 to 255 in the order of their names (plain
// byte order).
std::vector<int> PaletteByName() {
  std::vector<int> order;
  if (!ColorPalette::Exists()) return order;
  for (int i = 0; i < 256; ++i)
    if (const ColorPalette::Entry* e = ColorPalette::Get(i); e && !e->name.empty()) order.push_back(i);
  std::stable_sort(order.begin(), order.end(),
                   [](int a, int b) { return ColorPalette::Get(a)->name < ColorPalette::Get(b)->name; });
  return order;
}

}  // namespace

void zolZebraSettingsDlgC::SetRedraw(RedrawFn fn) { gZebraRedraw = fn; }

zolZebraSettingsDlgC::zolZebraSettingsDlgC(std::uint32_t titleText, ZebraSettings& settings,
                                           std::vector<EntData*> targets, std::uint32_t value, std::uint32_t style)
    : zolUpdateTimerDlgC(kIdDialog, LanguageText(titleText).c_str(), DialogRect(50, 50, 280, 265), 1,
                         "ZebraNormPlotSettings", value, style),
      record_(settings),
      targets_(std::move(targets)),
      count_(settings.StripeCount),
      axis_(settings.Axis >= 0 && settings.Axis <= 2 ? settings.Axis : 0),
      radius_(settings.Radius),
      centre_(settings.Center),
      ratio_(settings.DarkFraction),
      axisRadius_{settings.Radius, settings.Radius, settings.Radius},
      colour1_(settings.DarkColor),
      colour2_(settings.LightColor) {
  Pt3D low(1e12, 1e12, 1e12), high(-1e12, -1e12, -1e12);
  for (EntData* e : targets_) {
    Pt3D l(1e12, 1e12, 1e12), h(-1e12, -1e12, -1e12);
    if (!e) continue;
    e->GetExtents(1, &l, &h);
    if (l.x > h.x) continue;
    low = Pt3D(std::min(low.x, l.x), std::min(low.y, l.y), std::min(low.z, l.z));
    high = Pt3D(std::max(high.x, h.x), std::max(high.y, h.y), std::max(high.z, h.z));
  }
  if (low.x <= high.x) {
    centre_ = Pt3D((low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2);
    const Pt3D half(high.x - centre_.x, high.y - centre_.y, high.z - centre_.z);
    axisRadius_[0] = 1.5 * std::hypot(half.y, half.z);
    axisRadius_[1] = 1.5 * std::hypot(half.x, half.z);
    axisRadius_[2] = 1.5 * std::hypot(half.x, half.y);
    radius_ = axisRadius_[axis_];
  }
  paletteOrder_ = PaletteByName();
  swatch1_ = DialogRect(96, 96, 124, 114);
  swatch2_ = DialogRect(196, 96, 222, 114);
  if (!GetSysObj()) return;
  LoadLayout(0x20000082, 0);
  AddStaticText(this, kCountLabel, DialogRect(8, 8, 80, 28), LanguageText(kCountText).c_str());
  new zolEditControl(this, kCount, 0, "", DialogRect(84, 6, 150, 28));
  AddGroupBox(this, kAxisGroup, DialogRect(6, 32, 224, 72), LanguageText(kZebraSettingsDlgAxisText).c_str());
  // Each radio set starts a group of its own, or the axis and colour
  // choices would clear each other.
  for (int k = 0; k < 3; ++k)
    new zolRadioBtnControl(this, kFirstAxis + k, k ? 0 : kCtlGroup,
                           LanguageText(kZebraSettingsDlgXAxisText + k).c_str(),
                           DialogRect(14 + 70 * k, 48, 80 + 70 * k, 68));
  AddGroupBox(this, kColourGroup, DialogRect(6, 76, 224, 211), LanguageText(kColoursText).c_str());
  for (int k = 0; k < 2; ++k)
    new zolRadioBtnControl(this, kFirstColour + k, k ? 0 : kCtlGroup, LanguageText(kFirstColourText + k).c_str(),
                           DialogRect(14 + 116 * k, 94, 92 + 102 * k, 114));
  new zolDropDownControl(this, kPalette, kCtlGroup, DialogRect(14, 120, 216, 142));
  for (int k = 0; k < 3; ++k) {
    const int y = 148 + 21 * k;
    AddStaticText(this, kComponentField[k] - 1, DialogRect(14, y, 62, y + 19), LanguageText(kComponentText[k]).c_str());
    new zolEditControl(this, kComponentField[k], 0, "", DialogRect(64, y, 104, y + 19));
    auto* slider = new zolSliderControl(this, kComponentField[k] + 1, 0, DialogRect(108, y, 218, y + 19));
    slider->SetStepRange(0, 255);
    slider->SetLineSize(4);
    slider->SetPageSize(32);
  }
  FitWindowInWorkArea(this);
}

zolZebraSettingsDlgC::~zolZebraSettingsDlgC() {
  if (GetSysObj()) SaveLayout();
  Apply(1);
}

void zolZebraSettingsDlgC::Changed() {
  pending_ = true;
  // The view follows one period after the last change.
  HoldTimer();
  ReleaseTimer();
}

void zolZebraSettingsDlgC::TypeCount(int count) {
  if (count == 0 || count == count_ || count < -32768 || count > 32767) return;
  count_ = count;
  Changed();
}

void zolZebraSettingsDlgC::ChooseAxis(int axis) {
  if (axis < 0 || axis > 2 || axis == axis_) return;
  axis_ = axis;
  radius_ = axisRadius_[axis];
  Changed();
}

void zolZebraSettingsDlgC::ChooseColour(int which) {
  edited_ = which ? 1 : 0;
  MatchPalette();
  ShowColour();
}

void zolZebraSettingsDlgC::TypeComponent(int component, int value) {
  if (component < 0 || component > 2) return;
  RGBColor& c = edited_ ? colour2_ : colour1_;
  const auto v = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
  if (Component(c, component) == v) return;
  Component(c, component) = v;
  if (auto* slider = dynamic_cast<zolSliderControl*>(FindControlById(kComponentField[component] + 1)))
    slider->SetPosition(v, nullptr);
  RepaintSwatch();
  MatchPalette();
  Changed();
}

void zolZebraSettingsDlgC::SlideComponent(int component, int value, bool final) {
  if (component < 0 || component > 2) return;
  HoldTimer();
  RGBColor& c = edited_ ? colour2_ : colour1_;
  Component(c, component) = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
  ShowComponents();
  RepaintSwatch();
  if (!final) return;
  MatchPalette();
  Changed();
}

void zolZebraSettingsDlgC::ChoosePaletteEntry(int position) {
  if (position < 0 || position >= static_cast<int>(paletteOrder_.size())) return;
  bool ok = false;
  const RGBColor chosen = ColorPalette::GetColor(paletteOrder_[position], &ok);
  if (!ok) return;
  (edited_ ? colour2_ : colour1_) = chosen;
  matched_ = position;
  ShowComponents();
  RepaintSwatch();
  Changed();
}

void zolZebraSettingsDlgC::MatchPalette() {
  matched_ = -1;
  if (ColorPalette::Exists()) {
    const std::string name = ColorPalette::ColorName(Colour(edited_), 0);
    for (std::size_t i = 0; i < paletteOrder_.size(); ++i)
      if (ColorPalette::Get(paletteOrder_[i])->name == name) {
        matched_ = static_cast<int>(i);
        break;
      }
  }
  if (auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kPalette))) list->SetSelection(matched_);
}

void zolZebraSettingsDlgC::FillPalette() {
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kPalette));
  if (!list) return;
  list->Clear();
  for (int index : paletteOrder_) list->AddItem(ColorPalette::Get(index)->name.c_str());
}

void zolZebraSettingsDlgC::RepaintSwatch() {
  if (GetSysObj()) plat::InvalidateRect(GetSysObj(), nullptr, true);
}

int zolZebraSettingsDlgC::Apply(short) {
  if (!pending_) return 0;
  if (count_ < 0) {
    ratio_ = std::min(count_ / -100.0, 1.0);
    count_ = record_.StripeCount;
    ShowCount();
  } else {
    record_.SetStripeCount(static_cast<short>(count_));
  }
  record_.SetAxis(static_cast<short>(axis_));
  record_.DarkColor = colour1_;
  record_.LightColor = colour2_;
  record_.SetRadius(radius_);
  record_.Center = centre_;
  record_.SetDarkFraction(ratio_);
  if (gRenderOptions) gRenderOptions->CurrentMode = gRenderOptions->StaticMode;
  (gZebraRedraw ? gZebraRedraw : DefaultZebraRedraw)();
  pending_ = false;
  return 1;
}

void zolZebraSettingsDlgC::ShowCount() {
  if (!GetSysObj()) return;
  showing_ = true;
  SetControlText(kCount, std::to_string(count_).c_str());
  showing_ = false;
}

void zolZebraSettingsDlgC::ShowComponents() {
  if (!GetSysObj()) return;
  RGBColor c = Colour(edited_);
  showing_ = true;
  for (int k = 0; k < 3; ++k) {
    SetControlText(kComponentField[k], std::to_string(Component(c, k)).c_str());
    if (auto* slider = dynamic_cast<zolSliderControl*>(FindControlById(kComponentField[k] + 1)))
      slider->SetPosition(Component(c, k), nullptr);
  }
  showing_ = false;
}

void zolZebraSettingsDlgC::ShowColour() {
  if (!GetSysObj()) return;
  ShowComponents();
  for (int k = 0; k < 2; ++k)
    if (zolControl* radio = FindControlById(kFirstColour + k)) radio->SetRadioCheck(k == edited_ ? 1 : 0);
}

void zolZebraSettingsDlgC::PaintSwatches() {
  const plat::Dc dc = plat::GetDC(GetSysObj());
  if (!dc) return;
  const std::pair<const zolRect*, const RGBColor*> swatches[2] = {{&swatch1_, &colour1_}, {&swatch2_, &colour2_}};
  for (const auto& [r, c] : swatches) {
    plat::FillRect(dc, {r->left, r->top, r->right + 1, r->bottom + 1},
                   {plat::FillKind::Solid, plat::Rgb(0, 0, 0), 0});
    plat::FillRect(dc, {r->left + 1, r->top + 1, r->right, r->bottom},
                   {plat::FillKind::Solid, plat::Rgb(c->r, c->g, c->b), 0});
  }
  plat::ReleaseDC(GetSysObj(), dc);
}

void zolZebraSettingsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->group == kGroupDialog) {
    switch (event->reason) {
      case DLG_OPENED:
        FillPalette();
        MatchPalette();
        ShowCount();
        for (int k = 0; k < 3; ++k)
          if (zolControl* radio = FindControlById(kFirstAxis + k)) radio->SetRadioCheck(k == axis_ ? 1 : 0);
        ShowColour();
        event->handled = 1;
        zolUpdateTimerDlgC::DoDialog(controlId, event);
        break;
      case DLG_CLOSEREQ: zolUpdateTimerDlgC::DoDialog(controlId, event); break;
      case DLG_PAINT: PaintSwatches(); break;
      default: break;
    }
    return;
  }
  if (controlId == kPalette && event->reason == LIST_SELCHANGE) {
    std::int32_t at = -1;
    if (auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kPalette)); list && list->GetSelection(&at, nullptr, 0))
      ChoosePaletteEntry(at);
    return;
  }
  if (event->group == kGroupSlider) {
    for (int k = 0; k < 3; ++k) {
      if (controlId != kComponentField[k] + 1) continue;
      if (event->reason == SLIDER_PAGE_VALDROP) {
        MatchPalette();
        ReleaseTimer();
      } else {
        std::int32_t step = 0;
        if (auto* slider = dynamic_cast<zolSliderControl*>(FindControlById(controlId))) slider->GetPosition(&step);
        if (event->reason == SLIDER_VALCHANGE || event->reason == SLIDER_VALDRAG)
          step = static_cast<const zolEventSlider*>(event)->position;
        SlideComponent(k, step, event->reason == SLIDER_VALCHANGE);
      }
    }
    return;
  }
  if (event->reason == RADIO_CLICKED) {
    if (controlId >= kFirstAxis && controlId < kFirstAxis + 3) ChooseAxis(controlId - kFirstAxis);
    if (controlId >= kFirstColour && controlId < kFirstColour + 2) ChooseColour(controlId - kFirstColour);
    return;
  }
  if (event->reason != EDIT_TEXTCHANGE || showing_) return;
  zolControl* field = FindControlById(controlId);
  double typed = 0;
  if (!field || !field->GetExpressionValue(&typed) || !std::isfinite(typed) || std::fabs(typed) > 1e6) return;
  const int value = static_cast<int>(std::lround(typed));
  if (controlId == kCount) TypeCount(value);
  for (int k = 0; k < 3; ++k)
    if (controlId == kComponentField[k]) TypeComponent(k, value);
}
