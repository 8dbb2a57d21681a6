#pragma once
// The verify XYZ dialog: one point's coordinates in the document's unit,
// editable; after OK the caller moves the point when the dialog says it
// changed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "math/pt3d.h"
#include "ui/zolDialog.h"

class zolInputSetXYZ;

class zolVerifyXYZDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kDialog = 200, kX = 202, kY = 204, kZ = 206, kGroup = 207;

  // The point (inches) is the caller's; OK writes the fields into it.
  zolVerifyXYZDlgC(Pt3D* point, const char* title, std::uint32_t value, std::uint32_t style);
  ~zolVerifyXYZDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  bool IsChanged() const { return changed_; }
  // Whether all three fields read as numbers: OK needs them all.
  bool AllFieldsRead();
  // What OK does: nothing unless every field reads; then each field the
  // user changed sets its coordinate, and the others keep theirs exactly
  // (not as rounded for showing). False when a field does not read.
  bool Accept();

 private:
  // A field's text as a number in the document's unit; false when empty or
  // no number.
  bool FieldValue(std::int32_t id, double* value);

  Pt3D* point_;
  // Each field's text as the dialog first showed it.
  std::string shown_[3];
  bool changed_ = false;
  std::unique_ptr<zolInputSetXYZ> set_;
};

// Runs the dialog on the point; 1 after OK, 0 after Cancel or when no
// dialog can be shown. changed tells whether OK wrote the point.
std::int16_t RunVerifyXYZDlg(Pt3D* point, const std::string& title, bool* changed);

// Answers in place of the user: it sees the point in inches and may change
// it; returns the dialog's result and sets changed.
using VerifyXYZAnswerer = std::function<std::int16_t(Pt3D& point, const std::string& title, bool& changed)>;
void SetVerifyXYZAnswerer(VerifyXYZAnswerer answerer);
