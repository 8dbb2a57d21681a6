// Light entities into the render world: each kind onto the kit's light,
// its fall-off, shadows and shadow edge, the emitters of line and area
// lights, and the kit light list with the model's sun.
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/FolderList.h"
#include "base/msglog.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LightClass.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "math/XformBuilders.h"
#include "rurarivadev/LightShaderInfo.h"
#include "rurarivadev/RenderLightExport.h"
#include "rurarivadev/RenderLineWidth.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/SunLightSettings.h"
#include "rurarivadev/zolRenderDecal.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderProps.h"
#include "rurarivadev/zolRenderWorld.h"

namespace {

// The source name handed to AssertFailed with each failure raised through the helper below.
constexpr char kRenderWorldLightExportSource[] = "modeling/rurarivadev/render2";
constexpr short kRenderWorldLightExportMaterialsFolder = 11;
constexpr FolderID kRenderWorldLightExportTexturesFolder = 12;
// Link kinds matched against LinkRecord::kind. The two subtypes further down are compared with an
// entity's Header.SubType instead.
constexpr std::uint8_t kLinkSolidPipe = 58;
constexpr std::uint8_t kLinkSolidHistory = 105;
constexpr std::uint8_t kLinkLineHost = 126;
constexpr std::uint8_t kLinkAreaHost = 127;
constexpr std::uint8_t kPipeSolidSubtype = 217;
constexpr std::uint8_t kSolidFeatureSubtype = 53;

// __LINE__ is that of this helper, so the text is what tells one failure from another.
void RenderWorldLightExportFail(const char* text) { AssertFailed(text, kRenderWorldLightExportSource, __LINE__); }

// Walks the entity's links for the first one of this kind with direction 1. A deleted entity is
// returned like a live one, so a caller that minds must test Header.Deleted, as EmitterMaterial
// does.
EntData* FirstChild(EntData* entity, std::uint8_t kind) {
  for (LinkRecord* r = entity->Links; r; r = r->next)
    if (r->kind == kind && r->direction == 1 && r->other) return r->other;
  return nullptr;
}

// The same walk for direction 2, but deleted entities are stepped over and the search goes on to
// the next link.
EntData* FirstLiveParent(EntData* entity, std::uint8_t kind) {
  for (LinkRecord* r = entity->Links; r; r = r->next)
    if (r->kind == kind && r->direction == 2 && r->other && !r->other->Header.Deleted) return r->other;
  return nullptr;
}

// The record's switches; without a record those of an emitter (two-sided,
// casting and receiving no shadow: the shape must not hide its own light).
void SetPrimitiveSwitches(LiPrimitive p, const zolRenderProps* props) {
  // With props null this gives sidedness 1, and 0 for casting, receiving and backdrop.
  LiPrimitiveSetSidedness(p, props ? (props->_DoubleSided ? 1 : 0) : 1);
  LiPrimitiveSetShadowCast(p, props && props->_ShadowCast ? 1 : 0);
  LiPrimitiveSetShadowReceive(p, props && props->_ShadowReceive ? 1 : 0);
  LiPrimitiveSetBackDrop(p, props && props->_BackDrop ? 1 : 0);
}

// The host kinds whose pen weight may set the drawn width of a line light; any other host leaves
// the width at 1.
bool IsCurveKind(int kind) {
  return kind == EntKind::kLine || kind == EntKind::kCircle || kind == EntKind::kEllipse ||
         kind == EntKind::kKernelCurve || kind == EntKind::kBSpline;
}

// The emitter's material while its shape shows: the light's record's own,
// else a new one of the scene from "LightDefault.twm". A render leaves the
// model as it was, so no record is made here.
zolRenderMaterial* EmitterMaterial(zolRenderWorld& world, LightClass* light, const double colour[3],
                                   zolRenderProps** props, bool clearDecals) {
  *props = nullptr;
  // A null material tells PlaceEmitter to take the emitter out of the primitive lists, so a hidden
  // shape vanishes from the next render while its light still shines.
  if (!light->Block.ShowShape) return nullptr;
  zolRenderMaterial* material = nullptr;
  // Only the first linked record is looked at. If it is deleted or has no material, the default
  // material is used and *props stays null, which also selects the emitter switches in
  // SetPrimitiveSwitches.
  if (auto* record = dynamic_cast<zolRenderProps*>(FirstChild(light, LINK_RENDER_PROPS))) {
    if (!record->Header.Deleted && record->GetMaterial()) {
      *props = record;
      material = record->GetMaterial();
      // Only the area light asks for this, since it then applies the decals of its host to the
      // same material.
      if (clearDecals) material->ApplyDecals(nullptr);
    }
  }
  if (!material) {
    std::string file;
    const zolFolder folder(kRenderWorldLightExportMaterialsFolder, "", "", 1, kSearchAll);
    folder.GetFullName("LightDefault.twm", file);
    material = new (std::nothrow) zolRenderMaterial(file.c_str());
    if (!material) return nullptr;
    // The scene's list holds the new material, and the callers here use the returned pointer
    // without deleting it.
    world.SceneMaterials.emplace_back(material);
  }
  // This changes the material in place, the record's own included, so that it follows the light's
  // present colour, given as 0 to 1.
  if (material->GetUseEntityColor()) material->SetEntityColor(Pt3D(colour[0], colour[1], colour[2]), 1);
  return material;
}

void SetSubShader(LightShaderInfo* light, const char* name, std::uint32_t fallOff, std::int16_t shadows) {
  zolShaderInfo sub;
  sub.SetOwnsShader(0);  // the light owns its sub-shaders
  // A light without that argument, or with no shader in it, is left as it was and nothing is
  // reported.
  if (!light->GetShaderArg(name, sub) || !sub.GetShader()) return;
  sub.SetEnum("fall off", fallOff);
  sub.SetBoolean("shadows", shadows);
}

// A line or area light's photometric file, looked up by its bare name
// among the textures: a light whose file is missing or damaged still
// shines, the same in every direction, and the user hears why.
void ApplyEmissionFile(zolRenderWorld& world, LightShaderInfo* info, const std::string& stored) {
  // Either separator counts, whichever comes last: "a\b/c.ies" gives "c.ies", and a path ending in
  // a separator gives an empty name.
  const std::size_t slash = stored.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? stored : stored.substr(slash + 1);
  // Nothing usable was stored, so the light keeps its even emission and the user gets no warning.
  if (name.empty() || name == "." || name == "..") return;
  const zolFolder folder(kRenderWorldLightExportTexturesFolder, "", "", 1, kSearchAll);
  std::string path, reason;
  // On either failure reason is filled and control falls through to the warning; only a table the
  // light has accepted returns early.
  if (!folder.Find(name, path)) {
    reason = "it is not among the textures";
  } else if (world.SetLightEmissionFile(info, path.c_str(), &reason)) {
    return;
  }
  MSGLOG_Warning(("The photometric file \"" + name + "\" of a light cannot be used: " + reason +
                  ". The light shines the same in every direction.")
                     .c_str(),
                 __FILE__, __LINE__);
}

}  // namespace

