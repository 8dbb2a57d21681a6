// The catalog protocol on a document without windows: parts found by key,
// protocol texts read within the caller's buffer, the walk of the selected
// parts, and changes of protocols and calculations that undo restores.
#include "files/filters/CatalogProtocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/document/CatalogParts.h"
#include "base/document/tests/document_fixture.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/misc/calculation/CalculationClass.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "files/filters/Part2dCatalog.h"

namespace {

// Runs the catalog functions on entities appended straight to gEntList, with gSelect pointed at
// the fixture's own selection. Solid and Group make parts that carry a key and a protocol. The
// tests then reach them by key, or select them and let GetPart step from one to the next. The size
// arguments go both ways: the caller passes the room it has and gets back the room needed, or 0
// when there is nothing to give. GetPart keeps its place between calls, so each test starts with
// the cursor reset.
class CatalogProtocolTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    gSelect = &selection;
    // The cursor lives outside the fixture; without the reset, a walk that one test left
    // unfinished could start the next test in mid-selection.
    catalog::ResetPartCursor();
  }
  void TearDown() override {
    // The selection is a member and dies with the fixture, so the global must not keep its
    // address.
    gSelect = nullptr;
    DocumentTest::TearDown();
  }
  SolidClass* Solid(const char* key, const char* protocol) {
    auto* solid = new SolidClass;
    solid->catalogKey() = key;
    solid->catalogProtocol() = protocol;
    gEntList->Append(solid);
    return solid;
  }
  GroupClass* Group(const char* key, const char* protocol) {
    auto* group = new GroupClass;
    group->catalogKey() = std::string(key);
    // A null protocol leaves the field unset, which is not the same everywhere as an empty text:
    // GetProtocol reads it as "", while GetPart passes the part over.
    if (protocol) group->catalogProtocol() = std::string(protocol);
    gEntList->Append(group);
    return group;
  }
  void Select(EntData* entity) { selection.AddWholeRecord(entity, 0, 1, 0); }
  SelectSet selection;
};

TEST_F(CatalogProtocolTest, ProtocolsAreReadWithinTheBuffer) {
  // The deleted solid stands first in the list, so a search that ignored the Deleted mark would
  // answer "gone".
  SolidClass* deleted = Solid("A", "gone");
  deleted->Header.Deleted = 1;
  Solid("A", "first");
  Solid("A", "second");
  Group("G", nullptr);
  char buffer[16] = {};
  // sizeAfter is the text's length plus its terminator once a part is found, whether or not it
  // fitted: "first" gives 5 + 1 = 6. It is 0 when no part has the key.
  struct Case {
    const char* key;
    std::int32_t size;
    std::int32_t result, sizeAfter;
    const char* text;
  };
  const Case cases[] = {
      {"A", 16, 1, 16, "first"},  // the first live part with the key
      {"A", 5, 0, 6, ""},         // the length exactly: room for the terminator is asked
      {"A", 6, 1, 6, "first"},
      {"A", 0, 0, 6, ""},
      {"A", -3, 0, 6, ""},
      {"G", 1, 1, 1, ""},         // a protocol never set reads as ""
      {"a", 16, 0, 0, ""},        // keys are compared exactly
      {nullptr, 16, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key ? c.key : "null") + " " + std::to_string(c.size));
    // Cleared for each row, or the "first" copied by one row would still stand there when the next
    // is refused and must leave the buffer empty.
    std::fill(std::begin(buffer), std::end(buffer), '\0');
    std::int32_t size = c.size;
    EXPECT_EQ(catalog::GetProtocol(c.key, buffer, &size), c.result);
    EXPECT_EQ(size, c.sizeAfter);
    EXPECT_STREQ(buffer, c.text);
  }
  std::int32_t size = 16;
  EXPECT_EQ(catalog::GetProtocol("A", nullptr, &size), 0);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(catalog::GetProtocol("A", buffer, nullptr), 0);
}

