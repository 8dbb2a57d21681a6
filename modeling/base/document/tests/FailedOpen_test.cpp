// An Open or import that fails changes no open document: neither the empty
// one that was to take the file nor one with content, beside which a window
// was opened for the file and stays empty and untitled; nor the window's
// view. A box names the file and says what failed.
#include <memory>
#include <string>
#include <vector>

#include "base/document/FileOpenDispatcher.h"
#include "base/document/FileSaveDispatcher.h"
#include "display/view/View.h"
#include "document_fixture.h"
#include "files/NativeModel.h"
#include "testing/test_env.h"
#include "testing/ModelSaveTypes.h"

namespace {

// The open mode of an import into the current document.
constexpr short kImportMode = 102;

// The window a failed Open opened for its file: a document of its own.
struct NewDocument {
  EntListClass list;
  LayerClass layers{true, false};
  UndoManager undo;
  FileSpec file;
  std::uint8_t modified = 0;
};

class FailedOpen : public StringsDocumentTest {
 protected:
  void SetUp() override {
    StringsDocumentTest::SetUp();
    window_.screenRight = 400;
    window_.screenBottom = 200;
    gWinView = &window_;
    FileDocumentHooks hooks = FILE_DocumentHooks();
    hooks.windowFile = [] { return Current<FailedOpen>()->WindowFile(); };
    hooks.openNewDocument = [] { return Current<FailedOpen>()->OpenNew(); };
    FILE_SetDocumentHooks(hooks);
    WriteFiles();
  }
  void TearDown() override {
    if (newDocument_) CloseNew();
    gWinView = nullptr;
    StringsDocumentTest::TearDown();
  }

  template <class T>
  static T* Current() {
    return static_cast<T*>(DocumentTest::Current());
  }
  FileSpec* WindowFile() { return newDocument_ ? &newDocument_->file : &windowFile_; }
  bool OpenNew() {
    if (newDocument_) return false;
    newDocument_ = std::make_unique<NewDocument>();
    modified_ = globals->Modified;
    globals->Modified = 0;
    gEntList = &newDocument_->list;
    gLayers = &newDocument_->layers;
    gUndo = &newDocument_->undo;
    return true;
  }
  void CloseNew() {
    newDocument_.reset();
    Publish();
    globals->Modified = modified_;
  }

