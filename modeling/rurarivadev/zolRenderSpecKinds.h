#pragma once
// The render library's kinds besides materials: backgrounds, foregrounds
// and environment maps, which are assigned to the model as a whole, and
// decals, whose specification says which entities can carry one (the decal
// itself is an entity of its own). Each changes one part of its preview.
#include <cstdint>
#include <memory>

#include "rurarivadev/zolRenderSpec.h"

class IniFile;
class RenderParams;
class SelectSet;
class zolRenderDecal;
class zolRenderMaterial;

class zolBackgroundSpec : public zolRenderSpec {
 public:
  explicit zolBackgroundSpec(const char* fileName = nullptr);
  int AssignToEntities(SelectSet* selection, zolRenderSpec* spec) override;
  // Makes the specification the model's background ("<None>" removes it)
  // and lets it stand in for the default background; 1 when taken.
  std::int16_t AssignToEntity(EntData* entity) override;
  // Only the file's own background: no fix-up file, no built-in sky.
  std::int16_t InitPreviewBackground(IniFile& ini, zolShaderInfo* background) override;
};

class zolForegroundSpec : public zolRenderSpec {
 public:
  explicit zolForegroundSpec(const char* fileName = nullptr);
  int AssignToEntities(SelectSet* selection, zolRenderSpec* spec) override;
  std::int16_t AssignToEntity(EntData* entity) override;
  std::int16_t InitPreviewForeground(IniFile& ini, zolShaderInfo* foreground) override;
};

class zolDecalSpec : public zolRenderSpec {
 public:
  explicit zolDecalSpec(const char* fileName = nullptr);
  // A copy has no preview decal of its own until its preview is built.
  zolDecalSpec(const zolDecalSpec& other);
  zolDecalSpec& operator=(const zolDecalSpec& other);
  ~zolDecalSpec() override;
  // 1 for a selected, visible entity of a kind a decal can lie on; nothing
  // is made or changed.
  std::int16_t AssignToEntity(EntData* entity) override;
  // The preview decal from "DecalPreview" laid over the object's material,
  // then the base scene.
  std::int16_t InitPreviewGeometry(IniFile& ini, zolRenderWorld& world, zolRenderMaterial* object,
                                   zolRenderMaterial* floor) override;
  virtual int ApplyToEntities(SelectSet* selection, zolRenderSpec* spec);
  // Takes the decal layers off the material and lets the preview decal go.
  virtual void ReleasePreviewDecal(void* unused, zolRenderMaterial* material, void* unusedToo);
  const zolRenderDecal* GetPreviewDecal() const { return PreviewDecal.get(); }

 private:
  std::unique_ptr<zolRenderDecal> PreviewDecal;
};

class zolEnvMapSpec : public zolRenderSpec {
 public:
  explicit zolEnvMapSpec(const char* fileName = nullptr);
  int AssignToEntities(SelectSet* selection, zolRenderSpec* spec) override;
  // The entity (or a group's members) without a material gets the default
  // one, to show the reflections; then the model takes the map.
  std::int16_t AssignToEntity(EntData* entity) override;
  // The "EnvironmentMap" section of the file into the record; 1 when read.
  virtual std::int16_t ReadEnvMap(IniFile& ini, RenderParams* record);
};
