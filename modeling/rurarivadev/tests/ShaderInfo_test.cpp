// zolShaderInfo over the render kit: ownership, conversions, paths, the
// fix-up file's filters and the argument metadata.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "base/IniFile.h"
#include "base/IniFileCache.h"
#include "math/RGBColor.h"
#include "math/pt3d.h"
#include "renderkit/LiKit.h"
#include "rurarivadev/RenderFixFile.h"
#include "rurarivadev/RenderStyleShaderInfo.h"
#include "rurarivadev/tests/render_library_fixture.h"
#include "rurarivadev/zolShader.h"
#include "test_paths.h"
#include "testing/test_env.h"

namespace {

// The null test comes first, so an empty handle gives false without a call to the kit. The four
// null out-pointers ask for nothing but the status. Tests keep raw handles past the life of their
// wrappers, so the answer rests on the kit returning something other than LI_OK for a shader that
// is gone.
bool Alive(LiShader s) { return s && LiShaderEnquire(s, nullptr, nullptr, nullptr, nullptr) == LI_OK; }

// Brackets each test between an empty fix-up file and a check that the number of live kit objects
// is back where it began. Wrappers are locals of the test body and so are destroyed before
// TearDown counts; one kept as a fixture member would still be alive then and fail the check.
class ShaderInfoTest : public RenderLibraryFixture {
 protected:
  void SetUp() override {
    RenderLibraryFixture::SetUp();
    // Counted after the base class has set up, so kit objects it may have made belong to the
    // starting number and are not taken for leaks.
    live_ = LiLiveObjectCount();
    // With an empty file, the lists, name maps and sections a test sees are those it writes itself
    // through Fix.
    Fix("");
  }
  void TearDown() override {
    // Every kit shader the wrappers made is destroyed exactly once.
    EXPECT_EQ(LiLiveObjectCount(), live_);
    // Drops the cached text while the path is still this test's own, so that a later reader of the
    // same path does not get it.
    IniFileCache::Forget(RenderFixFilePath());
    RenderLibraryFixture::TearDown();
  }
  // The cached copy is forgotten before the new text is written; otherwise a lookup through the
  // cache could still answer from the sections parsed earlier in the same test.
  void Fix(const std::string& text) {
    IniFileCache::Forget(RenderFixFilePath());
    Write(RenderFixFilePath(), text);
  }
  // A count above this at the end means a wrapper lost its shader, a count below it that something
  // was destroyed which the test did not make.
  std::int32_t live_ = 0;
};

// A wrapper that does not own its shader lets go of it when it re-creates,
// is assigned or attaches another with destroy old: the owner's shader lives.
TEST_F(ShaderInfoTest, OnlyOwnedShadersAreDestroyed) {
  // The lambdas capture nothing, so they convert to plain function pointers. They share one
  // signature, which is why Create takes a source it does not use.
  const struct {
    const char* what;
    void (*act)(zolShaderInfo& borrower, const zolShaderInfo& source);
  } cases[] = {
      {"Create", [](zolShaderInfo& b, const zolShaderInfo&) { EXPECT_TRUE(b.Create(kShaderClassColor, "checker")); }},
      {"assignment", [](zolShaderInfo& b, const zolShaderInfo& s) { b = s; }},
      {"AttachShader", [](zolShaderInfo& b, const zolShaderInfo& s) { b.AttachShader(LiShaderCopy(s.GetShader()), 1); }},
  };
  // Owner and source are made anew for each case, so a shader lost in one case cannot disturb the
  // next.
  for (const auto& c : cases) {
    zolShaderInfo owner(kShaderClassColor, "plain");
    zolShaderInfo source(kShaderClassRefl, "matte");
    {
      // The inner scope ends the borrower before the last check, which therefore covers its
      // destructor as well as the action itself.
      zolShaderInfo borrower;
      borrower.AttachShader(owner.GetShader(), 0);
      // From here two wrappers hold one handle. With the flag still set, both destructors would
      // destroy the same shader.
      borrower.SetOwnsShader(0);
      // In the AttachShader case destroy old is 1, yet the owner's shader must survive: the
      // ownership flag outranks the argument.
      c.act(borrower, source);
      EXPECT_TRUE(Alive(owner.GetShader())) << c.what;
      EXPECT_NE(borrower.GetShader(), owner.GetShader()) << c.what;
      // What the borrower took in its place is its own.
      if (std::strcmp(c.what, "AttachShader") == 0) borrower.SetOwnsShader(1);
      // Create and assignment have to set the flag themselves. After AttachShader the test sets
      // it, so that the duplicate from LiShaderCopy dies with the borrower and the live count
      // comes out even.
      EXPECT_TRUE(borrower.OwnsShader()) << c.what;
    }
    EXPECT_TRUE(Alive(owner.GetShader())) << c.what;
  }
}

// Follows one plastic shader from its own wrapper into a parent, through a second wrapper that
// lets go of it, and into a deep copy. The raw handle in sub is what each step is checked against.
TEST_F(ShaderInfoTest, SubShadersLiveWithTheirParent) {
  zolShaderInfo parent(kShaderClassRefl, "decal");
  LiShader sub = nullptr;
  {
    zolShaderInfo child(kShaderClassRefl, "plastic");
    // Set before the shader is placed, so that reading the value back through the parent shows the
    // same shader in the network and not a fresh one with default arguments.
    ASSERT_TRUE(child.SetValue("roughness", 0.3));
    ASSERT_TRUE(parent.SetShaderArg("base reflectance", child));
    // The parent's network now holds this very handle. If the child kept its flag, the end of the
    // scope would destroy a shader still in use.
    child.SetOwnsShader(0);
    sub = child.GetShader();
  }
  ASSERT_TRUE(Alive(sub));
  // A wrapper read from the network does not own what it holds; what it
  // owned before is destroyed, not lost.
  zolShaderInfo view(kShaderClassColor, "plain");
  // The plain shader view was made with has no other holder, so if the getter dropped it
  // undestroyed, the live count at tear-down would be one too high.
  ASSERT_TRUE(parent.GetShaderArg("base reflectance", view));
  view.SetOwnsShader(0);
  // The getter hands out the handle in the network, not a duplicate; a value set through view
  // would change the parent.
  EXPECT_EQ(view.GetShader(), sub);
  // Re-creating gives view a matte of its own, while the parent goes on using sub, as the read by
  // path below shows.
  EXPECT_TRUE(view.Create(kShaderClassRefl, "matte"));
  EXPECT_TRUE(Alive(sub));
  double roughness = 0;
  EXPECT_TRUE(parent.GetDouble("base reflectance.roughness", roughness));
  // 0.3 has no exact binary form: a float holds about 0.300000012, which is well within 1e-6.
  EXPECT_NEAR(roughness, 0.3, 1e-6);

  // Copies are deep and own their duplicates.
  zolShaderInfo copy(parent);
  EXPECT_TRUE(copy.OwnsShader());
  zolShaderInfo copiedSub;
  ASSERT_TRUE(copy.GetShaderArg("base reflectance", copiedSub));
  // This sub-shader belongs to the network of copy, which destroys it, so the wrapper must not do
  // so too.
  copiedSub.SetOwnsShader(0);
  EXPECT_NE(copiedSub.GetShader(), sub);
  // A shader cannot be placed in its own network.
  EXPECT_FALSE(view.SetShaderArg("base reflectance", view));
}

TEST_F(ShaderInfoTest, ClassesAndCreation) {
  // A name that is not known, or no name, gives 0, while an id that is not known gives a null
  // name. Callers test for a different value in each direction.
  EXPECT_EQ(zolShaderInfo::ClassIdFromName("color"), 1);
  EXPECT_EQ(zolShaderInfo::ClassIdFromName("renderstyle"), 9175041);
  EXPECT_EQ(zolShaderInfo::ClassIdFromName("Colour"), 0);
  EXPECT_EQ(zolShaderInfo::ClassIdFromName(nullptr), 0);
  EXPECT_STREQ(zolShaderInfo::ClassName(7), "Background");
  EXPECT_EQ(zolShaderInfo::ClassName(9), nullptr);
  char buffer[8];
  // Eight bytes take seven characters and the closing zero, so the name ends after "Displac". The
  // return value is the caller's own buffer.
  EXPECT_EQ(zolShaderInfo::ClassName(4, buffer, sizeof buffer), buffer);
  EXPECT_STREQ(buffer, "Displac");  // cut to the buffer

  zolShaderInfo s(kShaderClassLight, "spot");
  // Kept to show that a refused Create leaves the wrapper with the shader it had, and so must not
  // drop the old one before the new one is certain.
  const LiShader held = s.GetShader();
  ASSERT_NE(held, nullptr);
  // 0 is also what ClassIdFromName returns for an unknown name, so a failed lookup passed straight
  // on to Create is refused here.
  for (int bad : {0, 13, -1}) EXPECT_FALSE(s.Create(bad, "plain"));
  EXPECT_FALSE(s.Create(kShaderClassColor, nullptr));
  EXPECT_EQ(s.GetShader(), held);
  char proto[32];
  // One call gives both halves of the identity: the class as the return value and the prototype
  // name in the buffer.
  EXPECT_EQ(s.GetPrototypeName(proto, sizeof proto), kShaderClassLight);
  EXPECT_STREQ(proto, "spot");
  EXPECT_STREQ(s.PrototypeName(), "spot");
  EXPECT_STREQ(s.GetClassName(), "Light");
  EXPECT_TRUE(s.IsClass(kShaderClassLight));
  // A wrapper without a shader answers with null or false; callers need not test for a shader
  // before they ask.
  zolShaderInfo empty;
  EXPECT_EQ(empty.PrototypeName(), nullptr);
  EXPECT_FALSE(empty.SetValue("intensity", 1.0));

  s.SetLabel("a label longer than thirty-one characters");
  // What is kept is 31 characters, and the copy made below carries the same shortened label.
  EXPECT_EQ(std::strlen(s.GetLabel()), 31u);
  zolShaderInfo labelled(s);
  EXPECT_STREQ(labelled.GetLabel(), s.GetLabel());
}

TEST_F(ShaderInfoTest, ConstructedFromAnIniSection) {
  // Class and Type are both needed to make a shader. "background" in lower case is accepted for
  // the class, "Backdrop" is not, and either gap leaves an empty wrapper.
  Write(User() + "shader.ini", "[Back]\nClass=background\nType=graduated\n[NoType]\nClass=Background\n"
                               "[BadClass]\nClass=Backdrop\nType=plain\n");
  IniFile file(User() + "shader.ini", false);
  // Each wrapper is a temporary that lasts to the end of its statement, so the one shader made
  // here is destroyed before the next section is tried.
  EXPECT_EQ(zolShaderInfo(file, "Back").GetPrototypeName(), kShaderClassBackground);
  EXPECT_EQ(zolShaderInfo(file, "NoType").GetShader(), nullptr);
  EXPECT_EQ(zolShaderInfo(file, "BadClass").GetShader(), nullptr);
}

// SetValue converts the caller's number to the declared type; what is read
// back, as a double.
TEST_F(ShaderInfoTest, SetValueConvertsToTheDeclaredType) {
  // Between them these five cover the declared types: rough has INT32, UINT16 and INT16 arguments,
  // checker UINT32 and COLOR, sun SFLOAT, uv DFLOAT and the image STRING.
  zolShaderInfo rough(kShaderClassDispl, "rough"), checker(kShaderClassColor, "checker"),
      sun(kShaderClassLight, "sun"), uv(kShaderClassTxSpace, "uv"), image(kShaderClassColor, "wrapped image");
  // Expected is compared just where ok is true; for refused values the table puts 0 there as a
  // filler.
  struct Case {
    const char* what;
    zolShaderInfo* shader;
    const char* arg;
    std::int16_t (*set)(zolShaderInfo&, const char*);
    bool ok;
    double expected;
  };
// Each use makes a lambda of its own, so the type of the expression picks the SetValue overload
// when the test is compiled. A column of doubles would lose the very type whose conversion is
// under test.
#define SET(expr) [](zolShaderInfo& s, const char* a) -> std::int16_t { return s.SetValue(a, expr); }
  // Some numbers worked out: -1.7 is cut towards zero to -1; 65539 is 65536 + 3, so its low 16
  // bits are 3; 0xFFFF0005 leaves 5. A value can also convert and still be refused: -1.0 becomes 0
  // for "squares", which the kit does not accept, and 17 octaves exceed the limit of 16.
  const Case cases[] = {
      {"double to INT32 truncates", &rough, "seed", SET(-1.7), true, -1},
      {"double to SFLOAT keeps the fraction", &sun, "altitude", SET(-1.7), true, -1.7f},
      {"double beyond INT32 clamps", &rough, "seed", SET(3e10), true, 2147483647.0},
      {"float below INT32 clamps", &rough, "seed", SET(-1e12f), true, -2147483648.0},
      {"NaN to INT32 is 0", &rough, "seed", SET(std::numeric_limits<double>::quiet_NaN()), true, 0},
      {"uint16 to UINT32", &checker, "squares", SET(std::uint16_t{70}), true, 70},
      {"negative double to UINT32 clamps to 0, out of range", &checker, "squares", SET(-1.0), false, 0},
      {"int32 to UINT16 keeps the low 16 bits", &rough, "octaves", SET(std::int32_t{65539}), true, 3},
      {"double to UINT16 truncates", &rough, "octaves", SET(5.9), true, 5},
      {"uint32 to INT16 keeps the low 16 bits", &rough, "sharpness", SET(std::uint32_t{0xFFFF0005u}), true, 5},
      {"int32 to INT16", &rough, "sharpness", SET(std::int32_t{-3}), true, -3},
      {"int16 to DFLOAT", &uv, "u offset", SET(std::int16_t{-1}), true, -1},
      {"uint16 to DFLOAT as unsigned", &uv, "u offset", SET(std::uint16_t{65535}), true, 65535},
      {"uint32 to DFLOAT as unsigned", &uv, "u offset", SET(std::uint32_t{4000000000u}), true, 4e9},
      {"uint32 to COLOR is a grey of value/255", &checker, "colour", SET(std::uint32_t{128}), true, 128 / 255.0},
      {"double to COLOR is the value itself", &checker, "colour", SET(0.5), true, 0.5},
      {"number to STRING fails", &image, "file name", SET(1.0), false, 0},
      {"unknown argument fails", &rough, "no such", SET(1.0), false, 0},
      {"out of the kit's range fails", &rough, "octaves", SET(std::int32_t{17}), false, 0},
  };
#undef SET
  for (const Case& c : cases) {
    EXPECT_EQ(c.set(*c.shader, c.arg) != 0, c.ok) << c.what;
    if (!c.ok) continue;
    // No case expects -12345, so a getter that reports success without writing is caught.
    double back = -12345;
    ASSERT_TRUE(c.shader->GetDouble(c.arg, back)) << c.what;
    // The allowance grows with the value, about 400 at 4e9, because an argument held as a float
    // cannot be nearer. The fixed 1e-7 keeps it above zero where 0 is expected.
    EXPECT_NEAR(back, c.expected, std::fabs(c.expected) * 1e-7 + 1e-7) << c.what;
  }
  // GetDouble gives the mean of a colour, so the table cannot tell an even grey from an uneven
  // one. Here two channels are looked at by themselves, both about 0.502.
  Pt3D grey;
  ASSERT_TRUE(checker.SetValue("colour", std::uint32_t{128}));
  ASSERT_TRUE(checker.GetColor("colour", grey));
  EXPECT_FLOAT_EQ(static_cast<float>(grey.x), 128 / 255.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(grey.z), 128 / 255.0f);
}

TEST_F(ShaderInfoTest, GettersCheckTypesAndConvert) {
  zolShaderInfo plain(kShaderClassColor, "plain"), image(kShaderClassColor, "wrapped image"),
      rough(kShaderClassDispl, "rough"), env(kShaderClassBackground, "environment");
  // Bytes are 255 x channel truncated, within 0..255.
  const struct {
    double channel;
    std::uint8_t byte;
  } bytes[] = {{0.999, 254}, {1.0, 255}, {1.5, 255}, {0.0, 0}, {0.5, 127}};
  // Worked out: 0.999 x 255 is 254.745 and gives 254, 0.5 x 255 is 127.5 and gives 127, and 1.5
  // would give 382 but is held at 255.
  for (const auto& b : bytes) {
    ASSERT_TRUE(plain.SetArg("colour", Pt3D(b.channel, 0, 0)));
    RGBColor c;
    ASSERT_TRUE(plain.GetColor("colour", c));
    EXPECT_EQ(c.r, b.byte) << b.channel;
  }
  ASSERT_TRUE(plain.SetArg("colour", Pt3D(0.2, 0.4, 0.6)));
  double mean = 0;
  EXPECT_TRUE(plain.GetDouble("colour", mean));
  // The mean of the three channels: (0.2 + 0.4 + 0.6) / 3 = 0.4.
  EXPECT_NEAR(mean, 0.4, 1e-6);
  ASSERT_TRUE(image.SetString("file name", "wood.bmp"));
  // The 7 must still be there afterwards: a number getter that fails leaves the caller's variable
  // alone.
  double untouched = 7;
  EXPECT_FALSE(image.GetDouble("file name", untouched));
  EXPECT_EQ(untouched, 7);
  float f = 7;
  // GetFloat and GetInt32 want the declared type exactly and refuse even another number type.
  // GetDouble is the one that converts, as its reading of "seed" and "octaves" in the conversion
  // test shows.
  EXPECT_FALSE(rough.GetFloat("seed", f));
  std::int32_t wrongType = 7;
  EXPECT_FALSE(rough.GetInt32("octaves", wrongType));
  EXPECT_EQ(wrongType, 7);
  // Room for "wood" and the closing zero. Cutting the text still counts as success, so the return
  // value does not tell a caller that the name was shortened.
  char small[5];
  EXPECT_TRUE(image.GetString("file name", small, sizeof small));
  EXPECT_STREQ(small, "wood");
  EXPECT_FALSE(image.GetString("file name", nullptr, 10));
  // Starts out pointing at something, so that the null afterwards proves that a failed GetPointer
  // clears its result, unlike the number getters.
  void* p = &f;
  EXPECT_FALSE(plain.GetPointer("colour", p));
  EXPECT_EQ(p, nullptr);

  // The corners are mixed on purpose: x is in order, y is reversed (5, then 0) and z is equal. Low
  // and high are sorted for each axis by itself.
  ASSERT_TRUE(env.SetBounds("box", Pt3D(1, 5, 2), Pt3D(3, 0, 2)));
  Pt3D low, high;
  ASSERT_TRUE(env.GetBounds("box", low, high));
  EXPECT_EQ(low.x, 1);
  EXPECT_EQ(high.x, 3);
  EXPECT_EQ(low.y, 0);
  EXPECT_EQ(high.y, 5);
  EXPECT_EQ(low.z, 2);
  EXPECT_EQ(high.z, 2);
}

TEST_F(ShaderInfoTest, DottedPathsThroughSubShaders) {
  // The keys name the class and prototype of the sub-shader, here plastic, and not those of the
  // decal where the path starts.
  Fix("[AttributeMap]\nReflectance.plastic.rough=roughness\nReflectance.plastic.gone=no such argument\n");
  zolShaderInfo decal(kShaderClassRefl, "decal");
  zolShaderInfo plastic(kShaderClassRefl, "plastic");
  ASSERT_TRUE(decal.SetShaderArg("base reflectance", plastic));
  plastic.SetOwnsShader(0);
  // A leaf this long leaves no room for a closing zero in kShaderLeafSize characters; it has to
  // fail, not be cut to some other name. The string is a variable of its own because the table
  // keeps a pointer into it.
  const std::string longLeaf = "base reflectance." + std::string(kShaderLeafSize, 'r');
  const struct {
    const char* path;
    bool ok;
  } cases[] = {
      {"base reflectance.roughness", true},      // SHADER argument followed
      {"base reflectance.rough", true},          // leaf renamed by the map
      {"base reflectance.gone", false},          // mapped to nothing the kit knows
      {"base reflectance.missing", false},       // neither known nor mapped
      {"selector.roughness", false},             // not a shader-valued argument
      {"decal reflectance.roughness", false},    // no sub-shader there
      {"no such.roughness", false},
      {longLeaf.c_str(), false},
      {"roughness", false},                      // the decal itself has none
  };
  // Each path is tried for writing and for reading, since both must accept the same ones. 0.25 is
  // exact even as a float.
  for (const auto& c : cases) {
    EXPECT_EQ(decal.SetValue(c.path, 0.25) != 0, c.ok) << c.path;
    double back = 0;
    EXPECT_EQ(decal.GetDouble(c.path, back) != 0, c.ok) << c.path;
    if (c.ok) {
      EXPECT_NEAR(back, 0.25, 1e-7) << c.path;
    }
  }
  // A POINTER argument without "shader" in its name is not followed.
  zolShaderInfo image(kShaderClassColor, "wrapped image");
  EXPECT_FALSE(image.SetValue("image.colour", 0.5));
  zolShaderInfo none;
  EXPECT_FALSE(image.GetShaderArg("image", none));
  // SetShaderArg takes the name as it stands.
  EXPECT_FALSE(decal.SetShaderArg("base reflectance.roughness", plastic));
}

TEST_F(ShaderInfoTest, EnumerationFollowsTheFixUpFile) {
  char name[64];
  // An arbitrary start, so that -1 afterwards shows the cursor was reset by the call and had not
  // been there all along.
  int cursor = 5;
  // Without lists nothing is offered.
  EXPECT_FALSE(zolShaderInfo::FirstType(kShaderClassDispl, name, sizeof name, &cursor));
  EXPECT_EQ(cursor, -1);
  // A prototype is offered when the included list has it as TRUE and the excluded list does not.
  // Displacement.none is in both and drops out; the FALSE for Color.checker leaves it in; Light
  // has no entry and offers nothing.
  Fix("[Included Shaders]\nDisplacement.none=TRUE\nDisplacement.rough=TRUE\nColor.plain=TRUE\nColor.checker=TRUE\n"
      "[Excluded Shaders]\nDisplacement.none=TRUE\nColor.checker=FALSE\n"
      "[Excluded Attributes]\nDisplacement.rough.seed=FALSE\n*.*.seed=TRUE\n*.*.octaves=TRUE\n"
      "Displacement.*.amplitude=TRUE\nDisplacement.rough.sharpness=maybe\n*.*.sharpness=TRUE\n");
  const struct {
    int classId;
    const char* expected;
  } types[] = {{kShaderClassDispl, "rough|"}, {kShaderClassColor, "plain|checker|"}, {kShaderClassLight, ""}};
  for (const auto& t : types) {
    std::string got;
    // The one cursor serves all three classes, which works because FirstType starts it afresh.
    for (bool more = zolShaderInfo::FirstType(t.classId, name, sizeof name, &cursor); more;
         more = zolShaderInfo::NextType(t.classId, name, sizeof name, &cursor))
      got += std::string(name) + "|";
    EXPECT_EQ(got, t.expected) << t.classId;
  }
  // Of the arguments, "octaves" is hidden for every shader and "amplitude" for every displacement.
  // "seed" stays, because the FALSE for Displacement.rough.seed outranks the general TRUE.
  zolShaderInfo rough(kShaderClassDispl, "rough");
  std::string args;
  for (bool more = rough.FirstArg(name, sizeof name); more; more = rough.NextArg(name, sizeof name))
    args += std::string(name) + "|";
  // seed: the most particular key decides; sharpness: a key that is not a
  // switch does not decide.
  EXPECT_EQ(args, "scale|seed|");
  // The loop ended past the last one: the cursor starts again.
  EXPECT_TRUE(rough.NextArg(name, sizeof name));
  EXPECT_STREQ(name, "scale");
  // A cursor of the caller's own keeps this walk apart from the one the wrapper remembers. It
  // starts before the first argument at -1 and returns there when the walk runs out after "scale"
  // and "seed", ready for another.
  int cursor2 = -1;
  EXPECT_TRUE(rough.NextArg(name, sizeof name, &cursor2));
  EXPECT_TRUE(rough.NextArg(name, sizeof name, &cursor2));
  EXPECT_FALSE(rough.NextArg(name, sizeof name, &cursor2));
  EXPECT_EQ(cursor2, -1);
}

TEST_F(ShaderInfoTest, ArgumentTypesAndSections) {
  EXPECT_STREQ(zolShaderInfo::TypeName(8), "VECTOR");
  EXPECT_STREQ(zolShaderInfo::TypeName(9), "POINT");
  EXPECT_STREQ(zolShaderInfo::TypeName(52), "SHADER");
  // 0 and 53, the id after SHADER, have no name and give null, not an empty text.
  EXPECT_EQ(zolShaderInfo::TypeName(0), nullptr);
  EXPECT_EQ(zolShaderInfo::TypeName(53), nullptr);
  zolShaderInfo spot(kShaderClassLight, "spot");
  std::int32_t type = 0;
  char typeName[16];
  ASSERT_TRUE(spot.GetArgType("location", type, typeName, sizeof typeName));
  EXPECT_EQ(type, LI_TYPE_POINT);
  EXPECT_STREQ(typeName, "POINT");
  EXPECT_TRUE(spot.IsArgOfType("shadows", LI_TYPE_BOOLEAN));
  // An unknown argument gets the same false as a known one of another type, so this call cannot be
  // used to find out whether an argument exists.
  EXPECT_FALSE(spot.IsArgOfType("no such", LI_TYPE_BOOLEAN));

  // Sections are named class.prototype.argument, with * standing for any. MapToSection sends the
  // reader on to another section, and sub type names are matched without regard to case.
  Fix("[Light.spot.cone angle]\nArgSubType=floatlength\n[*.*.cone angle]\nArgSubType=FloatArea\n"
      "[*.*.intensity]\nArgSubType=FloatVolume\n[Light.*.fall off]\nMapToSection=Fall off texts\n"
      "[Fall off texts]\n1=None\n2=Inverse\n[*.*.colour]\nArgSubType=NoSuchSubType\n");
  int sub = -1;
  char subName[32] = {};
  // The 4 expected twice is the default the call passes in: "colour" names a sub type that is not
  // known and "location" has no section. Both still succeed, but no name is written.
  const struct {
    const char* arg;
    int expected;
    const char* name;
  } subs[] = {{"cone angle", 13, "FloatLength"}, {"intensity", 15, "FloatVolume"}, {"colour", 4, ""},
              {"location", 4, ""}};
  for (const auto& s : subs) {
    // Cleared each time, so that an empty name means nothing was written and not that the last one
    // was left over.
    subName[0] = '\0';
    EXPECT_TRUE(spot.GetArgSubType(s.arg, sub, 4, subName, sizeof subName)) << s.arg;
    EXPECT_EQ(sub, s.expected) << s.arg;
    EXPECT_STREQ(subName, s.name) << s.arg;
  }
  // With 0 as the default, a missing sub type is a failure, whereas the default of 4 above was
  // taken as an answer.
  EXPECT_FALSE(spot.GetArgSubType("location", sub, 0));

  IniFile fix(RenderFixFilePath(), false);
  char section[64];
  // The section found is Light.*.fall off, but its MapToSection is followed and the name given is
  // that of the target.
  EXPECT_STREQ(zolShaderInfo::FindArgSection(fix, section, sizeof section, "Light", "spot", "fall off", false),
               "Fall off texts");
  // The lookup works on names, so a point light can be asked about without making one. The section
  // for spot does not apply to it and the general one is found.
  EXPECT_STREQ(zolShaderInfo::FindArgSection(fix, section, sizeof section, "Light", "point", "cone angle", false),
               "*.*.cone angle");
  // Nothing matches "to", so the most general name is returned although the file has no such
  // section. With the last argument true the answer is null instead.
  EXPECT_STREQ(zolShaderInfo::FindArgSection(fix, section, sizeof section, "Light", "spot", "to", false), "*.*.*");
  EXPECT_EQ(zolShaderInfo::FindArgSection(fix, section, sizeof section, "Light", "spot", "to", true), nullptr);

  // The argument's value is the key in the mapped section: 2 finds "Inverse" and 3 finds nothing.
  EXPECT_STREQ(spot.GetArgDisplayName("fall off", 2, false), "Inverse");
  EXPECT_EQ(spot.GetArgDisplayName("fall off", 3, false), nullptr);
  // With the last argument true a missing text is replaced by one made from the section name and
  // the value in three digits.
  EXPECT_STREQ(spot.GetArgDisplayName("shadow type", 7, true), "*.*.*(007)");
}

TEST_F(ShaderInfoTest, RangesAndChoices) {
  zolShaderInfo spot(kShaderClassLight, "spot"), rough(kShaderClassDispl, "rough"),
      sphere(kShaderClassTxSpace, "spherical");
  // Every starting value is the opposite of what the first range should give, so a result that is
  // not written shows up.
  double low = -1, high = -1;
  bool lowOpen = true, highOpen = true;
  ASSERT_TRUE(spot.GetArgRange("cone angle", low, lowOpen, high, highOpen));
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 180);
  EXPECT_FALSE(lowOpen);
  EXPECT_FALSE(highOpen);
  ASSERT_TRUE(spot.GetArgRange("intensity", low, lowOpen, high, highOpen));
  EXPECT_FALSE(lowOpen);
  EXPECT_TRUE(highOpen);
  EXPECT_FALSE(spot.GetArgRange("colour", low, lowOpen, high, highOpen));  // three components

