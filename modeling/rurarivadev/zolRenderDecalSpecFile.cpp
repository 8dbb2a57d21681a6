// A decal's look in a decal specification file: its four mode sections and
// its placement keys, and the preview settings written with it.
#include <cmath>
#include <string>

#include "base/AsciiCase.h"
#include "base/IniFile.h"
#include "rurarivadev/zolRenderDecal.h"
#include "rurarivadev/zolShaderColor.h"
#include "rurarivadev/zolShaderKinds.h"
#include "rurarivadev/zolShaderTxSpace.h"

namespace {

// Carries a decal's look between its members and an ini file. ReadSpecFile runs the crop, wrap,
// mask and logo readers in that order and sets the lock, size and rotation only after the four
// have succeeded. Each reader asks the "Decal" section for its mode and for the name of the
// section with its values, then applies them through the decal's setters and the shader's own
// argument loader. WriteSpecFile writes the same layout with fixed section names, so a key changed
// on one side must change on the other.
constexpr const char* kDecal = "Decal";
constexpr const char* kAuto = "Auto";
// Longest mode or section name, shader type and file name taken from the file; longer text is cut,
// not refused.
constexpr std::size_t kNameLimit = 63, kTypeLimit = 31, kFileLimit = 254;

std::string IniText(const IniFile& file, const char* section, const char* key, const char* def, std::size_t limit) {
  std::string text = file.GetString(section, key, std::string(def));
  if (text.size() > limit) text.resize(limit);
  return text;
}

// The section a family's values are in, and the code of its mode name.
struct FamilySection {
  std::string section;
  std::string modeName;
  std::int16_t code = 0;
};

// The section name comes from the file itself, so a file may keep its crop values under any
// heading. A mode name missing from the table gives code 0, but the name is kept, because
// ReadWrapSection has to tell "Auto" from a wrong name.
FamilySection RenderDecalSpecFileFamily(const IniFile& file, const char* sectionKey, const char* sectionDefault,
                                        const char* modeKey, const char* modeDefault,
                                        const zolRenderDecal::ModeTable& table) {
  FamilySection f;
  f.section = IniText(file, kDecal, sectionKey, sectionDefault, kNameLimit);
  f.modeName = IniText(file, kDecal, modeKey, modeDefault, kNameLimit);
  if (!zolRenderDecal::FindMode(table, f.modeName, &f.code)) f.code = 0;
  return f;
}

// An unknown code gives an empty string, not null, so the result can go straight to SetString.
const char* ModeName(const zolRenderDecal::ModeTable& table, std::int16_t code) {
  const zolRenderDecal::ModeEntry* e = zolRenderDecal::FindCode(table, code);
  return e ? e->name : "";
}

// The prototype of a shader, for its "Type" key.
std::string TypeOf(const zolShaderInfo* shader) {
  // Stays empty for a null shader, which then writes an empty "Type".
  char name[64] = {};
  if (shader) shader->GetPrototypeName(name, sizeof name);
  return name;
}

}  // namespace

// A file with no crop keys at all gives a tile with both edge blends 0, since "Tile" and 0.0 are
// the defaults.
std::int16_t zolRenderDecal::ReadCropSection(IniFile& file) {
  const FamilySection f = RenderDecalSpecFileFamily(file, "CropSection", "Crop", "CropMode", "Tile", CropModes());
  const char* section = f.section.c_str();
  if (f.code == kCropShader) {
    const std::string type = IniText(file, section, "Type", "", kTypeLimit);
    // A missing type, or a shader that cannot be made or filled, does not fail the section:
    // control goes on to the tile below, read from the same section.
    if (!type.empty() && SetCropShader(type.c_str()) && CropShader()->LoadShaderArgsIni(file, section)) return 1;
  }
  if (f.code != kCropShader && f.code != kCropTile) return 0;
  return SetTile(file.GetDFLOAT(section, "HEdgeBlend", 0.0), file.GetDFLOAT(section, "VEdgeBlend", 0.0));
}

// Unlike the crop, a wrap shader that fails has no substitute and fails the section. Naming a mode
// turns the automatic wrap off before anything else is tried, so it stays off even when the rest
// fails.
std::int16_t zolRenderDecal::ReadWrapSection(IniFile& file) {
  const FamilySection f = RenderDecalSpecFileFamily(file, "WrapSection", "Wrap", "WrapMode", kAuto, WrapModes());
  const char* section = f.section.c_str();
  if (f.code == kWrapShader) {
    _WrapAuto = 0;
    const std::string type = IniText(file, section, "Type", "arbitrary plane", kTypeLimit);
    return SetWrapShader(type.c_str()) && TextureSpace()->LoadShaderArgsIni(file, section) ? 1 : 0;
  }
  // Relies on the plain wrap modes having consecutive codes from kWrapPlanar to kWrapNormal.
  if (f.code >= kWrapPlanar && f.code <= kWrapNormal) {
    _WrapAuto = 0;
    // A decal not placed yet has no wrap centre to move: placing it gives
    // the radius.
    const double radius = file.GetDFLOAT(section, "WrapRadius", 1.0);
    // The order matters: the mode is set first, then the radius, and the section's arguments go
    // last into the texture space that results.
    return SetWrapMode(f.code) && (!IsPlaced() || SetWrapRadius(radius)) &&
                   TextureSpace()->LoadShaderArgsIni(file, section)
               ? 1
               : 0;
  }
  // Any other name that gets here fails the section, and with it the whole file. The case of the
  // letters does not matter.
  return AsciiEqualNoCase(f.modeName, kAuto) ? 1 : 0;
}

