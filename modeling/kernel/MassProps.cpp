/*
 * Answers mass, section and position questions by handing OpenCASCADE shapes to its integrators,
 * solid classifier and distance search. The measuring functions turn away empty input and an
 * accuracy that is not positive before they integrate, and write to the caller's result only once
 * it is complete. A single planar face takes the same path as a region of several. Point tests ask
 * the solids first and the rest of the topology after, while the counts merely walk faces and need
 * no geometry.
 */
#include "kernel/MassProps.h"

#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <GProp_PrincipalProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Pln.hxx>
#include <gp_Mat.hxx>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PointConvert.h"
#include "kernel/src/ShapeBasics.h"

namespace kern {

using namespace detail;

namespace {

// Faces of one region lie in one plane within these.
constexpr double kSamePlaneAngle = 1e-7, kSamePlaneDistance = 1e-7;

// The comparison is negated so that NaN is refused along with zero and negative values.
Outcome CheckAccuracy(double relativeAccuracy) {
  if (!(relativeAccuracy > 0)) return Fail(err::BadArgument, "The accuracy must be positive.");
  return {};
}

}  // namespace

Outcome Volume(const Body& body, double relativeAccuracy, double& volume) {
  const BodyData& data = Data(body);
  if (data.shape.IsNull()) return Fail(err::EmptyBody);
  if (Outcome bad = CheckAccuracy(relativeAccuracy); !bad.ok()) return bad;
  return Guard([&]() -> Outcome {
    GProp_GProps props;
    // Without a solid the integration is skipped, and the fresh props still hold a mass of 0,
    // which becomes the answer. The last argument restricts the integral to closed shells, since
    // an open one bounds no volume.
    if (HasSolid(data.shape)) BRepGProp::VolumeProperties(data.shape, props, relativeAccuracy, Standard_True);
    volume = props.Mass();
    return {};
  });
}

// Unlike Volume, this refuses a body without solids, because a centroid and axes mean nothing for
// zero volume. Results gather in a local MassProps, so a refusal leaves the caller's value
// untouched.
Outcome MassProperties(const Body& body, double relativeAccuracy, MassProps& out) {
  const BodyData& data = Data(body);
  if (data.shape.IsNull()) return Fail(err::EmptyBody);
  if (Outcome bad = CheckAccuracy(relativeAccuracy); !bad.ok()) return bad;
  if (!HasSolid(data.shape)) return Fail(err::BadArgument, "The body encloses no volume.");
  return Guard([&]() -> Outcome {
    GProp_GProps props;
    const double reached = BRepGProp::VolumeProperties(data.shape, props, relativeAccuracy, Standard_True);
    MassProps result;
    result.volume = props.Mass();
    // Having a solid is not enough: skipped open shells can leave 0, and a solid turned inside out
    // integrates to a negative volume.
    if (!(result.volume > 0)) return Fail(err::NotDone, "The body encloses no volume.");
    result.centroid = ToPt(props.CentreOfMass().XYZ());
    // This matrix is taken about the centre of mass, not the origin. gp_Mat counts rows and
    // columns from 1, hence the shifted indices below.
    const gp_Mat m = props.MatrixOfInertia();
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) result.inertia[i][j] = m.Value(i + 1, j + 1);
    const GProp_PrincipalProps principal = props.PrincipalProperties();
    principal.Moments(result.principalMoments[0], result.principalMoments[1], result.principalMoments[2]);
    result.principalAxes[0] = ToPt(principal.FirstAxisOfInertia().XYZ());
    result.principalAxes[1] = ToPt(principal.SecondAxisOfInertia().XYZ());
    result.principalAxes[2] = ToPt(principal.ThirdAxisOfInertia().XYZ());
    result.accuracy = reached;
    out = result;
    return {};
  });
}

Outcome PlanarFaceProperties(const Ref& face, double relativeAccuracy, PlanarProps& out) {
  return PlanarRegionProperties({face}, relativeAccuracy, out);
}

