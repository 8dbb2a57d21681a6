// Model files written by earlier builds keep opening: the corpus folder holds
// the sample model as saved in both forms and in the save versions that
// place records and bodies differently, and each file must still give the
// entities, links and tables it was written with. A changed record layout
// needs a new version number; the files here stay as they were written.
//
// The corpus is written once by the disabled test below:
//   files_tests --gtest_also_run_disabled_tests --gtest_filter=ModelCorpus.DISABLED_WriteTheCorpus
#include <cstdint>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "base/CLocaleNumbers.h"
#include "base/document/FileSaveDispatcher.h"
#include "base/document/NativeDocument.h"
#include "files/GenericClass.h"
#include "files/NativeModel.h"
#include "kernel/MassProps.h"
#include "native_fixture.h"
#include "sample_model.h"
#include "test_paths.h"
#include "testing/ModelSaveTypes.h"

namespace {

// What an older save version cannot hold: a text of the expected contents
// and what stands in its place.
struct Difference {
  const char* current;
  const char* older;
};

struct CorpusFile {
  const char* name;
  short type;
  short saveVersion;
  std::vector<Difference> older;
};

// Version 5 keeps the bodies in one kernel block after the tables, 6 in one
// before them, the current one in each entity's record. The text form of
// the current version only: a text file is three times the size.
const CorpusFile kCorpus[] = {
    {"sample-v10.bin", kBinaryType, kDefaultSaveVersion, {}},
    {"sample-v10.txt", kTextType, kDefaultSaveVersion, {}},
    // Pictures keep two corners; there are no PDF options.
    {"sample-v6.bin", kBinaryType, 6, {{"points 4 (0 0 0) 6x4", "points 2 (0 0 0) 6x4"}, {"pdf: 7", "pdf: -1"}}},
    // The layer table is flat, a child layer named by its path.
    {"sample-v5.bin",
     kBinaryType,
     5,
     {{"points 4 (0 0 0) 6x4", "points 2 (0 0 0) 6x4"}, {"Holes<Parts", "Parts\\Holes"}, {"pdf: 7", "pdf: -1"}}},
};

std::string LayerName(LayerId id) {
  const char* name = gLayers->GetLayerName(id, nullptr, 0);
  return name ? name : "-";
}

std::string CorpusFolder() { return ZOL_DATA_SOURCE_DIR "/../modeling/files/tests/corpus/"; }

std::string Number(double value) { return CFormatText("%.6g", value); }

std::string PointText(const Pt3D& p) { return "(" + Number(p.x) + " " + Number(p.y) + " " + Number(p.z) + ")"; }

// What one entity holds besides its header, by kind.
std::string KindValues(EntData* entity) {
  if (auto* circle = dynamic_cast<CircleClass*>(entity)) return " radius " + Number(circle->GetRadius());
  if (auto* conic = dynamic_cast<ConicClass*>(entity)) return " rho " + Number(conic->GetRho());
  if (auto* ellipse = dynamic_cast<EllipseClass*>(entity)) return " major " + Number(ellipse->GetMajorRadius());
  if (auto* mesh = dynamic_cast<MeshClass*>(entity))
    return " vertices " + std::to_string(mesh->Data.NumVertices) + " faces " + std::to_string(mesh->Data.NumFaces);
  if (auto* picture = dynamic_cast<PictClass*>(entity)) {
    std::uint32_t sum = 0;
    for (std::uint32_t pixel : picture->ToBitmap().pixels) sum = sum * 31 + pixel;
    return " " + std::to_string(picture->Width) + "x" + std::to_string(picture->Height) + " pixels " +
           std::to_string(sum);
  }
  if (auto* hatch = dynamic_cast<HatchClass*>(entity))
    return " pattern " + hatch->GetPatternName() + " families " + std::to_string(hatch->Data().Layers.size());
  if (auto* light = dynamic_cast<LightClass*>(entity)) return " intensity " + Number(light->Block.Intensity);
  if (auto* generic = dynamic_cast<GenericClass*>(entity))
    return " kept unread, kind " + std::to_string(generic->StoredKind());
  return {};
}

std::string BodyValues(EntData* entity) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return {};
  double volume = 0;
  kern::Volume(*body, 1e-6, volume);
  return " body: faces " + std::to_string(kern::Faces(*body).size()) + " edges " +
         std::to_string(kern::Edges(*body).size()) + " volume " + Number(volume);
}

// The current document as text: every entity in order with its kind, name,
// layer, points, links and kind's values, then the tables.
std::string Contents() {
  std::string text;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (entity->Header.Deleted) continue;
    text += "kind " + std::to_string(entity->Header.Kind) + "/" + std::to_string(entity->Header.SubType);
    if (entity->Name) text += " \"" + std::string(entity->Name) + "\"";
    text += " layer " + LayerName(entity->Header.LayerId);
    text += " links " + std::to_string(LINK_CountLinks(entity));
    text += " points " + std::to_string(entity->NumDefPts);
    if (entity->NumDefPts > 0 && entity->HasPoints()) text += " " + PointText(entity->Pts[0]);
    text += KindValues(entity) + BodyValues(entity) + "\n";
  }
  text += "layers:";
  for (LayerId id = gLayers->FirstLayer(kAllLayerKinds, true, kNoLayer); id != kNoLayer;
       id = gLayers->NextLayer(id, kAllLayerKinds, true, kNoLayer)) {
    text += " " + LayerName(id);
    if (const LayerId parent = gLayers->GetParentLayer(id); parent != kNoLayer && parent != kRootLayer)
      text += "<" + LayerName(parent);
  }
  text += "\nviews:";
  for (const ViewData& view : CurrentDocumentViews().views)
    text += " " + std::string(view.Name()) + " lens " + Number(view.lensAngle);
  text += "\npage: factor " + Number(CurrentPageSetup().factor) + " margin " + Number(CurrentPageSetup().margin);
  text += "\npdf: " + std::to_string(CurrentPdfOptions().index) + "\n";
  return text;
}

