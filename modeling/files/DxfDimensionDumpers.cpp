/*
 * Turns a drawing's dimension entity into a program dimension, choosing the class by entity kind
 * and taking the definition points by group code. convert checks the reals and the normal first; a
 * branch for the kind then sets points, plane and subtype, and a shared tail adds text, height,
 * properties and links and regenerates. Arc-length dimensions leave that path early, because
 * ArcLengthDimension does its own finishing around a temporary arc. The dimension stays in a
 * unique_ptr until release, so a refusal on the way deletes it, while the private lines of a
 * two-line angular dimension are raw pointers deleted by hand.
 */
#include "files/DxfDimensionDumpers.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <numbers>

#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CircleClass.h"
#include "dimensions/AngularDimen.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/HVPDim.h"
#include "dimensions/LengthDimen.h"
#include "dimensions/OrdinateDim.h"
#include "dimensions/RadialDimen.h"
#include "files/DxfAngularLines.h"
#include "files/DxfCurveDumpers.h"
#include "files/DxfProperties.h"
#include "files/Part2dConvert.h"
#include "files/dxf/DxfTextCodes.h"
#include "base/Log.h"
#include "math/Pt3DGeometry.h"

namespace {

// The result cannot show that a code was absent, so a caller that must know asks find first, as
// convert does for 210 and 11.
Pt3D At(const OdDbEntity& e, int code) {
  const OdGePoint3d p = e.point(code);
  return Pt3D(p.x, p.y, p.z);
}

// The negated comparison makes a NaN length count as zero too.
bool DxfDimensionDumpersIsZero(const Pt3D& v) { return !(Pt3DDot(v, v) > 0); }

// The dimension's plane from the normal, its x axis turned by degrees.
void SetPlane(DimenClass& d, const Pt3D& normal, double degrees) {
  const Pt3D x = ObjectToWorld(normal, Pt3D(1, 0, 0)), y = ObjectToWorld(normal, Pt3D(0, 1, 0));
  // At 90 degrees the new x axis is the old y and the new y axis is the old x reversed, so the
  // pair stays perpendicular and keeps its handedness.
  const double a = degrees * std::numbers::pi / 180;
  d.SetTextPlane(std::cos(a) * x + std::sin(a) * y, std::cos(a) * y - std::sin(a) * x);
}

// Angular dimensions keep these decimal places of the style's.
std::int16_t AngularPlaces(std::int16_t places) {
  // A style with 2 places gives 4; 3 or more, and negative values, give 5.
  switch (places) {
    case 0: return 0;
    case 1: return 3;
    case 2: return 4;
    default: return 5;
  }
}

// The length along the arc about the centre (15) from the first extension
// point (13) to the second (14), its line through the arc point (10). The
// arc is made for the measure alone: the dimension keeps what it drew.
EntData* ArcLengthDimension(const OdDbDimension& dimension, const Pt3D& n, const std::string& user,
                            DumperContext& context) {
  const Pt3D centre = At(dimension, 15), p1 = At(dimension, 13), p2 = At(dimension, 14), through = At(dimension, 10);
  // An extension point on the centre has no direction from it, so there is no arc to measure.
  if (!(Pt3DDistance(p1, centre) > 0) || !(Pt3DDistance(p2, centre) > 0)) return RefuseEntity(dimension, context);
  std::unique_ptr<CircleClass> arc(
      CircleClass::ConstructFromCenterPoint(CircleSubType::kCentreStartEndB, Pt3D(0, 0, 0), centre, p1, p2, n));
  std::unique_ptr<LengthDimen> d(arc ? new (std::nothrow) LengthDimen(DefaultDimStyle) : nullptr);
  if (!d) {
    Log::Error("Critical error, arc or dimension is not created (modeling/files/ExProtocolExtension)");
    return RefuseEntity(dimension, context);
  }
  Pt3D foot, tangent;
  double t0 = 0, t1 = 0, t = 0;
  arc->ClosestPoint(0, p1, &foot, &tangent, &t0);
  arc->ClosestPoint(0, p2, &foot, &tangent, &t1);
  // The arc point goes last because foot is reused below: it must hold this point's foot when the
  // offset and the side are worked out.
  arc->ClosestPoint(0, through, &foot, &tangent, &t);
  const Pt3D points[3] = {p1, p2, through};
  d->AssignPoints(points, 3);
  // Sorted, so that the first parameter is the lower one whichever extension point it came from.
  d->AttachParam1 = std::min(t0, t1);
  d->AttachParam2 = std::max(t0, t1);
  SetPlane(*d, n, 0);
  d->Style.FirstOffset = Pt3DDistance(through, foot);
  // A negative dot product means that the dimension's side points away from the arc point, so the
  // side flag is flipped.
  if (Pt3DDot(LengthDimen::SideDirection(*d, arc.get(), t, nullptr), through - foot) < 0)
    d->Style.DimFlags = static_cast<std::int16_t>(d->Style.DimFlags ^ DimFlag::kOtherSide);
  d->SetText(DimensionTextOf(user, gDimDefaultTexts.Linear).c_str());
  ApplyEntityProperties(dimension, *context.database, d.get(), &context.pens);
  // Regenerate runs while the link to the arc exists. The geometry is then frozen and the links of
  // both are cut before the temporary arc is destroyed on return; otherwise the dimension would
  // stay tied to a deleted entity.
  LINK_AddLink(arc.get(), d.get(), LINK_DIM_TEXT, 0, 1);
  const bool drawn = d->Regenerate();
  LengthDimen::FreezeGeometry(*d);
  LINK_RemoveLinks(d.get(), false, false);
  LINK_RemoveLinks(arc.get(), false, false);
  if (!drawn) return RefuseEntity(dimension, context);
  return d.release();
}

// The line is put in no list here, so the caller owns it; null means that none was made.
EntData* PrivateLine(const Pt3D& a, const Pt3D& b) {
  EntData* line = nullptr;
  if (EntApi::NewLineTwoPoints(&a, &b, &line) != EntApi::kDone) return nullptr;
  if (line) line->Regenerate();
  return line;
}

}  // namespace

