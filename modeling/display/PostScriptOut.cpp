#include "display/PostScriptOut.h"

#include <charconv>
#include <cmath>

#include "display/view/View.h"

// Nothing opens a PostScript file yet.
bool PSFileOpen() { return false; }

bool PSWritePolyline(int, const Pt3D*) { return PSFileOpen(); }

namespace {

void AppendNumber(std::string& out, double value) {
  char buffer[64];
  const auto done = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  out.append(buffer, done.ec == std::errc() ? done.ptr : buffer);
}

}  // namespace

std::string PSArcText(double x, double y, double radius, double startAngle, double endAngle) {
  std::string text = "newpath\n";
  for (const double v : {x, y, radius, startAngle, endAngle}) {
    text += ' ';
    AppendNumber(text, v);
  }
  text += " arc\n0.25 setlinewidth\n0 setgray\nstroke\n";
  return text;
}

bool PSWriteText(const std::string&) { return PSFileOpen(); }

bool PSWriteArc(Pt3D centre, double radius, double startAngle, double endAngle) {
  if (!PSFileOpen() || !gCurView) return false;
  // The radius on the page: how far the view carries a model offset of the
  // radius from the projected origin.
  Pt3D points[3] = {centre, Pt3D{0, 0, 0}, Pt3D{radius, 0, 0}};
  ViewClass::Project(gCurView, 3, points, 0);
  double pageRadius = std::hypot(points[2].x - points[1].x, points[2].y - points[1].y);
  if (pageRadius <= 0) {
    Pt3D across[2] = {Pt3D{0, 0, 0}, Pt3D{0, radius, 0}};
    ViewClass::Project(gCurView, 2, across, 0);
    pageRadius = std::hypot(across[1].x - across[0].x, across[1].y - across[0].y);
  }
  return PSWriteText(PSArcText(points[0].x, points[0].y, pageRadius, startAngle, endAngle));
}
