#include "kernel/BlendSheet.h"

#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRep_Builder.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GeomAPI_IntSS.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_Curve.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Surface.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>

#include <cmath>
#include <optional>
#include <vector>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

constexpr int kSamples = 200;
constexpr int kSections = 9;
constexpr int kBisections = 40;

double Tolerance() { return std::max(ResAbs(), 1e-7) * 10; }

struct Side {
  TopoDS_Face face;
  Handle(Geom_Surface) surface;
};

// The contact of the ball centred at c with the face: the foot on the face's
// surface at the radius, inside the face.
std::optional<gp_Pnt> Contact(const Side& side, const gp_Pnt& c, double radius) {
  GeomAPI_ProjectPointOnSurf projection(c, side.surface);
  if (!projection.IsDone() || projection.NbPoints() == 0) return std::nullopt;
  if (std::fabs(projection.LowerDistance() - radius) > 1e-4 * std::max(radius, 1.0)) return std::nullopt;
  double u = 0, v = 0;
  projection.LowerDistanceParameters(u, v);
  BRepClass_FaceClassifier classifier(side.face, gp_Pnt2d(u, v), Tolerance());
  if (classifier.State() != TopAbs_IN && classifier.State() != TopAbs_ON) return std::nullopt;
  return projection.NearestPoint();
}

// The offset of the face's surface towards where the ball rolls: the side
// of the help point, else the face's normal side.
Handle(Geom_Surface) OffsetTowards(const Side& side, double radius, const Pt* help) {
  double sign = side.face.Orientation() == TopAbs_REVERSED ? -1 : 1;
  if (help) {
    const gp_Pnt h(help->x, help->y, help->z);
    GeomAPI_ProjectPointOnSurf projection(h, side.surface);
    if (projection.IsDone() && projection.NbPoints() > 0) {
      double u = 0, v = 0;
      projection.LowerDistanceParameters(u, v);
      GeomLProp_SLProps props(side.surface, u, v, 1, Precision::Confusion());
      if (props.IsNormalDefined()) {
        const gp_Vec towards(projection.NearestPoint(), h);
        sign = towards.Dot(gp_Vec(props.Normal())) < 0 ? -1 : 1;
      }
    }
  }
  return new Geom_OffsetSurface(side.surface, sign * radius);
}

struct Valid {
  bool ok = false;
  gp_Pnt centre, first, second;
};

Valid At(const Handle(Geom_Curve)& spine, double t, const Side& a, const Side& b, double radius) {
  Valid valid;
  valid.centre = spine->Value(t);
  const std::optional<gp_Pnt> p = Contact(a, valid.centre, radius);
  const std::optional<gp_Pnt> q = p ? Contact(b, valid.centre, radius) : std::nullopt;
  if (!p || !q) return valid;
  valid.first = *p;
  valid.second = *q;
  valid.ok = true;
  return valid;
}

// The last parameter between a valid one and an invalid one that is valid.
double Edge(const Handle(Geom_Curve)& spine, double valid, double invalid, const Side& a, const Side& b,
            double radius) {
  for (int i = 0; i < kBisections; ++i) {
    const double mid = (valid + invalid) / 2;
    (At(spine, mid, a, b, radius).ok ? valid : invalid) = mid;
  }
  return valid;
}

