// Writes the seed corpus of the render specification fuzz target with the
// program's own writer: items of every identity, switches on and off, long
// and multi-byte texts, a preview section, several files in one input;
// material files with nested shaders and edit settings; shader records of
// the model file in both forms, one of a shader the kit does not have;
// environment map entries; render style presets.
//   render_spec_seeds <folder>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "base/IniFile.h"
#include "files/stream/ModelTextCodec.h"
#include "math/pt3d.h"
#include "rurarivadev/RenderAppResult.h"
#include "rurarivadev/RenderStyleShaderInfo.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderSpec.h"

namespace {

std::string Written(const std::string& folder, const char* category, const char* name, std::int16_t sysDefined,
                    std::int16_t imgAllowed) {
  const std::string path = folder + "/item.tmp";
  zolRenderSpec spec(RenderSpecFolder::kBackgrounds, nullptr);
  spec.SetSysDefined(sysDefined);
  spec.SetImgAllowed(imgAllowed);
  if (!spec.WriteSpecFile(path.c_str(), category, name)) return std::string();
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::remove(path.c_str());
  return text.str();
}

// A render fix-up file written with the INI writer: shader lists, hidden
// arguments, a renamed argument and argument sections with choices.
std::string FixUp(const std::string& folder) {
  const std::string path = folder + "/fix.tmp";
  {
    IniFile fix(path);
    fix.SetBool("Included Shaders", "Light.spot", true);
    fix.SetBool("Included Shaders", "Color.plain", true);
    fix.SetBool("Included Shaders", "Displacement.rough", true);
    fix.SetBool("Excluded Shaders", "Displacement.rough", true);
    fix.SetBool("Excluded Attributes", "*.*.shadow tolerance", true);
    fix.SetBool("Excluded Attributes", "Light.spot.shadow tolerance", false);
    fix.SetString("AttributeMap", "Light.spot.mapped name", "intensity");
    fix.SetString("Light.spot.fall off", "ArgSubType", "StrEnum");
    fix.SetString("Light.spot.fall off", "1", "None");
    fix.SetString("*.*.cone angle", "MapToSection", "Angles");
    fix.SetString("Angles", "ArgSubType", "floatnone");
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::remove(path.c_str());
  return text.str();
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Material(const std::string& folder, bool nested) {
  const std::string path = folder + "/material.tmp";
  {
    zolRenderMaterial m("");
    if (nested) {
      auto* colour = new zolShaderColor("decal");
      zolShaderInfo base(kShaderClassColor, "checker");
      base.SetValue("squares", 5u);
      if (colour->SetShaderArg("base colour", base)) base.SetOwnsShader(0);
      if (!m.SetShaderColor(colour)) delete colour;
    }
    auto* space = new zolShaderTxSpace("arbitrary plane");
    space->SetVector("up", Pt3D(0, 0, 1));
    m.SetShaderTxSpace(space);
    MaterialEditSetting s;
    s.Enable = 1;
    std::snprintf(s.ArgName, sizeof s.ArgName, "%s", "scale");
    s.ArgShClass = kShaderClassTxSpace;
    std::snprintf(s.ArgShType, sizeof s.ArgShType, "%s", "uv");
    std::snprintf(s.Label, sizeof s.Label, "%s", "Size");
    m.SetEditSetting(kEditScale, s);
    m.PreviewSection().SetShape("Flat");
    if (!m.WriteSpecFile(path.c_str(), nested ? "Patterns" : "Metals", "Seed")) return std::string();
  }
  std::string text = ReadAll(path);
  std::remove(path.c_str());
  return text;
}

std::string Record(short mode, bool unknown) {
  std::FILE* f = std::tmpfile();
  ModelTextClose(nullptr);
  if (unknown) {
    ModelWriteShort(f, mode, 1);
    ModelWriteLong(f, mode, kShaderClassRefl);
    zolShaderInfo::WriteStreamText("velvet", f, mode);
    ModelWriteLong(f, mode, 4);
    zolShaderInfo::WriteStreamText("sheen", f, mode);
    ModelWriteDouble(f, mode, 0.5);
    ModelWriteLong(f, mode, 0);
  } else {
    zolShaderInfo decal(kShaderClassRefl, "decal"), inner(kShaderClassRefl, "plastic");
    inner.SetValue("roughness", 0.25f);
    if (decal.SetShaderArg("base reflectance", inner)) inner.SetOwnsShader(0);
    decal.SaveShaderStream(f, mode);
  }
  std::fflush(f);
  std::rewind(f);
  std::string bytes;
  for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) bytes += static_cast<char>(c);
  std::fclose(f);
  ModelTextClose(nullptr);
  return bytes;
}

// A render style preset of the prototype with its own defaults in both
// sections, as the settings dialogs write it.
std::string Style(const std::string& folder, const char* prototype) {
  const std::string path = folder + "/style.tmp";
  {
    RenderStyleShaderInfo style(prototype);
    if (!style.GetShader()) return {};
    IniFile out(path);
    style.Save(out, false);
    style.Save(out, true);
    style.Release();
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  std::remove(path.c_str());
  return bytes;
}

// A result file of the render program.
std::string Result(const std::string& folder, std::int32_t status, const std::string& data) {
  const std::string path = folder + "/result.tmp";
  if (!RND2_WriteRenderAppResult(path, status, data)) return {};
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  std::remove(path.c_str());
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: render_spec_seeds <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  const std::string items[] = {
      Written(folder, "Sky", "Blue", 0, 1),
      Written(folder, "Sky", "Red", 1, 0),
      Written(folder, "<None>", "<None>", 0, 2),
      Written(folder, "<None>", "Loose", 0, 1),
      Written(folder, "Plastic", "..\\..\\evil/../x", 0, 1),
      Written(folder, "Caf\xC3\xA9 gr\xC3\xBCn und sehr lange Kategorie", std::string(80, 'n').c_str(), 1, 1),
  };
  std::string seeds[] = {
      items[0],
      items[1] + "\r\n[Preview]\r\nImgFile=twk\\sky.bmp\r\nShape=SPHERE\r\nCameraEyePt=1,2,3\r\n",
      items[0] + "\n====\n" + items[1] + "\n====\n" + items[2] + "\n====\n" + items[3],
      items[4] + "\n====\n" + items[5] + "\n====\n[Info]\r\nCategory=Sky\r\n",
      items[0] + "\n====\n" + items[0],
      FixUp(folder),
      FixUp(folder) + "\n====\n" + items[0],
      Material(folder, false),
      Material(folder, true),
      Record(kModelStreamBinary, false),
      Record(kModelStreamText, false),
      Record(kModelStreamBinary, true),
      "[Info]\r\nCategory=Labels\r\nName=Star\r\n[Decal]\r\nCropMode=Shader\r\nWrapMode=Spherical\r\n"
      "MaskMode=Stencil\r\nLogoMode=Image\r\nWidth=2\r\n[Crop]\r\nType=plain\r\n[Wrap]\r\nWrapRadius=3\r\n"
      "origin=0,0,0\r\n[Mask]\r\nStencil.FileName=..\\star.png\r\n[Logo]\r\nImage.FileName=star.png\r\n",
      "[Decal]\r\nMaskMode=Shader\r\nLogoMode=Color\r\nWrapMode=auto\r\n[Mask]\r\nType=wrapped mask\r\n"
      "[Logo]\r\nColor.rgb=1,0.5,0\r\n",
      // Environment map entries as the settings dialog writes them: a fixed
      // cube and a sphere.
      "\r\n[EnvironmentMap]\r\ntype=fixedcube\r\nimage1=right.bmp\r\nimage2=left.bmp\r\nimage3=back.bmp\r\n"
      "image4=front.bmp\r\nimage5=top.bmp\r\nimage6=bottom.bmp\r\n"
      "centre=1.0000000000000000,2.0000000000000000,3.0000000000000000\r\nsize=4.0000000000000000\r\n\r\n"
      "[Info]\r\nCategory=Fixed Cude\r\nName=A\r\n\r\n[Preview]\r\nShape=Sphere\r\nCameraEyePt=10.0,10.0,7.0\r\n"
      "CameraRefPt=0.0,0.0,0.15\r\nCameraUpPt=0.0,0.0,10.0\r\nCameraFOV=\r\nGeomTWMFile=Environment.twm\r\n"
      "RenderRaytrace=TRUE\r\n\r\n"
      "[PreviewBackground]\r\nType=graduated\r\ntop colour=128/1.5,128/1.5,0/1.5\r\nbottom colour=128,128,0\r\n",
      "[EnvironmentMap]\r\ntype=sphere\r\nimage1=..\\..\\Studio.tga\r\n[Info]\r\nCategory=Sphere\r\nName=Studio\r\n"
      "SysDefined=TRUE\r\n",
      Style(folder, "ray traced"),
      Style(folder, "scanline"),
      Style(folder, "simple shaded"),
      Result(folder, 0, "/tmp/temp/renderit.bmp"),
      Result(folder, 1, ""),
  };
  int n = 0;
  for (const std::string& text : seeds) {
    if (text.empty()) return 1;
    std::ofstream file(folder + "/seed" + std::to_string(n++) + ".twb", std::ios::binary);
    file << text;
    if (!file) return 1;
  }
  return 0;
}
