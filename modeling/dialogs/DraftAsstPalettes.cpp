#include "dialogs/DraftAsstPalettes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "base/LanguageText.h"
#include "base/MenuState.h"
#include "base/NumberText.h"
#include "cad_entities/core/Regenerate.h"
#include "dialogs/PaletteCommand.h"
#include "display/view/View.h"
#include "preferences/DraftAsstAccess.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr const char* kFiltersSection = "SnapFiltersDlg";
constexpr const char* kSettingsSection = "DraftingAssistanSettings";
constexpr short kDraftAsstPalettesWindowMenu = 138, kSnapFiltersItem = 14;
constexpr std::uint32_t kDraftAsstPalettesPlacement = 0x10000000;
constexpr std::uint32_t kTextFilters = 2567, kTextSettingsButton = 2192, kDraftAsstPalettesTextApply = 2159,
                        kTextRevert = 129, kTextPercentRange = 2615, kTextSetTo0 = 2616, kTextSetTo100 = 2617;
constexpr std::int16_t kAngleLimit = DraftAsstAngles::kMaxAngles;

struct SnapFilterBox {
  std::int32_t id;
  int switchIndex;
  std::uint32_t text;
  int top;
};
// Top to bottom; the first switches the whole assistant.
constexpr SnapFilterBox kBoxes[] = {
    {101, DraftAsstSwitch::kEnable, 2568, 1},    {103, DraftAsstSwitch::kEndPoint, 2569, 17},
    {102, DraftAsstSwitch::kMidPoint, 2570, 32}, {105, DraftAsstSwitch::kIntersect, 2571, 47},
    {112, DraftAsstSwitch::kTanPerp, 2572, 62},  {119, DraftAsstSwitch::kXYZAlign, 2573, 77},
    {104, DraftAsstSwitch::kCurveOn, 2574, 92},  {121, DraftAsstSwitch::kEdgeOn, 2575, 107},
    {106, DraftAsstSwitch::kFaceOn, 2576, 122},  {123, DraftAsstSwitch::kWorkPlane, 2577, 137},
    {110, DraftAsstSwitch::kToGrid, 4444, 152},  {124, DraftAsstSwitch::kPlaneOnly, 5216, 167}};

const SnapFilterBox* BoxOf(std::int32_t id) {
  for (const SnapFilterBox& b : kBoxes)
    if (b.id == id) return &b;
  return nullptr;
}

std::unique_ptr<zolDraftAsstFiltersDlgC>& Filters() {
  static std::unique_ptr<zolDraftAsstFiltersDlgC> dialog;
  return dialog;
}

std::unique_ptr<zolDraftAsstSettingsDlgC>& Settings() {
  static std::unique_ptr<zolDraftAsstSettingsDlgC> dialog;
  return dialog;
}

zolCheckBtnControl* Check(const zolDialog* dialog, std::int32_t id) {
  return dynamic_cast<zolCheckBtnControl*>(dialog->FindControlById(id));
}

std::string AngleText(const std::array<double, DraftAsstAngles::kMaxAngles>& angles, std::int16_t count) {
  char text[256] = "";
  FormatAngleList(angles.data(), std::min<std::int16_t>(count, kAngleLimit), text, static_cast<int>(sizeof text));
  return text;
}

}  // namespace

zolDraftAsstFiltersDlgC::zolDraftAsstFiltersDlgC()
    : zolDialog(kIdDialog, LanguageText(kTextFilters).c_str(), DialogRect(251, 129, 357, 337),
                kDlgSystemMenu | kDlgToolWindow | DialogOwnerFlag(), nullptr, kFiltersSection) {
  SetMenuItem(kDraftAsstPalettesWindowMenu, kSnapFiltersItem);
  if (!sysObj) return;
  for (const SnapFilterBox& b : kBoxes) {
    const int left = b.id == zolDraftAsstFiltersDlgC::kEnableBox ? 12 : 4, right = b.id == zolDraftAsstFiltersDlgC::kEnableBox ? 94 : 102;
    new zolCheckBtnControl(this, b.id, b.id == zolDraftAsstFiltersDlgC::kEnableBox || b.id == 103 ? 0x10000000 : 0, LanguageText(b.text).c_str(),
                           DialogRect(left, b.top, right, b.top + 13), nullptr);
  }
  new zolPushBtnControl(this, kSettings, 0, LanguageText(kTextSettingsButton).c_str(), DialogRect(12, 184, 72, 206));
  LoadLayout(kDraftAsstPalettesPlacement, 0);
}

