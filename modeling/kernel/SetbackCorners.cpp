#include "kernel/SetbackCorners.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <Geom_BezierCurve.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <ShapeFix_Face.hxx>
#include <ShapeFix_Shell.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_DataMapOfShapeShape.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>

#include <algorithm>
#include <cmath>
#include <optional>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/Guard.h"
#include "kernel/src/SelfInterference.h"
#include "kernel/src/SetbackLoop.h"
#include "kernel/src/SetbackPatch.h"

namespace kern {

using namespace detail;

namespace {

// Places along each edge where the patch must meet a neighbour
// tangentially at which that is checked: enough to see into the sectors'
// shortest spans, at their ends.
constexpr int kTangencySamples = 256;

// Edges whose tangents differ less continue each other.
constexpr double kSetbackSmooth = 1e-2;

// Points a spoke is smoothed through (see Corner::Around).
constexpr int kSpokeSamples = 64;

const char* const kUnfilled = "The set-back corner's patch could not be filled.";
const char* const kNotOff = "The set-back corner could not be cut off from the rest of the body.";
const char* const kNotTangent = "The set-back corner's patch could not be made tangent to its neighbours.";
const char* const kAdds = "The set-back corner's patch would add material outside the blends.";

// Samples each way across a sector at which it must lie inside the blended
// body, and how far outside it (a fraction of the setback) a sample may
// lie: a plate is flatter than a tight round it leaves, by about a
// thousandth of the setback where the plate is held to the rounds'
// middles.
constexpr int kInsideSamples = 16;
constexpr double kInside = 2e-3;
// The farthest sample is followed between samples down to a sixteenth of
// their spacing, in at most this many moves.
constexpr double kInsideRefined = 1.0 / 16;
constexpr int kInsideMoves = 24;

// How a rounded corner's plate is held to its blends besides along the
// loop: a plate held only there leaves a tight round flatter than it, and
// stands outside it. By default, to each round's middle at a fraction of
// the setback from the corner (where the round runs whole there); else, or
// first where a blend's section is no circle (an elliptical blend, whose
// tight end a plate held so still leaves), across each blend's section
// half way back along the run it makes whole before the corner. Held so,
// a plate where the blends run whole only a little way rises over their
// own corner.
enum class Held { Middle, Across };
constexpr double kHeldAt = 0.65;
constexpr double kHeldBack = 0.5;
const std::vector<double> kMiddle{0.5}, kAcross{0.2, 0.5, 0.8};

// The unit normal of the face (its sense applied) at the point of its edge
// at the fraction of the edge's range, through the edge's curve on it.
std::optional<gp_Dir> NormalAlong(const TopoDS_Face& face, const TopoDS_Edge& edge, double fraction) {
  double first = 0, last = 0;
  const Handle(Geom2d_Curve) onFace = BRep_Tool::CurveOnSurface(edge, face, first, last);
  if (onFace.IsNull()) return std::nullopt;
  const gp_Pnt2d uv = onFace->Value(first + (last - first) * fraction);
  BRepAdaptor_Surface surface(face, Standard_False);
  BRepLProp_SLProps props(surface, uv.X(), uv.Y(), 1, 1e-12);
  if (!props.IsNormalDefined()) return std::nullopt;
  gp_Dir n = props.Normal();
  if (face.Orientation() == TopAbs_REVERSED) n.Reverse();
  return n;
}

// Whether the section is an arc of a circle: one, or a curve through points
// on the circle through its ends and middle (an elliptical blend of equal
// distances, its section fitted).
bool Circular(const TopoDS_Edge& section) {
  BRepAdaptor_Curve curve(section);
  if (curve.GetType() == GeomAbs_Circle) return true;
  const double a = curve.FirstParameter(), b = curve.LastParameter();
  const gp_Pnt p = curve.Value(a), q = curve.Value((a + b) / 2), r = curve.Value(b);
  // The circle's centre in the points' plane: where the perpendicular
  // bisectors of pq and qr meet.
  const gp_Vec u(q, p), v(q, r), n = u.Crossed(v);
  if (n.SquareMagnitude() < 1e-24) return false;
  const gp_Vec toCentre = (n.Crossed(u) * v.SquareMagnitude() + v.Crossed(n) * u.SquareMagnitude()) /
                          (2 * n.SquareMagnitude());
  const gp_Pnt centre = q.Translated(toCentre);
  const double radius = toCentre.Magnitude(), tolerance = 1e-7 * std::max(1.0, radius);
  constexpr int kProbes = 16;
  for (int k = 1; k < kProbes; ++k) {
    const gp_Pnt at = curve.Value(a + (b - a) * k / kProbes);
    if (std::fabs(at.Distance(centre) - radius) > tolerance ||
        std::fabs(gp_Vec(centre, at).Dot(n.Normalized())) > tolerance)
      return false;
  }
  return true;
}

class Corner : public SetbackLoop {
 public:
  using SetbackLoop::SetbackLoop;

  // The blended shape with this corner set back, its ids carried.
  Outcome Apply(BodyData& blended);

 private:
  Outcome Patches(const std::vector<LoopSide>& sides, int spans, std::vector<std::vector<TopoDS_Edge>>& wires,
                  std::vector<Handle(Geom_BSplineSurface)>& sectors, std::vector<TopoDS_Edge>& smooth,
                  double& tolerance);
  Outcome Around(const std::vector<LoopSide>& sides, const Handle(GeomPlate_Surface)& plate, double g0Error, int spans,
                 std::vector<std::vector<TopoDS_Edge>>& wires, std::vector<Handle(Geom_BSplineSurface)>& sectors,
                 std::vector<TopoDS_Edge>& smooth, bool middleOfBoundary = false, bool smoothSpokes = false);
  Outcome Creased(const std::vector<LoopSide>& sides, int spans, std::vector<std::vector<TopoDS_Edge>>& wires,
                  std::vector<Handle(Geom_BSplineSurface)>& sectors, std::vector<TopoDS_Edge>& smooth,
                  double& g0Error);
  Outcome Close(const std::vector<LoopSide>& sides, const BodyData& split, const TopTools_MapOfShape& inside,
                const std::vector<TopoDS_Edge>& tangentEdges, int spans, TopoDS_Solid& solid);
  // Whether the point lies in the blended body or on it within the
  // tolerance.
  bool Within(const gp_Pnt& p, double tolerance);
  // How far the point lies outside the blended body (0 inside).
  double Outside(const gp_Pnt& p);
  // How far the sector reaches outside the blended body at most.
  double FarthestOutside(const Geom_BSplineSurface& sector);

