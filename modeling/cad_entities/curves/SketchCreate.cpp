#include "cad_entities/curves/SketchCreate.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "acis/AcisPicks.h"
#include "acis/FaceEvaluation.h"
#include "base/LanguageText.h"
#include "base/zolList.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/ConstraintDisplay.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntListPlane.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerNotify.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/SketchKinds.h"
#include "cad_entities/core/SketchState.h"
#include "cad_entities/curves/CurveListChecks.h"
#include "cad_entities/curves/SketchFrameFollow.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/SolidChain.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidHistory.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "math/Pt3DGeometry.h"
#include "math/XformBuilders.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kTextSketchLayer = 4586;
constexpr std::uint32_t kTextMemberLayer = kSketchMemberLayerText;
constexpr std::uint32_t kTextConstraintLayer = kSketchConstraintLayerText;
constexpr std::uint32_t kTextThirdLayer = 2787;
constexpr std::uint32_t kTextFifthLayer = kSketchConstructionLayerText;
constexpr std::uint32_t kTextNewSketchUndo = 5164;
constexpr std::uint32_t kTextConvertUndo = 5138;
constexpr std::uint8_t kSupportLinkFlag = 1;
constexpr std::uint8_t kMemberLinkFlag = 2;
constexpr std::uint8_t kFeatureProfileLink = 124;
constexpr short kSketchCreateUndoCreate = 3;
constexpr short kUndoChange = 2;
constexpr std::uint8_t kDeletedByConversion = 2;
constexpr int kNameSize = 256;
constexpr std::uint8_t kRegionSubtype = 36;

bool IsAxisAligned(double c) { return std::fabs(c) == 1.0; }

// The number of a sketch layer's name ("<sketch text> <n>"), 0 for any other.
int SketchNumberOf(const char* name) {
  const std::string prefix = LanguageText(kTextSketchLayer) + " ";
  const std::size_t length = std::strlen(name);
  if (length <= prefix.size() || std::strncmp(name, prefix.c_str(), prefix.size()) != 0) return 0;
  int number = 0;
  const char* end = name + length;
  const auto [at, error] = std::from_chars(name + prefix.size(), end, number);
  return error == std::errc{} && at == end && number > 0 ? number : 0;
}

void PutOnLayer(EntData* entity, std::int16_t layer) {
  if (entity) entity->Header.LayerId = layer;
}

bool IsMemberKind(const EntData* e) { return GeometryClass(e) == 1 || e->Header.IsType(EntKind::kPoint); }

bool Coplanar(const EntityList& list) {
  zolList entities;
  for (EntData* e : list) entities.Add(e);
  return list.size() < 2 || CurveList::IsCoplanar(&entities, 0);
}

// The listed entities and every shown curve of the document that meets one
// of their curves end to end, walked on from the curves it adds: a profile
// picked by one of its curves comes whole. Curves of another sketch stay
// out, and when the curves added leave the plane of the list none is.
EntityList WithTouchingCurves(const EntityList& picked) {
  EntityList grown = picked;
  if (!gEntList) return grown;
  for (std::size_t i = 0; i < grown.size(); ++i) {
    EntData* from = grown[i];
    if (!from || from->Header.Deleted || GeometryClass(from) != 1) continue;
    for (EntListElement* el = gEntList->Head(); el; el = el->Next()) {
      EntData* e = el->GetEnt();
      if (!e || e->Header.Deleted || e->Header.Member || !e->IsVisible() || GeometryClass(e) != 1) continue;
      if (e->HasCurveBlock() != 1 || FindDrivenSolid(e) || !CurvesTouch(from, e)) continue;
      AddUnique(grown, e);
    }
  }
  if (grown.size() > picked.size() && !Coplanar(grown)) return picked;
  return grown;
}

void MakeMember(EntData* e, EntData* sketch) {
  if (auto* curve = dynamic_cast<CurveClass*>(e)) curve->edgeId = 0;
  LINK_AddLink(e, sketch, LINK_SKETCH, 0, kMemberLinkFlag);
}

}  // namespace

short SketchAxesFromNormal(Pt3D* normal, Pt3D* xDir, Pt3D* yDir, bool onSupport) {
  Pt3D& n = *normal;
  bool fixed = false;
  if (!onSupport) {
    fixed = true;
    if (IsAxisAligned(n.x)) {
      n.x = 1;
      *xDir = {0, 1, 0};
    } else if (IsAxisAligned(n.y)) {
      n.y = -1;
      *xDir = {1, 0, 0};
    } else if (IsAxisAligned(n.z)) {
      n.z = 1;
      *xDir = {1, 0, 0};
    } else {
      fixed = false;
    }
  }
  Pt3D y;
  if (!fixed) Pt3DAxesFromDirection(n, xDir, &y);
  *yDir = Pt3DCross(n, *xDir);
  return 1;
}

