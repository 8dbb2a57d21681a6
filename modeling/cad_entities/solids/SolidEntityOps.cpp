// Entity operations of solids beside undo, transforms and copies: the face
// list handed out, the centroid, dropping links, and assignment from another
// solid.
#include <new>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "base/zolList.h"
#include "cad_entities/solids/SolidChain.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidHistory.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "math/FaceList.h"

namespace {

constexpr int kDeletedOwned = 2;
constexpr long kUndoSubtype = 10;
constexpr long kUndoDeleted = 1;

}  // namespace

// On success the list holds a separate copy, so later changes to the solid's faces do not reach
// it. When the list is null or refuses the copy, it is deleted here.
int SolidClass::GetFaceList(zolList* list) {
  const FaceListClass* faces = data.faceList.Faces();
  if (!faces) return 0;
  auto* copy = new (std::nothrow) FaceListClass(*faces);
  if (!copy) return 0;
  if (!list || !list->Add(copy)) {
    delete copy;
    return 0;
  }
  return 1;
}

// The point is set to the origin first, so a solid without a body, or one whose measures fail,
// gives 0, 0, 0.
void SolidClass::GetCentroid(Pt3D* out) const {
  if (!out) return;
  *out = Pt3D{0, 0, 0};
  MassPropertiesRecord mass;
  if (!data.body || !GetEntityMassProperties(const_cast<SolidClass*>(this), &mass)) return;
  *out = Pt3D{mass.centroid[0], mass.centroid[1], mass.centroid[2]};
}

void SolidClass::Relink(bool recordUndo, bool reduce) {
  // The history is collected before any link goes.
  std::vector<EntData*> chain;
  EntData* root = FindRootSolid(this);
  if (!root) root = this;
  chain.push_back(root);
  CollectLinkChain(root, chain);
  EntData::Relink(recordUndo, reduce);
  // A primitive keeps its subtype; any other solid becomes a plain body solid now that its links
  // are gone. The undo record comes before the change so that it holds the old subtype.
  if (!IsPrimitive(this)) {
    if (recordUndo) UndoAction(5, kUndoSubtype);
    Header.SetSubType(kSolidSubtypeBodySolid);
  }
  for (EntData* member : chain) {
    // The root can be this solid itself, which must survive; entities that are not members stay
    // too.
    if (!member || member == this || !member->Header.Member) continue;
    if (recordUndo) member->UndoAction(5, kUndoDeleted);
    member->Header.SetDeleted(kDeletedOwned);
  }
  // Also clears a failed state, so DrawGeometry goes through EnsureBuilt again.
  data.rebuildState = SolidData::kRebuildNormal;
}

short SolidClass::AssignFrom(const SolidClass* source) {
  if (!source || source == this) return 0;
  const SolidData& from = source->data;
  data.AssignInputs(from, false);
  data.unreadBody.clear();
  data.text1.clear();
  data.text2.clear();
  data.FreeRenderCaches();
  data.faceColors.clear();
  data.features = from.features;
  data.featureRefs = from.featureRefs;
  if (from.body) CopyAcisEntity(const_cast<SolidClass*>(source), this, 0);
  data.faceList.CopyFaces(from.faceList.Faces());
  if (source->Pts && source->NumDefPts > 0) AssignPoints(source->Pts, source->NumDefPts);
  // InitForCopy overwrites the header, so the id and subtype are saved first and restored after
  // it; this solid keeps its own identity.
  const std::int32_t id = Header.EntityId;
  const std::uint8_t subtype = Header.SubType;
  EntHeader::InitForCopy(&source->Header, &Header);
  Header.EntityId = id;
  Header.SetSubType(subtype);
  return Rebuild();
}
