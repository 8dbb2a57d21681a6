#pragma once
// The dimension records of the older format: the base "dimen" (37) that
// every dimension record starts with (text, tolerances, arrowheads and an
// optional text record carrying the text style), and the linear "ldimen"
// (38), which becomes a horizontal, vertical or parallel dimension.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "files/tarvexread/GObjectHeader.h"
#include "math/pt3d.h"

class DimenClass;

namespace tarvex {

struct OldFormatStream;
struct TextRecord;

struct DimenRecord {
  DimenRecord();
  ~DimenRecord();
  DimenRecord(const DimenRecord&) = delete;
  DimenRecord& operator=(const DimenRecord&) = delete;

  GObjectHeader header;
  std::unique_ptr<TextRecord> textRecord;
  // A "#" separates the prefix from the suffix.
  std::optional<std::string> text;
  float plusTolerance = 0, minusTolerance = 0;
  float baseFloat = 1.0f;
  std::int8_t decimals = 3;
  // The older format's tolerance code (1 to 8).
  std::int8_t toleranceType = 0;
  // The dimension's arrow type minus 1.
  std::int8_t arrowStyle = 0;
  std::int8_t dimFlags = 0;
  std::int8_t textMode = 0;
  std::int8_t dimByteA = 0;
  // Bit 0 style flag 1, bit 1 style flag 2, bit 2 suppress leading zeros,
  // bit 3 suppress trailing zeros.
  std::int8_t zeroFlags = 0;
  std::int8_t dimByteB = 100;
  float arrowLength = 1.0f, arrowWidth = 1.0f;
  std::int8_t toleranceDecimals = 3;
  float dimFloatA = 0.75f;
  std::optional<std::string> extraTextA, extraTextB;

  static void Init(std::int16_t code, DimenRecord& record);
  // The base part by the version of "dimen"; false on failure.
  static bool Exchange(DimenRecord& record, OldFormatStream& stream);
  static void Free(DimenRecord& record);
};

// The old tolerance code as the entity's tolerance type (1 none for an
// unknown one), and back (0 for a type the format has no code for).
std::int16_t ToleranceTypeFromOld(int oldCode);
std::int8_t ToleranceTypeToOld(int type);
// The base record's style values on the dimension: tolerances, decimals,
// arrowheads, zero suppression, the text record's style, the text split at
// "#" (prefix item 6, suffix item 5), text mode and tolerance type.
void ApplyDimensionStyle(const DimenRecord& record, DimenClass& dimension);

struct LinearDimRecord {
  DimenRecord base;
  Pt3D p1, p2, p3;
  float linFloatA = 0, linFloatB = 0.5f;
  // 0 vertical, 1 horizontal, 2 parallel; 3 to 5 other kinds (see ToEntity).
  std::int16_t linearKind = 0;
  char linByte = 0;
  double normal[3] = {0, 0, 1};
  Pt3D axisPoint;
  Pt3D frame1{1, 0, 0}, frame2{0, 1, 0};
  float witnessStart = 0.4f;
  std::int8_t witnessFlags = 3;
  float witnessEnd = 0.4f;
  std::int16_t styleValue = 0;
  float linFloats[6] = {-1, -1, 1, -1, -1, -1};

  static void Init(std::int16_t code, LinearDimRecord& record);
  // The base, then the linear fields from class version 5 on.
  static bool Exchange(LinearDimRecord& record, OldFormatStream& stream);
  // The dimension entity, placed; false when none is made (kind 3, or kind
  // 4 or 5 on no axis).
  static bool ToEntity(LinearDimRecord& record);
  static void Free(LinearDimRecord& record);
};

}  // namespace tarvex
