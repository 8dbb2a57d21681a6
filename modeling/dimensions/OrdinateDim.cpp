/*
 * Turns a dimension's three points into a measured value, a block of placed texts and a four-point
 * leader with a jog. Regenerate drives the work: it builds the texts, hands them to Layout, then
 * calls BuildDisplayPoints, which for text over or under the leader reads the finished text box.
 * The layout helpers share one block of text items held in the dimension and read box corners that
 * earlier helpers have moved, so their order matters. The static functions take a plain DimenClass
 * and reach the common code through the table that Ops returns.
 */
#include "dimensions/OrdinateDim.h"

#include <cmath>
#include <new>

#include "cad_entities/core/LinkMgr.h"
#include "dimensions/DimItemPlacement.h"
#include "dimensions/DimTypeOps.h"

namespace {

constexpr int kOrdinateDimPlaceHorizontal = 1, kOrdinateDimPlaceBreakIn = 2, kOrdinateDimPlaceOver = 3, kOrdinateDimPlaceUnder = 4;
constexpr int kBoxNoPrefixSuffix = 0x03, kBoxValueOnly = 0x0F;

// Subtypes other than kVertical measure along X, so a text-only ordinate has X both as its
// measured axis and as its leader axis.
Pt3D MeasuredAxis(const DimenClass& d) { return DimUnit(d.Header.SubType == OrdinateDim::kVertical ? d.Style.YAxis : d.Style.XAxis); }
// The axis the leader runs along.
Pt3D LeaderAxis(const DimenClass& d) { return DimUnit(d.Header.SubType == OrdinateDim::kHorizontal ? d.Style.YAxis : d.Style.XAxis); }

bool OrdinateDimHasItem(const DimenClass& d, int slot) { return d.GetItem(slot) != nullptr; }

// Reads points 1 and 2, so callers must have checked for three points; Layout does this before any
// helper runs.
Pt3D LeaderDirection(const DimenClass& d) { return DimUnit(d.Pts[2] - d.Pts[1]); }

// Gives one item the angle of another. The glyphs are dropped and rebuilt because they were made
// for the old angle. Does nothing when either item is missing.
void OrdinateDimTurnItemLike(DimenClass& d, int slot, int like) {
  TextClass* item = d.GetItem(slot);
  const TextClass* model = d.GetItem(like);
  if (!item || !model) return;
  item->Own.Style.angle = model->Own.Style.angle;
  item->Glyphs.clear();
  item->Regenerate();
}

// Shrinks both fraction parts to two thirds of the font height and stacks them at the end edge of
// the value. In these boxes corner 0 to 1 points up and corner 0 to 3 runs along the text. With a
// size of 2 the numerator goes 0.2 above the middle of that edge and the denominator 2.2 below it,
// which leaves equal gaps.
void OrdinateDimPlaceFraction(DimenClass& d) {
  if (!d.IsStackedFraction() || !OrdinateDimHasItem(d, DimenClass::kSlotNumerator) || !OrdinateDimHasItem(d, DimenClass::kSlotDenominator)) return;
  d.GetItem(DimenClass::kSlotNumerator)->SetSize(0.6666 * d.Style.FontHeight, true);
  d.GetItem(DimenClass::kSlotDenominator)->SetSize(0.6666 * d.Style.FontHeight, true);
  Pt3D b[5];
  if (!d.TextBox(kBoxValueOnly, b)) return;
  const Pt3D m = DimMid(b[3], b[2]), up = DimUnit(b[1] - b[0]);
  const double size = DimItemSize(d, DimenClass::kSlotNumerator);
  PlaceDimItem(d, DimenClass::kSlotNumerator, m + (0.1 * size) * up);
  PlaceDimItem(d, DimenClass::kSlotDenominator, m - (1.1 * size) * up);
}

// Gives the spot on the text block that has to land on point 2. Without a box it returns point 2
// itself, so the caller's shift becomes zero.
Pt3D TextAnchor(const DimenClass& d, double t) {
  Pt3D b[5];
  if (!d.TextBox(kBoxNoPrefixSuffix, b)) return d.Pts[2];
  const Pt3D r = LeaderDirection(d);
  switch (d.Style.TextPlacement) {
    case kOrdinateDimPlaceHorizontal:
      // The edge facing the leader is chosen: a leader running up along Y meets the middle of the
      // lower edge, one running down meets the upper edge.
      if (d.Header.SubType == OrdinateDim::kHorizontal)
        return Pt3DDot(r, d.Style.YAxis) > 0 ? DimMid(b[0], b[3]) : DimMid(b[1], b[2]);
      return Pt3DDot(r, d.Style.XAxis) > 0 ? DimMid(b[0], b[1]) : DimMid(b[3], b[2]);
    case kOrdinateDimPlaceBreakIn: return t > 0 ? DimMid(b[0], b[1]) : DimMid(b[3], b[2]);
    // Over and under have no anchor here, so PlaceTexts shifts by the whole vector of point 2;
    // PlaceOverUnder then sets the distance from the leader.
    default: return Pt3D{0, 0, 0};
  }
}

void PlaceTexts(DimenClass& d, double degrees, double t) {
  for (int i = 0; i < DimenClass::kSlots; ++i) {
    TextClass* item = d.GetItem(i);
    // The angle is held as a float, so the comparison casts first; a plain double could differ
    // from its stored copy and force a needless rebuild.
    if (!item || item->GetAngle() == static_cast<float>(degrees)) continue;
    item->Own.Style.angle = static_cast<float>(degrees);
    item->Glyphs.clear();
    item->Regenerate();
  }
  d.MoveItems(-1, d.Pts[2] - TextAnchor(d, t));
}

void OrdinateDimPlaceTolerances(DimenClass& d) {
  const int type = d.Style.ToleranceType;
  if (type != 3 && type != 4 && type != 5 && type != 13) return;
  const double j = Pt3DDot(LeaderDirection(d), LeaderAxis(d));
  const double s = DimItemSize(d, DimenClass::kSlotValue);
  Pt3D c[5];
  // Upper and lower go 0.7 of the value's size above and below its end corner: for size 10, 7 up
  // and 7 down.
  if (type != 5 && OrdinateDimHasItem(d, 1) && OrdinateDimHasItem(d, 2) && DimItemBox(d, DimenClass::kSlotValue, c)) {
    const Pt3D up = DimUnit(c[1] - c[0]);
    PlaceDimItem(d, DimenClass::kSlotUpper, c[3] + (0.7 * s) * up);
    PlaceDimItem(d, DimenClass::kSlotLower, c[3] - (0.7 * s) * up);
  } else if (type == 5 && OrdinateDimHasItem(d, 1) && DimItemBox(d, DimenClass::kSlotValue, c)) {
    // Type 5 stacks two full values. The anchor and box height are read before anything moves,
    // then the value goes up by one height and the other item down by one, around the old
    // position.
    const Pt3D u = c[1] - c[0], at = DimItemAnchor(d, DimenClass::kSlotValue);
    PlaceDimItem(d, DimenClass::kSlotUpper, at - u);
    PlaceDimItem(d, DimenClass::kSlotValue, at + u);
  }
  // The tolerances have changed the block's extent, so its box is read again before the block goes
  // back onto point 2.
  Pt3D b[5];
  if (!d.TextBox(kBoxNoPrefixSuffix, b)) return;
  Pt3D anchor;
  if (d.Style.TextPlacement == kOrdinateDimPlaceHorizontal) anchor = j > 0 ? DimMid(b[0], b[3]) : DimMid(b[1], b[2]);
  else anchor = j >= 0 ? DimMid(b[0], b[1]) : DimMid(b[3], b[2]);
  d.MoveItems(-1, d.Pts[2] - anchor);
}

void OrdinateDimPlaceSuffix(DimenClass& d) {
  if (!OrdinateDimHasItem(d, DimenClass::kSlotSuffix)) return;
  Pt3D b[5], c[5];
  if (!d.TextBox(kBoxNoPrefixSuffix, b) || !DimItemBox(d, DimenClass::kSlotValue, c)) return;
  const Pt3D along = DimUnit(c[3] - c[0]);
  OrdinateDimTurnItemLike(d, DimenClass::kSlotSuffix, DimenClass::kSlotValue);
  // The foot puts the suffix at the block's right edge but level with the value's lower corner,
  // even when tolerances make the block taller. The 0.1 gap is a fixed length and does not grow
  // with the text.
  PlaceDimItem(d, DimenClass::kSlotSuffix, DimFoot(c[3], b[3], b[2]) + 0.1 * along);
  // Moving back by half the suffix width keeps horizontal text centred; the other placements let
  // the block grow.
  if (d.Style.TextPlacement == kOrdinateDimPlaceHorizontal)
    d.MoveItems(-1, (-0.5 * DimItemWidth(d, DimenClass::kSlotSuffix)) * along);
}

void OrdinateDimPlacePrefix(DimenClass& d) {
  if (!OrdinateDimHasItem(d, DimenClass::kSlotPrefix)) return;
  Pt3D c[5];
  if (!DimItemBox(d, DimenClass::kSlotValue, c)) return;
  const Pt3D along = DimUnit(c[3] - c[0]);
  const double w = DimItemWidth(d, DimenClass::kSlotPrefix);
  OrdinateDimTurnItemLike(d, DimenClass::kSlotPrefix, DimenClass::kSlotValue);
  // For a prefix 10 wide, it starts 11 before the value, leaving a gap of 1. The whole block then
  // moves forward by 5 when horizontal, or by 10 otherwise.
  PlaceDimItem(d, DimenClass::kSlotPrefix, c[0] - (1.1 * w) * along);
  d.MoveItems(-1, (d.Style.TextPlacement == kOrdinateDimPlaceHorizontal ? 0.5 * w : w) * along);
}

void PlaceOverUnder(DimenClass& d, const Pt3D& direction) {
  Pt3D b[5];
  if (!d.TextBox(0, b)) return;
  // The target is where corner 0 should go. With a height of 3 and an offset of 1, over puts it 1
  // above the leader line and under puts it 4 below, so the top of the text stays 1 clear.
  const Pt3D f = DimFoot(b[0], d.Pts[2], d.Pts[2] + direction);
  const Pt3D up = DimUnit(b[1] - b[0]);
  const double height = (b[1] - b[0]).Length();
  Pt3D target = d.Style.TextPlacement == kOrdinateDimPlaceOver ? f + d.Style.TextOffset * up
                                                   : f - (height + d.Style.TextOffset) * up;
  // When the leader runs against its axis, the block steps back by its own width, so it ends where
  // it would have started.
  if (Pt3DDot(LeaderDirection(d), LeaderAxis(d)) < 0) target = target + (b[0] - b[3]);
  d.MoveItems(-1, target - b[0]);
}

}  // namespace

