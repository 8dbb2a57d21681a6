// Groups of point-carrying entities: their box, transforms, drawing,
// picking and member walks, nested groups and a cycle of groups.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "display/view/View.h"
#include "files/stream/ModelStream.h"

namespace {

constexpr short kStretch = 1, kMove = 2, kQuiet = 3;
constexpr double kUnset = 1e12;

std::unique_ptr<EntData> Spot(const Pt3D& a, const Pt3D& b) {
  auto e = std::make_unique<EntData>();
  e->Header.Kind = EntKind::kPolygon;
  const Pt3D points[2] = {a, b};
  e->AssignPoints(points, 2);
  return e;
}

void ExpectAt(const Pt3D& got, const Pt3D& want) {
  EXPECT_NEAR(got.x, want.x, 1e-9);
  EXPECT_NEAR(got.y, want.y, 1e-9);
  EXPECT_NEAR(got.z, want.z, 1e-9);
}

Xform3D Shift(double dx, double dy, double dz) {
  Xform3D x;
  x.Translate(dx, dy, dz);
  return x;
}

// What the group asks the display to draw.
struct Drawn {
  std::vector<std::pair<EntData*, short>> geometry;
  std::vector<std::vector<Pt3D>> polylines;
  int boxes = 0;
};
Drawn* gDrawn = nullptr;

class GroupTest : public ::testing::Test {
 protected:
  // Two entities spanning the box (0,0,0)..(4,2,1), one more inside it.
  void Build() {
    group_.reset();
    members_.clear();
    members_.push_back(Spot({0, 0, 0}, {1, 1, 1}));
    members_.push_back(Spot({2, 1, 0}, {4, 2, 0}));
    members_.push_back(Spot({1, 1, 0}, {2, 1, 0}));
    group_ = std::make_unique<GroupClass>();
    group_->Header.SubType = GroupClass::kPlain;
    for (auto& m : members_) group_->AddMember(m.get());
    group_->Regenerate();
  }
  void SetUp() override {
    gCurView = &view_;
    Build();
    saved_ = GetEntityDrawing();
    EntityDrawing drawing;
    drawing.drawGeometry = [](EntData* e, short mode) { gDrawn->geometry.emplace_back(e, mode); };
    drawing.polyline = [](int n, const Pt3D* p) { gDrawn->polylines.emplace_back(p, p + n); };
    drawing.boxEdges = [](const Pt3D*) { ++gDrawn->boxes; };
    SetEntityDrawing(drawing);
    gDrawn = &drawn_;
  }
  void TearDown() override {
    SetEntityDrawing(saved_);
    gDrawn = nullptr;
    gCurView = nullptr;
    group_.reset();
  }

  void ExpectBox(const Pt3D& min, const Pt3D& max) {
    Pt3D low{kUnset, kUnset, kUnset}, high{-kUnset, -kUnset, -kUnset};
    group_->ComputeBox(17, &low, &high);
    ExpectAt(low, min);
    ExpectAt(high, max);
    ASSERT_EQ(group_->NumDefPts, GroupClass::kBoxPoints);
    ExpectAt(group_->Pts[0], min);
    ExpectAt(group_->Pts[6], max);
  }