// Values 1 to 5 pass unchanged and everything else becomes 1: 3 gives 3, while 0, 6 and -2 give 1.
std::uint32_t RND2_FallOffOfAttenuation(std::int16_t attenuation) {
  return attenuation >= 1 && attenuation <= 5 ? static_cast<std::uint32_t>(attenuation) : 1u;
}

// Softness 2, 3 and 4 become edge levels 1, 2 and 3, and any other value becomes level 0. A null
// light or info is ignored.
void RND2_ApplyShadowEdge(LightShaderInfo* info, const LightClass* light) {
  if (!info || !light) return;
  int preset = 0;
  switch (light->Block.ShadowSoftness) {
    case 2: preset = 1; break;
    case 3: preset = 2; break;
    case 4: preset = 3; break;
    default: preset = 0; break;
  }
  info->SetShadowEdgeLevel(preset);
  info->SetBoolean("scattering", light->Block.ShadowOption ? 1 : 0);
}

// Stores on the record the same sidedness and shadow switches that SetPrimitiveSwitches uses when
// there is no record; _BackDrop is left alone.
void RND2_SetLightEmitterProps(zolRenderProps* props) {
  if (!props) return;
  if (zolRenderMaterial* m = props->GetMaterial()) m->SetUseEntityColor(1);
  props->_DoubleSided = 1;
  props->_ShadowCast = 0;
  props->_ShadowReceive = 0;
}

