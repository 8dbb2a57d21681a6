/*
 * Stores, loads, copies, names and measures one constraint entity. SaveData and LoadData are
 * mirror images: both walk the same fields in the same order inside a record that starts with its
 * length, so a change to one needs the same change in the other. LoadData fills a scratch
 * constraint and moves it into the object only once the whole record has been read. The defining
 * points are not written here, although GetExtents and Copy work from them.
 */
#include "cad_entities/core/DCMClass.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/Memory.h"
#include "cad_entities/core/UndoRecorder.h"
#include "display/view/View.h"
#include "files/stream/ModelLength.h"
#include "math/Pt3DGeometry.h"
#include "math/XformBuilders.h"

namespace {

constexpr std::uint32_t kUnnamedText = 3609;
// The symbol's circle: 15 points and the first again.
constexpr int kSymbolArcPoints = 15;
constexpr double kSymbolRadiusShare = 0.02;

struct CodeName {
  std::int16_t code;
  std::uint32_t text;
};
// NameTextId searches this from the front. Codes 24 and 26 share one text, so a name does not lead
// back to a single code.
constexpr std::array<CodeName, 21> kCodeNames{{{11, 5118}, {18, 5125}, {19, 5131}, {20, 5126}, {21, 5120},
                                               {22, 5129}, {23, 5134}, {24, 5127}, {25, 5132}, {26, 5127},
                                               {27, 5128}, {28, 5122}, {29, 5121}, {30, 5136}, {31, 5135},
                                               {32, 5119}, {33, 5133}, {34, 5130}, {42, 5123}, {43, 5124},
                                               {44, 5223}}};

// Copies the name into the caller's buffer, cut to size - 1 characters plus the terminator: size 5
// keeps four characters. Without a buffer the answer points to one static array, which the next
// such call overwrites.
const char* Hand(const std::string& name, char* buffer, int size) {
  if (buffer && size > 0) {
    const std::size_t n = std::min(name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, name.data(), n);
    buffer[n] = '\0';
    return buffer;
  }
  static char shared[256];
  std::snprintf(shared, sizeof shared, "%s", name.c_str());
  return shared;
}

// A null reference writes nothing, so its presence word must already be in the stream for ReadRef
// to know whether a record follows.
void WriteRef(ModelStream* stream, short mode, const std::unique_ptr<FeatureRef>& ref) {
  if (ref) ref->Write(stream, mode, 1);
}

// A reference whose presence word is set; false when its record is damaged.
bool ReadRef(ModelStream* stream, short mode, std::uint32_t present, std::unique_ptr<FeatureRef>& out) {
  if (!present) return true;
  auto ref = std::make_unique<FeatureRef>();
  if (ref->Read(stream, mode) != kEntKeep) return false;
  out = std::move(ref);
  return true;
}

}  // namespace

DCMClass::DCMClass() { Header.SetKind(EntKind::kConstraint); }

DCMClass::DCMClass(std::int16_t code) : DCMClass() { ConstraintCode = code; }

std::uint32_t DCMClass::NameTextId(std::int16_t code) {
  for (const CodeName& c : kCodeNames)
    if (c.code == code) return c.text;
  return 0;
}

const char* DCMClass::GetDefaultName(char* buffer, int size, short withId) const {
  std::string name;
  if (const std::uint32_t text = NameTextId(ConstraintCode)) {
    name = LanguageText(text);
  } else {
    char line[300];
    // The fallback number is the header's subtype, not the constraint code. With subtype 7, entity
    // id 42 and withId set, the name ends in "7_42".
    std::snprintf(line, sizeof line, "%s %hd", LanguageText(kUnnamedText).c_str(),
                  static_cast<short>(Header.SubType));
    name = line;
  }
  if (withId) name += "_" + std::to_string(Header.EntityId);
  return Hand(name, buffer, size);
}

