/*
 * Keeps the default text style the same in memory and in the preferences. Each setter changes
 * DefaultTextStyle and then writes its entry; LoadDefaultText reads the entries back and has a
 * fallback for each.
 */
#include <cstdlib>
#include <string>

#include "base/AppContext.h"
#include "base/AppContextPrefs.h"
#include "cad_entities/misc/FontTable.h"
#include "display/View.h"
#include "windows/SystemFonts.h"

namespace {

std::string FloatText(float value) { return std::to_string(value); }

}  // namespace

short AppContext::SetDefaultTextFont(short fontId) {
  DefaultTextStyle.fontId = fontId;
  // The font is stored by name, cut to 64 characters; loading cuts the name the same way before
  // the lookup.
  WriteDefaultTextEntry("TextFontType", FontTable::NameOfId(fontId).substr(0, 64));
  return 1;
}

short AppContext::SetDefaultTextHeight(float height, float scale) {
  DefaultTextStyle.SetHeight(height, scale);
  // Stores the height that SetHeight worked out, not the argument, so loading passes a scale of 1.
  WriteDefaultTextEntry("TextFontHeight", FloatText(DefaultTextStyle.height));
  return 1;
}

short AppContext::SetDefaultTextHeight(double height, double scale) {
  // Both casts are needed to reach the float overload; with doubles the method would call itself.
  return SetDefaultTextHeight(static_cast<float>(height), static_cast<float>(scale));
}

short AppContext::SetDefaultTextStyle(std::uint8_t style) {
  DefaultTextStyle.styleBits = style;
  WriteDefaultTextEntry("TextFontStyle", std::to_string(style));
  return 1;
}

void AppContext::LoadDefaultText() {
  short fontId = -1;
  if (const auto name = ReadDefaultTextEntry("TextFontType"); name && !name->empty())
    fontId = FontTable::IdOfName(name->substr(0, 64));
  // A missing, empty or unknown name leaves a negative id and so gives the default font.
  DefaultTextStyle.fontId = fontId >= 0 ? fontId : GetDefaultFontIndex();

  const auto style = ReadDefaultTextEntry("TextFontStyle");
  DefaultTextStyle.styleBits = static_cast<std::uint8_t>(style ? std::atoi(style->c_str()) : 0);

  // Five hundredths of the view's width, so 200 gives 10; a stored height replaces it.
  float height = gCurView ? static_cast<float>(0.05 * gCurView->ModelWindowWidth()) : 1.0f;
  if (const auto stored = ReadDefaultTextEntry("TextFontHeight")) height = std::strtof(stored->c_str(), nullptr);
  DefaultTextStyle.SetHeight(height, 1.0f);
}
