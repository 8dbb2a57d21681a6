// zolRenderMaterial: the edit settings, the values and labels the material
// editors show and change through them, and the writing of a material file.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/FolderList.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/msglog.h"
#include "math/pt3d.h"
#include "rurarivadev/MaterialPreviewDefaults.h"
#include "rurarivadev/zolRenderMaterial.h"

namespace {

// Translates between the plain values a material editor shows and the arguments of the material's
// shaders. Each kind of value has an edit setting that can name its own shader class, prototype
// and argument; the getters try that argument first and then fixed argument names on the shader
// EditShader picked. The setters also start from the setting, fall back to the row of
// kEditDefaults, and finish by handing the shader to SetShaderByClass. The settings themselves
// live in ini sections, which WriteSpecFile writes last, after the shader arguments and the
// preview data.
constexpr char kRenderMaterialEditSource[] = "modeling/rurarivadev/zolrendermaterial";
constexpr FolderID kRenderMaterialEditTexturesFolder = 12;
constexpr char kDefaultTexture[] = "MasonryCobble.tga";

struct EditDefaults {
  int classCode;
  const char* prototype;
  std::uint32_t labelText;
};
// Indexed by MaterialEditKind, so the rows must keep the order of that enum: kEditScale is 3 and
// picks the texture space row. The class and prototype serve when a setting leads to no usable
// shader, the text number when it has no label.
constexpr EditDefaults kEditDefaults[kEditSettingCount] = {
    {kShaderClassRefl, "mirror", 2427},
    {kShaderClassTrans, "plain", 2428},
    {kShaderClassDispl, "rough", 2429},
    {kShaderClassTxSpace, "auto axis", 873},
    {kShaderClassColor, "wrapped image", 2430},
};

// The size comes from the array type: a 32-byte field keeps at most 31 characters, always
// terminated, and longer text is cut without an error.
template <std::size_t N>
void RenderMaterialEditReadText(const IniFile& ini, const char* section, const char* key, char (&field)[N],
                                bool dropLeadingBlanks) {
  char text[64] = {};
  ini.GetString(section, key, "", text, sizeof text);
  const char* start = text;
  if (dropLeadingBlanks)
    while (*start == ' ' || *start == '\t') ++start;
  std::snprintf(field, N, "%s", start);
}

// Takes the later of the two separators, so a\b/c.tga gives c.tga. Text without a separator comes
// back whole, and text ending in one gives the empty text. The result points into the argument and
// lives no longer than it does.
const char* AfterLastSeparator(const char* text) {
  const char* back = std::strrchr(text, '\\');
  const char* slash = std::strrchr(text, '/');
  const char* cut = back > slash ? back : slash;
  return cut ? cut + 1 : text;
}

bool HasFolder(const char* text) { return std::strchr(text, '\\') || std::strchr(text, '/'); }

// The texture file the setter gives the shader: a bare name is found in the
// textures folder; a name not there gives the empty text.
std::string ResolveTexture(const char* fileName) {
  const char* name = fileName ? fileName : kDefaultTexture;
  // A name with a folder in it is passed on as it stands, with no check that the file exists.
  if (HasFolder(name)) return name;
  const zolFolder folder(kRenderMaterialEditTexturesFolder, "", "", 1, kSearchAll);
  std::string path;
  if (folder.GetFullName(name, path)) return path;
  AssertFailed("zolRenderMaterial::folder.GetFullName(Txt, s)", kRenderMaterialEditSource, __LINE__);
  return std::string();
}

}  // namespace

