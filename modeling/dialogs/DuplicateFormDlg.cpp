#include "dialogs/DuplicateFormDlg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/NumberText.h"
#include "base/SystemLanguage.h"
#include "dialogs/zolInputStrDlgC.h"
#include "plat/window.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr std::uint32_t kOkText = 4, kCancelText = 5;
constexpr std::int32_t kFirstId = 100, kLabelOffset = 50;
constexpr int kRowHeight = 24, kTop = 10, kLabelWidth = 150, kFieldWidth = 70, kFieldGap = 6;
constexpr int kFieldSize = 128;

int PartsOf(const DuplicateFormRow& r) { return r.point ? 3 : (r.count || r.number) ? 1 : 0; }

zolRect FormRect(std::size_t rowCount) {
  return DialogRect(120, 100, 120 + 20 + kLabelWidth + 3 * (kFieldWidth + kFieldGap),
                    100 + kTop + static_cast<int>(rowCount + 1) * kRowHeight + 20);
}

}  // namespace

DuplicateFormRow CountRow(std::uint32_t label, std::int64_t* value, std::int32_t id, const char* key) {
  DuplicateFormRow r;
  r.label = label, r.count = value, r.id = id, r.key = key;
  return r;
}
DuplicateFormRow NumberRow(std::uint32_t label, double* value, std::int32_t id, const char* key) {
  DuplicateFormRow r;
  r.label = label, r.number = value, r.id = id, r.key = key;
  return r;
}
DuplicateFormRow PointRow(std::uint32_t label, Pt3D* value, std::int32_t id, const char* key) {
  DuplicateFormRow r;
  r.label = label, r.point = value, r.id = id, r.key = key;
  return r;
}
DuplicateFormRow FlagRow(std::uint32_t label, std::int16_t* value, std::int32_t id, const char* key) {
  DuplicateFormRow r;
  r.label = label, r.flag = value, r.id = id, r.key = key;
  return r;
}

DuplicateFormDlg::DuplicateFormDlg(const std::string& title, std::size_t rowCount, std::uint32_t style,
                                   const char* settingsName)
    : zolDialog(kIdDialog, title.c_str(), FormRect(rowCount), style | DialogOwnerFlag(), nullptr, settingsName),
      section_(settingsName ? settingsName : "") {
  if (!sysObj) return;
  const int y = kTop + static_cast<int>(rowCount) * kRowHeight + 6;
  const std::string ok = LanguageText(kOkText), cancel = LanguageText(kCancelText);
  new zolPushBtnControl(this, kIdOk, 1, ok.c_str(), DialogRect(kLabelWidth, y, kLabelWidth + 75, y + 25));
  new zolPushBtnControl(this, kIdCancel, 0, cancel.c_str(), DialogRect(kLabelWidth + 85, y, kLabelWidth + 160, y + 25));
  if (!section_.empty()) LoadLayout(0, 0);
}

DuplicateFormDlg::~DuplicateFormDlg() {
  if (sysObj && !section_.empty()) SaveLayout();
}

std::int32_t DuplicateFormDlg::FieldId(std::size_t row, int part) const {
  const std::int32_t first = rows_[row].id ? rows_[row].id : kFirstId + static_cast<std::int32_t>(row) * 4;
  return first + part;
}

const DuplicateFormRow* DuplicateFormDlg::FindRow(std::int32_t id, std::size_t* index) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (FieldId(i, 0) == id) {
      *index = i;
      return &rows_[i];
    }
  return nullptr;
}

void DuplicateFormDlg::LoadRow(const IniFile& file, const DuplicateFormRow& r) const {
  const char* section = section_.c_str();
  if (r.count) {
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    const auto start = static_cast<std::int32_t>(std::clamp(*r.count, -kLimit, kLimit));
    *r.count = file.GetINT32(section, r.key, start);
  }
  if (r.number) *r.number = file.GetDFLOAT(section, r.key, *r.number);
  if (r.point) {
    Pt3D p;
    if (file.GetDFLOAT3(section, r.key, &p.x, &p.y, &p.z)) *r.point = p;
  }
  if (r.flag) *r.flag = file.GetBool(section, r.key, *r.flag != 0) ? 1 : 0;
}

void DuplicateFormDlg::SetRows(std::vector<DuplicateFormRow> rows) {
  rows_ = std::move(rows);
  if (section_.empty()) return;
  const IniFile file(DialogSettingsFilePath(), false);
  for (const DuplicateFormRow& r : rows_)
    if (r.key) LoadRow(file, r);
}

void DuplicateFormDlg::BuildControls() {
  if (sysObj)
    for (std::size_t i = 0; i < rows_.size(); ++i) BuildRow(i);
}

void DuplicateFormDlg::SaveRowSettings() const {
  if (section_.empty()) return;
  IniFile file(DialogSettingsFilePath());
  const char* section = section_.c_str();
  for (const DuplicateFormRow& r : rows_) {
    if (!r.key) continue;
    if (r.count) file.SetINT32(section, r.key, static_cast<std::int32_t>(*r.count));
    if (r.number) file.SetDFLOAT(section, r.key, *r.number);
    if (r.point) file.SetDFLOAT3(section, r.key, r.point->x, r.point->y, r.point->z);
    if (r.flag) file.SetBool(section, r.key, *r.flag != 0);
  }
}

