// The binary shape form, as the library writes it with format version 3 and
// without triangulations: a version line, then tables introduced by a word
// and a decimal count on a line of their own (locations, 2D curves, 3D
// curves, 3D polygons, polygons on triangulations, surfaces,
// triangulations), then the shapes, subshapes first, and a reference to the
// root shape. Numbers inside the tables are in host byte order.
#include "kernel/src/ShapeCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace kern::detail {

namespace {

constexpr std::string_view kVersion3 = "Open CASCADE Topology V3 (c)";
constexpr int kVersionLineMax = 99;
constexpr int kMaxDegree = 25;
// Trimmed and offset curves and surfaces around their basis.
constexpr int kMaxNesting = 32;
// Levels of shapes inside shapes; a solid needs eight.
constexpr int kMaxShapeDepth = 64;
// Items of one compound location and powers of a location.
constexpr std::size_t kMaxLocationItems = 4096;
constexpr std::int64_t kMaxPower = 4096;
constexpr std::int64_t kMaxItemPower = 1 << 24;
constexpr int kShapeTypes = 8;  // compound to vertex
constexpr int kOrientations = 4;
constexpr int kMaxContinuity = 6;
constexpr double kMaxReal = 4e100;  // twice the library's infinity

constexpr std::size_t kReal = 8, kInt = 4;
// Sizes in reals.
constexpr std::size_t kPnt = 3, kPnt2d = 2, kAx3 = 4 * kPnt;

enum ShapeType { kCompound, kCompSolid, kSolid, kShell, kFace, kWire, kEdge, kVertex };

// One factor of a location: a datum (the elementary location it stands on)
// and its power. Lists hold their head last.
struct Item {
  std::int64_t datum;
  std::int64_t power;
  auto operator<=>(const Item&) const = default;
};
using Location = std::vector<Item>;

class Walk {
 public:
  Walk(const char* data, std::size_t size)
      : at_(reinterpret_cast<const unsigned char*>(data)), end_(at_ + size), itemBudget_(size + 4096) {}

  bool Run() {
    return VersionLine() && Locations() && Table("Curve2ds", [this] { return Curve2d(0); }, curves2d_) &&
           Table("Curves", [this] { return Curve(0); }, curves_) && EmptyTable("Polygon3D") &&
           EmptyTable("PolygonOnTriangulations") && Table("Surfaces", [this] { return Surface(0); }, surfaces_) &&
           EmptyTable("Triangulations") && Shapes() && Root() && at_ == end_;
  }

 private:
  std::size_t Left() const { return static_cast<std::size_t>(end_ - at_); }
  bool Skip(std::size_t n) {
    if (Left() < n) return false;
    at_ += n;
    return true;
  }
  // Reals must be finite and within the library's own infinity: a NaN
  // trimming parameter sends the library round a loop for ever.
  bool Reals(std::size_t count) {
    if (Left() / kReal < count) return false;
    for (std::size_t i = 0; i < count; ++i, at_ += kReal) {
      double v;
      std::memcpy(&v, at_, sizeof v);
      if (!(std::fabs(v) <= kMaxReal)) return false;
    }
    return true;
  }
  bool Byte(int& value) {
    if (Left() < 1) return false;
    value = *at_++;
    return true;
  }
  bool Int(std::int64_t& value) {
    if (Left() < kInt) return false;
    std::int32_t v;
    std::memcpy(&v, at_, sizeof v);
    at_ += kInt;
    value = v;
    return true;
  }
  bool ExtChar(int& value) {
    if (Left() < 2) return false;
    std::uint16_t v;
    std::memcpy(&v, at_, sizeof v);
    at_ += 2;
    value = v;
    return true;
  }
  // An index read as an int that must lie in [low, high].
  bool Index(std::int64_t low, std::int64_t high) {
    std::int64_t v = 0;
    return Int(v) && v >= low && v <= high;
  }
  static bool Space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
  void SkipSpace() {
    while (at_ < end_ && Space(*at_)) ++at_;
  }

  bool VersionLine() {
    // Lines up to the version line are passed over, as the library does.
    while (at_ < end_) {
      const unsigned char* start = at_;
      while (at_ < end_ && *at_ != '\n') ++at_;
      if (at_ == end_ || at_ - start > kVersionLineMax) return false;
      std::string_view line(reinterpret_cast<const char*>(start), static_cast<std::size_t>(at_ - start));
      ++at_;
      while (line.size() > 1 && line.back() == '\r') line.remove_suffix(1);
      if (line == kVersion3) return true;
      if (line.starts_with("Open CASCADE Topology V")) return false;
    }
    return false;
  }

