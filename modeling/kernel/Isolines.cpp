#include "kernel/Isolines.h"

#include <BRepTools.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS.hxx>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

constexpr int kSamples = 48;

}  // namespace

Outcome Isolines(const Ref& face, int uCount, int vCount, std::vector<std::vector<Pt>>& out) {
  out.clear();
  const TopoDS_Shape shape = Resolve(face);
  if (shape.IsNull() || face.kind != RefKind::Face) return Fail(err::StaleReference);
  if (uCount < 0 || vCount < 0 || uCount > 1000 || vCount > 1000)
    return Fail(err::BadArgument, "Isoline counts run from 0 to 1000.");
  return Guard([&]() -> Outcome {
    const TopoDS_Face& f = TopoDS::Face(shape);
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(f);
    if (surface.IsNull()) return Fail(err::NotDone);
    double u0, u1, v0, v1;
    BRepTools::UVBounds(f, u0, u1, v0, v1);
    BRepTopAdaptor_FClass2d classifier(f, 1e-9);
    auto run = [&](bool constantU, int count) {
      for (int i = 1; i <= count; ++i) {
        const double c = constantU ? u0 + (u1 - u0) * i / (count + 1) : v0 + (v1 - v0) * i / (count + 1);
        std::vector<Pt> line;
        for (int k = 0; k <= kSamples; ++k) {
          const double t = constantU ? v0 + (v1 - v0) * k / kSamples : u0 + (u1 - u0) * k / kSamples;
          const gp_Pnt2d uv = constantU ? gp_Pnt2d(c, t) : gp_Pnt2d(t, c);
          if (classifier.Perform(uv) == TopAbs_OUT) {
            if (line.size() >= 2) out.push_back(line);
            line.clear();
            continue;
          }
          const gp_Pnt p = surface->Value(uv.X(), uv.Y());
          line.push_back({p.X(), p.Y(), p.Z()});
        }
        if (line.size() >= 2) out.push_back(std::move(line));
      }
    };
    run(true, uCount);
    run(false, vCount);
    return {};
  });
}

}  // namespace kern
