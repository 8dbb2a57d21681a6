/*
 * Keeps a named list of typed items and answers for their values, equality, copies, undo and
 * display name. Measures are stored in inches and pounds and turned into the document's unit only
 * when GetValue is asked for it. AssignFrom carries contents from set to set, for Copy and for
 * undo alike. Undo keeps a separate heap copy whose pointer travels in a small block:
 * CaptureHeldSet and UndoAction make the copy, RestoreHeldSet reads it and ReleaseHeldSet ends it.
 */
#include "drafting/AttributeClass.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string_view>

#include "base/AsciiCase.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/Memory.h"
#include "base/msglog.h"
#include "base/TextCopy.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/UndoRecorder.h"

namespace {

constexpr std::uint32_t kObjectText = 3609;
constexpr std::uint32_t kAttributeText = 4696;
constexpr std::uint32_t kBillOfMaterialsText = 5222;
constexpr double kKilogramsPerPound = 0.45359237;

BomTableRebuildFn gRebuild = nullptr;

struct Keyword {
  const char* word;
  std::int16_t type;
};
// A type named in none of the switches below counts as a plain number: GetValue returns it
// unconverted and IsEqual compares it exactly.
constexpr Keyword kKeywords[] = {
    {"perimeter", AttrType::kPerimeter}, {"area", AttrType::kArea},       {"cgx", AttrType::kCgx},
    {"volume", AttrType::kVolume},       {"float", AttrType::kFloat},     {"integer", AttrType::kInteger},
    {"string", AttrType::kString},       {"weight", AttrType::kWeight},   {"density", AttrType::kDensity},
    {"sum", AttrType::kSum},             {"qty", AttrType::kQty},         {"index", AttrType::kIndex},
    {"layer", AttrType::kLayer},         {"cgy", AttrType::kCgy},         {"cgz", AttrType::kCgz},
    {"name", AttrType::kName},           {"material", AttrType::kMaterial},
};

// Names and texts compare on their first 255 bytes, as their fields hold.
bool SameNoCase(const std::string& a, const std::string& b) {
  // Item() hands out items that can be changed past the cut made by the setters, so the limit is
  // applied again here.
  constexpr std::size_t n = AttributeClass::kItemTextBytes - 1;
  return AsciiEqualNoCase(std::string_view(a).substr(0, n), std::string_view(b).substr(0, n));
}

// Layer, name, material and string items still compare by Value, though GetValue reports 0.0 for
// them.
bool ValueCompared(std::int16_t type) {
  return type != AttrType::kSum && type != AttrType::kQty && type != AttrType::kIndex;
}

// Measures of equal parts drawn apart come out of the kernel a few units of
// the last place apart; entered values compare exactly.
constexpr double kMeasureTolerance = 1e-9;
// The tolerance grows with the values: 1000 and 1000.0000005 agree, since 5e-7 is below 1e-6, but
// 0 and 1e-12 do not. Testing a == b first also covers equal infinities, whose difference is not a
// number.
bool SameValue(std::int16_t type, double a, double b) {
  if (a == b) return true;
  return AttributeClass::IsMeasured(type) && std::abs(a - b) <= kMeasureTolerance * std::max(std::abs(a), std::abs(b));
}

// Weights are held in pounds; metric units show kilograms.
double WeightToUnit(double pounds, LengthUnit unit) {
  return IsMetricUnit(unit) ? pounds * kKilogramsPerPound : pounds;
}

}  // namespace

std::int16_t AttributeTypeFromKeyword(const char* keyword) {
  if (!keyword) return AttrType::kNone;
  const std::string_view word = std::string_view(keyword).substr(0, AttributeClass::kItemTextBytes - 1);
  for (const Keyword& k : kKeywords)
    if (AsciiEqualNoCase(word, k.word)) return k.type;
  return AttrType::kNone;
}

void SetBomTableRebuild(BomTableRebuildFn fn) { gRebuild = fn; }

// Starts as a plain set, so Regenerate calls no rebuild until the subtype becomes kSubtypeTable.
AttributeClass::AttributeClass() {
  Header.SetKind(EntKind::kAttribute);
  Header.SetSubType(kSubtypeSet);
  Header.Member = 1;
  Header.NoDraw = 1;
}

