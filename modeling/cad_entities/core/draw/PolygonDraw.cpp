#include "cad_entities/core/draw/PolygonDraw.h"

#include <cstdlib>
#include <vector>

#include "cad_entities/core/draw/EntityDrawing.h"
#include "cad_entities/core/draw/SelectionHandles.h"
#include "display/DrawUtil.h"
#include "display/Win2D.h"
#include "drafting/PolyClass.h"
#include "math/gl/GLDraw.h"
#include "preferences/DrawingPrefs.h"

namespace {

constexpr int kSolidPattern = 1;

}  // namespace

bool FillPatternStipple(int pattern, unsigned char out[128]) {
  if (pattern == kSolidPattern) return false;
  for (int row = 0; row < 32; ++row)
    for (int byte = 0; byte < 4; ++byte) {
      unsigned char bits = 0;
      for (int bit = 0; bit < 8; ++bit)
        if (FillPatternInk(pattern, byte * 8 + bit, 31 - row)) bits = static_cast<unsigned char>(bits | (0x80 >> bit));
      out[row * 4 + byte] = bits;
    }
  return true;
}

void DrawPolygonGeometry(PolyClass* polygon, short mode) {
  PolyClass& p = *polygon;
  if (mode == 4) mode = 0;
  if (!p.DispPts || p.NumDispPts <= 0) p.BuildDisplayPoints(2, 0, 0);
  if (mode == 1 && p.Header.Selected) mode = 10;
  const Pt3D* outline = p.Pts;
  const int count = p.NumDefPts;
  if (p.FillPattern() != 0 && std::abs(mode) != 2 && mode != 3 && outline && count >= 3) {
    const RGBColor fill = p.FillColor();
    EntData::SetDrawPen(polygon, mode == 10 || mode == -10 ? 1 : mode, &fill);
    unsigned char stipple[128];
    const bool patterned = FillPatternStipple(p.FillPattern(), stipple);
    GL_FillPolygon(outline, count, patterned ? stipple : nullptr);
  }
  if (p.Own.OutlineShown || std::abs(mode) == 10) {
    EntData::SetDrawPen(polygon, mode, nullptr);
    if (outline && count > 0) {
      std::vector<Pt3D> copy(outline, outline + count);
      DrawUtil::DrawPolyline(count, copy.data(), nullptr, 2);
    }
  }
  if (p.Header.DisplayFlags & 0x01) p.DrawPointMarkers(2, mode);
  if (!CurrentSelectPrefs().SelectByColor && (mode == 10 || mode == -10 || p.Header.Selected))
    DrawSelectionHandles(polygon, mode);
}