  const struct {
    const char* arg;
    std::int64_t low, high;
    bool lowOpen, highOpen;
  } ints[] = {{"octaves", 1, 16, false, false}, {"sharpness", -100, 100, false, false}, {"seed", 0, 0, true, true}};
  for (const auto& c : ints) {
    std::int64_t l = 99, h = 99;
    ASSERT_TRUE(rough.GetIntRange(c.arg, l, lowOpen, h, highOpen)) << c.arg;
    EXPECT_EQ(l, c.low) << c.arg;
    // An open upper end has no limit to compare. The lower end is compared even when open, where
    // "seed" gives 0.
    if (!c.highOpen) {
      EXPECT_EQ(h, c.high) << c.arg;
    }
    EXPECT_EQ(lowOpen, c.lowOpen) << c.arg;
    EXPECT_EQ(highOpen, c.highOpen) << c.arg;
  }
  // The type of the variables picks the overload; the range of "sharpness", -100 to 100, fits in
  // 16 bits.
  std::int16_t l16 = 0, h16 = 0;
  ASSERT_TRUE(rough.GetArgRange("sharpness", l16, lowOpen, h16, highOpen));
  EXPECT_EQ(l16, -100);
  std::int64_t i64 = 0;
  EXPECT_FALSE(rough.GetIntRange("amplitude", i64, lowOpen, i64, highOpen));  // not an integer

