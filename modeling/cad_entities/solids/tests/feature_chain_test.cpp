/*
 * Builds short chains of linked solids on real kernel bodies and checks that the chain survives
 * rebuilding, stepping and copying. A notched block is the root and two edge features follow, each
 * taking over the body of its source and holding the id of an edge on it. Rebuilding the root
 * renews its ids, so references captured beforehand by collecting the chain must lead each feature
 * to its edge or face again. The later tests show the chain step by step through callbacks that
 * record into globals, and follow the parent links to find relatives, feature sources and the
 * solids that a copy with history takes along.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/FeatureQueries.h"
#include "acis/TopologyIds.h"
#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CopyXform.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/FeatureRefs.h"
#include "cad_entities/solids/SolidChain.h"
#include "cad_entities/solids/SolidChainSteps.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFamily.h"
#include "cad_entities/solids/SolidHistory.h"
#include "kernel/Booleans.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "cad_entities/solids/SolidLinkKinds.h"

namespace {


// A null text becomes an empty string, because building a std::string from a null pointer is
// undefined. Expected messages are put together from the same text ids the dialogs use, so the
// tests do not depend on the wording.
std::string Text(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

// A solid that regenerates: a 10 x 10 x 10 block with a 2 x 10 x 4 notch cut
// from its top at x = notch, every face and edge with a fresh id each time.
class NotchedBlock : public SolidClass {
 public:
  // The x of the notch's near wall; the far wall is at notch + 2, so 3 gives walls at 3 and 5.
  double notch = 3.0;
  // Counts successful builds only, which lets a test tell whether a chain rebuild reached the
  // root.
  int builds = 0;
  bool RegenerateFeature() override {
    kern::BodyPtr block, cut;
    if (!kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 10, 10}, block).ok()) return false;
    // The cutter reaches past the block in y (-1 to 11) and above it in z (11), so none of its
    // faces coincide there with a face of the block. Its bottom at z = 6 becomes the notch floor.
    if (!kern::Block(kern::Pt{notch, -1, 6}, kern::Pt{notch + 2, 11, 11}, cut).ok()) return false;
    if (!kern::Subtract(*cut, *block).ok()) return false;
    AssignEntityIds(block.get(), 1);
    // The old body goes only after the new one is complete, so a failed build returns early and
    // leaves the solid as it was. release() then hands the new body to data.body, which this
    // function deletes on the next build.
    DeleteAcisEntity(data.body);
    data.body = block.release();
    ++builds;
    return true;
  }
};

// A feature on the edges of its source: it takes the source's body and
// fails when one of its edges is not on it.
class EdgeFeature : public SolidClass {
 public:
  EdgeFeature() { Header.SetSubType(175); }
  bool RegenerateFeature() override {
    EntData* source = nullptr;
    // The source is reached through the first parent link, so the link must exist before the first
    // regeneration.
    if (!LINK_GetPLink(Links, LINK_SOLID_FILLET, 1, &source) || !source) return false;
    // The ids are checked before the own body is touched: a feature that has lost its edge fails
    // with its previous body intact.
    for (const SolidFeature& f : data.features)
      if (!EntityHasEdgeId(source, f.featureId)) return false;
    kern::Body* old = data.body;
    // The pointer is cleared before the body is deleted, so the solid never refers to a freed
    // body, and a copy that delivers nothing is seen as null in the return value.
    data.body = nullptr;
    DeleteAcisEntity(old);
    CopyAcisEntity(source, this, 0);
    return data.body != nullptr;
  }
};

// The id of the source's straight edge running along y at (x, z).
int EdgeAlongY(EntData* source, double x, double z) {
  // Callers must pass a source that already has a body, since the result is dereferenced without a
  // test.
  kern::Body* body = GetAcisEntity(source);
  for (const kern::Ref& edge : kern::Edges(*body)) {
    const int id = GetTopologyId(edge);
    EdgeShapeInfo shape;
    // Edges that cannot be described and edges that are not straight are passed over.
    if (!DescribeEntityEdge(source, id, &shape, nullptr) || shape.curveType != 1) continue;
    // Both ends must lie on the line, and the length of 10 is compared without sign because the
    // edge may run either way along y. On the unmoved block (3, 6) and (5, 6) are the two long
    // edges of the notch floor.
    if (std::fabs(shape.start.x - x) < 1e-9 && std::fabs(shape.end.x - x) < 1e-9 &&
        std::fabs(shape.start.z - z) < 1e-9 && std::fabs(shape.end.z - z) < 1e-9 &&
        std::fabs(std::fabs(shape.end.y - shape.start.y) - 10) < 1e-9)
      return id;
  }
  // Stands for no such edge; SetUp asserts that neither feature got this id.
  return 0;
}

// Holds the chain root, first, second. Every feature stores an id that is valid on the body of its
// direct source, not on the root's, so the order in which the chain is built matters.
class FeatureChainTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    // Collects message texts instead of opening a dialog and answers each with 1. The callback
    // captures this fixture, so it must be removed before the fixture goes away.
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      messages.emplace_back(text ? text : "");
      return 1;
    });
    root = new NotchedBlock;
    list_.Append(root);
    // The root needs its body now, because the next line searches it for an edge.
    ASSERT_TRUE(root->RegenerateFeature());
    first = AddFeature(root, EdgeAlongY(root, 3, 6));
    // Searched on first, which has its own copy of the notched body by now; this is the notch
    // floor's other long edge, at x = 5.
    second = AddFeature(first, EdgeAlongY(first, 5, 6));
    ASSERT_NE(first->data.features[0].featureId, 0);
    ASSERT_NE(second->data.features[0].featureId, 0);
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer(nullptr);
    KernelDocumentTest::TearDown();
  }
  // Creates a feature on one edge of the source. Link and record both have to be in place before
  // the regeneration at the end, which finds the source through the link and checks the edge id in
  // the record.
  EdgeFeature* AddFeature(EntData* source, int edgeId) {
    auto* feature = new EdgeFeature;
    list_.Append(feature);
    LINK_AddLink(source, feature, LINK_SOLID_FILLET, 0, LinkFlag::kFeatureHistory);
    SolidFeature record;
    record.featureId = edgeId;
    feature->data.features.push_back(record);
    EXPECT_TRUE(feature->RegenerateFeature());
    return feature;
  }
  // Moves the notch and rebuilds the chain from its last feature.
  bool MoveNotch(double by) {
    root->notch += by;
    // All three are marked here, so the marks left over after the rebuild tell how far it got.
    root->Header.OutOfDate = 1;
    first->Header.OutOfDate = 1;
    second->Header.OutOfDate = 1;
    return RebuildSolidChain(second, 0);
  }

  void Own(EntData* e) { list_.Append(e); }

  NotchedBlock* root = nullptr;
  EdgeFeature* first = nullptr;
  EdgeFeature* second = nullptr;
  std::vector<std::string> messages;
};

// Collecting has a side effect the other tests rely on: besides listing the features after the
// root, it stores in each one a description of its edge as it is now.
TEST_F(FeatureChainTest, CollectingTheChainCapturesEveryFeaturesEdges) {
  std::vector<EntData*> chain;
  ASSERT_TRUE(CollectLinkChain(root, chain));
  EXPECT_EQ(chain, (std::vector<EntData*>{first, second}));
  ASSERT_EQ(first->data.featureRefs.Refs.size(), 1u);
  const FeatureRef& r = first->data.featureRefs.Refs[0];
  EXPECT_EQ(r.TopoId, first->data.features[0].featureId);
  EXPECT_EQ(r.Type, 1);
  EXPECT_NEAR(r.Size, 10, 1e-9);
  EXPECT_NEAR(r.P0.x, 3, 1e-9);
  // The reference also remembers how many edges the source body had when it was captured.
  EXPECT_EQ(r.Count, static_cast<int>(kern::Edges(*root->data.body).size()));
  EXPECT_NE(r.Id1, 0);
  EXPECT_NE(r.Id2, 0);
  // The member nearer the root is returned, here in both calls the second argument.
  EXPECT_EQ(FirstInChain(second, first), first);
  EXPECT_EQ(FirstInChain(first, root), root);
}

TEST_F(FeatureChainTest, SmallMoveIsMatchedByShapeAndTheIdsFollow) {
  const int oldFirst = first->data.features[0].featureId;
  const int oldSecond = second->data.features[0].featureId;
  std::vector<EntData*> chain;
  // Must run before the move: the stored shapes at x = 3 and x = 5 are what the rebuilt edges are
  // compared with.
  CollectLinkChain(root, chain);
  // A shift of 0.004 is still accepted as the same edge, while the next test shows that 0.006 is
  // not; the limit lies between the two.
  ASSERT_TRUE(MoveNotch(0.004)) << (messages.empty() ? "" : messages[0]);
  EXPECT_TRUE(messages.empty());
  // One build from SetUp and one from the chain rebuild.
  EXPECT_EQ(root->builds, 2);
  const int nowFirst = first->data.features[0].featureId;
  EXPECT_NE(nowFirst, oldFirst) << "the rebuilt source has new ids";
  EXPECT_EQ(nowFirst, EdgeAlongY(root, 3.004, 6));
  EXPECT_NE(second->data.features[0].featureId, oldSecond);
  // The second feature's edge is looked up on the rebuilt first feature, so first has to be
  // finished before second can be matched.
  EXPECT_EQ(second->data.features[0].featureId, EdgeAlongY(first, 5.004, 6));
  int f1 = 0, f2 = 0;
  ASSERT_TRUE(GetEntityEdgeFaceIds(root, nowFirst, &f1, &f2));
  EXPECT_EQ(first->data.features[0].int3, f1) << "the edge's faces are stored with it";
  EXPECT_EQ(first->data.features[0].int4, f2);
  EXPECT_EQ(first->Header.OutOfDate, 0);
  EXPECT_EQ(second->Header.OutOfDate, 0);
}

TEST_F(FeatureChainTest, LargeMoveReportsTheFeatureAndStops) {
  std::vector<EntData*> chain;
  CollectLinkChain(root, chain);
  EXPECT_FALSE(MoveNotch(0.006));
  ASSERT_EQ(messages.size(), 1u);
  // rfind with position 0 matches only at the start, so this tests that the message begins with
  // the text and a colon.
  EXPECT_EQ(messages[0].rfind(Text(5175) + ":", 0), 0u) << messages[0];
  EXPECT_NE(messages[0].find(" Layer="), std::string::npos);
  // Compare the failed rebuild below, which sets mode 3 and clears the out-of-date mark of the
  // last feature; here the mark stays at 1.
  EXPECT_EQ(first->data.featureRefs.Mode, 0) << "a lost reference does not mark the chain failed";
  EXPECT_EQ(second->Header.OutOfDate, 1) << "the rest of the chain was not rebuilt";
}

TEST_F(FeatureChainTest, ReferencesThatDoNotPairWithTheRecordsAreRefused) {
  std::vector<EntData*> chain;
  CollectLinkChain(root, chain);
  // A second feature record whose edge could not be described: the lists
  // differ in length.
  SolidFeature missing;
  // An id that no edge of the source has. The feature now has two records against one stored
  // reference, and pairing them by position would no longer be reliable.
  missing.featureId = 987654;
  first->data.features.push_back(missing);
  const int before = first->data.features[0].featureId;
  EXPECT_FALSE(first->RestoreFeatureRefs());
  EXPECT_EQ(first->data.features[0].featureId, before);
  // The shift alone would be small enough to match, as 0.004 was above; the unequal lists make the
  // rebuild fail.
  EXPECT_FALSE(MoveNotch(0.001));
  ASSERT_FALSE(messages.empty());
}

TEST_F(FeatureChainTest, FailedRebuildMarksTheChainFailed) {
  std::vector<EntData*> chain;
  CollectLinkChain(root, chain);
  // The source loses the feature's edge without the references noticing:
  // references are not used in mode 3.
  first->data.featureRefs.Mode = 3;
  // With matching switched off this id reaches the feature's own regeneration, which does not find
  // the edge and returns false. Hence the message is text 5177 and not 5175, the one for a lost
  // reference.
  first->data.features[0].featureId = 987654;
  EXPECT_FALSE(MoveNotch(0.5));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind(Text(5177) + ":", 0), 0u) << messages[0];
  // The failure is passed on to the feature behind the failed one, which also counts as dealt
  // with: its out-of-date mark is cleared.
  EXPECT_EQ(second->data.featureRefs.Mode, 3);
  EXPECT_EQ(second->Header.OutOfDate, 0);
}

TEST_F(FeatureChainTest, FacesAreFoundByTheirPlaneAndUnfoundOnesKeepTheirIds) {
  // A face feature on the block's top face (which the notch does not move)
  // and on the notch's side face (which it does).
  auto* faces = new SolidClass;
  Own(faces);
  faces->Header.SetSubType(231);
  // Finds a face by its direction (-1, 0, 0) and its x. The notch wall at x = 5 has material on
  // its far side, so it faces towards -x. The block's own side at x = 0 faces the same way, which
  // is why x is tested too.
  auto faceAt = [&](double x) {
    std::vector<int> ids;
    GetEntityFaceIds(root, ids);
    for (int id : ids) {
      FaceFrameInfo frame;
      if (DescribeEntityFace(root, id, &frame, nullptr) == 1 && std::fabs(frame.direction.x + 1) < 1e-9 &&
          std::fabs(frame.point.x - x) < 1e-9)
        return id;
    }
    return 0;
  };
  // The direction alone would not do: the notch floor also faces up, but lies at z = 6 instead of
  // 10.
  const int top = [&] {
    std::vector<int> ids;
    GetEntityFaceIds(root, ids);
    for (int id : ids) {
      FaceFrameInfo frame;
      if (DescribeEntityFace(root, id, &frame, nullptr) == 1 && std::fabs(frame.direction.z - 1) < 1e-9 &&
          std::fabs(frame.point.z - 10) < 1e-9)
        return id;
    }
    return 0;
  }();
  const int side = faceAt(5);
  ASSERT_NE(top, 0);
  ASSERT_NE(side, 0);
  SolidFeature a, b;
  a.featureId = top;
  b.featureId = side;
  // The order matters, because the last record's face becomes the solid's auxIndex.
  faces->data.features = {a, b};
  LINK_AddLink(root, faces, 1, 0, LinkFlag::kFeatureHistory);
  // Captures the two planes while the ids are still valid on the source.
  ASSERT_TRUE(faces->EnsureFeatureRefs());
  ASSERT_EQ(faces->data.featureRefs.Refs.size(), 2u);
  EXPECT_EQ(faces->data.auxIndex, side) << "the solid's face is the last record's";

  // The wall moves from x = 5 to 5.5, off its stored plane, while the top stays at z = 10.
  root->notch += 0.5;
  ASSERT_TRUE(root->RegenerateFeature());
  // Unlike a lost edge in the chain tests, a face that is not found does not make the call fail.
  EXPECT_TRUE(faces->RestoreFeatureRefs());
  EXPECT_NE(faces->data.features[0].featureId, top);
  FaceFrameInfo frame;
  ASSERT_EQ(DescribeEntityFace(root, faces->data.features[0].featureId, &frame, nullptr), 1);
  EXPECT_NEAR(frame.point.z, 10, 1e-9) << "the top face is found again by its plane";
  EXPECT_EQ(faces->data.features[1].featureId, side)
      << "a face not found keeps its old id: the moved notch wall, on the other side of the stored plane, is not it";
}

// What the view saw at each step of a chain: the body the top showed and
// whether the top stood aside for the step.
struct StepView {
  // Kept for comparing addresses only. The body shown during a step can be a temporary copy, so it
  // must not be dereferenced afterwards.
  kern::Body* topBody;
  // 0 means drawn and 1 hidden as a chain member; stepMember is 255 when no step entity is being
  // watched.
  std::uint8_t topMember, stepMember;
};
// These are globals because RecordStep is a plain function without access to the fixture.
// ChainStepTest resets the views, the top and the wait count for each test; gStepShown is set and
// cleared by the test that uses it.
std::vector<StepView> gStepViews;
EntData* gStepTop = nullptr;
EntData* gStepShown = nullptr;
// Number of waits that let the walk go on before one stops it; a negative count never stops it.
int gWaitsBeforeStop = -1;

void RecordStep() {
  gStepViews.push_back({GetAcisEntity(gStepTop), gStepTop->Header.Member,
                        gStepShown ? gStepShown->Header.Member : std::uint8_t{255}});
}

class ChainStepTest : public FeatureChainTest {
 protected:
  void SetUp() override {
    // The chain has to exist first, since gStepTop takes its last feature.
    FeatureChainTest::SetUp();
    gStepViews.clear();
    gStepTop = second;
    gWaitsBeforeStop = -1;
    // The first callback records what is shown, the second answers whether to go on. With a count
    // of 1 the first wait yields true and leaves 0, the second yields false and ends the walk.
    SetChainStepDisplay({RecordStep, [] { return gWaitsBeforeStop < 0 || gWaitsBeforeStop-- > 0; }});
  }
  void TearDown() override {
    // The callbacks are removed before the chain they look at is torn down.
    SetChainStepDisplay({});
    FeatureChainTest::TearDown();
  }
};

TEST_F(ChainStepTest, EveryStepIsShownInPlaceOfTheTopWhichKeepsItsOwnBody) {
  root->SetName("Base");
  first->SetName("Notch edge");
  second->SetName("Last edge");
  kern::Body* own = second->data.body;
  // The normal state of a chain: the top is drawn and the earlier feature hidden. Both values must
  // be the same after the walk.
  second->Header.Member = 0;
  first->Header.Member = 1;
  StepThroughChain(second);
  ASSERT_EQ(messages.size(), 3u) << "the root and both features";
  EXPECT_EQ(messages[0], Text(5018) + " Base");
  EXPECT_EQ(messages[2], Text(5018) + " Last edge");
  // Only the first three views are examined, so further redraws, such as one after the last step,
  // are allowed.
  ASSERT_GE(gStepViews.size(), 3u);
  // Views 0 and 1 belong to the root and the first feature, the steps that are not the top.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(gStepViews[static_cast<std::size_t>(i)].topBody, nullptr);
    EXPECT_NE(gStepViews[static_cast<std::size_t>(i)].topBody, own) << "the top shows a copy of the step's body";
    EXPECT_EQ(gStepViews[static_cast<std::size_t>(i)].topMember, 1) << "and stands aside for the step";
  }
  EXPECT_EQ(gStepViews[2].topBody, own) << "the top's own step shows its own body";
  EXPECT_EQ(second->data.body, own) << "the top has its body back";
  EXPECT_EQ(second->Header.Member, 0);
  EXPECT_EQ(first->Header.Member, 1) << "a chain member stays hidden afterwards";
  EXPECT_EQ(root->data.body != nullptr && first->data.body != nullptr, true);

  gStepShown = first;
  gStepViews.clear();
  // Showing one step by itself returns the top of its chain, not the step.
  EXPECT_EQ(ShowChainStep(first, 0, nullptr), second);
  ASSERT_EQ(gStepViews.size(), 1u);
  EXPECT_EQ(gStepViews[0].stepMember, 0) << "the step is drawn while it is shown";
  EXPECT_EQ(messages.size(), 3u) << "without ask no message";
  gStepShown = nullptr;
}

TEST_F(ChainStepTest, StoppingEndsTheWalkAndNonSolidsAreNotSteps) {
  // Allows the root's step and stops at the first feature's. The top must have its own body back
  // even after such an early end.
  gWaitsBeforeStop = 1;
  kern::Body* own = second->data.body;
  StepThroughChain(first);
  EXPECT_EQ(messages.size(), 2u) << "the second wait asked to stop";
  EXPECT_EQ(second->data.body, own);

  EntData line;
  line.Header.SetKind(EntKind::kLine);
  // Starts as false, so the true expected below must have been written by the call: an entity that
  // is no step does not stop a walk.
  bool goOn = false;
  EXPECT_EQ(ShowChainStep(&line, 1, &goOn), nullptr);
  EXPECT_TRUE(goOn);
  EXPECT_EQ(ShowChainStep(nullptr, 1, nullptr), nullptr);
  StepThroughChain(nullptr);
  EXPECT_EQ(messages.size(), 2u);
}

// A top whose stored body could not be read keeps that data through a step.
TEST_F(ChainStepTest, ATopWithoutABodyKeepsItsUnreadData) {
  // The test holds the body itself while the top has none, and must put it back at the end, or
  // nothing would refer to it any more.
  kern::Body* own = second->data.body;
  second->data.body = nullptr;
  second->data.unreadBody = "kept kernel data";
  EXPECT_EQ(ShowChainStep(root, 0, nullptr), second);
  ASSERT_FALSE(gStepViews.empty());
  EXPECT_NE(gStepViews[0].topBody, nullptr) << "the step's body was shown";
  EXPECT_EQ(second->data.body, nullptr);
  EXPECT_EQ(second->data.unreadBody, "kept kernel data");
  second->data.body = own;
}

TEST_F(FeatureChainTest, CopyWithHistoryCopiesTheSourcesAndRelinksThem) {
  std::vector<EntData*> copies;
  EntData* copy = nullptr;
  ASSERT_TRUE(CopyWithHistory(second, copies, &copy));
  ASSERT_EQ(copies.size(), 3u) << "the feature, its source and the root";
  EntData* source = nullptr;
  // The link of the copy must lead to a copied source; a link still leading to first would tie the
  // copy to the original chain.
  ASSERT_TRUE(LINK_GetPLink(copy->Links, LINK_SOLID_FILLET, 1, &source));
  EXPECT_NE(source, first);
  EXPECT_EQ(std::count(copies.begin(), copies.end(), source), 1);
  EntData* root2 = nullptr;
  ASSERT_TRUE(LINK_GetPLink(source->Links, LINK_SOLID_FILLET, 1, &root2));
  EXPECT_NE(root2, root);
  EXPECT_NE(GetAcisEntity(root2), nullptr) << "the copy has its own body";
  // The copied record has the same edge id as the original.
  EXPECT_EQ(static_cast<SolidClass*>(copy)->data.features[0].featureId, second->data.features[0].featureId);
  for (EntData* c : copies) {
    // The copies are not in the fixture's list, so the test frees them, taking each one's links
    // away before deleting it.
    LINK_RemoveLinks(c, false, false);
    delete c;
  }
}

}  // namespace

namespace {

// Two solids are compared by the roots of their chains. A link with flag 1 starts a new root,
// while a history link continues the chain of its parent: featureA has rootA as its root, and
// fromA, though built on rootA, is its own.
TEST(SolidFamily, RelativesShareTheirRootsParentOrDescendFromTheOtherRoot) {
  EntListClass list;
  auto solid = [&](EntData* parent, std::uint8_t flag) {
    auto* s = new SolidClass;
    list.Append(s);
    if (parent) LINK_AddLink(parent, s, LINK_SOLID_FILLET, 0, flag);
    return s;
  };
  auto* sketch = new EntData;
  sketch->Header.SetKind(EntKind::kLine);
  list.Append(sketch);
  SolidClass* rootA = solid(sketch, 1);
  SolidClass* featureA = solid(rootA, LinkFlag::kFeatureHistory);
  SolidClass* rootB = solid(sketch, 1);
  SolidClass* other = solid(nullptr, 1);
  // Its parent is a solid that has no connection with the sketch, so no common ancestor exists.
  SolidClass* stranger = solid(other, 1);
  SolidClass* fromA = solid(rootA, 1);  // a new root built on a's root
  EXPECT_TRUE(LINK_SolidsRelated(featureA, rootB)) << "roots with the same first parent";
  EXPECT_TRUE(LINK_SolidsRelated(fromA, featureA)) << "b's root has a's root as parent";
  EXPECT_TRUE(LINK_SolidsRelated(featureA, fromA));
  EXPECT_FALSE(LINK_SolidsRelated(featureA, stranger));
  EXPECT_FALSE(LINK_SolidsRelated(featureA, nullptr));
  EXPECT_FALSE(LINK_SolidsRelated(featureA, sketch)) << "only solids";
  list.DeleteAll();
}

}  // namespace

namespace {

// The source a feature works on, for chains rooted in a plain solid and in
// a copy (subtype 220) whose history parent is its own or its original's.
TEST(FeatureSource, FirstParentOrTheLatestStateOfTheCopysHistoryParent) {
  EntListClass list;
  // Without a parent no link is made, and kind and flag have no effect.
  auto solid = [&](EntData* parent, std::uint8_t kind, std::uint8_t flag, std::uint8_t subType = 0) {
    auto* s = new SolidClass;
    s->Header.SubType = subType;
    list.Append(s);
    if (parent) LINK_AddLink(parent, s, kind, 0, flag);
    return s;
  };
  auto* sketch = new EntData;
  sketch->Header.SetKind(EntKind::kLine);
  list.Append(sketch);
  short viaCopy = 7;

  SolidClass* root = solid(sketch, LINK_SOLID_FILLET, 1);
  SolidClass* feature = solid(root, LINK_SOLID_FILLET, LinkFlag::kFeatureHistory);
  EXPECT_EQ(GetFeatureSource(feature, &viaCopy), root);
  EXPECT_EQ(viaCopy, 0);
  // The root of a chain has no earlier solid, so even an entity that is not a solid, the sketch,
  // can be the answer.
  EXPECT_EQ(GetFeatureSource(root, &viaCopy), sketch) << "a root's source is its own first parent";
  EXPECT_EQ(GetFeatureSource(sketch, nullptr), nullptr) << "an entity without parents has none";
  EXPECT_EQ(GetFeatureSource(nullptr, &viaCopy), nullptr);

  // A copy whose root carries the history parent itself: the answer is the
  // parent's latest state, not the parent.
  SolidClass* history = solid(nullptr, 0, 0);
  SolidClass* historyLater = solid(history, LINK_SOLID_FILLET, LinkFlag::kFeatureHistory);
  SolidClass* copyRoot = solid(nullptr, 0, 0, 220);
  // The history parent hangs on the copy's root, so copyFeature has to be followed back to
  // copyRoot first, then to history, and from there forward to historyLater.
  LINK_AddLink(history, copyRoot, LINK_SOLID_HISTORY, 0, 0);
  SolidClass* copyFeature = solid(copyRoot, LINK_SOLID_FILLET, LinkFlag::kFeatureHistory);
  EXPECT_EQ(GetFeatureSource(copyFeature, &viaCopy), historyLater);
  EXPECT_EQ(viaCopy, 1);

  // A copy whose history parent belongs to the original it was copied from.
  SolidClass* original = solid(nullptr, 0, 0);
  LINK_AddLink(history, original, LINK_SOLID_HISTORY, 0, 0);
  // This copy has no history parent of its own. The path goes over the copy link to original, from
  // there to history and again forward to historyLater.
  SolidClass* copy = solid(original, LINK_COPY, 0, 220);
  EXPECT_EQ(GetFeatureSource(copy, &viaCopy), historyLater);
  EXPECT_EQ(viaCopy, 1);

  // A copy with neither: nothing, and the flag stays 0.
  SolidClass* bare = solid(nullptr, 0, 0, 220);
  EXPECT_EQ(GetFeatureSource(bare, &viaCopy), nullptr);
  // The flag was 1 after the previous call, so the 0 is written by this one.
  EXPECT_EQ(viaCopy, 0);
}

}  // namespace

namespace {

// Copying with history a feature built on a copied solid (subtype 220): a
// copy made by a plain move, turn, scale, mirror or a product of them is
// copied itself; any other copy (none recorded, identity, a frame) is
// replaced by the latest state of its original's history parent.
TEST(CopyWithHistorySubstitution, CopiedSolidsStandForTheirOriginalsHistoryUnlessMovedPlainly) {
  struct Case {
    const char* what;
    // Tells whether the copied solid is replaced by its original's history, or copied itself.
    short xformType;  // -1: the copy link carries no transform
    bool substituted;
  };
  const Case cases[] = {
      {"no transform recorded", -1, true},   {"identity", XformType::kIdentity, true},
      {"from axes", XformType::kFromAxes, true}, {"translation", XformType::kTranslation, false},
      {"rotation", XformType::kRotation, false}, {"scale", XformType::kScale, false},
      {"mirror", XformType::kMirror, false},     {"composition", XformType::kComposition, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EntListClass list;
    auto solid = [&](EntData* parent, std::uint8_t subType = 0) {
      auto* s = new SolidClass;
      s->Header.SubType = subType;
      list.Append(s);
      if (parent) LINK_AddLink(parent, s, LINK_SOLID_FILLET, 0, LinkFlag::kFeatureHistory);
      return s;
    };
    SolidClass* history = solid(nullptr);
    // The latest state of history, and the solid expected to take the place of the copied one.
    SolidClass* historyLater = solid(history);
    SolidClass* original = solid(nullptr);
    LINK_AddLink(history, original, LINK_SOLID_HISTORY, 0, 0);
    SolidClass* copied = solid(nullptr, 220);
    // A plain link leaves the transform type at -1; only the copy link call records one, identity
    // included. Both cases lead to substitution, but by different input.
    if (c.xformType < 0) {
      LINK_AddLink(original, copied, LINK_COPY, 0, 1);
    } else {
      Xform3D xf;
      xf.SetType(c.xformType);
      LINK_AddCopyLink(original, copied, xf);
    }
    // Makes sure the case really has the transform it names before the result is judged.
    ASSERT_EQ(GetCopyXformType(copied), c.xformType);
    SolidClass* feature = solid(copied);

    std::vector<EntData*> copies;
    EntityCopyMap map;
    // The map leads from each original to its copy, so an entity missing from it was not copied.
    EntData* featureCopy = CopyWithDependents(feature, nullptr, nullptr, copies, map);
    // Handed to the list before anything is asserted about them, so that DeleteAll below frees
    // copies and originals together.
    for (EntData* x : copies) list.Append(x);
    ASSERT_NE(featureCopy, nullptr);
    EntData* source = nullptr;
    ASSERT_TRUE(LINK_GetPLink(featureCopy->Links, LINK_SOLID_FILLET, 1, &source));
    if (c.substituted) {
      EXPECT_EQ(map.count(copied), 0u) << "the copied solid itself is not copied";
      ASSERT_EQ(map.count(historyLater), 1u);
      EXPECT_EQ(source, map[historyLater]) << "the feature's copy is built on the history's latest state";
      EXPECT_EQ(map.count(history), 1u) << "and that state's own sources come along";
    } else {
      ASSERT_EQ(map.count(copied), 1u);
      EXPECT_EQ(source, map[copied]);
      EXPECT_EQ(map.count(historyLater), 0u);
    }
    list.DeleteAll();
  }
}

}  // namespace
