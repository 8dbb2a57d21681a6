#include "cad_entities/core/EntHeader.h"

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntSeams.h"

namespace {

std::int32_t gEntityIdCounter = 1;

}  // namespace

std::int32_t NextEntityId() { return gEntityIdCounter++; }

std::int32_t PeekEntityId() { return gEntityIdCounter; }

void RaiseEntityIds(std::int32_t id) {
  if (id >= gEntityIdCounter) gEntityIdCounter = id + 1;
}

void ResetEntityIds() { gEntityIdCounter = 1; }

void ReturnEntityIds(std::int32_t next) {
  if (next >= 1 && next < gEntityIdCounter) gEntityIdCounter = next;
}

void EntHeader::SetDefaults() {
  Shown = 1;
  Selected = 0;
  Deleted = 0;
  if (globals) Pen = globals->DefaultPen;
  Drawn = 1;
  OutOfDate = 0;
  ClassFlag = 0;
  Member = 0;
  LayerId = EntCurrentLayerId();
  Kind = 0;
  SubType = 0;
  EntityId = NextEntityId();
  DisplayLevel = 2;
  ParentSubType = 0;
  Locked = 0;
  Owner = 0;
  MarkedPoint = 0;
  DisplayFlags = globals ? globals->NewEntityFlag : 0;
  BitFlags = 0;
}

void EntHeader::InitForCopy(const EntHeader* source, EntHeader* out) {
  if (!out) return;
  if (source) {
    *out = *source;
    out->EntityId = NextEntityId();
    out->Selected = 0;
    out->ExpandedInTree = 0;
  } else {
    out->SetDefaults();
  }
  // Symbol definitions are built on their own layer, which the layer table
  // gives once it exists.
}

double GetDrawingScale(const EntData*) {
  // Sheets carry the drawing scale; a document without sheets draws at 1.
  return 1.0;
}

double EntityOwnerScale(const EntData* entity, const EntData* sheet) {
  if (!entity || !entity->Header.Owner || entity->Header.TestBits(EntBits::kNotSheetScaled, 0)) return 1.0;
  return GetDrawingScale(sheet);
}