  RGBColor cl, ch;
  bool lo[3], ho[3];
  // The flags are kept per channel. The upper end is open, yet it comes back as 255, the most a
  // byte can hold.
  ASSERT_TRUE(spot.GetColorRange("colour", cl, lo, ch, ho));
  EXPECT_EQ(cl, (RGBColor{0, 0, 0}));
  EXPECT_EQ(ch, (RGBColor{255, 255, 255}));
  EXPECT_FALSE(lo[0]);
  EXPECT_TRUE(ho[2]);
  // Not a colour range: the full range, with a warning.
  ASSERT_TRUE(spot.GetColorRange("cone angle", cl, lo, ch, ho));
  EXPECT_EQ(ch, (RGBColor{255, 255, 255}));

  Pt3D pl, ph;
  ASSERT_TRUE(sphere.GetPointRange("axis direction", pl, lo, ph, ho));
  EXPECT_EQ(pl.x, -1);
  EXPECT_EQ(ph.z, 1);
  EXPECT_FALSE(ho[1]);
  // "origin" is open at both ends, while "axis direction" above is closed at -1 and 1.
  ASSERT_TRUE(sphere.GetPointRange("origin", pl, lo, ph, ho));
  EXPECT_TRUE(lo[0]);
  EXPECT_TRUE(ho[0]);

