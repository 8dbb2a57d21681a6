// The linked-copy pages of the Edit Object dialog over copies of one block
// made by each kind of transform: which page takes which copy, what typed
// fields store, the copy's body after the dialog's regeneration, and the one
// undo step that brings the old transform back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/AcisTransforms.h"
#include "base/FoundationPrefs.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/CopyXform.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "dialogs/EntEditInstancePages.h"
#include "dialogs/tests/edit_object_fixture.h"
#include "kernel/Primitives.h"
#include "math/XformBuilders.h"
#include "misc/transform/LinkedCopies.h"

namespace instpages_test {

using Trans = zolInstTransEditPage;
using ScalePage = zolInstScaleEditPage;
using Mirror = zolInstMirrorEditPage;
using Rotate = zolInstRotateEditPage;

// InstanceTabs probes just these four ids, so the dialog's other tabs never enter a comparison. It
// also reports them in this order.
constexpr std::int32_t kInstancePages[] = {Trans::kPageId, ScalePage::kPageId, Mirror::kPageId, Rotate::kPageId};

// The builders below fill an out parameter. These wrappers return the transform by value, so a
// table row can name it inline.
Xform3D Move(double x, double y, double z) {
  Xform3D t;
  Xform3DTranslationBy({x, y, z}, &t);
  return t;
}
// The centre c is the fixed point: a coordinate v goes to c + f * (v - c). With centre x = 1 and
// factor 2, the block's x range 0..1 becomes -1..1.
Xform3D ScaleAbout(const Pt3D& c, double x, double y, double z) {
  Xform3D t;
  Xform3DScaleAbout(c, x, y, z, &t);
  return t;
}
// The plane passes through p with normal n. A mirror in the plane z = 5 takes z = 0 to 10 and z =
// 3 to 7, so low and high change places.
Xform3D MirrorAbout(const Pt3D& p, const Pt3D& n) {
  Xform3D t;
  Xform3DMirrorAbout(p, n, &t);
  return t;
}
// The angle is in degrees and the turn is right-handed about the axis: 90 about X takes +Y to +Z
// and +Z to -Y. The expected boxes below depend on this sense.
Xform3D Turn(const Pt3D& pivot, const Pt3D& axis, double degrees) {
  Xform3D t;
  Xform3DRotation(pivot, axis, degrees, &t);
  return t;
}

// Serves both for measured bounds and for the expected corners in the tables, axis by axis with
// low not above high.
struct Box {
  Pt3D low, high;
};

// Gives each test a kernel block and ways to place linked copies of it. The usual path is CopyBy,
// then Open on the copy, Type into fields, Press Apply, and then Stored and BoxOf to read back the
// transform and the body. The dialog, list, undo and message-box helpers come from the base class.
class EntEditInstancePagesTest : public editobject_test::EditObjectDocumentTest {
 protected:
  // The base set-up comes first because the list used below belongs to it, and the kernel has to
  // be running before the block can be made.
  void SetUp() override {
    EditObjectDocumentTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    InstallLinkedCopyRebuild();
    // The source: a block from (0, 0, 0) to (1, 2, 3).
    kern::BodyPtr body;
    ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 2, 3}, body).ok());
    source_ = new SolidClass;
    // release() gives up the smart pointer's hold on the body, so the local going out of scope
    // does not destroy what the solid now carries.
    ReplaceAcisEntity(source_, body.release(), 1);
    source_->Header.SubType = 16;
    list_.Append(source_);
  }
  void TearDown() override {
    // The published preferences may still point at units_, a member of this fixture. Publishing
    // empty ones drops that pointer before the fixture is destroyed.
    PublishFoundationPrefs({});
    EditObjectDocumentTest::TearDown();
  }

  // Call this before opening the dialog. The preferences hold the address of units_, which is why
  // that is a member and not a local here.
  void Unit(LengthUnit unit) {
    units_.UnitType = unit;
    FoundationPrefs prefs;
    prefs.unit = &units_;
    PublishFoundationPrefs(prefs);
  }
  // A linked copy of the block placed by the transform, its body built.
  SolidClass* CopyBy(const Xform3D& xform, std::int16_t nonUniform = 0) {
    EntData* copy = nullptr;
    // EXPECT is used because the ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    EXPECT_EQ(NewCopyLinked(source_, &copy, xform, 1, true), 1);
    EXPECT_EQ(ApplyCopyLinkXform(copy), 1);
    auto* solid = dynamic_cast<SolidClass*>(copy);
    // The flag is given by the caller and not worked out from the factors, so a row with unequal
    // factors has to pass 1 itself.
    if (solid) solid->NonUniformScale = nonUniform;
    // Starting from an up-to-date copy lets a later OutOfDate flag be put down to the edit or the
    // undo under test, not to the copy's creation.
    copy->Header.OutOfDate = 0;
    return solid;
  }
  // The box starts inside out, so the first bounds added replace both corners and later ones can
  // only widen it. An entity that adds nothing leaves low above high.
  static Box BoxOf(EntData* e) {
    Box b{{1e30, 1e30, 1e30}, {-1e30, -1e30, -1e30}};
    AddAcisEntityBounds(e, 0, &b.low, &b.high);
    return b;
  }
  // Returns its own copy of the transform, so a value read before an undo or a further edit stays
  // comparable afterwards.
  static Xform3D Stored(EntData* copy) {
    Xform3D t;
    EXPECT_TRUE(GetCopyXform(copy, &t));
    return t;
  }
  // An empty result means that no linked-copy page took the selection. Comparing the whole vector
  // checks both that the right page is there and that the other three are not.
  static std::vector<std::int32_t> InstanceTabs(zolEntEditDlgC& d) {
    std::vector<std::int32_t> ids;
    for (std::int32_t id : kInstancePages)
      if (HasTab(d, id)) ids.push_back(id);
    return ids;
  }
  // The tolerance is absolute and applies to each component, which suits coordinates that have
  // been through the kernel or a normalisation. Values expected to come through unchanged use
  // EXPECT_DOUBLE_EQ instead.
  static void ExpectNear(const Pt3D& a, const Pt3D& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-6) << what;
    EXPECT_NEAR(a.y, b.y, 1e-6) << what;
    EXPECT_NEAR(a.z, b.z, 1e-6) << what;
  }

  zolUnitPrefsGroup units_;
  // CopyBy links each copy to this one block, so expected boxes can be worked out from its corners
  // (0, 0, 0) and (1, 2, 3).
  SolidClass* source_ = nullptr;
};

