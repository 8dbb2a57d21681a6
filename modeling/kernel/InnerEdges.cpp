#include "kernel/src/InnerEdges.h"

#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Wire.hxx>

#include <cmath>

#include "kernel/src/BlendVolume.h"
#include "kernel/src/Carry.h"
#include "kernel/src/SelfInterference.h"

namespace kern::detail {

TopoDS_Face FaceWithoutEdges(const TopoDS_Face& face, const std::function<bool(const TopoDS_Shape&)>& drop) {
  BRep_Builder builder;
  TopoDS_Face rebuilt = TopoDS::Face(face.EmptyCopied());
  for (TopoDS_Iterator wire(face); wire.More(); wire.Next()) {
    TopoDS_Wire kept;
    builder.MakeWire(kept);
    bool any = false;
    for (TopoDS_Iterator edge(wire.Value()); edge.More(); edge.Next()) {
      if (drop(edge.Value())) continue;
      builder.Add(kept, edge.Value());
      any = true;
    }
    if (any) builder.Add(rebuilt, kept.Oriented(wire.Value().Orientation()));
  }
  return rebuilt;
}

int DropLooseInnerEdges(BodyData& body) {
  // Each edge's uses by the faces, one for each time a face's wires hold it.
  TopTools_IndexedDataMapOfShapeListOfShape uses;
  for (TopExp_Explorer face(body.shape, TopAbs_FACE); face.More(); face.Next())
    for (TopExp_Explorer edge(face.Current(), TopAbs_EDGE); edge.More(); edge.Next()) {
      if (!uses.Contains(edge.Current())) uses.Add(edge.Current(), TopTools_ListOfShape());
      uses.ChangeFromKey(edge.Current()).Append(face.Current());
    }
  const auto loose = [&](const TopoDS_Shape& edge) {
    return edge.Orientation() == TopAbs_INTERNAL && uses.FindFromKey(edge).Extent() == 1;
  };
  BRepTools_ReShape reshape;
  int dropped = 0;
  TopTools_IndexedMapOfShape rebuiltFaces;
  for (TopExp_Explorer it(body.shape, TopAbs_FACE); it.More(); it.Next()) {
    const TopoDS_Face face = TopoDS::Face(it.Current().Oriented(TopAbs_FORWARD));
    if (rebuiltFaces.Contains(face)) continue;
    int inFace = 0;
    for (TopoDS_Iterator wire(face); wire.More(); wire.Next())
      for (TopoDS_Iterator edge(wire.Value()); edge.More(); edge.Next()) inFace += loose(edge.Value()) ? 1 : 0;
    if (inFace == 0) continue;
    reshape.Replace(face, FaceWithoutEdges(face, loose));
    rebuiltFaces.Add(face);
    dropped += inFace;
  }
  if (dropped == 0) return 0;
  const TopoDS_Shape without = reshape.Apply(body.shape);
  // Past twice the measure's error, and its rounding, the faces bounded
  // something the edges took part in after all.
  const VolumeChange change = ChangeOfVolume(body.shape, without);
  if (!(std::fabs(change.change) <= 2 * change.error + 1e-10 * change.scale)) return 0;
  // Nor where faces of the body cross: a body so cut is not made sound by
  // dropping an edge.
  if (SelfInterferes(without)) return 0;
  SetShapeCarried(body, without, reshape.History().get());
  return dropped;
}

}  // namespace kern::detail
