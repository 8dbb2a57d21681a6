/*
 * Bevels chosen edges of a body and returns the result as a new body. Chamfer checks every edge
 * and width first, then registers each edge with the chamfer builder, using LeftFace to tell which
 * width belongs to which face. The same faces and widths are kept in a list that is read only when
 * the build fails, to look for a more exact fault. On success the attributes pass from the source
 * to the new body through the builder's history.
 */
#include "kernel/Chamfers.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepTools_History.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>

#include <cmath>
#include <utility>
#include <vector>

#include "kernel/src/EdgeIdRecovery.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/BlendReach.h"
#include "kernel/src/Carry.h"
#include "kernel/src/ForwardSolid.h"
#include "kernel/src/Guard.h"
#include "kernel/src/Progress.h"

namespace kern {

using namespace detail;

namespace {

// The face that uses the edge in the edge's own direction (as the body
// lists it), and whether the edge joins two faces.
bool LeftFace(const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces, const TopoDS_Edge& edge,
              TopoDS_Face& left) {
  const int index = edgeFaces.FindIndex(edge);
  // The map lists a face once per edge, so an edge with both sides on one face counts one and is
  // refused, like a free edge or one shared by three faces.
  if (index == 0 || edgeFaces(index).Extent() != 2) return false;
  for (const TopoDS_Shape& item : edgeFaces(index)) {
    for (TopExp_Explorer it(item, TopAbs_EDGE); it.More(); it.Next()) {
      // IsSame ignores orientation, so the direction is compared apart; the explorer has already
      // combined it with the face's own orientation.
      if (it.Current().IsSame(edge) && it.Current().Orientation() == edge.Orientation()) {
        left = TopoDS::Face(item);
        return true;
      }
    }
  }
  // A seam or an edge both faces use the same way: the first face.
  left = TopoDS::Face(edgeFaces(index).First());
  return true;
}

// NaN fails the first test and infinity the second.
bool Positive(double v) { return v > 0 && std::isfinite(v); }

}  // namespace

Outcome Chamfer(const Body& body, const std::vector<ChamferEdge>& edges, BodyPtr& out) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  if (edges.empty()) return Fail(err::BadArgument, "There are no edges to bevel.");
  for (const ChamferEdge& spec : edges) {
    if (spec.edge.owner != &body || spec.edge.kind != RefKind::Edge) return Fail(err::BadArgument);
    if (Resolve(spec.edge).IsNull()) return Fail(err::StaleReference);
    if (!Positive(spec.left) || !Positive(spec.right))
      return Fail(err::BadArgument, "A bevel width must be above zero.", spec.edge);
  }
  return Guard([&]() -> Outcome {
    Handle(InterruptIndicator) progress = new InterruptIndicator;
    if (progress->UserBreak()) return Fail(err::Interrupted);
    const TopoDS_Shape input = ForwardSolid(source.shape);
    TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
    TopExp::MapShapesAndUniqueAncestors(input, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
    BRepFilletAPI_MakeChamfer chamfer(input);
    std::vector<BlendReach> reaches;
    for (const ChamferEdge& spec : edges) {
      const TopoDS_Edge edge = TopoDS::Edge(Resolve(spec.edge));
      TopoDS_Face left;
      if (!LeftFace(edgeFaces, edge, left)) return Fail(err::BadArgument, "The edge does not join two faces.", spec.edge);
      const TopTools_ListOfShape& faces = edgeFaces.FindFromKey(edge);
      const TopoDS_Face right = TopoDS::Face(faces.First().IsSame(left) ? faces.Last() : faces.First());
      reaches.push_back({spec.edge, edge, left, right, spec.left, spec.right});
      // With two widths the first is measured on the face given, so left 2 and right 3 puts 2 on
      // that face and 3 on the other. Equal widths need no such face.
      if (spec.left == spec.right)
        chamfer.Add(spec.left, edge);
      else
        chamfer.Add(spec.left, spec.right, edge, left);
    }
    chamfer.Build(progress->Start());
    // Asked before IsDone, so that a build the user stopped is reported as Interrupted and not as
    // a failed bevel.
    if (progress->Broken()) return Fail(err::Interrupted);
    const bool made = chamfer.IsDone() && !chamfer.Shape().IsNull();
    if (!made || !BRepCheck_Analyzer(chamfer.Shape()).IsValid()) {
      AddContourEdges(chamfer, body, edgeFaces, reaches);
      if (Outcome tooLarge = BlendReachFault(edgeFaces, reaches, false); !tooLarge.ok()) return tooLarge;
      return Fail(err::AlgorithmError, made ? "The bevel does not make a sound body." : "The edges could not be bevelled.");
    }
    BodyPtr result = MakeBody(chamfer.Shape(), source.kind);
    BodyData& data = Data(*result);
    TopTools_ListOfShape arguments;
    arguments.Append(input);
    BRepTools_History history(arguments, chamfer);
    CarryAttributes({&source}, &history, data);
    // Must follow CarryAttributes, which clears the items of data before it fills them.
    detail::RecoverEdgeAttributes(source, data);
    data.tag = source.tag;
    data.colour = source.colour;
    out = std::move(result);
    return {};
  });
}

}  // namespace kern
