#include "cad_entities/solids/SolidClass.h"

#include <algorithm>
#include <new>
#include <set>

#include "acis/AcisBinding.h"
#include "acis/AcisDraw.h"
#include "acis/AcisTransforms.h"
#include "acis/ItemExtents.h"
#include "cad_entities/core/EntClasses.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SolidHooks.h"
#include "cad_entities/solids/FeatureUtils.h"
#include "cad_entities/solids/SolidChain.h"
#include "cad_entities/solids/SolidHistory.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "kernel/Body.h"

SolidClass::SolidClass() { Header.SetKind(EntKind::kSolid); }

namespace {

// The entity core asks its questions about solids through these; they are
// installed wherever the solid class is part of the program.
bool InstallSolidClass() {
  SolidHooks& hooks = SolidHooksTable();
  hooks.isPrimitive = SolidClass::IsPrimitive;
  hooks.restoreTopBody = RestoreTopBodyFromChain;
  hooks.chainCompanion = [](EntData* solid) { return SolidFeatureRebuild(solid, true); };
  hooks.widenByEdgeBox = WidenByEdgeBox;
  hooks.faceEdgeMiddle = GetFaceEdgeMiddle;
  hooks.findTopSolid = FindTopSolid;
  InstallFeatureChainRebuild();
  return RegisterEntityClass(EntKind::kSolid, []() -> EntData* { return new (std::nothrow) SolidClass; });
}

const bool kRegistered = InstallSolidClass();

}  // namespace

SolidClass::~SolidClass() {
  FreeData();
  kern::BodyPtr owned(Body);
  Body = nullptr;
}

void SolidClass::FreeData() {
  Facets.Free();
  AssignDisplayPoints(nullptr, 0, 0);
}

short SolidClass::StartFaceFacets(int faceId, int vertices, int facets, int normals) {
  return Facets.StartFaceFacets(faceId, vertices, facets, normals) ? 1 : 0;
}

void SolidClass::BuildDisplayPoints(short /*mode*/, short /*a*/, short /*b*/) {
  AssignKernelDisplayPoints(this, Body);
}

void SolidClass::GetExtents(short flags, Pt3D* min, Pt3D* max) {
  if (!AddAcisEntityBounds(this, flags, min, max)) EntData::GetExtents(flags, min, max);
}

bool SolidClass::KernelDisplaySettings(short* silhouetteMode, short* uCount, short* vCount) const {
  if (silhouetteMode) *silhouetteMode = static_cast<short>(silhouette % 100);
  if (uCount) *uCount = 0;
  if (vCount) *vCount = 0;
  return true;
}

namespace {

bool Holds(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

SolidClass* Search(EntData* entity, int id, int kind, std::set<EntData*>& seen) {
  if (!entity || !seen.insert(entity).second) return nullptr;
  if (auto* solid = dynamic_cast<SolidClass*>(entity))
    if (Holds(kind == 2 ? solid->CreatedEdgeIds : solid->CreatedFaceIds, id)) return solid;
  for (LinkRecord* r = entity->Links; r; r = r->next) {
    if (r->direction != LinkDirection::kToParent) continue;
    if (SolidClass* found = Search(r->other, id, kind, seen)) return found;
  }
  return nullptr;
}

}  // namespace

EntData* SolidClass::FeatureCreating(int topologyId, int kind) {
  SolidClass* feature = nullptr;
  return FindFeatureSolid(this, topologyId, &feature, kind) ? feature : nullptr;
}

bool FindFeatureSolid(SolidClass* solid, int id, SolidClass** feature, int kind) {
  std::set<EntData*> seen;
  SolidClass* found = Search(solid, id, kind, seen);
  if (feature) *feature = found;
  return found != nullptr;
}

bool SolidClass::RegenerateFeature() {
  // No feature can be built again from its parameters yet.
  return false;
}

SolidClass* SolidClass::CopyWithFeatures() const {
  auto* copy = new (std::nothrow) SolidClass;
  if (!copy) return nullptr;
  EntHeader::InitForCopy(&Header, &copy->Header);
  if (Pts && NumDefPts > 0) copy->AssignPoints(Pts, NumDefPts);
  copy->Features = Features;
  copy->References = References;
  copy->faceIds = faceIds;
  copy->edgeIds = edgeIds;
  copy->PickedFaceId = PickedFaceId;
  copy->PickedFaceId2 = PickedFaceId2;
  copy->PickedU = PickedU;
  copy->PickedV = PickedV;
  copy->ModeWord = ModeWord;
  copy->silhouette = silhouette;
  copy->UCount = UCount;
  copy->VCount = VCount;
  if (Body) CopyAcisEntity(const_cast<SolidClass*>(this), copy, 0);
  return copy;
}

EntData* SolidClass::Copy(const Xform3D& xform) const {
  if (!IsIdentityXform(xform)) return nullptr;
  auto* copy = new (std::nothrow) SolidClass;
  if (!copy) return nullptr;
  if (!CopyCommonData(*this, copy, xform)) {
    delete copy;
    return nullptr;
  }
  copy->silhouette = silhouette;
  copy->UCount = UCount;
  copy->VCount = VCount;
  copy->Features = Features;
  copy->References = References;
  copy->PickedFaceId = PickedFaceId;
  copy->PickedFaceId2 = PickedFaceId2;
  copy->PickedU = PickedU;
  copy->PickedV = PickedV;
  copy->ModeWord = ModeWord;
  if (Body) {
    CopyAcisEntity(const_cast<SolidClass*>(this), copy, 1);
    if (!copy->Body) {
      delete copy;
      return nullptr;
    }
  }
  return copy;
}
