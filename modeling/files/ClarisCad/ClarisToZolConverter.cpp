#include "files/ClarisCad/ClarisToZolConverter.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <string>

#include "base/TextEncoding.h"
#include "base/msglog.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/PointClass.h"
#include "drafting/EntApiSymbols.h"
#include "drafting/TextClass.h"
#include "files/ClarisCad/MacRomanText.h"

namespace {

constexpr const char* kClarisToZolConverterSource = "modeling/files/ClarisCad/ClarisToZolConverter";
constexpr double kSameRadius = 0.0001;
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr std::uint8_t kDisplayLevel = 2;
constexpr std::size_t kTextBuffer = 4096;
constexpr std::int16_t kPolygonColour = 6;
const double kNormal[3] = {0, 0, 1};

Pt3D ToPt(const ClarisCad::FloatPt& p) { return {p.x, p.y, 0}; }

// The text cut to what a buffer of 4096 bytes holds, on a whole character.
std::string TextOf(const ClarisCad::EntText& text) {
  std::string utf8 = ClarisCad::MacRomanToUtf8(text.text);
  utf8.resize(Utf8CutLength(utf8, kTextBuffer - 1));
  return utf8;
}

EntData* ConvertLine(const ClarisCad::EntLine& line) {
  LineClass* made = LineClass::ConstructFromTwoPoints(ToPt(line.start), ToPt(line.end));
  if (!made) return nullptr;
  if (line.arrowAtStart) made->Header.Pen.SetFlag2(true);
  if (line.arrowAtEnd) made->Header.Pen.SetFlag3(true);
  return made;
}

// Radii that are not above 0 make no ellipse; the longer one is the major
// axis, so that the ratio stays at most 1.
struct EllipseAxes {
  Pt3D direction;
  double major = 0, ratio = 0;
  // Degrees that parametric angles shift when the major axis is vertical.
  double angleShift = 0;
};
bool AxesOf(float horizontal, float vertical, EllipseAxes& axes) {
  if (!(horizontal > 0) || !(vertical > 0)) return false;
  if (vertical > horizontal)
    axes = {{0, 1, 0}, vertical, horizontal / static_cast<double>(vertical), -90};
  else
    axes = {{1, 0, 0}, horizontal, vertical / static_cast<double>(horizontal), 0};
  return true;
}

EntData* ConvertOval(const ClarisCad::EntOval& oval) {
  if (std::fabs(oval.horizontalRadius - oval.verticalRadius) >= kSameRadius) {
    EllipseAxes axes;
    if (!AxesOf(oval.horizontalRadius, oval.verticalRadius, axes)) return nullptr;
    return new EllipseClass(ToPt(oval.centre), axes.direction, Pt3D(0, 0, 1), axes.major, axes.ratio, 0, 360,
                            static_cast<char>(kDisplayLevel));
  }
  if (!(oval.horizontalRadius > 0)) return nullptr;
  return CircleClass::ConstructCenterRadiusXY(ToPt(oval.centre), oval.horizontalRadius);
}

// The arc's angles in radians, counter-clockwise from the first to the
// second, the second above the first (an end angle that wrapped past 360
// would otherwise run the long way round); false for an arc of no sweep.
bool SweptAngles(const ClarisCad::EntArc& arc, double shift, double& from, double& to) {
  double start = arc.startAngle + shift, sweep = std::fabs(arc.sweep);
  if (arc.sweep < 0) start += arc.sweep;
  if (!(sweep > 1e-9)) return false;
  from = start * kRadiansPerDegree;
  to = (start + std::min(sweep, 360.0)) * kRadiansPerDegree;
  return true;
}

EntData* ConvertArc(const ClarisCad::EntArc& arc) {
  EntData* made = nullptr;
  const Pt3D centre = ToPt(arc.centre);
  double from = 0, to = 0;
  if (std::fabs(arc.horizontalRadius - arc.verticalRadius) >= kSameRadius) {
    EllipseAxes axes;
    if (!AxesOf(arc.horizontalRadius, arc.verticalRadius, axes) || !SweptAngles(arc, axes.angleShift, from, to))
      return nullptr;
    const Pt3D major(axes.direction.x * axes.major, axes.direction.y * axes.major, 0);
    MakeEllipseCurve(&made, centre, kNormal, major, axes.ratio, from, to);
    return made;
  }
  if (!(arc.horizontalRadius > 0)) return nullptr;
  if (arc.startAngle != 0 || arc.endAngle != 0) {
    if (!SweptAngles(arc, 0, from, to)) return nullptr;
    MakeArcCurve(&made, centre, kNormal, arc.horizontalRadius, from, to);
    return made;
  }
  // A corner of a rounded rectangle: from its start to its end, clockwise.
  return CircleClass::ConstructFromCenterPoint(static_cast<char>(CircleSubType::kCentreStartEndB), Pt3D(0, 0, 0),
                                               centre, ToPt(arc.start), ToPt(arc.end), Pt3D(0, 0, -1));
}

EntData* ConvertText(const ClarisCad::EntText& source) {
  EntData* made = nullptr;
  const Pt3D at(source.left, source.bottom, 0);
  if (EntApi::NewText(&at, &made) != EntApi::kDone || !made) return nullptr;
  auto* text = dynamic_cast<TextClass*>(made);
  if (!text) {
    delete made;
    return nullptr;
  }
  text->SetJustification(ClarisToZolConverter::JustificationOf(source.Justification()));
  if (source.FontSize() > 0) text->SetSize(source.FontSize() / 72.0, true);
  text->SetText(TextOf(source));
  text->SetAngle(source.angle);
  text->Header.SetSubType(TextClass::kFixed);
  return text;
}

void ApplyAttributes(const ClarisCad::EntBase& source, EntData* made) {
  const std::string layer = std::to_string(source.layerNumber);
  EntApi::SetLayerByName(made, layer.c_str(), 1);
  if (source.kind != ClarisCad::Kind::kGroup)
    EntApi::SetColor(made, ClarisToZolConverter::ColourOf(source.colourIndex));
  made->Header.Pen.SetWeight(source.penWidth);
}

EntData* ConvertGroup(const ClarisToZolConverter& converter, const ClarisCad::EntityList& members,
                      EntListClass& output) {
  EntData* group = nullptr;
  if (EntApi::NewGroup(nullptr, &group) != EntApi::kDone || !group) {
    AssertFailed("Cannot create group", kClarisToZolConverterSource, __LINE__);
    return nullptr;
  }
  for (int i = 0; i < members.Count(); ++i) {
    EntData* member = converter.ConvertEntity(*members.Get(i), output);
    if (!member) continue;
    EntApi::LinkToParent(member, group);
    output.Append(member);
  }
  return group;
}

// The lines between consecutive points, each with the shape's attributes.
EntData* ConvertPointList(const ClarisToZolConverter& converter, const ClarisCad::EntBase& shape,
                          const ClarisCad::EntityList& points, std::int16_t colourIndex, EntListClass& output) {
  if (points.Count() < 2) return nullptr;
  ClarisCad::EntityList lines;
  for (int i = 0; i + 1 < points.Count(); ++i) {
    auto line = std::make_unique<ClarisCad::EntLine>();
    line->CopyAttributes(&shape);
    line->colourIndex = colourIndex;
    line->start = static_cast<const ClarisCad::EntPoint*>(points.Get(i))->position;
    line->end = static_cast<const ClarisCad::EntPoint*>(points.Get(i + 1))->position;
    lines.Add(std::move(line));
  }
  return ConvertGroup(converter, lines, output);
}

// The edges (and corners) of a rectangle as members of one group, on the
// shape's layer so that they show and hide with it.
template <std::size_t Edges, std::size_t Corners>
EntData* ConvertShape(const ClarisToZolConverter& converter, const ClarisCad::EntBase& shape,
                      const std::array<ClarisCad::EntLine, Edges>& edges,
                      const std::array<ClarisCad::EntArc, Corners>* corners, EntListClass& output) {
  ClarisCad::EntityList members;
  for (const ClarisCad::EntLine& edge : edges) {
    auto copy = std::make_unique<ClarisCad::EntLine>(edge);
    copy->layerNumber = shape.layerNumber;
    members.Add(std::move(copy));
  }
  if (corners)
    for (const ClarisCad::EntArc& corner : *corners) {
      auto copy = std::make_unique<ClarisCad::EntArc>(corner);
      copy->layerNumber = shape.layerNumber;
      members.Add(std::move(copy));
    }
  return ConvertGroup(converter, members, output);
}

}  // namespace

