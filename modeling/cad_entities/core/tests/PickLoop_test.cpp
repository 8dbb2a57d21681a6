/*
 * Drives the interactive selection loop with scripted mouse and key events and compares the
 * records, prompts and flags it leaves. Run fills gScript and calls SelectEntities; the loop then
 * fetches events through NextEvent and asks DragRect for the rectangle of a press. Both hooks are
 * plain functions, so script, current event and logs live in globals that SetUp resets. Entities
 * lie at fixed model positions, which Sx and Sy turn into pixels. Further tests call
 * SelectByWindow and PickEntitiesAt directly, and a second fixture adds a kernel surface whose
 * face and edges are picked by id.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/core/WindowPick.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/FaceQueries.h"
#include "kernel/FacetBodies.h"
#include "kernel/Topology.h"
#include "cad_entities/core/tests/pick_fixture.h"

namespace {

// One scripted tool event: where, the button state, where a drag from it
// ends, and what the keys do meanwhile.
struct Event {
  double x = 0, y = 0;
  short button = 0;
  double dragX = 0, dragY = 0;
  int shift = kShiftUnchanged;
  std::uint8_t interrupt = 0;
  // Lies apart from the stamps the scripts use (5, 7 and -1), so an event can leave the Shift
  // state alone.
  static constexpr int kShiftUnchanged = -100;
};

// A click is a press whose drag ends where it began, which DragRect then reports as a single pick.
Event Click(double x, double y) { return {x, y, 1, x, y}; }
Event Move(double x, double y) { return {x, y, 0, x, y}; }
Event Drag(double x0, double y0, double x1, double y1) { return {x0, y0, 1, x1, y1}; }
Event Esc() {
  Event e;
  e.interrupt = 1;
  return e;
}
Event WithShift(Event e, int stamp) {
  e.shift = stamp;
  return e;
}

std::deque<Event> gScript;
// Kept after the event leaves the queue, because DragRect is called later and needs the end of its
// drag.
Event gCurrent;
std::uint8_t gInterrupt = 0;
int gEventsRead = 0;
std::vector<std::string> gPrompts;
std::vector<short> gModes;

// Ten pixels to a model unit with the origin at (100, 100). Screen y runs downwards, so Sy
// subtracts: the line at y = 3 lies at pixel 70.
short Sx(double x) { return static_cast<short>(std::lround(100 + 10 * x)); }
short Sy(double y) { return static_cast<short>(std::lround(100 - 10 * y)); }

void NextEvent(short* x, short* y, short* button, short mode, short* window) {
  // Counted before the script is looked at, so a call that finds the script empty counts too and a
  // loop that reads too far fails its expected number.
  ++gEventsRead;
  gModes.push_back(mode);
  *window = 0;
  if (gScript.empty()) {  // the script ran out: the user gives up
    gInterrupt = 1;
    *button = 0;
    return;
  }
  gCurrent = gScript.front();
  gScript.pop_front();
  *x = Sx(gCurrent.x);
  *y = Sy(gCurrent.y);
  *button = gCurrent.button;
  if (gCurrent.shift != Event::kShiftUnchanged) {
    // The stamp is stored before the hook runs, so the hook finds the new Shift state.
    globals->ShiftDownTime = gCurrent.shift;
    globals->CallShiftKeyHook(0);
  }
  // Only a nonzero value is stored, so an ordinary event does not wipe out an interrupt that is
  // still pending.
  if (gCurrent.interrupt) gInterrupt = gCurrent.interrupt;
}

// Turns the current event into a pick rectangle that starts at the press in x1, y1. For a real
// drag the larger corner is stored first, because the minimum then overwrites the start: from 160
// to 40, x2 becomes 160 and then x1 becomes 40.
bool DragRect(short* x1, short* y1, short* x2, short* y2, short* single) {
  const short ex = Sx(gCurrent.dragX), ey = Sy(gCurrent.dragY);
  // Less than 4 pixels of movement both ways is a click and gives a square of 8 pixels around it.
  // A press at (100, 100) yields (96, 96) to (104, 104); the far corner is counted from the near
  // one already moved.
  if (std::abs(ex - *x1) < 4 && std::abs(ey - *y1) < 4) {
    const short h = 4;
    *x1 = static_cast<short>(*x1 - h);
    *y1 = static_cast<short>(*y1 - h);
    *x2 = static_cast<short>(*x1 + 2 * h);
    *y2 = static_cast<short>(*y1 + 2 * h);
    *single = 1;
    return true;
  }
  *x2 = std::max(*x1, ex);
  *y2 = std::max(*y1, ey);
  *x1 = std::min(*x1, ex);
  *y1 = std::min(*y1, ey);
  *single = 0;
  return true;
}

// Two lines, A (-5,0)-(5,0) and B (-5,3)-(5,3), and a mesh triangle
// (6,-6) (9,-6) (6,-3), created in that order, with a scripted pick loop.
class PickLoopTest : public PickFixture {
 protected:
  void SetUp() override {
    PickFixture::SetUp();
    a = Line({-5, 0, 0}, {5, 0, 0});
    b = Line({-5, 3, 0}, {5, 3, 0});
    auto mesh = std::make_unique<MeshClass>();
    const Pt3D v[3] = {{6, -6, 0}, {9, -6, 0}, {6, -3, 0}};
    const Pt3D n[1] = {{0, 0, 1}};
    mesh->SetVertices(v, 3);
    mesh->SetNormals(n, 1);
    MeshFace face;
    for (int i = 0; i < 3; ++i) {
      face.vertex[i] = i;
      face.normal[i] = 0;
    }
    // The mesh face has room for four corners; -1 in the last one leaves a triangle.
    face.vertex[3] = -1;
    face.normal[3] = -1;
    mesh->SetFaces(&face, 1);
    mesh->ComputeExtents(17);
    // The plain pointer has to be taken before release() empties the unique_ptr in the next
    // statement.
    m = mesh.get();
    list_.Append(mesh.release());

    // These globals outlive a test, so what an earlier one left is cleared before the hooks go in.
    gScript.clear();
    gInterrupt = 0;
    gEventsRead = 0;
    gPrompts.clear();
    gModes.clear();
    context_.ShiftDownTime = 0;
    context_.SetShiftKeyHook(nullptr);
    PickLoopHooks hooks;
    hooks.nextEvent = NextEvent;
    hooks.dragRect = DragRect;
    // Shared by address: NextEvent raises the value and the loop reads and clears the same
    // variable.
    hooks.interrupt = &gInterrupt;
    hooks.prompt = [] { return std::string("Pick"); };
    hooks.showPrompt = [](short type, const std::string& text) {
      gPrompts.push_back(std::to_string(type) + " " + text);
    };
    SetPickLoopHooks(hooks);
  }
  // Replaces the script only. The event count, prompts, modes and gInterrupt carry over from an
  // earlier run in the same test, so a test that runs twice clears the logs it compares.
  std::uint8_t Run(const SelectRequest& request, std::vector<Event> events, std::uint8_t immediate = 0) {
    gScript.assign(events.begin(), events.end());
    return set_.SelectEntities(request, 0, immediate);
  }
  EntData* a = nullptr;
  EntData* b = nullptr;
  EntData* m = nullptr;
};

struct LoopCase {
  const char* what;
  // A plain function pointer, as the cases are built before any fixture exists. The lambdas
  // therefore capture nothing and get the set and the entities when the test runs.
  void (*prepare)(SelectRequest& request, SelectSet& set, EntData* a, EntData* b, EntData* m);
  std::vector<Event> events;
  std::uint8_t result;
  std::string selected;  // letters of the entities of the records, in order
  // A number below the length of the script shows that the loop ended before the remaining events.
  int eventsRead;
};

class PickLoopTable : public PickLoopTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(PickLoopTable, EndsWhenTheRequestIsMetOrInterrupted) {
  const LoopCase& c = GetParam();
  SelectRequest request;
  // Without a prepare step the request keeps its defaults, for which one pick is enough.
  if (c.prepare) c.prepare(request, set_, a, b, m);
  EXPECT_EQ(Run(request, c.events), c.result) << c.what;
  std::string selected;
  // Records are compared in order, so AB and BA differ, and an entity that is none of the three
  // gives a question mark.
  for (const PickRecord& r : set_.SelList()) selected += r.Entity == a ? "A" : r.Entity == b ? "B" : r.Entity == m ? "M" : "?";
  EXPECT_EQ(selected, c.selected) << c.what;
  EXPECT_EQ(gEventsRead, c.eventsRead) << c.what;
  // Has to be 0 however the loop ended, since a set still marked busy refuses the next loop.
  EXPECT_EQ(set_.Busy, 0) << c.what;
  EXPECT_EQ(gInterrupt == kSelectionReplacedInterrupt, false) << c.what << ": the replaced-selection signal is cleared";
  EXPECT_EQ(context_.GetShiftKeyHook(), nullptr) << c.what << ": the Shift hook is taken away";
}

// In the Shift case the click on A would already meet the count, but stamp 5 keeps the loop open.
// B is added, and the click on the mesh comes with stamp -1, which lets the loop end with ABM
// after three events.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickLoopTable,
    ::testing::Values(
        LoopCase{"one click meets a single pick", nullptr, {Move(0, 1), Click(0, 0)}, 1, "A", 2},
        LoopCase{"a click beside everything asks again", nullptr, {Click(0, -8), Click(1, 3)}, 1, "B", 2},
        LoopCase{"two picks needed",
                 [](SelectRequest& r, SelectSet&, EntData*, EntData*, EntData*) { r.RequiredCount = 2; },
                 {Click(0, 0), Click(0, 3)}, 1, "AB", 2},
        LoopCase{"Esc after one of two picks",
                 [](SelectRequest& r, SelectSet&, EntData*, EntData*, EntData*) { r.RequiredCount = 2; },
                 {Click(0, 0), Esc()}, 0, "A", 2},
        LoopCase{"Esc before a pick keeps the earlier selection",
                 [](SelectRequest&, SelectSet& s, EntData*, EntData* b, EntData*) { s.Select(b, 0, 1, 0); },
                 {Move(0, 0), Esc()}, 0, "B", 2},
        LoopCase{"the first pick replaces the earlier selection",
                 [](SelectRequest&, SelectSet& s, EntData*, EntData* b, EntData*) { s.Select(b, 0, 1, 0); },
                 {Click(0, 0)}, 1, "A", 1},
        LoopCase{"a second set keeps the first",
                 [](SelectRequest& r, SelectSet& s, EntData*, EntData* b, EntData*) {
                   // B is already selected, so the click on it at (0, 3) neither adds a record nor
                   // ends the loop. The click on A does, which leaves B first and A second.
                   s.Select(b, 0, 1, 0);
                   r.SelectValue = 2;
                 },
                 {Click(0, 3), Click(0, 0)}, 1, "BA", 2},
        LoopCase{"the filter passes over refused kinds",
                 [](SelectRequest& r, SelectSet&, EntData*, EntData*, EntData*) {
                   // Only meshes pass, so the click on line A picks nothing and the loop reads on
                   // to the click inside the triangle.
                   SetPickFilter(r.KindFilter, EntKind::kMesh, kFilterOnly);
                 },
                 {Click(0, 0), Click(7, -5)}, 1, "M", 2},
        LoopCase{"a window takes what lies inside", nullptr, {Drag(-6, -1, 6, 1)}, 1, "A", 1},
        LoopCase{"one pass ends even without a pick",
                 [](SelectRequest& r, SelectSet&, EntData*, EntData*, EntData*) { r.OnePass = 1; },
                 {Click(0, -8), Click(0, 0)}, 0, "", 1},
        LoopCase{"one pass waits through moves for its press",
                 [](SelectRequest& r, SelectSet&, EntData*, EntData*, EntData*) { r.OnePass = 1; },
                 {Move(0, 1), Move(0, 2), Click(0, 0), Click(0, 3)}, 1, "A", 3},
        LoopCase{"holding Shift goes on past the count",
                 nullptr,
                 {WithShift(Click(0, 0), 5), Click(0, 3), WithShift(Click(7, -5), -1)}, 1, "ABM", 3},
        LoopCase{"no count needed: the first press ends it",
                 [](SelectRequest& r, SelectSet&, EntData*, EntData*, EntData*) { r.RequiredCount = 0; },
                 {Move(0, 1), Move(0, 2), Click(0, -8)}, 1, "", 3},
        LoopCase{"the current selection is used at once",
                 [](SelectRequest& r, SelectSet& s, EntData*, EntData* b, EntData*) {
                   // B already satisfies the request, so the loop returns without reading the
                   // click in the script.
                   s.Select(b, 0, 1, 0);
                   r.UseSelection = 1;
                 },
                 {Click(0, 0)}, 1, "B", 0},
        LoopCase{"without a selection it is asked for",
                 [](SelectRequest& r, SelectSet&, EntData*, EntData*, EntData*) { r.UseSelection = 1; },
                 {Click(0, 0)}, 1, "A", 1},
        LoopCase{"deselected at the end", [](SelectRequest& r, SelectSet&, EntData*, EntData*,
                                             EntData*) { r.DeselectAtEnd = 1; },
                 {Click(0, 0)}, 0, "", 1},
        LoopCase{"Select All during the loop ends it",
                 nullptr,
                 {[] {
                   // A mere move that carries the interrupt: the loop must stop because of the
                   // signal and not because of a press.
                   Event e = Move(0, 0);
                   e.interrupt = kSelectionReplacedInterrupt;
                   return e;
                 }()},
                 0, "", 1}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(PickLoopTest, ASecondLoopIsRefusedWhileOneRuns) {
  // Set by hand to look like a running loop. All three ways into the set must then return 0 and
  // leave the selection as it was.
  set_.Busy = 1;
  EXPECT_EQ(Run(SelectRequest{}, {Click(0, 0)}), 0);
  EXPECT_EQ(gEventsRead, 0);
  EXPECT_EQ(set_.Count(), 0);
  EXPECT_EQ(set_.SelectByWindow(SelectRequest{}, 0, 0, 8, 8, 1, 1, 0, ""), 0);
  std::vector<EntData*> under;
  EXPECT_EQ(set_.PickEntitiesAt(SelectRequest{}, 96, 96, 104, 104, &under), 0);
  set_.Busy = 0;
}

TEST_F(PickLoopTest, WithoutInputNothingIsAskedFor) {
  // With no hooks there is nothing to read events from. The early return still has to leave the
  // set free and the redraw brackets balanced.
  SetPickLoopHooks({});
  EXPECT_EQ(Run(SelectRequest{}, {Click(0, 0)}), 0);
  EXPECT_EQ(set_.Busy, 0);
  EXPECT_EQ(RedrawBracketDepth(), 0);
}

TEST_F(PickLoopTest, TheCountPromptLosesItsCountTextWhileShiftIsHeld) {
  Run(SelectRequest{}, {WithShift(Click(0, 0), 7), WithShift(Click(0, 3), -1)});
  // The first entry is the prompt at the start. The click with stamp 7 presses Shift, which drops
  // the count text, and the click with stamp -1 brings it back.
  const std::vector<std::string> expected = {"1 Pick #912", "2 Pick", "2 Pick #912"};
  EXPECT_EQ(gPrompts, expected);
  gPrompts.clear();
  SelectRequest single;
  single.MaxCount = 1;
  Run(single, {Click(0, 0)});
  EXPECT_TRUE(gPrompts.empty()) << "a single pick shows no count";
}

TEST_F(PickLoopTest, ImmediateLoopsPollTheEvents) {
  // The last argument asks for an immediate loop, which passes mode 2 to each of its two event
  // reads; the ordinary loop below passes 0.
  Run(SelectRequest{}, {Move(0, 1), Click(0, 0)}, 1);
  EXPECT_EQ(gModes, (std::vector<short>{2, 2}));
  gModes.clear();
  Run(SelectRequest{}, {Click(0, 0)});
  EXPECT_EQ(gModes, (std::vector<short>{0}));
}

TEST_F(PickLoopTest, ALoopEndedInAnotherWindowAnswersNothing) {
  PickLoopHooks hooks = GetPickLoopHooks();
  // The current window changes while the loop runs, so it ends in another window than it began in.
  // The answer is then 0 although the click did pick a line.
  hooks.trackMouse = [] { globals->CurDrawWindow = 3; };
  SetPickLoopHooks(hooks);
  EXPECT_EQ(Run(SelectRequest{}, {Click(0, 0)}), 0);
  EXPECT_EQ(set_.Count(), 1) << "what was picked stays picked";
}

TEST_F(PickLoopTest, TheAssistantAndTheCursorAreGivenBack) {
  // Static because the hook lambdas capture nothing; both are set again below, as they keep their
  // values when the test is repeated.
  static bool assist = true;
  static std::vector<std::string> seen;
  assist = true;
  seen.clear();
  PickLoopHooks hooks = GetPickLoopHooks();
  hooks.assistOn = [] { return assist; };
  hooks.setAssistOn = [](bool on) {
    assist = on;
    seen.push_back(on ? "assist on" : "assist off");
  };
  hooks.toolCursor = [](short type, short cursor) {
    seen.push_back("cursor " + std::to_string(type) + " " + std::to_string(cursor));
  };
  SetPickLoopHooks(hooks);
  SelectRequest request;
  // Lines are refused, so the click on B passes and the click on the mesh ends the loop.
  SetPickFilter(request.KindFilter, EntKind::kLine, kFilterRefuse);
  Run(request, {Click(0, 3), Click(7, -5)});
  // The assistant goes off before the tool cursor appears and comes back before the cursor is
  // reset.
  const std::vector<std::string> expected = {"assist off", "cursor 1 11", "assist on", "cursor 2 0"};
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(assist);
}

TEST_F(PickLoopTest, SelectByWindowPicksOnceForOneEvent) {
  EXPECT_EQ(set_.SelectByWindow(set_.Mask, Sx(0) - 4, Sy(0) - 4, Sx(0) + 4, Sy(0) + 4, 1, 1, 0, ""), 1);
  EXPECT_EQ(a->Header.Selected, 1);
  // The corners are pixels (40, 60) and (160, 80), around line B at pixel row 70 and clear of line
  // A at row 100. The 0 after them makes it a window, where the call above used 1 for a click.
  EXPECT_EQ(set_.SelectByWindow(set_.Mask, Sx(-6), Sy(4), Sx(6), Sy(2), 0, 1, 0, ""), 1);
  EXPECT_EQ(b->Header.Selected, 1) << "a window";
  EXPECT_EQ(set_.Count(), 2);
  EXPECT_EQ(gEventsRead, 0) << "no events are read";
}

TEST_F(PickLoopTest, PickingAtAPointListsWithoutSelecting) {
  // Crosses line A at the origin, so the small square around that point touches two entities.
  EntData* c = Line({0, -5, 0}, {0, 5, 0});
  std::vector<EntData*> under;
  EXPECT_EQ(set_.PickEntitiesAt(set_.Mask, Sx(0) - 4, Sy(0) - 4, Sx(0) + 4, Sy(0) + 4, &under), 1);
  EXPECT_EQ(under, (std::vector<EntData*>{c, a})) << "the most recently created first";
  EXPECT_EQ(set_.Count(), 0);
  EXPECT_EQ(a->Header.Selected, 0);
}

// A kernel surface, the square sheet (-9, -9)-(-6, -6), beside the lines
// and the mesh: the loop picks its face and its edges by their ids.
class SurfaceLoopTest : public PickLoopTest {
 protected:
  void SetUp() override {
    PickLoopTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    kern::BodyPtr wire, sheet;
    // The first point is repeated to close the outline, so five points make the four edges that a
    // window pick later counts.
    ASSERT_TRUE(kern::PolylineWire({{-9, -9, 0}, {-6, -9, 0}, {-6, -6, 0}, {-9, -6, 0}, {-9, -9, 0}}, wire).ok());
    ASSERT_TRUE(kern::CoverPlanarWire(*wire, sheet).ok());
    surface = new ASurfClass;
    ASSERT_TRUE(ReplaceAcisEntity(surface, sheet.release(), 1));
    list_.Append(surface);
    surface->ComputeExtents(17);
    const std::vector<kern::Ref> faces = kern::Faces(*surface->Body);
    ASSERT_EQ(faces.size(), 1u);
    face = GetTopologyId(faces[0]);
    for (const kern::Ref& edge : kern::Edges(*surface->Body)) {
      kern::Box box;
      ASSERT_TRUE(kern::ItemBox(edge, true, box).ok());
      // Only the left edge has its largest x at -9; the other three reach -6. Its id is looked up
      // by position, so the test relies on no edge order.
      if (std::abs(box.high.x + 9) < 1e-9) left = GetTopologyId(edge);
    }
    ASSERT_NE(left, -1);
  }
  ASurfClass* surface = nullptr;
  int face = -1, left = -1;
};

struct SurfaceCase {
  const char* what;
  std::uint32_t flags;
  Event event;
  std::uint8_t kind;
  int hits;
  bool leftEdge;  // the first hit is the left edge, else the face
};

class SurfacePickTable : public SurfaceLoopTest, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(SurfacePickTable, FacesAndEdgesArePickedByTheirIds) {
  const SurfaceCase& c = GetParam();
  SelectRequest request;
  request.PickFlags = c.flags;
  ASSERT_EQ(Run(request, {c.event}), 1) << c.what;
  ASSERT_EQ(set_.Count(), 1) << c.what;
  const PickRecord& picked = set_.SelList()[0];
  EXPECT_EQ(picked.Entity, surface) << c.what;
  EXPECT_EQ(picked.Kind, c.kind) << c.what;
  EXPECT_EQ(picked.HitCount, c.hits) << c.what;
  const int first = c.leftEdge ? left : face;
  // A window that takes all four edges may list them in any order, so the first hit is compared
  // only when there is just one.
  if (c.hits == 1) {
    EXPECT_EQ(picked.FirstHit(), first) << c.what;
  }
  // The pick is stored twice, as a record in the set and as a reference on the entity, and both
  // must name the same id and kind.
  ASSERT_GE(surface->NumPointRefs, 1) << c.what << ": kept among the references";
  if (c.hits == 1) {
    EXPECT_EQ(surface->PointRefs[0].index, first) << c.what;
    EXPECT_EQ(surface->PointRefs[0].kind, c.kind) << c.what;
  }
  EXPECT_EQ(surface->Header.Selected, 1) << c.what;
}

// The drag from (-10, -10) to (-5, -5) covers pixels 0 to 50 across and 150 to 200 down, and the
// sheet lies within at 10 to 40 and 160 to 190. The cases are named by index, since their texts
// contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, SurfacePickTable,
    ::testing::Values(SurfaceCase{"a click inside takes the face", kPickFaces, Click(-7.5, -7.5), kHitFaces, 1, false},
                      SurfaceCase{"a click on an edge takes the edge", kPickEdges, Click(-9, -7.5), kHitEdges, 1, true},
                      SurfaceCase{"edges and faces: the edge under the click", kPickEdges | kPickFaces,
                                  Click(-9, -7.5), kHitEdges, 1, true},
                      SurfaceCase{"a window around it takes the face", kPickFaces, Drag(-10, -10, -5, -5), kHitFaces,
                                  1, false},
                      SurfaceCase{"a window around it takes every edge", kPickEdges, Drag(-10, -10, -5, -5),
                                  kHitEdges, 4, false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(SurfaceLoopTest, ClickingAPickedFaceAgainUnpicksIt) {
  SelectRequest request;
  request.PickFlags = kPickFaces;
  ClickAt(-7.5, -7.5, request);
  ASSERT_EQ(set_.Count(), 1);
  EXPECT_EQ(set_.SelList()[0].FirstHit(), face);
  // The same click toggles the face off. As it was the only hit, the record, the reference on the
  // entity and its selected mark all go with it.
  ClickAt(-7.5, -7.5, request);
  EXPECT_EQ(set_.Count(), 0);
  EXPECT_EQ(surface->NumPointRefs, 0);
  EXPECT_EQ(surface->Header.Selected, 0);
}

}  // namespace
