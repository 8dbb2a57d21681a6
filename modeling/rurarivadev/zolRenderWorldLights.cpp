// The lights of a render world: the builders, the light files and the
// environment behind the scene.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/IniFile.h"
#include "base/TextCopy.h"
#include "base/msglog.h"
#include "math/FaceList.h"
#include "math/Pt3DGeometry.h"
#include "rurarivadev/LightShaderInfo.h"
#include "rurarivadev/RenderParams.h"
#include "rurarivadev/RenderSession.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderWorld.h"
#include "rurarivadev/zolShader.h"

namespace {

constexpr char kRenderWorldLightsSource[] = "modeling/rurarivadev/render2";
// Limits for text read from a light file: LoadLight cuts the type and the label to these lengths.
constexpr std::size_t kLightTypeMax = 63;
constexpr std::size_t kLightNameMax = 31;

// NaN and infinity are turned away before values are narrowed to float and handed to the kit.
bool RenderWorldLightsFinite(double v) { return std::isfinite(v); }
bool RenderWorldLightsFinite(const Pt3D& p) {
  return RenderWorldLightsFinite(p.x) && RenderWorldLightsFinite(p.y) && RenderWorldLightsFinite(p.z);
}

void Fail(const std::string& text) { AssertFailed(text.c_str(), kRenderWorldLightsSource, __LINE__); }

// A light made with its intensity, colour and, for the lights that cast
// them, shadows; null when the kit has no such light or refuses a value.
std::unique_ptr<LightShaderInfo> MakeLight(const char* prototype, double intensity, const double colour[3],
                                           bool shadows) {
  // Tested before anything is created, so a bad number costs no kit object.
  if (!colour || !RenderWorldLightsFinite(intensity) || !RenderWorldLightsFinite(colour[0]) ||
      !RenderWorldLightsFinite(colour[1]) || !RenderWorldLightsFinite(colour[2]))
    return nullptr;
  auto light = std::make_unique<LightShaderInfo>(prototype);
  // A wrapper without a shader is useless to the builders. From here on each early return destroys
  // the light through its unique_ptr.
  if (!light->GetShader()) return nullptr;
  if (!light->SetIntensity(static_cast<float>(intensity))) return nullptr;
  if (!light->SetColour(Pt3D(colour[0], colour[1], colour[2]))) return nullptr;
  // Only the line and area builders ask for this; the distant, spot, point and projector builders
  // switch shadows on themselves after their geometry is set.
  if (shadows && !light->SetShadows(1)) return nullptr;
  return light;
}

// Turns the pointer into both results at once: a light gives 1, null gives 0, and *out matches if
// the caller wants it.
std::int16_t Give(LightShaderInfo* made, LightShaderInfo** out) {
  if (out) *out = made;
  return made ? 1 : 0;
}

}  // namespace

// Takes ownership even when it fails, so a caller must not use or delete the pointer after a
// result of 0.
std::int16_t zolRenderWorld::_AddLight(LightShaderInfo* light) {
  if (!light) return 0;
  std::unique_ptr<LightShaderInfo> owned(light);
  try {
    // If the vector cannot grow, it throws before the pointer is moved in, so owned still holds
    // the light.
    lights_.push_back(std::move(owned));
  } catch (const std::bad_alloc&) {
    return 0;  // owned deletes it
  }
  return 1;
}

std::int16_t zolRenderWorld::AddAmbientLight(double intensity, const double colour[3], LightShaderInfo** out) {
  // Cleared first, so each failing return leaves the caller with null and not with an old pointer.
  if (out) *out = nullptr;
  auto light = MakeLight("ambient", intensity, colour, false);
  if (!light) return 0;
  // The plain pointer is taken before release() empties the unique_ptr, and is passed on only if
  // the world has accepted the light.
  LightShaderInfo* made = light.get();
  return Give(_AddLight(light.release()) ? made : nullptr, out);
}

std::int16_t zolRenderWorld::AddEyeLight(double intensity, const double colour[3], LightShaderInfo** out) {
  if (out) *out = nullptr;
  auto light = MakeLight("eye", intensity, colour, false);
  if (!light) return 0;
  LightShaderInfo* made = light.get();
  return Give(_AddLight(light.release()) ? made : nullptr, out);
}

