// zolMaterialSpec and zolRenderMaterial: construction from a material file,
// the file's shader sections, the default shaders, copying and clearing.
#include "rurarivadev/zolRenderMaterial.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/IniFile.h"
#include "base/msglog.h"
#include "math/pt3d.h"

namespace {

// Builds a material from a material file and keeps its shader wrappers in step with the library
// material they are installed in. Init clears the object, creates the library material, lets
// ReadSpecFile install a shader for each class section that names a type, and has
// CreateDefaultShaders fill the slots left empty. Copying gives each object its own library
// material and its own wrappers. A wrapper belongs to whoever made it until the matching SetShader
// call succeeds, and to the material's slot after that.
constexpr char kRenderMaterialSource[] = "modeling/rurarivadev/zolrendermaterial";
constexpr char kInfoSection[] = "Material";

// The format must hold exactly one %s, which takes the name. Text beyond 255 characters is cut.
void Report(const char* format, const char* name) {
  char line[256];
  std::snprintf(line, sizeof line, format, name);
  AssertFailed(line, kRenderMaterialSource, __LINE__);
}

// Makes, fills and installs the shader of one slot from its class section.
template <typename Wrapper, typename Install>
bool ReadSlot(zolRenderMaterial& material, IniFile& ini, const char* shortName, const char* defaultType,
              const char* fullName, Install install) {
  const char* section = zolShaderInfo::ClassName(Wrapper::kClassId);
  auto wrapper = std::make_unique<Wrapper>();
  char type[kShaderNameSize] = {};
  ini.GetString(section, "Type", defaultType, type, sizeof type);
  // No type means that the file leaves this slot out, which is no error and is not reported.
  if (type[0] == '\0') return false;
  const std::string what = std::string(shortName) + ".";
  if (!wrapper->Create(type)) {
    Report((what + "Create (%s) failed").c_str(), fullName);
    return false;
  }
  if (!wrapper->LoadShaderArgsIni(ini, section)) {
    Report((what + "LoadShaderArgsIni (%s) failed").c_str(), fullName);
    return false;
  }
  // The unique_ptr still owns the wrapper while install runs, so a refused one is deleted on
  // return. Only after success is it released, as the slot owns it by then; releasing earlier
  // would leak it, and not at all would delete it twice.
  Wrapper* raw = wrapper.get();
  if (!install(material, raw)) {
    Report((std::string("SetShader") + shortName + " (%s) failed").c_str(), fullName);
    return false;
  }
  wrapper.release();
  return true;
}

void EmptySetting(MaterialEditSetting& s) { s = MaterialEditSetting{}; }

}  // namespace

// The order of the names is the order of the kinds, as ReadSpecFile uses the kind as index for
// both name and setting. A kind out of range gives null.
const char* MaterialEditSectionName(int kind) {
  static const char* const kNames[kEditSettingCount] = {"EditReflectivity", "EditTransparency", "EditRoughness",
                                                        "EditScale", "EditTextureFile"};
  return kind >= 0 && kind < kEditSettingCount ? kNames[kind] : nullptr;
}

zolMaterialSpec::zolMaterialSpec(const char* fileName)
    : zolRenderSpec(RenderSpecFolder::kMaterials, fileName, kInfoSection) {}

zolMaterialSpec::~zolMaterialSpec() = default;

int zolMaterialSpec::AssignToEntities(SelectSet* selection, zolRenderSpec* spec) {
  return zolRenderSpec::AssignToEntities(selection, spec);
}

int zolMaterialSpec::ApplyToEntities(SelectSet* selection, zolRenderSpec* spec) { return AssignToEntities(selection, spec); }

// The result tells that there was a file name to use, not that the file could be read; Init
// reports that itself.
std::int16_t zolMaterialSpec::InitMaterial(zolRenderMaterial* material) {
  if (!material || FileName[0] == '\0') return 0;
  material->Init(FileName);
  return 1;
}

zolRenderMaterial::zolRenderMaterial(const char* fileName) : zolMaterialSpec(nullptr) { Init(fileName); }

zolRenderMaterial::zolRenderMaterial(const zolRenderSpec& spec) : zolMaterialSpec(nullptr) { Init(spec.GetFileName()); }