// The spine's parameter range to search: its own when bounded, else a
// stretch around the faces' box.
bool SearchRange(const Handle(Geom_Curve)& spine, const Bnd_Box& box, double& low, double& high) {
  low = spine->FirstParameter();
  high = spine->LastParameter();
  if (!Precision::IsInfinite(low) && !Precision::IsInfinite(high)) return true;
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  const gp_Pnt centre((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2);
  const double reach = gp_Pnt(x0, y0, z0).Distance(gp_Pnt(x1, y1, z1));
  GeomAPI_ProjectPointOnCurve projection(centre, spine);
  if (projection.NbPoints() == 0) return false;
  const double middle = projection.LowerDistanceParameter();
  low = std::max(low, middle - reach);
  high = std::min(high, middle + reach);
  return high > low;
}

// The arc of the ball's circle from one contact to the other, the short way.
TopoDS_Wire Section(const Valid& at, double radius) {
  gp_Vec bisector = gp_Vec(at.centre, at.first) + gp_Vec(at.centre, at.second);
  if (bisector.Magnitude() < 1e-9 * radius) return {};
  bisector.Normalize();
  const gp_Pnt middle = at.centre.Translated(bisector * radius);
  GC_MakeArcOfCircle arc(at.first, middle, at.second);
  if (!arc.IsDone()) return {};
  BRepBuilderAPI_MakeEdge edge(arc.Value());
  if (!edge.IsDone()) return {};
  return BRepBuilderAPI_MakeWire(edge.Edge()).Wire();
}

// The faces of the strip between the two sides, and the ball's contacts
// at its middle.
Outcome MakeStrip(const Side& one, const Side& two, double radius, const Pt* help, TopoDS_Shape& strip,
                  Valid& middle) {
  GeomAPI_IntSS spines(OffsetTowards(one, radius, help), OffsetTowards(two, radius, help), Tolerance());
  if (!spines.IsDone() || spines.NbLines() == 0)
    return Fail(err::AlgorithmError, "No ball of this radius touches both faces.");
  Bnd_Box box;
  BRepBndLib::Add(one.face, box);
  BRepBndLib::Add(two.face, box);
  // The longest stretch of a spine along which the ball touches both
  // faces inside their boundaries.
  Handle(Geom_Curve) best;
  double bestLow = 0, bestHigh = 0;
  for (int n = 1; n <= spines.NbLines(); ++n) {
    const Handle(Geom_Curve) spine = spines.Line(n);
    double low = 0, high = 0;
    if (spine.IsNull() || !SearchRange(spine, box, low, high)) continue;
    const double step = (high - low) / kSamples;
    int runStart = -1;
    for (int i = 0; i <= kSamples + 1; ++i) {
      const bool ok = i <= kSamples && At(spine, low + i * step, one, two, radius).ok;
      if (ok && runStart < 0) runStart = i;
      if (ok || runStart < 0) continue;
      double from = low + runStart * step, to = low + (i - 1) * step;
      if (runStart > 0) from = Edge(spine, from, from - step, one, two, radius);
      if (i <= kSamples) to = Edge(spine, to, to + step, one, two, radius);
      if (best.IsNull() || to - from > bestHigh - bestLow) {
        best = spine;
        bestLow = from;
        bestHigh = to;
      }
      runStart = -1;
    }
  }
  if (best.IsNull() || bestHigh - bestLow < Tolerance())
    return Fail(err::AlgorithmError, "No ball of this radius touches both faces.");
  BRepOffsetAPI_ThruSections loft(Standard_False, Standard_False);
  for (int i = 0; i < kSections; ++i) {
    const Valid at = At(best, bestLow + (bestHigh - bestLow) * i / (kSections - 1), one, two, radius);
    const TopoDS_Wire section = at.ok ? Section(at, radius) : TopoDS_Wire();
    if (section.IsNull()) return Fail(err::AlgorithmError, "The faces leave no room for a round between them.");
    loft.AddWire(section);
    if (i == kSections / 2) middle = at;
  }
  loft.Build();
  if (!loft.IsDone() || loft.Shape().IsNull()) return Fail(err::AlgorithmError, "The blend could not be made.");
  strip = loft.Shape();
  return {};
}

// The point of the face at the middle of its parameter box.
gp_Pnt FaceMiddle(const TopoDS_Face& face) {
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  return BRep_Tool::Surface(face)->Value((u0 + u1) / 2, (v0 + v1) / 2);
}

// The pieces of the face cut along the strip's edges that lie away from the
// corner: behind the contact, seen from the other contact.
std::vector<TopoDS_Face> CutBack(const TopoDS_Face& face, const TopoDS_Shape& strip, const gp_Pnt& contact,
                                 const gp_Pnt& other) {
  BRepAlgoAPI_Splitter splitter;
  TopTools_ListOfShape arguments, tools;
  arguments.Append(face);
  for (TopExp_Explorer it(strip, TopAbs_EDGE); it.More(); it.Next()) tools.Append(it.Current());
  splitter.SetArguments(arguments);
  splitter.SetTools(tools);
  splitter.SetFuzzyValue(Tolerance());
  splitter.Build();
  std::vector<TopoDS_Face> kept;
  if (!splitter.IsDone() || splitter.HasErrors()) return kept;
  const gp_Vec across(contact, other);
  for (TopExp_Explorer it(splitter.Shape(), TopAbs_FACE); it.More(); it.Next()) {
    const TopoDS_Face piece = TopoDS::Face(it.Current());
    if (gp_Vec(contact, FaceMiddle(piece)).Dot(across) < 0) kept.push_back(piece);
  }
  return kept;
}

// Requires the two faces of a blend and a usable radius and help point.
Outcome CheckBlendInput(const Ref& first, const Ref& second, double radius, const Pt* help) {
  if (first.IsNull() || second.IsNull() || first.kind != RefKind::Face || second.kind != RefKind::Face)
    return Fail(err::BadArgument, "A blend needs two faces.");
  if (!std::isfinite(radius) || radius <= 0) return Fail(err::BadArgument, "The blend radius must be above 0.");
  if (help && !(std::isfinite(help->x) && std::isfinite(help->y) && std::isfinite(help->z)))
    return Fail(err::BadArgument, "The help point is not a number.");
  if (Resolve(first).IsNull() || Resolve(second).IsNull()) return Fail(err::StaleReference);
  return {};
}

}  // namespace