std::int16_t zolRenderWorld::AddDistantLight(double intensity, const double colour[3], const Pt3D& location,
                                             const Pt3D& to, LightShaderInfo** out) {
  if (out) *out = nullptr;
  // Two points closer than 1e-14 give no direction to shine in.
  if (!RenderWorldLightsFinite(location) || !RenderWorldLightsFinite(to) || (location - to).Length() < 1e-14) return 0;
  auto light = MakeLight("distant", intensity, colour, false);
  // The first refused value stops the chain, and the unfinished light is destroyed on return
  // without having entered the world.
  if (!light || !light->SetPoint("location", location) || !light->SetPoint("to", to) || !light->SetShadows(1))
    return 0;
  LightShaderInfo* made = light.get();
  return Give(_AddLight(light.release()) ? made : nullptr, out);
}

std::int16_t zolRenderWorld::AddSpotLight(double intensity, const double colour[3], const Pt3D& location,
                                          const Pt3D& to, double coneAngle, LightShaderInfo** out) {
  if (out) *out = nullptr;
  // The cone angle must be finite, but no range is imposed on it here.
  if (!RenderWorldLightsFinite(location) || !RenderWorldLightsFinite(to) || !RenderWorldLightsFinite(coneAngle) ||
      (location - to).Length() < 1e-14)
    return 0;
  auto light = MakeLight("spot", intensity, colour, false);
  if (!light || !light->SetPoint("location", location) || !light->SetPoint("to", to) ||
      !light->SetValue("cone angle", static_cast<float>(coneAngle)) || !light->SetShadows(1))
    return 0;
  LightShaderInfo* made = light.get();
  return Give(_AddLight(light.release()) ? made : nullptr, out);
}

std::int16_t zolRenderWorld::AddPointLight(double intensity, const double colour[3], const Pt3D& location,
                                           LightShaderInfo** out) {
  if (out) *out = nullptr;
  // A point light has no direction, so its position is the only geometry to test.
  if (!RenderWorldLightsFinite(location)) return 0;
  auto light = MakeLight("point", intensity, colour, false);
  if (!light || !light->SetPoint("location", location) || !light->SetShadows(1)) return 0;
  LightShaderInfo* made = light.get();
  return Give(_AddLight(light.release()) ? made : nullptr, out);
}

std::int16_t zolRenderWorld::AddProjectorLight(double intensity, const double colour[3], const Pt3D& location,
                                               const Pt3D& to, const char* fileName, const Pt3D& up, double angle,
                                               LightShaderInfo** out) {
  if (out) *out = nullptr;
  if (!RenderWorldLightsFinite(location) || !RenderWorldLightsFinite(to) || !RenderWorldLightsFinite(up) ||
      !RenderWorldLightsFinite(angle) || (location - to).Length() < 1e-14)
    return 0;
  char path[256];
  _FixFileName(fileName, path, sizeof path);
  auto light = MakeLight("projector", intensity, colour, false);
  // The kit's projector keeps its picture upright by itself: the up
  // direction has no argument there.
  static_cast<void>(up);
  // The angle goes in as "beam angle" here, where the spot light uses "cone angle".
  if (!light || !light->SetPoint("location", location) || !light->SetPoint("to", to) ||
      !light->SetString("file name", path) || !light->SetValue("beam angle", static_cast<float>(angle)) || !light->SetShadows(1))
    return 0;
  LightShaderInfo* made = light.get();
  return Give(_AddLight(light.release()) ? made : nullptr, out);
}

// Puts the visible shape of a line or area light into the scene. The caller still owns shape, as
// only a copy is used; that copy lives in *slot and outlasts the render. Without a slot nothing
// happens.
void zolRenderWorld::PlaceEmitter(LiPrimitive shape, zolRenderMaterial* material, LiPrimitive* slot,
                                  std::uint32_t* property) {
  if (!slot) return;
  LiPrimitive copy = *slot;
  // The slot's copy is reused from render to render: out of the lists
  // first, so that it stands there once.
  if (copy) {
    // std::erase removes every occurrence, and does nothing if the copy is not listed.
    std::erase(primitives_, copy);
    std::erase(edgePrimitives_, copy);
  }
  // The shape is hidden: the copy is now out of the lists but stays in the slot for a later
  // render.
  if (!material) return;
  // Only an empty slot is filled. A copy already there keeps the geometry it was made with, and
  // the new shape is not looked at.
  if (!copy) {
    copy = *slot = LiPrimitiveCopy(shape);
    if (!copy) return;
    keptPrimitives_.insert(copy);
  }
  // The kit's material is set only once the primitive stands in the lists.
  if (!_AddPrimitive(copy, material, 0)) return;
  LiPrimitiveSetMaterial(copy, material->GetMaterial());
  // Area lights pass null, as a line width means nothing for a mesh.
  if (!property) return;
  LiValue value;
  value.type = LI_TYPE_pUINT32;
  value.p = property;
  LiPrimitiveSetProperty(copy, LI_PROPERTY_LINE_WIDTH, &value);
}

