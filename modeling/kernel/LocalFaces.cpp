#include "kernel/LocalFaces.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Defeaturing.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRepTools.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepOffsetAPI_DraftAngle.hxx>
#include <BRepOffset_MakeOffset.hxx>
#include <BRepTools_History.hxx>
#include <BRep_Tool.hxx>
#include <GeomAbs_JoinType.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <sstream>
#include <string>

#include "kernel/Kernel.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/EdgeIdRecovery.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

constexpr double kLeastAngle = 1e-7;

bool Finite(const Pt& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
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
    const double tolerance = std::max(ResAbs(), 1e-7);
    BRepOffset_MakeOffset offset;
    offset.Initialize(source.shape, 0.0, tolerance, BRepOffset_Skin, Standard_False, Standard_False,
                      GeomAbs_Intersection, Standard_False, Standard_True);
    for (const FaceOffset& face : faces) offset.SetOffsetOnFace(TopoDS::Face(Resolve(face.face)), face.distance);
    offset.MakeOffsetShape();
    if (!offset.IsDone() || offset.Error() != BRepOffset_NoError || !IsValidShape(offset.Shape()))
      return Fail(err::AlgorithmError, "The faces could not be offset.");
    BodyPtr result = ResultOf(source, offset.Shape(), offset);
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
  std::vector<FaceOffset> moves;
  Outcome outcome = Guard([&]() -> Outcome {
    for (const Ref& ref : faces) {
      gp_Pln plane;
      if (!OutwardPlane(TopoDS::Face(Resolve(ref)), plane))
        return Fail(err::BadArgument, "Only planar faces can be moved.", ref);
      const double distance = gp_Vec(vector.x, vector.y, vector.z).Dot(gp_Vec(plane.Axis().Direction()));
      if (std::fabs(distance) > ResAbs()) moves.push_back({ref, distance});
    }
    return {};
  });
  if (!outcome.ok()) return outcome;
  if (moves.empty()) return Copy(body, out);
  return OffsetFaces(body, moves, out);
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
