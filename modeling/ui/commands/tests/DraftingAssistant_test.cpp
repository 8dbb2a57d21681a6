/*
 * Tests the drafting assistant from its snap switches to the points it offers for snapping. The
 * switches exist twice, as the user's set and as the active set that a tool may override; a
 * negative kind addresses the active one. Further tests take the settings through the preferences
 * and back, fill the bounded lists beyond their limits, and read the candidate points cached on an
 * entity. The last one checks the hint texts. Each test starts with a fresh assistant, but the
 * refresh hook and the flag stack are global and are reset by the fixture.
 */
#include "ui/commands/DraftingAssistant.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/LineClass.h"
#include "base/IniFile.h"
#include "preferences/DraftAsstPrefs.h"
#include "testing/test_env.h"

namespace {

class AssistantTest : public ::testing::Test {
 protected:
  void SetUp() override {
    refreshes = 0;
    // The count shows how often the snap filter display would have been told to update.
    SetSnapFiltersRefreshHook([] { ++refreshes; });
  }
  void TearDown() override {
    SetSnapFiltersRefreshHook(nullptr);
    // The stack outlives the assistant, so a push left over from one test could otherwise be
    // popped in the next.
    gSnapFlagStack.clear();
  }
  // Static because the hook lambda captures nothing.
  static inline int refreshes = 0;
  SCData a;
};

TEST_F(AssistantTest, StartsWithEveryKindOnButFacesAndTheAllOffMark) {
  for (short k = 0; k < SnapKind::kSlots; ++k) {
    const short expected = k == SnapKind::kOnFace || k == SnapKind::kAllOff ? 0 : 1;
    EXPECT_EQ(a.IsFlagSet(k), expected) << k;
    // The negative kind reads the active set, which must start equal to the user's. Kind 0 has no
    // negative form, so for it both checks read the same slot.
    EXPECT_EQ(a.IsFlagSet(static_cast<short>(-k)), expected) << k;
  }
  EXPECT_EQ(a.HitRadius, 12);
  EXPECT_EQ(a.Snap.ScreenX, -1);
  EXPECT_EQ(a.PickHits.Hits.size(), 25u);
}

TEST_F(AssistantTest, SwitchCallsFollowTheirTable) {
  struct Case {
    const char* what;
    void (*call)(SCData&);
    // Slot 3 is looked at in both sets to tell an override from a user's switch. Slots 0 and 13
    // show what a call does to kinds it did not name.
    short userSlot3, activeSlot3, activeSlot0, activeSlot13, refreshes;
  };
  // A tool override changes the active set alone and refreshes nothing. A user switch copies the
  // user's set over the active one, so switching kind 4 also brings slot 3 back to 1. Setting kind
  // 3 off twice refreshes once, because the second call changes nothing.
  const Case cases[] = {
      {"tool override of one kind", [](SCData& s) { s.SetFlag(-3, 0, 1); }, 1, 0, 1, 1, 0},
      {"user switch ends the override", [](SCData& s) { s.SetFlag(-3, 0, 1), s.SetFlag(4, 1, 0); }, 1, 1, 1, 1, 0},
      {"only curves for the tool", [](SCData& s) { s.SetOnlyFlag(-3, 0); }, 1, 1, 0, 0, 0},
      {"every kind off for the tool", [](SCData& s) { s.SetOnlyFlag(-100, 1); }, 1, 0, 1, 0, 0},
      {"only one kind for the user", [](SCData& s) { s.SetOnlyFlag(13, 1); }, 0, 0, 0, 1, 1},
      {"a user switch refreshes once", [](SCData& s) { s.SetFlag(3, 0, 1), s.SetFlag(3, 0, 1); }, 0, 0, 1, 1, 1},
      {"toggle", [](SCData& s) { s.ToggleFlag(3); }, 0, 0, 1, 1, 1},
      {"toggle of a negative kind does nothing", [](SCData& s) { s.ToggleFlag(-3); }, 1, 1, 1, 1, 0},
      // Out-of-range kinds are ignored rather than written past the slots.
      {"only-flag beyond the slots", [](SCData& s) { s.SetOnlyFlag(22, 1), s.SetOnlyFlag(-22, 1); }, 1, 1, 1, 1, 0},
      {"only-flag far below", [](SCData& s) { s.SetOnlyFlag(-101, 1), s.SetOnlyFlag(-32000, 1); }, 1, 1, 1, 1, 0},
      {"set-flag beyond the slots", [](SCData& s) { s.SetFlag(40, 0, 1), s.SetFlag(-40, 0, 1); }, 1, 1, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own assistant and count, so the rows do not depend on their order.
    SCData s;
    refreshes = 0;
    c.call(s);
    EXPECT_EQ(s.UserFlags[3], c.userSlot3);
    EXPECT_EQ(s.ActiveFlags[3], c.activeSlot3);
    EXPECT_EQ(s.ActiveFlags[0], c.activeSlot0);
    EXPECT_EQ(s.ActiveFlags[13], c.activeSlot13);
    EXPECT_EQ(refreshes, c.refreshes);
  }
}

TEST_F(AssistantTest, SetFlagAnswersThePreviousValueAndInvalidKindsAnswerZero) {
  // Kind 5 starts off, so the previous value is 0. The override raises it in the active set, and
  // the next two checks read the two sets apart.
  EXPECT_EQ(a.SetFlag(-5, 1, 1), 0);
  EXPECT_EQ(a.IsFlagSet(-5), 1);
  EXPECT_EQ(a.IsFlagSet(5), 0) << "the user's switch is untouched";
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(a.SetFlag(2, 0, 0), 1);
  // An invalid kind also answers 0, so the answer alone does not tell it from a switch that was
  // off.
  EXPECT_EQ(a.SetFlag(22, 1, 1), 0);
  EXPECT_EQ(a.IsFlagSet(22), 0);
  EXPECT_EQ(a.IsFlagSet(-22), 0);
}

TEST_F(AssistantTest, ToggleAllTwiceAndPushPopGiveTheSwitchesBack) {
  // One switch is off beforehand, so turning everything on would not pass for giving the old
  // switches back.
  a.SetFlag(8, 0, 0);
  const auto before = a.UserFlags;
  // The first toggle turns the kinds off and raises the all-off mark; the second sees the mark and
  // brings back the switches from before.
  a.ToggleAllFlags();
  EXPECT_EQ(a.UserFlags[SnapKind::kAllOff], 1);
  EXPECT_EQ(a.IsFlagSet(2), 0);
  a.ToggleAllFlags();
  EXPECT_EQ(a.UserFlags, before);

  a.PushFlags();
  // Clearing after the push makes sure that the pop has something to restore.
  a.ClearAllFlags();
  EXPECT_EQ(a.IsFlagSet(2), 0);
  a.PopFlags();
  EXPECT_EQ(a.UserFlags, before);
  a.PopFlags();  // empty: nothing happens
  EXPECT_EQ(a.UserFlags, before);
}

TEST_F(AssistantTest, ApplySettingsWritesOnlyTheNamedSlots) {
  // Switched off here to see that the call below, which has no argument for this kind, does not
  // turn it on again.
  a.SetFlag(8, 0, 0);
  a.ApplySettings(0, 0, 1, 0, 1, 0, 1, 1, 1, 1, 0, 1);
  EXPECT_EQ(a.IsOn(1), 0);
  EXPECT_EQ(a.IsOn(0), 1);
  EXPECT_EQ(a.UserFlags[SnapKind::kEnd], 0);
  EXPECT_EQ(a.UserFlags[SnapKind::kIntersect], 0);
  EXPECT_EQ(a.UserFlags[SnapKind::kAlign], 0);
  EXPECT_EQ(a.UserFlags[SnapKind::kOnFace], 1);
  EXPECT_EQ(a.UserFlags[SnapKind::kGrid], 0);
  EXPECT_EQ(a.UserFlags[SnapKind::kCentre], 0) << "unnamed slots keep their values";
  EXPECT_EQ(a.UserFlags[SnapKind::kPoint], 1);
  EXPECT_EQ(a.DropToPlaneMode(-1), 1);
  EXPECT_EQ(a.PlaneFilterMode(-1), 1);
  // The settings count as the user's, so the active set follows them and a tool's override would
  // not survive.
  EXPECT_EQ(a.ActiveFlags, a.UserFlags);
}

// The drafting-assistant preferences reach the assistant through the hooks
// the shell installs.
class AssistantPrefsTest : public AssistantTest {
 protected:
  void SetUp() override {
    AssistantTest::SetUp();
    saved_ = gSCData;
    // The preference functions take no assistant as an argument; their hooks work on this global,
    // so it must point at the test's object before they are called.
    gSCData = &a;
    InstallDraftAsstPrefsHooks();
    dir_ = zoltest::MakeTempFolder("assistant-prefs");
  }
  // Undoes SetUp in reverse: the hooks go first, then the global assistant comes back, and the
  // base class clears its own hook last.
  void TearDown() override {
    SetDraftAsstHooks({});
    gSCData = saved_;
    AssistantTest::TearDown();
  }
  SCData* saved_ = nullptr;
  std::string dir_;
};

TEST_F(AssistantPrefsTest, SettingsGoInAndComeBackAsTheyWent) {
  DraftAsstSetHitRadius(7);
  EXPECT_EQ(a.HitRadius, 7);
  DraftAsstAngles angles;
  // The counts say how many entries of the angle lists are in use, and they travel with the lists.
  angles.AlignAngleCount = 1;
  angles.AlignAngles = {30};
  angles.CreationAngleCount = 3;
  angles.CreationAngles = {10, 20, 30};
  DraftAsstSwitches switches = kDraftAsstDefaultSwitches;
  switches[DraftAsstSwitch::kMidPoint] = 0;
  switches[DraftAsstSwitch::kToGrid] = 1;
  switches[DraftAsstSwitch::kPlaneOnly] = 1;
  // The first argument is kept as PercentStep and comes back below as PointFraction, the same
  // value under two names.
  DraftAsstTakeSettings(0.25, angles, switches);
  EXPECT_DOUBLE_EQ(a.PercentStep, 0.25);
  EXPECT_EQ(a.Align.AlignAngleCount, 1);
  EXPECT_EQ(a.Align.AlignAngles[0], 30);
  EXPECT_EQ(a.Align.CreationAngles[2], 30);
  EXPECT_EQ(a.IsFlagSet(SnapKind::kGrid), 1);
  EXPECT_EQ(a.IsFlagSet(SnapKind::kMid), 0);
  EXPECT_EQ(a.IsFlagSet(SnapKind::kOnFace), 1);
  EXPECT_EQ(a.PlaneFilterMode(-1), 1);
  const DraftAsstState back = DraftAsstCurrent();
  EXPECT_EQ(back.HitRadius, 7);
  // Comparing the whole angle and switch records also catches an entry that is lost on just one of
  // the two ways.
  EXPECT_DOUBLE_EQ(back.PointFraction, 0.25);
  EXPECT_EQ(back.Angles, angles);
  EXPECT_EQ(back.Switches, switches);

  angles.AlignAngleCount = 14;  // more than the record holds
  DraftAsstTakeSettings(0.5, angles, switches);
  EXPECT_EQ(a.Align.AlignAngleCount, SCAlignData::kMaxAngles);
}

TEST_F(AssistantPrefsTest, LastActiveSettingsKeepWhatTheAssistantWasLeftWith) {
  const std::string user = dir_ + "glPrefs.ini", factory = dir_ + "glFactoryPrefs.ini";
  IniFile(user).SetString(zolDraftAsstPrefsGroup::kSection, "HitRadius", "9");
  IniFile(user).SetString(zolDraftAsstPrefsGroup::kSection, "ToGrid", "TRUE");
  zolDraftAsstPrefsGroup group;
  // Loading passes the file's values on to the assistant through the hooks, which the next two
  // checks rely on.
  group.LoadSettings(user, factory);
  EXPECT_EQ(a.HitRadius, 9);
  EXPECT_EQ(a.IsFlagSet(SnapKind::kGrid), 1);
  // The file says nothing about this setting, so it has to be on by default for the first half of
  // the test to mean anything.
  ASSERT_EQ(group.LastActiveSettings, 1);
  // Changed after the preferences were closed, as the snap dialog does.
  a.SetFlag(SnapKind::kEnd, 0, 1);
  a.HitRadius = 20;
  // With the setting on, saving first reads the assistant's present state into the group. That is
  // why the file gets 20 and not the loaded 9, and why the group's own switch changes too.
  group.SaveToFile(user);
  const IniFile saved(user, false);
  EXPECT_EQ(saved.GetString(zolDraftAsstPrefsGroup::kSection, "EndPoint"), "FALSE");
  EXPECT_EQ(saved.GetString(zolDraftAsstPrefsGroup::kSection, "HitRadius"), "20");
  EXPECT_EQ(group.Switches[DraftAsstSwitch::kEndPoint], 0);

  // With it off, the group writes its own values, so the midpoint switched off in the assistant is
  // still saved as TRUE.
  group.LastActiveSettings = 0;
  a.SetFlag(SnapKind::kMid, 0, 1);
  group.SaveToFile(user);
  EXPECT_EQ(IniFile(user, false).GetString(zolDraftAsstPrefsGroup::kSection, "MidPoint"), "TRUE")
      << "these settings: the assistant's own changes are not saved";
}

TEST_F(AssistantTest, RecentSnapsToolPointsAndGuidesAreBounded) {
  for (int i = 0; i < 11; ++i) {
    const Pt3D p{static_cast<double>(i), 0, 0};
    a.AddRecentSnap(&p, nullptr);
    // Half a millionth away from the point just added, so it counts as the same point and is not
    // kept. Otherwise 22 points would compete for the ten places.
    const Pt3D near{i + 5e-7, 0, 0};
    a.AddRecentSnap(&near, nullptr);
  }
  EXPECT_EQ(a.RecentSnapCount, 10);
  EXPECT_EQ(a.RecentSnaps[0].x, 1) << "the eleventh point drops the first";

  std::vector<Pt3D> points(16);
  for (int i = 0; i < 16; ++i) points[static_cast<std::size_t>(i)] = {static_cast<double>(i), 0, 0};
  // One more than fits: the last 15 are kept, so the list starts with the point at 1.
  a.SetRecentPoints(points.data(), 16);
  EXPECT_EQ(a.ToolPtCount, 15);
  EXPECT_EQ(a.ToolPts[0].x, 1);
  a.SetRecentPoints(nullptr, 0);
  EXPECT_EQ(a.ToolPtCount, 0);

  const Pt3D from{0, 0, 0}, to{1, 0, 0}, other{5, 5, 0};
  EXPECT_EQ(a.AddAlignLine(&from, &to, AlignHint::kAngle, 0), 1);
  // The angle decides whether a line is new, not its start point, so the same hint at angle 0 is
  // refused from another place.
  EXPECT_EQ(a.AddAlignLine(&other, &to, AlignHint::kAngle, 0), 0) << "same angle";
  // Eight further angles bring the count to nine. Unlike the recent snaps, a full list refuses the
  // new line instead of dropping the oldest.
  for (int i = 1; i < 9; ++i) EXPECT_EQ(a.AddAlignLine(&from, &to, AlignHint::kAngle, i), 1);
  EXPECT_EQ(a.AddAlignLine(&from, &to, AlignHint::kAngle, 50), 0) << "at most nine";
  EXPECT_EQ(a.Align.Lines.Count, 9);
}

TEST_F(AssistantTest, TheFrameOfASnapExistsOnlyForFaceSnaps) {
  // The sevens show whether a refused call has left the caller's axes alone.
  Pt3D axes[3] = {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}};
  for (short kind : {0, 2, 3, 4, 18}) {
    a.Snap.Kind = kind;
    EXPECT_EQ(a.GetSnapFrame(axes), 0);
    EXPECT_EQ(axes[0].x, 7);
  }
  a.Snap.Kind = SnapKind::kOnFace;
  // A length of 2 on purpose: the axes must come out with length 1 however long the direction is.
  a.Snap.Direction = {0, 0, 2};
  ASSERT_EQ(a.GetSnapFrame(axes), 1);
  EXPECT_NEAR(Pt3DDot(axes[0], a.Snap.Direction), 0, 1e-12);
  EXPECT_NEAR(Pt3DDot(axes[1], a.Snap.Direction), 0, 1e-12);
  EXPECT_NEAR(axes[0].Length(), 1, 1e-12);
  EXPECT_NEAR(Pt3DDot(axes[0], axes[1]), 0, 1e-12);
}

// Each kind of state is set first, so that the checks after the call see it being cleared and not
// merely absent.
TEST_F(AssistantTest, ClearFeedbackWithoutDrawingForgetsThePerCommandState) {
  const Pt3D p{1, 2, 3};
  a.AddRecentSnap(&p, nullptr);
  a.AcquireCentre(&p);
  EXPECT_EQ(a.AcquireCentre(&p), 0) << "held once";
  a.SetAlignFrame(&p, &p, &p);
  a.Snap.ScreenX = 10;
  a.SetRecentPoints(&p, 1);
  a.ClearFeedback(2);
  EXPECT_EQ(a.RecentSnapCount, 0);
  EXPECT_EQ(a.CentreCount, 0);
  // -1 is also the value a new assistant starts with, so the snap is back to its initial state.
  EXPECT_EQ(a.Snap.ScreenX, -1);
  EXPECT_EQ(a.ToolPtCount, 0);
  EXPECT_EQ(a.Align.FrameSet, 0);
}

// --- candidates

struct Group {
  short kind;
  int count;
  bool operator==(const Group&) const = default;
};

// Unpacks the flat cache: a group is a header point, with the count in x and the kind in y,
// followed by that many points. Groups of 1, 3 and 2 points take nine places, with headers at 0, 2
// and 6. A missing cache gives an empty list, just as an empty cache does.
std::vector<Group> Groups(const SnapCacheRecord* c) {
  std::vector<Group> out;
  if (!c) return out;
  for (int i = 0; i < c->count;) {
    const int n = static_cast<int>(c->points[i].x);
    out.push_back({static_cast<short>(c->points[i].y), n});
    // Steps over the header and its points; a group with no points still takes up its header.
    i += n + 1;
  }
  return out;
}

// Makes a bare entity with the given kind, subtype and points. The caller owns it and deletes it.
EntData* Fixture(int kind, int subType, std::vector<Pt3D> pts) {
  auto* e = new EntData;
  e->Header.Kind = kind;
  e->Header.SubType = static_cast<std::uint8_t>(subType);
  e->AssignPoints(pts.data(), static_cast<int>(pts.size()));
  return e;
}

TEST_F(AssistantTest, EachKindOffersItsCandidateGroups) {
  struct Case {
    const char* what;
    EntData* entity;
    double percent;
    std::vector<Group> groups;
    // Separates an entity that was examined and offers nothing, which still gets an empty cache,
    // from one that was passed over and gets none.
    bool cached;
  };
  std::vector<Pt3D> polygon75(75, Pt3D{});
  EntData* bigPolygon = Fixture(EntKind::kPolygon, 1, {{0, 0, 0}});
  bigPolygon->AssignDisplayPoints(polygon75.data(), 1, 75);
  EntData* owned = Fixture(EntKind::kPoint, 1, {{0, 0, 0}});
  // Marks the point as part of another entity, which by itself keeps it from getting a cache.
  owned->Header.Member = 1;
  const Pt3D twoPoints[2] = {{0, 0, 0}, {4, 0, 0}};
  EntData* shownLight = Fixture(EntKind::kLight, 2, {{0, 0, 5}, {0, 0, 0}});
  // Same light as in the row before, but with this bit set it offers a second group, of kind 8.
  shownLight->Header.DisplayFlags |= 0x01;
  // The groups are compared in order. A percent step of 0 still leaves an empty group of kind 14
  // for circles and lines, whereas a step of 0.25 gives a line three points. The construction line
  // offers its ends alone, even with a step set.
  Case cases[] = {
      {"full circle", Fixture(EntKind::kCircle, 2, {{0, 0, 0}, {2, 0, 0}}), 0,
       {{8, 1}, {10, 4}, {14, 0}, {13, 1}}, true},
      {"quarter arc", Fixture(EntKind::kCircle, 9, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}), 0,
       {{8, 1}, {2, 2}, {10, 2}, {14, 0}}, true},
      {"construction line", Fixture(EntKind::kLine, 3, {{0, 0, 0}, {4, 0, 0}}), 0.25, {{2, 2}}, true},
      {"line with percent points", new LineClass(twoPoints, 2), 0.25, {{1, 1}, {14, 3}, {2, 2}}, true},
      {"line without percent step", new LineClass(twoPoints, 2), 0, {{1, 1}, {14, 0}, {2, 2}}, true},
      {"hatch of one point", Fixture(EntKind::kHatch, 1, {{0, 0, 0}}), 0, {}, true},
      {"polygon of 75 display points", bigPolygon, 0, {}, true},
      {"point", Fixture(EntKind::kPoint, 1, {{1, 1, 0}, {2, 2, 0}}), 0, {{13, 2}}, true},
      {"hot button centre", Fixture(EntKind::kHotButton, 0, {{1, 1, 0}}), 0, {{13, 1}}, true},
      {"owned by another entity", owned, 0, {}, false},
      {"kind without candidates", Fixture(EntKind::kView, 1, {{0, 0, 0}}), 0, {}, false},
      {"circle without radius", Fixture(EntKind::kCircle, 2, {{0, 0, 0}, {0, 0, 0}}), 0, {}, true},
      {"spot light", Fixture(EntKind::kLight, 2, {{0, 0, 5}, {0, 0, 0}}), 0, {{13, 1}}, true},
      {"spot light with its points shown", shownLight, 0, {{13, 1}, {8, 1}}, true},
      {"line light", Fixture(EntKind::kLight, 5, {{0, 0, 5}, {1, 0, 5}, {2, 0, 5}}), 0, {{13, 3}}, true},
      {"area light without its shape", Fixture(EntKind::kLight, 6, {{0, 0, 5}}), 0, {}, true},
      {"light without points", Fixture(EntKind::kLight, 1, {}), 0, {}, false},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before the call, because the percent points are worked out while the cache is built.
    a.PercentStep = c.percent;
    a.AddCandidate(c.entity);
    EXPECT_EQ(c.entity->SnapCache != nullptr, c.cached);
    EXPECT_EQ(Groups(c.entity->SnapCache), c.groups);
    delete c.entity;
  }
}

