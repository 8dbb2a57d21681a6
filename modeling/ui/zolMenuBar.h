#pragma once
// Menus built in code. Each item carries the command id menu id * 256 + item
// number; dispatching an id calls the item's callback. Native menus are not
// available yet: the bars exist as objects and dispatch the commands that
// reach the frame window (keys, journal replay, posted commands).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using MenuCallback = void (*)(short menuId, short item);

class zolMenuItem {
 public:
  zolMenuItem(short menuId, short item, std::string text, MenuCallback callback)
      : menuId_(menuId), item_(item), text_(std::move(text)), callback_(callback) {}
  virtual ~zolMenuItem() = default;

  std::uint16_t CommandId() const { return static_cast<std::uint16_t>(menuId_ * 256 + item_); }
  short Item() const { return item_; }
  const std::string& Text() const { return text_; }
  virtual void SetEnabled(short flag) { enabled_ = flag != 0; }
  bool IsEnabled() const { return enabled_; }
  void SetChecked(bool checked) { checked_ = checked; }
  bool IsChecked() const { return checked_; }
  void Invoke() const;

 private:
  short menuId_, item_;
  std::string text_;
  MenuCallback callback_;
  bool enabled_ = true;
  bool checked_ = false;
};

class zolMenu {
 public:
  zolMenu(short menuId, std::string title) : menuId_(menuId), title_(std::move(title)) {}

  short MenuId() const { return menuId_; }
  const std::string& Title() const { return title_; }
  zolMenuItem* AddItem(short item, const std::string& text, MenuCallback callback);
  zolMenu* AddSubMenu(short menuId, const std::string& title);
  zolMenu* FindSubMenu(short menuId);
  zolMenuItem* FindItem(std::uint16_t commandId);
  const std::vector<std::unique_ptr<zolMenuItem>>& Items() const { return items_; }

 private:
  short menuId_;
  std::string title_;
  std::vector<std::unique_ptr<zolMenuItem>> items_;
  std::vector<std::unique_ptr<zolMenu>> subMenus_;
};

class zolMenuBar {
 public:
  zolMenuBar() : root_(0, "") {}

  zolMenu* GetMenu() { return &root_; }
  void CheckItem(short menuId, short item, bool checked);
  void EnableItem(short menuId, short item, bool enabled);
  bool IsActive() const { return active_; }
  // Flag 1 makes the bar the frame window's menu.
  static void AttachToFrame(zolMenuBar* bar, short flag);
  // Calls the callback of the item with that id; 0 when no item has it.
  short DispatchCommand(std::uint16_t commandId);
  void Redraw() {}

 private:
  zolMenuItem* Find(short menuId, short item);
  zolMenu root_;
  bool active_ = false;
};

extern zolMenuBar* gMenuBar;
extern zolMenuBar* gMenuBar2;

// Builds both menu bars; their items call dispatcher.
void BuildMenuBars(MenuCallback dispatcher);
void DestroyMenuBars();
