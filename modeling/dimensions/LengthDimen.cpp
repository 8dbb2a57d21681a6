#include "dimensions/LengthDimen.h"

#include <algorithm>
#include <cmath>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "dimensions/DimItemPlacement.h"
#include "dimensions/DimNumberFormat.h"
#include "dimensions/DimTypeOps.h"
#include "display/view/View.h"
#include "math/Pt3DGeometry.h"

namespace {

constexpr int kPlaceHorizontal = 1, kPlaceBreakIn = 2, kLengthDimenPlaceOver = 3, kLengthDimenPlaceUnder = 4, kPlaceCentred = 5;
constexpr std::int16_t kOtherSide = DimFlag::kOtherSide;
constexpr double kCrossingTolerance = 0.0001;

bool HasItem(const DimenClass& d, int slot) { return d.GetItem(slot) != nullptr; }

Pt3D CurvePoint(CurveClass* curve, double t, Pt3D* tangent) {
  Pt3D p{0, 0, 0}, tan{1, 0, 0};
  curve->Evaluate(0, t, &p, &tan);
  if (tangent) *tangent = tan;
  return p;
}

double NearestParam(CurveClass* curve, const Pt3D& p, Pt3D* foot, Pt3D* tangent) {
  double t = 0;
  Pt3D f = p, tan{1, 0, 0};
  curve->ClosestPoint(0, p, &f, &tan, &t);
  if (foot) *foot = f;
  if (tangent) *tangent = tan;
  return t;
}

std::string LengthDimenAlternateValue(const DimenClass& d) {
  const LengthUnit unit = IsMetricUnit(d.GetUnit(true)) ? kUnitInch : kUnitMillimetre;
  return FormatDimNumber(unit, false, d.GetMeasuredValue(), DimNumberKind::kLength, d.Style.DecimalPlaces,
                         d.Style.DimLeadingZeros != 0, d.Style.DimTrailingZeros != 0);
}

void TurnItemLike(DimenClass& d, int slot, int like) {
  TextClass* item = d.GetItem(slot);
  const TextClass* model = d.GetItem(like);
  if (!item || !model) return;
  item->Own.Style.angle = model->Own.Style.angle;
  item->Glyphs.clear();
  item->Regenerate();
}

Pt3D BoxCentre(const Pt3D b[5]) { return DimMid(b[0], b[2]); }

void LengthDimenAppendDualSide(DimenClass& d) {
  if (d.Style.StandardCode != 6 && d.Style.ToleranceType != 12) return;
  if (!HasItem(d, DimenClass::kSlotValue)) return;
  d.SetItem(DimenClass::kSlotValue, d.ItemText(DimenClass::kSlotValue) + " [" + LengthDimenAlternateValue(d) + "]");
  d.GetItem(DimenClass::kSlotValue)->Regenerate();
}

void PlaceFraction(DimenClass& d) {
  if (!d.IsStackedFraction() || !HasItem(d, DimenClass::kSlotNumerator) || !HasItem(d, DimenClass::kSlotDenominator))
    return;
  d.GetItem(DimenClass::kSlotNumerator)->SetSize(0.6666 * d.Style.FontHeight, true);
  d.GetItem(DimenClass::kSlotDenominator)->SetSize(0.6666 * d.Style.FontHeight, true);
  if (d.ItemText(DimenClass::kSlotNumerator).empty()) return;
  Pt3D c[5], n[5];
  if (!d.TextBox(0x0F, c) || !DimItemBox(d, DimenClass::kSlotNumerator, n)) return;
  const Pt3D m = DimMid(c[3], c[2]), up = DimUnit(c[2] - c[3]);
  const double hn = (n[1] - n[0]).Length();
  PlaceDimItem(d, DimenClass::kSlotNumerator, m + (0.1 * hn) * up);
  PlaceDimItem(d, DimenClass::kSlotDenominator, m - (1.1 * hn) * up);
  const Pt3D k = DimMid(DimMid(c[3], c[2]), DimMid(c[0], c[1])), left = DimMid(c[0], c[1]);
  DimItemBox(d, DimenClass::kSlotNumerator, n);
  const Pt3D anchor = DimItemAnchor(d, DimenClass::kSlotNumerator);
  d.MoveItems(-1, DimFoot(anchor, k, left) - DimFoot(DimMid(n[0], n[3]), k, left));
}

void LengthDimenPlaceTolerances(DimenClass& d, const Pt3D& p2) {
  const int type = d.Style.ToleranceType;
  Pt3D b[5];
  if ((type == 3 || type == 4 || type == 13) && HasItem(d, 0) && HasItem(d, 1) && HasItem(d, 2) &&
      DimItemBox(d, DimenClass::kSlotValue, b)) {
    const double s0 = DimItemSize(d, DimenClass::kSlotValue);
    const Pt3D u = DimUnit(b[1] - b[0]);
    PlaceDimItem(d, DimenClass::kSlotUpper, b[3] + (0.7 * s0) * u);
    PlaceDimItem(d, DimenClass::kSlotLower, b[3] - (0.7 * s0) * u);
  } else if (type == 5 && HasItem(d, 0) && HasItem(d, 1) && DimItemBox(d, DimenClass::kSlotValue, b)) {
    const Pt3D v = b[1] - b[0], at = DimItemAnchor(d, DimenClass::kSlotValue);
    PlaceDimItem(d, DimenClass::kSlotUpper, at - v);
    PlaceDimItem(d, DimenClass::kSlotValue, at + v);
  } else {
    return;
  }
  Pt3D c[5];
  if (d.TextBox(0x03, c)) d.MoveItems(-1, p2 - BoxCentre(c));
}

void LengthDimenPlaceSuffix(DimenClass& d) {
  if (!HasItem(d, DimenClass::kSlotValue) || !HasItem(d, DimenClass::kSlotSuffix)) return;
  Pt3D b[5], c[5];
  if (!DimItemBox(d, DimenClass::kSlotValue, b) || !d.TextBox(0x03, c)) return;
  const double w5 = DimItemWidth(d, DimenClass::kSlotSuffix), s5 = DimItemSize(d, DimenClass::kSlotSuffix);
  const Pt3D at = d.Style.ToleranceType == 5 ? DimMid(c[2], c[3]) + (0.5 * s5) * DimUnit(b[0] - b[1])
                                             : DimFoot(c[3], b[0], b[3]);
  TurnItemLike(d, DimenClass::kSlotSuffix, DimenClass::kSlotValue);
  PlaceDimItem(d, DimenClass::kSlotSuffix, at);
  d.MoveItems(-1, (0.5 * w5) * DimUnit(c[0] - c[3]));
}

void AddDualStacked(DimenClass& d, const Pt3D& p2) {
  if (d.Style.StandardCode != 7 && d.Style.ToleranceType != 11) return;
  if (!d.SetItem(DimenClass::kSlotAlternate, " ")) return;
  TurnItemLike(d, DimenClass::kSlotAlternate, DimenClass::kSlotValue);
  d.SetItem(DimenClass::kSlotAlternate, "[" + LengthDimenAlternateValue(d) + "]");
  d.GetItem(DimenClass::kSlotAlternate)->Regenerate();
  Pt3D c[5];
  if (!d.TextBox(0x10, c)) return;
  const double s7 = DimItemSize(d, DimenClass::kSlotAlternate), w7 = DimItemWidth(d, DimenClass::kSlotAlternate);
  PlaceDimItem(d, DimenClass::kSlotAlternate,
               DimMid(c[0], c[3]) + (1.2 * s7) * DimUnit(c[0] - c[1]) + (0.5 * w7) * DimUnit(c[0] - c[3]));
  if (d.TextBox(0, c)) d.MoveItems(-1, p2 - BoxCentre(c));
}

void LengthDimenPlacePrefix(DimenClass& d) {
  if (!HasItem(d, DimenClass::kSlotValue) || !HasItem(d, DimenClass::kSlotPrefix)) return;
  Pt3D b[5], c[5];
  if (!DimItemBox(d, DimenClass::kSlotValue, b) || !d.TextBox(0x03, c)) return;
  const double w6 = DimItemWidth(d, DimenClass::kSlotPrefix), s6 = DimItemSize(d, DimenClass::kSlotPrefix);
  const Pt3D p = d.Style.ToleranceType == 5 ? DimMid(c[0], c[1]) + (0.5 * s6) * DimUnit(b[0] - b[1])
                                            : DimFoot(c[0], b[0], b[3]);
  TurnItemLike(d, DimenClass::kSlotPrefix, DimenClass::kSlotValue);
  PlaceDimItem(d, DimenClass::kSlotPrefix, p + (1.05 * w6) * DimUnit(b[0] - b[3]));
  d.MoveItems(-1, (0.5 * w6) * DimUnit(c[3] - c[0]));
}

// The curve point nearest the text point, stored as the line's offset.
void OffsetFromPoint(DimenClass& d, CurveClass* curve) {
  Pt3D foot;
  NearestParam(curve, d.Pts[2], &foot, nullptr);
  d.Style.FirstOffset = (d.Pts[2] - foot).Length();
}

void UpdateSide(DimenClass& d, CurveClass* curve) {
  if (!d.HasPoints() || d.NumDefPts < 3) return;
  Pt3D foot, tangent;
  NearestParam(curve, d.Pts[2], &foot, &tangent);
  if (Pt3DDot(Pt3DCross(d.Style.ZAxis, DimUnit(tangent)), DimUnit(d.Pts[2] - foot)) >= 0)
    d.Style.DimFlags = static_cast<std::int16_t>(d.Style.DimFlags & ~kOtherSide);
  else
    d.Style.DimFlags = static_cast<std::int16_t>(d.Style.DimFlags | kOtherSide);
}

void MoveEndPoint(DimenClass& d, CurveClass* curve, int index, const Pt3D& offset) {
  Pt3D foot;
  const double t = NearestParam(curve, d.Pts[index] + offset, &foot, nullptr);
  d.Pts[index] = foot;
  (index == 0 ? d.AttachParam1 : d.AttachParam2) = t;
  (index == 0 ? d.AttachCode1 : d.AttachCode2) = 0;
}

// Plane coordinates of a point of the dimension plane.
struct Flat {
  double u, v;
};
Flat ToPlane(const DimenClass& d, const Pt3D& p) { return {Pt3DDot(p, d.Style.XAxis), Pt3DDot(p, d.Style.YAxis)}; }

// Where segment a-b meets segment c-e (both bounded), as the parameter along a-b.
bool SegmentsMeet(Flat a, Flat b, Flat c, Flat e, double* t) {
  const double rx = b.u - a.u, ry = b.v - a.v, sx = e.u - c.u, sy = e.v - c.v;
  const double den = rx * sy - ry * sx;
  if (std::abs(den) < 1e-14) return false;
  const double qx = c.u - a.u, qy = c.v - a.v;
  const double ta = (qx * sy - qy * sx) / den, tc = (qx * ry - qy * rx) / den;
  const double lenA = std::hypot(rx, ry), lenC = std::hypot(sx, sy);
  const double tolA = lenA > 0 ? kCrossingTolerance / lenA : 0, tolC = lenC > 0 ? kCrossingTolerance / lenC : 0;
  if (ta < -tolA || ta > 1 + tolA || tc < -tolC || tc > 1 + tolC) return false;
  *t = ta;
  return true;
}

}  // namespace

