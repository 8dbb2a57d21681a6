#include "cad_entities/core/draw/TextDraw.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/draw/EntityDrawing.h"
#include "cad_entities/misc/FontTable.h"
#include "display/DrawUtil.h"
#include "display/PostScriptOut.h"
#include "display/Win2D.h"
#include "display/view/View.h"
#include "drafting/TextClass.h"
#include "preferences/ColorPrefs.h"

namespace {

constexpr short kLeastPixels = 3;
constexpr float kBoldStrokeWeight = 2.0f;
constexpr double kFacing = 0.99999;
constexpr double kLineSpacing = 1.1;
constexpr int kScreenSamples = 5, kPrintSamples = 20;
constexpr short kTextDrawSolidPattern = 1;
constexpr RGBColor kWhite{255, 255, 255};
constexpr short kViewSubtypeSheet = 20;

bool TextDrawPrinting() { return globals && globals->Printing; }
bool PostScript() { return globals && globals->PostScriptOutput; }

bool HasBreak(const std::string& text) {
  return text.find("\r\n") != std::string::npos || text.find("\\P") != std::string::npos;
}

// A text at angle 0 facing the viewer with its baseline along the screen's
// horizontal is drawn exactly by the device font.
bool FacesScreen(const TextClass& text) {
  if (!gCurView || text.GetAngle() != 0.0f) return false;
  Pt3D origin, right;
  ViewClass::TransformPoint(gCurView, 0, 0, 0, &origin.x, &origin.y, &origin.z);
  ViewClass::TransformPoint(gCurView, 1, 0, 0, &right.x, &right.y, &right.z);
  right = right - origin;
  return std::fabs(Pt3DDot(text.Own.Normal.Normalized(), gCurView->ViewDirection().Normalized())) > kFacing &&
         Pt3DDot(text.Own.XAxis.Normalized(), right.Normalized()) > kFacing;
}

bool UsesDeviceFont(TextClass& text) {
  if (text.Header.SubType == TextClass::kAlongCurve || text.IsStrokeFont()) return false;
  // The device font writes along the screen's horizontal only: a turned
  // text is drawn from its outlines even where it asks for screen text.
  if (!text.HasOutlineBit()) return text.GetAngle() == 0.0f;
  return text.HasOutlines() && FacesScreen(text);
}

void TextDrawDrawOutlines(TextClass& text, short mode) {
  if (!text.HasOutlines()) text.BuildDisplayPoints(0, 0, 0);
  const bool filled = !text.IsStrokeFont() && FontTable::IsTrueType(text.GetFontIndex()) != 0;
  const int samples = TextDrawPrinting() ? kPrintSamples : kScreenSamples;
  std::vector<short> xs, ys;
  std::vector<Pt3D> points;
  for (const TextGlyph& glyph : text.Glyphs) {
    for (const GlyphContour& contour : glyph.Contours) {
      FlattenContourInto(contour, samples, !filled, &points);
      if (points.size() < 2) continue;
      if (filled && !PostScript() && !(globals && globals->DrawingInGL)) {
        xs.resize(points.size());
        ys.resize(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) ViewClass::ModelToScreen(gCurView, points[i], &xs[i], &ys[i]);
        // A hole shows the window's background through its letter.
        const bool hole = contour.IsHole && (mode == 1 || mode == 10);
        if (hole) SetPenColor(gColorPrefs ? *gColorPrefs->GetBackgroundColor() : kWhite);
        FillPolygonPattern(kTextDrawSolidPattern, static_cast<int>(points.size()), xs.data(), ys.data(),
                           static_cast<short>(std::abs(mode)));
        if (hole) EntData::SetDrawPen(&text, mode, nullptr);
      }
      DrawUtil::DrawPolyline(static_cast<int>(points.size()), points.data(), nullptr, DrawUtil::kModelPoints);
    }
  }
}

void DrawInDeviceFont(TextClass& text) {
  const short pixels = TextSizeToPixels(text.GetSize(true));
  text.Own.Style.pixelSize = pixels;
  if (pixels < kLeastPixels || !text.Pts || text.NumDefPts < 1) return;
  const std::uint8_t style = text.GetStyleBits();
  if (PostScript()) PS_SetFont(FontTable::NameOfId(text.GetFontIndex()).c_str(), pixels, style);
  SelectFont(text.GetFontIndex(), pixels, style);
  short x = 0, y = 0;
  ViewClass::ModelToScreen(gCurView, text.Pts[0], &x, &y);
  // A text in the drawing shows what lies behind it, not a box.
  const TransparentTextScope transparent;
  const std::string whole = text.GetText();
  if (!HasBreak(whole)) {
    DrawTextAt(x, y, whole.c_str());
    if (PostScript()) PS_Text(text.Header.Pen.Color, x, y, whole.c_str());
    return;
  }
  const double scale = TextDrawPrinting() && globals->PrintScale > 0 ? globals->PrintScale : 1.0;
  int lineY = y;
  for (const std::string& line : SplitTextLines(whole)) {
    DrawTextAt(x, lineY, line.c_str());
    lineY += static_cast<int>(pixels * scale * kLineSpacing);
  }
}

void DrawBoxText(TextClass& text) {
  if (!text.Pts || text.NumDefPts < 2) return;
  short x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  ViewClass::ModelToScreen(gCurView, text.Pts[0], &x0, &y0);
  const Pt3D& size = text.Own.YAxis;
  if (size.x > 0 && size.y > 0) {
    // The box's width and height in view units, right and down from the first corner.
    Pt3D far = text.Pts[0];
    ViewClass::Project(gCurView, 1, &far, 0);
    far.x += size.x;
    far.y -= size.y;
    ViewClass::ViewToScreen(gCurView, far, &x1, &y1);
  } else {
    ViewClass::ModelToScreen(gCurView, text.Pts[1], &x1, &y1);
  }
  const short pixels = TextSizeToPixels(text.GetSize(true));
  text.Own.Style.pixelSize = pixels;
  const FontChoice font{pixels, text.GetFontIndex(), text.GetStyleBits()};
  if (size.x > 0 && size.y > 0) {
    DrawTextInRect(font, text.GetJustification(), x0, y0, x1, y1, text.FullText().c_str());
    return;
  }
  // The lines the text wraps into at its width in the model, the same at
  // every zoom and in every file it is written to.
  std::string lines;
  for (const std::string& line : text.WrappedLines(text.BoxWidth())) lines += (lines.empty() ? "" : "\n") + line;
  DrawTextInRect(font, text.GetJustification(), x0, y0, x1, y1, lines.c_str(), false);
}

}  // namespace

void DrawTextGeometry(TextClass* text, short mode) {
  if (!text || !gCurView) return;
  TextClass& t = *text;
  if (mode == 4) mode = 0;
  if (mode == 1 && t.Header.Selected) mode = 10;
  // The drawing pen: the stroke font's bold is a heavier line.
  const float weight = t.Header.Pen.Weight;
  t.Header.Pen.Weight = t.IsStrokeFont() && (t.GetStyleBits() & 1) ? kBoldStrokeWeight : 1.0f;
  EntData::SetDrawPen(text, mode, nullptr);
  t.Header.Pen.Weight = weight;
  if (t.Header.SubType == TextClass::kScreen &&
      (gCurView->subType == kViewSubtypeSheet || gCurView->subType != t.Own.ViewSubtype))
    t.ComputeExtents(17);
  if (t.Header.SubType == TextClass::kBox)
    DrawBoxText(t);
  else if (UsesDeviceFont(t))
    DrawInDeviceFont(t);
  else
    TextDrawDrawOutlines(t, mode);
  if (globals) globals->DrewOnScreen = 1;
  DrawEntityMarks(text, mode);
}
