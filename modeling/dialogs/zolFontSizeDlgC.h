#pragma once
// The size dialog: one size typed as a number and a unit, or converted by
// picking a unit from the list. Its callers are the text and dimension size
// menus' other-size items and the pen weight menu's custom-weight item; a
// size of 0 or more is in points, a negative one a length in inches.
#include <cstdint>
#include <functional>
#include <string>

#include "dialogs/SizeEntry.h"
#include "ui/zolDialog.h"

class zolFontSizeDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kGroup = 102, kEdit = 101, kUnitList = 104;

  zolFontSizeDlgC(double* value, const char* unitLabel, std::uint32_t value2, std::uint32_t style);
  ~zolFontSizeDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

 private:
  void ShowValue();
  std::string FieldText();

  double* value_;
  SizeEntry entry_;
  bool reacting_ = true;
};

// Runs the dialog on the value; the caption replaces the dialog's own when
// it is not empty. 1 after OK (the value then holds what was entered, or is
// unchanged when the field was left empty), 0 otherwise.
std::int16_t RunSizeEntryDlg(double* value, const char* unitLabel, const char* caption);
// The same on a single-precision value.
std::int16_t RunFontSizeDlg(float* value, const char* unitLabel, const char* caption);

// Answers in place of the user: it gets the entry as opened and the text
// the field shows, may type (TextChanged) or pick units, and answers 1 for
// OK with the field's final text in `text`, else 0.
using SizeEntryAnswerer = std::function<std::int16_t(SizeEntry& entry, std::string& text)>;
void SetSizeEntryAnswerer(SizeEntryAnswerer answerer);
