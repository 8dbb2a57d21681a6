// Model entities into the render world: the material and switches of each
// entity, solids face by face, meshes and kernel surfaces as facet meshes,
// line-like curves as poly-lines and pictures as textured rectangles.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/LanguageText.h"
#include "base/ProgressReport.h"
#include "base/msglog.h"
#include "base/zolList.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/surfaces/FacetProfile.h"
#include "display/view/ShadedRenderOptions.h"
#include "drafting/PictClass.h"
#include "drafting/RenderImage.h"
#include "math/FaceList.h"
#include "rurarivadev/DefaultMaterialFile.h"
#include "rurarivadev/RenderEntityMaterials.h"
#include "rurarivadev/RenderFilter.h"
#include "rurarivadev/RenderLineWidth.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/zolRenderDecal.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderProps.h"
#include "rurarivadev/zolRenderWorld.h"
#include "rurarivadev/zolShaderColor.h"

namespace {

constexpr char kRenderWorldEntitiesSource[] = "modeling/rurarivadev/render2";
constexpr std::int16_t kTextEntityMaterial = 3780;
constexpr std::int16_t kTextEntityPrimitives = 3781;
constexpr std::uint8_t kLinkLineLightHost = 126;

bool IsLineLike(int kind) {
  return kind == EntKind::kLine || kind == EntKind::kCircle || kind == EntKind::kEllipse ||
         kind == EntKind::kKernelCurve || kind == EntKind::kBSpline;
}

bool WireframeOn(const WireframeGeometrySettings* flags) { return flags && flags->_is_on && flags->wireframe_is_on; }

// The entity's kept primitive, for the kinds that keep one under the
// model's render flags; null for every other kind.
void** HandleField(EntData* entity, const WireframeGeometrySettings* flags) {
  const int kind = entity->Header.Kind;
  if (kind == EntKind::kMesh || kind == EntKind::kKernelSurface) return entity->RenderPrimitiveSlot();
  if (IsLineLike(kind)) return WireframeOn(flags) ? entity->RenderPrimitiveSlot() : nullptr;
  if (kind == EntKind::kPicture) return flags && flags->_is_on ? entity->RenderPrimitiveSlot() : nullptr;
  return nullptr;
}

bool HostsLineLight(const EntData* owner) {
  for (const LinkRecord* r = owner ? owner->Links : nullptr; r; r = r->next)
    if (r->kind == kLinkLineLightHost && r->other && !r->other->Header.Deleted) return true;
  return false;
}

// Pixels of the pen weight: a negative weight is a width in inches.
std::int32_t PenPixels(const EntData* entity) {
  const double weight = entity->Header.Pen.GetWeight();
  std::int32_t pixels = weight < 0 ? RND2_WidthToPixels(-weight) : static_cast<std::int32_t>(weight);
  return pixels < 1 ? 1 : pixels;
}

std::int32_t LineWidth(const EntData* entity, const WireframeGeometrySettings* flags) {
  if (WireframeOn(flags) && flags->use_common_line_weight) {
    const auto w = static_cast<std::int32_t>(flags->common_line_weight);
    return w < 1 ? 1 : w;
  }
  return PenPixels(entity);
}

void SetLineWidth(LiPrimitive primitive, std::int32_t width) {
  const LiValue value = LiMakeWhole(static_cast<std::uint32_t>(width));
  LiPrimitiveSetProperty(primitive, LI_PROPERTY_LINE_WIDTH, &value);
}

void RenderWorldEntitiesSetSwitches(LiPrimitive primitive, std::int16_t cast, std::int16_t receive,
                                    std::int16_t twoSided, std::int16_t backdrop) {
  LiPrimitiveSetShadowCast(primitive, cast ? 1 : 0);
  LiPrimitiveSetShadowReceive(primitive, receive ? 1 : 0);
  LiPrimitiveSetSidedness(primitive, twoSided ? 1 : 0);
  LiPrimitiveSetBackDrop(primitive, backdrop ? 1 : 0);
}

RGBColor Lifted(RGBColor c) {
  // Pure black, the pen every entity starts with, would take every light
  // away from the material's colour: it renders in the grey the shaded
  // view shows it in.
  if (c == RGBColor{0, 0, 0}) return ShadedFaceColor(c);
  return c;
}

std::string Message(std::int16_t textId, EntData* entity) {
  char name[256] = {};
  entity->GetName(name, sizeof name);
  if (!name[0]) entity->GetDefaultName(name, sizeof name, 1);
  char text[600];
  std::snprintf(text, sizeof text, "%s \"%s\"", LanguageText(static_cast<std::uint32_t>(textId)).c_str(), name);
  return text;
}

// A single-precision copy of a face's vertices and normals, its storage
// reused from face to face.
struct FaceArrays {
  std::vector<float> points, normals;
  void Take(const FaceRecord& face) {
    points.clear();
    normals.clear();
    for (const DPt3D& p : face.vertices) points.insert(points.end(), {p.x, p.y, p.z});
    for (const DPt3D& n : face.normals) normals.insert(normals.end(), {n.x, n.y, n.z});
  }
  const float (*P() const)[3] { return reinterpret_cast<const float(*)[3]>(points.data()); }
  const float (*N() const)[3] { return reinterpret_cast<const float(*)[3]>(normals.data()); }
  std::int32_t PointCount() const { return static_cast<std::int32_t>(points.size() / 3); }
  std::int32_t NormalCount() const { return static_cast<std::int32_t>(normals.size() / 3); }
};

}  // namespace

