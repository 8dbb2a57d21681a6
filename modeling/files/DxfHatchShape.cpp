/*
 * Stores a hatch's shape as a versioned byte block in its group's class data and reads it back.
 * Out and In are the two ends of one little-endian form, so KeepDxfHatchShape and DxfHatchShapeOf
 * must handle the same values in the same order. The writer builds the whole block before it
 * touches the group, and the reader gives no shape unless the whole block reads well.
 * DxfHatchBoundaryMeasure supplies a length that is stored with the shape and scales with the
 * boundary.
 */
#include "files/DxfHatchShape.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/misc/group/GroupClass.h"

namespace {

// "DXHT", the form's version, then little-endian values: the flags (1
// solid, 2 doubled), style, pattern kind, the name's length and bytes, the
// angle, scale and normal, the families (angle, base, offset, dashes), the
// paths (flags, members), the pattern's and the fill's members.
constexpr std::string_view kMark = "DXHT";
// The reader takes this value alone, so a new number makes blocks already written read as no
// shape.
constexpr std::uint8_t kVersion = 1;
// More of anything than a hatch of a file could give.
constexpr std::uint64_t kMost = 1u << 24;

// Applied on writing and on reading, so an infinite, NaN or huge value neither enters a block nor
// comes out of one.
bool Sound(double v) { return std::isfinite(v) && std::fabs(v) < 1e100; }

class Out {
 public:
  void byte(std::uint8_t v) { bytes_.push_back(v); }
  // Keeps the low 32 bits, lowest byte first: 300 is written as 2C 01 00 00. Sizes are checked
  // against kMost by the caller.
  void count(std::uint64_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void real(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// A bounded reader whose failure sticks: once a read fails, ok() stays false even if later reads
// succeed. Callers may therefore read several values and check once, but a count that sizes
// something must be checked at once.
class In {
 public:
  In(const std::uint8_t* p, std::size_t n) : p_(p), n_(n) {}
  bool byte(std::uint8_t& v) {
    if (at_ + 1 > n_) return ok_ = false;
    v = p_[at_++];
    return true;
  }
  bool count(std::uint64_t& v) {
    if (at_ + 4 > n_) return ok_ = false;
    v = 0;
    for (int i = 4; i-- > 0;) v = v << 8 | p_[at_ + static_cast<std::size_t>(i)];
    at_ += 4;
    // The limit of 16777216 itself passes; anything above marks the block as damaged.
    if (v > kMost) return ok_ = false;
    return true;
  }
  bool real(double& v) {
    if (at_ + 8 > n_) return ok_ = false;
    std::uint64_t bits = 0;
    for (int i = 8; i-- > 0;) bits = bits << 8 | p_[at_ + static_cast<std::size_t>(i)];
    at_ += 8;
    v = std::bit_cast<double>(bits);
    if (!Sound(v)) return ok_ = false;
    return true;
  }
  bool text(std::string& v, std::size_t length) {
    if (at_ + length > n_) return ok_ = false;
    v.assign(reinterpret_cast<const char*>(p_ + at_), length);
    at_ += length;
    return true;
  }
  std::size_t left() const { return n_ - at_; }
  bool ok() const { return ok_; }

 private:
  const std::uint8_t* p_;
  std::size_t n_, at_ = 0;
  bool ok_ = true;
};

}  // namespace

namespace {

// Groups of a hatch's boundary hold polylines, which hold their segments.
constexpr int kDeepestMeasure = 4;

// A half circle of radius 5 gives its chord 10 plus 5, so 15, and 30 when scaled by two. The
// radius keeps a full circle, whose chord is 0, from counting as nothing. Other curves give the
// distance between their first and last definition points.
double Measure(EntData* member, int depth) {
  if (!member) return 0;
  if (auto* group = dynamic_cast<GroupClass*>(member)) {
    double sum = 0;
    // Groups at depths 0 to 3 are opened; a deeper one adds 0, which bounds the recursion.
    if (depth < kDeepestMeasure)
      for (EntData* m : group->LiveMembers()) sum += Measure(m, depth + 1);
    return sum;
  }
  if (auto* arc = dynamic_cast<CircleClass*>(member)) {
    Pt3D a, b;
    if (arc->Evaluate(0, 0.0, &a, nullptr) != 1 || arc->Evaluate(0, 1.0, &b, nullptr) != 1) return arc->GetRadius();
    return Pt3DDistance(a, b) + arc->GetRadius();
  }
  if (!member->Pts || member->NumDefPts < 2) return 0;
  return Pt3DDistance(member->Pts[0], member->Pts[member->NumDefPts - 1]);
}

}  // namespace

double DxfHatchBoundaryMeasure(const std::vector<EntData*>& members) {
  double sum = 0;
  for (EntData* m : members) sum += Measure(m, 0);
  // A sum that is not sound becomes 0, the same answer as for no members, so the shape can still
  // be stored.
  return Sound(sum) ? sum : 0;
}

std::size_t DxfHatchShape::MemberCount() const {
  std::size_t n = patternMembers + fillMembers;
  for (const Path& p : paths) n += p.members;
  return n;
}

bool KeepDxfHatchShape(EntData* group, const DxfHatchShape& shape) {
  // The sizes and reals are checked while the bytes gather in out, so a false from these checks
  // leaves the group's present block alone.
  if (!group || shape.pattern.size() > kMost || shape.families.size() > kMost || shape.paths.size() > kMost) return false;
  Out out;
  for (char c : kMark) out.byte(static_cast<std::uint8_t>(c));
  out.byte(kVersion);
  out.byte(static_cast<std::uint8_t>((shape.solid ? 1 : 0) | (shape.doubled ? 2 : 0)));
  out.byte(static_cast<std::uint8_t>(shape.style & 0xFF));
  out.byte(static_cast<std::uint8_t>(shape.patternType & 0xFF));
  out.count(shape.pattern.size());
  for (char c : shape.pattern) out.byte(static_cast<std::uint8_t>(c));
  // The boundary measure is the sixth real, straight after the normal.
  for (double v : {shape.angle, shape.scale, shape.normal.x, shape.normal.y, shape.normal.z, shape.chords}) {
    if (!Sound(v)) return false;
    out.real(v);
  }
  out.count(shape.families.size());
  for (const HatchPatternFamily& f : shape.families) {
    if (f.dashes.size() > kMost) return false;
    for (double v : {f.angle, f.base.x, f.base.y, f.offset.x, f.offset.y}) {
      if (!Sound(v)) return false;
      out.real(v);
    }
    out.count(f.dashes.size());
    for (double d : f.dashes) {
      if (!Sound(d)) return false;
      out.real(d);
    }
  }
  out.count(shape.paths.size());
  for (const DxfHatchShape::Path& p : shape.paths) {
    if (p.members > kMost) return false;
    out.count(static_cast<std::uint32_t>(p.flags));
    out.count(p.members);
  }
  if (shape.patternMembers > kMost || shape.fillMembers > kMost) return false;
  out.count(shape.patternMembers);
  out.count(shape.fillMembers);
  const std::vector<std::uint8_t>& bytes = out.bytes();
  group->AllocMiscData(static_cast<int>(bytes.size()));
  // The block may be longer than asked for. The rest is zeroed, and the reader ignores what
  // follows the last count.
  if (!group->MiscData || static_cast<std::size_t>(group->MiscDataLen) < bytes.size()) return false;
  std::memset(group->MiscData, 0, static_cast<std::size_t>(group->MiscDataLen));
  std::memcpy(group->MiscData, bytes.data(), bytes.size());
  return true;
}

std::optional<DxfHatchShape> DxfHatchShapeOf(const EntData* group) {
  if (!group || group->Header.Kind != EntKind::kGroup || !group->MiscData || group->MiscDataLen < 0) return std::nullopt;
  const auto length = static_cast<std::size_t>(group->MiscDataLen);
  // The length is tested first, so the mark and the version byte at index 4 are read only when the
  // block holds them.
  if (length < kMark.size() + 1 || std::memcmp(group->MiscData, kMark.data(), kMark.size()) != 0 ||
      group->MiscData[4] != kVersion)
    return std::nullopt;
  In in(group->MiscData + 5, length - 5);
  DxfHatchShape shape;
  std::uint8_t flags = 0, style = 0, kind = 0;
  std::uint64_t n = 0;
  // The results of these reads go unchecked here because ok() is asked at the end.
  in.byte(flags);
  in.byte(style);
  in.byte(kind);
  shape.solid = (flags & 1) != 0;
  shape.doubled = (flags & 2) != 0;
  shape.style = style;
  shape.patternType = kind;
  // The name's length is checked before it is used to take that many bytes.
  if (!in.count(n) || !in.text(shape.pattern, n)) return std::nullopt;
  in.real(shape.angle);
  in.real(shape.scale);
  in.real(shape.normal.x);
  in.real(shape.normal.y);
  in.real(shape.normal.z);
  in.real(shape.chords);
  // Each family and path takes bytes: a damaged count cannot make many.
  if (!in.count(n) || n > in.left() / 44) return std::nullopt;
  shape.families.resize(n);
  for (HatchPatternFamily& f : shape.families) {
    in.real(f.angle);
    in.real(f.base.x);
    in.real(f.base.y);
    in.real(f.offset.x);
    in.real(f.offset.y);
    std::uint64_t dashes = 0;
    // A dash is one real of 8 bytes, so the bytes left bound the resize.
    if (!in.count(dashes) || dashes > in.left() / 8) return std::nullopt;
    f.dashes.resize(dashes);
    for (double& d : f.dashes) in.real(d);
  }
  // A path is two counts of 4 bytes, hence the 8.
  if (!in.count(n) || n > in.left() / 8) return std::nullopt;
  shape.paths.resize(n);
  for (DxfHatchShape::Path& p : shape.paths) {
    std::uint64_t pathFlags = 0, members = 0;
    in.count(pathFlags);
    in.count(members);
    p.flags = static_cast<int>(pathFlags);
    p.members = members;
  }
  std::uint64_t pattern = 0, fill = 0;
  in.count(pattern);
  in.count(fill);
  shape.patternMembers = pattern;
  shape.fillMembers = fill;
  // A damaged block names no shape: the group goes out as its members.
  if (!in.ok() || !(shape.normal.Length() > 0) || shape.chords < 0) return std::nullopt;
  return shape;
}
