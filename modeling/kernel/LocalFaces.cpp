#include "kernel/LocalFaces.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Defeaturing.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRepTools.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepOffsetAPI_DraftAngle.hxx>
#include <BRepOffset_MakeOffset.hxx>
#include <BRepTools_History.hxx>
#include <BRep_Tool.hxx>
#include <GeomAbs_JoinType.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "kernel/Kernel.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/EdgeIdRecovery.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PointConvert.h"
#include "kernel/src/SurfaceReplace.h"

namespace kern {

using namespace detail;

namespace {

constexpr double kLeastAngle = 1e-7;

bool HasLength(const Pt& p) { return Finite(p) && std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z) > 1e-12; }

// The faces must belong to the body as it is now.
// A face offset against its bend by its radius of curvature or more
// collapses through its centre of curvature: a cylinder of radius r offset
// inwards by r or more has no surface left. The kernel would hand back a
// surface turned inside out, so such offsets are refused.
bool OffsetPassesCentre(const TopoDS_Face& face, double distance) {
  BRepAdaptor_Surface surface(face);
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  BRepLProp_SLProps props(surface, 2, 1e-9);
  // The curvatures are signed against the surface's own normal; the
  // offset runs along the face's.
  const double sign = face.Orientation() == TopAbs_REVERSED ? -1.0 : 1.0;
  constexpr int kSamples = 5;
  for (int i = 0; i < kSamples; ++i)
    for (int j = 0; j < kSamples; ++j) {
      props.SetParameters(u0 + (u1 - u0) * (i + 0.5) / kSamples, v0 + (v1 - v0) * (j + 0.5) / kSamples);
      if (!props.IsCurvatureDefined()) continue;
      for (const double k : {props.MaxCurvature(), props.MinCurvature()})
        if (1.0 - distance * sign * k <= 1e-9) return true;
    }
  return false;
}

Outcome CheckFaces(const Body& body, const std::vector<Ref>& faces) {
  if (faces.empty()) return Fail(err::BadArgument, "No faces were chosen.");
  for (const Ref& face : faces) {
    if (face.owner != &body || face.kind != RefKind::Face) return Fail(err::BadArgument);
    if (Resolve(face).IsNull()) return Fail(err::StaleReference, {}, face);
  }
  return {};
}

// The result as a new body, attributes carried through the algorithm's
// history, the source's tag and colour kept.
template <class Algorithm>
BodyPtr ResultOf(const BodyData& source, const TopoDS_Shape& shape, Algorithm& algorithm) {
  BodyPtr result = MakeBody(shape, source.kind);
  BodyData& data = Data(*result);
  TopTools_ListOfShape arguments;
  arguments.Append(source.shape);
  BRepTools_History history(arguments, algorithm);
  CarryAttributes({&source}, &history, data);
  data.tag = source.tag;
  data.colour = source.colour;
  return result;
}

// The plane of a planar face with its normal pointing out of the material.
bool OutwardPlane(const TopoDS_Face& face, gp_Pln& plane) {
  GeomAdaptor_Surface surface(BRep_Tool::Surface(face));
  if (surface.GetType() != GeomAbs_Plane) return false;
  plane = surface.Plane();
  if (face.Orientation() == TopAbs_REVERSED) {
    gp_Ax3 position = plane.Position();
    position.ZReverse();
    plane.SetPosition(position);
  }
  return true;
}

// The offset and the taper rebuild the faces they change without naming
// them modified: each face of the result made from an input face takes that
// face's attributes when it has none of its own.
template <class Images>
void CarryFaceImages(const BodyData& source, Images&& imagesOf, BodyData& result) {
  TopTools_IndexedMapOfShape present;
  TopExp::MapShapes(result.shape, TopAbs_FACE, present);
  const TopTools_IndexedMapOfShape& faces = source.Map(TopAbs_FACE);
  for (int i = 1; i <= faces.Extent(); ++i) {
    const ItemAttributes* value = source.items.Find(faces(i));
    if (!value) continue;
    for (const TopoDS_Shape& image : imagesOf(faces(i))) {
      if (image.IsNull() || image.ShapeType() != TopAbs_FACE || !present.Contains(image)) continue;
      const ItemAttributes* own = result.items.Find(image);
      if (!own || own->id == -1) result.items.Set(image, *value);
    }
  }
}

bool IsValidShape(const TopoDS_Shape& shape) { return !shape.IsNull() && BRepCheck_Analyzer(shape).IsValid(); }

Handle(Geom_Surface) MovedSurface(const TopoDS_Face& face, const gp_Vec& shift) {
  Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
  while (const auto trimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast(surface))
    surface = trimmed->BasisSurface();
  return Handle(Geom_Surface)::DownCast(surface->Translated(shift));
}

// Whether the face's points stay on its surface moved by the shift, as a
// cylinder's do moved along its axis.
bool StaysOnItsSurface(const TopoDS_Face& face, const gp_Vec& shift) {
  if (shift.Magnitude() <= ResAbs()) return true;
  const Handle(Geom_Surface) moved = MovedSurface(face, shift);
  const Handle(Geom_Surface) own = BRep_Tool::Surface(face);
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  constexpr int kSamples = 4;
  for (int i = 0; i <= kSamples; ++i)
    for (int j = 0; j <= kSamples; ++j) {
      GeomAPI_ProjectPointOnSurf onMoved(own->Value(u0 + (u1 - u0) * i / kSamples, v0 + (v1 - v0) * j / kSamples),
                                         moved);
      if (onMoved.NbPoints() == 0 || onMoved.LowerDistance() > ResAbs()) return false;
    }
  return true;
}

// Each face in turn, by its place in the body, takes its new surface, the
// neighbours following; the faces keep their places in the body.
Outcome ReplaceInTurn(const Body& body, const std::vector<std::pair<int, Handle(Geom_Surface)>>& faces, BodyPtr& out) {
  BodyPtr current;
  if (Outcome copied = Copy(body, current); !copied.ok()) return copied;
  for (const auto& [index, surface] : faces) {
    BodyPtr next;
    if (Outcome replaced = ReplaceFaceSurface(*current, index, surface, next); !replaced.ok()) return replaced;
    current = std::move(next);
  }
  out = std::move(current);
  return {};
}

// A face on a cylinder, cone, sphere or torus with a seam or a pole: the
// offset of the library loses track of those, so such faces are laid onto
// their offset surfaces of the same kind here.
bool HasSeamOrPole(const TopoDS_Face& face) {
  const GeomAbs_SurfaceType kind = BRepAdaptor_Surface(face).GetType();
  if (kind != GeomAbs_Cylinder && kind != GeomAbs_Cone && kind != GeomAbs_Sphere && kind != GeomAbs_Torus)
    return false;
  for (TopExp_Explorer it(face, TopAbs_EDGE); it.More(); it.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(it.Current());
    if (BRep_Tool::Degenerated(edge) || BRep_Tool::IsClosed(edge, face)) return true;
  }
  return false;
}

// The surface of the face's own kind at the distance along its outward
// normal; null when no surface of that kind lies there.
Handle(Geom_Surface) OffsetSurfaceOf(const TopoDS_Face& face, double distance) {
  Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
  while (const auto trimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast(surface))
    surface = trimmed->BasisSurface();
  const double along = face.Orientation() == TopAbs_REVERSED ? -distance : distance;
  const Handle(Geom_OffsetSurface) offset = new Geom_OffsetSurface(surface, along);
  return offset->Surface();
}

Outcome OffsetOntoClosedForms(const Body& body, const std::vector<FaceOffset>& faces, BodyPtr& out) {
  std::vector<std::pair<int, Handle(Geom_Surface)>> surfaces;
  for (const FaceOffset& face : faces) {
    const TopoDS_Face shape = TopoDS::Face(Resolve(face.face));
    const Handle(Geom_Surface) surface = OffsetSurfaceOf(shape, face.distance);
    if (surface.IsNull()) return Fail(err::AlgorithmError, "The faces could not be offset.", face.face);
    surfaces.push_back({Data(body).Map(TopAbs_FACE).FindIndex(shape), surface});
  }
  return ReplaceInTurn(body, surfaces, out);
}

}  // namespace

