// Copy links: when a linked copy is needed, how further transforms compose
// into the stored one, and that a damaged stored transform is never applied.
#include "misc/transform/LinkedCopies.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "base/LanguageText.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "math/XformBuilders.h"
#include "misc/transform/tests/transform_fixture.h"

namespace {

using zoltest::BodyBox;
using zoltest::Move;
using zoltest::ScaleBy;

// The tests work on the copy link itself: UpdateCopyLinkXform changes the transform stored in it,
// and ApplyCopyLinkXform rebuilds the copy's body from the source by that transform.
class LinkedCopiesTest : public zoltest::TransformTest {
 protected:
  // A linked copy of a body solid, made in place.
  EntData* LinkedCopyOf(SolidClass* source) {
    EntData* copy = nullptr;
    EXPECT_EQ(NewCopyLinked(source, &copy, Xform3D().SetIdentity(), 1, true), 1);
    return copy;
  }
  // Finds the record on the copy's side that points to its source. Its data holds the stored
  // transform, which a test can then damage directly.
  static LinkRecord* CopyRecord(EntData* copy) {
    for (LinkRecord* r = copy->Links; r; r = r->next)
      if (r->kind == LINK_COPY && r->direction == LinkDirection::kToParent) return r;
    return nullptr;
  }
};

TEST_F(LinkedCopiesTest, WhichEntitiesNeedALinkedCopy) {
  Xform3D quarter;
  Xform3DRotation({0, 0, 0}, {0, 0, 1}, 90, &quarter);
  SolidClass* body = BlockSolid({0, 0, 0}, {1, 1, 1}, 16);
  SolidClass* history = BlockSolid({0, 0, 0}, {1, 1, 1}, 230);
  EntData* copy = LinkedCopyOf(history);
  // The copy already stores a translation. Another translation can be added to it, so no new copy
  // is needed, while a turn of the same copy asks for one.
  ASSERT_EQ(UpdateCopyLinkXform(copy, Move(1, 0, 0)), 1);
  LineClass* line = Line({0, 0, 0}, {1, 0, 0});
  const struct {
    const char* what;
    EntData* entity;
    Xform3D xform;
    std::int16_t needs;
  } cases[] = {
      {"a body solid", body, Move(1, 0, 0), 0},
      {"a solid with history", history, Move(1, 0, 0), 1},
      {"a linked copy moved again", copy, Move(0, 1, 0), 0},
      {"a linked copy turned", copy, quarter, 1},
      {"a line", line, quarter, 0},
      {"nothing", nullptr, quarter, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(NeedsLinkedCopy(c.entity, c.xform), c.needs) << c.what;
}

TEST_F(LinkedCopiesTest, FurtherTransformsComposeIntoTheStoredOne) {
  SolidClass* source = BlockSolid({0, 0, 0}, {1, 1, 1}, 230);
  EntData* copy = LinkedCopyOf(source);
  // Two updates without an apply between them: (2, 0, 0) and (0, 0, 3) add up to (2, 0, 3), and
  // the stored transform stays a plain translation.
  ASSERT_EQ(UpdateCopyLinkXform(copy, Move(2, 0, 0)), 1);
  ASSERT_EQ(UpdateCopyLinkXform(copy, Move(0, 0, 3)), 1);
  Xform3D stored;
  EntData* from = nullptr;
  EXPECT_EQ(GetCopyLinkXform(copy, &stored, &from), XformType::kTranslation);
  EXPECT_EQ(from, source);
  ExpectNear(stored.GetOrigin(), {2, 0, 3}, "summed offsets");
  // The body follows the stored transform only through this call.
  ASSERT_EQ(ApplyCopyLinkXform(copy), 1);
  ExpectNear(BodyBox(copy).first, {2, 0, 3}, "rebuilt body");
  ExpectNear(BodyBox(source).first, {0, 0, 0}, "source body");

  Xform3D quarter;
  Xform3DRotation({0, 0, 0}, {0, 0, 1}, 90, &quarter);
  ASSERT_EQ(UpdateCopyLinkXform(copy, quarter), 1);
  // A translation followed by a turn is no longer either of the two, so the stored type becomes a
  // composition.
  EXPECT_EQ(GetCopyLinkXform(copy, nullptr, nullptr), XformType::kComposition);
  ASSERT_EQ(ApplyCopyLinkXform(copy), 1);
  // (2, 0, 3)-(3, 1, 4) turned a quarter about z.
  ExpectNear(BodyBox(copy).first, {-1, 2, 3}, "turned body");

  EXPECT_EQ(GetCopyXformText(copy), LanguageText(3974));
  LineClass* plain = Line({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(GetCopyXformText(plain), LanguageText(3975)) << "no copy link";
  EXPECT_FALSE(GetCopyXformText(plain).empty());
  EXPECT_EQ(GetCopyXformText(nullptr), "");
  // The link is read from the copy's side only. The source carries the other end of it and is
  // answered like an entity without a link.
  EXPECT_EQ(GetCopyLinkXform(source, nullptr, nullptr), -1) << "the source is no copy";
  EXPECT_EQ(UpdateCopyLinkXform(source, quarter), 0);
}

TEST_F(LinkedCopiesTest, ALinkedCopyRegeneratesFromItsSource) {
  // Installed twice on purpose: a second call must leave the rebuild of copies and of plain solids
  // working as after one.
  InstallLinkedCopyRebuild();
  InstallLinkedCopyRebuild();
  SolidClass* source = BlockSolid({0, 0, 0}, {1, 1, 1}, 16);
  EntData* copy = LinkedCopyOf(source);
  ASSERT_EQ(UpdateCopyLinkXform(copy, Move(5, 0, 0)), 1);
  // The source itself moves, and the copy then adds its stored (5, 0, 0) to the new position (0,
  // 2, 0).
  source->Transform(XformRequest{kXformAllPoints, Move(0, 2, 0)});
  ASSERT_TRUE(copy->Regenerate());
  ExpectNear(BodyBox(copy).first, {5, 2, 0}, "follows the source");
  SolidClass* plain = BlockSolid({0, 0, 0}, {1, 1, 1}, 16);
  EXPECT_TRUE(plain->Regenerate()) << "other solids rebuild as before";
}

// Each case spoils the bytes of the link after one good apply, so the body stands at (4, 0, 0) and
// any later change to it would show. A transform takes 16 doubles, 128 bytes, so a length of 100
// cannot hold one.
TEST_F(LinkedCopiesTest, ADamagedStoredTransformIsNeverApplied) {
  SolidClass* source = BlockSolid({0, 0, 0}, {1, 1, 1}, 230);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    std::function<void(LinkRecord*)> damage;
  } cases[] = {
      {"wrong length", [](LinkRecord* r) { r->dataLength = 100; }},
      {"not finite", [&](LinkRecord* r) { std::memcpy(r->data + 3 * sizeof(double), &nan, sizeof nan); }},
      {"singular", [](LinkRecord* r) { std::memset(r->data, 0, 16 * sizeof(double)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EntData* copy = LinkedCopyOf(source);
    ASSERT_EQ(UpdateCopyLinkXform(copy, Move(4, 0, 0)), 1);
    ASSERT_EQ(ApplyCopyLinkXform(copy), 1);
    c.damage(CopyRecord(copy));
    EXPECT_EQ(GetCopyLinkXform(copy, nullptr, nullptr), -1);
    // Composing onto damaged data has to fail as well, since the result would be just as unusable
    // but could look valid.
    EXPECT_EQ(UpdateCopyLinkXform(copy, Move(1, 0, 0)), 0);
    EXPECT_EQ(ApplyCopyLinkXform(copy), 0);
    ExpectNear(BodyBox(copy).first, {4, 0, 0}, "body left as it was");
    // This reader has no failure code, so it answers identity where GetCopyLinkXform answers -1.
    EXPECT_EQ(GetCopyLinkXformValue(copy).GetType(), XformType::kIdentity);
  }
}

TEST_F(LinkedCopiesTest, ForceReplacesASolidThatNeedsNoLinkedCopy) {
  SolidClass* body = BlockSolid({0, 0, 0}, {1, 1, 1}, 16);
  select_.Select(body, 0, 1, 0);
  EntData* result = nullptr;
  // Without force, a solid that can be transformed in place is handed back as its own result, and
  // the 0 tells the caller that no copy was made.
  EXPECT_EQ(MakeLinkedCopy(body, &result, Xform3D().SetIdentity(), true, true, 0), 0);
  EXPECT_EQ(result, body);
  // With force the copy takes over the selection and the source is hidden, not deleted, because
  // the copy link still needs it for rebuilding.
  EXPECT_EQ(MakeLinkedCopy(body, &result, Xform3D().SetIdentity(), true, true, 1), 1);
  ASSERT_NE(result, body);
  EXPECT_EQ(result->Header.SubType, 220);
  EXPECT_EQ(result->Header.Selected, 1);
  EXPECT_EQ(body->Header.Selected, 0);
  EXPECT_EQ(body->Header.Shown, 0);
  EXPECT_EQ(dynamic_cast<SolidClass*>(result)->CopyMode, 1);
}

// A copy made by a scale whose factors differ is marked so; any other copy
// is not.
TEST_F(LinkedCopiesTest, ACopyByAnUnequalScaleIsMarked) {
  Xform3D quarter;
  Xform3DRotation({0, 0, 0}, {0, 0, 1}, 90, &quarter);
  const struct {
    const char* what;
    Xform3D xform;
    std::int16_t mark;
  } cases[] = {
      {"equal factors", ScaleBy(2, 2, 2), 0},
      {"unequal factors", ScaleBy(1, 2, 3), 1},
      {"one factor differs", ScaleBy(2, 2, 3), 1},
      {"a move", Move(1, 2, 3), 0},
      {"a turn", quarter, 0},
  };
  // The factors (2, 2, 3) are among the cases because comparing just the first two would miss the
  // difference. Moves and turns keep lengths and so must leave the mark at 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SolidClass* history = BlockSolid({0, 0, 0}, {1, 1, 1}, 230);
    EntData* result = nullptr;
    ASSERT_EQ(MakeLinkedCopy(history, &result, c.xform, false, false, 1), 1);
    auto* copy = dynamic_cast<SolidClass*>(result);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->NonUniformScale, c.mark);
    // A kernel surface copied for a group member keeps the mark the same way.
    kern::BodyPtr block, sheet;
    ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, block).ok());
    ASSERT_TRUE(kern::PieceBody(kern::Faces(*block).front(), sheet).ok());
    auto* surface = new ASurfClass;
    // The surface gets one face of a unit block, cut out as a body of its own. release() gives up
    // the test's ownership, so from here on the body belongs to the surface.
    ReplaceAcisEntity(surface, sheet.release(), 1);
    surface->Header.SetSubType(ASURF_BODY);
    list_.Append(surface);
    EntData* made = nullptr;
    // Group members are copied through a separate function, so the mark is checked on this route
    // too.
    ASSERT_EQ(MakeLinkedCopyOfMember(surface, &made, c.xform, 1), 1);
    auto* surfaceCopy = dynamic_cast<ASurfClass*>(made);
    ASSERT_NE(surfaceCopy, nullptr);
    EXPECT_EQ(surfaceCopy->NonUniformScale, c.mark);
  }
}

}  // namespace
