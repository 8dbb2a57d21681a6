/*
 * Moves a solid's body in place by the transforms met along the chain that follows it, while an
 * untouched copy waits in linkValue, and later swaps that copy back. Both halves share linkFlag2:
 * showing refuses to run while it is set, restoring needs it and clears it, so moves never stack
 * up. The marked variants run the same pair over the current entity list, picking solids by their
 * selection at the time of the call.
 */
#include "cad_entities/solids/SolidFinalState.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "acis/AcisTransforms.h"
#include "cad_entities/core/CopyXform.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "kernel/Body.h"
#include "math/Xform3D.h"

namespace {

GroupXformFn gGroupXform = nullptr;

// A split piece takes precedence over child links; these are tried from 1 upwards, passing over
// deleted ones, and null ends the chain.
EntData* NextInChain(EntData* at) {
  EntData* next = nullptr;
  if (GetSplitPiece(at, 1, &next, true) && next) return next;
  for (int n = 1; LINK_GetCLink(at->Links, LINK_ALL, n, &next); ++n)
    if (next && !next->Header.Deleted) return next;
  return nullptr;
}

// The chain from the solid to where it ends, each entity once.
std::vector<EntData*> ChainFrom(EntData* solid) {
  std::vector<EntData*> chain;
  std::unordered_set<const EntData*> seen;
  // The failed insert ends a loop in the links: A to B and back to A gives A, B.
  for (EntData* at = solid; at && seen.insert(at).second; at = NextInChain(at)) chain.push_back(at);
  return chain;
}

// SolidFeatureRebuild answering with the entity itself counts as having no container.
EntData* ContainerOf(EntData* e) {
  if (e->Header.Kind != EntKind::kSolid) return nullptr;
  EntData* c = SolidFeatureRebuild(e, 0);
  return c != e ? c : nullptr;
}

bool IsLinkedCopy(EntData* e) {
  EntData* source = nullptr;
  return LINK_GetPLink(e->Links, LINK_COPY, 1, &source) && source;
}

void SolidFinalStateMove(SolidClass* solid, const Xform3D& xform) {
  if (solid->data.body) TransformAcisEntity(solid->data.body, xform);
}

}  // namespace

void SetGroupXformSource(GroupXformFn fn) { gGroupXform = fn; }

void ShowFinalState(EntData* entity) {
  auto* solid = dynamic_cast<SolidClass*>(entity);
  if (!solid || solid->data.linkFlag2) return;
  const std::vector<EntData*> chain = ChainFrom(solid);
  // Rebuilding the own body marks what follows it; the walk puts it back.
  std::vector<std::pair<EntData*, std::uint8_t>> saved;
  for (EntData* e : chain) {
    saved.emplace_back(e, e->Header.OutOfDate);
    if (EntData* c = ContainerOf(e)) saved.emplace_back(c, c->Header.OutOfDate);
  }
  if (!solid->data.body) solid->Regenerate();
  if (!solid->data.body) {
    for (auto& [e, flag] : saved) e->Header.OutOfDate = flag;
    return;
  }
  kern::BodyPtr own;
  if (!kern::Copy(*solid->data.body, own).ok()) return;
  // Takes over whatever linkValue still held, so that it is released on return.
  kern::BodyPtr kept(solid->data.linkValue);
  solid->data.linkValue = own.release();
  bool passThrough = true;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    EntData* e = chain[i];
    if (i > 0) {
      const bool group = e->Header.Kind == EntKind::kGroup;
      // Groups directly after the starting solid or after a linked copy move nothing, nor do
      // groups following those. In solid, group, copy, group, plain solid, group, only the last
      // group applies its own transform; the copy applies its copy transform below.
      passThrough = group && (passThrough || IsLinkedCopy(chain[i - 1]));
      if (group && !passThrough) {
        Xform3D xform;
        if (gGroupXform && gGroupXform(e, &xform)) SolidFinalStateMove(solid, xform);
      }
      if (IsLinkedCopy(e)) {
        Xform3D xform;
        if (GetCopyXform(e, &xform)) SolidFinalStateMove(solid, xform);
      }
    }
  }
  for (auto& [e, flag] : saved) e->Header.OutOfDate = flag;
  solid->BuildDisplayPoints(1, 0, 0);
  solid->data.linkFlag2 = 1;
}

void RestoreOwnBody(EntData* entity) {
  auto* solid = dynamic_cast<SolidClass*>(entity);
  if (!solid || !solid->data.linkFlag2) return;
  // Owns the moved body until return, when it is released; by then the solid already points at its
  // own body again.
  kern::BodyPtr shown(solid->data.body);
  solid->data.body = solid->data.linkValue;
  solid->data.linkValue = nullptr;
  solid->FreeData();
  solid->data.linkFlag2 = 0;
  solid->BuildDisplayPoints(1, 0, 0);
}

namespace {

// The next element is read after fn returns, so fn must not take the current one out of the list.
template <typename Fn>
void ForMarked(Fn fn) {
  if (!gEntList) return;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    auto* solid = dynamic_cast<SolidClass*>(e->GetEnt());
    if (solid && solid->data.linkFlag1 && solid->Header.Selected) fn(solid);
  }
}

}  // namespace

void ShowFinalStateOfMarked() { ForMarked([](SolidClass* s) { ShowFinalState(s); }); }

void RestoreMarkedSolids() { ForMarked([](SolidClass* s) { RestoreOwnBody(s); }); }
