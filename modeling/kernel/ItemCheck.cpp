/*
 * Looks for faults in one edge or face, and lists the edge uses of a body that have some.
 * CheckEdge and CheckFace go through CheckItem, which clears the list, resolves the reference and
 * guards the work; there Analyze collects what the library's checker finds and CheckCurve adds
 * faults of the curve itself. ProblemCoedges runs the checker on its own in two passes, first over
 * the edges alone, then over the faces, and leaves out the curve checks. A fault found is data in
 * the list, not a failed outcome.
 */
#include "kernel/ItemCheck.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepCheck_ListOfStatus.hxx>
#include <BRepCheck_Result.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <optional>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

// Angle between the tangents on the two sides of a knot, in radians, above
// which the curve counts as turning a corner there.
constexpr double kCornerAngle = 1e-6;
constexpr double kSpeedJump = 1e-6;  // relative

// Many checker findings fold into one fault; an empty result means that the finding is not
// reported.
std::optional<ItemFault> FaultOf(BRepCheck_Status status) {
  switch (status) {
    case BRepCheck_No3DCurve:
    case BRepCheck_NoCurveOnSurface:
    case BRepCheck_NoSurface:
      return ItemFault::NoGeometry;
    case BRepCheck_InvalidPointOnCurve:
    case BRepCheck_InvalidPointOnCurveOnSurface:
    case BRepCheck_InvalidPointOnSurface:
    case BRepCheck_Multiple3DCurve:
    case BRepCheck_Invalid3DCurve:
    case BRepCheck_InvalidCurveOnSurface:
    case BRepCheck_InvalidCurveOnClosedSurface:
    case BRepCheck_InvalidMultiConnexity:
    case BRepCheck_InvalidToleranceValue:
    case BRepCheck_RedundantEdge:
    case BRepCheck_RedundantWire:
    case BRepCheck_InvalidImbricationOfWires:
    case BRepCheck_UnorientableShape:
    case BRepCheck_SubshapeNotInShape:
    case BRepCheck_BadOrientation:
    case BRepCheck_BadOrientationOfSubshape:
    case BRepCheck_InvalidPolygonOnTriangulation:
    case BRepCheck_EnclosedRegion:
    case BRepCheck_CheckFail:
      return ItemFault::Irregular;
    case BRepCheck_SelfIntersectingWire:
    case BRepCheck_IntersectingWires:
      return ItemFault::SelfIntersecting;
    case BRepCheck_EmptyWire:
    case BRepCheck_InvalidWire:
    case BRepCheck_NotClosed:
    case BRepCheck_NotConnected:
      return ItemFault::NotClosed;
    case BRepCheck_InvalidDegeneratedFlag:
      return ItemFault::BadDegeneracy;
    case BRepCheck_InvalidRange:
    case BRepCheck_InvalidSameRangeFlag:
      return ItemFault::BadRange;
    case BRepCheck_InvalidSameParameterFlag:
      return ItemFault::NotSameParameter;
    default:  // no error, and faults of shells and solids
      return std::nullopt;
  }
}

// Keeps each fault once, in the order first found, so parts visited twice add nothing.
void Add(ItemFault fault, std::vector<ItemFault>& faults) {
  if (std::find(faults.begin(), faults.end(), fault) == faults.end()) faults.push_back(fault);
}

void AddStatuses(const BRepCheck_ListOfStatus& statuses, std::vector<ItemFault>& faults) {
  for (BRepCheck_Status status : statuses)
    if (const auto fault = FaultOf(status)) Add(*fault, faults);
}

// The checker's findings on the part and, in its context, on every part of
// the given types inside it.
void Analyze(const TopoDS_Shape& shape, std::initializer_list<TopAbs_ShapeEnum> inner,
             std::vector<ItemFault>& faults) {
  BRepCheck_Analyzer analyzer(shape, Standard_True);
  auto collect = [&](const TopoDS_Shape& part) {
    const Handle(BRepCheck_Result)& result = analyzer.Result(part);
    if (result.IsNull()) return;
    // The part's findings by itself come first, then those it has as a member of other shapes,
    // such as a vertex lying off its edge.
    AddStatuses(result->Status(), faults);
    for (result->InitContextIterator(); result->MoreShapeInContext(); result->NextShapeInContext())
      AddStatuses(result->StatusOnShape(), faults);
  };
  collect(shape);
  for (TopAbs_ShapeEnum type : inner)
    for (TopExp_Explorer ex(shape, type); ex.More(); ex.Next()) collect(ex.Current());
}