// The answer and Enable are separate: a section without ArgName answers 0 but leaves Enable at 1,
// so the getters still work through their fixed argument names. The reset comes first, so no path
// keeps anything of the earlier setting.
std::int16_t zolRenderMaterial::ReadEditSetting(IniFile& file, const char* section, MaterialEditSetting& s) {
  s = MaterialEditSetting{};
  if (!section) return 0;
  // A missing key counts as enabled. WriteEditSetting depends on this, since it writes the key
  // only to switch a setting off.
  if (!file.GetBool(section, "Enable", true)) return 0;
  s.Enable = 1;
  RenderMaterialEditReadText(file, section, "ArgName", s.ArgName, true);
  RenderMaterialEditReadText(file, section, "Label", s.Label, false);
  if (s.ArgName[0] == '\0') return 0;
  char className[64] = {};
  RenderMaterialEditReadText(file, section, "ArgShClass", className, true);
  // An argument without a class is accepted: ArgShClass stays 0, and EditShader then takes the
  // default class of the kind.
  if (className[0] == '\0') return 1;
  RenderMaterialEditReadText(file, section, "ArgShType", s.ArgShType, false);
  s.ArgShClass = zolShaderInfo::ClassIdFromName(className);
  // An unknown class name drops the whole setting, Enable included, so the value counts as
  // switched off although the answer is 1.
  if (!IsValidShaderClass(s.ArgShClass)) s = MaterialEditSetting{};
  return 1;
}

// The old section is deleted first so that keys of an earlier setting do not mix with the new
// ones. An enabled setting without ArgName writes nothing more, and a missing section reads back
// as enabled.
std::int16_t zolRenderMaterial::WriteEditSetting(IniFile& file, const char* section, const MaterialEditSetting& s) {
  if (!section) return 0;
  file.DeleteSection(section);
  if (!s.Enable) {
    file.SetBool(section, "Enable", false);
    return 1;
  }
  if (s.ArgName[0] == '\0') return 1;
  file.SetString(section, "ArgName", s.ArgName);
  const char* className = IsValidShaderClass(s.ArgShClass) ? zolShaderInfo::ClassName(s.ArgShClass) : nullptr;
  if (className) {
    file.SetString(section, "ArgShClass", className);
    file.SetString(section, "ArgShType", s.ArgShType);
    file.SetString(section, "Label", s.Label);
  }
  return 1;
}

// The setting decides only when it has both an argument name and a class from 1 to 5. The result
// can be null; the getters then answer 1 with their starting value.
const zolShaderInfo* zolRenderMaterial::EditShader(int kind) const {
  const MaterialEditSetting& s = _EditSettings[kind];
  if (s.ArgName[0] && IsValidShaderClass(s.ArgShClass)) return GetShaderByClass(s.ArgShClass);
  return GetShaderByClass(kEditDefaults[kind].classCode);
}

std::int16_t zolRenderMaterial::GetReflectivity(double& value) const {
  const MaterialEditSetting& s = _EditSettings[kEditReflectivity];
  if (!s.Enable) return 0;
  value = 0.0;
  const zolShaderInfo* shader = EditShader(kEditReflectivity);
  if (!shader) return 1;
  // The named argument may not exist in the shader now in the slot, so a failed read goes on to
  // the fixed name instead of ending here.
  if (s.ArgName[0] && shader->GetDouble(s.ArgName, value)) return 1;
  return shader->GetDouble("mirror factor", value);
}

std::int16_t zolRenderMaterial::GetTransparency(double& value) const {
  const MaterialEditSetting& s = _EditSettings[kEditTransparency];
  if (!s.Enable) return 0;
  value = 0.0;
  const zolShaderInfo* shader = EditShader(kEditTransparency);
  if (!shader) return 1;
  // Without a label of its own the setting is shown as the opposite of what the shader stores: a
  // stored 0.25 reads as 0.75. With a label the argument is shown unchanged. SetByKind makes the
  // same test, so both must change together.
  const bool inverted = s.Label[0] == '\0';
  if (s.ArgName[0] && shader->GetDouble(s.ArgName, value)) {
    if (inverted) value = 1.0 - value;
    return 1;
  }
  Pt3D colour;
  if (!shader->GetColor("colour", colour)) return 0;
  // The mean of the three parts stands for the colour: (0.2, 0.4, 0.6) has the mean 0.4 and shows
  // as 0.6.
  if (inverted) value = 1.0 - (colour.x + colour.y + colour.z) / 3.0;
  return 1;
}

