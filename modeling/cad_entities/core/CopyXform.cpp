/*
 * Keeps the transform of a copy as a raw memory image on a pair of links, one held by the original
 * and one by the copy. LINK_AddCopyLink builds the pair, GetCopyXform and SetCopyXform start from
 * the copy's record towards its original, and GetCopyXformType accepts a record in either
 * direction. CarriesXform checks the block length before a block is copied out. Since the block
 * has the memory layout of Xform3D, a change to that class changes what existing links mean.
 */
#include "cad_entities/core/CopyXform.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "math/Xform3D.h"

namespace {

// Blocks written by older versions end four bytes early; the type code lies
// well inside both.
constexpr std::int16_t kXformBlock = static_cast<std::int16_t>(sizeof(Xform3D));
constexpr std::int16_t kShortXformBlock = kXformBlock - 4;

// A copy link with a block of the wrong length is damaged: it counts as
// carrying no transform, and says so in the log. Where the transform is to
// be applied, one that cannot be (values not finite, a singular matrix)
// counts as none too.
bool CarriesXform(const LinkRecord* r, bool toApply) {
  if (r->kind != LINK_COPY || !r->data || r->dataLength <= 0) return false;
  if (r->dataLength != kXformBlock && r->dataLength != kShortXformBlock) {
    Log::Warning("A copy link holds a transform block of the wrong length; it is ignored.");
    return false;
  }
  if (!toApply) return true;
  Xform3D xf;
  // A short block leaves the last four bytes of xf as the constructor set them.
  std::memcpy(static_cast<void*>(&xf), r->data, static_cast<std::size_t>(r->dataLength));
  if (!IsUsableCopyXform(xf)) {
    Log::Warning("A copy link holds a damaged transform; it is ignored.");
    return false;
  }
  return true;
}

// Call this only for a record that CarriesXform accepted: its length check keeps the copy inside
// xf.
short TypeOf(const LinkRecord* r) {
  Xform3D xf;
  std::memcpy(static_cast<void*>(&xf), r->data, static_cast<std::size_t>(r->dataLength));
  return xf.GetType();
}

}  // namespace

bool IsUsableCopyXform(const Xform3D& xform) {
  for (const auto& row : xform.m)
    for (double v : row)
      if (!std::isfinite(v)) return false;
  const double det = xform.Determinant3();
  // The determinant goes with the cube of a uniform scale: 0.001 gives 1e-9 and passes, while
  // 0.00001 gives 1e-15 and counts as singular.
  return std::isfinite(det) && std::fabs(det) > 1e-12;
}

void LINK_AddCopyLink(EntData* original, EntData* copy, const Xform3D& xform) {
  if (!original || !copy || original == copy) return;
  // LINK_FindLink takes the far entity first and the holder of the chain second, so what it finds
  // here is unchained from the original. Both chains are cleared before the new pair is added;
  // otherwise an older transform between the two could be found first.
  while (LinkRecord* r = LINK_FindLink(copy, original, LINK_COPY)) {
    LINK_Unchain(original, r);
    LINK_FreeChain(r);
  }
  while (LinkRecord* r = LINK_FindLink(original, copy, LINK_COPY)) {
    LINK_Unchain(copy, r);
    LINK_FreeChain(r);
  }
  std::uint8_t block[sizeof(Xform3D)];
  std::memcpy(block, static_cast<const void*>(&xform), sizeof block);
  LinkRecord templ;
  templ.kind = LINK_COPY;
  templ.direction = LinkDirection::kToChild;
  templ.flag = LinkFlag::kDependency;
  templ.dataLength = kXformBlock;
  templ.data = block;
  LINK_AddWithData(original, copy, templ);
  // The second record takes over the link id of the first. SetCopyXform relies on this shared id
  // to find the partner.
  const LinkRecord* down = LINK_FindLink(copy, original, LINK_COPY);
  if (!down) return;
  templ.direction = LinkDirection::kToParent;
  templ.linkId = down->linkId;
  LINK_AddWithData(copy, original, templ);
}

short GetCopyXformType(EntData* entity) {
  if (!entity) return -1;
  const LinkRecord* towardsCopy = nullptr;
  for (const LinkRecord* r = entity->Links; r; r = r->next) {
    // Only the length is checked here, so a singular transform still has a type although
    // GetCopyXform refuses it.
    if (!CarriesXform(r, false)) continue;
    if (r->direction == LinkDirection::kToParent) return TypeOf(r);
    if (!towardsCopy) towardsCopy = r;
  }
  return towardsCopy ? TypeOf(towardsCopy) : -1;
}

bool GetCopyXform(EntData* entity, Xform3D* out) {
  if (!entity || !out) return false;
  for (const LinkRecord* r = entity->Links; r; r = r->next) {
    if (r->direction != LinkDirection::kToParent || !CarriesXform(r, true)) continue;
    Xform3D xf;
    std::memcpy(static_cast<void*>(&xf), r->data, static_cast<std::size_t>(r->dataLength));
    *out = xf;
    return true;
  }
  return false;
}

bool SetCopyXform(EntData* copy, const Xform3D& xform) {
  if (!copy || !IsUsableCopyXform(xform)) return false;
  for (LinkRecord* r = copy->Links; r; r = r->next) {
    if (r->direction != LinkDirection::kToParent || !r->other || !CarriesXform(r, true)) continue;
    // The block keeps its own length, so a short one takes all but the last four bytes of the new
    // transform. The partner record must have the same length and link id to be updated with it.
    std::memcpy(r->data, static_cast<const void*>(&xform), static_cast<std::size_t>(r->dataLength));
    for (LinkRecord* back = r->other->Links; back; back = back->next)
      if (back->kind == LINK_COPY && back->other == copy && back->linkId == r->linkId && back->data &&
          back->dataLength == r->dataLength)
        std::memcpy(back->data, static_cast<const void*>(&xform), static_cast<std::size_t>(back->dataLength));
    return true;
  }
  return false;
}

namespace {

constexpr std::uint32_t kTextTranslated = 3970;
constexpr std::uint32_t kTextScaled = 3971;
constexpr std::uint32_t kTextRotated = 3972;
constexpr std::uint32_t kTextMirrored = 3973;
constexpr std::uint32_t kTextComposed = 3974;
constexpr std::uint32_t kTextOther = 3975;

}  // namespace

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
