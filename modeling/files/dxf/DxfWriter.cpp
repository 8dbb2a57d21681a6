#include "files/dxf/DxfWriter.h"

#include "files/dxf/DxfAcisData.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <unordered_map>

#include "files/dxf/OdDbDatabase.h"

// The kind of a queued entity; DxfWriter::Entity holds one, so it is not file-local.
enum class DxfEntityKind : std::uint8_t {
  kPoint,
  kLine,
  kCircle,
  kArc,
  kEllipse,
  kSpline,
  kSolid,
  kFace,
  kPolyline,
  kText,
  kMText,
  kInsert,
  kDimension,
  kPlanarPolyline,
  kHatch,
  kAcis
};

namespace {

constexpr std::size_t kLongestName = 255;
constexpr std::size_t kMTextChunk = 250;
constexpr int kR12CurveSegments = 96;

OdGePoint3d Sub(const OdGePoint3d& a, const OdGePoint3d& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
OdGePoint3d Add(const OdGePoint3d& a, const OdGePoint3d& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
OdGePoint3d Mul(const OdGePoint3d& a, double f) { return {a.x * f, a.y * f, a.z * f}; }
double Dot(const OdGePoint3d& a, const OdGePoint3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
OdGePoint3d Cross(const OdGePoint3d& a, const OdGePoint3d& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
OdGePoint3d Unit(const OdGePoint3d& v) {
  const double l = std::sqrt(Dot(v, v));
  return l > 0 ? Mul(v, 1.0 / l) : v;
}

bool Sound(double v) { return std::isfinite(v) && std::fabs(v) <= kDxfLargestReal; }
bool Sound(const OdGePoint3d& p) { return Sound(p.x) && Sound(p.y) && Sound(p.z); }
bool SoundNormal(const OdGePoint3d& n) { return Sound(n) && Dot(n, n) > 1e-24; }

bool NameFits(const std::string& name, std::string& reason) {
  if (name.empty()) {
    reason = "empty name";
    return false;
  }
  if (name.size() > kLongestName) {
    reason = "name longer than 255 bytes";
    return false;
  }
  for (unsigned char c : name)
    if (c < 32 || std::string_view("<>/\\\":;?*|=`").find(static_cast<char>(c)) != std::string_view::npos) {
      reason = "character the format does not allow in a name";
      return false;
    }
  return true;
}

std::string WithoutControlBytes(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text)
    if (c >= 32) out.push_back(static_cast<char>(c));
  return out;
}

// The point in the object coordinate system of the normal.
OdGePoint3d ToObject(const OdGePoint3d& p, const OdGePoint3d& normal) {
  const OdGePoint3d n = Unit(normal);
  const OdGePoint3d ax = DxfObjectXAxis(n);
  const OdGePoint3d ay = Cross(n, ax);
  return {Dot(p, ax), Dot(p, ay), Dot(p, n)};
}

std::string Key(std::string_view name) {
  std::string key(name);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

bool IsWorldZ(const OdGePoint3d& n) { return n.x == 0 && n.y == 0 && n.z > 0; }

// Point of a B-spline at parameter t (de Boor, weights when given).
OdGePoint3d SplinePoint(int p, const std::vector<OdGePoint3d>& c, const std::vector<double>& w,
                        const std::vector<double>& u, double t) {
  const int n = static_cast<int>(c.size());
  int k = p;
  while (k < n - 1 && t >= u[static_cast<std::size_t>(k + 1)]) ++k;
  std::vector<double> x(static_cast<std::size_t>(p + 1)), y(x), z(x), h(x);
  for (int j = 0; j <= p; ++j) {
    const std::size_t i = static_cast<std::size_t>(k - p + j);
    const double wi = w.empty() ? 1.0 : w[i];
    x[static_cast<std::size_t>(j)] = c[i].x * wi;
    y[static_cast<std::size_t>(j)] = c[i].y * wi;
    z[static_cast<std::size_t>(j)] = c[i].z * wi;
    h[static_cast<std::size_t>(j)] = wi;
  }
  for (int r = 1; r <= p; ++r)
    for (int j = p; j >= r; --j) {
      const std::size_t i = static_cast<std::size_t>(k - p + j);
      const double d = u[i + static_cast<std::size_t>(p - r + 1)] - u[i];
      const double a = d > 0 ? (t - u[i]) / d : 0.0;
      const std::size_t J = static_cast<std::size_t>(j);
      x[J] = (1 - a) * x[J - 1] + a * x[J];
      y[J] = (1 - a) * y[J - 1] + a * y[J];
      z[J] = (1 - a) * z[J - 1] + a * z[J];
      h[J] = (1 - a) * h[J - 1] + a * h[J];
    }
  const std::size_t P = static_cast<std::size_t>(p);
  return {x[P] / h[P], y[P] / h[P], z[P] / h[P]};
}

// The group-code text, written into a buffer that is handed on in blocks
// as it fills: the file grows as it is written, never held whole.
class PairOut {
 public:
  using Sink = std::function<bool(std::string_view)>;
  explicit PairOut(const Sink* sink) : sink_(sink) { out_.reserve(kBlock + 4096); }
  void code(int c) {
    char buf[8];
    const auto r = std::to_chars(buf, buf + sizeof buf, c);
    out_.append(buf, r.ptr);
    out_.push_back('\n');
  }
  void text(int c, std::string_view v) {
    code(c);
    out_.append(v);
    out_.push_back('\n');
  }
  void integer(int c, long long v) {
    code(c);
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr);
    out_.push_back('\n');
  }
  void real(int c, double v) {
    code(c);
    char buf[32];
    // Whole numbers, frequent in drawings, spell the same as integers: the
    // integer conversion is the faster one.
    const auto r = v == static_cast<double>(static_cast<long long>(v)) && std::fabs(v) < 1e15 && (v != 0 || !std::signbit(v))
                       ? std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v))
                       : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 16);
    out_.append(buf, r.ptr);
    out_.push_back('\n');
  }
  void point(int c, const OdGePoint3d& p) {
    real(c, p.x);
    real(c + 10, p.y);
    real(c + 20, p.z);
  }
  void handle(int c, std::uint64_t h) {
    code(c);
    char buf[20];
    const auto r = std::to_chars(buf, buf + sizeof buf, h, 16);
    for (char* q = buf; q != r.ptr; ++q) out_.push_back(*q >= 'a' ? static_cast<char>(*q - 32) : *q);
    out_.push_back('\n');
  }
  // Hands the buffer on once it holds a block; called between records.
  void mayFlush() {
    if (out_.size() >= kBlock) flush();
  }
  bool flush() {
    if (ok_ && !out_.empty()) ok_ = (*sink_)(out_);
    out_.clear();
    return ok_;
  }
  bool ok() const { return ok_; }
  void raw(std::string_view v) {
    out_.append(v);
    mayFlush();
  }

 private:
  static constexpr std::size_t kBlock = 1 << 20;
  const Sink* sink_;
  std::string out_;
  bool ok_ = true;
};

}  // namespace

struct DxfWriter::Entity {
  DxfEntityKind kind = DxfEntityKind::kPoint;
  DxfEntityStyle style;
  std::vector<OdGePoint3d> points;
  OdGePoint3d normal{0, 0, 1};
  double a = 0, b = 0, c = 0, d = 0;
  int degree = 0;
  bool closed = false;
  std::vector<double> knots, weights;
  std::string text;
  // Dimensions only: most entities are not, and each entity is kept until
  // the file is written.
  std::unique_ptr<DxfDimension> dimension;
  // Planar polylines only: the bulges and widths beside the points, which
  // lie in the object coordinates of the normal.
  std::unique_ptr<std::vector<DxfPolylineVertex>> vertices;
  // Hatches only.
  std::unique_ptr<DxfHatch> hatch;
  // 3D solids, bodies and regions only: their SAB data (the SAT text is in
  // text, the kind in degree).
  std::unique_ptr<std::string> acis;
};

