#include "kernel/Sweeps.h"

#include <BRepAdaptor_CompCurve.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <Precision.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_Surface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <LocOpe_DPrism.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax1.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/DraftedSweeps.h"
#include "kernel/src/FreshItems.h"
#include "kernel/src/Guard.h"
#include "kernel/src/HelicalSweep.h"
#include "kernel/src/PointConvert.h"
#include "kernel/src/ShapeBasics.h"

namespace kern {

using namespace detail;

namespace {

constexpr double kParallel = 1e-9;       // sine of the largest angle still "along"
constexpr int kTwistSamples = 48;        // points of an auxiliary spine
constexpr double kFullTurn = 2 * std::numbers::pi;
constexpr double kSureTurn = 1e-6;       // a start face moving less tells nothing
// Of a sweep along a helix: its edges then stay within HelixOf's millionth
// of the radius of a helix.
constexpr double kHelicalPathTolerance = 1e-8;

gp_Vec Vec(const Pt& p) { return gp_Vec(p.x, p.y, p.z); }

// The face and its body's attribute table, as one input of a carry.
BodyData FaceInput(const Ref& face, const TopoDS_Shape& shape) {
  BodyData input;
  input.SetShape(shape);
  input.items = Data(*face.owner).items;
  return input;
}

gp_Pnt MidPoint(const TopoDS_Edge& edge) {
  BRepAdaptor_Curve curve(edge);
  return curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2);
}

struct FaceArea {
  double area = 0;
  gp_Pnt centre;
};

// A planar face bounded by straight edges measured from its corners, as
// triangles fanned from one corner (a hole's run the other way, so its
// triangles count against the rest); false for any other face.
bool PolygonArea(const TopoDS_Face& face, FaceArea& out) {
  const Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(face));
  if (plane.IsNull()) return false;
  const gp_XYZ normal = plane->Axis().Direction().XYZ();
  bool first = true;
  gp_XYZ origin, moment(0, 0, 0);
  double area = 0;
  for (TopExp_Explorer wires(face, TopAbs_WIRE); wires.More(); wires.Next()) {
    std::vector<gp_XYZ> corners;
    for (BRepTools_WireExplorer ex(TopoDS::Wire(wires.Current()), face); ex.More(); ex.Next()) {
      TopLoc_Location location;
      double a, b;
      if (Handle(Geom_Line)::DownCast(BRep_Tool::Curve(ex.Current(), location, a, b)).IsNull()) return false;
      corners.push_back(BRep_Tool::Pnt(ex.CurrentVertex()).XYZ());
    }
    if (corners.size() < 3) return false;
    if (first) origin = corners.front();
    first = false;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const gp_XYZ& p = corners[i];
      const gp_XYZ& q = corners[(i + 1) % corners.size()];
      const double part = 0.5 * (p - origin).Crossed(q - origin).Dot(normal);
      area += part;
      moment += part * (origin + p + q) / 3;
    }
  }
  if (first || area == 0) return false;
  out.area = std::abs(area);
  out.centre = gp_Pnt(moment / area);
  return true;
}

FaceArea AreaOf(const TopoDS_Face& face) {
  FaceArea measured;
  if (PolygonArea(face, measured)) return measured;
  GProp_GProps props;
  BRepGProp::SurfaceProperties(face, props);
  return {props.Mass(), props.CentreOfMass()};
}

bool SameFace(const FaceArea& pa, const FaceArea& pb, double tolerance) {
  const double scale = std::max(1.0, std::sqrt(std::abs(pa.area)));
  return std::abs(pa.area - pb.area) <= tolerance * scale * scale &&
         pa.centre.Distance(pb.centre) <= tolerance * scale;
}

int EdgeCount(const TopoDS_Shape& face) {
  TopTools_IndexedMapOfShape edges;
  TopExp::MapShapes(face, TopAbs_EDGE, edges);
  return edges.Extent();
}

