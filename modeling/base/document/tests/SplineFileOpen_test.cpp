// Spline text files through the open dispatcher: an import adds its curves
// as one undo step; opened as a document the curves stay in an untitled
// one, so that Save never writes a model over the spline file.
#include <gtest/gtest.h>

#include "base/document/FileOpenDispatcher.h"
#include "document_fixture.h"

namespace {

constexpr short kSplineType = 15;
constexpr short kSplineFileOpenImport = 102;
constexpr short kSplineFileOpenOpenAsDocument = 103;

class SplineFileOpenTest : public DocumentTest {
 protected:
  int Curves() const {
    int n = 0;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (e->GetEnt()->Header.Kind == EntKind::kLine && !e->GetEnt()->Header.Deleted) ++n;
    return n;
  }
};

TEST_F(SplineFileOpenTest, AnImportAddsTheCurvesAsOneUndoStep) {
  ASSERT_TRUE(zoltest::WriteFile(dir + "two.spl", "POLYLINE\n0 0\n1 0\nNEWSPLINE\n0 1\n1 1\n"));
  FileSpec spec(dir.c_str(), "two.spl");
  ASSERT_EQ(FILE_OpenFile(spec, kSplineType, kSplineFileOpenImport), 1);
  EXPECT_EQ(Curves(), 2);
  ASSERT_FALSE(gUndo->IsUndoEmpty());
  gUndo->PerformUndo(0);
  EXPECT_EQ(Curves(), 0) << "one undo takes both curves away";
  EXPECT_TRUE(gUndo->IsUndoEmpty());
}

TEST_F(SplineFileOpenTest, AFileThatCannotBeOpenedChangesNothing) {
  FileSpec spec(dir.c_str(), "absent.spl");
  EXPECT_EQ(FILE_OpenFile(spec, kSplineType, kSplineFileOpenImport), 0);
  EXPECT_EQ(Curves(), 0);
  EXPECT_TRUE(gUndo->IsUndoEmpty());
}

TEST_F(SplineFileOpenTest, OpenedAsADocumentTheCurvesStayUntitled) {
  ASSERT_TRUE(zoltest::WriteFile(dir + "one.spl", "POLYLINE\n0 0\n1 0\n"));
  FileSpec spec(dir.c_str(), "one.spl");
  FILE_OpenFile(spec, kSplineType, kSplineFileOpenOpenAsDocument);
  EXPECT_EQ(Curves(), 1);
  EXPECT_EQ(CurrentFileSpec().Untitled, 1) << "Save asks for a new name";
  EXPECT_NE(CurrentFileSpec().Name(), "one.spl");
}

}  // namespace
