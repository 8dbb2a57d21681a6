/*
 * Connects TextClass to the device fonts and gives solids the outlines of model texts. The three
 * font hooks run through OnDevice, which tries the current device first and the frame window's
 * second, so a measure can run twice and must tell by its result whether it worked. ModelOutlines
 * instead works on the text entity itself.
 */
#include "windows/TextHooks.h"

#include "cad_entities/core/EntFonts.h"
#include "cad_entities/solids/SolidDerivedRebuilds.h"
#include "display/ScopedDC.h"
#include "display/TextOutlines.h"
#include "display/Win2D.h"
#include "drafting/TextClass.h"
#include "plat/window.h"
#include "windows/system/ProgramWindows.h"

namespace {

// Runs the measure on the current device, or outside a redraw on the frame's.
template <class Measure>
bool OnDevice(Measure measure) {
  if (measure()) return true;
  const plat::Wnd frame = FrameWindow();
  const plat::Dc dc = frame ? plat::GetDC(frame) : plat::Dc{};
  if (!dc) return false;
  bool done = false;
  {
    // The inner block ends the ScopedDC before ReleaseDC gives its device back.
    ScopedDC device(dc);
    done = measure();
  }
  plat::ReleaseDC(frame, dc);
  return done;
}

bool AscentDescent(short fontId, short pixelSize, std::uint8_t styleBits, int* ascent, int* descent) {
  return OnDevice([&] {
    *ascent = *descent = 0;
    SelectFont(fontId, pixelSize, styleBits);
    GetFontAscentDescent(ascent, descent);
    // A sum of 0 counts as failure and sends OnDevice on to the frame's device.
    return *ascent + *descent > 0;
  });
}

int MeasureString(short fontId, short pixelSize, std::uint8_t styleBits, const std::string& text) {
  int width = 0;
  OnDevice([&] {
    width = MeasureText(FontChoice{pixelSize, fontId, styleBits}, text.c_str());
    return width > 0;
  });
  return width;
}

bool FetchOutlines(short fontId, std::uint8_t styleBits, const std::string& text, std::vector<TextGlyph>* glyphs) {
  return OnDevice([&] { return FetchTextGlyphs(fontId, styleBits, text, glyphs); });
}

// The closed outlines of a text in the model for the solids made of it,
// built also for texts that are drawn in the device font.
bool ModelOutlines(EntData* entity, std::vector<GlyphContours>& glyphs) {
  auto* text = dynamic_cast<TextClass*>(entity);
  if (!text) return false;
  if (!text->HasOutlines()) {
    const std::uint32_t bits = text->Header.BitFlags;
    // Set for this build only; the saved flags go back afterwards, so the entity keeps its own.
    text->Header.BitFlags |= EntBits::kTextBox;
    text->BuildDisplayPoints(0, 0, 0);
    text->Header.BitFlags = bits;
  }
  glyphs.clear();
  for (const TextGlyph& glyph : text->Glyphs) {
    GlyphContours& contours = glyphs.emplace_back();
    for (const GlyphContour& contour : glyph.Contours) {
      std::vector<Pt3D> points = FlattenContour(contour, 5, false);
      // A repeated end point is dropped: a square stored as five points, the last equal to the
      // first, leaves four.
      if (points.size() > 1 && Pt3DDistance(points.front(), points.back()) < 1e-9) points.pop_back();
      contours.push_back(std::move(points));
    }
  }
  return text->HasOutlines();
}

}  // namespace

void InstallTextHooks() {
  TextClass::Hooks hooks;
  hooks.fontAscentDescent = AscentDescent;
  hooks.measureText = MeasureString;
  hooks.fetchOutlines = FetchOutlines;
  TextClass::SetHooks(hooks);
  SetTextOutlineSource(ModelOutlines);
  SetEntityFontQuery(TextFontOf);
}