// Starts empty, then lets the assignment create a library material of its own, so that the two
// objects can be destroyed independently.
zolRenderMaterial::zolRenderMaterial(const zolRenderMaterial& other) : zolMaterialSpec(nullptr) {
  Clear();
  *this = other;
}

zolRenderMaterial::~zolRenderMaterial() { Clear(); }

void zolRenderMaterial::DeleteSlots() {
  _ShaderRefl.reset();
  _ShaderTrans.reset();
  _ShaderDispl.reset();
  _ShaderColor.reset();
  _ShaderTxSpace.reset();
}

// Can be called repeatedly: the pointer is set to null after the material is destroyed, so Init
// followed by the destructor does not destroy it twice.
void zolRenderMaterial::Clear() {
  RemoveDecalLayers();
  DeleteSlots();
  if (_Material) LiMaterialDestroy(_Material);
  _Material = nullptr;
  for (MaterialEditSetting& s : _EditSettings) EmptySetting(s);
}

// Null, empty and real names differ. Null gives a library material without shaders, "" gives one
// with the default shaders, and a real name is read first and then completed with defaults. When
// reading fails, _Material is null afterwards, which callers must expect.
void zolRenderMaterial::Init(const char* fileName) {
  Clear();
  _Material = LiMaterialCreate();
  if (!_Material) {
    AssertFailed("zolRenderMaterialInit.LiMaterialCreate() failed", kRenderMaterialSource, __LINE__);
    return;
  }
  if (fileName && *fileName && !ReadSpecFile(fileName)) {
    AssertFailed("zolRenderMaterialInit.ReadSpecFile() failed", kRenderMaterialSource, __LINE__);
    LiMaterialDestroy(_Material);
    _Material = nullptr;
    return;
  }
  if (fileName) CreateDefaultShaders();
}

// Succeeds when at least one of the reflectance, transparency, displacement or colour shaders went
// in; a texture space alone is not enough. The |= does not short-circuit, so a slot that fails
// does not keep the later ones from being tried.
std::int16_t zolRenderMaterial::ReadSpecFile(const char* fileName) {
  if (!fileName || !zolRenderSpec::ReadSpecFile(fileName)) return 0;
  char fullName[kSpecCategorySize + kSpecNameSize + 2];
  FormatName(1, fullName, sizeof fullName);
  bool installed = false;
  {
    // Must stand before the IniFile, so that it is in force when the file is opened; the block
    // ends both once the settings are read.
    const FreshIniRead fresh(FileName);
    IniFile ini(FileName, false);
    installed |= ReadSlot<zolShaderRefl>(*this, ini, "Refl", "", fullName,
                                         [](zolRenderMaterial& m, zolShaderRefl* w) { return m.SetShaderRefl(w) == 1; });
    installed |= ReadSlot<zolShaderTrans>(*this, ini, "Trans", "", fullName, [](zolRenderMaterial& m, zolShaderTrans* w) {
      return m.SetShaderTrans(w) == 1;
    });
    installed |= ReadSlot<zolShaderDispl>(*this, ini, "Displ", "", fullName, [](zolRenderMaterial& m, zolShaderDispl* w) {
      return m.SetShaderDispl(w) == 1;
    });
    // The one slot with a default type: a file that names no colour shader still gets "plain".
    installed |= ReadSlot<zolShaderColor>(*this, ini, "Color", "plain", fullName,
                                          [](zolRenderMaterial& m, zolShaderColor* w) {
                                            return m.SetShaderColor(w, nullptr, 0) == 1;
                                          });
    ReadSlot<zolShaderTxSpace>(*this, ini, "TxSpace", "", fullName, [](zolRenderMaterial& m, zolShaderTxSpace* w) {
      return m.SetShaderTxSpace(w) == 1;
    });
    for (int kind = 0; kind < kEditSettingCount; ++kind)
      ReadEditSetting(ini, MaterialEditSectionName(kind), _EditSettings[kind]);
  }
  return installed ? 1 : 0;
}

