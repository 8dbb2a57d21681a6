/*
 * Lays out, transforms and explodes cutting-line labels whose name stands at both ends of the
 * line. ComputeDisplayPoints is the source of the leg geometry: BuildDisplayPoints stores its
 * result, the text placement of subtype 101 calls it directly, and Explode reads the stored copy,
 * so display points have to be built before exploding. Regenerate places the two texts and then
 * offers the name to the linked view. The SectionLabel functions work from the points and the
 * style without looking at the subtype.
 */
#include "dimensions/SectionDimen.h"

#include <cmath>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LinkMgr.h"
#include "dimensions/DimCreation.h"
#include "dimensions/DimItemPlacement.h"
#include "dimensions/DimTypeOps.h"
#include "display/view/View.h"
#include "math/Pt3DGeometry.h"
#include "math/Xform3D.h"

namespace {

// The fixed text drop of the alternative layout of subtype 99, in inches.
constexpr double kAltTextDrop = 0.224;
// In pixels. Below this the screen distance cannot serve as a divisor for the stand-off.
constexpr double kEndOn = 1e-9;

// One hook for the whole program, null until SetViewRenameHook is called.
SectionLabel::ViewRenameFn gViewRename = nullptr;

// The cut runs from point 0 to point 2, so three points are needed although point 1 is not read
// for the geometry.
bool HasCut(const DimenClass& d) { return d.HasPoints() && d.NumDefPts >= 3; }

// The unit perpendicular of subtype 101: (P2 - P0) x (X x Y).
Pt3D CutNormal(const DimenClass& d) {
  // With P0 (0,0,0), P2 (10,0,0) and the standard axes this gives (0,-1,0). ComputeDisplayPoints
  // negates it, so the legs point along +Y as they do for subtype 99.
  return DimUnit(Pt3DCross(d.Pts[2] - d.Pts[0], Pt3DCross(d.Style.XAxis, d.Style.YAxis)));
}

// Subtype 101, normal layout: the texts on the screen line through the
// points 60 % along each leg, each moved outward by the stand-off. A cut
// seen end-on (both points on one pixel) keeps them at those points.
void PlaceAlongScreenLine(DimenClass& d, Pt3D* t0, Pt3D* t1) {
  Pt3D q[SectionDimen::kDisplayPoints];
  if (!SectionDimen::ComputeDisplayPoints(d, q)) return;
  // Both legs are the same vector, so b - a equals P2 - P0 and the texts move parallel to the cut.
  const Pt3D a = d.Pts[0] + 0.6 * (q[0] - d.Pts[0]), b = d.Pts[2] + 0.6 * (q[3] - d.Pts[2]);
  *t0 = a, *t1 = b;
  // Without a current view there is no pixel scale, and the texts stay at the 60 % points.
  if (!gCurView) return;
  double ax = 0, ay = 0, bx = 0, by = 0;
  gCurView->ModelToScreenPtD(a.x, a.y, a.z, &ax, &ay);
  gCurView->ModelToScreenPtD(b.x, b.y, b.z, &bx, &by);
  const double pixels = std::hypot(bx - ax, by - ay);
  if (pixels < kEndOn) return;
  // The pixel stand-off as a model length along the line A-B.
  const Pt3D offset = (SectionDimen::kTextStandOff / pixels) * (b - a);
  *t0 = a - offset;
  *t1 = b + offset;
}

}  // namespace

SectionDimen::SectionDimen() {
  Header.SetSubType(kVertical);
  SetReversed(0);
}

SectionDimen::SectionDimen(const DimStyle& style) : DimenClass(style) {
  Header.SetSubType(kVertical);
  SetReversed(0);
  AssignDimensionLayer(this);
}

SectionDimen::~SectionDimen() = default;

bool SectionDimen::ComputeDisplayPoints(const DimenClass& d, Pt3D out[kDisplayPoints]) {
  if (!HasCut(d)) return false;
  const double len = SectionLabel::LegLength(d);
  const Pt3D p0 = d.Pts[0], p2 = d.Pts[2];
  Pt3D n;
  if (d.Header.SubType == kAnyDirection) {
    n = -len * CutNormal(d);
  } else {
    n = len * DimUnit(d.Header.SubType == kHorizontal ? d.Style.YAxis : d.Style.XAxis);
  }
  // Points 0 to 3 run from leg end to leg end through the cut; 4 and 5 mirror the legs to the
  // other side. For subtype 99 with P0 (0,0), P2 (10,0) and FirstOffset 5 they are (0,5), (0,0),
  // (10,0), (10,5), (0,-5), (10,-5). The reversed flag makes the length negative and swaps the
  // sides.
  out[0] = p0 + n, out[1] = p0, out[2] = p2, out[3] = p2 + n, out[4] = p0 - n, out[5] = p2 - n;
  return true;
}

