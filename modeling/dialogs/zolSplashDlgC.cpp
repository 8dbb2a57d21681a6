/*
 * Shows the start picture and the about box with one window class. LoadSplashSettings fills a
 * SplashSettings from two files, the constructor sizes the window and places links and buttons
 * from it, and Paint draws from the same values. Mouse and button events in DoDialog switch
 * creditShown or pathsMode and ask for a repaint, so the drawing depends on these flags alone and
 * not on the event. gSplash names the window made last, until that window is destroyed.
 */
#include "dialogs/zolSplashDlgC.h"

#include <algorithm>
#include <cstdio>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/IString.h"
#include "cad_entities/misc/FontTable.h"
#include "dialogs/SplashWebAddress.h"
#include "display/Win2D.h"
#include "kernel/Kernel.h"
#include "plat/gdi.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEvent.h"
#include "windows/system/CursorTable.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr const char* kSettings = "Settings";
constexpr const char* kLinks = "Splash";
constexpr const char* kProduct = "Duzevuru";
constexpr std::uint32_t kSplashDlgOkText = 128;
constexpr short kResourceStretched = 1, kResourceKeyedTopLeft = 16;
constexpr int kBannerHeight = 35, kLinkCursor = 9, kArrowCursor = 0;
constexpr std::int16_t kMaxWidth = 2000, kMaxHeight = 1500;
constexpr std::uint8_t kBold = 1;
constexpr std::size_t kAddressSize = 255;

zolSplashDlgC* gSplash = nullptr;

// The credits band's links, as they lie on the band's own picture.
constexpr std::array<std::array<std::int16_t, 4>, 7> kBandLinks = {{{10, 6, 170, 30},
                                                                    {168, 1, 193, 36},
                                                                    {201, 7, 307, 31},
                                                                    {315, 10, 385, 28},
                                                                    {388, 0, 435, 37},
                                                                    {444, 6, 487, 31},
                                                                    {500, 5, 525, 31}}};

void ReadPoint(const IniFile& ini, const char* key, zolPoint* point) {
  std::int16_t x = 0, y = 0;
  // The point is written only when the key could be read, so the caller's value serves as the
  // default.
  if (ini.GetPoint(kSettings, key, &x, &y)) *point = {x, y};
}

void ReadColor(const IniFile& ini, const char* key, RGBColor* color) {
  std::uint8_t r = 0, g = 0, b = 0;
  if (ini.GetRGB(kSettings, key, &r, &g, &b)) *color = RGBColor{r, g, b};
}

std::uint32_t DcColor(RGBColor c) { return plat::Rgb(c.r, c.g, c.b); }

std::string SplashDlgCaption(std::uint32_t id) {
  const LocalString text(id);
  // A std::string must not be built from a null pointer, so a text that is null becomes an empty
  // caption.
  return text.c_str() ? text.c_str() : "";
}

}  // namespace

// The order ties each key to its rectangle: address i belongs to links[i]. The last entry goes
// with the partner picture, the others with the credits band.
const std::array<const char*, zolSplashDlgC::kLinkCount> zolSplashDlgC::kLinkKeys = {
    "Norwen-Tarvex", "ACIS", "LW", "D3", "OpenDWG", "RQ", "ParaSolid", "SkarnPack"};

