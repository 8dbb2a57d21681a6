/*
 * Holds the base of the entry-box sets and the label and box pairs they are built from. A dialog's
 * set is run through PickFromView, which shows the prompt, calls the virtual Pick and clears the
 * prompt again. Derived sets get their points through ReadPoints; the shell is reached only
 * through the hooks in gHooks, each tested before its call.
 */
#include "ui/zolInputSet.h"

#include <cstdio>
#include <cstring>

#include "base/LanguageText.h"
#include "base/SystemLanguage.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "ui/zolEditControl.h"
#include "ui/zolEventPump.h"
#include "ui/DialogWindows.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kTextPick = 5188;
constexpr short kStatusPrompt = 4;
constexpr short kStatusClear = 5;
constexpr int kPromptSize = 256;

InputSetHooks gHooks;

// Id 0 or a null dialog gives null, which is how a field goes without a label or box.
zolControl* Find(zolDialog* dialog, std::int32_t id) { return dialog && id ? dialog->FindControlById(id) : nullptr; }

}  // namespace

void SetInputSetHooks(const InputSetHooks& hooks) { gHooks = hooks; }
const InputSetHooks& GetInputSetHooks() { return gHooks; }

void InputField::SetLabel(zolDialog* dialog, std::int32_t id) { label = Find(dialog, id); }

void InputField::SetEdit(zolDialog* dialog, std::int32_t id) { SetEditControl(Find(dialog, id)); }

void InputField::SetEditControl(zolControl* control) {
  // Cleared first, so every failure leaves the field without a box. A null control does so
  // silently, without the beeps.
  edit = nullptr;
  if (!control) return;
  if (control->GetType() == kTypeEdit && control->TestFlags(kEditNumeric)) {
    edit = dynamic_cast<zolFloatControl*>(control);
    if (edit) return;
  }
  BeepTimes(2);
}

void InputField::Init(zolDialog* dialog, std::int32_t labelId, std::int32_t editId) {
  SetLabel(dialog, labelId);
  SetEdit(dialog, editId);
}

void InputField::Init(zolControl* labelControl, zolControl* editControl) {
  label = labelControl;
  SetEditControl(editControl);
}

bool InputField::FocusEdit() const {
  if (!edit) return false;
  edit->SetFocus(1);
  edit->SelectAll();
  return true;
}

void InputField::Show(double value) const {
  if (edit) edit->SetDouble(value, 255, 255);
}

// With focus set, a hit on the label moves the focus into the box; a hit on the box itself moves
// nothing. The answer is 1 for a label even when it has no box to focus.
std::int16_t InputField::MatchId(std::int32_t id, std::int16_t focus) const {
  if (label && label->GetId() == id) {
    if (focus) FocusEdit();
    return 1;
  }
  return edit && edit->GetId() == id ? 1 : 0;
}

std::int16_t InputField::MatchControl(const zolControl* control, std::int16_t focus) const {
  if (!control) return 0;
  if (label == control) {
    if (focus) FocusEdit();
    return 1;
  }
  return edit && static_cast<const zolControl*>(edit) == control ? 1 : 0;
}

zolInputSet::zolInputSet(zolDialog* owner, std::int16_t isEnabled, std::int16_t setKind, const char* promptText)
    : enabled(isEnabled), dialog(owner), kind(setKind), prompt(promptText) {}

std::int16_t zolInputSet::Pick() {
  // Read once, so that BeginModal and EndModal get the same window. Without a dialog only
  // ToolChanged ends the wait.
  const plat::Wnd window = dialog ? dialog->GetSysObj() : 0;
  if (window) BeginModal(window);
  while (!(dialog && dialog->IsDone()) && ToolChanged == 0) ToolkitNextEvent(nullptr, nullptr, nullptr, nullptr, nullptr, kWaitMode);
  if (window) EndModal(window);
  return 0;
}

std::int16_t zolInputSet::AttachLabel(std::int32_t id) {
  label = Find(dialog, id);
  if (!label) return 0;
  char text[kInputSetLabelSize] = "";
  label->GetText(text, kInputSetLabelSize);
  const std::size_t length = std::strlen(text);
  // A label already marked is left alone, so attaching it twice adds no second mark.
  if (length == 0 || text[length - 1] != '*') {
    // The mark replaces the last character when the text fills the buffer.
    const std::size_t at = length < kInputSetLabelSize - 1 ? length : kInputSetLabelSize - 2;
    text[at] = '*';
    text[at + 1] = '\0';
    label->SetText(text);
  }
  return 1;
}

void zolInputSet::ShowPrompt(const char* text) {
  // Only the pointer is kept, so the text has to outlive its use by the set.
  prompt = text;
  if (!gHooks.showStatus) return;
  char line[kPromptSize] = "";
  if (text) std::snprintf(line, sizeof line, "%s %s", LanguageText(kTextPick).c_str(), text);
  gHooks.showStatus(kStatusPrompt, line);
}

std::int16_t zolInputSet::PickFromView() {
  if (!enabled) {
    if (gHooks.showStatus) gHooks.showStatus(kStatusClear, "");
    // The qualified call skips a derived set's Pick, so no points are read; the call further down
    // is virtual.
    return zolInputSet::Pick();
  }
  ShowPrompt(prompt);
  if (gHooks.resetAssistant) gHooks.resetAssistant();
  const std::int16_t result = Pick();
  if (gHooks.showStatus) gHooks.showStatus(kStatusClear, "");
  return result;
}

bool zolInputSet::ReadPoints(int count, std::vector<Pt3D>* points) {
  // Sized and zeroed before the hook writes into it. Reading 1 point of 2 counts as failure, and
  // callers then leave the points unused.
  points->assign(static_cast<std::size_t>(count), Pt3D{});
  if (!gHooks.readPoints) return false;
  return gHooks.readPoints(count, points->data()) == count;
}
