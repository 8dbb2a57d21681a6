// The dimension record of the model file. The writer picks the record
// version from the file version (2 to 14); the reader takes versions 1 to
// 14 and fills in what older ones lack; 14 adds the style flags and value
// that older-format imports bring. Versions up to 8 number tolerance
// types differently and keep the lower tolerance as a positive amount; up
// to 6 code units differently; up to 5 keep no zero flags.
#include <cstring>
#include <new>
#include <string>

#include "base/Log.h"
#include "dimensions/DimStdDefs.h"
#include "dimensions/DimenClass.h"
#include "dimensions/GDTDim.h"
#include "files/stream/ModelFile.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelStream.h"

namespace {

// Versions 1 and 2 store no text count: they hold exactly kOldItemCount texts, so SaveData and
// LoadData both fall back on 7 for them.
constexpr short kOldest = 1, kNewest = 14, kStyleExtras = 14;
constexpr int kOldItemCount = 7;

// Two pairs share a code, so the way back is not exact: types 1 and 3 both give 1, types 4 and 13
// both give 3, and ToleranceFromOldCode turns these into 1 and 4. A type outside 1 to 13 is
// written as code 1.
std::int16_t OldToleranceCode(int type) {
  static constexpr std::int16_t kCodes[] = {1, 2, 1, 3, 4, 5, 6, 7, 8, 9, 11, 12, 3};
  return type >= 1 && type <= 13 ? kCodes[type - 1] : 1;
}

// Code 10, which OldToleranceCode does not produce, reads as type 1, and so does a code outside 1
// to 12. The others undo OldToleranceCode: type 5 was written as code 4, and code 4 gives type 5.
std::int16_t ToleranceFromOldCode(int code) {
  static constexpr std::int16_t kTypes[] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 1, 11, 12};
  return code >= 1 && code <= 12 ? kTypes[code - 1] : 1;
}

// Old codes are negative; 0 marks a unit outside 1 to 6 and comes back from UnitFromOldCode as -1.
// Unit 3, for instance, goes out as -2 and returns as 3.
std::int16_t OldUnitCode(int unit) {
  static constexpr std::int16_t kCodes[] = {-4, -5, -2, -7, -8, -9};
  return unit >= 1 && unit <= 6 ? kCodes[unit - 1] : 0;
}

// The code of unit 1, -4, has no case of its own: it falls to the default with the other negative
// codes not listed. Zero and positive codes give -1.
std::int16_t UnitFromOldCode(int code) {
  switch (code) {
    case -9: return 6;
    case -8: return 5;
    case -7: return 4;
    case -5: return 2;
    case -2: return 3;
    default: return code < 0 ? 1 : -1;
  }
}

// Takes the type in the present numbering, so LoadData must translate the old code before it asks.
// Types 3, 4 and 13 are left out and keep the lower tolerance as read.
bool NegatesOldLower(int type) { return type == 1 || type == 2 || (type >= 5 && type <= 12); }

void WritePoint(ModelStream* stream, short mode, const Pt3D& p) {
  ModelWriteDouble(stream, mode, p.x);
  ModelWriteDouble(stream, mode, p.y);
  ModelWriteDouble(stream, mode, p.z);
}

Pt3D ReadPoint(ModelStream* stream, short mode) {
  Pt3D p;
  p.x = ModelReadDouble(stream, mode);
  p.y = ModelReadDouble(stream, mode);
  p.z = ModelReadDouble(stream, mode);
  return p;
}

void WriteFlag(ModelStream* stream, short mode, int value) { ModelWriteChar(stream, mode, static_cast<std::int8_t>(value)); }

bool HeaderStatesAltLayout(short version) {
  const double h = ModelGetHeaderVersion();
  if (h < 1 || h > 1000) return true;
  // For a header value from 1 to 1000 the short is expected from version 10 on, except in some
  // ranges: with version 10, 7.0 gives true, 8.05 gives false and 9.0 gives true again. The extra
  // 0.000001 on the limits keeps 6.14 and 8.09, which are inexact in binary, on the false side.
  return version >= 10 && h > 6.140001 && (h < 8.0 || h > 8.090001);
}

}  // namespace