// A shader that cannot be set up falls back to the opaqueness of the same section, 0.0 if the key
// is absent. A stencil has no such fallback: without a file name the section fails.
std::int16_t zolRenderDecal::ReadMaskSection(IniFile& file) {
  const FamilySection f = RenderDecalSpecFileFamily(file, "MaskSection", "Mask", "MaskMode", "Factor", MaskModes());
  const char* section = f.section.c_str();
  switch (f.code) {
    case kMaskShader: {
      const std::string type = IniText(file, section, "Type", "", kTypeLimit);
      if (!type.empty() && SetMaskShader(type.c_str()) && MaskShader()->LoadShaderArgsIni(file, section)) return 1;
      return SetOpaqueness(file.GetDFLOAT(section, "Factor.Opaqueness", 0.0));
    }
    case kMaskStencil: {
      const std::string name = IniText(file, section, "Stencil.FileName", "", kFileLimit);
      return !name.empty() && SetStencilFile(name) ? 1 : 0;
    }
    case kMaskFactor: return SetOpaqueness(file.GetDFLOAT(section, "Factor.Opaqueness", 0.0));
    default: return 0;
  }
}

std::int16_t zolRenderDecal::ReadLogoSection(IniFile& file) {
  const FamilySection f = RenderDecalSpecFileFamily(file, "LogoSection", "Logo", "LogoMode", "Color", LogoModes());
  const char* section = f.section.c_str();
  // Used for the colour mode and as the fallback of a failed shader. When GetRGB fails the section
  // fails, so the zeros above are not taken for black.
  auto colour = [&]() -> std::int16_t {
    std::uint8_t r = 0, g = 0, b = 0;
    if (!file.GetRGB(section, "Color.rgb", &r, &g, &b)) return 0;
    return SetLogoColor(RGBColor{r, g, b}) && LogoShader()->LoadShaderArgsIni(file, section) ? 1 : 0;
  };
  switch (f.code) {
    case kLogoShader: {
      const std::string type = IniText(file, section, "Type", "", kTypeLimit);
      if (!type.empty() && SetLogoShader(type.c_str()) && LogoShader()->LoadShaderArgsIni(file, section)) return 1;
      return colour();
    }
    case kLogoImage: {
      const std::string name = IniText(file, section, "Image.FileName", "", kFileLimit);
      if (name.empty() || !SetImageFile(name)) return 0;
      // The image is already set when the arguments are loaded, so a failure here leaves it on the
      // decal.
      return LogoShader()->LoadShaderArgsIni(file, section) ? 1 : 0;
    }
    case kLogoColor: return colour();
    default: return 0;
  }
}

// Stops at the first family that fails. The families before it stay changed, while the lock, size
// and rotation keep their old values, so a caller that needs all or nothing must work on a copy.
std::int16_t zolRenderDecal::ReadSpecFile(const char* fileName) {
  if (!fileName) return 0;
  IniFile file(fileName, false);
  if (!ReadCropSection(file) || !ReadWrapSection(file) || !ReadMaskSection(file) || !ReadLogoSection(file)) return 0;
  _LockNormal = file.GetBool(kDecal, "LockNormal", true) ? 1 : 0;
  SetWidth(file.GetDFLOAT(kDecal, "Width", DefaultSize()));
  SetHeight(file.GetDFLOAT(kDecal, "Height", DefaultSize()));
  SetRotation(file.GetDFLOAT(kDecal, "Rotation", 0.0));
  return 1;
}