  // The blended body before this corner, and its volume: a corner set back
  // only takes material off it.
  TopoDS_Shape before_;
  double beforeVolume_ = 0;
  std::optional<BRepClass3d_SolidClassifier> classifier_;
  TopoDS_Shape near_;  // its faces near the corner
  // The sectors' spans to try, fewest first: a bevelled corner's patch
  // turns fast from the bevels' planes where it creases against the faces,
  // and one beside a blend that bends unevenly (an elliptical one) follows
  // its tight end; both take more.
  std::vector<int> Spans() const {
    return rounded_ && circular_ ? std::vector<int>{24, 32, 40} : std::vector<int>{32, 40};
  }
  bool circular_ = true;  // every blend's section a circle
  // The points besides the loop a rounded corner's plate for blend k is
  // held at.
  std::vector<std::pair<gp_Pnt, TopoDS_Face>> HeldPoints(size_t k) const;
  // The plate of the index, made once for each way of holding it (the
  // sectors' spans do not change it).
  Handle(GeomPlate_Surface) Plate(size_t index, const std::vector<std::pair<TopoDS_Edge, TopoDS_Face>>& tangent,
                                  const std::vector<TopoDS_Edge>& touching, const std::vector<TopoDS_Edge>& free,
                                  const std::vector<std::pair<gp_Pnt, TopoDS_Face>>& pinned, double& g0Error);