// The result's face lying where the profile face lay takes the profile's
// values, and each of its edges those of the profile edge with the same
// middle; items that already hold a value keep it.
void CarryStartFace(const BodyData& input, const TopoDS_Face& profile, BodyData& result) {
  const double tolerance = std::max(1e-6, ResAbs());
  struct Middle {
    gp_Pnt point;
    const ItemAttributes* value;
  };
  std::vector<Middle> middles;
  TopTools_IndexedMapOfShape profileEdges;
  TopExp::MapShapes(profile, TopAbs_EDGE, profileEdges);
  for (int i = 1; i <= profileEdges.Extent(); ++i) {
    const TopoDS_Edge& edge = TopoDS::Edge(profileEdges(i));
    if (const ItemAttributes* value = input.items.Find(edge); value && !BRep_Tool::Degenerated(edge))
      middles.push_back({MidPoint(edge), value});
  }
  const ItemAttributes* faceValue = input.items.Find(profile);
  const int edgeCount = profileEdges.Extent();
  const auto& faces = result.Map(TopAbs_FACE);
  std::optional<FaceArea> profileArea;
  for (int i = 1; i <= faces.Extent(); ++i) {
    const TopoDS_Face& face = TopoDS::Face(faces(i));
    if (EdgeCount(face) != edgeCount) continue;
    if (!profileArea) profileArea = AreaOf(profile);
    if (!SameFace(AreaOf(face), *profileArea, tolerance)) continue;
    if (faceValue && !result.items.Find(face)) result.items.Set(face, *faceValue);
    for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next()) {
      const TopoDS_Edge& edge = TopoDS::Edge(ex.Current());
      if (result.items.Find(edge) || BRep_Tool::Degenerated(edge)) continue;
      const gp_Pnt mid = MidPoint(edge);
      for (const Middle& m : middles) {
        if (m.point.Distance(mid) > tolerance) continue;
        result.items.Set(edge, *m.value);
        break;
      }
    }
    break;
  }
}

// A result that carries the profile's values to the face where the sweep
// starts and to that face's edges. The sweeps' own results share items with
// the profile at the far end too (moved copies), and their histories count
// the far end as the profile's: the result is made of fresh items instead
// and the values are carried by place.
BodyPtr CarriedResult(const TopoDS_Shape& shape, const Ref& face, const BodyData& input,
                      const TopoDS_Face& profile) {
  BodyPtr result = MakeBody(FreshItems(shape));
  BodyData& data = Data(*result);
  CarryStartFace(input, profile, data);
  data.colour = Data(*face.owner).colour;
  return result;
}

// The profile's values given to the items standing for its face and edges
// where the sweep starts, as `start` answers them; the edges follow only
// where that face is part of the result.
template <class Start>
void CarryToStart(const AttributeTable& values, const TopoDS_Face& profile, const Start& start, BodyData& result) {
  const TopoDS_Shape face = start(profile);
  if (face.IsNull() || !result.Map(TopAbs_FACE).Contains(face)) return;
  if (const ItemAttributes* value = values.Find(profile)) result.items.Set(face, *value);
  for (TopExp_Explorer ex(profile, TopAbs_EDGE); ex.More(); ex.Next()) {
    const ItemAttributes* value = values.Find(ex.Current());
    if (!value) continue;
    const TopoDS_Shape image = start(ex.Current());
    if (!image.IsNull()) result.items.Set(image, *value);
  }
}

// A body of a sweep of `own`, a fresh copy of the profile, with its far end
// (the start moved) made of new items. The values reach the start through
// the copies: the sweep starts from `own`'s items themselves.
BodyPtr StartCarriedResult(const TopoDS_Shape& sweep, const Ref& face, const TopoDS_Face& profile,
                           const FreshCopy& own) {
  const FreshCopy swept(sweep, FreshCopy::Renew::Moved);
  BodyPtr result = MakeBody(swept.Shape());
  BodyData& data = Data(*result);
  CarryToStart(Data(*face.owner).items, profile,
               [&](const TopoDS_Shape& item) { return swept.Image(own.Image(item)); }, data);
  data.colour = Data(*face.owner).colour;
  return result;
}

// The face a reference names, or the reason it cannot be swept.
Outcome ProfileFace(const Ref& face, TopoDS_Face& out) {
  if (face.IsNull() || face.kind != RefKind::Face) return Fail(err::BadArgument, "The profile is not a face.");
  const TopoDS_Shape shape = Resolve(face);
  if (shape.IsNull()) return Fail(err::StaleReference);
  out = TopoDS::Face(shape);
  return {};
}

// The unit normal of a planar face, its orientation applied; false for a
// face that is not planar.
bool PlanarNormal(const TopoDS_Face& face, gp_Dir& normal) {
  BRepAdaptor_Surface surface(face, Standard_False);
  if (surface.GetType() != GeomAbs_Plane) return false;
  normal = surface.Plane().Axis().Direction();
  if (face.Orientation() == TopAbs_REVERSED) normal.Reverse();
  return true;
}

// The axis of a planar face's plane, whatever the face's sense: a drafted
// prism of positive height rises on this side.
bool DraftRiseSide(const TopoDS_Face& face, gp_Dir& side) {
  if (!PlanarNormal(face, side)) return false;
  if (face.Orientation() == TopAbs_REVERSED) side.Reverse();
  return true;
}

// The spine of a path body: its wire, or its edges joined in their order.
bool SpineOf(const TopoDS_Shape& path, TopoDS_Wire& spine) {
  TopExp_Explorer wires(path, TopAbs_WIRE);
  if (wires.More()) {
    spine = TopoDS::Wire(wires.Current());
    return true;
  }
  BRepBuilderAPI_MakeWire made;
  for (TopExp_Explorer ex(path, TopAbs_EDGE); ex.More(); ex.Next()) made.Add(TopoDS::Edge(ex.Current()));
  if (!made.IsDone()) return false;
  spine = made.Wire();
  return true;
}

