/*
 * Replaces the globals that the key set code reads with ones belonging to the test, and restores
 * the old ones afterwards. SetUp registers the palettes before it calls BuildKeyCommands, because
 * the tool rows are made from them. Tests then reach rows by stored name, choose the reply to
 * message boxes through answer and find the texts shown in asked.
 */
#pragma once
// A key set of its own for each test: one palette of three tools (group 300)
// with a sub-palette of two (group 301 under item 1), the default menu rows,
// a shortcut file in a fresh folder and scripted message-box answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "preferences/DrawingPrefs.h"
#include "testing/test_env.h"
#include "ui/commands/KeySet.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ShortcutFile.h"
#include "windows/system/ShellGlobals.h"

class KeySetFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    savedGlobals = globals;
    globals = new AppContext;
    savedPrefs = gGeneralPrefs;
    gGeneralPrefs = &prefs;
    ToolChanged = 0;
    PaletteTable.fill(nullptr);
    AddPalette(300, -1, -1, {"Line", "Arc", "Box"}, "Draw:", "Draw:");
    AddPalette(301, 300, 1, {"Arc 3 Pts", "Arc Center"}, "Arcs:", "Arcs:");
    path = zoltest::MakeTempFolder("keys") + "Shortcuts.ini";
    SetShortcutFilePathForTesting(path);
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      asked.emplace_back(text);
      return answer;
    });
    savedSet = gKeySet;
    gKeySet = new KeySet;
    BuildKeyCommands(1);
  }
  void TearDown() override {
    // A test may already have deleted the set and left null here, which delete accepts.
    delete gKeySet;
    gKeySet = savedSet;
    // The answerer holds this fixture's address, so it must go before the fixture does.
    SetMessageBoxDlgAnswerer({});
    SetShortcutFilePathForTesting("");
    PaletteTable.fill(nullptr);
    gGeneralPrefs = savedPrefs;
    delete globals;
    globals = savedGlobals;
    ToolChanged = 0;
  }
  void AddPalette(short group, short parent, short parentItem, const std::vector<const char*>& tools, const char* title,
                  const char* englishTitle) {
    auto p = std::make_unique<PopUpClass>(kVerticalPalette, POPUP_SKINNED, 3, 1, 0, 0);
    p->SetButtonSize(0, 30, 24);
    short i = 0;
    for (const char* tool : tools) {
      p->AddTool(static_cast<short>(100 + i), tool, (std::string(tool) + " tip").c_str(), tool);
      // The value -301 ties item 1 of a top-level palette to group 301; other items carry their
      // own index.
      p->SetItemValue(i, static_cast<short>(parent == -1 && i == 1 ? -301 : i));
      ++i;
    }
    if (parent == -1)
      p->SetMenuId(group);
    else
      p->AttachToMenu(parent, parentItem, group);
    p->Title = title;
    p->EnglishTitle = englishTitle;
    p->IsToolPalette = 1;
    // The table takes a plain pointer in its first free slot. The palette itself belongs to owned
    // and keeps its address when the unique_ptr is moved there.
    for (auto& slot : PaletteTable)
      if (!slot) {
        slot = p.get();
        break;
      }
    owned.push_back(std::move(p));
  }
  short Row(const char* name) const {
    short index = -1;
    EXPECT_TRUE(gKeySet->Find(name, &index)) << name;
    return index;
  }
  KeyCommand& At(const char* name) { return gKeySet->Commands[static_cast<std::size_t>(Row(name))]; }

  AppContext* savedGlobals = nullptr;
  zolGeneralPrefsGroup prefs;
  zolGeneralPrefsGroup* savedPrefs = nullptr;
  KeySet* savedSet = nullptr;
  std::vector<std::unique_ptr<PopUpClass>> owned;
  std::string path;
  int answer = 0;
  std::vector<std::string> asked;
};
