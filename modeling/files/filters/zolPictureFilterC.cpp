/*
 * Saves the drawing window as a picture file in a format chosen on the options page. Export reads
 * the check boxes, lets a CaptureScene prepare the screen and draw the view, captures the pixels
 * through hooks and has a PictClass write them to the path. When the scene ends it undoes its
 * changes, also after a failed capture. FormatName decides the type id and the extension, while
 * the sizes and the two switches are kept in the settings file.
 */
#include "files/filters/zolPictureFilterC.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/ProgressReport.h"
#include "files/ReplacedFile.h"
#include "base/msglog.h"
#include "drafting/PictClass.h"
#include "files/filters/FilterPage.h"
#include "files/filters/PictureCapture.h"
#include "preferences/ColorPrefs.h"

namespace {

constexpr std::uint32_t kPictureFilterDescriptionText = 5545;
constexpr std::uint32_t kFormatLabelText = 2417;
constexpr std::uint32_t kProgressText = 5552;
constexpr std::uint32_t kViewAreaText = 5595;
constexpr std::uint32_t kBackgroundText = 5596;
constexpr std::uint32_t kTwoDImageText = 5556;
// A fixed section name, where the other filters with stored options ask OptionsSection.
constexpr const char* kSection = "SaveBMP";
constexpr std::int16_t kProgressKind = 1;

struct PictureFormat {
  const char* name;
  std::int16_t type;
  const char* extension;
};
// In the order of the format list; the last entry's name is a language text.
constexpr PictureFormat kPictureFilterFormats[] = {
    {"BMP", 19, "bmp"},   {"GIF", 81, "gif"},  {"HDR", 82, "hdr"},   {"ICO", 83, "ico"}, {"JPG", 68, "jpg"},
    {"JPEG", 22, "jpeg"}, {"PBM", 75, "pbm"},  {"PGM", 76, "pgm"},   {"PNG", 69, "png"}, {"PPM", 70, "ppm"},
    {"TGA", 78, "tga"},   {"TIFF", 21, "tif"}, {"WBMP", 84, "wbmp"}, {"XPM", 72, "xpm"}, {"LWI", 77, "lwi"},
};
// Recognised by name but not offered in the format list, which is filled from the table above.
constexpr PictureFormat kXbm{"XBM", 71, "xbm"};
constexpr std::int16_t kTwoDImageType = 67;

std::string UpperAscii(std::string text) {
  // Changes only the letters a to z, independent of the locale; other bytes, such as those of
  // accented letters, stay as they are.
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// Ignores case, so "jpeg" finds type 22. The result points to constant data and stays valid; an
// unknown name gives null.
const PictureFormat* FindFormat(const std::string& name) {
  const std::string upper = UpperAscii(name);
  for (const PictureFormat& f : kPictureFilterFormats)
    if (upper == f.name) return &f;
  return upper == kXbm.name ? &kXbm : nullptr;
}

// Puts the palettes, the background colours and image and the cursor back
// as they were, however the capture ends.
class CaptureScene {
 public:
  CaptureScene(const PictureCaptureHooks& hooks, bool plainWhite) : hooks_(hooks) {
    if (hooks_.hidePalettes) hooks_.hidePalettes(true);
    // prefs_ is set only when the colours are really changed, so the destructor can tell from it
    // whether there is anything to put back. It also ties the restoring to the same object, even
    // if gColorPrefs changes meanwhile.
    if (plainWhite && gColorPrefs) {
      prefs_ = gColorPrefs;
      background_ = prefs_->Background;
      background2_ = prefs_->Background2;
      image_ = prefs_->EnableBackgroundImage;
      prefs_->Background = prefs_->Background2 = RGBColor{255, 255, 255};
      prefs_->EnableBackgroundImage = false;
    }
    if (hooks_.busyCursor) hooks_.busyCursor(true);
  }
  // The view drawn for the picture; the scene puts it back.
  void DrawView(bool fitAll) {
    if (!hooks_.drawView) return;
    hooks_.drawView(fitAll);
    // Keeps the destructor from restoring a view that was never drawn.
    drawn_ = true;
  }
  ~CaptureScene() {
    if (drawn_ && hooks_.restoreView) hooks_.restoreView();
    if (prefs_) {
      prefs_->Background = background_;
      prefs_->Background2 = background2_;
      prefs_->EnableBackgroundImage = image_;
    }
    EndProgress(kProgressKind);
    if (hooks_.busyCursor) hooks_.busyCursor(false);
    if (hooks_.hidePalettes) hooks_.hidePalettes(false);
  }
  CaptureScene(const CaptureScene&) = delete;
  CaptureScene& operator=(const CaptureScene&) = delete;

 private:
  // Held by reference, so the hooks must outlive the scene.
  const PictureCaptureHooks& hooks_;
  zolColorPrefsGroup* prefs_ = nullptr;
  RGBColor background_, background2_;
  bool image_ = false;
  bool drawn_ = false;
};

}  // namespace

zolPictureFilterC::zolPictureFilterC(FilterPage* page)
    : zolFileFilterC(page, kTypeId, LanguageText(kPictureFilterDescriptionText).c_str(), "bmp", 0, 1, 0) {}

std::int16_t zolPictureFilterC::GetTypeId() {
  if (const PictureFormat* f = FindFormat(FormatName)) return f->type;
  // This name depends on the language, so it is compared with the current text and cannot stand in
  // the constant table. Unlike the table names it must match exactly.
  if (FormatName == LanguageText(kTwoDImageText)) return kTwoDImageType;
  AssertFailed("Unsupported format specified", __FILE__, __LINE__);
  return kTypeId;
}

std::int16_t zolPictureFilterC::Import(FileSpec*) { return 0; }

void zolPictureFilterC::WindowSize(std::uint16_t& width, std::uint16_t& height) {
  int w = 0, h = 0;
  const PictureCaptureHooks& hooks = GetPictureCaptureHooks();
  // Without a hook, after a failed call or with a side of zero or less, both sides become 400,
  // even if one of them was usable.
  if (!hooks.windowSize || !hooks.windowSize(w, h) || w <= 0 || h <= 0) w = h = 400;
  // Limited before the cast, which would otherwise wrap: 70000 becomes 65535 and not 4464.
  width = static_cast<std::uint16_t>(std::min(w, 0xFFFF));
  height = static_cast<std::uint16_t>(std::min(h, 0xFFFF));
}

std::int16_t zolPictureFilterC::Export(FileSpec& file) {
  // Takes the switches as they stand on the page, so an export without a commit event still
  // follows them.
  if (built_ && page_) {
    IgnoreBackground = page_->IsChecked(kBackgroundCheck);
    ViewAreaOnly = page_->IsChecked(kViewAreaCheck);
  }
  const PictureCaptureHooks& hooks = GetPictureCaptureHooks();
  if (!hooks.capture) {
    Log::Warning("No drawing window can be captured: the picture is not written.");
    return 0;
  }
  char path[FileSpec::kTextSize + 1] = {};
  // Returns before the scene starts, so an unusable path causes no change on the screen.
  if (!file.GetFullPath(path, sizeof path) || !*path) return 0;

  int written = 0;
  {
    // The scene must exist before the view is drawn, as it sets the white background that the
    // drawing should show. The block ends it before the method returns.
    CaptureScene scene(hooks, IgnoreBackground);
    // With ViewAreaOnly off the view is drawn with fitAll set.
    scene.DrawView(!ViewAreaOnly);
    BmpPicture pixels;
    // A capture that reports success but has no width or height counts as failed.
    const bool captured = hooks.capture(pixels) && pixels.width > 0 && pixels.height > 0;
    const std::string progress = LanguageText(kProgressText);
    ReportProgress(kProgressKind, progress.c_str(), 10, 1, 3);
    ReportProgress(kProgressKind, progress.c_str(), 10, 1, 5);
    if (captured) {
      PictClass picture(&pixels);
      // This text stands if the picture object itself failed, since SaveToFile is then not called
      // and cannot give a reason.
      std::string failure = "the captured picture cannot be kept";
      if (!picture.Failed()) written = picture.SaveToFile(path, &failure);
      if (!written) ReportFileNotCreated(file, failure, 0);
    } else {
      Log::Warning("The drawing window could not be captured: the picture is not written.");
    }
    ReportProgress(kProgressKind, progress.c_str(), 10, 1, 8);
  }
  return static_cast<std::int16_t>(written);
}

std::int16_t zolPictureFilterC::CreateOptionsPage(bool forImport) {
  zolFileFilterC::CreateOptionsPage(forImport);
  if (!page_) return 0;
  if (!built_) {
    std::vector<std::string> formats;
    for (const PictureFormat& f : kPictureFilterFormats) formats.emplace_back(f.name);
    formats.push_back(LanguageText(kTwoDImageText));
    page_->AddControl({kFormatLabel, FilterControlKind::StaticText, 160, 30, 275, 50, LanguageText(kFormatLabelText), {}});
    page_->AddControl({kViewAreaCheck, FilterControlKind::CheckBox, 160, 105, 275, 125, LanguageText(kViewAreaText), {}});
    page_->AddControl(
        {kBackgroundCheck, FilterControlKind::CheckBox, 160, 125, 283, 155, LanguageText(kBackgroundText), {}});
    page_->AddControl({kFormatList, FilterControlKind::DropDownList, 160, 50, 275, 530, "", formats});
    for (int key : {kFormatLabel, kViewAreaCheck, kBackgroundCheck, kFormatList}) page_->ShowControl(key, false);
    // Set before LoadOptions, which passes the stored switches to the check boxes only when they
    // are built.
    built_ = true;
    LoadOptions();
  }
  // The export always covers the whole window.
  page_->EnableScopeChoice(false);
  // The format is not among the stored settings, so the list starts at its first entry, BMP, at
  // each opening.
  page_->SelectItem(kFormatList, 0);
  for (int key : {kFormatLabel, kViewAreaCheck, kBackgroundCheck, kFormatList}) page_->ShowControl(key, true);
  return 1;
}

bool zolPictureFilterC::HideOptionsPage() {
  if (!page_) return false;
  // Undoes the block that CreateOptionsPage put on the scope choice, which would otherwise remain
  // after this filter's controls are gone.
  page_->EnableScopeChoice(true);
  if (built_)
    for (int key : {kFormatLabel, kViewAreaCheck, kBackgroundCheck, kFormatList}) page_->ShowControl(key, false);
  zolFileFilterC::HideOptionsPage();
  return true;
}

void zolPictureFilterC::HandleOptionsEvent(int key, int code) {
  if (!page_ || !built_) return;
  if (key == kFormatList && code == kFilterEventChoice) {
    const std::string text = page_->SelectedText(kFormatList);
    FormatName = text.empty() ? "NONE" : text.substr(0, 255);
    const PictureFormat* f = FindFormat(FormatName);
    // TIFF gives "tif"; the two-dimensional image entry has no row in the table and gives "bmp".
    const std::string extension = f ? f->extension : "bmp";
    std::snprintf(extension_, sizeof extension_, "%s", extension.c_str());
  } else if (key == kFilterCommitKey && code == kFilterEventCommit) {
    // Only a side that is zero is filled in: a width of 800 with height 0 in a window 600 high
    // gives 800 by 600.
    if (Width == 0 || Height == 0) {
      std::uint16_t w = 0, h = 0;
      WindowSize(w, h);
      if (Width == 0) Width = w;
      if (Height == 0) Height = h;
    }
    ViewAreaOnly = page_->IsChecked(kViewAreaCheck);
    IgnoreBackground = page_->IsChecked(kBackgroundCheck);
  }
}

void zolPictureFilterC::SaveOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty()) return;
  std::uint16_t w = 0, h = 0;
  WindowSize(w, h);
  IniFile ini(path);
  // A size that is still zero is stored as the window's, so the file gets a usable value even if
  // no page was committed.
  ini.SetUINT32(kSection, "Width", static_cast<std::uint16_t>(Width ? Width : w));
  ini.SetUINT32(kSection, "Height", static_cast<std::uint16_t>(Height ? Height : h));
  // Without a page the switches are stored as last loaded or set.
  if (built_) {
    ViewAreaOnly = page_->IsChecked(kViewAreaCheck);
    IgnoreBackground = page_->IsChecked(kBackgroundCheck);
  }
  ini.SetBool(kSection, "ViewAreaOnly", ViewAreaOnly);
  ini.SetBool(kSection, "IgnoreBackground", IgnoreBackground);
}

void zolPictureFilterC::LoadOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty()) return;
  std::uint16_t w = 0, h = 0;
  WindowSize(w, h);
  IniFile ini(path, false);
  Width = ini.GetUINT32(kSection, "Width", w);
  Height = ini.GetUINT32(kSection, "Height", h);
  // The default above covers a missing entry; this covers a stored zero.
  if (Width == 0) Width = w;
  if (Height == 0) Height = h;
  ViewAreaOnly = ini.GetBool(kSection, "ViewAreaOnly", false);
  IgnoreBackground = ini.GetBool(kSection, "IgnoreBackground", false);
  if (built_) {
    page_->SetChecked(kViewAreaCheck, ViewAreaOnly);
    page_->SetChecked(kBackgroundCheck, IgnoreBackground);
  }
}