// The section of a profile body: the outer wire of its first face, else its
// first wire.
bool SectionOf(const TopoDS_Shape& profile, TopoDS_Wire& section, TopoDS_Face& face) {
  TopExp_Explorer faces(profile, TopAbs_FACE);
  if (faces.More()) {
    face = TopoDS::Face(faces.Current());
    section = BRepTools::OuterWire(face);
    return !section.IsNull();
  }
  TopExp_Explorer wires(profile, TopAbs_WIRE);
  if (!wires.More()) return false;
  section = TopoDS::Wire(wires.Current());
  return true;
}

// A curve beside the spine whose direction from the spine turns by `twist`
// along the spine's length: it steers the profile's turning.
bool TwistSpine(const TopoDS_Wire& spine, const gp_Pnt& reference, double twist, TopoDS_Wire& out) {
  BRepAdaptor_CompCurve curve(spine);
  const double length = GCPnts_AbscissaPoint::Length(curve);
  if (!(length > ResAbs())) return false;
  gp_Pnt p;
  gp_Vec t;
  curve.D1(curve.FirstParameter(), p, t);
  if (t.Magnitude() < 1e-12) return false;
  gp_Vec x(p, reference);
  x -= t.Normalized() * x.Dot(t.Normalized());
  if (x.Magnitude() < 1e-9 * length) {
    // The reference lies on the spine's start: any direction across it.
    x = t.Crossed(std::abs(t.Normalized().Z()) < 0.9 ? gp_Vec(0, 0, 1) : gp_Vec(1, 0, 0));
  }
  x.Normalize();
  const double offset = length / 4;
  Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, kTwistSamples + 1);
  for (int i = 0; i <= kTwistSamples; ++i) {
    const double fraction = static_cast<double>(i) / kTwistSamples;
    const double u = i == 0 ? curve.FirstParameter()
                            : GCPnts_AbscissaPoint(curve, fraction * length, curve.FirstParameter()).Parameter();
    curve.D1(u, p, t);
    if (t.Magnitude() < 1e-12) return false;
    const gp_Vec axis = t.Normalized();
    x -= axis * x.Dot(axis);  // carried along without turning about the spine
    if (x.Magnitude() < 1e-12) return false;
    x.Normalize();
    const gp_Vec turned = x.Rotated(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(axis)), twist * fraction);
    points->SetValue(i + 1, p.Translated(turned * offset));
  }
  GeomAPI_Interpolate interpolate(points, Standard_False, 1e-9);
  interpolate.Perform();
  if (!interpolate.IsDone()) return false;
  out = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(interpolate.Curve()).Edge()).Wire();
  return true;
}

// Along a helix (one edge) the profile is carried by the helix's own screw
// motion: it keeps its place relative to the axis, so that the solid is
// alike at every turn and its edges are helices. The pipe's own frame turns
// about a helix against the screw. False for any other path, and where the
// screw's sweep cannot be built (the default sweep is made then).
bool HelicalPathSweep(const TopoDS_Wire& spine, const TopoDS_Wire& section, bool solid, TopoDS_Shape& out) {
  TopExp_Explorer edges(spine, TopAbs_EDGE);
  if (!edges.More()) return false;
  const TopoDS_Edge edge = TopoDS::Edge(edges.Current());
  edges.Next();
  Helix helix;
  if (edges.More() || !HelixOf(edge, helix)) return false;
  TopoDS_Vertex first, last;
  TopExp::Vertices(spine, first, last);
  if (first.IsNull() || last.IsNull()) return false;
  const gp_Pnt start = BRep_Tool::Pnt(first);
  double angle = AngleBetween(helix, start, BRep_Tool::Pnt(last));
  // The same screw about the axis turned the other way, through the
  // opposite angle.
  if (angle < 0) {
    helix.axis.Reverse();
    angle = -angle;
  }
  return ScrewSweep(section, start, helix, angle, solid, kHelicalPathTolerance, out);
}

// Where a point lies along a spine: the edge (in wire order), the curve
// parameter on it and the share of the edge run in the wire's direction.
struct SpineSpot {
  std::size_t edge = 0;
  double u = 0, share = 0;
};

bool NearestSpot(const std::vector<TopoDS_Edge>& edges, const Pt& point, SpineSpot& spot) {
  const gp_Pnt p(point.x, point.y, point.z);
  double best = -1;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    double first = 0, last = 0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edges[i], first, last);
    if (curve.IsNull() || !(last > first)) continue;
    GeomAPI_ProjectPointOnCurve onto(p, curve, first, last);
    if (onto.NbPoints() == 0) continue;
    if (best >= 0 && onto.LowerDistance() >= best) continue;
    best = onto.LowerDistance();
    const double u = onto.LowerDistanceParameter();
    const double share = (u - first) / (last - first);
    spot = {i, u, edges[i].Orientation() == TopAbs_REVERSED ? 1 - share : share};
  }
  return best >= 0;
}

