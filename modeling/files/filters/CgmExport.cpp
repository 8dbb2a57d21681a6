#include "files/ReplacedFile.h"
#include "files/filters/CgmExport.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "base/CLocaleNumbers.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/ProgressReport.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/core/SheetViews.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/misc/FontTable.h"
#include "display/view/View.h"
#include "drafting/PolyClass.h"
#include "drafting/TextClass.h"
#include "files/CgmEncoder.h"
#include "files/filters/DrawingExportWalk.h"

namespace {

constexpr std::uint32_t kCgmExportProductTitleText = 0;
constexpr double kFaceOnTolerance = 1e-9;
constexpr int kEmptyPicture = 100;
const char* const kFonts[12] = {"Times",     "Times Bold",          "Times Italic",   "Times Bold Italic",
                                "Helvetica", "Helvetica Bold",      "Helvetica Italic", "Helvetica Bold Italic",
                                "Courier",   "Courier Bold",        "Courier Italic", "Courier Bold Italic"};

enum Basic { kWhite, kBlack, kRed, kGreen, kBlue, kCyan, kMagenta, kYellow, kGrey, kBasicCount };

class CgmWriter {
 public:
  CgmWriter(CgmImage* image, ViewClass* view, double sx, double sy, double ox, double oy)
      : image_(image), view_(view), sx_(sx), sy_(sy), ox_(ox), oy_(oy) {
    const int rgb[kBasicCount][3] = {{255, 255, 255}, {0, 0, 0},     {255, 0, 0},   {0, 255, 0},    {0, 0, 255},
                                     {0, 255, 255},   {255, 0, 255}, {255, 255, 0}, {128, 128, 128}};
    for (int i = 0; i < kBasicCount; ++i) {
      basic_[i] = cdImageColorAllocate(image_, rgb[i][0], rgb[i][1], rgb[i][2]);
      if (basic_[i] < 0) Diagnose("cdImageColorAllocate");
    }
  }

  void Write(EntData* e);

 private:
  cdPoint CgmExportMap(const Pt3D& model) const {
    Pt3D p = model;
    ViewClass::Project(view_, 1, &p, 0);
    return {Truncate(p.x * sx_ + ox_), Truncate(p.y * sy_ + oy_), 1};
  }
  static int Truncate(double v) {
    if (!(v > -1e9 && v < 1e9)) return -1;
    return static_cast<int>(v);
  }
  static void Diagnose(const char* call) { Log::Trace(std::string("CGM: ") + call + " Unsuccessful"); }

  int ColourIndex(RGBColor c);
  bool LineColour(EntData* e) {
    if (cdSetLineColor(image_, ColourIndex(e->GetColor()))) return true;
    Diagnose("cdSetLineColor");
    return false;
  }
  bool EdgeColour(int colour) {
    if (cdSetShapeEdgeAttrib(image_, 1, 1, colour, 1)) return true;
    Diagnose("cdSetShapeEdgeAttrib");
    return false;
  }
  bool FacesViewer(const Pt3D& normal, bool eitherSide) const {
    const double d = Pt3DDot(normal.Normalized(), view_->ViewDirection());
    return std::fabs(d - 1) < kFaceOnTolerance || (eitherSide && std::fabs(d + 1) < kFaceOnTolerance);
  }
  void CgmExportLine(const cdPoint& a, const cdPoint& b, bool& ok) {
    if (!ok) return;
    ok = cdLine(image_, a.x, a.y, b.x, b.y) != 0;
    if (!ok) Diagnose("cdLine");
  }
  std::vector<cdPoint> CgmExportDisplayPoints(EntData* e) {
    if (!e->DispPts || e->NumDispPts <= 0) e->BuildDisplayPoints(1, 0, 0);
    std::vector<cdPoint> points;
    for (int i = 0; e->DispPts && i < e->NumDispPts; ++i)
      points.push_back(CgmExportMap(Pt3D(e->DispPts[i].x, e->DispPts[i].y, e->DispPts[i].z)));
    return points;
  }
  void PolyLine(EntData* e) {
    const std::vector<cdPoint> points = CgmExportDisplayPoints(e);
    if (points.size() < 2 || !LineColour(e)) return;
    if (!cdPolyLine(image_, points.data(), static_cast<int>(points.size()))) Diagnose("cdPolyLine");
  }
  void WriteLine(EntData* e);
  void WriteCircle(CircleClass* c);
  void WriteEllipse(EllipseClass* c);
  void WritePolygon(PolyClass* p);
  void WriteHatch(EntData* e);
  void WriteText(TextClass* t);

