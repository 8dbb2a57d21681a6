#include "cad_entities/core/CopyXform.h"

#include <cstring>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "math/Xform3D.h"

namespace {

// Blocks written by older versions end four bytes early; the type code lies
// well inside both.
constexpr std::int16_t kXformBlock = static_cast<std::int16_t>(sizeof(Xform3D));
constexpr std::int16_t kShortXformBlock = kXformBlock - 4;

bool CarriesXform(const LinkRecord* r) {
  return r->kind == LINK_COPY && r->data && (r->dataLength == kXformBlock || r->dataLength == kShortXformBlock);
}

short TypeOf(const LinkRecord* r) {
  Xform3D xf;
  std::memcpy(static_cast<void*>(&xf), r->data, static_cast<std::size_t>(r->dataLength));
  return xf.GetType();
}

}  // namespace

void LINK_AddCopyLink(EntData* original, EntData* copy, const Xform3D& xform) {
  if (!original || !copy || original == copy) return;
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
    if (!CarriesXform(r)) continue;
    if (r->direction == LinkDirection::kToParent) return TypeOf(r);
    if (!towardsCopy) towardsCopy = r;
  }
  return towardsCopy ? TypeOf(towardsCopy) : -1;
}

bool GetCopyXform(EntData* entity, Xform3D* out) {
  if (!entity || !out) return false;
  for (const LinkRecord* r = entity->Links; r; r = r->next) {
    if (!CarriesXform(r) || r->direction != LinkDirection::kToParent) continue;
    Xform3D xf;
    std::memcpy(static_cast<void*>(&xf), r->data, static_cast<std::size_t>(r->dataLength));
    *out = xf;
    return true;
  }
  return false;
}
