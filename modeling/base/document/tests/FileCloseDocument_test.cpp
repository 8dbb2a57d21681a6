// Closing the current document: the scripted answers to the save question,
// a save that fails, and the teardown.
#include <gtest/gtest.h>

#include <string>

#include "base/document/FileCommands.h"
#include "cad_entities/core/SelectSet.h"
#include "document_fixture.h"

namespace {

class FileCloseDocumentTest : public DocumentTest {};

TEST_F(FileCloseDocumentTest, TheAnswerAndTheSaveDecideWhetherTheDocumentCloses) {
  struct Case {
    const char* what;
    bool modified;
    int answer;
    const char* folder;  // of the document's file
    bool switchWindow;
    short result;
    bool saved;
  };
  const Case cases[] = {
      {"unchanged", false, kSaveAnswerCancel, "", false, 1, false},
      {"Cancel", true, kSaveAnswerCancel, "", false, 0, false},
      {"No", true, kSaveAnswerNo, "", false, 1, false},
      {"Yes", true, kSaveAnswerYes, "", false, 1, true},
      {"Yes, the save fails", true, kSaveAnswerYes, "gone/", false, 0, false},
      {"another window made current", true, kSaveAnswerNo, "", true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    globals->CurDrawWindow = 0;
    Publish();
    Add("part");
    gUndo->BeginGroup("change", 1);
    gUndo->RecordCreate(Add("undoable"), 0);
    gUndo->CloseGroup();
    const std::string folder = dir + c.folder;
    std::remove((dir + "doc.pn").c_str());
    FileSpec spec(folder.c_str(), "doc.pn");
    spec.Untitled = 0;
    CurrentFileSpec() = spec;
    globals->Modified = c.modified;
    saveAnswer = c.answer;
    switchDocumentWhileAsking = c.switchWindow;
    answers = {true};  // the file is gone: save it anew
    asked.clear();

    EXPECT_EQ(FILE_CloseDocument(), c.result);
    EXPECT_EQ(asked.empty(), !c.modified);
    if (c.modified) {
      EXPECT_EQ(asked[0], "save changes to doc.pn");
    }
    EXPECT_EQ(IsRegularFile(dir + "doc.pn"), c.saved);
    if (c.result) {
      EXPECT_EQ(gEntList, nullptr);
      EXPECT_EQ(gUndo, nullptr);
      EXPECT_EQ(gLayers, nullptr);
      EXPECT_EQ(gWorkPlane, nullptr);
      EXPECT_EQ(list_->FirstEntity(), nullptr) << "the entities are gone";
      EXPECT_EQ(undo_->CountUndoGroups(), 0);
    } else {
      EXPECT_EQ(gEntList, list_.get()) << "the document stays";
      EXPECT_EQ(Names(), (std::vector<std::string>{"part", "undoable"}));
      EXPECT_EQ(gUndo->CountUndoGroups(), 1);
      list_->DeleteAll();
      undo_->ClearAll();
    }
  }
}

// The selection is global: records left of a closed document's entities
// would be read by the next document's first menu refresh.
TEST_F(FileCloseDocumentTest, TheClosedDocumentLeavesNothingSelected) {
  SelectSet selection;
  SelectSet* const previous = gSelect;
  gSelect = &selection;
  selection.AddWholeRecord(Add("picked"), 3, 1, 0);
  selection.AddWholeRecord(Add("also picked"), 3, 1, 0);
  ASSERT_EQ(selection.Count(), 2);
  EXPECT_EQ(FILE_CloseDocument(), 1);
  EXPECT_EQ(selection.Count(), 0);
  gSelect = previous;
}

TEST_F(FileCloseDocumentTest, WithoutSomeoneToAskAChangedDocumentStays) {
  FILE_SetDocumentHooks(FileDocumentHooks{});
  Add("part");
  globals->Modified = 1;
  EXPECT_EQ(FILE_CloseDocument(), 0);
  EXPECT_EQ(Names(), std::vector<std::string>{"part"});
}

}  // namespace