std::int32_t zolRenderWorld::CacheKey(LiPrimitive primitive) {
  // The cache's key holds 32 bits of the handle.
  return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(primitive));
}

std::int16_t zolRenderWorld::AddPrimitiveWithProps(LiPrimitive primitive, const zolRenderProps* props,
                                                   std::int16_t addToEdgePass) {
  return _AddPrimitive(primitive, props ? props->GetMaterial() : nullptr, addToEdgePass);
}

void zolRenderWorld::KeepEntityPrimitive(LiPrimitive primitive) {
  if (primitive) entityPrimitives_.insert(primitive);
}

void zolRenderWorld::ForgetEntityPrimitives(const std::vector<void*>& primitives) {
  if (primitives.empty() || entityPrimitives_.empty()) return;
  std::unordered_set<LiPrimitive> gone;
  for (void* p : primitives)
    if (p && entityPrimitives_.erase(static_cast<LiPrimitive>(p))) gone.insert(static_cast<LiPrimitive>(p));
  if (gone.empty()) return;
  std::erase_if(primitives_, [&](LiPrimitive p) { return gone.count(p) != 0; });
  std::erase_if(edgePrimitives_, [&](LiPrimitive p) { return gone.count(p) != 0; });
  std::unordered_set<std::int32_t> keys;
  for (LiPrimitive p : gone) keys.insert(CacheKey(p));
  std::erase_if(MaterialCache, [&](const auto& entry) { return keys.count(entry.first.first) != 0; });
}

zolRenderMaterial* zolRenderWorld::NewSceneDefaultMaterial() {
  if (!defaultSpecRead_) {
    defaultSpecRead_ = true;
    const std::string file = RENU_DefaultMaterialFile();
    if (!file.empty()) {
      auto spec = std::make_unique<zolMaterialSpec>(file.c_str());
      if (spec->IsValid()) defaultSpec_ = std::move(spec);
    }
  }
  if (!defaultSpec_) return nullptr;
  auto* material = new (std::nothrow) zolRenderMaterial(*defaultSpec_);
  if (!material) return nullptr;
  SceneMaterials.emplace_back(material);
  return material;
}

std::int16_t zolRenderWorld::SetObjectMaterial(EntData* entity, zolRenderMaterial* material) {
  const LiMaterial kitMaterial = material ? material->GetMaterial() : nullptr;
  if (!entity || !kitMaterial) return 0;
  std::int16_t set = 0;
  for (LiPrimitive p : SolidFacePrimitives(entity))
    if (LiPrimitiveSetMaterial(p, kitMaterial) == LI_OK) set = 1;
  return set;
}

std::int16_t zolRenderWorld::ExecuteRenderStyle() {
  // The scene stays; the picture is the drawing window's, at its size.
  return RenderToWin();
}

std::vector<LiPrimitive> zolRenderWorld::SolidFacePrimitives(EntData* solid) const {
  std::vector<LiPrimitive> out;
  if (auto* s = dynamic_cast<SolidClass*>(solid))
    for (void* p : s->data.renderFacePrimitives) out.push_back(static_cast<LiPrimitive>(p));
  return out;
}

