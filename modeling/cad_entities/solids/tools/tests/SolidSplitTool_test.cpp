// The split tool's work on a block 10 x 10 x 10 (z from -10 to 0): by a
// sheet, by a sheet used turned over, by another solid (whose pieces count
// too) and by a sheet that misses; the split feature it leaves rebuilding
// the same pieces; and a thickened sheet used turned over growing to its
// other side.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/SheetOrientation.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/SolidSplitSource.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "cad_entities/solids/tools/SolidSplitTool.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/FaceQueries.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"

namespace {

// Gives -1 for a null entity, an entity without a body and a failed measurement alike. No real
// volume is negative, so each of these fails the comparison with an expected volume.
double SolidSplitToolVolume(EntData* e) {
  double v = -1;
  kern::Body* body = e ? GetAcisEntity(e) : nullptr;
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

// The top face (facing +z) of a large block, as a sheet at the height.
kern::BodyPtr SheetAt(double z) {
  kern::BodyPtr big, sheet;
  // The block reaches from -5 to 15 in x and y, 5 past the 10 x 10 target on each side, so the
  // sheet cut from it crosses the target completely.
  EXPECT_TRUE(kern::Block({-5, -5, z - 20}, {15, 15, z}, big).ok());
  for (const kern::Ref& face : kern::Faces(*big)) {
    kern::Box box;
    EXPECT_TRUE(kern::ItemBox(face, true, box).ok());
    // Only the top face lies entirely at z. The side faces and the bottom reach down to z - 20, so
    // their lowest point fails this test.
    if (box.low.z > z - 1e-9) {
      EXPECT_TRUE(kern::PieceBody(face, sheet).ok());
    }
  }
  return sheet;
}

// Rebuilding a feature goes through a global table of operations, and a sheet's turned-over state
// through a global query. SetUp installs both, and TearDown clears the query and puts the saved
// table back. Each test starts with the target, a block of volume 1000 from z = -10 to z = 0.
class SplitToolTest : public SolidToolTest {
 protected:
  void SetUp() override {
    SolidToolTest::SetUp();
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    SetSheetReversedQuery(IsSheetTurnedOver);
    target = Block({0, 0, -10}, {10, 10, 0});
  }
  void TearDown() override {
    SetSheetReversedQuery(nullptr);
    SolidRebuildGroupsTable() = saved_;
    SolidToolTest::TearDown();
  }
  SolidClass* Block(const kern::Pt& low, const kern::Pt& high) {
    kern::BodyPtr body;
    EXPECT_TRUE(kern::Block(low, high, body).ok());
    auto* solid = new SolidClass;
    // release() gives up the BodyPtr's ownership, so from here on the body belongs with the solid.
    ReplaceAcisEntity(solid, body.release(), 1);
    solid->Header.SubType = 120;
    gEntList->Append(solid);
    return solid;
  }
  ASurfClass* Sheet(double z, bool reversed) {
    auto* sheet = new ASurfClass;
    ReplaceAcisEntity(sheet, SheetAt(z).release(), 1);
    // The geometry is the same either way, with the face towards +z. Only this flag says that the
    // sheet is used turned over.
    sheet->Reversed = reversed ? 1 : 0;
    gEntList->Append(sheet);
    return sheet;
  }
  std::vector<SolidClass*> OfSubtype(std::uint8_t subtype) const {
    std::vector<SolidClass*> out;
    for (SolidClass* s : Solids())
      if (s->Header.SubType == subtype) out.push_back(s);
    return out;
  }
  static std::vector<double> PieceVolumes(SolidClass* feature) {
    std::vector<double> out;
    EntData* piece = nullptr;
    // Child links count from 1, and the walk stops at the first missing or empty one. The volumes
    // therefore come in link order, which the tests take as the order of the pieces.
    for (int n = 1; LINK_GetCLink(feature->Links, LINK_SOLID_SPLIT, n, &piece) && piece; ++n)
      out.push_back(SolidSplitToolVolume(piece));
    return out;
  }

  SolidRebuildGroups saved_;
  SolidClass* target = nullptr;
};

struct SplitRow {
  const char* name;
  double z;  // of the sheet
  bool reversed;
  std::vector<double> pieces;  // volumes in order; empty: nothing split
  int room = -1;               // for so many solids of pieces; -1: for any
};

// Solids of pieces until the room runs out.
int gRoomForPieces = -1;
// Stands in for the split's maker of piece solids, so that a test can make it fail partway. With
// room 1 the first call gives a solid and the second gives null; a negative room never runs out.
SolidClass* PieceWhileRoom() {
  if (gRoomForPieces == 0) return nullptr;
  if (gRoomForPieces > 0) --gRoomForPieces;
  return new SolidClass;
}

class SplitBySheetRows : public SplitToolTest, public testing::WithParamInterface<SplitRow> {};

TEST_P(SplitBySheetRows, PiecesInOrderOrNothingChanged) {
  const SplitRow& row = GetParam();
  ASurfClass* sheet = Sheet(row.z, row.reversed);
  gRoomForPieces = row.room;
  SetSplitPieceMaker(PieceWhileRoom);
  ASSERT_TRUE(gUndo->BeginGroup("split", 1));
  const short split = SplitSolidBy(target, sheet, nullptr, nullptr);
  const bool kept = gUndo->CloseGroup();
  // The maker is a global hook, taken out before the first ASSERT after the split, since a failing
  // ASSERT returns at once and would leave it in place for later tests.
  SetSplitPieceMaker(nullptr);
  const std::vector<SolidClass*> features = OfSubtype(kSolidSubtypeSplitSource);
  // Covers a sheet that misses and a split that fails midway. In the second case one piece had
  // already been made, and it must be gone too: no feature, no pieces, the target shown and whole,
  // and an undo group with nothing worth keeping.
  if (row.pieces.empty()) {
    EXPECT_EQ(split, 0);
    EXPECT_FALSE(kept) << "nothing was recorded";
    EXPECT_TRUE(features.empty());
    EXPECT_TRUE(OfSubtype(kSplitPieceSubtype).empty());
    EXPECT_EQ(target->Header.Member, 0);
    EXPECT_NEAR(SolidSplitToolVolume(target), 1000, 1e-6);
    return;
  }
  ASSERT_EQ(split, 1);
  ASSERT_EQ(features.size(), 1u);
  SolidClass* feature = features[0];
  EXPECT_EQ(feature->Header.Member, 1) << "the split feature is hidden";
  EXPECT_EQ(feature->data.S1, 1);
  EntData* first = nullptr;
  EntData* second = nullptr;
  // The split feature finds its inputs again through parent links: 1 is the solid that was split,
  // 2 the sheet that cut it.
  ASSERT_TRUE(LINK_GetPLink(feature->Links, LINK_SOLID_SPLIT, 1, &first));
  ASSERT_TRUE(LINK_GetPLink(feature->Links, LINK_SOLID_SPLIT, 2, &second));
  EXPECT_EQ(first, target);
  EXPECT_EQ(second, sheet);
  EXPECT_EQ(target->Header.Member, 1) << "the target is hidden";
  const std::vector<double> volumes = PieceVolumes(feature);
  ASSERT_EQ(volumes.size(), row.pieces.size());
  for (std::size_t i = 0; i < volumes.size(); ++i) EXPECT_NEAR(volumes[i], row.pieces[i], 1e-6) << i;
  EXPECT_EQ(OfSubtype(kSplitPieceSubtype).size(), row.pieces.size());

  // The feature rebuilds the same pieces in place.
  feature->Header.OutOfDate = 1;
  ASSERT_GT(feature->Rebuild(), 0);
  EXPECT_EQ(PieceVolumes(feature).size(), row.pieces.size());
  EXPECT_EQ(OfSubtype(kSplitPieceSubtype).size(), row.pieces.size()) << "no new pieces";

  // The rebuild above ran after the group was closed, yet a single undo must still remove the
  // pieces and bring the target back.
  gUndo->PerformUndo(0);
  EXPECT_EQ(target->Header.Member, 0) << "one undo shows the target again";
  EXPECT_TRUE(OfSubtype(kSplitPieceSubtype).empty());
}

// The sheet at z = -4 leaves 6 x 100 = 600 below it and 400 above. The piece behind the sheet's
// direction comes first, so turning the sheet over swaps the two. At z = 5 the sheet passes above
// the target's top at 0. The names use underscores because gtest allows only letters, digits and
// underscores in them.
INSTANTIATE_TEST_SUITE_P(Sheets, SplitBySheetRows,
                         testing::Values(SplitRow{"across", -4, false, {600, 400}},
                                         SplitRow{"across_turned_over", -4, true, {400, 600}},
                                         SplitRow{"above", 5, false, {}},
                                         SplitRow{"no_room_for_the_second_piece", -4, false, {}, 1}),
                         [](const testing::TestParamInfo<SplitRow>& info) { return std::string(info.param.name); });

TEST_F(SplitToolTest, AnotherSolidCutsThroughItsContainer) {
  // The knife covers the target's half with x above 5 and sticks out of it elsewhere. The common
  // part is 5 x 10 x 10 = 500, and the rest of the knife is 11250 - 500 = 10750.
  SolidClass* knife = Block({5, -5, -20}, {20, 20, 10});
  ASSERT_TRUE(gUndo->BeginGroup("split", 1));
  // A solid used as the cutter is handed over as the container made here, with the sheet arguments
  // left null.
  EntData* container = SolidFeatureRebuild(knife, 1);
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(SplitSolidBy(target, nullptr, nullptr, container), 1);
  gUndo->CloseGroup();
  const std::vector<SolidClass*> features = OfSubtype(kSolidSubtypeSplitSource);
  ASSERT_EQ(features.size(), 1u);
  // The target outside the knife, the common part, the knife outside it.
  const std::vector<double> volumes = PieceVolumes(features[0]);
  ASSERT_EQ(volumes.size(), 3u);
  EXPECT_NEAR(volumes[0], 500, 1e-6);
  EXPECT_NEAR(volumes[1], 500, 1e-6);
  EXPECT_NEAR(volumes[2], 15 * 25 * 30 - 500, 1e-6);
  EXPECT_EQ(knife->Header.Member, 0) << "the knife stays";
}

TEST_F(SplitToolTest, ASheetUsedTurnedOverThickensToItsOtherSide) {
  // The z range of a sheet at z = -2 thickened by 1 on a side (0 or 2).
  auto range = [this](bool reversed, std::int16_t side) {
    // Each call makes a new sheet and a new thickened solid, so the four results do not affect
    // each other. The link must exist before Rebuild, because it is what ties the solid to its
    // sheet.
    ASurfClass* sheet = Sheet(-2, reversed);
    auto* thick = new SolidClass;
    thick->Header.SubType = 242;
    thick->data.params[0] = 1;
    thick->data.S1 = side;
    gEntList->Append(thick);
    LINK_AddLink(sheet, thick, LINK_SOLID_THICKEN, 0, 1);
    kern::Box box;
    EXPECT_GT(thick->Rebuild(), 0);
    kern::Body* body = GetAcisEntity(thick);
    EXPECT_TRUE(body && kern::BodyBox(*body, true, box).ok());
    return std::pair{box.low.z, box.high.z};
  };
  const auto plain = range(false, 0);
  const auto other = range(false, 2);
  EXPECT_NEAR(plain.second - plain.first, 1, 1e-6);
  // Without this check a rebuild that ignored the side would pass everything below, since all four
  // ranges would be equal. Which side lies above the sheet is not fixed here, only that turning
  // the sheet over swaps sides 0 and 2.
  EXPECT_GT(std::abs(plain.first - other.first), 0.5) << "the two sides differ";
  const auto turned = range(true, 0);
  const auto turnedOther = range(true, 2);
  EXPECT_NEAR(turned.first, other.first, 1e-6);
  EXPECT_NEAR(turned.second, other.second, 1e-6);
  EXPECT_NEAR(turnedOther.first, plain.first, 1e-6);
  EXPECT_NEAR(turnedOther.second, plain.second, 1e-6);
}

}  // namespace

namespace {

// The tool by scripted clicks in a top view of 10 pixels per unit (client
// (0, 300) is the model origin): the edge of the block, then the edge of a
// block across it; Esc ends the next pass.
TEST_F(SplitToolTest, ClickedSolidsSplitInOneUndoStep) {
  SolidClass* knife = Block({5, -5, -20}, {20, 20, 10});
  target->ComputeExtents(17);
  knife->ComputeExtents(17);
  SelectSet set;
  SelectSet* savedSelect = gSelect;
  // The tool picks into the global selection, so it gets a local one here. gSelect must be put
  // back before the function returns, or it would point at a dead object.
  gSelect = &set;
  std::vector<JournalRecord> records;
  int time = 300000;
  // The first point lies on the target's side x = 0 and the second on the knife's side x = 20,
  // each away from the other solid, so neither click is ambiguous.
  for (const auto& [x, y] : {std::pair{0.0, 5.0}, std::pair{20.0, 15.0}}) {
    time += 5000;
    // Client y grows downwards, hence the subtraction: model (20, 15) becomes pixel (200, 150).
    const int px = static_cast<int>(x * 10), py = static_cast<int>(300 - y * 10);
    records.push_back(Record(plat::WM_MOUSEMOVE, px, py, time));
    records.push_back(Record(plat::WM_LBUTTONDOWN, px, py, time + 10, plat::MK_LBUTTON));
    records.push_back(Record(plat::WM_LBUTTONUP, px, py, time + 60));
  }
  JournalRecord esc = Record(plat::WM_CHAR, 0, 0, time + 5000, kKeyEsc);
  esc.lParam = 0;
  records.push_back(esc);
  // The records have to be queued before the tool starts, because the tool takes its input from
  // them until the Esc at the end lets it return.
  JournalPlayRecords(records);
  SolidSplitTool();
  JournalStopPlayback();
  ToolChanged = 0;
  set.DeselectAll(0);
  gSelect = savedSelect;

  EXPECT_EQ(OfSubtype(kSolidSubtypeSplitSource).size(), 1u);
  EXPECT_EQ(OfSubtype(kSplitPieceSubtype).size(), 3u);
  EXPECT_EQ(target->Header.Member, 1);
  gUndo->PerformUndo(0);
  EXPECT_TRUE(OfSubtype(kSplitPieceSubtype).empty()) << "one undo takes the split back";
  EXPECT_EQ(target->Header.Member, 0);
}

}  // namespace