SplashSettings ReadSplashSettings(const IniFile& splash, const IniFile* dialogSettings) {
  SplashSettings s;
  s.splashPictId = splash.GetINT32(kSettings, "SplashPictId", s.splashPictId);
  zolPoint size{s.width, s.height};
  ReadPoint(splash, "SplashPictWdHt", &size);
  // The limits keep the window from being empty or huge: a stored size of 3000 by 0 becomes 2000
  // by 1.
  s.width = std::clamp<std::int16_t>(size.x, 1, kMaxWidth);
  s.height = std::clamp<std::int16_t>(size.y, 1, kMaxHeight);
  ReadColor(splash, "InfoTxtFgColor", &s.infoColor);
  ReadColor(splash, "PBTxtFgColor", &s.creditColor);
  ReadColor(splash, "PBTxtShColor", &s.shadowColor);
  ReadPoint(splash, "posPB", &s.creditAt);
  ReadPoint(splash, "posVER", &s.versionAt);
  s.partnerPictId = splash.GetINT32(kSettings, "SkarnPictId", s.partnerPictId);
  ReadPoint(splash, "posSKARN", &s.partnerAt);
  s.showPaths = splash.GetBool(kSettings, "ShowPaths", false);
  for (std::size_t i = 0; i < s.linkAddresses.size(); ++i) {
    std::string address = splash.GetString(kLinks, zolSplashDlgC::kLinkKeys[i], std::string());
    // An overlong address is dropped whole, since a shortened one would lead somewhere else. 255
    // characters are kept, 256 give an empty address.
    if (address.size() > kAddressSize) address.clear();
    s.linkAddresses[i] = address;
  }
  // dialogSettings may be null, and the banner then keeps its default picture.
  if (dialogSettings) s.bannerId = dialogSettings->GetINT32("SplashDlg", "PictureID", s.bannerId);
  return s;
}

SplashSettings LoadSplashSettings() {
  const IniFile splash(FILE_GetFolderPath(2, "splash.ini"), false);
  const IniFile dialogs(DialogSettingsFilePath(), false);
  return ReadSplashSettings(splash, &dialogs);
}

std::string SplashVersionLine() {
  const kern::LibraryVersion kernel = kern::ModellingLibraryVersion();
  char line[160];
  // The build number is cast to match %ld, and snprintf cuts the line at 159 characters if it
  // would not fit.
  std::snprintf(line, sizeof line, "%s%s Build (%ld) - Open CASCADE %d.%d.%d - %s", kProduct, " v8 SP2",
                static_cast<long>(gBuildNumber), kernel.major, kernel.minor, kernel.point, "Linux");
  return line;
}

zolSplashDlgC* CurrentSplash() { return gSplash; }

// The 73 beyond the picture height hold the banner above it and the credits band below, and the
// about box adds 33 for its buttons. A height of 350 gives a window of 423 as the splash and 456
// as the about box.
zolSplashDlgC::zolSplashDlgC(const SplashSettings& s, bool aboutBox)
    : zolDialog(nullptr, kIdDialog, "Norwen-Tarvex Splash", DialogRect(0, 0, s.width, s.height + (aboutBox ? 106 : 73)),
                (aboutBox ? kDlgModal : 0) | kDlgThinBorder | DialogOwnerFlag(), nullptr, "Splash"),
      settings(s),
      about(aboutBox) {
  gSplash = this;
  if (!sysObj) return;
  const int w = settings.width, h = settings.height;
  SetSize({static_cast<std::int16_t>(w), static_cast<std::int16_t>(h + (about ? 106 : 73))});
  // The splash ends here with no buttons and no links set, so LinkAt finds nothing in it.
  if (!about) return;
  // Fills the first seven of the eight links; OnOpened sets the last one. With h = 350 the first
  // link runs from y = 392 to 416.
  for (std::size_t i = 0; i < kBandLinks.size(); ++i) {
    const auto& r = kBandLinks[i];
    // Onto the credits band, which starts 36 below the main picture's top.
    links[i].Set(r[0], r[1] + h + 36, r[2], r[3] + h + 36);
  }
  new zolPushBtnControl(this, kIdOk, 0x1, SplashDlgCaption(kSplashDlgOkText).c_str(),
                        DialogRect((w - 55) / 2, h + 78, (w + 55) / 2, h + 101));
  new zolPushBtnControl(this, kPathsButton, 0, "Show Paths", DialogRect(w - 187, h + 78, w - 105, h + 101));
  // Stays hidden until OnOpened shows it according to showPaths.
  HideControl(kPathsButton);
}

