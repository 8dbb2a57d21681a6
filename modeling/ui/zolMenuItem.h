#pragma once
// One entry of a menu built in code: a command item, a bitmap item or a
// separator. Its command id is the menu id × 256 + the item number.
#include <cstddef>
#include <cstdint>
#include <string>

class zolMenu;

class zolMenuItem {
 public:
  using Callback = std::int16_t (*)(std::intptr_t userData, std::intptr_t argument);

  zolMenuItem(const char* text, std::int32_t commandId, std::uint8_t accelLetter, std::uint8_t accelModifiers,
              Callback callback, std::intptr_t userData, std::intptr_t argument);
  // An item that stands for a sub-menu, titled as the sub-menu.
  zolMenuItem(zolMenu* subMenu, std::int32_t commandId);
  virtual ~zolMenuItem() = default;
  zolMenuItem(const zolMenuItem&) = delete;
  zolMenuItem& operator=(const zolMenuItem&) = delete;

  virtual void SetEnabled(std::int16_t flag);
  virtual void SetText(const char* text);
  virtual void SetChecked(std::int16_t flag);
  virtual void Hook(std::intptr_t, std::intptr_t) {}

  std::int16_t IsEnabled() const { return enabled; }
  std::int16_t IsChecked() const { return checked; }
  const char* GetText() const { return text.c_str(); }
  std::int32_t GetCommandId() const { return commandId; }
  std::intptr_t GetUserData() const { return userData; }
  Callback GetCallback() const { return callback; }
  zolMenu* GetMenu() const { return menu; }
  zolMenu* GetSubMenu() const { return subMenu; }
  std::uint8_t GetAccelerator(std::uint8_t* modifiers) const;
  std::int16_t Invoke();

 protected:
  friend class zolMenu;
  std::int32_t commandId = 0;
  std::intptr_t userData = 0;
  std::intptr_t argument = 0;
  Callback callback = nullptr;
  std::string text;
  zolMenu* subMenu = nullptr;
  zolMenu* menu = nullptr;
  std::uint8_t accelModifiers = 0;
  std::uint8_t accelLetter = 0;
  std::int16_t checked = 0;
  std::int16_t enabled = 1;
};

// A menu entry drawn as a bitmap resource.
class zolBitmapItem : public zolMenuItem {
 public:
  zolBitmapItem(std::int32_t bitmapId, std::int32_t commandId, Callback callback, std::intptr_t userData,
                std::intptr_t argument);
  std::int32_t GetBitmapId() const { return bitmapId; }
  std::int32_t GetBitmap() const { return bitmap; }
  // The picture shown in place of a bitmap resource: image data (PNG) that
  // outlives the item, shown before the item's text (SetText).
  void SetPicture(const std::uint8_t* image, std::size_t size) {
    picture = image;
    pictureSize = size;
  }
  const std::uint8_t* GetPicture() const { return picture; }
  std::size_t GetPictureSize() const { return pictureSize; }

 private:
  std::int32_t bitmapId = 0;
  std::int32_t bitmap = 0;  // no bitmap resources can be loaded yet
  const std::uint8_t* picture = nullptr;
  std::size_t pictureSize = 0;
};

class zolSeparatorItem : public zolMenuItem {
 public:
  zolSeparatorItem();
  void SetEnabled(std::int16_t) override {}
};
