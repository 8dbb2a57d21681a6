#pragma once
// The catalogue of the older program's record classes: 100 names whose
// index is the record code, and the codes the record loop dispatches.
#include <array>
#include <cstdint>
#include <string>

namespace tarvex {

constexpr int kRecordCodes = 100;
extern const std::array<const char*, kRecordCodes> RecordClassNames;

namespace RecordCode {
constexpr std::int16_t kGObject = 25;
constexpr std::int16_t kLayerTable = 24;
constexpr std::int16_t kPoint = 32;
constexpr std::int16_t kStyle = 36;
constexpr std::int16_t kSymbolMaster = 47;
constexpr std::int16_t kWorkPlane = 58;
constexpr std::int16_t kFile = 60;
constexpr std::int16_t kSpline = 69;
constexpr std::int16_t kNurbsSurface = 72;
}  // namespace RecordCode

// The code whose name matches the first 8 characters of the name (the
// first of the empty names for an empty one); 0 when none does.
std::int16_t ClassIdByName(const std::string& name);
// Whether the name is that of a class of the format ("point" among them):
// not empty, and its first 8 characters those of a catalogue name.
bool IsCatalogueClassName(const std::string& name);
// The name of a code (empty outside the catalogue), cut to fit the buffer.
void ClassName(std::int16_t id, std::uint16_t length, char* buffer);
std::string ClassName(std::int16_t id);
// Whether the dispatcher has a reader kind for the code (the rest is
// skipped by its length).
bool IsDispatchedCode(std::int16_t code);

}  // namespace tarvex
