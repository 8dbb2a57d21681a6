#include "kernel/Offsets.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepLib.hxx>
#include <BRepOffsetAPI_MakeDraft.hxx>
#include <BRepOffsetAPI_MakeOffsetShape.hxx>
#include <BRepOffsetAPI_MakeThickSolid.hxx>
#include <BRepOffset_MakeOffset.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepTools_History.hxx>
#include <BRep_Tool.hxx>
#include <BRep_Builder.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>

#include "kernel/Blends.h"
#include "kernel/Kernel.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PointConvert.h"
#include "kernel/src/Progress.h"
#include "kernel/src/ShapeBasics.h"

namespace kern {

using namespace detail;

namespace {

double OffsetTolerance() { return std::max(Precision::Confusion(), ResAbs()); }

// How far, in resolutions, a retried wall moves off its thickness.
constexpr double kNudgeResolutions = 10;
// A wall within this part of a round's radius from it offsets the round
// into a line.
constexpr double kRoundBand = 0.01;
// Faces whose normals differ by less along their edge meet smoothly.
constexpr double kOffsetSmoothAngle = 0.01;

bool RepairSelfIntersections() {
  double value = 0;
  return GetOption("lop_repair_self_int", value).ok() && value != 0;
}

std::string ErrorTextOf(BRepOffset_Error error) {
  switch (error) {
    case BRepOffset_BadNormalsOnGeometry: return "A face has no normal at some of its points.";
    case BRepOffset_C0Geometry: return "A face's surface is not smooth enough to be offset.";
    case BRepOffset_NullOffset: return "The offset is zero.";
    case BRepOffset_NotConnectedShell: return "The faces are not connected.";
    case BRepOffset_CannotTrimEdges: return "The offset faces could not be trimmed to each other.";
    case BRepOffset_CannotFuseVertices: return "The offset corners could not be joined.";
    case BRepOffset_CannotExtentEdge: return "An offset edge could not be extended.";
    default: return "The offset could not be made.";
  }
}

// Closed shells without a solid around them become solids, oriented so
// that they hold a finite volume.
TopoDS_Shape Solidified(const TopoDS_Shape& shape) {
  if (shape.IsNull() || HasSolid(shape)) return shape;
  BRepBuilderAPI_MakeSolid maker;
  int shells = 0;
  for (TopExp_Explorer ex(shape, TopAbs_SHELL); ex.More(); ex.Next()) {
    if (!BRep_Tool::IsClosed(ex.Current())) return shape;
    maker.Add(TopoDS::Shell(ex.Current()));
    ++shells;
  }
  if (shells == 0 || !maker.IsDone()) return shape;
  TopoDS_Solid solid = maker.Solid();
  BRepLib::OrientClosedSolid(solid);
  return solid;
}

// What the offsets take: the single shell or face of a sheet on its own.
TopoDS_Shape OffsetInput(const TopoDS_Shape& shape) {
  TopoDS_Shape found;
  int count = 0;
  for (TopExp_Explorer ex(shape, TopAbs_SHELL); ex.More(); ex.Next(), ++count) found = ex.Current();
  if (count == 1) return found;
  if (count > 1) return shape;
  for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next(), ++count) found = ex.Current();
  return count == 1 ? found : shape;
}

template <class Algorithm>
BodyPtr CarriedBody(const BodyData& source, const TopoDS_Shape& argument, const TopoDS_Shape& shape,
                    Algorithm* algorithm) {
  BodyPtr result = MakeBody(shape, source.kind);
  BodyData& data = Data(*result);
  if (algorithm) {
    TopTools_ListOfShape arguments;
    arguments.Append(argument);
    BRepTools_History history(arguments, *algorithm);
    CarryAttributes({&source}, &history, data);
  } else {
    CarryAttributes({&source}, nullptr, data);
  }
  data.tag = source.tag;
  data.colour = source.colour;
  return result;
}

// The offset faces and edges of a body offset as a whole stand for the
// faces and edges they were made from: each takes the value of its source
// when it is the source's only image of its type.
template <class Algorithm>
void CarryImages(const BodyData& source, Algorithm& algorithm, BodyData& result) {
  for (const TopAbs_ShapeEnum type : {TopAbs_FACE, TopAbs_EDGE}) {
    const auto& items = source.Map(type);
    const auto& made = result.Map(type);
    for (int i = 1; i <= items.Extent(); ++i) {
      const ItemAttributes* value = source.items.Find(items(i));
      if (!value) continue;
      TopoDS_Shape image;
      int count = 0;
      // Both questions answer in one list of the algorithm's: copy each.
      TopTools_ListOfShape images = algorithm.Generated(items(i));
      TopTools_ListOfShape modified = algorithm.Modified(items(i));
      images.Append(modified);
      for (const TopoDS_Shape& item : images)
        if (item.ShapeType() == type && made.Contains(item) && !item.IsSame(image)) {
          image = item;
          ++count;
        }
      const ItemAttributes* own = count == 1 ? result.items.Find(image) : nullptr;
      if (count == 1 && (!own || own->IsEmpty())) result.items.Set(image, *value);
    }
  }
}

// Solids that hold a negative volume turned the right way out.
TopoDS_Shape OutwardSolids(const TopoDS_Shape& shape) {
  if (shape.ShapeType() == TopAbs_SOLID) {
    TopoDS_Solid solid = TopoDS::Solid(shape);
    BRepLib::OrientClosedSolid(solid);
    return solid;
  }
  if (shape.ShapeType() != TopAbs_COMPOUND) return shape;
  BRep_Builder builder;
  TopoDS_Compound compound;
  builder.MakeCompound(compound);
  for (TopoDS_Iterator it(shape); it.More(); it.Next()) builder.Add(compound, OutwardSolids(it.Value()));
  return compound;
}

Outcome CheckOffsetFaces(const Body& body, const std::vector<Ref>& faces) {
  for (const Ref& face : faces) {
    if (face.owner != &body || face.kind != RefKind::Face) return Fail(err::BadArgument, "A face is not of the body.");
    if (Resolve(face).IsNull()) return Fail(err::StaleReference);
  }
  return {};
}

// A closed hollow: the solid's own shells outside, the offset shells turned
// inside out as voids (or the other way round for an outward wall).
TopoDS_Shape ClosedHollow(const TopoDS_Shape& solid, const TopoDS_Shape& offset, bool inwards) {
  BRep_Builder builder;
  TopoDS_Solid result;
  builder.MakeSolid(result);
  const TopoDS_Shape& outer = inwards ? solid : offset;
  const TopoDS_Shape& inner = inwards ? offset : solid;
  for (TopExp_Explorer ex(outer, TopAbs_SHELL); ex.More(); ex.Next()) builder.Add(result, ex.Current());
  for (TopExp_Explorer ex(inner, TopAbs_SHELL); ex.More(); ex.Next()) builder.Add(result, ex.Current().Reversed());
  BRepLib::OrientClosedSolid(result);
  return result;
}

bool Sound(const TopoDS_Shape& shape) { return HasSolid(shape) && BRepCheck_Analyzer(shape).IsValid(); }

// The wall of an open solid in as many tries as it takes: as the options
// ask; with every pair of offset faces intersected; then with the wall a
// hair thinner and a hair thicker, which moves an offset face off an exact
// touch with another (a hole's offset wall on the edge where a round's
// offset meets the next wall) that the maker cannot cut. The first sound
// wall wins; without one the first wall made at all is handed on for the
// caller's check and healing, `sound` false.
Outcome OpenHollow(const TopoDS_Shape& solid, const TopTools_ListOfShape& closing, double offset, bool repair,
                   InterruptIndicator& progress, std::unique_ptr<BRepOffsetAPI_MakeThickSolid>& out, bool& sound) {
  const double nudge = kNudgeResolutions * OffsetTolerance() * (offset < 0 ? -1 : 1);
  struct Try {
    bool intersect;
    double offset;
  };
  const Try tries[] = {{repair, offset}, {true, offset}, {true, offset - nudge}, {true, offset + nudge}};
  std::unique_ptr<BRepOffsetAPI_MakeThickSolid> unsound;
  BRepOffset_Error error = BRepOffset_UnknownError;
  Outcome thrown;
  for (std::size_t i = 0; i < std::size(tries); ++i) {
    if (i == 1 && repair) continue;
    auto maker = std::make_unique<BRepOffsetAPI_MakeThickSolid>();
    // A try the modelling library gives up on with an exception is a failed
    // try: the next one may still make the wall.
    const Outcome tried = Guard([&]() -> Outcome {
      maker->MakeThickSolidByJoin(solid, closing, tries[i].offset, OffsetTolerance(), BRepOffset_Skin, tries[i].intersect,
                                  tries[i].intersect, GeomAbs_Arc, Standard_False, progress.Start());
      return {};
    });
    if (progress.Broken()) return Fail(err::Interrupted);
    if (!tried.ok()) {
      if (thrown.ok()) thrown = tried;
      continue;
    }
    if (!maker->IsDone() || maker->Shape().IsNull() || !HasSolid(maker->Shape())) {
      if (error == BRepOffset_UnknownError) error = maker->MakeOffset().Error();
      continue;
    }
    if (Sound(maker->Shape())) {
      out = std::move(maker);
      sound = true;
      return {};
    }
    if (!unsound) unsound = std::move(maker);
  }
  if (!unsound) return error == BRepOffset_UnknownError && !thrown.ok() ? thrown : Fail(err::AlgorithmError, ErrorTextOf(error));
  out = std::move(unsound);
  sound = false;
  return {};
}

// A face that meets one of the open faces smoothly: its offset runs beside
// the open face and never reaches it, so no wall can end there.
Ref FaceMeetingSmoothly(const Body& body, const std::vector<Ref>& openFaces) {
  const auto open = [&](const Ref& face) { return std::find(openFaces.begin(), openFaces.end(), face) != openFaces.end(); };
  for (const Ref& edge : Edges(const_cast<Body&>(body))) {
    const std::vector<Ref> faces = EdgeFaces(edge);
    if (faces.size() != 2 || open(faces[0]) == open(faces[1])) continue;
    Pt a, b;
    if (!EdgeFaceNormals(edge, 0.5, a, b).ok()) continue;
    if (std::abs(a.x * b.x + a.y * b.y + a.z * b.z) > std::cos(kOffsetSmoothAngle)) return open(faces[0]) ? faces[1] : faces[0];
  }
  return {};
}

// A rounded face (cylinder, sphere or the tube of a torus) that the wall
// offsets by about its own radius towards its axis: a convex round for a
// wall inside, a concave one (a hole) for a wall outside. Its offset surface
// shrinks to a line or a point, which the modelling library cannot build;
// a wall a little thinner or thicker can be made.
Ref RoundThinnerThanWall(const Body& body, double offset) {
  const BodyData& data = Data(body);
  const auto& faces = data.Map(TopAbs_FACE);
  for (int i = 1; i <= faces.Extent(); ++i) {
    const TopoDS_Face& face = TopoDS::Face(faces(i));
    const BRepAdaptor_Surface surface(face, Standard_False);
    double radius = 0;
    switch (surface.GetType()) {
      case GeomAbs_Cylinder: radius = surface.Cylinder().Radius(); break;
      case GeomAbs_Sphere: radius = surface.Sphere().Radius(); break;
      case GeomAbs_Torus: radius = surface.Torus().MinorRadius(); break;
      default: continue;
    }
    // The surface's own normal points away from its axis; a face that keeps
    // it bulges outwards.
    const bool convex = face.Orientation() == TopAbs_FORWARD;
    if (convex == (offset < 0) && std::abs(radius - std::abs(offset)) <= kRoundBand * radius + OffsetTolerance())
      return MakeRef(const_cast<Body&>(body), TopAbs_FACE, i);
  }
  return {};
}

}  // namespace

