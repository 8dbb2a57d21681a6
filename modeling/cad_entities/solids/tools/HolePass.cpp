#include "cad_entities/solids/tools/HolePass.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "acis/FeatureQueries.h"
#include "base/LanguageText.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/FeaturePlacements.h"
#include "cad_entities/solids/HoleClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/tools/HoleTexts.h"
#include "cad_entities/solids/tools/HoleToolState.h"
#include "cad_entities/solids/tools/PlacementPicks.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint8_t kBoss = 215;
constexpr std::uint8_t kCounterbored = 213;
constexpr std::uint8_t kCountersunk = 214;
constexpr std::uint8_t kHolePassStateLink = 4;
constexpr std::uint8_t kHolePassDeletedByTool = 2;
constexpr std::int16_t kHolePassUndoWithoutRedo = 1;

// The values an added placement changes, with the feature's points.
struct Snapshot {
  std::array<double, 10> params;
  std::int16_t s1, s3, s4, s6;
  std::int32_t auxIndex, auxValue, auxId1;
  Pt3D yDir;
  int count;
};

std::vector<unsigned char> Capture(const SolidClass* f) {
  Snapshot s{f->data.params, f->data.S1, f->data.S3, f->data.S4, f->data.S6, f->data.auxIndex,
             f->data.auxValue, f->data.auxId1, f->data.yDir, f->HasPoints() ? f->GetNumDefPoints() : 0};
  std::vector<unsigned char> block(sizeof s + sizeof(Pt3D) * static_cast<std::size_t>(s.count));
  std::memcpy(block.data(), &s, sizeof s);
  for (int i = 0; i < s.count; ++i) {
    Pt3D p;
    f->GetPts(&p, i);
    std::memcpy(block.data() + sizeof s + sizeof p * static_cast<std::size_t>(i), &p, sizeof p);
  }
  return block;
}

void Restore(SolidClass* f, const void* data, int length) {
  if (!f || !data || length < static_cast<int>(sizeof(Snapshot))) return;
  Snapshot s;
  std::memcpy(&s, data, sizeof s);
  if (s.count < 0 || length != static_cast<int>(sizeof s + sizeof(Pt3D) * static_cast<std::size_t>(s.count))) return;
  std::vector<Pt3D> points(static_cast<std::size_t>(s.count));
  if (s.count > 0) std::memcpy(points.data(), static_cast<const unsigned char*>(data) + sizeof s, sizeof(Pt3D) * points.size());
  f->data.params = s.params;
  f->data.S1 = s.s1, f->data.S3 = s.s3, f->data.S4 = s.s4, f->data.S6 = s.s6;
  f->data.auxIndex = s.auxIndex, f->data.auxValue = s.auxValue, f->data.auxId1 = s.auxId1;
  f->data.yDir = s.yDir;
  f->AssignPoints(points.data(), s.count);
  f->Header.OutOfDate = 1;
}

void RestoreRecorded(EntData* entity, void* data, int length) {
  auto* f = dynamic_cast<SolidClass*>(entity);
  Restore(f, data, length);
  if (f) f->Rebuild();
}

bool CaptureRecorded(EntData* entity, void** data, int* length) {
  auto* f = dynamic_cast<SolidClass*>(entity);
  if (!f || !data || !length) return false;
  const std::vector<unsigned char> block = Capture(f);
  void* copy = std::malloc(block.size());
  if (!copy) return false;
  std::memcpy(copy, block.data(), block.size());
  *data = copy;
  *length = static_cast<int>(block.size());
  return true;
}

void ReleaseRecorded(void* data) { std::free(data); }

// Whether a point entity marks a placement of the feature.
struct MarkerLink {
  SolidClass* feature;
  bool linked;
};

void RestoreMarkerLink(EntData* marker, void* data, int length) {
  if (!marker || !data || length != static_cast<int>(sizeof(MarkerLink))) return;
  MarkerLink link;
  std::memcpy(&link, data, sizeof link);
  if (!link.feature) return;
  const bool linked = LINK_FindLink(marker, link.feature, LINK_SOLID_FEATURE_INSTANCE) != nullptr;
  if (link.linked && !linked) LINK_AddLink(marker, link.feature, LINK_SOLID_FEATURE_INSTANCE, 0, 2);
  if (!link.linked && linked) LINK_Unlink(marker, link.feature);
  link.feature->Header.OutOfDate = 1;
  link.feature->Rebuild();
}

