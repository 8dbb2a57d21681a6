#pragma once
// What the polar, cylindrical and spherical duplicate dialogs share: their
// record (lengths in inches), loaded from the dialog's settings section when
// the dialog is built and written back only by OK; OK enabled exactly while
// the fields give values the duplicate tool can use; the angle shown as a
// total or per copy; a centre the caller may lock; the linked-copies box,
// offered or kept out of sight. A scripted answer may stand in for the user
// (Accept): values the tool cannot use are refused with their message.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "dialogs/DuplicateDlgs.h"
#include "math/DuplicateGeometry.h"
#include "ui/DialogParts.h"
#include "ui/zolDialog.h"

class IniFile;

namespace dupdlg {

constexpr std::uint32_t kOkText = 128, kCancelText = 129, kCopiesGroupText = 2580, kCopiesText = 2581,
                        kCentreXText = 2582, kRefXText = 2583, kTotalText = 2584, kPerCopyText = 2585,
                        kLinkedText = 2586, kXText = 2546, kYText = 2163, kZText = 2547, kAngleText = 2160,
                        kAngleGroupText = 2229, kRingsText = 5516, kSpacingText = 5517;
constexpr std::uint32_t kRightAligned = 0x4, kLeftAligned = 0;
// The linked box sits at 80 when offered, else out of sight at 3000.
constexpr int kLinkedLeft = 80, kLinkedHiddenLeft = 3000;

void AddLabel(zolDialog* d, std::int32_t id, int l, int t, int r, int b, const std::string& text,
              std::uint32_t style);
void AddNumber(zolDialog* d, std::int32_t id, int l, int t, int r, int b, double initial = 0.0);
void AddCount(zolDialog* d, std::int32_t id, int l, int t, int r, int b, const char* text);
void AddGroup(zolDialog* d, std::int32_t id, int l, int t, int r, int b, const std::string& text);
void AddRadio(zolDialog* d, std::int32_t id, bool groupStart, int l, int t, int r, int b, const std::string& text);
void AddCheck(zolDialog* d, std::int32_t id, int l, int t, int r, int b, const std::string& text);
void AddOkCancel(zolDialog* d, int top, int bottom);

// No set active any more, before the dialog's sets are deleted.
void ReleaseInputSets(zolDialog& d);

// A count field's magnitude; false for an entry that does not evaluate or
// does not fit 32 bits (NaN, "1e12", "4294967296").
bool ReadCount(zolDialog& d, std::int32_t id, std::int64_t* count);
// A number field's value when it evaluates to a finite number.
bool ReadNumber(zolDialog& d, std::int32_t id, double* value);
bool Evaluates(zolDialog& d, std::int32_t id);
void ShowNumber(zolDialog& d, std::int32_t id, double value);
void ShowCount(zolDialog& d, std::int32_t id, std::int64_t count);
// A point in inches shown in, or read from, three fields in the document's
// unit; reading is false, with the point untouched, unless all three read.
void ShowPoint(zolDialog& d, std::int32_t x, std::int32_t y, std::int32_t z, const Pt3D& inches);
bool ReadPoint(zolDialog& d, std::int32_t x, std::int32_t y, std::int32_t z, Pt3D* inches);
void ShowLength(zolDialog& d, std::int32_t id, double inches);
bool ReadLength(zolDialog& d, std::int32_t id, double* inches);

bool Checked(zolDialog& d, std::int32_t id);
void SetChecked(zolDialog& d, std::int32_t id, bool on);
// Checks one radio button of a total / per-copy pair, unchecks the other.
void CheckAngleRadios(zolDialog& d, std::int32_t total, std::int32_t perCopy, bool asTotal);
// Choosing total (toTotal) or per copy: the angle field is converted over n
// positions when the choice changes the flag.
void SwitchAngle(zolDialog& d, std::int32_t field, std::int32_t total, std::int32_t perCopy, bool toTotal,
                 std::int64_t n, std::int16_t* asTotal);
// The linked box checked from the record and shown only when the first
// selected entity is a solid or a kernel surface; true when it is then
// shown and offered (inside the dialog).
bool ShowLinkedBox(zolDialog& d, std::int32_t id, std::int16_t assocDups, bool offered);
bool FirstSelectedTakesLinks();

// Kept values: a missing or unreadable key gives the fallback. Counts above
// the copy limit and below `least` are unreadable; angles are clamped to
// -360..360; spacings must be above 0; points keep their value.
std::int64_t KeptCount(const IniFile& f, const char* section, const char* key, std::int64_t fallback,
                       std::int64_t least);
double KeptAngle(const IniFile& f, const char* section, const char* key, double fallback);
double KeptSpacing(const IniFile& f, const char* section, const char* key, double fallback);
void KeptPoint(const IniFile& f, const char* section, const char* key, Pt3D* point);
std::int16_t KeptFlag(const IniFile& f, const char* section, const char* key, bool fallback);
void WritePoint(IniFile& f, const char* section, const char* key, const Pt3D& p);
void WriteCount(IniFile& f, const char* section, const char* key, std::int64_t count);

}  // namespace dupdlg

