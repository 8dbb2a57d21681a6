#include "dimensions/AlignedSectionDimen.h"

#include "dimensions/DimCreation.h"
#include "dimensions/DimItemPlacement.h"
#include "dimensions/DimTypeOps.h"
#include "dimensions/SectionDimen.h"
#include "math/Pt3DGeometry.h"

namespace {

Pt3D PathNormal(const DimenClass& d) { return Pt3DCross(d.Style.XAxis, d.Style.YAxis); }

// The leg directions at the start and the end of the path.
void LegDirections(const DimenClass& d, Pt3D* start, Pt3D* end) {
  const int last = AlignedSectionDimen::PathCount(d) - 1;
  const Pt3D n = PathNormal(d);
  *start = Pt3DCross(d.Pts[1] - d.Pts[0], n);
  *end = Pt3DCross(d.Pts[last] - d.Pts[last - 1], n);
}

}  // namespace

AlignedSectionDimen::AlignedSectionDimen() {
  Header.SetSubType(SectionDimen::kVertical);
  SetReversed(1);
}

AlignedSectionDimen::AlignedSectionDimen(const DimStyle& style) : DimenClass(style) {
  Header.SetSubType(SectionDimen::kVertical);
  SetReversed(1);
  AssignDimensionLayer(this);
}

AlignedSectionDimen::~AlignedSectionDimen() = default;

int AlignedSectionDimen::PathCount(const DimenClass& d) {
  return d.HasPoints() && d.NumDefPts >= kLeastPoints ? d.NumDefPts - 2 : 0;
}

bool AlignedSectionDimen::ComputeDisplayPoints(const DimenClass& d, Pt3D out[kDisplayPoints]) {
  const int count = PathCount(d);
  if (count == 0) return false;
  Pt3D ds, de;
  LegDirections(d, &ds, &de);
  const double len = SectionLabel::LegLength(d);
  out[0] = d.Pts[0] - len * DimUnit(ds);
  out[1] = d.Pts[0];
  out[2] = d.Pts[count - 1];
  out[3] = d.Pts[count - 1] - len * DimUnit(de);
  return true;
}

void AlignedSectionDimen::BuildDisplayPoints(DimenClass& d) {
  Pt3D points[kDisplayPoints];
  if (!ComputeDisplayPoints(d, points)) return;
  d.AssignDisplayPoints(points, kDispPolyline, kDisplayPoints);
}

void AlignedSectionDimen::PlaceTexts(DimenClass& d) {
  const int count = PathCount(d);
  if (count == 0 || !d.GetItem(0) || !d.GetItem(1)) return;
  SetDimTextAngle(d, 0);
  Pt3D ds, de;
  LegDirections(d, &ds, &de);
  const double s = -SectionLabel::Sign(d), f = d.Style.FirstOffset;
  const struct {
    int slot;
    Pt3D anchor, leg;
  } ends[2] = {{0, d.Pts[0], ds}, {1, d.Pts[count - 1], de}};
  for (const auto& end : ends) {
    Pt3D c[5];
    if (!DimItemBox(d, end.slot, c)) continue;
    const Pt3D reading = DimUnit(c[3] - c[0]);
    const double wide = (c[3] - c[0]).Length(), tall = (c[1] - c[0]).Length();
    Pt3D t = end.anchor - (s * f) * DimUnit(end.leg) + (tall / 2) * DimUnit(c[0] - c[1]);
    const double along = Pt3DDot(reading, end.leg);
    if ((along >= 0 && s > 0) || (along < 0 && s < 0)) t = t - wide * reading;
    TextClass* text = d.GetItem(end.slot);
    text->AssignPoints(&t, 1);
    text->Regenerate();
  }
}

int AlignedSectionDimen::Regenerate(DimenClass& d) {
  PlaceTexts(d);
  SectionLabel::NameLinkedView(d);
  return 1;
}

void AlignedSectionDimen::Transform(DimenClass& d, const XformRequest& request) {
  SectionLabel::TransformCutLabel(d, request);
}

void AlignedSectionDimen::Explode(const DimenClass& d, std::vector<EntData*>& list) {
  if (!d.DispPts || d.NumDispPts < kDisplayPoints) return;
  auto q = [&](int i) { return Pt3D(&d.DispPts[i]); };
  SectionLabel::ExplodeLegs(d, q(0), q(1), q(2), q(3), list);
}

const DimTypeOps& AlignedSectionDimen::Ops() {
  static const DimTypeOps ops = [] {
    DimTypeOps o;
    o.regenerate = [](DimenClass& d) { return Regenerate(d); };
    o.buildDisplayPoints = [](DimenClass& d, int) { BuildDisplayPoints(d); };
    o.transform = [](DimenClass& d, const XformRequest& r) { Transform(d, r); };
    o.explode = [](const DimenClass& d, std::vector<EntData*>& list) { Explode(d, list); };
    o.transformMarksDependants = true;
    return o;
  }();
  return ops;
}
