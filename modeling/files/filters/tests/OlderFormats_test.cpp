// VRML of both versions, the native model under the older solids product's
// type in each of its versions, and the older 3D and drafting format: its
// import one undo group, its export a failure.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "acis/KernelImport.h"
#include "base/FileVersions.h"
#include "base/IniFile.h"
#include "base/IString.h"
#include "base/LanguageText.h"
#include "base/LanguageTextWith.h"
#include "base/document/FileCommands.h"
#include "base/document/tests/document_fixture.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/core/NamedViewEntity.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "display/view/ModelWindowData.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "dimensions/GDTDim.h"
#include "files/filters/ExchangeBufferCommands.h"
#include "files/filters/ExchangeFileTypes.h"
#include "files/filters/VrmlWriter.h"
#include "files/filters/tests/filters_fixture.h"
#include "files/filters/zolNativeFilters.h"
#include "files/filters/zolTRXFilterC.h"
#include "files/filters/zolVRMLFilterC.h"
#include "files/tarvexread/OldCurveRecords.h"
#include "files/tarvexread/OldRecordWriters.h"
#include "files/tarvexread/tests/OldProductFileWriter.h"
#include "kernel/Primitives.h"
#include "test_paths.h"
#include "undo/UndoManager.h"

namespace {

class OlderFormatsTest : public DocumentTest {
 protected:
  FileSpec Spec(const std::string& name) const { return FileSpec(dir.c_str(), name.c_str()); }
  void AddBlock() {
    kern::BodyPtr block;
    ASSERT_TRUE(kern::Block({0, 0, 0}, {4, 3, 1.5}, block).ok());
    ASSERT_EQ(ImportKernelEntity(std::move(block)), 1);
  }
};

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(OlderFormatsTest, VrmlHeadersAndFacesOfEachVersion) {
  AddBlock();
  struct Case {
    std::int16_t version1;
    const char* description;
    const char* header;
    const char* geometry;
  };
  const Case cases[] = {
      {1, "VRML", "#VRML V1.0 ascii\n", "Coordinate3"},
      {0, "VRML", "#VRML V2.0 utf8\n", "coord Coordinate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    zolVRMLFilterC vrml(nullptr, 0, c.description);
    vrml.Version1 = c.version1;
    FileSpec file = Spec("block.wrl");
    ASSERT_EQ(vrml.Export(file), 1);
    const std::string text = zoltest::ReadFile(dir + "block.wrl");
    EXPECT_EQ(text.rfind(c.header, 0), 0u);
    EXPECT_NE(text.find(c.geometry), std::string::npos);
    EXPECT_GE(Count(text, ", -1,"), 5) << "a block has at least a face a side";
    EXPECT_NE(text.find(" 4.00000  3.00000  1.50000"), std::string::npos) << "the far corner";
  }

  // Nothing selected to write is a failure and leaves no file; the whole of
  // an empty drawing is a scene without shapes.
  gEntList->FirstEntity()->Header.Deleted = 1;
  zolVRMLFilterC empty(nullptr, 0);
  empty.modeFlag = 1;
  FileSpec none = Spec("none.wrl");
  EXPECT_EQ(empty.Export(none), 0);
  EXPECT_FALSE(std::filesystem::exists(dir + "none.wrl"));
  empty.modeFlag = 0;
  ASSERT_EQ(empty.Export(none), 1);
  EXPECT_EQ(zoltest::ReadFile(dir + "none.wrl"),
            "#VRML V1.0 ascii\n#\n# created by: Norwen Tarvex Duzevuru V8\n#\nSeparator\n{\n}\n");
}

TEST_F(OlderFormatsTest, VrmlNumbersDoNotFollowTheLocale) {
  const DPt3D vertices[] = {{0.5f, 0, 0}, {1.25f, 0, 0}, {0, 2.5f, 0}};
  const DPt3D normals[] = {{0, 0, 1}};
  FacetRecord face;
  face.vertex[0] = 0, face.vertex[1] = 1, face.vertex[2] = 2, face.vertex[3] = -1;
  face.normal[0] = face.normal[1] = face.normal[2] = 0, face.normal[3] = -1;
  FacetArrays triangle{&face, vertices, normals, 3, 1, 1};
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  for (const std::string& locale : zoltest::TestLocales()) {
    if (!std::setlocale(LC_NUMERIC, locale.c_str())) continue;
    EXPECT_NE(VrmlShapeText(false, RGBColor{}, triangle, 1.0).find(" 1.25000  0.00000  0.00000"), std::string::npos)
        << locale;
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
  AddBlock();
  zolVRMLFilterC vrml(nullptr, 0);
  FileSpec missing((dir + "missing/").c_str(), "t.wrl");
  EXPECT_EQ(vrml.Export(missing), 0);
  FacetArrays broken = triangle;
  broken.vertexCount = 1;
  EXPECT_EQ(VrmlShapeText(true, RGBColor{}, broken, 1.0), "") << "a corner that is not there";
}

TEST_F(OlderFormatsTest, VrmlPageOffersOnlyVersion2ForSomeProducts) {
  const std::string settings = dir + "Dialogs.ini";
  IniFile(settings).SetBool("Think3", "ExportFormat", true);
  for (const char* description : {"VRML", "Think3"}) {
    zoltest::FakeFilterPage page(settings);
    zolVRMLFilterC vrml(&page, 0, description);
    ASSERT_EQ(vrml.CreateOptionsPage(false), 1);
    EXPECT_EQ(vrml.GetFlag(), 1);
    EXPECT_EQ(vrml.CreateOptionsPage(true), 0) << "nothing to import";
    vrml.CreateOptionsPage(false);
    const bool onlyTwo = std::string(description) == "Think3";
    EXPECT_EQ(page.controls[zolVRMLFilterC::kVersion1Button].enabled, !onlyTwo) << description;
    EXPECT_EQ(page.IsChecked(zolVRMLFilterC::kVersion2Button), onlyTwo) << description;
    vrml.HandleOptionsEvent(kFilterCommitKey, kFilterEventCommit);
    EXPECT_EQ(vrml.Version1, onlyTwo ? 0 : 1) << description;
  }
}

TEST_F(OlderFormatsTest, OlderSolidsVersionsWriteAndReadBackAndTheCurrentVersionReturns) {
  Add("first");
  Add("second");
  for (std::int32_t flavor = 0; flavor < zolTWFilterC::kVersionCount; ++flavor) {
    SCOPED_TRACE(flavor);
    EXPECT_EQ(zolTWFilterC::SaveVersionOf(flavor), 4 - flavor);
    zolTWFilterC tw(nullptr, 0, "TW");
    tw.FlavorExport = flavor;
    FileSpec file = Spec("old" + std::to_string(flavor) + ".tw");
    ASSERT_EQ(tw.Export(file), 1);
    EXPECT_EQ(FILE_GetSaveVersion(), kDefaultSaveVersion);
    EXPECT_EQ(Names(), (std::vector<std::string>{"first", "second"}));

    tw.modeFlag = 1;
    ASSERT_EQ(tw.Import(&file), 1);
    const std::vector<std::string> names = Names();
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[2], "first");
    EXPECT_EQ(names[3], "second");
    for (EntListElement* e = gEntList->Head(); e;) {
      EntListElement* next = e->Next();
      if (e != gEntList->Head() && e != gEntList->Head()->Next()) e->GetEnt()->Header.Deleted = 1;
      e = next;
    }
  }
  EXPECT_EQ(zolTWFilterC::SaveVersionOf(5), -1);

  // A hand-edited version outside the list keeps the first entry.
  const std::string settings = dir + "Dialogs.ini";
  IniFile(settings).SetUINT32("TW", "FlavorExport", 9u);
  zoltest::FakeFilterPage page(settings);
  zolTWFilterC tw(&page, 0, "TW");
  ASSERT_EQ(tw.CreateOptionsPage(false), 1);
  EXPECT_EQ(page.SelectedText(zolTWFilterC::kVersionList), "TW 2000 SP1");
  EXPECT_EQ(tw.CreateOptionsPage(true), 0);
}

// An older 3D file of two lines.
bool WriteTwoLines(const std::string& path) {
  zoltest::OldProductFile file;
  file.models = {{"Body", 2, [](tarvex::OldFormatStream& s) {
                    for (double y : {0.0, 1.0}) {
                      tarvex::LineRecord line;
                      tarvex::LineRecord::Init(27, line);
                      line.start = Pt3D(0, y, 0);
                      line.end = Pt3D(3, y, 0);
                      zoltest::PutRecord(s, line);
                    }
                  }}};
  return file.Write(path);
}

// Named by path, whatever its extension, the file opens through its reader
// and leaves the window untitled, so that Save cannot write over it.
TEST_F(OlderFormatsTest, OlderThreeDFileOpensUntitled) {
  InstallExchangeFileTypes();
  for (const char* name : {"part.qm6", "part.dat"}) {
    SCOPED_TRACE(name);
    gEntList->Clear(true);
    ASSERT_TRUE(WriteTwoLines(dir + name));
    FILE_OpenNamedFile(dir.c_str(), name, 0);
    EXPECT_EQ(Names().size(), 2u);
    EXPECT_EQ(CurrentFileSpec().Untitled, 1);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? std::string() : boxes[0]);
  }
}

TEST_F(OlderFormatsTest, OlderThreeDImportIsOneUndoGroupAndItsExportReadsBack) {
  Add("kept");
  zoltest::WriteFile(dir + "other.qm6", "anything");
  ASSERT_TRUE(WriteTwoLines(dir + "part.qm6"));
  zolTRXFilterC trx(nullptr, 0, "Tarvex 3D");
  trx.modeFlag = 1;
  const int groups = gUndo->CountUndoGroups();
  FileSpec other = Spec("other.qm6");
  EXPECT_EQ(trx.Import(&other), 0);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups);
  EXPECT_EQ(Names(), std::vector<std::string>{"kept"});
  ASSERT_EQ(boxes.size(), 1u);
  FileSpec in = Spec("part.qm6");
  EXPECT_EQ(trx.Import(&in), 1);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  EXPECT_EQ(Names().size(), 3u);
  // The export writes the whole model (the switch is the import's), and the
  // file comes back in one more undo group.
  FileSpec out = Spec("out.qm6");
  trx.modeFlag = 0;
  EXPECT_EQ(trx.Export(out), 1);
  EXPECT_TRUE(std::filesystem::exists(dir + "out.qm6"));
  EXPECT_FALSE(std::filesystem::exists(dir + "out.qm6.part"));
  // The unclassed entity has no record: the export's box counts it.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[1].find(LanguageTextWith(9842, "out.qm6").substr(0, 20)), std::string::npos) << boxes[1];
  EXPECT_NE(boxes[1].find(LanguageTextWith(6399, "1")), std::string::npos) << boxes[1];
  trx.modeFlag = 1;
  EXPECT_EQ(trx.Import(&out), 1);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 2);
  // The two lines once more, and no drawing view: the model had none.
  EXPECT_EQ(Names().size(), 5u);
  EXPECT_EQ(boxes.size(), 2u);

  // Its import page keeps the layer switches, the dependent ones following
  // "create layers".
  zoltest::FakeFilterPage page(dir + "Dialogs.ini");
  zolTRXFilterC paged(&page, 0, "Tarvex 3D");
  ASSERT_EQ(paged.CreateOptionsPage(true), 1);
  EXPECT_TRUE(page.IsChecked(zolTRXFilterC::kCreateLayers));
  EXPECT_FALSE(page.controls[zolTRXFilterC::kAutoFeatRec].shown);
  page.SetChecked(zolTRXFilterC::kCreateLayers, false);
  paged.HandleOptionsEvent(zolTRXFilterC::kCreateLayers, kFilterEventClick);
  EXPECT_FALSE(page.controls[zolTRXFilterC::kKeepEmptyLayers].enabled);
  paged.HandleOptionsEvent(kFilterCommitKey, kFilterEventCommit);
  EXPECT_EQ(paged.CreateLayers, 0);
  paged.SaveOptions();
  EXPECT_EQ(IniFile(dir + "Dialogs.ini", false).GetINT32("Tarvex 3D", "CreateLayers", std::int16_t{7}), 0);
  EXPECT_EQ(paged.CreateOptionsPage(false), 0);
}