  // A table's word, its count and the one character after the count.
  bool Header(std::string_view word, std::int64_t& count) {
    SkipSpace();
    const unsigned char* start = at_;
    while (at_ < end_ && !Space(*at_)) ++at_;
    if (std::string_view(reinterpret_cast<const char*>(start), static_cast<std::size_t>(at_ - start)) != word)
      return false;
    SkipSpace();
    if (at_ < end_ && *at_ == '+') ++at_;
    const unsigned char* digits = at_;
    count = 0;
    while (at_ < end_ && *at_ >= '0' && *at_ <= '9') {
      count = count * 10 + (*at_++ - '0');
      if (count > std::numeric_limits<std::int32_t>::max()) return false;
    }
    // Each item takes at least a byte.
    return at_ > digits && Skip(1) && static_cast<std::size_t>(count) <= Left();
  }
  bool EmptyTable(std::string_view word) {
    std::int64_t count = 0;
    return Header(word, count) && count == 0;
  }
  template <class Read>
  bool Table(std::string_view word, Read read, std::int64_t& size) {
    std::int64_t count = 0;
    if (!Header(word, count)) return false;
    for (size = 0; size < count; ++size)
      if (!read()) return false;
    return true;
  }

  // Knots with their multiplicities, each between 1 and degree + 1.
  bool Knots(std::int64_t count, int degree) {
    if (count < 2 || static_cast<std::size_t>(count) > Left() / (kReal + kInt)) return false;
    for (std::int64_t i = 0; i < count; ++i)
      if (!Reals(1) || !Index(1, degree + 1)) return false;
    return true;
  }
  // Poles (and weights) of a Bezier or B-spline, poleSize reals each: counts
  // checked against the bytes left before anything is read.
  bool Poles(std::int64_t count, std::size_t poleSize) {
    return count >= 2 && static_cast<std::size_t>(count) <= Left() / (poleSize * kReal) && Reals(count * poleSize);
  }
  bool Degree(int& degree) { return ExtChar(degree) && degree >= 1 && degree <= kMaxDegree; }

  bool Curve2d(int depth) {
    int type = 0, flag = 0, degree = 0;
    if (depth > kMaxNesting || !Byte(type)) return false;
    switch (type) {
      case 1: return Reals(2 * kPnt2d);  // line
      case 2: case 4: return Reals(3 * kPnt2d + 1);  // circle, parabola
      case 3: case 5: return Reals(3 * kPnt2d + 2);
      case 6:  // Bezier
        return Byte(flag) && Degree(degree) && Poles(degree + 1, kPnt2d + (flag ? 1 : 0));
      case 7: {  // B-spline
        int periodic = 0;
        std::int64_t poles = 0, knots = 0;
        return Byte(flag) && Byte(periodic) && Degree(degree) && Int(poles) && Int(knots) &&
               Poles(poles, kPnt2d + (flag ? 1 : 0)) && Knots(knots, degree);
      }
      case 8: return Reals(2) && Curve2d(depth + 1);  // trimmed
      case 9: return Reals(1) && Curve2d(depth + 1);  // offset
      default: return false;
    }
  }

  bool Curve(int depth) {
    int type = 0, flag = 0, degree = 0;
    if (depth > kMaxNesting || !Byte(type)) return false;
    switch (type) {
      case 1: return Reals(2 * kPnt);
      case 2: case 4: return Reals(4 * kPnt + 1);
      case 3: case 5: return Reals(4 * kPnt + 2);
      case 6: return Byte(flag) && Degree(degree) && Poles(degree + 1, kPnt + (flag ? 1 : 0));
      case 7: {
        int periodic = 0;
        std::int64_t poles = 0, knots = 0;
        return Byte(flag) && Byte(periodic) && Degree(degree) && Int(poles) && Int(knots) &&
               Poles(poles, kPnt + (flag ? 1 : 0)) && Knots(knots, degree);
      }
      case 8: return Reals(2) && Curve(depth + 1);
      case 9: return Reals(1 + kPnt) && Curve(depth + 1);
      default: return false;
    }
  }

