#pragma once
// A material of the render library. zolMaterialSpec is the library item
// (its file, name and category); zolRenderMaterial adds the render kit's
// material with up to five shaders, one per material shader class (colour,
// reflectance, transparency, displacement, texture space), the edit
// settings that name the arguments the material editors change, the faces
// a face material covers and the preview settings of its file.
// Operations answer 1 for success and 0 for failure; nothing throws.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "renderkit/LiKit.h"
#include "rurarivadev/CParametersSet.h"
#include "rurarivadev/zolRenderSpec.h"
#include "rurarivadev/zolShaderColor.h"
#include "rurarivadev/zolShaderKinds.h"
#include "rurarivadev/zolShaderTxSpace.h"

constexpr int kMaterialEditTextSize = 32;  // 31 characters

struct MaterialEditSetting {
  std::int16_t Enable = 0;
  char ArgName[kMaterialEditTextSize] = {};
  char ArgShType[kMaterialEditTextSize] = {};
  std::int32_t ArgShClass = 0;
  char Label[kMaterialEditTextSize] = {};
};

// The edit settings in their order, each stored in the section of its name.
enum MaterialEditKind : int {
  kEditReflectivity = 0,
  kEditTransparency = 1,
  kEditRoughness = 2,
  kEditScale = 3,
  kEditTextureFile = 4,
  kEditSettingCount = 5,
};
const char* MaterialEditSectionName(int kind);

class zolRenderDecal;

class zolMaterialSpec : public zolRenderSpec {
 public:
  // Reads the file at once.
  explicit zolMaterialSpec(const char* fileName = nullptr);
  zolMaterialSpec(const zolMaterialSpec& other) = default;
  zolMaterialSpec& operator=(const zolMaterialSpec& other) = default;
  ~zolMaterialSpec() override;

  int AssignToEntities(SelectSet* selection, zolRenderSpec* spec) override;
  // The item as the entity's whole-entity material: a solid's on the holder
  // of its features, any other entity only while it is selected, each only
  // when the item applies to its kind. 1 when assigned.
  std::int16_t AssignToEntity(EntData* entity) override;
  virtual int ApplyToEntities(SelectSet* selection, zolRenderSpec* spec);
  // The material made from this item's file; 0 (material untouched)
  // without a file name.
  virtual std::int16_t InitMaterial(zolRenderMaterial* material);
};

class zolRenderMaterial : public zolMaterialSpec {
 public:
  // A null name gives a kit material without shaders, an empty name the
  // four default shaders, a file name the file's shaders and the defaults.
  explicit zolRenderMaterial(const char* fileName = nullptr);
  explicit zolRenderMaterial(const zolRenderSpec& spec);
  zolRenderMaterial(const zolRenderMaterial& other);
  zolRenderMaterial& operator=(const zolRenderMaterial& other);
  ~zolRenderMaterial() override;

  void Init(const char* fileName);
  std::int16_t ReadSpecFile(const char* fileName) override;
  std::int16_t WriteSpecFile(const char* fileName, const char* category = nullptr, const char* name = nullptr) override;
  void CreateDefaultShaders();
  // Back to no kit material and no shaders; the specification, faces and
  // preview section stay.
  void Clear();
  // The specification, edit settings and shaders of the other material into
  // this one's own kit material.
  void CopyShaders(const zolRenderMaterial& other);

  // Shader slots.
  static bool IsValidShaderClass(int classCode) { return classCode >= 1 && classCode <= 5; }
  zolShaderInfo* GetShaderByClass(int classCode) const;
  // A new wrapper of the class for the prototype, owned by the caller.
  static zolShaderInfo* NewShaderWrapper(int classCode, const char* prototypeName);
  zolShaderInfo* GetOrCreateShader(int classCode, const char* prototypeName, std::int16_t* made = nullptr);
  // Installs the wrapper into its slot; the previous one goes to the place
  // when one is given, else it is destroyed. On failure the caller keeps
  // the wrapper.
  std::int16_t SetShaderRefl(zolShaderRefl* shader, zolShaderRefl** previous = nullptr);
  std::int16_t SetShaderTrans(zolShaderTrans* shader, zolShaderTrans** previous = nullptr);
  std::int16_t SetShaderDispl(zolShaderDispl* shader, zolShaderDispl** previous = nullptr);
  std::int16_t SetShaderTxSpace(zolShaderTxSpace* shader, zolShaderTxSpace** previous = nullptr);
  std::int16_t SetShaderColor(zolShaderColor* shader, zolShaderColor** previous = nullptr,
                              std::int16_t applyEntityColor = 0);
  std::int16_t SetShaderByClass(zolShaderInfo* shader, zolShaderInfo** previous = nullptr);
  std::int16_t SetNewShader(int classCode, const char* prototypeName, zolShaderInfo** previous = nullptr);
  std::int16_t _SetShader(int classCode, zolShaderInfo* shader);