SolidClass* CreateSketchSolid(const Pt3D& origin, const Pt3D& normal, const Pt3D& xDir, SurfClass** outPlane) {
  if (outPlane) *outPlane = nullptr;
  if (!gEntList) return nullptr;
  SketchState& state = CurrentSketchState();
  auto* sketch = new SolidClass;
  sketch->Header.SetSubType(kSolidSubtypeSketchSolid);
  sketch->data.sketch.normal = normal.Normalized();
  sketch->data.sketch.xDir = xDir.Normalized();
  sketch->data.sketch.offset = state.PlaneOffset;
  sketch->AssignPoints(&origin, 1);
  sketch->Header.Member = 1;
  if (!gEntList->Append(sketch)) {
    delete sketch;
    return nullptr;
  }
  auto* plane = new SurfClass;
  plane->Header.SetSubType(kSurfaceSubtypeSketchPlane);
  plane->Normal = normal.Normalized();
  const Pt3D frame[3] = {origin, origin + xDir, origin + Pt3DCross(normal, xDir)};
  plane->AssignPoints(frame, 3);
  if (!gEntList->Append(plane)) {
    delete plane;
    return sketch;
  }
  if (state.SupportEntity) {
    LINK_AddLink(state.SupportEntity, plane, LINK_SKETCH, 0, kSupportLinkFlag);
    sketch->data.sketch.supportFaceId = state.SupportFaceId;
    sketch->data.sketch.supportFaceU = state.SupportFaceU;
    sketch->data.sketch.supportFaceV = state.SupportFaceV;
  }
  LINK_AddLink(plane, sketch, LINK_SKETCH, 0, kSupportLinkFlag);
  EnsureSketchAxes(sketch);
  if (outPlane) *outPlane = plane;
  return sketch;
}

std::int16_t FreeSketchNumber() {
  std::int16_t n = 1;
  while (gLayers && gLayers->FindLayerByName(SketchLayerName(kTextSketchLayer, n).c_str(), true, kNoLayer) != kNoLayer) ++n;
  return n;
}

std::uint16_t CreateSketchLayers(int number, SketchLayerIds* out) {
  if (!gLayers || !out) return kNoLayer;
  const std::uint32_t texts[5] = {kTextSketchLayer, kTextMemberLayer, kTextConstraintLayer, kTextThirdLayer,
                                  kTextFifthLayer};
  std::string names[5];
  for (int i = 0; i < 5; ++i) names[i] = SketchLayerName(texts[i], number);
  if (gLayers->FindLayerByName(names[0].c_str(), true, kNoLayer) != kNoLayer) {
    const std::string suffix = " " + std::to_string(static_cast<long>(NextEntityId()));
    for (std::string& name : names) name += suffix;
  }
  const LayerId parent = SketchParentLayer();
  if (parent == kNoLayer) return kNoLayer;
  out->sketch = gLayers->CreateLayer(names[0].c_str(), parent, false);
  if (out->sketch == kNoLayer) return parent;
  std::uint16_t* subs[4] = {&out->member, &out->constraint, &out->third, &out->fifth};
  for (int i = 0; i < 4; ++i) *subs[i] = gLayers->CreateLayer(names[i + 1].c_str(), out->sketch, false);
  for (LayerId id : {parent, out->sketch, out->member, out->constraint, out->third, out->fifth})
    if (id != kNoLayer) gLayers->SetLayerShown(id, true);
  return parent;
}

void HideOtherSketchLayers(std::uint16_t keep) {
  if (!gLayers) return;
  for (LayerId id = gLayers->FirstLayer(kUserLayers, true, kNoLayer); id != kNoLayer;
       id = gLayers->NextLayer(id, kUserLayers, true, kNoLayer)) {
    char name[kNameSize] = {};
    if (id != keep && SketchNumberOf(gLayers->GetLayerName(id, name, sizeof name)) > 0)
      gLayers->SetLayerShown(id, false);
  }
}

void LinkSketchMembers(const EntityList& list) {
  SketchState& state = CurrentSketchState();
  EntData* sketch = state.CurrentSketch;
  if (!sketch) return;
  for (EntData* e : list) {
    if (!e) continue;
    PutOnLayer(e, state.MemberLayer);
    if (IsMemberKind(e)) {
      MakeMember(e, sketch);
    } else if (auto* group = dynamic_cast<GroupClass*>(e)) {
      for (EntData* m : group->Members())
        if (m && GeometryClass(m) == 1) {
          PutOnLayer(m, state.MemberLayer);
          MakeMember(m, sketch);
        }
    }
  }
}

