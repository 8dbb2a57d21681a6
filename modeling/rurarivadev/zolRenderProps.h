#pragma once
// Render properties kept with the model. zolRenderProps (kind 34) is the
// record of one entity: its material and the four switches every rendering
// primitive made from the entity gets. An entity has one record for its
// whole-entity material and one per face material. zolModelRenderProps
// (kind 35) is the model's one record of scene settings: background,
// foreground, environment map, sun and sky, and wireframe geometry.
// Load results: 101 read, 100 not taken (the reader keeps the record as a
// generic entity), 102 failure.
#include <cstdint>
#include <memory>

#include "cad_entities/core/EntData.h"
#include "rurarivadev/RenderParams.h"
#include "rurarivadev/SunLightSettings.h"
#include "rurarivadev/WireframeGeometrySettings.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolShaderKinds.h"

class LightShaderInfo;
class zolColorPrefsGroup;

constexpr int kRenderPropsNameSize = 256;  // 255 characters
constexpr int kRenderPropsDefaultNameSize = 80;
constexpr std::int32_t kRenderPropsTag = -1;

class zolRenderProps : public EntData {
 public:
  // Takes the material; the double-sided switch comes from its file.
  explicit zolRenderProps(zolRenderMaterial* material = nullptr, std::int32_t tag = kRenderPropsTag);
  explicit zolRenderProps(const zolRenderProps& other);
  zolRenderProps& operator=(const zolRenderProps&) = delete;
  ~zolRenderProps() override;

  zolRenderProps& CopyFrom(const zolRenderProps& other);
  void SetMaterial(zolRenderMaterial* material);
  zolRenderMaterial* GetMaterial(zolRenderMaterial** place = nullptr) const;
  void SetTextureSpace(zolShaderTxSpace* shader);
  zolShaderTxSpace* GetTextureSpace(zolShaderTxSpace** place = nullptr) const;
  void SetTag(std::int32_t tag) { _Tag = tag; }
  std::int32_t GetTag() const { return _Tag; }

  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;
  void UndoAction(int command, long data) override;
  EntData* Copy(const Xform3D& xform) const override;
  const char* GetDefaultName(char* buffer, int size, short withId) const override;

  std::int16_t _Edited = 0;
  std::int16_t _ShadowCast = 1;
  std::int16_t _ShadowReceive = 1;
  std::int16_t _DoubleSided = 0;
  std::int16_t _BackDrop = 0;
  std::int16_t _LegacyFlag = 0;
  std::int32_t _Tag = kRenderPropsTag;

 protected:
  // The items of the record after its length field, and their reader
  // (without a length field of their own in the model record).
  short SaveItems(ModelStream* stream, short mode, short fileVersion);
  short LoadItems(ModelStream* stream, short mode, long end);

  std::unique_ptr<zolRenderMaterial> _RenderMaterial;

 private:
  void TakeDoubleSided();
};

class zolModelRenderProps : public zolRenderProps {
 public:
  zolModelRenderProps();
  explicit zolModelRenderProps(const zolModelRenderProps& other);
  ~zolModelRenderProps() override;

  zolModelRenderProps& CopyFrom(const zolModelRenderProps& other);
  // The six model-level objects as well, for the undo snapshot.
  zolModelRenderProps& CopyAllFrom(const zolModelRenderProps& other);

  void SetForeground(ForegroundShaderInfo* shader);
  void SetBackground(BackgroundShaderInfo* shader);
  void SetRenderParams(RenderParams* params);
  void SetEnvironment(zolShaderRefl* shader);
  void SetSunLightSettings(SunLightSettings* settings);
  void SetSunLight(LightShaderInfo* light);
  void SetWireframeSettings(WireframeGeometrySettings* settings);

  ForegroundShaderInfo* GetForeground(std::int16_t create);
  // With the create flag, a background the colour preferences give when
  // the model has none.
  BackgroundShaderInfo* GetBackground(std::int16_t create);
  BackgroundShaderInfo* GetBackground(std::int16_t create, const zolColorPrefsGroup* prefs);
  RenderParams* GetRenderParams();
  zolShaderRefl* GetEnvironment();
  SunLightSettings* GetSunLightSettings();
  WireframeGeometrySettings* GetWireframeSettings();
  LightShaderInfo* GetSunLight() const { return _SunLight.get(); }
  // What the getters would give, without making anything.
  const RenderParams* RenderParamsIfAny() const { return _RenderParams.get(); }
  const SunLightSettings* SunLightSettingsIfAny() const { return _SunLightSettings.get(); }
  const WireframeGeometrySettings* WireframeSettingsIfAny() const { return _WireframeSettings.get(); }
  const zolShaderRefl* EnvironmentIfAny() const { return _Environment.get(); }

  // The kit's global tone list.
  static void AddToneShader(zolShaderInfo* shader);
  static void ClearToneShaders();

  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;
  void UndoAction(int command, long data) override;

  std::int16_t _DefaultBackground = 0;

 private:
  std::unique_ptr<ForegroundShaderInfo> _Foreground;
  std::unique_ptr<BackgroundShaderInfo> _Background;
  std::unique_ptr<RenderParams> _RenderParams;
  std::unique_ptr<zolShaderRefl> _Environment;
  std::unique_ptr<SunLightSettings> _SunLightSettings;
  std::unique_ptr<LightShaderInfo> _SunLight;
  std::unique_ptr<WireframeGeometrySettings> _WireframeSettings;
};

// Makes the reader of model files take records of kinds 34 and 35 as these
// classes; until then it keeps them as generic entities.
void RegisterRenderPropsRecords();
