// Surface grid files through the open dispatcher: an import adds the fitted
// surface as one undo step; opened as a document the surface stays in an
// untitled one; a grid that makes no surface opens nothing.
#include <gtest/gtest.h>

#include "acis/AcisKernel.h"
#include "base/document/FileCommands.h"
#include "base/document/FileOpenDispatcher.h"
#include "cad_entities/core/EntSeams.h"
#include "document_fixture.h"

namespace {

constexpr short kGridType = 44;
constexpr short kImport = 102;
constexpr short kOpenAsDocument = 103;
const char* const kGrid = "3 2\n0 0 0\n0 1 0\n1 0 0.5\n1 1 0.5\n2 0 0\n2 1 0\n";

class GridFileOpenTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
  }
  int Surfaces() const {
    int n = 0;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (e->GetEnt()->Header.Kind == EntKind::kKernelSurface && !e->GetEnt()->Header.Deleted) ++n;
    return n;
  }
};

TEST_F(GridFileOpenTest, AnImportAddsTheSurfaceAsOneUndoStep) {
  ASSERT_TRUE(zoltest::WriteFile(dir + "grid.dat", kGrid));
  FileSpec spec(dir.c_str(), "grid.dat");
  ASSERT_EQ(FILE_OpenFile(spec, kGridType, kImport), 1);
  EXPECT_EQ(Surfaces(), 1);
  ASSERT_FALSE(gUndo->IsUndoEmpty());
  gUndo->PerformUndo(0);
  EXPECT_EQ(Surfaces(), 0);
}

TEST_F(GridFileOpenTest, OpenedAsADocumentTheSurfaceStaysUntitled) {
  ASSERT_TRUE(zoltest::WriteFile(dir + "grid.dat", kGrid));
  FileSpec spec(dir.c_str(), "grid.dat");
  EXPECT_EQ(FILE_OpenFile(spec, kGridType, kOpenAsDocument), 1);
  ASSERT_EQ(Surfaces(), 1);
  const EntData* surface = gEntList->FirstEntity();
  ASSERT_NE(EntCurrentLayerId(), -1) << "the document has its default layers";
  EXPECT_EQ(surface->Header.LayerId, EntCurrentLayerId()) << "the surface lies on a layer that is shown";
  EXPECT_EQ(CurrentFileSpec().Untitled, 1) << "Save asks for a new name";
}

TEST_F(GridFileOpenTest, AFileOpenedByNameGoesByItsExtension) {
  ASSERT_TRUE(zoltest::WriteFile(dir + "grid.DAT", kGrid));
  FILE_OpenNamedFile(dir.c_str(), "grid.DAT", 0);
  EXPECT_EQ(Surfaces(), 1);
}

TEST_F(GridFileOpenTest, AGridOfTooManyPointsMakesNothing) {
  ASSERT_TRUE(zoltest::WriteFile(dir + "seven.dat", std::string(kGrid) + "3 3 3\n"));
  FileSpec spec(dir.c_str(), "seven.dat");
  EXPECT_EQ(FILE_OpenFile(spec, kGridType, kImport), 0);
  EXPECT_EQ(Surfaces(), 0);
  EXPECT_TRUE(gUndo->IsUndoEmpty());
}

}  // namespace
