/*
 * Implements the control base, the box, two check buttons and the base of lists. Check buttons and
 * lists move values between the native window and linked variables: the opening event loads a
 * variable into the control, and a click or selection change writes it back. The check button for
 * several objects works on a field of its own and later reports whether the user changed the
 * merged value. Lists keep their item data in a vector parallel to the rows, so rows must be added
 * and removed through the calls that update both.
 */
#include "ui/zolControl.h"

#include <algorithm>
#include <cstdio>

#include "ui/DialogWindows.h"
#include "ui/zolDialog.h"
#include "ui/zolEvent.h"

zolControl::zolControl(zolDialog* dialog, std::int16_t controlType, std::int32_t controlId, std::uint32_t creationFlags)
    : zolUserObj(dialog, controlType, controlId, creationFlags, 0) {}

zolControl::zolControl(zolUserObj* ownerObj, std::int16_t controlType, std::int32_t controlId,
                       std::uint32_t creationFlags, bool)
    : zolUserObj(ownerObj, controlType, controlId, creationFlags | kCtlInsideControl, 0) {}

// A show-sync event of the input group is marked handled for each control that gets here, but only
// those created with kCtlShowSync apply their shown state again.
void zolControl::HandleEvent(zolDialog*, zolEvent* event) {
  if (!event || event->reason != SHOWSYNC || event->group != kGroupInput) return;
  if (TestFlags(kCtlShowSync)) SetShown(IsShown());
  event->handled = 1;
}

// Null or empty text also drops the tooltip id, whatever id was passed with it.
void zolControl::SetHelpText(const char* text, std::int32_t tipId) {
  helpText.clear();
  tooltipId = 0;
  if (!text || !*text) return;
  helpText = text;
  tooltipId = tipId;
}

const char* zolControl::GetToolTipText(int, int) { return nullptr; }

std::int32_t zolControl::SetToolTipId(std::int32_t tipId) {
  const std::int32_t old = tooltipId;
  tooltipId = tipId;
  return old;
}

// Text for the point comes before the help text. Without a buffer the result may be null; with
// one, the buffer itself is returned, holding at most length - 1 characters, or an empty string
// when there is no text. A length of 0 or less leaves the buffer untouched.
const char* zolControl::GetToolTipTextAt(int x, int y, char* buffer, int length) {
  const char* tip = GetToolTipText(x, y);
  if (!tip) tip = GetHelpText();
  if (!buffer) return tip;
  if (length > 0) std::snprintf(buffer, static_cast<std::size_t>(length), "%s", tip ? tip : "");
  return buffer;
}

// Gives null when the owner is not a dialog, as for a control placed inside another control.
zolDialog* zolControl::GetDialog() const { return dynamic_cast<zolDialog*>(GetOwner()); }

plat::Wnd zolControl::ParentWindow() const { return GetOwner() ? GetOwner()->GetSysObj() : 0; }

std::int16_t zolControl::GetRadioCheck() const { return GetSysObj() ? ButtonGetCheck(GetSysObj()) : 0; }

std::int16_t zolControl::SetRadioCheck(std::int16_t checked) {
  return GetSysObj() ? ButtonSetCheck(GetSysObj(), checked != 0) : 0;
}

zolBoxControl::zolBoxControl(zolDialog* dialog, std::int32_t controlId, std::uint32_t creationFlags, const zolRect& rect)
    : zolControl(dialog, kTypeBox, controlId, creationFlags) {
  sysObj = CreateBoxWindow(ParentWindow(), controlId, rect, creationFlags);
  if (dialog) dialog->AddControl(this);
}

zolCheckBtnControl::zolCheckBtnControl(zolDialog* dialog, std::int32_t controlId, std::uint32_t creationFlags,
                                       const char* caption, const zolRect& rect, std::int16_t* linked)
    : zolControl(dialog, kTypeCheckBtn, controlId, creationFlags), variable(linked) {
  sysObj = CreateCheckBoxWindow(ParentWindow(), controlId, rect, creationFlags, caption);
  if (dialog) dialog->AddControl(this);
}

// The native states are 0 for unchecked, 1 for checked and 2 for indeterminate.
std::int16_t zolCheckBtnControl::IsChecked() const { return CheckBoxGetState(sysObj) == 1 ? 1 : 0; }
std::int16_t zolCheckBtnControl::IsUnchecked() const { return CheckBoxGetState(sysObj) == 0 ? 1 : 0; }
std::int16_t zolCheckBtnControl::IsIndeterminate() const { return CheckBoxGetState(sysObj) == 2 ? 1 : 0; }

