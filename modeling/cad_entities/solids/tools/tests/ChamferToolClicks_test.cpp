// The chamfer and blend tools that build from picks, driven by a scripted
// click in a top view of 10 pixels per unit (client (0, 300) is the model
// origin) on a block whose top face lies at z = 0.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/AcisMeasures.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/tools/BlendTool.h"
#include "cad_entities/solids/tools/ChamferTool.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "windows/DrawingWindowPaint.h"
#include "windows/system/ShellGlobals.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "misc/DataEntryBar.h"
#include "display/Win2D.h"
#include "misc/StatusArea.h"
#include "testing/english_texts.h"
#include "plat/window.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"

namespace {

class ChamferClickTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes.push_back(text ? text : "");
      return 1;
    });
    ChamferToolValues() = ChamferValues{};
    ChamferToolValues().dist[0] = 1;
    SolidTools().chainDist = std::sqrt(2.0);  // legs of 1 across a right angle
    SolidTools().smoothChain = 0;
    kern::BodyPtr body;
    ASSERT_TRUE(kern::Block(kern::Pt{0, 0, -10}, kern::Pt{10, 10, 0}, body).ok());
    block = new SolidClass;
    ReplaceAcisEntity(block, body.release(), 1);
    block->Header.SubType = 120;
    ASSERT_NE(gEntList, nullptr);
    gEntList->Append(block);
    block->ComputeExtents(17);
    savedSelect_ = gSelect;
    gSelect = &set_;
  }
  void TearDown() override {
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    SetMessageBoxDlgAnswerer({});
    SolidRebuildGroupsTable() = saved_;
    ToolInputTest::TearDown();
  }
  void ClickAt(double x, double y) {
    const int px = static_cast<int>(x * 10), py = static_cast<int>(300 - y * 10);
    JournalPlayRecords({Record(plat::WM_MOUSEMOVE, px, py, 300000), Record(plat::WM_LBUTTONDOWN, px, py, 300010,
                                                                           plat::MK_LBUTTON),
                        Record(plat::WM_LBUTTONUP, px, py, 300060)});
  }
  // A mouse message at the model point (x, y) of the top, through the whole
  // road.
  void Mouse(std::uint32_t message, double x, double y, std::uintptr_t mk = 0) {
    plat::test::Mouse(wnd, message, {static_cast<int>(std::lround(x * 10)), static_cast<int>(std::lround(300 - y * 10))},
                      mk);
  }
  // The chamfer by points on the top edge along x = 10: the edge picked,
  // then a click at each model point of the top, Esc (or Enter, with
  // finishWithEnter), and Esc once more to end the tool. Answers the boxes
  // shown while the points were placed. The steps of beforePoints (each
  // once the one before was taken in) and afterPoints run once the edge is
  // picked and once the points are clicked.
  std::size_t PointsChamferClicks(const std::vector<Pt3D>& clicks,
                                  const std::vector<std::function<void()>>& beforePoints = {},
                                  std::function<void()> afterPoints = {}, bool finishWithEnter = false) {
    std::vector<std::function<void()>> steps;
    const auto click = [&](double x, double y) {
      steps.push_back([=, this] { Mouse(plat::WM_MOUSEMOVE, x, y); });
      steps.push_back([=, this] { Mouse(plat::WM_LBUTTONDOWN, x, y, plat::MK_LBUTTON); });
      steps.push_back([=, this] { Mouse(plat::WM_LBUTTONUP, x, y); });
    };
    click(10, 5);
    steps.insert(steps.end(), beforePoints.begin(), beforePoints.end());
    for (const Pt3D& p : clicks) click(p.x, p.y);
    if (afterPoints) steps.push_back(afterPoints);
    std::size_t placed = 0;
    steps.push_back([&] { placed = boxes.size(); });
    if (finishWithEnter)
      steps.push_back([this] { TypeKey(plat::VK_RETURN, "\r"); });
    else
      steps.push_back([this] { TypeKey(plat::VK_ESCAPE, "\x1b"); });
    steps.push_back([this] { TypeKey(plat::VK_ESCAPE, "\x1b"); });
    ChamferLoop().lastChamferSelect = 1;
    ChamferLoop().varChamferType = static_cast<std::int16_t>(kPointsChamferTool % 256);
    PlaySteps(std::move(steps));
    ChamferTool();
    StopSteps();
    ToolChanged = 0;
    return placed;
  }
  // Where the number of a point's mark at client (x, y) starts: above the
  // point and to its left.
  std::vector<std::uint32_t> NumberPixels(int x, int y) const {
    const plat::ImageView s = plat::GetSurface(wnd);
    std::vector<std::uint32_t> out;
    for (int py = y - 20; py < y - 4 && py < s.height; ++py)
      for (int px = x - 16; px < x - 1 && px < s.width; ++px) out.push_back(s.Pixel(px, py));
    return out;
  }
  static std::size_t Changed(const std::vector<std::uint32_t>& before, const std::vector<std::uint32_t>& after) {
    std::size_t changed = 0;
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) changed += before[i] != after[i] ? 1 : 0;
    return changed;
  }
  std::vector<SolidClass*> Chamfers() const {
    std::vector<SolidClass*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* s = dynamic_cast<SolidClass*>(e->GetEnt()); s && !s->Header.Deleted && s->Header.SubType == 211)
        out.push_back(s);
    return out;
  }

  SolidRebuildGroups saved_;
  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
  SolidClass* block = nullptr;
  std::vector<std::string> boxes;
};

