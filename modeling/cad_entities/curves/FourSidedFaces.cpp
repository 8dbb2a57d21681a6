/*
 * Turns faces into four-sided sheets, trying the kernel's cover before a net through opposite
 * edges. RebuildFourSidedFaces does this for a whole body and gives all sheets or none, while
 * FaceSplineForTrim does it for one face and falls back to the face it was given.
 */
#include "cad_entities/curves/FourSidedFaces.h"

#include <memory>
#include <utility>

#include "acis/AcisBinding.h"
#include "kernel/FourSidedCover.h"
#include "kernel/Kernel.h"
#include "kernel/NetSurface.h"
#include "kernel/Picks.h"
#include "kernel/Pieces.h"
#include "kernel/Spline.h"
#include "kernel/Topology.h"

// out is written only once the net has a face, so a failure leaves the caller's body alone.
short NetFourEdgeFace(const kern::Ref& face, kern::BodyPtr& out) {
  std::vector<kern::BodyPtr> edges;
  if (!kern::FourSidedEdges(face, edges).ok() || edges.size() != 4) return 0;
  // Opposite edges make the two families: e0 and e2 across e1 and e3.
  const std::vector<kern::NetCurve> u{{edges[0].get(), {}}, {edges[2].get(), {}}};
  const std::vector<kern::NetCurve> v{{edges[1].get(), {}}, {edges[3].get(), {}}};
  kern::BodyPtr sheet;
  if (!kern::NetSurface(u, v, kern::ResFit(), sheet).ok() || !sheet || kern::Faces(*sheet).empty()) return 0;
  out = std::move(sheet);
  return 1;
}

short CoverFourEdgeFace(const kern::Ref& face, kern::BodyPtr& out) {
  bool fourSided = false;
  kern::BodyPtr cover;
  const kern::Outcome covered = kern::CoverFourSidedFace(face, fourSided, cover);
  // Only a call that succeeds and finds no four sides passes the face. A failed call, or four
  // sides without a cover, goes on to the net.
  if (covered.ok() && !fourSided) return FourSidedResult::kPassed;
  if (covered.ok() && cover) {
    out = std::move(cover);
    return FourSidedResult::kRebuilt;
  }
  return NetFourEdgeFace(face, out) == 1 ? FourSidedResult::kRebuilt : FourSidedResult::kFailed;
}

short RebuildFourSidedFaces(EntData* entity, std::vector<kern::BodyPtr>& out) {
  out.clear();
  kern::BodyPtr copy;
  if (!entity || !CopyAcisBody(entity, copy) || !copy) return 0;
  std::vector<kern::BodyPtr> sheets;
  for (const kern::Ref& face : kern::Faces(*copy)) {
    kern::BodyPtr sheet;
    const short result = CoverFourEdgeFace(face, sheet);
    // A passed face has no sheet yet, so its own piece fills the slot and sheet i still belongs to
    // face i.
    if (result == FourSidedResult::kPassed && !kern::PieceBody(face, sheet).ok()) return 0;
    if (result == FourSidedResult::kFailed || !sheet) return 0;
    sheets.push_back(std::move(sheet));
  }
  // Handed over only when every face is done: if the third of five fails, the first two sheets are
  // dropped and out stays empty.
  out = std::move(sheets);
  return 1;
}

namespace {

constexpr int kFourSidedFacesConeSurface = 2, kSphereSurface = 3, kFourSidedFacesTorusSurface = 4;

// The face re-covered, or the face itself when it is passed or fails.
kern::Ref Recovered(const kern::Ref& face, kern::BodyPtr& holder) {
  kern::BodyPtr sheet;
  if (CoverFourEdgeFace(face, sheet) != FourSidedResult::kRebuilt || !sheet) return face;
  const std::vector<kern::Ref> faces = kern::Faces(*sheet);
  if (faces.empty()) return face;
  // The returned face belongs to this sheet, so holder must take it before the local pointer goes
  // out of scope.
  holder = std::move(sheet);
  return faces.front();
}

}  // namespace

kern::Ref FaceSplineForTrim(const kern::Ref& face, kern::BodyPtr& holder) {
  switch (kern::FaceSurfaceKind(face)) {
    case kFourSidedFacesConeSurface: return Recovered(face, holder);
    case kSphereSurface:
    case kFourSidedFacesTorusSurface: {
      kern::BodyPtr piece, converted;
      if (!kern::PieceBody(face, piece).ok() || !piece || !kern::ConvertToSpline(*piece, converted).ok() || !converted)
        return face;
      const std::vector<kern::Ref> faces = kern::Faces(*converted);
      if (faces.empty()) return face;
      kern::BodyPtr rebuilt;
      const kern::Ref result = Recovered(faces.front(), rebuilt);
      // holder must own the body that result lies in: rebuilt when the cover or net worked,
      // otherwise converted, whose face Recovered gave back unchanged.
      holder = rebuilt ? std::move(rebuilt) : std::move(converted);
      return result;
    }
    default: return face;
  }
}
