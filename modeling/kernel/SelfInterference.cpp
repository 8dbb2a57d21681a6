#include "kernel/src/SelfInterference.h"

#include "kernel/src/CleanShapes.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PieceBoxes.h"
#include "kernel/src/Progress.h"
#include "kernel/src/TangentNeighbours.h"

#include <BOPAlgo_Alerts.hxx>
#include <BOPAlgo_CheckerSI.hxx>
#include <BOPDS_DS.hxx>
#include <BOPDS_IteratorSI.hxx>
#include <BOPDS_MapOfPair.hxx>
#include <BOPDS_Tools.hxx>
#include <BOPDS_VectorOfInterfEE.hxx>
#include <BOPDS_VectorOfInterfVE.hxx>
#include <BOPDS_VectorOfInterfFF.hxx>
#include <BOPTools_AlgoTools3D.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <IntTools_CommonPrt.hxx>
#include <IntTools_Curve.hxx>
#include <TopTools_ListOfShape.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace kern::detail {

namespace {

// Points of each section curve measured.
constexpr int kInterferenceSamples = 7;
// The checker's level that meets vertices, edges and faces with faces.
constexpr int kFacesAgainstFaces = 5;
// The most points a section curve of two faces may have for the check to go
// on. Sections of faces that cross have a few hundred at most; where two
// faces run together along a band (the sides of a crease sewn within a gap)
// the intersection follows them in a line of some 200000, onto which the
// checker then projects every vertex of both faces, one by one, for
// minutes, without asking the interrupt.
constexpr int kMostSectionPoints = 20000;

bool SectionsTooLong(const BOPDS_VectorOfInterfFF& pairs) {
  for (int i = 0; i < pairs.Length(); ++i)
    for (int k = 0; k < pairs(i).Curves().Length(); ++k) {
      const Handle(Geom_BSplineCurve) curve =
          Handle(Geom_BSplineCurve)::DownCast(pairs(i).Curves()(k).Curve().Curve());
      if (!curve.IsNull() && curve->NbPoles() > kMostSectionPoints) return true;
    }
  return false;
}

// The edges bounding the face, as one shape to measure from.
TopoDS_Compound Boundary(const TopoDS_Shape& face) {
  BRep_Builder builder;
  TopoDS_Compound edges;
  builder.MakeCompound(edges);
  for (TopExp_Explorer it(face, TopAbs_EDGE); it.More(); it.Next()) builder.Add(edges, it.Current());
  return edges;
}

double Distance(const gp_Pnt& point, const TopoDS_Shape& shape) {
  BRepExtrema_DistShapeShape distance(BRepBuilderAPI_MakeVertex(point).Vertex(), shape);
  return distance.IsDone() ? distance.Value() : 0.0;
}

// The library's check of a shape against itself, given up with an error
// once the faces' sections are too long to go on with.
class BoundedChecker : public BOPAlgo_CheckerSI {
 public:
  bool GaveUp() const { return gaveUp_; }

 protected:
  void PerformFF(const Message_ProgressRange& range) override {
    BOPAlgo_CheckerSI::PerformFF(range);
    if (HasErrors() || !SectionsTooLong(myDS->InterfFF())) return;
    gaveUp_ = true;
    AddError(new BOPAlgo_AlertIntersectionFailed);
  }

 private:
  bool gaveUp_ = false;
};

// The bounded check of a shape against itself, which leaves out the
// face/face intersection of the pairs of faces `skip` names (those shown
// apart otherwise), and the edge/face intersection of an edge of one such
// face with the other: the edge lies on its face, which meets the other
// only along the edges and at the corners the two share, so that the edge
// can meet the other face only at a corner of both. It leaves out too the
// face/face and edge/face pairs whose pieces' boxes lie apart (see
// PieceBoxes): nothing of one lies within the tolerances of the other, so
// the library could find nothing there. All else (the other edges and the
// vertices against faces, the faces' own crossings, solids) it checks as
// ever.
class CheckerSkipping : public BoundedChecker {
 public:
  using Skip = std::function<bool(const TopoDS_Shape&, const TopoDS_Shape&)>;
  // `faces` holds the faces on either side of each edge.
  CheckerSkipping(Skip skip, const TopTools_IndexedDataMapOfShapeListOfShape& faces)
      : skip_(std::move(skip)), faces_(faces) {}