void DuplicateFormDlg::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == BTN_CLICKED && controlId == kIdOk) {
    event->handled = 1;
    if (!TakeFields()) {
      BeepTimes(1);
      return;
    }
    if (!TakeValues()) return;
    accepted_ = true;
    EndDialog(1);
  } else if ((event->reason == BTN_CLICKED && controlId == kIdCancel) ||
             (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog)) {
    event->handled = 1;
    EndDialog(0);
  }
}

void DuplicateFormDlg::Field(std::size_t row, int part, double value, bool whole) {
  char text[64] = {};
  if (whole)
    *std::to_chars(text, text + sizeof text - 1, static_cast<std::int64_t>(value)).ptr = '\0';
  else
    FormatNumber(value, text, static_cast<std::int16_t>(sizeof text), true, 6);
  const std::int32_t id = FieldId(row, part);
  if (FindControlById(id)) {
    SetControlText(id, text);
    return;
  }
  const int x = 10 + kLabelWidth + part * (kFieldWidth + kFieldGap);
  const int y = kTop + static_cast<int>(row) * kRowHeight;
  new zolEditControl(this, id, 0, text, DialogRect(x, y, x + kFieldWidth, y + 20));
  if (!rows_[row].enabled) DisableControl(id);
}

void DuplicateFormDlg::BuildRow(std::size_t i) {
  const DuplicateFormRow& r = rows_[i];
  const int y = kTop + static_cast<int>(i) * kRowHeight;
  const std::string label = LanguageText(r.label);
  if (r.flag) {
    auto* box = new zolCheckBtnControl(this, FieldId(i, 0), 0, label.c_str(),
                                       DialogRect(10, y, 10 + kLabelWidth + 3 * kFieldWidth, y + 18), nullptr);
    box->SetChecked(static_cast<std::int16_t>(*r.flag ? 1 : 0));
    if (!r.enabled) DisableControl(FieldId(i, 0));
    return;
  }
  AddStaticText(this, FieldId(i, 0) + kLabelOffset, DialogRect(10, y + 2, 10 + kLabelWidth - 4, y + 20),
                label.c_str());
  ShowRow(FieldId(i, 0));
}

void DuplicateFormDlg::ShowRow(std::int32_t id) {
  std::size_t i = 0;
  if (FindRow(id, &i)) ShowRowAt(i);
}

void DuplicateFormDlg::ShowAllRows() {
  for (std::size_t i = 0; i < rows_.size(); ++i) ShowRowAt(i);
}

void DuplicateFormDlg::ShowRowAt(std::size_t i) {
  const DuplicateFormRow* r = i < rows_.size() ? &rows_[i] : nullptr;
  if (!r || !sysObj) return;
  const std::int32_t id = FieldId(i, 0);
  if (r->count) Field(i, 0, static_cast<double>(*r->count), true);
  if (r->number) Field(i, 0, *r->number, false);
  if (r->point) {
    Field(i, 0, r->point->x, false);
    Field(i, 1, r->point->y, false);
    Field(i, 2, r->point->z, false);
  }
  if (r->flag)
    if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(id))) box->SetChecked(*r->flag ? 1 : 0);
}

void DuplicateFormDlg::EnableRow(std::int32_t id, bool enabled) {
  std::size_t i = 0;
  if (!FindRow(id, &i)) return;
  rows_[i].enabled = enabled;
  if (!sysObj) return;
  for (int p = 0; p < std::max(1, PartsOf(rows_[i])); ++p) EnableControl(FieldId(i, p), enabled ? 1 : 0);
}

bool DuplicateFormDlg::TakeFields() {
  if (!sysObj) return false;
  std::vector<double> read;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const DuplicateFormRow& r = rows_[i];
    for (int p = 0; p < PartsOf(r); ++p) {
      char text[kFieldSize] = {};
      GetControlText(FieldId(i, p), text, sizeof text);
      double v = 0;
      if (!ReadInputValue(text, &v)) return false;
      if (r.count && (v != std::floor(v) || std::fabs(v) > 1e12)) return false;
      read.push_back(v);
    }
  }
  std::size_t k = 0;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const DuplicateFormRow& r = rows_[i];
    if (r.count) *r.count = static_cast<std::int64_t>(read[k++]);
    if (r.number) *r.number = read[k++];
    if (r.point) {
      r.point->x = read[k++];
      r.point->y = read[k++];
      r.point->z = read[k++];
    }
    if (r.flag)
      if (const auto* box = dynamic_cast<const zolCheckBtnControl*>(FindControlById(FieldId(i, 0))))
        *r.flag = box->IsChecked() ? 1 : 0;
  }
  return true;
}

std::int16_t RunDuplicateForm(const std::string& title, const std::vector<DuplicateFormRow>& rows) {
  if (!FrameWindow() || !plat::IsWindow(FrameWindow())) {
    Log::Warning("The duplicate dialog is not available; nothing is duplicated.");
    return 0;
  }
  DuplicateFormDlg dialog(title, rows.size(), kDlgModal, nullptr);
  if (!dialog.GetSysObj()) return 0;
  dialog.SetRows(rows);
  dialog.BuildControls();
  dialog.RunLoop();
  return dialog.Accepted() ? 1 : 0;
}
