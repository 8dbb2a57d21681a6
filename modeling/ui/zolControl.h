/*
 * Controls receive dialog events through the virtual HandleEvent, and pages drive them through
 * Refresh, ShowOnPage and Reset. The check button and list classes add links to variables owned by
 * the caller, which their event handlers fill. The list base leaves the rows to derived classes
 * and keeps only the data that goes with them.
 */
#pragma once
// The control base and the small controls that live with it: box, check
// buttons and the base of list-type controls.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zolUserObj.h"

class zolDialog;
class zolEvent;

// Creation flags read by the control base and the list base.
constexpr std::uint32_t kCtlMultiSelect = 0x1;
// Makes a list keep one number per row; without it the item data calls store nothing and return 0.
constexpr std::uint32_t kCtlItemData = 0x4;
// Makes the base event handler apply the shown state again on a show-sync event.
constexpr std::uint32_t kCtlShowSync = 0x400000;
// Added by the constructor for controls inside another control, so callers need not pass it.
constexpr std::uint32_t kCtlInsideControl = 0x1000000;

class zolControl : public zolUserObj {
 public:
  zolControl(zolDialog* dialog, std::int16_t type, std::int32_t id, std::uint32_t flags);
  // A control whose window lives inside another control's window.
  zolControl(zolUserObj* owner, std::int16_t type, std::int32_t id, std::uint32_t flags, bool inside);
  ~zolControl() override = default;

  virtual void HandleEvent(zolDialog* dialog, zolEvent* event);
  virtual void SetHelpText(const char* text, std::int32_t tooltipId);
  // A null result makes GetToolTipTextAt use the help text instead.
  virtual const char* GetToolTipText(int x, int y);
  virtual void Refresh() {}
  virtual void ShowOnPage(std::int16_t show) { SetShown(show); }
  virtual void Reset() {}
  // Does a refresh unless overridden; the radio button overrides it because its state lives in its
  // set.
  virtual void Manage() { Refresh(); }
  virtual void Reserved(std::intptr_t, std::intptr_t) {}

  // Gives null, not an empty string, when there is no text. The pointer is good only until the
  // next SetHelpText.
  const char* GetHelpText() const { return helpText.empty() ? nullptr : helpText.c_str(); }
  std::int32_t GetToolTipId() const { return tooltipId; }
  std::int32_t SetToolTipId(std::int32_t tipId);
  const char* GetToolTipTextAt(int x, int y, char* buffer, int length);
  zolDialog* GetDialog() const;

  std::int16_t GetRadioCheck() const;
  std::int16_t IsRadioUnchecked() const { return GetRadioCheck() ? 0 : 1; }
  // Returns 0 without doing anything when the control has no native window.
  std::int16_t SetRadioCheck(std::int16_t checked);
  std::int16_t ClearRadioCheck() { return SetRadioCheck(0); }

 protected:
  // The parent window of the control's native window.
  plat::Wnd ParentWindow() const;

 private:
  std::int32_t tooltipId = 0;
  std::string helpText;
};

class zolBoxControl : public zolControl {
 public:
  zolBoxControl(zolDialog* dialog, std::int32_t id, std::uint32_t flags, const zolRect& rect);
};

class zolCheckBtnControl : public zolControl {
 public:
  zolCheckBtnControl(zolDialog* dialog, std::int32_t id, std::uint32_t flags, const char* caption, const zolRect& rect,
                     std::int16_t* variable);
  void HandleEvent(zolDialog* dialog, zolEvent* event) override;

  std::int16_t IsChecked() const;
  std::int16_t IsUnchecked() const;
  std::int16_t IsIndeterminate() const;
  void SetChecked(std::int16_t value);
  void Uncheck() { SetChecked(0); }
  void SetIndeterminate() { SetChecked(-1); }
  void LinkVariable(std::int16_t* pointer);
  void UpdateFromVariable();

 protected:
  // Not owned: it must stay valid until the control is gone or LinkVariable replaces it. In
  // zolBoolChkBtnControl it points to that object's own currentValue.
  std::int16_t* variable = nullptr;
};

// Shows one state for several objects. Call ClearValues, then AddValue once per object, then
// Refresh; after the user's clicks, GetResult tells whether there is a new value to write back.
class zolBoolChkBtnControl : public zolCheckBtnControl {
 public:
  zolBoolChkBtnControl(zolDialog* dialog, std::int32_t id, std::uint32_t flags, const char* caption,
                       const zolRect& rect);
  void HandleEvent(zolDialog* dialog, zolEvent* event) override;
  void Refresh() override;
  void ShowOnPage(std::int16_t show) override;
  void Reset() override { ClearValues(); }

  std::int16_t AddValue(std::int16_t value);
  void ShowIfUsed();
  void ClearValues();
  std::int16_t IsMixed() const { return mixed; }
  std::int32_t GetValueCount() const { return count; }
  std::int16_t GetResult(std::int16_t* value) const;

 private:
  // Number of values added since the last clearing; at 0 ShowIfUsed hides the button.
  std::int32_t count = 0;
  std::int16_t mixed = 0;
  // The merged value before any click, or -1 when the objects differed; GetResult compares against
  // it.
  std::int16_t startValue = 0;
  std::int16_t currentValue = 0;
};

// Base for lists whose rows live in a derived class. The virtual row calls here do nothing and
// return 0, so the data calls built on them work only once they are overridden.
class zolBaseListControl : public zolControl {
 public:
  zolBaseListControl(zolDialog* dialog, std::int16_t type, std::int32_t id, std::uint32_t flags);
  void HandleEvent(zolDialog* dialog, zolEvent* event) override;

  virtual std::int16_t AddItem(const char*) { return 0; }
  virtual std::int16_t InsertItem(int, const char*) { return 0; }
  virtual std::int16_t SelectText(const char*) { return 0; }
  virtual std::int16_t SetSelection(int) { return 0; }
  virtual std::int16_t GetSelectedText(char*, int) { return 0; }
  virtual std::int16_t GetSelection(std::int32_t*, char*, int) { return 0; }
  virtual std::int16_t DeleteItem(int) { return 0; }
  virtual std::int16_t Clear() { return 0; }

  std::int16_t InsertItemWithData(int index, const char* text, std::int32_t data);
  // Appends through index -1. A derived class that overrides the one-argument AddItem hides this
  // overload unless it brings it back with a using declaration.
  std::int16_t AddItem(const char* text, std::int32_t data) { return InsertItemWithData(-1, text, data); }
  std::int16_t DeleteItemAndData(int index);
  std::int16_t ClearAll();
  std::int16_t GetItemData(int index, std::int32_t* data) const;
  std::int16_t SetItemData(int index, std::int32_t data);
  std::int16_t FindDataFrom(std::int32_t value, std::int32_t* index, int start) const;
  std::int16_t FindItemData(std::int32_t value, std::int32_t* index);
  std::int16_t GetSelectedData(std::int32_t* data, std::int32_t* index);
  std::int32_t* SetIndexVariable(std::int32_t* pointer);
  std::int32_t* SetDataVariable(std::int32_t* pointer);

 private:
  // Entry i belongs to row i. Calling the virtual AddItem, InsertItem, DeleteItem or Clear
  // directly changes the rows without this vector and breaks the pairing.
  std::vector<std::int32_t> itemData;
  // Both linked variables belong to the caller and may be null, which turns that link off.
  std::int32_t* indexVariable = nullptr;
  std::int32_t* dataVariable = nullptr;
};
