/*
 * Builds a document out of an entity list, layers, an undo manager and a work plane, and publishes
 * them through the program's global pointers, so code under test finds them as it would in a
 * running program. Hooks, message boxes and the file dialog are replaced by scripted ones that
 * record what was asked. These callbacks mostly reach the running test through Current(), so it is
 * set first and cleared after they are removed. Derived fixtures call the base SetUp before their
 * own and the base TearDown after it.
 */
#pragma once
// A current document without windows (entities, layers, undo, work plane)
// in a temporary home, with the questions of the file roads answered from a
// script and the file dialog choosing what the test says.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/DataFolders.h"
#include "base/document/FileDialog.h"
#include "base/document/FileDocumentHooks.h"
#include "base/FileVersions.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/tests/folder_fixture.h"
#include "base/tests/staged_strings.h"
#include "base/winfutls.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "display/view/ModelWindowData.h"
#include "files/stream/ModelFile.h"
#include "undo/UndoManager.h"

class DocumentTest : public FolderFixture {
 protected:
  void SetUp() override {
    FolderFixture::SetUp();
    Current() = this;
    prefs_ = std::make_unique<PrefsMgr>();
    // A fixed clock gives model headers the same time on each run.
    ModelSetHeaderClock([]() -> std::time_t { return 1000000000; });
    FILE_SetSaveVersion(kDefaultSaveVersion);
    context_ = std::make_unique<AppContext>();
    // Kept so that TearDown can put back the context that was current before this test.
    previousGlobals_ = globals;
    globals = context_.get();
    globals->CurDrawWindow = 0;
    list_ = std::make_unique<EntListClass>();
    layers_ = std::make_unique<LayerClass>(true, false);
    undo_ = std::make_unique<UndoManager>();
    plane_ = std::make_unique<CPClass>(PlaneSubType::kGlobal);
    Publish();
    // Views are global state too and would otherwise carry over from an earlier test.
    CurrentDocumentViews() = DocumentViews{};
    dir = zoltest::MakeTempFolder("document");

    FileDocumentHooks hooks;
    hooks.ask = [](int kind, const char* text, const char*) {
      Current()->asked.push_back(text);
      // Only real questions use up the script; other kinds are recorded and get true. With answers
      // {true, false}, the first question gets true, the second false, and a third false again
      // because the script is empty.
      if (kind != kMessageBoxQuestion && kind != kMessageBoxOkCancel) return true;
      if (Current()->answers.empty()) return false;
      const bool answer = Current()->answers.front();
      Current()->answers.pop_front();
      return answer;
    };
    hooks.askSaveChanges = [](const FileSpec& spec) {
      Current()->asked.push_back("save changes to " + spec.Name());
      // Lets a test change the current window from 0 to 7 in the middle of the question, as if
      // another document had come to the front.
      if (Current()->switchDocumentWhileAsking) globals->CurDrawWindow = 7;
      return Current()->saveAnswer;
    };
    hooks.setModified = [](bool modified) { globals->Modified = modified ? 1 : 0; };
    hooks.fitView = [] { ++Current()->fits; };
    FILE_SetDocumentHooks(hooks);
    SetMessageBoxDlgAnswerer([](const char* text, const char*, int) {
      Current()->boxes.push_back(text);
      return 1;
    });
  }
  // Callbacks go first, then the global pointers, then the objects behind them, so no global is
  // left pointing at a destroyed object. For the same reason globals is put back before context_
  // is released.
  void TearDown() override {
    FileDialog::SetChooser(nullptr);
    SetMessageBoxDlgAnswerer({});
    FILE_SetDocumentHooks(FileDocumentHooks{});
    gUndo = nullptr;
    gEntList = nullptr;
    gLayers = nullptr;
    gWorkPlane = nullptr;
    undo_.reset();
    list_.reset();
    layers_.reset();
    plane_.reset();
    globals = previousGlobals_;
    context_.reset();
    ModelSetHeaderClock(nullptr);
    Current() = nullptr;
    FolderFixture::TearDown();
  }

  // The globals are plain pointers and the unique_ptr members own the objects. A test that
  // replaces one of the members has to publish again.
  void Publish() {
    gEntList = list_.get();
    gLayers = layers_.get();
    gUndo = undo_.get();
    gWorkPlane = plane_.get();
  }
  // Appends a named entity with two fixed points to the published list, so gEntList must be set.
  EntData* Add(const char* name) {
    auto* entity = new EntData;
    entity->Header.SetKind(EntKind::kUnclassed);
    const Pt3D points[2] = {{1, 2, 3}, {4, 5, 6}};
    entity->AssignPoints(points, 2);
    entity->SetName(name);
    gEntList->Append(entity);
    return entity;
  }
  // Names in list order, without deleted entities; an entity with no name gives an empty string.
  // It reads the global list, and gives nothing when there is none.
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    if (!gEntList) return names;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (!e->GetEnt()->Header.Deleted) names.push_back(e->GetEnt()->Name ? e->GetEnt()->Name : "");
    return names;
  }
  // The dialog answers open and save requests with that file of dir (or the
  // full path given), remembering the name it proposed.
  void Choose(const std::string& name) {
    FileDialog::SetChooser([this, name](bool, short, FileSpec& spec) {
      // Read before spec is overwritten below, since spec arrives holding the proposed name.
      proposed = spec.Name();
      ++dialogs;
      // A slash marks a full path: "a.x" is looked for in dir, while "/tmp/a.x" is taken as it
      // stands.
      spec = name.find('/') == std::string::npos ? FileSpec(dir.c_str(), name.c_str()) : FileSpec(name.c_str());
      return true;
    });
  }
  void Cancel() {
    FileDialog::SetChooser([this](bool, short, FileSpec&) {
      ++dialogs;
      return false;
    });
  }
  // Permission bits only, so a regular file of st_mode 0100600 gives 0600. A file that cannot be
  // examined gives 0.
  mode_t Mode(const std::string& path) const {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
  }

  // Returns a reference to the pointer, so SetUp and TearDown can assign through it.
  static DocumentTest*& Current() {
    static DocumentTest* current = nullptr;
    return current;
  }

  std::string dir, proposed;
  int dialogs = 0, fits = 0;
  std::deque<bool> answers;
  std::vector<std::string> asked, boxes;
  // Unless a test says otherwise, the save question is cancelled.
  int saveAnswer = kSaveAnswerCancel;
  bool switchDocumentWhileAsking = false;

  std::unique_ptr<AppContext> context_;
  AppContext* previousGlobals_ = nullptr;
  std::unique_ptr<EntListClass> list_;
  std::unique_ptr<LayerClass> layers_;
  std::unique_ptr<UndoManager> undo_;
  std::unique_ptr<CPClass> plane_;
};

// A document test that shows the program's English texts.
class StringsDocumentTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    strings_ = std::make_unique<StagedStrings>();
    ASSERT_TRUE(strings_->Loaded());
  }
  void TearDown() override {
    // Released before the base TearDown takes down the folders and document set up ahead of it.
    strings_.reset();
    DocumentTest::TearDown();
  }
  FileSpec Spec(const std::string& name) const { return FileSpec(dir.c_str(), name.c_str()); }

 private:
  std::unique_ptr<StagedStrings> strings_;
};
