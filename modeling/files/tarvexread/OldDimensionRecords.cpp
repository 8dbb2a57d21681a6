/*
 * Carries dimension records between the older format's stream and memory, and turns a linear
 * record into a dimension entity. A caller runs Init first, then Exchange, which reads or writes
 * according to the stream's mode, and after reading ToEntity. The linear record holds a base
 * record and has the base functions do their part before its own. How many fields are exchanged
 * depends on the class versions held by the stream, so the values set by Init remain for fields a
 * file does not store.
 */
#include "files/tarvexread/OldDimensionRecords.h"

#include <cmath>

#include "dimensions/HVPDim.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/OldCurveRecords.h"
#include "files/tarvexread/OldFormatStream.h"
#include "files/tarvexread/OldTextRecords.h"

namespace tarvex {
namespace {

constexpr std::int16_t kDimenCode = 37;
constexpr std::int16_t kLinearCode = 38;
constexpr std::uint8_t kBasePatternAndWeight = 33;

// Old codes 1 to 8 and the entity's types they stand for.
constexpr std::int16_t kToleranceTypes[8] = {2, 13, 5, 6, 7, 8, 3, 4};

// Adds two exchange results and keeps a failure: 3 and 4 give 7, while -1 and 4 give -1, so one
// test at the end of a chain is enough. The later exchanges still run after a failure.
int OldDimensionRecordsSum(int a, int b) { return a < 0 || b < 0 ? -1 : a + b; }

// Two usable points may still be parallel or zero as directions and so span no plane; the length
// of their cross product is then near zero and rules them out.
bool UsableFrame(const Pt3D& x, const Pt3D& y) {
  return IsUsablePoint(x) && IsUsablePoint(y) && Pt3DCross(x, y).Length() > 1e-9;
}

// Only the first run counts, and the style of its first change wins over the run's own. The result
// can be null, so the caller has to test it.
const StyleRecord* TextStyleOf(const DimenRecord& record) {
  if (!record.textRecord || record.textRecord->runs.empty()) return nullptr;
  const TextRun& run = record.textRecord->runs.front();
  if (!run.changes.empty() && run.changes.front().style) return run.changes.front().style;
  return run.style;
}

}  // namespace

// Defined here because the header only declares TextRecord, and the unique_ptr member needs the
// complete type to delete it.
DimenRecord::DimenRecord() = default;
DimenRecord::~DimenRecord() = default;

void DimenRecord::Init(std::int16_t code, DimenRecord& record) {
  // Drops the texts of a record that was used before, so Init can be called on it again.
  Free(record);
  record.header = GObjectHeader();
  GObjectHeader::Init(static_cast<std::uint16_t>(code), record.header);
  record.header.patternAndWeight = kBasePatternAndWeight;
  record.plusTolerance = record.minusTolerance = 0;
  record.baseFloat = 1.0f;
  record.decimals = 3;
  record.toleranceType = record.arrowStyle = record.dimFlags = record.textMode = record.dimByteA = 0;
  record.zeroFlags = 0;
  record.dimByteB = 100;
  record.arrowLength = record.arrowWidth = 1.0f;
  record.toleranceDecimals = 3;
  record.dimFloatA = 0.75f;
}

bool DimenRecord::Exchange(DimenRecord& record, OldFormatStream& stream) {
  // Registered before anything else is exchanged, whatever the format.
  const std::uint16_t version = ClassVersion(stream, kDimenCode, 4);
  if (GObjectHeader::Exchange(record.header, stream) < 0) return false;
  // Versions 0 and 1 hold the header alone. On reading, ClassVersion gives 0 for a class the
  // stream's table lacks, so such a record also stops here and keeps its other values.
  if (version < 2) return true;
  // Tells whether a text record follows. It is computed for writing and overwritten by the last
  // field when reading.
  std::int32_t mark = record.textRecord ? 1 : 0;
  if (ExchangeFields(stream, "Sffbbbbi", &record.text, &record.plusTolerance, &record.minusTolerance,
                     &record.decimals, &record.toleranceType, &record.arrowStyle, &record.dimFlags, &mark) < 0 ||
      stream.endOfData)
    return false;
  if (mark == 0) return true;
  if (stream.Reading()) {
    // The new text record is attached only after it has been read successfully, so a failure
    // leaves textRecord as it was.
    auto text = std::make_unique<TextRecord>();
    TextRecord::Init(35, *text);
    if (TextRecord::Exchange(*text, stream) < 0) return false;
    record.textRecord = std::move(text);
    return true;
  }
  return record.textRecord && TextRecord::Exchange(*record.textRecord, stream) >= 0;
}

void DimenRecord::Free(DimenRecord& record) {
  record.text.reset();
  record.extraTextA.reset();
  record.extraTextB.reset();
  record.textRecord.reset();
}

// Codes outside 1 to 8 give 1, zero and negative ones included; code 2 gives 13.
std::int16_t ToleranceTypeFromOld(int oldCode) { return oldCode >= 1 && oldCode <= 8 ? kToleranceTypes[oldCode - 1] : 1; }

// Searches the same table the other way: 13 gives 2. Type 1 is not in the table and gives 0, which
// ToleranceTypeFromOld turns back into 1.
std::int8_t ToleranceTypeToOld(int type) {
  for (int code = 1; code <= 8; ++code)
    if (kToleranceTypes[code - 1] == type) return static_cast<std::int8_t>(code);
  return 0;
}

void ApplyDimensionStyle(const DimenRecord& record, DimenClass& dimension) {
  dimension.SetMinusTolerance(record.minusTolerance);
  dimension.SetPlusTolerance(record.plusTolerance);
  dimension.Style.DecimalPlaces = record.decimals;
  dimension.Style.ToleranceDecimalPlaces = record.toleranceDecimals;
  dimension.Style.ArrowType = static_cast<std::int16_t>(record.arrowStyle + 1);
  // A length that is infinite or not a number is passed over, and the dimension keeps the one it
  // had.
  if (std::isfinite(record.arrowLength)) dimension.SetLength(&DimStyle::ArrowLength, record.arrowLength, true);
  if (std::isfinite(record.arrowWidth)) dimension.SetLength(&DimStyle::ArrowHeight, record.arrowWidth, true);
  dimension.SetStyleFlag1((record.zeroFlags & 0x01) != 0);
  dimension.SetStyleFlag2((record.zeroFlags & 0x02) != 0);
  // These bits suppress zeros, so they are inverted for the setters: zeroFlags 5 turns style flag
  // 1 on, passes 0 for leading zeros and 1 for trailing ones.
  dimension.SetLeadingZeroFlag((record.zeroFlags & 0x04) ? 0 : 1);
  dimension.SetTrailingZerosFlag((record.zeroFlags & 0x08) ? 0 : 1);
  if (const StyleRecord* style = TextStyleOf(record)) {
    if (std::isfinite(style->size) && style->size > 0) dimension.SetTextHeight(style->size, true);
    if (style->fontIndex >= 0) dimension.SetFont(style->fontIndex);
    dimension.SetFontStyle(static_cast<std::uint8_t>(style->styleBits & 0xFF));
  }
  if (record.text) {
    const std::string& text = *record.text;
    const std::size_t hash = text.find('#');
    if (hash == std::string::npos && !text.empty()) {
      // No place for the measured value: the text is the dimension's own
      // value, as a dimension whose value was typed over writes it.
      dimension.SetItem(DimenClass::kSlotValue, text);
      dimension.Style.ValueIsMeasured = 0;
    } else {
      // Splits at the first "#", so a later one stays in the suffix: "2x #mm" gives "2x " and
      // "mm". An empty text also comes here and sets nothing.
      const std::string prefix = text.substr(0, hash);
      const std::string suffix = hash == std::string::npos ? std::string() : text.substr(hash + 1);
      if (!prefix.empty()) dimension.SetItem(DimenClass::kSlotPrefix, prefix);
      if (!suffix.empty()) dimension.SetItem(DimenClass::kSlotSuffix, suffix);
    }
  }
  dimension.Style.TextPlacement = record.textMode == 1 ? 3 : record.textMode == 2 ? 4 : 1;
  dimension.SetToleranceType(ToleranceTypeFromOld(record.toleranceType));
}

void LinearDimRecord::Init(std::int16_t code, LinearDimRecord& record) {
  DimenRecord::Init(code, record.base);
  record.p1 = record.p2 = record.p3 = record.axisPoint = Pt3D();
  record.linFloatA = 0;
  record.linFloatB = 0.5f;
  record.linearKind = 0;
  record.linByte = 0;
  record.normal[0] = record.normal[1] = 0;
  record.normal[2] = 1;
  record.frame1 = Pt3D(1, 0, 0);
  record.frame2 = Pt3D(0, 1, 0);
  record.witnessStart = record.witnessEnd = 0.4f;
  record.witnessFlags = 3;
  record.styleValue = 0;
  const float floats[6] = {-1, -1, 1, -1, -1, -1};
  for (int k = 0; k < 6; ++k) record.linFloats[k] = floats[k];
  // Has to follow DimenRecord::Init, which sets the mode to 0. ApplyDimensionStyle turns 2 into
  // text placement 4.
  record.base.textMode = 2;
}

bool LinearDimRecord::Exchange(LinearDimRecord& record, OldFormatStream& stream) {
  if (!DimenRecord::Exchange(record.base, stream)) return false;
  // The default counts only when writing: before format 3 the class goes out as version 2, and the
  // linear fields below are left out.
  const std::uint16_t version = ClassVersion(stream, kLinearCode, stream.formatVersion < 3 ? 2 : 5);
  if (version < 5) return true;
  DimenRecord& b = record.base;
  Pt3D* p1[] = {&record.p1};
  Pt3D* p2[] = {&record.p2};
  Pt3D* p3[] = {&record.p3};
  Pt3D* axis[] = {&record.axisPoint};
  Pt3D* frame1[] = {&record.frame1};
  Pt3D* frame2[] = {&record.frame2};
  // The kind is stored twice. Writing puts the same value in both places; reading drops the first
  // and keeps the second.
  std::int16_t kindCopy = record.linearKind;
  int result = ExchangeFields(stream, "VVVffsc3ds", p1, p2, p3, &record.linFloatA, &record.linFloatB, &kindCopy,
                              &record.linByte, record.normal, &record.linearKind);
  result = OldDimensionRecordsSum(
      result, ExchangeFields(stream, "VVVfbfs6f", axis, frame1, frame2, &record.witnessStart, &record.witnessFlags,
                             &record.witnessEnd, &record.styleValue, record.linFloats));
  // These fields belong to the base record but are stored after the linear ones, so below class
  // version 5 they are not exchanged.
  result = OldDimensionRecordsSum(
      result, ExchangeFields(stream, "bbbbffbfSS", &b.textMode, &b.dimByteA, &b.zeroFlags, &b.dimByteB, &b.arrowLength,
                             &b.arrowWidth, &b.toleranceDecimals, &b.dimFloatA, &b.extraTextA, &b.extraTextB));
  return result >= 0 && !stream.endOfData;
}

bool LinearDimRecord::ToEntity(LinearDimRecord& record) {
  if (!IsUsablePoint(record.p1) || !IsUsablePoint(record.p2) || !IsUsablePoint(record.p3)) return false;
  auto dimension = std::make_unique<HVPDim>();
  dimension->Header.SetSubType(0);
  const Pt3D points[3] = {record.p1, record.p2, record.p3};
  dimension->AssignPoints(points, 3);
  if (UsableFrame(record.frame1, record.frame2)) dimension->SetTextPlane(record.frame1, record.frame2);
  ApplyDimensionStyle(record.base, *dimension);
  dimension->SetStyleValue(record.styleValue);
  const bool onX = record.axisPoint.x != 0, onY = record.axisPoint.y != 0;
  switch (record.linearKind) {
    case 0: dimension->Header.SetSubType(HVPDim::kSubtypeVertical); break;
    case 1: dimension->Header.SetSubType(HVPDim::kSubtypeHorizontal); break;
    case 2: dimension->Header.SetSubType(HVPDim::kSubtypeOblique); break;
    case 3: dimension->Header.SetSubType(0); break;
    case 4:
      // X wins when both components are non-zero: (1, 2, 0) gives horizontal, (0, 2, 0) vertical,
      // and (0, 0, 1) leaves subtype 0.
      if (onX || onY) dimension->Header.SetSubType(onX ? HVPDim::kSubtypeHorizontal : HVPDim::kSubtypeVertical);
      dimension->Style.WitnessStart = (record.witnessFlags & 1) ? 1 : 0;
      dimension->Style.WitnessEnd = (record.witnessFlags & 2) ? 1 : 0;
      if (std::isfinite(record.witnessStart)) dimension->SetWitnessStart(record.witnessStart, true);
      if (std::isfinite(record.witnessEnd)) dimension->SetWitnessEnd(record.witnessEnd, true);
      break;
    case 5:
      if (onX || onY) dimension->Header.SetSubType(onX ? 96 : 97);
      break;
    default: break;
  }
  // Subtype 0 still stands for kind 3, for unknown kinds and for kinds 4 and 5 without an axis;
  // the unique_ptr then deletes the dimension.
  if (dimension->Header.SubType == 0) return false;
  // Depends on the points and the final subtype, so it stands after the switch; Regenerate follows
  // once the values are set.
  if (HVPDim::IsLinear(dimension->Header.SubType)) HVPDim::OffsetFromTextPoint(*dimension);
  dimension->Regenerate();
  // Ownership is given up here, and the callee's result becomes the answer.
  return ApplyGraphicAttributes(dimension.release(), record.base.header);
}

void LinearDimRecord::Free(LinearDimRecord& record) { DimenRecord::Free(record.base); }

}  // namespace tarvex