struct DxfWriter::Block {
  std::string name;
  OdGePoint3d base;
  std::vector<Entity> entities;
  int flags = 0;
};

const char* DxfVersionName(DxfVersion version) {
  switch (version) {
    case DxfVersion::kR12: return "AC1009";
    case DxfVersion::kR2000: return "AC1015";
    case DxfVersion::kR2004: return "AC1018";
    case DxfVersion::kR2007: return "AC1021";
    case DxfVersion::kR2010: return "AC1024";
    case DxfVersion::kR2013: return "AC1027";
    case DxfVersion::kR2018: return "AC1032";
  }
  return "AC1015";
}

OdGePoint3d DxfObjectXAxis(const OdGePoint3d& normal) {
  const OdGePoint3d n = Unit(normal);
  constexpr double kNear = 1.0 / 64.0;
  const OdGePoint3d ax = std::fabs(n.x) < kNear && std::fabs(n.y) < kNear ? Cross({0, 1, 0}, n) : Cross({0, 0, 1}, n);
  return Unit(ax);
}

int DxfNearestColorIndex(std::uint32_t rgb) {
  // The palette once, and the answers a drawing's few hundred colours need:
  // an export asks for every entity whose colour differs from the last.
  static const std::array<std::uint32_t, 256> palette = [] {
    std::array<std::uint32_t, 256> colours{};
    for (int i = 1; i <= 255; ++i) colours[static_cast<std::size_t>(i)] = AciToRgb(i);
    return colours;
  }();
  thread_local std::unordered_map<std::uint32_t, int> answers;
  rgb &= 0xFFFFFFu;
  if (const auto found = answers.find(rgb); found != answers.end()) return found->second;
  int best = 7;
  long best2 = -1;
  for (int i = 1; i <= 255; ++i) {
    const std::uint32_t c = palette[static_cast<std::size_t>(i)];
    const long dr = static_cast<long>((c >> 16) & 0xFF) - static_cast<long>((rgb >> 16) & 0xFF);
    const long dg = static_cast<long>((c >> 8) & 0xFF) - static_cast<long>((rgb >> 8) & 0xFF);
    const long db = static_cast<long>(c & 0xFF) - static_cast<long>(rgb & 0xFF);
    const long d2 = dr * dr + dg * dg + db * db;
    if (best2 < 0 || d2 < best2) {
      best2 = d2;
      best = i;
    }
  }
  // A drawing of every true colour would otherwise keep them all.
  if (answers.size() >= 4096) answers.clear();
  answers.emplace(rgb, best);
  return best;
}

DxfWriter::DxfWriter(DxfVersion version) : version_(version) {
  for (const char* name : {"continuous", "bylayer", "byblock"}) linetypeKeys_.insert(name);
  layerKeys_.insert("0");
}
DxfWriter::~DxfWriter() = default;

void DxfWriter::setUnits(int insunits, int measurement) {
  insunits_ = insunits;
  measurement_ = measurement;
}

void DxfWriter::setLinetypeScale(double scale) {
  if (Sound(scale) && scale > 0) ltscale_ = scale;
}

void DxfWriter::setComment(const std::string& comment) { comment_ = WithoutControlBytes(comment); }

void DxfWriter::setCodePage(const std::string& name) {
  if (!name.empty() && name.size() < 32) codePage_ = WithoutControlBytes(name);
}

bool DxfWriter::hasLinetype(const std::string& name) const { return linetypeKeys_.count(Key(name)) != 0; }

bool DxfWriter::hasLayer(const std::string& name) const { return layerKeys_.count(Key(name)) != 0; }

bool DxfWriter::canAddLayer(const std::string& name) const {
  return name == "0" ? !zeroGiven_ : !hasLayer(name);
}

bool DxfWriter::hasBlock(const std::string& name) const { return blockKeys_.count(Key(name)) != 0; }

bool DxfWriter::addLinetype(const std::string& name, const std::string& description,
                            const std::vector<double>& dashes, std::string& reason) {
  if (!NameFits(name, reason)) return false;
  if (hasLinetype(name)) {
    reason = "line type '" + name + "' is there already";
    return false;
  }
  for (double d : dashes)
    if (!Sound(d)) {
      reason = "dash length out of range";
      return false;
    }
  linetypes_.push_back({name, WithoutControlBytes(description).substr(0, kLongestName), dashes});
  linetypeKeys_.insert(Key(name));
  return true;
}

bool DxfWriter::addLayer(const std::string& name, int colorIndex, const std::string& linetype, bool off,
                         std::string& reason, std::int32_t trueColor) {
  if (!NameFits(name, reason)) return false;
  if (!canAddLayer(name)) {
    reason = "layer '" + name + "' is there already";
    return false;
  }
  if (!linetype.empty() && !hasLinetype(linetype)) {
    reason = "line type '" + linetype + "' is not in the table";
    return false;
  }
  Layer layer{name, linetype.empty() ? "Continuous" : linetype, colorIndex >= 1 && colorIndex <= 255 ? colorIndex : 7,
              trueColor >= 0 && trueColor <= 0xFFFFFF ? trueColor : -1, off};
  // The format's own layer "0" is always there; the drawing may give it its values once.
  if (name == "0") {
    zero_ = std::move(layer);
    zeroGiven_ = true;
    return true;
  }
  layers_.push_back(std::move(layer));
  layerKeys_.insert(Key(name));
  return true;
}

bool DxfWriter::addBlock(const std::string& name, const OdGePoint3d& base, std::string& reason) {
  if (!NameFits(name, reason)) return false;
  if (name[0] == '*' || hasBlock(name)) {
    reason = "block '" + name + "' is there already";
    return false;
  }
  if (!Sound(base)) {
    reason = "base point out of range";
    return false;
  }
  blockKeys_[Key(name)] = static_cast<int>(blocks_.size());
  blocks_.push_back({name, base, {}});
  return true;
}

std::string DxfWriter::addDimensionBlock() {
  std::string name;
  do name = "*D" + std::to_string(++dimensionBlocks_);
  while (hasBlock(name));
  blockKeys_[Key(name)] = static_cast<int>(blocks_.size());
  blocks_.push_back({name, {}, {}, 1});
  return name;
}

std::string DxfWriter::openBlockName() const {
  return openBlock_ < 0 ? std::string() : blocks_[static_cast<std::size_t>(openBlock_)].name;
}

bool DxfWriter::beginBlock(const std::string& name) {
  const auto it = blockKeys_.find(Key(name));
  openBlock_ = it == blockKeys_.end() ? -1 : it->second;
  return openBlock_ >= 0;
}

void DxfWriter::endBlock() { openBlock_ = -1; }

std::size_t DxfWriter::entityCount() const {
  std::size_t n = model_.size();
  for (const Block& b : blocks_) n += b.entities.size();
  return n;
}

bool DxfWriter::take(Entity entity, std::string& reason) {
  for (const OdGePoint3d& p : entity.points)
    if (!Sound(p)) {
      reason = "coordinate out of range";
      return false;
    }
  if (!SoundNormal(entity.normal) || !Sound(entity.a) || !Sound(entity.b) || !Sound(entity.c) || !Sound(entity.d)) {
    reason = "value out of range";
    return false;
  }
  if (!entity.style.layer.empty() && !hasLayer(entity.style.layer)) {
    reason = "layer '" + entity.style.layer + "' is not in the table";
    return false;
  }
  if (!entity.style.linetype.empty() && !hasLinetype(entity.style.linetype)) {
    reason = "line type '" + entity.style.linetype + "' is not in the table";
    return false;
  }
  entity.normal = Unit(entity.normal);
  if (openBlock_ >= 0)
    blocks_[static_cast<std::size_t>(openBlock_)].entities.push_back(std::move(entity));
  else
    model_.push_back(std::move(entity));
  return true;
}

