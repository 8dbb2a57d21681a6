// Shaders in INI sections and in model-file records: every handled type in
// both forms, nesting and its cycles, texture file names, records the kit
// cannot make or this reader cannot follow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "base/IniFile.h"
#include "base/IniFileCache.h"
#include "base/LoadNotices.h"
#include "files/stream/ModelTextCodec.h"
#include "math/RGBColor.h"
#include "math/pt3d.h"
#include "renderkit/LiKit.h"
#include "rurarivadev/RenderFixFile.h"
#include "rurarivadev/tests/render_library_fixture.h"
#include "rurarivadev/zolShader.h"

namespace {

// Whether two kit shaders hold the same arguments, sub-shaders compared in
// depth; colours agree to the byte the files keep.
bool SameArgs(LiShader a, LiShader b, bool skipFileNames, std::string& why) {
  std::int32_t ca = 0, cb = 0, na = 0, nb = 0;
  const char *pa = nullptr, *pb = nullptr;
  const char* const* names = nullptr;
  const char* const* namesB = nullptr;
  // Two null shaders count as equal, so a nested argument left empty on both sides passes. The
  // text in why matters only when the result is false.
  if (!a || !b) {
    why = "missing shader";
    return a == b;
  }
  LiShaderEnquire(a, &ca, &pa, &na, &names);
  LiShaderEnquire(b, &cb, &pb, &nb, &namesB);
  // Class, prototype and argument count are settled first, so the loop can walk the names of a
  // alone and look each one up in b by name.
  if (ca != cb || std::strcmp(pa, pb) != 0 || na != nb) {
    why = std::string("identity ") + pa + " / " + pb;
    return false;
  }
  for (std::int32_t i = 0; i < na; ++i) {
    const std::string name = names[i];
    // "image" and "environment" are left out of every comparison, "file name" only when the caller
    // asks; the flag is passed on to sub-shaders.
    if ((skipFileNames && name == "file name") || name == "image" || name == "environment") continue;
    LiValue va, vb;
    LiShaderGetArg(a, name.c_str(), &va);
    LiShaderGetArg(b, name.c_str(), &vb);
    bool same = va.type == vb.type;
    if (same) {
      switch (va.type) {
        // Floats must match exactly, so the text form has to write enough digits to give back the
        // same value.
        case LI_TYPE_SFLOAT: same = va.f == vb.f; break;
        case LI_TYPE_DFLOAT: same = va.d == vb.d; break;
        // A file keeps one byte for each component, so rounding can move a value by up to half a
        // step. 0.5 is 127.5 steps and comes back as 127 or 128, off by 0.5 / 255; the extra 0.01
        // leaves room for float error.
        case LI_TYPE_COLOR:
          for (int k = 0; k < 3; ++k) same = same && std::fabs(va.v[k] - vb.v[k]) < 0.51 / 255;
          break;
        case LI_TYPE_POINT: case LI_TYPE_VECTOR:
          for (int k = 0; k < 3; ++k) same = same && va.v[k] == vb.v[k];
          break;
        case LI_TYPE_BOUNDS:
          for (int k = 0; k < 6; ++k) same = same && va.v[k] == vb.v[k];
          break;
        // A null string and an empty one count as the same.
        case LI_TYPE_STRING: same = std::string(va.s ? va.s : "") == (vb.s ? vb.s : ""); break;
        // Returns at once, so the reason noted for the sub-shader is not overwritten by one for
        // its parent.
        case LI_TYPE_SHADER:
          if (!SameArgs(va.shader, vb.shader, skipFileNames, why)) return false;
          break;
        // A pointer's value means nothing outside the running process, so only the type is
        // compared.
        case LI_TYPE_POINTER: break;
        // Only the 16 bits these types fill are compared; equal signed values have equal bits, so
        // the unsigned member serves both.
        case LI_TYPE_INT16: case LI_TYPE_UINT16: same = va.u16 == vb.u16; break;
        default: same = va.u32 == vb.u32; break;
      }
    }
    if (!same) {
      why = std::string(pa) + "." + name + " " + std::to_string(va.v[0]) + "," + std::to_string(va.v[1]) + "," +
            std::to_string(va.v[2]) + " / " + std::to_string(vb.v[0]) + "," + std::to_string(vb.v[1]) + "," +
            std::to_string(vb.v[2]);
      return false;
    }
  }
  return true;
}

// One shader to send through a file: fill sets the arguments that must come back, and what names
// the case in failure messages.
struct ShaderCase {
  const char* what;
  int classId;
  const char* prototype;
  // Returns void because gtest's ASSERT macros can be used only in functions that return nothing.
  std::function<void(zolShaderInfo&)> fill;
};

// Non-default values of every type the files handle; a colour byte of 1
// must not come back as 255.
const ShaderCase kCases[] = {
    {"light: INT32, ENUM, BOOLEAN, SFLOAT, COLOR, POINT", kShaderClassLight, "spot",
     [](zolShaderInfo& s) {
       // The C++ type of the value picks the SetValue overload and has to fit the kit's argument
       // type, hence the braces and suffixes in these cases.
       ASSERT_TRUE(s.SetValue("shadow resolution", std::int32_t{256}));
       ASSERT_TRUE(s.SetEnum("shadow type", 1u));
       ASSERT_TRUE(s.SetBoolean("shadows", 1));
       // 42.3 has no exact binary form, so a text form with too few digits would come back as
       // another float.
       ASSERT_TRUE(s.SetValue("cone angle", 42.3f));
       ASSERT_TRUE(s.SetArg("colour", Pt3D(1 / 255.0, 0.5, 1.0)));
       ASSERT_TRUE(s.SetPoint("location", Pt3D(1.25, -2.0, 3.1)));
     }},
    {"checker: UINT32, DFLOAT, colour 1,1,1", kShaderClassColor, "checker",
     [](zolShaderInfo& s) {
       ASSERT_TRUE(s.SetValue("squares", 17u));
       // More digits than a float can hold, so a double that passes through one on the way is
       // noticed.
       ASSERT_TRUE(s.SetValue("scale", 2.1234567890123));
       ASSERT_TRUE(s.SetArg("second colour", Pt3D(1 / 255.0, 1 / 255.0, 1 / 255.0)));
     }},
    {"rough: UINT16, INT16", kShaderClassDispl, "rough",
     [](zolShaderInfo& s) {
       ASSERT_TRUE(s.SetValue("octaves", std::uint16_t{7}));
       // A negative value, so the sign has to survive the 16-bit form.
       ASSERT_TRUE(s.SetValue("sharpness", std::int16_t{-30}));
     }},
    {"spherical: VECTOR", kShaderClassTxSpace, "spherical",
     [](zolShaderInfo& s) {
       // Already of unit length, 0.36 + 0.64 = 1, so normalising it would not upset the
       // comparison.
       ASSERT_TRUE(s.SetVector("axis direction", Pt3D(0.6, 0.8, 0.0)));
       ASSERT_TRUE(s.SetPoint("centre point", Pt3D(-1, 2, 0.5)));
     }},
    {"decal: SHADER nested two deep", kShaderClassRefl, "decal",
     [](zolShaderInfo& s) {
       zolShaderInfo inner(kShaderClassRefl, "decal");
       zolShaderInfo leaf(kShaderClassRefl, "plastic");
       ASSERT_TRUE(leaf.SetValue("roughness", 0.3f));
       ASSERT_TRUE(inner.SetShaderArg("base reflectance", leaf));
       // Once the set has succeeded the parent holds the kit shader, so the local wrapper gives up
       // ownership; otherwise it would destroy the shader at the end of the scope. The order
       // matters: if the set fails, the ASSERT leaves with the wrapper still owning its shader.
       leaf.SetOwnsShader(0);
       ASSERT_TRUE(inner.SetEnum("selector", 2u));
       ASSERT_TRUE(s.SetShaderArg("decal reflectance", inner));
       inner.SetOwnsShader(0);
       zolShaderInfo space(kShaderClassTxSpace, "uv");
       ASSERT_TRUE(space.SetValue("u scale", 3.0));
       ASSERT_TRUE(s.SetShaderArg("decal texture space", space));
       space.SetOwnsShader(0);
     }},
};

class ShaderFilesTest : public RenderLibraryFixture {
 protected:
  void SetUp() override {
    RenderLibraryFixture::SetUp();
    ModelTextClose(nullptr);
    live_ = LiLiveObjectCount();
    IniFileCache::Forget(RenderFixFilePath());
    // An empty fix-up file keeps configured defaults out of the shaders, so what a test reads
    // comes from its own file or from the prototype.
    Write(RenderFixFilePath(), "");
    ini_ = Installed() + "shader.ini";
  }
  void TearDown() override {
    EXPECT_EQ(LiLiveObjectCount(), live_);
    IniFileCache::Forget(RenderFixFilePath());
    IniFileCache::Forget(ini_);
    ModelTextClose(nullptr);
    RenderLibraryFixture::TearDown();
  }
  std::string Textures() const { return Installed() + "RurarIvadev/Textures/"; }

