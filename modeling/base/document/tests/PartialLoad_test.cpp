// Loads that cannot take everything: a failed import leaves the document as
// it was, and a load that leaves something out says what.
#include <functional>
#include <string>
#include <vector>

#include "acis/AcisKernel.h"

#include "base/document/FileOpenDispatcher.h"
#include "base/document/FileSaveDispatcher.h"
#include "base/LanguageText.h"
#include "base/LoadNotices.h"
#include "cad_entities/core/LinkMgr.h"
#include "files/NativeModel.h"
#include "files/tests/native_fixture.h"
#include "files/tests/sample_model.h"
#include "testing/ModelSaveTypes.h"

namespace {

struct Shown {
  std::string text, title;
};

// Fails the last table of the file, after the views, layers and page setup
// of the file have been read into the document.
short FailingEquations(ModelStream*, const ModelSectionRead&) { return 0; }

class PartialLoad : public NativeFileTest {
 protected:
  void SetUp() override {
    NativeFileTest::SetUp();
    SetSilentMessages(false);
    SetMessageBoxDlgAnswerer([this](const char* text, const char* title, int) {
      shown.push_back({text ? text : "", title ? title : ""});
      return 1;
    });
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    NativeFileTest::TearDown();
  }

  // A file of another document: its own entities, layer, view and page.
  void WriteOtherFile(const std::string& name, short type) {
    AddEntity(EntKind::kUnclassed, "theirs");
    gLayers->CreateLayer("Theirs", kRootLayer, false);
    ViewData view;
    view.SetName("Their view");
    CurrentDocumentViews().views.push_back(view);
    CurrentPageSetup().factor = 3;
    CurrentPdfOptions().index = 7;
    ASSERT_EQ(FILE_SaveFile(Spec(name), type, kWholeModel), 1);
    ClearDocument();
  }

  // Everything of the document that an import could touch, as text.
  static std::string State() {
    std::string state = "entities:";
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      state += std::to_string(e->GetEnt()->Header.EntityId) + ",";
    state += " layers:";
    for (LayerId id = gLayers->FirstLayer(kAllLayerKinds, true, kNoLayer); id != kNoLayer;
         id = gLayers->NextLayer(id, kAllLayerKinds, true, kNoLayer))
      state += std::to_string(id) + "=" + gLayers->GetLayerName(id, nullptr, 0) + ",";
    state += " current:" + std::to_string(gLayers->CurrentLayerId());
    state += " presets:" + std::to_string(gLayers->Presets().size());
    state += " views:";
    for (const ViewData& view : CurrentDocumentViews().views) state += std::string(view.Name()) + ",";
    state += " page:" + std::to_string(CurrentPageSetup().factor);
    state += " pdf:" + std::to_string(CurrentPdfOptions().index);
    state += " undo:" + std::to_string(gUndo->CountUndoGroups()) + (gUndo->IsRedoEmpty() ? "" : "+redo");
    return state;
  }

  std::vector<Shown> shown;
};

TEST_F(PartialLoad, AFailedImportLeavesTheDocumentExactlyAsItWas) {
  for (short type : {kBinaryType, kTextType}) {
    SCOPED_TRACE(type == kBinaryType ? "binary" : "text");
    ClearDocument();
    WriteOtherFile("other", type);
    MakeDocument();
    gUndo->BeginGroup("one", 1);
    gUndo->RecordCreate(AddEntity(), 0);
    gUndo->CloseGroup();
    gUndo->BeginGroup("two", 1);
    gUndo->RecordCreate(AddEntity(), 0);
    gUndo->CloseGroup();
    gUndo->PerformUndo(0);
    const std::string before = State();

    ModelSetSectionHandler(ModelSection::Equations, {nullptr, FailingEquations});
    FileSpec other = Spec("other");
    EXPECT_EQ(FILE_OpenFile(other, type, kOpenImport), 0);
    EXPECT_EQ(State(), before);
    ModelResetSectionHandlers();

    // The same file imports, and answers so, in both forms.
    EXPECT_EQ(FILE_OpenFile(other, type, kOpenImport), 1);
    EXPECT_NE(gLayers->FindLayerByName("Theirs", true, kNoLayer), kNoLayer);
    EXPECT_TRUE(gUndo->IsRedoEmpty());
  }
}

TEST_F(PartialLoad, LinksToEntitiesNotInTheFileAreDroppedAndShown) {
  EntData* parent = AddEntity(EntKind::kUnclassed, "parent");
  EntData* child = AddEntity(EntKind::kUnclassed, "child");
  LINK_AddLink(parent, child, 1, 0, 0);
  child->Header.Selected = 1;
  ASSERT_EQ(FILE_SaveFile(Spec("part"), kBinaryType, kSaveSelection), 1);
  ClearDocument();
  FileSpec part = Spec("part");
  shown.clear();
  ASSERT_EQ(FILE_OpenFile(part, kBinaryType, kOpenNewDocument), 1);
  EXPECT_EQ(Count(), 1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, LanguageText(5980));
  EXPECT_NE(shown[0].text.find(LanguageText(923)), std::string::npos) << shown[0].text;

  // A whole model drops nothing and says nothing.
  MakeDocument();
  ASSERT_EQ(FILE_SaveFile(Spec("whole"), kBinaryType, kWholeModel), 1);
  ClearDocument();
  FileSpec whole = Spec("whole");
  shown.clear();
  ASSERT_EQ(FILE_OpenFile(whole, kBinaryType, kOpenNewDocument), 1);
  EXPECT_TRUE(shown.empty());
}

// The equation dependency table ends the file: one whose count runs past
// the data is dropped, and said so, while the model before it is kept.
TEST_F(PartialLoad, ADamagedEquationTableIsShownAndTheModelKept) {
  MakeDocument();
  const int entities = Count();
  ASSERT_EQ(FILE_SaveFile(Spec("model"), kBinaryType, kWholeModel), 1);
  std::string bytes = zoltest::ReadFile(Path("model"));
  ASSERT_GE(bytes.size(), 2u);
  bytes.replace(bytes.size() - 2, 2, "\x7f\x7f");
  zoltest::WriteFile(Path("with equations"), bytes);
  ClearDocument();
  FileSpec spec = Spec("with equations");
  ASSERT_EQ(FILE_OpenFile(spec, kBinaryType, kOpenNewDocument), 1);
  EXPECT_EQ(Count(), entities);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find(LanguageText(5986)), std::string::npos) << shown[0].text;
}