TEST_F(EntEditInstancePagesTest, EachCopyIsTakenByThePageOfItsTransformAlone) {
  SolidClass* moved = CopyBy(Move(1, 2, 3));
  SolidClass* scaled = CopyBy(ScaleAbout({0, 0, 0}, 2, 2, 2));
  SolidClass* mirrored = CopyBy(MirrorAbout({0, 0, 0}, {0, 0, 1}));
  SolidClass* turned = CopyBy(Turn({0, 0, 0}, {0, 0, 1}, 90));
  // Has the subtype of a linked copy but no link, which shows that the subtype alone does not earn
  // a page.
  auto* unlinked = new SolidClass;
  unlinked->Header.SubType = kSolidSubtypeLinkedCopy;
  list_.Append(unlinked);
  // A surface linked copy keeps its transform on the same link.
  auto* surfaceSource = new ASurfClass;
  list_.Append(surfaceSource);
  auto* surfaceCopy = new ASurfClass;
  surfaceCopy->Header.SetSubType(22);
  list_.Append(surfaceCopy);
  // The link is added directly and no surface geometry is built, since this case looks at the tabs
  // alone.
  LINK_AddCopyLink(surfaceSource, surfaceCopy, Turn({0, 0, 0}, {1, 0, 0}, 30));
  // A copy whose stored transform became singular has no page.
  SolidClass* flattened = CopyBy(Move(0, 0, 1));
  // The stored transform is overwritten in place on the link, behind the copy's back. With m[2][2]
  // at 0 every z lands on 1, so the matrix has determinant 0 and no inverse.
  for (LinkRecord* r = flattened->Links; r; r = r->next)
    if (r->kind == LINK_COPY && r->data) {
      Xform3D flat = Move(0, 0, 1);
      flat.m[2][2] = 0;
      std::memcpy(r->data, static_cast<const void*>(&flat), sizeof flat);
    }
  // Each row pairs a selection with the exact tabs expected. The pages take a single copy, so two
  // translations together give none, just as a copy with its source does.
  const struct {
    const char* what;
    std::vector<EntData*> picked;
    std::vector<std::int32_t> tabs;
  } cases[] = {
      {"translation", {moved}, {Trans::kPageId}},
      {"scale", {scaled}, {ScalePage::kPageId}},
      {"mirror", {mirrored}, {Mirror::kPageId}},
      {"rotation", {turned}, {Rotate::kPageId}},
      {"a surface copy by a rotation", {surfaceCopy}, {Rotate::kPageId}},
      {"two copies of one kind", {moved, CopyBy(Move(4, 0, 0))}, {}},
      {"a copy and its source", {moved, source_}, {}},
      {"the source", {source_}, {}},
      {"a copy subtype without a copy link", {unlinked}, {}},
      {"a singular stored transform", {flattened}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(InstanceTabs(Open(c.picked)), c.tabs);
  }
}

// Typed fields make the stored transform whole from the edited parameters;
// the dialog rebuilds the copy from its source; one undo brings the old
// transform and body back.
TEST_F(EntEditInstancePagesTest, TypedParametersStoreTheTransformAndTheCopyFollows) {
  // One row is a whole edit: the transform the copy is made with, the field and text pairs typed
  // in order, a check on the stored transform, and the box of the rebuilt body.
  struct Case {
    const char* what;
    Xform3D made;
    std::int16_t nonUniform;
    std::int32_t page;
    std::vector<std::pair<std::int32_t, const char*>> typed;
    std::function<void(const Xform3D&)> stored;
    Box box;
  };
  const Case cases[] = {
      {"translation X", Move(1, 2, 3), 0, Trans::kPageId, {{Trans::kX, "5"}},
       [](const Xform3D& t) {
         EXPECT_EQ(t.GetType(), XformType::kTranslation);
         // The translation is held twice, as a parameter and in the matrix, and an edit has to
         // change both. Only X was typed, so 2 and 3 carry over from the old vector.
         ExpectNear(t.GetOrigin(), {5, 2, 3}, "vector");
         // The vector lies in the fourth row of the matrix, not the fourth column.
         ExpectNear({t.m[3][0], t.m[3][1], t.m[3][2]}, {5, 2, 3}, "matrix");
       },
       {{5, 2, 3}, {6, 4, 6}}},
      {"uniform scale 2 then 3", ScaleAbout({0, 0, 0}, 2, 2, 2), 0, ScalePage::kPageId, {{ScalePage::kFactorX, "3"}},
       [](const Xform3D& t) {
         EXPECT_EQ(t.GetType(), XformType::kScale);
         // A uniform copy has one factor field, so the typed 3 has to reach the three diagonal
         // elements. The block's far corner (1, 2, 3) then lands on (3, 6, 9).
         EXPECT_DOUBLE_EQ(t.m[0][0], 3);
         EXPECT_DOUBLE_EQ(t.m[1][1], 3);
         EXPECT_DOUBLE_EQ(t.m[2][2], 3);
         EXPECT_DOUBLE_EQ(t.GetScale(), 3);
       },
       {{0, 0, 0}, {3, 6, 9}}},
      // Only the centre moves: the factors stay as they were.
      {"scale centre alone", ScaleAbout({0, 0, 0}, 2, 2, 2), 0, ScalePage::kPageId, {{ScalePage::kCentreX, "1"}},
       [](const Xform3D& t) {
         EXPECT_DOUBLE_EQ(t.m[0][0], 2);
         EXPECT_DOUBLE_EQ(t.m[2][2], 2);
         // Moving the centre to x = 1 shifts the body too: x = 0 goes to 1 + 2 * (0 - 1) = -1,
         // while x = 1 stays where it is.
         ExpectNear(t.GetOrigin(), {1, 0, 0}, "centre");
       },
       {{-1, 0, 0}, {1, 4, 6}}},
      {"non-uniform Z", ScaleAbout({0, 0, 0}, 1, 2, 3), 1, ScalePage::kPageId, {{ScalePage::kFactorZ, "1"}},
       [](const Xform3D& t) {
         // X and Y keep 1 and 2 while Z drops from 3 to 1, so the far corner is (1 * 1, 2 * 2, 3 *
         // 1) = (1, 4, 3).
         EXPECT_DOUBLE_EQ(t.m[0][0], 1);
         EXPECT_DOUBLE_EQ(t.m[1][1], 2);
         EXPECT_DOUBLE_EQ(t.m[2][2], 1);
       },
       {{0, 0, 0}, {1, 4, 3}}},
      {"mirror normal", MirrorAbout({0, 0, 0}, {0, 0, 1}), 0, Mirror::kPageId,
       {{Mirror::kNormalX, "1"}, {Mirror::kNormalZ, "0"}},
       [](const Xform3D& t) {
         EXPECT_EQ(t.GetType(), XformType::kMirror);
         // A mirror keeps its normal as the transform's X axis. Both fields are typed, since
         // leaving Z at 1 would give a slanted normal, as the row for a partly typed normal shows.
         ExpectNear(t.GetXAxis(), {1, 0, 0}, "normal");
       },
       {{-1, 0, 0}, {0, 2, 3}}},
      {"mirror point", MirrorAbout({0, 0, 0}, {0, 0, 1}), 0, Mirror::kPageId, {{Mirror::kPointZ, "5"}},
       [](const Xform3D& t) {
         ExpectNear(t.GetOrigin(), {0, 0, 5}, "point");
         ExpectNear(t.GetXAxis(), {0, 0, 1}, "normal");
       },
       {{0, 0, 7}, {1, 2, 10}}},
      // The unchanged components are the shown unit vector's.
      {"mirror normal in part", MirrorAbout({0, 0, 0}, {0, 0, 1}), 0, Mirror::kPageId, {{Mirror::kNormalX, "1"}},
       [](const Xform3D& t) { ExpectNear(t.GetXAxis(), {std::sqrt(0.5), 0, std::sqrt(0.5)}, "normal"); },
       {{-3, 0, -1}, {0, 2, 0}}},
      {"rotation angle", Turn({0, 0, 0}, {0, 0, 1}, 90), 0, Rotate::kPageId, {{Rotate::kAngle, "180"}},
       [](const Xform3D& t) {
         EXPECT_EQ(t.GetType(), XformType::kRotation);
         EXPECT_DOUBLE_EQ(t.GetAngle(), 180);
         // For a rotation the same accessor gives the axis. Half a turn about Z negates x and y,
         // so 0..1 and 0..2 become -1..0 and -2..0.
         ExpectNear(t.GetXAxis(), {0, 0, 1}, "axis");
       },
       {{-1, -2, 0}, {0, 0, 3}}},
      {"rotation pivot and axis", Turn({0, 0, 0}, {0, 0, 1}, 90), 0, Rotate::kPageId,
       {{Rotate::kPivotX, "1"}, {Rotate::kAxisX, "2"}, {Rotate::kAxisZ, "0"}},
       [](const Xform3D& t) {
         ExpectNear(t.GetOrigin(), {1, 0, 0}, "pivot");
         // The typed axis (2, 0, 0) is stored at unit length. The 90 degree turn about X then
         // gives y' = -z and z' = y, hence y in -3..0 and z in 0..2.
         ExpectNear(t.GetXAxis(), {1, 0, 0}, "axis");
         EXPECT_DOUBLE_EQ(t.GetAngle(), 90);
       },
       {{0, -3, 0}, {1, 0, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SolidClass* copy = CopyBy(c.made, c.nonUniform);
    // Measured before the edit, so that the body regenerated after the undo has something to be
    // compared with.
    const Box before = BoxOf(copy);
    // Clearing here, after the copy is made, means the count of one below can come from nothing
    // but Apply.
    undo_.ClearAll();
    boxes_.clear();
    zolEntEditDlgC& d = Open({copy});
    // Fatal for the test, because typing into a page that is not there would make the later checks
    // meaningless.
    ASSERT_EQ(InstanceTabs(d), std::vector<std::int32_t>{c.page});
    for (const auto& [field, text] : c.typed) Type(d, c.page, field, text);
    Press(d, zolEntEditDlgC::kApplyButton);
    EXPECT_TRUE(boxes_.empty());
    c.stored(Stored(copy));
    // The type decides which page takes a copy, so an edit that changed it would move the copy to
    // another page or to none.
    EXPECT_EQ(Stored(copy).GetType(), c.made.GetType()) << "the copy keeps its page";
    EXPECT_FALSE(copy->Header.OutOfDate) << "rebuilt by the dialog";
    ExpectNear(BoxOf(copy).low, c.box.low, "rebuilt low");
    ExpectNear(BoxOf(copy).high, c.box.high, "rebuilt high");
    // One group is expected even where a row types three fields, so a single undo takes back the
    // whole Apply.
    EXPECT_EQ(undo_.CountUndoGroups(), 1);
    DoUndoCommand(1);
    const Xform3D back = Stored(copy);
    // The sixteen elements are checked one by one, and the type and origin after them, because the
    // parameters are stored beside the matrix and could be restored without it, or the reverse.
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(back.m[i][j], c.made.m[i][j]) << i << j;
    EXPECT_EQ(back.GetType(), c.made.GetType());
    ExpectNear(back.GetOrigin(), c.made.GetOrigin(), "undone parameters");
    // The next regeneration rebuilds the copy as it was.
    EXPECT_TRUE(copy->Header.OutOfDate);
    // The undo brings back the transform and marks the copy out of date; the body itself follows
    // in this regeneration, so its box is measured after it.
    EXPECT_TRUE(RegenerateOutOfDate(false));
    ExpectNear(BoxOf(copy).low, before.low, "undone body");
    ExpectNear(BoxOf(copy).high, before.high, "undone body");
    // Closes the dialog so that the next row opens it afresh on its own copy.
    EntEditDlgCommand(0);
  }
}

// Refused values and untouched fields store nothing and leave no undo step.
TEST_F(EntEditInstancePagesTest, RefusalsAndUntouchedFieldsStoreNothing) {
  // Here box is the text id of the message expected, with 0 for a row that must pass without a
  // message.
  struct Case {
    const char* what;
    Xform3D made;
    std::int16_t nonUniform;
    std::int32_t page;
    std::vector<std::pair<std::int32_t, const char*>> typed;
    std::uint32_t box;
  };
  // The first four rows are refused with a message: a factor of 0 or 1e-9, and a direction whose
  // one non-zero component is typed as 0, which leaves (0, 0, 0). The last three are silent, the
  // "2" being the Y already shown for a move by (1, 2, 3).
  const Case cases[] = {
      {"a zero Y factor", ScaleAbout({0, 0, 0}, 1, 2, 3), 1, ScalePage::kPageId, {{ScalePage::kFactorY, "0"}},
       zolInstEditPage::kTextFactorTooSmall},
      {"a tiny X factor", ScaleAbout({0, 0, 0}, 2, 2, 2), 0, ScalePage::kPageId, {{ScalePage::kFactorX, "1e-9"}},
       zolInstEditPage::kTextFactorTooSmall},
      {"a normal without length", MirrorAbout({0, 0, 0}, {0, 0, 1}), 0, Mirror::kPageId, {{Mirror::kNormalZ, "0"}},
       zolInstEditPage::kTextNoDirection},
      {"an axis without length", Turn({0, 0, 0}, {0, 1, 0}, 45), 0, Rotate::kPageId, {{Rotate::kAxisY, "0"}},
       zolInstEditPage::kTextNoDirection},
      {"nothing typed", Move(1, 2, 3), 0, Trans::kPageId, {}, 0},
      {"the shown value retyped", Move(1, 2, 3), 0, Trans::kPageId, {{Trans::kY, "2"}}, 0},
      {"an invalid expression", Move(1, 2, 3), 0, Trans::kPageId, {{Trans::kY, "2+"}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SolidClass* copy = CopyBy(c.made, c.nonUniform);
    undo_.ClearAll();
    boxes_.clear();
    zolEntEditDlgC& d = Open({copy});
    for (const auto& [field, text] : c.typed) Type(d, c.page, field, text);
    Press(d, zolEntEditDlgC::kApplyButton);
    // Counting the boxes as well as matching the text catches a refusal that is reported twice or
    // followed by a second message.
    EXPECT_EQ(boxes_.size(), c.box ? 1u : 0u);
    if (c.box) {
      EXPECT_EQ(BoxesWith(c.box), 1u);
    }
    const Xform3D kept = Stored(copy);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(kept.m[i][j], c.made.m[i][j]) << i << j;
    // An Apply that stores nothing must not leave an empty group either, or the user's next undo
    // would appear to do nothing.
    EXPECT_EQ(undo_.CountUndoGroups(), 0) << "nothing to undo";
  }
}

TEST_F(EntEditInstancePagesTest, UniformCopiesShowOneFactor) {
  for (const std::int16_t nonUniform : {0, 1}) {
    SCOPED_TRACE(nonUniform);
    // Y gets its own factor only in the non-uniform pass. X stays 2 in both, so the text expected
    // in the first factor field is the same.
    SolidClass* copy = CopyBy(ScaleAbout({1, 2, 3}, 2, nonUniform ? 3 : 2, 2), nonUniform);
    zolEntEditDlgC& d = Open({copy});
    ASSERT_NE(d.Tabs(), nullptr);
    d.Tabs()->ShowPage(ScalePage::kPageId);
    EXPECT_EQ(Text(d, ScalePage::kPageId, ScalePage::kFactorLabel),
              LanguageText(nonUniform ? ScalePage::kTextFactorX : ScalePage::kTextFactor));
    // The Y and Z rows, labels included, are shown just when the flag is set. The X field then
    // doubles as the single factor, under a different label.
    for (std::int32_t id : {ScalePage::kFactorYLabel, ScalePage::kFactorY, ScalePage::kFactorZLabel,
                            ScalePage::kFactorZ})
      EXPECT_EQ(Field(d, ScalePage::kPageId, id)->IsShown(), nonUniform) << id;
    EXPECT_EQ(Text(d, ScalePage::kPageId, ScalePage::kFactorX), "2.0");
    EXPECT_EQ(Text(d, ScalePage::kPageId, ScalePage::kCentreY), "2.0");
    EntEditDlgCommand(0);
  }
}

// Lengths show in the document's unit; directions and factors have none.
TEST_F(EntEditInstancePagesTest, LengthsAreInTheDocumentUnitAndDirectionsUnitFree) {
  // Set before the dialog opens, so the fields are filled in feet. The stored coordinates do not
  // change: 12 stored is shown as 1.0.
  Unit(kUnitFoot);
  SolidClass* mirrored = CopyBy(MirrorAbout({12, 24, 0}, {0, 0, 1}));
  zolEntEditDlgC& d = Open({mirrored});
  EXPECT_EQ(Text(d, Mirror::kPageId, Mirror::kPointX), "1.0");
  EXPECT_EQ(Text(d, Mirror::kPageId, Mirror::kPointY), "2.0");
  // The component reads 1.0 and not a twelfth of it, so directions skip the length conversion.
  EXPECT_EQ(Text(d, Mirror::kPageId, Mirror::kNormalZ), "1.0");
  Type(d, Mirror::kPageId, Mirror::kNormalY, "1");
  Type(d, Mirror::kPageId, Mirror::kNormalZ, "0");
  Type(d, Mirror::kPageId, Mirror::kPointX, "2");
  Press(d, zolEntEditDlgC::kApplyButton);
  ExpectNear(Stored(mirrored).GetXAxis(), {0, 1, 0}, "a unit normal");
  // The typed 2 is read as feet and stored as 24. The untouched Y goes out as 2.0 and has to come
  // back as 24.
  ExpectNear(Stored(mirrored).GetOrigin(), {24, 24, 0}, "two feet");
  EntEditDlgCommand(0);
  SolidClass* turned = CopyBy(Turn({0, 0, 0}, {0, 0, 1}, 90));
  zolEntEditDlgC& r = Open({turned});
  // The angle field takes degrees and minutes: 30 + 15 / 60 = 30.25. The foot unit still in force
  // has no effect on it.
  Type(r, Rotate::kPageId, Rotate::kAngle, "30d 15m");
  Press(r, zolEntEditDlgC::kApplyButton);
  EXPECT_DOUBLE_EQ(Stored(turned).GetAngle(), 30.25);
}

}  // namespace instpages_test
