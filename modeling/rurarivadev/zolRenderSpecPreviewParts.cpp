// The parts of a specification's preview scene as the base specification
// makes them: the object's and the floor's materials, the object and floor,
// the foreground, background, environment and lights. Each kind may make
// its own part instead.
#include <cstring>
#include <string>

#include "base/AsciiCase.h"
#include "base/FolderList.h"
#include "base/IniFile.h"
#include "base/TextCopy.h"
#include "base/msglog.h"
#include "math/RGBColor.h"
#include "math/pt3d.h"
#include "rurarivadev/RenderFixFile.h"
#include "rurarivadev/RenderParams.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderSpec.h"
#include "rurarivadev/zolRenderWorld.h"
#include "rurarivadev/zolShader.h"

namespace {

constexpr char kPreview[] = "Preview";
constexpr char kDefaultPreviewMaterial[] = "PlasticOpaqueRough.twm";
constexpr char kMaterialExtension[] = ".twm";
constexpr std::size_t kMaterialNameMax = 254;
constexpr std::size_t kRenderSpecPreviewPartsPrototypeNameMax = 63;
// Only the second letter of the shape is used, so a longer word such as "CYLINDER" can be cut
// without changing the choice.
constexpr std::size_t kShapeMax = 7;

// The name part of a path: the text after its last separator.
const char* NamePart(const char* path) {
  // Either separator may come last: "lib/a\b.twm" gives "b.twm". A path without any gives null,
  // not the whole text, and callers must test for that.
  const char* slash = std::strrchr(path, '/');
  const char* backslash = std::strrchr(path, '\\');
  const char* last = slash > backslash ? slash : backslash;
  return last ? last + 1 : nullptr;
}

// The material named by the key, looked up in the materials library; an
// empty name leaves the material alone and answers 0.
std::int16_t InitMaterialFromKey(IniFile& ini, const char* key, const std::string& defaultName,
                                 zolRenderMaterial* material, const char* report) {
  const std::string name = CutText(ini.GetString(kPreview, key, defaultName), kMaterialNameMax);
  // This is the only way to 0. A name that is refused or not found is reported, and the material
  // is then initialised from an empty path with the answer 1.
  if (name.empty() || !material) return 0;
  // Materials are looked up in the materials folder whatever the kind of the item being previewed.
  const zolFolder folder(RenderSpecFolder::kMaterials, "", "", 1, kSearchAll);
  std::string path;
  // Names from the file stay plain names inside the library.
  if (name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos ||
      !folder.GetFullName(name, path)) {
    AssertFailed(report, __FILE__, __LINE__);
    path.clear();
  }
  material->Init(path.c_str());
  return 1;
}

// The prototype named by "Type" of the section, with the section's
// arguments; 1 when both were taken.
std::int16_t SetUpFromSection(IniFile& ini, const char* section, int classId, zolShaderInfo* shader) {
  const std::string type = CutText(ini.GetString(section, "Type"), kRenderSpecPreviewPartsPrototypeNameMax);
  // A missing type and an unknown one both answer 0, which sends the caller to its next source.
  if (type.empty() || !shader->Create(classId, type.c_str())) return 0;
  char arg[kShaderNameSize];
  // A prototype without arguments has nothing to read.
  if (!shader->FirstArg(arg, sizeof arg)) return 1;
  // Arguments that fail to load count as failure although the shader exists by now; the next
  // source then creates it anew.
  return shader->LoadShaderArgsIni(ini, section) ? 1 : 0;
}

std::int16_t SetUpWithFallBack(IniFile& ini, const char* section, int classId, zolShaderInfo* shader) {
  // Tested here because SetUpFromSection uses the shader unchecked.
  if (!shader) return 0;
  if (SetUpFromSection(ini, section, classId, shader)) return 1;
  // The second file is opened only when the item's own gave nothing usable, and is asked for the
  // same section and class.
  IniFile fix(RenderFixFilePath(), false);
  return SetUpFromSection(fix, section, classId, shader);
}

}  // namespace

