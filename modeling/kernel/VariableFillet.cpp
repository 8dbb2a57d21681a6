#include "kernel/VariableFillet.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepTools_History.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TopExp.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <cmath>
#include <utility>

#include "kernel/Kernel.h"
#include "kernel/src/EdgeIdRecovery.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/Guard.h"
#include "kernel/src/Progress.h"

namespace kern {

using namespace detail;

namespace {

constexpr double kSamePosition = 1e-9;

bool GoodRadius(double r) { return std::isfinite(r) && r > 0; }

Outcome CheckEdge(const Body& body, const Ref& edge) {
  if (edge.owner != &body || edge.kind != RefKind::Edge) return Fail(err::BadArgument);
  if (Resolve(edge).IsNull()) return Fail(err::StaleReference, "A radius point's edge is gone.");
  return {};
}

double ArcLength(const TopoDS_Edge& edge, double from, double to) {
  if (to <= from) return 0;
  BRepAdaptor_Curve curve(edge);
  return GCPnts_AbscissaPoint::Length(curve, from, to);
}

// The distance along the contour from its start to the point of the edge
// at the parameter.
bool AbscissaOf(const BRepFilletAPI_MakeFillet& probe, int contour, int index, const TopoDS_Edge& edge,
                double parameter, double& out) {
  const TopoDS_Edge plain = TopoDS::Edge(edge.Oriented(TopAbs_FORWARD));
  double first = 0, last = 0;
  BRep_Tool::Range(plain, first, last);
  TopoDS_Vertex atFirst, atLast;
  TopExp::Vertices(plain, atFirst, atLast);
  if (atFirst.IsNull() || atLast.IsNull()) return false;
  const double before = ArcLength(plain, first, parameter);
  const double after = ArcLength(plain, parameter, last);
  if (atFirst.IsSame(atLast)) {
    // A closed edge: the contour runs along it in the sense it holds it.
    const bool backwards = probe.Edge(contour, index).Orientation() == TopAbs_REVERSED;
    out = backwards ? after : before;
    return true;
  }
  const double a0 = probe.Abscissa(contour, atFirst);
  const double a1 = probe.Abscissa(contour, atLast);
  out = a0 <= a1 ? a0 + before : a1 + after;
  return true;
}

}  // namespace

Outcome RadiusLawOnChain(const Body& body, const std::vector<RadiusPoint>& points, std::vector<RadiusAt>& law) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  if (points.empty()) return Fail(err::BadArgument, "There are no radius points.");
  for (const RadiusPoint& p : points) {
    if (Outcome checked = CheckEdge(body, p.edge); !checked.ok()) return checked;
    if (!GoodRadius(p.radius)) return Fail(err::BadArgument, "A rounding radius must be above zero.", p.edge);
    if (!std::isfinite(p.fraction)) return Fail(err::BadArgument, {}, p.edge);
  }
  return Guard([&]() -> Outcome {
    BRepFilletAPI_MakeFillet probe(source.shape);
    probe.Add(TopoDS::Edge(Resolve(points.front().edge)));
    if (probe.NbContours() < 1) return Fail(err::NotDone, "The edge cannot be rounded.", points.front().edge);
    const int contour = 1;
    const double length = probe.Length(contour);
    if (!(length > 0)) return Fail(err::NotDone, "The edge cannot be rounded.", points.front().edge);
    std::vector<RadiusAt> found;
    for (const RadiusPoint& p : points) {
      const TopoDS_Edge edge = TopoDS::Edge(Resolve(p.edge));
      int index = 0;
      for (int j = 1; j <= probe.NbEdges(contour) && index == 0; ++j)
        if (probe.Edge(contour, j).IsSame(edge)) index = j;
      if (index == 0) return Fail(err::BadArgument, "A radius point lies off the chain of the first point.", p.edge);
      double first = 0, last = 0;
      BRep_Tool::Range(edge, first, last);
      const double f = std::clamp(p.fraction, 0.0, 1.0);
      const bool reversed = edge.Orientation() == TopAbs_REVERSED;
      const double parameter = reversed ? last - f * (last - first) : first + f * (last - first);
      double abscissa = 0;
      if (!AbscissaOf(probe, contour, index, edge, parameter, abscissa))
        return Fail(err::NotDone, "The edge has no ends.", p.edge);
      found.push_back({std::clamp(abscissa / length, 0.0, 1.0), p.radius});
    }
    std::stable_sort(found.begin(), found.end(), [](const RadiusAt& a, const RadiusAt& b) { return a.u < b.u; });
    std::vector<RadiusAt> merged;
    for (const RadiusAt& item : found) {
      if (!merged.empty() && item.u - merged.back().u < kSamePosition)
        merged.back() = item;  // the later point at the same place wins
      else
        merged.push_back(item);
    }
    if (merged.front().u > kSamePosition) merged.insert(merged.begin(), {0.0, merged.front().radius});
    if (merged.back().u < 1 - kSamePosition) merged.push_back({1.0, merged.back().radius});
    law = std::move(merged);
    return {};
  });
}

Outcome VariableFillet(const Body& body, const Ref& edge, const std::vector<RadiusAt>& law, BodyPtr& out) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  if (Outcome checked = CheckEdge(body, edge); !checked.ok()) return checked;
  if (law.size() < 2) return Fail(err::BadArgument, "A radius law needs two values.", edge);
  for (size_t i = 0; i < law.size(); ++i) {
    if (!GoodRadius(law[i].radius)) return Fail(err::BadArgument, "A rounding radius must be above zero.", edge);
    if (!std::isfinite(law[i].u) || law[i].u < 0 || law[i].u > 1 || (i > 0 && !(law[i].u > law[i - 1].u)))
      return Fail(err::BadArgument, "The radius law's positions must rise from 0 to 1.", edge);
  }
  return Guard([&]() -> Outcome {
    Handle(InterruptIndicator) progress = new InterruptIndicator;
    if (progress->UserBreak()) return Fail(err::Interrupted);
    TColgp_Array1OfPnt2d pairs(1, static_cast<int>(law.size()));
    for (size_t i = 0; i < law.size(); ++i) pairs.SetValue(static_cast<int>(i) + 1, gp_Pnt2d(law[i].u, law[i].radius));
    BRepFilletAPI_MakeFillet fillet(source.shape);
    fillet.Add(pairs, TopoDS::Edge(Resolve(edge)));
    fillet.Build(progress->Start());
    if (progress->Broken()) return Fail(err::Interrupted);
    if (!fillet.IsDone() || fillet.Shape().IsNull())
      return Fail(err::AlgorithmError, "The edges could not be rounded with the changing radius.", edge);
    BodyPtr result = MakeBody(fillet.Shape(), source.kind);
    BodyData& data = Data(*result);
    TopTools_ListOfShape arguments;
    arguments.Append(source.shape);
    BRepTools_History history(arguments, fillet);
    CarryAttributes({&source}, &history, data);
    detail::RecoverEdgeAttributes(source, data);
    data.tag = source.tag;
    data.colour = source.colour;
    out = std::move(result);
    return {};
  });
}

}  // namespace kern
