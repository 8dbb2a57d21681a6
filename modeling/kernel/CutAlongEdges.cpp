#include "kernel/src/CutAlongEdges.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Array1OfBox.hxx>
#include <Bnd_BoundSortBox.hxx>
#include <Bnd_Box.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_Surface.hxx>
#include <TColStd_PackedMapOfInteger.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Face.hxx>

#include <algorithm>
#include <vector>

#include "kernel/Booleans.h"
#include "kernel/Imprint.h"
#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/EdgeContacts.h"
#include "kernel/src/Guard.h"

namespace kern::detail {

namespace {

// The point lies on the face (within the tolerance of its surface, inside
// or on its boundary).
bool OnFace(const gp_Pnt& point, const TopoDS_Face& face, double tolerance) {
  const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
  GeomAPI_ProjectPointOnSurf foot(point, surface, tolerance * 1e-3);
  if (foot.NbPoints() == 0 || foot.LowerDistance() > tolerance) return false;
  double u = 0, v = 0;
  foot.LowerDistanceParameters(u, v);
  InFaceRange(face, *surface, u, v);
  const TopAbs_State state = BRepClass_FaceClassifier(face, gp_Pnt2d(u, v), tolerance).State();
  return state == TopAbs_IN || state == TopAbs_ON;
}

// The body's faces, boxed for finding those near a box.
class FaceBoxes {
 public:
  FaceBoxes(const TopoDS_Shape& body, double tolerance) {
    TopExp::MapShapes(body, TopAbs_FACE, faces_);
    Handle(Bnd_HArray1OfBox) boxes = new Bnd_HArray1OfBox(1, std::max(faces_.Extent(), 1));
    Bnd_Box all;
    for (int i = 1; i <= faces_.Extent(); ++i) {
      Bnd_Box box;
      BRepBndLib::Add(faces_(i), box);
      box.Enlarge(tolerance);
      boxes->SetValue(i, box);
      all.Add(box);
    }
    sorted_.Initialize(all, boxes);
    boxes_ = boxes;
  }
  const TopTools_IndexedMapOfShape& Faces() const { return faces_; }
  // The sorter finds nothing among a single box: a body of one face (a
  // closed face: a sphere, a ring) has its box asked directly.
  const TColStd_ListOfInteger& Near(const Bnd_Box& box) {
    if (faces_.Extent() != 1) return sorted_.Compare(box);
    single_.Clear();
    if (!boxes_->Value(1).IsOut(box)) single_.Append(1);
    return single_;
  }