  // Lays the decal over what the material shows now; null takes every
  // decal layer away and puts the material's own shaders back.
  std::int16_t ApplyDecals(zolRenderDecal* decal);
  void RemoveDecalLayers();
  const std::vector<std::unique_ptr<zolShaderRefl>>& DecalShaders() const { return _DecalShaders; }
  // The reflectance the next decal is laid over; null without decals.
  LiShader BaseReflShader() const { return _BaseRefl; }

  zolShaderRefl* ShaderRefl() const { return _ShaderRefl.get(); }
  zolShaderTrans* ShaderTrans() const { return _ShaderTrans.get(); }
  zolShaderDispl* ShaderDispl() const { return _ShaderDispl.get(); }
  zolShaderColor* ShaderColor() const { return _ShaderColor.get(); }
  zolShaderTxSpace* ShaderTxSpace() const { return _ShaderTxSpace.get(); }
  LiShader ReflKitShader() const;
  LiShader ColorKitShader() const;
  LiShader TransKitShader() const;
  LiShader DisplKitShader() const;
  LiShader TxSpaceKitShader() const;
  LiMaterial GetMaterial() const { return _Material; }

  // The entity's colour through the colour shader.
  std::int16_t GetUseEntityColor() const;
  std::int16_t SetUseEntityColor(std::int16_t on);
  std::int16_t SetEntityColor(const RGBColor& colour, std::int16_t force);
  std::int16_t SetEntityColor(const Pt3D& colour, std::int16_t force);
  void Dump(const char* title);

  // Edit settings and the values the material editors show and change.
  static std::int16_t ReadEditSetting(IniFile& file, const char* section, MaterialEditSetting& setting);
  static std::int16_t WriteEditSetting(IniFile& file, const char* section, const MaterialEditSetting& setting);
  const MaterialEditSetting& EditSetting(int kind) const { return _EditSettings[kind]; }
  void SetEditSetting(int kind, const MaterialEditSetting& setting) { _EditSettings[kind] = setting; }
  std::int16_t GetReflectivity(double& value) const;
  std::int16_t GetTransparency(double& value) const;
  std::int16_t GetRoughness(double& value) const;
  std::int16_t GetScale(double& value) const;
  std::int16_t GetTextureFile(char* buffer, int size) const;
  std::int16_t SetReflectivity(double value);
  std::int16_t SetTransparency(double value);
  std::int16_t SetRoughness(double value);
  std::int16_t SetScale(double value);
  std::int16_t SetTextureFile(const char* fileName);
  std::string GetReflectivityLabel() const;
  std::string GetTransparencyLabel() const;
  std::string GetRoughnessLabel() const;
  std::string GetScaleLabel() const;
  std::string GetTextureFileLabel() const;

  std::vector<std::int32_t>& FaceIds() { return _FaceIds; }
  const std::vector<std::int32_t>& FaceIds() const { return _FaceIds; }
  std::int16_t IsWholeEntity() const { return _WholeEntity; }
  void SetWholeEntity(std::int16_t on) { _WholeEntity = on ? 1 : 0; }
  CPreviewSectionInfo& PreviewSection() { return _PreviewSection; }
  // The preview shape the material was last edited with.
  void SetPreviewGeometry(std::string shape) { _PreviewSection.SetShape(std::move(shape)); }

  // The material's record in the model file: version 5 written for format
  // versions above 8, else 2 (without faces); versions 1 to 5 read. Read
  // answers 101, 100 for a record it does not take (a version below 1, or
  // one that does not fit the bytes up to end when end is not -1) and 102
  // when no shader could be read.
  std::int16_t Write(ModelStream* stream, short mode, short fileVersion) const;
  std::int16_t Read(ModelStream* stream, short mode, long end = -1);
  // What records of version 3 held besides the five slots.
  const zolShaderRefl* ExtraRefl() const { return _ExtraRefl.get(); }
  std::int16_t ExtraFlag() const { return _ExtraFlag; }

 private:
  void DeleteSlots();
  void CopySlots(const zolRenderMaterial& other);
  std::int16_t SetByKind(int kind, double value);
  const zolShaderInfo* EditShader(int kind) const;
  std::string EditLabel(int kind) const;

  MaterialEditSetting _EditSettings[kEditSettingCount];
  std::unique_ptr<zolShaderRefl> _ShaderRefl;
  std::unique_ptr<zolShaderTrans> _ShaderTrans;
  std::unique_ptr<zolShaderDispl> _ShaderDispl;
  std::unique_ptr<zolShaderColor> _ShaderColor;
  std::unique_ptr<zolShaderTxSpace> _ShaderTxSpace;
  std::unique_ptr<zolShaderRefl> _ExtraRefl;
  std::int16_t _ExtraFlag = 0;
  LiMaterial _Material = nullptr;
  std::vector<std::int32_t> _FaceIds;
  std::int16_t _WholeEntity = 1;
  CPreviewSectionInfo _PreviewSection;
  // The decal layers, inner and outer of each decal in turn, and the copy
  // of the reflectance the lowest one lies on; _BaseRefl is the newest
  // outer layer's kit shader (not owned).
  std::vector<std::unique_ptr<zolShaderRefl>> _DecalShaders;
  std::unique_ptr<zolShaderRefl> _BaseReflCopy;
  LiShader _BaseRefl = nullptr;
};
