// What the scene build of a render adds beside the entity hand-over: texts
// as their outline curves, the scene's own materials and entities, and the
// decals of every render-property record laid onto its material.
#include <cstdint>
#include <memory>

#include "base/msglog.h"
#include "base/zolList.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "drafting/TextClass.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/RenderSceneBuild.h"
#include "rurarivadev/zolRenderProps.h"
#include "rurarivadev/zolRenderWorld.h"

namespace {

// The material a text's outlines are rendered with: the world's default
// material in the text's own colour.
std::unique_ptr<zolRenderMaterial> TextMaterial(const zolRenderWorld& world, const EntData& text) {
  auto material = world.DefaultMaterial() ? std::make_unique<zolRenderMaterial>(*world.DefaultMaterial())
                                          : std::make_unique<zolRenderMaterial>("");
  material->SetUseEntityColor(0);
  material->SetEntityColor(text.GetColor(), 1);
  return material;
}

}  // namespace

std::int16_t zolRenderWorld::AddObject(EntData* entity, zolProgressDlgC* progress, zolRenderMaterial* material) {
  if (!entity) return 0;
  if (entity->Header.Kind != EntKind::kText) return _AddEntity(entity, progress, material);
  auto* text = static_cast<TextClass*>(entity);
  if (text->GetFontIndex() == TextClass::kStrokeFontId) return 1;

  // Making the outlines lays a screen text into its plane and plain-pens
  // it for the while; the model's text keeps its own pen.
  const Pen pen = text->Header.Pen;
  zolList curves, further;
  text->ToCurves(&curves, &further);
  text->Header.Pen = pen;

  auto owned = TextMaterial(*this, *text);
  zolRenderMaterial* outlineMaterial = owned.get();
  SceneMaterials.push_back(std::move(owned));

  std::int16_t result = 1;
  for (int i = 0; i < curves.Count(); ++i) {
    auto* curve = static_cast<EntData*>(curves.Get(i));
    if (!curve) continue;
    if (!_AddEntity(curve, progress, outlineMaterial)) result = 0;
    // The kit primitives made from a curve may still refer to it: it stays
    // with the scene until the world is reset.
    LINK_RemoveLinks(curve, false, false);
    SceneEntities.emplace_back(curve);
  }
  for (int i = 0; i < further.Count(); ++i)
    if (auto* other = static_cast<EntData*>(further.Get(i))) SceneEntities.emplace_back(other);
  return result;
}

void zolRenderWorld::FreeMaterials() {
  // The emptied table gives its buckets back before its blocks go.
  decltype(MaterialCache)(&MaterialCacheBlocks).swap(MaterialCache);
  MaterialCacheBlocks.release();
  SceneMaterials.clear();
}

void zolRenderWorld::FreeEntities() { SceneEntities.clear(); }

void RND2_ApplyDecalsToAll() {
  if (!gEntList) return;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (!entity || entity->Header.Kind != EntKind::kRenderProps || entity->Header.SubType != 0 ||
        entity->Header.Deleted)
      continue;
    if (zolRenderMaterial* material = static_cast<zolRenderProps*>(entity)->GetMaterial())
      material->ApplyDecals(nullptr);
  }
}