OrdinateDim::OrdinateDim() { Header.SetSubType(kHorizontal); }

OrdinateDim::OrdinateDim(const DimStyle& style) : DimenClass(style) {
  Header.SetSubType(kHorizontal);
  if (style.DimFlags & DimFlag::kProportional) Header.SetBits(EntBits::kProportional);
  else Header.ClearBits(EntBits::kProportional);
}

OrdinateDim::~OrdinateDim() = default;

double OrdinateDim::Measure(DimenClass& d) {
  if (!d.HasPoints() || d.NumDefPts < 2) return 0.0;
  if (d.Style.DimFlags & kBaseFlag) {
    // A base measures zero because its measured point is copied from its origin.
    d.Pts[1] = d.Pts[0];
  } else {
    // A link to a base that was deleted or undone is inert: the ordinate
    // keeps the origin it has.
    EntData* base = nullptr;
    if (LINK_GetPLink(d.Links, LINK_DIM_ORD_BASE, 1, &base) && base && !base->Header.Deleted && base->HasPoints() &&
        base->NumDefPts > 0)
      d.Pts[0] = base->Pts[0];
  }
  const Pt3D a = MeasuredAxis(d);
  // Only the part along the axis counts. Origin (2, 1) and point (7, 4) measured along X give the
  // foot (7, 1) and the value 5.
  return (DimFoot(d.Pts[1], d.Pts[0], d.Pts[0] + a) - d.Pts[0]).Length();
}

