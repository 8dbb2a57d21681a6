// A document of every record kind the program writes, saved in both forms,
// must give the bytes of the files in saved/, which an earlier build wrote
// for the same document: files written today stay the files older builds
// read. ZOL_WRITE_SAVED_MODELS=<folder> writes the files there instead, to
// make them afresh after a deliberate change of the file form. The files an
// earlier build wrote before such a change (corpus/every-kind-earlier.*)
// must still open as the same document.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/TopologyIdCodes.h"
#include "base/document/FileSaveDispatcher.h"
#include "base/document/NativeDocument.h"
#include "files/NativeModel.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/LightClass.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/ConicClass.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/curves/SplineClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "display/view/PageSetup.h"
#include "display/view/WindowData.h"
#include "drafting/HatchClass.h"
#include "drafting/HotButtonClass.h"
#include "drafting/PictClass.h"
#include "drafting/PolyClass.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "native_fixture.h"
#include "test_paths.h"
#include "testing/ModelSaveTypes.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where two byte strings first differ, with the line of text around it.
std::string FirstDifference(const std::string& want, const std::string& got) {
  std::size_t at = 0;
  while (at < want.size() && at < got.size() && want[at] == got[at]) ++at;
  const std::size_t from = at > 40 ? at - 40 : 0;
  return "byte " + std::to_string(at) + " of " + std::to_string(want.size()) + " (written " +
         std::to_string(got.size()) + "): expected \"" + want.substr(from, 80) + "\", written \"" +
         got.substr(from, 80) + "\"";
}

class SavedBytes : public NativeFileTest {
 protected:
  void SetUp() override {
    NativeFileTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    // The ids in the file come from counters that earlier tests of the
    // process have moved on.
    ResetEntityIds();
    ResetTopologyIdCounter();
    // So do the page and PDF settings every model file carries.
    CurrentPageSetup() = PageSetup{};
    CurrentPdfOptions() = WindowPdfOptions{};
  }

  template <typename T>
  T* Add(T* entity) {
    gEntList->Append(entity);
    return entity;
  }

  // Values whose text is hard to get right: signed zero, the ends of the
  // range, subnormals, seventeen significant digits, integers near 2^53,
  // values that the fixed form cannot give back.
  void AddAwkwardNumbers() {
    const double d = std::numeric_limits<double>::denorm_min();
    const Pt3D points[] = {{0.0, -0.0, 1e-300},
                           {1e300, -1e300, 0.1},
                           {d, -d, 2.2250738585072009e-308},
                           {0.30000000000000004, 1.0 / 3.0, -2.0 / 3.0},
                           {9007199254740992.0, 9007199254740993.0, -9007199254740991.0},
                           {123456789012345.67, 999999999999999.9, 1e15},
                           {1e-5, 5e-7, -1.5e-9},
                           {std::numeric_limits<double>::max(), -123.456, 6e12},
                           {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()}};
    auto* numbers = new EntData;
    numbers->Header.SetKind(EntKind::kUnclassed);
    numbers->AssignPoints(points, static_cast<int>(std::size(points)));
    numbers->SetName("awkward numbers");
    Add(numbers);
  }

