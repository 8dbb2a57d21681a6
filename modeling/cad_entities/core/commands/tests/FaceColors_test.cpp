// Pen colours on the picked faces of a solid: some faces go into the face
// colour map, all of them colour the solid; a whole-solid colour asks
// before it drops face colours; undo puts the map back.
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/commands/FaceColors.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/Primitives.h"
#include "selection_command_fixture.h"

namespace {

using zoltest::SelectionCommandTest;

constexpr RGBColor kBlue{0, 0, 255};

// Every test starts from a fresh 2 x 2 x 2 block, whose six face ids are read once into faces_ and
// index the picks. original_ is taken before any colouring, so a test can tell the solid's own
// colour from one that was given to it.
class FaceColorsTest : public SelectionCommandTest {
 public:
  void SetUp() override {
    SelectionCommandTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    kern::BodyPtr body;
    ASSERT_TRUE(kern::Block({0, 0, 0}, {2, 2, 2}, body).ok());
    solid_ = new SolidClass;
    // release() gives up the pointer's hold, so body no longer owns what the solid now carries.
    // The body must be in place before the face ids are read.
    ReplaceAcisEntity(solid_, body.release(), 1);
    gEntList->Append(solid_);
    GetEntityTopologyIds(solid_, kIdFaces, faces_);
    ASSERT_EQ(faces_.size(), 6u);
    original_ = solid_->GetColor();
  }
  // A face record of the solid holding the first n face ids.
  void PickFaces(std::size_t n) {
    gSelect->DeselectAll(0);
    PickRecord record;
    record.Entity = solid_;
    record.Kind = 6;
    // Room for n hits is reserved before the loop writes Hits[i]; HitCount then tells how many of
    // them count.
    record.ReserveHits(n);
    for (std::size_t i = 0; i < n; ++i) record.Hits[i] = faces_[i];
    record.HitCount = static_cast<std::int32_t>(n);
    gSelect->AddRecord(record, 1, 1);
  }
  // The undo group makes one colouring one step, so a single DoUndoCommand takes it back.
  bool Colour(bool facePicks) {
    EXPECT_TRUE(doc.undo.BeginGroup("colour", 1));
    const bool handled = ColorSolidOrFaces(solid_, kBlue, facePicks);
    doc.undo.CloseGroup();
    return handled;
  }

  SolidClass* solid_ = nullptr;
  std::vector<int> faces_;
  RGBColor original_;
};

TEST_F(FaceColorsTest, PickedFacesTakeTheColourAndAllFacesColourTheSolid) {
  PickFaces(2);
  ASSERT_TRUE(Colour(true));
  EXPECT_EQ(solid_->data.faceColors.size(), 2u);
  RGBColor face;
  ASSERT_TRUE(solid_->GetFaceColor(faces_[1], &face));
  EXPECT_EQ(face, kBlue);
  EXPECT_EQ(solid_->GetColor(), original_) << "the solid keeps its own colour";

  DoUndoCommand(0);
  EXPECT_TRUE(solid_->data.faceColors.empty()) << "undo puts the map back";

  // Six of six faces are picked now, so the solid turns blue and no face entries are made.
  PickFaces(6);
  ASSERT_TRUE(Colour(true));
  EXPECT_TRUE(solid_->data.faceColors.empty());
  EXPECT_EQ(solid_->GetColor(), kBlue);
}

TEST_F(FaceColorsTest, AWholeSolidColourAsksBeforeDroppingFaceColours) {
  // Reply 0 keeps the face entry and reply 1 drops it; the solid turns blue either way. The entry
  // is set again on each pass because the question depends on it.
  for (int reply : {0, 1}) {
    SCOPED_TRACE(reply);
    solid_->data.faceColors[faces_[0]] = {255, 0, 0};
    asked.clear();
    answer = reply;
    ASSERT_TRUE(Colour(false));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(solid_->GetColor(), kBlue);
    EXPECT_EQ(solid_->data.faceColors.empty(), reply != 0);
  }
  EntData notASolid;
  EXPECT_FALSE(ColorSolidOrFaces(&notASolid, kBlue, true)) << "other entities are the caller's";
}

}  // namespace
