#pragma once
// The walk of a drawing database that makes the import's entities: line
// types, then layers, then every block as a symbol definition with its
// members, then the entities of every layout, under the two-line progress
// dialog. The entities are collected in a list of the walk's own; nothing
// is added to the document.
#include <unordered_map>
#include <string>

#include "files/ExProtocolExtension.h"

class OdDbBlockTableRecord;
class OdDbDatabase;
class zolList;

// What the walk reports to the shell: a pattern added to the table is
// offered to the open Edit Object dialog.
struct DbDumperHooks {
  void (*patternAdded)(const char* name) = nullptr;
};
void SetDbDumperHooks(const DbDumperHooks& hooks);

class DbDumper {
 public:
  DbDumper(const ExProtocolExtension& registry, DumperContext& context);
  // Ends the progress dialog; deletes the entities of a list not taken.
  ~DbDumper();
  DbDumper(const DbDumper&) = delete;
  DbDumper& operator=(const DbDumper&) = delete;

  bool CreateLayers = true;
  bool ShowAllLayers = true;

  // Raises OdError when the walk cannot go on; the entities made so far
  // stay in the list.
  zolList* Run(const OdDbDatabase& database, int indent, bool isDwg);
  void ImportLinetypes(const OdDbDatabase& database, int indent);
  void ImportLayers(const OdDbDatabase& database, int indent);
  void ImportBlocks(const OdDbDatabase& database, int indent);
  void ConvertEntity(const OdDbEntity& entity, int indent);
  void RelinkDimensions(zolList* list);

  zolList* List() const { return list_; }
  // Hands the list over: the caller owns it and its entities.
  zolList* TakeList();

 private:
  void Show();
  void SetStep(double progress, std::uint32_t subText);
  // The entity on the program layer of the name (made when missing); the
  // layers found are remembered for the rest of the run.
  void PutOnLayer(EntData* entity, const std::string& name);

  const ExProtocolExtension& registry_;
  DumperContext& context_;
  zolList* list_ = nullptr;
  EntData* symbol_ = nullptr;
  std::string message_, subMessage_;
  double progress_ = 0.0, subProgress_ = 0.0;
  bool shown_ = false;
  std::unordered_map<std::string, std::int16_t> layerIds_;
  // The layers of the drawing the full table could not take: their
  // entities go on one layer of their own, never on another's. That layer
  // is made before the table fills, when the drawing names more new layers
  // than the table has room for; an empty one is taken out at the end.
  int layersNotMade_ = 0;
  std::int16_t notMadeLayer_ = -1;
  bool notMadeLayerMade_ = false;
  void KeepRoomForLayersNotMade(const OdDbDatabase& database);
  void MakeNotMadeLayer();
  std::int16_t NotMadeLayer(const std::string& name);
  // Whether a dimension was listed: only then are the dimensions relinked.
  bool dimensionsListed_ = false;
};