zolRenderMaterial* zolRenderWorld::SharedLook(const zolRenderMaterial* source, RGBColor colour) {
  const std::uint32_t key = (std::uint32_t{colour.r} << 16) | (std::uint32_t{colour.g} << 8) | colour.b;
  auto& slot = sharedLooks_[{source, key}];
  if (slot) return slot;
  zolRenderMaterial* made = nullptr;
  if (source) {
    made = new (std::nothrow) zolRenderMaterial(*source);
    if (!made) return nullptr;
    SceneMaterials.emplace_back(made);
    made->ApplyDecals(nullptr);
  } else {
    made = NewSceneDefaultMaterial();
    if (!made) return nullptr;
  }
  if (made->GetUseEntityColor()) made->SetEntityColor(colour, 1);
  slot = made;
  return made;
}

std::int16_t zolRenderWorld::DropSolidPrimitives(EntData* solid, std::int32_t bits) {
  auto* s = dynamic_cast<SolidClass*>(solid);
  if (!s || !(bits & 2)) return 0;
  const std::vector<void*>& faces = s->data.renderFacePrimitives;
  const std::unordered_set<void*> drop(faces.begin(), faces.end());
  std::erase_if(edgePrimitives_, [&](LiPrimitive p) { return drop.count(p) != 0; });
  return 1;
}

std::int16_t zolRenderWorld::AddCurve(EntData* entity, zolRenderMaterial* material, std::int16_t cast,
                                      std::int16_t receive, std::int16_t twoSided, std::int16_t backdrop) {
  if (!entity) return 0;
  std::vector<float> points;
  const int kind = entity->Header.Kind;
  if (kind == EntKind::kLine) {
    if (!entity->Pts || entity->NumDefPts < 2) return 0;
    for (int i = 0; i < 2; ++i) points.insert(points.end(), {static_cast<float>(entity->Pts[i].x),
                                                             static_cast<float>(entity->Pts[i].y),
                                                             static_cast<float>(entity->Pts[i].z)});
  } else if (IsLineLike(kind)) {
    if (!entity->DispPts || entity->NumDispPts < 2) entity->BuildDisplayPoints(2, 0, 0);
    if (!entity->DispPts || entity->NumDispPts < 2) return 0;
    for (int i = 0; i < entity->NumDispPts; ++i) {
      const DPt3D& p = entity->DispPts[i];
      points.insert(points.end(), {p.x, p.y, p.z});
    }
  } else {
    return 0;
  }
  for (float v : points)
    if (!std::isfinite(v)) return 0;
  const LiVertexData data = LiMakeVertexData(LI_DATA_POSITION, points.data());
  LiPrimitive line = LiPrimitiveCreatePolyLine(static_cast<std::int32_t>(points.size() / 3), 1, &data);
  if (!line) return 0;
  SetLineWidth(line, LineWidth(entity, RENU_GetModelRenderFlags(0)));
  RenderWorldEntitiesSetSwitches(line, cast, receive, twoSided, backdrop);
  if (_AddPrimitive(line, material, 0)) return 1;
  LiPrimitiveDestroy(line);
  return 0;
}

