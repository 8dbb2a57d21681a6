#pragma once
// Builds a pop-up menu whose items are numbered id base × 256 + index and
// tracks it, answering the chosen index.
#include <cstdint>
#include <functional>

#include "plat/types.h"

class zolMenu;
class zolControl;

class PopupMenuBuilder {
 public:
  PopupMenuBuilder() = default;
  ~PopupMenuBuilder();
  PopupMenuBuilder(const PopupMenuBuilder&) = delete;
  PopupMenuBuilder& operator=(const PopupMenuBuilder&) = delete;

  void Begin(std::int32_t idBase);
  bool AddItem(int index, const char* text);
  bool AddSubMenu(zolMenu* menu);
  bool AddSeparator();
  void EnableItem(int position, std::int16_t flag);
  void CheckItem(int position, std::int16_t flag);
  void GetItemText(int position, char* buffer, int length) const;
  int GetItemCount() const;
  zolMenu* GetMenu() const { return menu; }

  // The chosen index, 0 when dismissed, 255 when there is no menu.
  int Track(plat::Wnd window, int x, int y, std::int32_t flags, std::int32_t* menuId);
  int TrackOverControl(const zolControl* control, int x, int y, std::int32_t flags, std::int32_t* menuId);
  // In the drawing window of the view index at the screen point; -1 with
  // *menuId unchanged when that window does not exist.
  int TrackInView(int viewIndex, int x, int y, std::int32_t flags, std::int32_t* menuId);

  // Answers every tracking without showing the menu (the item number, and
  // the menu id through menuId); an empty function shows menus again.
  using TrackAnswerer = std::function<int(const zolMenu* menu, std::int32_t* menuId)>;
  static void SetTrackAnswerer(TrackAnswerer answerer);

 private:
  zolMenu* menu = nullptr;
  std::int32_t idBase = 0;
};
