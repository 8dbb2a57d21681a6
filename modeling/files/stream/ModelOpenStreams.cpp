#include "files/stream/ModelOpenStreams.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kReadBufferBytes = 64 * 1024;
constexpr std::size_t kWriteBufferBytes = 256 * 1024;

struct OpenStream {
  ModelStream* stream;
  int descriptor;  // -1 for a stream over memory
  long size;
  std::unique_ptr<char[]> buffer;
};

std::mutex gMutex;
std::vector<OpenStream> gOpen;

// An entry left by a stream closed without ModelStreamClose; its buffer is
// no longer in use.
void ForgetStale(ModelStream* stream) {
  std::erase_if(gOpen, [&](const OpenStream& open) { return open.stream == stream; });
}

void Track(ModelStream* stream, int descriptor, long size, std::unique_ptr<char[]> buffer) {
  const std::lock_guard lock(gMutex);
  ForgetStale(stream);
  gOpen.push_back({stream, descriptor, size, std::move(buffer)});
}

// Whether the first line end of the text is an LF that no CR follows.
bool EndsLinesWithLf(std::FILE* file) {
  constexpr int kLook = 4096;
  for (int i = 0, c = std::fgetc(file); i < kLook && c != EOF; ++i, c = std::fgetc(file)) {
    if (c == '\r') return false;
    if (c == '\n') return std::fgetc(file) != '\r';
  }
  return true;
}

// CR LF, LF CR and a lone CR or LF each become one LF.
std::string WithLfLineEnds(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      out += c;
      continue;
    }
    out += '\n';
    const char pair = c == '\r' ? '\n' : '\r';
    if (i + 1 < text.size() && text[i + 1] == pair) ++i;
  }
  return out;
}

}  // namespace

ModelStream* ModelStreamOpenText(const char* path) {
  if (!path) return nullptr;
  std::FILE* probe = std::fopen(path, "rb");
  if (!probe) return nullptr;
  struct stat info {};
  const bool regular = ::fstat(::fileno(probe), &info) == 0 && S_ISREG(info.st_mode);
  if (!regular || info.st_size == 0 || EndsLinesWithLf(probe)) {
    std::fclose(probe);
    return ModelStreamOpen(path, "r");
  }
  std::string text;
  std::rewind(probe);
  char piece[65536];
  for (std::size_t got; (got = std::fread(piece, 1, sizeof piece, probe)) > 0;) text.append(piece, got);
  const bool failed = std::ferror(probe) != 0;
  std::fclose(probe);
  if (failed) return nullptr;
  const std::string lf = WithLfLineEnds(text);
  auto buffer = std::make_unique<char[]>(lf.size());
  std::memcpy(buffer.get(), lf.data(), lf.size());
  ModelStream* stream = ::fmemopen(buffer.get(), lf.size(), "r");
  if (!stream) return nullptr;
  Track(stream, -1, static_cast<long>(lf.size()), std::move(buffer));
  return stream;
}

ModelStream* ModelStreamOpen(const char* path, const char* mode) {
  if (!path || !mode) return nullptr;
  ModelStream* stream = std::fopen(path, mode);
  if (!stream) return stream;
  const bool reading = mode[0] == 'r' && !std::strchr(mode, '+');
  struct stat info {};
  if (::fstat(::fileno(stream), &info) != 0 || !S_ISREG(info.st_mode)) return stream;
  // Writers fill in length fields while the record is still in the buffer.
  const std::size_t bytes = reading ? kReadBufferBytes : kWriteBufferBytes;
  auto buffer = std::make_unique<char[]>(bytes);
  if (std::setvbuf(stream, buffer.get(), _IOFBF, bytes) != 0) return stream;
  // A seek before the first read or write lets the C library know the
  // position, so that ftell and seeks within the buffer need no call to the
  // system.
  std::fseek(stream, 0, SEEK_SET);
  Track(stream, ::fileno(stream), reading ? static_cast<long>(info.st_size) : -1, std::move(buffer));
  return stream;
}

int ModelStreamClose(ModelStream* stream) {
  if (!stream) return 0;
  std::unique_ptr<char[]> buffer;  // outlives the fclose that may still use it
  {
    const std::lock_guard lock(gMutex);
    const auto found = std::find_if(gOpen.begin(), gOpen.end(), [&](const OpenStream& s) { return s.stream == stream; });
    if (found != gOpen.end()) {
      buffer = std::move(found->buffer);
      gOpen.erase(found);
    }
  }
  return std::fclose(stream);
}

long ModelStreamKnownSize(ModelStream* stream) {
  const std::lock_guard lock(gMutex);
  for (const OpenStream& open : gOpen)
    if (open.stream == stream && open.descriptor == ::fileno(stream)) return open.size;
  return -1;
}
