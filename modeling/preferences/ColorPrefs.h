#pragma once
// The colour preferences that the drawing passes read: the background
// colours, the gradient and background-image switches and the loaded
// background picture. The group does not exist before the preferences load.
#include <string>

#include "math/RGBColor.h"

class PictClass;

class zolColorPrefsGroup {
 public:
  const RGBColor* GetBackgroundColor() const { return &Background; }
  void GetBackgroundColors(RGBColor* background, RGBColor* background2) const {
    if (background) *background = Background;
    if (background2) *background2 = Background2;
  }
  bool IsGradientEnabled() const { return EnableGradient; }
  bool IsBackgroundImageEnabled() const { return EnableBackgroundImage; }
  PictClass* GetBackgroundPicture() const { return BackgroundPicture; }
  std::string GetBackgroundImage() const { return BackgroundImage; }

  const RGBColor* GetForegroundColor() const { return &Foreground; }
  RGBColor Background{255, 255, 255};   // "Background"
  RGBColor Foreground{0, 0, 0};
  // Colour of highlighted entities.
  RGBColor Highlight{255, 0, 0};
  RGBColor Background2{255, 255, 255};  // "Background2"
  bool EnableGradient = false;          // "Enable_Gradient"
  bool EnableBackgroundImage = false;   // "Enable Background Image"
  PictClass* BackgroundPicture = nullptr;
  std::string BackgroundImage;          // "Background Image"
};

// Null while the colour preferences do not exist.
extern zolColorPrefsGroup* gColorPrefs;