std::int16_t zolRenderWorld::AddLineGoniometricLight(double intensity, const double colour[3], const Pt3D* points,
                                                     std::int32_t pointCount, LightShaderInfo** out,
                                                     zolRenderMaterial* emitterMaterial, LiPrimitive* emitterSlot,
                                                     std::uint32_t emitterProperty) {
  if (out) *out = nullptr;
  // Tested before any kit object exists, so these returns have nothing to release.
  if (!points || pointCount < 2) return 0;
  std::vector<float> positions;
  // Three floats for each point: 4 points need 12.
  positions.reserve(static_cast<std::size_t>(pointCount) * 3);
  for (std::int32_t i = 0; i < pointCount; ++i) {
    if (!RenderWorldLightsFinite(points[i])) return 0;
    positions.insert(positions.end(), {static_cast<float>(points[i].x), static_cast<float>(points[i].y),
                                       static_cast<float>(points[i].z)});
  }
  const LiVertexData data = LiMakeVertexData(LI_DATA_POSITION, positions.data());
  LiPrimitive shape = LiPrimitiveCreatePolyLine(pointCount, 1, &data);
  // An even emission in every direction is the kit's own when the light
  // is given no table.
  auto light = MakeLight("line goniometric", intensity, colour, true);
  // The light itself runs straight from the first point to the last, and the points between shape
  // only the visible emitter. With (0,0,0), (5,5,0), (10,0,0) it spans (0,0,0) to (10,0,0).
  bool made = shape && light && light->SetPoint("location", points[0]) &&
              light->SetPoint("end", points[pointCount - 1]);
  LightShaderInfo* kept = light.get();
  if (made) made = _AddLight(light.release()) != 0;
  // Only the shape needs freeing by hand: the light is still held by its unique_ptr or was already
  // deleted by _AddLight.
  if (!made) {
    if (shape) LiPrimitiveDestroy(shape);
    return 0;
  }
  // Done last, so that a refused light leaves no emitter in the scene. The original shape can go
  // right after, because a copy was taken.
  PlaceEmitter(shape, emitterMaterial, emitterSlot, &emitterProperty);
  LiPrimitiveDestroy(shape);
  return Give(kept, out);
}

std::int16_t zolRenderWorld::AddAreaGoniometricLight(double intensity, const double colour[3],
                                                     const FaceListClass* faces, LightShaderInfo** out,
                                                     zolRenderMaterial* emitterMaterial, LiPrimitive* emitterSlot) {
  if (out) *out = nullptr;
  if (!faces || faces->GetCount() < 1) return 0;
  // Only the first face makes the light; further faces in the list are ignored.
  const FaceRecord& face = faces->Face(0);
  const std::int32_t vertexCount = static_cast<std::int32_t>(face.vertices.size());
  // Each vertex needs a normal, since both are read with the same index below.
  if (vertexCount < 3 || face.normals.size() < face.vertices.size() || face.facets.empty()) return 0;
  std::vector<float> positions, normals;
  Pt3D centre, normal;
  for (std::int32_t i = 0; i < vertexCount; ++i) {
    const DPt3D& p = face.vertices[static_cast<std::size_t>(i)];
    const DPt3D& n = face.normals[static_cast<std::size_t>(i)];
    positions.insert(positions.end(), {p.x, p.y, p.z});
    normals.insert(normals.end(), {n.x, n.y, n.z});
    centre = centre + Pt3D(p.x, p.y, p.z);
    // Normals are summed here and scaled to unit length later. If they cancel out, the light is
    // refused.
    normal = normal + Pt3D(n.x, n.y, n.z);
  }
  std::vector<std::int32_t> sizes, indices;
  for (const FacetRecord& f : face.facets) {
    // A fourth index of -1 marks a triangle; anything else makes a quad.
    const int count = f.vertex[3] == -1 ? 3 : 4;
    bool inside = true;
    // One index out of range drops the whole facet: with 4 vertices, {0, 1, 4, -1} is skipped
    // because 4 is past the end.
    for (int k = 0; k < count; ++k) inside = inside && f.vertex[k] >= 0 && f.vertex[k] < vertexCount;
    if (!inside) continue;
    sizes.push_back(count);
    indices.insert(indices.end(), f.vertex, f.vertex + count);
  }
  // Every facet was dropped, so there is no surface to shine from.
  if (sizes.empty()) return 0;
  const LiVertexData data[2] = {LiMakeVertexData(LI_DATA_POSITION, positions.data()),
                                   LiMakeVertexData(LI_DATA_NORMAL, normals.data())};
  LiPrimitive shape =
      LiPrimitiveCreateMesh(vertexCount, 2, data, static_cast<std::int32_t>(sizes.size()), sizes.data(), indices.data());
  // The plain mean of all vertices, not weighted by area: corners at 0 and 2 in x and y give (1,
  // 1).
  centre = (1.0 / vertexCount) * centre;
  // The kit's area light is a square: one of the face's area.
  double area = 0;
  std::size_t areaFacet = 0;
  // Two counters move together: f steps through the corners and areaFacet through the facets. A
  // quad followed by a triangle takes f from 0 to 4 to 7, where the loop ends.
  for (std::size_t f = 0; f + 2 < indices.size();) {
    const std::int32_t count = sizes[areaFacet++];
    auto at = [&](std::size_t k) {
      const DPt3D& p = face.vertices[static_cast<std::size_t>(indices[f + k])];
      return Pt3D(p.x, p.y, p.z);
    };
    area += Pt3DTriangleArea(at(0), at(1), at(2));
    // A quad is split along the diagonal from its corner 2 to its corner 0.
    if (count == 4) area += Pt3DTriangleArea(at(2), at(3), at(0));
    f += static_cast<std::size_t>(count);
  }
  // A face of 2 by 8 has area 16 and becomes a square of side 4.
  const double side = std::sqrt(area);
  auto light = MakeLight("area goniometric", intensity, colour, true);
  // The length test stands before Normalized() in the chain, so a zero normal is never normalized.
  bool made = shape && light && normal.Length() > 0 && side > 0 && light->SetPoint("location", centre) &&
              light->SetVector("normal vector", normal.Normalized()) && light->SetValue("width", static_cast<float>(side)) &&
              light->SetValue("height", static_cast<float>(side));
  LightShaderInfo* kept = light.get();
  if (made) made = _AddLight(light.release()) != 0;
  if (!made) {
    if (shape) LiPrimitiveDestroy(shape);
    return 0;
  }
  PlaceEmitter(shape, emitterMaterial, emitterSlot, nullptr);
  LiPrimitiveDestroy(shape);
  return Give(kept, out);
}