 private:
  TopTools_IndexedMapOfShape faces_;
  Handle(Bnd_HArray1OfBox) boxes_;
  Bnd_BoundSortBox sorted_;
  TColStd_ListOfInteger single_;
};

// The region's edges that lie on faces of the body (three points of each
// inside one face; only the faces in `only`, where given), and the faces
// they lie on (by index).
TopoDS_Compound EdgesOnFaces(const TopoDS_Shape& region, FaceBoxes& boxes, double tolerance, int& count,
                             TColStd_PackedMapOfInteger& touched, const TColStd_PackedMapOfInteger* only = nullptr) {
  TopTools_IndexedMapOfShape edges;
  TopExp::MapShapes(region, TopAbs_EDGE, edges);
  BRep_Builder builder;
  TopoDS_Compound on;
  builder.MakeCompound(on);
  count = 0;
  for (int i = 1; i <= edges.Extent(); ++i) {
    const TopoDS_Edge& edge = TopoDS::Edge(edges(i));
    if (BRep_Tool::Degenerated(edge)) continue;
    const BRepAdaptor_Curve curve(edge);
    const double first = curve.FirstParameter(), last = curve.LastParameter();
    const gp_Pnt points[] = {curve.Value(first + (last - first) / 4), curve.Value((first + last) / 2),
                             curve.Value(last - (last - first) / 4)};
    Bnd_Box box;
    for (const gp_Pnt& point : points) box.Add(point);
    for (TColStd_ListIteratorOfListOfInteger it(boxes.Near(box)); it.More(); it.Next()) {
      if (only && !only->Contains(it.Value())) continue;
      const TopoDS_Face& face = TopoDS::Face(boxes.Faces()(it.Value()));
      if (std::all_of(std::begin(points), std::end(points),
                      [&](const gp_Pnt& point) { return OnFace(point, face, tolerance); })) {
        builder.Add(on, edge);
        touched.Add(it.Value());
        ++count;
        break;
      }
    }
  }
  return on;
}

}  // namespace

Outcome CutAlongItsEdges(const Body& region, const Body& body, BodyPtr& out) {
  if (Data(region).shape.IsNull() || Data(body).shape.IsNull()) return Fail(err::EmptyBody);
  // The splits and the cut below may widen the tolerances of the shapes
  // they are given in place: they work on copies, so that a body this cut
  // does not keep is cut as it was.
  BodyPtr ownRegion, ownBody;
  if (Outcome copied = Copy(region, ownRegion); !copied.ok()) return copied;
  if (Outcome copied = Copy(body, ownBody); !copied.ok()) return copied;
  return Guard([&]() -> Outcome {
    const double tolerance = std::max(ResAbs(), 1e-7);
    FaceBoxes boxes(Data(*ownBody).shape, tolerance);
    int count = 0;
    TColStd_PackedMapOfInteger touched;
    TopoDS_Compound on = EdgesOnFaces(Data(*ownRegion).shape, boxes, tolerance, count, touched);
    if (count == 0) return Fail(err::NotDone);
    // The faces the region does not touch along an edge of its own, where
    // it reaches them, it crosses (a helical blend's region run on past the
    // end faces): it is split along them first, so that it meets those too
    // along edges of its own, and only its piece along the faces it touches
    // is taken (the others lie outside the body).
    Bnd_Box reach;
    BRepBndLib::Add(Data(*ownRegion).shape, reach);
    reach.Enlarge(tolerance);
    TopTools_ListOfShape crossed;
    for (TColStd_ListIteratorOfListOfInteger it(boxes.Near(reach)); it.More(); it.Next())
      if (!touched.Contains(it.Value())) crossed.Append(boxes.Faces()(it.Value()));
    TopoDS_Shape pieces = Data(*ownRegion).shape;
    if (!crossed.IsEmpty()) {
      BRepAlgoAPI_Splitter splitter;
      TopTools_ListOfShape arguments;
      arguments.Append(pieces);
      splitter.SetArguments(arguments);
      splitter.SetTools(crossed);
      splitter.SetRunParallel(Standard_False);
      if (ResAbs() > 1e-7) splitter.SetFuzzyValue(ResAbs());
      splitter.Build();
      if (!splitter.IsDone() || splitter.HasErrors() || splitter.Shape().IsNull()) return Fail(err::NotDone);
      TopoDS_Shape along;
      for (TopExp_Explorer it(splitter.Shape(), TopAbs_SOLID); it.More(); it.Next()) {
        int alongFaces = 0;
        TColStd_PackedMapOfInteger ignored;
        EdgesOnFaces(it.Current(), boxes, tolerance, alongFaces, ignored, &touched);
        if (alongFaces == 0) continue;
        if (!along.IsNull()) return Fail(err::NotDone);
        along = it.Current();
      }
      if (along.IsNull()) return Fail(err::NotDone);
      pieces = along;
      // Its edges now lie on the faces it crossed too.
      on = EdgesOnFaces(pieces, boxes, tolerance, count, touched);
      if (count == 0) return Fail(err::NotDone);
    }
    const BodyPtr lines = MakeBody(on, BodyKind::Edge);
    BodyPtr split;
    std::vector<Ref> line;
    if (Outcome imprinted = ImprintWires(*ownBody, {lines.get()}, split, line); !imprinted.ok()) return imprinted;
    BodyPtr tool = MakeBody(pieces);
    if (Outcome cut = SubtractTouching(*tool, *split); !cut.ok()) return cut;
    out = std::move(split);
    return {};
  });
}

}  // namespace kern::detail
