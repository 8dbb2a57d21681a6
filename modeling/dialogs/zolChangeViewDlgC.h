#pragma once
// The Change View dialog: the standard view directions, then the document's
// named views, in one drop-down list; a button for custom values, OK, Apply
// and Cancel. Its choice is a list position (-1 none or cancelled, -2 custom
// values wanted); the caller gets a view code.
#include <cstdint>
#include <functional>
#include <string>

#include "math/pt3d.h"
#include "ui/zolDialog.h"

// The list's standard entries; positions from here on are named views.
constexpr short kChangeViewFixedEntries = 16;
// The choice for custom values (button 102).
constexpr short kChangeViewCustom = -2;

// The view code of a list position and back (positions outside the fixed
// entries map to position + 84).
short ViewListIndexToCode(short position);
short ViewCodeToListIndex(short code);
// The list text of a fixed entry, the name a view set to it receives (empty
// for the "~" entry, which names no view).
std::string ViewListEntryText(short position);
std::string ViewListEntryName(short position);
// The named view at a list position: its eye, target, up and name; false
// (nothing written) when no named view has that position.
bool GetNamedViewByIndex(short position, Pt3D* eye, Pt3D* target, Pt3D* up, std::string* name);

class zolChangeViewDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kList = 101, kCustom = 102, kApply = 103;

  zolChangeViewDlgC(const char* title, short* code, std::int16_t flag);
  ~zolChangeViewDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  short Choice() const { return choice_; }
  void SetChoice(short choice) { choice_ = choice; }

 private:
  void FillList();
  void ApplySelected();

  short choice_ = -1;
};

// Applies a list position to the active drawing view at once (the Apply
// button); installed by the drawing views. Without it Apply does nothing.
using ChangeViewApplyFn = void (*)(short position);
void SetChangeViewApply(ChangeViewApplyFn apply);

// Runs the dialog with the caller's code preselected: 1 when a choice was
// made, with *code the chosen view code or -2 for custom values; else 0.
std::int16_t RunChangeViewDialog(const char* title, short* code);

// Runs the opened dialog in place of the user (its events are DoDialog
// calls); the answer is the dialog's end result.
using ChangeViewDlgAnswerer = std::function<std::int16_t(zolChangeViewDlgC& dialog)>;
void SetChangeViewDlgAnswerer(ChangeViewDlgAnswerer answerer);
