// Attribute sets: keywords, items, equality, the record in both stream
// forms with damaged records left to the reader, templates and the copies
// a duplicated part takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Folder.h"
#include "base/FolderList.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/LineClass.h"
#include "drafting/AttributeClass.h"
#include "drafting/AttributeLinks.h"
#include "drafting/AttributeTemplates.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelTextCodec.h"
#include "testing/record_stream.h"
#include "test_paths.h"

namespace {

// Each item is expected to be accepted, so a list longer than the nine items a new set holds fails
// the calling test, though the set still comes back. The caller owns the set; release() hands it
// on to an entity list.
std::unique_ptr<AttributeClass> Set(const char* name, std::vector<std::pair<const char*, std::int16_t>> items) {
  auto set = std::make_unique<AttributeClass>();
  set->SetSetName(name);
  for (const auto& [itemName, type] : items) EXPECT_EQ(set->AddItem(itemName, type), 1);
  return set;
}

// A record as files of the earlier program hold it, in the binary form.
std::string OldRecordBytes(const std::string& setName, std::int32_t capacity,
                           const std::vector<AttributeItem>& items) {
  // The record is put together field by field instead of through SaveData, so the load tests don't
  // depend on the writer they are compared with, and damaged or larger records can be made from
  // it.
  zoltest::FilePtr f = zoltest::TempStream();
  const long field = ModelWriteLengthBegin(f.get(), kModelStreamBinary);
  ModelWriteShort(f.get(), kModelStreamBinary, 1);
  auto counted = [&](const std::string& text) {
    // The count takes in the terminator: "S" is written as 2 and then the two bytes 'S' and 0. A
    // text with a zero byte inside keeps its full size, which the damaged-record test uses.
    ModelWriteShort(f.get(), kModelStreamBinary, static_cast<std::int16_t>(text.size() + 1));
    ModelWriteBytes(f.get(), kModelStreamBinary, text.c_str(), static_cast<int>(text.size() + 1));
  };
  counted(setName);
  ModelWriteLong(f.get(), kModelStreamBinary, capacity);
  ModelWriteLong(f.get(), kModelStreamBinary, static_cast<std::int32_t>(items.size()));
  for (const AttributeItem& item : items) {
    counted(item.Name);
    ModelWriteShort(f.get(), kModelStreamBinary, item.Type);
    ModelWriteDouble(f.get(), kModelStreamBinary, item.Value);
    counted(item.Text);
  }
  // The length can only be filled in once the items are written, so this call must come after the
  // last field and take the position that ModelWriteLengthBegin returned.
  ModelWriteLengthEnd(f.get(), kModelStreamBinary, field);
  std::fflush(f.get());
  // The size is read from the stream position, which relies on ModelWriteLengthEnd leaving the
  // stream at the end of the record and not at the length field.
  const long size = std::ftell(f.get());
  std::rewind(f.get());
  std::string bytes(static_cast<std::size_t>(size), '\0');
  EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), f.get()), bytes.size());
  return bytes;
}

// The marker follows whatever bytes are given, so a record that is cut short runs on into other
// data instead of meeting the end of the file at once.
zoltest::FilePtr StreamOf(const std::string& bytes) {
  zoltest::FilePtr f = zoltest::TempStream();
  std::fwrite(bytes.data(), 1, bytes.size(), f.get());
  zoltest::WriteMarker(f.get());
  std::rewind(f.get());
  return f;
}

}  // namespace