  ViewClass view_;
  std::vector<std::unique_ptr<EntData>> members_;
  std::unique_ptr<GroupClass> group_;
  EntityDrawing saved_;
  Drawn drawn_;
};

TEST_F(GroupTest, TheBoxSpansTheLiveMembersOnly) {
  ExpectBox({0, 0, 0}, {4, 2, 1});
  members_[0]->Header.Deleted = 1;
  ExpectBox({1, 1, 0}, {4, 2, 0});
  for (auto& m : members_) m->Header.Deleted = 1;
  ExpectBox({kUnset, kUnset, kUnset}, {-kUnset, -kUnset, -kUnset});
  // Deleted members are still listed.
  zolList listed;
  EXPECT_TRUE(GroupClass::ForEachMember(group_.get(), &listed));
  EXPECT_EQ(listed.Count(), 3);
}

struct XformCase {
  const char* name;
  short mode;
  int handle;
  Xform3D xform;
  Pt3D min, max;
  bool storedChanges;
  bool dependantsMarked;
};

TEST_F(GroupTest, TransformsMoveOrStretchTheMembers) {
  Xform3D scaleX;
  scaleX.Scale(2, 1, 1);
  const XformCase cases[] = {
      // A dragged corner moves, the corner across from it stays: handle 0
      // (the minimum) against the maximum corner, handle 2 (4, 0, 1)
      // against corner 4 (0, 2, 0).
      {"handle 0", kStretch, 0, Shift(-4, 0, 0), {-4, 0, 0}, {4, 2, 1}, false, true},
      {"handle 2", kStretch, 2, Shift(4, -2, 1), {0, -2, 0}, {8, 2, 2}, false, true},
      {"move", kMove, 0, Shift(1, 2, 3), {1, 2, 3}, {5, 4, 4}, true, true},
      {"quiet", kQuiet, 0, scaleX, {0, 0, 0}, {8, 2, 1}, true, false},
  };
  for (const XformCase& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    EntData dependant;
    LINK_AddLink(group_.get(), &dependant, LINK_SPATIAL, 0, LinkFlag::kDependency);
    const std::int32_t handle = c.handle;
    group_->SetPointRefs(1, &handle, 1);
    group_->Transform(XformRequest{c.mode, c.xform});
    ExpectBox(c.min, c.max);
    EXPECT_EQ(!IsIdentityXform(group_->StoredXform), c.storedChanges);
    EXPECT_EQ(dependant.Header.OutOfDate != 0, c.dependantsMarked);
    EXPECT_EQ(group_->Header.OutOfDate, 0);
    group_.reset();
  }
}

TEST_F(GroupTest, AnAxisWithoutExtentKeepsItsScaleWhenStretched) {
  // All members lie in z = 0: the stretch keeps z as it is.
  members_[0]->AssignPoints(std::vector<Pt3D>{{0, 0, 0}, {1, 1, 0}}.data(), 2);
  group_->Regenerate();
  const std::int32_t handle = 6;
  group_->SetPointRefs(1, &handle, 1);
  group_->Transform(XformRequest{kStretch, Shift(4, 2, 5)});
  ExpectBox({0, 0, 0}, {8, 4, 0});
}

TEST_F(GroupTest, BoxModeDrawsAnOutlineAlongAnAxisAndTheEdgesOtherwise) {
  group_->DrawGeometry(2);
  ASSERT_EQ(drawn_.polylines.size(), 1u);
  ASSERT_EQ(drawn_.polylines[0].size(), 5u);
  ExpectAt(drawn_.polylines[0].front(), drawn_.polylines[0].back());
  EXPECT_EQ(drawn_.boxes, 0);
  EXPECT_TRUE(drawn_.geometry.empty());

  view_.eye = Pt3D{1, 1, 1};
  group_->DrawGeometry(-2);
  EXPECT_EQ(drawn_.polylines.size(), 1u);
  EXPECT_EQ(drawn_.boxes, 1);
}

TEST_F(GroupTest, DrawingGoesToTheLiveMembersInTheGroupsMode) {
  members_[1]->Header.Deleted = 1;
  group_->Header.Selected = 1;
  group_->DrawGeometry(1);
  const std::vector<std::pair<EntData*, short>> expected = {{members_[0].get(), 10}, {members_[2].get(), 10}};
  EXPECT_EQ(drawn_.geometry, expected);
  // Of the members only texts, polygons and groups are overlays.
  drawn_.geometry.clear();
  members_[0]->Header.Kind = EntKind::kLine;
  GroupClass::DrawOverlayMembers(4, group_.get());
  EXPECT_EQ(drawn_.geometry, (std::vector<std::pair<EntData*, short>>{{members_[2].get(), 4}}));
  // A dissolved group draws nothing and is never hit.
  drawn_.geometry.clear();
  group_->Header.SubType = GroupClass::kDissolved;
  group_->DrawGeometry(1);
  EXPECT_TRUE(drawn_.geometry.empty());
}

TEST_F(GroupTest, APickOfAMemberNamesTheGroup) {
  SelectRequest request;
  PickRecord record;
  const double aroundSecond[4] = {3.9, 1.9, 4.1, 2.1};
  ASSERT_EQ(group_->Pick(&request, aroundSecond, &record), 1);
  EXPECT_EQ(record.Entity, group_.get());
  EXPECT_EQ(record.Kind, 3);
  EXPECT_EQ(record.HitCount, 1);
  EXPECT_EQ(record.Hits[0], 0);
  const double elsewhere[4] = {10, 10, 11, 11};
  EXPECT_EQ(group_->Pick(&request, elsewhere, &record), 0);
  members_[1]->Header.Deleted = 1;
  EXPECT_EQ(group_->Pick(&request, aroundSecond, &record), 0);
}

TEST_F(GroupTest, NestedGroupsAreListedWholeOrByTheirMembers) {
  auto inner = std::make_unique<GroupClass>();
  auto a = Spot({9, 9, 9}, {10, 10, 10});
  inner->AddMember(a.get());
  group_->AddMember(inner.get());

  zolList flat, deep, owners;
  ASSERT_TRUE(GroupClass::ForEachMember(group_.get(), &flat));
  EXPECT_EQ(flat.Count(), 4);
  EXPECT_EQ(flat.Get(3), inner.get());
  ASSERT_TRUE(GroupClass::ForEachMember(group_.get(), &deep, true, &owners));
  ASSERT_EQ(deep.Count(), 4);
  EXPECT_EQ(deep.Get(3), a.get());
  EXPECT_EQ(owners.Get(3), inner.get());
  EXPECT_EQ(owners.Get(0), group_.get());
  group_->Regenerate();
  ExpectBox({0, 0, 0}, {10, 10, 10});
}

TEST_F(GroupTest, ACycleOfGroupsEndsEveryWalk) {
  auto inner = std::make_unique<GroupClass>();
  inner->Header.SubType = GroupClass::kPlain;
  group_->AddMember(inner.get());
  inner->AddMember(group_.get());

  zolList deep;
  GroupClass::ForEachMember(group_.get(), &deep, true);
  EXPECT_EQ(deep.Count(), 3);
  group_->Transform(XformRequest{kMove, Shift(1, 0, 0)});
  ExpectBox({1, 0, 0}, {5, 2, 1});
  group_->DrawGeometry(1);
  EXPECT_EQ(drawn_.geometry.size(), 3u);
  group_->SetColor(RGBColor{1, 2, 3});
  GroupClass::ScaleWeight(group_.get(), 2);
  {
    EntListClass list;
    gEntList = &list;
    std::unique_ptr<EntData> copy(group_->Copy(Shift(0, 0, 0)));
    EXPECT_NE(copy, nullptr);
    // The three members and the inner group, which holds no copy of the
    // outer one.
    EXPECT_EQ(list.Count(), 4);
    copy.reset();
    gEntList = nullptr;
  }
  SelectRequest request;
  PickRecord record;
  const double elsewhere[4] = {10, 10, 11, 11};
  EXPECT_EQ(group_->Pick(&request, elsewhere, &record), 0);
  LINK_RemoveLinks(inner.get(), false, false);
}

TEST_F(GroupTest, ACopyHoldsCopiesOfTheLiveMembersInTheList) {
  EntListClass list;
  EntListClass* savedList = gEntList;
  gEntList = &list;
  members_[2]->Header.Deleted = 1;
  std::unique_ptr<EntData> copy(group_->Copy(Shift(10, 0, 0)));
  auto* made = dynamic_cast<GroupClass*>(copy.get());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(made->Members().size(), 2u);
  EXPECT_EQ(made->Header.SubType, GroupClass::kPlain);
  EXPECT_TRUE(IsIdentityXform(made->StoredXform));
  Pt3D low, high;
  made->ComputeBox(17, &low, &high);
  ExpectAt(low, {10, 0, 0});
  ExpectAt(high, {14, 2, 1});
  copy.reset();
  gEntList = savedList;
}

TEST_F(GroupTest, DissolvingReleasesTheMembers) {
  group_->Dissolve(false);
  for (auto& m : members_) {
    EXPECT_EQ(m->Header.Member, 0);
    EXPECT_EQ(m->Header.ParentSubType, 0);
  }
  EXPECT_TRUE(group_->Members().empty());
  EXPECT_EQ(group_->Header.SubType, GroupClass::kDissolved);
  EXPECT_EQ(group_->Header.Deleted, 2);
}

}  // namespace

