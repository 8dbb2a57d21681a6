#pragma once
// The render library window over real controls and library folders of its
// own, with the picks of drags scripted by the test and boxes answered yes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/FileTables.h"
#include "base/FolderList.h"
#include "base/IniFile.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/LineClass.h"
#include "dialogs/tests/toolkit_folder_fixture.h"
#include "dialogs/zolRenderLibraryDlgC.h"
#include "rurarivadev/zolRenderDecal.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "testing/test_env.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace renderlibtest {

using D = zolRenderLibraryDlgC;

inline std::string MaterialText(const char* category, const char* name, bool system) {
  return std::string("[Material]\nCategory=") + category + "\nName=" + name + "\nSysDefined=" +
         (system ? "TRUE" : "FALSE") + "\n";
}

// A library item whose answers the test decides.
class ScriptedSpec : public zolMaterialSpec {
 public:
  explicit ScriptedSpec(const char* file) : zolMaterialSpec(file) {}
  std::int16_t AssignToEntity(EntData* entity) override {
    assigned.push_back(entity);
    if (!accept || !entity) return 0;
    gUndo->RecordChange(entity);
    return 1;
  }
  const BmpImage& ReadPreviewRenderImage(zolRenderSpec* spec, std::int16_t render) override {
    if (render) ++renders;
    return zolRenderSpec::ReadPreviewRenderImage(spec, 0);
  }
  bool accept = true;
  int renders = 0;
  std::vector<EntData*> assigned;
};

struct PickScript {
  std::int32_t kind = 0;
  void (*callback)(std::int16_t) = nullptr;
  bool hasHit = false;
  LibraryPickHit hit;
  int drains = 0;
};
inline PickScript gPick;

class RenderLibraryWindowTest : public ToolkitFolderTest {
 protected:
  void SetUp() override {
    ToolkitFolderTest::SetUp();
    caching_ = FILE_SetFolderCaching(false);
    UseDialogSettingsFile(root_ + "dialogs.ini");
    savedGlobals_ = globals;
    globals = &context_;
    gEntList = &list_;
    gUndo = &undo_;
    savedSelect_ = gSelect;
    gSelect = &select_;
    gPick = {};
    RenderLibraryHooks hooks;
    hooks.requestPick = [](std::int32_t kind, void (*callback)(std::int16_t)) {
      gPick.kind = kind;
      gPick.callback = callback;
      return true;
    };
    hooks.pickState = [] { return gPick.kind; };
    hooks.cancelPick = [] { gPick.kind = 0; };
    hooks.currentHit = [](LibraryPickHit* hit) {
      if (gPick.hasHit) *hit = gPick.hit;
      return gPick.hasHit;
    };
    hooks.drainEventQueue = [] {
      // Escape is pressed while the second preview renders.
      if (++gPick.drains == 2) globals->EscapePressed = 1;
    };
    SetRenderLibraryHooks(hooks);
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes_.emplace_back(text);
      return 1;
    });
    materials_ = Folder(RenderSpecFolder::kMaterials);
    Write(materials_ + "MetalsChrome.twm", MaterialText("Metals", "Chrome", true));
    Write(materials_ + "MetalsSteel.twm", MaterialText("Metals", "Steel", true));
    Write(materials_ + "WoodOak.twm", MaterialText("Wood", "Oak", false));
    Write(materials_ + "None.twm", MaterialText("<None>", "<None>", true));
    decals_ = Folder(RenderSpecFolder::kDecals);
    FILE_ForgetFolderLists();
  }
  void TearDown() override {
    RenderLibraryDlgShutdown(0);
    SetRenderLibraryHooks({});
    SetMessageBoxDlgAnswerer({});
    select_.DeselectAll(0);
    gSelect = savedSelect_;
    undo_.ClearAll();
    gUndo = nullptr;
    list_.DeleteAll();
    gEntList = nullptr;
    globals = savedGlobals_;
    ToolChanged = 0;
    UseDialogSettingsFile("");
    FILE_SetFolderCaching(caching_);
    FILE_ForgetFolderLists();
    ToolkitFolderTest::TearDown();
  }
  static std::string Folder(FolderID id) {
    std::string folder = FILE_GetFolderPath(id, "");
    if (!folder.empty() && folder.back() != '/') folder += '/';
    std::filesystem::create_directories(folder);
    return folder;
  }
  static void Write(const std::string& path, const std::string& text) { ASSERT_TRUE(zoltest::WriteFile(path, text)); }
  // The window made and shown, the materials type current.
  D& Open() {
    RenderLibraryDlgCommand(0, 0);
    D* window = GetRenderLibraryDlg();
    EXPECT_NE(window, nullptr);
    uitest::Drain();
    ChooseType(*window, "Materials");
    return *window;
  }
  static void Choose(D& window, std::int32_t id, int row) {
    auto* list = dynamic_cast<zolDropDownControl*>(window.FindControlById(id));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->SetSelection(row));
    zolEventDropDown changed(LIST_SELCHANGE, list);
    window.DispatchEvent(id, &changed);
  }
  static void ChooseType(D& window, const char* name) {
    auto* list = dynamic_cast<zolDropDownControl*>(window.FindControlById(D::kTypeList));
    std::int32_t row = -1;
    ASSERT_TRUE(list && list->FindText(name, &row));
    Choose(window, D::kTypeList, row);
  }
  static std::vector<std::string> Shown(D& window) {
    std::vector<std::string> names;
    for (int i = 0; i < window.VisibleCount(); ++i) names.emplace_back(window.VisibleSpec(i)->GetQualifiedName());
    return names;
  }

  AppContext context_;
  AppContext* savedGlobals_ = nullptr;
  EntListClass list_;
  UndoManager undo_;
  SelectSet select_;
  SelectSet* savedSelect_ = nullptr;
  std::vector<std::string> boxes_;
  std::string materials_, decals_;
  bool caching_ = true;
};

}  // namespace renderlibtest