Outcome Taper(const Body& body, const std::vector<Ref>& faces, const Pt& pull, const Pt& neutralPoint,
              const Pt& neutralNormal, double angle, BodyPtr& out) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  if (Outcome checked = CheckFaces(body, faces); !checked.ok()) return checked;
  if (!HasLength(pull) || !HasLength(neutralNormal) || !Finite(neutralPoint) || !std::isfinite(angle))
    return Fail(err::BadArgument, "The taper needs a pull direction and a neutral plane.");
  if (std::fabs(angle) >= M_PI / 2) return Fail(err::BadArgument, "A taper angle must lie below 90 degrees.");
  return Guard([&]() -> Outcome {
    if (std::fabs(angle) < kLeastAngle) {
      // Too small to tilt anything: the body as it is, attributes carried.
      return Copy(body, out);
    }
    BRepOffsetAPI_DraftAngle draft(source.shape);
    const gp_Dir direction(pull.x, pull.y, pull.z);
    const gp_Pln neutral(gp_Pnt(neutralPoint.x, neutralPoint.y, neutralPoint.z),
                         gp_Dir(neutralNormal.x, neutralNormal.y, neutralNormal.z));
    for (const Ref& ref : faces) {
      const TopoDS_Face face = TopoDS::Face(Resolve(ref));
      draft.Add(face, direction, angle, neutral);
      if (!draft.AddDone()) {
        return Fail(err::AlgorithmError, "This face cannot be tapered about the neutral plane.", ref);
      }
    }
    draft.Build();
    if (!draft.IsDone() || !IsValidShape(draft.Shape()))
      return Fail(err::AlgorithmError, "The faces could not be tapered.");
    BodyPtr result = ResultOf(source, draft.Shape(), draft);
    CarryFaceImages(
        source,
        [&](const TopoDS_Shape& face) {
          TopTools_ListOfShape images;
          images.Append(draft.ModifiedShape(face));
          return images;
        },
        Data(*result));
    RecoverEdgeAttributes(source, Data(*result));
    out = std::move(result);
    return {};
  });
}