// Either output may be null. A placement or subtype not handled here keeps the direction (1, 0, 0)
// and angle 0.
void OrdinateDim::TextDirection(const DimenClass& d, Pt3D* direction, double* degrees) {
  Pt3D dir{1, 0, 0};
  double angle = 0;
  const int placement = d.Style.TextPlacement;
  if (placement == kOrdinateDimPlaceHorizontal) {
    dir = d.Style.XAxis;
  } else if (placement >= kOrdinateDimPlaceBreakIn && placement <= kOrdinateDimPlaceUnder) {
    if (d.Header.SubType == kHorizontal) dir = d.Style.YAxis, angle = 90;
    else if (d.Header.SubType == kVertical) dir = d.Style.XAxis;
  }
  if (direction) *direction = DimUnit(dir);
  if (degrees) *degrees = angle;
}

void OrdinateDim::Layout(DimenClass& d) {
  if (!d.HasPoints() || d.NumDefPts < 3) return;
  Pt3D dir;
  double angle = 0;
  TextDirection(d, &dir, &angle);
  // The sign tells whether the leader runs with or against the text direction, which decides the
  // end that break-in text is attached by.
  const double t = Pt3DDot(d.Pts[2] - d.Pts[1], dir);
  OrdinateDimPlaceFraction(d);
  PlaceTexts(d, angle, t);
  if (OrdinateDimHasItem(d, kSlotValue)) {
    OrdinateDimPlaceTolerances(d);
    OrdinateDimPlaceSuffix(d);
    OrdinateDimPlacePrefix(d);
  }
  // This comes last because tolerances, suffix and prefix still change the block that has to clear
  // the leader.
  if (d.Style.TextPlacement == kOrdinateDimPlaceOver || d.Style.TextPlacement == kOrdinateDimPlaceUnder) PlaceOverUnder(d, dir);
}

