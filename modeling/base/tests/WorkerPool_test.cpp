#include "base/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <chrono>
#include <thread>
#include <vector>

namespace {

std::size_t ThreadsOfProcess() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

TEST(WorkerPool, RunsEveryJobOnceAndKeepsItsThreadsBetweenBatches) {
  const std::size_t before = ThreadsOfProcess();
  WorkerPool pool;
  for (int batch = 0; batch < 50; ++batch) {
    const int count = 1 + batch % 6;
    std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
    pool.Run(count, [&](int w) { ++runs[static_cast<std::size_t>(w)]; });
    for (int w = 0; w < count; ++w) ASSERT_EQ(runs[static_cast<std::size_t>(w)], 1) << "batch " << batch << " job " << w;
    // Job 0 of each run is the caller's: five threads serve six jobs, and
    // stay between batches.
    if (batch >= 5) {
      ASSERT_EQ(ThreadsOfProcess(), before + 5) << "batch " << batch;
    }
  }
  EXPECT_EQ(pool.ThreadCount(), 5U);
}

TEST(WorkerPool, StartedJobsRunBesideTheCallerUntilWaitedFor) {
  WorkerPool pool;
  std::atomic<bool> release{false};
  std::atomic<int> done{0};
  pool.Start(3, [&](int) {
    while (!release) std::this_thread::yield();
    ++done;
  });
  EXPECT_EQ(done, 0) << "Start answers before its jobs end";
  release = true;
  pool.Wait();
  EXPECT_EQ(done, 3);
  pool.Wait();  // nothing under way: answers at once
  pool.Start(0, [&](int) { ++done; });
  pool.Wait();
  EXPECT_EQ(done, 3);
}

// A pool ended with a batch still running finishes it and leaves no thread
// behind.
TEST(WorkerPool, EndingThePoolFinishesItsBatchAndJoinsEveryThread) {
  const std::size_t before = ThreadsOfProcess();
  std::atomic<int> done{0};
  {
    WorkerPool pool;
    pool.Start(4, [&](int) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ++done;
    });
    EXPECT_EQ(ThreadsOfProcess(), before + 4);
  }
  EXPECT_EQ(done, 4);
  EXPECT_EQ(ThreadsOfProcess(), before);
}

}  // namespace
