// Reading 10^6 framed records of an older-product file whose class has no
// reader (each skipped by its length) against a plain fread of the same
// bytes. The record loop should stay within 3x of its baseline.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/tarvexread/OldFormatStream.h"
#include "files/tarvexread/PackedFields.h"
#include "files/tarvexread/RecordLoop.h"

namespace {

constexpr int kRecords = 1000000;

// The records: class index 0 (a class without a reader), length 4, four bytes.
class RecordFile {
 public:
  RecordFile() {
    const int fd = mkstemp(path_);
    if (fd < 0) return;
    close(fd);
    std::vector<unsigned char> bytes;
    bytes.reserve(kRecords * 6);
    for (int i = 0; i < kRecords; ++i) bytes.insert(bytes.end(), {0x00, 0x04, 0x11, 0x22, 0x33, 0x44});
    if (std::FILE* f = std::fopen(path_, "wb")) {
      made_ = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
      std::fclose(f);
    }
  }
  ~RecordFile() {
    if (made_) std::remove(path_);
  }
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  bool Made() const { return made_; }
  const char* Path() const { return path_; }

 private:
  char path_[32] = "/tmp/tarvex_recordsXXXXXX";
  bool made_ = false;
};

void BM_RecordLoop(benchmark::State& state) {
  RecordFile file;
  if (!file.Made()) return state.SkipWithError("no file");
  for (auto _ : state) {
    tarvex::OldFormatStream stream;
    stream.file = std::fopen(file.Path(), "rb");
    stream.mode = 'r';
    stream.fileSize = kRecords * 6;
    stream.classes = {{43, 0}};
    std::int16_t status = 0;
    int read = 0;
    for (; read < kRecords && status == 0; ++read) tarvex::ReadNextRecord(stream, status);
    if (status != 0) state.SkipWithError("framing error");
    benchmark::DoNotOptimize(read);
  }
}

void BM_Baseline(benchmark::State& state) {
  RecordFile file;
  if (!file.Made()) return state.SkipWithError("no file");
  std::vector<unsigned char> buffer(65536);
  for (auto _ : state) {
    std::FILE* f = std::fopen(file.Path(), "rb");
    std::size_t total = 0, got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) total += got;
    std::fclose(f);
    benchmark::DoNotOptimize(total);
  }
}

BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordLoop)->Unit(benchmark::kMillisecond);

}  // namespace