void AttributeClass::SetSetName(const std::string& name) { setName_ = CutText(name, kSetNameBytes - 1); }

int AttributeClass::AddItem(const char* name, std::int16_t type) {
  // A capacity of 10 takes 9 items through here. The signed 64-bit sum makes a negative capacity
  // count as full, where an unsigned comparison would let it pass.
  if (static_cast<std::int64_t>(items_.size()) + 1 >= capacity_) return 0;
  AttributeItem item;
  item.Name = CutText(name ? name : "", kItemTextBytes - 1);
  item.Type = type;
  items_.push_back(std::move(item));
  return 1;
}

void AttributeClass::AppendItem(const AttributeItem& item) {
  // The caller's item stays uncut, even if it is one of this set's own.
  AttributeItem copy = item;
  copy.Name = CutText(copy.Name, kItemTextBytes - 1);
  copy.Text = CutText(copy.Text, kItemTextBytes - 1);
  items_.push_back(std::move(copy));
}

void AttributeClass::SetItemText(int index, const std::string& text) {
  if (index >= 0 && index < GetItemCount()) Item(index).Text = CutText(text, kItemTextBytes - 1);
}

double AttributeClass::GetValue(int index, bool inUnits) const {
  if (index < 0 || index >= GetItemCount()) return 0.0;
  const AttributeItem& item = Item(index);
  // Text types and the index give 0.0 before the unit is looked at, whatever their Value holds.
  switch (item.Type) {
    case AttrType::kString:
    case AttrType::kIndex:
    case AttrType::kLayer:
    case AttrType::kName:
    case AttrType::kMaterial:
    case AttrType::kNone:
      return 0.0;
    default:
      break;
  }
  if (!inUnits) return item.Value;
  const LengthUnit unit = kDocumentUnit;
  switch (item.Type) {
    case AttrType::kPerimeter:
    case AttrType::kCgx:
    case AttrType::kCgy:
    case AttrType::kCgz:
      return InchesToUnit(item.Value, unit);
    case AttrType::kArea:
      return SquareInchesToUnit(item.Value, unit);
    case AttrType::kVolume:
      return CubicInchesToUnit(item.Value, unit);
    case AttrType::kWeight:
      return WeightToUnit(item.Value, unit);
    case AttrType::kDensity:
      return DensityToUnit(item.Value, unit);
    default:
      return item.Value;
  }
}

// The header is left alone, so entity id and subtype stay those of this object; undo can put
// contents back without changing which entity it is.
void AttributeClass::AssignFrom(const AttributeClass& other) {
  if (&other == this) return;
  setName_ = other.setName_;
  capacity_ = other.capacity_;
  items_ = other.items_;
}

bool AttributeClass::IsMeasured(std::int16_t type) {
  switch (type) {
    case AttrType::kPerimeter:
    case AttrType::kArea:
    case AttrType::kCgx:
    case AttrType::kVolume:
    case AttrType::kWeight:
    case AttrType::kDensity:
    case AttrType::kCgy:
    case AttrType::kCgz:
      return true;
    default:
      return false;
  }
}

// Order counts: the same items in another order make unequal sets.
bool AttributeClass::IsEqual(const AttributeClass& other) const {
  if (items_.size() != other.items_.size() || capacity_ != other.capacity_ || !SameNoCase(setName_, other.setName_))
    return false;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const AttributeItem& a = items_[i];
    const AttributeItem& b = other.items_[i];
    if (a.Type != b.Type || !SameNoCase(a.Name, b.Name) || !SameNoCase(a.Text, b.Text)) return false;
    if (ValueCompared(a.Type) && !SameValue(a.Type, a.Value, b.Value)) return false;
  }
  return true;
}

