#pragma once
// The colour preferences (INI section "Colors"): the foreground colour, the
// background colour with a second one for the vertical gradient, and the
// optional background image (a file of the background-images folder) with
// its loaded picture. The values are the current ones; the stored copies
// are what the file held when last read or written, and Save writes only
// what differs from them (everything with ForceWrite).
#include <cstdint>
#include <string>

#include "math/RGBColor.h"
#include "preferences/zolPrefsGroup.h"

class PictClass;

class zolColorPrefsGroup : public zolPrefsGroup {
 public:
  static constexpr std::uint16_t kGroupId = 10;
  static constexpr const char* kSection = "Colors";
  // Folder of the background images.
  static constexpr std::int16_t kImageFolder = 34;
  static constexpr RGBColor kDefaultForeground{0, 0, 0};
  static constexpr RGBColor kDefaultBackground{255, 255, 255};
  // The window fades from the background down to the second colour.
  static constexpr RGBColor kDefaultBackground2{0, 64, 128};
  static constexpr bool kDefaultGradient = true;

  // The built-in values; Load reads the files.
  zolColorPrefsGroup();
  ~zolColorPrefsGroup() override;

  void Load() override;
  // Both colour files given: the user file, and the factory file that a
  // colour missing from the user file comes from.
  void LoadFrom(const std::string& userPath, const std::string& factoryPath);
  void Save() override;

  const RGBColor* GetBackgroundColor() const { return &Background; }
  const RGBColor* GetForegroundColor() const { return &Foreground; }
  void GetBackgroundColors(RGBColor* background, RGBColor* background2) const {
    if (background) *background = Background;
    if (background2) *background2 = Background2;
  }
  void SetForegroundColor(const RGBColor& color) { Foreground = color; }
  void SetBackgroundColors(const RGBColor& first, const RGBColor& second) {
    Background = first;
    Background2 = second;
  }
  // The second background colour, copied into the first too, so that the
  // background looks alike whether the gradient is drawn or not.
  void SetBackground2Color(const RGBColor& color) { Background = Background2 = color; }
  bool IsGradientEnabled() const { return EnableGradient; }
  void SetGradientEnabled(bool on) { EnableGradient = on; }
  bool IsBackgroundImageEnabled() const { return EnableBackgroundImage; }
  void SetBackgroundImageEnabled(bool on) { EnableBackgroundImage = on; }
  std::string GetBackgroundImage() const { return BackgroundImage; }
  void SetBackgroundImage(const std::string& name) { BackgroundImage = name; }

  PictClass* GetBackgroundPicture() const { return BackgroundPicture; }
  // 1 when the image file named by BackgroundImage became the picture; 0 for
  // no name, a name that is no readable image, a file that is not there or
  // does not load, and while no picture maker is installed.
  int LoadBackgroundPicture();
  void ReleaseBackgroundPicture();

  RGBColor Foreground = kDefaultForeground;          // "Foreground"
  RGBColor Background = kDefaultBackground;          // "Background"
  RGBColor Background2 = kDefaultBackground2;        // "Background2"
  bool EnableGradient = kDefaultGradient;            // "Enable_Gradient"
  bool EnableBackgroundImage = false;                // "Enable Background Image"
  std::string BackgroundImage;                       // "Background Image"
  PictClass* BackgroundPicture = nullptr;

 private:
  RGBColor storedForeground_ = kDefaultForeground, storedBackground_ = kDefaultBackground,
           storedBackground2_ = kDefaultBackground2;
  bool storedGradient_ = kDefaultGradient, storedImage_ = false;
  std::string storedImageName_;
};

// Null while the colour preferences do not exist.
extern zolColorPrefsGroup* gColorPrefs;

// Whether the name's extension (the text after its last '.', or the whole
// name without one) is an image format the program reads, letter case
// aside. A four- or five-letter format also takes a longer extension that
// begins with it ("tiff2"), never a shorter one.
bool IsSupportedImageFile(const char* name);

// The drawing library makes pictures of image files and repaints the
// window; until it installs them, no background picture loads and a saved
// colour changes only the group.
struct ColorPrefsHooks {
  // Null when the file does not load.
  PictClass* (*loadPicture)(const std::string& path) = nullptr;
  void (*deletePicture)(PictClass* picture) = nullptr;
};
void SetColorPrefsHooks(const ColorPrefsHooks& hooks);
// The shell's: the current drawing window takes the background colour
// (when given) and is redrawn.
void SetColorPrefsWindowHook(void (*windowColorsChanged)(const RGBColor* background));