Outcome BlendSheet(const Ref& first, const Ref& second, double radius, const Pt* help, BodyPtr& out) {
  if (Outcome checked = CheckBlendInput(first, second, radius, help); !checked.ok()) return checked;
  const TopoDS_Shape a = Resolve(first), b = Resolve(second);
  return Guard([&]() -> Outcome {
    const Side one{TopoDS::Face(a), BRep_Tool::Surface(TopoDS::Face(a))};
    const Side two{TopoDS::Face(b), BRep_Tool::Surface(TopoDS::Face(b))};
    TopoDS_Shape strip;
    Valid middle;
    if (Outcome made = MakeStrip(one, two, radius, help, strip, middle); !made.ok()) return made;
    BRep_Builder builder;
    TopoDS_Shell shell;
    builder.MakeShell(shell);
    for (TopExp_Explorer it(strip, TopAbs_FACE); it.More(); it.Next()) builder.Add(shell, it.Current());
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    builder.Add(compound, shell);
    out = MakeBody(compound);
    return {};
  });
}

Outcome BlendWithFaces(const Ref& first, const Ref& second, double radius, const Pt* help, BodyPtr& out) {
  if (Outcome checked = CheckBlendInput(first, second, radius, help); !checked.ok()) return checked;
  const TopoDS_Shape a = Resolve(first), b = Resolve(second);
  return Guard([&]() -> Outcome {
    const Side one{TopoDS::Face(a), BRep_Tool::Surface(TopoDS::Face(a))};
    const Side two{TopoDS::Face(b), BRep_Tool::Surface(TopoDS::Face(b))};
    TopoDS_Shape strip;
    Valid middle;
    if (Outcome made = MakeStrip(one, two, radius, help, strip, middle); !made.ok()) return made;
    BRepBuilderAPI_Sewing sewing(Tolerance() * 10);
    sewing.Add(strip);
    for (const TopoDS_Face& piece : CutBack(one.face, strip, middle.first, middle.second)) sewing.Add(piece);
    for (const TopoDS_Face& piece : CutBack(two.face, strip, middle.second, middle.first)) sewing.Add(piece);
    sewing.Perform();
    const TopoDS_Shape sewn = sewing.SewedShape();
    if (sewn.IsNull()) return Fail(err::AlgorithmError, "The faces could not be joined to the blend.");
    BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    for (TopExp_Explorer it(sewn, TopAbs_SHELL); it.More(); it.Next()) builder.Add(compound, it.Current());
    for (TopExp_Explorer it(sewn, TopAbs_FACE, TopAbs_SHELL); it.More(); it.Next()) {
      TopoDS_Shell shell;
      builder.MakeShell(shell);
      builder.Add(shell, it.Current());
      builder.Add(compound, shell);
    }
    out = MakeBody(compound);
    return {};
  });
}

}  // namespace kern