  bool Surface(int depth) {
    int type = 0;
    if (depth > kMaxNesting || !Byte(type)) return false;
    switch (type) {
      case 1: return Reals(kAx3);  // plane
      case 2: case 4: return Reals(kAx3 + 1);  // cylinder, sphere
      case 3: case 5: return Reals(kAx3 + 2);  // cone, torus
      case 6: return Reals(kPnt) && Curve(depth + 1);  // linear extrusion
      case 7: return Reals(2 * kPnt) && Curve(depth + 1);  // revolution
      case 8: {  // Bezier
        int urational = 0, vrational = 0, udegree = 0, vdegree = 0;
        if (!Byte(urational) || !Byte(vrational) || !Degree(udegree) || !Degree(vdegree)) return false;
        return Poles(std::int64_t{udegree + 1} * (vdegree + 1), kPnt + (urational || vrational ? 1 : 0));
      }
      case 9: {  // B-spline
        int urational = 0, vrational = 0, uperiodic = 0, vperiodic = 0, udegree = 0, vdegree = 0;
        std::int64_t upoles = 0, vpoles = 0, uknots = 0, vknots = 0;
        if (!Byte(urational) || !Byte(vrational) || !Byte(uperiodic) || !Byte(vperiodic) || !Degree(udegree) ||
            !Degree(vdegree) || !Int(upoles) || !Int(vpoles) || !Int(uknots) || !Int(vknots))
          return false;
        if (upoles < 2 || vpoles < 2) return false;
        return Poles(upoles * vpoles, kPnt + (urational || vrational ? 1 : 0)) && Knots(uknots, udegree) &&
               Knots(vknots, vdegree);
      }
      case 10: return Reals(4) && Surface(depth + 1);  // trimmed
      case 11: return Reals(1) && Surface(depth + 1);  // offset
      default: return false;
    }
  }

  // Locations are followed as the library composes them, so that each entry
  // is known to be new and not the identity (the library keeps neither, and
  // later indices would then name other entries), and so that the items the
  // library builds stay within a budget.
  bool Charge(std::size_t items) {
    if (items > itemBudget_) return false;
    itemBudget_ -= items;
    return true;
  }
  // a * b: b's items laid before a's, merging equal neighbours.
  static Location Multiplied(const Location& a, const Location& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    Location result = a;
    for (const Item& item : b) {
      std::int64_t power = item.power;
      if (!result.empty() && result.back().datum == item.datum) {
        power += result.back().power;
        result.pop_back();
      }
      if (power != 0) result.push_back({item.datum, power});
    }
    return result;
  }
  bool Powered(const Location& base, std::int64_t power, Location& out) {
    if (power < -kMaxPower || power > kMaxPower) return false;
    if (base.empty() || power == 0) {
      out.clear();
      return true;
    }
    if (base.size() == 1) {
      const std::int64_t p = base.front().power * power;
      if (p < -kMaxItemPower || p > kMaxItemPower) return false;
      out = {{base.front().datum, p}};
      return Charge(1);
    }
    Location unit = base;
    if (power < 0) {
      std::reverse(unit.begin(), unit.end());
      for (Item& item : unit) item.power = -item.power;
      power = -power;
    }
    if (unit.size() * static_cast<std::size_t>(power) > kMaxLocationItems) return false;
    if (!Charge(unit.size() * static_cast<std::size_t>(power))) return false;
    out = unit;
    for (std::int64_t i = 1; i < power; ++i) out = Multiplied(unit, out);
    return true;
  }
  bool Locations() {
    std::int64_t count = 0;
    if (!Header("Locations", count)) return false;
    std::vector<Location> table;
    std::set<Location> seen;
    for (std::int64_t i = 0; i < count; ++i) {
      int type = 0;
      if (!Byte(type)) return false;
      Location location;
      if (type == 1) {
        if (!Reals(12) || !Charge(1)) return false;
        location = {{static_cast<std::int64_t>(table.size()), 1}};
        seen.insert(location);
      } else if (type == 2) {
        for (;;) {
          std::int64_t index = 0, power = 0;
          if (!Int(index)) return false;
          if (index == 0) break;
          if (index < 0 || index > static_cast<std::int64_t>(table.size()) || !Int(power)) return false;
          Location factor;
          if (!Powered(table[static_cast<std::size_t>(index - 1)], power, factor)) return false;
          location = Multiplied(factor, location);
          if (location.size() > kMaxLocationItems || !Charge(location.size())) return false;
        }
        if (location.empty() || !seen.insert(location).second) return false;
      } else {
        return false;
      }
      table.push_back(std::move(location));
    }
    locations_ = static_cast<std::int64_t>(table.size());
    return true;
  }