// Gives the light an emission table read from path. On failure the light keeps the emission it had
// and *reason says why; on success *reason is emptied. The reason may be null.
std::int16_t zolRenderWorld::SetLightEmissionFile(LightShaderInfo* light, const char* path, std::string* reason) {
  // Zeroed, so the reason is still a valid, empty string if the kit writes no message.
  char message[256] = {};
  LiEmissionSet set = nullptr;
  const LiShader shader = light ? light->GetShader() : nullptr;
  if (!shader) {
    if (reason) *reason = "the light has no shader";
    return 0;
  }
  if (LiEmissionSetRead(path, &set, message, sizeof message) != LI_OK) {
    if (reason) *reason = message;
    return 0;
  }
  const LiValue value = LiMakePointer(set);
  // A refused table is destroyed here, as nothing else refers to it.
  if (LiShaderSetArg(shader, "emission", &value) != LI_OK) {
    LiEmissionSetDestroy(set);
    if (reason) *reason = "the light takes no emission table";
    return 0;
  }
  // The shader was handed only a pointer to the table, so the world keeps track of the set.
  emissionSets_.push_back(set);
  if (reason) reason->clear();
  return 1;
}

// Writes two levels: in section, one entry per light whose key names a further section and whose
// value is the light's name; then the light's arguments in that further section. Returns how many
// lights had their arguments saved; the entry itself is written even if that fails.
int zolRenderWorld::SaveLights(IniFile& ini, const char* section, const char* prefix) {
  if (!section) return 0;
  int written = 0;
  for (std::size_t i = 0; i < lights_.size(); ++i) {
    LightShaderInfo& light = *lights_[i];
    char prototype[kShaderNameSize] = {};
    light.GetPrototypeName(prototype, sizeof prototype);
    char key[160];
    // The index keeps keys apart for lights of one kind: prefix "L_", prototype "spot" and index 7
    // give "L_spot007".
    std::snprintf(key, sizeof key, "%s%s%03ld", prefix ? prefix : "", prototype, static_cast<long>(i));
    char name[kShaderLabelSize + 80];
    // A light without a label is named after its kind and index, such as "spot light 7".
    const char* label = light.GetLabel();
    if (label && *label)
      std::snprintf(name, sizeof name, "%s", label);
    else
      std::snprintf(name, sizeof name, "%s light %ld", prototype, static_cast<long>(i));
    ini.SetString(section, key, name);
    if (SaveLight(ini, light, key)) ++written;
  }
  return written;
}

