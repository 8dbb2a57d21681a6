// The kit's shader, material and reference-list operations through the facade.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "renderkit/LiCatalogue.h"
#include "renderkit/LiKit.h"

namespace {

// Drives shaders, materials, reference lists, dates and skies through the kit's own functions, and
// checks the status codes, null results and values that come back for good, refused and stale
// input. Each case runs in a fixture that compares the count of live objects before and after, so
// a case has to destroy what it makes, and ownership mistakes show up as a changed count.
// Arguments travel as tagged values: small helpers pack a float or a shader handle into one, and
// another helper unpacks a shader handle. The catalogue serves as the list of prototypes when
// whole groups are checked.
LiValue Float(float f) {
  LiValue v;
  v.type = LI_TYPE_SFLOAT;
  v.f = f;
  return v;
}
LiValue Shader(LiShader s) {
  LiValue v;
  v.type = LI_TYPE_SHADER;
  v.shader = s;
  return v;
}
// Folds several outcomes into a null result: a refused call, an argument of another type, and a
// shader argument that holds nothing. Callers therefore compare with the handle they expect, or
// assert that it is not null. The status is tested first, so the type is looked at only after a
// successful read.
LiShader Arg(LiShader s, const char* name) {
  LiValue v;
  return LiShaderGetArg(s, name, &v) == LI_OK && v.type == LI_TYPE_SHADER ? v.shader : nullptr;
}

class LiKitTest : public ::testing::Test {
 protected:
  // The count is remembered rather than assumed to be zero, so objects that were alive before the
  // test do not fail it. A failed ASSERT leaves the test body before its destroy calls, and
  // TearDown then reports a changed count as well; look at the first failure.
  void SetUp() override { live_ = LiLiveObjectCount(); }
  // Everything a test makes is gone again at its end.
  void TearDown() override { EXPECT_EQ(LiLiveObjectCount(), live_); }
  std::int32_t live_ = 0;
};

TEST_F(LiKitTest, EveryNamedPrototypeIsInTheCatalogue) {
  const struct {
    std::int32_t code;
    const char* names;
  } classes[] = {
      {LI_SHADER_CLASS_COLOUR, "plain|wrapped image|decal|checker"},
      {LI_SHADER_CLASS_REFLECTANCE, "constant|mirror|decal|matte|plastic|metal|glass"},
      {LI_SHADER_CLASS_TRANSPARENCY, "none|plain|wrapped square|wrapped mask"},
      {LI_SHADER_CLASS_DISPLACEMENT, "none|rough"},
      {LI_SHADER_CLASS_TEXTURE_SPACE, "uv|x plane|y plane|z plane|auto axis|spherical|cylindrical|arbitrary plane"},
      {LI_SHADER_CLASS_FOREGROUND, "none|depth cue"},
      {LI_SHADER_CLASS_BACKGROUND, "none|plain|graduated|scaled image|environment|ray cube"},
      {LI_SHADER_CLASS_LIGHT,
       "ambient|distant|point|spot|projector|eye|goniometric|line goniometric|area|area goniometric|sun"},
  };
  for (const auto& c : classes) {
    std::string names = c.names;
    // Walks the names between the bars. For "none|rough" the first bar is at 4, so the next name
    // starts at 5; no further bar is found, min() turns npos into the length 10, and at becomes
    // 11, which ends the loop.
    for (std::size_t at = 0; at <= names.size();) {
      const std::size_t bar = std::min(names.find('|', at), names.size());
      const std::string name = names.substr(at, bar - at);
      LiShader s = LiShaderCreate(c.code, name.c_str());
      EXPECT_NE(s, nullptr) << std::hex << c.code << " " << name;
      // Destroying a null handle answers LI_ERR_HANDLE, so a name missing from the catalogue is
      // reported twice, here and by the check above.
      EXPECT_EQ(LiShaderDestroy(s), LI_OK);
      at = bar + 1;
    }
  }
}

// Every argument but a plain pointer has a range or a choice list, and its
// default is a value the kit itself accepts.
TEST_F(LiKitTest, EveryArgumentHasAConstraintAndAnAcceptableDefault) {
  // The loop follows the catalogue itself, so a newly added prototype is checked here without a
  // change to the test.
  for (const LiPrototypeDef& p : LiCatalogue()) {
    LiShader s = LiShaderCreate(p.classCode, p.name.c_str());
    ASSERT_NE(s, nullptr) << p.name;
    for (const LiArgDef& a : p.args) {
      if (a.type != LI_TYPE_POINTER) {
        EXPECT_NE(a.kind, LI_CONSTRAINT_NONE) << p.name << "." << a.name;
        EXPECT_NE(a.Values(), nullptr) << p.name << "." << a.name;
      }
      LiValue v;
      ASSERT_EQ(LiShaderGetArg(s, a.name.c_str(), &v), LI_OK);
      EXPECT_EQ(v.type, a.type);
      // Writes back exactly what was just read, so the kit's own checks in LiShaderSetArg judge
      // the default. A default outside its range or choice list fails here.
      EXPECT_EQ(LiShaderSetArg(s, a.name.c_str(), &v), LI_OK) << p.name << "." << a.name;
    }
    // A light prototype added to the catalogue needs all seven of these arguments; only "ambient"
    // is exempt.
    if (p.classCode == LI_SHADER_CLASS_LIGHT && p.name != "ambient") {
      for (const char* shadow : {"shadows", "shadow type", "shadow resolution", "shadow softness", "shadow quality",
                                 "shadow tolerance", "scattering"})
        EXPECT_NE(p.Find(shadow), nullptr) << p.name << "." << shadow;
    }
    EXPECT_EQ(LiShaderDestroy(s), LI_OK);
  }
}

TEST_F(LiKitTest, BadCreationsGiveNoShader) {
  // One character more than kLiNameMax, the shortest name that is over the limit.
  const std::string longName(kLiNameMax + 1, 'p');
  EXPECT_EQ(LiShaderCreate(LI_SHADER_CLASS_COLOUR, nullptr), nullptr);
  EXPECT_EQ(LiShaderCreate(LI_SHADER_CLASS_COLOUR, "no such prototype"), nullptr);
  EXPECT_EQ(LiShaderCreate(LI_SHADER_CLASS_COLOUR, longName.c_str()), nullptr);
  EXPECT_EQ(LiShaderCreate(0x50000 + 13, "plain"), nullptr);
  // "plain" exists as a colour, a transparency and a background, but not as a light, so the lookup
  // has to match the class as well as the name.
  EXPECT_EQ(LiShaderCreate(LI_SHADER_CLASS_LIGHT, "plain"), nullptr);
  // Prototype names are found without regard to case.
  LiShader s = LiShaderCreate(LI_SHADER_CLASS_COLOUR, "Wrapped Image");
  EXPECT_NE(s, nullptr);
  LiShaderDestroy(s);
}

TEST_F(LiKitTest, SetArgRefusesWhatTheArgumentCannotHold) {
  LiShader spot = LiShaderCreate(LI_SHADER_CLASS_LIGHT, "spot");
  LiShader rough = LiShaderCreate(LI_SHADER_CLASS_DISPLACEMENT, "rough");
  LiValue e;
  e.type = LI_TYPE_ENUM;
  LiValue i16;
  i16.type = LI_TYPE_INT16;
  LiValue colour;
  colour.type = LI_TYPE_COLOR;
  LiValue text;
  text.type = LI_TYPE_STRING;
  // The table below keeps only c_str() pointers into these two strings, so they have to stay alive
  // and unchanged until its loop has run.
  const std::string longText(kLiTextMax + 1, 't');
  const std::string longArg(kLiNameMax + 1, 'a');
  struct Case {
    const char* what;
    LiShader shader;
    const char* arg;
    LiValue value;
    LiStatus expected;
  };
  // Takes the value by copy, lets the given function edit the copy and returns it. The templates
  // e, i16, colour and text stay as they are, so one row's setting cannot leak into the next.
  auto with = [](LiValue v, auto set) {
    set(v);
    return v;
  };
  // The rows run in order against the same two shaders, so accepted values stay in force for later
  // rows and checks. The only accepted cone angle is 45, and the check after the loop relies on
  // that: another accepted row for it would change the expected result.
  const Case cases[] = {
      {"in range", spot, "cone angle", Float(45), LI_OK},
      {"above the high limit", spot, "cone angle", Float(181), LI_ERR_RANGE},
      {"below the low limit", spot, "intensity", Float(-0.5f), LI_ERR_RANGE},
      {"open high limit", spot, "intensity", Float(1e6f), LI_OK},
      {"NaN", spot, "intensity", Float(std::nanf("")), LI_ERR_RANGE},
      {"type mismatch", spot, "shadows", Float(1), LI_ERR_TYPE},
      {"unknown argument", spot, "no such argument", Float(1), LI_ERR_NAME},
      {"null argument name", spot, nullptr, Float(1), LI_ERR_NAME},
      {"overlong argument name", spot, longArg.c_str(), Float(1), LI_ERR_NAME},
      {"a listed choice", spot, "fall off", with(e, [](LiValue& v) { v.u32 = 5; }), LI_OK},
      {"a choice not listed", spot, "fall off", with(e, [](LiValue& v) { v.u32 = 6; }), LI_ERR_RANGE},
      {"16-bit in range", rough, "sharpness", with(i16, [](LiValue& v) { v.i16 = -100; }), LI_OK},
      {"16-bit out of range", rough, "sharpness", with(i16, [](LiValue& v) { v.i16 = 101; }), LI_ERR_RANGE},
      {"negative colour", spot, "colour", with(colour, [](LiValue& v) { v.v[1] = -0.1f; }), LI_ERR_RANGE},
      {"bright colour", spot, "colour", with(colour, [](LiValue& v) { v.v[0] = 4.0f; }), LI_OK},
      {"overlong text", LiShaderCreate(LI_SHADER_CLASS_COLOUR, "wrapped image"), "file name",
       with(text, [&](LiValue& v) { v.s = longText.c_str(); }), LI_ERR_RANGE},
  };
  for (const Case& c : cases) EXPECT_EQ(LiShaderSetArg(c.shader, c.arg, &c.value), c.expected) << c.what;
  // A null value is reported as a type error; LI_ERR_HANDLE is kept for the shader handle.
  EXPECT_EQ(LiShaderSetArg(spot, "cone angle", nullptr), LI_ERR_TYPE);
  LiValue back;
  ASSERT_EQ(LiShaderGetArg(spot, "cone angle", &back), LI_OK);
  EXPECT_EQ(back.f, 45.0f);  // refusals left the last good value
  LiShaderDestroy(spot);
  LiShaderDestroy(rough);
  // The "overlong text" row creates its shader inside the table, and the table holds the only
  // handle to it. It is found here as the last row, so new rows have to go before it, or this
  // destroys the wrong shader.
  LiShaderDestroy(cases[std::size(cases) - 1].shader);
}

TEST_F(LiKitTest, TextsAreTheKitsOwnCopies) {
  LiShader s = LiShaderCreate(LI_SHADER_CLASS_COLOUR, "wrapped image");
  // A writable array rather than a pointer to a literal, because it is overwritten below. Both
  // names have eight characters, so the second fits exactly. Had the kit kept the pointer, reading
  // the argument back would give "gone.bmp".
  char name[] = "wood.bmp";
  LiValue v;
  v.type = LI_TYPE_STRING;
  v.s = name;
  ASSERT_EQ(LiShaderSetArg(s, "file name", &v), LI_OK);
  std::strcpy(name, "gone.bmp");
  LiValue back;
  ASSERT_EQ(LiShaderGetArg(s, "file name", &back), LI_OK);
  EXPECT_STREQ(back.s, "wood.bmp");
  LiShaderDestroy(s);
}

TEST_F(LiKitTest, StaleAndNullHandlesAreRefused) {
  LiShader s = LiShaderCreate(LI_SHADER_CLASS_COLOUR, "plain");
  LiMaterial m = LiMaterialCreate();
  LiTimeDate d = LiTimeDateCreate();
  LiSkyType sky = LiSkyTypeCreate();
  LiShaderReference r = LiShaderReferenceCreate(s);
  ASSERT_TRUE(s && m && d && sky && r);
  ASSERT_EQ(LiShaderReferenceDestroy(r, 1), LI_OK);
  ASSERT_EQ(LiShaderDestroy(s), LI_OK);
  ASSERT_EQ(LiMaterialDestroy(m), LI_OK);
  ASSERT_EQ(LiTimeDateDestroy(d), LI_OK);
  ASSERT_EQ(LiSkyTypeDestroy(sky), LI_OK);
  // A destroyed handle and a null one have to be refused alike. Functions that return a status
  // answer LI_ERR_HANDLE, and those that return a handle answer null.
  for (LiShader stale : {s, LiShader{}}) {
    LiValue v = Float(1);
    EXPECT_EQ(LiShaderDestroy(stale), LI_ERR_HANDLE);
    EXPECT_EQ(LiShaderCopy(stale), nullptr);
    EXPECT_EQ(LiShaderSetArg(stale, "colour", &v), LI_ERR_HANDLE);
    EXPECT_EQ(LiShaderGetArg(stale, "colour", &v), LI_ERR_HANDLE);
    EXPECT_EQ(LiShaderEnquire(stale, nullptr, nullptr, nullptr, nullptr), LI_ERR_HANDLE);
    EXPECT_EQ(LiShaderParameterEnquire(stale, "colour", LI_SHADER_QUERY_TYPE, &v), LI_ERR_HANDLE);
    EXPECT_EQ(LiLightDestroyShadow(stale), LI_ERR_HANDLE);
    EXPECT_EQ(LiShaderReferenceCreate(stale), nullptr);
  }
  EXPECT_EQ(LiMaterialDestroy(m), LI_ERR_HANDLE);
  EXPECT_EQ(LiMaterialGetShader(m, LI_SHADER_CLASS_COLOUR), nullptr);
  // The date itself is valid, so only the destroyed handle can cause the refusal.
  EXPECT_EQ(LiTimeDateSetDate(d, 1, 1, 2000), LI_ERR_HANDLE);
  EXPECT_EQ(LiTimeDateDestroy(d), LI_ERR_HANDLE);
  EXPECT_EQ(LiSkyTypeDestroy(sky), LI_ERR_HANDLE);
  EXPECT_EQ(LiShaderReferenceDestroy(r, 1), LI_ERR_HANDLE);
  EXPECT_EQ(LiShaderReferenceNext(r), nullptr);
  EXPECT_EQ(LiImageDestroy(LiImage{}), LI_ERR_HANDLE);
  EXPECT_EQ(LiEnvironmentDestroy(LiEnvironment{}), LI_ERR_HANDLE);
  // A new object never takes a stale handle's number.
  LiShader again = LiShaderCreate(LI_SHADER_CLASS_COLOUR, "plain");
  EXPECT_NE(again, s);
  LiShaderDestroy(again);
}

TEST_F(LiKitTest, NetworksOwnTheirSubShadersAndRefuseCycles) {
  LiShader decal = LiShaderCreate(LI_SHADER_CLASS_REFLECTANCE, "decal");
  LiShader base = LiShaderCreate(LI_SHADER_CLASS_REFLECTANCE, "plastic");
  LiShader inner = LiShaderCreate(LI_SHADER_CLASS_REFLECTANCE, "decal");
  LiShader space = LiShaderCreate(LI_SHADER_CLASS_TEXTURE_SPACE, "uv");
  const LiValue toBase = Shader(base), toInner = Shader(inner), toDecal = Shader(decal), toSpace = Shader(space);
  ASSERT_EQ(LiShaderSetArg(decal, "base reflectance", &toBase), LI_OK);
  EXPECT_EQ(LiShaderSetArg(decal, "base reflectance", &toBase), LI_OK);  // already there
  // One place in one network only; a sub-shader is destroyed with its network.
  EXPECT_EQ(LiShaderSetArg(decal, "decal reflectance", &toBase), LI_ERR_OWNED);
  EXPECT_EQ(LiShaderDestroy(base), LI_ERR_OWNED);
  // A texture space is not a reflectance.
  EXPECT_EQ(LiShaderSetArg(decal, "decal reflectance", &toSpace), LI_ERR_TYPE);
  ASSERT_EQ(LiShaderSetArg(decal, "decal reflectance", &toInner), LI_OK);
  // Neither itself nor a shader above it can become a sub-shader.
  EXPECT_EQ(LiShaderSetArg(decal, "decal reflectance", &toDecal), LI_ERR_CYCLE);
  // inner already sits below decal, so this would close the ring decal, inner, decal. The cycle is
  // one step removed here, while the line above tries a shader directly under itself.
  EXPECT_EQ(LiShaderSetArg(inner, "base reflectance", &toDecal), LI_ERR_CYCLE);
  // An accepted replacement destroys the sub-shader that was there, so a refused one has to leave
  // it in place. The handle must still be inner after the refusals above.
  EXPECT_EQ(Arg(decal, "decal reflectance"), inner);

  // The copy is deep: its sub-shaders are its own.
  LiShader copy = LiShaderCopy(decal);
  ASSERT_NE(copy, nullptr);
  LiShader copiedBase = Arg(copy, "base reflectance");
  ASSERT_NE(copiedBase, nullptr);
  EXPECT_NE(copiedBase, base);
  // 0.7 goes into the copy's sub-shader only. The original has to keep its default of 0.1; if the
  // two networks shared the sub-shader, it would read 0.7.
  const LiValue rough = Float(0.7f);
  ASSERT_EQ(LiShaderSetArg(copiedBase, "roughness", &rough), LI_OK);
  LiValue v;
  ASSERT_EQ(LiShaderGetArg(base, "roughness", &v), LI_OK);
  EXPECT_FLOAT_EQ(v.f, 0.1f);

  // Replacing or clearing a sub-shader destroys the one it held.
  const LiValue none = Shader(nullptr);
  ASSERT_EQ(LiShaderSetArg(decal, "decal reflectance", &none), LI_OK);
  // Enquiring with null outputs serves as a test of life: LI_ERR_HANDLE means that the handle no
  // longer names a shader. The same probe is used below after each network is destroyed.
  EXPECT_EQ(LiShaderEnquire(inner, nullptr, nullptr, nullptr, nullptr), LI_ERR_HANDLE);

  EXPECT_EQ(LiShaderDestroy(copy), LI_OK);
  EXPECT_EQ(LiShaderEnquire(copiedBase, nullptr, nullptr, nullptr, nullptr), LI_ERR_HANDLE);
  EXPECT_EQ(LiShaderDestroy(decal), LI_OK);
  EXPECT_EQ(LiShaderEnquire(base, nullptr, nullptr, nullptr, nullptr), LI_ERR_HANDLE);
  // Both attempts to attach the texture space were made through one refused call, so it never
  // joined a network and still has to be destroyed on its own. base, inner and copiedBase must not
  // be, since they went with their networks or were replaced.
  EXPECT_EQ(LiShaderDestroy(space), LI_OK);
}

TEST_F(LiKitTest, EnquiriesAnswerTheCatalogue) {
  LiShader s = LiShaderCreate(LI_SHADER_CLASS_LIGHT, "point");
  std::int32_t code = 0, count = 0;
  const char* proto = nullptr;
  const char* const* names = nullptr;
  ASSERT_EQ(LiShaderEnquire(s, &code, &proto, &count, &names), LI_OK);
  EXPECT_EQ(code, LI_SHADER_CLASS_LIGHT);
  EXPECT_STREQ(proto, "point");
  // Stops the test before names[0] is read if the list is too short.
  ASSERT_GT(count, 3);
  EXPECT_STREQ(names[0], "intensity");

  LiValue a;
  ASSERT_EQ(LiShaderParameterEnquire(s, "colour", LI_SHADER_QUERY_TYPE, &a), LI_OK);
  EXPECT_EQ(a.type, LI_TYPE_ENUM);
  // A type is itself answered as an enum value, with the code in u32, hence the cast of the
  // constant.
  EXPECT_EQ(a.u32, static_cast<std::uint32_t>(LI_TYPE_COLOR));
  ASSERT_EQ(LiShaderParameterEnquire(s, "colour", LI_SHADER_QUERY_RANGE_KIND, &a), LI_OK);
  EXPECT_EQ(a.u32, static_cast<std::uint32_t>(LI_RANGE_PER_COMPONENT));
  ASSERT_EQ(LiShaderParameterEnquire(s, "colour", LI_SHADER_QUERY_COUNT, &a), LI_OK);
  EXPECT_EQ(a.u32, 3u);
  ASSERT_EQ(LiShaderParameterEnquire(s, "shadow resolution", LI_SHADER_QUERY_VALUE_TYPE, &a), LI_OK);
  EXPECT_EQ(a.u32, static_cast<std::uint32_t>(LI_TYPE_INT32));
  ASSERT_EQ(LiShaderParameterEnquire(s, "shadow resolution", LI_SHADER_QUERY_VALUES, &a), LI_OK);
  ASSERT_EQ(a.type, LI_TYPE_POINTER);
  // The values come back as an untyped pointer to an array. The cast has to agree with the element
  // type that the VALUE_TYPE query gave just before, LI_TYPE_INT32; reading it as another type
  // would give meaningless numbers.
  EXPECT_EQ(static_cast<const std::int32_t*>(a.cp)[1], 8192);
  EXPECT_EQ(LiShaderParameterEnquire(s, "colour", 0x9B0006, &a), LI_ERR_QUERY);

  // The second way to the same facts needs no shader: from class and name to the prototype, then
  // to the argument, then to its constraint, which comes back as a pointer in a.p and is queried
  // in turn.
  LiPrototype p = LiShaderPrototypeFindFromName(LI_SHADER_CLASS_LIGHT, "point");
  LiArgument arg = LiShaderArgFindFromName(p, "fall off");
  ASSERT_NE(arg, nullptr);
  EXPECT_EQ(LiShaderArgFindFromName(p, "no such"), nullptr);
  EXPECT_EQ(LiShaderArgFindFromName(LiPrototype{}, "fall off"), nullptr);
  ASSERT_EQ(LiParameterEnquire(arg, LI_PARAM_QUERY_CONSTRAINT, &a), LI_OK);
  const LiParameter param = static_cast<LiParameter>(a.p);
  ASSERT_EQ(LiParamConstraintEnquire(param, kLiConstraintQueryKind, &a), LI_OK);
  EXPECT_EQ(a.u32, static_cast<std::uint32_t>(LI_CONSTRAINT_CHOICES));
  ASSERT_EQ(LiParamConstraintEnquire(param, kLiConstraintQueryCount, &a), LI_OK);
  EXPECT_EQ(a.u32, 5u);
  EXPECT_EQ(LiParamConstraintEnquire(param, kLiConstraintQueryLimitFlags, &a), LI_ERR_QUERY);  // not a range
  EXPECT_EQ(LiParamConstraintEnquire(LiParameter{}, kLiConstraintQueryKind, &a), LI_ERR_HANDLE);

  std::int32_t n = -1;
  EXPECT_EQ(LiShaderGetPrototypes(LI_SHADER_CLASS_DISPLACEMENT, &n, &names), LI_OK);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(LiShaderGetPrototypes(LI_SHADER_CLASS_TONE, &n, &names), LI_OK);
  EXPECT_EQ(n, 3);
  // A class code may be valid and still have no prototypes: that is LI_OK with a count of 0, while
  // an unknown code such as 7 is LI_ERR_NAME. n still holds 3 from the call before, so the 0 has
  // to be written by this call.
  EXPECT_EQ(LiShaderGetPrototypes(0x50000 + 10, &n, &names), LI_OK);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(LiShaderGetPrototypes(7, &n, &names), LI_ERR_NAME);
  LiShaderDestroy(s);
}

TEST_F(LiKitTest, MaterialsHoldOneShaderPerClassByReference) {
  LiMaterial m = LiMaterialCreate();
  LiShader colour = LiShaderCreate(LI_SHADER_CLASS_COLOUR, "plain");
  LiShader other = LiShaderCreate(LI_SHADER_CLASS_COLOUR, "checker");
  LiShader refl = LiShaderCreate(LI_SHADER_CLASS_REFLECTANCE, "matte");
  LiShader space = LiShaderCreate(LI_SHADER_CLASS_TEXTURE_SPACE, "uv");
  EXPECT_EQ(LiMaterialSetShader(m, colour), LI_OK);
  EXPECT_EQ(LiMaterialSetShader(m, refl), LI_OK);
  EXPECT_EQ(LiMaterialSetShader(m, space), LI_ERR_TYPE);  // goes on the primitive
  EXPECT_EQ(LiMaterialGetShader(m, LI_SHADER_CLASS_COLOUR), colour);
  EXPECT_EQ(LiMaterialGetShader(m, LI_SHADER_CLASS_REFLECTANCE), refl);
  // Replacing a material's shader only drops the reference. colour stays alive and is destroyed
  // with LI_OK at the end, unlike a sub-shader in a network, which is destroyed when it is
  // replaced.
  EXPECT_EQ(LiMaterialSetShader(m, other), LI_OK);
  EXPECT_EQ(LiMaterialGetShader(m, LI_SHADER_CLASS_COLOUR), other);
  // A shader held by a material can be destroyed directly, whereas one held by another shader is
  // refused with LI_ERR_OWNED. The material then answers null for that class rather than a stale
  // handle.
  LiShaderDestroy(other);
  EXPECT_EQ(LiMaterialGetShader(m, LI_SHADER_CLASS_COLOUR), nullptr);
  EXPECT_EQ(LiMaterialDestroy(m), LI_OK);
  // The material did not own its shaders.
  EXPECT_EQ(LiShaderDestroy(refl), LI_OK);
  EXPECT_EQ(LiShaderDestroy(colour), LI_OK);
  EXPECT_EQ(LiShaderDestroy(space), LI_OK);
}

TEST_F(LiKitTest, ToneListOfReferences) {
  LiShader a = LiShaderCreate(LI_SHADER_CLASS_COLOUR, "plain");
  LiShader b = LiShaderCreate(LI_SHADER_CLASS_COLOUR, "checker");
  // The tone list belongs to the kit as a whole, not to this test, so a case that left one set
  // would make this fail.
  EXPECT_EQ(LiToneListGet(), nullptr);
  // The list is still null here, so appending to it starts a new list with the reference to a at
  // its head. Appending to an existing list returns that same head, as the next append checks.
  LiShaderReference list = LiShaderReferenceAppend(LiToneListGet(), LiShaderReferenceCreate(a));
  ASSERT_NE(list, nullptr);
  LiShaderReference second = LiShaderReferenceCreate(b);
  ASSERT_EQ(LiShaderReferenceAppend(list, second), list);
  EXPECT_EQ(LiShaderReferenceAppend(second, list), nullptr);  // would loop
  EXPECT_EQ(LiShaderReferenceAppend(list, list), nullptr);
  ASSERT_EQ(LiToneListSet(list), LI_OK);
  EXPECT_EQ(LiShaderReferenceShader(LiToneListGet()), a);
  EXPECT_EQ(LiShaderReferenceShader(LiShaderReferenceNext(LiToneListGet())), b);
  // Destroying the list while it is the current tone list also clears the tone list, so no
  // destroyed reference is left in use. Afterwards null is accepted as "no list", but the old
  // handle is refused.
  ASSERT_EQ(LiShaderReferenceDestroy(LiToneListGet(), 1), LI_OK);
  EXPECT_EQ(LiToneListGet(), nullptr);
  EXPECT_EQ(LiToneListSet(nullptr), LI_OK);
  EXPECT_EQ(LiToneListSet(list), LI_ERR_HANDLE);
  // References leave their shaders alone.
  EXPECT_EQ(LiShaderDestroy(a), LI_OK);
  EXPECT_EQ(LiShaderDestroy(b), LI_OK);
}

TEST_F(LiKitTest, DestroyingAReferenceFreesTheListFromItOnWithEitherSwitch) {
  LiShader a = LiShaderCreate(LI_SHADER_CLASS_LIGHT, "point");
  LiShader b = LiShaderCreate(LI_SHADER_CLASS_LIGHT, "spot");
  LiShader c = LiShaderCreate(LI_SHADER_CLASS_LIGHT, "ambient");
  const LiShader three[] = {a, b, c};
  for (std::int32_t all : {0, 1}) {
    LiShaderReference list = LiShaderListCreate(3, three);
    ASSERT_NE(list, nullptr);
    // The later references are fetched before the destroy, because asking a destroyed reference
    // for its next one gives null and the checks below need the real handles.
    LiShaderReference second = LiShaderReferenceNext(list);
    LiShaderReference third = LiShaderReferenceNext(second);
    ASSERT_EQ(LiShaderReferenceDestroy(list, all), LI_OK) << all;
    for (LiShaderReference gone : {list, second, third})
      EXPECT_EQ(LiShaderReferenceDestroy(gone, all), LI_ERR_HANDLE) << all;
  }
  // From a reference in the middle: the ones before it stay.
  LiShaderReference list = LiShaderListCreate(3, three);
  // Destroys the second and third references. The first one's link has to be cut as well, so that
  // its next is null rather than a destroyed reference.
  ASSERT_EQ(LiShaderReferenceDestroy(LiShaderReferenceNext(list), 0), LI_OK);
  EXPECT_EQ(LiShaderReferenceShader(list), a);
  EXPECT_EQ(LiShaderReferenceNext(list), nullptr);
  EXPECT_EQ(LiShaderReferenceDestroy(list, 0), LI_OK);
  for (LiShader s : three) EXPECT_EQ(LiShaderDestroy(s), LI_OK) << "references own no shader";
}

TEST_F(LiKitTest, LightShadowMarksAreForLightsOnly) {
  LiShader light = LiShaderCreate(LI_SHADER_CLASS_LIGHT, "spot");
  LiShader colour = LiShaderCreate(LI_SHADER_CLASS_COLOUR, "plain");
  EXPECT_EQ(LiLightCreateShadow(light), LI_OK);
  EXPECT_EQ(LiLightDestroyShadow(light), LI_OK);
  // The handle is live, so the answer is LI_ERR_TYPE for the wrong class; a destroyed shader gives
  // LI_ERR_HANDLE from the same call.
  EXPECT_EQ(LiLightDestroyShadow(colour), LI_ERR_TYPE);
  LiShaderDestroy(light);
  LiShaderDestroy(colour);
}

TEST_F(LiKitTest, DatesAndSkiesCheckTheirValues) {
  LiTimeDate d = LiTimeDateCreate();
  LiSkyType sky = LiSkyTypeCreate();
  // The February rows cover each branch of the leap year rule: 2024 divides by 4, 2023 does not,
  // 1900 divides by 100 but not by 400 and so has 28 days, and 2000 divides by 400 and has 29.
  const struct {
    std::int32_t day, month, year;
    LiStatus expected;
  } dates[] = {{29, 2, 2024, LI_OK}, {29, 2, 2023, LI_ERR_RANGE}, {29, 2, 1900, LI_ERR_RANGE},
               {29, 2, 2000, LI_OK}, {31, 4, 2024, LI_ERR_RANGE}, {1, 13, 2024, LI_ERR_RANGE}};
  for (const auto& c : dates)
    EXPECT_EQ(LiTimeDateSetDate(d, c.day, c.month, c.year), c.expected) << c.day << "." << c.month << "." << c.year;
  EXPECT_EQ(LiTimeDateSetTime(d, 23, 59, 59, -5), LI_OK);
  EXPECT_EQ(LiTimeDateSetTime(d, 24, 0, 0, 0), LI_ERR_RANGE);
  const LiValue turbidity = Float(3);
  EXPECT_EQ(LiSkyTypeSetArg(sky, 1, &turbidity), LI_OK);
  EXPECT_EQ(LiSkyTypeSetArg(sky, 5, &turbidity), LI_ERR_NAME);
  // Every ordered comparison with NaN is false, so a check that only asks whether a value is below
  // the low limit or above the high one would let it pass. It has to be refused all the same.
  const LiValue nan = Float(std::nanf(""));
  EXPECT_EQ(LiSkyTypeSetArg(sky, 2, &nan), LI_ERR_RANGE);
  double intensity = -1;
  EXPECT_EQ(LiSunIntensity(30, d, sky, 7, &intensity), LI_ERR_RANGE);  // no such units
  EXPECT_EQ(LiSunIntensity(NAN, d, sky, 0, &intensity), LI_ERR_RANGE);
  // Both refused calls have to leave the caller's result alone, so the starting value of -1 is
  // still there.
  EXPECT_EQ(intensity, -1);
  LiTimeDateDestroy(d);
  LiSkyTypeDestroy(sky);
}

}  // namespace
