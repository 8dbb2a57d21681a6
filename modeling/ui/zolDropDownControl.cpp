/*
 * Wraps a native combo box as a list control: the constructor creates the window and registers the
 * control with its dialog, and the other methods pass sysObj to the Combo helpers. Item positions
 * live in the native control, not here. Results come back as nonzero for success, with values
 * through optional out pointers.
 */
#include "ui/zolDropDownControl.h"

#include "ui/DialogWindows.h"
#include "ui/zolDialog.h"

zolDropDownControl::zolDropDownControl(zolDialog* dialog, std::int32_t controlId, std::uint32_t creationFlags,
                                       const zolRect& rect)
    : zolBaseListControl(dialog, kTypeDropList, controlId, creationFlags) {
  sysObj = CreateComboBoxWindow(ParentWindow(), controlId, rect, creationFlags);
  if (dialog) dialog->AddControl(this);
}

std::int16_t zolDropDownControl::InsertItem(int index, const char* text) {
  return ComboInsertString(sysObj, index, text);
}

std::int16_t zolDropDownControl::SelectText(const char* text) { return text ? ComboSelectText(sysObj, text) : 0; }

std::int16_t zolDropDownControl::SetSelection(int index) { return ComboSetCurSel(sysObj, index); }

// Insists on a real buffer first, because GetSelection accepts a null one and would then report
// success without any text.
std::int16_t zolDropDownControl::GetSelectedText(char* buffer, int length) {
  std::int32_t at = -1;
  return buffer && length > 0 && GetSelection(&at, buffer, length) ? 1 : 0;
}

// The index is written last, so a failed text read leaves the caller's index unchanged. Passing a
// null buffer asks for the index alone.
std::int16_t zolDropDownControl::GetSelection(std::int32_t* index, char* buffer, int length) {
  int at = -1;
  if (!ComboGetCurSel(sysObj, &at, nullptr, 0, nullptr)) return 0;
  if (buffer && length > 0 && !GetItemText(at, buffer, length)) return 0;
  if (index) *index = at;
  return 1;
}

std::int16_t zolDropDownControl::DeleteItem(int index) { return ComboDeleteString(sysObj, index); }

std::int16_t zolDropDownControl::Clear() { return ComboResetContent(sysObj); }

std::int16_t zolDropDownControl::GetCount(std::int32_t* count) const {
  if (!sysObj) return 0;
  if (count) *count = ComboGetCount(sysObj);
  return 1;
}

std::int16_t zolDropDownControl::GetItemText(int index, char* buffer, int size) const {
  return buffer && size > 0 ? ComboGetItemText(sysObj, index, buffer, size, nullptr) : 0;
}

// The match position goes through a local, so a miss returns 0 and leaves the caller's index as it
// was.
std::int16_t zolDropDownControl::FindText(const char* text, std::int32_t* index) const {
  int at = -1;
  if (!ComboFindExact(sysObj, text, &at)) return 0;
  if (index) *index = at;
  return 1;
}