zolDraftAsstFiltersDlgC::~zolDraftAsstFiltersDlgC() {
  MenuCheckItem(kDraftAsstPalettesWindowMenu, kSnapFiltersItem, false);
  if (sysObj) SaveLayout();
}

void zolDraftAsstFiltersDlgC::UpdateChecks() {
  if (!sysObj) return;
  const DraftAsstState state = DraftAsstCurrent();
  const bool on = state.Switches[DraftAsstSwitch::kEnable] != 0;
  for (const SnapFilterBox& b : kBoxes) {
    zolCheckBtnControl* box = Check(this, b.id);
    if (!box) continue;
    if (b.id == kEnableBox) {
      box->SetChecked(on ? 1 : 0);
      continue;
    }
    box->SetChecked(on && state.Switches[static_cast<std::size_t>(b.switchIndex)] ? 1 : 0);
    EnableControl(b.id, on ? 1 : 0);
  }
}

void zolDraftAsstFiltersDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (controlId == kIdDialog && event->group == kGroupDialog) {
    if (event->reason == DLG_OPENED) {
      UpdateChecks();
      MenuCheckItem(kDraftAsstPalettesWindowMenu, kSnapFiltersItem, true);
      event->handled = 1;
    } else if (event->reason == DLG_CLOSED) {
      MenuCheckItem(kDraftAsstPalettesWindowMenu, kSnapFiltersItem, false);
      event->handled = 1;
    }
    return;
  }
  if (event->reason == BTN_CLICKED && controlId == kSettings) {
    DraftAsstSettingsDlgCommand(-2);
    event->handled = 1;
    return;
  }
  const SnapFilterBox* box = BoxOf(controlId);
  zolCheckBtnControl* check = Check(this, controlId);
  if (event->reason != CHK_CLICKED || !box || !check) return;
  DraftAsstState state = DraftAsstCurrent();
  state.Switches[static_cast<std::size_t>(box->switchIndex)] = check->IsChecked() == 1 ? 1 : 0;
  DraftAsstTakeSettings(state.PointFraction, state.Angles, state.Switches);
  UpdateChecks();
}

zolDraftAsstSettingsDlgC::zolDraftAsstSettingsDlgC()
    : zolDialog(kIdDialog, "Drafting Assistant Settings", DialogRect(251, 129, 451, 235),
                kDlgSystemMenu | kDlgToolWindow | DialogOwnerFlag(), nullptr, kSettingsSection) {
  if (!sysObj) return;
  const std::pair<std::int32_t, std::uint32_t> rows[] = {{kAlignAngles, 2611}, {kCreationAngles, 2612}, {kPercent, 2613}};
  int top = 4;
  for (const auto& [edit, label] : rows) {
    AddStaticText(this, edit - 1, DialogRect(7, top + 4, 97, top + 24), LanguageText(label).c_str());
    new zolEditControl(this, edit, 0x10000000, "", DialogRect(101, top, 191, top + 20));
    top += 24;
  }
  new zolPushBtnControl(this, kApply, 0, LanguageText(kDraftAsstPalettesTextApply).c_str(),
                        DialogRect(15, 80, 97, 100));
  new zolPushBtnControl(this, kRevert, 0, LanguageText(kTextRevert).c_str(), DialogRect(109, 80, 191, 100));
  LoadLayout(kDraftAsstPalettesPlacement, 0);
}

zolDraftAsstSettingsDlgC::~zolDraftAsstSettingsDlgC() {
  if (sysObj) SaveLayout();
}

