#include "ui/zolButtons.h"

#include "ui/zolDialog.h"
#include "ui/zolEvent.h"
#include "windows/DialogWindows.h"

zolPushBtnControl::zolPushBtnControl(zolDialog* dialog, std::int32_t controlId, std::uint32_t creationFlags,
                                     const char* caption, const zolRect& rect)
    : zolControl(dialog, kTypePushBtn, controlId, creationFlags & ~std::uint32_t{0x6}) {
  if (!dialog) return;
  sysObj = CreatePushButtonWindow(dialog->GetSysObj(), controlId, rect, creationFlags, caption);
  dialog->AddControl(this);
}

zolRadioBtnControl::zolRadioBtnControl(zolDialog* dialog, std::int32_t controlId, std::uint32_t creationFlags,
                                       const char* caption, const zolRect& rect)
    : zolControl(dialog, kTypeRadioBtn, controlId, creationFlags) {
  if (!dialog) return;
  sysObj = CreateRadioButtonWindow(dialog->GetSysObj(), controlId, rect, creationFlags, caption);
  dialog->AddControl(this);
}

void zolRadioBtnControl::HandleEvent(zolDialog*, zolEvent* event) {
  if (!event || event->group != kGroupRadioBtn || event->reason != RADIO_CLICKED || !set) return;
  set->Select(this);
  event->handled = 1;
}

void zolRadioBtnControl::Manage() {
  if (set) set->RefreshButton(this);
}

void zolRadioBtnControl::ShowOnPage(std::int16_t show) {
  SetShown(show);
  if (set) set->ButtonShown(this, show);
}

void zolRadioBtnControl::Reset() {
  if (set) set->ButtonReset(this);
}

std::int16_t zolRadioBtnSet::Add(zolRadioBtnControl* button) {
  if (!button || Find(button) || !zolList::Add(button)) return 0;
  button->set = this;
  return 1;
}

std::int16_t zolRadioBtnSet::MergeValue(std::int32_t value) {
  if (mergeCount++ == 0) {
    initialValue = currentValue = value;
    mixed = 0;
  } else if (!mixed && value != currentValue) {
    mixed = 1;
    initialValue = currentValue = -1;
  }
  return mixed;
}

std::int16_t zolRadioBtnSet::GetValue(std::int32_t* value) const {
  const bool changed = !mixed && currentValue != initialValue;
  if (value) *value = changed ? currentValue : initialValue;
  return changed ? 1 : 0;
}

void zolRadioBtnSet::RefreshButton(zolRadioBtnControl* button) {
  if (IsMember(button)) button->SetRadioCheck(!mixed && button->GetId() == currentValue ? 1 : 0);
}

void zolRadioBtnSet::ButtonReset(zolRadioBtnControl* button) {
  if (Count() == 0 || button != GetButton(0)) return;
  mergeCount = 0;
  mixed = 0;
  initialValue = currentValue = 0;
}

void zolRadioBtnSet::Select(zolRadioBtnControl* button) {
  if (!IsMember(button)) return;
  mixed = 0;
  currentValue = button->GetId();
}