LengthDimen::LengthDimen() { Header.SetSubType(kSubtype); }

LengthDimen::LengthDimen(const DimStyle& style) {
  Header.SetSubType(kSubtype);
  SetStyle(style, nullptr);
}

LengthDimen::~LengthDimen() = default;

void LengthDimen::SetDisplayLevel(short level) {
  EntData::SetDisplayLevel(level);
  DimenClass::BuildDisplayPoints(0, 0, 0);
}

CurveClass* LengthDimen::MeasuredCurve(const DimenClass& d) {
  EntData* linked = nullptr;
  if (!LINK_GetPLink(d.Links, LINK_DIM_TEXT, 1, &linked) || !linked || linked->Header.Deleted) return nullptr;
  if (linked->HasCurveBlock() != 1) return nullptr;
  return dynamic_cast<CurveClass*>(linked);
}

namespace {
double EndParameter(CurveClass* curve, std::int32_t code, double param) {
  if (!curve || code == 0 || code >= curve->NumDefPts || !curve->HasPoints()) return param;
  return NearestParam(curve, curve->Pts[code], nullptr, nullptr);
}
}  // namespace

double LengthDimen::StartParam(const DimenClass& d, CurveClass* curve) {
  return EndParameter(curve, d.AttachCode1, d.AttachParam1);
}

