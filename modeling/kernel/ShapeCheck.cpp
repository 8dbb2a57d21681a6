// The two forms of a shape, as the library writes them without
// triangulations: a version line, then tables introduced by a word and a
// count (locations, 2D curves, 3D curves, 3D polygons, polygons on
// triangulations, surfaces, triangulations), then the shapes, subshapes
// first, and a reference to the root shape. The binary form (version 3)
// holds numbers in host byte order; the text form (version 2) holds one
// token for each value.
#include "kernel/src/ShapeCheck.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <istream>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "kernel/src/ShapeSources.h"

namespace kern::detail {

namespace {

// Trimmed and offset curves and surfaces around their basis.
constexpr int kMaxNesting = 32;
// Levels of shapes inside shapes; a solid needs eight.
constexpr int kMaxShapeDepth = 64;
// Items of one compound location and powers of a location.
constexpr std::size_t kMaxLocationItems = 4096;
constexpr std::int64_t kMaxPower = 4096;
constexpr std::int64_t kMaxItemPower = 1 << 24;
constexpr int kOrientations = 4;

// Sizes in reals.
constexpr std::size_t kPnt = 3, kPnt2d = 2, kAx3 = 4 * kPnt;

enum ShapeType { kCompound, kCompSolid, kSolid, kShell, kFace, kWire, kEdge, kVertex, kShapeTypes };

// One factor of a location: a datum (the elementary location it stands on)
// and its power. Lists hold their head last.
struct Item {
  std::int64_t datum;
  std::int64_t power;
  auto operator<=>(const Item&) const = default;
};
using Location = std::vector<Item>;

template <class Source>
class Walk {
 public:
  explicit Walk(Source& source) : in_(source) {}

  bool Run() {
    return in_.VersionLine() && Locations() && Table("Curve2ds", [this] { return Curve2d(0); }, curves2d_) &&
           Table("Curves", [this] { return Curve(0); }, curves_) && EmptyTable("Polygon3D") &&
           EmptyTable("PolygonOnTriangulations") && Table("Surfaces", [this] { return Surface(0); }, surfaces_) &&
           EmptyTable("Triangulations") && Shapes() && Root();
  }

 private:
  bool Index(std::int64_t low, std::int64_t high) {
    std::int64_t v = 0;
    return in_.Int(v) && v >= low && v <= high;
  }
  bool EmptyTable(std::string_view word) {
    std::int64_t count = 0;
    return in_.Header(word, count) && count == 0;
  }
  template <class Read>
  bool Table(std::string_view word, Read read, std::int64_t& size) {
    std::int64_t count = 0;
    if (!in_.Header(word, count)) return false;
    for (size = 0; size < count; ++size)
      if (!read()) return false;
    return true;
  }

  // Knots with their multiplicities, each between 1 and degree + 1.
  bool Knots(std::int64_t count, int degree) {
    if (count < 2 || static_cast<std::size_t>(count) > in_.Left() / (sizeof(double) + 4)) return false;
    for (std::int64_t i = 0; i < count; ++i)
      if (!in_.Reals(1) || !Index(1, degree + 1)) return false;
    return true;
  }
  // A rational flag, stored as a byte or a bool.
  bool Rational(bool& rational) {
    if constexpr (std::is_same_v<Source, BinarySource>) {
      int v = 0;
      if (!in_.Byte(v)) return false;
      rational = v != 0;
      return true;
    } else {
      std::string_view token;
      if (!in_.Token(token) || (token != "0" && token != "1")) return false;
      rational = token == "1";
      return true;
    }
  }

  bool Curve2d(int depth) {
    int type = 0, degree = 0;
    bool rational = false;
    if (depth > kMaxNesting || !in_.Type(type)) return false;
    switch (type) {
      case 1: return in_.Reals(2 * kPnt2d);  // line
      case 2: case 4: return in_.Reals(3 * kPnt2d + 1);  // circle, parabola
      case 3: case 5: return in_.Reals(3 * kPnt2d + 2);  // ellipse, hyperbola
      case 6:  // Bezier
        return Rational(rational) && in_.Degree(degree) && in_.Poles(degree + 1, kPnt2d + (rational ? 1 : 0));
      case 7: {  // B-spline
        std::int64_t poles = 0, knots = 0;
        return Rational(rational) && in_.Flag() && in_.Degree(degree) && in_.Int(poles) && in_.Int(knots) &&
               in_.Poles(poles, kPnt2d + (rational ? 1 : 0)) && Knots(knots, degree);
      }
      case 8: return in_.Reals(2) && Curve2d(depth + 1);  // trimmed
      case 9: return in_.Reals(1) && Curve2d(depth + 1);  // offset
      default: return false;
    }
  }