  CgmImage* image_;
  ViewClass* view_;
  double sx_, sy_, ox_, oy_;
  int basic_[kBasicCount] = {};
};

int CgmWriter::ColourIndex(RGBColor c) {
  auto is = [&](int r, int g, int b) { return c.r == r && c.g == g && c.b == b; };
  if (is(255, 255, 255) || is(0, 0, 0)) return basic_[kBlack];
  const struct {
    int r, g, b;
    Basic index;
  } named[] = {{255, 0, 0, kRed},      {0, 255, 0, kGreen},       {0, 0, 255, kBlue},  {0, 255, 255, kCyan},
               {255, 255, 0, kYellow}, {255, 0, 255, kMagenta}, {128, 128, 128, kGrey}};
  for (const auto& n : named)
    if (is(n.r, n.g, n.b)) return basic_[n.index];
  int index = cdImageColorExact(image_, c.r, c.g, c.b);
  if (index < 0) index = cdImageColorAllocate(image_, c.r, c.g, c.b);
  if (index < 0) {
    Diagnose("cdImageColorAllocate");
    return basic_[kBlack];
  }
  return index;
}

void CgmWriter::WriteLine(EntData* e) {
  const int n = e->GetNumDefPoints();
  const Pt3D* p = n > 0 ? e->AccessPts(0) : nullptr;
  if (!p || !LineColour(e)) return;
  bool ok = true;
  switch (e->Header.SubType) {
    case 1:
    case 8:
      for (int i = 0; i + 1 < n; ++i) CgmExportLine(CgmExportMap(p[i]), CgmExportMap(p[i + 1]), ok);
      break;
    case 2:
      for (int i = 0; i + 1 < n; i += 2) CgmExportLine(CgmExportMap(p[i]), CgmExportMap(p[i + 1]), ok);
      break;
    default: break;
  }
}

void CgmWriter::WriteCircle(CircleClass* c) {
  const CircleData& d = c->GetCircleData();
  const int sub = c->Header.SubType;
  const bool full = sub == 1 || sub == 2 || sub == 3 || sub == 7;
  const bool arc = sub == 4 || sub == 5 || sub == 6 || sub == 8 || sub == 9 || sub == 10;
  if (!FacesViewer(d.Normal, full) || (!full && !arc)) {
    if (full || arc) PolyLine(c);
    return;
  }
  if (full) {
    const int colour = ColourIndex(c->GetColor());
    if (!EdgeColour(colour)) return;
    const cdPoint centre = CgmExportMap(d.Center);
    if (!cdCircle(image_, centre.x, centre.y, Truncate(d.Radius * sx_))) Diagnose("cdCircle");
    return;
  }
  // The arc through its ends and the display point half way along it.
  const std::vector<cdPoint> points = CgmExportDisplayPoints(c);
  if (points.size() < 3 || !LineColour(c)) return;
  const cdPoint& a = points.front();
  const cdPoint& m = points[points.size() / 2];
  const cdPoint& b = points.back();
  if (!cdArc3Pt(image_, a.x, a.y, m.x, m.y, b.x, b.y)) Diagnose("cdArc3Pt");
}

void CgmWriter::WriteEllipse(EllipseClass* c) {
  const EllipseData& d = c->GetData();
  const Pt3D normal = Pt3DCross(d.XAxis, d.YAxis).Normalized();
  if (!FacesViewer(normal, true) || std::fabs(std::fabs(d.EndAngle - d.StartAngle) - 360) > 1e-9) {
    PolyLine(c);
    return;
  }
  if (!EdgeColour(ColourIndex(c->GetColor()))) return;
  const cdPoint centre = CgmExportMap(d.Center);
  const cdPoint major = CgmExportMap(d.Center + d.MajorRadius * d.XAxis);
  const cdPoint minor = CgmExportMap(d.Center + d.MinorRadius * d.YAxis);
  if (!cdEllipse(image_, centre.x, centre.y, major.x, major.y, minor.x, minor.y)) Diagnose("cdEllipse");
}

void CgmWriter::WritePolygon(PolyClass* p) {
  const int sub = p->Header.SubType;
  if (sub < 1 || sub > 13) return;
  std::vector<cdPoint> points;
  if (sub <= 5) {
    for (int i = 0; i < p->GetNumDefPoints(); ++i) points.push_back(CgmExportMap(*p->AccessPts(i)));
  } else {
    points = CgmExportDisplayPoints(p);
  }
  const bool filled = p->FillPattern() != 0;
  const bool outlined = p->Own.OutlineShown != 0;
  if (!EdgeColour(outlined ? ColourIndex(p->GetColor()) : 0)) return;
  const RGBColor fill = p->FillColor();
  int fillIndex = cdImageColorExact(image_, fill.r, fill.g, fill.b);
  if (fillIndex < 0) fillIndex = cdImageColorAllocate(image_, fill.r, fill.g, fill.b);
  if (fillIndex < 0 || !cdSetFillColor(image_, fillIndex)) Diagnose("cdSetFillColor");
  if (filled) cdSetFillStyle(image_, 1);
  // A closed outline repeats its first point; an open one keeps all.
  if (points.size() > 1 && points.back().x == points.front().x && points.back().y == points.front().y)
    points.pop_back();
  if (!cdPolygon(image_, points.data(), static_cast<int>(points.size()))) Diagnose("cdPolygon");
  cdSetShapeEdgeAttrib(image_, 1, 1, 0, 1);
  cdSetFillStyle(image_, 0);
}

void CgmWriter::WriteHatch(EntData* e) {
  const std::vector<cdPoint> points = CgmExportDisplayPoints(e);
  if (points.size() < 2 || !LineColour(e)) return;
  bool ok = true;
  for (std::size_t i = 0; i + 1 < points.size() && ok; i += 2) CgmExportLine(points[i], points[i + 1], ok);
}

void CgmWriter::WriteText(TextClass* t) {
  if (t->GetAngle() != 0 || !FacesViewer(t->Own.Normal, false) || t->GetNumDefPoints() < 1) return;
  if (!cdSetTextColor(image_, ColourIndex(t->GetColor()))) {
    Diagnose("cdSetTextColor");
    return;
  }
  std::string name = FontTable::NameOfId(t->GetFontIndex()).substr(0, 64);
  int font = 0;
  for (int i = 0; i < 12; ++i)
    if (name == kFonts[i]) font = i + 1;
  if (font == 0) {
    std::string mapped = name.find("Times") != std::string::npos     ? "Times"
                         : name.find("Courier") != std::string::npos ? "Courier"
                                                                     : "Helvetica";
    if (name.find("Bold") != std::string::npos) mapped += " Bold";
    if (name.find("Italic") != std::string::npos) mapped += " Italic";
    font = 5;
    for (int i = 0; i < 12; ++i)
      if (mapped == kFonts[i]) font = i + 1;
  }
  if (!cdSetTextFont(image_, font)) Diagnose("cdSetTextFont");
  int h = Truncate(t->GetSize(true) * sx_);
  h = font > 8 ? static_cast<int>(h * 0.6) : static_cast<int>(h * 0.75);
  if (!cdSetTextHeight(image_, h)) Diagnose("cdSetTextHeight");
  const cdPoint at = CgmExportMap(*t->AccessPts(0));
  if (!cdText(image_, at.x, at.y, t->FullText().c_str())) Diagnose("cdText");
}

void CgmWriter::Write(EntData* e) {
  switch (e->Header.Kind) {
    case EntKind::kLine: WriteLine(e); return;
    case EntKind::kConic:
    case EntKind::kSpline:
    case EntKind::kKernelCurve:
    case EntKind::kBSpline: PolyLine(e); return;
    case EntKind::kCircle: WriteCircle(static_cast<CircleClass*>(e)); return;
    case EntKind::kEllipse: WriteEllipse(static_cast<EllipseClass*>(e)); return;
    case EntKind::kPolygon: WritePolygon(static_cast<PolyClass*>(e)); return;
    case EntKind::kHatch: WriteHatch(e); return;
    case EntKind::kText: WriteText(static_cast<TextClass*>(e)); return;
    case EntKind::kGroup:
      for (EntData* member : GroupMembers(e)) Write(member);
      return;
    case EntKind::kDimension:
    case EntKind::kAuxView:
      for (const auto& item : DrawnItems(e)) Write(item.get());
      return;
    case EntKind::kSolid:
    case EntKind::kKernelSurface:
      for (EntData* curve : BoundaryCurves(e)) {
        ColourOverride colour(curve, e->GetColor());
        Write(curve);
      }
      return;
    default: return;
  }
}


}  // namespace