TEST_F(AssistantTest, PercentPointsAndGroupLookUp) {
  const Pt3D pts[2] = {{0, 0, 0}, {4, 0, 0}};
  LineClass line(pts, 2);
  a.PercentStep = 0.25;
  a.AddCandidate(&line);
  int n = 0;
  // A step of 0.25 on a line from 0 to 4 gives the points 1, 2 and 3; the ends belong to a group
  // of their own.
  const Pt3D* percent = SCData::FindCandidateGroup(line.SnapCache, SnapKind::kPercent, &n);
  ASSERT_EQ(n, 3);
  EXPECT_DOUBLE_EQ(percent[0].x, 1);
  EXPECT_DOUBLE_EQ(percent[2].x, 3);
  const Pt3D* ends = SCData::FindCandidateGroup(line.SnapCache, SnapKind::kEnd, &n);
  ASSERT_EQ(n, 2);
  EXPECT_DOUBLE_EQ(ends[1].x, 4) << "the first point of the group, not a header";
  // A kind that the cache does not hold and a missing cache both give null, so callers need a
  // single test.
  EXPECT_EQ(SCData::FindCandidateGroup(line.SnapCache, SnapKind::kCentre, &n), nullptr);
  EXPECT_EQ(SCData::FindCandidateGroup(nullptr, SnapKind::kEnd, &n), nullptr);
  // A change of the points drops the cache; the next search builds it anew.
  line.SetPts(1, {8, 0, 0});
  EXPECT_EQ(line.SnapCache, nullptr);
  // The group has to be looked up again, since the pointers found earlier belonged to the dropped
  // cache.
  ends = SCData::FindCandidateGroup(a.GetSnapCache(&line, 0), SnapKind::kEnd, &n);
  ASSERT_EQ(n, 2);
  EXPECT_DOUBLE_EQ(ends[1].x, 8);
}

