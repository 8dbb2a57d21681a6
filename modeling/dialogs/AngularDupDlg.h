#pragma once
// What the polar, cylindrical and spherical duplicate dialogs share: their
// record (lengths in inches), loaded from the dialog's settings section when
// the dialog is built and written back only by OK; OK enabled exactly while
// the fields give values the duplicate tool can use; the angle shown as a
// total or per copy; a centre the caller may lock; the linked-copies box,
// offered or kept out of sight. A scripted answer may stand in for the user
// (Accept): values the tool cannot use are refused with their message.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "dialogs/DuplicateDlgs.h"
#include "math/DuplicateGeometry.h"
#include "ui/DialogParts.h"
#include "ui/zolDialog.h"
#include "ui/zolEvent.h"
#include "ui/zolInputSets.h"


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
// The angle group of the polar and cylindrical dialogs: its frame, label,
// field, and the total and per-copy radio buttons, ids counting up from
// groupId.
void AddAngleGroup(zolDialog* d, std::int32_t groupId);
// Right-aligned labels X (xText), Y and Z with their fields, ids counting
// up from firstId (label, field, label, field, ...), in the rows of the
// polar and cylindrical dialogs.
void AddPointColumn(zolDialog* d, std::int32_t firstId, int labelLeft, int labelRight, int fieldLeft,
                    int fieldRight, std::uint32_t xText);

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

  ~AngularDupDlg() override {
    if (!GetSysObj()) return;
    SaveLayout();
    dupdlg::ReleaseInputSets(*this);
  }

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

  // The OK test over the fields as they stand.
  bool IsValid() {
    Values v;
    return static_cast<Dialog*>(this)->FieldsToRecord(&v) && Dialog::CountsSuffice(v) && Dialog::Check(v) == 0;
  }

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

  void UpdateOk() { EnableControl(kIdOk, IsValid() ? 1 : 0); }
  // An entry-box set over controls made before it, owned by the dialog and
  // added to it, inactive: sets are added in the order they are made.
  template <class Set, class... Ids>
  Set* AddSet(Ids... ids) {
    auto set = std::make_unique<Set>(this, std::int16_t{1}, 0, ids...);
    Set* made = set.get();
    sets_.push_back(std::move(set));
    AddInputSet(made, 0);
    return made;
  }
  // Opening, OK and Cancel, alike in every member; true when the event was
  // one of them.
  bool DoCommonEvent(std::int32_t controlId, zolEvent* event) {
    Dialog& self = static_cast<Dialog&>(*this);
    if (event->reason == DLG_OPENED && controlId == kIdDialog) {
      self.OnOpen();
      event->handled = 1;
      return true;
    }
    if (event->reason != BTN_CLICKED || (controlId != kIdOk && controlId != kIdCancel)) return false;
    event->handled = 1;
    if (controlId == kIdCancel) {
      EndDialog(0);
    } else if (IsValid() && self.FieldsToRecord(&record_)) {
      self.WriteSettings();
      accepted_ = true;
      EndDialog(1);
    }
    return true;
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
  std::vector<std::unique_ptr<zolInputSet>> sets_;

  static Answerer& AnswererSlot() {
    static Answerer answerer;
    return answerer;
  }

  bool accepted_ = false;
};


// The polar and cylindrical dialogs: copies on rings about a centre, with the
// copies-and-centre group, the angle and spacing entry sets and the ring
// accessors they share.
template <class Dialog, class Values>
class RingDupDlg : public AngularDupDlg<Dialog, Values> {
 public:
  static constexpr std::int32_t kCopiesGroup = 101, kNumCopiesLabel = 102, kNumCopies = 103, kCenterXLabel = 104,
                                kCenterX = 105, kCenterYLabel = 106, kCenterY = 107, kCenterZLabel = 108,
                                kCenterZ = 109;

  double GetStepAngle() const { return PositionStep(this->record_); }
  double GetTotalAngle() const { return PositionTotal(this->record_); }
  void SetStepAngle(double angle) { StoreAngle(angle, 0); }
  void SetTotalAngle(double angle) { StoreAngle(angle, 1); }
  std::int64_t GetNumRings() const { return this->record_.numRings; }
  // 0 is kept as 1.
  void SetNumRings(std::int64_t rings) { this->record_.numRings = rings < 1 ? 1 : rings; }
  double GetSpacing() const { return this->record_.spacing; }
  // Only a spacing above 0 is kept.
  bool SetSpacing(double spacing) {
    if (!(spacing > 0) || !std::isfinite(spacing)) return false;
    this->record_.spacing = spacing;
    return true;
  }
  std::int16_t GetDoGrid() const { return this->record_.doGrid; }
  void SetDoGrid(std::int16_t on) { this->record_.doGrid = on ? 1 : 0; }