  // The files every case opens, written from a document of their own, whose
  // window shows another part of the model than the test's.
  void WriteFiles() {
    SetWindowBox({10, 10, 0}, {110, 60, 0});
    Add("theirs");
    gLayers->CreateLayer("Theirs", kRootLayer, false);
    ViewData view;
    view.SetName("Their view");
    CurrentDocumentViews().views.push_back(view);
    for (const auto& [name, type] : {std::pair{"model", kBinaryType}, std::pair{"model.txt", kTextType}}) {
      ASSERT_EQ(FILE_SaveFile(FileSpec(dir.c_str(), name), type, kWholeModel), 1);
      const std::string bytes = zoltest::ReadFile(dir + name);
      zoltest::WriteFile(dir + "cut " + name, bytes.substr(0, bytes.size() * 2 / 3));
    }
    zoltest::WriteFile(dir + "picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    // The text form under a name that does not say so.
    zoltest::WriteFile(dir + "text model.pn", zoltest::ReadFile(dir + "model.txt"));
    SetWindowBox({0, 0, 0}, {400, 200, 0});
    gEntList->DeleteAll();
    gLayers->Reset(false, false);
    CurrentDocumentViews() = DocumentViews{};
    gUndo->ClearAll();
  }

  // Everything of the current document an Open could touch, as text.
  std::string State() {
    std::string state = "entities:";
    for (const std::string& name : Names()) state += name + ",";
    state += " layers:";
    for (LayerId id = gLayers->FirstLayer(kAllLayerKinds, true, kNoLayer); id != kNoLayer;
         id = gLayers->NextLayer(id, kAllLayerKinds, true, kNoLayer))
      state += std::to_string(id) + "=" + gLayers->GetLayerName(id, nullptr, 0) + ",";
    state += " current:" + std::to_string(gLayers->CurrentLayerId());
    state += " views:";
    for (const ViewData& view : CurrentDocumentViews().views) state += std::string(view.Name()) + ",";
    state += " page:" + std::to_string(CurrentPageSetup().factor);
    const FileSpec* window = WindowFile();
    state += " window:" + window->Name() + (window->Untitled ? " untitled" : "");
    state += " file:" + CurrentFileSpec().Name() + (CurrentFileSpec().Untitled ? " untitled" : "");
    state += " modified:" + std::to_string(globals->Modified);
    state += " undo:" + std::to_string(gUndo->CountUndoGroups());
    state += " window view:" + std::to_string(window_.windowMin.x) + "," + std::to_string(window_.windowMin.y) + "," +
             std::to_string(window_.windowMax.x) + "," + std::to_string(window_.windowMax.y);
    return state;
  }

  void SetWindowBox(Pt3D min, Pt3D max) {
    window_.windowMin = min;
    window_.windowMax = max;
  }

  // The current document as the case wants it.
  void MakeDocument(bool named, bool content) {
    gEntList->DeleteAll();
    gLayers->Reset(false, false);
    CurrentDocumentViews() = DocumentViews{};
    CurrentPageSetup().factor = 1;
    const LayerId mine = gLayers->CreateLayer("Mine", kRootLayer, false);
    gLayers->SetCurrentLayer(mine);
    ViewData view;
    view.SetName("My view");
    CurrentDocumentViews().views.push_back(view);
    CurrentPageSetup().factor = 2;
    FileSpec file = named ? FileSpec(dir.c_str(), "mine") : FileSpec();
    file.Untitled = named ? 0 : 1;
    windowFile_ = file;
    CurrentFileSpec() = file;
    if (content) {
      gUndo->BeginGroup("one", 1);
      gUndo->RecordCreate(Add("mine"), 0);
      gUndo->CloseGroup();
    }
    globals->Modified = named && !content ? 0 : 1;
  }

  ViewClass window_;
  FileSpec windowFile_;
  std::unique_ptr<NewDocument> newDocument_;
  std::uint8_t modified_ = 0;
};

TEST_F(FailedOpen, LeavesEveryDocumentAsItWasAndSaysWhy) {
  struct Failure {
    const char* name;
    const char* file;
    short type;
    const char* box;  // a part of the box's text
  };
  const Failure failures[] = {
      {"missing binary file", "absent", kBinaryType, "The file cannot be found."},
      {"missing text file", "absent.txt", kTextType, "The file cannot be found."},
      {"damaged binary file", "cut model", kBinaryType, "The file cut model is damaged."},
      {"damaged text file", "cut model.txt", kTextType, "The file cut model.txt is damaged."},
      {"picture opened as a model", "picture.png", kBinaryType, "picture.png"},
  };
  struct Document {
    const char* name;
    bool named, content;
    short mode;
  };
  const Document documents[] = {{"empty untitled", false, false, kOpenNewDocument},
                                {"empty with a file", true, false, kOpenNewDocument},
                                {"with content", true, true, kOpenNewDocument},
                                {"with content, imported into", true, true, kImportMode}};
  for (const Document& d : documents)
    for (const Failure& f : failures) {
      SCOPED_TRACE(std::string(d.name) + ", " + f.name);
      MakeDocument(d.named, d.content);
      const std::string before = State();
      boxes.clear();
      FileSpec spec(dir.c_str(), f.file);
      EXPECT_EQ(FILE_OpenFile(spec, f.type, d.mode), 0);
      if (newDocument_) {
        EXPECT_TRUE(d.content && d.mode != kImportMode) << "a window was opened for an empty document";
        EXPECT_EQ(newDocument_->list.Count(), 0);
        EXPECT_EQ(newDocument_->file.Untitled, 1);
        EXPECT_EQ(newDocument_->layers.FindLayerByName("Theirs", true, kNoLayer), kNoLayer);
        CloseNew();
      }
      EXPECT_EQ(State(), before);
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes[0].find(f.box), std::string::npos) << boxes[0];
    }
}

// A damaged model's box says what could not be read and how many entities
// were left out.
TEST_F(FailedOpen, DamagedModelBoxSaysWhatFailedAndHowMuchWasLeftOut) {
  MakeDocument(true, true);
  FileSpec spec(dir.c_str(), "cut model");
  EXPECT_EQ(FILE_OpenFile(spec, kBinaryType, kImportMode), 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("cannot be read"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("nothing of it was kept"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("Entities left out: 1"), std::string::npos) << boxes[0];
}

// Models open in the form their content has, whatever their name says.
TEST_F(FailedOpen, ModelsOpenInTheFormOfTheirContent) {
  const struct {
    const char* file;
    short type;
  } opens[] = {{"model", kBinaryType}, {"model", kTextType}, {"model.txt", kBinaryType}, {"text model.pn", kBinaryType}};
  for (const auto& open : opens) {
    SCOPED_TRACE(std::string(open.file) + " as " + std::to_string(open.type));
    MakeDocument(false, false);
    boxes.clear();
    FileSpec spec(dir.c_str(), open.file);
    ASSERT_EQ(FILE_OpenFile(spec, open.type, kOpenNewDocument), 1);
    EXPECT_EQ(Names(), std::vector<std::string>{"theirs"});
    EXPECT_EQ(boxes, std::vector<std::string>{});
  }
}

TEST_F(FailedOpen, ASoundFileIsTakenWithItsWindowView) {
  // The same files read, an empty document takes them, and the window shows
  // what the file's window showed.
  MakeDocument(false, false);
  FileSpec model(dir.c_str(), "model");
  ASSERT_EQ(FILE_OpenFile(model, kBinaryType, kOpenNewDocument), 1);
  EXPECT_EQ(Names(), std::vector<std::string>{"theirs"});
  EXPECT_NE(gLayers->FindLayerByName("Theirs", true, kNoLayer), kNoLayer);
  EXPECT_EQ(gLayers->FindLayerByName("Mine", true, kNoLayer), kNoLayer);
  EXPECT_EQ(WindowFile()->Name(), "model");
  EXPECT_EQ(globals->Modified, 0);
  EXPECT_NE(window_.windowMin.x, 0) << "the window shows the file's window view";
}

}  // namespace

namespace {

// The modes that edit the current document (sketch mode) end before an Open
// chooses the document for its file; an import reads into them and leaves
// them on.
TEST_F(FailedOpen, EndsTheModesOnTheDocumentBeforeItIsChosen) {
  static std::vector<std::string> steps;
  static bool (*openNew)() = nullptr;
  steps.clear();
  FileDocumentHooks hooks = FILE_DocumentHooks();
  openNew = hooks.openNewDocument;
  hooks.beforeOpen = [] { steps.emplace_back("end modes"); };
  hooks.openNewDocument = [] {
    steps.emplace_back("new document");
    return openNew();
  };
  FILE_SetDocumentHooks(hooks);
  MakeDocument(true, true);
  FileSpec model(dir.c_str(), "model");
  EXPECT_EQ(FILE_OpenFile(model, kBinaryType, kOpenNewDocument), 1);
  EXPECT_EQ(steps, (std::vector<std::string>{"end modes", "new document"}));
  CloseNew();
  steps.clear();
  FILE_OpenFile(model, kBinaryType, kImportMode);
  EXPECT_EQ(steps, std::vector<std::string>{});
}

}  // namespace
