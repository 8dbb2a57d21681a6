#include "dialogs/zolObjectCountDlgC.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "dialogs/DialogConstants.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kObjectCountDlgCaptionText = 2781, kMemoryGroupText = 2801, kObjectCountDlgOkText = 128;
// The texts of the modes, the rows and the memory rows. Three keep texts of
// their own: their usual ids carry other wordings elsewhere.
constexpr std::uint32_t kModeTexts[] = {3000, 8983, 3002, 3003, 3004};
constexpr std::uint32_t kRowTexts[] = {2782, 2783, 2784, 2785, 2786, 8992, 2788, 2789, 2790, 2791,
                                       8997, 2793, 2794, 2795, 2796, 2797, 2798, 2799, 2800};
constexpr std::uint32_t kMemoryTexts[] = {2802, 2803, 2804};
constexpr const char* kObjectCountDlgSettingsName = "Object Counts";
constexpr const char* kModeKey = "CntMode";
constexpr int kObjectCountDlgRowHeight = 13, kRowGap = 3, kMargin = 3, kDropHeight = 20, kButtonHeight = 22,
              kObjectCountDlgWidth = 200;
// The client area's height; the OK button sits at its foot.
constexpr int kObjectCountDlgHeight = 467;

ObjectCountDlgAnswerer gObjectCountDlgAnswerer;

static_assert(std::size(kModeTexts) == kObjectCountModes && std::size(kRowTexts) == kObjectCountRows);

void AddValueText(zolDialog* dialog, std::int32_t id, const zolRect& rect) {
  new zolPlainControl(dialog, kTypeText, id, CreateStaticWindow(dialog->GetSysObj(), id, rect, kAlignRight, "0"));
}

int RowTop(int row) { return kMargin * 2 + kDropHeight + kMargin + row * (kObjectCountDlgRowHeight + kRowGap); }

}  // namespace

std::string ObjectCountModeName(int mode) {
  if (mode < 0 || mode >= kObjectCountModes) return {};
  return LanguageText(kModeTexts[mode]);
}

int StoredObjectCountMode() {
  const IniFile file(DialogSettingsFilePath(), false);
  const std::string stored = file.GetString(kObjectCountDlgSettingsName, kModeKey);
  for (int mode = 0; !stored.empty() && mode < kObjectCountModes; ++mode)
    if (ObjectCountModeName(mode) == stored) return mode;
  return 0;
}

void StoreObjectCountMode(int mode) {
  const std::string name = ObjectCountModeName(mode);
  if (name.empty()) return;
  IniFile file(DialogSettingsFilePath());
  file.SetString(kObjectCountDlgSettingsName, kModeKey, name.substr(0, 63).c_str());
}