RGBColor ClarisToZolConverter::ColourOf(std::int16_t colourIndex) {
  switch (colourIndex) {
    case 3: return {255, 0, 0};
    case 4: return {0, 255, 0};
    case 5: return {0, 0, 255};
    case 6: return {255, 255, 0};
    case 7: return {0, 255, 255};
    case 8: return {255, 0, 255};
    default: return {0, 0, 0};
  }
}

std::uint8_t ClarisToZolConverter::JustificationOf(std::int16_t code) {
  switch (code) {
    case -1: return 2;
    case 0: return 0;
    case 1: return 1;
    case 2: return 0;
    default:
      AssertFailed("Unknown justification found", kClarisToZolConverterSource, __LINE__);
      return 0;
  }
}

int ClarisToZolConverter::ConvertList(const ClarisCad::EntityList& source, EntListClass& output) const {
  int leftOut = 0;
  for (int i = source.Count() - 1; i >= 0; --i) {
    if (EntData* made = ConvertEntity(*source.Get(i), output))
      output.Append(made);
    else
      ++leftOut;
  }
  return leftOut;
}

EntData* ClarisToZolConverter::ConvertEntity(const ClarisCad::EntBase& entity, EntListClass& output) const {
  EntData* made = nullptr;
  try {
    switch (entity.kind) {
      case ClarisCad::Kind::kLine:
        made = ConvertLine(static_cast<const ClarisCad::EntLine&>(entity));
        break;
      case ClarisCad::Kind::kRect: {
        const auto& rect = static_cast<const ClarisCad::EntRect&>(entity);
        made = ConvertShape<4, 4>(*this, rect, rect.edges, nullptr, output);
        break;
      }
      case ClarisCad::Kind::kRoundRect: {
        const auto& round = static_cast<const ClarisCad::EntRoundRect&>(entity);
        made = ConvertShape(*this, round, round.edges, round.hasCorners ? &round.corners : nullptr, output);
        break;
      }
      case ClarisCad::Kind::kText:
        made = ConvertText(static_cast<const ClarisCad::EntText&>(entity));
        break;
      case ClarisCad::Kind::kGroup:
        made = ConvertGroup(*this, static_cast<const ClarisCad::EntGroup&>(entity).members, output);
        break;
      case ClarisCad::Kind::kOval:
        made = ConvertOval(static_cast<const ClarisCad::EntOval&>(entity));
        break;
      case ClarisCad::Kind::kPoint:
        made = PointClass::ConstructAt(ToPt(static_cast<const ClarisCad::EntPoint&>(entity).position));
        break;
      case ClarisCad::Kind::kArc:
        made = ConvertArc(static_cast<const ClarisCad::EntArc&>(entity));
        break;
      case ClarisCad::Kind::kPoly:
        made = ConvertPointList(*this, entity, static_cast<const ClarisCad::EntPoly&>(entity).points, kPolygonColour,
                                output);
        break;
      case ClarisCad::Kind::kFree:
        made = ConvertPointList(*this, entity, static_cast<const ClarisCad::EntFree&>(entity).points, 0, output);
        break;
      default:
        AssertFailed("Unknown entity type found", kClarisToZolConverterSource, __LINE__);
        return nullptr;
    }
  } catch (...) {
    AssertFailed("Unknown exception during entity converting", kClarisToZolConverterSource, __LINE__);
    return nullptr;
  }
  if (made) ApplyAttributes(entity, made);
  return made;
}