  bool Curve(int depth) {
    int type = 0, degree = 0;
    bool rational = false;
    if (depth > kMaxNesting || !in_.Type(type)) return false;
    switch (type) {
      case 1: return in_.Reals(2 * kPnt);
      case 2: case 4: return in_.Reals(4 * kPnt + 1);
      case 3: case 5: return in_.Reals(4 * kPnt + 2);
      case 6: return Rational(rational) && in_.Degree(degree) && in_.Poles(degree + 1, kPnt + (rational ? 1 : 0));
      case 7: {
        std::int64_t poles = 0, knots = 0;
        return Rational(rational) && in_.Flag() && in_.Degree(degree) && in_.Int(poles) && in_.Int(knots) &&
               in_.Poles(poles, kPnt + (rational ? 1 : 0)) && Knots(knots, degree);
      }
      case 8: return in_.Reals(2) && Curve(depth + 1);
      case 9: return in_.Reals(1 + kPnt) && Curve(depth + 1);
      default: return false;
    }
  }

  bool Surface(int depth) {
    int type = 0;
    if (depth > kMaxNesting || !in_.Type(type)) return false;
    switch (type) {
      case 1: return in_.Reals(kAx3);  // plane
      case 2: case 4: return in_.Reals(kAx3 + 1);  // cylinder, sphere
      case 3: case 5: return in_.Reals(kAx3 + 2);  // cone, torus
      case 6: return in_.Reals(kPnt) && Curve(depth + 1);  // linear extrusion
      case 7: return in_.Reals(2 * kPnt) && Curve(depth + 1);  // revolution
      case 8: {  // Bezier
        bool urational = false, vrational = false;
        int udegree = 0, vdegree = 0;
        if (!Rational(urational) || !Rational(vrational) || !in_.Degree(udegree) || !in_.Degree(vdegree))
          return false;
        return in_.Poles(std::int64_t{udegree + 1} * (vdegree + 1), kPnt + (urational || vrational ? 1 : 0));
      }
      case 9: {  // B-spline
        bool urational = false, vrational = false;
        int udegree = 0, vdegree = 0;
        std::int64_t upoles = 0, vpoles = 0, uknots = 0, vknots = 0;
        if (!Rational(urational) || !Rational(vrational) || !in_.Flag() || !in_.Flag() || !in_.Degree(udegree) ||
            !in_.Degree(vdegree) || !in_.Int(upoles) || !in_.Int(vpoles) || !in_.Int(uknots) || !in_.Int(vknots))
          return false;
        if (upoles < 2 || vpoles < 2) return false;
        return in_.Poles(upoles * vpoles, kPnt + (urational || vrational ? 1 : 0)) && Knots(uknots, udegree) &&
               Knots(vknots, vdegree);
      }
      case 10: return in_.Reals(4) && Surface(depth + 1);  // trimmed
      case 11: return in_.Reals(1) && Surface(depth + 1);  // offset
      default: return false;
    }
  }

  // Locations are followed as the library composes them, so that each entry
  // is known to be new and not the identity (the library keeps neither, and
  // later indices would then name other entries), and so that the items the
  // library builds stay within a budget of the size read.
  bool Charge(std::size_t items) {
    charged_ += items;
    return charged_ <= in_.Size() + 4096;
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
    const std::size_t items = unit.size() * static_cast<std::size_t>(power);
    if (items > kMaxLocationItems || !Charge(items)) return false;
    out = unit;
    for (std::int64_t i = 1; i < power; ++i) out = Multiplied(unit, out);
    return true;
  }
  bool Locations() {
    std::int64_t count = 0;
    if (!in_.Header("Locations", count)) return false;
    std::vector<Location> table;
    std::set<Location> seen;
    for (std::int64_t i = 0; i < count; ++i) {
      int type = 0;
      if (!in_.Type(type)) return false;
      Location location;
      if (type == 1) {
        if (!in_.Reals(12) || !Charge(1)) return false;
        location = {{static_cast<std::int64_t>(table.size()), 1}};
      } else if (type == 2) {
        for (;;) {
          std::int64_t index = 0, power = 0;
          if (!in_.Int(index)) return false;
          if (index == 0) break;
          if (index < 0 || index > static_cast<std::int64_t>(table.size()) || !in_.Int(power)) return false;
          Location factor;
          if (!Powered(table[static_cast<std::size_t>(index - 1)], power, factor)) return false;
          location = Multiplied(factor, location);
          if (location.size() > kMaxLocationItems || !Charge(location.size())) return false;
        }
        if (location.empty()) return false;
      } else {
        return false;
      }
      if (!seen.insert(location).second) return false;
      table.push_back(std::move(location));
    }
    locations_ = static_cast<std::int64_t>(table.size());
    return true;
  }

  bool Vertex();
  bool Edge();
  bool Face();
  bool Shapes();
  bool Root();

