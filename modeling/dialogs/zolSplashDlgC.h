#pragma once
// The picture window shown while the program starts (the splash, modeless)
// and again as the about box (modal, with OK and clickable credits). Its
// pictures, colours and text positions come from "splash.ini" of Environ/.
#include <array>
#include <cstdint>
#include <string>

#include "math/RGBColor.h"
#include "ui/zolDialog.h"

class IniFile;

struct SplashSettings {
  std::int32_t splashPictId = 4500;
  std::int16_t width = 530, height = 350;
  RGBColor infoColor{0, 50, 220};
  RGBColor creditColor{0, 0, 0};
  RGBColor shadowColor{192, 192, 192};
  zolPoint creditAt{45, 23};
  zolPoint versionAt{8, 336};
  std::int32_t partnerPictId = 4508;
  zolPoint partnerAt{362, 252};
  bool showPaths = false;
  // Section "Splash": the address of each link, in the order of the links.
  std::array<std::string, 8> linkAddresses;
  // From the dialog settings file, section "SplashDlg".
  std::int32_t bannerId = 4534;
};

// Section "Settings" of the splash file and "PictureID" of the dialog
// settings; a missing or unreadable key keeps its default. Picture sizes are
// kept within 1..2000 by 1..1500.
SplashSettings ReadSplashSettings(const IniFile& splash, const IniFile* dialogSettings);
// The settings of the installed "splash.ini" and dialog settings file.
SplashSettings LoadSplashSettings();

// "<product> v8 SP2 Build (<n>) - Open CASCADE <x.y.z> - <platform>".
std::string SplashVersionLine();

class zolSplashDlgC : public zolDialog {
 public:
  static constexpr int kLinkCount = 8;
  static constexpr std::int32_t kPathsButton = 102;
  static constexpr int kPartnerWidth = 164, kPartnerHeight = 44;
  static constexpr const char* kCredit = "Built by Norwen and Partners";
  // Keys of section "Splash" of the splash file, one per link.
  static const std::array<const char*, kLinkCount> kLinkKeys;

  zolSplashDlgC(const SplashSettings& settings, bool about);
  ~zolSplashDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  virtual void Paint();

  bool IsAbout() const { return about; }
  bool CreditShown() const { return creditShown != 0; }
  bool PathsMode() const { return pathsMode != 0; }
  const SplashSettings& Settings() const { return settings; }
  // Window coordinates; an empty rectangle for a link not shown.
  const zolRect& LinkRect(int index) const { return links[static_cast<std::size_t>(index)]; }
  // The link holding the client point, -1 when none.
  int LinkAt(zolPoint point) const;

 private:
  void OnOpened();
  void OnMouseButton(const zolEvent* event);
  void DrawContents(bool banner);
  void DrawPaths();
  void Refresh();

  SplashSettings settings;
  bool about = false;
  std::int16_t creditShown = 0;
  std::int16_t pathsMode = 0;
  std::array<zolRect, kLinkCount> links;
};

// The single window: ShowSplash (dialogs/StartupDialogs.h) builds it.
zolSplashDlgC* CurrentSplash();
