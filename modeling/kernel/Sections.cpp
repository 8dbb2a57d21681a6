#include "kernel/Sections.h"

#include <BRepAlgoAPI_Section.hxx>
#include <TopExp_Explorer.hxx>
#include <gp_Pln.hxx>

#include <cmath>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

Outcome PlaneSection(const Body& body, const Pt& planePoint, const Pt& planeNormal, std::vector<BodyPtr>& out) {
  out.clear();
  const TopoDS_Shape& shape = Data(body).shape;
  if (shape.IsNull()) return Fail(err::EmptyBody);
  const double length = std::sqrt(planeNormal.x * planeNormal.x + planeNormal.y * planeNormal.y +
                                  planeNormal.z * planeNormal.z);
  if (!(length > 1e-12) || !std::isfinite(planePoint.x + planePoint.y + planePoint.z))
    return Fail(err::BadArgument, "The plane has no normal.");
  return Guard([&]() -> Outcome {
    const gp_Pln plane(gp_Pnt(planePoint.x, planePoint.y, planePoint.z),
                       gp_Dir(planeNormal.x, planeNormal.y, planeNormal.z));
    BRepAlgoAPI_Section section(shape, plane, Standard_False);
    section.SetRunParallel(Standard_False);
    section.ComputePCurveOn1(Standard_False);
    section.Approximation(Standard_True);
    section.Build();
    if (section.HasErrors() || !section.IsDone()) return Fail(err::NotDone);
    for (TopExp_Explorer ex(section.Shape(), TopAbs_EDGE); ex.More(); ex.Next())
      out.push_back(MakeBody(ex.Current(), BodyKind::Edge));
    return {};
  });
}

}  // namespace kern