  // The record of the shader, and the shader read back from it.
  std::int16_t RoundTrip(zolShaderInfo& out, zolShaderInfo& in, short mode, std::int16_t* written = nullptr) {
    // A temporary file serves both directions and vanishes when closed. The text reader is closed
    // after the rewind so that loading starts afresh at the top of the file. The load result is
    // returned; the save result goes to written when the caller wants it.
    std::FILE* f = std::tmpfile();
    const std::int16_t w = out.SaveShaderStream(f, mode);
    if (written) *written = w;
    std::rewind(f);
    ModelTextClose(nullptr);
    const std::int16_t r = in.LoadShaderStream(f, mode);
    std::fclose(f);
    return r;
  }
  std::string ini_;
  std::int32_t live_ = 0;
};

TEST_F(ShaderFilesTest, EveryHandledTypeComesBackFromASection) {
  for (const ShaderCase& c : kCases) {
    zolShaderInfo out(c.classId, c.prototype);
    c.fill(out);
    {
      // The writing IniFile lives in its own scope and the cached copy is forgotten after it, so
      // the second IniFile has to take its values from the file. All cases use the same section
      // name, so each must also come back right over what an earlier case left there.
      IniFile ini(ini_);
      ASSERT_EQ(out.SaveShaderArgsIni(ini, "Shader"), 1) << c.what;
    }
    IniFileCache::Forget(ini_);
    IniFile ini(ini_);
    // Reading takes two steps: the constructor makes the shader from the section's class and
    // prototype, and only then can the arguments be loaded into it.
    zolShaderInfo in(ini, "Shader");
    ASSERT_EQ(in.LoadShaderArgsIni(ini, "Shader"), 1) << c.what;
    std::string why;
    EXPECT_TRUE(SameArgs(out.GetShader(), in.GetShader(), false, why)) << c.what << ": " << why;
  }
}

TEST_F(ShaderFilesTest, EveryHandledTypeComesBackFromARecordInBothForms) {
  for (short mode : {kModelStreamText, kModelStreamBinary}) {
    for (const ShaderCase& c : kCases) {
      zolShaderInfo out(c.classId, c.prototype);
      c.fill(out);
      zolShaderInfo in;
      std::int16_t written = 0;
      ASSERT_EQ(RoundTrip(out, in, mode, &written), kShaderRecordRead) << c.what << " mode " << mode;
      EXPECT_EQ(written, kShaderRecordRead);
      std::string why;
      EXPECT_TRUE(SameArgs(out.GetShader(), in.GetShader(), false, why)) << c.what << " mode " << mode << ": " << why;
    }
    // BOUNDS exists in the record form only; an empty wrapper writes the
    // no-shader form and reads back as none.
    zolShaderInfo box(kShaderClassBackground, "environment");
    // The six numbers all differ, so swapped corners or axes are noticed.
    ASSERT_TRUE(box.SetBounds("box", Pt3D(-2, -3, -4), Pt3D(5, 6, 7)));
    zolShaderInfo in;
    ASSERT_EQ(RoundTrip(box, in, mode), kShaderRecordRead);
    std::string why;
    EXPECT_TRUE(SameArgs(box.GetShader(), in.GetShader(), false, why)) << why;
    // The second wrapper starts with a shader of its own, so the null expected below shows that
    // loading the no-shader form drops what was there.
    zolShaderInfo none, back(kShaderClassColor, "plain");
    std::int16_t written = 0;
    EXPECT_EQ(RoundTrip(none, back, mode, &written), kShaderRecordNone);
    EXPECT_EQ(written, kShaderRecordNone);
    EXPECT_EQ(back.GetShader(), nullptr);
  }
}

// The nested section's name comes from the parent's key when it is set;
// one naming its own or a parent section is not followed.
TEST_F(ShaderFilesTest, NestedSectionsAreFollowedOnlyWhileTheyDoNotRepeat) {
  // Top leads to Mid, and Mid leads both back to Top and on to Leaf. The way back is spelled
  // "top", so the check for repeats must ignore case, and refusing it must not keep Leaf from
  // being read.
  Write(ini_,
        "[Top]\nClass=Reflectance\nType=decal\ndecal reflectance=Mid\nselector=2\n"
        "[Mid]\nClass=Reflectance\nType=decal\nselector=2\ndecal reflectance=top\nbase reflectance=Leaf\n"
        "[Leaf]\nClass=Reflectance\nType=plastic\nroughness=0.25\n");
  IniFileCache::Forget(ini_);
  IniFile ini(ini_);
  zolShaderInfo top(ini, "Top");
  ASSERT_EQ(top.LoadShaderArgsIni(ini, "Top"), 1);
  zolShaderInfo mid, cycle, leaf;
  // These wrappers only look at shaders that belong to their parents. Giving up ownership before
  // GetShaderArg fills them keeps them from destroying a shader that top still uses.
  mid.SetOwnsShader(0);
  cycle.SetOwnsShader(0);
  leaf.SetOwnsShader(0);
  ASSERT_TRUE(top.GetShaderArg("decal reflectance", mid));
  ASSERT_NE(mid.GetShader(), nullptr);
  ASSERT_TRUE(mid.GetShaderArg("base reflectance", leaf));
  float roughness = 0;
  EXPECT_TRUE(leaf.GetFloat("roughness", roughness));
  EXPECT_FLOAT_EQ(roughness, 0.25f);
  // The call succeeds because the argument exists; the refused section shows only as a null shader
  // in it.
  ASSERT_TRUE(mid.GetShaderArg("decal reflectance", cycle));
  EXPECT_EQ(cycle.GetShader(), nullptr);
  // With no key in the parent section the name is built as parent, dot, argument; with a key, as
  // in Mid, its value is the name.
  EXPECT_STREQ(zolShaderInfo::ArgSectionName(ini, "base colour", "Color"), "Color.base colour");
  EXPECT_STREQ(zolShaderInfo::ArgSectionName(ini, "base reflectance", "Mid"), "Leaf");
  // Names longer than any fixed buffer come through whole.
  const std::string longParent(200, 'p');
  // 200 characters plus the 13 of ".decal colour" make a name of 213.
  EXPECT_EQ(zolShaderInfo::NestedSectionName(ini, "decal colour", longParent.c_str()), longParent + ".decal colour");
}

TEST_F(ShaderFilesTest, TextureFileNamesAreStoredBareAndFoundInTheTexturesFolder) {
  // The file only has to exist for the lookup to find it, so its content does not matter.
  Write(Textures() + "brick.tga", "x");
  // Both kinds of slash are cut down to the last part of the name. A file found in the installed
  // Textures folder gets that path; one that is not there gets the path it would have in the
  // user's library.
  const struct {
    const char* stored;
    std::string read;
  } cases[] = {
      {"C:\\Maps\\brick.tga", Textures() + "brick.tga"},
      {"/home/maps/brick.tga", Textures() + "brick.tga"},
      {"brick.tga", Textures() + "brick.tga"},
      {"absent.tga", UserLibrary("Textures") + "absent.tga"},
  };
  for (short mode : {kModelStreamText, kModelStreamBinary}) {
    for (const auto& c : cases) {
      zolShaderInfo out(kShaderClassColor, "wrapped image"), in;
      ASSERT_TRUE(out.SetString("file name", c.stored));
      ASSERT_EQ(RoundTrip(out, in, mode), kShaderRecordRead);
      char text[kShaderStringSize] = {};
      ASSERT_TRUE(in.GetString("file name", text, sizeof text));
      EXPECT_EQ(std::string(text), c.read) << c.stored << " mode " << mode;
    }
  }
  // The section keeps the bare name; a path read from a section stays a path.
  zolShaderInfo out(kShaderClassColor, "wrapped image");
  ASSERT_TRUE(out.SetString("file name", "C:\\Maps\\brick.tga"));
  {
    IniFile ini(ini_);
    ASSERT_EQ(out.SaveShaderArgsIni(ini, nullptr), 1);
    EXPECT_EQ(ini.GetString("Color", "file name"), "brick.tga");
    // Puts a full path into the saved section by hand, to show that reading a section neither
    // strips it nor looks it up, unlike reading a record.
    ini.SetString("Color", "file name", "D:\\Other\\stone.tga");
  }
  IniFile ini(ini_);
  zolShaderInfo in(ini, "Color");
  ASSERT_EQ(in.LoadShaderArgsIni(ini, nullptr), 1);
  char text[kShaderStringSize] = {};
  ASSERT_TRUE(in.GetString("file name", text, sizeof text));
  EXPECT_STREQ(text, "D:\\Other\\stone.tga");
}

// A record of a shader the kit cannot make is written back as it was read,
// noted once per load; a type code without a record form fails the shader
// instead of reading on out of step.
TEST_F(ShaderFilesTest, RecordsTheKitCannotMakeAreKeptAndUnknownTypesFail) {
  for (short mode : {kModelStreamText, kModelStreamBinary}) {
    // Writes a record piece by piece: version, class, prototype, then entries of type code, name
    // and value, closed by a type code of 0. The caller gets the file rewound and has to close it.
    auto record = [mode](std::int32_t classId, const char* prototype, std::int32_t type, bool nested) {
      std::FILE* f = std::tmpfile();
      ModelTextClose(nullptr);
      ModelWriteShort(f, mode, 1);
      ModelWriteLong(f, mode, classId);
      zolShaderInfo::WriteStreamText(prototype, f, mode);
      ModelWriteLong(f, mode, LI_TYPE_DFLOAT);
      zolShaderInfo::WriteStreamText("glow", f, mode);
      ModelWriteDouble(f, mode, 0.75);
      // A shader entry's value is a whole record with its own version, class and prototype. The 0
      // that closes it ends only the inner record, so a reader has to follow the nesting to find
      // the end of the outer one.
      if (nested) {
        ModelWriteLong(f, mode, LI_TYPE_SHADER);
        zolShaderInfo::WriteStreamText("inner", f, mode);
        ModelWriteShort(f, mode, 1);
        ModelWriteLong(f, mode, kShaderClassColor);
        zolShaderInfo::WriteStreamText("plain", f, mode);
        ModelWriteLong(f, mode, LI_TYPE_STRING);
        zolShaderInfo::WriteStreamText("label", f, mode);
        zolShaderInfo::WriteStreamText("kept text", f, mode);
        ModelWriteLong(f, mode, 0);
      }
      // A value of 0: a reader that took no value for an unknown type would
      // take it for the end of the entries.
      ModelWriteLong(f, mode, type);
      zolShaderInfo::WriteStreamText("tail", f, mode);
      ModelWriteLong(f, mode, 0);
      ModelWriteLong(f, mode, 0);
      ModelWriteLong(f, mode, 0x5EED);  // what follows the record
      std::rewind(f);
      ModelTextClose(nullptr);
      return f;
    };
    // Flushes first, because C needs that or a reposition between writing and reading one stream.
    // It leaves the file at its end, so callers rewind before loading from it.
    auto bytes = [](std::FILE* f) {
      std::fflush(f);
      std::rewind(f);
      std::string out;
      for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) out += static_cast<char>(c);
      return out;
    };

    BeginLoadNotices();
    std::FILE* in = record(kShaderClassColor, "glowing future", LI_TYPE_INT32, true);
    const std::string original = bytes(in);
    std::rewind(in);
    zolShaderInfo kept, twice;
    ASSERT_EQ(kept.LoadShaderStream(in, mode), kShaderRecordRead);
    EXPECT_EQ(ModelReadLong(in, mode), 0x5EED) << "the record was read to its end";
    // Loading the same record a second time must raise the count of the one note to 2 and not add
    // a second note.
    std::rewind(in);
    ModelTextClose(nullptr);
    ASSERT_EQ(twice.LoadShaderStream(in, mode), kShaderRecordRead);
    // The load counts as successful although no kit shader exists; the wrapper holds the record
    // instead.
    EXPECT_TRUE(kept.HasKeptRecord());
    EXPECT_EQ(kept.GetShader(), nullptr);
    const auto drops = TakeLoadDrops();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].textId, 755u);
    EXPECT_EQ(drops[0].count, 2);
    std::FILE* out = std::tmpfile();
    ModelTextClose(nullptr);
    EXPECT_EQ(kept.SaveShaderStream(out, mode), kShaderRecordRead);
    // The original bytes include the marker after the record, so it has to follow the saved record
    // too before the two can be compared.
    ModelWriteLong(out, mode, 0x5EED);
    EXPECT_EQ(bytes(out), original) << "mode " << mode;
    std::fclose(out);
    std::fclose(in);

    // Kept in place of a nested shader's value, until the argument is set.
    std::FILE* parent = std::tmpfile();
    ModelTextClose(nullptr);
    // The outer "decal" is one the kit can make, and only the shader in its "base colour" is not.
    // The outer shader must therefore load normally, with the kept record tied to that one
    // argument.
    ModelWriteShort(parent, mode, 1);
    ModelWriteLong(parent, mode, kShaderClassColor);
    zolShaderInfo::WriteStreamText("decal", parent, mode);
    ModelWriteLong(parent, mode, LI_TYPE_SHADER);
    zolShaderInfo::WriteStreamText("base colour", parent, mode);
    ModelWriteShort(parent, mode, 1);
    ModelWriteLong(parent, mode, kShaderClassColor);
    zolShaderInfo::WriteStreamText("glowing future", parent, mode);
    ModelWriteLong(parent, mode, LI_TYPE_DFLOAT);
    zolShaderInfo::WriteStreamText("glow", parent, mode);
    ModelWriteDouble(parent, mode, 0.25);
    ModelWriteLong(parent, mode, 0);
    ModelWriteLong(parent, mode, LI_TYPE_SHADER);
    // Saving writes empty shader arguments too and the bytes are compared whole, so the record has
    // to list them all in the order the writer uses. The type code for the first name is already
    // written above the loop.
    for (const char* empty : {"decal colour", "decal transparency", "decal texture space"}) {
      if (std::string(empty) != "decal colour") ModelWriteLong(parent, mode, LI_TYPE_SHADER);
      zolShaderInfo::WriteStreamText(empty, parent, mode);
      ModelWriteShort(parent, mode, 1);
      // A class of 0 right after the version is the no-shader form; neither a prototype nor
      // entries follow it.
      ModelWriteLong(parent, mode, 0);
    }
    ModelWriteLong(parent, mode, 0);
    const std::string parentBytes = bytes(parent);
    std::rewind(parent);
    ModelTextClose(nullptr);
    zolShaderInfo decal;
    ASSERT_EQ(decal.LoadShaderStream(parent, mode), kShaderRecordRead);
    ASSERT_NE(decal.GetShader(), nullptr);
    EXPECT_TRUE(decal.HasKeptArg("base colour"));
    std::FILE* again = std::tmpfile();
    ModelTextClose(nullptr);
    decal.SaveShaderStream(again, mode);
    EXPECT_EQ(bytes(again), parentBytes) << "mode " << mode;
    zolShaderInfo plainColour(kShaderClassColor, "plain");
    // Setting the argument replaces the kept record, so a later save writes the new shader.
    // Ownership then passes to decal as in the cases above.
    ASSERT_TRUE(decal.SetShaderArg("base colour", plainColour));
    plainColour.SetOwnsShader(0);
    EXPECT_FALSE(decal.HasKeptArg("base colour"));
    std::fclose(again);
    std::fclose(parent);
    // Takes away whatever loading the parent noted, which is not part of the count checked above.
    TakeLoadDrops();

    // A plain shader with an entry of a type that has no record form.
    std::FILE* bad = record(kShaderClassColor, "plain", LI_TYPE_POINTER, false);
    // Starts with a good shader, so the null expected after the failure shows that neither the old
    // shader nor a half-read one is left behind.
    zolShaderInfo failed(kShaderClassColor, "plain");
    EXPECT_EQ(failed.LoadShaderStream(bad, mode), kShaderRecordFailed);
    EXPECT_EQ(failed.GetShader(), nullptr);
    std::fclose(bad);
  }
}