int OrdinateDim::Regenerate(DimenClass& d) {
  d.BuildValueText();
  Pt3D dir;
  double angle = 0;
  TextDirection(d, &dir, &angle);
  SetDimTextAngle(d, angle);
  d.RefreshTextItems();
  for (int i = 0; i < kSlots; ++i)
    if (TextClass* item = d.GetItem(i)) item->Regenerate();
  Layout(d);
  BuildDisplayPoints(d);
  return 1;
}

// With an X leader from (0, 0) to (20, 5) and a gap of 1, the quarter run is 5 and the points are
// (1, 0), (6, 0), (14, 5) and (19, 5). The slanted middle piece is the jog.
void OrdinateDim::BuildDisplayPoints(DimenClass& d) {
  if (!d.HasPoints() || d.NumDefPts < 3) {
    d.AssignDisplayPoints(nullptr, kDispPolyline, 0);
    return;
  }
  const Pt3D a = LeaderAxis(d), p1 = d.Pts[1], p2 = d.Pts[2];
  const double g = d.Style.ExtensionGap, t = Pt3DDot(p2 - p1, a);
  const double quarter = 0.25 * std::abs(t);
  const double s = t > 0 ? 1.0 : -1.0;
  Pt3D points[kDisplayPoints];
  points[0] = p1 + (s * g) * a;
  points[3] = p2 - (s * g) * a;
  points[1] = points[0] + (s * quarter) * a;
  points[2] = points[3] - (s * quarter) * a;
  Pt3D b[5];
  // For text over or under, the last point moves to the far end of the text so the line runs along
  // all of it. The jog was fixed from the earlier end point and stays put.
  if ((d.Style.TextPlacement == kOrdinateDimPlaceOver || d.Style.TextPlacement == kOrdinateDimPlaceUnder) && d.TextBox(0, b))
    points[3] = DimFoot(t > 0 ? b[3] : b[0], p2, p2 + a);
  d.AssignDisplayPoints(points, kDispPolyline, kDisplayPoints);
}