  void LockCentre() {
    for (const std::int32_t id : {kCenterX, kCenterY, kCenterZ}) this->DisableControl(id);
    if (centreSet_) centreSet_->enabled = 0;
    this->SetActiveInputSet(angleSet_);
  }

 protected:
  using AngularDupDlg<Dialog, Values>::AngularDupDlg;

  // The group of the copy count and the centre, its entry set, and the sets
  // of the angle and the spacing fields (added after the centre's).
  void AddCopiesAndCentre() {
    using namespace dupdlg;
    AddGroup(this, kCopiesGroup, 5, 1, 278, 126, LanguageText(kCopiesGroupText));
    AddLabel(this, kNumCopiesLabel, 8, 22, 68, 35, LanguageText(kCopiesText), kRightAligned);
    AddCount(this, kNumCopies, 76, 17, 121, 40, "");
    AddPointColumn(this, kCenterXLabel, 8, 68, 76, 140, kCentreXText);
    centreSet_ = this->template AddSet<zolInputSetXYZ>(kCenterXLabel, kCenterX, kCenterYLabel, kCenterY,
                                                       kCenterZLabel, kCenterZ);
  }
  void AddAngleAndSpacingSets(std::int32_t angleLabel, std::int32_t angle, std::int32_t spacingLabel,
                              std::int32_t spacing) {
    angleSet_ = this->template AddSet<zolInputSetAngle>(angleLabel, angle, 0, 0);
    spacingSet_ = this->template AddSet<zolInputSetLength>(spacingLabel, spacing, 0, 0, 0, 0, 0, 0);
  }

  // The counts and the angle's total / per-copy switch, with the angle group
  // of AddAngleGroup at angleGroup; true when the event was one of them.
  bool DoRingEvent(std::int32_t controlId, zolEvent* event, std::int32_t angleGroup, std::int32_t numRings) {
    Values& r = this->record_;
    const std::int32_t angle = angleGroup + 2, total = angleGroup + 3, perCopy = angleGroup + 4;
    if (event->reason == EDIT_TEXTCHANGE && (controlId == kNumCopies || controlId == numRings)) {
      dupdlg::ReadCount(*this, controlId, controlId == kNumCopies ? &r.numCopies : &r.numRings);
    } else if (event->reason == RADIO_CLICKED && (controlId == total || controlId == perCopy)) {
      dupdlg::SwitchAngle(*this, angle, total, perCopy, controlId == total, r.numCopies, &r.angleAsTotal);
      this->SetActiveInputSet(angleSet_);
    } else {
      return false;
    }
    this->UpdateOk();
    return true;
  }

  // The keys both sections end with, from "AngleAsTotal" on.
  void LoadRingKeys(const IniFile& f, const char* section) {
    using namespace dupdlg;
    Values& r = this->record_;
    r.angleAsTotal = KeptFlag(f, section, "AngleAsTotal", true);
    r.assocDups = this->keptAssoc_ = KeptFlag(f, section, "AssocDups", false);
    r.numRings = KeptCount(f, section, "NumRings", 1, 1);
    r.spacing = KeptSpacing(f, section, "Spacing", 2.0);
    r.doGrid = KeptFlag(f, section, "DoGrid", false);
  }
  void WriteRingKeys(IniFile& f, const char* section) const {
    const Values& r = this->record_;
    f.SetBool(section, "AngleAsTotal", r.angleAsTotal != 0);
    f.SetBool(section, "AssocDups", (this->linkedHidden_ ? this->keptAssoc_ : r.assocDups) != 0);
    dupdlg::WriteCount(f, section, "NumRings", r.numRings);
    f.SetDFLOAT(section, "Spacing", r.spacing);
    f.SetBool(section, "DoGrid", r.doGrid != 0);
  }

  zolInputSetXYZ* centreSet_ = nullptr;
  zolInputSetAngle* angleSet_ = nullptr;
  zolInputSetLength* spacingSet_ = nullptr;

 private:
  void StoreAngle(double angle, std::int16_t asTotal) {
    this->record_.angle = ClampDuplicateAngle(angle);
    this->record_.angleAsTotal = asTotal;
  }
};