// The edge's curve between two parameters, run the way the edge runs.
bool Piece(const TopoDS_Edge& edge, double u1, double u2, BRepBuilderAPI_MakeWire& wire) {
  double first = 0, last = 0;
  const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
  if (curve.IsNull() || std::abs(u2 - u1) < 1e-12) return false;
  BRepBuilderAPI_MakeEdge piece(curve, std::min(u1, u2), std::max(u1, u2));
  if (!piece.IsDone()) return false;
  TopoDS_Edge made = piece.Edge();
  if (edge.Orientation() == TopAbs_REVERSED) made.Reverse();
  wire.Add(made);
  return wire.IsDone();
}

// The stretch of the spine between the points nearest to from and to.
bool SpinePortion(const TopoDS_Wire& spine, const Pt& from, const Pt& to, TopoDS_Wire& out) {
  std::vector<TopoDS_Edge> edges;
  for (BRepTools_WireExplorer ex(spine); ex.More(); ex.Next()) edges.push_back(ex.Current());
  if (edges.empty()) return false;
  SpineSpot a, b;
  if (!NearestSpot(edges, from, a) || !NearestSpot(edges, to, b)) return false;
  if (b.edge < a.edge || (b.edge == a.edge && b.share < a.share)) std::swap(a, b);
  BRepBuilderAPI_MakeWire wire;
  if (a.edge == b.edge) {
    if (!Piece(edges[a.edge], a.u, b.u, wire)) return false;
  } else {
    double first = 0, last = 0;
    BRep_Tool::Range(edges[a.edge], first, last);
    const bool aReversed = edges[a.edge].Orientation() == TopAbs_REVERSED;
    // A spot at the very end of its edge adds no piece of it.
    if (a.share < 1 - 1e-9 && !Piece(edges[a.edge], a.u, aReversed ? first : last, wire)) return false;
    for (std::size_t i = a.edge + 1; i < b.edge; ++i) {
      wire.Add(edges[i]);
      if (!wire.IsDone()) return false;
    }
    BRep_Tool::Range(edges[b.edge], first, last);
    const bool bReversed = edges[b.edge].Orientation() == TopAbs_REVERSED;
    if (b.share > 1e-9 && !Piece(edges[b.edge], bReversed ? last : first, b.u, wire)) return false;
  }
  if (!wire.IsDone()) return false;
  out = wire.Wire();
  return true;
}

// Of the solids of the shape, the one nearest to the section.
TopoDS_Shape SolidAtSection(const TopoDS_Shape& shape, const TopoDS_Shape& section) {
  TopoDS_Shape best;
  double nearest = 0;
  for (TopExp_Explorer ex(shape, TopAbs_SOLID); ex.More(); ex.Next()) {
    BRepExtrema_DistShapeShape distance(ex.Current(), section);
    if (!distance.IsDone()) continue;
    if (best.IsNull() || distance.Value() < nearest) {
      best = ex.Current();
      nearest = distance.Value();
    }
  }
  return best;
}

// The faces of the shape joined by shared edges to a face that touches the
// section, as one shell; null when no face touches it.
TopoDS_Shape SheetAtSection(const TopoDS_Shape& shape, const TopoDS_Shape& section) {
  TopTools_IndexedMapOfShape faces;
  TopExp::MapShapes(shape, TopAbs_FACE, faces);
  TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
  TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
  std::vector<bool> kept(static_cast<std::size_t>(faces.Extent()) + 1, false);
  std::vector<int> open;
  for (int i = 1; i <= faces.Extent(); ++i) {
    BRepExtrema_DistShapeShape distance(faces(i), section);
    if (distance.IsDone() && distance.Value() <= std::max(ResAbs(), Precision::Confusion()) * 10) {
      kept[static_cast<std::size_t>(i)] = true;
      open.push_back(i);
    }
  }
  while (!open.empty()) {
    const int face = open.back();
    open.pop_back();
    for (TopExp_Explorer ex(faces(face), TopAbs_EDGE); ex.More(); ex.Next())
      for (const TopoDS_Shape& next : edgeFaces.FindFromKey(ex.Current())) {
        const int index = faces.FindIndex(next);
        if (index > 0 && !kept[static_cast<std::size_t>(index)]) {
          kept[static_cast<std::size_t>(index)] = true;
          open.push_back(index);
        }
      }
  }
  BRep_Builder builder;
  TopoDS_Shell shell;
  builder.MakeShell(shell);
  bool any = false;
  for (int i = 1; i <= faces.Extent(); ++i)
    if (kept[static_cast<std::size_t>(i)]) {
      builder.Add(shell, faces(i));
      any = true;
    }
  return any ? TopoDS_Shape(shell) : TopoDS_Shape();
}

