#include "kernel/src/SelfInterference.h"

#include <BOPAlgo_ArgumentAnalyzer.hxx>

namespace kern::detail {

bool SelfInterferes(const TopoDS_Shape& shape) {
  BOPAlgo_ArgumentAnalyzer analyzer;
  analyzer.SetShape1(shape);
  analyzer.ArgumentTypeMode() = Standard_False;
  analyzer.SelfInterMode() = Standard_True;
  analyzer.SmallEdgeMode() = Standard_False;
  analyzer.RebuildFaceMode() = Standard_False;
  analyzer.TangentMode() = Standard_False;
  analyzer.MergeVertexMode() = Standard_False;
  analyzer.MergeEdgeMode() = Standard_False;
  analyzer.ContinuityMode() = Standard_False;
  analyzer.CurveOnSurfaceMode() = Standard_False;
  analyzer.Perform();
  return analyzer.HasFaulty();
}

}  // namespace kern::detail