void zolDraftAsstSettingsDlgC::FillFields() {
  const DraftAsstState state = DraftAsstCurrent();
  SetControlNumber(kPercent, state.PointFraction * 100, 0);
  SetControlText(kAlignAngles, AngleText(state.Angles.AlignAngles, state.Angles.AlignAngleCount).c_str());
  SetControlText(kCreationAngles, AngleText(state.Angles.CreationAngles, state.Angles.CreationAngleCount).c_str());
  shownFraction_ = state.PointFraction;
}

void zolDraftAsstSettingsDlgC::Apply() {
  DraftAsstState state = DraftAsstCurrent();
  double percent = 0;
  const bool read = GetControlValue(kPercent, &percent) && std::isfinite(percent);
  const std::string range = LanguageText(kTextPercentRange);
  if (!read || percent < 0) {
    MessageBox(kDialogBoxInformation, (range + "\r" + LanguageText(kTextSetTo0)).c_str(), "");
    percent = 0;
  } else if (percent > 100) {
    MessageBox(kDialogBoxInformation, (range + "\r" + LanguageText(kTextSetTo100)).c_str(), "");
    percent = 100;
  }
  state.PointFraction = percent / 100;
  char text[128] = "";
  // At most the ten angles the assistant keeps are read from each field.
  GetControlText(kAlignAngles, text, static_cast<int>(sizeof text));
  ParseAngleList(text, state.Angles.AlignAngles.data(), kAngleLimit, &state.Angles.AlignAngleCount);
  GetControlText(kCreationAngles, text, static_cast<int>(sizeof text));
  ParseAngleList(text, state.Angles.CreationAngles.data(), kAngleLimit, &state.Angles.CreationAngleCount);
  DraftAsstTakeSettings(state.PointFraction, state.Angles, state.Switches);
  if (std::fabs(state.PointFraction - shownFraction_) > 0.0001) {
    RegenerateAllVisible(true);
    if (gWinView) gWinView->DoCommand(1000);
  }
  FillFields();
}

void zolDraftAsstSettingsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (controlId == kIdDialog && event->group == kGroupDialog) {
    if (event->reason == DLG_OPENED) FillFields();
    if (event->reason == DLG_OPENED || event->reason == DLG_CLOSED) event->handled = 1;
    return;
  }
  if (event->reason != BTN_CLICKED) return;
  if (controlId == kApply) {
    Apply();
    event->handled = 1;
  } else if (controlId == kRevert) {
    FillFields();
    event->handled = 1;
  }
}

std::int16_t SnapFiltersDlgCommand(std::int16_t code) {
  static constexpr PaletteCommandSpec kSpec{kFiltersSection, kDraftAsstPalettesWindowMenu, kSnapFiltersItem,
                                            "The snap filters palette cannot be shown."};
  return RunPaletteCommand(Filters(), kSpec, code, [] { return std::make_unique<zolDraftAsstFiltersDlgC>(); });
}

std::int16_t DraftAsstSettingsDlgCommand(std::int16_t code) {
  static constexpr PaletteCommandSpec kSpec{kSettingsSection, 0, 0,
                                            "The drafting assistant settings palette cannot be shown."};
  return RunPaletteCommand(Settings(), kSpec, code, [] { return std::make_unique<zolDraftAsstSettingsDlgC>(); });
}

zolDraftAsstFiltersDlgC* SnapFiltersDlg() { return Filters().get(); }
zolDraftAsstSettingsDlgC* DraftAsstSettingsDlg() { return Settings().get(); }

void UpdateSnapFiltersPalette() {
  if (Filters()) Filters()->UpdateChecks();
}

void RefreshDraftAsstSettingsDlg() {
  if (Settings() && Settings()->GetSysObj()) Settings()->FillFields();
}

void ReshowDraftAsstDlg(std::int16_t flag) { ReshowPalette(SnapFiltersDlg(), flag, SnapFiltersDlgCommand); }