namespace {

// Command 6 keeps a whole copy of the set (name, items, values, texts); the
// undo block holds the pointer to it.
constexpr int kHeldSize = static_cast<int>(sizeof(AttributeClass*));

AttributeClass* HeldSet(void* data, int length) {
  // A block of another size cannot hold the pointer and gives null. memcpy takes the pointer from
  // raw bytes without asking anything of their alignment.
  if (!data || length != kHeldSize) return nullptr;
  AttributeClass* copy = nullptr;
  std::memcpy(&copy, data, sizeof copy);
  return copy;
}

void ReleaseHeldSet(void* data) {
  // The set goes before the block, because the pointer to it is stored in the block.
  delete HeldSet(data, kHeldSize);
  MemFree(data);
}

// Sets data and length only on success; from then on the block owns the copy, and ReleaseHeldSet
// must free both.
bool CaptureHeldSet(EntData* entity, void** data, int* length) {
  auto* set = dynamic_cast<AttributeClass*>(entity);
  auto* copy = set ? new (std::nothrow) AttributeClass : nullptr;
  if (!copy) return false;
  copy->AssignFrom(*set);
  void* block = MemAlloc(kHeldSize, kMemTagGeneral);
  if (!block) {
    delete copy;
    return false;
  }
  std::memcpy(block, &copy, sizeof copy);
  *data = block;
  *length = kHeldSize;
  return true;
}

void RestoreHeldSet(EntData* entity, void* data, int length) {
  AttributeClass* copy = HeldSet(data, length);
  auto* set = dynamic_cast<AttributeClass*>(entity);
  // The held copy is read and kept, so the same block can be restored again.
  if (copy && set) set->AssignFrom(*copy);
}

}  // namespace

void AttributeClass::UndoAction(int command, long data) {
  if (command < 1 || command > 15) {
    AssertFailed("UNDO_MIN_ACTION_TYPE < cmd && cmd < UNDO_MAX_ACTION_TYPE", __FILE__, __LINE__);
    return;
  }
  // RecordCommonUndo sees each valid command first, 6 included; the rest applies to a 6 it did not
  // take, and only while a recorder exists.
  if (RecordCommonUndo(this, command, data) || command != 6 || !gUndoRecorder) return;
  auto* copy = new (std::nothrow) AttributeClass;
  if (!copy) return;
  // &copy hands over the bytes of the pointer, not of the set, in the form HeldSet expects.
  copy->AssignFrom(*this);
  // The action's release frees the copy, restored or not.
  if (!gUndoRecorder->RecordCustom(this, &copy, kHeldSize, RestoreHeldSet, ReleaseHeldSet, CaptureHeldSet)) delete copy;
}

EntData* AttributeClass::Copy(const Xform3D&) const {
  auto* copy = new (std::nothrow) AttributeClass;
  if (!copy) return nullptr;
  EntHeader::InitForCopy(&Header, &copy->Header);
  copy->AssignFrom(*this);
  return copy;
}

short AttributeClass::Pick(const SelectRequest*, const double*, PickRecord*) { return 0; }

bool AttributeClass::Regenerate() {
  // The rebuild's result is not looked at. Clearing OutOfDate comes last, so neither call before
  // it can leave this entity marked.
  if (Header.SubType == kSubtypeTable && gRebuild) gRebuild(this);
  LINK_MarkOutOfDate(0, this);
  Header.OutOfDate = 0;
  return true;
}

void AttributeClass::DrawGeometry(short) {}

void AttributeClass::Draw(short) {}

// Without a buffer the result points into a shared string and holds only until the next such call.
// With withId set, an unnamed plain set of id 12 gives the object text followed by " 0_12"; a
// named one gets the attribute text after its name, then _12.
const char* AttributeClass::GetDefaultName(char* buffer, int size, short withId) const {
  static std::string shared;
  std::string name;
  if (setName_.empty()) {
    char line[300];
    std::snprintf(line, sizeof line, "%s %hd", LanguageText(kObjectText).c_str(), static_cast<short>(Header.SubType));
    name = line;
  } else {
    name = setName_;
    if (Header.SubType == kSubtypeSet) name += " " + LanguageText(kAttributeText);
    if (Header.SubType == kSubtypeTable) name += " " + LanguageText(kBillOfMaterialsText);
  }
  if (withId) {
    char id[24];
    std::snprintf(id, sizeof id, "_%ld", static_cast<long>(Header.EntityId));
    name += id;
  }
  if (buffer && size > 0) return CopyTextOrOwn(name.c_str(), buffer, size);
  shared = name;
  return shared.c_str();
}
