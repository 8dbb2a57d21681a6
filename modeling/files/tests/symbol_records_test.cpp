// Symbols in both file forms: definitions, members and instances come back
// as symbols with their links, the members measured by the load, and a
// second save writes the same bytes; a chain of definitions as deep as a
// file makes them comes back measured whole.
#include <string>

#include "base/document/FileOpenDispatcher.h"
#include "base/document/FileSaveDispatcher.h"
#include "base/document/NativeDocument.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/LineClass.h"
#include "drafting/SymbolClass.h"
#include "files/NativeModel.h"
#include "native_fixture.h"
#include "testing/ModelSaveTypes.h"
#include "testing/symbol_chain.h"

namespace {

struct SymbolRecordsForm {
  short type;
  const char* name;
};

class SymbolRecords : public NativeFileTest, public ::testing::WithParamInterface<SymbolRecordsForm> {
 protected:
  void Store(EntData* member, SymbolClass* definition) {
    gEntList->Append(member);
    member->Header.LayerId = kSymbolStoreLayer;
    member->Header.Member = 1;
    LINK_AddLink(member, definition, LINK_SYMBOL, 0, 3);
  }
  void AddSymbols() {
    SymbolClass* definition = nullptr;
    ASSERT_TRUE(SymbolClass::NewDefinition(&definition, {1, 0, 0}, "Valve"));
    definition->Header.LayerId = kSymbolStoreLayer;
    definition->Header.Member = 1;
    Store(LineClass::ConstructFromTwoPoints({1, 0, 0}, {3, 0, 0}), definition);
    Store(CircleClass::ConstructCenterRadiusXY({2, 0, 0}, 1), definition);
    const Pt3D one{10, 10, 0};
    SymbolClass* turned = SymbolClass::NewInstance(definition, 1, &one, 0, {2, 2, 2}, {0, 0, 90});
    gEntList->Append(turned);
    const Pt3D two[2] = {{-10, 0, 0}, {-10, -5, 0}};
    gEntList->Append(SymbolClass::NewInstance(definition, 2, two, 0, {1, 1, 1}, {}));
  }
  void SaveAndRead(const char* name) {
    ASSERT_EQ(FILE_SaveFile(Spec(name), GetParam().type, kWholeModel), 1);
    ClearDocument();
    FileSpec spec = Spec(name);
    ASSERT_EQ(FILE_ReadModel(&spec, GetParam().type, kOpenNewDocument), 1);
  }
};

TEST_P(SymbolRecords, SymbolsComeBackLinkedAndMeasured) {
  AddSymbols();
  SaveAndRead("one");

  SymbolClass* definition = FindCurrentDefinitionByName("Valve");
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->Header.Member, 1);
  ASSERT_EQ(definition->Members().size(), 2u);
  for (EntData* member : definition->Members()) {
    ASSERT_NE(member->Extents, nullptr) << "members are measured by the load";
    EXPECT_FALSE(member->Extents->IsUnset());
  }
  EXPECT_EQ(SymbolClass::CountInstances(definition), 2);
  SymbolClass* turned = nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (auto* s = dynamic_cast<SymbolClass*>(e->GetEnt()); s && s->IsInstance() && s->NumDefPts == 1) turned = s;
  ASSERT_NE(turned, nullptr);
  EXPECT_STREQ(turned->SymbolName(), "Valve");
  EXPECT_EQ(turned->GetRotation(), 90);
  ASSERT_NE(turned->Extents, nullptr);
  // The circle (radius 2 after the scale) about (10, 12): x 8..12, y 10..14.
  // (The circle's display points are floats.)
  EXPECT_NEAR(turned->Extents->Min.x, 8, 1e-5);
  EXPECT_NEAR(turned->Extents->Max.y, 14, 1e-5);

  // The first save places the store layer among the file's layers; from
  // then on a file read and saved again keeps its bytes.
  ASSERT_EQ(FILE_SaveFile(Spec("two"), GetParam().type, kWholeModel), 1);
  SaveAndRead("three");
  ASSERT_EQ(FILE_SaveFile(Spec("four"), GetParam().type, kWholeModel), 1);
  EXPECT_EQ(zoltest::ReadFile(Path("four")), zoltest::ReadFile(Path("three")));
}

// Definitions nested as deep as a file makes them (each placing the next a
// little higher) are read back and measured whole: the instance's box holds
// every level.
TEST_F(NativeFileTest, AChainOfDefinitionsAsDeepAsAFileMakesComesBackMeasured) {
  constexpr int kLevels = 100000;
  zoltest::MakeSymbolChain(kLevels, 2, 0.001, {5, 0, 0}, 0, [](const Pt3D& a, const Pt3D& b) -> EntData* {
    return LineClass::ConstructFromTwoPoints(a, b);
  });
  ASSERT_EQ(FILE_SaveFile(Spec("deep"), kBinaryType, kWholeModel), 1);
  ClearDocument();
  FileSpec spec = Spec("deep");
  ASSERT_EQ(FILE_ReadModel(&spec, kBinaryType, kOpenNewDocument), 1);
  const zoltest::PlacedSymbols found = zoltest::CountPlacedSymbols();
  SymbolClass* top = found.top;
  EXPECT_EQ(found.definitions, kLevels);
  ASSERT_NE(top, nullptr);
  ASSERT_NE(top->Extents, nullptr);
  EXPECT_NEAR(top->Extents->Min.y, 0, 1e-6);
  EXPECT_NEAR(top->Extents->Max.y, 0.001 * (kLevels - 1), 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Forms, SymbolRecords,
                         ::testing::Values(SymbolRecordsForm{kBinaryType, "Binary"},
                                           SymbolRecordsForm{kTextType, "Text"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
