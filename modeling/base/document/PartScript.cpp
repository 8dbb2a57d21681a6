/*
 * Builds one solid part from a text script of comma-separated lines. PartScript_Run splits the
 * text, RunLine picks a handler by keyword, and the handlers work on one shared state: numbered
 * kernel bodies and the curves of the next profile. Primitives and sweeps add bodies, moves, turns
 * and booleans change them, and an extrude or revolve uses the waiting curves up.
 * PartScript_Finish then turns the single remaining body into an entity in inches. The state
 * outlives a run, so call PartScript_Reset before an unrelated script.
 */
#include "base/document/PartScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/ProfileBodies.h"
#include "base/AsciiCase.h"
#include "base/Log.h"
#include "base/zolList.h"
#include "cad_entities/core/ASurfTypes.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/PlanarRegions.h"
#include "cad_entities/solids/ExtrudeParams.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Booleans.h"
#include "kernel/Primitives.h"
#include "kernel/Transform.h"

namespace {

// Scripts are in millimetres, the finished entity in inches; the scaling happens once, in
// PartScript_Finish.
constexpr double kInchesPerMillimetre = 0.03937007874015748;
constexpr std::uint8_t kCatalogPartSubType = 250;
constexpr std::size_t kLineLimit = 1022;
// A script is a few lines; anything this large is no script.
constexpr std::uintmax_t kFileLimit = 64u << 20;
// Coordinates and sizes beyond this (millimetres) are no part's.
constexpr double kLargest = 1e9;
// Script angles are radians. Turns use them directly, while the sweeps hand degrees to the solid:
// 1.5707963 becomes 90.
constexpr double kDegreesPerRadian = 57.29577951308232;
// Subtype of revolved solids.
constexpr std::uint8_t kRevolveSubtype = 1;

// Numbers are not checked for duplicates; a lookup finds the earliest object that has the number.
struct ScriptObject {
  int number;
  // Neither null nor empty, since AddObject is the only way in; the handlers dereference it
  // without a test.
  kern::BodyPtr body;
};

// Curves, profiles and sweeps are entities built aside, never listed: each
// unlinks itself from the others when it goes.
using AsideEntity = std::unique_ptr<EntData>;

struct ScriptState {
  std::vector<ScriptObject> objects;
  // Curves gathered since the last sweep. They carry no object number, so a sweep takes all of
  // them as its profile.
  std::vector<AsideEntity> curves;
};

ScriptState& State() {
  static ScriptState state;
  return state;
}

// The fields of one line: every comma after the first character separates;
// an empty field ends the list.
class ScriptLine {
 public:
  explicit ScriptLine(const std::string& line) {
    std::size_t start = 0;
    while (start < line.size()) {
      // The search starts at index 1 for the first field, so a leading comma belongs to that
      // field. "box,1,10,20,30" gives five fields; "box,1,,20" gives only "box" and "1", because
      // the empty field stops the loop.
      std::size_t comma = line.find(',', start == 0 ? 1 : start);
      if (comma == std::string::npos) comma = line.size();
      if (comma == start) break;
      fields_.push_back(line.substr(start, comma - start));
      start = comma + 1;
    }
  }
  std::size_t Count() const { return fields_.size(); }
  const std::string& Field(std::size_t i) const { return fields_[i]; }