  // Counts the occurrences of each shape's subshapes and the depth of its
  // nesting: walks over a shape visit each occurrence, so the occurrences
  // are bounded as well as the shapes.
  bool AddSub(std::int64_t sub, std::uint64_t& occurrences, int& depth) {
    occurrences += expanded_[static_cast<std::size_t>(sub)];
    depth = std::max(depth, depth_[static_cast<std::size_t>(sub)] + 1);
    return occurrences <= 64 * (expanded_.size() + 1) + 65536 && depth <= kMaxShapeDepth;
  }

  Source& in_;
  std::size_t charged_ = 0;
  std::int64_t locations_ = 0, curves2d_ = 0, curves_ = 0, surfaces_ = 0, shapes_ = 0;
  std::vector<int> depth_;
  std::vector<std::uint64_t> expanded_;
};

// The binary shapes: a type byte, the geometry, seven flag bytes and the
// subshapes, each an orientation byte, an index counted from the end and a
// location, closed by '*'.

template <>
bool Walk<BinarySource>::Vertex() {
  if (!in_.Reals(4)) return false;
  for (;;) {
    int representation = 0;
    if (!in_.Byte(representation)) return false;
    switch (representation) {
      case 0: return true;
      case 1:  // on a curve
        if (!in_.Reals(1) || !Index(0, curves_)) return false;
        break;
      case 2:  // on a curve on a surface
        if (!in_.Reals(1) || !Index(0, curves2d_) || !Index(0, surfaces_)) return false;
        break;
      case 3:  // on a surface
        if (!in_.Reals(2) || !Index(0, surfaces_)) return false;
        break;
      default: return false;
    }
    if (!Index(0, locations_)) return false;
  }
}

template <>
bool Walk<BinarySource>::Edge() {
  if (!in_.Reals(1) || !in_.Skip(3)) return false;
  for (;;) {
    int representation = 0;
    if (!in_.Byte(representation)) return false;
    switch (representation) {
      case 0: return true;
      case 1:  // 3D curve
        if (!Index(0, curves_) || !Index(0, locations_) || !in_.Reals(2)) return false;
        break;
      case 2:  // curve on a surface
      case 3:  // curve on a closed surface
        if (!Index(0, curves2d_)) return false;
        if (representation == 3 && (!Index(0, curves2d_) || !in_.Continuity())) return false;
        if (!Index(0, surfaces_) || !Index(0, locations_) || !in_.Reals(6)) return false;
        break;
      case 4:  // regularity
        if (!in_.Continuity() || !Index(0, surfaces_) || !Index(0, locations_) || !Index(0, surfaces_) ||
            !Index(0, locations_))
          return false;
        break;
      default: return false;  // polygons: the layer writes none
    }
  }
}

template <>
bool Walk<BinarySource>::Face() {
  int triangulation = 0;
  return in_.Skip(1) && in_.Reals(1) && Index(0, surfaces_) && Index(0, locations_) && in_.Byte(triangulation) &&
         triangulation != 2;
}

// A reference to one of the first `known` shapes: null ('*') or an
// orientation, the index counted from the end, and a location; which is the
// 0-based shape, -1 for null.
bool BinaryReference(BinarySource& in, std::int64_t shapes, std::int64_t known, std::int64_t locations,
                     std::int64_t& which) {
  in.SkipSpace();
  int orientation = 0;
  if (!in.Byte(orientation)) return false;
  which = -1;
  if (orientation == '*') return true;
  std::int64_t index = 0, location = 0;
  if (orientation >= kOrientations || !in.Int(index) || !in.Int(location)) return false;
  which = shapes - index;
  return which >= 0 && which < known && location >= 0 && location <= locations;
}

template <>
bool Walk<BinarySource>::Shapes() {
  if (!in_.Header("TShapes", shapes_)) return false;
  for (std::int64_t i = 0; i < shapes_; ++i) {
    int type = 0;
    if (!in_.Byte(type) || type >= kShapeTypes) return false;
    const bool geometry = type == kVertex ? Vertex() : type == kEdge ? Edge() : type == kFace ? Face() : true;
    if (!geometry || !in_.Skip(7)) return false;
    std::uint64_t occurrences = 1;
    int depth = 0;
    for (;;) {
      std::int64_t sub = -1;
      if (!BinaryReference(in_, shapes_, i, locations_, sub)) return false;
      if (sub < 0) break;
      if (!AddSub(sub, occurrences, depth)) return false;
    }
    expanded_.push_back(occurrences);
    depth_.push_back(depth);
  }
  return true;
}

template <>
bool Walk<BinarySource>::Root() {
  std::int64_t root = -1;
  return BinaryReference(in_, shapes_, shapes_, locations_, root) && root >= 0 && in_.AtEnd();
}

// The text shapes: a type name, the geometry, a line of seven flag digits
// and the subshapes, each an orientation sign with the index counted from
// the end, then a location, closed by '*'.

template <>
bool Walk<TextSource>::Vertex() {
  if (!in_.Reals(4)) return false;
  for (;;) {
    std::int64_t representation = 0;
    if (!in_.Reals(1) || !in_.Int(representation)) return false;
    switch (representation) {
      case 0: return true;
      case 1:
        if (!Index(0, curves_)) return false;
        break;
      case 2:
        if (!Index(0, curves2d_) || !Index(0, surfaces_)) return false;
        break;
      case 3:
        if (!in_.Reals(1) || !Index(0, surfaces_)) return false;
        break;
      default: return false;
    }
    if (!Index(0, locations_)) return false;
  }
}

template <>
bool Walk<TextSource>::Edge() {
  std::int64_t flag = 0;
  if (!in_.Reals(1) || !in_.Int(flag) || !in_.Int(flag) || !in_.Int(flag)) return false;
  for (;;) {
    std::int64_t representation = 0;
    if (!in_.Int(representation)) return false;
    switch (representation) {
      case 0: return true;
      case 1:
        if (!Index(0, curves_) || !Index(0, locations_) || !in_.Reals(2)) return false;
        break;
      case 2:
      case 3:
        if (!Index(0, curves2d_)) return false;
        if (representation == 3 && (!Index(0, curves2d_) || !in_.Continuity())) return false;
        if (!Index(0, surfaces_) || !Index(0, locations_) || !in_.Reals(6)) return false;
        break;
      case 4:
        if (!in_.Continuity() || !Index(0, surfaces_) || !Index(0, locations_) || !Index(0, surfaces_) ||
            !Index(0, locations_))
          return false;
        break;
      default: return false;
    }
  }
}

template <>
bool Walk<TextSource>::Face() {
  std::int64_t restriction = 0;
  std::string_view line;
  // The rest of the line and the next, which names a triangulation the
  // layer never writes.
  return in_.Int(restriction) && (restriction == 0 || restriction == 1) && in_.Reals(1) && Index(0, surfaces_) &&
         Index(0, locations_) && in_.Line(line) && in_.Line(line) && !line.starts_with('2');
}

bool TextReference(TextSource& in, std::int64_t shapes, std::int64_t known, std::int64_t locations,
                   std::int64_t& which) {
  std::string_view token;
  if (!in.Token(token)) return false;
  which = -1;
  if (token == "*") return true;
  if (token.size() < 2 || std::string_view("+-ie").find(token.front()) == std::string_view::npos) return false;
  std::int64_t index = 0;
  const auto [end, error] = std::from_chars(token.data() + 1, token.data() + token.size(), index);
  if (error != std::errc() || end != token.data() + token.size()) return false;
  std::int64_t location = 0;
  if (!in.Int(location)) return false;
  which = shapes - index;
  return which >= 0 && which < known && location >= 0 && location <= locations;
}

template <>
bool Walk<TextSource>::Shapes() {
  if (!in_.Header("TShapes", shapes_)) return false;
  constexpr std::string_view kNames[kShapeTypes] = {"Co", "CS", "So", "Sh", "Fa", "Wi", "Ed", "Ve"};
  for (std::int64_t i = 0; i < shapes_; ++i) {
    std::string_view name;
    if (!in_.Token(name)) return false;
    const auto type = std::find(std::begin(kNames), std::end(kNames), name) - std::begin(kNames);
    if (type >= kShapeTypes) return false;
    const bool geometry = type == kVertex ? Vertex() : type == kEdge ? Edge() : type == kFace ? Face() : true;
    std::string_view flags;
    if (!geometry || !in_.Token(flags) || flags.size() != 7 || flags.find_first_not_of("01") != std::string_view::npos)
      return false;
    std::uint64_t occurrences = 1;
    int depth = 0;
    for (;;) {
      std::int64_t sub = -1;
      if (!TextReference(in_, shapes_, i, locations_, sub)) return false;
      if (sub < 0) break;
      if (!AddSub(sub, occurrences, depth)) return false;
    }
    expanded_.push_back(occurrences);
    depth_.push_back(depth);
  }
  return true;
}

template <>
bool Walk<TextSource>::Root() {
  std::int64_t root = -1;
  return TextReference(in_, shapes_, shapes_, locations_, root) && root >= 0;
}

}  // namespace

bool BinaryShapeFits(const char* data, std::size_t size) {
  if (!data) return false;
  BinarySource source(data, size);
  return Walk<BinarySource>(source).Run();
}

bool TakeTextShape(std::istream& in, std::string& text) {
  text.clear();
  TextSource source(in, text);
  return Walk<TextSource>(source).Run();
}

}  // namespace kern::detail