  Held held_ = Held::Middle;
  std::vector<std::pair<Handle(GeomPlate_Surface), double>> plates_;
};

std::vector<std::pair<gp_Pnt, TopoDS_Face>> Corner::HeldPoints(size_t k) const {
  if (held_ == Held::Middle) return BlendPoints(before_, k, kHeldAt * setback_, kMiddle);
  return BlendPoints(before_, k, setback_ - kHeldBack * edges_[k].free, kAcross);
}

Handle(GeomPlate_Surface) Corner::Plate(size_t index, const std::vector<std::pair<TopoDS_Edge, TopoDS_Face>>& tangent,
                                        const std::vector<TopoDS_Edge>& touching, const std::vector<TopoDS_Edge>& free,
                                        const std::vector<std::pair<gp_Pnt, TopoDS_Face>>& pinned, double& g0Error) {
  if (index < plates_.size()) {
    g0Error = plates_[index].second;
    return plates_[index].first;
  }
  const Handle(GeomPlate_Surface) plate = PlateThrough(tangent, touching, free, pinned, g0Error);
  if (!plate.IsNull() && index == plates_.size()) plates_.emplace_back(plate, g0Error);
  return plate;
}

// The patch's sectors and the edges of each: with every edge blended, one
// sector per blend over a plate of the whole loop, between spokes from the
// loop's corners (where the cuts start) to its middle, which the sectors
// meet across tangentially; with an edge left sharp, two sectors, one per
// blend, each over a plate of its own, meeting at a crease that runs on
// from the sharp edge to the conic across the blends' shared face.
Outcome Corner::Patches(const std::vector<LoopSide>& sides, int spans, std::vector<std::vector<TopoDS_Edge>>& wires,
                        std::vector<Handle(Geom_BSplineSurface)>& sectors, std::vector<TopoDS_Edge>& smooth,
                        double& tolerance) {
  const auto constraints = [&](const std::vector<const LoopSide*>& of, std::vector<std::pair<TopoDS_Edge, TopoDS_Face>>& tangent,
                               std::vector<TopoDS_Edge>& touching) {
    for (const LoopSide* side : of)
      for (const TopoDS_Edge& piece : side->pieces) {
        if (side->tangent) tangent.emplace_back(piece, side->outside);
        else touching.push_back(piece);
      }
  };
  const auto tangentTo = [](const LoopSide& side) { return side.tangent ? side.outside : TopoDS_Face(); };
  const auto forward = [](const LoopSide& side) { return side.PointsAlong(); };
  const auto backward = [](const LoopSide& side) { return side.PointsAlong(true); };
  double g0Error = 0;
  if (!regions_.empty()) {
    if (Outcome made = Creased(sides, spans, wires, sectors, smooth, g0Error); !made.ok()) return made;
  } else if (sharpEdge_ < 0) {
    std::vector<std::pair<TopoDS_Edge, TopoDS_Face>> tangent;
    std::vector<TopoDS_Edge> touching;
    std::vector<const LoopSide*> all;
    for (const LoopSide& side : sides) all.push_back(&side);
    constraints(all, tangent, touching);
    std::vector<std::pair<gp_Pnt, TopoDS_Face>> pinned;
    if (rounded_ && plates_.empty())
      for (size_t k = 0; k < edges_.size(); ++k)
        for (const auto& point : HeldPoints(k)) pinned.push_back(point);
    const Handle(GeomPlate_Surface) plate = Plate(0, tangent, touching, {}, pinned, g0Error);
    if (plate.IsNull()) return Fail(err::NotDone, kUnfilled);
    if (Outcome around = Around(sides, plate, g0Error, spans, wires, sectors, smooth); !around.ok()) return around;
  } else {
    // Sides: cut 0, conic 0 to the crease, conic 0 on from it, cut 1, conic
    // to the sharp edge's cut, conic from it back to cut 0.
    if (sides.size() != 6) return Fail(err::NotDone, kUnfilled);
    // Rounded, the crease leaves the sharp edge's cut running on along the
    // edge towards the corner and meets the conic across the shared face
    // within that face's plane, across the conic; bevelled (the sectors only
    // touch the faces) it runs straight, inside the convex bevelled corner.
    const gp_Vec along = -gp_Vec(edges_[sharpEdge_].across);
    const TopoDS_Face& shared = edges_[0].faces[1];
    BRepAdaptor_Curve conicAt(sides[1].tool);
    gp_Pnt p;
    gp_Vec tangent;
    conicAt.D1(conicAt.LastParameter(), p, tangent);
    const gp_Vec normal = SurfaceNormalNear(shared, creaseEnd_);
    gp_Vec into = normal.Crossed(tangent);
    if (into.Dot(gp_Vec(creaseEnd_, crease_)) < 0) into.Reverse();
    TColgp_Array1OfPnt poles(1, 4);
    poles(1) = crease_;
    poles(4) = creaseEnd_;
    if (rounded_) {
      // Its control points lie in the blended body (along the sharp edge
      // short of where the rounds cross it, on the shared face short of
      // their contacts), so that the crease, inside their hull, stays in the
      // body where it is convex.
      const double reach = crease_.Distance(creaseEnd_) / 3;
      double reachStart = reach, reachEnd = reach;
      for (int k = 0; k < 12 && !Within(crease_.Translated(along.Normalized() * reachStart), 1e-7); ++k)
        reachStart /= 2;
      for (int k = 0; k < 12 && !Within(creaseEnd_.Translated(into.Normalized() * reachEnd), 1e-7); ++k)
        reachEnd /= 2;
      poles(2) = crease_.Translated(along.Normalized() * reachStart);
      poles(3) = creaseEnd_.Translated(into.Normalized() * reachEnd);
    } else {
      poles(2) = gp_Pnt((2 * crease_.XYZ() + creaseEnd_.XYZ()) / 3);
      poles(3) = gp_Pnt((crease_.XYZ() + 2 * creaseEnd_.XYZ()) / 3);
    }
    const Handle(Geom_BezierCurve) bezier = new Geom_BezierCurve(poles);
    BRepBuilderAPI_MakeEdge creaseMade(bezier, LoopVertex(sides, crease_), LoopVertex(sides, creaseEnd_));
    if (!creaseMade.IsDone()) return Fail(err::NotDone, kUnfilled);
    const TopoDS_Edge crease = creaseMade.Edge();
    const auto creaseAt = [bezier](double f) { return bezier->Value(f); };
    const auto creaseBack = [bezier](double f) { return bezier->Value(1 - f); };
    // Sector 0: cut 0, the conic to the crease, the crease (from the sharp
    // edge), the conic from the sharp edge back to cut 0 (reversed).
    // Sector 1: cut 1, the conic to the sharp edge, the crease (from the
    // conic), the conic on from the crease (reversed).
    struct Plan {
      const LoopSide* bottom;
      const LoopSide* right;
      bool creaseForward;
      const LoopSide* left;  // run backwards
    };
    const Plan plans[2] = {{&sides[0], &sides[1], true, &sides[5]}, {&sides[3], &sides[4], false, &sides[2]}};
    for (const Plan& plan : plans) {
      std::vector<std::pair<TopoDS_Edge, TopoDS_Face>> tangent;
      std::vector<TopoDS_Edge> touching;
      constraints({plan.bottom, plan.right, plan.left}, tangent, touching);
      double error = 0;
      // Rounded, where the crease meets the conic both sectors take the
      // shared face's plane (a bevelled sector held there rose over the
      // bevels), and each is held to its round's middle.
      const size_t index = &plan == &plans[0] ? 0 : 1;
      std::vector<std::pair<gp_Pnt, TopoDS_Face>> pinned;
      if (rounded_ && plates_.size() <= index) {
        pinned.emplace_back(creaseEnd_, shared);
        for (const auto& point : HeldPoints(index)) pinned.push_back(point);
      }
      const Handle(GeomPlate_Surface) plate = Plate(index, tangent, touching, {crease}, pinned, error);
      if (plate.IsNull()) return Fail(err::NotDone, kUnfilled);
      g0Error = std::max(g0Error, error);
      const SectorSide data[4] = {
          {forward(*plan.bottom), tangentTo(*plan.bottom)},
          {forward(*plan.right), tangentTo(*plan.right)},
          {plan.creaseForward ? std::function<gp_Pnt(double)>(creaseAt) : std::function<gp_Pnt(double)>(creaseBack), {}},
          {backward(*plan.left), tangentTo(*plan.left)}};
      const Handle(Geom_BSplineSurface) sector = SectorOnPlate(plate, data, std::max(1e-5, 10 * error), spans);
      if (sector.IsNull()) return Fail(err::NotDone, kUnfilled);
      sectors.push_back(sector);
      std::vector<TopoDS_Edge> wire(plan.bottom->pieces);
      wire.insert(wire.end(), plan.right->pieces.begin(), plan.right->pieces.end());
      wire.push_back(crease);
      wire.insert(wire.end(), plan.left->pieces.begin(), plan.left->pieces.end());
      wires.push_back(wire);
    }
  }
  tolerance = std::max({g0Error, kPatchTolerance, Precision::Confusion()});
  return {};
}

// Sectors over the plate of two sides of the loop each, between spokes
// from the loop's corners (where every other side starts) to its middle,
// which the sectors meet across tangentially (the spokes smoothed where
// asked).
Outcome Corner::Around(const std::vector<LoopSide>& sides, const Handle(GeomPlate_Surface)& plate, double g0Error,
                       int spans, std::vector<std::vector<TopoDS_Edge>>& wires,
                       std::vector<Handle(Geom_BSplineSurface)>& sectors, std::vector<TopoDS_Edge>& smooth,
                       bool middleOfBoundary, bool smoothSpokes) {
  const auto tangentTo = [](const LoopSide& side) { return side.tangent ? side.outside : TopoDS_Face(); };
  const auto forward = [](const LoopSide& side) { return side.PointsAlong(); };
  const size_t n = sides.size() / 2, first = sectors.size();
  const double near = std::max(1e-5, 10 * g0Error);
  // The middle: the plate's point at the mean of the loop's corners in its
  // parameters; spoke k runs straight there (in them) from where cut k
  // starts.
  gp_XY centre(0, 0);
  std::vector<gp_XY> corners;
  for (size_t k = 0; k < n; ++k) {
    GeomAPI_ProjectPointOnSurf foot(sides[2 * k].from, plate);
    if (!foot.IsDone() || foot.NbPoints() == 0 || foot.LowerDistance() > near) return Fail(err::NotDone, kUnfilled);
    double u = 0, v = 0;
    foot.LowerDistanceParameters(u, v);
    corners.emplace_back(u, v);
    centre += corners.back();
  }
  centre /= static_cast<double>(n);
  if (middleOfBoundary) {
    // A region cut off by a chord: its corners may lie along one side of
    // it, so the middle is that of its boundary, samples weighted by length.
    constexpr int kSamples = 16;
    gp_XY sum(0, 0);
    double weight = 0;
    for (const LoopSide& side : sides) {
      const double length = GCPnts_AbscissaPoint::Length(BRepAdaptor_Curve(side.tool));
      for (int i = 0; i < kSamples; ++i) {
        GeomAPI_ProjectPointOnSurf foot(side.At((i + 0.5) / kSamples), plate);
        if (!foot.IsDone() || foot.NbPoints() == 0) return Fail(err::NotDone, kUnfilled);
        double u = 0, v = 0;
        foot.LowerDistanceParameters(u, v);
        sum += gp_XY(u, v) * (length / kSamples);
        weight += length / kSamples;
      }
    }
    if (!(weight > 0)) return Fail(err::NotDone, kUnfilled);
    centre = sum / weight;
  }
  const auto onPlate = [&](size_t k, double f) {
    const gp_XY uv = centre + (corners[k] - centre) * f;
    return uv;
  };
  // The plate's derivative along d (in its parameters) at uv.
  const auto plateAlong = [&](const gp_XY& uv, const gp_XY& d) {
    gp_Pnt p;
    gp_Vec dU, dV;
    plate->D1(uv.X(), uv.Y(), p, dU, dV);
    return dU * d.X() + dV * d.Y();
  };
  const auto plateNormal = [&](const gp_XY& uv) {
    gp_Pnt p;
    gp_Vec dU, dV;
    plate->D1(uv.X(), uv.Y(), p, dU, dV);
    const gp_Vec normal = dU.Crossed(dV);
    return normal.Magnitude() > 0 ? normal.Normalized() : normal;
  };
  // Where a spoke meets the loop, both sectors beside it take the tangent
  // plane of the loop's neighbour there only if the spoke leaves the loop
  // in it; the plate, and a spoke on it, leave it a little tilted (1e-5),
  // and a sector whose corner there is sharp turns that tilt into a miss
  // of some 4e-4 radians. So the spoke is bent, over the last fifth of
  // it, to leave the loop in that plane, and the normal the sectors take
  // across it turned to that plane's.
  struct SpokeEnd {
    gp_Vec gap{0, 0, 0};   // from the plate to the loop's corner
    gp_Vec bend{0, 0, 0};  // the spoke's derivative off the plane there
    gp_Vec turn{0, 0, 0};  // the plane's normal less the plate's there
  };
  constexpr double kBent = 0.2;
  std::vector<SpokeEnd> ends(n);
  for (size_t k = 0; k < n; ++k) {
    // The spoke ends on the loop's corner itself, not on the plate near
    // it: the sectors' short end spans would turn any gap there into a
    // kink.
    const gp_XY at = onPlate(k, 1);
    ends[k].gap = gp_Vec(plate->Value(at.X(), at.Y()), sides[2 * k].from);
    const LoopSide& after = sides[2 * k];
    const LoopSide& before = sides[(2 * k + sides.size() - 1) % sides.size()];
    const LoopSide* held = after.tangent ? &after : before.tangent ? &before : nullptr;
    gp_Vec normal(0, 0, 0);
    if (held) {
      normal = SurfaceNormalNear(held->outside, after.from);
    } else if (smoothSpokes) {
      // Between two sides the sectors only touch (chords at the hub): the
      // plane of the sides' directions there, which both sectors' corners
      // take, so that they meet across the spoke there.
      constexpr double kStep = 1e-6;
      const gp_Vec out(after.from, after.At(kStep)), back(after.from, before.At(1 - kStep));
      normal = out.Crossed(back);
      if (normal.Magnitude() < 1e-9 * out.Magnitude() * back.Magnitude()) continue;
      normal.Normalize();
    } else {
      continue;
    }
    const gp_Vec own = plateNormal(onPlate(k, 1));
    if (normal.Magnitude() == 0 || own.Magnitude() == 0) continue;
    if (normal.Dot(own) < 0) normal.Reverse();
    // As the sectors' fit takes it: one-sided, of the second order; or,
    // the spoke smoothed, the plate's own derivative.
    const auto along = [&](double f) { const gp_XY uv = onPlate(k, f); return plate->Value(uv.X(), uv.Y()).XYZ(); };
    const double h = 1e-6;
    const gp_Vec leaving = smoothSpokes ? plateAlong(onPlate(k, 1), corners[k] - centre)
                                        : gp_Vec((along(1) * 3 - along(1 - h) * 4 + along(1 - 2 * h)) / (2 * h));
    // Smoothed, the spoke's whole end tangent (the gap's share too) is
    // brought into the plane.
    ends[k].bend = normal * (smoothSpokes ? (leaving + ends[k].gap * (3 / kBent)).Dot(normal) : leaving.Dot(normal));
    ends[k].turn = normal - own;
  }
  const auto rawSpoke = [&](size_t k) {
    return [&, k](double f) {
      const gp_XY uv = onPlate(k, f);
      const double s = 1 - f, keep = std::max(0.0, 1 - s / kBent);
      return plate->Value(uv.X(), uv.Y())
          .Translated(ends[k].bend * (s * keep * keep) + ends[k].gap * (keep * keep * keep));
    };
  };
  // Smoothed: the cubic spline through the spoke's points, leaving the
  // middle along the plate and the loop as the bent spoke does. A plate
  // whose values are rough on the scale of the sectors' differences (1e-6:
  // seen up to 1e-9 off, on plates of regions meeting at a hub) tilts each
  // sector's corner at the middle its own way, by some 4e-3 radians.
  std::vector<Handle(Geom_BSplineCurve)> smoothed(n);
  if (smoothSpokes)
    for (size_t k = 0; k < n; ++k) {
      const auto raw = rawSpoke(k);
      const Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, kSpokeSamples + 1);
      const Handle(TColStd_HArray1OfReal) at = new TColStd_HArray1OfReal(1, kSpokeSamples + 1);
      for (int i = 0; i <= kSpokeSamples; ++i) {
        const double f = static_cast<double>(i) / kSpokeSamples;
        points->SetValue(i + 1, raw(f));
        at->SetValue(i + 1, f);
      }
      GeomAPI_Interpolate spline(points, at, Standard_False, 1e-12);
      const gp_XY d = corners[k] - centre;
      spline.Load(plateAlong(centre, d), plateAlong(onPlate(k, 1), d) - ends[k].bend + ends[k].gap * (3 / kBent),
                  Standard_False);
      spline.Perform();
      if (!spline.IsDone()) return Fail(err::NotDone, kUnfilled);
      smoothed[k] = spline.Curve();
    }
  const auto spoke = [&](size_t k) -> std::function<gp_Pnt(double)> {
    if (smoothed[k].IsNull()) return rawSpoke(k);
    const Handle(Geom_BSplineCurve) curve = smoothed[k];
    return [curve](double f) { return curve->Value(f); };
  };
  const auto spokeNormal = [&](size_t k) {
    return [&, k](double f) {
      const double keep = std::max(0.0, 1 - (1 - f) / kBent);
      return plateNormal(onPlate(k, f)) + ends[k].turn * (keep * keep * keep);
    };
  };
  for (size_t k = 0; k < n; ++k) {
    const size_t next = (k + 1) % n;
    const auto inward = spoke(k);
    const auto inwardNormal = spokeNormal(k);
    // Sectors meet each other along the spokes.
    const SectorSide data[4] = {
        {forward(sides[2 * k]), tangentTo(sides[2 * k])},
        {forward(sides[2 * k + 1]), tangentTo(sides[2 * k + 1])},
        {spoke(next), {}, true, spokeNormal(next)},
        {[inward](double t) { return inward(1 - t); }, {}, true,
         [inwardNormal](double t) { return inwardNormal(1 - t); }}};
    const Handle(Geom_BSplineSurface) sector = SectorOnPlate(plate, data, near, spans);
    if (sector.IsNull()) return Fail(err::NotDone, kUnfilled);
    sectors.push_back(sector);
  }
  // Spoke k's edge from the sector before it (its side t = 1).
  const TopoDS_Vertex middle = BRepBuilderAPI_MakeVertex(plate->Value(centre.X(), centre.Y())).Vertex();
  std::vector<TopoDS_Edge> spokes(n);
  for (size_t k = 0; k < n; ++k) {
    const Handle(Geom_BSplineSurface)& before = sectors[first + (k + n - 1) % n];
    double a = 0, b = 0, c = 0, d = 0;
    before->Bounds(a, b, c, d);
    BRepBuilderAPI_MakeEdge made(before->VIso(d), middle, LoopVertex(sides, sides[2 * k].from), a, b);
    if (!made.IsDone()) return Fail(err::NotDone, kUnfilled);
    spokes[k] = made.Edge();
  }
  for (size_t k = 0; k < n; ++k) {
    std::vector<TopoDS_Edge> wire(sides[2 * k].pieces);
    wire.insert(wire.end(), sides[2 * k + 1].pieces.begin(), sides[2 * k + 1].pieces.end());
    wire.push_back(spokes[(k + 1) % n]);
    wire.push_back(spokes[k]);
    wires.push_back(wire);
  }
  smooth.insert(smooth.end(), spokes.begin(), spokes.end());
  return {};
}

// Rounded, creased along chords across the corner from edges left sharp
// between blends: each region of the loop between chords on a plate of its
// own, which it only touches along its chords; a chord leaves a sharp
// edge's cut along the edge, towards the corner, and reaches the loop's
// corner in the neighbours' tangent plane there (or the hub square to the
// axis, pointing at its cut), its control points in the blended body (the
// crease, inside their hull, stays in the body where it is convex).
Outcome Corner::Creased(const std::vector<LoopSide>& sides, int spans, std::vector<std::vector<TopoDS_Edge>>& wires,
                        std::vector<Handle(Geom_BSplineSurface)>& sectors, std::vector<TopoDS_Edge>& smooth,
                        double& g0Error) {
  // The hub inside the blended body, brought back towards the cuts' mean
  // where it would lie outside.
  std::optional<gp_Pnt> hub;
  TopoDS_Vertex hubVertex;
  if (std::any_of(chords_.begin(), chords_.end(), [](const Chord& chord) { return chord.toHub; })) {
    double lift = 1;
    for (int k = 0; k < 12 && !Within(hubBase_.Translated(hubLift_ * lift), 1e-7); ++k) lift /= 2;
    if (!Within(hubBase_.Translated(hubLift_ * lift), 1e-7)) return Fail(err::NotDone, kUnfilled);
    hub = hubBase_.Translated(hubLift_ * lift);
    hubVertex = BRepBuilderAPI_MakeVertex(*hub).Vertex();
  }
  std::vector<TopoDS_Edge> chordEdges;
  for (const Chord& chord : chords_) {
    const gp_Pnt ends[2] = {chord.ends[0], chord.toHub ? *hub : chord.ends[1]};
    gp_Vec leaving[2];
    for (int end = 0; end < 2; ++end) {
      if (chord.leaving[end]) {
        leaving[end] = *chord.leaving[end];
        continue;
      }
      // Half way between the loop's sides leaving the corner, in the tangent
      // plane of a side held there (towards the other end, the chord would
      // leave along a contact running towards the vertex).
      const gp_Pnt& at = ends[end];
      gp_Vec normal(0, 0, 0), between(0, 0, 0);
      for (const LoopSide& side : sides) {
        const bool starts = side.from.Distance(at) < 1e-9, finishes = side.to.Distance(at) < 1e-9;
        if (!starts && !finishes) continue;
        const gp_Vec off(at, side.At(starts ? 1e-3 : 1 - 1e-3));
        if (off.Magnitude() > 1e-12) between += off.Normalized();
        if (side.tangent && !side.outside.IsNull() && normal.Magnitude() == 0) normal = SurfaceNormalNear(side.outside, at);
      }
      if (normal.Magnitude() == 0) return Fail(err::NotDone, kUnfilled);
      // In the middle of a side (split there): across it.
      if (between.Magnitude() < 0.5) {
        for (const LoopSide& side : sides)
          if (side.from.Distance(at) < 1e-9) {
            between = normal.Crossed(gp_Vec(at, side.At(1e-3)));
            break;
          }
      }
      if (between.Magnitude() < 1e-12) return Fail(err::NotDone, kUnfilled);
      if (between.Dot(gp_Vec(at, ends[1 - end])) < 0) between.Reverse();
      leaving[end] = between - normal * between.Dot(normal);
      if (leaving[end].Magnitude() < 1e-12) return Fail(err::NotDone, kUnfilled);
    }
    const double reach = ends[0].Distance(ends[1]) / 3;
    TColgp_Array1OfPnt poles(1, 4);
    poles(1) = ends[0];
    poles(4) = ends[1];
    for (int end = 0; end < 2; ++end) {
      double far = reach;
      const gp_Vec d = leaving[end].Normalized();
      for (int k = 0; k < 12 && !Within(ends[end].Translated(d * far), 1e-7); ++k) far /= 2;
      poles(end == 0 ? 2 : 3) = ends[end].Translated(d * far);
    }
    const Handle(Geom_BezierCurve) bezier = new Geom_BezierCurve(poles);
    BRepBuilderAPI_MakeEdge chordMade(bezier, LoopVertex(sides, ends[0]),
                                      chord.toHub ? hubVertex : LoopVertex(sides, ends[1]));
    if (!chordMade.IsDone()) return Fail(err::NotDone, kUnfilled);
    chordEdges.push_back(chordMade.Edge());
  }
  const auto forward = [](const LoopSide& side) { return side.PointsAlong(); };
  const auto backward = [](const LoopSide& side) { return side.PointsAlong(true); };
  const auto tangentTo = [](const LoopSide& side) { return side.tangent ? side.outside : TopoDS_Face(); };
  for (size_t index = 0; index < regions_.size(); ++index) {
    // The region's sides and the chords closing it, which it only touches.
    std::vector<LoopSide> region;
    std::vector<TopoDS_Edge> free;
    std::vector<gp_Pnt> chordEnds;
    for (const RegionPart& part : regions_[index]) {
      if (!part.chord) {
        region.push_back(sides[part.index]);
        continue;
      }
      const Chord& chord = chords_[part.index];
      const gp_Pnt ends[2] = {chord.ends[0], chord.toHub ? *hub : chord.ends[1]};
      const TopoDS_Edge& edge = chordEdges[part.index];
      region.push_back({edge, {edge}, ends[part.reversed ? 1 : 0], ends[part.reversed ? 0 : 1], {}, false});
      free.push_back(edge);
      chordEnds.insert(chordEnds.end(), {ends[0], ends[1]});
    }
    std::vector<std::pair<TopoDS_Edge, TopoDS_Face>> tangent;
    std::vector<TopoDS_Edge> touching;
    for (const LoopSide& side : region) {
      if (side.outside.IsNull()) continue;  // a chord
      for (const TopoDS_Edge& piece : side.pieces) {
        if (side.tangent) tangent.emplace_back(piece, side.outside);
        else touching.push_back(piece);
      }
    }
    // Held to the middles of the rounds whose cuts it holds, and at the
    // chords' ends on the loop to the planes of the sides beside them (held
    // along them alone, the plate leaves such a corner tilted by some 0.2
    // radians).
    std::vector<std::pair<gp_Pnt, TopoDS_Face>> pinned, held;
    if (plates_.size() <= index)
      for (const gp_Pnt& end : chordEnds)
        for (size_t k = 0; k < region.size(); ++k)
          if (region[k].tangent && (region[k].from.Distance(end) < 1e-9 || region[k].to.Distance(end) < 1e-9)) {
            pinned.emplace_back(end, region[k].outside);
            break;
          }
    if (plates_.size() <= index)
      for (size_t k = 0; k < edges_.size(); ++k)
        if (edges_[k].blended && std::any_of(region.begin(), region.end(), [&](const LoopSide& side) {
              return edges_[k].section.IsSame(side.tool);
            }))
          for (const auto& point : HeldPoints(k)) held.push_back(point);
    double error = 0;
    std::vector<std::pair<gp_Pnt, TopoDS_Face>> all(pinned);
    all.insert(all.end(), held.begin(), held.end());
    Handle(GeomPlate_Surface) plate = Plate(index, tangent, touching, free, all, error);
    // Pinned at the chords' ends, where its sides' own constraints end too,
    // a plate is not always found (an eight-sided apex's regions at a hub):
    // then it is made without those pins, and the checks of the whole
    // patch judge it.
    if (plate.IsNull() && !pinned.empty()) plate = Plate(index, tangent, touching, free, held, error);
    if (plate.IsNull()) return Fail(err::NotDone, kUnfilled);
    g0Error = std::max(g0Error, error);
    if (region.size() != 4) {
      // A region whose corners include the hub is laid out round their
      // mean: the middle of its boundary lies near the line from the hub
      // to the far side, where a sector's corner there is nearly straight.
      const bool atHub = hub && std::any_of(region.begin(), region.end(), [&](const LoopSide& side) {
        return side.from.Distance(*hub) < 1e-9;
      });
      if (Outcome around = Around(region, plate, error, spans, wires, sectors, smooth, !atHub, atHub);
          !around.ok())
        return around;
      continue;
    }
    const SectorSide data[4] = {{forward(region[0]), tangentTo(region[0])},
                                {forward(region[1]), tangentTo(region[1])},
                                {backward(region[2]), tangentTo(region[2])},
                                {backward(region[3]), tangentTo(region[3])}};
    const Handle(Geom_BSplineSurface) sector = SectorOnPlate(plate, data, std::max(1e-5, 10 * error), spans);
    if (sector.IsNull()) return Fail(err::NotDone, kUnfilled);
    sectors.push_back(sector);
    std::vector<TopoDS_Edge> wire;
    for (const LoopSide& side : region) wire.insert(wire.end(), side.pieces.begin(), side.pieces.end());
    wires.push_back(wire);
  }
  return {};
}

// The patch of the spans filled in, and the solid of the faces kept and
// the patch, checked whole, for tangency where it must be and near the
// patch against itself.
Outcome Corner::Close(const std::vector<LoopSide>& sides, const BodyData& split, const TopTools_MapOfShape& inside,
                      const std::vector<TopoDS_Edge>& tangentEdges, int spans, TopoDS_Solid& solid) {
  std::vector<std::vector<TopoDS_Edge>> wires;
  std::vector<Handle(Geom_BSplineSurface)> sectors;
  std::vector<TopoDS_Edge> smooth;
  double tolerance = 0;
  if (Outcome made = Patches(sides, spans, wires, sectors, smooth, tolerance); !made.ok()) return made;
  smooth.insert(smooth.end(), tangentEdges.begin(), tangentEdges.end());

  // The sectors' faces on their edges.
  std::vector<TopoDS_Face> patches;
  for (size_t k = 0; k < sectors.size(); ++k) {
    std::vector<TopoDS_Edge> left(wires[k]);
    BRepBuilderAPI_MakeWire wire;
    wire.Add(left.front());
    left.erase(left.begin());
    while (!left.empty()) {
      bool added = false;
      for (auto it = left.begin(); it != left.end() && !added; ++it) {
        wire.Add(*it);
        if (wire.Error() == BRepBuilderAPI_WireDone) left.erase(it), added = true;
      }
      if (!added) return Fail(err::NotDone, "The set-back corner's edges do not close.");
    }
    if (!wire.IsDone() || !BRep_Tool::IsClosed(wire.Wire()))
      return Fail(err::NotDone, "The set-back corner's edges do not close.");
    // The wire bounds the sector one way round or the other.
    TopoDS_Face face;
    for (const TopoDS_Wire& bound : {wire.Wire(), TopoDS::Wire(wire.Wire().Reversed())}) {
      BRepBuilderAPI_MakeFace maker(sectors[k], bound, Standard_True);
      if (!maker.IsDone()) continue;
      ShapeFix_Face fixer(maker.Face());
      fixer.SetPrecision(tolerance);
      fixer.Perform();
      if (BRepCheck_Analyzer(fixer.Face()).IsValid()) {
        face = fixer.Face();
        break;
      }
    }
    if (face.IsNull()) return Fail(err::NotDone, kUnfilled);
    patches.push_back(face);
  }

  // The shell of the faces kept and the patches, turned to agree all round.
  BRep_Builder builder;
  TopoDS_Shell shell;
  builder.MakeShell(shell);
  for (TopExp_Explorer it(split.shape, TopAbs_FACE); it.More(); it.Next())
    if (!inside.Contains(it.Current())) builder.Add(shell, it.Current());
  for (const TopoDS_Face& face : patches) builder.Add(shell, face);
  shell.Closed(BRep_Tool::IsClosed(shell));
  if (!shell.Closed()) return Fail(err::NotDone, "The set-back corner leaves the body open.");
  ShapeFix_Shell orient(shell);
  orient.FixFaceOrientation(shell);
  if (orient.NbShells() != 1) return Fail(err::NotDone, "The set-back corner does not make a sound body.");
  builder.MakeSolid(solid);
  builder.Add(solid, orient.Shell());
  GProp_GProps props;
  BRepGProp::VolumeProperties(solid, props);
  if (props.Mass() < 0) solid.Reverse();
  if (!BRepCheck_Analyzer(solid).IsValid()) return Fail(err::NotDone, "The set-back corner does not make a sound body.");

  // The patch meets its neighbours, and its sectors one another,
  // tangentially where it must.
  TopTools_IndexedDataMapOfShapeListOfShape solidEdgeFaces;
  TopExp::MapShapesAndUniqueAncestors(solid, TopAbs_EDGE, TopAbs_FACE, solidEdgeFaces);
  for (const TopoDS_Edge& edge : smooth) {
    const int index = solidEdgeFaces.FindIndex(edge);
    if (index == 0 || solidEdgeFaces(index).Extent() != 2) return Fail(err::NotDone, kUnfilled);
    const TopoDS_Face a = TopoDS::Face(solidEdgeFaces(index).First()), b = TopoDS::Face(solidEdgeFaces(index).Last());
    for (int k = 0; k <= kTangencySamples; ++k) {
      const double f = static_cast<double>(k) / kTangencySamples;
      const std::optional<gp_Dir> na = NormalAlong(a, edge, f), nb = NormalAlong(b, edge, f);
      if (!na || !nb || na->Angle(*nb) > kPatchTangency)
        return Fail(err::NotDone, kNotTangent);
    }
  }
  // The patch only takes material off the blended body: the body loses
  // volume, and the sectors lie inside it (within kInside of the setback).
  if (std::fabs(props.Mass()) > beforeVolume_) return Fail(err::NotDone, kAdds);
  for (const Handle(Geom_BSplineSurface)& sector : sectors)
    if (FarthestOutside(*sector) > kInside * setback_) return Fail(err::NotDone, kAdds);

  // The patches and the faces near them, which alone they could cross.
  {
    Bnd_Box near;
    for (const TopoDS_Face& face : patches) BRepBndLib::Add(face, near);
    near.Enlarge(setback_ / 10);
    TopoDS_Compound local;
    builder.MakeCompound(local);
    for (TopExp_Explorer it(solid, TopAbs_FACE); it.More(); it.Next()) {
      Bnd_Box box;
      BRepBndLib::Add(it.Current(), box);
      if (!box.IsOut(near)) builder.Add(local, it.Current());
    }
    if (SelfInterferes(local)) return Fail(err::NotDone, "The set-back corner's patch crosses the body.");
  }

  return {};
}

bool Corner::Within(const gp_Pnt& p, double tolerance) {
  if (!classifier_) classifier_.emplace(before_);
  classifier_->Perform(p, tolerance);
  return classifier_->State() != TopAbs_OUT;
}

double Corner::FarthestOutside(const Geom_BSplineSurface& sector) {
  double u1 = 0, u2 = 0, v1 = 0, v2 = 0;
  sector.Bounds(u1, u2, v1, v2);
  const double du = (u2 - u1) / kInsideSamples, dv = (v2 - v1) / kInsideSamples;
  double farthest = 0, u = u1, v = v1;
  for (int i = 0; i <= kInsideSamples; ++i)
    for (int j = 0; j <= kInsideSamples; ++j) {
      const double a = u1 + du * i, b = v1 + dv * j, out = Outside(sector.Value(a, b));
      if (out > farthest) {
        farthest = out;
        u = a;
        v = b;
      }
    }
  if (farthest == 0) return 0;
  // The farthest point lies between samples (on unequal rounds a sample
  // fell 3 % short of it): a compass search from the farthest sample, its
  // step halved from half a sample's spacing while no neighbour lies
  // farther out.
  constexpr int kCompass[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  double step = 0.5;
  for (int moves = 0; step >= kInsideRefined && moves < kInsideMoves; ++moves) {
    double bestU = u, bestV = v;
    for (const auto& way : kCompass) {
      const double a = std::clamp(u + way[0] * step * du, u1, u2), b = std::clamp(v + way[1] * step * dv, v1, v2);
      const double out = Outside(sector.Value(a, b));
      if (out > farthest) {
        farthest = out;
        bestU = a;
        bestV = b;
      }
    }
    if (bestU == u && bestV == v) step /= 2;
    u = bestU;
    v = bestV;
  }
  return farthest;
}

double Corner::Outside(const gp_Pnt& p) {
  if (Within(p, Precision::Confusion())) return 0;
  // Measured to the faces near the corner alone, which the patch replaces.
  if (near_.IsNull()) {
    BRep_Builder builder;
    TopoDS_Compound local;
    builder.MakeCompound(local);
    Bnd_Box around;
    around.Add(corner_);
    around.Enlarge(3 * setback_);
    for (TopExp_Explorer it(before_, TopAbs_FACE); it.More(); it.Next()) {
      Bnd_Box box;
      BRepBndLib::Add(it.Current(), box);
      if (!box.IsOut(around)) builder.Add(local, it.Current());
    }
    near_ = local;
  }
  BRepExtrema_DistShapeShape distance(BRepBuilderAPI_MakeVertex(p).Vertex(), near_);
  return distance.IsDone() ? distance.Value() : 1e100;
}

Outcome Corner::Apply(BodyData& blended) {
  before_ = blended.shape;
  {
    GProp_GProps props;
    BRepGProp::VolumeProperties(before_, props);
    beforeVolume_ = std::fabs(props.Mass());
  }
  if (Outcome measured = Measure(); !measured.ok()) return measured;
  if (Outcome cut = CutBlends(blended.shape); !cut.ok()) return cut;
  std::vector<LoopSide> sides;
  if (Outcome made = LoopCurves(sides); !made.ok()) return made;

  // The loop imprinted on the blended body.
  TopTools_ListOfShape arguments, tools;
  arguments.Append(blended.shape);
  for (const LoopSide& side : sides) tools.Append(side.tool);
  BRepAlgoAPI_Splitter splitter;
  splitter.SetArguments(arguments);
  splitter.SetTools(tools);
  splitter.SetFuzzyValue(1e-7);
  splitter.Build();
  if (!splitter.IsDone() || splitter.HasErrors()) return Fail(err::NotDone, "The set-back corner could not be cut.");
  BodyData split;
  {
    BRepTools_History history(arguments, splitter);
    split.SetShape(splitter.Shape());
    CarryAttributes({&blended}, &history, split);
  }
  TopTools_MapOfShape loop;
  for (LoopSide& side : sides) {
    const TopTools_ListOfShape& images = splitter.Modified(side.tool);
    if (images.IsEmpty()) side.pieces.push_back(side.tool);
    for (const TopoDS_Shape& image : images) side.pieces.push_back(TopoDS::Edge(image));
    for (const TopoDS_Edge& piece : side.pieces) loop.Add(piece);
  }

  // The faces inside the loop, from the one nearest the corner, go.
  TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
  TopExp::MapShapesAndUniqueAncestors(split.shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
  TopoDS_Face start;
  double nearest = 1e100;
  for (TopExp_Explorer it(split.shape, TopAbs_FACE); it.More(); it.Next()) {
    BRepExtrema_DistShapeShape near(BRepBuilderAPI_MakeVertex(corner_).Vertex(), it.Current());
    if (near.IsDone() && near.Value() < nearest) nearest = near.Value(), start = TopoDS::Face(it.Current());
  }
  if (start.IsNull()) return Fail(err::NotDone, "The set-back corner could not be cut.");
  TopTools_MapOfShape inside;
  std::vector<TopoDS_Face> stack{start};
  inside.Add(start);
  while (!stack.empty()) {
    const TopoDS_Face face = stack.back();
    stack.pop_back();
    for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next()) {
      const int index = edgeFaces.FindIndex(ex.Current());
      if (index == 0 || loop.Contains(ex.Current())) continue;
      for (const TopoDS_Shape& other : edgeFaces(index))
        if (!inside.Contains(other)) inside.Add(other), stack.push_back(TopoDS::Face(other));
    }
  }
  // The loop must have closed the corner off: what goes lies near it.
  for (TopTools_MapOfShape::Iterator it(inside); it.More(); it.Next()) {
    Bnd_Box box;
    BRepBndLib::Add(it.Key(), box);
    if (std::sqrt(box.SquareExtent()) > 6 * setback_) return Fail(err::NotDone, kNotOff);
  }
  // Each piece of the loop keeps one face outside: the patch's neighbour
  // there; the patch meets the blends tangentially, and the faces too when
  // rounded.
  std::vector<TopoDS_Edge> tangentEdges;
  for (LoopSide& side : sides) {
    for (const TopoDS_Edge& piece : side.pieces) {
      const int index = edgeFaces.FindIndex(piece);
      if (index == 0) return Fail(err::NotDone, kNotOff);
      TopoDS_Face outside;
      int in = 0;
      for (const TopoDS_Shape& f : edgeFaces(index)) {
        if (inside.Contains(f)) ++in;
        else outside = TopoDS::Face(f);
      }
      if (outside.IsNull() || in != 1) return Fail(err::NotDone, kNotOff);
      if (side.outside.IsNull()) side.outside = outside;
    }
    side.tangent = side.tangent || !OnSharpFace(side.outside);
    if (side.tangent) tangentEdges.insert(tangentEdges.end(), side.pieces.begin(), side.pieces.end());
  }

  // The patch, finer where a coarser one misses its neighbours' planes;
  // held the other way where it would stand outside the blends.
  std::vector<Held> ways{Held::Middle};
  circular_ = std::all_of(edges_.begin(), edges_.end(), [](const CornerEdge& e) { return !e.blended || Circular(e.section); });
  // Regions meeting at a hub, held at the rounds' middles alone, stood
  // outside them in every case measured: those are held across first.
  const bool atHub = std::any_of(chords_.begin(), chords_.end(), [](const Chord& chord) { return chord.toHub; });
  if (rounded_)
    ways = circular_ && !atHub ? std::vector<Held>{Held::Middle, Held::Across}
                               : std::vector<Held>{Held::Across, Held::Middle};
  TopoDS_Solid solid;
  Outcome closed;
  for (const Held way : ways) {
    held_ = way;
    plates_.clear();
    for (const int spans : Spans()) {
      closed = Close(sides, split, inside, tangentEdges, spans, solid);
      if (closed.ok() || closed.text != kNotTangent) break;
    }
    if (closed.ok() || closed.text != kAdds) break;
  }
  if (!closed.ok()) return closed;

  BodyData result;
  result.SetShape(solid);
  CarryAttributes({&split}, nullptr, result);
  blended.items = result.items;
  blended.SetShape(result.shape);
  return {};
}

}  // namespace

Outcome SetBackCorners(const Body& sharp, const Body& blended, const std::vector<Ref>& edges, double setback,
                       bool rounded, BodyPtr& out, std::vector<KeptCorner>* kept) {
  if (kept) kept->clear();
  const BodyData& source = Data(blended);
  if (source.shape.IsNull() || Data(sharp).shape.IsNull()) return Fail(err::EmptyBody);
  if (!(setback > 0) || !std::isfinite(setback)) return Fail(err::BadArgument, "A setback must be above zero.");
  TopTools_MapOfShape blendedEdges;
  for (const Ref& edge : edges) {
    if (edge.owner != &sharp || edge.kind != RefKind::Edge) return Fail(err::BadArgument);
    const TopoDS_Shape shape = Resolve(edge);
    if (shape.IsNull()) return Fail(err::StaleReference);
    blendedEdges.Add(shape);
  }
  return Guard([&]() -> Outcome {
    // The corners: vertices where two or more blended edges meet, but not
    // where two only continue each other.
    std::vector<TopoDS_Vertex> corners;
    TopTools_IndexedDataMapOfShapeListOfShape vertexEdges;
    TopExp::MapShapesAndUniqueAncestors(Data(sharp).shape, TopAbs_VERTEX, TopAbs_EDGE, vertexEdges);
    for (int k = 1; k <= vertexEdges.Extent(); ++k) {
      const TopoDS_Vertex& vertex = TopoDS::Vertex(vertexEdges.FindKey(k));
      std::vector<gp_Dir> leaving;
      for (const TopoDS_Shape& edge : vertexEdges(k))
        if (blendedEdges.Contains(edge))
          if (const std::optional<gp_Dir> d = Leaving(TopoDS::Edge(edge), vertex)) leaving.push_back(*d);
      if (leaving.size() < 2) continue;
      if (leaving.size() == 2 && leaving[0].Angle(leaving[1]) > M_PI - kSetbackSmooth) continue;
      corners.push_back(vertex);
    }
    if (corners.empty()) return Copy(blended, out);
    BodyData work;
    work.SetShape(source.shape);
    work.items = source.items;
    for (const TopoDS_Vertex& v : corners) {
      const Outcome done = Guard([&]() -> Outcome {
        Corner corner(Data(sharp).shape, v, blendedEdges, setback, rounded);
        return corner.Apply(work);
      });
      if (done.ok()) continue;
      if (!kept || (done.error != err::NotDone && done.error != err::Failed)) return done;
      const gp_Pnt p = BRep_Tool::Pnt(v);
      kept->push_back({Pt{p.X(), p.Y(), p.Z()}, done.text});
    }
    BodyPtr result = MakeBody(work.shape, source.kind);
    BodyData& data = Data(*result);
    data.items = work.items;
    data.tag = source.tag;
    data.colour = source.colour;
    out = std::move(result);
    return {};
  });
}

}  // namespace kern