zolObjectCountDlgC::zolObjectCountDlgC(std::uint32_t value, std::uint32_t style)
    : zolDialog(kIdDialog, LanguageText(kObjectCountDlgCaptionText).c_str(),
                DialogRect(0, 0, kObjectCountDlgWidth,
                           std::max(kObjectCountDlgHeight, RowTop(kObjectCountRows + 4) + kButtonHeight + kMargin * 2)),
                style | DialogOwnerFlag(), nullptr, kObjectCountDlgSettingsName) {
  (void)value;
  if (!sysObj) return;
  LoadLayout(kPlaceSavedOrCentred, 0);
  auto* modes = new zolDropDownControl(
      this, kModeList, 0, DialogRect(kMargin, kMargin, kObjectCountDlgWidth - kMargin, kMargin + kDropHeight));
  for (int mode = 0;; ++mode) {
    const std::string name = ObjectCountModeName(mode);
    if (name.empty()) break;
    modes->AddItem(name.c_str());
  }
  for (int row = 0; row < kObjectCountRows; ++row) {
    const int top = RowTop(row);
    const auto label = kFirstLabel + 2 * row;
    AddStaticText(this, label, DialogRect(kMargin * 3, top, 130, top + kObjectCountDlgRowHeight),
                  LanguageText(kRowTexts[row]).c_str());
    AddValueText(this, label + 1,
                 DialogRect(132, top, kObjectCountDlgWidth - kMargin * 3, top + kObjectCountDlgRowHeight));
  }
  const int groupTop = RowTop(kObjectCountRows) + kMargin;
  AddGroupBox(this, kMemoryGroup,
              DialogRect(kMargin, groupTop, kObjectCountDlgWidth - kMargin, RowTop(kObjectCountRows + 4)),
              LanguageText(kMemoryGroupText).c_str());
  for (int i = 0; i < 3; ++i) {
    const int top = groupTop + 16 + i * (kObjectCountDlgRowHeight + kRowGap);
    AddStaticText(this, kMemoryGroup + 1 + 2 * i, DialogRect(kMargin * 3, top, 100, top + kObjectCountDlgRowHeight),
                  LanguageText(kMemoryTexts[i]).c_str());
    AddValueText(this, kMemoryGroup + 2 + 2 * i,
                 DialogRect(100, top, kObjectCountDlgWidth - kMargin * 3, top + kObjectCountDlgRowHeight));
  }
  const int buttonTop = std::max(kObjectCountDlgHeight, RowTop(kObjectCountRows + 4) + kButtonHeight + kMargin * 2) -
                        kMargin * 2 - kButtonHeight;
  new zolPushBtnControl(
      this, kIdOk, 1, LanguageText(kObjectCountDlgOkText).c_str(),
      DialogRect(kObjectCountDlgWidth / 3, buttonTop, 2 * kObjectCountDlgWidth / 3, buttonTop + kButtonHeight));
  modes->SetSelection(StoredObjectCountMode());
  model_.Choose(StoredObjectCountMode());
  ShowCounts();
}

zolObjectCountDlgC::~zolObjectCountDlgC() { SaveLayout(); }

void zolObjectCountDlgC::ShowCounts() {
  const ObjectCountBlock& block = model_.Block();
  for (int row = 0; row < kObjectCountRows; ++row) {
    const auto id = kFirstLabel + 2 * row + 1;
    const std::int64_t n = block.counters[static_cast<std::size_t>(row)];
    SetControlText(id, std::to_string(n).c_str());
    EnableControl(id, n != 0 ? 1 : 0);
  }
  const auto& c = block.counters;
  SetControlText(kMemoryValue, FormatMemorySize(c[ObjectCountBlock::kAvailableMemory], 0).c_str());
  SetControlText(kFacetValue,
                 FormatMemorySize(c[ObjectCountBlock::kFacetBytes], c[ObjectCountBlock::kFacets]).c_str());
  SetControlText(kPointValue,
                 FormatMemorySize(c[ObjectCountBlock::kPointBytes], c[ObjectCountBlock::kPoints]).c_str());
}

void zolObjectCountDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == LIST_SELCHANGE && controlId == kModeList) {
    std::int32_t index = -1;
    if (auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kModeList)))
      list->GetSelection(&index, nullptr, 0);
    if (index < 0 || index == model_.Mode()) return;
    model_.Choose(index);
    ShowCounts();
  } else if (event->reason == BTN_CLICKED && controlId == kIdOk) {
    StoreObjectCountMode(model_.Mode());
    EndDialog(1);
  }
}

void SetObjectCountDlgAnswerer(ObjectCountDlgAnswerer answerer) { gObjectCountDlgAnswerer = std::move(answerer); }

std::int16_t RunObjectCountDlg() {
  if (gObjectCountDlgAnswerer) {
    ObjectCountModel model;
    model.Choose(StoredObjectCountMode());
    const std::int16_t result = gObjectCountDlgAnswerer(model);
    if (result == 1) StoreObjectCountMode(model.Mode());
    return result;
  }
  zolObjectCountDlgC dialog(0, kDlgModal);
  if (!dialog.GetSysObj()) {
    Log::Warning("The object counts dialog is not available.");
    return 0;
  }
  return dialog.RunLoop();
}
