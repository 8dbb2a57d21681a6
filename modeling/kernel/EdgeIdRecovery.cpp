/*
 * Gives id-less edges of a result body the ids of the input edges they correspond to, along with
 * the colour where they have none. Edges correspond only if the faces beside them carry the same
 * two ids, so the result's faces must have their ids before RecoverEdgeAttributes runs. A first
 * pass matches by geometry, and a second pairs what is left when just one edge remains on either
 * side.
 */
#include "kernel/src/EdgeIdRecovery.h"

#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_Curve.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "kernel/Kernel.h"

namespace kern::detail {

namespace {

// Floor of the matching distance; ResAbs() takes over when it is larger.
constexpr double kMidpointMatch = 1e-6;

using FacePair = std::pair<int, int>;

int IdOf(const BodyData& data, const TopoDS_Shape& item) {
  const ItemAttributes* value = data.items.Find(item);
  return value ? value->id : -1;
}

// Builds the lookup key with the smaller id first, so faces 7 and 3 give (3, 7) whichever comes
// first. A seam edge has one face, closed along it, whose id counts twice, as in (5, 5). A free
// border edge or a face without an id gives false and leaves pair untouched.
bool FacePairOf(const BodyData& data, const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces,
                const TopoDS_Shape& edge, FacePair& pair) {
  const int index = edgeFaces.FindIndex(edge);
  if (index == 0) return false;
  int ids[2] = {-1, -1};
  int count = 0;
  for (const TopoDS_Shape& face : edgeFaces(index)) {
    const int id = IdOf(data, face);
    if (id == -1) return false;
    if (count < 2) ids[count++] = id;
    if (count == 1 && BRep_Tool::IsClosed(TopoDS::Edge(edge), TopoDS::Face(face))) ids[count++] = id;
  }
  if (count < 2) return false;
  pair = std::minmax(ids[0], ids[1]);
  return true;
}

bool MidPoint(const TopoDS_Edge& edge, gp_Pnt& mid) {
  if (BRep_Tool::Degenerated(edge)) return false;
  double first = 0, last = 0;
  const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
  if (curve.IsNull()) return false;
  mid = curve->Value((first + last) / 2);
  return true;
}

// No orthogonal projection onto the curve counts as no match.
bool PassesThrough(const TopoDS_Edge& edge, const gp_Pnt& point, double tolerance) {
  double first = 0, last = 0;
  const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
  if (curve.IsNull()) return false;
  GeomAPI_ProjectPointOnCurve projection(point, curve);
  return projection.NbPoints() > 0 && projection.LowerDistance() <= tolerance;
}

// The value is copied before Set, so own may point into result.items. A colour the edge already
// has wins over the recovered one.
void Take(BodyData& result, const TopoDS_Shape& edge, const ItemAttributes* own, const ItemAttributes& from) {
  ItemAttributes value = own ? *own : ItemAttributes{};
  value.id = from.id;
  if (!value.colour) value.colour = from.colour;
  result.items.Set(edge, value);
}

}  // namespace

void RecoverEdgeAttributes(const BodyData& input, BodyData& result) {
  TopTools_IndexedDataMapOfShapeListOfShape inputFaces, resultFaces;
  TopExp::MapShapesAndUniqueAncestors(input.shape, TopAbs_EDGE, TopAbs_FACE, inputFaces);
  TopExp::MapShapesAndUniqueAncestors(result.shape, TopAbs_EDGE, TopAbs_FACE, resultFaces);
  struct Candidate {
    TopoDS_Edge edge;
    ItemAttributes value;
    bool used = false;
  };
  std::map<FacePair, std::vector<Candidate>> candidates;
  const auto& inputEdges = input.Map(TopAbs_EDGE);
  for (int i = 1; i <= inputEdges.Extent(); ++i) {
    const ItemAttributes* value = input.items.Find(inputEdges(i));
    FacePair faces;
    if (value && value->id != -1 && FacePairOf(input, inputFaces, inputEdges(i), faces))
      candidates[faces].push_back({TopoDS::Edge(inputEdges(i)), *value});
  }
  if (candidates.empty()) return;
  const double tolerance = std::max(kMidpointMatch, ResAbs());
  std::map<FacePair, std::vector<int>> unmatched;
  const auto& edges = result.Map(TopAbs_EDGE);
  for (int i = 1; i <= edges.Extent(); ++i) {
    const ItemAttributes* own = result.items.Find(edges(i));
    // Edges that already have an id keep it, so this step only fills gaps.
    if (own && own->id != -1) continue;
    FacePair faces;
    if (!FacePairOf(result, resultFaces, edges(i), faces)) continue;
    auto found = candidates.find(faces);
    if (found == candidates.end()) continue;
    gp_Pnt mid;
    bool matched = false;
    if (MidPoint(TopoDS::Edge(edges(i)), mid))
      for (Candidate& candidate : found->second) {
        // The first candidate hit wins but stays available, so two halves of a split edge can both
        // take its id. The used flag only matters to the second pass.
        if (!PassesThrough(candidate.edge, mid, tolerance)) continue;
        Take(result, edges(i), own, candidate.value);
        candidate.used = matched = true;
        break;
      }
    if (!matched) unmatched[faces].push_back(i);
  }
  // An edge that moved with its faces: the one edge between them on both sides.
  for (const auto& [faces, left] : unmatched) {
    // Only keys found in candidates ever reach unmatched, so this lookup inserts nothing.
    const std::vector<Candidate>& before = candidates[faces];
    if (left.size() != 1 || before.size() != 1 || before.front().used) continue;
    Take(result, edges(left.front()), result.items.Find(edges(left.front())), before.front().value);
  }
}

}  // namespace kern::detail
