// The skin between two curves imprinted on a solid: a new body in place of
// the old, the old one untouched when nothing is imprinted.
#include <gtest/gtest.h>

#include <memory>

#include "acis/AcisBinding.h"
#include "acis/SkinImprints.h"
#include "acis_fixture.h"
#include "cad_entities/curves/LineClass.h"
#include "kernel/Topology.h"

namespace {

class SkinImprint : public acistest::AcisTest {};

TEST_F(SkinImprint, TheSkinSplitsTheFacesItCrosses) {
  SolidClass* block = Bound(Box(4, 4, 4));  // centred on the origin
  kern::Body* before = GetAcisEntity(block);
  std::unique_ptr<EntData> low(LineClass::ConstructFromTwoPoints({-5, 0, -5}, {5, 0, -5}));
  std::unique_ptr<EntData> high(LineClass::ConstructFromTwoPoints({-5, 0, 5}, {5, 0, 5}));
  ASSERT_EQ(ImprintSkinOnEntity(block, low.get(), high.get()), 1);
  EXPECT_NE(GetAcisEntity(block), before) << "the imprint is made on a copy";
  EXPECT_EQ(kern::Faces(*GetAcisEntity(block)).size(), 10u);

  std::unique_ptr<EntData> farLow(LineClass::ConstructFromTwoPoints({-5, 20, -5}, {5, 20, -5}));
  std::unique_ptr<EntData> farHigh(LineClass::ConstructFromTwoPoints({-5, 20, 5}, {5, 20, 5}));
  ImprintSkinOnEntity(block, farLow.get(), farHigh.get());
  EXPECT_EQ(kern::Faces(*GetAcisEntity(block)).size(), 10u);
  SolidClass empty;
  EXPECT_EQ(ImprintSkinOnEntity(&empty, low.get(), high.get()), 0);
  kern::Body* kept = GetAcisEntity(block);
  EXPECT_EQ(ImprintSkinOnEntity(block, low.get(), nullptr), 0);
  EXPECT_EQ(GetAcisEntity(block), kept) << "nothing made, the body stays";
}

}  // namespace
