// Memory running out part-way through an operation: every allocation of
// the operation is made to fail in turn, and each time the status says so
// and the record is as it was.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <random>

#include "cad_entities/surfaces/nurbs/NurbElevate.h"
#include "cad_entities/surfaces/nurbs/NurbKnotInsert.h"
#include "cad_entities/surfaces/nurbs/tests/nurb_test_records.h"

namespace {
// Allocations left before one fails; negative when none is to fail.
std::atomic<long> gAllocationsLeft{-1};
}  // namespace

// The address sanitizer keeps its own books on every allocation: under it
// the failures are not made.
#ifndef __SANITIZE_ADDRESS__
#define ZOL_FAIL_ALLOCATIONS 1
// Replaces the allocator for the whole test program, including the test framework, so the
// countdown must be armed only around the operation under test.
void* operator new(std::size_t size) {
  const long left = gAllocationsLeft.load();
  if (left == 0) {
    // Disarmed before the throw, so exactly one allocation fails and whatever handles the error
    // can allocate again.
    gAllocationsLeft = -1;
    throw std::bad_alloc();
  }
  if (left > 0) gAllocationsLeft = left - 1;
  // A request for zero bytes must still give a pointer that is not null, which malloc(0) does not
  // promise.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Memory now comes from malloc, so both forms of delete have to hand it back to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {

bool Same(const NurbSurfRec& a, const NurbSurfRec& b) {
  // Knots, flags and weights are compared exactly, and the row sizes before any indexing, so a
  // record left half changed is seen even if only its flags moved.
  if (a.u.degree != b.u.degree || a.v.degree != b.v.degree || a.u.knots != b.u.knots || a.v.knots != b.v.knots ||
      a.u.flags != b.u.flags || a.v.flags != b.v.flags || a.weightRows != b.weightRows || a.rows.size() != b.rows.size())
    return false;
  for (std::size_t i = 0; i < a.rows.size(); ++i) {
    if (a.rows[i].size() != b.rows[i].size()) return false;
    for (std::size_t j = 0; j < a.rows[i].size(); ++j)
      if (a.rows[i][j].x != b.rows[i][j].x || a.rows[i][j].y != b.rows[i][j].y || a.rows[i][j].z != b.rows[i][j].z)
        return false;
  }
  return true;
}

// Runs the operation with the k-th allocation failing, k = 0, 1, ... until
// it succeeds; each failure answers the status with the record unchanged.
void FailEachAllocation(const char* name, NurbSurfRec& record, int failureStatus,
                        const std::function<int(NurbSurfRec&)>& operation) {
  const NurbSurfRec before = record;
  int failures = 0;
  // An operation with three allocations fails at k = 0, 1 and 2 and succeeds at k = 3, giving
  // three failures. The limit of 500 ends the loop if it never succeeds.
  for (long k = 0; k < 500; ++k) {
    gAllocationsLeft = k;
    const int status = operation(record);
    // Must come before the assertions, whose messages allocate memory themselves.
    gAllocationsLeft = -1;
    if (status == 0) break;
    ++failures;
    ASSERT_EQ(status, failureStatus) << name << " failing allocation " << k;
    ASSERT_TRUE(Same(record, before)) << name << " failing allocation " << k;
  }
  // At least one failure shows that the countdown really reached the operation. The check after it
  // needs an operation that changes the record when it succeeds.
  EXPECT_GT(failures, 0) << name;
  EXPECT_FALSE(Same(record, before)) << name << " never succeeded";
}

TEST(NurbMemory, FailedAllocationsLeaveTheRecords) {
#ifndef ZOL_FAIL_ALLOCATIONS
  GTEST_SKIP() << "allocations are not made to fail under the address sanitizer";
#endif
  std::mt19937 rng(53);
  const NurbSurfRec source = nurbtest::RandomNet(rng, 2, 3, 6, 7, true);
  for (int direction = 0; direction < 2; ++direction) {
    NurbSurfRec record = source;
    FailEachAllocation("insertion", record, NurbStatus::kNoMemory,
                       [&](NurbSurfRec& r) { return NURB_SurfInsertKnot(direction, r, 0.42); });
    record = source;
    FailEachAllocation("elevation", record, NurbStatus::kNoMemory, [&](NurbSurfRec& r) {
      NurbSurfRec raised;
      const int status = NURB_SurfElevate(direction, r, raised);
      // The result is built apart and replaces the record only on success, so a failed elevation
      // leaves r untouched.
      if (status == 0) std::swap(r, raised);
      return status;
    });
  }
  NurbSurfRec open = source;
  // The first knots are 0, 0.1, 0.2 instead of one value three times, so clamping that end has
  // work to do. Nine knots still fit 7 control points of degree 3, and the flags are marked again
  // to follow the new knots.
  open.v.knots = {0, 0.1, 0.2, 0.4, 0.6, 0.8, 0.9, 1, 1};
  NURB_MarkKnotRuns(open.v.knots, kNurbRunTolerance, open.v.flags);
  FailEachAllocation("clamp", open, NurbStatus::kNoMemory, [](NurbSurfRec& r) { return NURB_ClampEdge(0, r); });
  NurbSurfRec linear = nurbtest::RandomNet(rng, 1, 2, 3, 4, false);
  FailEachAllocation("raise to cubic", linear, NurbStatus::kNoMemory, [](NurbSurfRec& r) { return NURB_RaiseToCubic(r); });

  NurbCurveRec curve = nurbtest::Curve(3, {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}}, {0, 0, 0, 1, 1, 1});
  const NurbCurveRec kept = curve;
  for (long k = 0; k < 100; ++k) {
    gAllocationsLeft = k;
    const int status = NURB_CurveInsertKnot(curve, 0.5);
    gAllocationsLeft = -1;
    if (status == 0) break;
    // The curve insertion reports a failed allocation as kDegenerate, unlike the surface
    // operations above.
    ASSERT_EQ(status, NurbStatus::kDegenerate);
    ASSERT_EQ(curve.knots, kept.knots);
    ASSERT_EQ(curve.Count(), kept.Count());
  }
  // One insertion takes 4 points to 5; this also fails if the loop ran out without a success.
  EXPECT_EQ(curve.Count(), 5);

  std::vector<double> knots{0, 0, 1, 1};
  std::vector<int> flags{2, 0, 2, 0};
  // Drops spare capacity, so that growing from 4 to 6 knots has to allocate and meets the failure
  // set up next.
  knots.shrink_to_fit();
  gAllocationsLeft = 0;
  EXPECT_EQ(NURB_RestoreEndKnots(2, 3, knots, flags, 1), NurbStatus::kNoMemory);
  gAllocationsLeft = -1;
  EXPECT_EQ(knots.size(), 4u);
  EXPECT_EQ(flags, (std::vector<int>{2, 0, 2, 0}));
}

}  // namespace
