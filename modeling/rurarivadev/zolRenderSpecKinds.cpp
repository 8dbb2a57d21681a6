/*
 * Gives backgrounds, foregrounds, decals and environment maps their own ways of being assigned and
 * previewed, on top of the common specification. The three kinds that belong to the whole model
 * refuse assignment to a selection and act on the model from AssignToEntity, whereas a decal only
 * answers whether an entity qualifies. For previews, backgrounds and foregrounds load a shader
 * from their own file through OwnShader, and a decal builds a preview decal that it owns and lends
 * to the object's material until ReleasePreviewDecal takes it back.
 */
#include "rurarivadev/zolRenderSpecKinds.h"

#include <string>

#include "base/IniFile.h"
#include "base/TextCopy.h"
#include "cad_entities/core/EntData.h"
#include "math/pt3d.h"
#include "rurarivadev/RenderParams.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/zolRenderDecal.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolShader.h"

namespace {

constexpr char kRenderSpecKindsInfoSection[] = "Info";
constexpr char kDecalPreview[] = "DecalPreview";
constexpr std::size_t kPrototypeNameMax = 63;
constexpr std::size_t kWrapModeMax = 31;

// The file's own shader of the class: "Type" of the class's section with
// its arguments, then the preview's own argument values.
std::int16_t OwnShader(IniFile& ini, int classId, const char* previewSection, zolShaderInfo* shader) {
  if (!shader) return 0;
  const char* section = zolShaderInfo::ClassName(classId);
  // The shader must be created before its arguments can be loaded. The preview section is read
  // last, so its values go over those of the class's section. Once the shader is created the
  // answer is 1, whatever the two loads found.
  const std::string type = CutText(ini.GetString(section, "Type"), kPrototypeNameMax);
  if (type.empty() || !shader->Create(classId, type.c_str())) return 0;
  shader->LoadShaderArgsIni(ini, section);
  shader->LoadShaderArgsIni(ini, previewSection);
  return 1;
}

Pt3D ReadPoint(const IniFile& ini, const char* key, Pt3D point) {
  // The point comes in by value holding the caller's default, which serves as the starting value
  // for the read.
  ini.GetDFLOAT3(kDecalPreview, key, &point.x, &point.y, &point.z);
  return point;
}

}  // namespace

zolBackgroundSpec::zolBackgroundSpec(const char* fileName)
    : zolRenderSpec(RenderSpecFolder::kBackgrounds, fileName, kRenderSpecKindsInfoSection) {}

// A background belongs to the model, so nothing in a selection is assigned and the count is 0.
int zolBackgroundSpec::AssignToEntities(SelectSet*, zolRenderSpec*) { return 0; }

std::int16_t zolBackgroundSpec::AssignToEntity(EntData*) {
  // Done first, and so also when the background is then refused. The entity is ignored and may be
  // null.
  RENU_SetModelRenderValue(0);
  return RENU_SetModelBackgroundSpec(this, 1) ? 1 : 0;
}

std::int16_t zolBackgroundSpec::InitPreviewBackground(IniFile& ini, zolShaderInfo* background) {
  return OwnShader(ini, kShaderClassBackground, "PreviewBackground", background);
}

zolForegroundSpec::zolForegroundSpec(const char* fileName)
    : zolRenderSpec(RenderSpecFolder::kForegrounds, fileName, kRenderSpecKindsInfoSection) {}

int zolForegroundSpec::AssignToEntities(SelectSet*, zolRenderSpec*) { return 0; }

std::int16_t zolForegroundSpec::AssignToEntity(EntData*) { return RENU_SetModelForegroundSpec(this, 1) ? 1 : 0; }

std::int16_t zolForegroundSpec::InitPreviewForeground(IniFile& ini, zolShaderInfo* foreground) {
  return OwnShader(ini, kShaderClassForeground, "PreviewForeground", foreground);
}

zolDecalSpec::zolDecalSpec(const char* fileName)
    : zolRenderSpec(RenderSpecFolder::kDecals, fileName, kRenderSpecKindsInfoSection) {}

