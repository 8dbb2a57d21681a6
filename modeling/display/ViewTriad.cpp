/*
 * Draws the x, y and z axes as red, green and blue lines of a fixed pixel length, or with a zero
 * flag just invalidates the square they cover.
 */
#include "cad_entities/core/AppContext.h"
#include "display/DrawUtil.h"
#include "display/view/View.h"

namespace {

constexpr short kTriadPixels = 30;
constexpr short kTriadInset = 40;
constexpr RGBColor kAxisColors[3] = {{255, 0, 0}, {0, 160, 0}, {0, 0, 255}};

}  // namespace

bool ViewClass::DrawTriad(short flag, short x, short y) const {
  // The pair -1, -1 selects the default place, 40 pixels in from the left and bottom edges.
  if (x == -1 && y == -1) {
    x = static_cast<short>(screenLeft + kTriadInset);
    y = static_cast<short>(screenBottom - kTriadInset);
  }
  if (!flag) {
    if (!globals) return false;
    InvalidateViewRect(globals->CurDrawWindow, static_cast<short>(x - kTriadPixels - 2),
                       static_cast<short>(y - kTriadPixels - 2), static_cast<short>(x + kTriadPixels + 2),
                       static_cast<short>(y + kTriadPixels + 2));
    return true;
  }
  const int width = screenRight - screenLeft;
  if (width <= 0) return false;
  // Pixels to model units: a window 200 units wide on 800 pixels gives 30 * 200 / 800 = 7.5.
  const double length = kTriadPixels * ModelWindowWidth() / width;
  Pt3D centre;
  ScreenToModel(this, x, y, &centre.x, &centre.y, &centre.z);
  const Pt3D axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  if (!globals) return false;
  // Cleared first, so the result tells whether these three lines drew.
  globals->DrewOnScreen = 0;
  for (int i = 0; i < 3; ++i) {
    SetPenColor(kAxisColors[i]);
    Pt3D line[2] = {centre, centre + length * axes[i]};
    DrawUtil::DrawPolyline(2, line, nullptr, DrawUtil::kModelPoints);
  }
  return globals->DrewOnScreen != 0;
}