double SheetAreaOf(const TopoDS_Shape& shape) {
  GProp_GProps props;
  BRepGProp::SurfaceProperties(shape, props);
  return props.Mass();
}

// A solid that holds the point at infinity is turned inside out.
bool InsideOutShape(const TopoDS_Shape& shape) {
  for (TopExp_Explorer ex(shape, TopAbs_SOLID); ex.More(); ex.Next()) {
    BRepClass3d_SolidClassifier classifier(ex.Current());
    classifier.PerformInfinitePoint(Precision::Confusion());
    if (classifier.State() == TopAbs_IN) return true;
  }
  return false;
}

// Whether a part turn came out inside-out, told at its start face: the solid
// lies the way that face turns, so the face's outward normal must point
// against the turn. Unknown for a start face that is not planar or not
// found, or one that barely moves.
std::optional<bool> RevolvedInsideOut(const TopoDS_Shape& solid, const TopoDS_Shape& start, const gp_Ax1& axis,
                                      double angle) {
  for (TopExp_Explorer ex(solid, TopAbs_FACE); ex.More(); ex.Next()) {
    if (!ex.Current().IsSame(start)) continue;
    gp_Dir normal;
    if (!PlanarNormal(TopoDS::Face(ex.Current()), normal)) return std::nullopt;
    double turn = 0;
    for (TopExp_Explorer v(ex.Current(), TopAbs_VERTEX); v.More(); v.Next()) {
      const gp_Vec arm(axis.Location(), BRep_Tool::Pnt(TopoDS::Vertex(v.Current())));
      const double here = gp_Vec(axis.Direction()).Crossed(arm).Dot(gp_Vec(normal));
      if (std::abs(here) > std::abs(turn)) turn = here;
    }
    if (!(std::abs(turn) > kSureTurn)) return std::nullopt;
    return turn * angle > 0;
  }
  return std::nullopt;
}

}  // namespace

Outcome CoverWireFacing(const Body& wire, const Pt& facing, BodyPtr& out) {
  const TopoDS_Shape& shape = Data(wire).shape;
  if (shape.IsNull()) return Fail(err::EmptyBody);
  if (!Finite(facing)) return Fail(err::BadArgument);
  return Guard([&]() -> Outcome {
    BRepBuilderAPI_MakeWire made;
    for (TopExp_Explorer ex(shape, TopAbs_EDGE); ex.More(); ex.Next()) made.Add(TopoDS::Edge(ex.Current()));
    if (!made.IsDone()) return Fail(err::BadArgument, "The edges do not form one wire.");
    if (!BRep_Tool::IsClosed(made.Wire())) return Fail(err::BadArgument, "The wire is not closed.");
    BRepBuilderAPI_MakeFace face(made.Wire(), Standard_True);
    if (!face.IsDone()) return Fail(err::BadArgument, "The wire is not flat.");
    TopoDS_Face result = face.Face();
    gp_Dir normal;
    if (PlanarNormal(result, normal) && normal.XYZ().Dot(Vec(facing).XYZ()) < 0) result.Reverse();
    out = MakeBody(result);
    return {};
  });
}

Outcome JoinWires(const std::vector<const Body*>& pieces, BodyPtr& out) {
  if (pieces.empty()) return Fail(err::BadArgument, "There is no path.");
  return Guard([&]() -> Outcome {
    BRepBuilderAPI_MakeWire made;
    for (const Body* piece : pieces) {
      if (!piece) return Fail(err::BadArgument);
      for (TopExp_Explorer ex(Data(*piece).shape, TopAbs_EDGE); ex.More(); ex.Next()) {
        made.Add(TopoDS::Edge(ex.Current()));
        if (!made.IsDone()) return Fail(err::BadArgument, "The path curves do not join end to end.");
      }
    }
    if (!made.IsDone()) return Fail(err::BadArgument, "The path has no edges.");
    out = MakeBody(made.Wire());
    return {};
  });
}

Outcome PlanarFaceNormal(const Ref& face, Pt& normal) {
  TopoDS_Face shape;
  if (Outcome found = ProfileFace(face, shape); !found.ok()) return found;
  return Guard([&]() -> Outcome {
    gp_Dir n;
    if (!PlanarNormal(shape, n)) return Fail(err::BadArgument, "The face is not planar.");
    normal = ToPt(n.XYZ());
    return {};
  });
}

Outcome IsInsideOut(const Body& body, bool& insideOut) {
  const TopoDS_Shape& shape = Data(body).shape;
  if (shape.IsNull()) return Fail(err::EmptyBody);
  return Guard([&]() -> Outcome {
    insideOut = InsideOutShape(shape);
    return {};
  });
}

