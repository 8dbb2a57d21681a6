/*
 * Makes and extends the line entities for hidden-line grouping, and remembers which of them
 * received a piece of a curved edge. That memory is a list of bare addresses held beside the
 * lines, not owned, so MakeLine has to clear an address when it is used again.
 */
#include "cad_entities/curves/HiddenLineCurveLines.h"

#include <algorithm>
#include <limits>

#include "cad_entities/curves/LineClass.h"

namespace {

LineClass* AsLine(EntData* e) { return dynamic_cast<LineClass*>(e); }

}  // namespace

EntData* HiddenLineCurveLines::MakeLine(const Pt3D& a, const Pt3D& b, int edgeId) {
  LineClass* line = LineClass::ConstructFromTwoPoints(a, b);
  if (!line) return nullptr;
  line->edgeId = edgeId;
  // A new line may take the place of one deleted since: it starts straight.
  curved_.erase(std::remove(curved_.begin(), curved_.end(), line), curved_.end());
  return line;
}

int HiddenLineCurveLines::EdgeIdOf(EntData* line) {
  const LineClass* l = AsLine(line);
  return l ? l->edgeId : -1;
}

int HiddenLineCurveLines::PointCount(EntData* line) { return line ? line->NumDefPts : 0; }

bool HiddenLineCurveLines::AppendPoints(EntData* line, const Pt3D& a, const Pt3D& b, bool elliptic) {
  LineClass* l = AsLine(line);
  // The point count has to stay within a short after two more are added, so a line with more than
  // 32765 points is refused unchanged.
  if (!l || l->NumDefPts < 0 || l->NumDefPts > std::numeric_limits<short>::max() - 2) return false;
  std::vector<Pt3D> points(l->Pts, l->Pts + l->NumDefPts);
  points.push_back(a);
  points.push_back(b);
  l->AssignPoints(points.data(), static_cast<int>(points.size()));
  // A differing count means the assignment did not take, and the line is then neither regenerated
  // nor marked as curved.
  if (l->NumDefPts != static_cast<int>(points.size())) return false;
  l->Header.SetSubType(LineSubType::kSegments);
  l->Regenerate();
  if (elliptic && !IsFromCurvedEdge(l)) curved_.push_back(l);
  return true;
}

bool HiddenLineCurveLines::IsFromCurvedEdge(const EntData* line) const {
  return std::find(curved_.begin(), curved_.end(), line) != curved_.end();
}

void InstallHiddenLineCurveLines() {
  static HiddenLineCurveLines lines;
  SetHiddenLineLines(&lines);
}
