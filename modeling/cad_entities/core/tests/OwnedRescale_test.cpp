// Owned entities' line weights follow their view's scale, and only theirs.
#include <gtest/gtest.h>

#include "cad_entities/core/EntList.h"
#include "cad_entities/core/OwnedRescale.h"
#include "cad_entities/curves/LineClass.h"

namespace {

class OwnedRescale : public ::testing::Test {
 protected:
  void SetUp() override {
    // RescaleOwnedEntities is given no list, so the fixture puts its own into the global one and
    // keeps the old pointer to restore afterwards.
    saved_ = gEntList;
    gEntList = &list_;
  }
  void TearDown() override {
    gEntList = saved_;
    list_.DeleteAll();
  }
  LineClass* Line(std::int32_t owner) {
    LineClass* line = LineClass::ConstructEmpty();
    const Pt3D ends[2] = {{0, 0, 0}, {1, 0, 0}};
    line->AssignPoints(ends, 2);
    line->Regenerate();
    // The owner number ties a line to its view; 0 is used below for a line that belongs to none.
    line->Header.Owner = owner;
    line->Header.Pen.SetWidth(2.0f);
    list_.Append(line);
    return line;
  }
  EntListClass list_;

 private:
  EntListClass* saved_ = nullptr;
};

TEST_F(OwnedRescale, OnlyTheOwnersShownEntitiesFollow) {
  LineClass* owned = Line(5);
  LineClass* other = Line(6);
  LineClass* free = Line(0);
  LineClass* hidden = Line(5);
  hidden->Header.Deleted = 1;
  LineClass* keeps = Line(5);
  keeps->Header.SetBits(0x80000000u);
  // The width is multiplied by new scale over old scale: 2 * 3.0 / 1.5 = 4. The result 1 matches
  // the single line changed, as the deleted line and the one with the bit set are passed over
  // despite having owner 5.
  EXPECT_EQ(RescaleOwnedEntities(5, 3.0, 1.5), 1);
  EXPECT_FLOAT_EQ(owned->Header.Pen.GetWidth(), 4.0f);
  for (LineClass* e : {other, free, hidden, keeps}) EXPECT_FLOAT_EQ(e->Header.Pen.GetWidth(), 2.0f);
}

TEST_F(OwnedRescale, EqualOrVanishingScalesChangeNothing) {
  LineClass* owned = Line(5);
  struct Case {
    double newScale, oldScale;
  };
  // A zero old scale would mean dividing by zero, and a vanishing new one would shrink the width
  // to almost nothing.
  for (const Case& c : {Case{2.0, 2.0}, Case{1e-7, 2.0}, Case{0.0, 2.0}, Case{2.0, 0.0}}) {
    SCOPED_TRACE(c.newScale);
    EXPECT_EQ(RescaleOwnedEntities(5, c.newScale, c.oldScale), 0);
    EXPECT_FLOAT_EQ(owned->Header.Pen.GetWidth(), 2.0f);
  }
}

}  // namespace