Outcome PathStart(const Body& path, Pt& point, Pt& tangent) {
  const TopoDS_Shape& shape = Data(path).shape;
  if (shape.IsNull()) return Fail(err::EmptyBody);
  return Guard([&]() -> Outcome {
    TopoDS_Wire spine;
    if (!SpineOf(shape, spine)) return Fail(err::BadArgument, "The path has no edges.");
    BRepAdaptor_CompCurve curve(spine);
    gp_Pnt p;
    gp_Vec t;
    curve.D1(curve.FirstParameter(), p, t);
    if (t.Magnitude() < 1e-12) return Fail(err::BadArgument, "The path has no direction at its start.");
    point = ToPt(p.XYZ());
    tangent = ToPt(t.Normalized().XYZ());
    return {};
  });
}

Outcome ExtrudeFace(const Ref& face, const Pt& vector, double draftRadians, BodyPtr& out) {
  TopoDS_Face profile;
  if (Outcome found = ProfileFace(face, profile); !found.ok()) return found;
  if (!Finite(vector) || !std::isfinite(draftRadians)) return Fail(err::BadArgument);
  const gp_Vec v = Vec(vector);
  if (!(v.Magnitude() > ResAbs())) return Fail(err::BadArgument, "The extrusion has no length.");
  if (std::abs(draftRadians) >= std::numbers::pi / 2)
    return Fail(err::BadArgument, "The draft angle must lie between -90 and 90 degrees.");
  return Guard([&]() -> Outcome {
    if (draftRadians == 0) {
      // Swept from new items: the sweep would widen the profile's own
      // tolerances where it shares them.
      const FreshCopy own(profile);
      BRepPrimAPI_MakePrism prism(own.Shape(), v, Standard_False);
      prism.Build();
      if (!prism.IsDone()) return Fail(err::NotDone, "The face could not be extruded.");
      out = StartCarriedResult(prism.Shape(), face, profile, own);
      return {};
    }
    const BodyData input = FaceInput(face, profile);
    gp_Dir normal;
    if (!DraftRiseSide(profile, normal))
      return Fail(err::BadArgument, "Only a planar face can be extruded with a draft.");
    const double along = v.Dot(gp_Vec(normal));
    if (v.Crossed(gp_Vec(normal)).Magnitude() > kParallel * v.Magnitude())
      return Fail(err::BadArgument, "A drafted extrusion must run along the face's normal.");
    // The drafted prism measures its height along its slanted sides.
    LocOpe_DPrism prism(TopoDS::Face(FreshItems(profile)), along / std::cos(draftRadians),
                        along > 0 ? draftRadians : -draftRadians);
    if (!prism.IsDone() || prism.Shape().IsNull())
      return Fail(err::NotDone, "The face could not be extruded with the draft.");
    out = CarriedResult(prism.Shape(), face, input, profile);
    return {};
  });
}

Outcome ExtrudeFaceUpTo(const Ref& face, const Pt& direction, const Ref& upToFace, BodyPtr& out) {
  return ExtrudeFaceUpTo(face, direction, 0, upToFace, out);
}

