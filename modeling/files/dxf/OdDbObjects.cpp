#include "files/dxf/OdDbObjects.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <numbers>

#include "files/dxf/DxfGroups.h"
#include "files/dxf/DxfHatchLines.h"
#include "files/dxf/DxfHatchRecord.h"
#include "files/dxf/OdDbDatabase.h"
#include "files/dxf/OdError.h"

// Class records and class queries.
#define ODDB_DEFINE_MEMBERS(ClassName, Parent)                                                   \
  const OdRxClass* ClassName::desc() {                                                           \
    static const OdRxClass record(#ClassName, Parent::desc());                                   \
    return &record;                                                                              \
  }                                                                                              \
  const OdRxClass* ClassName::isA() const { return ClassName::desc(); }                          \
  std::unique_ptr<OdDbObject> ClassName::clone() const {                                         \
    return std::unique_ptr<OdDbObject>(new ClassName(*this));                                    \
  }

const OdRxClass* OdDbObject::desc() {
  static const OdRxClass record("OdDbObject", nullptr);
  return &record;
}
const OdRxClass* OdDbObject::isA() const { return OdDbObject::desc(); }
std::unique_ptr<OdDbObject> OdDbObject::clone() const { return std::unique_ptr<OdDbObject>(new OdDbObject(*this)); }

ODDB_DEFINE_MEMBERS(OdDbEntity, OdDbObject)
ODDB_DEFINE_MEMBERS(OdDbCurve, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbLine, OdDbCurve)
ODDB_DEFINE_MEMBERS(OdDbArc, OdDbCurve)
ODDB_DEFINE_MEMBERS(OdDbCircle, OdDbCurve)
ODDB_DEFINE_MEMBERS(OdDbEllipse, OdDbCurve)
ODDB_DEFINE_MEMBERS(OdDbSpline, OdDbCurve)
ODDB_DEFINE_MEMBERS(OdDbHelix, OdDbSpline)
ODDB_DEFINE_MEMBERS(OdDbRay, OdDbCurve)
ODDB_DEFINE_MEMBERS(OdDbXline, OdDbCurve)
ODDB_DEFINE_MEMBERS(OdDbPolyline, OdDbCurve)
ODDB_DEFINE_MEMBERS(OdDb2dPolyline, OdDbCurve)
ODDB_DEFINE_MEMBERS(OdDb3dPolyline, OdDbCurve)
ODDB_DEFINE_MEMBERS(OdDbLeader, OdDbCurve)
ODDB_DEFINE_MEMBERS(OdDbPoint, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbVertex, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbSequenceEnd, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbText, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbAttributeDefinition, OdDbText)
ODDB_DEFINE_MEMBERS(OdDbAttribute, OdDbText)
ODDB_DEFINE_MEMBERS(OdDbMText, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbArcAlignedText, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbDimension, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbRotatedDimension, OdDbDimension)
ODDB_DEFINE_MEMBERS(OdDbAlignedDimension, OdDbDimension)
ODDB_DEFINE_MEMBERS(OdDb2LineAngularDimension, OdDbDimension)
ODDB_DEFINE_MEMBERS(OdDb3PointAngularDimension, OdDbDimension)
ODDB_DEFINE_MEMBERS(OdDbArcDimension, OdDbDimension)
ODDB_DEFINE_MEMBERS(OdDbRadialDimension, OdDbDimension)
ODDB_DEFINE_MEMBERS(OdDbRadialDimensionLarge, OdDbDimension)
ODDB_DEFINE_MEMBERS(OdDbDiametricDimension, OdDbDimension)
ODDB_DEFINE_MEMBERS(OdDbOrdinateDimension, OdDbDimension)
ODDB_DEFINE_MEMBERS(OdDbBlockReference, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbMInsertBlock, OdDbBlockReference)
ODDB_DEFINE_MEMBERS(OdDbTable, OdDbBlockReference)
ODDB_DEFINE_MEMBERS(OdDbHatch, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbMline, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbFace, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbSolid, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbTrace, OdDbSolid)
ODDB_DEFINE_MEMBERS(OdDbPolyFaceMesh, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbPolygonMesh, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDb3dSolid, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbBody, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbRegion, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbProxyEntity, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbImage, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbRasterImage, OdDbImage)
ODDB_DEFINE_MEMBERS(OdDbWipeout, OdDbRasterImage)
ODDB_DEFINE_MEMBERS(OdDbShape, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbFcf, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbFrame, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbOleFrame, OdDbFrame)
ODDB_DEFINE_MEMBERS(OdDbOle2Frame, OdDbOleFrame)
ODDB_DEFINE_MEMBERS(OdDbViewport, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbSymbolTableRecord, OdDbObject)
ODDB_DEFINE_MEMBERS(OdDbLinetypeTableRecord, OdDbSymbolTableRecord)
ODDB_DEFINE_MEMBERS(OdDbLayerTableRecord, OdDbSymbolTableRecord)
ODDB_DEFINE_MEMBERS(OdDbBlockTableRecord, OdDbSymbolTableRecord)

#undef ODDB_DEFINE_MEMBERS

// --- Colours -------------------------------------------------------------------

std::uint32_t AciToRgb(int index) {
  static constexpr std::uint32_t kFirst[10] = {0xFFFFFF, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                               0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
  static constexpr std::uint32_t kGreys[6] = {0x333333, 0x5B5B5B, 0x848484, 0xADADAD, 0xD6D6D6, 0xFFFFFF};
  if (index < 1 || index > 255) return kFirst[7];
  if (index < 10) return kFirst[index];
  if (index >= 250) return kGreys[index - 250];
  // 24 hues of 15 degrees, five brightnesses, each full and half saturated.
  static constexpr double kBright[5] = {255, 165, 127, 76, 38};
  const int hue = (index - 10) / 10, shade = (index - 10) % 10;
  const double top = kBright[shade / 2];
  const double low = shade % 2 ? top * 0.5 : 0.0;
  auto component = [&](double centre) {
    const double d = std::fabs(std::fmod(hue * 15.0 - centre + 540.0, 360.0) - 180.0);
    const double v = d <= 60 ? top : d >= 120 ? low : low + (top - low) * (120 - d) / 60;
    return static_cast<std::uint32_t>(v);
  };
  return component(0) << 16 | component(120) << 8 | component(240);
}

OdCmColor OdCmColor::FromIndex(int index) {
  if (index == 0) return ByBlock();
  if (index == 256 || index < 0 || index > 256) return ByLayer();
  return OdCmColor(Method::kByAci, index, AciToRgb(index));
}

// --- Objects ---------------------------------------------------------------------

OdDbObject::OdDbObject(const OdDbObject& other) = default;

void OdDbObject::setOwnValues(const std::vector<std::pair<int, std::string>>& values) {
  std::vector<std::pair<int, std::string_view>> views;
  views.reserve(values.size());
  for (const auto& v : values) views.emplace_back(v.first, v.second);
  setOwnValues(views);
}

void OdDbObject::setOwnValues(std::span<const std::pair<int, std::string_view>> values) {
  auto store = std::make_shared<OwnStore>();
  std::size_t length = 0;
  for (const auto& v : values) length += v.second.size();
  store->text.reserve(length);
  for (const auto& v : values) store->text += v.second;
  store->pairs.reserve(values.size());
  const std::string_view text = store->text;
  std::size_t at = 0;
  for (const auto& v : values) {
    store->pairs.push_back(DxfPair{static_cast<std::int16_t>(v.first), text.substr(at, v.second.size())});
    at += v.second.size();
  }
  pairs_ = store->pairs;
  own_ = std::move(store);
}

const DxfPair* OdDbObject::find(int code, int occurrence) const {
  for (const DxfPair& p : pairs_)
    if (p.code == code && occurrence-- == 0) return &p;
  return nullptr;
}

double OdDbObject::real(int code, double fallback) const {
  const DxfPair* p = find(code);
  double v = 0.0;
  return p && DxfParseReal(p->value, v) && std::isfinite(v) ? v : fallback;
}

long long OdDbObject::integer(int code, long long fallback) const {
  const DxfPair* p = find(code);
  long long v = 0;
  return p && DxfParseInt(p->value, v) ? v : fallback;
}

std::string OdDbObject::text(int code, const char* fallback) const {
  const DxfPair* p = find(code);
  return p ? std::string(p->value) : std::string(fallback);
}

OdGePoint3d OdDbObject::point(int code, const OdGePoint3d& fallback) const {
  if (!find(code)) return fallback;
  return {real(code, fallback.x), real(code + 10, fallback.y), real(code + 20, 0.0)};
}

std::size_t OdDbObject::count(int code) const {
  return static_cast<std::size_t>(std::count_if(pairs_.begin(), pairs_.end(), [code](const DxfPair& p) {
    return p.code == code;
  }));
}

void OdDbThrowWrongClass(const OdDbObject* object, const OdRxClass* wanted) {
  throw OdError(eNotThatKindOfClass, std::string("Not that kind of class: ") +
                                         (object ? object->isA()->name() : "no object") + " is not " + wanted->name());
}

// --- Entities ----------------------------------------------------------------------

OdDbEntity::OdDbEntity(const OdDbEntity& other)
    : OdDbObject(other),
      layer_(other.layer_),
      layerId_(other.layerId_),
      layerRecord_(other.layerRecord_),
      linetype_(other.linetype_),
      color_(other.color_),
      lineWeight_(other.lineWeight_),
      linetypeScale_(other.linetypeScale_),
      visible_(other.visible_),
      paperSpace_(other.paperSpace_) {
  for (const auto& sub : other.subs_)
    subs_.push_back(std::unique_ptr<OdDbEntity>(static_cast<OdDbEntity*>(sub->clone().release())));
}

void OdDbEntity::copyCommonFrom(const OdDbEntity& other) {
  layer_ = other.layer_;
  layerId_ = other.layerId_;
  layerRecord_ = other.layerRecord_;
  linetype_ = other.linetype_;
  color_ = other.color_;
  lineWeight_ = other.lineWeight_;
  linetypeScale_ = other.linetypeScale_;
  visible_ = other.visible_;
  paperSpace_ = other.paperSpace_;
}

bool OdDbEntity::explode(const OdDbDatabase&, std::vector<std::unique_ptr<OdDbEntity>>&) const { return false; }

namespace {

// The shortest text that reads back to the same value, under every locale.
std::string Number(double v) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

std::unique_ptr<OdDbEntity> MakeLine(const OdDbEntity& from, const OdGePoint3d& a, const OdGePoint3d& b) {
  auto line = std::make_unique<OdDbLine>();
  line->setIdentity("LINE", 0, from.ownerId());
  line->copyCommonFrom(from);
  // Hatches explode into many lines: their values are written without a
  // string of their own each.
  const double coordinates[6] = {a.x, a.y, a.z, b.x, b.y, b.z};
  constexpr int kCodes[6] = {10, 20, 30, 11, 21, 31};
  char buffer[6][32];
  std::pair<int, std::string_view> values[6];
  for (int i = 0; i < 6; ++i) {
    const auto written = std::to_chars(buffer[i], buffer[i] + sizeof buffer[i], coordinates[i]);
    values[i] = {kCodes[i], std::string_view(buffer[i], static_cast<std::size_t>(written.ptr - buffer[i]))};
  }
  line->setOwnValues(values);
  return line;
}

// Reads pairs in order from a position.
class PairCursor {
 public:
  explicit PairCursor(std::span<const DxfPair> pairs) : pairs_(pairs) {}
  bool atEnd() const { return at_ >= pairs_.size(); }
  const DxfPair& peek() const { return pairs_[at_]; }
  void next() { ++at_; }
  // Moves to the next pair of the code; false at the end.
  bool seek(int code) {
    while (!atEnd() && peek().code != code) next();
    return !atEnd();
  }
  long long intValue() const {
    long long v = 0;
    return DxfParseInt(peek().value, v) ? v : 0;
  }
  double realValue() const {
    double v = 0;
    return DxfParseReal(peek().value, v) && std::isfinite(v) ? v : 0.0;
  }
  // The x and y of a point at the cursor (code c, then c + 10).
  bool point2(int code, OdGePoint3d& out) {
    if (atEnd() || peek().code != code) return false;
    out.x = realValue();
    next();
    if (!atEnd() && peek().code == code + 10) {
      out.y = realValue();
      next();
    }
    return true;
  }

 private:
  std::span<const DxfPair> pairs_;
  std::size_t at_ = 0;
};

}  // namespace

namespace {

// The arbitrary axes of a normal (threshold 1/64), for pieces that hold
// world coordinates.
struct ObjectAxes {
  OdGePoint3d x, y, z;
  explicit ObjectAxes(OdGePoint3d n) {
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (!(length > 0)) n = {0, 0, 1};
    else
      n = {n.x / length, n.y / length, n.z / length};
    z = n;
    constexpr double kLimit = 1.0 / 64;
    x = std::abs(n.x) < kLimit && std::abs(n.y) < kLimit ? OdGePoint3d{n.z, 0, -n.x} : OdGePoint3d{-n.y, n.x, 0};
    const double lx = std::sqrt(x.x * x.x + x.y * x.y + x.z * x.z);
    x = {x.x / lx, x.y / lx, x.z / lx};
    y = {z.y * x.z - z.z * x.y, z.z * x.x - z.x * x.z, z.x * x.y - z.y * x.x};
  }
  OdGePoint3d toObject(const OdGePoint3d& p) const {
    return {p.x * x.x + p.y * x.y + p.z * x.z, p.x * y.x + p.y * y.y + p.z * y.z, p.x * z.x + p.y * z.y + p.z * z.z};
  }
  OdGePoint3d toWorld(const OdGePoint3d& p) const {
    return {p.x * x.x + p.y * y.x + p.z * z.x, p.x * x.y + p.y * y.y + p.z * z.y, p.x * x.z + p.y * y.z + p.z * z.z};
  }
};

using PieceValues = std::vector<std::pair<int, std::string>>;

void AddPoint(PieceValues& v, int code, const OdGePoint3d& p) {
  v.push_back({code, Number(p.x)});
  v.push_back({code + 10, Number(p.y)});
  v.push_back({code + 20, Number(p.z)});
}

template <class T>
std::unique_ptr<OdDbEntity> MakePiece(const OdDbEntity& from, const char* name, const PieceValues& values) {
  auto piece = std::make_unique<T>();
  piece->setIdentity(name, 0, from.ownerId());
  piece->copyCommonFrom(from);
  piece->setOwnValues(values);
  return piece;
}

// The pairs of one boundary edge: up to the next edge, path or the style
// that follows the paths.
std::vector<DxfPair> EdgePairs(PairCursor& c) {
  std::vector<DxfPair> pairs;
  while (!c.atEnd() && c.peek().code != 72 && c.peek().code != 92 && c.peek().code != 75) {
    pairs.push_back(c.peek());
    c.next();
  }
  return pairs;
}

double PairReal(const DxfPair& p) {
  double v = 0;
  return DxfParseReal(p.value, v) ? v : std::nan("");
}

// Angles of clockwise arc and ellipse edges are stored mirrored: they are
// brought to the counter-clockwise form here.
void CounterClockwise(bool ccw, double& start, double& end) {
  if (ccw) return;
  const double s = start;
  start = 360 - end;
  end = 360 - s;
}

}  // namespace

namespace {

// The hatch's pattern lines over its boundary; false when there are too many.
bool PatternLines(const OdDbHatch& hatch, PairCursor& c, const HatchBoundary (&boundaries)[3],
                  std::vector<std::unique_ptr<OdDbEntity>>& pieces, DxfHatchRecord* record,
                  std::vector<OdDbHatch::PatternLine>* lines) {
  // 75 style, 76 pattern type, 52 angle, 41 scale, 77 double, 78 families;
  // each family 53 angle, 43/44 base, 45/46 offset, 79 dashes, 49 each.
  if (record) {
    for (PairCursor t = c; !t.atEnd() && t.peek().code != 78 && t.peek().code != 47 && t.peek().code != 98; t.next()) {
      switch (t.peek().code) {
        case 75: record->style = static_cast<int>(t.intValue()); break;
        case 76: record->patternType = static_cast<int>(t.intValue()); break;
        case 52: record->angle = t.realValue(); break;
        case 41: record->scale = t.realValue(); break;
        case 77: record->doubled = t.intValue() != 0; break;
        default: break;
      }
    }
  }
  if ((hatch.integer(70) & 1) != 0 || !c.seek(75)) return true;
  const long long style = c.intValue();
  if (!c.seek(78)) return true;
  const long long stated = c.intValue();
  c.next();
  std::vector<HatchPatternFamily> families;
  while (static_cast<long long>(families.size()) < stated && !c.atEnd() && c.peek().code == 53) {
    HatchPatternFamily f;
    f.angle = c.realValue();
    c.next();
    long long dashes = 0;
    for (bool more = true; more && !c.atEnd();) {
      const double r = c.realValue();
      switch (c.peek().code) {
        case 43: f.base.x = r; break;
        case 44: f.base.y = r; break;
        case 45: f.offset.x = r; break;
        case 46: f.offset.y = r; break;
        case 79: dashes = c.intValue(); break;
        case 49:
          if (static_cast<long long>(f.dashes.size()) < dashes) f.dashes.push_back(r);
          break;
        default: more = false; continue;
      }
      c.next();
    }
    families.push_back(std::move(f));
  }
  if (record) record->families = families;
  // Nested: every path; outermost: the external and outermost ones;
  // ignore: the external ones only.
  const int kinds = style == 1 ? 2 : style == 2 ? 1 : 3;
  HatchBoundary boundary;
  for (int k = 0; k < kinds; ++k) boundary.append(boundaries[k]);
  std::vector<HatchDash> dashes;
  if (!HatchPatternDashes(boundary, families, dashes)) return false;
  const double elevation = hatch.point(10).z;
  const OdGePoint3d normal = hatch.point(210, {0, 0, 1});
  const ObjectAxes axes(normal);
  if (lines) lines->reserve(lines->size() + dashes.size());
  for (const HatchDash& d : dashes) {
    const bool dot = d.a.x == d.b.x && d.a.y == d.b.y;
    const OdGePoint3d a = axes.toWorld({d.a.x, d.a.y, elevation});
    const OdDbHatch::PatternLine line{a, dot ? a : axes.toWorld({d.b.x, d.b.y, elevation}), dot};
    if (lines)
      lines->push_back(line);
    else
      pieces.push_back(hatch.patternPiece(line));
  }
  return true;
}

}  // namespace

bool OdDbHatch::explode(const OdDbDatabase&, std::vector<std::unique_ptr<OdDbEntity>>& pieces) const {
  explodeHatch(pieces);
  return true;
}

std::unique_ptr<OdDbEntity> OdDbHatch::patternPiece(const PatternLine& line) const {
  if (!line.dot) return MakeLine(*this, line.a, line.b);
  PieceValues v;
  AddPoint(v, 10, line.a);
  return MakePiece<OdDbPoint>(*this, "POINT", v);
}

bool OdDbHatch::explodeHatch(std::vector<std::unique_ptr<OdDbEntity>>& pieces, DxfHatchRecord* record,
                             std::vector<PatternLine>* patternLines) const {
  PairCursor c(values());
  const double elevation = point(10).z;
  const OdGePoint3d normal = point(210, {0, 0, 1});
  const ObjectAxes axes(normal);
  const std::size_t piecesBefore = pieces.size();
  if (record) {
    *record = DxfHatchRecord{};
    record->solid = (integer(70) & 1) != 0;
    record->pattern = text(2);
    record->elevation = elevation;
    record->normal = axes.z;
  }
  // A path's pieces and, for the fill, its loop.
  auto endPath = [&](long long type, std::size_t before, const HatchBoundary& own) {
    if (!record) return;
    record->paths.push_back({static_cast<int>(type), pieces.size() - before});
    const int style = static_cast<int>(integer(75));
    const bool fills = (type & 8) == 0 && (style != 2 || (type & 1) != 0) && (style != 1 || (type & 17) != 0);
    if (!record->solid || !fills || own.chords().empty()) return;
    std::vector<OdGePoint3d> loop;
    loop.reserve(own.chords().size() + 1);
    for (const HatchBoundary::Chord& chord : own.chords()) loop.push_back(axes.toWorld({chord.a.x, chord.a.y, elevation}));
    const HatchVec2 last = own.chords().back().b;
    loop.push_back(axes.toWorld({last.x, last.y, elevation}));
    record->loops.push_back(std::move(loop));
  };
  auto world = [&](double x, double y) { return axes.toWorld({x, y, elevation}); };
  auto addNormal = [&](PieceValues& v) { AddPoint(v, 210, normal); };
  // The boundary for the pattern, by the kind of path: external, outermost,
  // other.
  HatchBoundary boundaries[3];
  if (!c.seek(91)) return true;
  const long long paths = c.intValue();
  c.next();
  // The stated counts are limits only: the pairs decide.
  for (long long path = 0; path < paths && c.seek(92); ++path) {
    const long long type = c.intValue();
    c.next();
    // Text boxes take no pattern.
    HatchBoundary ignored;
    HatchBoundary& kept = type & 8 ? ignored : boundaries[type & 1 ? 0 : type & 16 ? 1 : 2];
    // The path's own chords first, then among those of its kind.
    HatchBoundary boundary;
    const std::size_t before = pieces.size();
    struct PathEnd {
      const std::function<void()> done;
      ~PathEnd() { done(); }
    } pathEnd{[&] {
      endPath(type, before, boundary);
      kept.append(boundary);
    }};
    if (type & 2) {
      // Polyline path: 72 has-bulge, 73 closed, 93 count, then 10/20 (42):
      // a lightweight polyline in the hatch's plane.
      bool closed = false;
      long long n = 0;
      while (!c.atEnd() && c.peek().code != 10 && c.peek().code != 92) {
        if (c.peek().code == 73) closed = c.intValue() != 0;
        if (c.peek().code == 93) n = c.intValue();
        c.next();
      }
      PieceValues v{{70, closed ? "1" : "0"}, {38, Number(elevation)}};
      std::vector<std::pair<HatchVec2, double>> corners;
      OdGePoint3d p;
      long long k = 0;
      for (; k < n && c.point2(10, p); ++k) {
        v.push_back({10, Number(p.x)});
        v.push_back({20, Number(p.y)});
        double bulge = 0;
        if (!c.atEnd() && c.peek().code == 42) {
          bulge = c.realValue();
          v.push_back({42, Number(bulge)});
          c.next();
        }
        corners.push_back({{p.x, p.y}, bulge});
      }
      v.insert(v.begin(), {90, std::to_string(k)});
      addNormal(v);
      if (k >= 2) pieces.push_back(MakePiece<OdDbPolyline>(*this, "LWPOLYLINE", v));
      // The pattern's boundary is closed, whatever the path says.
      for (std::size_t i = 0; corners.size() >= 2 && i < corners.size(); ++i)
        boundary.addBulgeSegment(corners[i].first, corners[(i + 1) % corners.size()].first, corners[i].second);
      continue;
    }
    if (!c.seek(93)) break;
    const long long edges = c.intValue();
    c.next();
    for (long long e = 0; e < edges && !c.atEnd() && c.peek().code != 92; ++e) {
      if (!c.seek(72)) break;
      const long long kind = c.intValue();
      c.next();
      const std::vector<DxfPair> pairs = EdgePairs(c);
      auto real = [&](int code, double fallback) {
        for (const DxfPair& q : pairs)
          if (q.code == code) return PairReal(q);
        return fallback;
      };
      const bool ccw = real(73, 1) != 0;
      if (kind == 1) {
        const HatchVec2 a{real(10, 0), real(20, 0)}, b{real(11, 0), real(21, 0)};
        pieces.push_back(MakeLine(*this, world(a.x, a.y), world(b.x, b.y)));
        boundary.addLine(a, b);
      } else if (kind == 2) {
        double start = real(50, 0), end = real(51, 360);
        const double radius = real(40, 0);
        const HatchVec2 centre{real(10, 0), real(20, 0)};
        {
          // The boundary runs as the edge does, clockwise ones too.
          double s = start, t = end;
          if (std::abs(t - s - 360) > 1e-9) t = s + std::fmod(std::fmod(t - s, 360) + 360, 360);
          const double k = std::numbers::pi / 180, sign = ccw ? 1 : -1;
          boundary.addConic(centre, {radius, 0}, {0, radius}, sign * s * k, sign * t * k);
        }
        CounterClockwise(ccw, start, end);
        PieceValues v;
        AddPoint(v, 10, {centre.x, centre.y, elevation});
        v.push_back({40, Number(radius)});
        v.push_back({50, Number(start)});
        v.push_back({51, Number(end)});
        addNormal(v);
        pieces.push_back(MakePiece<OdDbArc>(*this, "ARC", v));
      } else if (kind == 3) {
        double start = real(50, 0), end = real(51, 360);
        CounterClockwise(ccw, start, end);
        const double ratio = real(40, 1);
        // Edge angles are true angles; the entity holds parameters.
        auto param = [&](double degrees) {
          const double a = degrees * std::numbers::pi / 180;
          return std::atan2(std::sin(a) / ratio, std::cos(a));
        };
        double p0 = param(start), p1 = param(end);
        if (std::abs(end - start - 360) < 1e-9) p1 = p0 + 2 * std::numbers::pi;
        while (p1 <= p0) p1 += 2 * std::numbers::pi;
        const HatchVec2 major{real(11, 1), real(21, 0)}, centre{real(10, 0), real(20, 0)};
        boundary.addConic(centre, major, {-major.y * ratio, major.x * ratio}, p0, p1);
        PieceValues v;
        AddPoint(v, 10, world(centre.x, centre.y));
        AddPoint(v, 11, axes.toWorld({major.x, major.y, 0}));
        v.push_back({40, Number(ratio)});
        v.push_back({41, Number(p0)});
        v.push_back({42, Number(p1)});
        addNormal(v);
        pieces.push_back(MakePiece<OdDbEllipse>(*this, "ELLIPSE", v));
      } else if (kind == 4) {
        // 94 degree, 73 rational, 74 periodic, 40 knots, 10/20 control
        // points (42 weights), 11/21 fit points, 12/22 and 13/23 tangents.
        PieceValues v{{71, std::to_string(static_cast<long long>(real(94, 3)))},
                      {70, std::to_string((real(74, 0) != 0 ? 2 : 0) + 8)}};
        std::vector<double> knots, weights;
        std::vector<HatchVec2> controls, fits;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
          const DxfPair& q = pairs[i];
          const bool withY = i + 1 < pairs.size() && pairs[i + 1].code == q.code + 10;
          const double y = withY ? PairReal(pairs[i + 1]) : 0;
          if (q.code == 40) {
            knots.push_back(PairReal(q));
            v.push_back({40, Number(knots.back())});
          } else if (q.code == 42) {
            weights.push_back(PairReal(q));
            v.push_back({41, Number(weights.back())});
          } else if (q.code == 10 || q.code == 11) {
            (q.code == 10 ? controls : fits).push_back({PairReal(q), y});
            AddPoint(v, q.code, world(PairReal(q), y));
          } else if (q.code == 12 || q.code == 13) {
            AddPoint(v, q.code, axes.toWorld({PairReal(q), y, 0}));
          }
        }
        addNormal(v);
        pieces.push_back(MakePiece<OdDbSpline>(*this, "SPLINE", v));
        const std::vector<HatchVec2> run =
            controls.empty() ? fits : HatchSplinePoints(static_cast<int>(real(94, 3)), knots, controls, weights);
        for (std::size_t i = 0; i + 1 < run.size(); ++i) boundary.addLine(run[i], run[i + 1]);
      }
    }
  }
  if (record) record->boundaryPieces = pieces.size() - piecesBefore;
  return PatternLines(*this, c, boundaries, pieces, record, patternLines);
}

namespace {

struct MlineVertex {
  OdGePoint3d at, miter;
  std::vector<double> offsets;  // the first parameter of each element
};

// The vertices of a multiline: 11 position, 12 direction, 13 miter, then
// per element 74 count and its 41 parameters, 75 count and 42 fill values.
std::vector<MlineVertex> MlineVertices(std::span<const DxfPair> pairs) {
  std::vector<MlineVertex> out;
  OdGePoint3d* last = nullptr;
  int lastCode = 0;
  bool firstParameter = false;
  for (const DxfPair& p : pairs) {
    const double r = PairReal(p);
    const int code = p.code;
    if (code == 11) {
      out.push_back({});
      out.back().at.x = r;
      last = &out.back().at;
      lastCode = 11;
      continue;
    }
    if (out.empty()) continue;
    MlineVertex& v = out.back();
    if (code == 13) {
      v.miter.x = r;
      last = &v.miter;
      lastCode = 13;
    } else if (last && (code == lastCode + 10 || code == lastCode + 20)) {
      (code == lastCode + 10 ? last->y : last->z) = r;
    } else if (code == 74) {
      // An element without parameters lies on the vertex.
      v.offsets.push_back(0.0);
      firstParameter = true;
      last = nullptr;
    } else if (code == 41 && firstParameter) {
      v.offsets.back() = std::isfinite(r) ? r : 0.0;
      firstParameter = false;
      last = nullptr;
    } else {
      last = nullptr;
    }
  }
  return out;
}

}  // namespace

bool OdDbMline::explode(const OdDbDatabase& database, std::vector<std::unique_ptr<OdDbEntity>>& pieces) const {
  std::vector<MlineVertex> vertices = MlineVertices(values());
  if (vertices.size() < 2) return true;
  // The style's element count, flags and order of offsets, when the file has it.
  const OdDbObject* style = nullptr;
  if (const DxfPair* h = find(340)) style = database.getObject(DxfParseHandle(h->value));
  if (style && !DxfNamesEqual(style->dxfName(), "MLINESTYLE")) style = nullptr;
  // Without element parameters the vertices' own path is drawn.
  if (std::all_of(vertices.begin(), vertices.end(), [](const MlineVertex& v) { return v.offsets.empty(); })) {
    for (MlineVertex& v : vertices) v.offsets = {0.0};
    style = nullptr;
  }
  const std::size_t elements = vertices.front().offsets.size();
  if (elements == 0 || (style && static_cast<std::size_t>(style->count(49)) != elements)) return true;
  for (const MlineVertex& v : vertices)
    if (v.offsets.size() != elements) return true;
  std::vector<std::size_t> order(elements);
  for (std::size_t i = 0; i < elements; ++i) order[i] = i;
  if (style) {
    std::vector<double> offsets;
    for (std::size_t i = 0; i < elements; ++i) {
      const DxfPair* q = style->find(49, static_cast<int>(i));
      offsets.push_back(q ? PairReal(*q) : 0.0);
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return offsets[x] < offsets[y]; });
  }
  const long long styleFlags = style ? style->integer(70) : 0;
  const long long flags = integer(71);
  const bool closed = (flags & 2) != 0;
  // The point of each element at each vertex.
  std::vector<std::vector<OdGePoint3d>> miters;
  for (const MlineVertex& v : vertices) {
    std::vector<OdGePoint3d> row;
    for (double offset : v.offsets)
      row.push_back({v.at.x + v.miter.x * offset, v.at.y + v.miter.y * offset, v.at.z + v.miter.z * offset});
    miters.push_back(std::move(row));
  }
  if (closed) miters.push_back(miters.front());
  const std::size_t bottom = order.front(), top = order.back();
  const OdGePoint3d normal = point(210, {0, 0, 1});
  const ObjectAxes axes(normal);
  auto crossLines = [&](const std::vector<OdGePoint3d>& m) {
    const OdGePoint3d mid{(m[top].x + m[bottom].x) / 2, (m[top].y + m[bottom].y) / 2, (m[top].z + m[bottom].z) / 2};
    pieces.push_back(MakeLine(*this, m[top], mid));
    pieces.push_back(MakeLine(*this, m[bottom], mid));
  };
  // A half circle from one element's end to another's, in the plane.
  auto roundCap = [&](const std::vector<OdGePoint3d>& m, std::size_t from, std::size_t to) {
    const OdGePoint3d a = axes.toObject(m[from]), b = axes.toObject(m[to]);
    const OdGePoint3d centre{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
    const double start = std::atan2(a.y - centre.y, a.x - centre.x) * 180 / std::numbers::pi;
    PieceValues v;
    AddPoint(v, 10, centre);
    v.push_back({40, Number(std::hypot(b.x - a.x, b.y - a.y) / 2)});
    v.push_back({50, Number(start)});
    v.push_back({51, Number(start + 180)});
    AddPoint(v, 210, normal);
    pieces.push_back(MakePiece<OdDbArc>(*this, "ARC", v));
  };
  const bool inner = elements > 3;
  if (!closed && !(flags & 4)) {
    if (styleFlags & 16) crossLines(miters.front());
    if (styleFlags & 64) roundCap(miters.front(), top, bottom);
    if ((styleFlags & 32) && inner) roundCap(miters.front(), order[elements - 2], order[1]);
  }
  for (std::size_t k = 0; k + 1 < miters.size(); ++k)
    for (std::size_t e = 0; e < elements; ++e) pieces.push_back(MakeLine(*this, miters[k][e], miters[k + 1][e]));
  if (styleFlags & 2)
    for (std::size_t k = closed ? 0 : 1; k + 1 < miters.size(); ++k) crossLines(miters[k]);
  if (!closed && !(flags & 8)) {
    if (styleFlags & 256) crossLines(miters.back());
    if (styleFlags & 1024) roundCap(miters.back(), bottom, top);
    if ((styleFlags & 512) && inner) roundCap(miters.back(), order[1], order[elements - 2]);
  }
  return true;
}

bool OdDbTable::explode(const OdDbDatabase& database, std::vector<std::unique_ptr<OdDbEntity>>& pieces) const {
  const OdDbBlockTableRecord* block = database.findBlock(blockName());
  if (!block || block->isLayout()) return false;
  for (const auto& entity : block->entities())
    pieces.push_back(std::unique_ptr<OdDbEntity>(static_cast<OdDbEntity*>(entity->clone().release())));
  return true;
}

std::unique_ptr<OdDbEntity> OdDbCreateEntity(std::string_view name, std::span<const DxfPair> pairs, bool* known) {
  auto find = [&](int code, long long fallback) {
    for (const DxfPair& p : pairs)
      if (p.code == code) {
        long long v = 0;
        return DxfParseInt(p.value, v) ? v : fallback;
      }
    return fallback;
  };
  if (known) *known = true;
  auto is = [&](const char* n) { return name == n; };
  if (is("LINE")) return std::make_unique<OdDbLine>();
  if (is("ARC")) return std::make_unique<OdDbArc>();
  if (is("CIRCLE")) return std::make_unique<OdDbCircle>();
  if (is("ELLIPSE")) return std::make_unique<OdDbEllipse>();
  if (is("SPLINE")) return std::make_unique<OdDbSpline>();
  if (is("HELIX")) return std::make_unique<OdDbHelix>();
  if (is("RAY")) return std::make_unique<OdDbRay>();
  if (is("XLINE")) return std::make_unique<OdDbXline>();
  if (is("POINT")) return std::make_unique<OdDbPoint>();
  if (is("LWPOLYLINE")) return std::make_unique<OdDbPolyline>();
  if (is("POLYLINE")) {
    const long long flags = find(70, 0);
    if (flags & 64) return std::make_unique<OdDbPolyFaceMesh>();
    if (flags & 16) return std::make_unique<OdDbPolygonMesh>();
    if (flags & 8) return std::make_unique<OdDb3dPolyline>();
    return std::make_unique<OdDb2dPolyline>();
  }
  if (is("VERTEX")) return std::make_unique<OdDbVertex>();
  if (is("SEQEND")) return std::make_unique<OdDbSequenceEnd>();
  if (is("TEXT")) return std::make_unique<OdDbText>();
  if (is("ATTDEF")) return std::make_unique<OdDbAttributeDefinition>();
  if (is("ATTRIB")) return std::make_unique<OdDbAttribute>();
  if (is("MTEXT")) return std::make_unique<OdDbMText>();
  if (is("ARCALIGNEDTEXT")) return std::make_unique<OdDbArcAlignedText>();
  if (is("DIMENSION")) {
    switch (find(70, 0) & 7) {
      case 0: return std::make_unique<OdDbRotatedDimension>();
      case 1: return std::make_unique<OdDbAlignedDimension>();
      case 2: return std::make_unique<OdDb2LineAngularDimension>();
      case 3: return std::make_unique<OdDbDiametricDimension>();
      case 4: return std::make_unique<OdDbRadialDimension>();
      case 5: return std::make_unique<OdDb3PointAngularDimension>();
      default: return std::make_unique<OdDbOrdinateDimension>();
    }
  }
  if (is("ARC_DIMENSION")) return std::make_unique<OdDbArcDimension>();
  if (is("LARGE_RADIAL_DIMENSION")) return std::make_unique<OdDbRadialDimensionLarge>();
  if (is("INSERT")) {
    if (find(70, 1) > 1 || find(71, 1) > 1) return std::make_unique<OdDbMInsertBlock>();
    return std::make_unique<OdDbBlockReference>();
  }
  if (is("ACAD_TABLE")) return std::make_unique<OdDbTable>();
  if (is("HATCH")) return std::make_unique<OdDbHatch>();
  if (is("MLINE")) return std::make_unique<OdDbMline>();
  if (is("3DFACE")) return std::make_unique<OdDbFace>();
  if (is("SOLID")) return std::make_unique<OdDbSolid>();
  if (is("TRACE")) return std::make_unique<OdDbTrace>();
  if (is("3DSOLID")) return std::make_unique<OdDb3dSolid>();
  if (is("BODY")) return std::make_unique<OdDbBody>();
  if (is("REGION")) return std::make_unique<OdDbRegion>();
  if (is("ACAD_PROXY_ENTITY")) return std::make_unique<OdDbProxyEntity>();
  if (is("IMAGE")) return std::make_unique<OdDbRasterImage>();
  if (is("WIPEOUT")) return std::make_unique<OdDbWipeout>();
  if (is("SHAPE")) return std::make_unique<OdDbShape>();
  if (is("TOLERANCE")) return std::make_unique<OdDbFcf>();
  if (is("LEADER")) return std::make_unique<OdDbLeader>();
  if (is("OLE2FRAME")) return std::make_unique<OdDbOle2Frame>();
  if (is("OLEFRAME")) return std::make_unique<OdDbOleFrame>();
  if (is("VIEWPORT")) return std::make_unique<OdDbViewport>();
  if (known) *known = false;
  return std::make_unique<OdDbEntity>();
}

std::string OdDbMText::contents() const {
  std::string all;
  for (const DxfPair& p : values())
    if (p.code == 3) all += p.value;
  return all + text(1);
}

double OdDbMText::rotation() const {
  if (find(11)) {
    const OdGePoint3d d = point(11);
    if (d.x != 0 || d.y != 0) return std::atan2(d.y, d.x);
  }
  return real(50);
}

// --- Table records -------------------------------------------------------------

int OdDbLinetypeTableRecord::numDashes() const {
  const long long stated = integer(73, 0);
  const auto held = static_cast<long long>(count(49));
  return static_cast<int>(std::max(0LL, std::min(stated, held)));
}

double OdDbLinetypeTableRecord::dashLengthAt(int index) const {
  const DxfPair* p = find(49, index);
  double v = 0.0;
  return p && DxfParseReal(p->value, v) && std::isfinite(v) ? v : 0.0;
}

namespace {

// The pairs of dash i: from its 49 to the next 49.
std::span<const DxfPair> DashPairs(std::span<const DxfPair> all, int index) {
  std::size_t begin = all.size();
  int seen = -1;
  for (std::size_t k = 0; k < all.size(); ++k)
    if (all[k].code == 49 && ++seen == index) {
      begin = k + 1;
      break;
    }
  std::size_t end = begin;
  while (end < all.size() && all[end].code != 49) ++end;
  return all.subspan(std::min(begin, all.size()), end - std::min(begin, all.size()));
}

}  // namespace

int OdDbLinetypeTableRecord::shapeNumberAt(int index) const {
  for (const DxfPair& p : DashPairs(values(), index))
    if (p.code == 75) {
      long long v = 0;
      return DxfParseInt(p.value, v) ? static_cast<int>(v) : 0;
    }
  return 0;
}

std::string OdDbLinetypeTableRecord::textAt(int index) const {
  for (const DxfPair& p : DashPairs(values(), index))
    if (p.code == 9) return std::string(p.value);
  return {};
}

OdCmColor OdDbLayerTableRecord::color() const {
  const long long index = integer(62, 7);
  const long long magnitude = index < 0 ? -index : index;
  if (const DxfPair* p = find(420)) {
    long long rgb = 0;
    if (DxfParseInt(p->value, rgb))
      return OdCmColor::FromRgb(static_cast<std::uint32_t>(rgb)).withIndex(static_cast<int>(std::min(magnitude, 256LL)));
  }
  return OdCmColor::FromIndex(magnitude >= 1 && magnitude <= 255 ? static_cast<int>(magnitude) : 7);
}

OdDbBlockTableRecord::OdDbBlockTableRecord(const OdDbBlockTableRecord& other)
    : OdDbSymbolTableRecord(other),
      origin_(other.origin_),
      blockFlags_(other.blockFlags_),
      layoutName_(other.layoutName_) {
  for (const auto& e : other.entities_)
    entities_.push_back(std::unique_ptr<OdDbEntity>(static_cast<OdDbEntity*>(e->clone().release())));
}

bool OdDbBlockTableRecord::isLayout() const {
  const std::string& n = getName();
  auto starts = [&](std::string_view prefix) {
    return n.size() >= prefix.size() && DxfNamesEqual(std::string_view(n).substr(0, prefix.size()), prefix);
  };
  // R12 files name the spaces' empty blocks with a dollar sign.
  return starts("*Model_Space") || starts("*Paper_Space") || starts("$Model_Space") || starts("$Paper_Space");
}