namespace {

DxfWriter::Entity MakeEntity(DxfEntityKind kind, const DxfEntityStyle& style, std::vector<OdGePoint3d> points,
                             double a = 0, double b = 0, double c = 0) {
  DxfWriter::Entity e;
  e.kind = kind;
  e.style = style;
  e.points = std::move(points);
  e.a = a;
  e.b = b;
  e.c = c;
  return e;
}

bool Positive(double v, const char* what, std::string& reason) {
  if (v > 0) return true;
  reason = std::string(what) + " not above 0";
  return false;
}

}  // namespace

bool DxfWriter::addPoint(const DxfEntityStyle& style, const OdGePoint3d& at, std::string& reason) {
  return take(MakeEntity(DxfEntityKind::kPoint, style, {at}), reason);
}

bool DxfWriter::addLine(const DxfEntityStyle& style, const OdGePoint3d& from, const OdGePoint3d& to,
                        std::string& reason) {
  return take(MakeEntity(DxfEntityKind::kLine, style, {from, to}), reason);
}

bool DxfWriter::addCircle(const DxfEntityStyle& style, const OdGePoint3d& center, double radius,
                          const OdGePoint3d& normal, std::string& reason) {
  if (!Positive(radius, "radius", reason)) return false;
  Entity e = MakeEntity(DxfEntityKind::kCircle, style, {center}, radius);
  e.normal = normal;
  return take(std::move(e), reason);
}

bool DxfWriter::addArc(const DxfEntityStyle& style, const OdGePoint3d& center, double radius,
                       const OdGePoint3d& normal, double startDegrees, double endDegrees, std::string& reason) {
  if (!Positive(radius, "radius", reason)) return false;
  Entity e = MakeEntity(DxfEntityKind::kArc, style, {center}, radius, startDegrees, endDegrees);
  e.normal = normal;
  return take(std::move(e), reason);
}

bool DxfWriter::addEllipse(const DxfEntityStyle& style, const OdGePoint3d& center, const OdGePoint3d& majorAxis,
                           const OdGePoint3d& normal, double ratio, double startParam, double endParam,
                           std::string& reason) {
  if (!(ratio > 0 && ratio <= 1) || !(Dot(majorAxis, majorAxis) > 0)) {
    reason = "ellipse without axes";
    return false;
  }
  if (!SoundNormal(normal) || std::fabs(Dot(Unit(majorAxis), Unit(normal))) > 1e-9) {
    reason = "major axis not in the ellipse's plane";
    return false;
  }
  Entity e = MakeEntity(DxfEntityKind::kEllipse, style, {center, majorAxis}, ratio, startParam, endParam);
  e.normal = normal;
  return take(std::move(e), reason);
}

bool DxfWriter::addSpline(const DxfEntityStyle& style, int degree, const std::vector<OdGePoint3d>& controlPoints,
                          const std::vector<double>& knots, const std::vector<double>& weights,
                          std::string& reason) {
  const std::size_t n = controlPoints.size();
  if (degree < 1 || degree > 25 || n < static_cast<std::size_t>(degree) + 1 ||
      knots.size() != n + static_cast<std::size_t>(degree) + 1 || (!weights.empty() && weights.size() != n)) {
    reason = "spline description does not fit its degree";
    return false;
  }
  for (std::size_t i = 0; i < knots.size(); ++i)
    if (!Sound(knots[i]) || (i > 0 && knots[i] < knots[i - 1])) {
      reason = "spline knots out of order";
      return false;
    }
  if (!(knots[static_cast<std::size_t>(degree)] < knots[n])) {
    reason = "spline without a parameter range";
    return false;
  }
  for (double w : weights)
    if (!Sound(w) || !Positive(w, "spline weight", reason)) return false;
  Entity e = MakeEntity(DxfEntityKind::kSpline, style, controlPoints);
  e.degree = degree;
  e.knots = knots;
  e.weights = weights;
  return take(std::move(e), reason);
}

bool DxfWriter::addSolid(const DxfEntityStyle& style, const OdGePoint3d (&corners)[4], const OdGePoint3d& normal,
                         std::string& reason) {
  Entity e = MakeEntity(DxfEntityKind::kSolid, style, {corners[0], corners[1], corners[3], corners[2]});
  e.normal = normal;
  return take(std::move(e), reason);
}

bool DxfWriter::addFace(const DxfEntityStyle& style, const OdGePoint3d (&corners)[4], std::string& reason) {
  return take(MakeEntity(DxfEntityKind::kFace, style, {std::begin(corners), std::end(corners)}), reason);
}

bool DxfWriter::addPolyline3d(const DxfEntityStyle& style, const std::vector<OdGePoint3d>& points, bool closed,
                              std::string& reason) {
  if (points.size() < 2) {
    reason = "polyline of fewer than two points";
    return false;
  }
  Entity e = MakeEntity(DxfEntityKind::kPolyline, style, points);
  e.closed = closed;
  return take(std::move(e), reason);
}