void SectionDimen::BuildDisplayPoints(DimenClass& d) {
  Pt3D points[kDisplayPoints];
  if (!ComputeDisplayPoints(d, points)) return;
  d.AssignDisplayPoints(points, kDispPolyline, kDisplayPoints);
}

// Works out one shift from the box of item 0 and applies it to both ends, so the second text is
// placed as if it had the size of the first. Nothing is placed unless both items exist.
void SectionDimen::PlaceTexts(DimenClass& d) {
  if (!HasCut(d) || !d.GetItem(0) || !d.GetItem(1)) return;
  SetDimTextAngle(d, 0);
  Pt3D b[5];
  if (!DimItemBox(d, 0, b)) return;
  const double h = (b[1] - b[0]).Length(), w = (b[2] - b[1]).Length();
  const double s = SectionLabel::Sign(d), f = d.Style.FirstOffset;
  const bool alt = d.Style.AltLayout != 0, reversed = d.Style.ToleranceType != 0;
  const double s1 = alt ? -s : s;
  const Pt3D x = DimUnit(d.Style.XAxis), y = DimUnit(d.Style.YAxis);
  const Pt3D p0 = d.Pts[0], p2 = d.Pts[2];
  Pt3D t0 = p0, t1 = p2;
  switch (d.Header.SubType) {
    case kHorizontal: {
      // Puts the text beside the middle of the leg. With f = 10, h = 2 and w = 6 the shift is 3.8
      // along y and 3 along x, or -6.2 along y when reversed.
      double h1 = reversed ? -1.2 * h : 1.2 * h;
      if (!alt) {
        const Pt3D shift = -s1 * (f / 2 - h1 / 2) * y + (w / 2) * x;
        t0 = p0 + shift, t1 = p2 + shift;
      } else {
        if (reversed) h1 = h1 < 0 ? -kAltTextDrop : kAltTextDrop;
        const Pt3D shift = -s1 * (h1 + f) * y - (w / 2) * x;
        t0 = p0 + shift, t1 = p2 + shift;
      }
      break;
    }
    case kVertical: {
      const Pt3D reading = DimUnit(b[3] - b[0]);
      double w1 = (b[3] - b[0]).Length();
      const double tall = (b[3] - b[2]).Length();
      Pt3D shift;
      // Centres the text on the middle of the leg: with f = 10 and a width of 4 it starts at 3 and
      // ends at 7, or when reversed starts at -7 and ends at -3.
      if (Pt3DDot(reading, x) >= 0 && !alt) {
        if (s1 > 0) w1 = -w1;
        shift = -s1 * (f / 2 - w1 / 2) * x + (tall / 2) * y;
      } else {
        // In the alternative layout the text lies past f on the side away from the legs. With f =
        // 10 and a width of 4 it starts at -14, or when reversed at 10, where no width has to be
        // added because it already reads outward.
        if (Pt3DDot(reading, x) >= 0 && s1 < 0) w1 = 0;
        shift = -s1 * (w1 + f) * x - (tall / 2) * y;
      }
      t0 = p0 + shift, t1 = p2 + shift;
      break;
    }
    case kAnyDirection: {
      if (!alt) {
        PlaceAlongScreenLine(d, &t0, &t1);
        break;
      }
      const Pt3D reading = DimUnit(b[3] - b[0]), up = DimUnit(b[1] - b[0]);
      const double tall = (b[1] - b[0]).Length(), wide = (b[3] - b[0]).Length();
      const Pt3D n = DimUnit(Pt3DCross(p2 - p0, d.Style.ZAxis));
      Pt3D shift = -(s * f) * n - (tall / 2) * up;
      const double along = Pt3DDot(reading, n);
      // Here the text would read back towards the cut, so it starts one width further out and ends
      // at the offset instead.
      if ((along >= 0 && s > 0) || (along < 0 && s < 0)) shift = shift - wide * reading;
      t0 = p0 + shift, t1 = p2 + shift;
      break;
    }
    default: return;
  }
  d.GetItem(0)->AssignPoints(&t0, 1);
  d.GetItem(1)->AssignPoints(&t1, 1);
  d.GetItem(0)->Regenerate();
  d.GetItem(1)->Regenerate();
}

int SectionDimen::Regenerate(DimenClass& d) {
  PlaceTexts(d);
  SectionLabel::NameLinkedView(d);
  return 1;
}

void SectionDimen::Transform(DimenClass& d, const XformRequest& request) { SectionLabel::TransformCutLabel(d, request); }

void SectionDimen::Explode(const DimenClass& d, std::vector<EntData*>& list) {
  // Without built display points nothing is added to the list.
  if (!d.DispPts || d.NumDispPts < kDisplayPoints) return;
  auto q = [&](int i) { return Pt3D(&d.DispPts[i]); };
  SectionLabel::ExplodeLegs(d, q(0), q(1), q(2), q(3), list);
}