short DCMClass::SaveData(ModelStream* stream, short mode, short) {
  // The length field is opened before anything else and completed by ModelWriteLengthEnd, so that
  // LoadData can step over a record it does not accept.
  const long field = ModelWriteLengthBegin(stream, mode);
  ModelWriteShort(stream, mode, kRecordVersion);
  ModelWriteSectionBegin(stream, mode, "DCM");
  ModelWriteShort(stream, mode, ConstraintCode);
  ModelWriteDouble(stream, mode, Value);
  ModelWriteDouble(stream, mode, ParamA);
  ModelWriteDouble(stream, mode, ParamB);
  DcmPoint.WriteTagged(stream, mode, "dcm pt");
  ModelWriteShort(stream, mode, Reserved1);
  for (std::int32_t v : {GeomIdA, GeomIdB, KeyPointA, KeyPointB, Reserved2}) ModelWriteLong(stream, mode, v);
  // Both presence words come before either reference record; LoadData reads them as a pair in the
  // same order.
  ModelWriteULong(stream, mode, FeatureRefA ? 1u : 0u);
  ModelWriteULong(stream, mode, FeatureRefB ? 1u : 0u);
  WriteRef(stream, mode, FeatureRefA);
  WriteRef(stream, mode, FeatureRefB);
  ModelWriteSectionEnd(stream, mode);
  ModelWriteLengthEnd(stream, mode, field);
  return kEntKeep;
}

short DCMClass::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  const long start = std::ftell(stream);
  // Measured before the length is read, because the length counts from the start of its own field.
  const long available = ModelBytesLeft(stream);
  const long length = ModelReadLength(stream, mode);
  // Leaves the object untouched and moves to the next record: a start of 1000 and a length of 120
  // continue at 1120. A length that is not positive or exceeds the bytes left is not used for
  // seeking.
  auto skip = [&](const char* why) -> short {
    Log::Warning(std::string("A constraint of the model file is skipped: ") + why + ".");
    if (start >= 0 && length > 0 && length <= available) std::fseek(stream, start + length, SEEK_SET);
    return kEntSkip;
  };
  if (length <= 0 || length > available) return skip("the record is cut short");
  if (ModelReadShort(stream, mode) != kRecordVersion) return skip("unknown record version");
  ModelReadSectionBegin(stream, mode);
  // Everything is read into this scratch object, so a record that fails halfway does not leave a
  // mix of old and new fields.
  DCMClass read;
  read.ConstraintCode = ModelReadShort(stream, mode);
  read.Value = ModelReadDouble(stream, mode);
  read.ParamA = ModelReadDouble(stream, mode);
  read.ParamB = ModelReadDouble(stream, mode);
  read.DcmPoint.ReadTagged(stream, mode);
  read.Reserved1 = ModelReadShort(stream, mode);
  for (std::int32_t* v : {&read.GeomIdA, &read.GeomIdB, &read.KeyPointA, &read.KeyPointB, &read.Reserved2})
    *v = ModelReadLong(stream, mode);
  const std::uint32_t hasA = ModelReadULong(stream, mode);
  const std::uint32_t hasB = ModelReadULong(stream, mode);
  // Checked before the references, since presence words read past the end would decide whether
  // ReadRef runs.
  if (ModelReadPastEnd(stream, mode)) return skip("the record is cut short");
  if (!ReadRef(stream, mode, hasA, read.FeatureRefA) || !ReadRef(stream, mode, hasB, read.FeatureRefB))
    return skip("a feature reference is damaged");
  ModelReadSectionEnd(stream, mode);
  if (ModelReadPastEnd(stream, mode) || (start >= 0 && std::ftell(stream) > start + length))
    return skip("the record is cut short");
  // Bytes left over inside the record are stepped over, so the next record starts at the right
  // place.
  if (start >= 0 && std::ftell(stream) < start + length) std::fseek(stream, start + length, SEEK_SET);
  ConstraintCode = read.ConstraintCode;
  Value = read.Value;
  ParamA = read.ParamA;
  ParamB = read.ParamB;
  DcmPoint = read.DcmPoint;
  Reserved1 = read.Reserved1;
  Reserved2 = read.Reserved2;
  GeomIdA = read.GeomIdA;
  GeomIdB = read.GeomIdB;
  KeyPointA = read.KeyPointA;
  KeyPointB = read.KeyPointB;
  FeatureRefA = std::move(read.FeatureRefA);
  FeatureRefB = std::move(read.FeatureRefB);
  return kEntKeep;
}

