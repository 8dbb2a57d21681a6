#pragma once
// What the polar, cylindrical and spherical duplicate dialogs share: their
// values, loaded from the kept settings when the dialog is built (kept
// values beyond the limits give the start values) and kept again after an
// accepted OK; the limits checked on OK (a refusal is shown and the dialog
// stays open); a centre the caller may set and lock; the linked switch,
// off when linked copies are not allowed.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "dialogs/DuplicateDlgs.h"
#include "dialogs/DuplicateFormDlg.h"

template <class Dialog, class Values>
class DuplicateValuesDlg : public DuplicateFormDlg {
 public:
  // Runs the built dialog in place of the user (typing into its fields and
  // pressing its buttons, or calling Accept); its answer counts only when
  // the values were taken.
  using Answerer = std::function<std::int16_t(Dialog& dialog)>;

  // The values after OK; before it, the kept ones.
  const Values& GetValues() const { return values_; }

  // Takes the values as OK does: values beyond the limits are refused with
  // their message and change nothing; disabled fields keep their values.
  bool Accept(Values values) {
    if (!centreEnabled_) values.rotCenter = values_.rotCenter;
    if (!linkedEnabled_) values.assocDups = values_.assocDups;
    if (const std::uint32_t refusal = Dialog::Check(values)) {
      ShowDuplicateRefusal(refusal);
      return false;
    }
    values_ = edited_ = values;
    SaveRowSettings();
    SetAccepted();
    return true;
  }

  // Fills the dialog with the values, shown in its fields.
  void SetValues(const Values& values) {
    values_ = edited_ = values;
    ShowAllRows();
  }

  void SetCenter(const Pt3D& centre) {
    values_.rotCenter = edited_.rotCenter = centre;
    ShowRow(centreId_);
  }
  // 0 locks the centre fields (a centre taken from picked points).
  void EnableCenter(std::int16_t on) {
    centreEnabled_ = on != 0;
    EnableRow(centreId_, centreEnabled_);
  }
  bool CenterEnabled() const { return centreEnabled_; }
  bool LinkedEnabled() const { return linkedEnabled_; }

  // 1 when closed with OK and the values were taken.
  std::int16_t Run() {
    if (Answerer& answerer = AnswererSlot()) return answerer(static_cast<Dialog&>(*this)) && Accepted() ? 1 : 0;
    if (!GetSysObj()) {
      Log::Warning("The duplicate dialog is not available; nothing is duplicated.");
      return 0;
    }
    RunLoop();
    return Accepted() ? 1 : 0;
  }

  // An empty function restores the user.
  static void SetAnswerer(Answerer answerer) { AnswererSlot() = std::move(answerer); }

 protected:
  DuplicateValuesDlg(std::uint32_t title, std::size_t rowCount, std::uint32_t style, const char* settingsName,
                     std::int16_t linkedAllowed, std::int32_t centreId, std::int32_t linkedId)
      : DuplicateFormDlg(LanguageText(title), rowCount, style, settingsName),
        centreId_(centreId),
        linkedId_(linkedId),
        linkedEnabled_(linkedAllowed != 0) {}

  // The derived dialog's rows over edited_, in order.
  void Build(std::vector<DuplicateFormRow> rows) {
    SetRows(std::move(rows));
    if (Dialog::Check(edited_) != 0) edited_ = Values{};
    values_ = edited_;
    BuildControls();
    EnableRow(linkedId_, linkedEnabled_);
  }

  bool TakeValues() override { return Accept(edited_); }

  Values edited_;

 private:
  static Answerer& AnswererSlot() {
    static Answerer answerer;
    return answerer;
  }

  Values values_;
  std::int32_t centreId_ = 0, linkedId_ = 0;
  bool centreEnabled_ = true;
  bool linkedEnabled_ = true;
};