zolDecalSpec::zolDecalSpec(const zolDecalSpec& other) : zolRenderSpec(other) {}

zolDecalSpec& zolDecalSpec::operator=(const zolDecalSpec& other) {
  // Without this test, assigning an item to itself would throw away its preview decal. For another
  // source the decal goes, since it was built from the file held before.
  if (this != &other) {
    zolRenderSpec::operator=(other);
    PreviewDecal.reset();
  }
  return *this;
}

// Defined here because the header only declares zolRenderDecal, and unique_ptr needs the complete
// type to delete it.
zolDecalSpec::~zolDecalSpec() = default;

std::int16_t zolDecalSpec::AssignToEntity(EntData* entity) {
  if (!entity) return 0;
  // Selection and visibility are tested first; the specification is asked about the kind only when
  // both hold.
  return entity->Header.IsSelected(1) && entity->IsVisible() &&
                 IsApplicableTo(entity->Header.Kind, entity->Header.SubType) == 1
             ? 1
             : 0;
}

std::int16_t zolDecalSpec::InitPreviewGeometry(IniFile& ini, zolRenderWorld& world, zolRenderMaterial* object,
                                               zolRenderMaterial* floor) {
  // The decal is set up and placed completely before the material receives it, and the base scene
  // comes last, so the object is built with a material that already carries it. Without a
  // "DecalPreview" section it is 0.5 by 0.5 at the origin, facing along z. With no object material
  // the decal is made but laid on nothing.
  PreviewDecal = std::make_unique<zolRenderDecal>(FileName);
  PreviewDecal->_WrapAuto = 0;
  PreviewDecal->SetRotation(ini.GetDFLOAT(kDecalPreview, "Rotation", 0.0));
  PreviewDecal->SetWidth(ini.GetDFLOAT(kDecalPreview, "Width", 0.5));
  PreviewDecal->SetHeight(ini.GetDFLOAT(kDecalPreview, "Height", 0.5));
  const Pt3D location = ReadPoint(ini, "Location", Pt3D{0, 0, 0});
  const Pt3D normal = ReadPoint(ini, "Normal", Pt3D{0, 0, 1});
  const std::string wrapMode = CutText(ini.GetString(kDecalPreview, "WrapMode"), kWrapModeMax);
  if (!wrapMode.empty()) PreviewDecal->SetWrapModeByName(wrapMode.c_str());
  const double wrapRadius = ini.GetDFLOAT(kDecalPreview, "WrapRadius", 0.5);
  PreviewDecal->PlaceAt(location, normal, 0.0, 0.0, wrapRadius);
  if (object) object->ApplyDecals(PreviewDecal.get());
  return zolRenderSpec::InitPreviewGeometry(ini, world, object, floor);
}

int zolDecalSpec::ApplyToEntities(SelectSet* selection, zolRenderSpec* spec) { return AssignToEntities(selection, spec); }

void zolDecalSpec::ReleasePreviewDecal(void*, zolRenderMaterial* material, void*) {
  // The material was lent a plain pointer, so it must let go before the decal is destroyed. Pass
  // the same material that InitPreviewGeometry was given.
  if (material) material->ApplyDecals(nullptr);
  PreviewDecal.reset();
}

zolEnvMapSpec::zolEnvMapSpec(const char* fileName)
    : zolRenderSpec(RenderSpecFolder::kEnvMaps, fileName, kRenderSpecKindsInfoSection) {
  // A member of the base class cannot stand in the initializer list, so it is set once the base is
  // built.
  UseEnvMap = 1;
}

int zolEnvMapSpec::AssignToEntities(SelectSet*, zolRenderSpec*) { return 0; }

std::int16_t zolEnvMapSpec::AssignToEntity(EntData* entity) {
  // A null entity skips only this step; the model still takes the map. The result speaks for the
  // model alone.
  if (entity) RENU_GiveDefaultMaterial(entity);
  return RENU_SetModelEnvMapSpec(this, 1) ? 1 : 0;
}

std::int16_t zolEnvMapSpec::ReadEnvMap(IniFile& ini, RenderParams* record) {
  return EnvMapSettingsText(record, ini) ? 1 : 0;
}