void AttachFeatureProfile(EntData* support, std::int32_t faceId) {
  SketchState& state = CurrentSketchState();
  EntData* sketch = state.CurrentSketch;
  EntData* root = support ? FindRootSolid(support) : nullptr;
  if (!sketch || !root) return;
  std::vector<EntData*> chain;
  CollectLinkChain(root, chain);
  for (EntData* e : chain) {
    auto* solid = dynamic_cast<SolidClass*>(e);
    if (!solid || solid->Header.SubType < kSolidSubtypeHoleFirst ||
        solid->Header.SubType > kSolidSubtypeHoleLast || solid->data.auxValue != faceId) continue;
    EntData* profile = LinkSource(solid, kFeatureProfileLink, 1);
    if (!profile || LinkSource(profile, LINK_SKETCH, 1)) continue;
    LINK_AddLink(profile, sketch, LINK_SKETCH, 0, kMemberLinkFlag);
    PutOnLayer(profile, state.MemberLayer);
    profile->Draw(1);
  }
}

EntData* CreateSketch(Pt3D normal, Pt3D xDir, const Pt3D& origin, bool reuse) {
  SketchState& state = CurrentSketchState();
  Pt3D lift;
  Pt3DScaleTo(&lift, normal, state.PlaneOffset);
  const Pt3D placed = origin + lift;
  if (gWorkPlane) gWorkPlane->SetFrame(xDir, Pt3DCross(normal, xDir), normal, placed);
  SurfClass* plane = nullptr;
  if (!reuse || !state.CurrentSketch) {
    SolidClass* sketch = CreateSketchSolid(placed, normal, xDir, &plane);
    if (!sketch) return nullptr;
    state.CurrentSketch = sketch;
    if (UndoManager* undo = gUndo) {
      undo->BeginGroup(LanguageText(kTextNewSketchUndo).c_str(), 1);
      sketch->UndoAction(kSketchCreateUndoCreate, 0);
      if (plane) plane->UndoAction(kSketchCreateUndoCreate, 0);
      undo->CloseGroup();
    }
  } else {
    plane = dynamic_cast<SurfClass*>(LinkSource(state.CurrentSketch, LINK_SKETCH, 1));
  }
  auto* sketch = dynamic_cast<SolidClass*>(state.CurrentSketch);
  if (!sketch) return nullptr;
  state.SketchNumber = FreeSketchNumber();
  SketchLayerIds layers;
  const LayerId parent = CreateSketchLayers(state.SketchNumber, &layers);
  state.SketchLayer = static_cast<std::int16_t>(layers.sketch);
  state.MemberLayer = static_cast<std::int16_t>(layers.member);
  state.ConstraintLayer = static_cast<std::int16_t>(layers.constraint);
  state.SketchLayer3 = static_cast<std::int16_t>(layers.third);
  state.SketchLayer5 = static_cast<std::int16_t>(layers.fifth);
  if (gLayers && parent != kNoLayer) gLayers->SetLayerShown(layers.constraint, GetShowConstraintLayer());
  for (int n = 1; n <= 2; ++n) PutOnLayer(SketchAxisLine(sketch, n), state.SketchLayer);
  if (state.SupportEntity) {
    PutOnLayer(state.SupportEntity, state.SketchLayer);
    state.SupportEntity->Header.Locked = 1;
  }
  PutOnLayer(sketch, state.SketchLayer);
  if (plane) {
    PutOnLayer(plane, state.SketchLayer);
    plane->Header.Locked = 1;
  }
  sketch->data.sketch.layerIds = {state.MemberLayer, state.ConstraintLayer, state.SketchLayer3, state.SketchLayer5};
  NotifyLayerChange(8, 0);
  return sketch;
}

EntData* SketchOnCurves(const EntityList& picked, bool* notCoplanar) {
  if (notCoplanar) *notCoplanar = false;
  if (picked.empty()) return nullptr;
  const EntityList list = WithTouchingCurves(picked);
  zolList entities;
  EntData* lastCurve = nullptr;
  for (EntData* e : list) {
    entities.Add(e);
    if (GeometryClass(e) == 1) lastCurve = e;
  }
  Pt3D normal = gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1};
  EntListPlaneNormal(&entities, &normal);
  if (list.size() > 1 && !CurveList::IsCoplanar(&entities, 1)) {
    if (notCoplanar) *notCoplanar = true;
    return nullptr;
  }
  Pt3D origin{0, 0, 0}, start, tangent;
  if (lastCurve && CurveClass::Evaluate(lastCurve, 0, 0, &start, &tangent))
    Pt3DProjectToPlane(&origin, Pt3D{0, 0, 0}, normal, start);
  SketchState& state = CurrentSketchState();
  state.SupportEntity = nullptr;
  Pt3D xDir, yDir;
  SketchAxesFromNormal(&normal, &xDir, &yDir, false);
  EntData* sketch = CreateSketch(normal, xDir, origin, false);
  if (sketch) LinkSketchMembers(list);
  return sketch;
}