// Faults of the edge's curve that the checker does not look for.
void CheckCurve(const TopoDS_Edge& edge, std::vector<ItemFault>& faults) {
  if (BRep_Tool::Degenerated(edge)) return;
  double first = 0, last = 0;
  // A trimmed curve keeps the parameters of its basis, so the edge's range still applies to the
  // basis curve reached below.
  Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
  if (curve.IsNull()) return;
  while (auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(curve)) curve = trimmed->BasisCurve();
  if (auto spline = Handle(Geom_BSplineCurve)::DownCast(curve)) {
    for (int i = 2; i <= spline->NbPoles(); ++i)
      if (spline->Pole(i - 1).Distance(spline->Pole(i)) <= ResAbs()) {
        Add(ItemFault::CoincidentPoints, faults);
        break;
      }
    const int degree = spline->Degree();
    for (int k = 2; k < spline->NbKnots(); ++k) {
      const double u = spline->Knot(k);
      // A spline of degree p has at least p - m continuous derivatives at a knot of multiplicity
      // m: a cubic can turn a corner at a triple knot but not at a double one. Knots outside the
      // edge's range do not matter to it.
      if (spline->Multiplicity(k) < degree || u <= first || u >= last) continue;
      gp_Pnt p;
      gp_Vec before, after;
      // The same point is evaluated twice, once from the span before the knot and once from the
      // span after it. Leaving out the end knots in the loop makes sure that both spans exist.
      spline->LocalD1(u, k - 1, k, p, before);
      spline->LocalD1(u, k, k + 1, p, after);
      const double a = before.Magnitude(), b = after.Magnitude();
      // A zero derivative has no direction, and Angle would throw on it.
      if (a <= gp::Resolution() || b <= gp::Resolution()) continue;
      // A corner hides a jump in speed at the same knot; both faults can still come from different
      // knots.
      if (before.Angle(after) > kCornerAngle) {
        Add(ItemFault::NotG1, faults);
      } else if (std::abs(a - b) > kSpeedJump * std::max(a, b)) {
        Add(ItemFault::NotC1, faults);
      }
    }
  }
  // Not limited to splines: an edge no longer than the resolution is as good as a point.
  if (GCPnts_AbscissaPoint::Length(BRepAdaptor_Curve(edge)) <= ResAbs()) Add(ItemFault::BadDegeneracy, faults);
}

template <class Work>
Outcome CheckItem(const Ref& item, RefKind kind, std::vector<ItemFault>& faults, Work&& work) {
  faults.clear();
  const TopoDS_Shape shape = Resolve(item);
  // Tested before the kind, so a lost reference is reported as stale even when its kind is wrong
  // too.
  if (shape.IsNull()) return Fail(err::StaleReference);
  if (item.kind != kind) return Fail(err::BadArgument);
  return Guard([&]() -> Outcome {
    work(shape);
    return {};
  });
}

}  // namespace

Outcome CheckEdge(const Ref& edge, std::vector<ItemFault>& faults) {
  return CheckItem(edge, RefKind::Edge, faults, [&](const TopoDS_Shape& shape) {
    // Without a curve every finding of the checker follows from that one.
    const TopoDS_Edge& item = TopoDS::Edge(shape);
    // A degenerated edge rightly has no curve in space, so it goes on to the checker.
    if (!BRep_Tool::Degenerated(item) && !BRep_Tool::IsGeometric(item)) {
      Add(ItemFault::NoGeometry, faults);
      return;
    }
    Analyze(shape, {TopAbs_VERTEX}, faults);
    CheckCurve(item, faults);
  });
}

Outcome CheckFace(const Ref& face, std::vector<ItemFault>& faults) {
  return CheckItem(face, RefKind::Face, faults, [&](const TopoDS_Shape& shape) {
    if (!BRep_Tool::IsGeometric(TopoDS::Face(shape))) {
      Add(ItemFault::NoGeometry, faults);
      return;
    }
    Analyze(shape, {TopAbs_WIRE, TopAbs_EDGE, TopAbs_VERTEX}, faults);
    for (TopExp_Explorer ex(shape, TopAbs_EDGE); ex.More(); ex.Next()) CheckCurve(TopoDS::Edge(ex.Current()), faults);
  });
}

// Lists a reference for each use of a faulty edge by a face: an edge with a fault of its own
// between two faces appears twice, and one that bounds no face does not appear.
Outcome ProblemCoedges(Body& body, std::vector<Ref>& edges) {
  edges.clear();
  return Guard([&]() -> Outcome {
    const auto& edgeMap = Data(body).Map(TopAbs_EDGE);
    const auto& faceMap = Data(body).Map(TopAbs_FACE);
    // Whether each edge fails by itself, whatever face it bounds.
    std::vector<char> ownFault(static_cast<std::size_t>(edgeMap.Extent()) + 1, 0);
    // Map indices start at 1, so slot 0 of the table stays unused.
    for (int e = 1; e <= edgeMap.Extent(); ++e) {
      const TopoDS_Edge& edge = TopoDS::Edge(edgeMap(e));
      std::vector<ItemFault> faults;
      double first = 0, last = 0;
      if (!BRep_Tool::Degenerated(edge) && BRep_Tool::Curve(edge, first, last).IsNull()) {
        faults.push_back(ItemFault::NoGeometry);
      } else {
        BRepCheck_Analyzer analyzer(edge, Standard_True);
        const Handle(BRepCheck_Result)& result = analyzer.Result(edge);
        if (!result.IsNull()) AddStatuses(result->Status(), faults);
      }
      ownFault[static_cast<std::size_t>(e)] = faults.empty() ? 0 : 1;
    }
    for (int f = 1; f <= faceMap.Extent(); ++f) {
      const TopoDS_Shape& face = faceMap(f);
      BRepCheck_Analyzer analyzer(face, Standard_True);
      for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(ex.Current());
        const int index = edgeMap.FindIndex(edge);
        if (index <= 0) continue;
        std::vector<ItemFault> faults;
        const Handle(BRepCheck_Result)& result = analyzer.Result(edge);
        // Findings in other contexts are passed over, so a fault is charged to the face in which
        // it occurs.
        if (!result.IsNull())
          for (result->InitContextIterator(); result->MoreShapeInContext(); result->NextShapeInContext())
            if (result->ContextualShape().IsSame(face)) AddStatuses(result->StatusOnShape(), faults);
        if (ownFault[static_cast<std::size_t>(index)] || !faults.empty())
          edges.push_back(MakeRef(body, TopAbs_EDGE, index));
      }
    }
    return {};
  });
}

}  // namespace kern