void DCMClass::UndoAction(int command, long data) {
  if (command == 3 || command == 5) RecordCommonUndo(this, command, data);
}

void DCMClass::GetExtents(short flags, Pt3D* min, Pt3D* max) {
  if (!Pts || NumDefPts <= 0) return;
  // An offset is bounded by its first two points; with only one point, min and max stay as they
  // were.
  if (ConstraintCode == ConstraintCode::kOffset) {
    if (NumDefPts >= 2) Pt3DListBounds(Pts, 2, 0, flags, min, max);
    return;
  }
  // The share is the circle's radius: a view 100 wide gives 2. Without a view it is 0 and the
  // circle shrinks to the first point.
  const double share = gCurView ? gCurView->ModelWindowWidth() * kSymbolRadiusShare : 0.0;
  const Pt3D normal = gCurView ? gCurView->ViewDirection() : Pt3D{0, 0, 1};
  Pt3D axis, other;
  Pt3DAxesFromDirection(normal, &axis, &other);
  std::array<Pt3D, kSymbolArcPoints + 1> circle;
  circle[0] = Pts[0] + share * axis;
  Xform3D step;
  Xform3DRotation(Pts[0], normal, 360.0 / (kSymbolArcPoints - 1), &step);
  // Each point is the previous one turned by 360 / 14 degrees, so after 14 steps the last computed
  // point is back at the first, apart from rounding.
  for (int i = 1; i < kSymbolArcPoints; ++i) Xform3D::TransformPoint(&circle[i], circle[i - 1], step);
  circle[kSymbolArcPoints] = circle[0];
  Pt3DListBounds(circle.data(), static_cast<int>(circle.size()), 0, flags, min, max);
}

EntData* DCMClass::Copy(const Xform3D& xform) const {
  auto* copy = new (std::nothrow) DCMClass;
  if (!MemCheckPtr(copy, "Constraint copy")) return nullptr;
  if (Pts && NumDefPts > 0) {
    copy->AssignPoints(Pts, NumDefPts);
    // A differing count means the points were not taken over; the half-made copy is deleted and
    // the caller gets null.
    if (copy->NumDefPts != NumDefPts) {
      delete copy;
      return nullptr;
    }
  }
  EntHeader::InitForCopy(&Header, &copy->Header);
  copy->ConstraintCode = ConstraintCode;
  copy->Value = Value;
  copy->ParamA = ParamA;
  copy->ParamB = ParamB;
  copy->DcmPoint = DcmPoint;
  copy->Reserved1 = Reserved1;
  copy->Reserved2 = Reserved2;
  copy->GeomIdA = GeomIdA;
  copy->GeomIdB = GeomIdB;
  copy->KeyPointA = KeyPointA;
  copy->KeyPointB = KeyPointB;
  copy->DisplayViewSubtype = DisplayViewSubtype;
  // References are owned through unique_ptr, so the copy gets its own objects and either
  // constraint can be deleted first.
  if (FeatureRefA) copy->FeatureRefA = std::make_unique<FeatureRef>(*FeatureRefA);
  if (FeatureRefB) copy->FeatureRefB = std::make_unique<FeatureRef>(*FeatureRefB);
  // This class overrides Transform with an empty body, so the copied points stay where the
  // original's are.
  copy->Transform(XformRequest{kXformAllPoints, xform});
  return copy;
}
