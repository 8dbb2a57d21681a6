// The open boundary of a body as curve entities.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/FreeEdgeCurves.h"
#include "kernel/FacetBodies.h"
#include "kernel/Primitives.h"

namespace {

// Checks that a body's open boundary becomes one curve entity per free edge, using a flat sheet, a
// closed block and an entity without a body.
class FreeEdgeCurves : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(KernelStart(), 1);
    if (!globals) {
      context_ = std::make_unique<AppContext>();
      globals = context_.get();
    }
  }
  void TearDown() override {
    if (context_) globals = nullptr;
  }
  std::unique_ptr<AppContext> context_;
};

TEST_F(FreeEdgeCurves, ASquareSheetGivesItsFourSidesAndABlockNone) {
  struct Case {
    const char* name;
    bool square;
    int curves;
  };
  // Each side of the lone square borders one face and is free; each edge of the block is shared by
  // two faces, so none is.
  for (const Case& c : {Case{"square sheet", true, 4}, Case{"closed block", false, 0}}) {
    SCOPED_TRACE(c.name);
    kern::BodyPtr body;
    if (c.square)
      ASSERT_TRUE(kern::PolygonSheet({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, body).ok());
    else
      ASSERT_TRUE(kern::Block({0, 0, 0}, {4, 2, 1}, body).ok());
    ACurveClass source;  // any kernel-backed entity will do
    ReplaceAcisEntity(&source, body.release(), 0);
    zolList out;
    EXPECT_EQ(FreeEdgesToCurves(&source, &out), c.curves);
    ASSERT_EQ(out.Count(), c.curves);
    // The temporary owner deletes each curve at once, since only the count matters.
    for (int i = 0; i < out.Count(); ++i) std::unique_ptr<EntData> curve(static_cast<EntData*>(out.Get(i)));
    // Without a list to fill the answer is 0, even for the sheet with its four free sides.
    EXPECT_EQ(FreeEdgesToCurves(&source, nullptr), 0);
  }
  ACurveClass empty;
  zolList out;
  EXPECT_EQ(FreeEdgesToCurves(&empty, &out), 0);
}

}  // namespace