// Several file versions share a record version: 2 and 3 give 4, 6 and 7 give 8, and 10 or higher
// gives 14. The field groups in SaveData test this result, while the texts and edge references are
// handed the file version itself.
short DimenClass::RecordVersionFor(short fileVersion) {
  if (fileVersion <= 1) return 2;
  if (fileVersion <= 3) return 4;
  if (fileVersion == 4) return 5;
  if (fileVersion == 5) return 7;
  if (fileVersion <= 7) return 8;
  if (fileVersion == 8) return 10;
  return fileVersion == 9 ? 12 : kStyleExtras;
}

bool DimenClass::WritableFor(short fileVersion) const {
  // The feature control frame has no record below file version 4: its
  // frame data needs a record of version 5.
  return Header.SubType != kSubtypeFrame || fileVersion >= 4;
}

// Writes the fields in the order LoadData reads them, so a change here needs its counterpart
// there. A frame that the file version cannot hold returns kEntSkip before a byte is written.
short DimenClass::SaveData(ModelStream* stream, short mode, short fileVersion) {
  if (!WritableFor(fileVersion)) return kEntSkip;
  const short v = RecordVersionFor(fileVersion);
  const DimStyle& s = Style;
  // The length stands before the content but is known only after it, so the value returned here
  // must reach ModelWriteLengthEnd; a return in between would leave the record without its final
  // length.
  const long field = ModelWriteLengthBegin(stream, mode);
  ModelWriteShort(stream, mode, v);
  for (double d : {s.ExtensionOver, s.ExtensionGap, s.TextOffset, s.NextOffset, s.FirstOffset})
    ModelWriteDouble(stream, mode, d);
  ModelWriteShort(stream, mode, v <= 8 ? OldToleranceCode(s.ToleranceType) : s.ToleranceType);
  ModelWriteShort(stream, mode, s.DecimalPlaces);
  ModelWriteShort(stream, mode, s.ToleranceDecimalPlaces);
  WriteFlag(stream, mode, s.TextPlacement);
  for (int flag : {s.DimLeadingZeros, s.DimTrailingZeros, s.TolLeadingZeros, s.TolTrailingZeros})
    WriteFlag(stream, mode, flag);
  ModelWriteShort(stream, mode, v <= 6 ? OldUnitCode(s.Unit) : s.Unit);
  ModelWriteShort(stream, mode, s.ArrowType);
  double lower = s.LowerTolerance;
  // Tolerances of +0.2 and -0.1 go out as 0.2 and 0.1, and LoadData turns the second back. A
  // negative upper tolerance switches this off on both sides, and type 4 goes out with its sign
  // because NegatesOldLower leaves it out too.
  if (v <= 8 && s.ToleranceType >= 1 && s.ToleranceType <= 13 && s.ToleranceType != 4 && s.UpperTolerance >= 0 &&
      lower <= 0)
    lower = -lower;
  for (double d : {s.ArrowLeader, s.ArrowHeight, s.ArrowLength, s.TolTextSizePct, s.UpperTolerance, lower})
    ModelWriteDouble(stream, mode, d);
  for (int flag : {s.DimLineInside, s.WitnessStart, s.WitnessEnd}) WriteFlag(stream, mode, flag);
  WritePoint(stream, mode, s.XAxis);
  WritePoint(stream, mode, s.YAxis);
  WritePoint(stream, mode, s.ZAxis);
  ModelWriteShort(stream, mode, s.FontName);
  WriteFlag(stream, mode, s.FontStyle);
  ModelWriteDouble(stream, mode, s.FontHeight);
  // From version 3 the count is stored with the texts; below that, texts past the seventh slot are
  // not written.
  const int count = v >= 3 ? kSlots : kOldItemCount;
  if (v >= 3) ModelWriteShort(stream, mode, static_cast<std::int16_t>(count));
  for (int i = 0; i < count; ++i) {
    TextClass* item = GetItem(i);
    // An empty slot still takes its presence word, 0, which keeps the texts after it in their own
    // slots.
    ModelWriteULong(stream, mode, item ? 1u : 0u);
    if (item) item->Save(stream, mode, fileVersion);
  }
  if (v >= 4) {
    // The standard is stored by name, not by code, and LoadData looks the code up again. The cut
    // to kNameMost matches the name buffer there, which has one more byte for the terminator.
    const bool builtIn = s.StandardCode <= DimStdDefs::kLastBuiltIn;
    std::string name = builtIn ? BuiltInStandardName(s.StandardCode) : std::string(s.StandardName.data());
    ModelWriteString(stream, mode, name.substr(0, DimStyle::kNameMost).c_str());
  }
  if (v >= 2) WriteFlag(stream, mode, s.ValueIsMeasured);
  short result = kEntKeep;
  if (v >= 5) {
    ModelWriteShort(stream, mode, s.DimFlags);
    // A failure of the frame data shows only in the return value: the remaining fields and the
    // length are still written.
    if (Header.SubType == kSubtypeFrame) result = GDTDim::SaveFrameData(*this, stream, mode);
  }
  if (v >= 6) {
    for (int i = 0; i < 4; ++i) {
      WritePoint(stream, mode, WitnessPts[static_cast<std::size_t>(i)]);
      WritePoint(stream, mode, DimLinePts[static_cast<std::size_t>(i)]);
    }
    for (std::int32_t n : {EdgeId1, EdgeId2, AttachCode1, AttachCode2}) {
      if (v == 6) ModelWriteShort(stream, mode, static_cast<std::int16_t>(n));
      else ModelWriteLong(stream, mode, n);
    }
    ModelWriteDouble(stream, mode, AttachParam1);
    ModelWriteDouble(stream, mode, AttachParam2);
  }
  if (v >= 8) {
    // Both presence words come before the first reference, so the reader has to take both before
    // it reads either.
    ModelWriteULong(stream, mode, EdgeRef1 ? 1u : 0u);
    ModelWriteULong(stream, mode, EdgeRef2 ? 1u : 0u);
    if (EdgeRef1) EdgeRef1->Write(stream, mode, fileVersion);
    if (EdgeRef2) EdgeRef2->Write(stream, mode, fileVersion);
  }
  if (v >= 10) ModelWriteShort(stream, mode, s.AltLayout);
  if (v >= 12) ModelWriteBool(stream, mode, s.LeaderPresent != 0);
  if (v >= kStyleExtras) {
    WriteFlag(stream, mode, s.StyleFlag1);
    WriteFlag(stream, mode, s.StyleFlag2);
    ModelWriteShort(stream, mode, s.StyleValue);
  }
  ModelWriteLengthEnd(stream, mode, field);
  return result;
}