// Turns -1 into native state 2 and any other nonzero value into 1. The linked variable receives
// the value as passed: 5 checks the box and stores 5, while a later click stores 0 or 1.
void zolCheckBtnControl::SetChecked(std::int16_t value) {
  CheckBoxSetState(sysObj, value == -1 ? 2 : value ? 1 : 0);
  if (variable) *variable = value;
}

// Loads the new variable into the box at once; a null pointer ends the link and leaves the box as
// it is.
void zolCheckBtnControl::LinkVariable(std::int16_t* pointer) {
  variable = pointer;
  UpdateFromVariable();
}

void zolCheckBtnControl::UpdateFromVariable() {
  if (variable) SetChecked(*variable);
}

void zolCheckBtnControl::HandleEvent(zolDialog*, zolEvent* event) {
  if (!variable || !event) return;
  if (event->reason == DLG_OPENED) {
    UpdateFromVariable();
  } else if (event->reason == CHK_CLICKED) {
    *variable = IsChecked();
    event->handled = 1;
  }
}

zolBoolChkBtnControl::zolBoolChkBtnControl(zolDialog* dialog, std::int32_t controlId, std::uint32_t creationFlags,
                                           const char* caption, const zolRect& rect)
    : zolCheckBtnControl(dialog, controlId, creationFlags, caption, rect, nullptr) {
  // Set here because the base constructor runs before currentValue is initialised, which is why it
  // was given a null link.
  variable = &currentValue;
}

// Values 1, 1 stay at 1 and return 0; a following 0 makes the button mixed, sets both values to -1
// and returns 1. The count goes on rising, since ShowIfUsed depends on it.
std::int16_t zolBoolChkBtnControl::AddValue(std::int16_t value) {
  if (count == 0) {
    startValue = currentValue = value;
    mixed = 0;
  } else if (!mixed && value != currentValue) {
    mixed = 1;
    startValue = currentValue = -1;
  }
  ++count;
  return mixed;
}

void zolBoolChkBtnControl::Refresh() {
  if (mixed)
    CheckBoxSetState(sysObj, 2);
  else
    CheckBoxSetState(sysObj, currentValue ? 1 : 0);
}

void zolBoolChkBtnControl::ShowIfUsed() { SetShown(count != 0 ? 1 : 0); }

void zolBoolChkBtnControl::ShowOnPage(std::int16_t show) {
  if (show)
    ShowIfUsed();
  else
    SetShown(0);
}

void zolBoolChkBtnControl::ClearValues() { count = mixed = startValue = currentValue = 0; }

// Returns 1 only for a real change: a merged 1 that the user clears gives 0 and 1. An untouched
// mixed button gives -1 and 0.
std::int16_t zolBoolChkBtnControl::GetResult(std::int16_t* value) const {
  if (!mixed && currentValue != startValue) {
    if (value) *value = currentValue;
    return 1;
  }
  if (value) *value = startValue;
  return 0;
}

void zolBoolChkBtnControl::HandleEvent(zolDialog*, zolEvent* event) {
  if (!event) return;
  if (event->reason == DLG_OPENED) {
    Refresh();
  } else if (event->reason == CHK_CLICKED) {
    // A click may bring the box to the indeterminate state, but the user's choice must be
    // definite, so that state becomes unchecked.
    if (IsIndeterminate()) CheckBoxSetState(sysObj, 0);
    currentValue = IsChecked();
    // Ends the mixed state while startValue remains -1, so either choice now counts as a change in
    // GetResult.
    mixed = 0;
    event->handled = 1;
  }
}

zolBaseListControl::zolBaseListControl(zolDialog* dialog, std::int16_t controlType, std::int32_t controlId,
                                       std::uint32_t creationFlags)
    : zolControl(dialog, controlType, controlId, creationFlags) {}

// A negative index appends. The data is stored only after the row was accepted, which keeps both
// at the same position. An index beyond the vector appends the data: with 3 entries, index 7
// stores it at position 3.
std::int16_t zolBaseListControl::InsertItemWithData(int index, const char* text, std::int32_t data) {
  const std::int16_t done = index < 0 ? AddItem(text) : InsertItem(index, text);
  if (done && TestFlags(kCtlItemData)) {
    if (index < 0 || index >= static_cast<int>(itemData.size()))
      itemData.push_back(data);
    else
      itemData.insert(itemData.begin() + index, data);
  }
  return done;
}

