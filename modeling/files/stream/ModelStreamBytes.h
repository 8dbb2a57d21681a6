#pragma once
// Bytes into and out of a model stream through the C library's own buffer:
// where the buffer has room (or holds the bytes), they are copied straight
// into (or out of) it, as putc_unlocked and getc_unlocked do one byte at a
// time, with no call and no lock per value; otherwise the library's calls
// fill or empty the buffer.
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "files/stream/ModelStream.h"

// Whether every byte was taken into the stream.
inline bool ModelPutBytes(ModelStream* stream, const void* data, std::size_t size) {
#if defined(__GLIBC__)
  if (static_cast<std::size_t>(stream->_IO_write_end - stream->_IO_write_ptr) >= size) {
    std::memcpy(stream->_IO_write_ptr, data, size);
    stream->_IO_write_ptr += size;
    return true;
  }
  return fwrite_unlocked(data, 1, size, stream) == size;
#else
  return std::fwrite(data, 1, size, stream) == size;
#endif
}

// The count of bytes read, less than size only at the end or after an error.
inline std::size_t ModelTakeBytes(ModelStream* stream, void* buffer, std::size_t size) {
#if defined(__GLIBC__)
  if (static_cast<std::size_t>(stream->_IO_read_end - stream->_IO_read_ptr) >= size) {
    std::memcpy(buffer, stream->_IO_read_ptr, size);
    stream->_IO_read_ptr += size;
    return size;
  }
  return fread_unlocked(buffer, 1, size, stream);
#else
  return std::fread(buffer, 1, size, stream);
#endif
}

// The bytes read ahead into the buffer and not yet taken; empty when the
// buffer holds none.
struct ModelBufferedBytes {
  const char* data;
  std::size_t size;
};

inline ModelBufferedBytes ModelBuffered(ModelStream* stream) {
#if defined(__GLIBC__)
  if (stream->_IO_read_ptr < stream->_IO_read_end)
    return {stream->_IO_read_ptr, static_cast<std::size_t>(stream->_IO_read_end - stream->_IO_read_ptr)};
#endif
  (void)stream;
  return {nullptr, 0};
}

// Takes count bytes of those ModelBuffered answered.
inline void ModelTakeBuffered(ModelStream* stream, std::size_t count) {
#if defined(__GLIBC__)
  stream->_IO_read_ptr += count;
#else
  (void)stream, (void)count;
#endif
}

// The next byte, consumed; EOF at the end.
inline int ModelTakeByte(ModelStream* stream) { return getc_unlocked(stream); }

// Puts back c, the byte last taken, as ungetc does; EOF puts back nothing.
inline void ModelUntakeByte(ModelStream* stream, int c) {
  if (c == EOF) return;
#if defined(__GLIBC__)
  if (stream->_IO_read_ptr > stream->_IO_read_base && static_cast<unsigned char>(stream->_IO_read_ptr[-1]) == c) {
    --stream->_IO_read_ptr;
    stream->_flags &= ~_IO_EOF_SEEN;
    return;
  }
#endif
  std::ungetc(c, stream);
}

// The next byte, left in the stream; EOF at the end.
inline int ModelPeekByte(ModelStream* stream) {
#if defined(__GLIBC__)
  if (stream->_IO_read_ptr < stream->_IO_read_end) return static_cast<unsigned char>(*stream->_IO_read_ptr);
#endif
  const int c = ModelTakeByte(stream);
  ModelUntakeByte(stream, c);
  return c;
}

// Drops the next byte when it is c.
inline void ModelSkipByte(ModelStream* stream, int c) {
  if (ModelPeekByte(stream) == c) ModelTakeByte(stream);
}

// Overwrites the size bytes that were written back bytes before the current
// position, when they are still in the buffer and not yet in the file;
// false, with nothing changed, when they are not.
inline bool ModelPatchBuffered(ModelStream* stream, std::size_t back, const void* data, std::size_t size) {
#if defined(__GLIBC__)
  if (size > back || stream->_IO_write_ptr - stream->_IO_write_base < static_cast<std::ptrdiff_t>(back))
    return false;
  std::memcpy(stream->_IO_write_ptr - back, data, size);
  return true;
#else
  (void)stream, (void)back, (void)data, (void)size;
  return false;
#endif
}
