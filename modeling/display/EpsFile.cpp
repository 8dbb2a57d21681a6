/*
 * Writes one drawing as an EPS file whose page is the given box plus a margin, scaled by the view.
 * FrameOf works out origin and size once, so the bounding box in the header and the coordinates
 * given to PS_BeginOutput agree. The draw callback runs between PS_BeginOutput and PS_EndOutput.
 */
#include "display/EpsFile.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "base/CLocaleNumbers.h"
#include "base/WholeFileWrite.h"
#include "display/PostScriptOut.h"
#include "display/view/View.h"

namespace {

// A share of the box on each side, so the page is 1.2 times as wide and high as the drawing.
constexpr double kMargin = 0.1;

struct Frame {
  PSPage page;
  EpsPageSize size;
};

double ScaleOr1(double scale) { return std::isfinite(scale) && scale > 0 ? scale : 1; }

// A box from 0 to 100 by 0 to 50 at scale 2 gets its origin at -10, -5 and a page of 240 by 120.
Frame FrameOf(const ViewClass* view, const EpsBox& box) {
  Frame f;
  f.page.xScale = ScaleOr1(view ? view->XScale() : 1);
  f.page.yScale = ScaleOr1(view ? view->YScale() : 1);
  // The negated comparison also catches NaN, and the finite tests catch infinite or overflowing
  // extents. Such a box keeps the scales but has a page of size zero.
  const bool empty = !(box.minX <= box.maxX && box.minY <= box.maxY) || !std::isfinite(box.maxX - box.minX) ||
                     !std::isfinite(box.maxY - box.minY);
  if (empty) return f;
  const double dx = kMargin * (box.maxX - box.minX), dy = kMargin * (box.maxY - box.minY);
  f.page.originX = box.minX - dx;
  f.page.originY = box.minY - dy;
  f.size.width = (box.maxX - box.minX + 2 * dx) * f.page.xScale;
  f.size.height = (box.maxY - box.minY + 2 * dy) * f.page.yScale;
  if (view) view->ModelToScreenD(f.page.originX, f.page.originY, 0, &f.page.screenX, &f.page.screenY);
  return f;
}

// The C library's ctime form, with English names in every locale.
std::string CreationDate(std::time_t now) {
  static const char* const kDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm t{};
  // The range tests guard the two name tables; a time that cannot be converted gives an empty
  // date.
  if (!localtime_r(&now, &t) || t.tm_wday < 0 || t.tm_wday > 6 || t.tm_mon < 0 || t.tm_mon > 11) return "";
  return CFormatText("%s %s %2d %02d:%02d:%02d %d", kDays[t.tm_wday], kMonths[t.tm_mon], t.tm_mday, t.tm_hour,
                     t.tm_min, t.tm_sec, t.tm_year + 1900);
}

}  // namespace

EpsPageSize EpsPageOf(const ViewClass* view, const EpsBox& box) { return FrameOf(view, box).size; }

bool WriteEpsFile(const std::string& path, const ViewClass* view, const EpsBox& box, const char* creator,
                  const std::function<void()>& draw, std::string* failure) {
  const Frame frame = FrameOf(view, box);
  const std::time_t now = std::time(nullptr);
  const std::string date = CreationDate(now);
  // Each print stands left of "&& ok", so it still runs after an earlier failure and the failure
  // is kept.
  const std::string why = WriteWholeFile(path, [&](std::FILE* f) {
    bool ok = CPrint(f, "%%!PS-Adobe-3.0 EPSF-3.0\n") >= 0;
    ok = CPrint(f, "%%%%HiResBoundingBox:  %f %f %f %f\n", 0.0, 0.0, frame.size.width, frame.size.height) >= 0 && ok;
    // Whole points that still hold the drawing.
    ok = CPrint(f, "%%%%BoundingBox:  %d %d %d %d\n", 0, 0, static_cast<int>(std::ceil(frame.size.width)),
                static_cast<int>(std::ceil(frame.size.height))) >= 0 &&
         ok;
    ok = CPrint(f, "%%%%Pages: 0\n%%%%Creator: %s\n%%%%Title: untitled\n%%%%CreationDate: %s\n", creator ? creator : "",
                date.c_str()) >= 0 &&
         ok;
    ok = CPrint(f, "%%%%EndComments\n\n%%%%Begin Prolog\n%%%%End Prolog\n\n%%%%Page: one 1\n\n") >= 0 && ok;
    PS_WriteProlog(f);
    ok = CPrint(f, "4 setmiterlimit\n") >= 0 && ok;
    PS_BeginOutput(f, view, frame.page);
    if (draw) draw();
    ok = PS_EndOutput() && ok;
    ok = CPrint(f, "showpage\n%%%%EOF\n") >= 0 && ok;
    // The stream's error flag also covers writes whose results are not looked at here, such as the
    // prolog.
    return ok && !std::ferror(f);
  });
  if (failure) *failure = why;
  return why.empty();
}