// What the older 3D format cannot hold as it stands is told in one box
// owned by the export, kind by kind: a feature control frame goes as its
// lines and texts, entities of kinds without a record are left out, the
// earlier state of a solid's history goes only as the solid it made, and
// the solid goes as a volume of its faces and edges.
TEST_F(OlderFormatsTest, TheOlderThreeDExportsBoxCountsWhatItCouldNotWriteByKind) {
  EntData* unclassed = Add("first");
  Add("second");
  AddBlock();
  EntData* earlier = gEntList->Tail()->GetEnt();
  earlier->Header.Member = 1;
  AddBlock();
  EntData* solid = gEntList->Tail()->GetEnt();
  LINK_AddLink(earlier, solid, LINK_SOLID_FILLET, 0, LinkFlag::kFeatureHistory);
  auto* frame = new GDTDim;
  frame->SetToleranceType(frame->FrameData->ToleranceType);
  frame->FrameData->Rows[0].Characteristic = 1;
  frame->FrameData->Rows[0].Tolerance = 0.05;
  const Pt3D leader[2] = {{0, 0, 0}, {1, 1, 0}};
  frame->AssignPoints(leader, 2);
  frame->Regenerate();
  gEntList->Append(frame);
  zolTRXFilterC trx(nullptr, 0, "Tarvex 3D");
  FileSpec out = Spec("losses.qm6");
  ASSERT_EQ(trx.Export(out), 1);
  ASSERT_EQ(boxes.size(), 1u);
  const std::string& box = boxes[0];
  EXPECT_EQ(box.find(LanguageTextWith(9842, "losses.qm6").substr(0, 20)), 0u) << box;
  EXPECT_NE(box.find(LanguageTextWith(6399, "2") + "\n    " + tarvex::ExportKindName(unclassed) + ": 2"), std::string::npos)
      << box;
  EXPECT_NE(box.find(LanguageTextWith(9843, "1") + "\n    " + tarvex::ExportKindName(frame) + ": 1"), std::string::npos)
      << box;
  EXPECT_NE(box.find(LanguageTextWith(8423, "1") + "\n    " + tarvex::ExportKindName(earlier) + ": 1"), std::string::npos)
      << box;
  EXPECT_NE(box.find(LanguageTextWith(8424, "1") + "\n    " + tarvex::ExportKindName(solid) + ": 1\n    " +
                     LanguageText(8425) + ": 6\n    " + LanguageText(8426) + ": 12"),
            std::string::npos)
      << box;
  // A model the format holds whole writes without a box.
  gEntList->DeleteAll();
  AddBlock();
  boxes.clear();
  ASSERT_EQ(trx.Export(out), 1);
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// Copy to Quillmar writes the selection with the sheet its format always
// holds; the paste brings back the copied line alone, in one undo step named
// after the paste.
TEST_F(OlderFormatsTest, APasteFromTheExchangeBufferBringsTheCopiedEntitiesAlone) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string savedTmp = tmp ? tmp : "";
  ASSERT_EQ(setenv("TMPDIR", dir.c_str(), 1), 0);
  IString english;
  ASSERT_TRUE(english.LoadFile(std::string(ZOL_STAGE_DIR) + "/Strings/win/Strings_English USA.lng"));
  ASSERT_TRUE(WriteTwoLines(dir + "part.qm6"));
  zolTRXFilterC trx(nullptr, 0, "Tarvex 3D");
  trx.modeFlag = 1;
  FileSpec in = Spec("part.qm6");
  ASSERT_EQ(trx.Import(&in), 1);
  ASSERT_EQ(Names().size(), 2u);
  gEntList->Head()->GetEnt()->Header.SetSelected(1);
  EXPECT_EQ(CopyToExchangeBuffer(), 1);
  IString* const shown = gStringTable;
  gStringTable = &english;
  EXPECT_EQ(PasteFromExchangeBuffer(), 1);
  gStringTable = shown;
  if (tmp)
    setenv("TMPDIR", savedTmp.c_str(), 1);
  else
    unsetenv("TMPDIR");
  std::vector<int> kinds;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (!e->GetEnt()->Header.Deleted) kinds.push_back(e->GetEnt()->Header.Kind);
  EXPECT_EQ(kinds, (std::vector<int>{EntKind::kLine, EntKind::kLine, EntKind::kLine})) << "no drawing view";
  ASSERT_TRUE(gUndo->TopUndoCmd());
  EXPECT_STREQ(gUndo->TopUndoCmd()->name, "Undo Paste from Quillmar");
}