// References are resolved before any geometry is touched, so one dead reference, or one that is
// not a face, refuses the whole region as stale.
Outcome PlanarRegionProperties(const std::vector<Ref>& faces, double relativeAccuracy, PlanarProps& out) {
  if (faces.empty()) return Fail(err::BadArgument);
  if (Outcome bad = CheckAccuracy(relativeAccuracy); !bad.ok()) return bad;
  std::vector<TopoDS_Face> shapes;
  for (const Ref& face : faces) {
    const TopoDS_Shape shape = Resolve(face);
    if (shape.IsNull() || face.kind != RefKind::Face) return Fail(err::StaleReference);
    shapes.push_back(TopoDS::Face(shape));
  }
  return Guard([&]() -> Outcome {
    // One compound is integrated as a whole because moments of separate faces cannot simply be
    // added. Two unit squares centred 4 apart have a common centroid 2 from each, so the larger
    // in-plane moment is 2 * (1/12 + 1 * 4), about 8.17, not 2/12.
    TopoDS_Compound region;
    BRep_Builder builder;
    builder.MakeCompound(region);
    gp_Pln plane;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      const BRepAdaptor_Surface surface(shapes[i], Standard_True);
      if (surface.GetType() != GeomAbs_Plane) return Fail(err::BadArgument, "The face is not planar.");
      const gp_Pln own = surface.Plane();
      // Later faces are held against the first rather than their neighbour, so small offsets
      // cannot add up along the list. IsParallel also accepts opposite normals, so faces turned
      // over against each other may share a region.
      if (i == 0) {
        plane = own;
      } else if (!own.Axis().IsParallel(plane.Axis(), kSamePlaneAngle) ||
                 plane.Distance(own.Location()) > kSamePlaneDistance) {
        return Fail(err::BadArgument, "The faces do not lie in one plane.");
      }
      builder.Add(region, shapes[i]);
    }
    GProp_GProps props;
    BRepGProp::SurfaceProperties(region, props, relativeAccuracy);
    PlanarProps result;
    result.area = props.Mass();
    result.centroid = ToPt(props.CentreOfMass().XYZ());
    // Of the three principal moments of a flat region, the largest is the
    // polar one (about the normal), the sum of the two in-plane moments.
    const GProp_PrincipalProps principal = props.PrincipalProperties();
    double moments[3];
    principal.Moments(moments[0], moments[1], moments[2]);
    const gp_Vec axes[3] = {principal.FirstAxisOfInertia(), principal.SecondAxisOfInertia(),
                            principal.ThirdAxisOfInertia()};
    int polar = 0;
    for (int i = 1; i < 3; ++i)
      if (moments[i] > moments[polar]) polar = i;
    int k = 0;
    // Copies the two moments left after the polar one, keeping each with its axis. For a 4 by 2
    // rectangle, moments of 2.67, 10.67 and 13.33 in that order give polar = 2, and the first two
    // are returned.
    for (int i = 0; i < 3 && k < 2; ++i) {
      if (i == polar) continue;
      result.moments[k] = moments[i];
      result.axes[k] = ToPt(axes[i].XYZ());
      ++k;
    }
    out = result;
    return {};
  });
}

// The first solid that holds the point inside or on its boundary decides, and later solids are not
// asked. Only a point outside all of them reaches the distance test.
Outcome Classify(const Body& body, const Pt& point, double tolerance, PointRelation& out) {
  const BodyData& data = Data(body);
  if (data.shape.IsNull()) return Fail(err::EmptyBody);
  // A tolerance that is zero, negative or NaN falls back to 1e-6.
  const double tol = tolerance > 0 ? tolerance : 1e-6;
  return Guard([&]() -> Outcome {
    const gp_Pnt p(point.x, point.y, point.z);
    for (TopExp_Explorer ex(data.shape, TopAbs_SOLID); ex.More(); ex.Next()) {
      BRepClass3d_SolidClassifier classifier(ex.Current(), p, tol);
      if (classifier.State() == TopAbs_IN) {
        out = PointRelation::Inside;
        return {};
      }
      if (classifier.State() == TopAbs_ON) {
        out = PointRelation::Boundary;
        return {};
      }
    }
    // Outside every solid: on the body only on its faces, edges or vertices.
    const TopoDS_Vertex vertex = BRepBuilderAPI_MakeVertex(p);
    // This catches sheets, wires and loose vertices, which no solid classifier sees. A point
    // exactly tol away still counts as on the body.
    BRepExtrema_DistShapeShape distance(vertex, data.shape);
    out = distance.IsDone() && distance.NbSolution() > 0 && distance.Value() <= tol ? PointRelation::Boundary
                                                                                     : PointRelation::Outside;
    return {};
  });
}

}  // namespace kern

namespace kern {

// An edge counts once for each use by a face, so a box gives 6 * 4 = 24 from its 12 edges, and a
// seam counts twice in its face. Edges that belong to no face are not counted.
int CoedgeCount(const Body& body) {
  const auto& shape = detail::Data(body).shape;
  int count = 0;
  if (shape.IsNull()) return 0;
  for (TopExp_Explorer face(shape, TopAbs_FACE); face.More(); face.Next())
    for (TopExp_Explorer edge(face.Current(), TopAbs_EDGE); edge.More(); edge.Next()) ++count;
  return count;
}

// Counts outer boundaries and holes alike: a box drilled through once has 4 faces with one wire, 2
// with two and a cylindrical wall with one, 9 in all.
int LoopCount(const Body& body) {
  const auto& shape = detail::Data(body).shape;
  int count = 0;
  if (shape.IsNull()) return 0;
  for (TopExp_Explorer face(shape, TopAbs_FACE); face.More(); face.Next())
    for (TopExp_Explorer wire(face.Current(), TopAbs_WIRE); wire.More(); wire.Next()) ++count;
  return count;
}

}  // namespace kern