bool DxfWriter::addPlanarPolyline(const DxfEntityStyle& style, const std::vector<DxfPolylineVertex>& vertices,
                                  const OdGePoint3d& normal, bool closed, std::string& reason) {
  if (vertices.size() < 2) {
    reason = "polyline of fewer than two vertices";
    return false;
  }
  if (!SoundNormal(normal)) {
    reason = "value out of range";
    return false;
  }
  auto made = std::make_unique<std::vector<DxfPolylineVertex>>();
  made->reserve(vertices.size());
  std::vector<OdGePoint3d> points;
  points.reserve(vertices.size());
  double lowest = 0, highest = 0;
  for (const DxfPolylineVertex& v : vertices) {
    if (!Sound(v.point) || !Sound(v.bulge) || !Sound(v.startWidth) || !Sound(v.endWidth)) {
      reason = "value out of range";
      return false;
    }
    if (v.startWidth < 0 || v.endWidth < 0) {
      reason = "polyline width below 0";
      return false;
    }
    const OdGePoint3d p = ToObject(v.point, normal);
    lowest = points.empty() ? p.z : std::min(lowest, p.z);
    highest = points.empty() ? p.z : std::max(highest, p.z);
    points.push_back(p);
    made->push_back(v);
    made->back().point = p;
  }
  double size = 1;
  for (const OdGePoint3d& p : points) size = std::max({size, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
  if (highest - lowest > 1e-9 * size) {
    reason = "polyline vertices not in one plane";
    return false;
  }
  Entity e = MakeEntity(DxfEntityKind::kPlanarPolyline, style, std::move(points));
  e.normal = normal;
  e.closed = closed;
  e.vertices = std::move(made);
  return take(std::move(e), reason);
}

bool DxfWriter::addText(const DxfEntityStyle& style, const OdGePoint3d& at, double height, double rotationDegrees,
                        const std::string& text, std::string& reason) {
  if (!Positive(height, "text height", reason)) return false;
  Entity e = MakeEntity(DxfEntityKind::kText, style, {at}, height, rotationDegrees);
  e.text = WithoutControlBytes(text);
  return take(std::move(e), reason);
}

bool DxfWriter::addMText(const DxfEntityStyle& style, const OdGePoint3d& at, double height, double width,
                         const std::string& text, std::string& reason, int attachment) {
  if (!Positive(height, "text height", reason)) return false;
  Entity e = MakeEntity(DxfEntityKind::kMText, style, {at}, height, std::fabs(width));
  // A multi-line text's attachment goes in its degree.
  e.degree = attachment >= 1 && attachment <= 9 ? attachment : 1;
  e.text = WithoutControlBytes(text);
  return take(std::move(e), reason);
}

bool DxfWriter::addDimension(const DxfEntityStyle& style, const DxfDimension& dimension, std::string& reason) {
  if (!dimension.block.empty()) {
    const auto it = blockKeys_.find(Key(dimension.block));
    if (it == blockKeys_.end() || it->second == openBlock_) {
      reason = "block '" + dimension.block + "' is not in the table";
      return false;
    }
  }
  if (dimension.type < 0 || dimension.type > 6 || dimension.type == 2) {
    reason = "dimension type " + std::to_string(dimension.type);
    return false;
  }
  if (!(std::isfinite(dimension.textHeight) && dimension.textHeight >= 0 && dimension.textHeight < kDxfLargestReal) ||
      !(std::abs(dimension.rotationDegrees) < kDxfLargestReal)) {
    reason = "dimension values out of range";
    return false;
  }
  Entity e = MakeEntity(DxfEntityKind::kDimension, style,
                        {dimension.definitionPoint, dimension.textPoint, dimension.point13, dimension.point14,
                         dimension.point15, dimension.normal});
  e.normal = dimension.normal;
  e.dimension = std::make_unique<DxfDimension>(dimension);
  e.dimension->text = WithoutControlBytes(dimension.text);
  return take(std::move(e), reason);
}

bool DxfWriter::addInsert(const DxfEntityStyle& style, const std::string& block, const OdGePoint3d& at,
                          const OdGePoint3d& scale, double rotationDegrees, const OdGePoint3d& normal,
                          std::string& reason) {
  const auto it = blockKeys_.find(Key(block));
  if (it == blockKeys_.end() || it->second == openBlock_) {
    reason = "block '" + block + "' is not in the table";
    return false;
  }
  if (scale.x == 0 || scale.y == 0 || scale.z == 0) {
    reason = "insert scale of 0";
    return false;
  }
  Entity e = MakeEntity(DxfEntityKind::kInsert, style, {at, scale}, rotationDegrees);
  e.normal = normal;
  e.text = blocks_[static_cast<std::size_t>(it->second)].name;
  return take(std::move(e), reason);
}

// --- Writing ---------------------------------------------------------------------

OdGePoint3d DxfToObject(const OdGePoint3d& point, const OdGePoint3d& normal) { return ToObject(point, normal); }
OdGePoint3d DxfToWorld(const OdGePoint3d& point, const OdGePoint3d& normal) {
  const OdGePoint3d n = Unit(normal);
  const OdGePoint3d ax = DxfObjectXAxis(n);
  const OdGePoint3d ay = Cross(n, ax);
  return {point.x * ax.x + point.y * ay.x + point.z * n.x, point.x * ax.y + point.y * ay.y + point.z * n.y,
          point.x * ax.z + point.y * ay.z + point.z * n.z};
}

bool DxfWriter::addHatch(const DxfEntityStyle& style, const DxfHatch& hatch, std::string& reason) {
  if (isR12()) {
    reason = "R12 has no hatches";
    return false;
  }
  if (!SoundNormal(hatch.normal) || !Sound(hatch.elevation) || !Sound(hatch.angle) || !Sound(hatch.scale)) {
    reason = "value out of range";
    return false;
  }
  if (hatch.paths.empty()) {
    reason = "hatch without a boundary path";
    return false;
  }
  const auto sound2 = [](const OdGePoint3d& p) { return Sound(p.x) && Sound(p.y); };
  for (const DxfHatchPath& path : hatch.paths) {
    if (path.polyline ? path.vertices.size() < 2 : path.edges.empty()) {
      reason = "hatch path of too few pieces";
      return false;
    }
    for (const DxfPolylineVertex& v : path.vertices)
      if (!sound2(v.point) || !Sound(v.bulge)) {
        reason = "value out of range";
        return false;
      }
    for (const DxfHatchEdge& e : path.edges)
      if (!sound2(e.a) || !sound2(e.b) || !sound2(e.centre) || !Sound(e.radius) || !Sound(e.startDegrees) ||
          !Sound(e.endDegrees) || (e.arc && !(e.radius > 0))) {
        reason = "value out of range";
        return false;
      }
  }
  for (const DxfHatchPatternLine& l : hatch.lines) {
    if (!Sound(l.angle) || !sound2(l.base) || !sound2(l.offset)) {
      reason = "value out of range";
      return false;
    }
    for (double d : l.dashes)
      if (!Sound(d)) {
        reason = "value out of range";
        return false;
      }
  }
  if (hatch.pattern.empty() || hatch.pattern.size() > kLongestName) {
    reason = "pattern name empty or longer than 255 bytes";
    return false;
  }
  Entity e = MakeEntity(DxfEntityKind::kHatch, style, {});
  e.normal = hatch.normal;
  e.hatch = std::make_unique<DxfHatch>(hatch);
  e.hatch->pattern = WithoutControlBytes(hatch.pattern);
  return take(std::move(e), reason);
}

bool DxfWriter::addAcisEntity(const DxfEntityStyle& style, AcisKind kind, const std::string& satText,
                              const std::string& sabData, std::string& reason) {
  if (isR12()) {
    reason = "R12 holds no ACIS data";
    return false;
  }
  const bool binary = version_ >= DxfVersion::kR2013;
  if (binary ? sabData.empty() : satText.empty()) {
    reason = "no ACIS data";
    return false;
  }
  Entity e = MakeEntity(DxfEntityKind::kAcis, style, {});
  e.degree = static_cast<int>(kind);
  if (binary)
    e.acis = std::make_unique<std::string>(sabData);
  else
    e.text = satText;
  return take(std::move(e), reason);
}

namespace {

struct Handles {
  std::uint64_t next = 0x20;
  std::uint64_t take() { return next++; }
};

// An entity's SAB data by its handle, for the ACDSDATA section.
struct AcisRecord {
  std::uint64_t handle;
  const std::string* data;
};

struct WriteContext {
  PairOut& out;
  Handles& handles;
  DxfVersion version;
  std::vector<AcisRecord>* acis = nullptr;
  // The last colour and its nearest index: entities come in runs of one colour.
  std::uint32_t lastRgb = 0xFFFFFFFFu;
  int lastIndex = 7;
  int indexOf(std::uint32_t rgb) {
    if (rgb != lastRgb) {
      lastRgb = rgb;
      lastIndex = DxfNearestColorIndex(rgb);
    }
    return lastIndex;
  }
  bool r12() const { return version == DxfVersion::kR12; }
  bool trueColors() const { return version >= DxfVersion::kR2004; }
};

void Marker(WriteContext& w, const char* name) {
  if (!w.r12()) w.out.text(100, name);
}

void Common(WriteContext& w, const char* type, std::uint64_t owner, const DxfEntityStyle& style,
            std::uint64_t* handleOut = nullptr) {
  w.out.text(0, type);
  const std::uint64_t h = w.handles.take();
  if (handleOut) *handleOut = h;
  w.out.handle(5, h);
  if (!w.r12()) w.out.handle(330, owner);
  Marker(w, "AcDbEntity");
  w.out.text(8, style.layer.empty() ? std::string_view("0") : std::string_view(style.layer));
  if (!style.linetype.empty()) w.out.text(6, style.linetype);
  if (style.hasColor) {
    const bool given = style.colorIndex >= 0 && style.colorIndex <= 255;
    w.out.integer(62, given ? style.colorIndex : w.indexOf(style.rgb & 0xFFFFFFu));
    if (w.trueColors() && (!given || (style.trueColor && style.colorIndex > 0)))
      w.out.integer(420, static_cast<long long>(style.rgb & 0xFFFFFFu));
  }
  if (!w.r12() && style.lineWeight >= 0) w.out.integer(370, style.lineWeight);
}

void Normal(WriteContext& w, const OdGePoint3d& n) {
  if (!IsWorldZ(n)) w.out.point(210, n);
}

void WritePolyline(WriteContext& w, std::uint64_t owner, const DxfEntityStyle& style,
                   const std::vector<OdGePoint3d>& points, bool closed) {
  std::uint64_t poly = 0;
  Common(w, "POLYLINE", owner, style, &poly);
  Marker(w, "AcDb3dPolyline");
  w.out.integer(66, 1);
  w.out.point(10, {});
  w.out.integer(70, 8 | (closed ? 1 : 0));
  DxfEntityStyle vertexStyle;
  vertexStyle.layer = style.layer;
  for (const OdGePoint3d& p : points) {
    Common(w, "VERTEX", poly, vertexStyle);
    Marker(w, "AcDbVertex");
    Marker(w, "AcDb3dPolylineVertex");
    w.out.point(10, p);
    w.out.integer(70, 32);
  }
  Common(w, "SEQEND", poly, vertexStyle);
}

// A lightweight polyline, in R12 a 2D polyline of vertices; the points are
// in object coordinates, all at the first one's elevation.
void WritePlanarPolyline(WriteContext& w, std::uint64_t owner, const DxfWriter::Entity& e) {
  const std::vector<DxfPolylineVertex>& vertices = *e.vertices;
  const double elevation = vertices.front().point.z;
  bool constant = true;
  for (const DxfPolylineVertex& v : vertices)
    constant = constant && v.startWidth == vertices.front().startWidth && v.endWidth == v.startWidth;
  const double width = constant ? vertices.front().startWidth : 0;
  if (w.r12()) {
    std::uint64_t poly = 0;
    Common(w, "POLYLINE", owner, e.style, &poly);
    w.out.integer(66, 1);
    w.out.point(10, {0, 0, elevation});
    w.out.integer(70, e.closed ? 1 : 0);
    if (width != 0) {
      w.out.real(40, width);
      w.out.real(41, width);
    }
    Normal(w, e.normal);
    DxfEntityStyle vertexStyle;
    vertexStyle.layer = e.style.layer;
    for (const DxfPolylineVertex& v : vertices) {
      Common(w, "VERTEX", poly, vertexStyle);
      w.out.point(10, {v.point.x, v.point.y, elevation});
      if (!constant) {
        w.out.real(40, v.startWidth);
        w.out.real(41, v.endWidth);
      }
      if (v.bulge != 0) w.out.real(42, v.bulge);
      w.out.integer(70, 0);
    }
    Common(w, "SEQEND", poly, vertexStyle);
    return;
  }
  Common(w, "LWPOLYLINE", owner, e.style);
  Marker(w, "AcDbPolyline");
  w.out.integer(90, static_cast<long long>(vertices.size()));
  w.out.integer(70, e.closed ? 1 : 0);
  if (constant) w.out.real(43, width);
  if (elevation != 0) w.out.real(38, elevation);
  for (const DxfPolylineVertex& v : vertices) {
    w.out.real(10, v.point.x);
    w.out.real(20, v.point.y);
    if (!constant) {
      w.out.real(40, v.startWidth);
      w.out.real(41, v.endWidth);
    }
    if (v.bulge != 0) w.out.real(42, v.bulge);
  }
  Normal(w, e.normal);
}

// The parameter range of an ellipse, and the segments R12 draws it with.
int EllipseSegments(const DxfWriter::Entity& e, double& t0, double& t1) {
  t0 = e.b;
  t1 = e.c;
  while (t1 <= t0) t1 += 2 * std::numbers::pi;
  return std::max(8, static_cast<int>(std::ceil(kR12CurveSegments * (t1 - t0) / (2 * std::numbers::pi))));
}

int SplineSegments(const DxfWriter::Entity& e) { return std::max(16, static_cast<int>(e.points.size()) * 8); }

std::vector<OdGePoint3d> EllipsePoints(const DxfWriter::Entity& e) {
  const OdGePoint3d c = e.points[0], major = e.points[1];
  const OdGePoint3d minor = Mul(Cross(e.normal, major), e.a);
  double t0 = 0, t1 = 0;
  const int n = EllipseSegments(e, t0, t1);
  std::vector<OdGePoint3d> points;
  for (int i = 0; i <= n; ++i) {
    const double t = t0 + (t1 - t0) * i / n;
    points.push_back(Add(c, Add(Mul(major, std::cos(t)), Mul(minor, std::sin(t)))));
  }
  return points;
}

std::vector<OdGePoint3d> SplinePoints(const DxfWriter::Entity& e) {
  const std::size_t n = e.points.size();
  const double u0 = e.knots[static_cast<std::size_t>(e.degree)], u1 = e.knots[n];
  const int count = SplineSegments(e);
  std::vector<OdGePoint3d> points;
  for (int i = 0; i <= count; ++i) {
    const double t = i == count ? u1 : u0 + (u1 - u0) * i / count;
    points.push_back(SplinePoint(e.degree, e.points, e.weights, e.knots, t));
  }
  return points;
}

std::vector<std::string> MTextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find("\\P", from);
    lines.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 2;
  }
  return lines;
}

// The handles an entity takes when written: the header names the seed
// before the entities are written.
std::uint64_t HandleCount(const DxfWriter::Entity& e, bool r12) {
  switch (e.kind) {
    case DxfEntityKind::kPolyline:
      return 2 + e.points.size();
    case DxfEntityKind::kPlanarPolyline:
      return r12 ? 2 + e.vertices->size() : 1;
    case DxfEntityKind::kEllipse: {
      double t0 = 0, t1 = 0;
      return r12 ? 3 + static_cast<std::uint64_t>(EllipseSegments(e, t0, t1)) : 1;
    }
    case DxfEntityKind::kSpline:
      return r12 ? 3 + static_cast<std::uint64_t>(SplineSegments(e)) : 1;
    case DxfEntityKind::kMText: {
      if (!r12) return 1;
      std::uint64_t lines = 1;
      for (std::size_t at = e.text.find("\\P"); at != std::string::npos; at = e.text.find("\\P", at + 2)) ++lines;
      return lines;
    }
    default: return 1;
  }
}

void WriteText(WriteContext& w, std::uint64_t owner, const DxfEntityStyle& style, const OdGePoint3d& at,
               const OdGePoint3d& normal, double height, double rotation, const std::string& text) {
  Common(w, "TEXT", owner, style);
  Marker(w, "AcDbText");
  w.out.point(10, ToObject(at, normal));
  w.out.real(40, height);
  w.out.text(1, text);
  if (rotation != 0) w.out.real(50, rotation);
  Normal(w, normal);
  Marker(w, "AcDbText");
}

// The subclass markers and points of each dimension type; the text height
// as an override of the style's.
void WriteDimension(WriteContext& w, std::uint64_t owner, const DxfWriter::Entity& e) {
  const DxfDimension& d = *e.dimension;
  Common(w, "DIMENSION", owner, e.style);
  Marker(w, "AcDbDimension");
  if (!d.block.empty()) w.out.text(2, d.block);
  w.out.point(10, d.definitionPoint);
  w.out.point(11, ToObject(d.textPoint, d.normal));
  // 32: the block serves this dimension only; 128: the text stands where
  // it is put.
  int type = d.type | 128;
  if (!d.block.empty()) type |= 32;
  if (d.type == 6 && d.ordinateAlongX) type |= 64;
  w.out.integer(70, type);
  w.out.text(1, d.text);
  w.out.text(3, "Standard");
  Normal(w, d.normal);
  switch (d.type) {
    case 0:
    case 1:
      Marker(w, "AcDbAlignedDimension");
      w.out.point(13, d.point13);
      w.out.point(14, d.point14);
      if (d.type == 0) {
        w.out.real(50, d.rotationDegrees);
        Marker(w, "AcDbRotatedDimension");
      }
      break;
    case 3:
    case 4:
      Marker(w, d.type == 3 ? "AcDbDiametricDimension" : "AcDbRadialDimension");
      w.out.point(15, d.point15);
      w.out.real(40, 0);
      break;
    case 5:
      Marker(w, "AcDb3PointAngularDimension");
      w.out.point(13, d.point13);
      w.out.point(14, d.point14);
      w.out.point(15, d.point15);
      break;
    default:
      Marker(w, "AcDbOrdinateDimension");
      w.out.point(13, d.point13);
      w.out.point(14, d.point14);
      break;
  }
  if (d.textHeight > 0) {
    w.out.text(1001, "ACAD");
    w.out.text(1000, "DSTYLE");
    w.out.text(1002, "{");
    w.out.integer(1070, 140);
    w.out.real(1040, d.textHeight);
    w.out.text(1002, "}");
  }
}

void WriteHatch(WriteContext& w, std::uint64_t owner, const DxfWriter::Entity& e) {
  const DxfHatch& h = *e.hatch;
  Common(w, "HATCH", owner, e.style);
  Marker(w, "AcDbHatch");
  w.out.point(10, {0, 0, h.elevation});
  w.out.point(210, e.normal);
  w.out.text(2, h.solid ? std::string_view("SOLID") : std::string_view(h.pattern));
  w.out.integer(70, h.solid ? 1 : 0);
  w.out.integer(71, 0);
  w.out.integer(91, static_cast<long long>(h.paths.size()));
  for (const DxfHatchPath& path : h.paths) {
    w.out.integer(92, (path.flags & ~2) | (path.polyline ? 2 : 0));
    if (path.polyline) {
      const bool bulges = std::any_of(path.vertices.begin(), path.vertices.end(),
                                      [](const DxfPolylineVertex& v) { return v.bulge != 0; });
      w.out.integer(72, bulges ? 1 : 0);
      w.out.integer(73, 1);
      w.out.integer(93, static_cast<long long>(path.vertices.size()));
      for (const DxfPolylineVertex& v : path.vertices) {
        w.out.real(10, v.point.x);
        w.out.real(20, v.point.y);
        if (bulges) w.out.real(42, v.bulge);
      }
    } else {
      w.out.integer(93, static_cast<long long>(path.edges.size()));
      for (const DxfHatchEdge& edge : path.edges) {
        w.out.integer(72, edge.arc ? 2 : 1);
        if (edge.arc) {
          w.out.real(10, edge.centre.x);
          w.out.real(20, edge.centre.y);
          w.out.real(40, edge.radius);
          // A clockwise edge's angles are held mirrored.
          w.out.real(50, edge.ccw ? edge.startDegrees : 360 - edge.startDegrees);
          w.out.real(51, edge.ccw ? edge.endDegrees : 360 - edge.endDegrees);
          w.out.integer(73, edge.ccw ? 1 : 0);
        } else {
          w.out.real(10, edge.a.x);
          w.out.real(20, edge.a.y);
          w.out.real(11, edge.b.x);
          w.out.real(21, edge.b.y);
        }
      }
    }
    w.out.integer(97, 0);
  }
  w.out.integer(75, h.style);
  w.out.integer(76, h.patternType);
  if (!h.solid) {
    w.out.real(52, h.angle);
    w.out.real(41, h.scale);
    w.out.integer(77, h.doubled ? 1 : 0);
    w.out.integer(78, static_cast<long long>(h.lines.size()));
    for (const DxfHatchPatternLine& l : h.lines) {
      w.out.real(53, l.angle);
      w.out.real(43, l.base.x);
      w.out.real(44, l.base.y);
      w.out.real(45, l.offset.x);
      w.out.real(46, l.offset.y);
      w.out.integer(79, static_cast<long long>(l.dashes.size()));
      for (double d : l.dashes) w.out.real(49, d);
    }
  }
  w.out.integer(98, 0);
}

void WriteAcisEntity(WriteContext& w, std::uint64_t owner, const DxfWriter::Entity& e) {
  static const char* const types[] = {"3DSOLID", "BODY", "REGION"};
  std::uint64_t handle = 0;
  Common(w, types[e.degree], owner, e.style, &handle);
  Marker(w, "AcDbModelerGeometry");
  if (e.acis) {
    // From 2013 on the data lies in the ACDSDATA section.
    w.out.integer(290, 1);
    w.out.text(2, "{00000000-0000-0000-0000-000000000000}");
    if (w.acis) w.acis->push_back({handle, e.acis.get()});
  } else {
    w.out.integer(70, 1);
    std::size_t from = 0;
    while (from < e.text.size()) {
      std::size_t end = e.text.find('\n', from);
      if (end == std::string::npos) end = e.text.size();
      const std::string line = DxfEncodeAcisLine(std::string_view(e.text).substr(from, end - from));
      from = end + 1;
      constexpr std::size_t kChunk = 255;
      w.out.text(1, std::string_view(line).substr(0, kChunk));
      for (std::size_t at = kChunk; at < line.size(); at += kChunk) w.out.text(3, std::string_view(line).substr(at, kChunk));
    }
  }
  if (e.degree == 0) {
    Marker(w, "AcDb3dSolid");
    w.out.handle(350, 0);
  }
}

// The ACDSDATA section of the entities' SAB data: the schemas the format's
// writer lays down, then one record of each entity's data.
void WriteAcdsData(PairOut& b, const std::vector<AcisRecord>& records) {
  b.text(0, "SECTION");
  b.text(2, "ACDSDATA");
  b.integer(70, 2);
  b.integer(71, 6);
  auto schema = [&](int number, const char* name, const char* part, int type, bool id) {
    b.text(0, "ACDSSCHEMA");
    b.integer(90, number);
    b.text(1, name);
    if (id) {
      b.text(2, "AcDbDs::ID");
      b.integer(280, 10);
      b.integer(91, 8);
    }
    b.text(2, part);
    b.integer(280, type);
    b.integer(91, type == 7 ? 1 : 0);
    if (type == 7) b.integer(284, 1);
    if (!id) return;
    for (const int kind : {2, 3, 4, 5}) {
      static const char* const parts[] = {"AcDbDs::TreatedAsObjectData", "AcDbDs::Legacy", "AcDs:Indexable",
                                          "AcDbDs::HandleAttribute"};
      b.text(101, "ACDSRECORD");
      if (kind < 4)
        b.integer(95, number);
      else
        b.text(1, "AcDbDs::ID");
      b.integer(90, kind);
      b.text(2, parts[kind - 2]);
      b.integer(280, kind == 5 ? 7 : 1);
      if (kind == 5)
        b.integer(282, 1);
      else
        b.integer(291, 1);
    }
  };
  schema(0, "AcDb_Thumbnail_Schema", "Thumbnail_Data", 15, true);
  schema(1, "AcDb3DSolid_ASM_Data", "ASM_Data", 15, true);
  schema(2, "AcDbDs::TreatedAsObjectDataSchema", "AcDbDs::TreatedAsObjectData", 1, false);
  schema(3, "AcDbDs::LegacySchema", "AcDbDs::Legacy", 1, false);
  schema(4, "AcDbDs::IndexedPropertySchema", "AcDs:Indexable", 1, false);
  schema(5, "AcDbDs::HandleAttributeSchema", "AcDbDs::HandleAttribute", 7, false);
  static const char* const kHex = "0123456789ABCDEF";
  for (const AcisRecord& r : records) {
    b.text(0, "ACDSRECORD");
    b.integer(90, 1);
    b.text(2, "AcDbDs::ID");
    b.integer(280, 10);
    b.handle(320, r.handle);
    b.text(2, "ASM_Data");
    b.integer(280, 15);
    b.integer(94, static_cast<long long>(r.data->size()));
    constexpr std::size_t kChunk = 127;
    for (std::size_t at = 0; at < r.data->size(); at += kChunk) {
      std::string hex;
      for (std::size_t i = at; i < std::min(r.data->size(), at + kChunk); ++i) {
        const auto c = static_cast<unsigned char>((*r.data)[i]);
        hex += kHex[c >> 4];
        hex += kHex[c & 15];
      }
      b.text(310, hex);
    }
  }
  b.text(0, "ENDSEC");
}

void WriteEntity(WriteContext& w, std::uint64_t owner, const DxfWriter::Entity& e) {
  switch (e.kind) {
    case DxfEntityKind::kAcis:
      if (!w.r12()) WriteAcisEntity(w, owner, e);
      break;
    case DxfEntityKind::kHatch:
      if (!w.r12()) WriteHatch(w, owner, e);
      break;
    case DxfEntityKind::kPoint:
      Common(w, "POINT", owner, e.style);
      Marker(w, "AcDbPoint");
      w.out.point(10, e.points[0]);
      break;
    case DxfEntityKind::kLine:
      Common(w, "LINE", owner, e.style);
      Marker(w, "AcDbLine");
      w.out.point(10, e.points[0]);
      w.out.point(11, e.points[1]);
      break;
    case DxfEntityKind::kCircle:
    case DxfEntityKind::kArc:
      Common(w, e.kind == DxfEntityKind::kArc ? "ARC" : "CIRCLE", owner, e.style);
      Marker(w, "AcDbCircle");
      w.out.point(10, ToObject(e.points[0], e.normal));
      w.out.real(40, e.a);
      Normal(w, e.normal);
      if (e.kind == DxfEntityKind::kArc) {
        Marker(w, "AcDbArc");
        w.out.real(50, e.b);
        w.out.real(51, e.c);
      }
      break;
    case DxfEntityKind::kEllipse:
      if (w.r12()) {
        WritePolyline(w, owner, e.style, EllipsePoints(e), false);
        break;
      }
      Common(w, "ELLIPSE", owner, e.style);
      Marker(w, "AcDbEllipse");
      w.out.point(10, e.points[0]);
      w.out.point(11, e.points[1]);
      w.out.point(210, e.normal);
      w.out.real(40, e.a);
      w.out.real(41, e.b);
      w.out.real(42, e.c);
      break;
    case DxfEntityKind::kSpline:
      if (w.r12()) {
        WritePolyline(w, owner, e.style, SplinePoints(e), false);
        break;
      }
      Common(w, "SPLINE", owner, e.style);
      Marker(w, "AcDbSpline");
      w.out.integer(70, e.weights.empty() ? 0 : 4);
      w.out.integer(71, e.degree);
      w.out.integer(72, static_cast<long long>(e.knots.size()));
      w.out.integer(73, static_cast<long long>(e.points.size()));
      w.out.integer(74, 0);
      w.out.real(42, 1e-10);
      w.out.real(43, 1e-10);
      for (double k : e.knots) w.out.real(40, k);
      for (double wt : e.weights) w.out.real(41, wt);
      for (const OdGePoint3d& p : e.points) w.out.point(10, p);
      break;
    case DxfEntityKind::kSolid:
      Common(w, "SOLID", owner, e.style);
      Marker(w, "AcDbTrace");
      for (int i = 0; i < 4; ++i) w.out.point(10 + i, ToObject(e.points[static_cast<std::size_t>(i)], e.normal));
      Normal(w, e.normal);
      break;
    case DxfEntityKind::kFace:
      Common(w, "3DFACE", owner, e.style);
      Marker(w, "AcDbFace");
      for (int i = 0; i < 4; ++i) w.out.point(10 + i, e.points[static_cast<std::size_t>(i)]);
      break;
    case DxfEntityKind::kPolyline:
      WritePolyline(w, owner, e.style, e.points, e.closed);
      break;
    case DxfEntityKind::kPlanarPolyline:
      WritePlanarPolyline(w, owner, e);
      break;
    case DxfEntityKind::kText:
      WriteText(w, owner, e.style, e.points[0], e.normal, e.a, e.b, e.text);
      break;
    case DxfEntityKind::kMText:
      if (w.r12()) {
        const std::vector<std::string> lines = MTextLines(e.text);
        for (std::size_t i = 0; i < lines.size(); ++i)
          WriteText(w, owner, e.style, Sub(e.points[0], {0, e.a * (1 + 2.0 / 3.0) * static_cast<double>(i) + e.a, 0}),
                    {0, 0, 1}, e.a, 0, lines[i]);
        break;
      }
      Common(w, "MTEXT", owner, e.style);
      Marker(w, "AcDbMText");
      w.out.point(10, e.points[0]);
      w.out.real(40, e.a);
      w.out.real(41, e.b);
      w.out.integer(71, e.degree);
      w.out.integer(72, 1);
      {
        std::size_t from = 0;
        while (e.text.size() - from > kMTextChunk) {
          std::size_t len = kMTextChunk;
          // Never split a character of several bytes.
          while (len > 1 && (static_cast<unsigned char>(e.text[from + len]) & 0xC0) == 0x80) --len;
          w.out.text(3, std::string_view(e.text).substr(from, len));
          from += len;
        }
        w.out.text(1, std::string_view(e.text).substr(from));
      }
      break;
    case DxfEntityKind::kDimension:
      WriteDimension(w, owner, e);
      break;
    case DxfEntityKind::kInsert:
      Common(w, "INSERT", owner, e.style);
      Marker(w, "AcDbBlockReference");
      w.out.text(2, e.text);
      w.out.point(10, ToObject(e.points[0], e.normal));
      w.out.real(41, e.points[1].x);
      w.out.real(42, e.points[1].y);
      w.out.real(43, e.points[1].z);
      if (e.a != 0) w.out.real(50, e.a);
      Normal(w, e.normal);
      break;
  }
}

void BeginTable(WriteContext& w, const char* name, std::uint64_t handle, std::size_t count) {
  w.out.text(0, "TABLE");
  w.out.text(2, name);
  w.out.handle(5, handle);
  if (!w.r12()) {
    w.out.handle(330, 0);
    Marker(w, "AcDbSymbolTable");
  }
  w.out.integer(70, static_cast<long long>(count));
}

std::uint64_t BeginRecord(WriteContext& w, const char* type, std::uint64_t table, const char* marker,
                          const std::string& name, int handleCode = 5) {
  w.out.text(0, type);
  const std::uint64_t h = w.handles.take();
  w.out.handle(handleCode, h);
  if (!w.r12()) {
    w.out.handle(330, table);
    Marker(w, "AcDbSymbolTableRecord");
    Marker(w, marker);
  }
  w.out.text(2, name);
  w.out.integer(70, 0);
  return h;
}

void LinetypeRecord(WriteContext& w, std::uint64_t table, const std::string& name, const std::string& description,
                    const std::vector<double>& dashes) {
  BeginRecord(w, "LTYPE", table, "AcDbLinetypeTableRecord", name);
  w.out.text(3, description);
  w.out.integer(72, 65);
  w.out.integer(73, static_cast<long long>(dashes.size()));
  double total = 0;
  for (double d : dashes) total += std::fabs(d);
  w.out.real(40, total);
  for (double d : dashes) {
    w.out.real(49, d);
    if (!w.r12()) w.out.integer(74, 0);
  }
}

}  // namespace