void OrdinateDim::Explode(const DimenClass& d, std::vector<EntData*>& list) {
  // The display points are built on demand, which writes to the dimension despite the const
  // reference. If there are still too few, nothing is added to the list.
  if (!d.DispPts || d.NumDispPts < kDisplayPoints) BuildDisplayPoints(const_cast<DimenClass&>(d));
  if (!d.DispPts || d.NumDispPts < kDisplayPoints) return;
  for (int i = 0; i + 1 < kDisplayPoints; ++i)
    if (EntData* line = MakeDimLine(d, Pt3D(&d.DispPts[i]), Pt3D(&d.DispPts[i + 1]), false)) list.push_back(line);
}

void OrdinateDim::Transform(XformRequest request) {
  // Without points or references there is nothing to move singly, so the request is treated as one
  // for the whole dimension.
  if (!HasPoints() || NumDefPts <= 0 || NumPointRefs <= 0) {
    if (request.mode == kXformReferencedPoints) request.mode = kXformAllPoints;
  }
  if (request.mode == kXformReferencedPoints) {
    // The translation sits in the fourth row of the matrix; in this mode the rest of the matrix is
    // not applied.
    const Pt3D shift{request.xform.m[3][0], request.xform.m[3][1], request.xform.m[3][2]};
    for (int i = 0; i < NumPointRefs; ++i) {
      const int index = PointRefs[i].index;
      if (index >= 0 && index < NumDefPts) Pts[index] = Pts[index] + shift;
    }
  } else {
    if (HasPoints() && NumDefPts > 0) Xform3D::TransformPoints(NumDefPts, Pts, request.xform);
    TurnPlane(request.xform);
    TransformTexts(request);
    if (request.xform.GetType() == XformType::kScale) {
      const Pt3D row{request.xform.m[0][0], request.xform.m[0][1], request.xform.m[0][2]};
      // When the matrix reports no positive scale, the length of its first row stands in: a row
      // (0, 2, 0) gives 2.
      ScaleDimension(request.xform.GetScale() > 0 ? request.xform.GetScale() : row.Length(), false, true);
    }
  }
  DimenClass::Regenerate();
}

// Returns null when allocation fails. Points, style and header must be in place before Transform,
// which works on them and regenerates the copy. The mode is set to all points so that the whole
// copy moves.
EntData* OrdinateDim::Copy(const Xform3D& xform) const {
  auto* copy = new (std::nothrow) OrdinateDim;
  if (!copy) return nullptr;
  if (HasPoints() && NumDefPts > 0) copy->AssignPoints(Pts, NumDefPts);
  copy->SetStyle(Style, this);
  EntHeader::InitForCopy(&Header, &copy->Header);
  copy->Header.Selected = 0;
  XformRequest request;
  request.mode = kXformAllPoints;
  request.xform = xform;
  copy->Transform(request);
  return copy;
}

const DimTypeOps& OrdinateDim::Ops() {
  static const DimTypeOps ops = [] {
    DimTypeOps o;
    o.regenerate = [](DimenClass& d) { return Regenerate(d); };
    o.buildDisplayPoints = [](DimenClass& d, int) { BuildDisplayPoints(d); };
    o.explode = [](const DimenClass& d, std::vector<EntData*>& list) { Explode(d, list); };
    // The measure follows the base and pins a base's point on its origin:
    // a dimension is never a constant object, its value only read through it.
    o.measure = [](const DimenClass& d) { return Measure(const_cast<DimenClass&>(d)); };
    return o;
  }();
  return ops;
}