bool HolePassRebuilt(SolidClass* f) {
  f->Header.OutOfDate = 1;
  return f->Rebuild() && f->data.body && f->data.rebuildState != SolidData::kRebuildFailed;
}

void Assign(SolidClass* f, const std::vector<Pt3D>& points) {
  f->AssignPoints(points.data(), static_cast<int>(points.size()));
}

// The marker of a placement that did not build is taken off the feature.
void DropMarker(EntData* marker, SolidClass* feature, bool made) {
  if (!marker) return;
  LINK_Unlink(marker, feature);
  if (made) marker->Header.SetDeleted(kHolePassDeletedByTool);
}

std::uint8_t ParentLink(std::uint8_t subtype) { return subtype == kBoss ? LINK_SOLID_BOSS : LINK_SOLID_HOLE; }

}  // namespace

void FillFeatureValues(SolidClass* f, const FeaturePass& pass) {
  const HoleSettings& v = HoleValues();
  SolidData& d = f->data;
  d.S1 = pass.directionMode;
  d.yDir = pass.direction;
  d.params[0] = v.radius;
  if (pass.subtype == kBoss) {
    d.params[1] = v.bossHeight;
    d.params[2] = v.bossFilletRadius;
    d.params[3] = v.taper;
    d.auxValue = 0;
    return;
  }
  d.params[1] = v.depth;
  d.params[2] = v.taper;
  d.params[8] = v.outerDepth;
  if (pass.subtype == kCounterbored) {
    d.params[3] = v.counterboreRadius;
    d.params[4] = v.counterboreDepth;
  } else if (pass.subtype == kCountersunk) {
    d.params[3] = v.countersinkRadius;
    d.params[4] = v.countersinkAngle;
  }
  d.S4 = pass.innerEnd;
  d.S3 = pass.outerEnd;
  d.auxValue = pass.innerTarget;
  d.auxId1 = pass.outerTarget;
  d.S6 = pass.placementMode;
  if (pass.placementMode == 1) d.params[7] = v.startOffset;
}

SolidClass* BuildFeaturePass(const FeaturePass& pass) {
  if (!pass.solid) return nullptr;
  SolidClass* feature = nullptr;
  std::vector<Pt3D> placed;
  bool grouped = false;
  const std::uint32_t undoName = pass.subtype == kBoss ? kNewBossUndo : kNewHoleUndo;
  for (const Pt3D& point : pass.points) {
    const bool isNew = feature == nullptr;
    if (isNew) {
      feature = pass.subtype == kBoss ? new SolidClass : new HoleClass(pass.subtype, pass.innerEnd, pass.outerEnd);
      feature->Header.SubType = pass.subtype;
      LINK_AddLink(pass.solid, feature, ParentLink(pass.subtype), 0, kHolePassStateLink);
      CopySolidEntityData(pass.solid, feature);
      FillFeatureValues(feature, pass);
      if (gEntList) gEntList->Append(feature);
    }
    placed.push_back(point);
    Assign(feature, placed);
    EntData* marker = nullptr;
    const bool made = AttachPlacementPoint(feature, &marker, static_cast<int>(placed.size()) - 1) != 0;
    if (HolePassRebuilt(feature)) {
      if (!grouped && gUndo) grouped = gUndo->BeginGroup(LanguageText(undoName).c_str(), 0);
      if (grouped && made) gUndo->RecordCreate(marker, 0);
      continue;
    }
    DropMarker(marker, feature, made);
    placed.pop_back();
    if (isNew) {
      LINK_RemoveLinks(feature, false, false);
      feature->Header.SetDeleted(kHolePassDeletedByTool);
      feature = nullptr;
    } else {
      Assign(feature, placed);
      HolePassRebuilt(feature);
    }
  }
  if (!feature) return nullptr;
  CopyEntityAttributes(pass.solid, feature);
  if (grouped) {
    gUndo->RecordFlag(pass.solid, UndoFlag::kMakeMember);
    gUndo->RecordCreate(feature, 0);
    gUndo->CloseGroup();
  }
  return feature;
}

