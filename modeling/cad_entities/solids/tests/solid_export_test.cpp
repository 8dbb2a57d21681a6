// Which solids compact files and exports leave without their body.
#include <gtest/gtest.h>

#include <memory>

#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/solids/PrimitiveBodies.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidHistory.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "preferences/PrefsMgr.h"

namespace {

// Both chain links are added with this kind; what marks them as feature history is the
// kFeatureHistory flag in the last argument.
constexpr std::uint8_t kAnyLinkKind = 1;
constexpr std::uint8_t kBlock = 100;
constexpr std::uint8_t kExtrusion = 4;
constexpr std::uint8_t kChamfer = 177;  // a chamfer kind no operation rebuilds
constexpr std::uint8_t kSubtraction = 201;
constexpr std::uint8_t kBlend = 235;

// A chain root -> middle -> top of feature-history links, and a solid of its own.
class SolidChain : public ::testing::Test {
 protected:
  // Each test starts from three linked solids that have subtypes but no bodies, so a case's
  // outcome depends on header fields, data, links and the registered rebuild functions, not on
  // geometry.
  void SetUp() override {
    root_.Header.SubType = kBlock;
    middle_.Header.SubType = kSubtraction;
    top_.Header.SubType = kBlend;
    LINK_AddLink(&root_, &middle_, kAnyLinkKind, 0, LinkFlag::kFeatureHistory);
    LINK_AddLink(&middle_, &top_, kAnyLinkKind, 0, LinkFlag::kFeatureHistory);
    // The stub reports success for whatever it is given, since the cases only need a chain rebuild
    // to be registered. MiddleKeptWhileChainsCannotBeRebuilt takes it away again and expects the
    // middle body to stay.
    SetSolidChainRebuild([](EntData*, int) { return true; });
    // The table is global, so the copy has to be taken before the primitive entry is overwritten.
    // One case also sets that entry to null, and TearDown undoes both changes by writing the copy
    // back.
    savedGroups_ = SolidRebuildGroupsTable();
    SolidRebuildGroupsTable().primitive = RebuildPrimitiveSolid;
  }
  void TearDown() override {
    SetSolidChainRebuild(nullptr);
    SolidRebuildGroupsTable() = savedGroups_;
  }

  SolidRebuildGroups savedGroups_;