bool DxfWriter::write(std::string& out) const {
  out.clear();
  return write([&](std::string_view block) {
    out.append(block);
    return true;
  });
}

bool DxfWriter::write(const std::function<bool(std::string_view)>& sink) const {
  Handles handles;
  const bool r12 = isR12();

  // Handles of the fixed objects first.
  const std::uint64_t hVport = handles.take(), hLtype = handles.take(), hLayer = handles.take(),
                      hStyle = handles.take(), hView = handles.take(), hUcs = handles.take(),
                      hAppid = handles.take(), hDimstyle = handles.take(), hBlockRecord = handles.take(),
                      hRoot = handles.take(), hGroups = handles.take();

  // The classes and tables come first into a buffer of their own: the
  // header names the handle seed, which is known once they have their
  // handles and the blocks and entities are counted. The rest goes to the
  // sink as it is written.
  std::string tables;
  const PairOut::Sink toTables = [&](std::string_view v) {
    tables.append(v);
    return true;
  };
  PairOut t(&toTables);
  WriteContext wt{t, handles, version_};

  if (!r12) {
    t.text(0, "SECTION");
    t.text(2, "CLASSES");
    t.text(0, "ENDSEC");
  }
  t.text(0, "SECTION");
  t.text(2, "TABLES");
  BeginTable(wt, "VPORT", hVport, 0);
  t.text(0, "ENDTAB");
  BeginTable(wt, "LTYPE", hLtype, linetypes_.size() + (r12 ? 1 : 3));
  if (!r12) {
    LinetypeRecord(wt, hLtype, "ByBlock", "", {});
    LinetypeRecord(wt, hLtype, "ByLayer", "", {});
  }
  LinetypeRecord(wt, hLtype, "Continuous", "Solid line", {});
  for (const Linetype& l : linetypes_) LinetypeRecord(wt, hLtype, l.name, l.description, l.dashes);
  t.text(0, "ENDTAB");
  BeginTable(wt, "LAYER", hLayer, layers_.size() + 1);
  auto layer = [&](const Layer& l) {
    BeginRecord(wt, "LAYER", hLayer, "AcDbLayerTableRecord", l.name);
    t.integer(62, l.off ? -l.color : l.color);
    if (l.trueColor >= 0 && wt.trueColors()) t.integer(420, l.trueColor);
    t.text(6, l.linetype);
    if (!r12) t.integer(370, -3);
  };
  layer(zero_);
  for (const Layer& l : layers_) layer(l);
  t.text(0, "ENDTAB");
  BeginTable(wt, "STYLE", hStyle, 1);
  BeginRecord(wt, "STYLE", hStyle, "AcDbTextStyleTableRecord", "Standard");
  t.real(40, 0);
  t.real(41, 1);
  t.real(50, 0);
  t.integer(71, 0);
  t.real(42, 0.2);
  t.text(3, "txt");
  t.text(4, "");
  t.text(0, "ENDTAB");
  BeginTable(wt, "VIEW", hView, 0);
  t.text(0, "ENDTAB");
  BeginTable(wt, "UCS", hUcs, 0);
  t.text(0, "ENDTAB");
  BeginTable(wt, "APPID", hAppid, 1);
  BeginRecord(wt, "APPID", hAppid, "AcDbRegAppTableRecord", "ACAD");
  t.text(0, "ENDTAB");
  BeginTable(wt, "DIMSTYLE", hDimstyle, 1);
  if (!r12) Marker(wt, "AcDbDimStyleTable");
  BeginRecord(wt, "DIMSTYLE", hDimstyle, "AcDbDimStyleTableRecord", "Standard", 105);
  t.text(0, "ENDTAB");

  // Block records: the model space, the paper space, then the blocks.
  std::vector<std::uint64_t> records;
  if (!r12) {
    BeginTable(wt, "BLOCK_RECORD", hBlockRecord, blocks_.size() + 2);
    for (const char* name : {"*Model_Space", "*Paper_Space"})
      records.push_back(BeginRecord(wt, "BLOCK_RECORD", hBlockRecord, "AcDbBlockTableRecord", name));
    for (const Block& block : blocks_)
      records.push_back(BeginRecord(wt, "BLOCK_RECORD", hBlockRecord, "AcDbBlockTableRecord", block.name));
    t.text(0, "ENDTAB");
  }
  t.text(0, "ENDSEC");

  t.flush();

  std::uint64_t seed = handles.next + (r12 ? 0 : 4);
  for (const Block& block : blocks_) {
    seed += 2;
    for (const Entity& e : block.entities) seed += HandleCount(e, r12);
  }
  for (const Entity& e : model_) seed += HandleCount(e, r12);

  PairOut b(&sink);
  WriteContext wb{b, handles, version_};
  std::vector<AcisRecord> acis;
  wb.acis = &acis;
  if (!comment_.empty()) b.text(999, comment_);
  b.text(0, "SECTION");
  b.text(2, "HEADER");
  b.text(9, "$ACADVER");
  b.text(1, DxfVersionName(version_));
  // From 2007 on texts are UTF-8 whatever the page; readers still take
  // the page for what older texts of the drawing hold.
  b.text(9, "$DWGCODEPAGE");
  b.text(3, codePage_);
  b.text(9, "$INSBASE");
  b.point(10, {});
  b.text(9, "$LTSCALE");
  b.real(40, ltscale_);
  b.text(9, "$INSUNITS");
  b.integer(70, insunits_);
  b.text(9, "$MEASUREMENT");
  b.integer(70, measurement_);
  if (r12) {
    b.text(9, "$HANDLING");
    b.integer(70, 1);
  }
  b.text(9, "$HANDSEED");
  b.handle(5, seed);
  b.text(0, "ENDSEC");
  b.raw(tables);

  b.text(0, "SECTION");
  b.text(2, "BLOCKS");
  auto block = [&](const std::string& name, const OdGePoint3d& base, std::uint64_t record, bool paper,
                   const std::vector<Entity>* entities, int flags) {
    DxfEntityStyle plain;
    b.text(0, "BLOCK");
    b.handle(5, handles.take());
    if (!r12) {
      b.handle(330, record);
      Marker(wb, "AcDbEntity");
      if (paper) b.integer(67, 1);
    }
    b.text(8, "0");
    Marker(wb, "AcDbBlockBegin");
    b.text(2, name);
    b.integer(70, flags);
    b.point(10, base);
    b.text(3, name);
    b.text(1, "");
    if (entities)
      for (const Entity& e : *entities) {
        WriteEntity(wb, record, e);
        b.mayFlush();
      }
    b.text(0, "ENDBLK");
    b.handle(5, handles.take());
    if (!r12) {
      b.handle(330, record);
      Marker(wb, "AcDbEntity");
      if (paper) b.integer(67, 1);
    }
    b.text(8, "0");
    Marker(wb, "AcDbBlockEnd");
  };
  if (!r12) {
    block("*Model_Space", {}, records[0], false, nullptr, 0);
    block("*Paper_Space", {}, records[1], true, nullptr, 0);
  }
  for (std::size_t i = 0; i < blocks_.size(); ++i)
    block(blocks_[i].name, blocks_[i].base, r12 ? 0 : records[i + 2], false, &blocks_[i].entities, blocks_[i].flags);
  b.text(0, "ENDSEC");

  b.text(0, "SECTION");
  b.text(2, "ENTITIES");
  const std::uint64_t modelRecord = r12 ? 0 : records[0];
  for (const Entity& e : model_) {
    WriteEntity(wb, modelRecord, e);
    b.mayFlush();
  }
  b.text(0, "ENDSEC");

  if (!r12) {
    b.text(0, "SECTION");
    b.text(2, "OBJECTS");
    b.text(0, "DICTIONARY");
    b.handle(5, hRoot);
    b.handle(330, 0);
    Marker(wb, "AcDbDictionary");
    b.integer(281, 1);
    b.text(3, "ACAD_GROUP");
    b.handle(350, hGroups);
    b.text(0, "DICTIONARY");
    b.handle(5, hGroups);
    b.handle(330, hRoot);
    Marker(wb, "AcDbDictionary");
    b.integer(281, 1);
    b.text(0, "ENDSEC");
    if (!acis.empty()) WriteAcdsData(b, acis);
  }
  b.text(0, "EOF");
  // The counts above name every handle the writing takes.
  if (handles.next != seed) return false;
  return b.flush();
}