TEST_F(ShaderFilesTest, RecordsNestedBeyondTheCapFail) {
  std::FILE* f = std::tmpfile();
  const short mode = kModelStreamBinary;
  ModelWriteShort(f, mode, 1);
  ModelWriteLong(f, mode, kShaderClassRefl);
  zolShaderInfo::WriteStreamText("decal", f, mode);
  // The loop runs kShaderNestingMax + 2 times, so the innermost record lies past the cap whether
  // or not the outermost counts as a level. With a cap of 8 it would write 10 nested records.
  for (int depth = 0; depth <= kShaderNestingMax + 1; ++depth) {
    ModelWriteLong(f, mode, LI_TYPE_SHADER);
    zolShaderInfo::WriteStreamText("decal reflectance", f, mode);
    ModelWriteShort(f, mode, 1);
    ModelWriteLong(f, mode, kShaderClassRefl);
    zolShaderInfo::WriteStreamText("decal", f, mode);
  }
  // One closing 0 for each nested record and one for the outermost, kShaderNestingMax + 3 in all.
  // The record is complete, so the load can fail only because of its depth.
  for (int depth = 0; depth <= kShaderNestingMax + 2; ++depth) ModelWriteLong(f, mode, 0);
  std::rewind(f);
  zolShaderInfo s;
  EXPECT_EQ(s.LoadShaderStream(f, mode), kShaderRecordFailed);
  // The levels built before the cap was reached have to be released as well; the live object count
  // in TearDown checks that.
  EXPECT_EQ(s.GetShader(), nullptr);
  std::fclose(f);
}

