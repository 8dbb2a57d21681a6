/*
 * Moves the colour settings between the group's public fields, the INI files and the installed
 * hooks. LoadFrom fills the current and the stored values together; Save compares the two, writes
 * what differs and brings the stored copies up to date. A changed image setting also replaces the
 * picture through the picture hooks, and a changed background or gradient is reported to the
 * window hook after the file has been written.
 */
#include "preferences/ColorPrefs.h"

#include <cctype>
#include <cstring>

#include "base/AsciiCase.h"
#include "base/FolderList.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "preferences/PrefsVendor.h"

zolColorPrefsGroup* gColorPrefs = nullptr;

namespace {

constexpr std::uint32_t kTitleText = 3497;
constexpr const char* kForegroundKey = "Foreground";
constexpr const char* kBackgroundKey = "Background";
constexpr const char* kBackground2Key = "Background2";
constexpr const char* kGradientKey = "Enable_Gradient";
constexpr const char* kImageSwitchKey = "Enable Background Image";
constexpr const char* kImageKey = "Background Image";

// The hooks start out null and are tested before each call, so the group can load and save before
// they are installed.
ColorPrefsHooks gHooks;
void (*gWindowColorsChanged)(const RGBColor*) = nullptr;

// False sends LoadFrom on to the next source for this colour.
bool ReadColor(const IniFile& file, const char* key, RGBColor* out) {
  return file.GetRGB(zolColorPrefsGroup::kSection, key, &out->r, &out->g, &out->b);
}

void WriteColor(IniFile& file, const char* key, const RGBColor& c) {
  file.SetRGB(zolColorPrefsGroup::kSection, key, c.r, c.g, c.b);
}

}  // namespace

void SetColorPrefsHooks(const ColorPrefsHooks& hooks) { gHooks = hooks; }

void SetColorPrefsWindowHook(void (*windowColorsChanged)(const RGBColor* background)) {
  gWindowColorsChanged = windowColorsChanged;
}

bool IsSupportedImageFile(const char* name) {
  if (!name || !*name) return false;
  const char* dot = std::strrchr(name, '.');
  const char* ext = dot ? dot + 1 : name;
  static const char* const kFormats[] = {"bmp",  "gif", "hdr",   "ico", "jpg", "jpeg", "pbm",  "pgm", "png",
                                         "ppm",  "targa", "tga", "tif", "tiff", "wbmp", "xpm", "lwi"};
  const std::size_t length = std::strlen(ext);
  // For "a.tiff2" the extension has five letters: "tif" is passed over because the lengths differ,
  // then "tiff" matches its first four. "tifx" fails both.
  for (const char* format : kFormats) {
    const std::size_t size = std::strlen(format);
    // Three-letter formats match the whole extension; longer ones its start.
    if (size == 3 ? length != 3 : length < size) continue;
    bool same = true;
    // Only the name is lowered, so entries in kFormats must be written in lower case.
    for (std::size_t i = 0; i < size && same; ++i)
      same = AsciiLower(ext[i]) == format[i];
    if (same) return true;
  }
  return false;
}

zolColorPrefsGroup::zolColorPrefsGroup() : zolPrefsGroup(1, kGroupId, LanguageText(kTitleText).c_str(), kVendorName) {}

zolColorPrefsGroup::~zolColorPrefsGroup() { ReleaseBackgroundPicture(); }

void zolColorPrefsGroup::Load() {
  LoadFrom(SectionFileName(kSection), GetFactoryIniFileName());
}