class ModelCorpus : public NativeFileTest {
 protected:
  void SetUp() override {
    NativeFileTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
  }
  void Reset() {
    ClearDocument();
    CurrentPageSetup() = PageSetup{};
    CurrentPdfOptions() = WindowPdfOptions{};
    ResetEntityIds();
  }
};

// What the sample model holds, as the files must give it back.
const char* const kExpected =
    "kind 8/0 layer Geometry links 0 points 1 (1 2 3)\n"
    "kind 9/1 layer Geometry links 0 points 2 (0 0 0)\n"
    "kind 10/9 layer Geometry links 0 points 3 (5 5 0) radius 2.5\n"
    "kind 11/2 layer Geometry links 0 points 3 (0 0 0) rho 0.66\n"
    "kind 13/5 layer Geometry links 0 points 1 (0 0 0) major 4\n"
    "kind 12/3 layer Geometry links 0 points 8 (0 0 0)\n"
    "kind 17/3 layer Geometry links 0 points 4 (0 0 0)\n"
    "kind 4/16 layer Geometry links 0 points 0 body: faces 6 edges 12 volume 240\n"
    "kind 15/225 layer Geometry links 0 points 0 body: faces 1 edges 4 volume 0\n"
    "kind 16/0 layer Geometry links 0 points 0 body: faces 0 edges 1 volume 0\n"
    "kind 9/1 layer Geometry links 1 points 2 (0 0 0)\n"
    "kind 9/1 layer Geometry links 1 points 2 (4 0 0)\n"
    "kind 9/1 layer Geometry links 1 points 2 (4 4 0)\n"
    "kind 9/1 layer Geometry links 1 points 2 (0 4 0)\n"
    "kind 37/1 layer Geometry links 4 points 0 pattern ISOIron families 2\n"
    "kind 3/1 layer Geometry links 0 points 4 (0 0 5) vertices 4 faces 1\n"
    "kind 7/0 layer Geometry links 0 points 5 (6 0 0)\n"
    "kind 26/2 layer Geometry links 0 points 4 (0 0 0) 6x4 pixels 1034786138\n"
    "kind 28/0 layer Geometry links 0 points 1 (10 10 0)\n"
    "kind 25/2 layer Geometry links 0 points 2 (0 0 20) intensity 0.75\n"
    "kind 24/10 \"Side plane\" layer Geometry links 0 points 13 (-1 1 0)\n"
    "kind 27/0 \"named\" layer Parts links 0 points 2 (1 2 3)\n"
    "layers: Geometry Parts Holes<Parts\n"
    "views: Front lens 35.5\n"
    "page: factor 3 margin 0.5\n"
    "pdf: 7\n";

TEST_F(ModelCorpus, DISABLED_WriteTheCorpus) {
  const std::string folder = CorpusFolder();
  for (const CorpusFile& file : kCorpus) {
    Reset();
    ASSERT_TRUE(sample_model::Build(false));
    FILE_SetSaveVersion(file.saveVersion);
    ASSERT_EQ(FILE_SaveFile(FileSpec(folder.c_str(), file.name), file.type, kWholeModel), 1) << file.name;
    FILE_SetSaveVersion(kDefaultSaveVersion);
  }
  Reset();
  ASSERT_TRUE(sample_model::Build(false));
  std::printf("%s", Contents().c_str());
}

TEST_F(ModelCorpus, EveryFileOpensWithWhatItWasWrittenWith) {
  std::vector<std::string> shown;
  SetSilentMessages(false);
  SetMessageBoxDlgAnswerer([&shown](const char* text, const char*, int) {
    shown.push_back(text ? text : "");
    return 1;
  });
  for (const CorpusFile& file : kCorpus) {
    SCOPED_TRACE(file.name);
    Reset();
    shown.clear();
    FileSpec spec(CorpusFolder().c_str(), file.name);
    ASSERT_EQ(FILE_ReadNativeModel(&spec, file.type, kOpenNewDocument), 1);
    EXPECT_TRUE(shown.empty()) << "an undamaged file loads without a notice: " << (shown.empty() ? "" : shown[0]);
    std::string expected = kExpected;
    for (const Difference& d : file.older) {
      const std::size_t at = expected.find(d.current);
      ASSERT_NE(at, std::string::npos) << d.current;
      expected.replace(at, std::string(d.current).size(), d.older);
    }
    EXPECT_EQ(Contents(), expected);
  }
  SetMessageBoxDlgAnswerer({});
}

}  // namespace