Outcome OffsetFaces(const Body& body, const std::vector<FaceOffset>& faces, BodyPtr& out) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  if (faces.empty()) return Fail(err::BadArgument, "No faces were chosen to offset.");
  std::vector<Ref> refs;
  for (const FaceOffset& face : faces) {
    if (!std::isfinite(face.distance)) return Fail(err::BadArgument, "An offset distance is not a number.");
    if (face.distance == 0) return Fail(err::BadArgument, "An offset distance of 0 moves nothing.", face.face);
    refs.push_back(face.face);
  }
  if (Outcome checked = CheckFaces(body, refs); !checked.ok()) return checked;
  return Guard([&]() -> Outcome {
    for (const FaceOffset& face : faces)
      if (OffsetPassesCentre(TopoDS::Face(Resolve(face.face)), face.distance))
        return Fail(err::BadArgument, "The offset reaches through the face's centre of curvature.", face.face);
    bool closedForms = false;
    for (const FaceOffset& face : faces) closedForms = closedForms || HasSeamOrPole(TopoDS::Face(Resolve(face.face)));
    // Where the exact offset cannot be built (a face of a sheet has no
    // neighbours to meet it) the library's is tried; its refusal then names
    // the reason the exact one gave.
    Outcome exact;
    if (closedForms) {
      exact = OffsetOntoClosedForms(body, faces, out);
      if (exact.ok()) return exact;
    }
    const auto failed = [&] { return closedForms ? exact : Fail(err::AlgorithmError, "The faces could not be offset."); };
    const double tolerance = std::max(ResAbs(), 1e-7);
    BRepOffset_MakeOffset offset;
    offset.Initialize(source.shape, 0.0, tolerance, BRepOffset_Skin, Standard_False, Standard_False,
                      GeomAbs_Intersection, Standard_False, Standard_True);
    for (const FaceOffset& face : faces) offset.SetOffsetOnFace(TopoDS::Face(Resolve(face.face)), face.distance);
    offset.MakeOffsetShape();
    if (!offset.IsDone() || offset.Error() != BRepOffset_NoError || !IsValidShape(offset.Shape())) return failed();
    BodyPtr result = ResultOf(source, offset.Shape(), offset);
    // A closed result holding no volume is a collapsed offset, not a body.
    GProp_GProps props;
    BRepGProp::VolumeProperties(offset.Shape(), props);
    if (IsClosed(*result) && props.Mass() <= ResAbs()) return failed();
    CarryFaceImages(
        source,
        [&](const TopoDS_Shape& face) {
          TopTools_ListOfShape images;
          for (const TopoDS_Shape& image : offset.Modified(face)) images.Append(image);
          for (const TopoDS_Shape& image : offset.Generated(face)) images.Append(image);
          return images;
        },
        Data(*result));
    RecoverEdgeAttributes(source, Data(*result));
    out = std::move(result);
    return {};
  });
}

