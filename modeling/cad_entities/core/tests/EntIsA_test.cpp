/*
 * Checks EntIsA against dynamic_cast over eleven entities of eleven different classes, asked three
 * times in turn. The repeated rounds matter because an answer may come from what was kept for a
 * class or be worked out anew, and both must agree with the cast.
 */
#include "cad_entities/core/EntIsA.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cad_entities/core/CurveClass.h"

namespace {

// Classes of their own, more of them than the answers kept, so that answers
// are dropped and asked again.
template <int N>
class Plain : public EntData {};
template <int N>
class Curve : public CurveClass {};
template <int N>
class DeeperCurve : public Curve<N> {};

TEST(EntIsA, AnswersAsADynamicCastForEveryClassAndEveryTimeAsked) {
  std::vector<std::unique_ptr<EntData>> entities;
  entities.push_back(std::make_unique<EntData>());
  entities.push_back(std::make_unique<CurveClass>());
  entities.push_back(std::make_unique<Plain<1>>());
  entities.push_back(std::make_unique<Curve<1>>());
  entities.push_back(std::make_unique<DeeperCurve<1>>());
  entities.push_back(std::make_unique<Plain<2>>());
  entities.push_back(std::make_unique<Curve<2>>());
  entities.push_back(std::make_unique<DeeperCurve<2>>());
  entities.push_back(std::make_unique<Plain<3>>());
  entities.push_back(std::make_unique<Curve<3>>());
  entities.push_back(std::make_unique<DeeperCurve<3>>());
  for (int round = 0; round < 3; ++round)
    for (const auto& e : entities) {
      SCOPED_TRACE(typeid(*e).name());
      EXPECT_EQ(EntIsA<CurveClass>(e.get()), dynamic_cast<const CurveClass*>(e.get()) != nullptr);
      // True for two of the eleven, Curve<2> and DeeperCurve<2>; Curve<1> comes from the same
      // template but is an unrelated type.
      EXPECT_EQ(EntIsA<Curve<2>>(e.get()), dynamic_cast<const Curve<2>*>(e.get()) != nullptr);
      EXPECT_TRUE(EntIsA<EntData>(e.get()));
    }
  // A null entity is no instance of anything, as with dynamic_cast on a null pointer.
  EXPECT_FALSE(EntIsA<CurveClass>(nullptr));
}

}  // namespace
