/*
 * Builds a solid's body by repeating the tool of a linked feature and combining the copies with
 * the body of a linked parent. Both array functions check their counts first, read parent and
 * feature through the solid's links, place the copies, then combine them one by one. All of this
 * happens on copies, and the solid receives its new body only in the last step, so an early return
 * leaves the old one in place.
 */
#include "cad_entities/solids/SolidArrays.h"

#include <cmath>
#include <numbers>

#include "acis/AcisBinding.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "kernel/Booleans.h"
#include "kernel/Transform.h"

namespace {

constexpr std::uint8_t kUnionFeature = 200;
constexpr std::uint8_t kSubtractFeature = 201;
constexpr std::int16_t kRenumber = 1;

// Link numbers count from 1; a null entity and a missing link both give null.
EntData* Linked(EntData* entity, std::uint8_t kind, int n) {
  EntData* out = nullptr;
  return entity && LINK_GetPLink(entity->Links, kind, n, &out) ? out : nullptr;
}

void Refuse(std::uint32_t text, EntData* solid) { AcisReportOutcome(AcisFailure(LanguageText(text).c_str()), solid, nullptr); }

// Turning by the angle about the axis through the pivot.
kern::Xform Rotation(const Pt3D& axis, const Pt3D& pivot, double degrees) {
  kern::Xform map;
  const double length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
  // An axis of no length cannot be normalised, so the default map is returned before the division.
  if (length == 0) return map;
  const double x = axis.x / length, y = axis.y / length, z = axis.z / length;
  const double a = degrees * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a), k = 1 - c;
  // Axis-angle matrix, applied to column vectors. For the z axis and 90 degrees c = 0, s = 1 and k
  // = 1, so the rows are (0, -1, 0), (1, 0, 0), (0, 0, 1) and x turns into y.
  map.m = {{{c + x * x * k, x * y * k - z * s, x * z * k + y * s},
            {y * x * k + z * s, c + y * y * k, y * z * k - x * s},
            {z * x * k - y * s, z * y * k + x * s, c + z * z * k}}};
  const double p[3] = {pivot.x, pivot.y, pivot.z};
  double t[3];
  // The shift p - M p keeps the pivot where it is. With the 90 degree turn above and the pivot (1,
  // 0, 0), M p is (0, 1, 0) and the shift (1, -1, 0).
  for (int i = 0; i < 3; ++i) t[i] = p[i] - (map.m[i][0] * p[0] + map.m[i][1] * p[1] + map.m[i][2] * p[2]);
  map.t = {t[0], t[1], t[2]};
  return map;
}

kern::Xform Translation(const Pt3D& offset) {
  kern::Xform map;
  map.t = {offset.x, offset.y, offset.z};
  return map;
}

Pt3D ScaledTo(const Pt3D& direction, double length) {
  const double n = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
  if (n == 0) return {};
  return {direction.x / n * length, direction.y / n * length, direction.z / n * length};
}

// A copy of the body with fresh ids, moved by the map; null when it cannot
// be made.
kern::BodyPtr PlacedCopy(const kern::Body& source, const kern::Xform& map) {
  kern::BodyPtr copy;
  if (!kern::Copy(source, copy).ok()) return nullptr;
  AssignEntityIds(copy.get(), kRenumber);
  if (!kern::Transform(*copy, map).ok()) return nullptr;
  return copy;
}

struct ArrayInputs {
  kern::BodyPtr blank;
  kern::BodyPtr tool;
  bool unite = true;
};

// Link 1 of the array's kind is the parent, link 2 the feature whose tool is repeated. The blank
// is a copy, so a combination that stops halfway does not touch the parent.
bool ReadInputs(SolidClass* solid, std::uint8_t kind, ArrayInputs& in) {
  EntData* parent = Linked(solid, kind, 1);
  EntData* feature = Linked(solid, kind, 2);
  if (!parent || !feature) return false;
  if (!CopyAcisBody(parent, in.blank)) return false;
  return GetArrayTool(feature, in.tool, in.unite) != 0;
}

}  // namespace

