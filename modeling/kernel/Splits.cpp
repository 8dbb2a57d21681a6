/*
 * Cuts a body with a knife, either a plane or the faces of a sheet, into pieces behind and in
 * front, and makes sheets by sweeping a wire or filling a circle. Both splits check their input,
 * build a Knife and leave the work to RunSplit, which asks SideOf where each lump belongs. Front
 * is the side the knife's normals point to. TrimBySheet builds on SplitBySheet and keeps what lies
 * behind.
 */
#include "kernel/Splits.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Circ.hxx>
#include <BRepGProp.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <optional>
#include <sstream>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/Divide.h"
#include "kernel/src/Guard.h"
#include "kernel/src/ShapeBasics.h"

namespace kern {

using namespace detail;

namespace {

// The cutting square reaches this many box diagonals from the body's middle.
constexpr double kPlaneReach = 10.0;
// Lower limit for half the square's side, so that a tiny body still gets a usable knife: a
// diagonal of 0.05 gives 0.5, raised to 1, while a diagonal of 3 gives 30.
constexpr double kLeastPlaneSize = 1.0;

// The face's outward normal and a point of its surface at the middle of its
// parameter box; false where the surface has no normal there.
bool FaceNormalAt(const TopoDS_Face& face, std::optional<gp_Pnt> near, gp_Pnt& point, gp_Dir& normal) {
  BRepAdaptor_Surface surface(face);
  double u = 0, v = 0;
  // With a near point, the normal is taken where the underlying surface comes closest to it
  // instead. The face's trimming is ignored there.
  if (near) {
    GeomAPI_ProjectPointOnSurf projection(*near, BRep_Tool::Surface(face));
    if (projection.NbPoints() == 0) return false;
    projection.LowerDistanceParameters(u, v);
  } else {
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    u = (u0 + u1) / 2;
    v = (v0 + v1) / 2;
  }
  BRepLProp_SLProps props(surface, u, v, 1, Precision::Confusion());
  if (!props.IsNormalDefined()) return false;
  point = props.Value();
  normal = props.Normal();
  // The surface's own normal knows nothing of the face's orientation, so a reversed face needs it
  // turned.
  if (face.Orientation() == TopAbs_REVERSED) normal.Reverse();
  return true;
}

// Centre of volume if the piece holds a solid, otherwise centre of area, since an open sheet
// encloses no volume to weigh.
gp_Pnt CentreOf(const TopoDS_Shape& piece) {
  GProp_GProps props;
  bool solid = false;
  for (TopExp_Explorer ex(piece, TopAbs_SOLID); ex.More(); ex.Next()) solid = true;
  if (solid)
    BRepGProp::VolumeProperties(piece, props);
  else
    BRepGProp::SurfaceProperties(piece, props);
  return props.CentreOfMass();
}

// The plane is set only by SplitByPlane. It lets RunSplit place a piece that the knife did not
// touch; without it such a piece counts as behind.
struct Knife {
  TopoDS_Shape shape;
  std::optional<gp_Pln> plane;
};

// -1 behind, 1 in front, 0 untouched by the knife.
int SideOf(const TopoDS_Shape& piece, const Knife& knife, BRepAlgoAPI_Splitter& splitter) {
  for (TopExp_Explorer toolFaces(knife.shape, TopAbs_FACE); toolFaces.More(); toolFaces.Next()) {
    const TopoDS_Face& toolFace = TopoDS::Face(toolFaces.Current());
    TopTools_MapOfShape images;
    // The splitter may have divided the tool face, and the pieces are then bounded by its parts.
    // The map compares without orientation, so a part shared by two pieces is found in both.
    for (const TopoDS_Shape& image : splitter.Modified(toolFace)) images.Add(image);
    if (images.IsEmpty()) images.Add(toolFace);
    for (TopExp_Explorer faces(piece, TopAbs_FACE); faces.More(); faces.Next()) {
      if (!images.Contains(faces.Current())) continue;
      gp_Pnt point;
      gp_Dir pieceNormal, toolNormal;
      if (!FaceNormalAt(TopoDS::Face(faces.Current()), std::nullopt, point, pieceNormal)) continue;
      if (!FaceNormalAt(toolFace, point, point, toolNormal)) continue;
      // A piece behind the knife has its cut face looking outward along the tool's normal. With a
      // knife at z = 0 facing up, the lower piece's cap faces up, the product is 1 and the side is
      // -1; the upper piece's cap faces down and gives 1. The first face that yields both normals
      // decides.
      return pieceNormal.Dot(toolNormal) > 0 ? -1 : 1;
    }
  }
  return 0;
}

// Pieces gather in made and reach out only after all lumps have succeeded, so a failure adds
// nothing to it. On success they are appended to what out already holds, and cut stays true once
// set.
Outcome RunSplit(const BodyData& source, const Knife& knife, SplitPieces& out) {
  BRepAlgoAPI_Splitter splitter;
  TopTools_ListOfShape tools;
  tools.Append(knife.shape);
  if (!RunSplitter(splitter, source.shape, tools)) return Fail(err::Interrupted);
  if (splitter.HasErrors() || !splitter.IsDone()) {
    std::ostringstream text;
    splitter.DumpErrors(text);
    std::string s = text.str();
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return Fail(err::AlgorithmError, s.empty() ? std::string("The body could not be split.") : s);
  }
  std::vector<TopoDS_Shape> lumps;
  AddLumps(splitter.Shape(), lumps);
  const Handle(BRepTools_History) history = splitter.History();
  SplitPieces made;
  for (const TopoDS_Shape& lump : lumps) {
    int side = SideOf(lump, knife, splitter);
    // Only a piece bounded by a knife face counts as cut; one placed by the plane test below does
    // not.
    if (side != 0) made.cut = true;
    if (side == 0 && knife.plane) {
      const gp_Pnt centre = CentreOf(lump);
      // A centre exactly on the plane gives 0 and goes behind.
      side = gp_Vec(knife.plane->Location(), centre).Dot(gp_Vec(knife.plane->Axis().Direction())) > 0 ? 1 : -1;
    }
    BodyPtr shared = MakeBody(lump, source.kind);
    CarryAttributes({&source}, history.get(), Data(*shared));
    Data(*shared).colour = source.colour;
    // Of its own: as split it shares the body's vertices and edges where
    // the knife did not pass, which an operation on it could widen.
    BodyPtr piece;
    if (Outcome copied = Copy(*shared, piece); !copied.ok()) return copied;
    (side > 0 ? made.front : made.behind).push_back(std::move(piece));
  }
  for (BodyPtr& piece : made.behind) out.behind.push_back(std::move(piece));
  for (BodyPtr& piece : made.front) out.front.push_back(std::move(piece));
  out.cut = out.cut || made.cut;
  return {};
}

}  // namespace

// The normal may have any length that is finite and above the limit, as gp_Dir scales it to 1. The
// test comes first because gp_Dir throws on a zero vector; its negated form also catches NaN.
Outcome SplitByPlane(const Body& body, const Pt& point, const Pt& normal, SplitPieces& out) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  const double length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
  if (!(length > 1e-12) || !std::isfinite(length))
    return Fail(err::BadArgument, "The plane's normal has no direction.");
  return Guard([&]() -> Outcome {
    Bnd_Box box;
    BRepBndLib::Add(source.shape, box);
    if (box.IsVoid()) return Fail(err::EmptyBody);
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    box.Get(x0, y0, z0, x1, y1, z1);
    const gp_Pnt centre((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2);
    const double diagonal = gp_Pnt(x0, y0, z0).Distance(gp_Pnt(x1, y1, z1));
    const gp_Dir direction(normal.x, normal.y, normal.z);
    const gp_Pnt origin(point.x, point.y, point.z);
    // The square is centred on the foot of the box's middle so that it
    // covers the body however far the given point lies from it.
    const double offset = gp_Vec(origin, centre).Dot(gp_Vec(direction));
    // For a plane through (100, 0, 5) facing up and a box centred at (0, 0, 2), the offset is -3
    // and the foot (0, 0, 5): still on the plane, but level with the body's middle.
    const gp_Pnt foot = centre.Translated(-offset * gp_Vec(direction));
    const gp_Pln plane(foot, direction);
    const double half = std::max(kPlaneReach * diagonal, kLeastPlaneSize);
    BRepBuilderAPI_MakeFace face(plane, -half, half, -half, half);
    if (!face.IsDone()) return Fail(err::NotDone, "The cutting plane could not be made.");
    // This plane passes through the given point rather than the foot. Both describe the same
    // plane, so the side test gives the same answer.
    Knife knife{face.Face(), gp_Pln(origin, direction)};
    return RunSplit(source, knife, out);
  });
}

Outcome SplitBySheet(const Body& body, const Body& sheet, SplitPieces& out) {
  const BodyData& source = Data(body);
  const BodyData& knifeData = Data(sheet);
  if (source.shape.IsNull() || knifeData.shape.IsNull()) return Fail(err::EmptyBody);
  // This compares the objects themselves, so two separate bodies of equal shape pass.
  if (&body == &sheet) return Fail(err::BadArgument, "A body cannot be split by itself.");
  return Guard([&]() -> Outcome {
    bool hasFace = false;
    for (TopExp_Explorer ex(knifeData.shape, TopAbs_FACE); ex.More() && !hasFace; ex.Next()) hasFace = true;
    if (!hasFace) return Fail(err::BadArgument, "The cutting sheet has no faces.");
    Knife knife{knifeData.shape, std::nullopt};
    return RunSplit(source, knife, out);
  });
}

// Replaces the shape and items of blank by those of the pieces behind the sheet, leaving its tag
// and colour alone. The new state is built in result first, so the checks before it return with
// blank unchanged.
Outcome TrimBySheet(Body& blank, const Body& sheet) {
  BodyData& target = Data(blank);
  SplitPieces pieces;
  if (Outcome split = SplitBySheet(blank, sheet, pieces); !split.ok()) return split;
  if (pieces.behind.empty()) return Fail(err::NotDone, "The trim would leave nothing of the body.");
  // A sheet beside the body, or one that does not reach across it, leaves
  // it whole: that is no trim.
  if (pieces.front.empty()) return Fail(err::NothingCut);
  return Guard([&]() -> Outcome {
    BRep_Builder builder;
    TopoDS_Compound kept;
    builder.MakeCompound(kept);
    BodyData result;
    std::vector<const BodyData*> inputs;
    for (const BodyPtr& piece : pieces.behind) {
      builder.Add(kept, Data(*piece).shape);
      inputs.push_back(&Data(*piece));
    }
    // A single piece is stored as it is; only several pieces need the compound around them.
    result.SetShape(pieces.behind.size() == 1 ? Data(*pieces.behind.front()).shape : TopoDS_Shape(kept));
    // No history is passed because the kept shape is made of the pieces' own shapes, not of
    // altered ones.
    CarryAttributes(inputs, nullptr, result);
    target.SetShape(result.shape);
    target.items = std::move(result.items);
    return {};
  });
}

// The wire is moved by shift and then swept along vector. A shift of (0, 0, -5) with a vector of
// (0, 0, 10) gives a sheet reaching 5 to each side of the wire.
Outcome SweepWireSheet(const Body& wire, const Pt& shift, const Pt& vector, BodyPtr& out) {
  const BodyData& source = Data(wire);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  const double length = std::sqrt(vector.x * vector.x + vector.y * vector.y + vector.z * vector.z);
  if (!(length > 1e-12) || !std::isfinite(length)) return Fail(err::BadArgument, "The sweep has no direction.");
  return Guard([&]() -> Outcome {
    bool hasEdge = false, hasFace = false;
    for (TopExp_Explorer ex(source.shape, TopAbs_EDGE); ex.More() && !hasEdge; ex.Next()) hasEdge = true;
    for (TopExp_Explorer ex(source.shape, TopAbs_FACE); ex.More() && !hasFace; ex.Next()) hasFace = true;
    // A face is refused because sweeping it would give a solid, not a sheet.
    if (!hasEdge || hasFace) return Fail(err::BadArgument, "Only a wire can be swept into a sheet.");
    gp_Trsf move;
    move.SetTranslation(gp_Vec(shift.x, shift.y, shift.z));
    // Standard_True copies the geometry, so the sheet does not share the source wire's.
    BRepBuilderAPI_Transform moved(source.shape, move, Standard_True);
    if (!moved.IsDone()) return Fail(err::NotDone);
    BRepPrimAPI_MakePrism prism(moved.Shape(), gp_Vec(vector.x, vector.y, vector.z), Standard_True);
    if (!prism.IsDone() || prism.Shape().IsNull()) return Fail(err::NotDone, "The wire could not be swept.");
    out = MakeBody(prism.Shape());
    return {};
  });
}

// Makes a flat round face about centre. The circle and the plane come from the same axes, so the
// edge lies in the plane and runs counter-clockwise about the normal.
Outcome PlaneDiskSheet(const Pt& centre, const Pt& normal, double radius, BodyPtr& out) {
  const double length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
  if (!(length > 1e-12) || !std::isfinite(length)) return Fail(err::BadArgument, "The plane's normal has no direction.");
  if (!(radius > 0) || !std::isfinite(radius)) return Fail(err::BadArgument, "A disk needs a radius above 0.");
  return Guard([&]() -> Outcome {
    const gp_Ax2 axes(gp_Pnt(centre.x, centre.y, centre.z), gp_Dir(normal.x, normal.y, normal.z));
    BRepBuilderAPI_MakeEdge edge(gp_Circ(axes, radius));
    BRepBuilderAPI_MakeWire wire(edge.Edge());
    // Standard_True asks for the bounded side of the wire, the disk and not the plane around it.
    BRepBuilderAPI_MakeFace face(gp_Pln(axes), wire.Wire(), Standard_True);
    if (!face.IsDone()) return Fail(err::NotDone, "The disk could not be made.");
    out = MakeBody(face.Face());
    return {};
  });
}

}  // namespace kern
