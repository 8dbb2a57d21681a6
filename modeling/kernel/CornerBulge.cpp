/*
 * Refills one face of a copied body and puts the result in its place. The copy is made without the
 * body's placement; in that frame a middle point is found, a surface is filled through it from the
 * patch's edges, and that surface is trimmed by the patch's own wire. The new face is then turned
 * to match the old one and swapped in. Placement, tag and colour are set last, and the output is
 * assigned only after the whole body has passed its check, so a failure leaves it as it was.
 */
#include "kernel/CornerBulge.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <ShapeFix_Face.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRepTools.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepOffsetAPI_MakeFilling.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Surface.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <algorithm>

#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

// How closely the fill meets its edges and its neighbours' tangents.
constexpr double kFillTolerance = 1e-4;

// The surface's own normal at its point nearest p (no face sense applied).
gp_Vec BulgeSurfaceNormal(const Handle(Geom_Surface)& surface, const gp_Pnt& p) {
  GeomAPI_ProjectPointOnSurf projection(p, surface);
  // With no projection the zero vector makes the product in BulgeCorner 0, which counts there as
  // normals that agree.
  if (!projection.IsDone() || projection.NbPoints() == 0) return gp_Vec(0, 0, 0);
  double u = 0, v = 0;
  projection.LowerDistanceParameters(u, v);
  gp_Pnt at;
  gp_Vec du, dv;
  surface->D1(u, v, at, du, dv);
  // Not of unit length; the caller uses only the sign of its product with another normal.
  return du.Crossed(dv);
}

}  // namespace