struct ClickRow {
  const char* name;
  std::int16_t code;
  double x, y;
  std::int16_t mode;
  std::size_t records;
  double volume;
};

class ChamferClicks : public ChamferClickTest, public testing::WithParamInterface<ClickRow> {};

TEST_P(ChamferClicks, OneClickBuildsTheToolsChamfer) {
  const ClickRow& row = GetParam();
  ClickAt(row.x, row.y);
  EXPECT_EQ(ChamferPass(row.code), 1);
  JournalStopPlayback();
  const std::vector<SolidClass*> made = Chamfers();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->data.S2, row.mode);
  EXPECT_EQ(made[0]->data.features.size(), row.records);
  double volume = -1;
  ASSERT_TRUE(GetAcisBodyVolume(GetAcisEntity(made[0]), &volume));
  EXPECT_NEAR(volume, row.volume, 1e-6);
  EXPECT_TRUE(boxes.empty());
  ASSERT_FALSE(gUndo->IsUndoEmpty());
  gUndo->PerformUndo(0);
  EXPECT_TRUE(Chamfers().empty()) << "one undo takes the chamfer away";
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ChamferClicks,
    testing::Values(ClickRow{"corner", kCornerChamferTool, 10, 10, 21, 3, 1000 - 1.0 / 6},
                    ClickRow{"constant_width", kWidthChamferTool, 5, 10, 51, 1, 995}),
    [](const testing::TestParamInfo<ClickRow>& info) { return info.param.name; });

// A chamfer the tool's distance cannot make (as deep as the block) is refused
// at the pick, and the picked edge waits: the distance typed next in the
// drawing window, with Enter, makes the chamfer on it without a second pick.
TEST_F(ChamferClickTest, TheDistanceTypedAfterARefusedPickMakesTheChamfer) {
  CreateStatusWindow();
  StatusLine_Create();
  CreateStatusArea();
  CreateDataEntryBar();
  TakeInputThroughTheWholeRoad();
  ChamferLoop().lastChamferSelect = 0;
  ChamferLoop().constChamferType = kEqualChamferTool;
  ChamferToolValues().dist[0] = 10;
  const auto mouse = [this](std::uint32_t message, std::uintptr_t mk = 0) {
    return [=, this] { plat::test::Mouse(wnd, message, {100, 250}, mk); };  // the top edge along x = 10
  };
  std::size_t boxesAtPick = 0, chamfersAtPick = 9;
  int pickedAtPick = 0;
  PlaySteps({
      mouse(plat::WM_MOUSEMOVE),
      mouse(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON),
      mouse(plat::WM_LBUTTONUP),
      [&] {
        boxesAtPick = boxes.size();
        chamfersAtPick = Chamfers().size();
        pickedAtPick = set_.Count();
      },
      [this] { TypeText("1"); },
      [this] { TypeKey(plat::VK_RETURN, "\r"); },
      [this] { TypeKey(plat::VK_ESCAPE, "\x1b"); },
  });
  ChamferTool();
  ToolChanged = 0;
  EXPECT_EQ(boxesAtPick, 1u) << "the refusal is told";
  EXPECT_EQ(chamfersAtPick, 0u);
  EXPECT_EQ(pickedAtPick, 1) << "the picked edge waits";
  const std::vector<SolidClass*> made = Chamfers();
  ASSERT_EQ(made.size(), 1u) << "the typed distance made the chamfer";
  EXPECT_DOUBLE_EQ(made[0]->data.params[0], 1);
  double volume = -1;
  ASSERT_TRUE(GetAcisBodyVolume(GetAcisEntity(made[0]), &volume));
  EXPECT_NEAR(volume, 995, 1e-6);
  EXPECT_EQ(boxes.size(), 1u);
  DestroyDataEntryBar();
  StatusLine_Destroy();
}

