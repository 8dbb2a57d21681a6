// What a render's scene build adds beside the entity hand-over: the
// entities it collects, and texts as outline curves that the world keeps
// until it is reset.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/misc/FontTable.h"
#include "drafting/TextClass.h"
#include "rurarivadev/RenderFilter.h"
#include "rurarivadev/tests/render_library_fixture.h"
#include "rurarivadev/zolRenderWorld.h"

namespace {

// A square ring as one character's two contours, the outer of four
// quadratic arcs and the inner one running the other way.
GlyphContour SceneRing(double half, bool reversed) {
  GlyphContour contour;
  const Pt3D corners[4] = {{half, -half, 0}, {half, half, 0}, {-half, half, 0}, {-half, -half, 0}};
  for (int k = 0; k < 4; ++k) {
    const int i = reversed ? 3 - k : k, j = reversed ? (6 - k) % 4 : (k + 1) % 4;
    contour.Points.push_back(0.5 * (corners[i] + corners[j]));
    contour.OnCurve.push_back(1);
    contour.Points.push_back(corners[j]);
    contour.OnCurve.push_back(0);
  }
  return contour;
}

class RenderSceneBuild : public RenderLibraryFixture {
 protected:
  void TearDown() override {
    FontTable::Clear();
    RenderLibraryFixture::TearDown();
  }
};

TEST_F(RenderSceneBuild, TextOutlinesStayWithTheWorldUntilItIsReset) {
  FontTable::Build({{"Arial", true}});
  zolRenderWorld world;
  TextClass text(Pt3D{0, 0, 0});
  text.Header.SubType = TextClass::kFixed;
  text.SetFontId(FontTable::IdOfName("Arial"));
  text.SetText("O");
  text.Glyphs.assign(1, TextGlyph{});
  text.Glyphs[0].Contours = {SceneRing(1, false), SceneRing(0.5, true)};
  text.Header.Pen.SetPattern(3);

  world.AddObject(&text, nullptr, nullptr);
  EXPECT_EQ(text.Header.Pen.GetPattern(), 3) << "the model's text keeps its pen";
  EXPECT_EQ(world.SceneMaterials.size(), 1u) << "one material in the text's colour";
  ASSERT_EQ(world.SceneEntities.size(), 3u) << "two outline curves and their group";
  for (const auto& entity : world.SceneEntities) EXPECT_EQ(entity->Links, nullptr) << entity->Header.Kind;
  world.ResetWorld();
  EXPECT_TRUE(world.SceneEntities.empty());
  EXPECT_TRUE(world.SceneMaterials.empty());

  TextClass stroke(Pt3D{0, 0, 0});
  stroke.SetFontId(TextClass::kStrokeFontId);
  stroke.SetText("E");
  EXPECT_EQ(world.AddObject(&stroke, nullptr, nullptr), 1) << "a stroke-font text counts as added";
  EXPECT_TRUE(world.SceneEntities.empty()) << "but makes nothing";
  EXPECT_TRUE(world.SceneMaterials.empty());
}

// A drawing view that renders its content gives the entities linked to
// it, link kind by link kind, after what the list held; any other walk
// starts the list afresh from the document's entities.
TEST_F(RenderSceneBuild, CollectingWalksTheDocumentOrTheRenderedViewsLinks) {
  EntListClass list;
  EntListClass* const saved = gEntList;
  gEntList = &list;
  auto make = [&list](int kind, int subType = 0) {
    auto* e = new EntData;
    e->Header.SetKind(kind);
    e->Header.SubType = static_cast<std::uint8_t>(subType);
    list.Append(e);
    return e;
  };
  EntData* mesh = make(EntKind::kMesh);
  EntData* owned = make(EntKind::kMesh);
  owned->Header.Owner = 7;
  EntData* deleted = make(EntKind::kGroup);
  deleted->Header.Deleted = 1;
  EntData* line = make(EntKind::kLine);
  EntData* view = make(EntKind::kAuxView, 6);
  EntData* a = make(EntKind::kSurface), *b = make(EntKind::kSolid), *c = make(EntKind::kGroup);
  LINK_AddLink(view, a, 97, 0, 0);
  LINK_AddLink(view, b, 91, 0, 0);
  LINK_AddLink(view, c, 93, 0, 0);
  RenderFilterOptions surfacesOnly;
  surfacesOnly.includeLines = 0;

  std::vector<EntData*> found{line};
  EXPECT_EQ(RND2_CollectRenderEntities(surfacesOnly, &found, view), 4);
  EXPECT_EQ(found, (std::vector<EntData*>{line, b, c, a}));

  view->Header.SubType = 5;
  EXPECT_EQ(RND2_CollectRenderEntities(surfacesOnly, &found, view), 4);
  EXPECT_EQ(found, (std::vector<EntData*>{mesh, a, b, c})) << "owned, deleted and line-like ones stay out";
  EXPECT_EQ(RND2_CollectRenderEntities(RenderFilterOptions{}, &found, nullptr), 6);
  EXPECT_EQ(found, (std::vector<EntData*>{mesh, line, view, a, b, c})) << "drawing views are line-like";
  gEntList = saved;
}

}  // namespace