Outcome ExtrudeFaceUpTo(const Ref& face, const Pt& direction, double draftRadians, const Ref& upToFace,
                        BodyPtr& out) {
  TopoDS_Face profile, target;
  if (Outcome found = ProfileFace(face, profile); !found.ok()) return found;
  if (Outcome found = ProfileFace(upToFace, target); !found.ok()) return found;
  if (!Finite(direction) || !std::isfinite(draftRadians)) return Fail(err::BadArgument);
  gp_Vec dir = Vec(direction);
  if (!(dir.Magnitude() > 1e-12)) return Fail(err::BadArgument, "The extrusion has no direction.");
  if (std::abs(draftRadians) >= std::numbers::pi / 2)
    return Fail(err::BadArgument, "The draft angle must lie between -90 and 90 degrees.");
  dir.Normalize();
  return Guard([&]() -> Outcome {
    Bnd_Box box;
    BRepBndLib::Add(profile, box);
    BRepBndLib::Add(target, box);
    const double reach = 4 * std::sqrt(box.SquareExtent()) + 1;
    TopoDS_Shape swept;
    if (draftRadians == 0) {
      BRepPrimAPI_MakePrism prism(profile, dir * reach, Standard_False);
      prism.Build();
      if (!prism.IsDone()) return Fail(err::NotDone, "The face could not be extruded.");
      swept = prism.Shape();
    } else {
      gp_Dir normal;
      if (!DraftRiseSide(profile, normal))
        return Fail(err::BadArgument, "Only a planar face can be extruded with a draft.");
      if (dir.Crossed(gp_Vec(normal)).Magnitude() > kParallel)
        return Fail(err::BadArgument, "A drafted extrusion must run along the face's normal.");
      // A drafted side closes in on itself: sweep only as far as the target's
      // farthest corner, not the whole reach.
      Bnd_Box own, far;
      BRepBndLib::Add(profile, own);
      BRepBndLib::Add(target, far);
      double xa, ya, za, xb, yb, zb;
      own.Get(xa, ya, za, xb, yb, zb);
      const gp_XYZ start((xa + xb) / 2, (ya + yb) / 2, (za + zb) / 2);
      far.Get(xa, ya, za, xb, yb, zb);
      double length = 0;
      for (int k = 0; k < 8; ++k) {
        const gp_XYZ corner(k & 1 ? xb : xa, k & 2 ? yb : ya, k & 4 ? zb : za);
        length = std::max(length, (corner - start).Dot(dir.XYZ()));
      }
      length += 0.01 * std::sqrt(box.SquareExtent()) + ResAbs();
      const double along = dir.Dot(gp_Vec(normal)) > 0 ? length : -length;
      LocOpe_DPrism prism(profile, along / std::cos(draftRadians), along > 0 ? draftRadians : -draftRadians);
      if (!prism.IsDone() || prism.Shape().IsNull())
        return Fail(err::NotDone, "The face could not be extruded with the draft.");
      swept = prism.Shape();
    }
    // The target's surface, wide enough to cut through the whole reach.
    TopoDS_Face tool = target;
    gp_Dir normal;
    if (PlanarNormal(target, normal)) {
      BRepAdaptor_Surface surface(target, Standard_False);
      BRepBuilderAPI_MakeFace wide(surface.Plane(), -reach, reach, -reach, reach);
      if (!wide.IsDone()) return Fail(err::NotDone);
      tool = wide.Face();
    }
    BRepAlgoAPI_Splitter splitter;
    TopTools_ListOfShape arguments, tools;
    arguments.Append(swept);
    tools.Append(tool);
    splitter.SetArguments(arguments);
    splitter.SetTools(tools);
    splitter.Build();
    if (!splitter.IsDone() || splitter.HasErrors()) return Fail(err::AlgorithmError, "The face could not be cut.");
    // The piece that starts at the profile; it must end before the reach.
    TopoDS_Shape piece = SolidAtSection(splitter.Shape(), profile);
    if (piece.IsNull() || std::abs(VolumeOf(piece) - VolumeOf(swept)) <= 1e-9 * VolumeOf(swept))
      return Fail(err::BadArgument, "The extrusion does not reach the face.");
    const BodyData input = FaceInput(face, profile);
    out = CarriedResult(piece, face, input, profile);
    return {};
  });
}

Outcome RevolveFace(const Ref& face, const Pt& axisPoint, const Pt& axisDirection, double angleRadians,
                    double draftRadians, BodyPtr& out) {
  TopoDS_Face profile;
  if (Outcome found = ProfileFace(face, profile); !found.ok()) return found;
  if (!Finite(axisPoint) || !Finite(axisDirection) || !std::isfinite(angleRadians) || !std::isfinite(draftRadians))
    return Fail(err::BadArgument);
  if (!(Vec(axisDirection).Magnitude() > 1e-12)) return Fail(err::BadArgument, "The axis has no direction.");
  if (!(std::abs(angleRadians) > 1e-9)) return Fail(err::BadArgument, "The revolve angle is zero.");
  return Guard([&]() -> Outcome {
    const gp_Ax1 axis(gp_Pnt(axisPoint.x, axisPoint.y, axisPoint.z),
                      gp_Dir(axisDirection.x, axisDirection.y, axisDirection.z));
    if (draftRadians != 0) {
      TopoDS_Shape drafted;
      if (Outcome made = DraftedRevolveShape(TopoDS::Face(FreshItems(profile)), axis, angleRadians, draftRadians,
                                             drafted);
          !made.ok())
        return made;
      if (InsideOutShape(drafted)) drafted.Reverse();
      out = CarriedResult(drafted, face, FaceInput(face, profile), profile);
      return {};
    }
    const bool full = std::abs(angleRadians) >= kFullTurn - 1e-9;
    // Made as a copy: every item of the turn is new, its start and far end
    // apart, and the profile is left as it is.
    std::optional<BRepPrimAPI_MakeRevol> made;
    if (full)
      made.emplace(profile, axis, Standard_True);
    else
      made.emplace(profile, axis, angleRadians, Standard_True);
    BRepPrimAPI_MakeRevol& revolve = *made;
    revolve.Build();
    if (!revolve.IsDone()) return Fail(err::NotDone, "The face could not be revolved.");
    // Turned towards the axis's other side the solid comes out inside-out.
    TopoDS_Shape shape = revolve.Shape();
    const std::optional<bool> known =
        full ? std::nullopt : RevolvedInsideOut(shape, revolve.FirstShape(profile), axis, angleRadians);
    if (known ? *known : InsideOutShape(shape)) shape.Reverse();
    out = MakeBody(shape);
    BodyData& data = Data(*out);
    CarryToStart(Data(*face.owner).items, profile,
                 [&](const TopoDS_Shape& item) { return revolve.FirstShape(item); }, data);
    data.colour = Data(*face.owner).colour;
    return {};
  });
}

