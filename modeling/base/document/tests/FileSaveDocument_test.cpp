// Every question of Save and Save As, the refusal of a plain Save over a file
// opened read-only, and backup copies rotating in a temporary home.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/document/FileBackup.h"
#include "base/document/FileCommands.h"
#include "base/document/FileOpenDispatcher.h"
#include "base/document/FileSaveDispatcher.h"
#include "files/NativeModel.h"
#include "document_fixture.h"

namespace {

std::string Question(std::uint32_t first, std::uint32_t second) {
  return LanguageText(first) + (second ? "\n\n" + LanguageText(second) : "");
}

enum class DocumentFile { Untitled, Missing, Writable, Locked, OpenedReadOnly, ForeignLocked };

class FileSaveDocumentTest : public DocumentTest {
 protected:
  // The document's file as the case wants it; "old" marks content that a
  // save has not replaced.
  void Prepare(DocumentFile file) {
    const std::string path = dir + "doc.pn";
    std::remove(path.c_str());
    FileSpec spec(dir.c_str(), "doc.pn");
    spec.Untitled = file == DocumentFile::Untitled ? 1 : 0;
    if (file == DocumentFile::Untitled) spec = FileSpec();
    if (file != DocumentFile::Untitled && file != DocumentFile::Missing) {
      zoltest::WriteFile(path, "old");
      chmod(path.c_str(), file == DocumentFile::Writable ? 0644 : 0444);
    }
    if (file == DocumentFile::ForeignLocked) {
      ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    }
    spec.OpenedReadOnly = file == DocumentFile::OpenedReadOnly ? 1 : 0;
    CurrentFileSpec() = spec;
  }
  static bool Written(const std::string& path) {
    const std::string bytes = zoltest::ReadFile(path);
    return !bytes.empty() && bytes != "old";
  }
};

TEST_F(FileSaveDocumentTest, EachQuestionStopsOrLetsTheSaveGoOn) {
  Add("part");
  struct Case {
    const char* what;
    DocumentFile file;
    bool sharing;
    short mode;
    std::deque<bool> answers;
    std::vector<std::string> questions;
    short result;
    const char* written;  // the file that holds the document afterwards, or null
    mode_t bits;          // its permission bits afterwards; 0: not checked
  };
  const std::string gone = Question(806, 807), unlocked = Question(808, 807);
  const std::string otherStop = Question(802, 804), otherReplace = Question(802, 805);
  const std::string refused = Question(4112, 0), cannotUnlock = Question(810, 811);
  std::vector<Case> cases = {
      {"untitled", DocumentFile::Untitled, false, 1, {}, {}, 1, "doc.pn", 0},
      {"titled", DocumentFile::Writable, false, 1, {}, {}, 1, "doc.pn", 0},
      {"file gone, No", DocumentFile::Missing, false, 1, {false}, {gone}, 0, nullptr, 0},
      {"file gone, Yes", DocumentFile::Missing, false, 1, {true}, {gone}, 1, "doc.pn", 0},
      {"unlocked, No", DocumentFile::Writable, true, 1, {false}, {unlocked}, 0, nullptr, 0644},
      {"unlocked, Yes", DocumentFile::Writable, true, 1, {true}, {unlocked}, 1, "doc.pn", 0444},
      {"locked by us", DocumentFile::Locked, true, 1, {}, {}, 1, "doc.pn", 0444},
      {"opened read-only, sharing", DocumentFile::OpenedReadOnly, true, 1, {true}, {refused}, 0, nullptr, 0444},
      {"opened read-only", DocumentFile::OpenedReadOnly, false, 1, {true}, {refused}, 0, nullptr, 0444},
      {"opened read-only, Save As", DocumentFile::OpenedReadOnly, true, 2, {}, {}, 1, "copy.pn", 0444},
      {"Save As, titled", DocumentFile::Writable, false, 2, {}, {}, 1, "copy.pn", 0},
  };
  if (geteuid() == 0)
    cases.push_back({"locked by another user", DocumentFile::ForeignLocked, true, 1, {}, {cannotUnlock}, 0, nullptr, 0444});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare(c.file);
    std::remove((dir + "copy.pn").c_str());
    prefs_->filePrefs.NetFileSharing = c.sharing;
    answers = c.answers;
    asked.clear();
    Choose(c.mode == 2 ? "copy.pn" : "doc.pn");
    EXPECT_EQ(FILE_SaveDocument(1, c.mode), c.result);
    EXPECT_EQ(asked, c.questions);
    for (const char* name : {"doc.pn", "copy.pn"})
      EXPECT_EQ(Written(dir + name), c.written && std::string(c.written) == name) << name;
    if (c.bits) {
      EXPECT_EQ(Mode(dir + (c.written ? c.written : "doc.pn")), c.bits);
    }
    if (c.result) {
      EXPECT_EQ(CurrentFileSpec().Name(), c.written) << "the document takes the file it was saved to";
    }
  }
}