Outcome MoveFaces(const Body& body, const std::vector<Ref>& faces, const Pt& vector, BodyPtr& out) {
  if (!Finite(vector)) return Fail(err::BadArgument, "The move vector is not a number.");
  if (Outcome checked = CheckFaces(body, faces); !checked.ok()) return checked;
  const gp_Vec shift(vector.x, vector.y, vector.z);
  std::vector<FaceOffset> moves;
  // Faces that are not planar, by their place in the body, with their
  // surfaces moved; faces the move leaves on their surface are left out.
  std::vector<std::pair<int, Handle(Geom_Surface)>> curved;
  bool planarOnly = true;
  Outcome outcome = Guard([&]() -> Outcome {
    for (const Ref& ref : faces) {
      const TopoDS_Face face = TopoDS::Face(Resolve(ref));
      gp_Pln plane;
      if (OutwardPlane(face, plane)) {
        const double distance = shift.Dot(gp_Vec(plane.Axis().Direction()));
        if (std::fabs(distance) > ResAbs()) moves.push_back({ref, distance});
        continue;
      }
      planarOnly = false;
      if (!StaysOnItsSurface(face, shift))
        curved.push_back({Data(body).Map(TopAbs_FACE).FindIndex(face), MovedSurface(face, shift)});
    }
    return {};
  });
  if (!outcome.ok()) return outcome;
  if (planarOnly) return moves.empty() ? Copy(body, out) : OffsetFaces(body, moves, out);
  // With a curved face each face in turn takes its moved surface, the
  // neighbours following; the faces keep their places in the body.
  for (const FaceOffset& move : moves)
    curved.push_back({Data(body).Map(TopAbs_FACE).FindIndex(Resolve(move.face)),
                      MovedSurface(TopoDS::Face(Resolve(move.face)), shift)});
  return ReplaceInTurn(body, curved, out);
}

Outcome PlaneGap(const Ref& face, const Ref& target, double& distance) {
  const TopoDS_Shape first = Resolve(face);
  const TopoDS_Shape second = Resolve(target);
  if (first.IsNull() || second.IsNull() || face.kind != RefKind::Face || target.kind != RefKind::Face)
    return Fail(err::StaleReference);
  return Guard([&]() -> Outcome {
    gp_Pln a, b;
    if (!OutwardPlane(TopoDS::Face(first), a) || !OutwardPlane(TopoDS::Face(second), b))
      return Fail(err::BadArgument, "Both faces must be planar.");
    if (!a.Axis().Direction().IsParallel(b.Axis().Direction(), 1e-9))
      return Fail(err::BadArgument, "The faces are not parallel.");
    distance = gp_Vec(a.Location(), b.Location()).Dot(gp_Vec(a.Axis().Direction()));
    return {};
  });
}

Outcome RemoveFaces(const Body& body, const std::vector<Ref>& faces, BodyPtr& out) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  if (Outcome checked = CheckFaces(body, faces); !checked.ok()) return checked;
  return Guard([&]() -> Outcome {
    const bool wasClosed = IsClosed(const_cast<Body&>(body));
    BRepAlgoAPI_Defeaturing defeaturing;
    defeaturing.SetShape(source.shape);
    for (const Ref& face : faces) defeaturing.AddFaceToRemove(Resolve(face));
    defeaturing.SetRunParallel(Standard_False);
    defeaturing.SetToFillHistory(Standard_True);
    defeaturing.Build();
    if (defeaturing.HasErrors() || !defeaturing.IsDone()) {
      std::ostringstream text;
      defeaturing.DumpErrors(text);
      std::string s = text.str();
      while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
      return Fail(err::AlgorithmError, s.empty() ? std::string("The faces could not be removed.") : s);
    }
    // Faces the algorithm could not take away stay in its result, with a
    // warning only: that is a failure here.
    TopTools_IndexedMapOfShape left;
    TopExp::MapShapes(defeaturing.Shape(), TopAbs_FACE, left);
    for (const Ref& face : faces)
      if (left.Contains(Resolve(face))) return Fail(err::AlgorithmError, "This face could not be removed.", face);
    if (!IsValidShape(defeaturing.Shape())) return Fail(err::AlgorithmError, "The faces could not be removed.");
    BodyPtr result = ResultOf(source, defeaturing.Shape(), defeaturing);
    if (wasClosed && !IsClosed(*result))
      return Fail(err::AlgorithmError, kRemovalLeavesOpen);
    out = std::move(result);
    return {};
  });
}

}  // namespace kern