// The record is read into a local dimension and taken over at the end, so a skipped record leaves
// this object as it was. Header.SubType is asked of this object, not of the local one, and must
// therefore be set before the call.
short DimenClass::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  const long start = std::ftell(stream);
  const long available = ModelBytesLeft(stream);
  const long length = ModelReadLength(stream, mode);
  // The length counts its own field too, since it is added to the position in front of that field.
  const long end = start + length;
  // A skipped record need not end the load: the stream moves to the record's end, where the next
  // one can be read. If the length is not positive or exceeds the bytes left, that end means
  // nothing and the stream stays where it is.
  auto skip = [&](const char* why) -> short {
    Log::Warning(std::string("A dimension of the model file is skipped: ") + why + ".");
    if (start >= 0 && length > 0 && length <= available) std::fseek(stream, end, SEEK_SET);
    return kEntSkip;
  };
  // Catches two kinds of overrun: the stream itself ran out, or the fields went beyond this record
  // into what follows. Standing exactly at the end is fine.
  auto cutShort = [&] {
    return ModelReadPastEnd(stream, mode) || (start >= 0 && length > 0 && std::ftell(stream) > end);
  };
  if (length <= 0 || length > available) return skip("the record is cut short");
  const short v = ModelReadShort(stream, mode);
  if (v < kOldest || v > kNewest) return skip("unknown record version");
  DimenClass read;
  DimStyle& s = read.Style;
  for (double* d : {&s.ExtensionOver, &s.ExtensionGap, &s.TextOffset, &s.NextOffset, &s.FirstOffset})
    *d = ModelReadDouble(stream, mode);
  s.ToleranceType = ModelReadShort(stream, mode);
  if (v <= 8) s.ToleranceType = ToleranceFromOldCode(s.ToleranceType);
  s.DecimalPlaces = ModelReadShort(stream, mode);
  s.ToleranceDecimalPlaces = ModelReadShort(stream, mode);
  s.TextPlacement = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  for (std::int16_t* flag : {&s.DimLeadingZeros, &s.DimTrailingZeros, &s.TolLeadingZeros, &s.TolTrailingZeros})
    *flag = ModelReadChar(stream, mode);
  s.Unit = ModelReadShort(stream, mode);
  // The four bytes stand in the record all the same and had to be read to reach the unit, but up
  // to version 5 their values do not count: each flag becomes 1.
  if (v <= 5) s.DimLeadingZeros = s.DimTrailingZeros = s.TolLeadingZeros = s.TolTrailingZeros = 1;
  if (v <= 6) s.Unit = UnitFromOldCode(s.Unit);
  s.ArrowType = ModelReadShort(stream, mode);
  for (double* d : {&s.ArrowLeader, &s.ArrowHeight, &s.ArrowLength, &s.TolTextSizePct, &s.UpperTolerance,
                    &s.LowerTolerance})
    *d = ModelReadDouble(stream, mode);
  // A version 8 record of type 2 with 0.2 and 0.1 gives +0.2 and -0.1. From version 9 on the lower
  // tolerance is taken with the sign it has.
  if (v <= 8 && NegatesOldLower(s.ToleranceType) && s.UpperTolerance >= 0 && s.LowerTolerance >= 0)
    s.LowerTolerance = -s.LowerTolerance;
  for (std::int16_t* flag : {&s.DimLineInside, &s.WitnessStart, &s.WitnessEnd}) *flag = ModelReadChar(stream, mode);
  s.XAxis = ReadPoint(stream, mode);
  s.YAxis = ReadPoint(stream, mode);
  s.ZAxis = ReadPoint(stream, mode);
  s.FontName = ModelReadShort(stream, mode);
  s.FontStyle = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  s.FontHeight = ModelReadDouble(stream, mode);
  const int count = v < 3 ? kOldItemCount : ModelReadShort(stream, mode);
  // Tested before the loop because the count decides which slots are filled. A count below kSlots
  // is allowed and leaves the later slots empty.
  if (count < 0 || count > kSlots) return skip("its text count does not fit the text slots");
  if (cutShort()) return skip("the record is cut short");
  for (int i = 0; i < count; ++i) {
    const std::uint32_t present = ModelReadULong(stream, mode);
    if (cutShort()) return skip("the record is cut short");
    if (!present) continue;
    auto* item = new (std::nothrow) TextClass;
    if (!item) return skip("out of memory");
    // Stored before it is loaded, so that the local dimension holds it on each later return. A
    // text that fails to load only empties its slot; the record goes on unless it ran over its
    // end.
    read.StoreItem(i, item);
    if (item->Load(stream, mode) != kEntKeep) read.DeleteItem(i);
    if (cutShort()) return skip("the record is cut short");
  }
  s.StandardName.fill('\0');
  s.StandardCode = 0;
  if (v >= 4) {
    char name[DimStyle::kNameMost + 1] = {};
    ModelReadString(stream, mode, name, sizeof name);
    std::memcpy(s.StandardName.data(), name, std::strlen(name));
    // Built-in names win over the current table of standards, which may be absent. A name that
    // neither knows keeps its spelling and gets kUnknownStandard; an empty name gives 0.
    int code = BuiltInStandardCode(name);
    const DimStdDefs* standards = DimStdDefs::Current();
    const DimStdEntry* entry = code || !standards ? nullptr : standards->FindByName(name);
    if (entry) code = entry->Code();
    s.StandardCode = !name[0] ? 0 : code ? static_cast<std::uint16_t>(code) : DimStyle::kUnknownStandard;
  }
  s.ValueIsMeasured = v >= 2 ? static_cast<std::uint8_t>(ModelReadChar(stream, mode)) : 0;
  s.DimFlags = 0;
  if (v >= 5) {
    s.DimFlags = ModelReadShort(stream, mode);
    // Has to wait until both the texts and the flags are in. Versions below 5 have no flags to
    // ask, so their texts keep the subtype they were loaded with.
    if (s.TextPlacement == 1 && !(s.DimFlags & DimFlag::kOwnOrientation))
      for (int i = 0; i < count; ++i)
        if (TextClass* item = read.GetItem(i)) item->Header.SetSubType(TextClass::kScreen);
    if (Header.SubType == kSubtypeFrame) {
      const short frame = GDTDim::LoadFrameData(read, stream, mode);
      // Result 102 is told apart only for the wording of the warning; the record is skipped either
      // way.
      if (frame == 102) return skip("out of memory");
      if (frame != kEntKeep || cutShort()) return skip("its feature control frame is cut short");
    }
  }
  if (v >= 6) {
    for (int i = 0; i < 4; ++i) {
      read.WitnessPts[static_cast<std::size_t>(i)] = ReadPoint(stream, mode);
      read.DimLinePts[static_cast<std::size_t>(i)] = ReadPoint(stream, mode);
    }
    // Version 6 holds these four as short numbers, later versions as long ones; reading the wrong
    // width would shift all the fields that follow.
    for (std::int32_t* n : {&read.EdgeId1, &read.EdgeId2, &read.AttachCode1, &read.AttachCode2})
      *n = v == 6 ? ModelReadShort(stream, mode) : ModelReadLong(stream, mode);
    read.AttachParam1 = ModelReadDouble(stream, mode);
    read.AttachParam2 = ModelReadDouble(stream, mode);
  }
  if (v >= 8) {
    const bool first = ModelReadULong(stream, mode) != 0, second = ModelReadULong(stream, mode) != 0;
    for (auto [present, ref] : {std::pair{first, &read.EdgeRef1}, std::pair{second, &read.EdgeRef2}}) {
      if (!present) continue;
      ref->reset(new (std::nothrow) FeatureRef);
      if (*ref && (*ref)->Read(stream, mode) != kEntKeep) return skip("an edge reference is cut short");
    }
  }
  // This default stands when the record has no such field, so it must be set before the read that
  // may replace it: under a header value of 8.05, version 8 gives 1 and versions 9 and 10 give 0.
  s.AltLayout = v < 9 ? 1 : 0;
  if (HeaderStatesAltLayout(v)) s.AltLayout = ModelReadShort(stream, mode);
  s.LeaderPresent = v >= 12 ? ModelReadBool(stream, mode) : 0;
  s.StyleFlag1 = s.StyleFlag2 = 0;
  s.StyleValue = 0;
  if (v >= kStyleExtras) {
    s.StyleFlag1 = ModelReadChar(stream, mode) != 0 ? 1 : 0;
    s.StyleFlag2 = ModelReadChar(stream, mode) != 0 ? 1 : 0;
    s.StyleValue = ModelReadShort(stream, mode);
  }
  // The last point at which the record can be refused: from the next line on this object changes.
  if (cutShort()) return skip("the record is cut short");
  SwapOwned(read);
  WitnessPts = read.WitnessPts, DimLinePts = read.DimLinePts;
  EdgeId1 = read.EdgeId1, EdgeId2 = read.EdgeId2, AttachCode1 = read.AttachCode1, AttachCode2 = read.AttachCode2;
  AttachParam1 = read.AttachParam1, AttachParam2 = read.AttachParam2;
  EdgeRef1 = std::move(read.EdgeRef1), EdgeRef2 = std::move(read.EdgeRef2);
  NeedsRegen = 1;
  // Bytes of the record that were not read are passed over, so the next record starts in the right
  // place.
  if (start >= 0 && length > 0) std::fseek(stream, end, SEEK_SET);
  return kEntKeep;
}