 protected:

  void Init(const Message_ProgressRange& range) override {
    BOPAlgo_CheckerSI::Init(range);
    delete myIterator;
    auto* pairs = new Pairs(myAllocator, skip_, faces_);
    pairs->SetDS(myDS);
    pairs->Prepare(myContext, myUseOBB, myFuzzyValue);
    pairs->UpdateByLevelOfCheck(myLevelOfCheck);
    myIterator = pairs;
  }

 private:
  // The pairs of sub-shapes whose boxes meet, less those skipped.
  class Pairs : public BOPDS_IteratorSI {
   public:
    Pairs(const Handle(NCollection_BaseAllocator)& allocator, const Skip& skip,
          const TopTools_IndexedDataMapOfShapeListOfShape& faces)
        : BOPDS_IteratorSI(allocator), skip_(skip), faces_(faces) {}

   protected:
    void Intersect(const Handle(IntTools_Context)& context, const Standard_Boolean obb,
                   const Standard_Real fuzzy) override {
      BOPDS_IteratorSI::Intersect(context, obb, fuzzy);
      Keep(TopAbs_FACE, [&](int a, int b) { return !skip_(myDS->Shape(a), myDS->Shape(b)) && !Apart(a, b); });
      Keep(TopAbs_EDGE, [&](int i, int j) {
        if (Apart(i, j)) return false;
        const TopoDS_Shape& a = myDS->Shape(i);
        const TopoDS_Shape& b = myDS->Shape(j);
        const bool edgeFirst = a.ShapeType() == TopAbs_EDGE;
        const TopoDS_Shape& edge = edgeFirst ? a : b;
        const TopoDS_Shape& face = edgeFirst ? b : a;
        const TopTools_ListOfShape* sides = faces_.Seek(edge);
        if (!sides) return true;
        for (const TopoDS_Shape& side : *sides)
          if (skip_(side, face)) return false;
        return true;
      });
    }

   private:
    // Keeps the pairs of `type` and a face that `kept` keeps.
    template <class Kept>
    void Keep(TopAbs_ShapeEnum type, const Kept& kept) {
      BOPDS_VectorOfPair& listed = myLists(BOPDS_Tools::TypeToInteger(type, TopAbs_FACE));
      BOPDS_VectorOfPair left;
      for (BOPDS_VectorOfPair::Iterator it(listed); it.More(); it.Next()) {
        int a = 0, b = 0;
        it.Value().Indices(a, b);
        if (kept(a, b)) left.Append(it.Value());
      }
      listed = left;
    }

    // Whether the two sub-shapes lie apart by their pieces' boxes: the
    // library pairs them where the boxes holding each whole meet, which
    // they may where no piece of one comes near a piece of the other.
    bool Apart(int a, int b) {
      const auto boxes = [&](int i) -> const std::vector<Bnd_Box>& {
        auto [it, made] = pieces_.try_emplace(i);
        if (made) it->second = PieceBoxes(myDS->Shape(i));
        return it->second;
      };
      return PiecesApart(boxes(a), boxes(b));
    }

    const Skip& skip_;
    const TopTools_IndexedDataMapOfShapeListOfShape& faces_;
    std::map<int, std::vector<Bnd_Box>> pieces_;
  };