TEST(AttributeKeywords, Table) {
  // The words must match as a whole and without regard to case: "vol" is only the start of a
  // keyword, "qty " has a blank too many and "string2" a digit too many, so the three give 0, the
  // same as an empty or null word.
  const struct {
    const char* word;
    std::int16_t type;
  } cases[] = {
      {"perimeter", 1}, {"AREA", 2},  {"cgx", 3},    {"Volume", 4},  {"float", 5},   {"integer", 6},
      {"string", 7},    {"weight", 8}, {"density", 9}, {"sum", 10},   {"QTY", 11},    {"index", 12},
      {"layer", 13},    {"cgy", 14},  {"cgz", 15},   {"name", 16},   {"MaTeRiAl", 17}, {"vol", 0},
      {"", 0},          {"qty ", 0},  {"string2", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(AttributeTypeFromKeyword(c.word), c.type) << c.word;
  EXPECT_EQ(AttributeTypeFromKeyword(nullptr), 0);
}

TEST(AttributeSet, NewSetsHoldNineItemsAndCutTheirNames) {
  AttributeClass set;
  EXPECT_EQ(set.Header.Kind, EntKind::kAttribute);
  // One place of the capacity is not available to items: with a capacity of 10 the ninth item is
  // taken and the tenth refused, with a return of 0 and the count unchanged.
  EXPECT_EQ(set.GetCapacity(), 10);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(set.AddItem("item", AttrType::kFloat), 1);
  EXPECT_EQ(set.AddItem("tenth", AttrType::kFloat), 0);
  EXPECT_EQ(set.GetItemCount(), 9);
  // Names are cut on character boundaries: 59 bytes for the set, 255 for an item.
  std::string name = std::string(58, 'a') + "\xC3\xA9";
  // The name is 58 + 2 = 60 bytes and the limit of 59 falls inside the two-byte character, so the
  // whole character goes and 58 bytes remain. For the item below, 254 + 3 bytes meet a limit of
  // 255 in the same way and 254 remain.
  set.SetSetName(name);
  EXPECT_EQ(set.GetSetName(), std::string(58, 'a'));
  AttributeClass other;
  other.AddItem((std::string(254, 'b') + "\xE2\x82\xAC").c_str(), AttrType::kString);
  EXPECT_EQ(other.Item(0).Name, std::string(254, 'b'));
}

TEST(AttributeSet, EqualityLeavesOutBillColumnsOnly) {
  // The cases below reach the items by position: 0 is the text, 1 the float, 2 to 4 the bill
  // columns. A new item placed before these shifts what each case changes.
  const std::unique_ptr<AttributeClass> base =
      Set("Part", {{"Desc", AttrType::kString}, {"Mass", AttrType::kFloat}, {"Qty", AttrType::kQty},
                   {"Sum", AttrType::kSum}, {"No", AttrType::kIndex}});
  struct Case {
    const char* what;
    // The cases capture nothing, so a plain function pointer is enough to hold them.
    void (*change)(AttributeClass&);
    bool equal;
  };
  const Case cases[] = {
      {"same", [](AttributeClass&) {}, true},
      {"qty value", [](AttributeClass& s) { s.Item(2).Value = 4; }, true},
      {"sum value", [](AttributeClass& s) { s.Item(3).Value = 9; }, true},
      {"index value", [](AttributeClass& s) { s.Item(4).Value = 7; }, true},
      {"text case", [](AttributeClass& s) { s.SetItemText(0, "BOLT"); }, true},
      {"set name case", [](AttributeClass& s) { s.SetSetName("PART"); }, true},
      {"float by a little", [](AttributeClass& s) { s.Item(1).Value = 1e-300; }, false},
      {"text", [](AttributeClass& s) { s.SetItemText(0, "nut"); }, false},
      {"type", [](AttributeClass& s) { s.Item(1).Type = AttrType::kInteger; }, false},
      {"item name", [](AttributeClass& s) { s.Item(1).Name = "Weight"; }, false},
      {"capacity", [](AttributeClass& s) { s.SetCapacity(20); }, false},
      {"count", [](AttributeClass& s) { s.AddItem("x", AttrType::kString); }, false},
  };
  for (const Case& c : cases) {
    // Both sets start from the same base and the same text, and only b is changed, so a difference
    // can come from nothing but the case. Comparing in both directions also shows that equality is
    // symmetric.
    AttributeClass a, b;
    a.AssignFrom(*base);
    b.AssignFrom(*base);
    a.SetItemText(0, "bolt");
    b.SetItemText(0, "bolt");
    c.change(b);
    EXPECT_EQ(a.IsEqual(b), c.equal) << c.what;
    EXPECT_EQ(b.IsEqual(a), c.equal) << c.what;
  }
}

TEST(AttributeSet, ValuesByTypeAndIndex) {
  // Items 1 and 2 get values of their own below, so the zeros expected for them come from their
  // types and not from an unset field. The indices -1 and 3 lie just outside the three items on
  // either side.
  std::unique_ptr<AttributeClass> owned =
      Set("S", {{"L", AttrType::kPerimeter}, {"T", AttrType::kString}, {"I", AttrType::kIndex}});
  AttributeClass& set = *owned;
  set.Item(0).Value = 2.5;
  set.Item(1).Value = 3;
  set.Item(2).Value = 4;
  EXPECT_EQ(set.GetValue(0, false), 2.5);
  EXPECT_EQ(set.GetValue(1, false), 0.0) << "texts have no value";
  EXPECT_EQ(set.GetValue(2, true), 0.0) << "an index has no value";
  EXPECT_EQ(set.GetValue(-1, false), 0.0);
  EXPECT_EQ(set.GetValue(3, false), 0.0);
}

TEST(AttributeSet, DefaultNames) {
  AttributeClass set;
  // The set is not put in a list here, so the id that must end the name "_42" is given by hand.
  set.Header.EntityId = 42;
  const std::string unnamed = set.GetDefaultName(nullptr, 0, 0);
  EXPECT_EQ(unnamed.substr(unnamed.size() - 2), " 0") << "the subtype follows the text";
  // Three bytes leave room for two characters and the terminator, so the result is the first two
  // characters of the full name.
  char buffer[3];
  EXPECT_STREQ(set.GetDefaultName(buffer, sizeof buffer, 0), unnamed.substr(0, 2).c_str());
  set.SetSetName("Parts");
  const std::string named = set.GetDefaultName(nullptr, 0, 1);
  EXPECT_EQ(named.rfind("Parts ", 0), 0u) << named;
  EXPECT_EQ(named.substr(named.size() - 3), "_42") << named;
}

TEST(AttributeRecord, RoundTripsInBothForms) {
  for (short mode : {kModelStreamBinary, kModelStreamText}) {
    SCOPED_TRACE(mode);
    std::unique_ptr<AttributeClass> owned =
        Set("Fasteners \xC3\x98", {{"Desc", AttrType::kString}, {"Mass", AttrType::kWeight}, {"", AttrType::kNone}});
    AttributeClass& written = *owned;
    written.SetItemText(0, "M6 \xC3\x97 20");
    // The sum is not exactly 0.3 but 0.30000000000000004, which needs 17 significant digits. A
    // text form that rounds the value would fail the exact comparison below.
    written.Item(1).Value = 0.1 + 0.2;
    zoltest::FilePtr f = zoltest::TempStream();
    // The level is reset before writing and again before reading, so that neither pass depends on
    // what the other pass, or the mode before it, left behind.
    ModelTextResetLevel();
    EXPECT_EQ(written.SaveData(f.get(), mode, 10), kEntKeep);
    zoltest::WriteMarker(f.get());
    std::rewind(f.get());
    ModelTextResetLevel();
    AttributeClass read;
    ASSERT_EQ(read.LoadData(f.get(), mode), kEntKeep);
    EXPECT_TRUE(read.IsEqual(written));
    // IsEqual passes over the case of names and texts, so the set name and the item text are also
    // compared byte for byte.
    EXPECT_EQ(read.GetSetName(), written.GetSetName());
    EXPECT_EQ(read.Item(0).Text, "M6 \xC3\x97 20");
    EXPECT_EQ(read.Item(1).Value, 0.1 + 0.2);
    EXPECT_EQ(read.Item(2).Name, "");
    EXPECT_TRUE(zoltest::AtMarker(f.get())) << "the record is read to its end";
  }
}

TEST(AttributeRecord, EarlierRecordsLoadAsSetsAndSaveBackTheSame) {
  // More items than a new set's room, and a capacity the set keeps.
  std::vector<AttributeItem> items;
  // The types run through 0 to 17 and then start again, so every type value occurs: item 24 has
  // type 24 % 18 = 6 and the value 12.
  for (int i = 0; i < 25; ++i) items.push_back({"Item " + std::to_string(i), static_cast<std::int16_t>(i % 18), i * 0.5, "t"});
  const std::string bytes = OldRecordBytes("Old set", 30, items);
  zoltest::FilePtr in = StreamOf(bytes);
  AttributeClass read;
  ASSERT_EQ(read.LoadData(in.get(), kModelStreamBinary), kEntKeep);
  EXPECT_EQ(read.GetItemCount(), 25);
  EXPECT_EQ(read.GetCapacity(), 30);
  EXPECT_EQ(read.Item(24).Name, "Item 24");
  zoltest::FilePtr out = zoltest::TempStream();
  read.SaveData(out.get(), kModelStreamBinary, 10);
  std::fflush(out.get());
  std::rewind(out.get());
  // The buffer has 16 bytes more than the expected record, so a record that comes out too long
  // shows up as a difference instead of being cut to a match. The resize then drops what was not
  // read.
  std::string again(bytes.size() + 16, '\0');
  again.resize(std::fread(again.data(), 1, again.size(), out.get()));
  EXPECT_EQ(again, bytes);
}

TEST(AttributeRecord, DamagedRecordsAreLeftToTheReader) {
  const std::vector<AttributeItem> one = {{"A", AttrType::kFloat, 1.0, ""}};
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string version2 = OldRecordBytes("S", 10, one);
  // The high byte of a short comes first, so byte 4 stays 0 and byte 5 makes the version 2.
  version2[5] = 2;  // after the four length bytes, the version's low byte
  // Sixty bytes are one more than a set name may have, and the 256 bytes of the item name below
  // are also one too many. Setting such names in memory cuts them; in a record they make the load
  // fail.
  std::string longName = OldRecordBytes(std::string(60, 'n'), 10, one);
  std::string longItem = OldRecordBytes("S", 10, {{std::string(256, 'i'), AttrType::kFloat, 1.0, ""}});
  std::string manyItems = OldRecordBytes("S", 10, one);
  // The item count (after length, version, name count, "S\0", capacity).
  manyItems[4 + 2 + 2 + 2 + 4 + 3] = 100;
  std::string negative = OldRecordBytes("S", -1, one);
  std::string cut = OldRecordBytes("S", 10, one);
  // The last four bytes are the three of the empty text, its count and terminator, and the final
  // byte of the value. The length field still promises them.
  cut.resize(cut.size() - 4);
  // The explicit length of 3 keeps the zero byte and the 'b'; built from the literal alone, the
  // string would end after 'a'.
  std::string nulInName = OldRecordBytes("S", 10, {{std::string("a\0b", 3), AttrType::kFloat, 1.0, ""}});
  std::string longer = OldRecordBytes("S", 10, one);
  longer += "XXXX";
  // The length grows by the same 4 bytes that were added, so the extra bytes belong to the record
  // and are not merely data behind it. The record is short enough for the low byte to take this
  // without a carry.
  longer[3] = static_cast<char>(longer[3] + 4);
  const Case cases[] = {
      {"version 2", version2},           {"set name past its field", longName}, {"item name past its field", longItem},
      {"more items than the record", manyItems}, {"negative capacity", negative}, {"cut short", cut},
      {"a terminator inside a name", nulInName}, {"bytes left after the items", longer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zoltest::FilePtr f = StreamOf(c.bytes);
    AttributeClass read;
    // A refused record must also leave the set empty: items read before the damage was met may not
    // stay behind.
    EXPECT_EQ(read.LoadData(f.get(), kModelStreamBinary), kEntSkip);
    EXPECT_EQ(read.GetItemCount(), 0);
  }
}

class AttributeTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("attr_templates_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folder name can come out the same in a later run, so files left by a run that stopped
    // before TearDown are removed first.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (folder_ / name).string();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path is returned. Binary mode keeps the CR LF ends of the cases as written.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::filesystem::path folder_;
};

TEST_F(AttributeTemplateTest, Table) {
  std::string tenLines = "Ten\n";
  for (int i = 0; i < 12; ++i) tenLines += "I" + std::to_string(i) + ",float\n";
  // Lines without exactly two fields are passed over, but a run of commas counts as one separator,
  // so "X,,area" gives an item. In the last case 250 characters, the comma and "floa" fill the 255
  // bytes, and the cut keyword is unknown, which gives type 0.
  const struct {
    const char* what;
    std::string text;
    const char* name;  // null: no set
    std::vector<std::pair<std::string, std::int16_t>> items;
  } cases[] = {
      {"plain", "Parts\nDescription,string\nQty,qty\nMass,WEIGHT\n", "Parts",
       {{"Description", 7}, {"Qty", 11}, {"Mass", 8}}},
      {"CR LF ends and other lines", "Parts\r\nA,b,c\r\njust one\r\nNo.,index\r\n,,\r\n", "Parts", {{"No.", 12}}},
      {"unknown keyword keeps the item", "P\nThing,vol\n", "P", {{"Thing", 0}}},
      {"runs of commas", "P\nX,,area\n", "P", {{"X", 2}}},
      {"only its first line", "Empty\n", nullptr, {}},
      {"empty file", "", nullptr, {}},
      {"at most nine items", tenLines, "Ten",
       {{"I0", 5}, {"I1", 5}, {"I2", 5}, {"I3", 5}, {"I4", 5}, {"I5", 5}, {"I6", 5}, {"I7", 5}, {"I8", 5}}},
      {"a long first line is cut to 59 bytes", std::string(300, 'N') + "\nA,float\n", nullptr, {{"A", 5}}},
      {"a long item line is cut at 255 bytes", "P\n" + std::string(250, 'x') + ",float" + std::string(100, 'y') + "\n",
       "P", {{std::string(250, 'x'), 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto set = LoadAttributeTemplate(Write("t.bom", c.text));
    // An empty item list means that no set is expected at all: a template with a name and no items
    // is not loaded.
    if (c.items.empty()) {
      EXPECT_EQ(set, nullptr);
      continue;
    }
    ASSERT_NE(set, nullptr);
    // A null name together with items occurs only in the case of the long first line and means the
    // 59 bytes left of its 300.
    EXPECT_EQ(set->GetSetName(), c.name ? std::string(c.name) : std::string(59, 'N'));
    ASSERT_EQ(set->GetItemCount(), static_cast<int>(c.items.size()));
    for (std::size_t i = 0; i < c.items.size(); ++i) {
      EXPECT_EQ(set->Item(static_cast<int>(i)).Name, c.items[i].first);
      EXPECT_EQ(set->Item(static_cast<int>(i)).Type, c.items[i].second);
    }
  }
  EXPECT_EQ(LoadAttributeTemplate((folder_ / "missing.bom").string()), nullptr);
}

TEST_F(AttributeTemplateTest, TheFolderGivesEveryBomFile) {
  Write("a.bom", "A\nX,float\n");
  Write("B.BOM", "B\nX,float\n");
  Write("c.bom.txt", "C\nX,float\n");
  Write(".bom", "D\nX,float\n");
  Write("e.txt", "E\nX,float\n");
  Write("f.bom", "F only\n");
  AttributeTemplateList list;
  // The list starts with an unrelated set, and the final names don't include it, so loading
  // replaces the contents of the list instead of adding to them.
  list.push_back(std::make_unique<AttributeClass>());
  const zolFolder folder(folder_.string() + "/", "", true, false);
  // The three are a.bom, B.BOM and c.bom.txt: case doesn't matter and the name may go on after
  // ".bom". The file named only ".bom" and e.txt are left out, and f.bom has no items.
  EXPECT_EQ(LoadAttributeTemplatesFrom(folder, list), 3);
  std::vector<std::string> names;
  for (const auto& set : list) names.push_back(set->GetSetName());
  // Sorting keeps the comparison free of the order in which the folder lists its files.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(AttributeTemplateTest, ShippedTemplatesLoad) {
  const std::filesystem::path shipped = std::filesystem::path(ZOL_DATA_SOURCE_DIR) / "BOM";
  const zolFolder folder(shipped.string() + "/", "", true, false);
  AttributeTemplateList list;
  ASSERT_EQ(LoadAttributeTemplatesFrom(folder, list), 2);
  std::vector<bool> seen(AttrType::kLast + 1, false);
  for (const auto& set : list)
    for (const AttributeItem& item : set->Items()) seen[static_cast<std::size_t>(item.Type)] = true;
  // The two templates together must use every type from 1 on. Slot 0 exists because an item with
  // an unknown keyword has type 0, and it is not checked.
  for (int type = 1; type <= AttrType::kLast; ++type) EXPECT_TRUE(seen[static_cast<std::size_t>(type)]) << type;
}

class AttributeCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The global list is swapped for the fixture's own and put back in TearDown. The entities are
    // deleted while the global still points to the list that holds them, so keep that order.
    saved_ = gEntList;
    gEntList = &list_;
  }
  void TearDown() override {
    list_.DeleteAll();
    gEntList = saved_;
  }
  EntListClass list_;
  EntListClass* saved_ = nullptr;
};

TEST_F(AttributeCopyTest, CopiesGoOnTheNewPartNotOnTheSet) {
  const Pt3D ends[2] = {{0, 0, 0}, {1, 0, 0}};
  auto* from = new LineClass(ends, 2);
  auto* to = new LineClass(ends, 2);
  list_.Append(from);
  list_.Append(to);
  // The list deletes its entities in TearDown, so the set is released to it, and both lines are
  // made with plain new for the same reason.
  AttributeClass* set = Set("Parts", {{"Desc", AttrType::kString}}).release();
  set->SetItemText(0, "bracket");
  list_.Append(set);
  LINK_AddLink(from, set, LINK_ATT_BOM, 0, LinkFlag::kDependency);
  EXPECT_EQ(CopyAttributeSets(from, to), 1);
  EXPECT_EQ(CopyAttributeSets(nullptr, to), 0);
  EXPECT_EQ(CopyAttributeSets(from, nullptr), 0);
  EntData* copied = nullptr;
  // Links are counted from 1, so this asks for the first copy on the new part, and the 2 further
  // down asks whether the old part gained a second one.
  ASSERT_TRUE(LINK_GetCLink(to->Links, LINK_ATT_BOM, 1, &copied));
  auto* twin = dynamic_cast<AttributeClass*>(copied);
  ASSERT_NE(twin, nullptr);
  EXPECT_NE(twin, set);
  // The copy is an entity of its own, with its own id, and is equal only in contents; a link to
  // the shared set would pass the equality check but not this one.
  EXPECT_NE(twin->Header.EntityId, set->Header.EntityId);
  EXPECT_TRUE(twin->IsEqual(*set));
  EntData* second = nullptr;
  EXPECT_FALSE(LINK_GetCLink(set->Links, LINK_ATT_BOM, 1, &second)) << "the set itself carries no copy";
  EXPECT_FALSE(LINK_GetCLink(from->Links, LINK_ATT_BOM, 2, &second));
}