  bool Vertex() {
    if (!Reals(4)) return false;
    for (;;) {
      int representation = 0;
      if (!Byte(representation)) return false;
      switch (representation) {
        case 0: return true;
        case 1:  // on a curve
          if (!Reals(1) || !Index(0, curves_)) return false;
          break;
        case 2:  // on a curve on a surface
          if (!Reals(1) || !Index(0, curves2d_) || !Index(0, surfaces_)) return false;
          break;
        case 3:  // on a surface
          if (!Reals(2) || !Index(0, surfaces_)) return false;
          break;
        default: return false;
      }
      if (!Index(0, locations_)) return false;
    }
  }

  bool Edge() {
    if (!Reals(1) || !Skip(3)) return false;
    for (;;) {
      int representation = 0, continuity = 0;
      if (!Byte(representation)) return false;
      switch (representation) {
        case 0: return true;
        case 1:  // 3D curve
          if (!Index(0, curves_) || !Index(0, locations_) || !Reals(2)) return false;
          break;
        case 2:  // curve on a surface
        case 3:  // curve on a closed surface
          if (!Index(0, curves2d_)) return false;
          if (representation == 3 && (!Index(0, curves2d_) || !Byte(continuity) || continuity > kMaxContinuity))
            return false;
          if (!Index(0, surfaces_) || !Index(0, locations_) || !Reals(6)) return false;
          break;
        case 4:  // regularity
          if (!Byte(continuity) || continuity > kMaxContinuity || !Index(0, surfaces_) || !Index(0, locations_) ||
              !Index(0, surfaces_) || !Index(0, locations_))
            return false;
          break;
        default: return false;  // polygons: the layer writes none
      }
    }
  }

  bool Face() {
    int triangulation = 0;
    return Skip(1) && Reals(1) && Index(0, surfaces_) && Index(0, locations_) && Byte(triangulation) &&
           triangulation != 2;
  }

  // A reference to one of the first `known` shapes: '*' (null) or an
  // orientation, the index counted from the end, and a location.
  bool Reference(std::int64_t shapes, std::int64_t known, std::int64_t& which) {
    SkipSpace();
    int orientation = 0;
    if (!Byte(orientation)) return false;
    which = -1;
    if (orientation == '*') return true;
    std::int64_t index = 0;
    if (orientation >= kOrientations || !Int(index) || !Index(0, locations_)) return false;
    which = shapes - index;  // 0-based
    return which >= 0 && which < known;
  }

  bool Shapes() {
    std::int64_t count = 0;
    if (!Header("TShapes", count)) return false;
    shapes_ = count;
    depth_.assign(static_cast<std::size_t>(count), 0);
    expanded_.assign(static_cast<std::size_t>(count), 0);
    // Walks over a shape visit each occurrence of a subshape, so the
    // occurrences are bounded as well as the shapes.
    const std::uint64_t occurrenceBudget = 64 * static_cast<std::uint64_t>(count) + 65536;
    for (std::int64_t i = 0; i < count; ++i) {
      int type = 0;
      if (!Byte(type) || type >= kShapeTypes) return false;
      const bool geometry = type == kVertex ? Vertex() : type == kEdge ? Edge() : type == kFace ? Face() : true;
      if (!geometry || !Skip(7)) return false;
      std::uint64_t occurrences = 1;
      int depth = 0;
      for (;;) {
        std::int64_t sub = -1;
        if (!Reference(count, i, sub)) return false;
        if (sub < 0) break;
        occurrences += expanded_[static_cast<std::size_t>(sub)];
        depth = std::max(depth, depth_[static_cast<std::size_t>(sub)] + 1);
        if (occurrences > occurrenceBudget || depth > kMaxShapeDepth) return false;
      }
      expanded_[static_cast<std::size_t>(i)] = occurrences;
      depth_[static_cast<std::size_t>(i)] = depth;
    }
    return true;
  }

  bool Root() {
    std::int64_t root = -1;
    return Reference(shapes_, shapes_, root) && root >= 0;
  }

  const unsigned char* at_;
  const unsigned char* end_;
  std::size_t itemBudget_;
  std::int64_t locations_ = 0, curves2d_ = 0, curves_ = 0, surfaces_ = 0, shapes_ = 0;
  std::vector<int> depth_;
  std::vector<std::uint64_t> expanded_;
};

}  // namespace

bool BinaryShapeFits(const char* data, std::size_t size) { return data && Walk(data, size).Run(); }

}  // namespace kern::detail