double LengthDimen::EndParam(const DimenClass& d, CurveClass* curve) {
  return EndParameter(curve, d.AttachCode2, d.AttachParam2);
}

Pt3D LengthDimen::SideDirection(const DimenClass& d, CurveClass* curve, double t, Pt3D* point) {
  if (!curve) {
    if (point) *point = Pt3D{0, 0, 0};
    return Pt3D{0, 0, 1};
  }
  Pt3D tangent;
  const Pt3D p = CurvePoint(curve, t, &tangent);
  if (point) *point = p;
  const Pt3D s = DimUnit(Pt3DCross(d.Style.ZAxis, DimUnit(tangent)));
  return (d.Style.DimFlags & kOtherSide) ? -1.0 * s : s;
}

int LengthDimen::SampleCount(int level) {
  switch (level) {
    case 1: return 55;
    case 2: return 70;
    case 3: return 95;
    case 4: return 250;
    case 5: return 125;
    default: return 50;
  }
}

double LengthDimen::Measure(const DimenClass& d) {
  CurveClass* curve = MeasuredCurve(d);
  if (!curve) return 0.0;
  return std::abs(curve->GetLength(StartParam(d, curve), EndParam(d, curve)));
}

Pt3D LengthDimen::TextPosition(DimenClass& d, const Pt3D& p, const Pt3D& t, const Pt3D& s, double w, double h) {
  const Pt3D x = DimUnit(d.Style.XAxis), y = DimUnit(d.Style.YAxis), n = DimUnit(d.Style.ZAxis);
  const double along = Pt3DAngleDegrees(x, Pt3D{0, 0, 0}, t, n);
  const double fraction = d.IsStackedFraction() ? 0.66 * 0.3 * h : 0.0;
  Pt3D corner{0, 0, 0};
  double angle = 0;
  switch (d.Style.TextPlacement) {
    case kPlaceHorizontal:
    case kPlaceCentred: corner = p - (w / 2) * x - (h / 2) * y; break;
    case kPlaceBreakIn: corner = p - (w / 2) * t - (h / 2) * s, angle = along; break;
    case kLengthDimenPlaceOver: corner = p - (w / 2) * t + (d.Style.TextOffset + fraction) * s, angle = along; break;
    // Below the line on its own side, away from it by the text offset.
    case kLengthDimenPlaceUnder: corner = p - (w / 2) * t - (h + d.Style.TextOffset + fraction) * s, angle = along; break;
    default: break;
  }
  SetDimTextAngle(d, angle);
  return corner;
}

