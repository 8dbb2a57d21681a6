// DIMENSION records of 2D parts: linear, aligned, angular, radius,
// diameter and ordinate dimensions with the values of their style record
// and of the style overrides the drawing keeps with each dimension.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "dimensions/AngularDimen.h"
#include "dimensions/DimCreation.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/HVPDim.h"
#include "dimensions/OrdinateDim.h"
#include "dimensions/RadialDimen.h"
#include "files/DxfAngularLines.h"
#include "files/DxfCurveDumpers.h"
#include "files/DxfDimensionDumpers.h"
#include "files/Part2dConvert.h"
#include "files/Part2dTexts.h"
#include "files/dxf/DxfGroups.h"
#include "files/dxf/OdDbDatabase.h"
#include "math/Pt3DGeometry.h"

namespace Part2d {

namespace {

// Above this many overrides the rest of a dimension's list is dropped.
constexpr std::size_t kMaxOverrides = 512;
// The "#" is where the measured value goes. This is the whole text of a diameter dimension whose
// record has no override text or only "<>".
constexpr const char* kDiameterText = "\xC3\x98 #";

Pt3D Part2dDimensionsP(const OdGePoint3d& p) { return {p.x, p.y, p.z}; }

// Looks for the named style, then the one the header's $DIMSTYLE names, then takes the first in
// the table. Null comes back only when the DIMSTYLE table is missing or empty, so callers must
// carry their own defaults. The pointer refers to an object the database holds and must not be
// deleted or kept beyond it.
const OdDbObject* FindDimStyle(const OdDbDatabase& database, const std::string& name) {
  const auto found = database.otherTables().find("DIMSTYLE");
  if (found == database.otherTables().end() || found->second.empty()) return nullptr;
  const auto& styles = found->second;
  for (const auto& style : styles)
    if (DxfNamesEqual(style->getName(), name)) return style.get();
  // A dimension of a style the drawing lacks takes the drawing's own style,
  // else its first.
  const std::string current = database.headerText("$DIMSTYLE");
  for (const auto& style : styles)
    if (DxfNamesEqual(style->getName(), current)) return style.get();
  return styles.front().get();
}

// One style override: code is the style's group code, and the value's own pair code decides which
// member is filled. A 1000 fills text, a 1040 fills real, and a 1070 fills both integer and real,
// so a real setting written as an integer can still be read from real.
struct Override {
  int code = 0;
  long long integer = 0;
  double real = 0.0;
  std::string text;
};

// The DSTYLE list of the entity's extended data: a code (1070), then its
// value (1000, 1040 or 1070).
std::vector<Override> ReadOverrides(const OdDbEntity& record) {
  // Reads the pairs as a two-state machine, first a 1070 naming the setting, then its value. For
  // example 1070=140, 1040=0.25 gives code 140 with real 0.25, and 1070=271, 1070=3 gives code 271
  // with integer 3 and real 3.0.
  std::vector<Override> list;
  bool open = false, haveCode = false;
  Override pending;
  for (const DxfPair& pair : record.values()) {
    // Extended data uses group codes from 1000 up; the entity's ordinary groups lie below and must
    // not be taken for overrides.
    if (pair.code < 1000) continue;
    const std::string value(DxfTrim(pair.value));
    if (pair.code == 1000 && value == "DSTYLE") {
      // A second DSTYLE starts afresh, so the last list in the record is the one returned.
      list.clear();
      open = true;
      haveCode = false;
      continue;
    }
    // The limit is tested after the DSTYLE check, so a later list is still read even when an
    // earlier one was full.
    if (!open || list.size() >= kMaxOverrides) continue;
    if (!haveCode) {
      if (pair.code == 1070) {
        pending = {};
        pending.code = std::atoi(value.c_str());
        haveCode = true;
      }
      // Until a setting has been named, other pairs, such as the 1002 braces around the list, are
      // passed over.
      continue;
    }
    if (pair.code == 1000) pending.text = value;
    else if (pair.code == 1040) {
      // In the C form under every locale.
      if (!DxfParseReal(value, pending.real)) pending.real = 0.0;
    }
    else if (pair.code == 1070) pending.integer = std::atoll(value.c_str());
    else continue;
    if (pair.code != 1000) pending.real = pair.code == 1070 ? static_cast<double>(pending.integer) : pending.real;
    // Callers multiply these values into sizes, so an infinity or NaN is stored as 0.
    if (!std::isfinite(pending.real)) pending.real = 0.0;
    list.push_back(pending);
    haveCode = false;
  }
  return list;
}

short ArrowTypeOfBlock(const std::string& name) {
  struct Arrow {
    const char* name;
    short type;
  };
  static const Arrow kArrows[] = {{"_NONE", 4},      {"_CLOSEDFILLED", 2}, {"_DATUMFILLED", 2}, {"_CLOSED", 3},
                                  {"_CLOSEDBLANK", 3}, {"_OPEN", 3},       {"_OPEN90", 3},      {"_OPEN30", 3},
                                  {"_DATUMBLANK", 3}, {"_INTEGRAL", 5},    {"_OBLIQUE", 6},     {"_ARCHTICK", 6},
                                  {"_DOT", 7},        {"_DOTSMALL", 7},    {"_BOXFILLED", 7},   {"_ORIGIN", 8},
                                  {"_DOTBLANK", 8},   {"_BOXBLANK", 8}};
  // A block name that is not in the table, such as a user's own arrow block, gives type 1.
  for (const Arrow& a : kArrows)
    if (DxfNamesEqual(name, a.name)) return a.type;
  return 1;
}

// Angular dimensions keep these decimal places of the style's.
std::int16_t Part2dDimensionsAngularPlaces(std::int16_t places) {
  // The caller clamps places to 0 to 8 beforehand, so the default branch stands for 3 to 8, all of
  // which become 5.
  switch (places) {
    case 0: return 0;
    case 1: return 3;
    case 2: return 4;
    default: return 5;
  }
}

void SetArrow(DimenClass& d, double length) {
  // Length and height are set together to keep the height at twice the length: 0.18 gives 0.36.
  // Change arrow sizes through here, not one member alone.
  d.Style.ArrowLength = length;
  d.Style.ArrowHeight = 2 * length;
}

}  // namespace

double DimensionTextHeight(const OdDbDatabase& database, const OdDbEntity& record) {
  const OdDbObject* style = FindDimStyle(database, record.text(3));
  const double scale = style ? style->real(40, 1.0) : database.headerReal("$DIMSCALE", 1.0);
  // The header is consulted only when no style was found at all. A scale of 0 counts as 1. With
  // DIMTXT 0.18 and DIMSCALE 2 the height here is 0.36.
  double height = (style ? style->real(140, 0.0) : database.headerReal("$DIMTXT", 0.0)) * (scale != 0 ? scale : 1.0);
  double overrideScale = 1.0;
  for (const Override& o : ReadOverrides(record)) {
    // An overriding height replaces the already scaled one, so the style's scale no longer affects
    // it. Only an overriding scale still does, and it is applied after the loop because the two
    // codes may come in either order. Overrides of 0.25 and scale 3 give 0.75.
    if (o.code == 140) height = o.real;
    if (o.code == 40) overrideScale = o.real;
  }
  if (overrideScale != 0 && std::isfinite(overrideScale)) height *= overrideScale;
  // Negative and non-finite heights are reported as 0, the same as no height given.
  return std::isfinite(height) && height > 0 ? height : 0.0;
}

// Works in two passes: the style's values, or the fallbacks given here when style is null, and
// then the record's overrides on top in list order, so the later of two equal codes wins. The
// points must already be assigned, because the end of the method may regenerate and measure the
// dimension.
void ApplyDimensionStyle(DimenClass& d, const OdDbObject* style, const OdDbEntity& record) {
  auto value = [&](int code, double fallback) { return style ? style->real(code, fallback) : fallback; };
  auto flag = [&](int code, long long fallback) { return style ? style->integer(code, fallback) : fallback; };
  d.Style.ToleranceType = 1;
  d.Style.TextPlacement = flag(77, 0) != 0 ? 3 : 2;
  const short zeros = static_cast<short>(flag(284, 0));
  d.SetLeadingZeroFlag(zeros);
  d.SetTrailingZerosFlag(zeros);
  // The clamp is done on the wide integer before narrowing, so a huge value in the drawing ends at
  // 8 instead of wrapping round.
  d.Style.DecimalPlaces = static_cast<std::int16_t>(std::clamp<long long>(flag(271, 4), 0, 8));
  d.Style.ToleranceDecimalPlaces = static_cast<std::int16_t>(std::clamp<long long>(flag(272, 4), 0, 8));
  d.SetWitnessStart(value(42, 0.0625), true);
  SetArrow(d, value(41, 0.18));
  d.Style.ArrowType = 2;
  d.SetWitnessEnd(value(44, 0.18), true);
  // Codes 75 and 76 suppress an extension line when set, while the dimension's own members are 1
  // when the line is shown, hence the inversion.
  d.Style.WitnessStart = flag(75, 0) == 0 ? 1 : 0;
  d.Style.WitnessEnd = flag(76, 0) == 0 ? 1 : 0;
  const double plus = value(47, 0.0), minus = value(48, 0.0);
  // Both tolerances are stored even when tolerances are off; ToleranceType alone records whether
  // they are in use.
  d.SetPlusTolerance(plus);
  d.SetMinusTolerance(minus);
  d.SetToleranceTextScale(value(146, 1.0));
  const double scale = value(40, 1.0);
  d.SetTextHeight(value(140, 0.18) * (scale != 0 ? scale : 1.0), true);
  // With code 71 off the type stays 1. Otherwise a negative 147 takes precedence and gives 7, then
  // a positive minus tolerance gives 13, and anything else gives 2. A style without 147 reads 0.09
  // and so never gives 7.
  if (flag(71, 0) != 0) d.Style.ToleranceType = value(147, 0.09) < 0 ? 7 : minus > 0 ? 13 : 2;

  double overrideScale = 1.0, lengthFactor = 1.0;
  for (const Override& o : ReadOverrides(record)) {
    switch (o.code) {
      // Only remembered here, since the sizes it multiplies may be overridden further down the
      // list.
      case 40: overrideScale = o.real; break;
      case 41: SetArrow(d, o.real); break;
      case 42: d.SetWitnessStart(o.real, true); break;
      case 44: d.SetWitnessEnd(o.real, true); break;
      case 47: d.SetPlusTolerance(o.real); break;
      case 48:
        // Codes 48, 71 and 147 can all write ToleranceType, so the result depends on their order:
        // 48 followed by 71=0 ends at 1.
        d.Style.ToleranceType = 3;
        d.SetMinusTolerance(o.real);
        break;
      // Tolerances off turn them off.
      case 71: d.Style.ToleranceType = o.integer != 0 ? 2 : 1; break;
      case 75: d.Style.WitnessStart = o.integer == 0 ? 1 : 0; break;
      case 76: d.Style.WitnessEnd = o.integer == 0 ? 1 : 0; break;
      case 140: d.SetTextHeight(o.real, true); break;
      case 144: lengthFactor = std::fabs(o.real); break;
      case 146: d.SetToleranceTextScale(o.real); break;
      case 147:
        if (o.real < 0) d.Style.ToleranceType = 7;
        break;
      // DIMUNIT (270) names a unit format, not decimal places.
      case 271: d.Style.DecimalPlaces = static_cast<std::int16_t>(std::clamp<long long>(o.integer, 0, 8)); break;
      case 272:
        d.Style.ToleranceDecimalPlaces = static_cast<std::int16_t>(std::clamp<long long>(o.integer, 0, 8));
        break;
      case 284:
        d.SetLeadingZeroFlag(static_cast<short>(o.integer));
        d.SetTrailingZerosFlag(static_cast<short>(o.integer));
        break;
      case 6:
      // The arrow block's name arrives as the text of a 1000 pair and replaces the type 2 set in
      // the first pass. Both codes write the same member, so the later one stands.
      case 7: d.Style.ArrowType = ArrowTypeOfBlock(o.text); break;
      default: break;
    }
  }
  if (overrideScale != 1.0 && std::isfinite(overrideScale)) {
    // These products build on what the passes above left behind. A style with height 0.18 and
    // scale 2 has set 0.36, and an overriding scale of 3 makes it 1.08. SetArrow derives the
    // arrow's height again from the scaled length.
    SetArrow(d, d.Style.ArrowLength * overrideScale);
    d.SetTextHeight(d.Style.FontHeight * overrideScale, true);
    d.SetWitnessStart(d.Style.ExtensionGap * overrideScale, true);
  }
  if (lengthFactor != 1.0 && std::isfinite(lengthFactor) && lengthFactor > 0) {
    d.Regenerate();
    d.SetText(d.FormatDimLength(d.GetMeasuredValue() * lengthFactor).c_str());
  }
}

// The override text around the value ("<>" stands for it); a text without
// one is put before the value.
std::string DimensionText(std::string text, const char* fallback) {
  // Only an empty text yields the fallback. "2X <> TYP" becomes "2X # TYP", and "NOTE" becomes
  // "NOTE#".
  if (text.empty()) return fallback;
  const std::size_t open = text.find('<');
  std::string suffix;
  if (open != std::string::npos) {
    const std::size_t from = open + 1 < text.size() && text[open + 1] == '>' ? open + 2 : open + 1;
    // The suffix has to be copied out before the resize below cuts the text at the "<".
    suffix.assign(text, std::min(from, text.size()), std::string::npos);
    text.resize(open);
  }
  FilterTextCodes(text);
  FilterTextCodes(suffix);
  // The placeholder is added after filtering, so the filter works on the user's text alone and
  // cannot touch the "#".
  text.append(1, '#');
  text.append(suffix);
  // Cutting from the end sacrifices the suffix first, and the value's "#" only if the prefix fills
  // the limit by itself.
  if (text.size() > DimenClass::kItemMost) text.resize(DimenClass::kItemMost);
  return text;
}

// The type selects the class, the points and the default text; the steps after the switch are
// common to all types. Unknown types, angular records without a usable normal or vertex, and
// failed creation return early and add nothing to the import list.
void ConvertDimension(Part2dReadState& state, const OdDbEntity& record) {
  const OdDbObject* style = FindDimStyle(*state.database, record.text(3));
  const long long type = record.integer(70);
  const std::string override = record.text(1);
  DimenClass* d = nullptr;
  std::vector<Pt3D> points;
  const char* text = gDimDefaultTexts.Linear.c_str();
  // The low three bits hold the kind and higher bits are flags: 160 is kind 0, and 70 is kind 6
  // with flag 64.
  switch (type & 7) {
    case 0:
    case 1: {
      // Aligned dimensions are oblique. A rotated one is horizontal only at angle 0; any other
      // angle uses the vertical subtype, and the plane set below carries the angle.
      const std::uint8_t subtype = (type & 7) == 1 ? HVPDim::kSubtypeOblique
                                   : record.real(50) == 0 ? HVPDim::kSubtypeHorizontal
                                                          : HVPDim::kSubtypeVertical;
      d = SetUpNewDimension(new (std::nothrow) HVPDim(DefaultDimStyle), subtype);
      if (d && (type & 7) == 0) {
        const Pt3D n = record.find(210) ? Part2dDimensionsP(record.point(210)) : Pt3D(0, 0, 1);
        // Code 210 is optional and defaults to the Z axis. A zero normal gives no plane, so the
        // dimension then keeps the one it was set up with.
        if (Pt3DDot(n, n) > 0) SetRotatedDimensionPlane(*d, n, record.real(50));
      }
      Pt3D third = Part2dDimensionsP(record.point(11));
      // A text point at the origin is taken as not given, and a place is computed on the dimension
      // line instead. With an override text the point is used as it stands.
      if (std::fabs(third.x) < 1e-6 && std::fabs(third.y) < 1e-6 && std::fabs(third.z) < 1e-6 && override.empty()) {
        // The foot of 10 on the line through 13 along 14 - 10, halfway.
        const Pt3D a = Part2dDimensionsP(record.point(13)), b = Part2dDimensionsP(record.point(14)),
                   c = Part2dDimensionsP(record.point(10));
        const Pt3D dir(b.x - c.x, b.y - c.y, b.z - c.z);
        const double len2 = dir.x * dir.x + dir.y * dir.y + dir.z * dir.z;
        // With 13 at (0,0), 14 at (4,0) and 10 at (4,2), dir is (0,-2) and t is -1, so q is (0,2)
        // and the text point (2,2). When 14 and 10 coincide there is no direction; t is 0 and q is
        // point 13 itself.
        const double t = len2 > 0 ? ((c.x - a.x) * dir.x + (c.y - a.y) * dir.y + (c.z - a.z) * dir.z) / len2 : 0;
        const Pt3D q(a.x + t * dir.x, a.y + t * dir.y, a.z + t * dir.z);
        third = Pt3D((c.x + q.x) / 2, (c.y + q.y) / 2, (c.z + q.z) / 2);
      }
      points = {Part2dDimensionsP(record.point(13)), Part2dDimensionsP(record.point(14)), third};
      break;
    }
    case 3:
    case 4: {
      const bool radius = (type & 7) == 4;
      d = SetUpNewDimension(new (std::nothrow) RadialDimen(DefaultDimStyle),
                            radius ? RadialDimen::kRadialIn : RadialDimen::kDiameterIn);
      const Pt3D c = Part2dDimensionsP(record.point(10)), far = Part2dDimensionsP(record.point(15));
      // In a radius record point 10 is the centre. In a diameter record 10 and 15 are opposite
      // ends, so the centre is their midpoint: (0,0) and (6,0) give (3,0).
      const Pt3D first = radius ? c : Pt3D((c.x + far.x) / 2, (c.y + far.y) / 2, (c.z + far.z) / 2);
      points = {first, far, Part2dDimensionsP(record.point(11))};
      text = radius ? gDimDefaultTexts.Radius.c_str() : kDiameterText;
      break;
    }
    case 6:
      // Flag 64 tells the two ordinate directions apart: type 70 gives subtype 96, type 6 gives
      // 97.
      d = SetUpNewDimension(new (std::nothrow) OrdinateDim(DefaultDimStyle), (type & 64) ? 96 : 97);
      points = {Part2dDimensionsP(record.point(10)), Part2dDimensionsP(record.point(13)),
                Part2dDimensionsP(record.point(14))};
      text = gDimDefaultTexts.Ordinate.c_str();
      break;
    case 2:
    case 5: {
      // Two lines (13-14 and 15-10), or three points about the vertex 15.
      const bool twoLines = (type & 7) == 2;
      // Both forms fill six slots, two per line and the text point twice. The three-point form is
      // written as two lines that each start at the vertex, with their far ends in slots 1 and 3.
      points = twoLines ? std::vector<Pt3D>{Part2dDimensionsP(record.point(13)), Part2dDimensionsP(record.point(14)),
                                            Part2dDimensionsP(record.point(15)), Part2dDimensionsP(record.point(10)),
                                            Part2dDimensionsP(record.point(11)), Part2dDimensionsP(record.point(11))}
                        : std::vector<Pt3D>{Part2dDimensionsP(record.point(15)), Part2dDimensionsP(record.point(14)),
                                            Part2dDimensionsP(record.point(15)), Part2dDimensionsP(record.point(13)),
                                            Part2dDimensionsP(record.point(11)), Part2dDimensionsP(record.point(11))};
      const Pt3D n = record.find(210) ? Part2dDimensionsP(record.point(210)) : Pt3D(0, 0, 1);
      // Written as a negated comparison so that a NaN normal is refused along with a zero one. The
      // returns in this case come before the dimension is allocated, so nothing has to be freed.
      if (!(Pt3DDot(n, n) > 0)) return;
      if (twoLines) {
        Pt3D v;
        if (!AngularDimen::Vertex(points.data(), &v)) return;
        OrderAngularLines(points.data(), v, Part2dDimensionsP(record.point(16)), n);
      } else if (Pt3DAngleDegrees(points[1], points[0], points[3], n) > 180) {
        // Swapping the far ends measures the other way round, so an angle of 270 degrees becomes
        // 90.
        std::swap(points[1], points[3]);
      }
      d = SetUpNewDimension(new (std::nothrow) AngularDimen(DefaultDimStyle), AngularDimen::kSubtype);
      if (d && twoLines) d->SetTextPlane(ObjectToWorld(n, Pt3D(1, 0, 0)), ObjectToWorld(n, Pt3D(0, 1, 0)));
      text = gDimDefaultTexts.Angular.c_str();
      break;
    }
    default: return;
  }
  if (!d) return;
  // Points go in before the style, which may need to measure the dimension.
  d->AssignPoints(points.data(), static_cast<int>(points.size()));
  ApplyDimensionStyle(*d, style, record);
  if ((type & 7) == 2) d->Style.DecimalPlaces = Part2dDimensionsAngularPlaces(d->Style.DecimalPlaces);
  // A bare "<>" means the value alone, so it gets the same default text as no override, sign
  // included.
  if (override.empty() || override == "<>") d->SetText(text);
  else {
    // The radius and diameter signs stay in front of the user's text.
    const std::string sign = (type & 7) == 4 ? "R " : (type & 7) == 3 ? kDiameterPrefix : "";
    // For a radius, "<> TYP" becomes "# TYP" and then "R # TYP".
    d->SetText((sign + DimensionText(override, text)).c_str());
  }
  d->SetUnit(-1);
  d->Regenerate();
  --state.statistics.counts[kDimensions];
  FinishEntity(state, record, d, false, true);
  // FinishEntity can change the unit and the extrusion after the first regeneration, so the
  // geometry is built again from the final state.
  d->Regenerate();
}

}  // namespace Part2d