template <class Dialog, class Values>
class AngularDupDlg : public zolDialog {
 public:
  using Answerer = std::function<std::int16_t(Dialog& dialog)>;

  // The record: after OK the confirmed values, before the run the kept ones
  // (or those a caller set).
  const Values& GetValues() const { return record_; }
  void SetValues(const Values& values) { record_ = values; }

  // OK over the values, as a scripted answer gives them: the locked centre
  // and a linked switch that is not offered keep the record's; angles are
  // clamped; values the tool cannot use are refused with their message.
  bool Accept(Values values) {
    if (!centreEnabled_) values.rotCenter = record_.rotCenter;
    if (!assocOffered_) values.assocDups = record_.assocDups;
    static_cast<Dialog*>(this)->ClampAngles(&values);
    if (const std::uint32_t refusal = Dialog::Check(values)) {
      ShowDuplicateRefusal(refusal);
      return false;
    }
    record_ = values;
    static_cast<Dialog*>(this)->WriteSettings();
    accepted_ = true;
    return true;
  }

  void SetCenter(const Pt3D& centre) { record_.rotCenter = centre; }
  // 0 locks the centre (it comes from elsewhere): its fields are disabled
  // and the angle's entry-box set is the active one.
  void SetCenterEnabled(std::int16_t on) {
    if (on) return;
    centreEnabled_ = false;
    if (GetSysObj()) static_cast<Dialog*>(this)->LockCentre();
  }
  bool CenterEnabled() const { return centreEnabled_; }
  bool AssocOffered() const { return assocOffered_; }
  bool Accepted() const { return accepted_; }

  // 1 when closed with OK.
  std::int16_t Run() {
    if (Answerer& answerer = AnswererSlot()) return answerer(static_cast<Dialog&>(*this)) && accepted_ ? 1 : 0;
    if (!GetSysObj()) {
      Log::Warning("The duplicate dialog cannot be shown; nothing is duplicated.");
      return 0;
    }
    return RunLoop() == 1 && accepted_ ? 1 : 0;
  }

  // An empty function restores the user.
  static void SetAnswerer(Answerer answerer) { AnswererSlot() = std::move(answerer); }

 protected:
  AngularDupDlg(const std::string& title, const zolRect& frame, std::uint32_t style, const char* section,
                std::int16_t offerAssoc)
      : zolDialog(kIdDialog, title.c_str(), frame, style | DialogOwnerFlag(), nullptr, section),
        assocOffered_(offerAssoc != 0) {}

  void UpdateOk() { EnableControl(kIdOk, static_cast<Dialog*>(this)->IsValid() ? 1 : 0); }
  // The end of a confirmed OK.
  void Confirm() {
    static_cast<Dialog*>(this)->WriteSettings();
    accepted_ = true;
    EndDialog(1);
  }

  Values record_;
  bool centreEnabled_ = true;
  bool assocOffered_ = true;
  // The kept linked choice, written back when the box was out of sight.
  std::int16_t keptAssoc_ = 0;
  // Set at opening when the box is out of sight: the copies are not linked
  // and the kept choice stays.
  bool linkedHidden_ = false;

 private:
  static Answerer& AnswererSlot() {
    static Answerer answerer;
    return answerer;
  }

  bool accepted_ = false;
};

