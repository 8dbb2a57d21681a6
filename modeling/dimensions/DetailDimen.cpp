/*
 * Draws a detail label as a circle approximated by a polyline, with its name text set beneath it.
 * Regenerate places the text and writes back three defining points, while BuildDisplayPoints needs
 * just the first two. Transform changes the points or the whole label and then regenerates, so the
 * text follows unless it was moved by hand.
 */
#include "dimensions/DetailDimen.h"

#include <vector>

#include "cad_entities/curves/CircleGeometry.h"
#include "dimensions/DimCreation.h"
#include "dimensions/DimItemPlacement.h"
#include "dimensions/DimTypeOps.h"
#include "dimensions/SectionDimen.h"

DetailDimen::DetailDimen() { Header.SetSubType(kSubtype); }

DetailDimen::DetailDimen(const DimStyle& style) : DimenClass(style) {
  Header.SetSubType(kSubtype);
  AssignDimensionLayer(this);
}

DetailDimen::~DetailDimen() = default;

void DetailDimen::SetDisplayLevel(short level) {
  EntData::SetDisplayLevel(level);
  // The level has to be set first, since the rebuild reads the point count from the header.
  DimenClass::BuildDisplayPoints(0, 0, 0);
}

int DetailDimen::CirclePointCount(int level) {
  switch (level) {
    case 1: return 55;
    case 2: return 70;
    case 3: return 95;
    case 4: return 250;
    case 5: return 125;
    // A level outside 1 to 5 falls back to 50 points.
    default: return 50;
  }
}

int DetailDimen::Regenerate(DimenClass& d) {
  TextClass* text = d.GetItem(0);
  if (!text || !d.HasPoints() || d.NumDefPts < 2) return 1;
  const Pt3D p0 = d.Pts[0], p1 = d.Pts[1];
  Pt3D at;
  // Either bit of kTextMoved is enough to keep the text at point 2.
  if (d.NumDefPts >= 3 && (d.Style.DimFlags & kTextMoved) != 0) {
    at = d.Pts[2];
  } else {
    text->SetAngle(0);
    const double h = text->GetSize(true), r = (p1 - p0).Length(), w = text->MeasureWidth();
    // With text height 1, radius 5 and width 4 the text starts 6.2 below the centre and 2 to its
    // left, which centres it.
    at = p0 - (1.2 * h + r) * DimUnit(d.Style.YAxis) - (w / 2) * DimUnit(d.Style.XAxis);
  }
  text->AssignPoints(&at, 1);
  text->Regenerate();
  const Pt3D points[3] = {p0, p1, at};
  d.AssignPoints(points, 3);
  return 1;
}

void DetailDimen::BuildDisplayPoints(DimenClass& d) {
  if (!d.HasPoints() || d.NumDefPts < 2) return;
  const int n = CirclePointCount(d.Header.DisplayLevel);
  std::vector<Pt3D> points(static_cast<std::size_t>(n));
  const Pt3D normal = DimUnit(d.Style.ZAxis);
  ApproximateArc(&d.Pts[0], (d.Pts[1] - d.Pts[0]).Length(), &normal, n, points.data());
  d.AssignDisplayPoints(points.data(), kDispPolyline, n);
}

void DetailDimen::Transform(DimenClass& d, const XformRequest& request) {
  short mode = request.mode;
  // Moving single points needs exactly one point reference; with none or several the whole label
  // is transformed.
  if (!d.HasPoints() || d.NumDefPts <= 0 || d.NumPointRefs > 1 || d.NumPointRefs <= 0 || !d.PointRefs)
    if (mode == kXformReferencedPoints) mode = kXformAllPoints;
  if (mode == kXformReferencedPoints) {
    // The fourth matrix row is the translation, the only part of the transform a referenced point
    // takes.
    const Pt3D shift{request.xform.m[3][0], request.xform.m[3][1], request.xform.m[3][2]};
    for (int i = 0; i < d.NumPointRefs; ++i) {
      const int index = d.PointRefs[i].index;
      if (index < 0 || index >= d.NumDefPts) continue;
      d.Pts[index] = d.Pts[index] + shift;
      // Without this flag the Regenerate below would put the text back under the circle.
      if (index == 2) d.Style.DimFlags = static_cast<std::int16_t>(d.Style.DimFlags | kTextMoved);
    }
  } else {
    SectionLabel::TransformAll(d, request);
  }
  d.Regenerate();
}

void DetailDimen::Explode(const DimenClass& d, std::vector<EntData*>& list) {
  // A run of n points gives n - 1 lines.
  for (int i = 0; d.DispPts && i + 1 < d.NumDispPts; ++i)
    if (EntData* line = MakeDimLine(d, Pt3D(&d.DispPts[i]), Pt3D(&d.DispPts[i + 1]), false)) list.push_back(line);
}

const DimTypeOps& DetailDimen::Ops() {
  static const DimTypeOps ops = [] {
    DimTypeOps o;
    o.regenerate = [](DimenClass& d) { return Regenerate(d); };
    o.buildDisplayPoints = [](DimenClass& d, int) { BuildDisplayPoints(d); };
    o.transform = [](DimenClass& d, const XformRequest& r) { Transform(d, r); };
    o.explode = [](const DimenClass& d, std::vector<EntData*>& list) { Explode(d, list); };
    return o;
  }();
  return ops;
}
