// The transform a linked copy's copy link keeps: read, composed with a
// further transform and applied to the copy's body.
#include <cstdint>

#include "acis/AcisBinding.h"
#include "acis/AcisTransforms.h"
#include "cad_entities/core/CopyXform.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/FeatureHistory.h"
#include "misc/transform/LinkedCopies.h"

namespace {

void MarkBaseOutOfDate(EntData* copy) {
  if (!copy || copy->Header.Kind != EntKind::kSolid) return;
  EntData* base = GetDrawingSolid(copy, 0);
  if (base && base != copy) LINK_MarkOutOfDate(1, base);
}

}  // namespace

std::int16_t GetCopyLinkXform(EntData* copy, Xform3D* xform, EntData** source) {
  if (source) *source = nullptr;
  if (!copy) return -1;
  if (source) LINK_GetPLink(copy->Links, LINK_COPY, 1, source);
  Xform3D stored;
  if (!GetCopyXform(copy, &stored)) return -1;
  if (xform) *xform = stored;
  return stored.GetType();
}

Xform3D GetCopyLinkXformValue(EntData* copy) {
  Xform3D stored;
  if (!copy || !GetCopyXform(copy, &stored)) return Xform3D().SetIdentity();
  return stored;
}

std::int16_t UpdateCopyLinkXform(EntData* copy, const Xform3D& xform) {
  EntData* source = nullptr;
  if (!copy || !LINK_GetPLink(copy->Links, LINK_COPY, 1, &source) || !source) return 0;
  Xform3D stored;
  if (!GetCopyXform(copy, &stored)) return 0;
  Xform3D composed = Xform3D::Multiply(stored, xform);
  switch (xform.GetType()) {
    case XformType::kTranslation:
      composed.SetType(stored.GetType() == XformType::kTranslation ? XformType::kTranslation
                                                                    : XformType::kComposition);
      composed.SetOrigin(stored.GetOrigin() + xform.GetOrigin());
      if (stored.GetType() == XformType::kIdentity) composed.SetType(XformType::kTranslation);
      break;
    case XformType::kRotation:
    case XformType::kScale:
    case XformType::kMirror:
      if (stored.GetType() == XformType::kIdentity) {
        composed = xform;
      } else {
        composed.SetType(XformType::kComposition);
      }
      break;
    default:
      composed.SetType(stored.GetType() == XformType::kIdentity ? xform.GetType() : XformType::kComposition);
      break;
  }
  if (!SetCopyXform(copy, composed)) return 0;
  MarkBaseOutOfDate(copy);
  return 1;
}

std::int16_t StoreCopyLinkXform(EntData* copy, const Xform3D& xform) {
  EntData* source = nullptr;
  if (!copy || !LINK_GetPLink(copy->Links, LINK_COPY, 1, &source) || !source) return 0;
  if (!SetCopyXform(copy, xform)) return 0;
  MarkBaseOutOfDate(copy);
  return 1;
}

std::int16_t ApplyCopyLinkXform(EntData* copy) {
  Xform3D stored;
  EntData* source = nullptr;
  const std::int16_t type = GetCopyLinkXform(copy, &stored, &source);
  if (type < 0 || !source || !GetAcisEntity(source)) return 0;
  // The bound body is the copy's alone: undo keeps copies of bodies, not
  // the bound ones, and a solid showing a borrowed or final-state body holds
  // its own aside and frees the shown one itself.
  kern::Body* replaced = GetAcisEntity(copy);
  CopyAcisEntity(source, copy, 0);
  kern::Body* rebuilt = GetAcisEntity(copy);
  if (!rebuilt || rebuilt == replaced) return 0;
  if (replaced) {
    // What was derived from the old body goes before the body does.
    copy->FreeKernelData();
    DeleteAcisEntity(replaced);
  }
  std::int16_t result = 0;
  switch (type) {
    case XformType::kTranslation: {
      const Pt3D offset{stored.m[3][0], stored.m[3][1], stored.m[3][2]};
      result = MoveAcisEntity(copy, offset);
      break;
    }
    case XformType::kIdentity:
      result = IsIdentityXform(stored) ? 1 : TransformEntityAcis(copy, stored);
      break;
    default:
      // The matrix alone defines the mapping; the cached values only say
      // how it was made, and a composed one has none to trust.
      result = TransformEntityAcis(copy, stored);
      break;
  }
  MarkBaseOutOfDate(copy);
  return result;
}