const DimTypeOps& SectionDimen::Ops() {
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

namespace SectionLabel {

void SetViewRenameHook(ViewRenameFn fn) { gViewRename = fn; }

// Continuation bytes have the form 10xxxxxx and are skipped, so the three bytes C3 84 31 count as
// two characters.
std::size_t CharacterCount(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

void NameLinkedView(DimenClass& d) {
  EntData* view = nullptr;
  if (!LINK_GetCLink(d.Links, LINK_AUXVIEW_DIMENSION, 1, &view) || !view) return;
  const std::string name = d.GetText();
  if (CharacterCount(name) > 3 || !gViewRename) return;
  gViewRename(view, name);
}

NoDependantUpdates::NoDependantUpdates() {
  if (!globals) return;
  // The former value is kept rather than assumed to be on, so nested guards restore correctly.
  saved_ = globals->LinkUpdateEnabled;
  globals->LinkUpdateEnabled = 0;
}

NoDependantUpdates::~NoDependantUpdates() {
  if (globals) globals->LinkUpdateEnabled = saved_;
}

void TransformAll(DimenClass& d, const XformRequest& request) {
  if (d.HasPoints() && d.NumDefPts > 0) Xform3D::TransformPoints(d.NumDefPts, d.Pts, request.xform);
  Pt3D axes[3] = {d.Style.XAxis, d.Style.YAxis, d.Style.ZAxis};
  Xform3D::TransformDirections(3, axes, request.xform);
  // A scaling transform changes the length of the axes, so they are made unit vectors again.
  d.Style.XAxis = DimUnit(axes[0]), d.Style.YAxis = DimUnit(axes[1]), d.Style.ZAxis = DimUnit(axes[2]);
  for (int i = 0; i < DimenClass::kSlots; ++i)
    if (TextClass* item = d.GetItem(i)) item->Transform(request);
}

// Only the first point reference decides what moves. A request for referenced points becomes one
// for all points when there are no references, three or more, or too few points.
void TransformCutLabel(DimenClass& d, const XformRequest& request) {
  short mode = request.mode;
  if (!d.HasPoints() || d.NumDefPts < 3 || d.NumPointRefs >= 3 || d.NumPointRefs <= 0 || !d.PointRefs)
    if (mode == kXformReferencedPoints) mode = kXformAllPoints;
  bool slid = false;
  if (mode == kXformReferencedPoints) {
    const int index = d.PointRefs[0].index;
    const Pt3D shift{request.xform.m[3][0], request.xform.m[3][1], request.xform.m[3][2]};
    if (index == 1) {
      mode = kXformAllPoints;
    } else if (index == 0 || index == 2) {
      // Dragging P2 = (10,0) by (3,4) with P0 at the origin stores (13,0): the part across the cut
      // is dropped and its direction kept.
      Pt3D foot = d.Pts[index] + shift;
      Pt3DFootOnLine(d.Pts[index] + shift, d.Pts[0], d.Pts[2], &foot);
      d.Pts[index] = foot;
      slid = true;
    } else if (index > 2 && index < d.NumDefPts) {
      d.Pts[index] = d.Pts[index] + shift;
    }
  }
  if (mode != kXformReferencedPoints) TransformAll(d, request);
  if (slid) {
    // Only the line's length changed: what depends on the label stays valid.
    NoDependantUpdates off;
    // The guard must still be alive during this call; it restores the flag on return.
    d.Regenerate();
    return;
  }
  d.Regenerate();
  if (request.mode != kXformQuiet) LINK_MarkOutOfDate(0, &d);
}

void ExplodeLegs(const DimenClass& d, const Pt3D& q0, const Pt3D& q1, const Pt3D& q2, const Pt3D& q3,
                 std::vector<EntData*>& list) {
  // The first leg is drawn from its outer end inwards and the second outwards, so one has its
  // arrow at the start and the other at the end. MakeDimLine is asked only for the start arrow,
  // hence the pen settings on the second.
  if (EntData* first = MakeDimLine(d, q0, q1, true)) list.push_back(first);
  if (EntData* second = MakeDimLine(d, q2, q3, false)) {
    Pen& pen = second->Header.Pen;
    pen.SetValue3(static_cast<std::uint8_t>(d.Style.ArrowType & 0xFF));
    pen.SetFlag3(true);
    pen.ArrowLength = static_cast<float>(d.Style.ArrowLength);
    pen.ArrowWidth = static_cast<float>(d.Style.ArrowHeight);
    list.push_back(second);
  }
  if (EntData* cut = MakeDimLine(d, q1, q2, false)) list.push_back(cut);
}

}  // namespace SectionLabel
