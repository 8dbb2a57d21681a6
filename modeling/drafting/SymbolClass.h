#pragma once
// Symbols (kind 21): a definition (subtype 1) holds member entities around a
// base point; an instance (subtype 2) shows its definition's members placed
// by its own transform (move, scale, turn and mirror) on its own layer.
// Instances hold no copy of the members, so a changed definition changes
// every instance. Members are linked to their definition (LINK_SYMBOL), a
// definition to its instances (LINK_INSTANCE); outside symbol editing the
// definitions and their members wait on kSymbolStoreLayer, owned, so that
// the entity list never draws them by themselves.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/OldLayerTable.h"
#include "drafting/SymbolWalk.h"

class EntListClass;

namespace SymbolSubtype {
constexpr std::uint8_t kDefinition = 1;
constexpr std::uint8_t kInstance = 2;
}  // namespace SymbolSubtype

// Member to definition, and definition to instance.
constexpr std::uint8_t LINK_SYMBOL = 23;
constexpr std::uint8_t LINK_INSTANCE = 29;

// Where definitions and their members wait while not edited.
constexpr short kSymbolStoreLayer = static_cast<short>(kFlatSystemLayerId);

// The symbol's own block; copied whole by undo and by copies.
struct SymbolData {
  static constexpr int kNameSize = 80;
  Pt3D ScaleVector{1, 1, 1};
  // Degrees a one-point instance turns by: about its plane's x axis, then
  // its y axis, then its normal (z, the turn in the plane).
  Pt3D Rotation;
  // The work plane's axes when the symbol was made.
  Pt3D XAxis{1, 0, 0};
  Pt3D YAxis{0, 1, 0};
  // Definition coordinates to model coordinates, and back.
  Xform3D Xform;
  Xform3D InverseXform;
  // A definition's name; an instance holds a copy of its definition's.
  char SymbolName[kNameSize] = {};
  // 0 none; 1 turns the definition half round its y axis before the
  // rotation; 2 and 3 half round its x axis.
  std::uint8_t MirrorCode = 0;
};
static_assert(std::is_trivially_copyable_v<SymbolData>, "undo records copy the block as bytes");

class SymbolClass : public EntData {
 public:
  static constexpr int kNameSize = SymbolData::kNameSize;
  static constexpr std::int16_t kRecordVersion = 1;

  SymbolClass();
  ~SymbolClass() override = default;

  SymbolData Data;

  bool IsDefinition() const { return Header.SubType == SymbolSubtype::kDefinition; }
  bool IsInstance() const { return Header.SubType == SymbolSubtype::kInstance; }

  // Copies at most kNameSize - 1 characters; null empties the name.
  void SetSymbolName(const char* text);
  const char* SymbolName() const { return Data.SymbolName; }
  // The name, or without one the kind's default name followed by the id.
  void SetNameOrDefault(const char* name);

  // A definition at the base point, named (or, without a name, by its
  // kind's default name and its id) and appended to the current entity
  // list. False, with *out null, when there is no list or no room.
  static bool NewDefinition(SymbolClass** out, const Pt3D& basePoint, const char* name);
  // An instance of the definition (none: an empty instance) with one or
  // two points; the definition is linked to it and its name copied. The
  // instance is not appended. Null for a point count other than 1 or 2.
  static SymbolClass* NewInstance(SymbolClass* definition, int pointCount, const Pt3D* points, std::uint8_t mirror,
                                  const Pt3D& scale, const Pt3D& rotation);
  // A one-point instance as NewInstance makes it, on the plane of the axes
  // given rather than the work plane's; its transform and box are worked
  // out when it is regenerated, which an import does once it has set the
  // rest.
  static SymbolClass* NewInstanceOnPlane(SymbolClass* definition, const Pt3D& point, const Pt3D& scale,
                                         const Pt3D& rotation, const Pt3D& xAxis, const Pt3D& yAxis);

  // An instance's definition; false for a definition or an instance without.
  bool GetDefinition(SymbolClass** out) const;
  // Live definitions of the current entity list.
  static short CountDefinitions();
  static void SetDefinitionIndex(short index) { definitionIndex_ = index; }
  static short GetDefinitionIndex() { return definitionIndex_; }
  // The live definition at the current index among the live definitions of
  // the current list (list order); false and null when there is none.
  static bool GetDefinitionAt(SymbolClass** out);
  // The index-th live definition of the current list, or null.
  static SymbolClass* DefinitionAt(int index);
  static int CountInstances(const SymbolClass* definition);
  // The index-th live definition's name and its instance count ("%ld  ").
  static bool DescribeDefinition(int index, std::string* name, std::string* text);

