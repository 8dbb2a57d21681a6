#include "files/tarvexread/OldCurveRecords.h"

#include <cmath>
#include <limits>

#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/LineClass.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/ImportContext.h"
#include "files/tarvexread/OldFormatStream.h"
#include "math/Pt3DGeometry.h"

namespace tarvex {
namespace {

constexpr std::int16_t kLineClass = 27;
constexpr std::int16_t kArcClass = 28;
constexpr std::int16_t kArc3ptClass = 29;
constexpr std::int16_t kArcTanClass = 30;
constexpr std::int16_t kArcCtrClass = 31;
constexpr std::int16_t kEllipseClass = 33;
constexpr std::int16_t kChainClass = 34;
constexpr double kSamePoint = 1e-6;
constexpr double kRadiansToDegrees = 57.29577951308232;
// A chain's vertex takes three packed reals of one byte at least.
constexpr std::int64_t kSmallestVertex = 3;

static_assert(sizeof(Pt3D) == 3 * sizeof(double), "vertices are read as packed triples");

bool Finite(const Pt3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The arrowhead style and size of a record that carries an arrowhead, in
// the stream's direction; the import keeps them for the records after it.
int ExchangeArrowhead(std::uint16_t arrowFlags, bool withDirection, OldFormatStream& stream) {
  ImportContext& context = CurrentImport();
  auto style = static_cast<std::int8_t>(arrowFlags & ArrowBit::kStyleMask);
  auto size = static_cast<float>(context.arrowSize);
  Pt3D direction(0, 0, 1);
  const int result = withDirection ? ExchangeFields(stream, "bf3d", &style, &size, &direction.x)
                                   : ExchangeFields(stream, "bf", &style, &size);
  if (result >= 0 && std::isfinite(size)) {
    context.arrowStyle = style;
    context.arrowSize = size;
  }
  return result;
}

int Sum(int a, int b) { return a < 0 || b < 0 ? -1 : a + b; }

// A point entity of the import at the position, with the header's
// properties; false when the position makes none.
bool MakePoint(const Pt3D& at, const GObjectHeader& header) {
  if (!IsUsablePoint(at)) return false;
  EntData* point = nullptr;
  if (EntApi::NewPoint(&at, &point) != EntApi::kDone || !point) return false;
  return ApplyGraphicAttributes(point, header);
}

bool MakeLine(const Pt3D& a, const Pt3D& b, const GObjectHeader& header, std::uint16_t arrowFlags) {
  if (!IsUsablePoint(a) || !IsUsablePoint(b)) return false;
  LineClass* line = LineClass::ConstructFromTwoPoints(a, b);
  if (!line) return false;
  SetImportArrowheads(line, arrowFlags);
  return ApplyGraphicAttributes(line, header);
}

}  // namespace

ArrowheadShape ArrowheadFor(int style, double size) {
  switch (style) {
    case 1: return {2, size / 2, size};
    case 2: return {3, size / 2, size * 1.25};
    case 3: return {4, size / 2, size};
    case 4: return {5, size / 2, size};
    case 5: return {6, size / 2, size};
    case 6: return {7, size / 2.25, size / 2.25};
    case 7: return {8, size / 2.25, size / 2.25};
    default: return {1, size / 2, size * 1.25};
  }
}

bool IsUsablePoint(const Pt3D& p) {
  return Finite(p) && std::fabs(p.x) + std::fabs(p.y) + std::fabs(p.z) < 1e9;
}

void SetImportArrowheads(EntData* entity, std::uint16_t arrowFlags) {
  if (!entity || !(arrowFlags & (ArrowBit::kStart | ArrowBit::kEnd))) return;
  const ImportContext& context = CurrentImport();
  // The size is the file's length: millimetres in a metric file, which the
  // model takes in inches as the points and texts of its entities.
  const double size = MetricFlavour ? context.arrowSize / 25.4 : context.arrowSize;
  const ArrowheadShape shape = ArrowheadFor(context.arrowStyle, size);
  Pen& pen = entity->Header.Pen;
  pen.SetArrowWidth(shape.width);
  pen.SetArrowLength(shape.length);
  if (arrowFlags & ArrowBit::kStart) {
    pen.SetValue2(shape.kind);
    pen.SetFlag2(true);
  }
  if (arrowFlags & ArrowBit::kEnd) {
    pen.SetValue3(shape.kind);
    pen.SetFlag3(true);
  }
}

// ---- line

void LineRecord::Init(std::int16_t code, LineRecord& record) {
  record = LineRecord();
  GObjectHeader::Init(static_cast<std::uint16_t>(code), record.header);
}

int LineRecord::Exchange(LineRecord& record, OldFormatStream& stream) {
  const std::uint16_t version = ClassVersion(stream, kLineClass, 3);
  int result = GObjectHeader::Exchange(record.header, stream);
  Pt3D* points[2] = {&record.start, &record.end};
  result = Sum(result, ExchangeFields(stream, "2V", points));
  if (version > 0 && record.header.Pattern() > 3)
    result = Sum(result, ExchangeFields(stream, "bb", &record.patternParams[0], &record.patternParams[1]));
  if (version > 1)
    result = Sum(result, ExchangeFields(stream, ".s.s", int{ArrowBit::kStart}, &record.arrowFlags, int{ArrowBit::kEnd},
                                        &record.arrowFlags));
  if (result >= 0 && (record.arrowFlags & (ArrowBit::kStart | ArrowBit::kEnd)))
    result = Sum(result, ExchangeArrowhead(record.arrowFlags, version > 2, stream));
  return result;
}

bool LineRecord::ToEntity(LineRecord& record) {
  const Pt3D& a = record.start;
  const Pt3D& b = record.end;
  if (!Finite(a) || !Finite(b)) return false;
  if (std::fabs(a.x - b.x) < kSamePoint && std::fabs(a.y - b.y) < kSamePoint && std::fabs(a.z - b.z) < kSamePoint)
    return MakePoint(a, record.header);
  if (record.header.color == 6 && record.header.layer == 0) {
    if (!IsUsablePoint(a) || !IsUsablePoint(b)) return false;
    EntData* line = nullptr;
    if (EntApi::NewConstructionLine(&a, &b, &line) != EntApi::kDone || !line) return false;
    return ApplyGraphicAttributes(line, record.header);
  }
  return MakeLine(a, b, record.header, record.arrowFlags);
}

// ---- arcs

int ArcMethodOf(std::int16_t code) {
  if (code == kArc3ptClass) return CircleSubType::kThreePointArcB;
  if (code == kArcTanClass) return CircleSubType::kStartTangentEnd;
  return CircleSubType::kCentreStartEndB;
}

void ArcRecord::Init(std::int16_t code, ArcRecord& record) {
  record = ArcRecord();
  GObjectHeader::Init(static_cast<std::uint16_t>(code), record.header);
}

int ArcRecord::Exchange(ArcRecord& record, OldFormatStream& stream) {
  const auto code = static_cast<std::int16_t>(record.header.code);
  if (code == kArc3ptClass || code == kArcTanClass) ClassVersion(stream, code, 3);
  if (code == kArcCtrClass) ClassVersion(stream, code, 0);
  const std::uint16_t version = ClassVersion(stream, kArcClass, 4);
  int result = GObjectHeader::Exchange(record.header, stream);
  if (result < 0) return result;
  Pt3D* points[5] = {&record.centre, &record.start, &record.end, &record.axis, &record.auxPoint};
  if (version >= 3) {
    std::int8_t full = (record.arcFlags & ArcFlag::kFullCircle) ? 1 : 0;
    result = Sum(result, ExchangeFields(stream, "5Vb", points, &full));
    if (stream.Reading())
      record.arcFlags = static_cast<std::uint16_t>(full ? record.arcFlags | ArcFlag::kFullCircle
                                                        : record.arcFlags & ~ArcFlag::kFullCircle);
    if (version >= 4) {
      result = Sum(result, ExchangeFields(stream, ".s.s", int{ArrowBit::kStart}, &record.arrowFlags,
                                          int{ArrowBit::kEnd}, &record.arrowFlags));
      if (result >= 0 && (record.arrowFlags & (ArrowBit::kStart | ArrowBit::kEnd)))
        result = Sum(result, ExchangeArrowhead(record.arrowFlags, true, stream));
    }
  } else if (version >= 1) {
    result = Sum(result, ExchangeFields(stream, version == 2 ? "5V" : "4V", points));
  } else {
    double angle = 0, signedSweep = record.sweep;
    result = Sum(result, ExchangeFields(stream, "Vddd", points, &record.radius, &angle, &signedSweep));
    if (stream.Reading()) {
      const Pt3D& c = record.centre;
      const double r = record.radius;
      record.start = Pt3D(c.x + r * std::cos(angle), c.y + r * std::sin(angle), c.z);
      record.end = Pt3D(c.x + r * std::cos(angle + signedSweep), c.y + r * std::sin(angle + signedSweep), c.z);
      DeriveAxis(record, Pt3D(0, 0, signedSweep < 0 ? -1 : 1));
      record.sweep = std::fabs(signedSweep);
    }
    return result;
  }
  record.radius = Pt3DDistance(record.centre, record.start);
  return result;
}

void ArcRecord::DeriveAxis(ArcRecord& record, const Pt3D& normal) {
  if (record.arcFlags & ArcFlag::kKeepAxis) return;
  const Pt3D radial = record.start - record.centre;
  if (normal.Length() <= 0 || radial.Length() <= 0) return;
  const Pt3D q = Pt3DCross(normal.Normalized(), radial.Normalized());
  if (!Finite(q) || Pt3DDot(q, q) <= 1e-16 || Pt3DDistance(q, record.axis) <= 1e-16) return;
  record.axis = q;
}

bool ArcRecord::ToEntity(ArcRecord& record, int method) {
  if (!std::isfinite(record.radius)) return false;
  if (std::fabs(record.radius) < kSamePoint) return MakePoint(record.centre, record.header);
  for (Pt3D* p : {&record.start, &record.centre, &record.axis})
    for (double* v : {&p->x, &p->y, &p->z})
      if (std::fabs(*v) < 1e-14) *v = 0;
  for (const Pt3D* p : {&record.start, &record.end, &record.centre, &record.auxPoint})
    if (!IsUsablePoint(*p)) return false;
  Pt3D normal = Pt3DCross(record.start - record.centre, record.axis);
  if (!Finite(normal) || std::fabs(normal.x) > 1e12 || std::fabs(normal.y) > 1e12 || std::fabs(normal.z) > 1e12)
    return false;
  // A zero normal has no plane: normalising it would make one up.
  if (normal.Length() < 1e-12) return false;
  normal = normal.Normalized();
  if (record.arcFlags & ArcFlag::kFullCircle) {
    if (method == CircleSubType::kThreePointArcB) method = CircleSubType::kThreePoint;
    if (method == CircleSubType::kCentreStartEndB) method = CircleSubType::kCentrePoint;
  }
  CircleClass* circle = CircleClass::ConstructFromCenterPoint(static_cast<char>(method), record.auxPoint, record.centre,
                                                              record.start, record.end, normal);
  if (!circle) return false;
  if (circle->GetRadius() == 0 || !std::isfinite(circle->GetRadius())) {
    delete circle;
    return false;
  }
  SetImportArrowheads(circle, record.arrowFlags);
  return ApplyGraphicAttributes(circle, record.header);
}

// ---- points

void PointRecord::Init(std::int16_t code, PointRecord& record) {
  record = PointRecord();
  GObjectHeader::Init(static_cast<std::uint16_t>(code), record.header);
}

int PointRecord::Exchange(PointRecord& record, OldFormatStream& stream) {
  Pt3D* point[1] = {&record.point};
  return Sum(GObjectHeader::Exchange(record.header, stream), ExchangeFields(stream, "V", point));
}

bool PointRecord::ToEntity(PointRecord& record) { return MakePoint(record.point, record.header); }

// ---- ellipses

void EllipseRecord::Init(std::int16_t code, EllipseRecord& record) {
  record = EllipseRecord();
  GObjectHeader::Init(static_cast<std::uint16_t>(code), record.header);
}

int EllipseRecord::Exchange(EllipseRecord& record, OldFormatStream& stream) {
  ClassVersion(stream, kEllipseClass, 1);
  int result = GObjectHeader::Exchange(record.header, stream);
  result = Sum(result, ExchangeFields(stream, "9dxxss", record.matrix.data(), &record.startAngle, &record.endAngle,
                                      &record.options[0], &record.options[1]));
  if (stream.Reading()) {
    record.startCos = std::cos(record.startAngle);
    record.startSin = std::sin(record.startAngle);
    record.endCos = std::cos(record.endAngle);
    record.endSin = std::sin(record.endAngle);
    for (std::size_t row = 0; row < 3; ++row) {
      double a = std::atan2(record.matrix[3 * row + 1], record.matrix[3 * row]);
      if (a < 0) a += M_PI;
      record.rowAngles[row] = a;
    }
  }
  return result;
}

bool EllipseRecord::ToEntity(EllipseRecord& record) {
  for (const double v : record.matrix)
    if (!std::isfinite(v)) return false;
  if (!std::isfinite(record.startAngle) || !std::isfinite(record.endAngle)) return false;
  const Pt3D a = record.Column(0), b = record.Column(1), c = record.Column(2);
  if (a.Length() <= 0 || b.Length() <= 0) return false;
  const Pt3D k1 = c - a - b, k2 = c + a - b, k3 = c + a + b;
  for (const Pt3D* p : {&k1, &k2, &k3})
    if (!IsUsablePoint(*p)) return false;
  const Pt3D normal = Pt3DCross(a, b);
  if (normal.Length() < 1e-12) return false;
  const double w = Pt3DAngleDegrees(k2, k1, k1 + b, normal.Normalized());
  const double start = record.startAngle * kRadiansToDegrees;
  const double end = record.endAngle * kRadiansToDegrees;
  const Pt3D xAxis = a.Normalized(), yAxis = b.Normalized();
  if (std::fabs(w - 90) < 0.000036 || std::fabs(w - 270) < 0.000036) {
    const bool centred = (record.options[0] & 1) != 0;
    const Pt3D& first = centred ? c : k1;
    EntData* made = nullptr;
    if (EntApi::NewEllipse(centred ? 1 : 0, &first, &k3, 0, 360, xAxis, yAxis, &made) != EntApi::kDone || !made)
      return false;
    auto* ellipse = static_cast<EllipseClass*>(made);
    ellipse->SetStartAngle(start);
    ellipse->SetEndAngle(end);
    ellipse->Regenerate();
    return ApplyGraphicAttributes(ellipse, record.header);
  }
  auto* ellipse = new (std::nothrow) EllipseClass;
  if (!ellipse) return false;
  ellipse->Header.SetSubType(EllipseSubType::kThreeCorners);
  ellipse->SetXAxis(&xAxis);
  ellipse->SetYAxis(&yAxis);
  ellipse->SetStartAngle(0);
  ellipse->SetEndAngle(360);
  const Pt3D corners[3] = {k1, k2, k3};
  ellipse->AssignPoints(corners, 3);
  ellipse->Regenerate();
  ellipse->SetStartAngle(start);
  ellipse->SetEndAngle(end == start && end <= 0 ? 360 : end);
  ellipse->Regenerate();
  return ApplyGraphicAttributes(ellipse, record.header);
}

// ---- chains

void ChainRecord::Init(std::int16_t code, ChainRecord& record) {
  record = ChainRecord();
  GObjectHeader::Init(static_cast<std::uint16_t>(code), record.header);
}

int ChainRecord::Exchange(ChainRecord& record, OldFormatStream& stream) {
  ClassVersion(stream, kChainClass, 3);
  int result = GObjectHeader::Exchange(record.header, stream);
  auto count = static_cast<std::int32_t>(record.vertices.size());
  result = Sum(result, ExchangeFields(stream, "i", &count));
  if (result < 0) return result;
  if (stream.Reading()) {
    if (count < 0 || count > BytesLeft(stream) / kSmallestVertex) return -1;
    record.vertices.assign(static_cast<std::size_t>(count), Pt3D());
  }
  if (count == 0) return result;
  return Sum(result, ExchangeFields(stream, "*d", 3 * count, &record.vertices[0].x));
}

bool ChainRecord::ToEntity(ChainRecord& record) {
  bool made = false;
  for (std::size_t i = 1; i < record.vertices.size(); ++i)
    made = MakeLine(record.vertices[i - 1], record.vertices[i], record.header, 0) || made;
  return made;
}

}  // namespace tarvex
