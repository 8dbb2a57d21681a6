#include <cppunit/TestFixture.h>
#include <cppunit/extensions/HelperMacros.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "base/FileSpec.h"
#include "base/IString.h"
#include "base/document/FileOpenDispatcher.h"
#include "base/document/FileSaveDispatcher.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "display/view/View.h"
#include "files/filters/zolAutocadFilterC.h"
#include "preferences/PrefsMgr.h"
#include "undo/UndoManager.h"

// A document without windows written in each native form and read back:
// names, layers and coordinates (a third and a tiny and a huge value among
// them) must come back exactly when read into an empty document.
class ImportExportDwgTest : public CppUnit::TestFixture {
  CPPUNIT_TEST_SUITE(ImportExportDwgTest);
  CPPUNIT_TEST(TestBinaryRoundTrip);
  CPPUNIT_TEST(TestTextRoundTrip);
  CPPUNIT_TEST(TestDxfRoundTrip);
  CPPUNIT_TEST_SUITE_END();

 public:
  void setUp() override {
    LoadStringTable();
    gCurView = new ViewClass;
    globals = new AppContext;
    prefs_ = std::make_unique<PrefsMgr>();
    NewDocument();
    char pattern[] = "/tmp/zol-selftest-XXXXXX";
    if (mkdtemp(pattern)) folder_ = std::string(pattern) + "/";
  }

  void tearDown() override {
    DropDocument();
    prefs_.reset();
    if (!folder_.empty()) {
      std::remove((folder_ + "round.pn").c_str());
      std::remove((folder_ + "round.dxf").c_str());
      rmdir(folder_.c_str());
    }
    delete gCurView;
    gCurView = nullptr;
    delete globals;
    globals = nullptr;
  }

  void TestBinaryRoundTrip() { RoundTrip(1); }
  void TestTextRoundTrip() { RoundTrip(2); }

  // A line on a layer exported as a 2000 DXF file in millimetres and
  // imported in millimetres into an empty document: the same line on a
  // layer of the same name, to 1e-12.
  void TestDxfRoundTrip() {
    CPPUNIT_ASSERT(!folder_.empty());
    const LayerId parts = gLayers->CreateLayer("Parts", kRootLayer, false);
    const Pt3D points[2] = {{1.0 / 3.0, 2, 3}, {-4, 5e-7, 6}};
    auto* line = new EntData;
    line->Header.SetKind(EntKind::kLine);
    line->AssignPoints(points, 2);
    line->Header.LayerId = static_cast<short>(parts);
    gEntList->Append(line);
    zolDXFFilterC out;
    out.ExportVersion = 3;
    out.Units = 2;
    FileSpec file(folder_.c_str(), "round.dxf");
    CPPUNIT_ASSERT_EQUAL(std::int16_t{1}, out.Export(file));

    DropDocument();
    NewDocument();
    zolDXFFilterC in;
    in.modeFlag = 1;
    in.Units = 2;
    CPPUNIT_ASSERT_EQUAL(std::int16_t{1}, in.Import(&file));
    EntData* read = nullptr;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (e->GetEnt()->Header.Kind == EntKind::kLine) read = e->GetEnt();
    CPPUNIT_ASSERT(read != nullptr);
    CPPUNIT_ASSERT_EQUAL(2, read->GetNumDefPoints());
    for (int i = 0; i < 2; ++i) {
      Pt3D back;
      read->GetPts(&back, i);
      CPPUNIT_ASSERT_DOUBLES_EQUAL(points[i].x, back.x, 1e-12);
      CPPUNIT_ASSERT_DOUBLES_EQUAL(points[i].y, back.y, 1e-12);
      CPPUNIT_ASSERT_DOUBLES_EQUAL(points[i].z, back.z, 1e-12);
    }
    char layer[64] = {};
    CPPUNIT_ASSERT_EQUAL(std::string("Parts"),
                         std::string(gLayers->GetLayerName(static_cast<LayerId>(read->Header.LayerId), layer,
                                                           sizeof layer)));
  }

 private:
  void NewDocument() {
    list_ = std::make_unique<EntListClass>();
    layers_ = std::make_unique<LayerClass>(true, false);
    undo_ = std::make_unique<UndoManager>();
    plane_ = std::make_unique<CPClass>(PlaneSubType::kGlobal);
    gEntList = list_.get();
    gLayers = layers_.get();
    gUndo = undo_.get();
    gWorkPlane = plane_.get();
  }
  void DropDocument() {
    gUndo = nullptr;
    gEntList = nullptr;
    gLayers = nullptr;
    gWorkPlane = nullptr;
    undo_.reset();
    list_.reset();
    layers_.reset();
    plane_.reset();
  }

  void RoundTrip(short type) {
    CPPUNIT_ASSERT(!folder_.empty());
    const LayerId parts = gLayers->CreateLayer("Parts", kRootLayer, false);
    const Pt3D points[3] = {{1.0 / 3.0, 2, 3}, {-4, 5e-7, 6e12}, {0, -0.0, 1e-300}};
    auto* entity = new EntData;
    entity->Header.SetKind(EntKind::kUnclassed);
    entity->AssignPoints(points, 3);
    entity->SetName("bracket");
    entity->Header.LayerId = static_cast<short>(parts);
    gEntList->Append(entity);
    CPPUNIT_ASSERT_EQUAL(short{1}, FILE_SaveFile(FileSpec(folder_.c_str(), "round.pn"), type, 1));

    DropDocument();
    NewDocument();
    FileSpec spec(folder_.c_str(), "round.pn");
    CPPUNIT_ASSERT_EQUAL(short{1}, FILE_OpenFile(spec, type, 102));
    EntData* read = nullptr;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (e->GetEnt()->Name && std::string(e->GetEnt()->Name) == "bracket") read = e->GetEnt();
    CPPUNIT_ASSERT(read != nullptr);
    CPPUNIT_ASSERT_EQUAL(3, read->GetNumDefPoints());
    Pt3D back[3];
    for (int i = 0; i < 3; ++i) {
      read->GetPts(&back[i], i);
      CPPUNIT_ASSERT(back[i].x == points[i].x && back[i].y == points[i].y && back[i].z == points[i].z);
    }
    char layer[64] = {};
    CPPUNIT_ASSERT_EQUAL(std::string("Parts"),
                         std::string(gLayers->GetLayerName(static_cast<LayerId>(read->Header.LayerId), layer,
                                                           sizeof layer)));
  }

  std::unique_ptr<PrefsMgr> prefs_;
  std::unique_ptr<EntListClass> list_;
  std::unique_ptr<LayerClass> layers_;
  std::unique_ptr<UndoManager> undo_;
  std::unique_ptr<CPClass> plane_;
  std::string folder_;
};

CPPUNIT_TEST_SUITE_NAMED_REGISTRATION(ImportExportDwgTest, "All Tests");
