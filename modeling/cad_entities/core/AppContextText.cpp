/*
 * Keeps the style that new text starts with in DefaultTextStyle and mirrors it in the DefaultText
 * section of the preferences file. The SetDefault calls change memory first and then write their
 * one value, so a file that does not open costs only the saving, and they return 1 either way.
 * PutDefaultTextHeight leaves the file alone. LoadDefaultTextStyle reads font, style bits and
 * height back, with a fallback for each.
 */
#include <memory>
#include <string>

#include "base/AppContextPrefs.h"
#include "base/IniFile.h"
#include "base/TextCopy.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/misc/FontTable.h"
#include "display/view/View.h"

namespace {

constexpr const char* kSection = "DefaultText";
constexpr std::size_t kFontNameSize = 64;

}  // namespace

short AppContext::SetDefaultTextFont(short fontId) {
  DefaultTextStyle.fontId = fontId;
  // The name is stored rather than the id, since loading looks the id up by name. Cutting at 63
  // leaves room for the terminator in the 64-byte buffer used there.
  if (auto prefs = OpenPreferencesFile())
    prefs->SetString(kSection, "TextFontType", CutText(FontTable::NameOfId(fontId), kFontNameSize - 1).c_str());
  return 1;
}

short AppContext::SetDefaultTextHeight(float height, float scale) {
  DefaultTextStyle.SetHeight(height, scale);
  if (auto prefs = OpenPreferencesFile()) prefs->SetDFLOAT(kSection, "TextFontHeight", DefaultTextStyle.height);
  return 1;
}

short AppContext::SetDefaultTextHeight(double height, double scale) {
  return SetDefaultTextHeight(static_cast<float>(height), static_cast<float>(scale));
}

short AppContext::SetDefaultTextStyle(std::uint8_t style) {
  DefaultTextStyle.styleBits = style;
  if (auto prefs = OpenPreferencesFile()) prefs->SetINT32(kSection, "TextFontStyle", static_cast<int32_t>(style));
  return 1;
}

void AppContext::PutDefaultTextHeight(float height, float scale) { DefaultTextStyle.SetHeight(height, scale); }

void AppContext::LoadDefaultTextStyle() {
  const std::unique_ptr<IniFile> prefs = OpenPreferencesFile();
  short fontId = GetDefaultFontIndex();
  char name[kFontNameSize] = {};
  if (prefs && prefs->GetString(kSection, "TextFontType", "", name, sizeof name) > 0)
    fontId = FontTable::IdOfName(name);
  DefaultTextStyle.fontId = fontId;
  DefaultTextStyle.styleBits =
      static_cast<std::uint8_t>(prefs ? prefs->GetINT32(kSection, "TextFontStyle", static_cast<int32_t>(0)) : 0);
  // A twentieth of the width the view shows, so new text reads at any zoom.
  float height = gCurView ? static_cast<float>(0.05 * gCurView->ModelWindowWidth()) : 1.0f;
  // The computed height is only the fallback: a view 200 wide gives 10 unless the file holds a
  // height.
  if (prefs) height = prefs->GetDFLOAT(kSection, "TextFontHeight", height);
  DefaultTextStyle.SetHeight(height, 1.0f);
}