Outcome Hollow(const Body& body, const std::vector<Ref>& openFaces, double offset,
               const std::vector<ShellFaceOffset>& faceOffsets, BodyPtr& out) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  if (!HasSolid(source.shape)) return Fail(err::BadArgument, "Only a solid can be hollowed.");
  if (!std::isfinite(offset) || std::abs(offset) <= ResAbs())
    return Fail(err::BadArgument, "The wall thickness must not be zero.");
  if (Outcome bad = CheckOffsetFaces(body, openFaces); !bad.ok()) return bad;
  for (const ShellFaceOffset& f : faceOffsets) {
    if (Outcome bad = CheckOffsetFaces(body, {f.face}); !bad.ok()) return bad;
    if (!std::isfinite(f.offset) || std::abs(f.offset) <= ResAbs() || (f.offset > 0) != (offset > 0))
      return Fail(err::BadArgument, "A face's wall thickness must lie on the side of the others.", f.face);
  }
  const bool repair = RepairSelfIntersections();
  const Outcome done = Guard([&]() -> Outcome {
    Handle(InterruptIndicator) progress = new InterruptIndicator;
    if (progress->UserBreak()) return Fail(err::Interrupted);
    if (faceOffsets.empty() && !openFaces.empty()) {
      TopTools_ListOfShape closing;
      for (const Ref& face : openFaces) closing.Append(Resolve(face));
      std::unique_ptr<BRepOffsetAPI_MakeThickSolid> maker;
      bool sound = false;
      const Outcome made = OpenHollow(source.shape, closing, offset, repair, *progress, maker, sound);
      if (made.error == err::Interrupted) return made;
      if (!sound)
        if (const Ref smooth = FaceMeetingSmoothly(body, openFaces); !smooth.IsNull())
          return Fail(err::AlgorithmError, "A face meets an open face smoothly, so its wall cannot end there.", smooth);
      if (!made.ok()) return made;
      out = CarriedBody(source, source.shape, maker->Shape(), maker.get());
      return {};
    }
    BRepOffset_MakeOffset maker;
    maker.Initialize(source.shape, offset, OffsetTolerance(), BRepOffset_Skin, repair, repair, GeomAbs_Arc);
    for (const Ref& face : openFaces) maker.AddFace(TopoDS::Face(Resolve(face)));
    for (const ShellFaceOffset& f : faceOffsets) maker.SetOffsetOnFace(TopoDS::Face(Resolve(f.face)), f.offset);
    if (openFaces.empty())
      maker.MakeOffsetShape(progress->Start());
    else
      maker.MakeThickSolid(progress->Start());
    if (progress->Broken()) return Fail(err::Interrupted);
    if (!maker.IsDone() || maker.Shape().IsNull()) return Fail(err::AlgorithmError, ErrorTextOf(maker.Error()));
    if (!openFaces.empty()) {
      if (!HasSolid(maker.Shape())) return Fail(err::AlgorithmError, ErrorTextOf(maker.Error()));
      out = CarriedBody(source, source.shape, maker.Shape(), &maker);
      return {};
    }
    // The void's faces are new; the solid's own faces stay as they are.
    const TopoDS_Shape hollow = ClosedHollow(source.shape, maker.Shape(), offset < 0);
    out = CarriedBody<BRepOffset_MakeOffset>(source, source.shape, hollow, nullptr);
    return {};
  });
  // The library's own word for a round the wall swallows says nothing a
  // user can act on.
  if (done.ok() || done.error == err::Interrupted || !done.culprit.IsNull()) return done;
  Ref round;
  Guard([&]() -> Outcome {
    round = RoundThinnerThanWall(body, offset);
    return {};
  });
  if (round.IsNull()) return done;
  return Fail(err::AlgorithmError, "The wall is as thick as the radius of a rounded face: make it thinner or thicker than the radius.",
              round);
}