  double GetScale() const { return Data.ScaleVector.x; }
  void SetScale(double s) { Data.ScaleVector = Pt3D{s, s, s}; }
  double GetRotation() const { return Data.Rotation.z; }
  void SetRotation(double degrees) { Data.Rotation.z = degrees; }

  // An instance's transform from its definition, points, scale, rotation
  // and mirror code; identity without a definition.
  void UpdateTransform();
  // The live members (kind LINK_SYMBOL) of a definition, in link order;
  // a definition placed many times finds them without walking past the
  // links to its instances.
  std::vector<EntData*> Members() const;
  // The boxes of a definition's live members asked with the flags, in
  // member order, those without a box left out. Worked out once while a
  // SymbolPlacementBatch lasts and kept with the definition; outside one
  // worked out into scratch at every call.
  using Box = std::pair<Pt3D, Pt3D>;
  const std::vector<Box>& MemberBoxes(short flags, std::vector<Box>& scratch);
  // Whether the definition is target or holds, through instances among its
  // members at any depth, an instance of target. Damaged files may hold
  // cycles: each definition is visited once.
  static bool DefinitionContains(const SymbolClass* definition, const SymbolClass* target);

  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;
  // 6 records the symbol's block; 1, 2, 3 and 5 as every entity.
  void UndoAction(int command, long data) override;
  void GetExtents(short flags, Pt3D* min, Pt3D* max) override;
  void Transform(XformRequest request) override;
  // Instances with a definition only, and never into the clipboard list.
  EntData* Copy(const Xform3D& xform) const override;
  short Pick(const SelectRequest* request, const double rect[4], PickRecord* record) override;
  bool Regenerate() override;
  const char* GetDefaultName(char* buffer, int size, short withId) const override;

  // Puts an undo snapshot back; 0 when the entity is not a symbol.
  static int RestoreSnapshot(EntData* entity, const SymbolData& data);

  // Set while the symbol manager's preview draws a definition: definitions
  // then draw their members, and their marker stays inside the view.
  static inline bool PreviewDrawing = false;

 private:
  static inline short definitionIndex_ = 0;
  // The name handed out when the caller gives no buffer.
  mutable std::string defaultName_;
  struct KeptBoxes {
    std::uint32_t batch = 0;
    short flags = 0;
    std::vector<Box> boxes;
  };
  // The member boxes kept for the placement batch that lasts; null outside
  // one or before they were kept.
  const std::vector<Box>* KeptMemberBoxes(short flags) const;
  const std::vector<Box>& KeepMemberBoxes(short flags, std::vector<Box> boxes);
  // The symbol's box, its nested definitions walked with a stack of its
  // own; false when it has none.
  static bool WorkOutBox(SymbolClass* symbol, short flags, Box* box);
  // Whether the model box kept in Extents is the one it would be worked out
  // to now: it was worked out in the regeneration run under way, after all
  // it places, and nothing marked it out of date since.
  bool KeepsBoxOfRun() const;
  std::vector<KeptBoxes> memberBoxes_;
  // The regeneration run its box was last worked out in (0: none).
  std::uint32_t boxRun_ = 0;
};

// While one lasts, the box of each symbol is worked out once for each way of
// asking, and the same answer given after: for a series of queries between
// which no symbol changes (a box query holds one of its own).
class SymbolExtentsBatch {
 public:
  SymbolExtentsBatch();
  ~SymbolExtentsBatch();
  SymbolExtentsBatch(const SymbolExtentsBatch&) = delete;
  SymbolExtentsBatch& operator=(const SymbolExtentsBatch&) = delete;

 private:
  struct Memo;
  std::unique_ptr<Memo> memo_;
};

// While one lasts, the boxes of each definition's members are worked out
// once for each way of asking and reused for every instance placed after:
// for a series of placements between which no definition changes (an
// import placing the blocks it has filled). Batches nest: the outermost
// one counts.
class SymbolPlacementBatch {
 public:
  SymbolPlacementBatch();
  ~SymbolPlacementBatch();
  SymbolPlacementBatch(const SymbolPlacementBatch&) = delete;
  SymbolPlacementBatch& operator=(const SymbolPlacementBatch&) = delete;

 private:
  std::uint32_t outer_;
};

// The first definition of the list whose name is exactly the text.
SymbolClass* FindDefinitionByName(EntListClass* list, const char* name);
SymbolClass* FindCurrentDefinitionByName(const char* name);

// The layer "SymbolDisLayer" of the current layer table, added when
// missing; -1 without a table. Its pair "SymbolConLayer" is
// GetSymbolConLayer (cad_entities/core/EntApi.h).
short GetSymbolDisLayer();
