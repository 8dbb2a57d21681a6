/*
 * Rebuilds the strip from copies of the two parents, so the parents themselves are not changed.
 * The rebuild tries up to three ways in turn and stops at the first that gives a body or at an
 * interrupt. Each way copies the parents, picks one face on each, blends between them with the
 * radius in RealParams[0], and replaces the surface's body only once the result has faces. Face
 * ids carry state between the steps: in the combined body, -1 tells the strip's faces from the
 * parents'.
 */
#include "cad_entities/surfaces/FilletSurface.h"

#include <cmath>
#include <optional>

#include "acis/AcisBinding.h"
#include "acis/AcisHealing.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Attributes.h"
#include "kernel/BlendSheet.h"
#include "kernel/Booleans.h"
#include "kernel/FaceQueries.h"
#include "kernel/Heal.h"
#include "kernel/Kernel.h"
#include "kernel/Picks.h"
#include "kernel/Pieces.h"
#include "kernel/Topology.h"

namespace {

constexpr double kRelaxedResAbs = 0.0005;
constexpr double kRelaxedResFit = 0.005;

// Gives null when the link is missing, which RebuildFilletSurface turns into a plain failure.
EntData* Parent(ASurfClass* surface, int n) {
  EntData* parent = nullptr;
  return LINK_GetPLink(surface->Links, LINK_FILLET_SURF, n, &parent) ? parent : nullptr;
}

// The midpoint of the surface's two defining points, when it has exactly two.
std::optional<kern::Pt> HelpPoint(ASurfClass* surface) {
  if (surface->GetNumDefPoints() != 2) return std::nullopt;
  Pt3D a, b;
  surface->GetPts(&a, 0);
  surface->GetPts(&b, 1);
  return kern::Pt{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

// The sheet's face nearest the help point; its first face without one.
kern::Ref BlendFace(kern::Body& sheet, const std::optional<kern::Pt>& help) {
  // A face whose closest point cannot be found is skipped, so with a help point the result may be
  // null even for a sheet that has faces. Callers must test it.
  kern::Ref best;
  double bestDistance = INFINITY;
  for (const kern::Ref& face : kern::Faces(sheet)) {
    if (!help) return face;
    kern::Pt foot;
    double u = 0, v = 0;
    if (!kern::ClosestPointOnFace(face, *help, foot, u, v).ok()) continue;
    const double d = std::hypot(foot.x - help->x, foot.y - help->y, foot.z - help->z);
    if (d < bestDistance) {
      bestDistance = d;
      best = face;
    }
  }
  return best;
}

// The strip between the parents' faces as a sheet of its own, or with the
// parents' faces cut back to it.
kern::Outcome Strip(EntData* p1, EntData* p2, ASurfClass* surface, kern::BodyPtr& b1, kern::BodyPtr& b2,
                    kern::BodyPtr& strip, bool withFaces = false) {
  // The copies go back to the caller along with the strip, because the face method still has to
  // combine them with it.
  if (!CopyFilletParents(p1, p2, surface, b1, b2)) return AcisFailure();
  const std::optional<kern::Pt> help = HelpPoint(surface);
  const kern::Ref f1 = BlendFace(*b1, help), f2 = BlendFace(*b2, help);
  if (f1.IsNull() || f2.IsNull()) return AcisFailure();
  const kern::Pt* at = help ? &*help : nullptr;
  return withFaces ? kern::BlendWithFaces(f1, f2, surface->RealParams[0], at, strip)
                   : kern::BlendSheet(f1, f2, surface->RealParams[0], at, strip);
}

bool HasFaces(kern::Body* body) { return body && !kern::Faces(*body).empty(); }

// Puts the saved resolutions back on every way out.
class ToleranceScope {
 public:
  // The current values are saved before any change and put back even when nothing was relaxed, so
  // the scope can be opened on both attempts.
  explicit ToleranceScope(bool relax) : resAbs_(kern::ResAbs()), resFit_(kern::ResFit()) {
    if (!relax) return;
    kern::SetResAbs(kRelaxedResAbs);
    kern::SetResFit(kRelaxedResFit);
  }
  ~ToleranceScope() {
    kern::SetResAbs(resAbs_);
    kern::SetResFit(resFit_);
  }
  ToleranceScope(const ToleranceScope&) = delete;
  ToleranceScope& operator=(const ToleranceScope&) = delete;

 private:
  double resAbs_, resFit_;
};

}  // namespace

bool IsFilletSurface(ASurfClass* surface) { return surface && surface->Header.SubType == ASURF_FILLET; }

short RebuildFilletSurfaceEntity(ASurfClass* surface) {
  if (!IsFilletSurface(surface)) return 0;
  return RebuildFilletSurface(Parent(surface, 1), Parent(surface, 2), surface);
}

short RebuildFilletSurface(EntData* p1, EntData* p2, ASurfClass* surface) {
  if (!p1 || !p2 || !surface) return 0;
  // An interrupt left from an earlier operation would otherwise end this rebuild after its first
  // way.
  AcisClearInterrupt();
  // The sheet method makes only the strip, so it is passed over when Options[0] asks for the
  // parents' faces as well.
  if (surface->Options[0] == 0 && FilletSurfaceBySheet(p1, p2, surface)) return 1;
  if (AcisInterrupted()) return 0;
  if (FilletSurfaceByFaces(p1, p2, surface, 1)) return 1;
  if (AcisInterrupted()) return 0;
  return FilletSurfaceByFaces(p1, p2, surface, 2);
}

short FilletSurfaceBySheet(EntData* p1, EntData* p2, ASurfClass* surface) {
  kern::BodyPtr b1, b2, strip;
  if (!Strip(p1, p2, surface, b1, b2, strip).ok()) return 0;
  // A way that ends without any face has made nothing to give the surface.
  if (!HasFaces(strip.get())) return 0;
  // Release hands the body over; the local pointer must not free it afterwards.
  ReplaceAcisEntity(surface, strip.release(), 0);
  return 1;
}

short FilletSurfaceByFaces(EntData* p1, EntData* p2, ASurfClass* surface, int attempt) {
  const bool second = attempt == 2;
  kern::Outcome outcome;
  kern::BodyPtr b1, b2, strip;
  const bool whole = surface->Options[0] != 0;
  {
    // The relaxed values cover the blend alone. They are back to normal before the healing and the
    // combining below.
    ToleranceScope tolerances(second);
    outcome = Strip(p1, p2, surface, b1, b2, strip, whole);
  }
  // A blend that reports success without a single face counts as a failure, so the old body is not
  // replaced by an empty one.
  if (outcome.ok() && !HasFaces(strip.get())) outcome = AcisFailure();
  if (outcome.ok() && second) MakeBodyTolerant(strip.get());
  if (outcome.ok() && whole) {
    // The parents cut back to the strip and the strip, all kept.
    ReplaceAcisEntity(surface, strip.release(), 0);
    return 1;
  }
  if (outcome.ok()) {
    // Parent faces without an id get 0 before the bodies are joined. Done later, they could not be
    // told from the strip's faces, and ExtractNewFaceSheet would take them too.
    for (kern::Body* parent : {b1.get(), b2.get()})
      for (const kern::Ref& face : kern::Faces(*parent))
        if (kern::GetId(face) == -1) kern::SetId(face, 0);
    // The parents and the strip in one body; the strip's faces are the ones
    // without an id.
    if (!kern::Combine(*strip, *b1).ok() || !kern::Combine(*b2, *b1).ok() || !ExtractNewFaceSheet(b1.get(), surface))
      outcome = AcisFailure();
  }
  if (outcome.ok()) return 1;
  // The first attempt fails silently because the second follows it, and an interrupt is not
  // reported as an error.
  if (second && !AcisInterrupted(outcome)) AcisReportOutcome(AcisAsFailure(outcome), nullptr, nullptr);
  return 0;
}

short CopyFilletParents(EntData* p1, EntData* p2, ASurfClass* surface, kern::BodyPtr& b1, kern::BodyPtr& b2) {
  if (!surface) return 0;
  EntData* parents[2] = {p1, p2};
  kern::BodyPtr* copies[2] = {&b1, &b2};
  for (int i = 0; i < 2; ++i) {
    // Each copy is finished in a local and moved out at the end. When the second parent fails, b1
    // may already be filled, so only the return value tells whether both can be used.
    kern::BodyPtr copy;
    if (!parents[i] || !CopyAcisBody(parents[i], copy) || !copy) return 0;
    if (parents[i]->Header.IsType(EntKind::kKernelSurface) && static_cast<ASurfClass*>(parents[i])->Reversed) {
      if (!kern::Reverse(*copy).ok()) return 0;
    } else if (parents[i]->Header.IsType(EntKind::kSolid)) {
      // RealParams holds the face id as a double. If the solid no longer has a face with that id,
      // the copy fails and so does the rebuild.
      const int id = static_cast<int>(surface->RealParams[2 + i]);
      const kern::Ref face = FindFaceById(copy.get(), id, false);
      kern::BodyPtr sheet;
      if (face.IsNull() || !kern::PieceBody(face, sheet).ok() || !sheet) return 0;
      copy = std::move(sheet);
    }
    *copies[i] = std::move(copy);
  }
  return 1;
}

short ExtractNewFaceSheet(kern::Body* body, ASurfClass* surface) {
  if (!body || !surface) return 0;
  std::vector<kern::BodyPtr> sheets;
  for (const kern::Ref& face : kern::Faces(*body)) {
    if (kern::GetId(face) != -1) continue;
    kern::BodyPtr sheet;
    if (kern::PieceBody(face, sheet).ok() && sheet) sheets.push_back(std::move(sheet));
  }
  if (sheets.empty()) return 0;
  // These are borrowed pointers; the sheets vector keeps ownership and must outlive the join.
  std::vector<kern::Body*> parts;
  for (const kern::BodyPtr& sheet : sheets) parts.push_back(sheet.get());
  kern::BodyPtr joined;
  if (!kern::Join(parts, joined).ok() || !joined) return 0;
  ReplaceAcisEntity(surface, joined.release(), 0);
  return 1;
}
