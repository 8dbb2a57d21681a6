#pragma once
// The raster picture export: the current drawing window as it is drawn on the
// screen, optionally fitted to all entities first and drawn on plain white,
// written as an image file in the format chosen on the options page. The
// pixels are read from the window itself, so the clipboard is left alone;
// the view, the palettes, the background and the cursor are put back after.
#include <cstdint>
#include <string>

#include "files/filters/zolFileFilterC.h"

class zolPictureFilterC : public zolFileFilterC {
 public:
  explicit zolPictureFilterC(FilterPage* page);

  // The file type of the chosen format; the base type for a name no entry has.
  std::int16_t GetTypeId() override;
  std::int16_t Import(FileSpec* file) override;
  std::int16_t Export(FileSpec& file) override;
  std::int16_t CreateOptionsPage(bool forImport) override;
  bool HideOptionsPage() override;
  void HandleOptionsEvent(int key, int code) override;
  void SaveOptions() override;
  void LoadOptions() override;

  // The chosen format's name, "BMP" at first.
  std::string FormatName = "BMP";
  // The size kept with the options; 0 stands for the drawing window's. The
  // capture always has the window's size on the screen.
  std::uint16_t Width = 0, Height = 0;
  bool ViewAreaOnly = false;
  bool IgnoreBackground = false;

  static constexpr std::int16_t kTypeId = 62;
  static constexpr int kFormatList = 6703;
  static constexpr int kViewAreaCheck = 6704;
  static constexpr int kBackgroundCheck = 6705;
  static constexpr int kFormatLabel = -1;

 private:
  // The drawing window's size, 400 by 400 without one.
  static void WindowSize(std::uint16_t& width, std::uint16_t& height);

  bool built_ = false;
};