zolSplashDlgC::~zolSplashDlgC() {
  // If a later window has taken over gSplash, its pointer must survive the end of this one.
  if (gSplash == this) gSplash = nullptr;
}

int zolSplashDlgC::LinkAt(zolPoint p) const {
  for (int i = 0; i < kLinkCount; ++i) {
    const zolRect& r = links[static_cast<std::size_t>(i)];
    // Edges count as inside and the lowest index wins where links overlap. The first two band
    // links share x 168 to 170, so a point there within both heights gives link 0.
    if (r.IsValid() && p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom) return i;
  }
  return -1;
}

void zolSplashDlgC::Refresh() { InvalidateWindowNow(sysObj, true); }

void zolSplashDlgC::OnOpened() {
  // The link lies exactly where DrawContents draws the partner picture. Without that picture it
  // stays unset and cannot be clicked.
  if (settings.partnerPictId != 0 && about)
    links[kLinkCount - 1].Set(settings.partnerAt.x, settings.partnerAt.y, settings.partnerAt.x + kPartnerWidth,
                              settings.partnerAt.y + kPartnerHeight);
  if (about) ShowControl(kPathsButton, settings.showPaths ? 1 : 0);
  CenterOver(nullptr);
  Refresh();
}

void zolSplashDlgC::OnMouseButton(const zolEvent* event) {
  const std::uint32_t m = event->modifiers;
  if (m & kModNonClient) return;
  // Ctrl with Shift is dealt with before anything else in the window: both mouse buttons down
  // reveal the credit line, and any other press returns, so the chord neither closes the window
  // nor opens a link.
  const bool chord = (m & kModCtrl) && (m & kModShift);
  if (chord) {
    if ((m & kModPrimaryDown) && (m & kModSecondaryDown)) {
      creditShown = 1;
      Refresh();
    }
    return;
  }
  // Primary presses and double clicks are passed over, so that a click acts once, when the primary
  // button is released.
  if (m & (kModPrimaryDown | kModPrimaryDbl | kModSecondaryDbl | kModMiddleDbl)) return;
  zolPoint p{event->cursorX, event->cursorY};
  // The links are kept in client coordinates, so the cursor must be converted before the test.
  if (!ScreenToClient(p)) return;
  const int link = LinkAt(p);
  if (link < 0) {
    EndDialog(0);
    return;
  }
  OpenSplashWebAddress(settings.linkAddresses[static_cast<std::size_t>(link)]);
}

void zolSplashDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (controlId == kIdDialog) {
    switch (event->reason) {
      case DLG_OPENED: OnOpened(); break;
      case DLG_PAINT: Paint(); break;
      case MOUSEMOVE:
        // Returns without marking the event handled, as the splash takes no part in mouse input.
        if (!about || event->group != kGroupInput) return;
        {
          zolPoint p{event->cursorX, event->cursorY};
          ScreenToClient(p);
          SetDialogCursorShape(LinkAt(p) >= 0 ? kLinkCursor : kArrowCursor);
        }
        break;
      case MOUSEBTN:
        if (!about || event->group != kGroupInput) return;
        OnMouseButton(event);
        break;
      case DLG_CLOSEREQ: EndDialog(0); break;
      default: zolDialog::DoDialog(controlId, event); return;
    }
    event->handled = 1;
    return;
  }
  if (event->reason == BTN_CLICKED && controlId == kIdOk) {
    EndDialog(0);
    event->handled = 1;
    return;
  }
  if (event->reason == BTN_CLICKED && controlId == kPathsButton) {
    // The button names what the next click will do, so its text changes together with the mode.
    pathsMode = pathsMode ? 0 : 1;
    SetControlText(kPathsButton, pathsMode ? "Hide Paths" : "Show Paths");
    Refresh();
    event->handled = 1;
    return;
  }
  zolDialog::DoDialog(controlId, event);
}

