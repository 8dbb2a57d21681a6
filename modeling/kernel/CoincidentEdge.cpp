#include "kernel/CoincidentEdge.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Tool.hxx>
#include <TopoDS.hxx>

#include <array>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

constexpr int kCoincidenceSamples = 10;
using EdgeSamplePoints = std::array<gp_Pnt, kCoincidenceSamples>;

// Points at k / kCoincidenceSamples of the edge's range; false for an edge without a
// curve.
bool Sample(const TopoDS_Edge& edge, EdgeSamplePoints& out) {
  if (BRep_Tool::Degenerated(edge)) return false;
  BRepAdaptor_Curve curve(edge);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  for (int k = 0; k < kCoincidenceSamples; ++k)
    out[static_cast<std::size_t>(k)] = curve.Value(first + (last - first) * k / kCoincidenceSamples);
  return true;
}

// The candidate's points at the same fractions, or at those fractions from
// its end, lie on the given ones.
bool Runs(const EdgeSamplePoints& given, const TopoDS_Edge& candidate, double tolerance) {
  if (BRep_Tool::Degenerated(candidate)) return false;
  BRepAdaptor_Curve curve(candidate);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  for (const bool backward : {false, true}) {
    bool along = true;
    for (int k = 0; k < kCoincidenceSamples && along; ++k) {
      const double f = static_cast<double>(k) / kCoincidenceSamples;
      const double t = backward ? last - (last - first) * f : first + (last - first) * f;
      // Backward, the given edge's fraction f meets the candidate's 1 - f.
      along = curve.Value(t).Distance(given[static_cast<std::size_t>(k)]) <= tolerance;
    }
    if (along) return true;
  }
  return false;
}

}  // namespace

Ref FindCoincidentEdge(const Ref& edge, Body& body) {
  if (edge.IsNull() || edge.kind != RefKind::Edge || !IsValid(edge)) return {};
  Ref found;
  const Outcome outcome = Guard([&]() -> Outcome {
    const TopoDS_Shape shape = Resolve(edge);
    EdgeSamplePoints given;
    if (shape.IsNull() || !Sample(TopoDS::Edge(shape), given)) return Fail(err::BadArgument);
    const TopTools_IndexedMapOfShape& edges = Data(body).Map(TopAbs_EDGE);
    for (int i = 1; i <= edges.Extent(); ++i)
      if (Runs(given, TopoDS::Edge(edges(i)), ResAbs())) {
        found = MakeRef(body, TopAbs_EDGE, i);
        return {};
      }
    return {};
  });
  return outcome.ok() ? found : Ref{};
}

}  // namespace kern
