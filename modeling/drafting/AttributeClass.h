#pragma once
// Attribute sets: small tables of named items (a description, a material,
// an area, a weight, a quantity) that hang on a part by LINK_ATT_BOM. The
// bill of materials fills the computed items and lists one row per distinct
// set; its table entity is an attribute entity of subtype 2 whose items are
// the template's followed by the table's layout values. Owned: never drawn
// by the entity list, never picked.
#include <cstdint>
#include <string>
#include <vector>

#include "cad_entities/core/EntData.h"

// Item type codes (the keyword a template names).
namespace AttrType {
constexpr std::int16_t kNone = 0;
constexpr std::int16_t kPerimeter = 1;
constexpr std::int16_t kArea = 2;
constexpr std::int16_t kCgx = 3;
constexpr std::int16_t kVolume = 4;
constexpr std::int16_t kFloat = 5;
constexpr std::int16_t kInteger = 6;
constexpr std::int16_t kString = 7;
constexpr std::int16_t kWeight = 8;
constexpr std::int16_t kDensity = 9;
constexpr std::int16_t kSum = 10;
constexpr std::int16_t kQty = 11;
constexpr std::int16_t kIndex = 12;
constexpr std::int16_t kLayer = 13;
constexpr std::int16_t kCgy = 14;
constexpr std::int16_t kCgz = 15;
constexpr std::int16_t kName = 16;
constexpr std::int16_t kMaterial = 17;
constexpr std::int16_t kLast = 17;
}  // namespace AttrType

// The type of a template keyword, ignoring case; 0 for any other word.
std::int16_t AttributeTypeFromKeyword(const char* keyword);

struct AttributeItem {
  std::string Name;
  std::int16_t Type = AttrType::kString;
  double Value = 0.0;
  std::string Text;
};

class AttributeClass : public EntData {
 public:
  static constexpr std::uint8_t kSubtypeSet = 0;
  static constexpr std::uint8_t kSubtypeTable = 2;
  static constexpr std::int16_t kRecordVersion = 1;
  // Bytes of the stored fields, terminator included.
  static constexpr std::size_t kSetNameBytes = 60;
  static constexpr std::size_t kItemTextBytes = 256;
  static constexpr std::int32_t kInitialCapacity = 10;

  AttributeClass();

  const std::string& GetSetName() const { return setName_; }
  // Cut to 59 bytes on a character boundary.
  void SetSetName(const std::string& name);
  std::int32_t GetCapacity() const { return capacity_; }
  void SetCapacity(std::int32_t capacity) { capacity_ = capacity; }
  int GetItemCount() const { return static_cast<int>(items_.size()); }
  const AttributeItem& Item(int index) const { return items_[static_cast<std::size_t>(index)]; }
  AttributeItem& Item(int index) { return items_[static_cast<std::size_t>(index)]; }
  const std::vector<AttributeItem>& Items() const { return items_; }

  // Appends an item while ItemCount + 1 stays below Capacity; 0 (nothing
  // changed) when the set is full. The name is cut to 255 bytes.
  int AddItem(const char* name, std::int16_t type);
  // Appends without the capacity bound (the table's layout values).
  void AppendItem(const AttributeItem& item);
  void SetItemText(int index, const std::string& text);
  // The value of an item; with inUnits, in the document's display unit by
  // its type. 0.0 for an index out of range and for the text types.
  double GetValue(int index, bool inUnits) const;
  // Takes over the other's name, capacity and items.
  void AssignFrom(const AttributeClass& other);
  // Same count, name and capacity, and item by item the same names, types,
  // texts (case-free) and values; sum, qty and index values are left out,
  // and measured values agree to 1e-9 of their size.
  bool IsEqual(const AttributeClass& other) const;
  // Items of these types are measured from the part (perimeter, area,
  // centroid, volume, weight, density).
  static bool IsMeasured(std::int16_t type);

  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;
  void UndoAction(int command, long data) override;
  // A new set with the same name, capacity and items; the transform is not used.
  EntData* Copy(const Xform3D& xform) const override;
  short Pick(const SelectRequest* request, const double rect[4], PickRecord* record) override;
  // A table (subtype 2) rebuilds itself through the installed rebuild; then
  // the dependants are marked out of date.
  bool Regenerate() override;
  void DrawGeometry(short mode) override;
  void Draw(short mode) override;
  const char* GetDefaultName(char* buffer, int size, short withId) const override;

 private:
  std::string setName_;
  std::int32_t capacity_ = kInitialCapacity;
  std::vector<AttributeItem> items_;
};

// How a bill-of-materials table is rebuilt; installed by the library that
// builds the tables. Without one a table regenerates as it stands.
using BomTableRebuildFn = bool (*)(AttributeClass* table);
void SetBomTableRebuild(BomTableRebuildFn fn);
