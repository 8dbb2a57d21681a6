/*
 * Keeps a solid's derived display data in step with its inputs, stores its per-feature parameter
 * records, finds the solid that created a face or edge, and copies solids. Nearly everything works
 * on the one record, data; FreeData drops what was derived from the body, and EnsureFacets and
 * BuildDisplayPoints make it again. Searches for a creating feature climb the links towards the
 * parents. The entity core reaches these functions through a table of hooks filled during static
 * initialisation.
 */
#include "cad_entities/solids/SolidClass.h"

#include "cad_entities/solids/SolidExplorerMark.h"

#include <algorithm>
#include <new>
#include <set>

#include "acis/AcisBinding.h"
#include "acis/AcisTransforms.h"
#include "acis/ItemExtents.h"
#include "base/msglog.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntClasses.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SketchKinds.h"
#include "cad_entities/core/SolidHooks.h"
#include "cad_entities/solids/FeatureUtils.h"
#include "cad_entities/solids/SolidChain.h"
#include "cad_entities/solids/SolidDisplayCurves.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidHistory.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "kernel/Body.h"
#include "preferences/DisplayPrefs.h"

namespace {

// Stands only when there are no display preferences; otherwise their resolution replaces it in the
// constructor.
constexpr std::uint8_t kDefaultLevel = 2;

}  // namespace

SolidClass::SolidClass() {
  Header.SetKind(EntKind::kSolid);
  Header.Pen.SetValue2(0);
  Header.Pen.SetValue3(0);
  Header.DisplayLevel = kDefaultLevel;
  if (gDisplayPrefs) {
    const zolDisplayPrefsGroup::KindRecord& prefs = gDisplayPrefs->Record(EntKind::kSolid, Header.SubType);
    data.isoU = prefs.isoU;
    data.isoV = prefs.isoV;
    data.silhouette = prefs.silhouette;
    Header.DisplayLevel = static_cast<std::uint8_t>(prefs.resolution);
    ExtraFlag = gDisplayPrefs->IsTransparentByDefault(EntKind::kSolid) ? 1 : 0;
  }
  // Without a work plane the axes keep whatever SolidData gives them.
  if (gWorkPlane) {
    data.xDir = gWorkPlane->GetXAxis();
    data.yDir = gWorkPlane->GetYAxis();
  }
}

namespace {

// The entity core asks its questions about solids through these; they are
// installed wherever the solid class is part of the program.
bool InstallSolidClass() {
  SolidHooks& hooks = SolidHooksTable();
  hooks.isPrimitive = SolidClass::IsPrimitive;
  hooks.restoreTopBody = RestoreTopBodyFromChain;
  hooks.chainCompanion = [](EntData* solid) { return SolidFeatureRebuild(solid, 0); };
  hooks.widenByEdgeBox = WidenByEdgeBox;
  hooks.faceEdgeMiddle = GetFaceEdgeMiddle;
  hooks.findTopSolid = [](EntData* entity) { return FindTopSolid(entity, 0, 0); };
  // An entity that is not a SolidClass has nothing to build here and counts as built, so only a
  // failed rebuild answers false.
  hooks.ensureBuilt = [](EntData* solid) {
    auto* s = dynamic_cast<SolidClass*>(solid);
    return !s || s->EnsureBuilt() > 0;
  };
  hooks.attachedCurves = [](EntData* solid, std::vector<EntData*>& out) {
    if (auto* s = dynamic_cast<SolidClass*>(solid))
      for (const auto& curve : s->data.attachedCurves) out.push_back(curve.get());
  };
  // The pointer leads into the solid's own record, so writes through it change the solid and it
  // must not outlive it. Other subtypes answer null.
  hooks.sketchLayerIds = [](EntData* solid) -> std::array<std::int16_t, 4>* {
    auto* s = dynamic_cast<SolidClass*>(solid);
    return s && s->Header.SubType == kSolidSubtypeSketchSolid ? &s->data.sketch.layerIds : nullptr;
  };
  InstallFeatureChainRebuild();
  return RegisterEntityClass(EntKind::kSolid, []() -> EntData* { return new (std::nothrow) SolidClass; });
}

// Initialising this constant is what runs the installation.
const bool kRegistered = InstallSolidClass();

}  // namespace

SolidClass::~SolidClass() {
  SetSolidExplorerMark(this, 0);
  FreeData();
}