  void AddCurves() {
    const Pt3D ends[2] = {{1, 2, 3}, {-4.25, 5e-7, 6e12}};
    LineClass* line = LineClass::ConstructEmpty();
    line->AssignPoints(ends, 2);
    line->edgeId = 12;
    Add(line);
    auto* circle = new CircleClass;
    const Pt3D rim[2] = {{0, 0, 0}, {2.5, 0, 0}};
    circle->AssignPoints(rim, 2);
    circle->SetAngle(360);
    circle->Regenerate();
    Add(circle);
    AddEllipse();
    auto* conic = new ConicClass;
    conic->Header.SetSubType(ConicSubType::kThreePoints);
    conic->SetRho(0.66);
    const Pt3D apex[3] = {{0, 0, 0}, {4, 0, 0}, {1, 3, 0}};
    conic->AssignPoints(apex, 3);
    conic->Regenerate();
    Add(conic);
    const Pt3D through[4] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0.5}, {3, 0, 0}};
    Add(BSplClass::ConstructFromPoints(through, 4, BSplSubType::kControlPoints));
    Add(SplineClass::ConstructFromPoints(through, 4));
    PointClass* point = PointClass::ConstructAt({1.5, -2, 3});
    point->Header.Pen.SetValue2(PointStyle::kSquare);
    Add(point);
  }

  void AddDrafting() {
    AddFilledPolygon();
    const Pt3D square[5] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}, {0, 0, 0}};
    HatchData pattern;
    pattern.SetName("Iron");
    pattern.Layers.resize(2);
    pattern.Layers[0].Angle = 45;
    pattern.Layers[1].Angle = 135;
    pattern.Layers[1].LineSpacing = 0.25;
    pattern.Layers[1].ParseDashes("0.5, 0.25");
    auto* hatch = new HatchClass(pattern);
    hatch->Header.SubType = HatchClass::kSubtypeLinked;
    for (int i = 0; i < 4; ++i) {
      LineClass* side = LineClass::ConstructEmpty();
      const Pt3D sideEnds[2] = {square[i], square[i + 1]};
      side->AssignPoints(sideEnds, 2);
      Add(side);
      hatch->AddBoundary(side);
    }
    Add(hatch);
    auto* button = new HotButtonClass({1, 2, 3});
    button->SetLabel("Top");
    button->Own.ActionFlags = HotButtonClass::kStandardView;
    button->Own.ViewChoice = 4;
    Add(button);
    BmpPicture bitmap;
    bitmap.width = 3;
    bitmap.height = 2;
    for (int i = 0; i < 6; ++i) bitmap.pixels.push_back(static_cast<std::uint32_t>(i * 0x1F3D5B));
    Add(new PictClass(&bitmap));
  }

  void AddObjects() {
    auto* spot = new LightClass(LightKind::kSpot, {0, 0, 10}, {0, 1, -1}, 0.6);
    spot->Block.ConeAngle = 25;
    spot->Block.ProjectorFile = "Beam.bmp";
    spot->SetColor(10, 20, 30);
    Add(spot);
    auto* plane = new CPClass(PlaneSubType::kCustom);
    plane->SetName("Slanted");
    Add(plane);
    const Pt3D facet[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    Add(new MeshClass(facet, 3, {0, 0, 1}));
  }

  bool AddKernelBodies() {
    kern::BodyPtr block, sheet, edge;
    if (!kern::Block(10, 6, 4, block).ok()) return false;
    if (!kern::PieceBody(kern::Faces(*block).front(), sheet).ok()) return false;
    if (!kern::PieceBody(kern::Edges(*block).front(), edge).ok()) return false;
    auto* solid = new SolidClass;
    solid->Header.SubType = 16;
    ReplaceAcisEntity(solid, block.release(), 1);
    Add(solid);
    auto* surface = new ASurfClass;
    surface->Header.SubType = 225;
    // The isoline counts new surfaces of earlier builds started with.
    surface->IsoU = surface->IsoV = 2;
    ReplaceAcisEntity(surface, sheet.release(), 1);
    Add(surface);
    auto* curve = new ACurveClass;
    curve->PId = 77;
    ReplaceAcisEntity(curve, edge.release(), 1);
    Add(curve);
    return true;
  }

  void MakeEveryKind() {
    MakeDocument();
    AddAwkwardNumbers();
    AddCurves();
    AddDrafting();
    AddObjects();
    ASSERT_TRUE(AddKernelBodies());
    AddEntity(EntKind::kHotButton, "kept unread");
  }
};

TEST_F(SavedBytes, EveryRecordKindGivesTheBytesOfTheSavedFiles) {
  MakeEveryKind();
  const char* regenerate = std::getenv("ZOL_WRITE_SAVED_MODELS");
  const std::string expected = std::string(ZOL_DATA_SOURCE_DIR) + "/../modeling/files/tests/saved/";
  const struct {
    const char* file;
    short type;
  } forms[] = {{"every_kind.bin", kBinaryType}, {"every_kind.txt", kTextType}};
  for (const auto& form : forms) {
    SCOPED_TRACE(form.file);
    const std::string folder = regenerate ? std::string(regenerate) + "/" : folder_;
    ASSERT_EQ(FILE_SaveFile(FileSpec(folder.c_str(), form.file), form.type, kWholeModel), 1);
    if (regenerate) continue;
    const std::string want = ReadAll(expected + form.file);
    ASSERT_FALSE(want.empty()) << "no saved file " << expected << form.file;
    const std::string got = ReadAll(folder + form.file);
    EXPECT_TRUE(got == want) << FirstDifference(want, got);
  }
}

// The entities of the current document that carry a kernel body, each by
// kind, subtype, display counts and the faces of its body.
std::string KernelEntities() {
  std::string text;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    kern::Body* body = GetAcisEntity(entity);
    if (!body) continue;
    short mode = 0, u = 0, v = 0;
    entity->KernelDisplaySettings(&mode, &u, &v);
    text += std::to_string(entity->Header.Kind) + "/" + std::to_string(entity->Header.SubType) + " display " +
            std::to_string(mode) + " " + std::to_string(u) + " " + std::to_string(v) + " faces " +
            std::to_string(kern::Faces(*body).size()) + "\n";
  }
  return text;
}

TEST_F(SavedBytes, FilesOfAnEarlierBuildOpenAsTheSameDocument) {
  MakeEveryKind();
  const std::string corpus = std::string(ZOL_DATA_SOURCE_DIR) + "/../modeling/files/tests/corpus/";
  const struct {
    const char* file;
    const char* earlier;
    short type;
  } forms[] = {{"every_kind.bin", "every-kind-earlier.bin", kBinaryType},
               {"every_kind.txt", "every-kind-earlier.txt", kTextType}};
  for (const auto& form : forms) {
    SCOPED_TRACE(form.earlier);
    ASSERT_EQ(FILE_SaveFile(FileSpec(folder_.c_str(), form.file), form.type, kWholeModel), 1);
    FileSpec now(folder_.c_str(), form.file), earlier(corpus.c_str(), form.earlier);
    ClearDocument();
    ASSERT_EQ(FILE_ReadNativeModel(&earlier, form.type, kOpenNewDocument), 1);
    const std::string want = KernelEntities();
    ClearDocument();
    ASSERT_EQ(FILE_ReadNativeModel(&now, form.type, kOpenNewDocument), 1);
    EXPECT_EQ(KernelEntities(), want);
    EXPECT_NE(want.find("15/225 display 2 2 2 faces 1"), std::string::npos) << want;
  }
}

}  // namespace
