#pragma once
// A menu bar built in code; the frame window passes every menu command and
// accelerator to the installed bar's DispatchCommand.
#include <cstdint>

#include "ui/zolMenu.h"

class zolMenuBar {
 public:
  explicit zolMenuBar(std::int32_t id);
  virtual ~zolMenuBar();
  zolMenuBar(const zolMenuBar&) = delete;
  zolMenuBar& operator=(const zolMenuBar&) = delete;

  // With flag set the bar becomes the frame window's menu, with an
  // accelerator table of every accelerator recorded so far.
  std::int16_t Install(std::int16_t flag);
  std::int16_t IsInstalled() const { return installed; }
  zolMenu* GetMenu() const { return root; }
  void Redraw() const;

  std::int16_t DispatchCommand(std::int32_t commandId);
  std::int16_t DispatchByPosition(std::int32_t menuId, int position);
  void CheckItem(std::int32_t menuId, int item, std::int16_t flag);
  void EnableItem(std::int32_t menuId, int item, std::int16_t flag);
  void SetItemText(std::int32_t menuId, int item, const char* text);
  void GetItemText(std::int32_t menuId, int item, char* buffer, int length) const;
  void UncheckAll(std::int32_t menuId);
  void RemoveItemsFrom(std::int32_t menuId, int position);
  void RemoveLastItem(std::int32_t menuId);

 private:
  std::int32_t id = 0;
  std::int16_t installed = 0;
  zolMenu* root = nullptr;
};

// The application's current menu bar; none before the menus are built.
extern zolMenuBar* gMenuBar;

// Makes the menu items whose state follows the model (base/MenuState.h)
// show on the current menu bar.
void InstallMenuBarHooks();