// Gives 0 only for a null or empty file name. A null category or name is written as empty text.
std::int16_t zolRenderDecal::WriteSpecFile(const char* fileName, const char* category, const char* name) const {
  if (!fileName || !*fileName) return 0;
  IniFile file(fileName);
  file.SetString("Info", "Category", category ? category : "");
  file.SetString("Info", "Name", name ? name : "");
  file.SetBool("Info", "SysDefined", false);
  // Every key the reader reads, so that the decal reads back as it is.
  file.SetString(kDecal, "CropSection", "Crop");
  // Any crop mode but the shader is written as "Tile", and one that is neither gets edge blends of
  // 0 below, which reads back as a plain tile.
  file.SetString(kDecal, "CropMode", _CropMode == kCropShader ? "Shader" : "Tile");
  if (_CropMode == kCropShader && CropShader()) {
    file.SetString("Crop", "Type", TypeOf(CropShader()).c_str());
    CropShader()->SaveShaderArgsIni(file, "Crop");
  } else {
    double s = 0.0, t = 0.0;
    if (_CropMode == kCropTile && CropShader()) {
      CropShader()->GetDouble("s fuzz", s);
      CropShader()->GetDouble("t fuzz", t);
    }
    file.SetDFLOAT("Crop", "HEdgeBlend", s);
    file.SetDFLOAT("Crop", "VEdgeBlend", t);
  }
  file.SetString(kDecal, "WrapSection", "Wrap");
  // "Auto" hides the mode in use, and no wrap values are written with it.
  file.SetString(kDecal, "WrapMode", _WrapAuto ? kAuto : ModeName(WrapModes(), _WrapMode));
  if (!_WrapAuto) {
    if (_WrapMode == kWrapShader) file.SetString("Wrap", "Type", TypeOf(TextureSpace()).c_str());
    file.SetDFLOAT("Wrap", "WrapRadius", GetWrapRadius());
    if (TextureSpace()) TextureSpace()->SaveShaderArgsIni(file, "Wrap");
  }
  // A mask mode missing from the table is written as "Factor"; the switch below then writes the
  // opaqueness in its default case, so the name and the value agree.
  const bool maskKnown = FindCode(MaskModes(), _MaskMode) != nullptr;
  file.SetString(kDecal, "MaskSection", "Mask");
  file.SetString(kDecal, "MaskMode", maskKnown ? ModeName(MaskModes(), _MaskMode) : "Factor");
  switch (_MaskMode) {
    case kMaskShader:
      file.SetString("Mask", "Type", TypeOf(MaskShader()).c_str());
      if (MaskShader()) MaskShader()->SaveShaderArgsIni(file, "Mask");
      break;
    case kMaskStencil: file.SetString("Mask", "Stencil.FileName", GetStencilFile().c_str()); break;
    default: file.SetDFLOAT("Mask", "Factor.Opaqueness", GetOpaqueness()); break;
  }
  const bool logoKnown = FindCode(LogoModes(), _LogoMode) != nullptr;
  file.SetString(kDecal, "LogoSection", "Logo");
  file.SetString(kDecal, "LogoMode", logoKnown ? ModeName(LogoModes(), _LogoMode) : "Color");
  if (_LogoMode == kLogoShader) {
    file.SetString("Logo", "Type", TypeOf(LogoShader()).c_str());
    if (LogoShader()) LogoShader()->SaveShaderArgsIni(file, "Logo");
  } else if (_LogoMode == kLogoImage) {
    file.SetString("Logo", "Image.FileName", GetImageFile().c_str());
  }
  // Written for an image too, though ReadLogoSection takes no colour for that mode; with a shader
  // the key is left out.
  if (_LogoMode != kLogoShader) {
    const RGBColor c = GetLogoColor();
    file.SetRGB("Logo", "Color.rgb", c.r, c.g, c.b);
  }
  file.SetBool(kDecal, "LockNormal", _LockNormal != 0);
  file.SetDFLOAT(kDecal, "Width", _Width);
  file.SetDFLOAT(kDecal, "Height", _Height);
  file.SetDFLOAT(kDecal, "Rotation", _Rotation);
  // From here on the values are the same for every decal, and ReadSpecFile does not look at them.
  file.SetString("Preview", "Shape", "SPHERE");
  file.SetString("Preview", "GeomTWMFile", "PlasticOpaqueRough.twm");
  file.SetBool("Preview", "RenderRaytrace", true);
  file.SetBool("Preview", "RenderFeatFollow", true);
  file.SetDFLOAT("Preview", "CameraFOV", 1.45);
  file.SetDFLOAT("PreviewReflectance", "diffuse factor", 0.6);
  file.SetDFLOAT("PreviewReflectance", "specular factor", 0.1);
  file.SetDFLOAT("PreviewReflectance", "roughness", 0.2);
  file.SetString("PreviewBackground", "Type", "graduated");
  file.SetRGB("PreviewBackground", "top colour", 100, 48, 48);
  file.SetRGB("PreviewBackground", "bottom colour", 200, 96, 96);
  file.SetDFLOAT("DecalPreview", "Rotation", 0.0);
  file.SetDFLOAT("DecalPreview", "Width", 0.6);
  file.SetDFLOAT("DecalPreview", "Height", 0.6);
  file.SetDFLOAT3("DecalPreview", "Location", 0.5, 0.5, 0.4);
  file.SetDFLOAT3("DecalPreview", "Normal", 1.0, 1.0, 1.0);
  file.SetDFLOAT("DecalPreview", "WrapRadius", std::sqrt(0.75));
  file.SetString("DecalPreview", "WrapMode", "Spherical");
  return 1;
}