// A radius typed into the blend bar and left without Enter is the radius of
// the edge clicked next; typed with Enter while the bar shows the block, it
// is kept for the next blend and leaves the block as it was.
TEST_F(ChamferClickTest, ARadiusTypedBeforeThePickIsTheBlendsRadius) {
  CreateDataEntryBar();
  SolidTools().chainDist = 0.5;
  const double blockVolume = 1000, blockParam = block->data.params[0];
  DataEntryBar_Update(block);
  AttachConstBlendBar();
  DataEntryBar_SetFieldText(0, "0.25");
  DataEntryBar_Commit(0);
  EXPECT_EQ(SolidTools().chainDist, 0.25);
  double volume = -1;
  ASSERT_TRUE(GetAcisBodyVolume(GetAcisEntity(block), &volume));
  EXPECT_NEAR(volume, blockVolume, 1e-9) << "the block is no blend to edit";
  EXPECT_EQ(block->data.params[0], blockParam);
  EXPECT_FALSE(block->Header.Deleted);

  DataEntryBar_Update(nullptr);
  SolidTools().chainDist = 0.5;
  AttachConstBlendBar();
  DataEntryBar_SetFieldText(0, "0.3");
  ClickAt(10, 5);  // the top edge along x = 10
  EXPECT_EQ(ConstBlendPass(), 1);
  JournalStopPlayback();
  SolidClass* blend = nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (auto* s = dynamic_cast<SolidClass*>(e->GetEnt()); s && !s->Header.Deleted && s->Header.SubType == 235)
      blend = s;
  ASSERT_NE(blend, nullptr);
  EXPECT_DOUBLE_EQ(blend->data.params[0], 0.3);
  ASSERT_TRUE(GetAcisBodyVolume(GetAcisEntity(blend), &volume));
  EXPECT_NEAR(volume, blockVolume - (1 - 3.14159265358979 / 4) * 0.09 * 10, 1e-6);
  DataEntryBar_SetHandler(nullptr, 1);
  DestroyDataEntryBar();
}

// Clicks beside the edge, within the pick aperture (4 pixels, 0.4 here) of
// it, are taken at its nearest points, as a click picks the edge; one
// farther off is refused. Esc then makes the chamfer through the two.
TEST_F(ChamferClickTest, PointsClickedWithinThePickApertureOfTheEdgeLieOnIt) {
  CreateStatusWindow();
  StatusLine_Create();
  TakeInputThroughTheWholeRoad();
  SolidTools().chainDist = 1;
  EXPECT_EQ(PointsChamferClicks({{9.9, 3, 0}, {9.7, 7, 0}, {9.3, 5, 0}}), 1u)
      << "only the click 0.7 off the edge is refused";
  const std::vector<SolidClass*> made = Chamfers();
  ASSERT_EQ(made.size(), 1u);
  ASSERT_EQ(made[0]->data.features.size(), 2u);
  const double along[] = {0.3, 0.7};
  for (int n = 1; n <= 2; ++n) {
    std::int32_t edge = -1;
    double distance = 0, fraction = 0;
    ASSERT_EQ(made[0]->GetFeatureParams3(n, &edge, &distance, &fraction), 1);
    EXPECT_EQ(distance, 1);
    const double a = along[n - 1];
    EXPECT_TRUE(std::fabs(fraction - a) < 1e-9 || std::fabs(fraction - (1 - a)) < 1e-9) << fraction;
  }
  double volume = -1;
  ASSERT_TRUE(GetAcisBodyVolume(GetAcisEntity(made[0]), &volume));
  EXPECT_NEAR(volume, 1000 - 0.5 * 10, 1e-6);
  StatusLine_Destroy();
}