// An existing record just gets the value. A new one is keyed by featureId first; when the code is
// the id's own code, intValue is not used for it, so the record can be found again under
// featureId.
void SolidClass::SetFeatureParam(int code, std::int32_t featureId, std::int32_t intValue, double doubleValue) {
  if (SolidFeature* found = FindFeature(featureId)) {
    found->SetParam(code, intValue, doubleValue);
    return;
  }
  SolidFeature record;
  record.Init();
  record.SetParam(SolidFeature::kFeatureIdCode, featureId, 0.0);
  if (code != SolidFeature::kFeatureIdCode) record.SetParam(code, intValue, doubleValue);
  // Adding a record can move the others in memory, so a pointer obtained earlier from FindFeature
  // must not be used after this.
  data.features.push_back(record);
}

SolidFeature* SolidClass::FindFeature(std::int32_t featureId) {
  for (SolidFeature& f : data.features)
    if (f.featureId == featureId) return &f;
  return nullptr;
}

// Replaces the mode and keeps the flag. The mode is held to 0 to 99 so that it cannot spill into
// the flag: with the byte at 102, mode 1 gives 101 and mode 150 gives 199, the largest value
// possible, which still fits the byte.
void SolidClass::SetResolutionMode(std::int16_t mode) {
  const int flag = HasResolutionFlag() ? kFineFacetingFlag : 0;
  const int kept = std::clamp<int>(mode, 0, kFineFacetingFlag - 1);
  data.silhouette = static_cast<std::uint8_t>(kept + flag);
}

// Testing the flag first makes repeated calls harmless: 2 becomes 102 and stays 102 on a second
// call, and switching off brings back 2.
void SolidClass::SetResolutionFlag(bool on) {
  if (on && !HasResolutionFlag()) data.silhouette = static_cast<std::uint8_t>(data.silhouette + kFineFacetingFlag);
  if (!on && HasResolutionFlag()) data.silhouette = static_cast<std::uint8_t>(data.silhouette - kFineFacetingFlag);
}

// The pair must point at two consecutive points. They are stored as given, without being
// normalised or checked for a right angle.
void SolidClass::SetAxes(const Pt3D* pair) {
  if (!pair) return;
  data.xDir = pair[0];
  data.yDir = pair[1];
}

short SolidClass::FreeData() {
  data.faceList.Free();
  // Out of date; a retry state read from a file still adjusts the next pass.
  if (data.faceList.RetryState == EntityFacets::kRetryNone) data.faceList.RetryState = EntityFacets::kRetryFailed;
  data.FreeRenderCaches();
  // A new body or level builds its silhouettes afresh, however slow the last
  // build was.
  data.silhouetteTicks = 0;
  AssignDisplayPoints(nullptr, 0, 0);
  return 1;
}

void SolidClass::ClearDisplayLists() {
  data.ClearCurves();
  FreeData();
}

bool SolidClass::EnsureFacets() {
  // FreeData leaves a state other than kRetryNone, and faces may have been added since through
  // StartFaceFacets; they are dropped so that Ensure does not start on top of them.
  if (data.faceList.RetryState != EntityFacets::kRetryNone && data.faceList.HasFaces()) data.faceList.Free();
  const bool made = data.faceList.Ensure(this);
  // The extents take in the facets, so they are renewed only when this call made new ones.
  if (made) ComputeExtents(17);
  return made;
}

short SolidClass::StartFaceFacets(int faceId, int vertices, int facets, int normals) {
  data.FreeRenderCaches();
  return data.faceList.StartFaceFacets(faceId, vertices, facets, normals) ? 1 : 0;
}

// The order matters: the base takes the new level first, and the build comes last because FreeData
// clears the display points.
void SolidClass::SetDisplayLevel(short level) {
  EntData::SetDisplayLevel(level);
  FreeData();
  BuildDisplayPoints(1, 0, 0);
}

// Only the reported mode changes; the stored byte keeps the user's choice. FreeData sets the ticks
// back to 0, so mode 2 is reported again for the next body or level.
bool SolidClass::KernelDisplaySettings(short* silhouetteMode, short* uCount, short* vCount) const {
  short mode = GetResolutionMode();
  // Automatic silhouettes that took too long are left out rather than kept
  // from the view they were built for.
  if (mode == 2 && data.silhouetteTicks > kSlowSilhouetteTicks) mode = 0;
  if (silhouetteMode) *silhouetteMode = mode;
  if (uCount) *uCount = 0;
  if (vCount) *vCount = 0;
  return true;
}