std::int16_t zolBaseListControl::DeleteItemAndData(int index) {
  const std::int16_t done = DeleteItem(index);
  // A refused deletion must leave the vector alone, or the data of all following rows would shift.
  if (done && TestFlags(kCtlItemData) && index >= 0 && index < static_cast<int>(itemData.size()))
    itemData.erase(itemData.begin() + index);
  return done;
}

std::int16_t zolBaseListControl::ClearAll() {
  const std::int16_t done = Clear();
  if (TestFlags(kCtlItemData)) itemData.clear();
  return done;
}

std::int16_t zolBaseListControl::GetItemData(int index, std::int32_t* data) const {
  if (!TestFlags(kCtlItemData) || index < 0 || index >= static_cast<int>(itemData.size())) return 0;
  if (data) *data = itemData[static_cast<std::size_t>(index)];
  return 1;
}

std::int16_t zolBaseListControl::SetItemData(int index, std::int32_t data) {
  if (!TestFlags(kCtlItemData) || index < 0 || index >= static_cast<int>(itemData.size())) return 0;
  itemData[static_cast<std::size_t>(index)] = data;
  return 1;
}

// The search begins after start: -1 covers the whole list, and passing the last hit finds the next
// duplicate. For the data 4, 9, 4, value 4 with start 0 gives index 2.
std::int16_t zolBaseListControl::FindDataFrom(std::int32_t value, std::int32_t* index, int start) const {
  if (index) *index = -1;
  if (!TestFlags(kCtlItemData)) return 0;
  for (int i = std::max(start + 1, 0); i < static_cast<int>(itemData.size()); ++i)
    if (itemData[static_cast<std::size_t>(i)] == value) {
      if (index) *index = i;
      return 1;
    }
  return 0;
}

std::int16_t zolBaseListControl::FindItemData(std::int32_t value, std::int32_t* index) {
  std::int32_t found = -1;
  if (!FindDataFrom(value, &found, -1)) {
    if (index) *index = -1;
    return 0;
  }
  if (index) *index = found;
  // The row has been reported by now, so a result of 0 with an index other than -1 means that
  // selecting it failed.
  return SetSelection(found);
}

std::int16_t zolBaseListControl::GetSelectedData(std::int32_t* data, std::int32_t* index) {
  std::int32_t selected = -1;
  if (!GetSelection(&selected, nullptr, 0)) return 0;
  // Written before the data lookup, so the index is valid even when 0 is returned because the row
  // has no data.
  if (index) *index = selected;
  return GetItemData(selected, data);
}

// Returns the previous pointer so that a caller can put it back later.
std::int32_t* zolBaseListControl::SetIndexVariable(std::int32_t* pointer) {
  std::int32_t* old = indexVariable;
  indexVariable = pointer;
  return old;
}

std::int32_t* zolBaseListControl::SetDataVariable(std::int32_t* pointer) {
  std::int32_t* old = dataVariable;
  dataVariable = pointer;
  return old;
}

void zolBaseListControl::HandleEvent(zolDialog* dialog, zolEvent* event) {
  if (!event) return;
  if (event->reason == SHOWSYNC && event->group == kGroupInput) {
    zolControl::HandleEvent(dialog, event);
  } else if (event->reason == DLG_OPENED) {
    // The data variable is tried before the index variable, and a hit updates the index to the row
    // where the data now stands.
    if (TestFlags(kCtlItemData) && dataVariable) {
      std::int32_t found = -1;
      if (FindItemData(*dataVariable, &found)) {
        if (indexVariable) *indexVariable = found;
        return;
      }
    }
    // An index that can't be selected falls back to the first row.
    if (indexVariable && !SetSelection(*indexVariable)) SetSelection(0);
  } else if (event->reason == LIST_SELCHANGE) {
    auto* list = dynamic_cast<zolEventBaseList*>(event);
    if (!list) return;
    // Each variable is written only when the event carries its value, so a missing selection or
    // missing data keeps the old one.
    if (list->hasSelection && indexVariable) *indexVariable = list->selected;
    if (list->hasData && dataVariable) *dataVariable = list->selectedData;
  }
}