  // Without a buffer the call gives the number of choices, with one the number written, at most
  // its size. A caller asks twice to get the whole list.
  EXPECT_EQ(spot.GetEnumChoiceList("fall off", false, nullptr, 0), 5);
  std::uint32_t two[2] = {0, 0};
  EXPECT_EQ(spot.GetEnumChoiceList("fall off", false, two, 2), 2);
  EXPECT_EQ(two[1], 2u);
  // An argument that is not an enumeration has no choices; that is 0, not an error code.
  EXPECT_EQ(spot.GetEnumChoiceList("intensity", false, two, 2), 0);
  EXPECT_TRUE(spot.FindArgDefinition("fall off", true));
  EXPECT_FALSE(spot.FindArgDefinition("no such", true));
  spot.Dump("spot");  // goes to the trace, which keeps nothing
}

// The shipped fix-up file offers every prototype of the kit, hides the
// arguments no editor can fill, and names the choices the editors show.
TEST_F(ShaderInfoTest, TheShippedFixUpFileOffersTheWholeCatalogue) {
  const std::string shipped = zoltest::ReadFile(std::string(ZOL_STAGE_DIR) + "/Environ/RenderFix.ini");
  // Stops here if the file cannot be read: an empty text would offer nothing, and each class would
  // fail for the wrong reason.
  ASSERT_FALSE(shipped.empty());
  Fix(shipped);
  char name[64];
  // Counts through the ids, so it relies on the class constants following one another from Color
  // to Light.
  for (int classId = kShaderClassColor; classId <= kShaderClassLight; ++classId) {
    std::int32_t count = 0;
    const char* const* names = nullptr;
    // The kit's class number is the wrapper's small id with the base bits added.
    ASSERT_EQ(LiShaderGetPrototypes(classId | LI_SHADER_CLASS_BASE, &count, &names), LI_OK);
    int cursor = -1, offered = 0;
    for (bool more = zolShaderInfo::FirstType(classId, name, sizeof name, &cursor); more;
         more = zolShaderInfo::NextType(classId, name, sizeof name, &cursor)) {
      // Comparing by position checks the order as well as the names. Together with the equal
      // counts at the end, nothing may be missing, added or moved.
      EXPECT_STREQ(name, names[offered]) << classId;
      ++offered;
      zolShaderInfo shader(classId, name);
      // A buffer of its own, since name is still needed for the message.
      char arg[64];
      for (bool a = shader.FirstArg(arg, sizeof arg); a; a = shader.NextArg(arg, sizeof arg))
        EXPECT_FALSE(shader.IsArgOfType(arg, LI_TYPE_POINTER)) << name << "." << arg;
    }
    EXPECT_EQ(offered, count) << classId;
  }
  zolShaderInfo spot(kShaderClassLight, "spot"), image(kShaderClassColor, "wrapped image");
  EXPECT_STREQ(spot.GetArgDisplayName("fall off", 3, false), "Clamped Quadratic");
  int sub = 0;
  // The default of 0 would make the call fail if the entry were absent, so success means that the
  // 9 was read from the shipped file.
  EXPECT_TRUE(image.GetArgSubType("file name", sub, 0));
  EXPECT_EQ(sub, 9);
}

}  // namespace

