// The face lists of face materials over a 12-face block whose faces two
// face materials share out: what is listed, when a write changes anything,
// and how faces move between the materials.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "rurarivadev/FaceMaterialIds.h"

namespace {

using facematerial::FaceEntry;
using Ids = std::vector<std::int32_t>;

const Ids kBlockFaces = {7, 12, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 12345};

std::vector<FaceEntry> Built(const Ids& material) {
  std::vector<FaceEntry> entries;
  EXPECT_TRUE(facematerial::BuildEntries(&kBlockFaces, material, &entries));
  return entries;
}

void Switch(std::vector<FaceEntry>& entries, const Ids& ids, std::int16_t on) {
  for (FaceEntry& e : entries)
    for (std::int32_t id : ids)
      if (e.id == id) e.on = on;
}

TEST(FaceMaterialIds, ListsEveryFaceOnceWithItsState) {
  const Ids withTwice = {7, 12, 7, 1003};
  std::vector<FaceEntry> entries;
  ASSERT_TRUE(facematerial::BuildEntries(&withTwice, {12}, &entries));
  ASSERT_EQ(entries.size(), 3u) << "an id the solid gives twice is listed once";
  EXPECT_EQ(entries[1].id, 12);
  EXPECT_EQ(entries[1].on, 1);
  EXPECT_EQ(entries[1].onAtLoad, 1);
  EXPECT_EQ(entries[0].on, 0);

  EXPECT_EQ(facematerial::FaceLine("Face", 7, true), "Face_0007  On");
  EXPECT_EQ(facematerial::FaceLine("Face", 12345, false), "Face_12345  Off");

  EXPECT_FALSE(facematerial::BuildEntries(nullptr, {12}, &entries));
  EXPECT_TRUE(entries.empty());
}

// A solid without an id list builds nothing; the material must keep its
// ids rather than lose every one of them.
TEST(FaceMaterialIds, ChangesOnlyWhatTheListSays) {
  struct Case {
    const char* what;
    bool built;
    Ids material, switchedOn, switchedOff;
    bool changed;
  };
  const Case cases[] = {
      {"untouched", true, {1003, 1004}, {}, {}, false},
      {"switched back", true, {1003}, {1003}, {}, false},
      {"one on", true, {1003}, {1005}, {}, true},
      {"one off", true, {1003}, {}, {1003}, true},
      {"a vanished face", true, {1003, 99}, {}, {}, true},
      {"no list built", false, {1003, 1004}, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<FaceEntry> entries;
    if (c.built) entries = Built(c.material);
    Switch(entries, c.switchedOn, 1);
    Switch(entries, c.switchedOff, 0);
    EXPECT_EQ(facematerial::HasChange(c.built, entries, c.material), c.changed);
  }
}

TEST(FaceMaterialIds, FacesOfAnotherMaterialMoveOnlyWhenTheUserAgrees) {
  struct Case {
    const char* what;
    Ids switchedOn, switchedOff;
    bool answer;
    Ids own, other, third;
    bool asked;
    int otherRecords;
  };
  const Case cases[] = {
      {"switched off", {}, {1003, 1004}, true, {}, {1005, 1006, 1007}, {1008}, false, 0},
      {"a free face on", {1009}, {}, true, {1003, 1004, 1009}, {1005, 1006, 1007}, {1008}, false, 0},
      {"taken over", {1005, 1007}, {}, true, {1003, 1004, 1005, 1007}, {1006}, {1008}, true, 1},
      {"left with the other", {1005, 1007, 1009}, {}, false, {1003, 1004, 1009}, {1005, 1006, 1007}, {1008}, true,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ids own = {1003, 1004, 99}, other = {1005, 1006, 1007}, third = {1008};
    std::vector<FaceEntry> entries = Built(own);
    Switch(entries, c.switchedOn, 1);
    Switch(entries, c.switchedOff, 0);
    int questions = 0, otherRecords = 0, thirdRecords = 0;
    std::vector<facematerial::OtherMaterial> others = {{&other, [&] { ++otherRecords; }},
                                                       {&third, [&] { ++thirdRecords; }}};
    const facematerial::WriteResult r = facematerial::WriteEntries(entries, &own, others, [&] {
      ++questions;
      return c.answer;
    });
    EXPECT_EQ(own, c.own) << "rebuilt from the list: the vanished face 99 is gone";
    EXPECT_EQ(other, c.other);
    EXPECT_EQ(third, c.third);
    EXPECT_EQ(r.asked, c.asked);
    EXPECT_EQ(questions, c.asked ? 1 : 0) << "asked once, however many faces";
    EXPECT_EQ(otherRecords, c.otherRecords) << "each other material recorded once";
    EXPECT_EQ(thirdRecords, 0);
  }
}

// Where two other materials list one face, the later one gives it up.
TEST(FaceMaterialIds, TheLastOwnerOfAFaceGivesItUp) {
  Ids own, first = {1005, 1006}, second = {1006, 1006};
  std::vector<FaceEntry> entries = Built(own);
  Switch(entries, {1006}, 1);
  std::vector<facematerial::OtherMaterial> others = {{&first, nullptr}, {&second, nullptr}};
  facematerial::WriteEntries(entries, &own, others, [] { return true; });
  EXPECT_EQ(own, Ids({1006}));
  EXPECT_EQ(first, Ids({1005, 1006}));
  EXPECT_EQ(second, Ids({1006})) << "only the first occurrence leaves";
}

}  // namespace