void zolColorPrefsGroup::LoadFrom(const std::string& userPath, const std::string& factoryPath) {
  const IniFile user(userPath, false);
  const IniFile factory(factoryPath, false);
  // A colour missing from both files takes its built-in value.
  storedForeground_ = kDefaultForeground;
  storedBackground_ = kDefaultBackground;
  storedBackground2_ = kDefaultBackground2;
  const struct {
    const char* key;
    RGBColor* stored;
  } colors[] = {{kForegroundKey, &storedForeground_},
                {kBackgroundKey, &storedBackground_},
                {kBackground2Key, &storedBackground2_}};
  // Each colour falls back on its own, so the two background colours may come from different
  // files.
  for (const auto& c : colors)
    if (!ReadColor(user, c.key, c.stored)) ReadColor(factory, c.key, c.stored);
  Background = storedBackground_;
  Background2 = storedBackground2_;
  storedGradient_ = EnableGradient = user.GetBool(kSection, kGradientKey, factory.GetBool(kSection, kGradientKey, kDefaultGradient));
  Foreground = storedForeground_;
  // The image settings are the user's own: a factory file never names one.
  storedImage_ = EnableBackgroundImage = user.GetBool(kSection, kImageSwitchKey, false);
  // Only the name is read here; the picture is not loaded until LoadBackgroundPicture runs.
  storedImageName_ = BackgroundImage = user.GetString(kSection, kImageKey);
}

void zolColorPrefsGroup::Save() {
  const std::string path = SaveVersionInSection(kSection);
  // Leaving here keeps ForceWrite and the stored copies as they were, so the next Save still sees
  // the same changes.
  if (path.empty()) return;
  const bool force = ForceWrite != 0;
  bool backgroundChanged = false, redraw = false;
  {
    // The enclosing block destroys the file object before the window hook is called.
    IniFile file(path);
    if (force || Foreground != storedForeground_) {
      WriteColor(file, kForegroundKey, Foreground);
      storedForeground_ = Foreground;
    }
    if (force || EnableBackgroundImage != storedImage_ || BackgroundImage != storedImageName_) {
      file.SetBool(kSection, kImageSwitchKey, EnableBackgroundImage);
      file.SetString(kSection, kImageKey, BackgroundImage.c_str());
      storedImage_ = EnableBackgroundImage;
      storedImageName_ = BackgroundImage;
      // Released here because LoadBackgroundPicture returns early on a bad name and is not called
      // at all when the image is switched off; the old picture would otherwise stay.
      ReleaseBackgroundPicture();
      if (EnableBackgroundImage) LoadBackgroundPicture();
    }
    // The two background colours are written as a pair even when one of them changed.
    if (force || Background != storedBackground_ || Background2 != storedBackground2_) {
      WriteColor(file, kBackgroundKey, Background);
      WriteColor(file, kBackground2Key, Background2);
      storedBackground_ = Background;
      storedBackground2_ = Background2;
      backgroundChanged = true;
    }
    if (force || EnableGradient != storedGradient_) {
      file.SetBool(kSection, kGradientKey, EnableGradient);
      storedGradient_ = EnableGradient;
      redraw = true;
    }
  }
  ForceWrite = 0;
  // With only the gradient switched, the hook gets null: redraw, but keep the background colour. A
  // changed or forced background passes the new colour.
  if ((backgroundChanged || redraw) && gWindowColorsChanged)
    gWindowColorsChanged(backgroundChanged ? &Background : nullptr);
}

int zolColorPrefsGroup::LoadBackgroundPicture() {
  if (BackgroundImage.empty() || !IsSupportedImageFile(BackgroundImage.c_str())) return 0;
  if (!gHooks.loadPicture) return 0;
  std::string path;
  if (!zolFolder(kImageFolder, "", "").Find(BackgroundImage, path)) return 0;
  // The old picture goes only once the file has been found, so an unknown name returns 0 and keeps
  // it. A file that is found but does not load leaves no picture.
  ReleaseBackgroundPicture();
  BackgroundPicture = gHooks.loadPicture(path);
  return BackgroundPicture ? 1 : 0;
}

// Clearing the pointer makes a second call do nothing, as happens when Save releases the picture
// and LoadBackgroundPicture then releases again.
void zolColorPrefsGroup::ReleaseBackgroundPicture() {
  if (BackgroundPicture && gHooks.deletePicture) gHooks.deletePicture(BackgroundPicture);
  BackgroundPicture = nullptr;
}
