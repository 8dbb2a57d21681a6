#pragma once
// A pop-up chooser: a small modal dialog of items with ids, one of them
// selected. Choosing an item selects it and ends the run with 1.
#include <cstdint>
#include <memory>
#include <vector>

#include "plat/types.h"
#include "ui/zolDialog.h"

class zolPopupItem {
 public:
  zolPopupItem(std::int32_t id, const char* caption);
  virtual ~zolPopupItem() = default;
  // Draws the item into a window's surface; state 4 pressed, 2 enabled. The
  // plain item has no picture and draws its caption's button only.
  virtual void Draw(plat::Wnd window, const zolRect& rect, std::int16_t state);

  std::int32_t GetId() const { return id; }
  const char* GetCaption() const { return caption.c_str(); }
  std::int16_t selected = 0;

 private:
  std::int32_t id;
  std::string caption;
};

class zolPopupMgrDlg : public zolDialog {
 public:
  explicit zolPopupMgrDlg(zolDialog* owner);
  ~zolPopupMgrDlg() override;

  // Takes the item; its button is placed below the ones before.
  void AddItem(std::unique_ptr<zolPopupItem> item);
  std::int32_t GetSelection() const;
  // Marks the item with that id selected and every other unselected.
  void SelectItem(std::int32_t id);
  zolPopupItem* FindItem(std::int32_t id) const;
  void DoDialog(std::int32_t controlId, zolEvent* event) override;

 private:
  std::vector<std::unique_ptr<zolPopupItem>> items;
};