std::int16_t zolRenderMaterial::GetRoughness(double& value) const {
  const MaterialEditSetting& s = _EditSettings[kEditRoughness];
  if (!s.Enable) return 0;
  value = 0.0;
  const zolShaderInfo* shader = EditShader(kEditRoughness);
  if (!shader) return 1;
  if (s.ArgName[0] && shader->GetDouble(s.ArgName, value)) return 1;
  if (shader->GetDouble("amplitude", value)) return 1;
  double casting = 0, dented = 0;
  // Both amplitudes must be readable, and their mean is shown: 0.2 and 0.4 give 0.3.
  if (shader->GetDouble("casting amplitude", casting) && shader->GetDouble("dented amplitude", dented)) {
    value = (casting + dented) / 2.0;
    return 1;
  }
  return 0;
}

std::int16_t zolRenderMaterial::GetScale(double& value) const {
  const MaterialEditSetting& s = _EditSettings[kEditScale];
  if (!s.Enable) return 0;
  // Starts at 1, not 0 as the other values do, so an empty slot reads as unscaled.
  value = 1.0;
  const zolShaderInfo* shader = EditShader(kEditScale);
  if (!shader) return 1;
  if (s.ArgName[0] && shader->GetDouble(s.ArgName, value)) return 1;
  if (shader->GetDouble("scale", value)) return 1;
  const char* const pairs[2][2] = {{"scale around axis", "scale along axis"}, {"latitude scale", "longitude scale"}};
  for (const auto& pair : pairs) {
    double a = 0, b = 0;
    if (shader->GetDouble(pair[0], a) && shader->GetDouble(pair[1], b)) {
      value = (a + b) / 2.0;
      return 1;
    }
  }
  return 0;
}

std::int16_t zolRenderMaterial::GetTextureFile(char* buffer, int size) const {
  const MaterialEditSetting& s = _EditSettings[kEditTextureFile];
  if (!s.Enable || !buffer || size <= 0) return 0;
  buffer[0] = '\0';
  const zolShaderInfo* shader = EditShader(kEditTextureFile);
  if (!shader) return 1;
  // The whole path is read before its folder is dropped: a path cut to the
  // caller's buffer would lose the name itself.
  char path[kShaderStringSize] = {};
  std::int16_t read = 0;
  if (s.ArgName[0]) read = shader->GetString(s.ArgName, path, sizeof path);
  if (!read) read = shader->GetString("file name", path, sizeof path);
  std::snprintf(buffer, static_cast<std::size_t>(size), "%s", AfterLastSeparator(path));
  return read;
}

// Tries the shader and argument of the setting first and falls back to the default prototype if
// any part of that fails. Enable is not looked at, so a value can be set while its getter answers
// 0.
std::int16_t zolRenderMaterial::SetByKind(int kind, double value) {
  MaterialEditSetting& s = _EditSettings[kind];
  const EditDefaults& d = kEditDefaults[kind];
  if (kind == kEditTransparency && s.Label[0] == '\0') {
    // The test is written as not greater than 0 so that NaN also becomes 0. After the inversion
    // 1.5 is stored as 0 and 0.3 as 0.7; the other kinds are passed on without limits.
    value = !(value > 0) ? 0.0 : value > 1 ? 1.0 : value;
    value = 1.0 - value;
  }
  zolShaderInfo* shader = nullptr;
  if (s.ArgShType[0]) shader = GetOrCreateShader(s.ArgShClass, s.ArgShType);
  else shader = GetShaderByClass(s.ArgShClass);
  if (!shader && s.ArgName[0]) shader = GetShaderByClass(d.classCode);
  bool done = shader && s.ArgName[0] && shader->SetValue(s.ArgName, value);
  if (!done) {
    // This replaces the shader tried above, so only the one of the default class is installed at
    // the end.
    shader = GetOrCreateShader(d.classCode, d.prototype);
    if (shader) {
      switch (kind) {
        case kEditReflectivity:
          // The setting is rewritten to match the new shader, so the next call reaches mirror
          // factor directly and leaves the three factors set to 1 here alone.
          s.ArgShClass = kShaderClassRefl;
          std::snprintf(s.ArgShType, sizeof s.ArgShType, "%s", "mirror");
          std::snprintf(s.ArgName, sizeof s.ArgName, "%s", "mirror factor");
          shader->SetValue("ambient factor", 1.0);
          shader->SetValue("diffuse factor", 1.0);
          shader->SetValue("specular factor", 1.0);
          shader->SetValue("mirror factor", value);
          break;
        // Three equal parts make the mean in GetTransparency return the same number: 0.3 arrives
        // here as 0.7 and is shown as 0.3 again.
        case kEditTransparency: shader->SetArg("colour", Pt3D(value, value, value)); break;
        case kEditRoughness: shader->SetValue("amplitude", value); break;
        case kEditScale: shader->SetValue("scale", value); break;
        default: break;
      }
    }
  }
  return shader ? SetShaderByClass(shader) : 0;
}