void LengthDimen::FreezeGeometry(DimenClass& d) {
  if (d.HasPoints() && d.NumDefPts > 3) return;
  if (!d.DispPts || d.NumDispPts < 1) return;
  std::vector<Pt3D> points;
  for (int i = 0; i < d.NumDispPts; ++i) points.emplace_back(&d.DispPts[i]);
  d.AssignPoints(points.data(), static_cast<int>(points.size()));
}

int LengthDimen::Regenerate(DimenClass& d) {
  CurveClass* curve = MeasuredCurve(d);
  if (!curve) {
    FreezeGeometry(d);
    return 1;
  }
  d.BuildValueText();
  LengthDimenAppendDualSide(d);
  const double t0 = StartParam(d, curve), t1 = EndParam(d, curve);
  const Pt3D p0 = CurvePoint(curve, t0, nullptr), p1 = CurvePoint(curve, t1, nullptr);
  double t = 0.5 * (t0 + t1);
  Pt3D q, tangent;
  if (d.HasPoints() && d.NumDefPts == 3) t = NearestParam(curve, d.Pts[2], &q, &tangent);
  q = CurvePoint(curve, t, &tangent);
  const Pt3D s = SideDirection(d, curve, t, nullptr);
  const Pt3D p2 = q + d.Style.FirstOffset * s;
  Pt3D box[5];
  double w = 0, h = 0;
  if (d.TextBox(0x1F, box)) w = (box[3] - box[0]).Length(), h = (box[1] - box[0]).Length();
  const Pt3D corner = TextPosition(d, p2, DimUnit(tangent), s, w, h);
  PlaceDimItem(d, kSlotValue, corner);
  for (int i = 0; i < kSlots; ++i)
    if (TextClass* item = d.GetItem(i); item && i != kSlotValue) item->Regenerate();
  const Pt3D points[3] = {p0, p1, p2};
  d.AssignPoints(points, 3);
  PlaceFraction(d);
  LengthDimenPlaceTolerances(d, p2);
  LengthDimenPlaceSuffix(d);
  AddDualStacked(d, p2);
  LengthDimenPlacePrefix(d);
  BuildDisplayPoints(d);
  return 1;
}

