#pragma once
// A menu built in code over one native menu: the root of a menu bar or a
// pop-up menu. Positions are 1-based and follow the native menu's order.
#include <cstdint>
#include <string>
#include <vector>

#include "windows/system/NativeMenu.h"

class zolMenuItem;
class zolBitmapItem;

enum class zolMenuEntryKind : std::uint8_t { None = 0, Item = 1, Bitmap = 2, Separator = 3, SubMenu = 4 };

class zolMenu {
 public:
  // A pop-up menu; a null title gives an empty one.
  zolMenu(const char* title, std::int32_t commandBase);
  // The root of a menu bar (no title).
  explicit zolMenu(std::int32_t commandBase);
  virtual ~zolMenu();
  zolMenu(const zolMenu&) = delete;
  zolMenu& operator=(const zolMenu&) = delete;

  virtual void SetTitle(const char* text);

  bool AddItem(zolMenuItem* item);
  bool AddBitmapItem(zolBitmapItem* item);
  bool AddSubMenu(zolMenu* menu);
  bool AddSeparator();

  const char* GetTitle() const { return title.c_str(); }
  std::int32_t GetCommandBase() const { return commandBase; }
  NativeMenu GetHandle() const { return handle; }
  zolMenu* GetParent() const { return parent; }
  int GetItemCount() const { return MenuGetItemCount(handle); }

  zolMenuItem* FindItem(std::int32_t commandId, zolMenuEntryKind* kind = nullptr) const;
  zolMenuItem* FindItemByText(const char* text) const;
  zolMenuItem* FindCheckedItem() const;
  zolMenu* FindSubMenu(std::int32_t menuId) const;
  int GetItemPosition(const zolMenuItem* item) const;
  int FindSubMenuPosition(const zolMenu* menu) const;
  zolMenuItem* GetItem(int position) const;
  zolMenu* GetSubMenu(int position) const;
  bool DeleteItem(int position);
  bool EnableItem(int position, std::int16_t flag);
  bool CheckItem(int position, std::int16_t flag);

 private:
  struct Entry {
    zolMenuEntryKind kind;
    void* object;
  };
  template <typename Pred>
  zolMenuItem* FindItemWhere(Pred pred, zolMenuEntryKind* kind) const;
  bool Append(zolMenuEntryKind kind, void* object, bool nativeDone);

  NativeMenu handle = 0;
  std::int32_t commandBase = 0;
  std::vector<Entry> entries;
  std::string title;
  zolMenu* parent = nullptr;
  std::int16_t enabled = 1;
};
