#pragma once
// The drop-down list over the native combo box.
#include <cstdint>

#include "ui/zolControl.h"

class zolDropDownControl : public zolBaseListControl {
 public:
  // Flag 0x2: owner-drawn items; kCtlItemData keeps one value per item.
  zolDropDownControl(zolDialog* dialog, std::int32_t id, std::uint32_t flags, const zolRect& rect);

  using zolBaseListControl::AddItem;
  std::int16_t AddItem(const char* text) override { return InsertItem(-1, text); }
  std::int16_t InsertItem(int index, const char* text) override;
  std::int16_t SelectText(const char* text) override;
  std::int16_t SetSelection(int index) override;
  std::int16_t GetSelectedText(char* buffer, int length) override;
  std::int16_t GetSelection(std::int32_t* index, char* buffer, int length) override;
  std::int16_t DeleteItem(int index) override;
  std::int16_t Clear() override;

  std::int16_t GetCount(std::int32_t* count) const;
  // Fails unless the buffer holds the whole text and its terminator.
  std::int16_t GetItemText(int index, char* buffer, int size) const;
  std::int16_t FindText(const char* text, std::int32_t* index) const;
};