std::int16_t zolRenderSpec::_InitPrevMaterial(IniFile& ini, zolRenderMaterial* material) {
  // A material previews itself; a background, light or other kind is seen
  // on the default material unless its file names one.
  const char* own = NamePart(FileName);
  // For "lib/Oak.twm" the default is "Oak.twm", and for a file with another extension it is the
  // plastic material. The test for null also keeps the choice below from making a string out of a
  // null pointer.
  const bool ownMaterial = own && AsciiEndsWithNoCase(own, kMaterialExtension);
  return InitMaterialFromKey(ini, "GeomTWMFile", ownMaterial ? own : kDefaultPreviewMaterial, material,
                             "zolRenderSpec::_InitPrevMaterial, folder.GetFullName(TWMFile, fullname)");
}

std::int16_t zolRenderSpec::_InitFloorMaterial(IniFile& ini, zolRenderMaterial* material) {
  // The empty default means that a file without this key leaves the floor's material untouched and
  // gets 0.
  return InitMaterialFromKey(ini, "FloorTWMFile", "", material,
                             "zolRenderSpec::_InitFloorMaterial , !folder.GetFullName(MatFileName, fullname) ");
}

std::int16_t zolRenderSpec::InitPreviewGeometry(IniFile& ini, zolRenderWorld& world, zolRenderMaterial* object,
                                                zolRenderMaterial* floor) {
  // These switches go to the object only; the floor further down uses the default ones.
  RenderSwitches s;
  s.shadowCast = ini.GetBool(kPreview, "ShadowCast", true) ? 1 : 0;
  s.shadowReceive = ini.GetBool(kPreview, "ShadowReceive", true) ? 1 : 0;
  s.doubleSided = ini.GetBool(kPreview, "DoubleSided", false) ? 1 : 0;
  s.backdrop = ini.GetBool(kPreview, "BackDrop", false) ? 1 : 0;
  const bool showFloor = ini.GetBool(kPreview, "ShowFloor", false);
  const std::string shape = CutText(ini.GetString(kPreview, "Shape", "CUBE"), kShapeMax);
  const double x = ini.GetDFLOAT(kPreview, "XOffset", 0.0);
  const double y = ini.GetDFLOAT(kPreview, "YOffset", 0.0);
  const double z = ini.GetDFLOAT(kPreview, "ZOffset", 0.0);
  const double r = ini.GetDFLOAT(kPreview, "Radius", 0.7);
  const double width = ini.GetDFLOAT(kPreview, "Width", 1.0);
  const double length = ini.GetDFLOAT(kPreview, "Length", 1.0);
  double cx = 0, cy = 0, cz = 0;
  ini.GetDFLOAT3(kPreview, "Corner", &cx, &cy, &cz);
  // The height is read where it is used because its default depends on the shape: 1.2 for the
  // cone, 1.0 for the cylinder and the box. "Corner" shifts the box alone, while the offsets move
  // each shape.
  const auto box = [&] {
    const double height = ini.GetDFLOAT(kPreview, "Height", 1.0);
    world.AddBox(Pt3D{cx + x, cy + y, cz + z}, width, length, height, object, s);
  };
  // The second letter tells the shapes apart where the first cannot: "CUBE", "CONE" and "CYLINDER"
  // all begin with C. A text shorter than two letters gives '\0' and so ends at the default box.
  const char kind = shape.size() >= 2 ? AsciiUpper(shape[1]) : '\0';
  switch (kind) {
    // Adds no object; the floor can still follow.
    case 'I': break;
    // The centre is moved by the radius so that the sphere starts at the offsets in x and y. With
    // the defaults it is (0.7, 0.7, 0.63), which puts the lowest point at -0.07.
    case 'P': world.AddSphere(Pt3D{x + r, y + r, z + r - 0.07}, r, object, s); break;
    case 'O': {
      const double height = ini.GetDFLOAT(kPreview, "Height", 1.2);
      // With the default second radius of 0 the cone ends in a point, at z 0.23 + 1.2 = 1.43
      // without an offset.
      world.AddCone(Pt3D{x + r, y + r, z + 0.23}, r, Pt3D{x + r, y + r, z + 0.23 + height},
                    ini.GetDFLOAT(kPreview, "Radius2", 0.0), object, s);
      break;
    }
    case 'Y': {
      const double height = ini.GetDFLOAT(kPreview, "Height", 1.0);
      world.AddCylinder(Pt3D{x + r, y + r, z + 0.23}, Pt3D{x + r, y + r, z + 0.23 + height}, r, object, s);
      break;
    }
    case 'L':
      // Looking straight down, the up vector cannot be the z axis.
      if (!world.SetViewCamera(DPt3D{0.5, 0.5, 4}, DPt3D{0.5, 0.5, 0}, DPt3D{0, 1, 0}))
        AssertFailed("PreviewWorld.SetViewCamera() failed", __FILE__, __LINE__);
      box();
      break;
    default: box(); break;
  }
  // The result tells of the floor alone: 0 without one, even when the object was added.
  if (!showFloor) return 0;
  const RenderSwitches floorSwitches;
  // Reaches from -3 to 3 in x and y, with its top at -0.3 + 0.1 = -0.2, just below the shapes at
  // their default places.
  return world.AddBox(Pt3D{-3, -3, -0.3}, 6, 6, 0.1, floor, floorSwitches);
}