std::int16_t zolRenderWorld::SaveLight(IniFile& ini, LightShaderInfo& light, const char* section) {
  return light.SaveShaderArgsIni(ini, section);
}

// Reads back what SaveLights wrote: each entry name in section is itself the section of one light.
// Returns the number added, and a light that fails does not stop the others.
int zolRenderWorld::LoadLights(IniFile& ini, const char* section, std::int16_t replace) {
  // Happens before the section is tested, so with replace set the old lights go even if nothing is
  // loaded.
  if (replace) ResetWorldLights();
  if (!section) return 0;
  std::vector<std::string> entries;
  ini.GetSectionEntries(section, entries);
  int added = 0;
  for (const std::string& entry : entries) {
    // The entry's value is the name the light was saved under.
    const std::string name = ini.GetString(section, entry.c_str(), "");
    added += LoadLight(ini, entry.c_str(), name.empty() ? nullptr : name.c_str());
  }
  return added;
}

// Builds one light from its section. A missing "Type" gives 0 without a report, while a type that
// cannot be made or loaded is reported.
std::int16_t zolRenderWorld::LoadLight(IniFile& ini, const char* section, const char* lightName) {
  if (!section) return 0;
  const std::string type = CutText(ini.GetString(section, "Type", ""), kLightTypeMax);
  if (type.empty()) return 0;
  auto light = std::make_unique<LightShaderInfo>(type.c_str());
  if (!light->GetShader() || !light->LoadShaderArgsIni(ini, section)) {
    Fail(type + ".LoadShaderArgsIni (" + section + ") failed");
    return 0;
  }
  // Kept for the label, which is set after the world has taken the light over.
  LightShaderInfo* made = light.get();
  if (!_AddLight(light.release())) {
    Fail(type + ".AddLight (" + section + ") failed");
    return 0;
  }
  // This is the text SaveLights writes back as the entry's value. With a null name no label is set
  // here.
  if (lightName) made->SetLabel(CutText(lightName, kLightNameMax).c_str());
  return 1;
}

// Removes the installed environment, then builds a new one from settings. Null settings only
// remove it and return 1. Without a primary shader the world's own background takes that place.
std::int16_t zolRenderWorld::SetEnvironment(const RenderParams* settings, const zolShaderInfo* primary) {
  // The ray cube holds the environment: neither stays installed without it.
  if (rayCube_) {
    // The kit's background is put back only if it is still this ray cube, so one set elsewhere
    // stays. This comes before the reset, or the kit would be left with a destroyed shader.
    if (LiBackgroundGet() == rayCube_->GetShader()) LiBackgroundSet(background_ ? background_->GetShader() : nullptr);
    rayCube_.reset();
    environmentBackground_.reset();
  }
  // Destroyed after the background shader, which was given a pointer to it.
  if (environment_) {
    LiEnvironmentDestroy(environment_);
    environment_ = nullptr;
  }
  if (!settings) return 1;
  environment_ = settings->CreateEnvironment();
  if (!environment_) return 0;
  if (!primary) primary = background_;
  environmentBackground_ = std::make_unique<zolShaderInfo>(kShaderClassBackground, "environment");
  rayCube_ = std::make_unique<zolShaderInfo>(kShaderClassBackground, "ray cube");
  // After a failure here the parts stay in the members, and the next call clears them before it
  // builds anew.
  if (!environmentBackground_->GetShader() || !rayCube_->GetShader() ||
      !environmentBackground_->SetPointer("environment", environment_))
    return 0;
  // A shader lives in one place of one network: each argument gets a copy.
  auto place = [this](const char* arg, const zolShaderInfo* from) {
    // Nothing to place counts as success, and the argument is simply not set. This happens when
    // the world has no background either.
    if (!from || !from->GetShader()) return true;
    LiValue value;
    value.type = LI_TYPE_SHADER;
    value.shader = LiShaderCopy(from->GetShader());
    if (!value.shader) return false;
    // If the ray cube refuses the copy, it still belongs to this function and is destroyed below.
    if (LiShaderSetArg(rayCube_->GetShader(), arg, &value) == LI_OK) return true;
    LiShaderDestroy(value.shader);
    return false;
  };
  const zolShaderInfo* environment = environmentBackground_.get();
  // The primary shader serves the primary and refracted arguments, the environment the secondary
  // and reflected ones.
  if (!place("primary shader", primary) || !place("secondary shader", environment) ||
      !place("refracted shader", primary) || !place("reflected shader", environment))
    return 0;
  // The ray cube goes to the kit; the world's own background stays the
  // primary one for the next environment.
  return LiBackgroundSet(rayCube_->GetShader()) == LI_OK ? 1 : 0;
}