void SetRotatedDimensionPlane(DimenClass& d, const Pt3D& normal, double degrees) {
  if (degrees == 0 || !std::isfinite(degrees)) {
    SetPlane(d, normal, 0);
    d.Header.SetSubType(HVPDim::kSubtypeHorizontal);
    return;
  }
  // A vertical dimension measures along its plane's y axis, a quarter turn
  // ahead of the x axis.
  const double turn = std::fmod(degrees - 90, 360.0);
  // For 30 degrees the turn is -60, which puts the y axis at 30; for 90 or 450 it is 0. A
  // remainder below 1e-12 counts as exactly 0, so rounding leaves no tiny tilt.
  SetPlane(d, normal, std::abs(turn) < 1e-12 ? 0 : turn);
  d.Header.SetSubType(HVPDim::kSubtypeVertical);
}

void PlaceLinearDimension(DimenClass& d, const Pt3D& text) {
  if (!d.Pts || d.NumDefPts < 3) return;
  // The offset is taken while the third point still lies on the dimension line, so this must come
  // before that point is moved.
  HVPDim::OffsetFromTextPoint(d);
  if (!HVPDim::LayoutLines(d)) return;
  const Pt3D a = d.DimLinePts[0], b = d.DimLinePts[1];
  // A line of zero length gives no direction to project on; the third point then stays where it
  // was.
  if (Pt3DDistance(a, b) > 0) Pt3DFootOnLine(text, a, b, &d.Pts[2]);
}