std::int16_t zolRenderSpec::InitPreviewForeground(IniFile& ini, zolShaderInfo* foreground) {
  // There is no built-in foreground: when neither file supplies one the answer is 0.
  return SetUpWithFallBack(ini, "PreviewForeground", kShaderClassForeground, foreground);
}

std::int16_t zolRenderSpec::InitPreviewBackground(IniFile& ini, zolShaderInfo* background) {
  if (!background) return 0;
  if (SetUpWithFallBack(ini, "PreviewBackground", kShaderClassBackground, background)) return 1;
  // The last resort after both files, a grey gradient that needs no file.
  if (!background->Create(kShaderClassBackground, "graduated")) return 0;
  // Both colours are set before the results are joined, so a failure of the first does not skip
  // the second.
  const bool bottom = background->SetColor("bottom colour", RGBColor{222, 222, 222});
  const bool top = background->SetColor("top colour", RGBColor{148, 148, 148});
  return bottom && top ? 1 : 0;
}

std::int16_t zolRenderSpec::InitPreviewEnvMap(IniFile& ini, RenderParams* envMap) {
  if (!envMap) return 0;
  // Three outcomes: the item's own settings, else those of the fallback file, else 0 with no
  // built-in map.
  if (EnvMapSettingsText(envMap, ini)) return 1;
  IniFile fix(RenderFixFilePath(), false);
  return EnvMapSettingsText(envMap, fix);
}

std::int16_t zolRenderSpec::InitPreviewLights(IniFile& ini, zolRenderWorld& world) {
  // The first file that yields lights ends the search, so the built-in lights are never mixed with
  // loaded ones.
  if (world.LoadLights(ini, "PreviewLights", 1)) return 1;
  IniFile fix(RenderFixFilePath(), false);
  if (world.LoadLights(fix, "PreviewLights", 1)) return 1;
  const double white[3] = {1, 1, 1};
  const Pt3D origin{0, 0, 0};
  std::int16_t made = world.AddDistantLight(0.4, white, Pt3D{9, 0.5, 9}, origin);
  // Unlike &&, this still makes the call after an earlier failure, so the remaining lights are
  // added even if one is missing, and the result is 1 only when each call answered 1.
  made &= world.AddDistantLight(0.4, white, Pt3D{0.5, 9, 9}, origin);
  made &= world.AddDistantLight(0.6, white, Pt3D{5, 5, 1}, origin);
  made &= world.AddAmbientLight(0.3, white);
  return made;
}