  // A decimal number read as far as it goes, the same in every locale; no
  // digits give 0. False for a missing field or a value no part can have.
  bool Double(std::size_t i, double& value) const {
    if (i >= fields_.size()) return false;
    const std::string& text = fields_[i];
    const char* first = text.data();
    const char* last = first + text.size();
    while (first != last && (*first == ' ' || *first == '\t')) ++first;
    // from_chars does not accept a leading plus sign, so it is stepped over here.
    if (first != last && *first == '+') ++first;
    value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // A number too large or too small for a double rejects the field, whereas text without digits,
    // such as "abc", reads as 0. Trailing text is ignored: "12mm" is 12.
    if (error == std::errc::result_out_of_range) return false;
    if (error != std::errc()) value = 0;
    // from_chars also accepts "inf" and "nan", which the finite test turns away.
    return std::isfinite(value) && std::fabs(value) <= kLargest;
  }
  // An object number: the value truncated toward zero, within range.
  bool Int(std::size_t i, int& value) const {
    double number = 0;
    // The range test keeps the cast below defined. 2.9 becomes 2 and -2.9 becomes -2.
    if (!Double(i, number) || std::fabs(number) >= std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(std::trunc(number));
    return true;
  }
  // Reads three fields in a row: Point(2, p) takes fields 2, 3 and 4.
  bool Point(std::size_t i, kern::Pt& point) const {
    return Double(i, point.x) && Double(i + 1, point.y) && Double(i + 2, point.z);
  }

 private:
  std::vector<std::string> fields_;
};

// The pointer leads into the vector, so adding or erasing an object makes it invalid.
ScriptObject* FindScriptObject(int number) {
  for (ScriptObject& object : State().objects)
    if (object.number == number) return &object;
  return nullptr;
}

void AddObject(int number, kern::BodyPtr body) {
  // A missing or empty body is dropped without a message; later lines that name its number then
  // find no object.
  if (body && !body->IsEmpty()) State().objects.push_back(ScriptObject{number, std::move(body)});
}

// False means a size field is missing or out of range, and the line counts as skipped. A size of
// zero or less is accepted but creates nothing. Kernel results are not looked at, because
// AddObject judges by the body itself.
bool Primitive(const std::string& keyword, const ScriptLine& line, int number) {
  const kern::Pt origin{0, 0, 0};
  double v[3] = {};
  kern::BodyPtr body;
  if (keyword == "box") {
    if (!line.Double(2, v[0]) || !line.Double(3, v[1]) || !line.Double(4, v[2])) return false;
    if (v[0] > 0 && v[1] > 0 && v[2] > 0) (void)kern::Block(origin, kern::Pt{v[0], v[1], v[2]}, body);
  } else if (keyword == "cylinder") {
    if (!line.Double(2, v[0]) || !line.Double(3, v[1])) return false;
    // Radius comes first, then height: "cylinder,2,5,40" is object 2 with radius 5, standing on
    // the origin and reaching up to z = 40.
    if (v[0] > 0 && v[1] > 0) (void)kern::CylinderCone(origin, kern::Pt{0, 0, v[1]}, v[0], 1, v[0], nullptr, body);
  } else if (keyword == "cone") {
    if (!line.Double(2, v[0]) || !line.Double(3, v[1]) || !line.Double(4, v[2])) return false;
    // Here the height comes first, followed by the bottom and top radii. One radius may be 0,
    // giving a pointed cone, but not both.
    if (v[0] > 0 && v[1] >= 0 && v[2] >= 0 && (v[1] > 0 || v[2] > 0))
      (void)kern::CylinderCone(origin, kern::Pt{0, 0, v[0]}, v[1], 1, v[2], nullptr, body);
  } else {
    // Only "sphere" gets here, as RunLine passes no other keyword beyond the three above.
    if (!line.Double(2, v[0])) return false;
    if (v[0] > 0) (void)kern::Sphere(origin, v[0], body);
  }
  AddObject(number, std::move(body));
  return true;
}

kern::Xform Translation(const kern::Pt& by) {
  kern::Xform map;
  map.t = by;
  return map;
}

// The turn by the angle about the line through the point along axis 0, 1
// or 2 (x, y, z).
kern::Xform Rotation(int axis, const kern::Pt& point, double radians) {
  kern::Xform map;
  // The two other axes are taken in cyclic order, so that a positive angle turns the same way
  // round for all three: axis 2 turns x towards y, axis 1 turns z towards x.
  const int a = (axis + 1) % 3, b = (axis + 2) % 3;
  const double c = std::cos(radians), s = std::sin(radians);
  map.m[a][a] = c;
  map.m[a][b] = -s;
  map.m[b][a] = s;
  map.m[b][b] = c;
  const double p[3] = {point.x, point.y, point.z};
  double moved[3];
  for (int i = 0; i < 3; ++i) moved[i] = map.m[i][0] * p[0] + map.m[i][1] * p[1] + map.m[i][2] * p[2];
  // The shift puts the chosen point back where it was. For a quarter turn about z through (10, 0,
  // 0) the matrix sends the point to (0, 10, 0), so the shift is (10, -10, 0).
  map.t = kern::Pt{p[0] - moved[0], p[1] - moved[1], p[2] - moved[2]};
  return map;
}

// Only the difference of the two points matters: from (1, 0, 0) to (4, 0, 0) moves the object by 3
// along x wherever it lies. An unknown object number leaves everything alone, yet the line counts
// as run.
bool Move(const ScriptLine& line, int number) {
  kern::Pt from, to;
  if (!line.Point(2, from) || !line.Point(5, to)) return false;
  if (ScriptObject* object = FindScriptObject(number))
    (void)kern::Transform(*object->body, Translation(kern::Pt{to.x - from.x, to.y - from.y, to.z - from.z}));
  return true;
}

bool Rotate(int axis, const ScriptLine& line, int number) {
  kern::Pt point;
  double angle = 0;
  if (!line.Point(2, point) || !line.Double(5, angle)) return false;
  if (ScriptObject* object = FindScriptObject(number)) (void)kern::Transform(*object->body, Rotation(axis, point, angle));
  return true;
}

// The result takes the first operand's number; a boolean the kernel cannot
// do leaves both operands as they were.
bool Boolean(const std::string& keyword, const ScriptLine& line) {
  int first = 0, second = 0;
  if (!line.Int(1, first) || !line.Int(2, second)) return false;
  ScriptObject* a = FindScriptObject(first);
  ScriptObject* b = FindScriptObject(second);
  // Unknown numbers, or the same object twice, change nothing but do not count as a skipped line.
  if (!a || !b || a == b) return true;
  kern::BodyPtr blank, tool;
  // The kernel works on copies and leaves its result in blank. "subtract,1,2" therefore takes
  // object 2 out of object 1.
  if (!kern::Copy(*a->body, blank).ok() || !kern::Copy(*b->body, tool).ok()) return true;
  kern::Outcome done = keyword == "subtract" ? kern::Subtract(*tool, *blank)
                       : keyword == "union"  ? kern::Unite(*tool, *blank)
                                             : kern::Intersect(*tool, *blank);
  // An empty result counts as a failure too, for instance the intersection of two bodies that do
  // not touch.
  if (!done.ok() || blank->IsEmpty()) {
    Log::Warning("Part script: the " + keyword + " of " + std::to_string(first) + " and " + std::to_string(second) +
                 " failed" + (done.text.empty() ? "" : ": " + done.text));
    return true;
  }
  std::vector<ScriptObject>& objects = State().objects;
  objects.erase(objects.begin() + (a - objects.data()));
  // The first erase may have shifted the second operand, so it is looked up again instead of using
  // b.
  objects.erase(objects.begin() + (FindScriptObject(second) - objects.data()));
  AddObject(first, std::move(blank));
  return true;
}

void AddCurve(EntApiStatus made, EntData* curve) {
  // From here on the state owns the curve and deletes it when the list is cleared.
  if (made == EntApi::kDone && curve) State().curves.emplace_back(curve);
}

Pt3D PointOf(const kern::Pt& p) { return Pt3D{p.x, p.y, p.z}; }

// Coordinates start at field 1 because curves have no number: "#line,0,0,0,10,0,0" runs from the
// origin to x = 10. Circles and arcs give the centre, then the radius in field 4; an arc adds its
// start and end in fields 5 and 6.
bool Curve(const std::string& keyword, const ScriptLine& line) {
  kern::Pt a, b;
  double radius = 0, start = 0, end = 0;
  EntData* curve = nullptr;
  if (keyword == "#line") {
    if (!line.Point(1, a) || !line.Point(4, b)) return false;
    const Pt3D from = PointOf(a), to = PointOf(b);
    const EntApiStatus made = EntApi::NewLineTwoPoints(&from, &to, &curve);
    AddCurve(made, curve);
    return true;
  }
  if (!line.Point(1, a) || !line.Double(4, radius)) return false;
  if (keyword == "#arc" && (!line.Double(5, start) || !line.Double(6, end))) return false;
  // A radius of zero or less adds no curve, though the line still counts as run.
  if (!(radius > 1e-14 && radius < 1e16)) return true;
  const Pt3D centre = PointOf(a);
  const EntApiStatus made = keyword == "#circle" ? EntApi::NewCircleCenterRadius(&centre, radius, &curve)
                                                 : EntApi::NewArc(&centre, radius, start, end, &curve);
  AddCurve(made, curve);
  return true;
}

// The hidden region (subtype 36) the profile curves bound, ordered end to
// end whatever their order and direction; null when they bound none.
AsideEntity BuildProfileSurface() {
  std::vector<AsideEntity>& curves = State().curves;
  if (curves.empty()) return nullptr;
  auto* region = new (std::nothrow) ASurfClass();
  if (!region) return nullptr;
  // Takes ownership at once, so the early return below also frees the region.
  AsideEntity profile(region);
  region->Header.SetSubType(ASURF_PROFILE);
  region->Header.Shown = 0;
  zolList list;
  // The list only borrows the curves; the state still owns them and must keep them while the
  // region is in use.
  for (const AsideEntity& curve : curves) list.Add(curve.get());
  int value = 0;
  if (!CurveChain::Order(&list, region, &value, 0)) return nullptr;
  return profile;
}

// Rebuilds the sweep from its links, then keeps its body alone (as a copy
// keeps it) and rebuilds once more; the body, or null when either rebuild
// fails.
kern::BodyPtr SweptBody(SolidClass& solid) {
  if (!solid.Regenerate()) return nullptr;
  solid.Relink(false, false);
  if (!solid.Regenerate()) return nullptr;
  kern::Body** slot = solid.KernelBodySlot();
  if (!slot || !*slot) return nullptr;
  // Ownership passes from the solid to the result. The slot is nulled along with it, otherwise the
  // solid and the caller would both hold the same body.
  kern::BodyPtr body(*slot);
  *slot = nullptr;
  return body;
}

// Extrude and revolve use the profile curves up, whether or not a solid
// comes of them. The solid is built with its history (the profile region,
// and the axis line of a revolution, its parents), then kept as its body.
bool Sweep(const std::string& keyword, const ScriptLine& line, int number) {
  double distance = 0, angle = 0;
  kern::Pt first, second;
  // The fields are checked before the curves are touched, so a line that cannot be read leaves
  // them for the next sweep. Extrude reads a distance and an angle; revolve reads two axis points
  // in fields 2 to 7 and the angle in field 8.
  if (keyword == "extrude" ? !line.Double(2, distance) || !line.Double(3, angle)
                           : !line.Point(2, first) || !line.Point(5, second) || !line.Double(8, angle))
    return false;
  AsideEntity profile = BuildProfileSurface();
  if (!profile) {
    State().curves.clear();
    Log::Warning("Part script: the profile of object " + std::to_string(number) + " is not one closed flat loop");
    return true;
  }
  std::unique_ptr<SolidClass> solid;
  AsideEntity axis;
  if (keyword == "extrude") {
    // An extrusion runs along z whatever the plane of the profile: a distance of 25 gives the
    // vector (0, 0, 25).
    solid.reset(ExtrusionSolidFromVector(Pt3D{0, 0, distance}, angle * kDegreesPerRadian));
    if (solid) LINK_AddLink(profile.get(), solid.get(), LINK_SOLID_EXTRUDE_VEC, 0, 1);
  } else {
    const Pt3D from = PointOf(first), to = PointOf(second);
    // Hides the script line of the same name; its fields have all been read by now.
    EntData* line = nullptr;
    if (EntApi::NewLineTwoPoints(&from, &to, &line) == EntApi::kDone && line) {
      axis.reset(line);
      axis->Header.Shown = 0;
      solid.reset(new (std::nothrow) SolidClass());
    }
    if (solid) {
      solid->Header.SetSubType(kRevolveSubtype);
      solid->data.params[0] = angle * kDegreesPerRadian;
      solid->data.params[1] = 0;
      solid->data.auxIndex = 0;
      LINK_AddLink(profile.get(), solid.get(), LINK_SOLID_LATHE_AXIS, 0, 1);
      LINK_AddLink(axis.get(), solid.get(), LINK_SOLID_LATHE_AXIS, 0, 1);
    }
  }
  // Must run while the profile and the axis still exist, since the first rebuild works from the
  // links to them.
  kern::BodyPtr body = solid ? SweptBody(*solid) : nullptr;
  // The solid goes before its parents, the profile before its curves.
  solid.reset();
  axis.reset();
  profile.reset();
  State().curves.clear();
  // AddObject would ignore an empty body by itself; the test is here so that the failure gets
  // logged.
  if (body && !body->IsEmpty())
    AddObject(number, std::move(body));
  else
    Log::Warning("Part script: object " + std::to_string(number) + " cannot be swept");
  return true;
}

// Marks a line without a usable object number. A script that really uses -1000 is treated the same
// way.
constexpr int kNoNumber = -1000;

// False when the line is skipped.
bool RunLine(const std::string& text) {
  const ScriptLine line(text);
  // A blank line is no error and is not counted as skipped.
  if (line.Count() == 0) return true;
  const std::string keyword = AsciiLowered(line.Field(0));
  int number = kNoNumber;
  // Read for any keyword, although for curves field 1 is a coordinate; only the handlers that need
  // an object number look at the result.
  if (!line.Int(1, number)) number = kNoNumber;
  const bool numbered = number != kNoNumber;
  if (keyword == "box" || keyword == "cylinder" || keyword == "cone" || keyword == "sphere")
    return numbered && Primitive(keyword, line, number);
  if (keyword == "#line" || keyword == "#circle" || keyword == "#arc") return Curve(keyword, line);
  if (keyword == "move") return numbered && Move(line, number);
  // The last letter gives the axis: x is 0, y is 1 and z is 2.
  if (keyword == "rotatex" || keyword == "rotatey" || keyword == "rotatez")
    return numbered && Rotate(keyword.back() - 'x', line, number);
  // Reads both operand numbers itself, so it needs no check of numbered.
  if (keyword == "subtract" || keyword == "union" || keyword == "intersect") return Boolean(keyword, line);
  if (keyword == "extrude" || keyword == "revolve") return numbered && Sweep(keyword, line, number);
  // Any other first field, remarks included, makes the line count as skipped.
  return false;
}

}  // namespace

void PartScript_Reset() {
  State().objects.clear();
  State().curves.clear();
}

// Returns the number of skipped lines and carries on after them. The state is not cleared first,
// so the text adds to whatever earlier runs left.
int PartScript_Run(const std::string& text) {
  int skipped = 0;
  // Lines end at CR, LF or CR LF; an over-long line is skipped whole.
  for (std::size_t start = 0; start < text.size();) {
    // Without a further line end the search gives npos, and the minimum turns that into the end of
    // the text; the last line needs no terminator.
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    const std::size_t length = end - start;
    if (length > kLineLimit || !RunLine(text.substr(start, length))) ++skipped;
    // CR LF is stepped over as a pair, so it does not produce an extra blank line. After the last
    // line start passes the end of the text and the loop stops.
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return skipped;
}

// False only when the file cannot be opened or is too large. Skipped lines still give true and are
// reported through the count, so a caller that wants a flawless script must check it.
bool PartScript_Read(const std::string& path, std::string* reason, int* skipped) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  std::ifstream file;
  // A directory or other special file is never opened; the stream then stays closed and fails the
  // test below.
  if (!error && std::filesystem::is_regular_file(path, error)) file.open(path, std::ios::binary);
  if (error || !file) {
    if (reason) *reason = "the file cannot be opened";
    return false;
  }
  if (size > kFileLimit) {
    if (reason) *reason = "the file is too large for a part script";
    return false;
  }
  std::string text(static_cast<std::size_t>(size), '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Cuts the buffer to what was really read, so a short read leaves no run of null characters to
  // be taken for script text.
  text.resize(static_cast<std::size_t>(file.gcount()));
  const int count = PartScript_Run(text);
  if (count > 0) Log::Warning("Part script " + path + ": " + std::to_string(count) + " lines skipped");
  if (skipped) *skipped = count;
  return true;
}

std::unique_ptr<EntData> PartScript_Finish(const std::string& name, bool keepSubtype) {
  // The objects are moved out and the state cleared before anything can fail, so the next script
  // starts empty whatever the outcome.
  std::vector<ScriptObject> objects = std::move(State().objects);
  PartScript_Reset();
  // The script must have joined its bodies into one; none left, or two separate ones, gives null.
  if (objects.size() != 1) return nullptr;
  kern::Body& body = *objects.front().body;
  kern::Xform inches;
  // Scales all three axes alike: a length of 25.4 becomes 1.
  for (int i = 0; i < 3; ++i) inches.m[i][i] = kInchesPerMillimetre;
  EntData* solid = nullptr;
  // The conditions run in order, so an unscaled body is never made into an entity. On failure the
  // object list still owns the body and frees it; it is let go only after success.
  if (!kern::Transform(body, inches).ok() || !MakeEntityFromBody(&body, &solid, nullptr, nullptr) || !solid)
    return nullptr;
  (void)objects.front().body.release();  // the solid owns it now
  std::unique_ptr<EntData> part(solid);
  part->SetName(name.c_str());
  // With keepSubtype the part keeps the subtype it got when the entity was made from the body.
  if (!keepSubtype) part->Header.SetSubType(kCatalogPartSubType);
  return part;
}
