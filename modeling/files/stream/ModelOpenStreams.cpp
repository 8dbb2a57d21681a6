#include "files/stream/ModelOpenStreams.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr std::size_t kReadBufferBytes = 64 * 1024;

struct OpenStream {
  ModelStream* stream;
  int descriptor;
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

}  // namespace

ModelStream* ModelStreamOpen(const char* path, const char* mode) {
  if (!path || !mode) return nullptr;
  ModelStream* stream = std::fopen(path, mode);
  if (!stream || mode[0] != 'r' || std::strchr(mode, '+')) return stream;
  struct stat info {};
  if (::fstat(::fileno(stream), &info) != 0 || !S_ISREG(info.st_mode)) return stream;
  auto buffer = std::make_unique<char[]>(kReadBufferBytes);
  if (std::setvbuf(stream, buffer.get(), _IOFBF, kReadBufferBytes) != 0) return stream;
  // A seek before the first read lets the C library know the position, so
  // that ftell and seeks within the buffer need no call to the system.
  std::fseek(stream, 0, SEEK_SET);
  const std::lock_guard lock(gMutex);
  ForgetStale(stream);
  gOpen.push_back({stream, ::fileno(stream), static_cast<long>(info.st_size), std::move(buffer)});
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
