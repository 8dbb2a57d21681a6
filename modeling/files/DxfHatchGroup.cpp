/*
 * Completes the group made from an exploded hatch: it counts how many members came from each
 * boundary path and from the pattern, measures the boundary, adds a filled polygon for a solid
 * hatch and stores the resulting shape in the group. The counts rest on the converted flags being
 * in the explode's order, boundary pieces first. The measure is taken before the fill joins the
 * group, and the shape is stored last, when the fill count is known.
 */
#include "files/DxfHatchGroup.h"

#include <algorithm>
#include <string>

#include "base/msglog.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "drafting/EntApiSymbols.h"
#include "drafting/PolyClass.h"
#include "files/DxfHatchShape.h"
#include "files/ExProtocolExtension.h"
#include "files/dxf/DxfHatchRecord.h"
#include "math/pt3d.h"

namespace {

// The polygon's own limit of points.
constexpr std::size_t kMostFillPoints = 32767;

}  // namespace

std::vector<Pt3D> OddRuleOutline(const std::vector<std::vector<Pt3D>>& loops) {
  std::vector<Pt3D> out;
  for (const std::vector<Pt3D>& loop : loops) {
    if (loop.size() < 3) continue;
    const bool first = out.empty();
    // Copied before the insert, which may move the vector's storage.
    const Pt3D home = first ? Pt3D{} : out.front();
    out.insert(out.end(), loop.begin(), loop.end());
    // A square ABCD goes in as ABCDA and a hole EFG then as EFGEA. The link between A and E is
    // walked once each way, so it encloses nothing under the odd rule.
    if (Pt3DDistance(loop.front(), loop.back()) != 0) out.push_back(loop.front());
    if (!first) out.push_back(home);
  }
  return out;
}

void KeepHatch(const OdDbHatch& hatch, const DxfHatchRecord& record, const std::vector<bool>& converted,
               EntData* group, zolList* target, DumperContext& context) {
  DxfHatchShape shape;
  static_cast<DxfHatchPattern&>(shape) = record;
  shape.normal = {record.normal.x, record.normal.y, record.normal.z};
  std::size_t at = 0;
  // The cursor at runs on between calls. With flags 1,0,1,1, paths of 2 and 1 pieces and 3
  // boundary pieces, the paths get 1 member each and the pattern 1.
  auto made = [&](std::size_t count) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < count && at < converted.size(); ++i, ++at) n += converted[at] ? 1 : 0;
    return n;
  };
  for (const DxfHatchRecord::Path& p : record.paths) shape.paths.push_back({p.flags, made(p.pieces)});
  // Set afresh, so boundary pieces that no path claims are not counted as pattern lines.
  at = std::min(record.boundaryPieces, converted.size());
  shape.patternMembers = made(converted.size() - at);
  if (auto* g = dynamic_cast<GroupClass*>(group)) {
    std::vector<EntData*> boundary = g->LiveMembers();
    std::size_t pathMembers = 0;
    for (const DxfHatchShape::Path& p : shape.paths) pathMembers += p.members;
    boundary.resize(std::min(boundary.size(), pathMembers));
    shape.chords = DxfHatchBoundaryMeasure(boundary);
  }
  if (record.solid && !record.loops.empty()) {
    std::vector<std::vector<Pt3D>> loops;
    for (const auto& loop : record.loops) {
      loops.emplace_back();
      for (const OdGePoint3d& p : loop) loops.back().push_back({p.x, p.y, p.z});
    }
    const std::vector<Pt3D> outline = OddRuleOutline(loops);
    EntData* fill = nullptr;
    // The hatch keeps its boundary members and its solid flag, but fillMembers stays 0.
    if (outline.size() > kMostFillPoints) {
      ++context.outlinedSolids;
      LOGGER_Write("A solid hatch of " + std::to_string(outline.size()) +
                   " boundary points comes in as its boundary: a filled polygon holds at most 32767.\n");
    } else if (outline.size() >= 3 &&
               EntApi::NewPolygon(outline.data(), static_cast<int>(outline.size()), &fill) == EntApi::kDone && fill) {
      // The properties come first because the fill colour is read from the pen they set.
      ApplyEntityProperties(hatch, *context.database, fill, &context.pens);
      if (auto* polygon = dynamic_cast<PolyClass*>(fill)) {
        polygon->SetFillPattern(1);
        polygon->SetFillColor(fill->Header.Pen.GetColor());
        polygon->Own.OutlineShown = 0;
      }
      EntApi::LinkMembersToParent({fill}, group);
      EntApi::AddToList(target, fill);
      shape.fillMembers = 1;
    }
  }
  if (!KeepDxfHatchShape(group, shape))
    AssertFailed("Cannot keep the hatch's pattern", "modeling/files/DxfHatchGroup", __LINE__);
}