Outcome SweepAlongPath(const Body& profile, const Body& path, const SweepOptions& options, BodyPtr& out) {
  const BodyData& source = Data(profile);
  if (source.shape.IsNull() || Data(path).shape.IsNull()) return Fail(err::EmptyBody);
  if (!std::isfinite(options.twistRadians) || !std::isfinite(options.draftRadians)) return Fail(err::BadArgument);
  if (options.draftRadians != 0 && (options.rigid || options.twistRadians != 0 || !options.solid))
    return Fail(err::BadArgument, "A drafted sweep along a path can neither twist nor keep its orientation.");
  if (options.rigid && options.twistRadians != 0)
    return Fail(err::BadArgument, "A rigid sweep cannot twist.");
  return Guard([&]() -> Outcome {
    TopoDS_Wire spine, section;
    TopoDS_Face face;
    if (!SpineOf(Data(path).shape, spine)) return Fail(err::BadArgument, "The path has no edges.");
    if (!SectionOf(source.shape, section, face)) return Fail(err::BadArgument, "The profile has no wire.");
    if (options.portion && !SpinePortion(spine, options.from, options.to, spine))
      return Fail(err::BadArgument, "The portion of the path cannot be found.");
    TopoDS_Shape swept;
    const bool solid = options.solid && !face.IsNull();
    if (options.draftRadians != 0) {
      if (face.IsNull()) return Fail(err::BadArgument, "Only a face can be swept with a draft.");
      if (Outcome made = DraftedPathShape(face, spine, options.draftRadians, swept); !made.ok()) return made;
    } else if (options.rigid || options.twistRadians != 0 || !HelicalPathSweep(spine, section, solid, swept)) {
      BRepOffsetAPI_MakePipeShell pipe(spine);
      // At a sharp corner of the path the sides meet in a mitre; the default
      // transition leaves them apart and the solid encloses nothing.
      pipe.SetTransitionMode(BRepBuilderAPI_RightCorner);
      if (options.rigid) {
        pipe.SetMode(gp_Ax2());
      } else if (options.twistRadians != 0) {
        TopoDS_Wire auxiliary;
        TopoDS_Vertex first, last;
        TopExp::Vertices(section, first, last);
        if (!TwistSpine(spine, BRep_Tool::Pnt(first), options.twistRadians, auxiliary))
          return Fail(err::BadArgument, "The twist cannot follow this path.");
        pipe.SetMode(auxiliary, Standard_True, BRepFill_NoContact);
      }
      pipe.Add(section, Standard_False, Standard_False);
      pipe.Build();
      if (!pipe.IsDone()) return Fail(err::NotDone, "The profile could not be swept along the path.");
      if (solid && !pipe.MakeSolid()) return Fail(err::NotDone, "The sweep could not be closed into a solid.");
      swept = pipe.Shape();
    }
    if (solid && InsideOutShape(swept)) swept.Reverse();
    if (options.toBody) {
      const TopoDS_Shape& target = Data(*options.toBody).shape;
      if (target.IsNull()) return Fail(err::EmptyBody, "There is no body to sweep up to.");
      BRepAlgoAPI_Cut cut(swept, target);
      if (!cut.IsDone() || cut.HasErrors()) return Fail(err::AlgorithmError, "The sweep could not be cut at the body.");
      // A sheet is measured by its area, a solid by its volume.
      const bool sheet = !TopExp_Explorer(swept, TopAbs_SOLID).More();
      const TopoDS_Shape piece = sheet ? SheetAtSection(cut.Shape(), section) : SolidAtSection(cut.Shape(), section);
      double (*const measure)(const TopoDS_Shape&) = sheet ? &SheetAreaOf : &VolumeOf;
      if (piece.IsNull() || std::abs(measure(piece) - measure(swept)) <= 1e-9 * std::abs(measure(swept)))
        return Fail(err::BadArgument, "The sweep does not reach the body.");
      swept = piece;
    }
    BodyData input;
    input.SetShape(source.shape);
    input.items = source.items;
    BodyPtr result = MakeBody(FreshItems(swept));
    BodyData& data = Data(*result);
    if (!face.IsNull()) CarryStartFace(input, face, data);
    data.colour = source.colour;
    out = std::move(result);
    return {};
  });
}

}  // namespace kern
