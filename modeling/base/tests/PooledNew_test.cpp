#include "base/PooledNew.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

struct Shape : PooledNew<Shape> {
  virtual ~Shape() = default;
  int id = 0;
};

template <std::size_t Extra>
struct Sized : Shape {
  std::byte extra[Extra]{};
};

// Beyond the largest slot: heap room.
using Large = Sized<2 * pooled_new::kLargestPooled>;

constexpr bool kSanitized =
#if defined(__SANITIZE_ADDRESS__)
    true;
#else
    false;
#endif

// Objects of every size go back through the base to where they came from,
// and the room of one given back is handed to the next of its size.
TEST(PooledNew, ObjectsOfEachSizeComeBackThroughTheirBase) {
  const std::size_t before = Shape::Live();
  std::vector<std::unique_ptr<Shape>> shapes;
  for (int i = 0; i < 50; ++i) {
    shapes.emplace_back(new Sized<8>);
    shapes.emplace_back(new Sized<200>);
    shapes.emplace_back(new (std::nothrow) Sized<40>);
    shapes.emplace_back(new Large);
  }
  EXPECT_EQ(Shape::Live(), before + shapes.size());
  for (std::size_t i = 0; i < shapes.size(); ++i) shapes[i]->id = static_cast<int>(i);
  for (std::size_t i = 0; i < shapes.size(); ++i) EXPECT_EQ(shapes[i]->id, static_cast<int>(i)) << "no overlap";

  Shape* freed = shapes[5].get();
  shapes[5].reset();
  std::unique_ptr<Shape> next(new Sized<200>);
  if (!kSanitized) {
    EXPECT_EQ(next.get(), freed) << "the slot given back is taken again";
  }
  next.reset();
  shapes.clear();
  EXPECT_EQ(Shape::Live(), before);
}

// A constructor that throws gives its room back, in both forms of new and
// for pooled and heap sizes alike.
TEST(PooledNew, RoomOfAThrowingConstructorIsGivenBack) {
  struct SmallFailing : Sized<24> {
    SmallFailing() { throw std::runtime_error("no"); }
  };
  struct LargeFailing : Large {
    LargeFailing() { throw std::runtime_error("no"); }
  };
  const std::size_t before = Shape::Live();
  EXPECT_THROW(new SmallFailing, std::runtime_error);
  EXPECT_THROW(new (std::nothrow) SmallFailing, std::runtime_error);
  EXPECT_THROW(new LargeFailing, std::runtime_error);
  EXPECT_THROW(new (std::nothrow) LargeFailing, std::runtime_error);
  EXPECT_EQ(Shape::Live(), before);

  // Both throwing forms gave the slot back, once each.
  std::unique_ptr<Shape> a(new Sized<24>);
  std::unique_ptr<Shape> b(new Sized<24>);
  std::unique_ptr<Shape> c(new Sized<24>);
  EXPECT_NE(a.get(), b.get());
  EXPECT_NE(b.get(), c.get());
  EXPECT_NE(a.get(), c.get());
}

}  // namespace