namespace {

bool Holds(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Searches depth first: the entity itself, then each parent link with everything above it before
// the next link. Kind 2 looks in idsA, any other kind in idsB. Entities that are not solids are
// passed through, and seen ends loops and spares a shared ancestor a second visit.
SolidClass* Search(EntData* entity, int id, int kind, std::set<EntData*>& seen) {
  if (!entity || !seen.insert(entity).second) return nullptr;
  if (auto* solid = dynamic_cast<SolidClass*>(entity))
    if (Holds(kind == 2 ? solid->data.idsA : solid->data.idsB, id)) return solid;
  for (LinkRecord* r = entity->Links; r; r = r->next) {
    if (r->direction != LinkDirection::kToParent) continue;
    if (SolidClass* found = Search(r->other, id, kind, seen)) return found;
  }
  return nullptr;
}

}  // namespace

EntData* SolidClass::FeatureCreating(int topologyId, int kind) {
  SolidClass* feature = nullptr;
  return FindCreatingFeature(this, topologyId, &feature, kind) ? feature : nullptr;
}

// A miss, or a null solid, also sets the out-pointer to null, so a caller may test either that or
// the result.
bool FindCreatingFeature(SolidClass* solid, int id, SolidClass** feature, int kind) {
  std::set<EntData*> seen;
  SolidClass* found = Search(solid, id, kind, seen);
  if (feature) *feature = found;
  return found != nullptr;
}

// GetSolidName must choose between container and solid in the same way, or a name set here would
// not be read back.
void SolidClass::SetSolidName(const char* text) {
  EntData* container = SolidFeatureRebuild(this, 0);
  if (container && container != this) container->SetName(text);
  else SetName(text);
}

const char* SolidClass::GetSolidName(char* buffer, int size) {
  EntData* container = SolidFeatureRebuild(this, 0);
  if (container && container != this) return container->GetName(buffer, size);
  return GetName(buffer, size);
}

bool SolidClass::RegenerateFeature() { return Rebuild() > 0; }

short SolidClass::Duplicate(const SolidClass* from, SolidClass** to) {
  // Cleared before anything can fail, so the caller never keeps an old pointer after a 0.
  if (to) *to = nullptr;
  SolidClass* copy = from && to ? new (std::nothrow) SolidClass : nullptr;
  if (!copy) {
    AssertFailed("fromSolid && toSolid", __FILE__, __LINE__);
    return 0;
  }
  EntHeader::InitForCopy(&from->Header, &copy->Header);
  if (from->Pts && from->NumDefPts > 0) copy->AssignPoints(from->Pts, from->NumDefPts);
  copy->data.AssignInputs(from->data, false);
  // Only a body the source really holds is carried over, by the kernel copy below; its unread form
  // is not.
  copy->data.unreadBody.clear();
  if (from->data.body) CopyAcisEntity(const_cast<SolidClass*>(from), copy, 0);
  *to = copy;
  return 1;
}

EntData* SolidClass::Copy(const Xform3D& xform) const {
  auto* copy = new (std::nothrow) SolidClass;
  if (!copy) return nullptr;
  // The move is left to Transform at the end; giving xform here as well would apply it twice.
  if (!CopyCommonData(*this, copy, Xform3D{})) {
    delete copy;
    return nullptr;
  }
  copy->data.AssignInputs(data, false);
  copy->data.unreadBody.clear();
  // The copy's own ids come with the copied body.
  copy->data.faceIds.clear();
  copy->data.edgeIds.clear();
  copy->data.idsA.clear();
  copy->data.idsB.clear();
  if (data.body) {
    CopyAcisEntity(const_cast<SolidClass*>(this), copy, 1);
    // A slot still empty means that the kernel copy failed. The half-made copy is deleted, as a
    // solid without its body would pass for a good one.
    if (!copy->data.body) {
      delete copy;
      return nullptr;
    }
  }
  // An unmoved copy leaves here with its subtype intact; only a moved one that is not a primitive
  // turns into a body solid below.
  if (IsIdentityXform(xform)) return copy;
  // A primitive follows the transform through its inputs; any other solid
  // keeps the transformed body as a body solid.
  if (!IsPrimitive(copy)) copy->Header.SetSubType(kSolidSubtypeBodySolid);
  copy->Transform(XformRequest{kXformQuiet, xform});
  return copy;
}
