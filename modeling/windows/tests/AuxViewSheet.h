#pragma once
// A drawing window whose view looks straight down at a sheet (8 pixels a
// unit, 800 by 600 pixels over 0..100 by 0..75), with drawing views placed
// on it and the input events a test queues in place of the user's.
#include <deque>
#include <vector>

#include "ShellFixture.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "display/view/View.h"
#include "drafting/views/ActiveView.h"
#include "drafting/views/AuxViewClass.h"
#include "drafting/views/AuxViewHooks.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/commands/ToolCursor.h"
#include "ui/zolEventPump.h"
#include "undo/UndoManager.h"
#include "windows/EventPump.h"
#include "windows/system/EventPumpState.h"

class AuxViewSheetTest : public ShellTest {
 protected:
  struct Event {
    short x = 0, y = 0, buttons = 0;
    std::uint8_t key = kNoKey;
    // Other events (paints, timers) report a position that is none.
    bool mouse = true;
  };

  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(gWinView && gEntList && gUndo);
    savedSelect_ = gSelect;
    gSelect = &select_;
    savedHooks_ = CurrentAuxViewHooks();
    current_ = this;
    SetToolkitEventPump({Next, Track, Poll});
    ResetSheet();
  }
  void TearDown() override {
    SetToolkitEventPump({GetNextEvent, TrackMouse, PollKey});
    PopupMenuBuilder::SetTrackAnswerer(nullptr);
    InstallAuxViewHooks(savedHooks_);
    events_.clear();
    current_ = nullptr;
    gSelect = savedSelect_;
    ShellTest::TearDown();
  }

  // The sheet seen flat again, with no view active and no view listed.
  void ResetSheet() {
    AuxViewClass::DeactivateAll();
    if (globals) globals->ActiveAuxView = nullptr;
    gEntList->DeleteAll();
    gWinView->LookAt({50, 37.5, 100}, {50, 37.5, 0}, {0, 1, 0});
    gWinView->screenLeft = 0;
    gWinView->screenRight = 800;
    gWinView->screenTop = 0;
    gWinView->screenBottom = 600;
    gWinView->windowMin = Pt3D(-50, -37.5, 0);
    gWinView->windowMax = Pt3D(50, 37.5, 0);
    gCurView = gWinView;
    events_.clear();
    cursors_.clear();
    ToolChanged = 0;
  }

  // A base view framed by two sheet corners (upper left, lower right),
  // showing the model around the origin at the scale.
  AuxViewClass* AddView(Pt3D upperLeft, Pt3D lowerRight, double scale = 1.0) {
    ViewClass camera;
    camera.LookAt({0, 0, 10}, {0, 0, 0}, {0, 1, 0});
    camera.name = "Top";
    camera.subType = 3;
    const double hw = (lowerRight.x - upperLeft.x) / 2 / scale, hh = (upperLeft.y - lowerRight.y) / 2 / scale;
    auto* view = new AuxViewClass(camera, {-hw, hh, 0}, {hw, -hh, 0});
    const Pt3D frame[2] = {upperLeft, lowerRight};
    view->AssignPoints(frame, 2);
    view->Header.SetSubType(AuxSubType::kDrawing);
    view->data.Scale = scale;
    gEntList->Append(view);
    view->FitCameraToFrame();
    return view;
  }
  // Active, with its camera entered, as a click makes it.
  static void Activate(AuxViewClass* view) {
    if (AuxViewClass* active = ActiveView()) active->SetActive(0);
    view->SetActive(1);
    SwitchViewContext(1);
  }

  void Queue(Event e) { events_.push_back(e); }
  void QueueNonMouse() {
    Event e{0, -60, 1};
    e.mouse = false;
    events_.push_back(e);
  }

  AuxViewHooks savedHooks_;
  SelectSet select_;
  SelectSet* savedSelect_ = nullptr;
  static inline AuxViewSheetTest* current_ = nullptr;
  std::deque<Event> events_;
  // The cursor shown as each queued event was taken.
  std::vector<short> cursors_;
  short held_ = 0;

 private:
  // Each queued event in the drawing window; once they are used up the
  // running tool is told to stop.
  static void Next(short* x, short* y, std::uint8_t* key, short* buttons, short* window, short) {
    AuxViewSheetTest* t = current_;
    Event e;
    if (!t || t->events_.empty()) {
      ToolChanged = 1;
      e.buttons = 0;
    } else {
      e = t->events_.front();
      t->events_.pop_front();
    }
    LastEventPress = e.buttons != 0 && (t ? t->held_ : 0) == 0 ? e.buttons : 0;
    LastEventFromMouse = e.mouse;
    if (t) {
      t->held_ = e.buttons;
      t->cursors_.push_back(ShownCursor());
    }
    if (x) *x = e.x;
    if (y) *y = e.y;
    if (key) *key = e.key;
    if (buttons) *buttons = e.buttons;
    if (window) *window = t ? t->id : -1;
  }
  // The buttons held now: the next queued event is taken as the poll's.
  static short Track() {
    AuxViewSheetTest* t = current_;
    if (!t || t->events_.empty()) return 0;
    t->held_ = t->events_.front().buttons;
    t->events_.pop_front();
    return t->held_;
  }
  static std::uint8_t Poll() { return kNoKey; }
};
