#pragma once
// The six sections of an older-product file, by id: 1 class table, 2
// layers, 3 symbol definitions, 4 settings blocks (written only), 5 block
// lengths, 6 named views. Each handler takes one code.
#include <array>
#include <cstdint>

namespace tarvex {

struct OldFormatStream;

namespace SectionCode {
constexpr int kRead = 11;
constexpr int kWrite = 12;
constexpr int kPrepareRead = 13;
constexpr int kPrepareWrite = 14;
constexpr int kReleaseRead = 15;
constexpr int kReleaseWrite = 16;
}  // namespace SectionCode

using SectionHandler = void (*)(OldFormatStream& stream, int code);

struct SectionEntry {
  int id;
  SectionHandler handler;
};

// In table order: 6, 4, 3, 2, 5, 1.
extern const std::array<SectionEntry, 6> kSections;
void ForEachSection(OldFormatStream& stream, int code);

void ExchangeClassTable(OldFormatStream& stream, int code);
void ExchangeLayerSection(OldFormatStream& stream, int code);
void ExchangeSymbolSection(OldFormatStream& stream, int code);
void WriteSettingsSection(OldFormatStream& stream, int code);
void ExchangeBlockTable(OldFormatStream& stream, int code);
void ExchangeViewSection(OldFormatStream& stream, int code);

// Most entries of a class table that is read.
constexpr std::int32_t kMostClasses = 2048;

}  // namespace tarvex