// Texts are cut at the destination and the stream stays in step.
TEST_F(ShaderFilesTest, StreamTextsAreCutAtTheDestination) {
  for (short mode : {kModelStreamText, kModelStreamBinary}) {
    std::FILE* f = std::tmpfile();
    ModelTextClose(nullptr);
    const std::string longText(300, 'a');
    zolShaderInfo::WriteStreamText(longText.c_str(), f, mode);
    zolShaderInfo::WriteStreamText("", f, mode);
    zolShaderInfo::WriteStreamText("next", f, mode);
    std::rewind(f);
    ModelTextClose(nullptr);
    // The second buffer starts as "x", so an empty text must really be written to it and not just
    // skipped.
    char small[8], empty[8] = "x", next[8];
    // Eight bytes hold seven characters and the terminator. The other 293 of the 300 must still be
    // consumed, or the next two reads would return the rest of the long text.
    zolShaderInfo::ReadStreamText(small, sizeof small, f, mode);
    zolShaderInfo::ReadStreamText(empty, sizeof empty, f, mode);
    zolShaderInfo::ReadStreamText(next, sizeof next, f, mode);
    EXPECT_STREQ(small, "aaaaaaa");
    EXPECT_STREQ(empty, "");
    EXPECT_STREQ(next, "next") << "mode " << mode;
    // Without a destination the reader reports 0.
    EXPECT_EQ(zolShaderInfo::ReadStreamText(nullptr, 8, f, mode), 0);
    std::fclose(f);
  }
}

}  // namespace