EntData* SketchOnSupport(EntData* support, const Pt3D& pick, std::int32_t faceId) {
  if (!support) return nullptr;
  SketchState& state = CurrentSketchState();
  Pt3D normal;
  Pt3D origin = pick;
  if (auto* surface = dynamic_cast<SurfClass*>(support)) {
    normal = surface->Normal.Normalized();
    state.SupportFaceU = state.SupportFaceV = 0;
  } else if (support->Header.IsType(EntKind::kSolid) || support->Header.IsType(EntKind::kKernelSurface)) {
    if (faceId == 0) return nullptr;
    double u = 0, v = 0;
    int face = faceId;
    Pt3D nearest;
    if (!ClosestPointOnEntityFaces(support, pick, &nearest, &u, &v, &face) ||
        !EvaluateEntityFace(support, faceId, u, v, &origin, &normal))
      return nullptr;
    state.SupportFaceU = u;
    state.SupportFaceV = v;
  } else {
    return nullptr;
  }
  state.SupportEntity = support;
  state.SupportFaceId = faceId;
  state.SupportLayer = support->Header.LayerId;
  state.SupportInternal = support->Header.Member;
  state.SupportKnown = 1;
  Pt3D xDir, yDir;
  SketchAxesFromNormal(&normal, &xDir, &yDir, true);
  EntData* sketch = CreateSketch(normal, xDir, origin, false);
  if (sketch && faceId != 0) AttachFeatureProfile(support, faceId);
  return sketch;
}

EntData* SketchOnWorkPlane() {
  CurrentSketchState().SupportEntity = nullptr;
  if (!gWorkPlane) return CreateSketch({0, 0, 1}, {1, 0, 0}, {0, 0, 0}, false);
  return CreateSketch(gWorkPlane->GetNormal(), gWorkPlane->GetXAxis(), gWorkPlane->GetOrigin(), false);
}

short ConvertProfileToSketch(EntData* entity) {
  auto* profile = dynamic_cast<ASurfClass*>(entity);
  if (!profile || profile->Header.SubType != kRegionSubtype) return 0;
  std::vector<EntData*> sources;
  EntData* lastCurve = nullptr;
  for (int n = 1;; ++n) {
    EntData* s = LinkSource(profile, LINK_PROFILE, n);
    if (!s) break;
    sources.push_back(s);
    if (GeometryClass(s) == 1) lastCurve = s;
  }
  const Pt3D normal = profile->XAxis.Normalized();
  Pt3D xDir, yDir;
  Pt3DAxesFromDirection(normal, &xDir, &yDir);
  Pt3D origin{0, 0, 0};
  Pt3D start, tangent;
  if (lastCurve && CurveClass::Evaluate(lastCurve, 0, 0, &start, &tangent))
    Pt3DProjectToPlane(&origin, Pt3D{0, 0, 0}, normal, start);
  SketchState& state = CurrentSketchState();
  EntData* const savedSupport = state.SupportEntity;
  state.SupportEntity = nullptr;
  SurfClass* plane = nullptr;
  SolidClass* sketch = CreateSketchSolid(origin, normal, xDir, &plane);
  state.SupportEntity = savedSupport;
  if (!sketch) return 0;
  SketchLayerIds layers;
  CreateSketchLayers(sketch->Header.EntityId, &layers);
  PutOnLayer(sketch, static_cast<std::int16_t>(layers.sketch));
  sketch->data.sketch.layerIds = {static_cast<std::int16_t>(layers.member), static_cast<std::int16_t>(layers.constraint),
                                  static_cast<std::int16_t>(layers.third), static_cast<std::int16_t>(layers.fifth)};
  UndoManager* undo = gUndo;
  if (undo) undo->BeginGroup(LanguageText(kTextConvertUndo).c_str(), 1);
  for (int n = 1;; ++n) {
    EntData* d = LinkDependant(profile, LINK_ALL, n);
    if (!d) break;
    if (LinkRecord* r = LINK_FindLinkTo(profile, d)) LINK_AddLink(sketch, d, r->kind, 0, r->flag);
  }
  for (EntData* s : sources) {
    LINK_AddLink(s, sketch, LINK_SKETCH, 0, kMemberLinkFlag);
    PutOnLayer(s, static_cast<std::int16_t>(layers.member));
  }
  if (undo) {
    sketch->UndoAction(kSketchCreateUndoCreate, 0);
    if (plane) plane->UndoAction(kSketchCreateUndoCreate, 0);
    profile->UndoAction(kUndoChange, 0);
  }
  profile->Header.SetDeleted(kDeletedByConversion);
  if (undo) undo->CloseGroup();
  return 1;
}
