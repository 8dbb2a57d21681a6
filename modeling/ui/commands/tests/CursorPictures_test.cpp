// The view tools' pointers are the program's own pictures; the other
// entries keep their standard shapes.
#include "ui/commands/CursorPictures.h"

#include <gtest/gtest.h>

#include "plat/shell.h"
#include "plat/test.h"
#include "ui/commands/MenuPictures.h"
#include "windows/system/CursorTable.h"

namespace {

TEST(CursorPicturesTest, ViewToolEntriesShowTheirPicturesOthersTheirShapes) {
  ASSERT_TRUE(plat::test::EnsureApplication());
  InstallCursorPictures();
  SetCursorShape(-1);
  CursorInClient = 1;
  for (int index : {9, 14, 38, 64, 65, 114, 124, 125}) {
    int id = 0, x = -1, y = -1;
    ASSERT_TRUE(CursorPictureOf(index, &id, &x, &y)) << index;
    ASSERT_NE(FindMenuPicture(id), nullptr) << id;
    EXPECT_TRUE(x >= 0 && x < 32 && y >= 0 && y < 32) << index;
    SetCursorShape(index);
    EXPECT_EQ(plat::CursorPictureNow(), index);
  }
  // A shape entry after a picture, and the picture again after the shape.
  SetCursorShape(117);
  EXPECT_EQ(plat::CursorPictureNow(), -1);
  EXPECT_EQ(plat::CursorShapeNow(), plat::CursorShape::SizeNWSE);
  SetCursorShape(125);
  SetCursorShape(0);
  SetCursorShape(-3);
  EXPECT_EQ(plat::CursorShapeNow(), plat::CursorShape::Arrow);
  EXPECT_FALSE(CursorPictureOf(0, nullptr, nullptr, nullptr));
  SetCursorShape(-2);
  CursorInClient = 0;
  SetCursorPictureSource(nullptr);
}

}  // namespace