Outcome ThickenSheet(const Body& sheet, double thickness, bool bothSides, BodyPtr& out) {
  const BodyData& source = Data(sheet);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  if (!TopExp_Explorer(source.shape, TopAbs_FACE).More())
    return Fail(err::BadArgument, "There is no face to thicken.");
  if (!std::isfinite(thickness) || std::abs(thickness) <= ResAbs())
    return Fail(err::BadArgument, "The thickness must not be zero.");
  const bool repair = RepairSelfIntersections();
  return Guard([&]() -> Outcome {
    Handle(InterruptIndicator) progress = new InterruptIndicator;
    if (progress->UserBreak()) return Fail(err::Interrupted);
    const TopoDS_Shape input = OffsetInput(source.shape);
    TopoDS_Shape start = input;
    double width = thickness;
    // Both sides: the sheet moved back by the thickness, then thickened
    // through its old place by twice the thickness.
    BRepOffsetAPI_MakeOffsetShape shifted;
    if (bothSides) {
      shifted.PerformByJoin(input, -thickness, OffsetTolerance(), BRepOffset_Skin, repair, repair, GeomAbs_Intersection);
      if (!shifted.IsDone() || shifted.Shape().IsNull())
        return Fail(err::AlgorithmError, ErrorTextOf(shifted.MakeOffset().Error()));
      start = OffsetInput(shifted.Shape());
      width = 2 * thickness;
    }
    BRepOffset_MakeOffset maker;
    maker.Initialize(start, width, OffsetTolerance(), BRepOffset_Skin, repair, repair, GeomAbs_Intersection,
                     Standard_True);
    maker.MakeThickSolid(progress->Start());
    if (progress->Broken()) return Fail(err::Interrupted);
    if (!maker.IsDone() || maker.Shape().IsNull() || !HasSolid(maker.Shape()))
      return Fail(err::AlgorithmError, ErrorTextOf(maker.Error()));
    const TopoDS_Shape solid = OutwardSolids(maker.Shape());
    if (bothSides)
      out = CarriedBody<BRepOffset_MakeOffset>(source, input, solid, nullptr);
    else
      out = CarriedBody(source, input, solid, &maker);
    return {};
  });
}