// Returns 1 when a light was added and 0 otherwise. A null world means the global one. Each case
// first has the world build the light, which fills info, and then sets the details the builder
// does not take, so nothing may touch info before the builder has succeeded.
std::int16_t RND2_ExportLight(LightClass* light, double factor, zolRenderWorld* world) {
  if (!world) world = REN2_pRenderWorld;
  if (!light || !world) return 0;
  const LightBlock& b = light->Block;
  const double intensity = b.Intensity * factor;
  const RGBColor rgb = light->GetColor();
  // Colour bytes become fractions: 255 gives 1.0 and 51 gives 0.2.
  const double colour[3] = {rgb.r / 255.0, rgb.g / 255.0, rgb.b / 255.0};
  const std::uint32_t fallOff = RND2_FallOffOfAttenuation(b.Attenuation);
  // A missing point array counts as zero points, so the count tests below also guard every read of
  // Pts.
  const int points = light->Pts ? light->NumDefPts : 0;
  LightShaderInfo* info = nullptr;
  // Captures info by reference because the builders fill it only later. CastsShadows goes on
  // before the edge settings.
  auto shadowsAndEdge = [&] {
    info->SetShadows(b.CastsShadows);
    RND2_ApplyShadowEdge(info, light);
  };
  switch (light->Kind()) {
    case LightKind::kDistant:
      // The count is tested first, so Pts[1] is not read from a light with a single point.
      if (points < 2 || !world->AddDistantLight(intensity, colour, light->Pts[0], light->Pts[1], &info)) {
        RenderWorldLightExportFail("AddDistantLight() failed");
        return 0;
      }
      shadowsAndEdge();
      return 1;
    case LightKind::kPoint:
      if (points < 1 || !world->AddPointLight(intensity, colour, light->Pts[0], &info)) {
        RenderWorldLightExportFail("AddPointLight() failed");
        return 0;
      }
      info->SetEnum("fall off", fallOff);
      shadowsAndEdge();
      return 1;
    case LightKind::kSpot: {
      if (points < 2) {
        RenderWorldLightExportFail("AddSpotLight() failed");
        return 0;
      }
      // A spot with a picture file becomes a projector light. Its up direction is derived from the
      // beam, from the first point towards the second.
      if (!b.ProjectorFile.empty()) {
        Pt3D first, up;
        Pt3DAxesFromDirection(light->Pts[1] - light->Pts[0], &first, &up);
        if (!world->AddProjectorLight(intensity, colour, light->Pts[0], light->Pts[1], b.ProjectorFile.c_str(), up,
                                      b.ConeAngle, &info)) {
          RenderWorldLightExportFail("AddProjectorLight() failed");
          return 0;
        }
      } else {
        if (!world->AddSpotLight(intensity, colour, light->Pts[0], light->Pts[1], b.ConeAngle, &info)) {
          RenderWorldLightExportFail("AddSpotLight() failed");
          return 0;
        }
        // Set only on the plain spot: AddSpotLight takes the cone angle but neither of these two.
        info->SetValue("cone delta angle", static_cast<float>(b.ConeDeltaAngle));
        info->SetValue("beam distribution", static_cast<float>(b.BeamDistribution));
      }
      info->SetShadows(b.CastsShadows);
      info->SetEnum("fall off", fallOff);
      RND2_ApplyShadowEdge(info, light);
      return 1;
    }
    case LightKind::kAmbient: {
      // An ambient light that the settings switch off is no failure: 0 is returned without a
      // report.
      if (!world->Settings.useAmbientLight) return 0;
      std::uint8_t bytes[3];
      // Intensity and colour come from the world's ambient settings; the entity's own intensity,
      // the factor and its colour play no part here.
      zolRenderWorld::GetAmbientColor(bytes);
      const double ambient[3] = {bytes[0] / 255.0, bytes[1] / 255.0, bytes[2] / 255.0};
      if (!world->AddAmbientLight(zolRenderWorld::GetAmbientIntensity(), ambient, &info)) {
        RenderWorldLightExportFail("AddAmbientLight() failed");
        return 0;
      }
      // The first ambient light stays the default. _BuildLightList needs it when the sun shines
      // alone.
      if (!world->DefaultAmbientLight) world->DefaultAmbientLight = info;
      return 1;
    }
    case LightKind::kLine: {
      zolRenderProps* props = nullptr;
      zolRenderMaterial* material = EmitterMaterial(*world, light, colour, &props, false);
      std::uint32_t width = 1;
      // A linked pipe takes precedence: the host curve is asked for a width only when there is no
      // pipe, so with a pipe the width stays 1.
      if (EntData* pipe = FirstChild(light, kLinkSolidPipe)) {
        if (pipe->Header.Kind == EntKind::kSolid && pipe->Header.SubType == kPipeSolidSubtype) {
          // The tube stands for the light: it is drawn with the emitter's
          // look and casts no shadow of the light it carries.
          if (b.ShowShape && material) {
            world->AddObject(pipe, nullptr, material);
            // The switches go on after AddObject, on the face primitives the world then reports
            // for the pipe.
            for (LiPrimitive p : world->SolidFacePrimitives(pipe)) SetPrimitiveSwitches(p, props);
          }
          // Done for a valid pipe whether or not it was drawn above.
          world->DropSolidPrimitives(pipe, 2);
        } else {
          MSGLOG_Warning("Invalid solid type while rendering curve light.", nullptr, 0);
        }
      } else if (EntData* host = FirstLiveParent(light, kLinkLineHost)) {
        if (IsCurveKind(host->Header.Kind)) {
          // The sign is dropped and the fraction cut off, with 1 as the least width: -2.7 gives 2
          // and 0.4 gives 1.
          const double w = host->Header.Pen.GetWeight();
          width = static_cast<std::uint32_t>(w < 0 ? -w : w);
          if (width < 1) width = 1;
        }
      }
      // A line light read from a file keeps its polyline as display points.
      std::vector<Pt3D> line(light->Pts, light->Pts + points);
      // Display points are appended after whatever definition points exist, so a single definition
      // point stays first in the line.
      if (line.size() < 2 && light->DispPts)
        for (int i = 0; i < light->NumDispPts; ++i)
          line.emplace_back(light->DispPts[i].x, light->DispPts[i].y, light->DispPts[i].z);
      // The handle in the light's block serves as the slot, so the emitter copy made by
      // PlaceEmitter stays with the light and is found again at the next render.
      LiPrimitive* slot = reinterpret_cast<LiPrimitive*>(&light->Block.RenderHandle);
      if (!world->AddLineGoniometricLight(intensity, colour, line.data(), static_cast<std::int32_t>(line.size()), &info,
                                          material, slot, width)) {
        RenderWorldLightExportFail("AddLineGoniometricLight() failed");
        return 0;
      }
      // The slot is empty if the shape has never been shown. It may also hold an earlier copy that
      // is currently out of the lists.
      if (*slot) SetPrimitiveSwitches(*slot, props);
      ApplyEmissionFile(*world, info, b.EmissionFile);
      // Unlike point and spot lights, the fall-off goes to the sub-shader here and not to the
      // light itself.
      SetSubShader(info, "goniometric shader", fallOff, b.CastsShadows);
      shadowsAndEdge();
      return 1;
    }
    case LightKind::kArea: {
      // Reported before any material is made, so a light without faces leaves nothing behind in
      // the scene.
      if (!light->Faces || light->Faces->GetCount() < 1) {
        RenderWorldLightExportFail("AddAreaGoniometricLight() failed: the area light has no faces");
        return 0;
      }
      zolRenderProps* props = nullptr;
      zolRenderMaterial* material = EmitterMaterial(*world, light, colour, &props, true);
      // Decals belong to the entity that hosts the light. All those linked to it are applied, in
      // link order, but only if the shape shows.
      if (EntData* host = FirstLiveParent(light, kLinkAreaHost); host && material) {
        for (LinkRecord* r = host->Links; r; r = r->next)
          if (r->kind == LINK_RENDER_DECAL && r->direction == 1 && r->other)
            if (auto* decal = dynamic_cast<zolRenderDecal*>(r->other)) material->ApplyDecals(decal);
      }
      LiPrimitive* slot = reinterpret_cast<LiPrimitive*>(&light->Block.RenderHandle);
      if (!world->AddAreaGoniometricLight(intensity, colour, light->Faces.get(), &info, material, slot)) {
        RenderWorldLightExportFail("AddAreaGoniometricLight() failed");
        return 0;
      }
      ApplyEmissionFile(*world, info, b.EmissionFile);
      SetSubShader(info, "area shader", fallOff, b.CastsShadows);
      shadowsAndEdge();
      // Runs after the builder, which is what fills the slot.
      if (*slot) SetPrimitiveSwitches(*slot, props);
      return 1;
    }
    default:
      return 0;
  }
}