// Touches only empty slots, so shaders read from the file are kept. The texture space gets no
// default and may stay null.
void zolRenderMaterial::CreateDefaultShaders() {
  if (!_ShaderRefl) {
    auto w = std::make_unique<zolShaderRefl>("mirror");
    if (w->GetShader() && SetShaderRefl(w.get())) {
      // The slot owns the wrapper from here on; the plain pointer serves just to set the values.
      zolShaderRefl* r = w.release();
      r->SetValue("ambient factor", 1.0f);
      r->SetValue("diffuse factor", 1.0f);
      r->SetValue("specular factor", 1.0f);
      r->SetValue("mirror factor", 0.0f);
      r->SetValue("roughness", 0.0f);
    }
  }
  if (!_ShaderTrans) {
    auto w = std::make_unique<zolShaderTrans>("plain");
    if (w->GetShader() && SetShaderTrans(w.get())) w.release()->SetArg("colour", Pt3D(1.0, 1.0, 1.0));
  }
  if (!_ShaderDispl) {
    auto w = std::make_unique<zolShaderDispl>("rough");
    if (w->GetShader() && SetShaderDispl(w.get())) w.release()->SetValue("amplitude", 0.0f);
  }
  if (!_ShaderColor) {
    auto w = std::make_unique<zolShaderColor>("plain");
    if (w->GetShader() && SetShaderColor(w.get(), nullptr, 0)) w.release()->SetArg("colour", Pt3D(1.0, 1.0, 1.0));
  }
}

// Needs a valid _Material, since the shaders are installed in it at the end.
void zolRenderMaterial::CopySlots(const zolRenderMaterial& other) {
  auto copy = [](auto& mine, const auto& theirs) {
    using Wrapper = typename std::decay_t<decltype(mine)>::element_type;
    // With both present the wrapper is assigned in place and keeps its address. A slot the other
    // lacks is emptied, and one missing here gets a new copy; with neither, nothing happens.
    if (mine && theirs) *mine = *theirs;
    else if (mine) mine.reset();
    else if (theirs) mine = std::make_unique<Wrapper>(*theirs);
  };
  copy(_ShaderRefl, other._ShaderRefl);
  copy(_ShaderTrans, other._ShaderTrans);
  copy(_ShaderDispl, other._ShaderDispl);
  copy(_ShaderColor, other._ShaderColor);
  copy(_ShaderTxSpace, other._ShaderTxSpace);
  // The copied wrappers are not yet known to the library material, which operator= has just made
  // anew, so they are installed again.
  if (_ShaderRefl) _SetShader(kShaderClassRefl, _ShaderRefl.get());
  if (_ShaderTrans) _SetShader(kShaderClassTrans, _ShaderTrans.get());
  if (_ShaderDispl) _SetShader(kShaderClassDispl, _ShaderDispl.get());
  if (_ShaderColor) _SetShader(kShaderClassColor, _ShaderColor.get());
}

// Copies the shaders, the edit settings and what the material is assigned to, but not the decal
// layers.
zolRenderMaterial& zolRenderMaterial::operator=(const zolRenderMaterial& other) {
  if (this == &other) return *this;
  zolRenderSpec::operator=(other);
  for (int kind = 0; kind < kEditSettingCount; ++kind) _EditSettings[kind] = other._EditSettings[kind];
  _WholeEntity = other._WholeEntity;
  _FaceIds = other._FaceIds;
  if (_Material) LiMaterialDestroy(_Material);
  _Material = LiMaterialCreate();
  if (!_Material) {
    AssertFailed("zolRenderMaterial.operator=.LiMaterialCreate() failed", kRenderMaterialSource, __LINE__);
    // Without a library material the old wrappers would have nothing to be installed in, so the
    // slots are emptied.
    DeleteSlots();
    return *this;
  }
  CopySlots(other);
  return *this;
}

// Takes over the look only: unlike operator=, it keeps this object's library material, its faces
// and its whole-entity setting. Without a library material it stops after the file data and edit
// settings.
void zolRenderMaterial::CopyShaders(const zolRenderMaterial& other) {
  if (this == &other) return;
  zolRenderSpec::operator=(other);
  for (int kind = 0; kind < kEditSettingCount; ++kind) _EditSettings[kind] = other._EditSettings[kind];
  if (!_Material) return;
  CopySlots(other);
}