std::int16_t zolRenderWorld::AddPicturePlane(EntData* picture, zolRenderMaterial* material, std::int16_t cast,
                                             std::int16_t receive, std::int16_t twoSided, std::int16_t backdrop) {
  auto* pict = dynamic_cast<PictClass*>(picture);
  // A rectangle needs its four corners.
  if (!pict || !pict->Pts || pict->NumDefPts < 4) return 0;
  static constexpr int kCorner[4] = {0, 3, 1, 2};
  float positions[12];
  for (int i = 0; i < 4; ++i) {
    const Pt3D& p = pict->Pts[kCorner[i]];
    positions[3 * i] = static_cast<float>(p.x);
    positions[3 * i + 1] = static_cast<float>(p.y);
    positions[3 * i + 2] = static_cast<float>(p.z);
  }
  for (float v : positions)
    if (!std::isfinite(v)) return 0;
  static constexpr float kTexture[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  if (!pict->BuildRendererImage() || !pict->GetRendererImage() || !pict->GetRendererImage()->GetImage()) return 0;
  auto wrapped = std::make_unique<zolShaderColor>("wrapped image");
  if (!wrapped->GetShader() || !wrapped->SetPointer("image", pict->GetRendererImage()->GetImage())) return 0;
  const LiVertexData data[2] = {LiMakeVertexData(LI_DATA_POSITION, positions),
                                LiMakeVertexData(LI_DATA_TEXTURE, kTexture)};
  LiPrimitive polygon = LiPrimitiveCreatePolygon(4, 2, data);
  if (!polygon) return 0;
  RenderWorldEntitiesSetSwitches(polygon, cast, receive, twoSided, backdrop);
  if (material) {
    if (!material->SetShaderColor(wrapped.get())) {
      LiPrimitiveDestroy(polygon);
      return 0;
    }
    wrapped.release();
  }
  const std::int16_t edgePass = RND2_RenderClassOfEntity(picture) == 1 ? 0 : 1;
  if (_AddPrimitive(polygon, material, edgePass)) return 1;
  LiPrimitiveDestroy(polygon);
  return 0;
}

namespace {

bool HasDecals(const EntData* owner) {
  for (const LinkRecord* r = owner->Links; r; r = r->next)
    if (r->kind == LINK_RENDER_DECAL && r->direction == 1 && r->other) return true;
  return false;
}

struct Chosen {
  zolRenderMaterial* material = nullptr;
  zolRenderProps* record = nullptr;
};

// The first whole-entity material of the candidates, in order.
Chosen FindFirst(const std::vector<EntData*>& candidates) {
  Chosen c;
  for (EntData* e : candidates)
    if (e && RENU_FindEntityMaterial(e, &c.record, &c.material, nullptr)) return c;
  return {};
}

}  // namespace

zolRenderMaterial* zolRenderWorld::SceneDefault(EntData* owner, EntData* entity) {
  // Entities of one colour share the default look; decals need their own.
  if (HasDecals(owner)) return NewSceneDefaultMaterial();
  return SharedLook(nullptr, Lifted(entity->GetColor()));
}

std::int16_t zolRenderWorld::_AddEntity(EntData* entity, zolProgressDlgC* progress, zolRenderMaterial* override) {
  if (!entity) return 0;
  // Groups hand over their members, each remembering its own group.
  std::vector<std::pair<EntData*, EntData*>> items;  // member, enclosing group
  EntData* topGroup = nullptr;
  if (entity->Header.Kind == EntKind::kGroup) {
    zolList members, owners;
    if (!GroupClass::ForEachMember(entity, &members, true, &owners)) return 0;
    topGroup = entity;
    for (int i = 0; i < members.Count(); ++i)
      items.emplace_back(static_cast<EntData*>(members.Get(i)),
                         i < owners.Count() ? static_cast<EntData*>(owners.Get(i)) : entity);
  } else {
    items.emplace_back(entity, nullptr);
  }
  const WireframeGeometrySettings* flags = RENU_GetModelRenderFlags(0);
  const bool flipNormals = gRenderOptions && gRenderOptions->FlipNormals;
  std::int16_t result = 0;
  for (auto [item, enclosing] : items) {
    if (!item || item->Header.Deleted) continue;
    const int kind = item->Header.Kind;
    // A solid keeps the primitives of its faces instead.
    void** field = HandleField(item, flags);
    if (!field && kind != EntKind::kSolid) continue;
    EntData* owner = item;
    if (kind == EntKind::kSolid)
      if (EntData* holder = SolidFeatureRebuild(item, 0)) owner = holder;

    Chosen chosen;
    if (UseMaterials) {
      if (override) {
        chosen.material = override;
      } else {
        chosen = topGroup ? FindFirst({enclosing, topGroup, owner}) : FindFirst({owner});
      }
      if (!chosen.material && !HostsLineLight(owner)) chosen.material = SceneDefault(owner, item);
    } else if (!HostsLineLight(owner)) {
      chosen.material = SceneDefault(owner, item);
    }

    RenderSwitches s;
    if (chosen.record) {
      s.shadowCast = chosen.record->_ShadowCast;
      s.shadowReceive = chosen.record->_ShadowReceive;
      s.doubleSided = chosen.record->_DoubleSided;
      s.backdrop = chosen.record->_BackDrop;
    }
    const bool lineLike = RND2_RenderClassOfEntity(item) == 1;
    if (lineLike && WireframeOn(flags)) {
      s.shadowCast = flags->shadow_cast;
      s.shadowReceive = flags->shadow_receive;
    }
    if (kind != EntKind::kSolid) s.doubleSided = flipNormals || (chosen.record ? chosen.record->_DoubleSided : 1);

    if (chosen.material) {
      if (chosen.material->GetUseEntityColor()) chosen.material->SetEntityColor(Lifted(item->GetColor()), 0);
      if (lineLike) {
        const RGBColor colour = WireframeOn(flags) && flags->use_common_line_colour ? flags->common_line_colour
                                                                                    : item->Header.Pen.GetColor();
        chosen.material->SetEntityColor(colour, 0);
      }
      if (progress) ReportProgress(kProgressDialog, Message(kTextEntityMaterial, item).c_str(), 0, 0, 0);
    }
    if (progress) ReportProgress(kProgressDialog, Message(kTextEntityPrimitives, item).c_str(), 0, 0, 0);

    if (field && *field) {
      auto kept = static_cast<LiPrimitive>(*field);
      result = _AddPrimitive(kept, chosen.material, lineLike ? 0 : 1);
      if (result) {
        KeepEntityPrimitive(kept);
        if (lineLike) SetLineWidth(kept, LineWidth(item, flags));
        RenderWorldEntitiesSetSwitches(kept, s.shadowCast, s.shadowReceive, s.doubleSided, s.backdrop);
      }
      continue;
    }
    const std::size_t before = primitives_.size();
    switch (kind) {
      case EntKind::kMesh:
      case EntKind::kKernelSurface: {
        FacetProfile profile;
        result = SurfToolHelper_GetProfile(item, &profile, kProfileWhenMissing) && !profile.facets.empty()
                     ? AddTriFacetMesh(profile.facets.data(), static_cast<std::int32_t>(profile.facets.size()),
                                       reinterpret_cast<const float(*)[3]>(profile.points.data()),
                                       profile.PointCount(),
                                       reinterpret_cast<const float(*)[3]>(profile.normals.data()),
                                       profile.NormalCount(), chosen.material, s)
                     : 0;
        break;
      }
      case EntKind::kSolid:
        // A solid counts as handed over when a face of it was: the scene
        // build warns only about entities that add nothing.
        result = AddSolidFaces(static_cast<SolidClass*>(item), owner, chosen.material, s) > 0 ? 1 : 0;
        break;
      case EntKind::kPicture:
        result = AddPicturePlane(item, chosen.material, s.shadowCast, s.shadowReceive, s.doubleSided, s.backdrop);
        break;
      default:
        result = AddCurve(item, chosen.material, s.shadowCast, s.shadowReceive, s.doubleSided, s.backdrop);
        break;
    }
    // One primitive is the entity's to keep; a mesh the kit took triangle
    // by triangle stays the world's.
    if (result == 1 && field && primitives_.size() == before + 1) {
      *field = primitives_.back();
      KeepEntityPrimitive(primitives_.back());
    }
  }
  return result;
}

std::size_t zolRenderWorld::AddSolidFaces(SolidClass* solid, EntData* owner, zolRenderMaterial* solidMaterial,
                                          const RenderSwitches& s) {
  // A solid never drawn shaded has no facets yet: the render makes them.
  if (!solid->data.faceList.Faces() || !solid->data.faceList.HasFaces()) solid->EnsureFacets();
  std::vector<void*>& kept = solid->data.renderFacePrimitives;
  ForgetEntityPrimitives(kept);
  LiPrimitiveListDestroy(kept);
  FaceListClass* faces = solid->data.faceList.Faces();
  if (!faces) return 0;

  // The face materials of the owner's records: a later record wins a face.
  std::map<std::int32_t, zolRenderMaterial*> mapped;
  for (LinkRecord* r = owner->Links; r; r = r->next) {
    if (r->kind != LINK_RENDER_PROPS || r->direction != 1 || !r->other || r->other->Header.Deleted) continue;
    auto* record = dynamic_cast<zolRenderProps*>(r->other);
    zolRenderMaterial* m = record ? record->GetMaterial() : nullptr;
    if (!m) continue;
    for (std::int32_t id : m->FaceIds()) mapped[id] = m;
    // The record's own look: decals go on the faces' copies below, never
    // onto the model's materials.
    m->ApplyDecals(nullptr);
  }
  // The owner's visible decals by face; those with records of their own last.
  std::map<std::int32_t, std::vector<zolRenderDecal*>> decals;
  {
    std::vector<zolRenderDecal*> own;
    for (LinkRecord* r = owner->Links; r; r = r->next) {
      if (r->kind != LINK_RENDER_DECAL || r->direction != 1 || !r->other || r->other->Header.Deleted) continue;
      auto* decal = dynamic_cast<zolRenderDecal*>(r->other);
      if (!decal || !decal->IsVisible()) continue;
      EntData* props = nullptr;
      if (LINK_GetCLink(decal->Links, LINK_RENDER_PROPS, 1, &props) && props)
        own.push_back(decal);
      else
        decals[decal->_FaceId].push_back(decal);
    }
    for (zolRenderDecal* d : own) decals[d->_FaceId].push_back(d);
  }
  // Room for an entry a face at once, grown by halves: grown entry by entry
  // the tables make ever larger bucket arrays, and each such allocation
  // gathers up all the small blocks the last scene freed.
  const auto roomFor = [](auto& table, std::size_t more) {
    const std::size_t needed = table.size() + more;
    if (needed > table.bucket_count() * table.max_load_factor()) table.reserve(needed + needed / 2);
  };
  roomFor(MaterialCache, static_cast<std::size_t>(faces->GetCount()));
  roomFor(entityPrimitives_, static_cast<std::size_t>(faces->GetCount()));
  // A face nothing names takes the scene's default material.
  zolRenderMaterial* fallback = solidMaterial;
  bool baseCleared = false;
  FaceArrays arrays;
  for (int position = 0; position < faces->GetCount(); ++position) {
    const int faceId = faces->GetFaceId(position);
    const FaceRecord& face = faces->Face(static_cast<std::size_t>(position));
    const auto hit = mapped.find(faceId);
    zolRenderMaterial* base = hit != mapped.end() ? hit->second : solidMaterial;
    if (!base) {
      if (!fallback) fallback = NewSceneDefaultMaterial();
      base = fallback;
    }
    RGBColor faceColour;
    const bool coloured = solid->GetFaceColor(faceId, &faceColour);
    const auto faceDecals = decals.find(faceId);
    const bool hasDecals = faceDecals != decals.end();
    zolRenderMaterial* material = base;
    if (base && coloured && !hasDecals) {
      material = base->GetUseEntityColor() ? SharedLook(base, Lifted(faceColour)) : base;
      if (!material) material = base;
    } else if (base && hasDecals) {
      // The face's own look goes on a copy; the record's material keeps its own.
      auto* copy = new (std::nothrow) zolRenderMaterial(*base);
      if (copy) {
        SceneMaterials.emplace_back(copy);
        copy->ApplyDecals(nullptr);
        if (copy->GetUseEntityColor()) copy->SetEntityColor(Lifted(coloured ? faceColour : solid->GetColor()), 1);
        if (hasDecals)
          for (zolRenderDecal* d : faceDecals->second) copy->ApplyDecals(d);
        material = copy;
      }
    } else if (base) {
      if (hit != mapped.end() && base->GetUseEntityColor()) base->SetEntityColor(Lifted(solid->GetColor()), 0);
      if (base == solidMaterial && !baseCleared) {
        base->ApplyDecals(nullptr);
        baseCleared = true;
      } else if (base != solidMaterial) {
        base->ApplyDecals(nullptr);
      }
    }
    if (face.facets.empty()) continue;
    arrays.Take(face);
    const std::size_t before = primitives_.size();
    if (!AddTriFacetMesh(face.facets.data(), static_cast<std::int32_t>(face.facets.size()), arrays.P(),
                         arrays.PointCount(), arrays.N(), arrays.NormalCount(), material, s) &&
        primitives_.size() == before)
      continue;
    for (std::size_t i = before; i < primitives_.size(); ++i) {
      LiPrimitive p = primitives_[i];
      MaterialCache[{CacheKey(p), faceId}] = base;
      kept.push_back(p);
      KeepEntityPrimitive(p);
    }
  }
  return kept.size();
}
