/*
 * Fills a render world from the current window's model: first entities and display lights, then
 * background, foreground and environment. The scene builder returns a bounding box that the
 * surroundings step needs when the environment fits itself to the model, so the two run in that
 * order. Default shaders and the last installed environment record live in function statics,
 * because the world may go on using them after these functions return.
 */
#include "ui/commands/RenderMovieScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/IString.h"
#include "base/Log.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "dialogs/zolProgressDlgC.h"
#include "display/LightClass.h"
#include "rurarivadev/RenderFilter.h"
#include "rurarivadev/RenderParams.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/WireframeGeometrySettings.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderProps.h"
#include "rurarivadev/zolRenderWorld.h"
#include "rurarivadev/zolShader.h"
#include "rurarivadev/zolShaderKinds.h"

namespace {

constexpr int kLightsText = 3782;

// The kit keeps using the installed shaders while the world lives: the
// defaults outlive every render.
zolShaderInfo* DefaultBackground() {
  static auto* shader = new zolShaderInfo(kShaderClassBackground, nullptr);
  return shader;
}
zolShaderInfo* DefaultForeground() {
  static auto* shader = new zolShaderInfo(kShaderClassForeground, nullptr);
  return shader;
}

// The environment record handed to the world last, kept as long as it may be used.
std::unique_ptr<RenderParams>& InstalledEnvironment() {
  static std::unique_ptr<RenderParams> params;
  return params;
}

}  // namespace

void RND2_GrowBoxByEntity(EntData* entity, Pt3D* boxMin, Pt3D* boxMax) {
  if (!entity) return;
  Pt3D low, high;
  entity->GetExtents(2, &low, &high);
  // Extents that are inverted on some axis are skipped. Written as a negated test, it also rejects
  // NaN, for which each comparison is false.
  if (!(low.x <= high.x && low.y <= high.y && low.z <= high.z)) return;
  boxMin->Set(std::min(boxMin->x, low.x), std::min(boxMin->y, low.y), std::min(boxMin->z, low.z));
  boxMax->Set(std::max(boxMax->x, high.x), std::max(boxMax->y, high.y), std::max(boxMax->z, high.z));
}

std::int32_t RND2_BuildMovieScene(zolRenderWorld& world, zolProgressDlgC* progress, Pt3D* boxMin, Pt3D* boxMax) {
  RenderFilterOptions options;
  const WireframeGeometrySettings* flags = RENU_GetModelRenderFlags(0);
  // Lines are admitted only when the flags exist and both switches are on; surfaces are always
  // admitted.
  options.includeLines = flags && flags->_is_on && flags->wireframe_is_on ? 1 : 0;
  options.includeSurfaces = 1;
  options.excludeByLayerName = 0;
  options.spare = 0;
  std::vector<EntData*> list;
  RND2_CollectRenderEntities(options, &list, nullptr);
  std::int32_t added = 0;
  // Kept as a double so that added / total is not an integer division. An empty list never reaches
  // it.
  const auto total = static_cast<double>(list.size());
  for (EntData* entity : list) {
    if (world.AddObject(entity, progress, nullptr)) {
      ++added;
      if (progress) progress->SetProgress(added / total);
    } else {
      Log::Warning("!REN2_pRenderWorld->AddObject ((EntData *)list.Data(i), &ProgDlg)");
    }
  }
  *boxMin = Pt3D(0, 0, 0);
  *boxMax = Pt3D(0, 0, 0);
  for (EntData* entity : list) RND2_GrowBoxByEntity(entity, boxMin, boxMax);

  if (progress) {
    const LocalString text(kLightsText);
    progress->SetMessage(text.c_str() ? text.c_str() : "");
  }
  SetUpDisplayLights(0);
  for (int i = 0; i < gDisplayLightCount; ++i) {
    if (progress) progress->SetProgress(static_cast<double>(i) / gDisplayLightCount);
    // Slots of the light table can be null and are passed over.
    if (gDisplayLights[i]) world.AddLightEntity(gDisplayLights[i], -1.0);
  }
  return added;
}

void RND2_InstallMovieSurroundings(zolRenderWorld& world, const Pt3D& boxMin, const Pt3D& boxMax) {
  zolModelRenderProps* model = RENU_GetModelRenderProps(0);
  const zolShaderInfo* background = model ? model->GetBackground(1) : nullptr;
  world.SetBackground(background ? background : DefaultBackground());
  const zolShaderInfo* foreground = model ? model->GetForeground(1) : nullptr;
  world.SetForeground(foreground ? foreground : DefaultForeground());
  // Cleared before the early return below, so a model whose environment is missing or off does not
  // render with the record of an earlier call.
  world.SetEnvironment(nullptr, nullptr);
  const RenderParams* params = model ? model->RenderParamsIfAny() : nullptr;
  if (!params || !params->is_on) return;
  // The fit is written into a copy, which leaves the model's own parameters as the user set them.
  auto copy = std::make_unique<RenderParams>(*params);
  if (copy->fit_to_model) {
    copy->centre = Pt3D((boxMin.x + boxMax.x) / 2, (boxMin.y + boxMax.y) / 2, (boxMin.z + boxMax.z) / 2);
    const Pt3D diagonal(boxMax.x - boxMin.x, boxMax.y - boxMin.y, boxMax.z - boxMin.z);
    // Half the diagonal, enlarged by half, plus 1: a box from (0, 0, 0) to (3, 4, 0) has diagonal
    // 5 and gives 2.5 * 1.5 + 1 = 4.75 around (1.5, 2, 0). The 1 keeps the size above zero for an
    // empty box.
    copy->size = diagonal.Length() / 2 * 1.5 + 1;
  }
  world.SetEnvironment(copy.get(), nullptr);
  // Moving the copy in frees the previous record, so it happens after the world has been given the
  // new one. The move does not change the record's address.
  InstalledEnvironment() = std::move(copy);
}