short GetArrayTool(EntData* feature, kern::BodyPtr& tool, bool& unite) {
  if (!feature) return 0;
  std::uint8_t kind = 0;
  if (feature->Header.SubType == kUnionFeature) {
    kind = LINK_SOLID_UNION;
    unite = true;
  } else if (feature->Header.SubType == kSubtractFeature) {
    kind = LINK_SOLID_SUBTRACT;
    unite = false;
  } else {
    return 0;
  }
  // The tool's owner is the feature's second link, of the kind that matches its subtype.
  EntData* source = Linked(feature, kind, 2);
  return source && CopyAcisBody(source, tool) ? 1 : 0;
}

// The blank is the receiving operand and grows or shrinks with each tool. Null entries are
// skipped, and an interrupt ends the loop without a report.
short CombineToolCopies(kern::Body& blank, std::vector<kern::BodyPtr>& tools, bool unite) {
  for (kern::BodyPtr& tool : tools) {
    if (!tool) continue;
    const kern::Outcome outcome = unite ? kern::Unite(*tool, blank) : kern::Subtract(*tool, blank);
    if (!outcome.ok()) {
      if (!AcisInterrupted(outcome)) AcisReportOutcome(AcisAsFailure(outcome), nullptr, nullptr);
      return 0;
    }
  }
  return 1;
}

short PolarFeatureArray(SolidClass* solid) {
  AcisClearInterrupt();
  if (!solid) return 0;
  const int count = solid->data.S1;
  if (count < 1) {
    Refuse(kArrayCountText, solid);
    return 0;
  }
  if (count > kMaxArrayInstances) {
    Refuse(kArrayTooManyText, solid);
    return 0;
  }
  ArrayInputs in;
  if (!ReadInputs(solid, LINK_SOLID_POLAR_ARRAY, in)) return 0;
  // The total angle is divided by the count, not by the gaps: 360 degrees and 6 instances give
  // steps of 60 and five copies, at 60 to 300.
  const kern::Xform step = Rotation(solid->data.xDir, solid->data.point1, solid->data.params[0] / count);
  std::vector<kern::BodyPtr> copies;
  const kern::Body* current = in.tool.get();
  for (int k = 1; k < count; ++k) {
    kern::BodyPtr copy = PlacedCopy(*current, step);
    if (!copy) continue;  // the next copy turns the last one made
    copies.push_back(std::move(copy));
    // The pointer is to the body, not to its slot in the vector, so it survives the vector's
    // growth.
    current = copies.back().get();
  }
  if (!CombineToolCopies(*in.blank, copies, in.unite)) return 0;
  ReplaceAcisEntity(solid, in.blank.release(), 0);
  return 1;
}

short RectFeatureArray(SolidClass* solid) {
  AcisClearInterrupt();
  if (!solid) return 0;
  const int rows = solid->data.S1, columns = solid->data.S2;
  if (rows < 1 || columns < 1) {
    Refuse(kArrayCountText, solid);
    return 0;
  }
  // Widened before multiplying: 50000 by 50000 is 2.5 billion, more than a 32-bit int holds.
  if (static_cast<long long>(rows) * columns > kMaxArrayInstances) {
    Refuse(kArrayTooManyText, solid);
    return 0;
  }
  ArrayInputs in;
  if (!ReadInputs(solid, LINK_SOLID_RECT_ARRAY, in)) return 0;
  std::vector<kern::BodyPtr> copies;
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      // The direction's own length does not matter: row 2 with a spacing of 10 lies 20 along xDir.
      // Unlike the polar loop, the zero offset is copied too, so 2 rows of 3 columns make 6
      // copies.
      const Pt3D a = ScaledTo(solid->data.xDir, i * solid->data.params[0]);
      const Pt3D b = ScaledTo(solid->data.yDir, j * solid->data.params[1]);
      kern::BodyPtr copy = PlacedCopy(*in.tool, Translation({a.x + b.x, a.y + b.y, a.z + b.z}));
      if (copy) copies.push_back(std::move(copy));
    }
  }
  if (!CombineToolCopies(*in.blank, copies, in.unite)) return 0;
  ReplaceAcisEntity(solid, in.blank.release(), 0);
  return 1;
}
