#include "dialogs/DuplicateFormDlg.h"

#include <charconv>
#include <cmath>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/NumberText.h"
#include "base/SystemLanguage.h"
#include "dialogs/NumberEntryDlg.h"
#include "plat/window.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr std::uint32_t kOkText = 4, kCancelText = 5;
constexpr std::int32_t kOkId = 1, kCancelId = 2, kFirstId = 100;
constexpr int kRowHeight = 24, kTop = 10, kLabelWidth = 150, kFieldWidth = 70, kFieldGap = 6;
constexpr int kFieldSize = 128;

std::int32_t FieldId(std::size_t row, int part) { return kFirstId + static_cast<std::int32_t>(row) * 4 + part; }

class DuplicateFormDlg : public zolDialog {
 public:
  DuplicateFormDlg(const std::string& title, const std::vector<DuplicateFormRow>& rows)
      : zolDialog(0, title.c_str(),
                  DialogRect(120, 100, 120 + 20 + kLabelWidth + 3 * (kFieldWidth + kFieldGap),
                             100 + kTop + static_cast<int>(rows.size() + 1) * kRowHeight + 20),
                  kDlgModal | DialogOwnerFlag()),
        rows_(rows) {
    if (!sysObj) return;
    for (std::size_t i = 0; i < rows_.size(); ++i) Build(i);
    const int y = kTop + static_cast<int>(rows_.size()) * kRowHeight + 6;
    const std::string ok = LanguageText(kOkText), cancel = LanguageText(kCancelText);
    new zolPushBtnControl(this, kOkId, 0, ok.c_str(), DialogRect(kLabelWidth, y, kLabelWidth + 75, y + 25));
    new zolPushBtnControl(this, kCancelId, 0, cancel.c_str(),
                          DialogRect(kLabelWidth + 85, y, kLabelWidth + 160, y + 25));
  }

  bool Accepted() const { return accepted_; }

  void DoDialog(std::int32_t controlId, zolEvent* event) override {
    if (!event) return;
    if (event->reason == BTN_CLICKED && controlId == kOkId) {
      if (!Take()) {
        BeepTimes(1);
        return;
      }
      accepted_ = true;
      EndDialog(1);
    } else if ((event->reason == BTN_CLICKED && controlId == kCancelId) ||
               (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog)) {
      EndDialog(0);
    }
  }

 private:
  void Field(std::size_t row, int part, double value, bool whole = false) {
    char text[64] = {};
    if (whole)
      *std::to_chars(text, text + sizeof text - 1, static_cast<std::int64_t>(value)).ptr = '\0';
    else
      FormatNumber(value, text, static_cast<std::int16_t>(sizeof text), true, 6);
    const int x = 10 + kLabelWidth + part * (kFieldWidth + kFieldGap);
    const int y = kTop + static_cast<int>(row) * kRowHeight;
    new zolEditControl(this, FieldId(row, part), 0, text, DialogRect(x, y, x + kFieldWidth, y + 20));
    if (!rows_[row].enabled) DisableControl(FieldId(row, part));
  }

  void Build(std::size_t i) {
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
    AddStaticText(this, FieldId(i, 3), DialogRect(10, y + 2, 10 + kLabelWidth - 4, y + 20), label.c_str());
    if (r.count) Field(i, 0, static_cast<double>(*r.count), true);
    if (r.number) Field(i, 0, *r.number);
    if (r.point) {
      Field(i, 0, r.point->x);
      Field(i, 1, r.point->y);
      Field(i, 2, r.point->z);
    }
  }

  bool Read(std::size_t row, int part, double* value) {
    char text[kFieldSize] = {};
    GetControlText(FieldId(row, part), text, sizeof text);
    return ReadNumberEntry(text, value);
  }

  bool Take() {
    std::vector<double> read;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const DuplicateFormRow& r = rows_[i];
      const int parts = r.point ? 3 : (r.count || r.number) ? 1 : 0;
      for (int p = 0; p < parts; ++p) {
        double v = 0;
        if (!Read(i, p, &v)) return false;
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

  std::vector<DuplicateFormRow> rows_;
  bool accepted_ = false;
};

}  // namespace

std::int16_t RunDuplicateForm(const std::string& title, const std::vector<DuplicateFormRow>& rows) {
  if (!FrameWindow() || !plat::IsWindow(FrameWindow())) {
    Log::Warning("The duplicate dialog is not available; nothing is duplicated.");
    return 0;
  }
  DuplicateFormDlg dialog(title, rows);
  if (!dialog.GetSysObj()) return 0;
  dialog.RunLoop();
  return dialog.Accepted() ? 1 : 0;
}
