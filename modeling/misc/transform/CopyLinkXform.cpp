// The transform a linked copy's copy link keeps: read, composed with a
// further transform, applied to the copy's body, and named for the user.
#include <cstdint>

#include "acis/AcisBinding.h"
#include "acis/AcisTransforms.h"
#include "base/LanguageText.h"
#include "cad_entities/core/CopyXform.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/FeatureHistory.h"
#include "misc/transform/LinkedCopies.h"

namespace {

constexpr std::uint32_t kTextTranslated = 3970;
constexpr std::uint32_t kTextScaled = 3971;
constexpr std::uint32_t kTextRotated = 3972;
constexpr std::uint32_t kTextMirrored = 3973;
constexpr std::uint32_t kTextComposed = 3974;
constexpr std::uint32_t kTextOther = 3975;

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

std::int16_t ApplyCopyLinkXform(EntData* copy) {
  Xform3D stored;
  EntData* source = nullptr;
  const std::int16_t type = GetCopyLinkXform(copy, &stored, &source);
  if (type < 0 || !source || !source->KernelBodySlot() || !*source->KernelBodySlot()) return 0;
  CopyAcisEntity(source, copy, 0);
  if (!copy->KernelBodySlot() || !*copy->KernelBodySlot()) return 0;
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

std::string GetCopyXformText(EntData* entity) {
  if (!entity) return {};
  switch (GetCopyXformType(entity)) {
    case XformType::kTranslation: return LanguageText(kTextTranslated);
    case XformType::kRotation: return LanguageText(kTextRotated);
    case XformType::kScale: return LanguageText(kTextScaled);
    case XformType::kMirror: return LanguageText(kTextMirrored);
    case XformType::kComposition: return LanguageText(kTextComposed);
    default: return LanguageText(kTextOther);
  }
}