// For kind 126 the angle picks the text, and half a turn makes no difference: 0 and 180 share one
// text, as do 120 and 300. Angles without a text of their own are written out, padded to three
// places, so 75 gives two spaces and 2880 simply runs longer. That 2880 is a multiple of 360 does
// not turn it into the text for 0. Unknown and negative kinds give an empty text.
TEST(SnapHints, KindsAndAnglesGiveTheirTexts) {
  struct Case {
    short kind;
    double angle;
    const char* text;
    bool bold;
  };
  // Without a language file loaded a text shows as "#id".
  for (const Case& c : {Case{2, 0, "#3124", true}, Case{3, 0, "#3129", false}, Case{19, 0, "#3119", true},
                        Case{123, 0, "#3142", false}, Case{126, 0, "#3134", false}, Case{126, 180, "#3134", false},
                        Case{126, 300, "#3140", false}, Case{126, 120, "#3140", false},
                        Case{126, -45, "#3138", false}, Case{126, 75, "align  75", false},
                        Case{126, 2880, "align 2880", false}, Case{18, 0, "", false}, Case{0, 0, "", false},
                        Case{500, 0, "", false}, Case{-3, 0, "", false}}) {
    SCOPED_TRACE(c.kind);
    // Starts as the opposite of the expected value, so a call that leaves it unset fails the
    // check.
    bool bold = !c.bold;
    const std::string text = SnapHintText(c.kind, c.angle, &bold);
    // If a language file is loaded, an expected "#id" comes back as real words and cannot be
    // compared. Texts expected without the "#" are compared in either case.
    if (text.rfind("#", 0) == 0 || c.text[0] != '#') {
      EXPECT_EQ(text, c.text);
    }
    EXPECT_EQ(bold, c.bold);
  }
}

}  // namespace
