#include "drafting/AttributeLinks.h"

#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/UndoRecorder.h"

int CopyAttributeLinks(EntData* source, EntData* copy, const Xform3D& xform) {
  if (!source || !copy || source == copy || !gEntList) return 0;
  std::vector<EntData*> attributes;
  EntData* other = nullptr;
  for (int n = 1; LINK_GetCLink(source->Links, LINK_ATT_BOM, n, &other); ++n)
    if (other && !other->Header.Deleted) attributes.push_back(other);
  int made = 0;
  for (EntData* attribute : attributes) {
    EntData* twin = attribute->Copy(xform);
    if (!twin) continue;
    if (!gEntList->Append(twin)) {
      delete twin;
      continue;
    }
    LINK_AddLink(copy, twin, LINK_ATT_BOM, 0, LinkFlag::kDependency);
    if (gUndoRecorder) gUndoRecorder->RecordCreate(twin, 0);
    ++made;
  }
  return made;
}