void LengthDimen::BuildDisplayPoints(DimenClass& d) {
  CurveClass* curve = MeasuredCurve(d);
  if (!curve) return;
  const int n = SampleCount(d.Header.DisplayLevel);
  const double t0 = StartParam(d, curve), t1 = EndParam(d, curve), step = (t1 - t0) / (n - 1);
  const double offset = d.Style.FirstOffset;
  std::vector<Pt3D> points;
  points.reserve(static_cast<std::size_t>(2 * n + 2));
  auto onLine = [&](double t) {
    Pt3D c;
    const Pt3D s = SideDirection(d, curve, t, &c);
    return c + offset * s;
  };
  Pt3D previous = onLine(t0);
  for (int i = 0; i + 1 < n; ++i) {
    const Pt3D next = onLine(i + 2 == n ? t1 : t0 + (i + 1) * step);
    points.push_back(previous), points.push_back(next);
    previous = next;
  }
  for (double t : {t0, t1}) {
    Pt3D c;
    const Pt3D s = SideDirection(d, curve, t, &c);
    points.push_back(c + d.Style.ExtensionGap * s);
    points.push_back(c + (offset + d.Style.ExtensionOver) * s);
  }
  d.AssignDisplayPoints(points.data(), kDispSegments, static_cast<int>(points.size()));
}

bool LengthDimen::GetLinePoint(const DimenClass& d, int index, Pt3D* out) {
  if (d.HasPoints() && d.NumDefPts >= 4) {
    if (index < 0 || index >= d.NumDefPts) return false;
    *out = d.Pts[index];
    return true;
  }
  if (!d.DispPts || index < 0 || index >= d.NumDispPts) return false;
  *out = Pt3D(&d.DispPts[index]);
  return true;
}

namespace {
int LineCount(const DimenClass& d) {
  return d.HasPoints() && d.NumDefPts >= 4 ? d.NumDefPts : (d.DispPts ? d.NumDispPts : 0);
}
}  // namespace

bool LengthDimen::ShowsWitness(const DimenClass& d, bool first) {
  return (first ? d.Style.WitnessStart : d.Style.WitnessEnd) != 0;
}

std::vector<LengthDimen::Segment> LengthDimen::BrokenLine(const DimenClass& d) {
  std::vector<Segment> out;
  const int m = LineCount(d);
  if (m < 6) return out;
  auto point = [&](int i) {
    Pt3D p{0, 0, 0};
    GetLinePoint(d, i, &p);
    return p;
  };
  const int placement = d.Style.TextPlacement;
  if (placement == kLengthDimenPlaceOver || placement == kLengthDimenPlaceUnder) {
    for (int k = 0; 2 * k < m - 6; ++k) out.push_back({point(2 * k), point(2 * k + 1)});
    return out;
  }
  if (placement != kPlaceHorizontal && placement != kPlaceBreakIn) return out;
  Pt3D box[5];
  if (!d.TextBox(0x20, box)) {
    for (int i = 0; i <= m - 7; ++i) out.push_back({point(i), point(i + 1)});
    return out;
  }
  Flat corners[5];
  for (int i = 0; i < 5; ++i) corners[i] = ToPlane(d, box[i]);
  double lowU = corners[0].u, highU = lowU, lowV = corners[0].v, highV = lowV;
  for (const Flat& c : corners)
    lowU = std::min(lowU, c.u), highU = std::max(highU, c.u), lowV = std::min(lowV, c.v), highV = std::max(highV, c.v);
  const Flat start = ToPlane(d, point(0));
  const bool startOutside = !(start.u > lowU && start.u < highU && start.v > lowV && start.v < highV);
  bool inside = false;
  for (int i = 0; i <= m - 7; ++i) {
    const Pt3D a = point(i), b = point(i + 1);
    std::vector<double> hits;
    for (int e = 0; e < 4; ++e) {
      double t = 0;
      if (SegmentsMeet(ToPlane(d, a), ToPlane(d, b), corners[e], corners[e + 1], &t)) hits.push_back(t);
    }
    auto at = [&](double t) { return a + t * (b - a); };
    if (hits.empty()) {
      if (!inside) out.push_back({a, b});
    } else if (hits.size() == 1) {
      if (!startOutside) {
        out.push_back({a, b});
      } else if (!inside) {
        out.push_back({a, at(hits[0])});
        inside = true;
      } else {
        out.push_back({at(hits[0]), b});
        inside = false;
      }
    } else if (hits.size() == 2) {
      out.push_back({a, at(hits[0])});
      out.push_back({at(hits[1]), b});
    }
  }
  return out;
}

