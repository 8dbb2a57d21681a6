/*
 * Checks the run that rebuilds entities marked out of date, in dependency order and not in list
 * order. Recorder entities write their names to gOrder whenever they are rebuilt, so a test
 * compares the order of the attempts as well as the OutOfDate marks left behind. The tests
 * contrast strict runs, which report failure or cancelling, with lenient ones that can still
 * succeed, and cover cycles, solids and cancelling.
 */
#include "cad_entities/core/Regenerate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ProgressReport.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"

namespace {

std::vector<std::string> gOrder;

// An entity that logs its rebuilds and can be made to fail.
class Recorder : public EntData {
 public:
  Recorder(const char* name, bool fails) : name_(name), fails_(fails) { Header.SetKind(EntKind::kLine); }
  bool Regenerate() override {
    // Logged before the outcome is known, so failed attempts appear in gOrder too.
    gOrder.push_back(name_);
    if (fails_) return false;
    return EntData::Regenerate();
  }

 private:
  std::string name_;
  bool fails_;
};

class RegenerateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = globals;
    globals = &context_;
    gEntList = &list_;
    gOrder.clear();
  }
  void TearDown() override {
    // The list is emptied while gEntList and globals still point to the fixture's objects; the
    // pointers are put back before those objects are destroyed.
    list_.Clear(true);
    gEntList = nullptr;
    globals = saved_;
  }
  Recorder* Add(const char* name, bool fails = false) {
    auto* e = new Recorder(name, fails);
    list_.Append(e);
    return e;
  }
  AppContext context_;
  AppContext* saved_ = nullptr;
  EntListClass list_;
};

// List order puts dependants before their sources: C, B, A with A -> B -> C,
// and D depending on a source F that fails.
TEST_F(RegenerateTest, SourcesFirstAndFailedSourcesKeepTheirDependantsOutOfDate) {
  Recorder* c = Add("C");
  Recorder* d = Add("D");
  Recorder* b = Add("B");
  Recorder* a = Add("A");
  Recorder* f = Add("F", true);
  // The source comes first and the dependant second, so B is rebuilt from A.
  LINK_AddLink(a, b, LINK_COPY, 0, LinkFlag::kDependency);
  LINK_AddLink(b, c, LINK_COPY, 0, LinkFlag::kDependency);
  LINK_AddLink(f, d, LINK_COPY, 0, LinkFlag::kDependency);
  for (EntData* e : {static_cast<EntData*>(a), static_cast<EntData*>(b), static_cast<EntData*>(c),
                     static_cast<EntData*>(d), static_cast<EntData*>(f)})
    e->Header.OutOfDate = 1;

  EXPECT_TRUE(RegenerateOutOfDate(false)) << "a lenient run succeeds";
  // C is first in the list and pulls in B, which pulls in A, giving A, B, C. D then asks for F,
  // which fails, and F fails again at its own turn in the list.
  EXPECT_EQ(gOrder, (std::vector<std::string>{"A", "B", "C", "F", "F"}))
      << "each source before its dependant; D is not rebuilt";
  EXPECT_EQ(c->Header.OutOfDate, 0);
  EXPECT_EQ(a->Header.OutOfDate, 0);
  EXPECT_EQ(d->Header.OutOfDate, 1) << "its source failed: D stays out of date";
  EXPECT_EQ(f->Header.OutOfDate, 1);
  EXPECT_EQ(globals->UpdateInProgress, 0);

  gOrder.clear();
  EXPECT_FALSE(RegenerateOutOfDate(true)) << "a strict run fails";
  EXPECT_EQ(d->Header.OutOfDate, 1);
  // Only D and F are still marked, so A, B and C are left alone. Even a strict run goes on after
  // the first failure and tries F a second time.
  EXPECT_EQ(gOrder, (std::vector<std::string>{"F", "F"}));
}

TEST_F(RegenerateTest, CyclesDoNotRecurseAndSolidsNeedTheirChainRebuild) {
  Recorder* a = Add("A");
  Recorder* b = Add("B");
  LINK_AddLink(a, b, LINK_COPY, 0, LinkFlag::kDependency);
  LINK_AddLink(b, a, LINK_COPY, 0, LinkFlag::kDependency);
  a->Header.OutOfDate = b->Header.OutOfDate = 1;
  // Each entity is the source of the other. The run must not follow the links round for ever, and
  // it has to clear both marks.
  EXPECT_TRUE(RegenerateOutOfDate(true));
  EXPECT_EQ(a->Header.OutOfDate + b->Header.OutOfDate, 0);

  auto* solid = new EntData;
  // Solids are rebuilt through an installed function. Without one even a lenient run fails,
  // although it tolerated the failing source in the test above.
  solid->Header.SetKind(EntKind::kSolid);
  solid->Header.OutOfDate = 1;
  list_.Append(solid);
  SetSolidChainRebuild(nullptr);
  EXPECT_FALSE(RegenerateOutOfDate(false)) << "no solid rebuild is installed";
  EXPECT_EQ(solid->Header.OutOfDate, 1);

  // The function only reports success and leaves OutOfDate alone, so the run itself clears the
  // mark.
  SetSolidChainRebuild([](EntData* s, int) {
    s->Header.MarkedPoint = 1;
    return true;
  });
  EXPECT_TRUE(RegenerateOutOfDate(true));
  EXPECT_EQ(solid->Header.OutOfDate, 0);
  SetSolidChainRebuild(nullptr);
}

}  // namespace

namespace {

// Cancel is reported once two entities were rebuilt.
TEST_F(RegenerateTest, CancelStopsBetweenEntitiesAndLeavesTheRestOutOfDate) {
  std::vector<Recorder*> all;
  for (const char* name : {"A", "B", "C", "D", "E"}) all.push_back(Add(name));
  ProgressHooks hooks;
  // Answers from the length of gOrder, so cancelling takes effect after A and B, before C is
  // started.
  hooks.cancelled = [] { return gOrder.size() >= 2; };
  SetProgressHooks(hooks);
  for (const bool strict : {true, false}) {
    gOrder.clear();
    // Marks everything again, since the strict pass has already cleared A and B.
    for (Recorder* r : all) r->Header.OutOfDate = 1;
    EXPECT_EQ(RegenerateOutOfDate(strict), !strict) << "only a strict run fails when cancelled";
    EXPECT_TRUE(RegenerationCancelled());
    EXPECT_EQ(gOrder, (std::vector<std::string>{"A", "B"}));
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->Header.OutOfDate, i < 2 ? 0 : 1) << i;
    EXPECT_EQ(globals->UpdateInProgress, 0);
  }
  // Without the hooks nothing cancels. C, D and E are still marked from the lenient pass, so the
  // last run rebuilds just those three.
  SetProgressHooks({});
  gOrder.clear();
  EXPECT_TRUE(RegenerateOutOfDate(true));
  EXPECT_FALSE(RegenerationCancelled()) << "each run starts uncancelled";
  EXPECT_EQ(gOrder, (std::vector<std::string>{"C", "D", "E"}));
}

}  // namespace