// Esc after a refused point makes the chamfer of the one point taken before
// it, as it makes the chamfer of the points taken without a refusal.
TEST_F(ChamferClickTest, EscAfterARefusedPointMakesTheChamferOfThePointTaken) {
  CreateStatusWindow();
  StatusLine_Create();
  TakeInputThroughTheWholeRoad();
  SolidTools().chainDist = 1;
  EXPECT_EQ(PointsChamferClicks({{10, 3, 0}, {5, 5, 0}}), 1u);
  EXPECT_EQ(InputFinishRequested(), 0) << "the finish was the chamfer's, not the next tool's";
  const std::vector<SolidClass*> made = Chamfers();
  ASSERT_EQ(made.size(), 1u) << "Esc made the chamfer";
  EXPECT_EQ(made[0]->data.features.size(), 1u);
  double volume = -1;
  ASSERT_TRUE(GetAcisBodyVolume(GetAcisEntity(made[0]), &volume));
  EXPECT_NEAR(volume, 1000 - 0.5 * 10, 1e-6);
  StatusLine_Destroy();
}

// Enter after the points makes the chamfer through them, as Esc does.
TEST_F(ChamferClickTest, EnterAfterThePointsMakesTheChamferThroughThem) {
  CreateStatusWindow();
  StatusLine_Create();
  TakeInputThroughTheWholeRoad();
  SolidTools().chainDist = 1;
  EXPECT_EQ(PointsChamferClicks({{10, 3, 0}, {10, 7, 0}}, {}, {}, true), 0u);
  EXPECT_EQ(InputFinishRequested(), 0) << "the finish was the chamfer's, not the next tool's";
  const std::vector<SolidClass*> made = Chamfers();
  ASSERT_EQ(made.size(), 1u) << "Enter made the chamfer";
  EXPECT_EQ(made[0]->data.features.size(), 2u);
  StatusLine_Destroy();
}

// An accepted point is marked on the drawing with its distance above it
// (the point input holds no device: the mark must bring the window's).
TEST_F(ChamferClickTest, AnAcceptedPointIsMarkedWithItsDistanceOnTheDrawing) {
  CreateStatusWindow();
  StatusLine_Create();
  TakeInputThroughTheWholeRoad();
  SolidTools().chainDist = 1;
  // The point shows at client (100, 270).
  const auto above = [this] { return NumberPixels(100, 270); };
  std::vector<std::uint32_t> before, after;
  // As in the program's loop, no device is current while the points are
  // given.
  const plat::Dc held = SetCurrentDC(0);
  EXPECT_EQ(PointsChamferClicks({{10, 3, 0}}, {[&] { before = above(); }}, [&] { after = above(); }), 0u);
  SetCurrentDC(held);
  ASSERT_FALSE(before.empty());
  EXPECT_GT(Changed(before, after), 6u) << "the distance is drawn above the point, from its left";
  EXPECT_EQ(Chamfers().size(), 1u);
  StatusLine_Destroy();
}

// Clicks a pixel or two from the end of the edge (within the snaps' hit
// radius) are taken at the end itself, not that far along the edge; the
// mark of the first still shows once the second is taken at the same
// place.
TEST_F(ChamferClickTest, PointsClickedBesideTheEndOfTheEdgeAreTakenAtTheEnd) {
  CreateStatusWindow();
  StatusLine_Create();
  TakeInputThroughTheWholeRoad();
  SolidTools().chainDist = 1;
  // The end shows at client (100, 300).
  const auto above = [this] { return NumberPixels(100, 300); };
  std::vector<std::uint32_t> before, after;
  const plat::Dc held = SetCurrentDC(0);
  EXPECT_EQ(PointsChamferClicks({{10, 0.2, 0}, {10, 5, 0}, {10, 0.3, 0}}, {[&] { before = above(); }},
                                [&] { after = above(); }),
            0u);
  SetCurrentDC(held);
  ASSERT_FALSE(before.empty());
  EXPECT_GT(Changed(before, after), 6u) << "the end's mark shows";
  const std::vector<SolidClass*> made = Chamfers();
  ASSERT_EQ(made.size(), 1u);
  ASSERT_EQ(made[0]->data.features.size(), 3u);
  double ends[2] = {};
  for (int n : {0, 1}) {
    std::int32_t edge = -1;
    double distance = 0;
    ASSERT_EQ(made[0]->GetFeatureParams3(1 + 2 * n, &edge, &distance, &ends[n]), 1);
    EXPECT_TRUE(ends[n] == 0 || ends[n] == 1) << ends[n];
  }
  EXPECT_EQ(ends[0], ends[1]);
  StatusLine_Destroy();
}

