/*
 * Tilts chosen faces of a body about their edges and returns the outcome as a new body with its
 * attributes carried over. EdgeTaper validates every entry, works on a deep copy so the source
 * geometry stays untouched, drafts all faces in one build, then restores attributes in the order
 * faces, edges, body. FaceSideAlong separately reports where a face lies along a direction.
 */
#include "kernel/EdgeTaper.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepOffsetAPI_DraftAngle.hxx>
#include <BRepTools.hxx>
#include <BRepTools_History.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>

#include <cmath>

#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/EdgeIdRecovery.h"
#include "kernel/src/Guard.h"
#include "kernel/src/ShapeBasics.h"

namespace kern {

using namespace detail;

namespace {

// Middle by parameter, which need not be the middle by length.
gp_Pnt EdgeMiddle(const TopoDS_Edge& edge) {
  BRepAdaptor_Curve curve(edge);
  return curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2);
}

// The owner is compared by address, so a reference into a copy of the body does not pass.
bool Sound(const Ref& ref, const Body& body, RefKind kind) {
  return ref.owner == &body && ref.kind == kind && !Resolve(ref).IsNull();
}

}  // namespace

Outcome FaceSideAlong(const Ref& face, const Pt& direction, double& along) {
  if (face.IsNull() || face.kind != RefKind::Face || Resolve(face).IsNull()) return Fail(err::StaleReference);
  return Guard([&]() -> Outcome {
    const gp_Pnt p = FaceMiddle(TopoDS::Face(Resolve(face)));
    // The direction is not normalised, so the result scales with its length: point (1,2,3) along
    // (0,0,2) gives 6.
    along = p.X() * direction.x + p.Y() * direction.y + p.Z() * direction.z;
    return {};
  });
}

Outcome EdgeTaper(const Body& body, const std::vector<EdgeTaperFace>& faces, const Pt& direction, BodyPtr& out) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  const double length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
  // The length is needed only for this check, as gp_Dir normalises the vector itself but cannot
  // take a zero one.
  if (!std::isfinite(length) || length < 1e-12) return Fail(err::BadArgument, "The taper needs a direction.");
  for (const EdgeTaperFace& entry : faces) {
    if (!Sound(entry.face, body, RefKind::Face) || !Sound(entry.edge, body, RefKind::Edge))
      return Fail(err::StaleReference, {}, entry.face);
    if (!std::isfinite(entry.angle) || std::fabs(entry.angle) >= M_PI / 2)
      return Fail(err::BadArgument, "A taper angle must lie below 90 degrees.", entry.face);
  }
  return Guard([&]() -> Outcome {
    const gp_Dir pull(direction.x, direction.y, direction.z);
    // Pieces of one split face share its surface; the taper must tilt each
    // on its own, so every face gets a surface of its own first.
    BRepBuilderAPI_Copy copier(source.shape, Standard_True, Standard_False);
    if (!copier.IsDone()) return Fail(err::NotDone);
    BodyData copied;
    // From here on copied stands in for the source: the draft runs on its shape, and its items
    // supply the ids looked up afterwards.
    CarryModified(source, source.shape, copier, copied);
    BRepOffsetAPI_DraftAngle draft(copied.shape);
    TopTools_IndexedMapOfShape done;
    for (const EdgeTaperFace& entry : faces) {
      const TopoDS_Face face = TopoDS::Face(copier.ModifiedShape(Resolve(entry.face)));
      // A zero angle is skipped before the face is recorded, so entries of 0 and then 0.1 for one
      // face still taper it by 0.1.
      if (entry.angle == 0 || done.Contains(face)) continue;
      done.Add(face);
      TopLoc_Location placed;
      const Handle(Geom_Surface) surface = BRep_Tool::Surface(face, placed);
      BRep_Builder().UpdateFace(face, Handle(Geom_Surface)::DownCast(surface->Copy()), placed,
                                BRep_Tool::Tolerance(face));
      const gp_Pnt middle = EdgeMiddle(TopoDS::Edge(copier.ModifiedShape(Resolve(entry.edge))));
      // The face narrows as it leaves its edge: drawn along the direction on
      // the far side of the edge, against it on the near side.
      const bool beyond = gp_Vec(middle, FaceMiddle(face)).Dot(gp_Vec(pull)) >= 0;
      const gp_Dir draw = beyond ? pull : pull.Reversed();
      // The neutral plane passes through the edge's middle, so the face pivots where it crosses
      // that plane.
      draft.Add(face, draw, entry.angle, gp_Pln(middle, draw), Standard_False);
      if (!draft.AddDone()) return Fail(err::AlgorithmError, "This face cannot be tapered about its edge.", entry.face);
    }
    // Nothing was added to the draft, so there is nothing to build.
    if (done.IsEmpty()) return Copy(body, out);
    draft.Build();
    if (!draft.IsDone() || draft.Shape().IsNull() || !BRepCheck_Analyzer(draft.Shape()).IsValid())
      return Fail(err::AlgorithmError, "The faces could not be tapered about the line.");
    BodyPtr result = MakeBody(draft.Shape(), source.kind);
    BodyData& data = Data(*result);
    TopTools_ListOfShape arguments;
    arguments.Append(copied.shape);
    // The history must name the copied shape as its argument, because the draft never saw the
    // source's own faces.
    BRepTools_History history(arguments, draft);
    CarryAttributes({&copied}, &history, data);
    // The taper remakes the faces it tilts without naming them modified.
    const TopTools_IndexedMapOfShape& present = data.Map(TopAbs_FACE);
    for (int i = 1; i <= done.Extent(); ++i) {
      const ItemAttributes* value = copied.items.Find(done(i));
      const TopoDS_Shape image = draft.ModifiedShape(done(i));
      // An image that is missing from the final shape cannot hold attributes, and a face that
      // already got an id through the history keeps it.
      if (!value || image.IsNull() || !present.Contains(image)) continue;
      const ItemAttributes* own = data.items.Find(image);
      if (!own || own->id == -1) data.items.Set(image, *value);
    }
    // This has to follow the face loop: edges are recognised by the ids of their neighbouring
    // faces, so a tilted face still without one would leave its edges unrecovered.
    RecoverEdgeAttributes(copied, data);
    data.tag = source.tag;
    data.colour = source.colour;
    out = std::move(result);
    return {};
  });
}

}  // namespace kern