namespace {

std::string Saved(GroupClass& group, short fileVersion) {
  std::FILE* f = std::tmpfile();
  group.SaveData(f, kModelStreamBinary, fileVersion);
  std::string bytes(static_cast<std::size_t>(std::ftell(f)), '\0');
  std::rewind(f);
  EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
  std::fclose(f);
  return bytes;
}

struct RecordCase {
  const char* name;
  // Changes the saved record: offset, new bytes.
  std::size_t at;
  std::string bytes;
  short result;
  const char* groupName;
};

// Record layout (binary): length 4, version 2, four points 96, name 80,
// block 6, layer check 2, then the first text's count.
constexpr std::size_t kVersionAt = 4, kNameAt = 102, kFirstTextAt = 190;

TEST(GroupRecord, RecordsAreReadWithinTheirLength) {
  GroupClass source;
  std::strcpy(source.GroupName, "Frame");
  source.Text1 = "abc";
  const std::string record = Saved(source, 10);
  const RecordCase cases[] = {
      {"as saved", 0, "", kEntKeep, "Frame"},
      {"name without terminator", kNameAt, std::string(GroupClass::kNameSize, 'A'), kEntKeep,
       "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"},
      {"version 0", kVersionAt, std::string("\0\0", 2), kEntSkip, ""},
      {"text beyond the record", kFirstTextAt, std::string("\x00\x10\x00\x00", 4), kEntSkip, ""},
      {"negative text count", kFirstTextAt, std::string("\xff\xff\xff\xff", 4), kEntSkip, ""},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = record;
    bytes.replace(c.at, c.bytes.size(), c.bytes);
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fputc('!', f);
    std::rewind(f);
    GroupClass group;
    EXPECT_EQ(group.LoadData(f, kModelStreamBinary), c.result);
    EXPECT_STREQ(group.GroupName, c.groupName);
    EXPECT_EQ(std::fgetc(f), '!');
    std::fclose(f);
  }
  // Files before version 3 take the first record version only.
  EXPECT_EQ(Saved(source, 2).size(), kFirstTextAt - 2);
}

}  // namespace