TEST_F(CatalogProtocolTest, GetPartWalksTheSelectedParts) {
  SolidClass* solid = Solid("SOLID-KEY", "ps");
  EntData* line = Add("line");
  GroupClass* group = Group("G", "pg");
  GroupClass* bare = Group("H", nullptr);  // no protocol: passed over
  for (EntData* entity : {static_cast<EntData*>(solid), line, static_cast<EntData*>(group), static_cast<EntData*>(bare)})
    Select(entity);
  char key[16] = {}, protocol[16] = {};
  // "SOLID-KEY" takes 9 characters and a terminator, hence the 10 that comes back. The refused
  // call must not move the cursor, as the next one expects the same solid.
  std::int32_t size = 5;
  EXPECT_EQ(catalog::GetPart(key, protocol, &size), 0) << "the key does not fit";
  EXPECT_EQ(size, 10);
  size = 16;
  ASSERT_EQ(catalog::GetPart(key, protocol, &size), 1) << "the same part again";
  EXPECT_STREQ(key, "SOLID-KEY");
  EXPECT_STREQ(protocol, "ps");
  // The size is not set again here, so what the last success left in it must still have room for
  // "pg" and its terminator.
  ASSERT_EQ(catalog::GetPart(key, protocol, &size), 1);
  EXPECT_STREQ(key, "G");
  EXPECT_STREQ(protocol, "pg");
  // The part without a protocol is skipped and the walk ends. Both this and a short buffer return
  // 0; the size tells them apart, 0 here against 10 above.
  EXPECT_EQ(catalog::GetPart(key, protocol, &size), 0);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(selection.Count(), 0) << "the walk's end empties the selection";
  // A selection smaller than where the cursor stood starts again.
  Select(group);
  // The end of the walk left 0 in size, which would read as no room at all.
  size = 16;
  ASSERT_EQ(catalog::GetPart(key, protocol, &size), 1);
  EXPECT_STREQ(key, "G");
}

TEST_F(CatalogProtocolTest, ChangesAreUndone) {
  SolidClass* solid = Solid("A", "old");
  ASSERT_EQ(catalog::ConnectProtocol("A", "new"), 1);
  EXPECT_EQ(solid->catalogProtocol(), "new");
  EXPECT_EQ(globals->Modified, 1);
  // Both refusals come between the change and the undo, so the undo must still reach the change
  // and bring back "old".
  EXPECT_EQ(catalog::ConnectProtocol("B", "new"), 0);
  EXPECT_EQ(catalog::ConnectProtocol("A", nullptr), 0);
  gUndo->PerformUndo(0);
  EXPECT_EQ(solid->catalogProtocol(), "old");

  EXPECT_EQ(catalog::InsertCalculation("C", "p", nullptr), 0);
  ASSERT_EQ(catalog::InsertCalculation("C", "p", "Calc"), 1);
  auto* calculation = dynamic_cast<CalculationClass*>(catalog::FindCatalogPart("C"));
  ASSERT_NE(calculation, nullptr);
  ASSERT_EQ(catalog::ChangeCalculation("C", "q", "Calc 2"), 1);
  EXPECT_EQ(calculation->Text2, std::optional<std::string>("q"));
  EXPECT_STREQ(calculation->Name, "Calc 2");
  EXPECT_EQ(catalog::ChangeCalculation("D", "q", "x"), 0);
  // Takes back the last change alone, from "q" to "p"; the calculation inserted before it keeps
  // its first text.
  gUndo->PerformUndo(0);
  EXPECT_EQ(calculation->Text2, std::optional<std::string>("p"));
}

TEST_F(CatalogProtocolTest, NamesAndTextsAreChecked) {
  // The name is joined from the second, sixth and fourth fields in that order, with blanks
  // between. If one of them is null there is no name at all, rather than a shorter one.
  const catalog::PartNameRecord record{nullptr, "DIN", nullptr, "M8", nullptr, "933"};
  EXPECT_EQ(catalog::PartName(&record, 3), std::optional<std::string>("DIN 933 M8"));
  EXPECT_EQ(catalog::PartName(&record, 2), std::nullopt);
  EXPECT_EQ(catalog::PartName(nullptr, 3), std::nullopt);
  const catalog::PartNameRecord partial{nullptr, "DIN", nullptr, nullptr, nullptr, "933"};
  EXPECT_EQ(catalog::PartName(&partial, 3), std::nullopt);
  // The limit itself is still allowed; one character more is refused, not cut off.
  const std::string limit(catalog::kCatalogTextLimit, 'x'), over = limit + "x";
  EXPECT_EQ(catalog::CheckedText(limit.c_str())->size(), limit.size());
  EXPECT_EQ(catalog::CheckedText(over.c_str()), std::nullopt);
}

}  // namespace
