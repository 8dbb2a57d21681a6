// Symbol instances in a real OpenGL pass: the members go through the
// instance's transform on the model-view matrix, which is put back after.
#include <GL/gl.h>

#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/draw/EntityDrawing.h"
#include "display/view/ShadedRenderOptions.h"
#include "drafting/SymbolClass.h"
#include "cad_entities/core/draw/tests_gl/entity_scene_fixture.h"
#include "testing/symbol_chain.h"

using zoltest::EntityScenePassTest;
using zoltest::kHeight;
using zoltest::kWidth;

namespace {

constexpr std::uint32_t kSymbolBackground = 0xFFFFFFu;

// One model unit per pixel: model (0, 0) is the pixel (32, 24).
class SymbolDrawGLTest : public EntityScenePassTest {
 protected:
  void SetUp() override {
    EntityScenePassTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(SymbolClass::NewDefinition(&definition_, {0, 0, 0}, "Bar"));
    definition_->Header.LayerId = kSymbolStoreLayer;
    definition_->Header.Member = 1;
    auto* member = new EntData;
    member->Header.SetKind(EntKind::kLine);
    member->Header.Pen.Color = {0, 0, 0};
    const Pt3D ends[2] = {{0, 0, 0}, {10, 0, 0}};
    member->AssignPoints(ends, 2);
    member->Header.LayerId = kSymbolStoreLayer;
    member->Header.Member = 1;
    list_.Append(member);
    LINK_AddLink(member, definition_, LINK_SYMBOL, 0, 3);
  }
  // Within a pixel of the model point: lines on pixel edges fall either side.
  bool Inked(int x, int y) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (Pixel(x + 32 + dx, 24 - y + dy) != kSymbolBackground) return true;
    return false;
  }

  SymbolClass* definition_ = nullptr;
};

TEST_F(SymbolDrawGLTest, MembersAreDrawnThroughTheInstanceAndTheMatrixComesBack) {
  const Pt3D at{-20, -15, 0};
  SymbolClass* instance = SymbolClass::NewInstance(definition_, 1, &at, 0, {1, 1, 1}, {0, 0, 90});
  list_.Append(instance);
  instance->Regenerate();
  ASSERT_EQ(GL_Control(1, &view, 1), 1);
  globals->DrawingInGL = 1;
  GLdouble before[16], after[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, before);
  instance->DrawGeometry(1);
  glGetDoublev(GL_MODELVIEW_MATRIX, after);
  globals->DrawingInGL = 0;
  GL_Control(2, &view, 1);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]) << i;
  EXPECT_TRUE(Inked(-20, -10)) << "the bar stands upright at the insertion point";
  EXPECT_FALSE(Inked(5, 0)) << "and not where the member lies itself";
  EXPECT_FALSE(Inked(-15, -15));
}

// Deeper than the matrix stack: each placement goes onto the model-view
// matrix in one piece, so that the deepest level lands where the chain puts
// it and the matrix comes back.
TEST_F(SymbolDrawGLTest, AChainDeeperThanTheMatrixStackLandsWhereItPutsItsLevels) {
  constexpr int kLevels = 60;
  const zoltest::SymbolChain chain = zoltest::MakeSymbolChain(kLevels, 10, 0.5, {-20, -15, 0});
  ASSERT_EQ(GL_Control(1, &view, 1), 1);
  globals->DrawingInGL = 1;
  GLdouble before[16], after[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, before);
  chain.top->DrawGeometry(1);
  glGetDoublev(GL_MODELVIEW_MATRIX, after);
  const GLenum error = glGetError();
  globals->DrawingInGL = 0;
  GL_Control(2, &view, 1);
  EXPECT_EQ(error, static_cast<GLenum>(GL_NO_ERROR));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]) << i;
  EXPECT_TRUE(Inked(-15, -15)) << "the first level";
  EXPECT_TRUE(Inked(-15, static_cast<int>(-15 + 0.5 * (kLevels - 1)))) << "the last level";
}

}  // namespace
