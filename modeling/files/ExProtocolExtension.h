#pragma once
// The converters of the DXF import: one converter per class of the drawing
// database, found along the class hierarchy, so that a class without a
// converter of its own is served by its nearest base class that has one
// (OdDbEntity's converter makes nothing).
//
// Adding a converter: derive from OdDbEntity_Dumper, override convert, and
// put it into the class's line of the table in ExProtocolExtension.cpp.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/ImportLosses.h"
#include "files/DxfProperties.h"
#include "files/dxf/OdDbObjects.h"

class EntData;
class OdDbDatabase;
class zolList;

// What the converters of one import share: the database, and the tallies
// the import log reports at the end.
struct DumperContext {
  const OdDbDatabase* database = nullptr;
  // The layers' pens and the line types' patterns, worked out once.
  PenMemo pens;
  // Entities whose converter is not part of the program yet, by class.
  std::map<std::string, int> notConverted;
  // Explodes: entities and pieces, by class.
  std::map<std::string, std::pair<int, int>> exploded;
  // Entities refused for values that make no sound geometry, by class.
  std::map<std::string, int> refused;
  // Hatches whose pattern would make too many lines: their boundary alone
  // is imported.
  int densePatterns = 0;
  // Solid hatches of more boundary points than a filled polygon holds:
  // their boundary alone is imported.
  int outlinedSolids = 0;
  // The symbol definition whose block is being converted; null in a layout.
  EntData* symbol = nullptr;
  // The definitions made of the drawing's blocks, by their names (the
  // first of a name); empty until the blocks are imported.
  std::unordered_map<std::string, EntData*> definitions;
  // Each definition's group of definitions that reach one another through
  // their references (files/BlockCycles.h); empty until the blocks are
  // imported.
  std::unordered_map<const EntData*, int> blockComponents;
  // References placed inside definitions while these are filled: their
  // boxes are worked out once every definition is complete.
  std::vector<EntData*> instancesInBlocks;
  // Whether a reference from one definition to another may close a cycle
  // of definitions (only then is the walk through the members needed).
  bool MayCloseCycle(const EntData* from, const EntData* to) const {
    if (blockComponents.empty()) return true;
    const auto a = blockComponents.find(from), b = blockComponents.find(to);
    return a == blockComponents.end() || b == blockComponents.end() || a->second == b->second;
  }
  // Block references whose block has no definition.
  int missingBlocks = 0;
  // Block references out of the XY plane (placed in their object plane).
  int tiltedInserts = 0;
  // Mesh faces that name no vertex read before them, left out.
  int skippedFaces = 0;
  // Every entity left out, by its DXF name, with the first reason.
  ImportLosses losses;
};

// Counts an entity the import leaves out, by its DXF name.
void NoteLeftOut(const OdDbEntity& entity, const char* reason, DumperContext& context);

class OdDbEntity_Dumper {
 public:
  virtual ~OdDbEntity_Dumper() = default;
  // The program entity that stands for the drawing entity, not yet in any
  // list, or null. Entities made besides it (group members) are appended
  // to the target list here. Raises OdError for an entity of another class.
  virtual EntData* convert(const OdDbEntity* entity, zolList* target, DumperContext& context) const;
};

class ExProtocolExtension {
 public:
  ExProtocolExtension();
  // Uninitialises when still initialised.
  ~ExProtocolExtension();
  ExProtocolExtension(const ExProtocolExtension&) = delete;
  ExProtocolExtension& operator=(const ExProtocolExtension&) = delete;

  // Registers every converter; OdError 144 while a registry is initialised
  // anywhere in the process.
  void Initialize();
  // OdError 117 when this registry is not initialised.
  void Uninitialize();
  bool IsInitialized() const { return !table_.empty(); }

  // The converter of the entity's class or of its nearest base class that
  // has one; OdError (not that kind of class) when there is none or the
  // registry is not initialised.
  const OdDbEntity_Dumper& Find(const OdRxClass* entityClass) const;

 private:
  std::map<const OdRxClass*, std::unique_ptr<OdDbEntity_Dumper>> table_;
};

// The hatch, multiline and table conversion: the pieces of the entity's
// explode converted into members of a new group, each also appended to the
// target list; null when the explode fails or gives nothing.
EntData* ExplodeToGroup(const OdDbEntity* entity, zolList* target, DumperContext& context,
                        const ExProtocolExtension& registry);
// The same for pieces the entity was exploded into already; converted, when
// given, says of each piece whether it became a member.
EntData* GroupPieces(const OdDbEntity* entity, std::vector<std::unique_ptr<OdDbEntity>>& pieces, zolList* target,
                     DumperContext& context, const ExProtocolExtension& registry,
                     std::vector<bool>* converted = nullptr);
// As GroupPieces, then the extras convertExtra(0 .. extras - 1) makes join the
// group after the pieces; converted then covers the pieces and the extras.
EntData* GroupPiecesAndExtras(const OdDbEntity* entity, std::vector<std::unique_ptr<OdDbEntity>>& pieces,
                              std::size_t extras, const std::function<EntData*(std::size_t)>& convertExtra,
                              zolList* target, DumperContext& context, const ExProtocolExtension& registry,
                              std::vector<bool>* converted);

// The registry of the running import, for converters that convert pieces.
const ExProtocolExtension* CurrentDumperRegistry();
