#pragma once
// The meaning of a geometric tolerance callout: the size callout line and
// the one or two rows of its feature control frame. A dimension of subtype
// 104 owns one; its texts and frame lines are rebuilt from it.
#include <array>
#include <cstdint>

#include "math/pt3d.h"

// Tolerance per unit length (kind 1) or per unit area (kind 2); -1 none.
struct GDTUnitBasis {
  std::int16_t Kind = -1;
  double FirstSize = 0;
  double SecondSize = 0;
};

// A datum reference: one letter group (kind 1) or two forming a common datum
// (kind 2); -1 none. Letters hold at most 3 characters and the terminator.
struct GDTDatumRef {
  static constexpr std::size_t kLettersSize = 4;
  std::int16_t Kind = -1;
  std::array<char, kLettersSize> FirstLetters{};
  std::array<char, kLettersSize> SecondLetters{};
  std::int16_t FirstModifier = -1;
  std::int16_t SecondModifier = -1;
};

struct GDTFrameRow {
  std::int16_t Characteristic = -1;  // 1 to 14
  std::int16_t DiameterZone = -1;    // 1 shows the diameter symbol
  double Tolerance = 0;
  GDTUnitBasis UnitBasis;
  std::int16_t MaterialCondition = -1;  // 1 maximum, 2 least, 3 regardless of feature size
  std::int16_t RowModifier = -1;        // 1 free state, 2 statistical, 3 tangent plane
  std::int16_t ProjectedZone = -1;      // 1 shows the projected zone and its height
  double ProjectedHeight = 0;
  std::array<GDTDatumRef, 3> Datums;
};

struct GDTFrameData {
  static constexpr int kSizes = 8;
  // The compartment sizes by index.
  enum Size { kCharacteristic, kTolerance, kModifier, kProjected, kDatum1, kDatum2, kDatum3, kRowHeight };

  std::int16_t LeaderShown = 1;
  std::int16_t NoSizeCallout = 0;
  std::int16_t ToleranceType = 13;  // 1, 2, 5, 6 or 13; others show no value
  std::int16_t Count = 0;           // places, shown when above 1
  std::int16_t FeatureSymbol = -1;  // 1 to 11
  double Value = 0;
  double Upper = 0;
  double Lower = 0;
  std::int16_t RangeWord = -1;        // 1 MIN, 2 MAX, 3 AVG, 4 THRU
  std::int16_t CalloutModifier = -1;  // 1 free state, 2 statistical
  std::int16_t Reference = 0;
  std::int16_t FrameKind = 1;  // -1 none, 1 one row, 2 two rows, 3 composite
  std::int16_t AllAround = 0;
  std::array<GDTFrameRow, 2> Rows;
  // Set by the layout, never stored.
  Pt3D FrameOrigin{0, 0, 0};
  std::array<double, kSizes> Sizes{};

  // The number of frame rows (0 to 2); composite is set for a composite frame.
  int GetRowCount(bool* composite) const;
};

// The letters are a datum: not empty, at most 3, each a capital other than I, O and Q.
bool GDT_IsValidDatumLetters(const char* text);