void LengthDimen::Transform(DimenClass& d, const XformRequest& request) {
  CurveClass* curve = MeasuredCurve(d);
  short mode = request.mode;
  if (!d.HasPoints() || d.NumDefPts <= 0 || d.NumPointRefs > 1 || !curve) {
    if (mode == kXformReferencedPoints) mode = kXformAllPoints;
  }
  const Pt3D shift{request.xform.m[3][0], request.xform.m[3][1], request.xform.m[3][2]};
  if (mode == kXformReferencedPoints && d.NumPointRefs == 0) {
    if (d.NumDefPts == 3) {
      d.Pts[2] = d.Pts[2] + shift;
      if (gCurView)
        Pt3DLinePlaneIntersect(&d.Pts[2], d.Pts[2], gCurView->ViewDirection(), DimUnit(d.Style.ZAxis), d.Pts[0]);
      OffsetFromPoint(d, curve);
      UpdateSide(d, curve);
    } else {
      mode = kXformAllPoints;
    }
  } else if (mode == kXformReferencedPoints) {
    const int index = d.PointRefs[0].index;
    if (index >= 2 && index < d.NumDefPts) d.Pts[index] = d.Pts[index] + shift;
    else if (index == 0 || index == 1) MoveEndPoint(d, curve, index, shift);
    if (index == 2) OffsetFromPoint(d, curve);
    UpdateSide(d, curve);
  }
  if (mode != kXformReferencedPoints) {
    if (d.HasPoints() && d.NumDefPts > 0) Xform3D::TransformPoints(d.NumDefPts, d.Pts, request.xform);
    d.TurnPlane(request.xform);
    d.TransformTexts(request);
  }
  d.Regenerate();
}

void LengthDimen::Explode(const DimenClass& d, std::vector<EntData*>& list) {
  const int m = LineCount(d);
  if (m < 6) return;
  auto point = [&](int i) {
    Pt3D p{0, 0, 0};
    GetLinePoint(d, i, &p);
    return p;
  };
  for (int k = 0; 2 * k + 1 < m; ++k) {
    if (2 * k == m - 4 && !ShowsWitness(d, true)) continue;
    if (2 * k == m - 2 && !ShowsWitness(d, false)) continue;
    if (EntData* line = MakeDimLine(d, point(2 * k), point(2 * k + 1), false)) list.push_back(line);
  }
  if (EntData* line = MakeDimLine(d, point(0), point(1), true)) list.push_back(line);
  if (EntData* line = MakeDimLine(d, point(m - 5), point(m - 6), true)) list.push_back(line);
}

const DimTypeOps& LengthDimen::Ops() {
  static const DimTypeOps ops = [] {
    DimTypeOps o;
    o.regenerate = [](DimenClass& d) { return Regenerate(d); };
    o.buildDisplayPoints = [](DimenClass& d, int) { BuildDisplayPoints(d); };
    o.transform = [](DimenClass& d, const XformRequest& r) { Transform(d, r); };
    o.explode = [](const DimenClass& d, std::vector<EntData*>& list) { Explode(d, list); };
    o.measure = [](const DimenClass& d) { return Measure(d); };
    return o;
  }();
  return ops;
}
