/*
 * Spans the boundary loop of a four-edged face with a new sheet, or hands out copies of the loop's
 * edges as bodies of their own. Both entry points resolve the reference, turn the face forward and
 * ask FourEdgeWire for the loop, so they agree on which faces qualify. A face that does not
 * qualify is an ordinary success, not an error.
 */
#include "kernel/FourSidedCover.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>

#include <utility>
#include <vector>

#include "kernel/src/BodyData.h"
#include "kernel/src/CoonsPatch.h"
#include "kernel/src/Guard.h"
#include "kernel/src/OneFaceSheet.h"

namespace kern {

using namespace detail;

namespace {

// The only wire of the face when it holds four edges.
TopoDS_Wire FourEdgeWire(const TopoDS_Face& face) {
  std::vector<TopoDS_Wire> wires;
  for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next()) wires.push_back(TopoDS::Wire(w.Current()));
  // A face with a hole has two wires and is refused, even if its outer loop has four edges.
  if (wires.size() != 1) return {};
  int edges = 0;
  // Edges are counted as the loop passes them, so a seam counts twice: the side of a full cylinder
  // has two circles and one seam, which makes four.
  for (BRepTools_WireExplorer e(wires[0], face); e.More(); e.Next()) ++edges;
  return edges == 4 ? wires[0] : TopoDS_Wire();
}

}  // namespace

Outcome CoverFourSidedFace(const Ref& face, bool& fourSided, BodyPtr& out) {
  fourSided = false;
  const TopoDS_Shape shape = Resolve(face);
  if (shape.IsNull() || face.kind != RefKind::Face) return Fail(err::StaleReference);
  return Guard([&]() -> Outcome {
    const TopoDS_Face f = TopoDS::Face(shape.Oriented(TopAbs_FORWARD));
    const TopoDS_Wire wire = FourEdgeWire(f);
    if (wire.IsNull()) return Outcome{};
    // Set before the cover is built, so it stays true when the call then ends in NotDone.
    fourSided = true;
    TopoDS_Face cover;
    BRepBuilderAPI_MakeFace planar(wire, Standard_True);
    if (planar.IsDone()) {
      cover = planar.Face();
    } else {
      cover = CoonsPatch(wire, f);
    }
    if (cover.IsNull()) return Fail(err::NotDone, "The four edges of the face cannot be covered.");
    out = OneFaceSheet(cover);
    return {};
  });
}

Outcome FourSidedEdges(const Ref& face, std::vector<BodyPtr>& out) {
  const TopoDS_Shape shape = Resolve(face);
  if (shape.IsNull() || face.kind != RefKind::Face) return Fail(err::StaleReference);
  return Guard([&]() -> Outcome {
    const TopoDS_Face f = TopoDS::Face(shape.Oriented(TopAbs_FORWARD));
    const TopoDS_Wire wire = FourEdgeWire(f);
    std::vector<BodyPtr> edges;
    if (!wire.IsNull())
      for (BRepTools_WireExplorer e(wire, f); e.More(); e.Next())
        edges.push_back(MakeBody(BRepBuilderAPI_Copy(e.Current()).Shape(), BodyKind::Edge));
    // Replaced only once the list is complete: a throw midway leaves the caller's list as it was,
    // and a face that does not qualify empties it.
    out = std::move(edges);
    return {};
  });
}

}  // namespace kern