// A factor of zero or less means the world's own LightFactor.
std::int16_t zolRenderWorld::AddLightEntity(LightClass* light, double factor) {
  return RND2_ExportLight(light, factor > 0 ? factor : LightFactor, this);
}

// Builds the kit's list in a fixed order: the sun first, then the world's lights as they were
// added. The result is null when no shader could be listed.
LiShaderReference zolRenderWorld::_BuildLightList(std::int16_t shadows) {
  LiShaderReference list = nullptr;
  auto append = [&](LiShader shader) {
    if (!shader) return;
    LiShaderReference ref = LiShaderReferenceCreate(shader);
    // The first reference becomes the list and later ones are appended. One that cannot be made is
    // skipped without losing the rest.
    if (ref) list = list ? LiShaderReferenceAppend(list, ref) : ref;
  };
  const SunLightSettings* sun = RENU_GetModelSunLight(0);
  // Both the model's sun and the world's own switch must be on.
  const bool sunOn = sun && sun->is_on && SunOn;
  if (sunOn) {
    RENU_SetModelSunData(nullptr);
    if (LightShaderInfo* data = RENU_UpdateModelSunData()) append(data->GetShader());
    // Returning here skips the loop below, so the shadow state of the scene lights is not touched.
    if (!sun->use_scene_lights) {
      // The sun alone, with the ambient light the scene was handed.
      if (Settings.useAmbientLight && DefaultAmbientLight) append(DefaultAmbientLight->GetShader());
      return list;
    }
  }
  for (const auto& light : lights_) {
    LightShaderInfo* info = light.get();
    // Lights that cast no shadows skip the whole shadow set-up and are simply listed.
    if (info->CastsShadows()) {
      // The caller's switch and the light's own must both be on: shadows 1 with a light set to 0
      // gives 0.
      const std::int16_t s = shadows && info->GetShadows() ? 1 : 0;
      info->SetBoolean("shadows", s);
      zolShaderInfo gonio, area;
      // Both wrappers only borrow the light's sub-shaders, so leaving the loop body must not
      // destroy them.
      gonio.SetOwnsShader(0);
      area.SetOwnsShader(0);
      const bool hasGonio = info->GetShaderArg("goniometric shader", gonio) && gonio.GetShader();
      const bool hasArea = info->GetShaderArg("area shader", area) && area.GetShader();
      if (hasGonio) gonio.SetBoolean("shadows", s);
      if (hasArea) area.SetBoolean("shadows", s);
      // Shadows from an earlier build are dropped in every case, even when shadows are now off,
      // before new ones may be created.
      if (info->GetShader()) LiLightDestroyShadow(info->GetShader());
      if (hasGonio) LiLightDestroyShadow(gonio.GetShader());
      if (hasArea) LiLightDestroyShadow(area.GetShader());
      std::uint32_t type = 0;
      // Only shadow type 1 has its shadow created here, for the light and for each sub-shader it
      // has.
      if (s && info->GetEnum("shadow type", type) && type == 1) {
        if (info->GetShader()) LiLightCreateShadow(info->GetShader());
        if (hasGonio) LiLightCreateShadow(gonio.GetShader());
        if (hasArea) LiLightCreateShadow(area.GetShader());
      }
    }
    append(info->GetShader());
  }
  return list;
}