// The view zooms in twice as close while the points are placed and the
// window is painted afresh: the point's mark (its distance above it) is
// drawn again where the point now shows, and none where it showed before.
TEST_F(ChamferClickTest, APointsMarkIsDrawnAgainWhereTheZoomedViewShowsIt) {
  CreateStatusWindow();
  StatusLine_Create();
  TakeInputThroughTheWholeRoad();
  SolidTools().chainDist = 1;
  std::vector<std::uint32_t> paper, oldPlace, newPlace;
  const auto zoom = [&] {
    // (10, 3) was at (100, 270); 20 pixels a unit from (5, 0) put it at
    // (100, 240).
    view.windowMin = {5, 0, 0};
    view.windowMax = {25, 15, 0};
    PaintWindowBlank(wnd);
    paper = NumberPixels(100, 240);
    // What the shell does after a repaint.
    RedrawSnapFeedback();
    oldPlace = NumberPixels(100, 270);
    newPlace = NumberPixels(100, 240);
  };
  const plat::Dc held = SetCurrentDC(0);
  EXPECT_EQ(PointsChamferClicks({{10, 3, 0}}, {}, zoom), 0u);
  SetCurrentDC(held);
  ASSERT_FALSE(paper.empty());
  EXPECT_GT(Changed(paper, newPlace), 6u) << "the distance is drawn above the point where it shows now";
  EXPECT_EQ(oldPlace, paper) << "nothing is left where it showed before";
  EXPECT_EQ(Chamfers().size(), 1u);
  StatusLine_Destroy();
}

// Enter before any point is placed keeps the points' input, the status line
// saying why nothing was made until the prompt comes back with the point
// placed then; Enter makes the chamfer through it.
TEST_F(ChamferClickTest, EnterBeforeAnyPointSaysSoAndWaitsForThePoints) {
  const zoltest::EnglishTextsShown english;
  CreateStatusWindow();
  StatusLine_Create();
  TakeInputThroughTheWholeRoad();
  SolidTools().chainDist = 1;
  std::string told, prompt;
  std::size_t madeBefore = 9;
  const auto enter = [this] { TypeKey(plat::VK_RETURN, "\r"); };
  const auto look = [&] {
    prompt = LastStatusMessage();
    madeBefore = Chamfers().size();
  };
  EXPECT_EQ(PointsChamferClicks({{10, 3, 0}}, {enter, [&] { told = LastStatusMessage(); }}, look, true), 0u);
  EXPECT_EQ(told,
            "No point is placed yet: place the points along the edges, then press Enter; Esc picks the edges again");
  EXPECT_EQ(prompt, "Place the distance points along the edge; finish to chamfer");
  EXPECT_EQ(madeBefore, 0u);
  const std::vector<SolidClass*> made = Chamfers();
  ASSERT_EQ(made.size(), 1u) << "the point placed after the first Enter made the chamfer";
  EXPECT_EQ(made[0]->data.features.size(), 1u);
  StatusLine_Destroy();
}

TEST_F(ChamferClickTest, AToolChangeEndsTheLoopOfEveryToolWithTheHookRemoved) {
  CreateStatusWindow();
  StatusLine_Create();
  const std::uint16_t codes[] = {0, 1, 2, 3, 256, 257, 258, 259, 260};
  for (std::uint16_t code : codes) {
    SCOPED_TRACE(code);
    ChamferLoop().lastChamferSelect = static_cast<std::uint8_t>(code / 256);
    (code < 256 ? ChamferLoop().constChamferType : ChamferLoop().varChamferType) = static_cast<std::int16_t>(code % 256);
    SolidTools().remoteInts = 1;
    SolidTools().smoothChain = 0;
    globals->SetControlKeyHook(AdvancedBlendOptionsHook);
    ToolChanged = 1;
    ChamferTool();
    EXPECT_EQ(ToolChanged, 1) << "a real tool change is left for the main loop";
    ToolChanged = 0;
    EXPECT_EQ(ChamferLoop().chamferType, code);
    // The status line offered the category's tools with this one chosen.
    ASSERT_NE(gStatusLine, nullptr);
    EXPECT_EQ(gStatusLine->kinds[2], kStatusChoiceBox);
    EXPECT_EQ(gStatusLine->listIds[2], code < 256 ? 53 : 54);
    EXPECT_EQ(gStatusLine->values[2], code % 256 + 1);
    EXPECT_EQ(SolidTools().remoteInts, 0);
    EXPECT_EQ(SolidTools().smoothChain, 1);
    EXPECT_EQ(globals->GetControlKeyHook(), nullptr);
  }
  EXPECT_TRUE(Chamfers().empty());
  StatusLine_Destroy();
}

}  // namespace