// An older file's flat layer table that names a layer twice: the second
// cannot be added beside the first and is reported.
TEST_F(PartialLoad, ALayerThatCannotBeAddedIsShown) {
  FILE_SetSaveVersion(5);
  gLayers->CreateLayer("Aaaa", kRootLayer, false);
  gLayers->CreateLayer("Bbbb", kRootLayer, false);
  AddEntity();
  ASSERT_EQ(FILE_SaveFile(Spec("flat"), kBinaryType, kWholeModel), 1);
  std::string bytes = zoltest::ReadFile(Path("flat"));
  const std::size_t at = bytes.find("Bbbb");
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, 4, "Aaaa");
  zoltest::WriteFile(Path("twice"), bytes);
  FILE_SetSaveVersion(kDefaultSaveVersion);
  shown.clear();
  FileSpec twice = Spec("twice");
  ASSERT_EQ(FILE_OpenFile(twice, kBinaryType, kOpenImport), 1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find(LanguageText(5982) + ": Aaaa"), std::string::npos) << shown[0].text;
}

// A layer table whose records contradict each other or their layers is read
// as it stands and shown, never changed silently.
TEST_F(PartialLoad, ADamagedLayerTableIsShown) {
  const LayerId first = gLayers->CreateLayer("Aaaa", kRootLayer, false);
  gLayers->CreateLayer("Bbbb", kRootLayer, false);
  AddEntity();
  gLayers->SetCurrentLayer(first);
  ASSERT_EQ(FILE_SaveFile(Spec("model"), kBinaryType, kWholeModel), 1);
  const std::string saved = zoltest::ReadFile(Path("model"));
  // A layer's number follows its name and the name's closing zero.
  const auto numberOf = [&saved](const char* name) { return saved.find(std::string(name) + '\0') + 5; };
  ASSERT_LT(numberOf("Bbbb"), saved.size());
  // The table starts with its marker and version 3, then the current layer.
  const std::size_t current = saved.rfind(std::string("\xff\x00\x03", 3), numberOf("Aaaa")) + 3;
  ASSERT_LT(current, numberOf("Aaaa"));
  struct Case {
    const char* name;
    std::function<void(std::string&)> damage;
    std::string detail;
  };
  const Case cases[] = {
      {"a number twice", [&](std::string& b) { b.replace(numberOf("Bbbb"), 4, saved.substr(numberOf("Aaaa"), 4)); },
       "Bbbb (" + std::to_string(first) + ")"},
      {"the root's number", [&](std::string& b) { b.replace(numberOf("Bbbb"), 4, std::string(4, '\0')); },
       "Bbbb (0)"},
      {"no such current layer", [&](std::string& b) { b.replace(current, 4, std::string("\0\0\0\x7f", 4)); },
       LanguageText(5989)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = saved;
    c.damage(bytes);
    zoltest::WriteFile(Path("damaged"), bytes);
    ClearDocument();
    shown.clear();
    FileSpec damaged = Spec("damaged");
    ASSERT_EQ(FILE_OpenFile(damaged, kBinaryType, kOpenNewDocument), 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find(LanguageText(5988) + ": " + c.detail), std::string::npos) << shown[0].text;
  }
}

// The line of text that follows the first line equal to after, starting
// the search at from; npos when there is none.
std::size_t LineAfter(const std::string& text, const std::string& after, std::size_t from = 0) {
  const std::size_t at = text.find("\n" + after + "\n", from);
  return at == std::string::npos ? at : at + after.size() + 2;
}

void ReplaceLine(std::string& text, std::size_t at, const std::string& line) {
  if (at == std::string::npos) return;
  text.replace(at, text.find('\n', at) - at, line);
}

// Damaged copies of a text-form file of the sample model: each load keeps
// what it can and says what it left out, and the document saves in the
// binary form afterwards.
TEST_F(PartialLoad, DamagedTextFilesSayWhatTheyLeftOut) {
  ASSERT_EQ(KernelStart(), 1);
  struct Case {
    const char* name;
    short version;
    std::function<void(std::string&, const EntData& curve)> damage;
    std::vector<std::uint32_t> notices;
  };
  const Case cases[] = {
      // The kernel curve's header names another entity than its body's tag.
      {"kernel curve id", 5,
       [](std::string& text, const EntData& curve) {
         const std::string id = " " + std::to_string(curve.Header.EntityId) + " ";
         const std::size_t line = text.find("\n4 16 ");
         const std::size_t at = text.find(id, line);
         ASSERT_LT(at, text.find('\n', line + 1));
         text.replace(at, id.size(), " " + std::to_string(curve.Header.EntityId + 1000) + " ");
       },
       {4002}},
      // A page setup of another version ends the tables before the kernel block,
      // whose bodies are lost without data to keep.
      {"page setup version", 5,
       [](std::string& text, const EntData&) {
         // Version 1, the origin, the spare long and the factor 3.
         const std::string zero = "        0.0000000000000000\n";
         const std::size_t at = text.find("\n1\n" + zero + zero + zero + "0\n        3.0000000000000000\n");
         ASSERT_NE(at, std::string::npos);
         ReplaceLine(text, at + 1, "2");
       },
       {5993, 4002, 5995}},
      // The direction of the first link is no number.
      {"link direction", kDefaultSaveVersion,
       [](std::string& text, const EntData&) {
         const std::size_t at = LineAfter(text, "100", text.rfind("\n-1\n100\n"));
         ASSERT_NE(at, std::string::npos);
         ReplaceLine(text, at, "nan");
       },
       {5992}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearDocument();
    ASSERT_TRUE(sample_model::Build());
    const EntData* curve = nullptr;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (e->GetEnt()->Header.Kind == EntKind::kKernelCurve) curve = e->GetEnt();
    ASSERT_NE(curve, nullptr);
    FILE_SetSaveVersion(c.version);
    ASSERT_EQ(FILE_SaveFile(Spec("model.txt"), kTextType, kWholeModel), 1);
    FILE_SetSaveVersion(kDefaultSaveVersion);
    std::string text = zoltest::ReadFile(Path("model.txt"));
    c.damage(text, *curve);
    zoltest::WriteFile(Path("damaged.txt"), text);
    ClearDocument();
    shown.clear();
    FileSpec damaged = Spec("damaged.txt");
    ASSERT_EQ(FILE_OpenFile(damaged, kTextType, kOpenNewDocument), 1);
    std::string all;
    for (const Shown& s : shown) all += s.text + "\n";
    for (std::uint32_t notice : c.notices) EXPECT_NE(all.find(LanguageText(notice)), std::string::npos) << all;
    EXPECT_EQ(FILE_SaveFile(Spec("saved"), kBinaryType, kWholeModel), 1);
  }
}

// A record kept as it was read from a text-form file cannot be written into
// a binary one: the load says so, and a binary save leaves it out, with its
// links, and says so too, instead of failing.
TEST_F(PartialLoad, RecordsKeptFromTextAreLeftOutOfBinarySaves) {
  EntData* kept = AddEntity(EntKind::kSound, "sound");
  EntData* other = AddEntity(EntKind::kUnclassed, "other");
  LINK_AddLink(other, kept, 1, 0, 0);
  ASSERT_EQ(FILE_SaveFile(Spec("model.txt"), kTextType, kWholeModel), 1);
  ClearDocument();
  FileSpec text = Spec("model.txt");
  ASSERT_EQ(FILE_OpenFile(text, kTextType, kOpenNewDocument), 1);
  ASSERT_EQ(Count(), 2);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find(LanguageText(5991)), std::string::npos) << shown[0].text;

  shown.clear();
  ASSERT_EQ(FILE_SaveFile(Spec("model"), kBinaryType, kWholeModel), 1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find(LanguageText(5994) + ": 1"), std::string::npos) << shown[0].text;
  // The text form still keeps it.
  shown.clear();
  ASSERT_EQ(FILE_SaveFile(Spec("again.txt"), kTextType, kWholeModel), 1);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(zoltest::ReadFile(Path("again.txt")), zoltest::ReadFile(Path("model.txt")));

  ClearDocument();
  FileSpec binary = Spec("model");
  ASSERT_EQ(FILE_OpenFile(binary, kBinaryType, kOpenNewDocument), 1);
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(LINK_CountLinks(gEntList->FirstEntity()), 0);
}

TEST(LoadNotices, TheSameDropCountsUpAndTakingEmptiesTheList) {
  BeginLoadNotices();
  NoteLoadDrop(1);
  NoteLoadDrop(2, "Layer 7");
  NoteLoadDrop(1);
  const std::vector<LoadDrop> drops = TakeLoadDrops();
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[0].textId, 1u);
  EXPECT_EQ(drops[0].count, 2);
  EXPECT_EQ(drops[1].detail, "Layer 7");
  EXPECT_TRUE(TakeLoadDrops().empty());
}

}  // namespace