std::string DimensionTextOf(const std::string& userText, const std::string& fallback) {
  if (userText.empty()) return fallback;
  std::string s = userText;
  StripMTextCodes(s);
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Thus "2x <>" becomes "2x #", while a "<" without its partner is copied as it is.
    if (s[i] == '<' && i + 1 < s.size() && s[i + 1] == '>') {
      out.push_back('#');
      ++i;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

EntData* OdDbDimension_Dumper::convert(const OdDbEntity* entity, zolList*, DumperContext& context) const {
  const auto* dimension = OdDbSafeCast<OdDbDimension>(entity);
  const Pt3D normal = At(*dimension, 210);
  // A missing normal means the world z axis, whereas a stored zero normal is refused below.
  const Pt3D n = dimension->find(210) ? normal : Pt3D(0, 0, 1);
  if (!RealsAreSound(*dimension) || DxfDimensionDumpersIsZero(n)) return RefuseEntity(*entity, context);
  // The text point is turned from object to world coordinates; the definition points are used as
  // read.
  const Pt3D text = ObjectToWorld(n, At(*dimension, 11));
  const std::string user = dimension->text(1);
  std::unique_ptr<DimenClass> d;
  std::string fallback = gDimDefaultTexts.Linear;
  EntData *first = nullptr, *second = nullptr;
  if (entity->isKindOf(OdDbRotatedDimension::desc()) || entity->isKindOf(OdDbAlignedDimension::desc())) {
    d = std::make_unique<HVPDim>(DefaultDimStyle);
    const Pt3D points[3] = {At(*dimension, 13), At(*dimension, 14), At(*dimension, 10)};
    d->AssignPoints(points, 3);
    if (entity->isKindOf(OdDbAlignedDimension::desc())) {
      SetPlane(*d, n, 0);
      d->Header.SetSubType(HVPDim::kSubtypeOblique);
    } else {
      SetRotatedDimensionPlane(*d, n, dimension->real(50));
    }
    PlaceLinearDimension(*d, dimension->find(11) ? text : At(*dimension, 10));
  } else if (entity->isKindOf(OdDbRadialDimension::desc()) || entity->isKindOf(OdDbRadialDimensionLarge::desc())) {
    d = std::make_unique<RadialDimen>(DefaultDimStyle);
    const Pt3D points[3] = {At(*dimension, 10), At(*dimension, 15), text};
    d->AssignPoints(points, 3);
    SetPlane(*d, n, 0);
    d->Header.SetSubType(RadialDimen::kRadialIn);
    fallback = gDimDefaultTexts.Radius;
  } else if (entity->isKindOf(OdDbDiametricDimension::desc())) {
    d = std::make_unique<RadialDimen>(DefaultDimStyle);
    // Codes 15 and 10 are the two ends of the diameter, so their midpoint is the centre: (0,0,0)
    // and (10,0,0) give (5,0,0).
    const Pt3D chord = At(*dimension, 15), far = At(*dimension, 10);
    const Pt3D points[3] = {0.5 * (chord + far), chord, text};
    d->AssignPoints(points, 3);
    SetPlane(*d, n, 0);
    d->Header.SetSubType(RadialDimen::kDiameterIn);
    fallback = kDiameterPrefix + std::string("#");
  } else if (entity->isKindOf(OdDbOrdinateDimension::desc())) {
    d = std::make_unique<OrdinateDim>(DefaultDimStyle);
    const Pt3D points[3] = {At(*dimension, 10), At(*dimension, 13), At(*dimension, 14)};
    d->AssignPoints(points, 3);
    SetPlane(*d, n, 0);
    // Bit 64 of code 70 marks an x-type ordinate.
    d->Header.SetSubType((dimension->integer(70) & 64) ? OrdinateDim::kHorizontal : OrdinateDim::kVertical);
  } else if (entity->isKindOf(OdDb3PointAngularDimension::desc()) ||
             entity->isKindOf(OdDb2LineAngularDimension::desc())) {
    const bool twoLines = entity->isKindOf(OdDb2LineAngularDimension::desc());
    Pt3D p[6];
    if (twoLines) {
      p[0] = At(*dimension, 13), p[1] = At(*dimension, 14), p[2] = At(*dimension, 15), p[3] = At(*dimension, 10);
    } else {
      // Both sides start at the vertex, code 15, and end at 14 and 13.
      p[0] = At(*dimension, 15), p[1] = At(*dimension, 14), p[2] = p[0], p[3] = At(*dimension, 13);
    }
    p[4] = p[5] = text;
    Pt3D v;
    if (!AngularDimen::Vertex(p, &v)) return RefuseEntity(*entity, context);
    if (twoLines) {
      OrderAngularLines(p, v, At(*dimension, 16), n);
    } else if (Pt3DAngleDegrees(p[1], v, p[3], n) > 180) {
      // Exchanging the sides measures the other way round: 270 degrees becomes 90.
      std::swap(p[0], p[2]);
      std::swap(p[1], p[3]);
    }
    d = std::make_unique<AngularDimen>(DefaultDimStyle);
    d->AssignPoints(p, 6);
    d->Header.SetSubType(AngularDimen::kSubtype);
    SetPlane(*d, n, 0);
    fallback = gDimDefaultTexts.Angular;
    if (twoLines) {
      d->Style.DecimalPlaces = AngularPlaces(d->Style.DecimalPlaces);
      first = PrivateLine(At(*dimension, 13), At(*dimension, 14));
      second = PrivateLine(At(*dimension, 15), At(*dimension, 10));
      // Deleting null does nothing, so one failed line needs no case of its own.
      if (!first || !second) {
        delete first;
        delete second;
        return RefuseEntity(*entity, context);
      }
    }
  } else if (entity->isKindOf(OdDbArcDimension::desc())) {
    return ArcLengthDimension(*dimension, n, user, context);
  } else {
    ++context.notConverted[entity->isA()->name()];
    NoteLeftOut(*entity, "the import brings in no dimension of this kind.", context);
    return nullptr;
  }
  std::string shown = DimensionTextOf(user, fallback);
  // "25" gains the sign; text that already starts with it, with or without the blank, is left so
  // that the sign is not doubled.
  if (d->Header.SubType == RadialDimen::kDiameterIn && shown.rfind(kDiameterPrefix, 0) != 0 &&
      shown.rfind("\xC3\x98", 0) != 0)
    shown = kDiameterPrefix + shown;
  d->SetText(shown.c_str());
  if (!entity->isKindOf(OdDbOrdinateDimension::desc())) {
    // A height of 0 or less leaves the one the dimension already has.
    const double height = Part2d::DimensionTextHeight(*context.database, *dimension);
    if (height > 0) d->SetTextHeight(height, true);
  }
  ApplyEntityProperties(*entity, *context.database, d.get(), &context.pens);
  if (first && second) {
    LINK_AddLink(first, d.get(), LINK_DIMENSION, 0, 1);
    LINK_AddLink(second, d.get(), LINK_DIMENSION, 0, 1);
  }
  if (!d->Regenerate()) {
    // The links go first, while the lines they refer to still exist.
    LINK_RemoveLinks(d.get(), false, false);
    delete first;
    delete second;
    return RefuseEntity(*entity, context);
  }
  return d.release();
}
