// The solids made of a text take its characters' closed outlines in the
// model, also for a text that the views draw in the device font.
#include <gtest/gtest.h>

#include "cad_entities/misc/FontTable.h"
#include "cad_entities/solids/SolidDerivedRebuilds.h"
#include "display/Win2D.h"
#include "drafting/TextClass.h"
#include "plat/gdi.h"
#include "plat/test.h"
#include "windows/TextHooks.h"

namespace {

TEST(TextOutlineSource, ATextGivesTheSolidsItsLettersWithTheirHolesInTheModel) {
  ASSERT_TRUE(plat::test::EnsureApplication());
  const TextClass::Hooks saved = TextClass::GetHooks();
  FontTable::Build({{"DejaVu Sans", true}});
  const plat::Bitmap bitmap = plat::CreateBitmap(8, 8);
  const plat::Dc dc = plat::CreateMemoryDc(bitmap);
  const plat::Dc previous = SetCurrentDC(dc);
  InstallTextHooks();

  TextClass text({5, 0, 0});
  text.SetFontId(FontTable::IdOfName("DejaVu Sans"));
  text.SetSize(2, true);
  text.SetText("o");
  const std::vector<GlyphContours> glyphs = TextGlyphs(&text);
  ASSERT_EQ(glyphs.size(), 1u);
  EXPECT_EQ(glyphs[0].size(), 2u) << "the ring and its hole";
  double minX = 1e9, maxY = -1e9;
  for (const std::vector<Pt3D>& contour : glyphs[0]) {
    EXPECT_GE(contour.size(), 8u);
    for (const Pt3D& p : contour) {
      minX = std::min(minX, p.x);
      maxY = std::max(maxY, p.y);
    }
  }
  EXPECT_GT(minX, 5.0) << "right of the insertion point";
  EXPECT_GT(maxY, 0.8) << "about an x-height of 2 high";
  EXPECT_LT(maxY, 1.4);
  EXPECT_FALSE(text.HasOutlineBit()) << "still drawn in the device font";

  SetTextOutlineSource(nullptr);
  TextClass::SetHooks(saved);
  SetCurrentDC(previous);
  plat::DeleteDc(dc);
  plat::DeleteBitmap(bitmap);
  FontTable::Clear();
}

}  // namespace