TEST_F(FileSaveDocumentTest, UntitledDocumentsProposeTheirNameAndACancelledDialogSavesNothing) {
  Add("part");
  Prepare(DocumentFile::Untitled);
  Cancel();
  EXPECT_EQ(FILE_SaveDocument(1, 1), 0);
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(asked.empty());

  Choose("doc.pn");
  ASSERT_EQ(FILE_SaveDocument(1, 1), 1);
  EXPECT_EQ(proposed, LanguageText(605) + ".pn");
  EXPECT_EQ(CurrentFileSpec().Untitled, 0);
  EXPECT_EQ(FILE_SaveDocument(1, 1), 1);
  EXPECT_EQ(dialogs, 2) << "a titled document saves without the dialog";
  EXPECT_EQ(FILE_SaveDocument(1, 2), 1);
  EXPECT_EQ(dialogs, 3) << "Save As always asks";
  EXPECT_EQ(proposed, "doc.pn");
}

TEST_F(FileSaveDocumentTest, SaveAsOntoAnotherReadOnlyFileAsksTwice) {
  Add("part");
  Prepare(DocumentFile::Writable);
  struct Case {
    std::deque<bool> answers;
    std::size_t questions;
    short result;
  };
  const Case cases[] = {{{true}, 1, 0}, {{false, false}, 2, 0}, {{false, true}, 2, 1}};
  for (const Case& c : cases) {
    zoltest::WriteFile(dir + "other.pn", "old");
    chmod((dir + "other.pn").c_str(), 0444);
    answers = c.answers;
    asked.clear();
    Choose("other.pn");
    EXPECT_EQ(FILE_SaveDocument(1, 2), c.result);
    ASSERT_EQ(asked.size(), c.questions);
    EXPECT_EQ(asked[0], Question(802, 804));
    if (c.questions > 1) {
      EXPECT_EQ(asked[1], Question(802, 805));
    }
    EXPECT_EQ(Written(dir + "other.pn"), c.result == 1);
  }
}

// The chosen name's extension picks the model's form, on Save As and on an
// export of the model alike; the document never takes a text-form file.
TEST_F(FileSaveDocumentTest, TheNameChoosesTheBinaryOrTheTextForm) {
  Add("part");
  const struct {
    const char* name;
    bool viaExport;
    bool text;
  } cases[] = {
      {"copy.pn", false, false}, {"copy.asc", false, true}, {"COPY.ASC", false, true},
      {"plain", false, false},   {"out.asc", true, true},   {"out.pn", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(DocumentFile::Writable);
    std::remove((dir + c.name).c_str());
    if (c.viaExport) {
      ASSERT_EQ(FILE_SaveFile(FileSpec(dir.c_str(), c.name), 1, -1), 1);
    } else {
      Choose(c.name);
      ASSERT_EQ(FILE_SaveDocument(1, 2), 1);
    }
    const std::string bytes = zoltest::ReadFile(dir + c.name);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.rfind("Duzevuru", 0) != 0, c.text) << "the binary form opens with its marker";
    const bool takes = !c.viaExport && !c.text;
    EXPECT_EQ(CurrentFileSpec().Name(), takes ? c.name : "doc.pn");
  }

  // The text form opens again, as an untitled document.
  gEntList->Clear(true);
  FileSpec text(dir.c_str(), "copy.asc");
  ASSERT_EQ(FILE_OpenFile(text, FILE_NativeTypeForName(1, text.Name()), kOpenNewDocument), 1);
  EXPECT_EQ(gEntList->Count(), 1);
  EXPECT_EQ(CurrentFileSpec().Untitled, 1);
}

TEST_F(FileSaveDocumentTest, BackupsRotateInThePerUserBackupFolder) {
  prefs_->filePrefs.MaxTmpFiles = 3;
  FILE_ResetBackupDigit();
  EntData* part = Add("first");
  Prepare(DocumentFile::Writable);
  globals->Modified = 1;
  for (const char* name : {"first", "second", "third", "fourth"}) {
    part->SetName(name);
    ASSERT_EQ(FILE_SaveDocument(1, 10), 1) << name;
  }
  const std::string backup = User() + "Backup/";
  EXPECT_NE(zoltest::ReadFile(backup + "doc.bk0.pn").find("fourth"), std::string::npos);
  EXPECT_NE(zoltest::ReadFile(backup + "doc.bk1.pn").find("second"), std::string::npos);
  EXPECT_NE(zoltest::ReadFile(backup + "doc.bk2.pn").find("third"), std::string::npos);
  EXPECT_FALSE(IsRegularFile(backup + "doc.bk3.pn"));
  EXPECT_EQ(zoltest::ReadFile(dir + "doc.pn"), "old") << "the document's own file is left";
  EXPECT_EQ(CurrentFileSpec().Name(), "doc.pn");
  EXPECT_EQ(globals->Modified, 1);
  EXPECT_EQ(dialogs, 0);
  EXPECT_TRUE(asked.empty());
}

}  // namespace
