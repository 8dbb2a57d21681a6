/*
 * Drawn push buttons paint themselves and remember a bitmap number or a chosen item, while radio
 * buttons share one value held by their set. The set knows its buttons through its list, and each
 * button knows its set through a back pointer. Clicks, resets and refresh requests go from button
 * to set, and the set answers a refresh by setting the check mark.
 */
#pragma once
// Push buttons, radio buttons and the radio-button set that shows one value
// gathered from several objects.
#include <cstdint>

#include "base/zolList.h"
#include "ui/zolControl.h"

class zolPopupMgrDlg;
class zolRadioBtnSet;

class zolPushBtnControl : public zolControl {
 public:
  zolPushBtnControl(zolDialog* dialog, std::int32_t id, std::uint32_t flags, const char* caption, const zolRect& rect);
};

// A push button that its dialog paints on the draw event.
class zolDrawnBtnControl : public zolControl {
 public:
  zolDrawnBtnControl(zolDialog* dialog, std::int32_t id, std::uint32_t flags, const zolRect& rect);
};

// Paints a bevel with a centred picture on the draw event; bitmap number 0 leaves the face blank.
class zolBitmapBtnControl : public zolDrawnBtnControl {
 public:
  zolBitmapBtnControl(zolDialog* dialog, std::int32_t id, std::int32_t bitmapId, std::uint32_t flags,
                      const zolRect& rect);
  void HandleEvent(zolDialog* dialog, zolEvent* event) override;
  void SetBitmapId(std::int32_t bitmapId);
  std::int32_t GetBitmapId() const { return bitmap; }

 private:
  std::int32_t bitmap = 0;
};

// A button that opens a pop-up chooser and shows the item chosen there.
class zolPopBoxControl : public zolDrawnBtnControl {
 public:
  zolPopBoxControl(zolDialog* dialog, std::int32_t id, zolPopupMgrDlg* popup, const zolRect& rect,
                   std::int16_t cursor, std::uint32_t flags);
  void HandleEvent(zolDialog* dialog, zolEvent* event) override;
  void SetSelection(std::int32_t item);
  std::int32_t GetSelection() const { return selection; }
  void RunPopup(const zolEvent* click);

 private:
  // Not deleted by the button, so the chooser must live as long as the button can use it.
  zolPopupMgrDlg* popup = nullptr;
  // Id of the chooser's first checked item as of the last accepted run or SetSelection call.
  std::int32_t selection = 0;
  std::int16_t cursor = 0;
};

class zolRadioBtnControl : public zolControl {
 public:
  zolRadioBtnControl(zolDialog* dialog, std::int32_t id, std::uint32_t flags, const char* caption, const zolRect& rect);
  void HandleEvent(zolDialog* dialog, zolEvent* event) override;
  void Manage() override;
  void ShowOnPage(std::int16_t show) override;
  void Reset() override;
  zolRadioBtnSet* GetSet() const { return set; }

 private:
  friend class zolRadioBtnSet;
  // Null until a set accepts the button; until then clicks and resets have no effect on any value.
  zolRadioBtnSet* set = nullptr;
};

class zolRadioBtnSet : public zolList {
 public:
  zolRadioBtnSet(std::intptr_t = 0, std::intptr_t = 0, std::intptr_t = 0) {}

  std::int16_t Add(zolRadioBtnControl* button);
  int GetCount() const { return Count(); }
  // The cast relies on items entering through the Add above, which takes nothing but radio
  // buttons.
  zolRadioBtnControl* GetButton(int index) const { return static_cast<zolRadioBtnControl*>(Get(index)); }
  std::int16_t MergeValue(std::int32_t value);
  std::int16_t GetValue(std::int32_t* value) const;
  std::int16_t IsMixed() const { return mixed; }
  std::int32_t GetMergeCount() const { return mergeCount; }
  void RefreshButton(zolRadioBtnControl* button);
  void ButtonShown(zolRadioBtnControl*, std::int16_t) {}
  void ButtonReset(zolRadioBtnControl* button);
  void Select(zolRadioBtnControl* button);

 private:
  bool IsMember(const zolRadioBtnControl* button) const { return button && button->set == this; }

  // At 0 the next MergeValue starts a new common value instead of comparing.
  std::int32_t mergeCount = 0;
  std::int16_t mixed = 0;
  // The baseline for GetValue: the value shared by the merged objects, or -1 once they differ.
  std::int32_t initialValue = 0;
  std::int32_t currentValue = 0;
};
