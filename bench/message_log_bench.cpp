// 100,000 log records into a shown message log window that keeps 100 rows
// (BM_MessageLogShown) against the same records written by the log's file
// appender (BM_BaselineFileAppender): the window should stay within 3 times
// its baseline.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/Log.h"
#include "dialogs/zolMsgLogAppender.h"
#include "dialogs/zolMsgLogDlgC.h"
#include "plat/test.h"

namespace {

constexpr int kRecords = 100000;

// The settings and the log file go to a folder of the run's own, never the
// user's.
std::string BenchFolder() {
  static const std::string folder = [] {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "zol_message_log_bench";
    std::filesystem::create_directories(path);
    setenv("XDG_DATA_HOME", path.c_str(), 1);
    setenv("ZOL_COMMON_DATA_DIR", path.c_str(), 1);
    return path.string() + "/";
  }();
  return folder;
}

Log::Record RecordOf(int i) {
  Log::Record record;
  record.level = Log::Level::Info;
  record.text = "Record " + std::to_string(i) + " of the benchmark\twith a tab";
  return record;
}

void BM_MessageLogShown(benchmark::State& state) {
  BenchFolder();
  plat::test::EnsureApplication();
  zolMsgLogAppender appender(Log::Level::Trace);
  appender.Window()->SetMaxItems(100);
  ShowMessageLog();
  Log::LineFormatter formatter;
  for (auto _ : state)
    for (int i = 0; i < kRecords; ++i) appender.Append(formatter, RecordOf(i));
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_MessageLogShown)->Unit(benchmark::kMillisecond);

void BM_BaselineFileAppender(benchmark::State& state) {
  Log::FileAppender appender(BenchFolder() + "bench.log", Log::Level::Trace);
  Log::LineFormatter formatter;
  for (auto _ : state)
    for (int i = 0; i < kRecords; ++i) appender.Append(formatter, RecordOf(i));
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_BaselineFileAppender)->Unit(benchmark::kMillisecond);

}  // namespace