std::int16_t zolRenderMaterial::SetReflectivity(double value) { return SetByKind(kEditReflectivity, value); }
std::int16_t zolRenderMaterial::SetTransparency(double value) { return SetByKind(kEditTransparency, value); }
std::int16_t zolRenderMaterial::SetRoughness(double value) { return SetByKind(kEditRoughness, value); }
std::int16_t zolRenderMaterial::SetScale(double value) { return SetByKind(kEditScale, value); }

// Same order of attempts as SetByKind, with the file resolved once up front so that both attempts
// store the same path. A null name stands for the default texture.
std::int16_t zolRenderMaterial::SetTextureFile(const char* fileName) {
  MaterialEditSetting& s = _EditSettings[kEditTextureFile];
  const EditDefaults& d = kEditDefaults[kEditTextureFile];
  const std::string resolved = ResolveTexture(fileName);
  zolShaderInfo* shader = nullptr;
  if (s.ArgShType[0]) shader = GetOrCreateShader(s.ArgShClass, s.ArgShType);
  else shader = GetShaderByClass(s.ArgShClass);
  if (!shader && s.ArgName[0]) shader = GetShaderByClass(d.classCode);
  const bool done = shader && s.ArgName[0] && shader->SetString(s.ArgName, resolved.c_str());
  if (!done) {
    shader = GetOrCreateShader(d.classCode, d.prototype);
    if (shader) shader->SetString("file name", resolved.c_str());
  }
  return shader ? SetShaderByClass(shader) : 0;
}

std::string zolRenderMaterial::EditLabel(int kind) const {
  const MaterialEditSetting& s = _EditSettings[kind];
  if (s.Label[0]) return s.Label;
  return LanguageText(kEditDefaults[kind].labelText);
}

std::string zolRenderMaterial::GetReflectivityLabel() const { return EditLabel(kEditReflectivity); }
std::string zolRenderMaterial::GetTransparencyLabel() const { return EditLabel(kEditTransparency); }
std::string zolRenderMaterial::GetRoughnessLabel() const { return EditLabel(kEditRoughness); }
std::string zolRenderMaterial::GetScaleLabel() const { return EditLabel(kEditScale); }
std::string zolRenderMaterial::GetTextureFileLabel() const { return EditLabel(kEditTextureFile); }

// A null or empty name writes back to the item's own file. The base class writes first and a
// failure there ends the call; the shader, preview and setting writes after it do not change the
// answer.
std::int16_t zolRenderMaterial::WriteSpecFile(const char* fileName, const char* category, const char* name) {
  const std::string path = fileName && *fileName ? fileName : FileName;
  if (!zolRenderSpec::WriteSpecFile(path.c_str(), category, name)) return 0;
  const FreshIniRead fresh(FileName);
  IniFile ini(FileName, true);
  zolShaderInfo* const shaders[] = {_ShaderRefl.get(), _ShaderColor.get(), _ShaderTrans.get(), _ShaderDispl.get(),
                                    _ShaderTxSpace.get()};
  for (zolShaderInfo* s : shaders)
    if (s) s->SaveShaderArgsIni(ini, nullptr);
  _PreviewSection.Clear();
  // The preview data is filled again from the defaults of the category on each write, after the
  // base call has dealt with the category.
  AddPreviewDefaults(_PreviewSection, Category);
  _PreviewSection.WriteTo(ini);
  // A shader of no known class has no section to write.
  for (zolShaderInfo* s : shaders)
    if (const char* className = s ? s->GetClassName() : nullptr)
      s->SaveShaderArgsIni(ini, (std::string("Preview") + className).c_str());
  for (int kind = 0; kind < kEditSettingCount; ++kind)
    WriteEditSetting(ini, MaterialEditSectionName(kind), _EditSettings[kind]);
  return 1;
}