// The named views an import lists go with its undo group: undo takes them
// out, leaving the user's own (also one of the same name, which the import's
// made way for), and redo lists them again.
TEST_F(OlderFormatsTest, UndoingAnOlderThreeDImportTakesBackItsNamedViews) {
  SetEntApiHooks({HandOverNamedView, nullptr});
  CurrentDocumentViews().views.clear();
  ViewClass own;
  ASSERT_TRUE(own.LookAt({0, 0, 5}, {0, 0, 0}, {0, 1, 0}));
  StoreView(own, "Side");
  zoltest::OldProductFile file;
  file.models = {{"Body", 1, [](tarvex::OldFormatStream& s) {
                    tarvex::LineRecord line;
                    tarvex::LineRecord::Init(27, line);
                    line.end = Pt3D(3, 0, 0);
                    zoltest::PutRecord(s, line);
                  }}};
  file.namedViews = {{"side", {0, 0, 0}, {10, 0, 0}, {0, 0, 1}}, {"Iso", {0, 0, 0}, {5, 5, 5}, {0, 0, 1}}};
  ASSERT_TRUE(file.Write(dir + "views.qm6"));
  zolTRXFilterC trx(nullptr, 0, "Tarvex 3D");
  trx.modeFlag = 1;
  FileSpec in = Spec("views.qm6");
  ASSERT_EQ(trx.Import(&in), 1);
  const std::vector<std::string> imported{"Side", "side-1", "Iso"};
  ASSERT_EQ(StoredViewNames(), imported);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    DoUndoCommand(0);
    EXPECT_EQ(StoredViewNames(), std::vector<std::string>{"Side"});
    EXPECT_EQ(FindViewByName("Side")->eye.z, 5) << "the user's own view stays";
    EXPECT_TRUE(Names().empty());
    DoRedoCommand(0);
    EXPECT_EQ(StoredViewNames(), imported);
    EXPECT_EQ(FindViewByName("side-1")->eye.x, 10);
    EXPECT_EQ(Names().size(), 1u);
  }
  // A name the user takes while the import is undone makes its view give way
  // when redone, and undo still takes back the import's view alone.
  DoUndoCommand(0);
  StoreView(own, "iso");
  DoRedoCommand(0);
  EXPECT_EQ(StoredViewNames(), (std::vector<std::string>{"Side", "iso", "side-1", "Iso-1"}));
  DoUndoCommand(0);
  EXPECT_EQ(StoredViewNames(), (std::vector<std::string>{"Side", "iso"}));
  SetEntApiHooks({});
  CurrentDocumentViews().views.clear();
}

}  // namespace
