// The sample models of the Samples folder open as they should look: the
// block's isometric drawing view shows the edges a viewer sees, and the
// same again when it is rebuilt.
//
// The block sample is written again by the disabled test below:
//   files_tests --gtest_also_run_disabled_tests --gtest_filter=SampleModels.DISABLED_WriteTheBlockSample
#include <string>
#include <vector>

#include "acis/AcisKernel.h"
#include "base/document/FileSaveDispatcher.h"
#include "drafting/LinePattern.h"
#include "drafting/views/AuxViewClass.h"
#include "files/NativeModel.h"
#include "native_fixture.h"
#include "test_paths.h"

namespace {

constexpr const char* kBlockSample = "Block with a drawing view.pn";
// A block seen from a corner: three of its twelve edges lie behind it.
constexpr int kVisibleBlockEdges = 9;

class SampleModels : public NativeFileTest {
 protected:
  void SetUp() override {
    NativeFileTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
  }
  AuxViewClass* OpenBlockSample() {
    FileSpec spec(ZOL_DATA_SOURCE_DIR "/Samples/", kBlockSample);
    if (FILE_ReadModel(&spec, 1, kOpenImport) != 1) return nullptr;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* view = dynamic_cast<AuxViewClass*>(e->GetEnt())) return view;
    return nullptr;
  }
  static std::vector<EntData*> ContentOf(const AuxViewClass& view) {
    std::vector<EntData*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (EntData* x = e->GetEnt(); x && !x->Header.Deleted && x->Header.Owner == view.Header.EntityId)
        out.push_back(x);
    return out;
  }
};

TEST_F(SampleModels, TheBlocksIsometricViewShowsOnlyTheEdgesInSight) {
  AuxViewClass* view = OpenBlockSample();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->data.LineStyles[1], 0) << "the view makes no hidden lines";
  for (const char* when : {"as stored", "rebuilt"}) {
    SCOPED_TRACE(when);
    const std::vector<EntData*> content = ContentOf(*view);
    EXPECT_EQ(static_cast<int>(content.size()), kVisibleBlockEdges);
    for (EntData* curve : content)
      EXPECT_TRUE(LinePattern::HiddenIndex < 0 || curve->Header.Pen.Pattern != LinePattern::HiddenIndex);
    ASSERT_TRUE(view->Regenerate());
  }
}

TEST_F(SampleModels, DISABLED_WriteTheBlockSample) {
  AuxViewClass* view = OpenBlockSample();
  ASSERT_NE(view, nullptr);
  view->data.LineStyles[1] = 0;
  ASSERT_TRUE(view->Regenerate());
  ASSERT_EQ(FILE_SaveFile(FileSpec(ZOL_DATA_SOURCE_DIR "/Samples/", kBlockSample), 1, -1), 1);
}

}  // namespace