  Skip skip_;
  const TopTools_IndexedDataMapOfShapeListOfShape& faces_;
};

// The bounded check as far as the shape's vertices, edges and faces met
// with one another, without each face's search for crossings of its own
// (walking a fitted face against itself can take seconds): that search only
// marks the face among the interfering pairs, which FacesCrossInside does
// not read. A failure of the intersections is an error, as in the library's.
class PartsAgainstParts : public BoundedChecker {
 public:
  void Perform(const Message_ProgressRange& range = Message_ProgressRange()) override {
    if (myArguments.Extent() != 1)
      AddError(new BOPAlgo_AlertMultipleArguments);
    else
      BOPAlgo_PaveFiller::Perform(range);
  }
};

bool ShareAFace(const TopTools_ListOfShape* a, const TopTools_ListOfShape* b) {
  if (!a || !b) return false;
  for (const TopoDS_Shape& x : *a)
    for (const TopoDS_Shape& y : *b)
      if (x.IsSame(y)) return true;
  return false;
}

bool ShareAVertex(const TopoDS_Shape& a, const TopoDS_Shape& b) {
  TopTools_IndexedMapOfShape ends;
  TopExp::MapShapes(a, TopAbs_VERTEX, ends);
  for (TopExp_Explorer it(b, TopAbs_VERTEX); it.More(); it.Next())
    if (ends.Contains(it.Current())) return true;
  return false;
}

// The pairs the checker met in which one face's boundary only touches
// itself: a corner of the face lying on another of its edges (where an arc
// ends running tangent along a line, the corner on the line lies on the
// arc within its tolerance), or two of its edges from one corner running
// together. Neither is a face crossing another: where its faces cross too,
// their own pairs say so, and a boundary crossing itself is met at a point.
std::set<std::pair<int, int>> BoundaryTouches(BOPDS_DS& ds, const TopoDS_Shape& shape) {
  TopTools_IndexedDataMapOfShapeListOfShape edgeFaces, vertexFaces;
  TopExp::MapShapesAndUniqueAncestors(shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
  TopExp::MapShapesAndUniqueAncestors(shape, TopAbs_VERTEX, TopAbs_FACE, vertexFaces);
  std::set<std::pair<int, int>> touches, crossing;
  BOPDS_VectorOfInterfVE& vertexEdges = ds.InterfVE();
  for (int i = 0; i < vertexEdges.Length(); ++i) {
    int v = 0, e = 0;
    vertexEdges(i).Indices(v, e);
    if (ShareAFace(vertexFaces.Seek(ds.Shape(v)), edgeFaces.Seek(ds.Shape(e))))
      touches.emplace(std::min(v, e), std::max(v, e));
  }
  BOPDS_VectorOfInterfEE& edges = ds.InterfEE();
  for (int i = 0; i < edges.Length(); ++i) {
    int a = 0, b = 0;
    edges(i).Indices(a, b);
    const std::pair<int, int> pair{std::min(a, b), std::max(a, b)};
    const bool together = edges(i).CommonPart().Type() == TopAbs_EDGE &&
                          ShareAFace(edgeFaces.Seek(ds.Shape(a)), edgeFaces.Seek(ds.Shape(b))) &&
                          ShareAVertex(ds.Shape(a), ds.Shape(b));
    (together ? touches : crossing).insert(pair);
  }
  for (const auto& pair : crossing) touches.erase(pair);
  return touches;
}

}  // namespace

bool SelfInterferes(const TopoDS_Shape& shape, bool* unchecked) {
  if (unchecked) *unchecked = false;
  if (shape.IsNull() || BOPTools_AlgoTools3D::IsEmptyShape(shape)) return false;
  std::string content;
  if (Guard([&] {
        content = ContentOf(shape);
        return Outcome{};
      }).ok() &&
      KnownClean(content))
    return false;
  // The pairs shown apart, if they can be: else the library meets them all.
  TopTools_IndexedMapOfShape faces;
  std::set<std::pair<int, int>> apart;
  const Outcome shown = Guard([&]() -> Outcome {
    for (const auto& [a, b] : ApartNeighbours(shape)) {
      const int i = faces.Add(a), j = faces.Add(b);
      apart.emplace(std::min(i, j), std::max(i, j));
    }
    return {};
  });
  if (!shown.ok()) apart.clear();
  bool crosses = true;
  const Outcome checked = Guard([&]() -> Outcome {
    TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
    if (!apart.empty()) TopExp::MapShapesAndUniqueAncestors(shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
    CheckerSkipping checker(
        [&](const TopoDS_Shape& a, const TopoDS_Shape& b) {
          const int i = faces.FindIndex(a), j = faces.FindIndex(b);
          return i != 0 && j != 0 && apart.count({std::min(i, j), std::max(i, j)}) != 0;
        },
        edgeFaces);
    TopTools_ListOfShape arguments;
    arguments.Append(shape);
    checker.SetArguments(arguments);
    checker.SetNonDestructive(Standard_True);
    checker.SetRunParallel(Standard_False);
    // Stopped by the user, it counts as crossing (its construction then
    // says it was interrupted).
    Handle(InterruptIndicator) progress = new InterruptIndicator(true);
    checker.Perform(progress->Start());
    if (unchecked) *unchecked = checker.GaveUp();
    if (checker.HasErrors()) return {};
    BOPDS_DS& ds = *checker.PDS();
    const std::set<std::pair<int, int>> touches = BoundaryTouches(ds, shape);
    for (BOPDS_MapOfPair::Iterator it(ds.Interferences()); it.More(); it.Next()) {
      int a = 0, b = 0;
      it.Value().Indices(a, b);
      if (!ds.IsNewShape(a) && !ds.IsNewShape(b) && !touches.count({std::min(a, b), std::max(a, b)})) return {};
    }
    crosses = false;
    return {};
  });
  // A check that fails counts as crossing.
  if (!checked.ok() || crosses) return true;
  if (!content.empty()) RememberClean(std::move(content));
  return false;
}

bool FacesCrossInside(const TopoDS_Shape& shape, double margin) {
  PartsAgainstParts checker;
  TopTools_ListOfShape arguments;
  arguments.Append(shape);
  checker.SetArguments(arguments);
  checker.SetRunParallel(Standard_False);
  checker.SetNonDestructive(Standard_True);
  // Up to face against face: what lies inside the solid is not asked.
  checker.SetLevelOfCheck(kFacesAgainstFaces);
  checker.Perform();
  if (checker.HasErrors()) return true;
  const BOPDS_PDS ds = checker.PDS();
  // That far from the face's edges and on it (the section's curves run on
  // past it); the edges first, nearer to most of the points.
  std::map<int, std::pair<TopoDS_Compound, TopoDS_Shape>> measured;
  const auto away = [&](const gp_Pnt& p, int face) {
    auto [it, made] = measured.try_emplace(face);
    if (made) it->second = {Boundary(ds->Shape(face)), ds->Shape(face)};
    return Distance(p, it->second.first) > margin && Distance(p, it->second.second) <= margin / 10;
  };
  // Where two faces cross: their section curves and points.
  BOPDS_VectorOfInterfFF& faces = ds->InterfFF();
  for (int i = 0; i < faces.Length(); ++i) {
    int a = 0, b = 0;
    faces(i).Indices(a, b);
    for (int k = 0; k < faces(i).Curves().Length(); ++k) {
      const IntTools_Curve& curve = faces(i).Curves()(k).Curve();
      double first = 0, last = 0;
      gp_Pnt p1, p2;
      if (curve.Curve().IsNull() || !curve.Bounds(first, last, p1, p2)) continue;
      for (int n = 0; n < kInterferenceSamples; ++n) {
        const gp_Pnt p = curve.Curve()->Value(first + (last - first) * (n + 0.5) / kInterferenceSamples);
        if (away(p, a) && away(p, b)) return true;
      }
    }
    for (int k = 0; k < faces(i).Points().Length(); ++k) {
      const gp_Pnt& p = faces(i).Points()(k).Pnt();
      if (away(p, a) && away(p, b)) return true;
    }
  }
  // Where an edge or a corner runs through a face.
  BOPDS_VectorOfInterfEF& edgeFaces = ds->InterfEF();
  for (int i = 0; i < edgeFaces.Length(); ++i) {
    int e = 0, f = 0;
    edgeFaces(i).Indices(e, f);
    const IntTools_CommonPrt& part = edgeFaces(i).CommonPart();
    const BRepAdaptor_Curve edge(TopoDS::Edge(ds->Shape(e)));
    double t0 = part.VertexParameter1(), t1 = t0;
    if (part.Type() == TopAbs_EDGE) part.Range1(t0, t1);
    if (away(edge.Value((t0 + t1) / 2), f)) return true;
  }
  BOPDS_VectorOfInterfVF& vertexFaces = ds->InterfVF();
  for (int i = 0; i < vertexFaces.Length(); ++i) {
    int v = 0, f = 0;
    vertexFaces(i).Indices(v, f);
    if (away(BRep_Tool::Pnt(TopoDS::Vertex(ds->Shape(v))), f)) return true;
  }
  return false;
}

}  // namespace kern::detail