Outcome OffsetBody(const Body& body, double distance, BodyPtr& out) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  if (!HasSolid(source.shape)) return Fail(err::BadArgument, "Only a solid can be offset.");
  if (!std::isfinite(distance) || std::abs(distance) <= ResAbs())
    return Fail(err::BadArgument, "The offset must not be zero.");
  const bool repair = RepairSelfIntersections();
  return Guard([&]() -> Outcome {
    Handle(InterruptIndicator) progress = new InterruptIndicator;
    if (progress->UserBreak()) return Fail(err::Interrupted);
    BRepOffsetAPI_MakeOffsetShape maker;
    maker.PerformByJoin(source.shape, distance, OffsetTolerance(), BRepOffset_Skin, repair, repair, GeomAbs_Arc,
                        Standard_False, progress->Start());
    if (progress->Broken()) return Fail(err::Interrupted);
    if (!maker.IsDone() || maker.Shape().IsNull()) return Fail(err::AlgorithmError, ErrorTextOf(maker.MakeOffset().Error()));
    const TopoDS_Shape solid = Solidified(maker.Shape());
    if (!HasSolid(solid)) return Fail(err::AlgorithmError, "The offset does not close into a solid.");
    out = CarriedBody(source, source.shape, solid, &maker);
    CarryImages(source, maker, Data(*out));
    return {};
  });
}