std::string CgmDescription(const std::string& date) {
  char build[16] = {};
  CFormat(build, sizeof build, "%4.2lf", EntData::kVersionStamp / 10);
  return "'Source:" + LanguageText(kCgmExportProductTitleText) + "''Build:" + build +
         "''Platform:Win32''Date: " + date + "'";
}

std::int16_t ExportCgm(FileSpec file, std::int16_t scope) {
  ViewClass* view = WindowView();
  if (!view) return 0;
  double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
  GetEntityListExtents(2, &x0, &y0, &z0, &x1, &y1, &z1, 0);
  double sx = view->XScale(), sy = view->YScale();
  int width = kEmptyPicture, height = kEmptyPicture;
  double ox = 0, oy = 0;
  const bool shown = std::isfinite(x0) && std::isfinite(x1) && x0 <= x1 && y0 <= y1 && x0 < 1e11;
  if (shown && sx > 0 && sy > 0) {
    const double dx = (x1 - x0) * 0.1, dy = (y1 - y0) * 0.1;
    x0 -= dx, y0 -= dy, x1 += dx, y1 += dy;
    // A strong zoom is drawn smaller, so that the picture keeps to 16 bits.
    const double largest = std::max((x1 - x0) * sx, (y1 - y0) * sy);
    if (largest > kCgmMaxExtent - 1) {
      const double k = (kCgmMaxExtent - 1) / largest;
      sx *= k, sy *= k;
    }
    ox = -x0 * sx, oy = -y0 * sy;
    width = std::max(1, static_cast<int>(x1 * sx - x0 * sx) + 1);
    height = std::max(1, static_cast<int>(y1 * sy - y0 * sy) + 1);
  }
  std::unique_ptr<CgmImage, void (*)(CgmImage*)> image(cdImageNew(width, height, CgmDescription(ExportDateText())), cdImageFree);
  if (!image) return 0;
  {
    CgmWriter writer(image.get(), view, sx, sy, ox, oy);
    ProgressScope busy(kProgressBusyCursor);
    if (gEntList)
      for (EntListElement* element = gEntList->Head(); element; element = element->Next())
        if (IsDrawingExportEntity(element->GetEnt(), scope, false)) {
          busy.Report(nullptr, 0, 0, 0);
          writer.Write(element->GetEnt());
        }
  }
  const std::string failure =
      WriteReplacingFile(file, "wb", [&](std::FILE* out) { return cdImageWrite(image.get(), out) != 0; });
  if (failure.empty()) return 1;
  ReportFileNotCreated(file, failure, 0);
  return 0;
}
