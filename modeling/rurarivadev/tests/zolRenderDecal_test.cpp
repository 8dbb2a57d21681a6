// The render decal's data: its mode tables, the sizes it refuses, the wrap
// radius it keeps in its defining points and the file names it takes.
#include <gtest/gtest.h>

#include <string>

#include "rurarivadev/zolRenderDecal.h"

namespace render_decal_test {

using Decal = zolRenderDecal;

TEST(RenderDecal, ModeNamesMapToCodesWithoutRegardToCase) {
  struct Case {
    const Decal::ModeTable& table;
    const char* name;
    bool found;
    std::int16_t code;
  };
  const Case cases[] = {
      {Decal::WrapModes(), "cylindrical", true, 3},
      {Decal::WrapModes(), "NORMAL", true, 5},
      {Decal::WrapModes(), "Shader", true, 1},
      {Decal::MaskModes(), "stencil", true, 103},
      {Decal::LogoModes(), "Color", true, 1003},
      {Decal::LogoModes(), "Colour", false, 0},
      {Decal::MaskModes(), "", false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::int16_t code = 0;
    EXPECT_EQ(Decal::FindMode(k.table, k.name, &code), k.found);
    EXPECT_EQ(code, k.code);
  }
}

TEST(RenderDecal, SettersKeepTheirRules) {
  Decal d;
  EXPECT_EQ(d.Header.Kind, EntKind::kRenderDecal);
  // A code outside the table changes nothing.
  EXPECT_FALSE(d.SetWrapMode(7));
  EXPECT_EQ(d.GetWrapMode(), Decal::kWrapPlanar);
  // A mode whose shader cannot be built yet is stored and says so.
  EXPECT_FALSE(d.SetWrapMode(Decal::kWrapSpherical));
  EXPECT_EQ(d.GetWrapMode(), Decal::kWrapSpherical);
  EXPECT_TRUE(d.SetWrapMode(Decal::kWrapShader));
  d.SetWidth(0);
  d.SetHeight(0.00005);
  EXPECT_EQ(d.GetWidth(), 1.0);
  EXPECT_EQ(d.GetHeight(), 1.0);
  // Only plain names of the decal folder are taken.
  for (const char* bad : {"../etc/passwd", "sub/pic.png", "C:\\pic.bmp", "", ".."}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(d.SetStencilFile(bad));
    EXPECT_FALSE(d.SetImageFile(bad));
  }
  EXPECT_EQ(d.GetStencilFile(), "");
  EXPECT_TRUE(d.SetStencilFile("Mask.PNG"));
  EXPECT_EQ(d.GetMaskMode(), Decal::kMaskStencil);
  EXPECT_EQ(d.GetStencilFile(), "Mask.PNG");
  d.SetOpaqueness(0.25);
  EXPECT_EQ(d.GetMaskMode(), Decal::kMaskFactor);
  EXPECT_EQ(d.GetStencilFile(), "");
  d.SetLogoColor(RGBColor{10, 20, 30});
  EXPECT_EQ(d.GetLogoMode(), Decal::kLogoColor);
}

TEST(RenderDecal, TheWrapRadiusIsTheDistanceOfTheFirstTwoPoints) {
  Decal d;
  EXPECT_EQ(d.GetWrapRadius(), 1.0);
  EXPECT_FALSE(d.SetWrapRadius(2.0));
  const Pt3D points[2] = {{1, 1, 0}, {1, 4, 0}};
  d.AssignPoints(points, 2);
  EXPECT_DOUBLE_EQ(d.GetWrapRadius(), 3.0);
  EXPECT_FALSE(d.SetWrapRadius(0.0001));
  EXPECT_TRUE(d.SetWrapRadius(2.0));
  Pt3D moved;
  d.GetPts(&moved, 1);
  EXPECT_DOUBLE_EQ(moved.x, 1.0);
  EXPECT_DOUBLE_EQ(moved.y, 3.0);
  EXPECT_DOUBLE_EQ(d.GetWrapRadius(), 2.0);
}

}  // namespace render_decal_test
