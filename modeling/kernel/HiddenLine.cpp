#include "kernel/HiddenLine.h"

#include <HLRAlgo_EdgeStatus.hxx>
#include <HLRAlgo_Projector.hxx>
#include <HLRBRep_PolyAlgo.hxx>
#include <gp_Ax2.hxx>

#include <cmath>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/Mesher.h"
#include "kernel/src/PointConvert.h"

namespace kern {

using namespace detail;

namespace {

// The model edge the source shape of a segment stands for, searched in the
// bodies in order.
Ref FindEdge(const std::vector<Body*>& bodies, const TopoDS_Shape& source) {
  if (source.IsNull() || source.ShapeType() != TopAbs_EDGE) return {};
  for (Body* body : bodies) {
    const int index = Data(*body).Map(TopAbs_EDGE).FindIndex(source);
    if (index > 0) return MakeRef(*body, TopAbs_EDGE, index);
  }
  return {};
}

}  // namespace

Outcome HiddenLine(const std::vector<Body*>& bodies, const HiddenLineView& view, const FacetParams& mesh,
                   std::vector<HiddenSegment>& out) {
  out.clear();
  const gp_Vec direction(view.eye.x - view.target.x, view.eye.y - view.target.y, view.eye.z - view.target.z);
  if (direction.Magnitude() < 1e-12) return Fail(err::BadArgument, "The eye is on the target.");
  std::vector<Body*> used;
  for (Body* body : bodies)
    if (body && !Data(*body).shape.IsNull()) used.push_back(body);
  if (used.empty()) return Fail(err::EmptyBody);
  return Guard([&]() -> Outcome {
    HeldMeshes meshes;
    Handle(HLRBRep_PolyAlgo) algorithm = new HLRBRep_PolyAlgo();
    for (Body* body : used) {
      double deflection = 0, angle = 0;
      ResolveFacetParams(*body, mesh, deflection, angle);
      meshes.Mesh(Data(*body).shape, deflection, angle);
      algorithm->Load(Data(*body).shape);
    }
    const gp_Ax2 axes(gp_Pnt(view.target.x, view.target.y, view.target.z), gp_Dir(direction));
    const HLRAlgo_Projector projector =
        view.perspective ? HLRAlgo_Projector(axes, direction.Magnitude()) : HLRAlgo_Projector(axes);
    algorithm->Projector(projector);
    algorithm->Update();
    HLRAlgo_EdgeStatus status;
    TopoDS_Shape source;
    Standard_Boolean reg1 = Standard_False, regn = Standard_False, outline = Standard_False,
                     internal = Standard_False;
    for (algorithm->InitHide(); algorithm->MoreHide(); algorithm->NextHide()) {
      HLRAlgo_BiPoint::PointsT& points = algorithm->Hide(status, source, reg1, regn, outline, internal);
      // Outlines of curved faces are kept; seams and other lines where a
      // surface runs on smoothly, and lines inside faces, are no edges to
      // draw.
      if (!outline && (internal || regn)) continue;
      gp_XYZ a = points.Pnt1, b = points.Pnt2;
      // Outlines of curved faces come from the face; every other segment
      // lies on a model edge.
      const Ref edge = FindEdge(used, source);
      // The status lists the visible parts as fractions of the segment; the
      // rest is hidden.
      double from = 0;
      const int parts = status.NbVisiblePart();
      auto piece = [&](double s, double e, bool visible) {
        if (e - s <= 1e-12) return;
        out.push_back({ToPt(a + (b - a) * s), ToPt(a + (b - a) * e), edge, visible});
      };
      for (int i = 1; i <= parts; ++i) {
        double start = 0, end = 0;
        Standard_ShortReal tolStart = 0, tolEnd = 0;
        status.VisiblePart(i, start, tolStart, end, tolEnd);
        piece(from, start, false);
        piece(start, end, true);
        from = end;
      }
      piece(from, 1, false);
    }
    return {};
  });
}

}  // namespace kern