std::int16_t AddPlacementToLastHole(const Pt3D& point) {
  HoleFamilyState& family = HoleFamily();
  SolidClass* feature = family.lastHole;
  if (!feature || feature->Header.Deleted || !feature->HasPoints()) return 0;
  const std::uint8_t subtype = feature->Header.SubType;
  Pt3D q = point;
  if ((feature->data.S6 == 0 || family.bossMode) && family.lastSolid) {
    Pt3D placed;
    double u = 0, v = 0;
    const std::int16_t code = feature->data.S1 != 0 ? 1 : 0;
    if (PlaceOnSolid(family.lastSolid, family.lastFaceId, code, q, feature->data.yDir, &placed, &u, &v)) q = placed;
  }
  const std::vector<unsigned char> before = Capture(feature);
  std::vector<Pt3D> points;
  for (EntData* placement : FeaturePlacements(feature, ParentLink(subtype))) points.push_back(PlacementLocation(placement));
  points.push_back(q);
  Assign(feature, points);
  EntData* marker = nullptr;
  const bool made = AttachPlacementPoint(feature, &marker, static_cast<int>(points.size()) - 1) != 0;
  if (!HolePassRebuilt(feature)) {
    DropMarker(marker, feature, made);
    Restore(feature, before.data(), static_cast<int>(before.size()));
    HolePassRebuilt(feature);
    return 0;
  }
  const std::uint32_t undoName = family.bossMode ? kAddBossPlacementUndo : kAddHolePlacementUndo;
  if (gUndo && gUndo->BeginGroup(LanguageText(undoName).c_str(), 1)) {
    if (made) gUndo->RecordCreate(marker, 0);
    const MarkerLink unlinked{feature, false};
    gUndo->RecordCustom(marker, &unlinked, sizeof unlinked, RestoreMarkerLink, ReleaseRecorded);
    gUndo->RecordCustom(feature, before.data(), static_cast<int>(before.size()), RestoreRecorded, ReleaseRecorded,
                        CaptureRecorded);
    gUndo->CloseGroup();
  }
  return 1;
}

bool PlaceOnFeatureFace(SolidClass* feature, const Pt3D& typed, Pt3D& placed) {
  if (!feature) return false;
  int faceId = feature->data.auxIndex;
  double u = 0, v = 0;
  return ClosestPointOnEntityFacesByRecord(feature, typed, &faceId, &placed, &u, &v) &&
         faceId == feature->data.auxIndex;
}

std::int16_t ApplyFeatureEdit(SolidClass* feature, const FeaturePass& values, std::uint32_t undoText,
                              const Pt3D* newPlace) {
  if (!feature) return 0;
  EntData* marker = nullptr;
  if (newPlace) {
    const std::vector<EntData*> placements = FeaturePlacements(feature, ParentLink(feature->Header.SubType));
    if (placements.empty()) return 0;
    marker = placements.front();
  }
  const std::vector<unsigned char> before = Capture(feature);
  const ShownAreaRefresh refresh(feature);
  Pt3D oldPlace;
  if (marker) marker->GetPts(&oldPlace, 0);
  std::int32_t ownGroup = -1;
  if (gUndo && gUndo->BeginGroup(LanguageText(undoText).c_str(), 1)) {
    ownGroup = gUndo->TopUndoCmd() ? gUndo->TopUndoCmd()->Number() : -1;
    bool recorded = gUndo->RecordCustom(feature, before.data(), static_cast<int>(before.size()), RestoreRecorded,
                                        ReleaseRecorded, CaptureRecorded);
    if (marker) recorded = gUndo->RecordPoints(marker) && recorded;
    gUndo->CloseGroup();
    if (!recorded || !gUndo->TopUndoCmd() || gUndo->TopUndoCmd()->Number() != ownGroup) ownGroup = -1;
  }
  FillFeatureValues(feature, values);
  if (marker) marker->SetPts(0, *newPlace);
  if (HolePassRebuilt(feature)) return 1;
  if (ownGroup != -1 && gUndo->TopUndoCmd() && gUndo->TopUndoCmd()->Number() == ownGroup) {
    gUndo->PerformUndo(kHolePassUndoWithoutRedo);
  } else {
    if (marker) marker->SetPts(0, oldPlace);
    Restore(feature, before.data(), static_cast<int>(before.size()));
  }
  HolePassRebuilt(feature);
  return 0;
}
