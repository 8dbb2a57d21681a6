#pragma once
// Older-product files: the file test, and opening and closing a stream
// with its 64-byte header and its six sections.
//
// Header: sixteen 32-bit big-endian integers: the magic 0xABCDE0 with a
// flavour in its low 4 bits, the format version, the body's offset (64),
// the offsets of sections 1 to 6 (0: absent) and zeros.
#include <cstdint>
#include <memory>
#include <string>

#include "files/tarvexread/OldFormatStream.h"

class FileSpec;

namespace tarvex {

constexpr std::uint32_t kOldProductMagic = 0xABCDE0;
constexpr std::uint32_t kOldProductMagicBefore3 = 0xABCDEF;
constexpr std::uint32_t kHighestTestedVersion = 7;
constexpr std::uint32_t kHighestReadVersion = 6;
constexpr std::uint32_t kWrittenVersion = 5;
constexpr std::size_t kHeaderBytes = 64;

constexpr int kOpenRead = 0x40;
constexpr int kOpenWrite = 0x80;

// Statuses of the file test.
namespace OldFileStatus {
constexpr std::int16_t kAccepted = 0;
constexpr std::int16_t kCannotOpen = 1;
constexpr std::int16_t kShort = 2;
constexpr std::int16_t kNotOldProduct = 3;
constexpr std::int16_t kTooNew = 4;
}  // namespace OldFileStatus

bool TestOldProductFile(const std::string& path, std::int16_t* status);
bool IsOldProductFile(const FileSpec& spec, std::int16_t* status);

// What opening checks before it reads a section, with its messages: the
// header, the version (strings 5003 and 5004 above version 6) and that no
// section lies past the end of the file. Reads nothing into the model.
bool CheckOldProductFile(const std::string& path);

// Mode 0x40 reads (the header checked, every section read), 0x80 writes (a
// blank header, the sections prepared); the whole mode is kept. 1 on
// success; after a failure no file stays open.
int OpenOldFormatStream(std::unique_ptr<OldFormatStream>& out, const std::string& path, int mode);
// Writing: the end marker, the sections and the header; then the sections
// are released, the file closed and the extra field letters emptied. 0 for
// no stream, else 1 (0 as well when the written file failed).
int CloseOldFormatStream(std::unique_ptr<OldFormatStream> stream);

}  // namespace tarvex