void zolSplashDlgC::Paint() {
  const plat::Dc dc = plat::GetDC(sysObj);
  if (!dc) return;
  // The drawing helpers take no device context and work on the current one. The previous one is
  // put back before this one is released, or it would stay current after its release.
  const plat::Dc previous = SetCurrentDC(dc);
  SelectFont(FindFontIndex("Arial"), 13, kBold);
  if (pathsMode) {
    DrawPaths();
  } else {
    // The credit line takes the banner's place: by default it starts at y = 23, inside the 35 rows
    // at the top.
    DrawContents(!creditShown);
    if (creditShown) {
      const int oldMode = plat::SetDcBkMode(dc, plat::TRANSPARENT);
      const std::uint32_t oldColor = plat::SetDcTextColor(dc, DcColor(settings.shadowColor));
      // The shadow is drawn first, 2 to the right and 1 down, so that the credit text lies over
      // it.
      DrawTextAt(settings.creditAt.x + 2, settings.creditAt.y + 1, kCredit);
      plat::SetDcTextColor(dc, DcColor(settings.creditColor));
      DrawTextAt(settings.creditAt.x, settings.creditAt.y, kCredit);
      plat::SetDcTextColor(dc, oldColor);
      plat::SetDcBkMode(dc, oldMode);
    }
  }
  SetCurrentDC(previous);
  plat::ReleaseDC(sysObj, dc);
}

void zolSplashDlgC::DrawContents(bool banner) {
  const int w = settings.width, h = settings.height;
  // The background goes first, then the pictures, then the text, each over the one before. With h
  // = 350 the banner takes 0 to 35, the main picture 35 to 385 and the credits band 386 to 423.
  // The about box's button strip below is not filled here.
  FillRectStyle(7, 0, 0, w, h + 73, 0);
  if (banner) DrawBitmapResource(kResourceStretched, 0, 0, w, kBannerHeight, settings.bannerId, 0);
  SelectFont(FindFontIndex("Arial"), 14, 0);
  DrawBitmapResource(kResourceStretched, 0, kBannerHeight, w, h + kBannerHeight, settings.splashPictId, 0);
  DrawBitmapResource(kResourceStretched, 0, h + 36, w, h + 73, 4600, 0);
  const plat::Dc dc = CurrentDC();
  // The transparent mode lets the picture show behind the version line. Mode and colour are
  // restored for later drawing.
  const int oldMode = plat::SetDcBkMode(dc, plat::TRANSPARENT);
  const std::uint32_t oldColor = plat::SetDcTextColor(dc, DcColor(settings.infoColor));
  DrawTextAt(settings.versionAt.x, settings.versionAt.y, SplashVersionLine().c_str());
  plat::SetDcTextColor(dc, oldColor);
  plat::SetDcBkMode(dc, oldMode);
  if (settings.partnerPictId != 0) {
    const int x = settings.partnerAt.x, y = settings.partnerAt.y;
    DrawBitmapResource(kResourceKeyedTopLeft, x, y, x + kPartnerWidth, y + kPartnerHeight, settings.partnerPictId, 0);
  }
}

// The program's folders, one a line.
void zolSplashDlgC::DrawPaths() {
  FillRectStyle(7, 0, 0, settings.width, settings.height + 73, 0);
  SelectFont(FindFontIndex("Arial"), 11, 0);
  int y = 16;
  // Lines start at 16 and are 13 apart, and the list stops near the bottom of the filled area: a
  // height of 350 leaves room for 32. Folders with an empty path take no line.
  for (FolderID folder = kWindowsFolderID; folder <= kLastFolderID && y < settings.height + 70; ++folder) {
    const std::string path = _QueryAppFolderPath(folder);
    if (path.empty()) continue;
    char line[512];
    std::snprintf(line, sizeof line, "%d  %s", folder, path.c_str());
    DrawTextAt(6, y, line);
    y += 13;
  }
}