namespace render_style_test {

// Render style presets: the switch read from the section asked for (the
// program's when missing), saved into that section only, and the preset
// file remembered from the file it was made from.
TEST(RenderStylePreset, SectionsAndSwitch) {
  const std::string folder = zoltest::MakeTempFolder("render-style");
  // The second and third cases have the same text and differ in the section asked for, so the
  // answers 0 and 1 show which one was read. The first has no switch at all and falls back to 1.
  struct Case {
    const char* text;
    bool settings;
    std::int16_t sysDefined;
  } const cases[] = {
      {"[Settings]\nClass=RenderStyle\nType=none\n", true, 1},
      {"[Settings]\nSysDefined=FALSE\n[Default]\nSysDefined=TRUE\n", true, 0},
      {"[Settings]\nSysDefined=FALSE\n[Default]\nSysDefined=TRUE\n", false, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new name for each case, so that no cached text of the case before can answer.
    const std::string path = folder + "preset" + std::to_string(n++) + ".ini";
    ASSERT_TRUE(zoltest::WriteFile(path, c.text));
    IniFile file(path, false);
    RenderStyleShaderInfo preset(file);
    EXPECT_EQ(preset.GetPresetFile(), file.GetFileName());
    const std::int16_t read = preset.Load(file, c.settings);
    // The shader may be absent, and then Load returns 0. The switch is checked either way, so it
    // has to be read even when the arguments are not.
    if (!preset.GetShader()) {
      EXPECT_EQ(read, 0) << "no kit shader: the arguments are not read";
    }
    EXPECT_EQ(preset.IsSysDefined(), c.sysDefined);
  }
  RenderStyleShaderInfo made("none");
  EXPECT_TRUE(made.GetPresetFile().empty());
  const std::string path = folder + "saved.ini";
  ASSERT_TRUE(zoltest::WriteFile(path, "[Settings]\nSysDefined=TRUE\n"));
  {
    // The writing IniFile is gone before the file is opened again, so what is checked is the text
    // on disk.
    IniFile file(path);
    made.SetSysDefined(0);
    made.Save(file, false);
  }
  const IniFile back(path, false);
  // The fallbacks are the opposite of the expected values, so a missing key fails the check and
  // cannot pass for a correct one.
  EXPECT_FALSE(back.GetBool("Default", "SysDefined", true));
  EXPECT_TRUE(back.GetBool("Settings", "SysDefined", false)) << "left as it was";
}

}  // namespace render_style_test
