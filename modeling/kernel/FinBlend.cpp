#include "kernel/FinBlend.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepTools_History.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <ElSLib.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <IntAna_QuadQuadGeo.hxx>
#include <gp_Lin.hxx>
#include <gp_Pnt2d.hxx>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "kernel/BlendSheet.h"
#include "kernel/Booleans.h"
#include "kernel/Kernel.h"
#include "kernel/Simplify.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/FinRounds.h"
#include "kernel/src/Guard.h"
#include "kernel/src/SewnFin.h"

namespace kern {

using namespace detail;

namespace {

bool Flat(const TopoDS_Face& face, gp_Pln& plane) {
  BRepAdaptor_Surface surface(face, Standard_False);
  if (surface.GetType() != GeomAbs_Plane) return false;
  plane = surface.Plane();
  return true;
}

// True when the point of the plane lies in the face (or on its boundary).
bool InFace(const TopoDS_Face& face, const gp_Pln& plane, const gp_Pnt& point) {
  double u = 0, v = 0;
  ElSLib::Parameters(plane, point, u, v);
  return BRepClass_FaceClassifier(face, gp_Pnt2d(u, v), Precision::Confusion()).State() != TopAbs_OUT;
}

// How far the strip's ends may lie from the edges that end it.
constexpr double kFinSnap = 1e-5;

// The parameter along the line (through start, unit direction) where it
// crosses the straight edge, when it does.
bool LineMeetsEdge(const gp_Pnt& start, const gp_Vec& direction, const TopoDS_Edge& edge, double& t) {
  BRepAdaptor_Curve curve(edge);
  if (curve.GetType() != GeomAbs_Line) return false;
  const gp_Pnt a = curve.Value(curve.FirstParameter()), b = curve.Value(curve.LastParameter());
  const gp_Vec run(a, b);
  const double length = run.Magnitude();
  if (length < Precision::Confusion()) return false;
  const gp_Vec e = run / length;
  const double cosine = direction.Dot(e), denominator = 1 - cosine * cosine;
  if (denominator < 1e-12) return false;
  const gp_Vec w(a, start);
  const double d = direction.Dot(w), f = e.Dot(w);
  t = (cosine * f - d) / denominator;
  const double s = (f - cosine * d) / denominator;
  const gp_Pnt onLine = start.Translated(direction * t), onEdge = a.Translated(e * s);
  return onLine.Distance(onEdge) < kFinSnap && s > -kFinSnap && s < length + kFinSnap;
}

// The prism of the closed polygon (with the arc from its second to its third
// corner through the middle point when one is given) from the start along run.
Outcome Prism(const std::vector<gp_Pnt>& corners, const gp_Pnt* arcMiddle, const gp_Vec& run, TopoDS_Shape& out) {
  const char* const failed = "The fillet's fill could not be made.";
  BRepBuilderAPI_MakeWire wire;
  for (std::size_t k = 0; k < corners.size(); ++k) {
    const gp_Pnt& a = corners[k];
    const gp_Pnt& b = corners[(k + 1) % corners.size()];
    if (k == 1 && arcMiddle) {
      GC_MakeArcOfCircle arc(a, *arcMiddle, b);
      if (!arc.IsDone()) return Fail(err::NotDone, failed);
      wire.Add(BRepBuilderAPI_MakeEdge(arc.Value()).Edge());
    } else {
      wire.Add(BRepBuilderAPI_MakeEdge(a, b).Edge());
    }
  }
  if (!wire.IsDone()) return Fail(err::NotDone, failed);
  BRepBuilderAPI_MakeFace face(wire.Wire(), Standard_True);
  if (!face.IsDone()) return Fail(err::NotDone, failed);
  BRepPrimAPI_MakePrism prism(face.Face(), run);
  if (!prism.IsDone()) return Fail(err::NotDone, failed);
  out = prism.Shape();
  return {};
}

// Carries the attributes of the body's faces to the faces of the shape
// lying on the same surfaces (sewing and splitting keep a face's surface).
BodyPtr CarriedBySurface(const BodyData& from, const TopoDS_Shape& shape) {
  BodyPtr made = MakeBody(shape);
  BRepTools_History history;
  for (TopExp_Explorer it(from.shape, TopAbs_FACE); it.More(); it.Next()) {
    TopLoc_Location at;
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(TopoDS::Face(it.Current()), at);
    for (TopExp_Explorer on(shape, TopAbs_FACE); on.More(); on.Next()) {
      TopLoc_Location there;
      if (!on.Current().IsSame(it.Current()) && BRep_Tool::Surface(TopoDS::Face(on.Current()), there) == surface)
        history.AddModified(it.Current(), on.Current());
    }
  }
  CarryAttributes({&from}, &history, Data(*made));
  return made;
}

}  // namespace

Outcome BlendSolidWithSheet(const Ref& solidFace, const Ref& sheetFace, double radius, const Pt* help, BodyPtr& out) {
  // The strip itself checks the input and says where the ball can roll.
  BodyPtr strip;
  if (Outcome rolled = BlendSheet(solidFace, sheetFace, radius, help, strip); !rolled.ok()) return rolled;
  if (!TopExp_Explorer(Data(*solidFace.owner).shape, TopAbs_SOLID).More())
    return Fail(err::BadArgument, "The first face of the fillet must be a solid's.", solidFace);
  const TopoDS_Face onSolid = TopoDS::Face(Resolve(solidFace)), onSheet = TopoDS::Face(Resolve(sheetFace));
  BodyPtr grown, fin, region, apart;
  // Faces that keep no one cross-section are joined by sewing instead.
  TopoDS_Shape sewnSolid, sewnFin;
  Outcome outcome = Guard([&]() -> Outcome {
    gp_Pln solidPlane, sheetPlane;
    if (!Flat(onSolid, solidPlane) || !Flat(onSheet, sheetPlane)) {
      TopoDS_Shape fill, cut;
      if (Outcome made = CurvedFinFill(onSolid, onSheet, radius, help, fill, cut); !made.ok()) {
        if (made.text != kNoOneSection) return made;
        return SewnFin(Data(*solidFace.owner).shape, onSolid, onSheet, radius, help, sewnSolid, sewnFin);
      }
      region = MakeBody(fill);
      apart = MakeBody(cut);
      return {};
    }
    IntAna_QuadQuadGeo meet(solidPlane, sheetPlane, Precision::Angular(), Precision::Confusion());
    if (!meet.IsDone() || meet.TypeInter() != IntAna_Line || meet.NbSolutions() < 1)
      return Fail(err::NotDone, "The sheet does not meet the solid's face.");
    const gp_Lin foot = meet.Line(1);
    const gp_Vec along(foot.Direction());
    // Out of the solid, and towards the side of the sheet the ball rolls on.
    gp_Vec outward(solidPlane.Axis().Direction());
    if (onSolid.Orientation() == TopAbs_REVERSED) outward.Reverse();
    gp_Vec sheetSide(sheetPlane.Axis().Direction());
    if (onSheet.Orientation() == TopAbs_REVERSED) sheetSide.Reverse();
    if (help) {
      const gp_Vec toHelp(foot.Location(), gp_Pnt(help->x, help->y, help->z));
      if (toHelp.Dot(outward) <= 0) return Fail(err::NotDone, "The fillet's help point lies inside the solid.");
      if (toHelp.Dot(sheetSide) < 0) sheetSide.Reverse();
    }
    // Across the foot: along the solid's face away from the sheet on the
    // ball's side, and up the sheet out of the solid.
    gp_Vec acrossSolid = along.Crossed(outward).Normalized();
    if (acrossSolid.Dot(sheetSide) < 0) acrossSolid.Reverse();
    gp_Vec upSheet = along.Crossed(sheetSide).Normalized();
    if (upSheet.Dot(outward) < 0) upSheet.Reverse();
    const double angle = acrossSolid.Angle(upSheet);
    if (!(angle > 1e-6 && angle < M_PI - 1e-6)) return Fail(err::NotDone, "The sheet lies flat on the solid's face.");
    // The strip's extent along the foot.
    double from = std::numeric_limits<double>::max(), to = -from;
    for (TopExp_Explorer it(Data(*strip).shape, TopAbs_VERTEX); it.More(); it.Next()) {
      const double t = gp_Vec(foot.Location(), BRep_Tool::Pnt(TopoDS::Vertex(it.Current()))).Dot(along);
      from = std::min(from, t), to = std::max(to, t);
    }
    if (!(to - from > Precision::Confusion())) return Fail(err::NotDone, "The fillet's strip has no length.");
    const double reach = radius / std::tan(angle / 2);
    const gp_Vec bisector = (acrossSolid + upSheet).Normalized();
    const gp_Pnt base = foot.Location();
    // The strip ends within its tolerance of where a line of the fill along
    // the foot leaves a straight edge of a face: the fill ends exactly there.
    const std::pair<TopoDS_Face, gp_Vec> lines[] = {
        {onSolid, gp_Vec()}, {onSolid, acrossSolid * reach}, {onSheet, gp_Vec()}, {onSheet, upSheet * reach}};
    for (double* end : {&from, &to}) {
      double nearest = *end, best = kFinSnap;
      for (const auto& [face, offset] : lines)
        for (TopExp_Explorer it(face, TopAbs_EDGE); it.More(); it.Next()) {
          double t = 0;
          if (LineMeetsEdge(base.Translated(offset), along, TopoDS::Edge(it.Current()), t) &&
              std::fabs(t - *end) < best)
            best = std::fabs(t - *end), nearest = t;
        }
      *end = nearest;
    }
    const gp_Pnt corner = base.Translated(along * from);
    const gp_Pnt onFace = corner.Translated(acrossSolid * reach), up = corner.Translated(upSheet * reach);
    const gp_Pnt middle = corner.Translated(bisector * (radius / std::sin(angle / 2) - radius));
    // The fill stands on the solid's face and leans on the sheet all along.
    const gp_Vec run = along * (to - from);
    for (const double s : {0.0, 0.5, 1.0}) {
      const gp_Vec at = run * s;
      if (!InFace(onSolid, solidPlane, corner.Translated(at)) || !InFace(onSolid, solidPlane, onFace.Translated(at)) ||
          !InFace(onSheet, sheetPlane, corner.Translated(at)) || !InFace(onSheet, sheetPlane, up.Translated(at)))
        return Fail(err::NotDone, "The sheet does not stand on the solid's face along the fillet.");
    }
    TopoDS_Shape fill, cut;
    if (Outcome made = Prism({corner, onFace, up}, &middle, run, fill); !made.ok()) return made;
    // The sheet is cut back from the foot to the contact by a block across
    // it, reaching into the solid below the foot.
    const gp_Vec thick = sheetSide.Normalized() * reach;
    const gp_Pnt below = corner.Translated(-upSheet * reach);
    if (Outcome made = Prism({below.Translated(-thick), up.Translated(-thick), up.Translated(thick),
                              below.Translated(thick)},
                             nullptr, run, cut);
        !made.ok())
      return made;
    region = MakeBody(fill);
    apart = MakeBody(cut);
    return {};
  });
  if (!outcome.ok()) return outcome;
  if (!sewnSolid.IsNull()) {
    grown = CarriedBySurface(Data(*solidFace.owner), sewnSolid);
    fin = CarriedBySurface(Data(*sheetFace.owner), sewnFin);
    if (!(outcome = Combine(*fin, *grown)).ok()) return outcome;
    out = std::move(grown);
    return {};
  }
  if (!(outcome = Copy(*solidFace.owner, grown)).ok() || !(outcome = Copy(*sheetFace.owner, fin)).ok()) return outcome;
  if (!(outcome = Unite(*region, *grown)).ok()) return outcome;
  FaceTypeCounts before, after;
  SimplifyBody(*grown, ResAbs(), before, after);
  BodyPtr solidAgain;
  if (!(outcome = Copy(*grown, solidAgain)).ok()) return outcome;
  if (!(outcome = Subtract(*solidAgain, *fin)).ok() || !(outcome = Subtract(*apart, *fin)).ok()) return outcome;
  if (!(outcome = Combine(*fin, *grown)).ok()) return outcome;
  outcome = Guard([&]() {
    if (BRepCheck_Analyzer(Data(*grown).shape).IsValid()) return Outcome{};
    return Fail(err::AlgorithmError, "The filleted body does not pass the check.");
  });
  if (!outcome.ok()) return outcome;
  out = std::move(grown);
  return {};
}

}  // namespace kern
