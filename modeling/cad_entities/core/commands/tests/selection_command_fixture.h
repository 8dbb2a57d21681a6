/*
 * Points the process-wide globals at objects the fixture owns, so that a command under test works
 * on them. SetUp saves globals, gEntLayers and the menu hooks and TearDown puts them back; the
 * other pointers return to null. The message box and menu hooks are lambdas without captures, so
 * they reach the running test through the static current_. The helpers append to whichever
 * document is current, and the asked list and menu maps hold what a command did for the test to
 * read.
 */
#pragma once
// A current document (entity list, layer table, undo manager), the global
// selection, message boxes answered as the test says, and the menu states
// recorded as they are set.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/MenuState.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerTableAccess.h"
#include "misc/SelectSet.h"
#include "undo/PurgeDeleted.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace zoltest {

// A curve whose direction is the order of its two points.
class TwoPointCurve : public EntData {
 public:
  TwoPointCurve() { Header.SetKind(EntKind::kLine); }
  void ReverseDirection() override {
    // Any point count other than two leaves the curve as it is.
    if (Pts && NumDefPts == 2) std::swap(Pts[0], Pts[1]);
  }
};

// The document of one drawing window.
struct TestDocument {
  EntListClass list;
  UndoManager undo;
  // Only the list and the undo manager switch; the selection and the layers stay shared between
  // doc and second.
  void MakeCurrent() {
    gEntList = &list;
    gUndo = &undo;
  }
};

class SelectionCommandTest : public ::testing::Test {
 public:
  void SetUp() override {
    saved_ = globals;
    globals = &context_;
    layers_ = std::make_unique<LayerClass>(false, false);
    layers_->Reset(true, false);
    gLayers = layers_.get();
    savedAccess_ = gEntLayers;
    gEntLayers = &access_;
    doc.MakeCurrent();
    gSelect = &select_;
    SetPurgeForgetHooks({[](const EntData* e) { return gSelect->Contains(e); },
                         [](std::span<const EntData* const> entities) { gSelect->Forget(entities); }});
    ToolChanged = 0;
    asked.clear();
    answer = 1;
    current_ = this;
    SetMessageBoxDlgAnswerer([](const char* text, const char* title, int) {
      // A null text or title is kept as an empty string, since a std::string must not be built
      // from null.
      current_->asked.push_back({text ? text : "", title ? title : ""});
      return current_->answer;
    });
    menuStates.clear();
    savedMenus_ = GetMenuStateHooks();
    MenuStateHooks hooks;
    hooks.enableItem = [](short menu, short item, bool on) { current_->menuStates[{menu, item}] = on; };
    hooks.checkItem = [](short menu, short item, bool on) { current_->menuChecks[{menu, item}] = on; };
    SetMenuStateHooks(hooks);
  }
  void TearDown() override {
    SetMenuStateHooks(savedMenus_);
    SetMessageBoxDlgAnswerer(nullptr);
    // The hooks set in SetUp dereference gSelect, so they go before it is nulled and before the
    // documents are cleared.
    SetPurgeForgetHooks({});
    gSelect = nullptr;
    for (TestDocument* d : {&doc, &second}) {
      d->undo.ClearAll();
      d->list.Clear(true);
    }
    gUndo = nullptr;
    gEntList = nullptr;
    gEntLayers = savedAccess_;
    gLayers = nullptr;
    layers_.reset();
    globals = saved_;
    ToolChanged = 0;
  }

  // A line from a to b in the current list.
  template <class T = EntData>
  T* Line(Pt3D a, Pt3D b, int kind = EntKind::kLine) {
    auto* e = new T;
    e->Header.SetKind(kind);
    const Pt3D pts[2] = {a, b};
    e->AssignPoints(pts, 2);
    gEntList->Append(e);
    return e;
  }
  template <class T = EntData>
  T* Entity(int kind, int subType = 0) {
    auto* e = new T;
    e->Header.SetKind(kind);
    // Kept in eight bits: a subType of 256 would be stored as 0.
    e->Header.SubType = static_cast<std::uint8_t>(subType);
    gEntList->Append(e);
    return e;
  }
  static void Select(std::initializer_list<EntData*> entities) {
    for (EntData* e : entities) gSelect->Select(e, 0, 1, 0);
  }
  static std::vector<EntData*> Order() {
    std::vector<EntData*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) out.push_back(e->GetEnt());
    return out;
  }
  static int LiveCount() {
    int n = 0;
    // An entity flagged Deleted can still be in the list: three entities with one flagged give 2
    // here, while Order returns all three.
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) n += e->GetEnt()->Header.Deleted ? 0 : 1;
    return n;
  }

  struct Question {
    std::string text, title;
  };
  std::vector<Question> asked;
  // Read when a box is shown, so a test may change it between two questions.
  int answer = 1;
  // Keyed by menu and item; a later call for the same pair overwrites the earlier state.
  std::map<std::pair<short, short>, bool> menuStates;
  std::map<std::pair<short, short>, bool> menuChecks;
  TestDocument doc, second;
  AppContext context_;

 private:
  static inline SelectionCommandTest* current_ = nullptr;
  std::unique_ptr<LayerClass> layers_;
  LayerTableAccess access_;
  EntLayerAccess* savedAccess_ = nullptr;
  SelectSet select_;
  MenuStateHooks savedMenus_;
  AppContext* saved_ = nullptr;
};

}  // namespace zoltest