  PrefsMgr prefs_;
  // SetUp links the first three; alone_ gets no links and stands for a solid without history.
  SolidClass root_, middle_, top_, alone_;
};

// The search gives the same answer from every state of the chain. An entity without links, even a
// plain EntData, is its own top, and null gives null.
TEST_F(SolidChain, TopSolidIsTheLastLiveState) {
  EXPECT_EQ(FindTopSolid(&root_, 0, 0), &top_);
  EXPECT_EQ(FindTopSolid(&middle_, 0, 0), &top_);
  EXPECT_EQ(FindTopSolid(&top_, 0, 0), &top_);
  EXPECT_EQ(FindTopSolid(&alone_, 0, 0), &alone_);
  EntData curve;
  EXPECT_EQ(FindTopSolid(&curve, 0, 0), &curve);
  EXPECT_EQ(FindTopSolid(nullptr, 0, 0), nullptr);

  // With top_ deleted the walk from root_ must end at middle_, the last state still live, although
  // the link to top_ is still there.
  top_.Header.Deleted = 2;
  EXPECT_EQ(FindTopSolid(&root_, 0, 0), &middle_);
}

// One row of the export table: prepare alters the standard chain, and included is what
// IncludeInExport must then return for the solid picked by which.
struct ExportCase {
  const char* name;
  std::int16_t compact;
  // A plain function pointer, so the lambdas in the table cannot capture and reach the chain only
  // through these three references.
  void (*prepare)(SolidClass& root, SolidClass& middle, SolidClass& top);
  int which;  // 0 root, 1 middle, 2 top, 3 a solid outside the chain
  bool included;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the row's name in messages
// instead of the raw bytes of the struct.
void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }

// Lets the test call prepare for each row without checking for null.
void Nothing(SolidClass&, SolidClass&, SolidClass&) {}

// Rows are easiest to read in pairs that differ in one thing. MiddleStateLeftOut has compact 1 and
// an untouched middle solid and expects false; the next row changes only compact to 0 and expects
// true.
const ExportCase kExportCases[] = {
    // Only bodies a rebuild really makes again are left out.
    {"MiddleStateLeftOut", 1, Nothing, 1, false},
    {"MiddleStateKeptWhenNotCompact", 0, Nothing, 1, true},
    {"RootPrimitiveWithoutItsPointsKept", 1, Nothing, 0, true},
    {"RootPrimitiveWithItsPointsLeftOut", 1,
     [](SolidClass& r, SolidClass&, SolidClass&) {
       // One point is what separates this row from the one above it: with it the root primitive
       // can be made again, so its body may be left out.
       const Pt3D centre{0, 0, 0};
       r.AssignPoints(&centre, 1);
     },
     0, false},
    {"RootWithoutInputsKept", 1, [](SolidClass& r, SolidClass&, SolidClass&) { r.Header.SubType = kExtrusion; }, 0,
     true},
    {"TopStateKept", 1, Nothing, 2, true},
    {"SolidOutsideAChainKept", 1, Nothing, 3, true},
    {"OutOfDateMiddleKept", 1, [](SolidClass&, SolidClass& m, SolidClass&) { m.Header.OutOfDate = 1; }, 1, true},
    {"MiddleThatFailedToBuildKept", 1, [](SolidClass&, SolidClass& m, SolidClass&) { m.data.rebuildState = 3; }, 1, true},
    {"MiddleWithoutAnOperationKept", 1, [](SolidClass&, SolidClass& m, SolidClass&) { m.Header.SubType = kChamfer; },
     1, true},
    {"UndraftedRibLeftOut", 1,
     [](SolidClass&, SolidClass& m, SolidClass&) {
       m.Header.SubType = 227;
       m.data.S1 = 1;
     },
     1, false},
    {"DraftedRibLeftOut", 1,
     [](SolidClass&, SolidClass& m, SolidClass&) {
       // Differs from the undrafted rib only by the 5 in params[1], and the result stays the same.
       m.Header.SubType = 227;
       m.data.S1 = 1;
       m.data.params[1] = 5;
     },
     1, false},
    {"ThickenedTextKeptWithoutGlyphOutlines", 1,
     [](SolidClass&, SolidClass& m, SolidClass&) {
       // The linked input has nothing but its kind set, so there is no outline to thicken and the
       // solid has to keep its body.
       m.Header.SubType = 242;
       static EntData text;
       text.Header.SetKind(EntKind::kText);
       LINK_AddLink(&text, &m, 89, 0, 1);
     },
     1, true},
    {"RootPrimitiveKeptWithoutItsGroup", 1,
     [](SolidClass&, SolidClass&, SolidClass&) { SolidRebuildGroupsTable().primitive = nullptr; }, 0, true},
    {"BodySolidKept", 1, [](SolidClass&, SolidClass& m, SolidClass&) { m.Header.SubType = 16; }, 1, true},
    {"SplitPieceKept", 1, [](SolidClass&, SolidClass& m, SolidClass&) { m.Header.SubType = 204; }, 1, true},
    {"SplitSourceKept", 1, [](SolidClass&, SolidClass& m, SolidClass&) { m.Header.SubType = 205; }, 1, true},
    {"KeptByBodySolidKept", 1, [](SolidClass&, SolidClass& m, SolidClass&) { m.Header.SubType = 229; }, 1, true},
    {"MiddleKeptWhileChainsCannotBeRebuilt", 1,
     [](SolidClass&, SolidClass&, SolidClass&) { SetSolidChainRebuild(nullptr); }, 1, true},
    // Blend forms in the middle of a chain: those a rebuild makes are left
    // out, those it still refuses keep their bodies.
    {"RadiusPointFilletLeftOut", 1,
     [](SolidClass&, SolidClass& m, SolidClass&) { m.Header.SubType = 236, m.data.S1 = 3; }, 1, false},
    {"TwoParentFilletKept", 1, [](SolidClass&, SolidClass& m, SolidClass&) { m.Header.SubType = 236, m.data.S1 = 1; },
     1, true},
    {"TwoFaceFilletOfSolidsLeftOut", 1,
     [](SolidClass& r, SolidClass& m, SolidClass&) {
       m.Header.SubType = 236, m.data.S1 = 2;
       LINK_AddLink(&r, &m, 53, 0, 4);
     },
     1, false},
    {"EdgeAndFaceFilletOfSolidsLeftOut", 1,
     [](SolidClass& r, SolidClass& m, SolidClass&) {
       // Subtype and S1 are those of TwoParentFilletKept. The added link of kind 53 from root to
       // middle is the only difference, and it turns the expected result from kept to left out.
       m.Header.SubType = 236, m.data.S1 = 1;
       LINK_AddLink(&r, &m, 53, 0, 4);
     },
     1, false},
    {"CurveLawFilletKept", 1, [](SolidClass&, SolidClass& m, SolidClass&) { m.Header.SubType = 236, m.data.S1 = 6; },
     1, true},
    {"FaceEdgeFilletLeftOut", 1, [](SolidClass&, SolidClass& m, SolidClass&) { m.Header.SubType = 221; }, 1, false},
    {"CornerFilletLeftOut", 1, [](SolidClass&, SolidClass& m, SolidClass&) { m.Header.SubType = 222; }, 1, false},
    {"FlatterCornerFilletLeftOut", 1,
     [](SolidClass&, SolidClass& m, SolidClass&) { m.Header.SubType = 222, m.data.params[1] = 0.5; }, 1, false},
    {"SingleEdgeFilletLeftOut", 1, [](SolidClass&, SolidClass& m, SolidClass&) { m.Header.SubType = 210; }, 1, false},
    {"HoldLineFilletLeftOut", 1, [](SolidClass&, SolidClass& m, SolidClass&) { m.Header.SubType = 235, m.data.S4 = 21; },
     1, false},
    {"HelpEdgeFilletLeftOut", 1, [](SolidClass&, SolidClass& m, SolidClass&) { m.Header.SubType = 235, m.data.S4 = 20; },
     1, false},
    {"CornerChamferLeftOut", 1, [](SolidClass&, SolidClass& m, SolidClass&) { m.Header.SubType = 211, m.data.S2 = 21; },
     1, false},
    {"ChamferByPointsLeftOut", 1,
     [](SolidClass&, SolidClass& m, SolidClass&) { m.Header.SubType = 211, m.data.S2 = 22; }, 1, false},
    {"MiddleBecomesTopWhenTopIsDeleted", 1, [](SolidClass&, SolidClass&, SolidClass& t) { t.Header.Deleted = 2; }, 1,
     true},
};

// GoogleTest builds a new fixture for each row, so what prepare does to the chain does not carry
// over to the next one.
class SolidExport : public SolidChain, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(SolidExport, IncludeInExport) {
  const ExportCase& c = GetParam();
  prefs_.filePrefs.CompactFile = c.compact;
  c.prepare(root_, middle_, top_);
  // The order must match the numbering of which in ExportCase; index 3 is the solid outside the
  // chain.
  SolidClass* const solids[] = {&root_, &middle_, &top_, &alone_};
  EXPECT_EQ(solids[c.which]->IncludeInExport(), c.included);
}

// The row name becomes the last part of the test name, so it has to be unique and made of
// characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Cases, SolidExport, ::testing::ValuesIn(kExportCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