Outcome BulgeCorner(const Body& body, const Ref& face, const Pt& toward, double bulge, BodyPtr& out) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  const TopoDS_Shape picked = Resolve(face);
  if (picked.IsNull() || picked.ShapeType() != TopAbs_FACE) return Fail(err::StaleReference);
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(bulge > 0 && bulge <= 1)) return Fail(err::BadArgument, "The bulge of a corner lies above 0 and at most 1.");
  // Indices in the map start at 1; 0 means that the face is not one of this body's.
  const int faceIndex = source.Map(TopAbs_FACE).FindIndex(picked);
  if (faceIndex == 0) return Fail(err::StaleReference);
  return Guard([&]() -> Outcome {
    // The corner is given in the placed frame and is taken back by the inverse below: for a body
    // moved by 10 along x, a corner at x = 12 is looked for at x = 2.
    const TopoDS_Shape unplaced = source.shape.Located(TopLoc_Location());
    BRepBuilderAPI_Copy copier(unplaced, Standard_True, Standard_False);
    BodyPtr result = MakeBody(TopoDS_Shape(), source.kind);
    BodyData& target = Data(*result);
    CarryModified(source, unplaced, copier, target);
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(target.shape, TopAbs_FACE, faces);
    // The source's index is used on the copy, which relies on both listing their faces in the same
    // order.
    const TopoDS_Face work = TopoDS::Face(faces(faceIndex));

    // The middle point: the face's point nearest the corner, drawn towards
    // the mean of its vertices.
    const gp_Pnt corner =
        gp_Pnt(toward.x, toward.y, toward.z).Transformed(source.shape.Location().Transformation().Inverted());
    BRepExtrema_DistShapeShape nearest(BRepBuilderAPI_MakeVertex(corner).Vertex(), work);
    if (!nearest.IsDone() || nearest.NbSolution() == 0) return Fail(err::NotDone, "The corner patch has no middle.");
    const gp_Pnt top = nearest.PointOnShape2(1);
    // The map holds a vertex shared by two edges once, so that it weighs once in the mean.
    TopTools_IndexedMapOfShape vertices;
    TopExp::MapShapes(work, TopAbs_VERTEX, vertices);
    if (vertices.Extent() < 3) return Fail(err::NotDone, "The corner patch has fewer than three corners.");
    gp_XYZ mean(0, 0, 0);
    for (int k = 1; k <= vertices.Extent(); ++k) mean += BRep_Tool::Pnt(TopoDS::Vertex(vertices(k))).XYZ();
    mean /= vertices.Extent();
    // With the mean at height 0 and the nearest point at height 2, a bulge of 0.5 puts the middle
    // at height 1, and a bulge of 1 leaves it at the nearest point.
    const gp_Pnt middle(mean + (top.XYZ() - mean) * bulge);

    TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
    TopExp::MapShapesAndAncestors(target.shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
    BRepOffsetAPI_MakeFilling fill;
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(work, TopAbs_EDGE, edges);
    for (int k = 1; k <= edges.Extent(); ++k) {
      const TopoDS_Edge& edge = TopoDS::Edge(edges(k));
      if (BRep_Tool::Degenerated(edge)) continue;
      TopoDS_Face neighbour;
      for (const TopoDS_Shape& f : edgeFaces.FindFromKey(edge))
        if (!f.IsSame(work)) neighbour = TopoDS::Face(f);
      // An edge that borders no other face has nothing to be tangent to, so the fill only has to
      // pass through it.
      if (neighbour.IsNull())
        fill.Add(edge, GeomAbs_C0);
      else
        fill.Add(edge, neighbour, GeomAbs_G1);
    }
    // Without this point the edges alone would shape the fill, and the bulge would have no effect.
    fill.Add(middle);
    fill.Build();
    if (!fill.IsDone()) return Fail(err::NotDone, "The corner patch could not be filled again.");
    TopoDS_Face filled;
    for (TopExp_Explorer ex(fill.Shape(), TopAbs_FACE); ex.More() && filled.IsNull(); ex.Next())
      filled = TopoDS::Face(ex.Current());
    if (filled.IsNull()) return Fail(err::NotDone, "The corner patch could not be filled again.");
    TopLoc_Location location;
    // The fill may miss its edges by more than asked: a G0 error of 3e-4 raises the tolerance from
    // 1e-4 to 3e-4, so that the wire still counts as lying on the surface.
    const double tolerance = std::max({kFillTolerance, fill.G0Error(), Precision::Confusion()});

    // A face of the fill on the patch's own wire (a point where the patch
    // closed to one left out), of the sense in which the wire bounds it,
    // turned as the patch is.
    const TopoDS_Face forward = TopoDS::Face(work.Oriented(TopAbs_FORWARD));
    BRepBuilderAPI_MakeWire wire;
    for (BRepTools_WireExplorer ex(BRepTools::OuterWire(forward), forward); ex.More(); ex.Next())
      if (!BRep_Tool::Degenerated(ex.Current())) wire.Add(ex.Current());
    if (!wire.IsDone()) return Fail(err::NotDone, "The corner patch's edges do not close.");
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(filled, location);
    TopoDS_Face replacement;
    // Reversing u turns the surface's normal over, so the same wire runs round it in the other
    // sense. The first of the two whose repaired face checks valid is kept.
    for (const Handle(Geom_Surface)& sense : {surface, surface->UReversed()}) {
      BRepBuilderAPI_MakeFace maker(sense, wire.Wire(), Standard_True);
      if (!maker.IsDone()) continue;
      ShapeFix_Face fixer(maker.Face());
      fixer.SetPrecision(tolerance);
      fixer.Perform();
      if (BRepCheck_Analyzer(fixer.Face()).IsValid()) {
        replacement = fixer.Face();
        break;
      }
    }
    if (replacement.IsNull()) return Fail(err::NotDone, "The corner patch could not be filled again.");
    TopLoc_Location at;
    const double agree = BulgeSurfaceNormal(BRep_Tool::Surface(replacement, at), top) *
                         BulgeSurfaceNormal(BRep_Tool::Surface(forward, at), top);
    // Afterwards the replacement is reversed exactly when the two surface normals disagree, which
    // gives it the side of the forward patch. If they disagree and it is forward, it is turned; if
    // they agree and it is reversed, it is turned back to forward.
    if ((agree < 0) != (replacement.Orientation() == TopAbs_REVERSED)) replacement.Reverse();
    ReplaceFaceCarried(target, forward, replacement, tolerance);
    // A face valid by itself may still not fit its neighbours, so the whole body is checked again.
    if (!BRepCheck_Analyzer(target.shape).IsValid())
      return Fail(err::NotDone, "The flatter corner does not make a sound body.");
    target.SetShape(target.shape.Located(source.shape.Location()));
    target.tag = source.tag;
    target.colour = source.colour;
    out = std::move(result);
    return {};
  });
}

}  // namespace kern
