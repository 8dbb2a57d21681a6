#include "kernel/src/EdgeContacts.h"

#include <BRepClass_FaceClassifier.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <ElCLib.hxx>
#include <Extrema_GenLocateExtPS.hxx>
#include <Extrema_POnSurf.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <Geom_BSplineSurface.hxx>
#include <NCollection_DataMap.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/src/HeldStop.h"

namespace kern::detail {

void ProjectOntoWhole(const Handle(Geom_Surface)& surface, GeomAPI_ProjectPointOnSurf& projector) {
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  surface->Bounds(u0, u1, v0, v1);
  projector.Init(surface, u0, u1, v0, v1, Precision::Confusion());
}

// The spans of a spline past which the search starts from the last foot.
constexpr int kManySpans = 16384;

struct KeptProjector {
  Handle(Geom_Surface) stored;  // the face's own surface, before its location
  std::unique_ptr<GeomAPI_ProjectPointOnSurf> projector;
  // Set on a spline of many spans.
  std::unique_ptr<GeomAdaptor_Surface> adaptor;
  std::unique_ptr<Extrema_GenLocateExtPS> local;
  bool found = false;
  double u = 0, v = 0;  // the last foot found
};

namespace {

// The key holds its face, so that no other face can come to share it.
struct ProjectorStore {
  bool keeping = false;
  NCollection_DataMap<TopoDS_Shape, std::size_t, TopTools_ShapeMapHasher> byFace;
  std::vector<std::unique_ptr<KeptProjector>> kept;
};

thread_local ProjectorStore tProjectors;
thread_local long tProjectorsSetUp = 0;

std::unique_ptr<KeptProjector> NewProjector(const Handle(Geom_Surface)& stored, const Handle(Geom_Surface)& surface,
                                            bool local) {
  auto made = std::make_unique<KeptProjector>();
  made->stored = stored;
  made->projector = std::make_unique<GeomAPI_ProjectPointOnSurf>();
  ProjectOntoWhole(surface, *made->projector);
  ++tProjectorsSetUp;
  const Handle(Geom_BSplineSurface) spline = Handle(Geom_BSplineSurface)::DownCast(surface);
  if (local && spline && static_cast<long>(spline->NbUKnots() - 1) * (spline->NbVKnots() - 1) >= kManySpans) {
    made->adaptor = std::make_unique<GeomAdaptor_Surface>(surface);
    made->local = std::make_unique<Extrema_GenLocateExtPS>(*made->adaptor);
  }
  return made;
}

}  // namespace

KeptProjectors::KeptProjectors() : outermost_(!tProjectors.keeping) { tProjectors.keeping = true; }

KeptProjectors::~KeptProjectors() {
  if (!outermost_) return;
  tProjectors.byFace.Clear();
  tProjectors.kept.clear();
  tProjectors.keeping = false;
}

FaceFoot::FaceFoot(const TopoDS_Face& face, const Handle(Geom_Surface)& surface) {
  TopLoc_Location location;
  const Handle(Geom_Surface)& stored = BRep_Tool::Surface(face, location);
  if (!tProjectors.keeping) {
    own_ = NewProjector(stored, surface, false);
    used_ = own_.get();
    return;
  }
  if (const std::size_t* at = tProjectors.byFace.Seek(face)) {
    std::unique_ptr<KeptProjector>& kept = tProjectors.kept[*at];
    if (kept->stored != stored) kept = NewProjector(stored, surface, true);
    used_ = kept.get();
    return;
  }
  tProjectors.byFace.Bind(face, tProjectors.kept.size());
  tProjectors.kept.push_back(NewProjector(stored, surface, true));
  used_ = tProjectors.kept.back().get();
}

FaceFoot::~FaceFoot() = default;

bool FaceFoot::Find(const gp_Pnt& point) {
  KeptProjector& kept = *used_;
  // The local search solves for the foot square to the surface, else for
  // the nearest point: taken where it lands within the surface and no
  // farther than its start (to a millionth: a foot on the surface's border
  // settles only so near).
  if (kept.local && kept.found) {
    const GeomAdaptor_Surface& on = *kept.adaptor;
    const double u0 = on.FirstUParameter(), u1 = on.LastUParameter(), v0 = on.FirstVParameter(),
                 v1 = on.LastVParameter();
    const double su = 1e-9 * (u1 - u0), sv = 1e-9 * (v1 - v0);
    const double start = on.Value(kept.u, kept.v).SquareDistance(point);
    for (const bool byDistance : {false, true}) {
      kept.local->Perform(point, kept.u, kept.v, byDistance);
      if (!kept.local->IsDone()) continue;
      kept.local->Point().Parameter(u, v);
      if (u < u0 - su || u > u1 + su || v < v0 - sv || v > v1 + sv || kept.local->SquareDistance() > start * (1 + 1e-6))
        continue;
      u = std::clamp(u, u0, u1), v = std::clamp(v, v0, v1);
      foot = on.Value(u, v);
      distance = foot.Distance(point);
      kept.u = u, kept.v = v;
      return true;
    }
  }
  GeomAPI_ProjectPointOnSurf& projector = *kept.projector;
  projector.Perform(point);
  if (!projector.IsDone() || projector.NbPoints() == 0) return false;
  projector.LowerDistanceParameters(u, v);
  foot = projector.NearestPoint();
  distance = projector.LowerDistance();
  kept.found = true;
  kept.u = u, kept.v = v;
  return true;
}

long ProjectorsSetUp() { return tProjectorsSetUp; }

void InFaceRange(const TopoDS_Face& face, const Geom_Surface& surface, double& u, double& v) {
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  // The period centred on the face's range: a point a hair before the
  // range's start (on the face's border) stays there, not a period on.
  if (surface.IsUPeriodic())
    u = ElCLib::InPeriod(u, (u0 + u1 - surface.UPeriod()) / 2, (u0 + u1 + surface.UPeriod()) / 2);
  if (surface.IsVPeriodic())
    v = ElCLib::InPeriod(v, (v0 + v1 - surface.VPeriod()) / 2, (v0 + v1 + surface.VPeriod()) / 2);
}

bool IntoCurvedFace(const TopoDS_Face& face, const gp_Pnt& at, const gp_Dir& along, double step, gp_Dir& into,
                    gp_Dir& normal) {
  if (MeasuringStops()) return false;
  Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
  if (surface.IsNull()) return false;
  FaceFoot foot(face, surface);
  if (!foot.Find(at)) return false;
  const double u = foot.u, v = foot.v;
  gp_Pnt p;
  gp_Vec n;
  BRepGProp_Face(face).Normal(u, v, p, n);
  if (n.Magnitude() < 1e-12) return false;
  normal = gp_Dir(n);
  gp_Vec across = n.Crossed(gp_Vec(along));
  if (across.Magnitude() < 1e-12) return false;
  across.Normalize();
  // A probe on a seam of the face is on its boundary, not in it: such a
  // side is taken when neither side is clearly in. A probe past the end
  // of a bounded surface falls back onto its edge, well off the probe.
  for (TopAbs_State wanted : {TopAbs_IN, TopAbs_ON})
    for (int sign : {1, -1}) {
      if (!foot.Find(at.Translated(across * (sign * step))) || foot.distance > 0.1 * step) continue;
      double pu = foot.u, pv = foot.v;
      InFaceRange(face, *surface, pu, pv);
      BRepClass_FaceClassifier classifier(face, gp_Pnt2d(pu, pv), Precision::Confusion(), Standard_True);
      if (classifier.State() == wanted) {
        into = gp_Dir(across * sign);
        return true;
      }
    }
  return false;
}

namespace {

// How near a contact is searched for the chord's distance.
double ContactTolerance(double distance) { return 1e-7 * std::max(1.0, distance); }

// The point of the face's surface in the plane across the edge at the
// corner whose chord from the corner is distance long (see ContactOnFace),
// with its parameters; the face's bounds not asked.
bool ContactOnSurface(const TopoDS_Face& face, const Handle(Geom_Surface)& surface, const gp_Pnt& corner,
                      const gp_Dir& along, const gp_Dir& into, double distance, gp_Pnt& contact, double& u, double& v) {
  const double tolerance = ContactTolerance(distance);
  gp_Pnt target = corner.Translated(gp_Vec(into) * distance);
  FaceFoot foot(face, surface);
  for (int k = 0; k < 60; ++k) {
    if (!foot.Find(target)) return false;
    u = foot.u, v = foot.v;
    const gp_Pnt onSurface = foot.foot;
    gp_Vec inPlane(corner, onSurface);
    inPlane -= gp_Vec(along) * inPlane.Dot(gp_Vec(along));
    if (inPlane.Magnitude() < 1e-12) return false;
    const gp_Pnt next = corner.Translated(inPlane.Normalized() * distance);
    const bool settled = next.Distance(target) <= tolerance && foot.distance <= tolerance;
    target = next;
    if (settled) {
      contact = target;
      return true;
    }
  }
  return false;
}

bool NormalAt(const TopoDS_Face& face, double u, double v, gp_Dir& normal) {
  gp_Pnt p;
  gp_Vec n;
  BRepGProp_Face(face).Normal(u, v, p, n);
  if (n.Magnitude() < 1e-12) return false;
  normal = gp_Dir(n);
  return true;
}

// The least sine of the angle between a face beside the edge's, at a
// section's contact, and the plane across the edge at which the section is
// measured (as for a helical edge's faces, kHelixLeastSlant): a face lying
// nearer that plane (an end face square to the edge) gives no contact.
constexpr double kLeastSlantBeside = 1e-3;

}  // namespace

bool ContactOnFace(const TopoDS_Face& face, const gp_Pnt& corner, const gp_Dir& along, const gp_Dir& into,
                   double distance, gp_Pnt& contact, gp_Dir& normal, bool anyStart) {
  if (MeasuringStops()) return false;
  Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
  if (surface.IsNull()) return false;
  double u = 0, v = 0;
  gp_Pnt onSurface;
  if (!ContactOnSurface(face, surface, corner, along, into, distance, onSurface, u, v)) return false;
  if (anyStart) InFaceRange(face, *surface, u, v);
  BRepClass_FaceClassifier classifier(face, gp_Pnt2d(u, v), Precision::Confusion(), Standard_True);
  if (classifier.State() == TopAbs_OUT) return false;
  if (!NormalAt(face, u, v, normal)) return false;
  contact = onSurface;
  return true;
}

bool ContactBeside(const TopoDS_Face& face, const TopoDS_Face& other,
                   const TopTools_IndexedDataMapOfShapeListOfShape* edgeFaces, const gp_Pnt& corner,
                   const gp_Dir& along, const gp_Dir& into, double distance, gp_Pnt& contact, gp_Dir& normal,
                   bool anyStart) {
  if (ContactOnFace(face, corner, along, into, distance, contact, normal, anyStart)) return true;
  if (!edgeFaces) return false;
  TopTools_IndexedMapOfShape tried;
  tried.Add(face);
  tried.Add(other);
  // A face lying in the plane across the edge (an end face square to the
  // edge, at its end) holds the point the chord reaches wherever that lies
  // inside it, and its normal there runs along the edge: it gives no
  // section a contact.
  TopoDS_Face across;
  for (TopExp_Explorer it(face, TopAbs_EDGE); it.More(); it.Next()) {
    const int index = edgeFaces->FindIndex(it.Current());
    if (index == 0) continue;
    for (const TopoDS_Shape& next : edgeFaces->FindFromIndex(index)) {
      if (tried.Contains(next)) continue;
      tried.Add(next);
      gp_Pnt at;
      gp_Dir atNormal;
      if (!ContactOnFace(TopoDS::Face(next), corner, along, into, distance, at, atNormal, anyStart)) continue;
      if (gp_Vec(atNormal).Crossed(gp_Vec(along)).Magnitude() >= kLeastSlantBeside) {
        contact = at, normal = atNormal;
        return true;
      }
      across = TopoDS::Face(next);
    }
  }
  if (across.IsNull()) return false;
  // The face's own contact, taken where it lies on the border the face
  // shares with that one (the face did not take it: its parameters lay a
  // period off or a hair outside its range), with the face's normal there.
  const Handle(Geom_Surface) surface = BRep_Tool::Surface(face), acrossSurface = BRep_Tool::Surface(across);
  double u = 0, v = 0;
  gp_Pnt onSurface;
  if (surface.IsNull() || acrossSurface.IsNull() ||
      !ContactOnSurface(face, surface, corner, along, into, distance, onSurface, u, v))
    return false;
  FaceFoot foot(across, acrossSurface);
  if (!foot.Find(onSurface) || foot.distance > ContactTolerance(distance)) return false;
  double au = foot.u, av = foot.v;
  InFaceRange(across, *acrossSurface, au, av);
  BRepClass_FaceClassifier onBorder(across, gp_Pnt2d(au, av), Precision::Confusion(), Standard_True);
  if (onBorder.State() != TopAbs_ON || !NormalAt(face, u, v, normal)) return false;
  contact = onSurface;
  return true;
}

}  // namespace kern::detail