Outcome SweepWireSheet(const Body& wire, const Pt& vector, BodyPtr& out) {
  const BodyData& source = Data(wire);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  if (!TopExp_Explorer(source.shape, TopAbs_EDGE).More()) return Fail(err::BadArgument, "There is no edge to sweep.");
  if (!Finite(vector) || std::hypot(vector.x, vector.y, vector.z) <= ResAbs())
    return Fail(err::BadArgument, "The sweep vector must not be zero.");
  return Guard([&]() -> Outcome {
    TopoDS_Shape profile;
    int wires = 0;
    for (TopExp_Explorer ex(source.shape, TopAbs_WIRE); ex.More(); ex.Next(), ++wires) profile = ex.Current();
    if (wires != 1) profile = source.shape;
    BRepPrimAPI_MakePrism prism(profile, gp_Vec(vector.x, vector.y, vector.z), Standard_True);
    if (!prism.IsDone() || prism.Shape().IsNull() || !TopExp_Explorer(prism.Shape(), TopAbs_FACE).More())
      return Fail(err::AlgorithmError, "The wire could not be swept.");
    out = CarriedBody(source, profile, prism.Shape(), &prism);
    return {};
  });
}

Outcome SweepWireSheetDrafted(const Body& wire, const Pt& vector, double draftRadians, BodyPtr& out) {
  if (!std::isfinite(draftRadians) || std::abs(draftRadians) >= std::numbers::pi / 2)
    return Fail(err::BadArgument, "The draft angle must lie below a right angle.");
  if (std::abs(draftRadians) <= 1e-12) return SweepWireSheet(wire, vector, out);
  const BodyData& source = Data(wire);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  if (!TopExp_Explorer(source.shape, TopAbs_EDGE).More()) return Fail(err::BadArgument, "There is no edge to sweep.");
  const double length = Finite(vector) ? std::hypot(vector.x, vector.y, vector.z) : 0;
  if (length <= ResAbs()) return Fail(err::BadArgument, "The sweep vector must not be zero.");
  return Guard([&]() -> Outcome {
    TopoDS_Shape profile;
    int wires = 0;
    for (TopExp_Explorer ex(source.shape, TopAbs_WIRE); ex.More(); ex.Next(), ++wires) profile = ex.Current();
    if (wires != 1) return Fail(err::BadArgument, "A drafted sweep needs one wire.");
    BRepOffsetAPI_MakeDraft draft(profile, gp_Dir(vector.x, vector.y, vector.z), draftRadians);
    // The draft measures along its leaning walls; they reach as far along
    // the vector as the plain sweep would.
    draft.Perform(length / std::cos(draftRadians));
    if (!draft.IsDone() || draft.Shape().IsNull() || !TopExp_Explorer(draft.Shape(), TopAbs_FACE).More())
      return Fail(err::AlgorithmError, "The wire could not be swept with the draft.");
    // The draft's history answers only for edges; the sheet's faces are new
    // and its edges are carried without it.
    out = CarriedBody<BRepOffsetAPI_MakeDraft>(source, profile, draft.Shape(), nullptr);
    return {};
  });
}

}  // namespace kern
