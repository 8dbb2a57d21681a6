/*
 * Reads a part's DXF file into the current drawing and makes one placed group of what the read
 * added. PlacePart runs both inserting and changing: it remembers the list's tail, puts the work
 * plane on the world axes, frees the numeric layer names, reads, maps the layers, groups the
 * entities behind the old tail, places the group and records the undo step. Two scope objects,
 * WorldAxes and CatalogLayerNames, put plane and layer names back on each way out. The code works
 * on the global entity list, layers, work plane and undo manager, so the order of these steps
 * matters.
 */
#include "files/filters/Part2dCatalog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "base/LanguageText.h"
#include "base/ShellFolders.h"
#include "base/document/CatalogParts.h"
#include "base/document/FileDocumentHooks.h"
#include "base/document/FileSaveDispatcher.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "drafting/EntApiSymbols.h"
#include "drafting/PolyClass.h"
#include "drafting/TextClass.h"
#include "files/Part2dReader.h"
#include "preferences/ColorPrefs.h"
#include "undo/UndoManager.h"

namespace Part2d {

namespace {

constexpr short kNativeModel = 1;
constexpr std::uint32_t kTextPartGroup = 3652;
constexpr std::uint32_t kTextInsert2dPart = 3655;
constexpr std::uint32_t kTextChangePart = 3656;
constexpr std::uint32_t kTextChangedPartGroup = 3657;
constexpr int kUndoRemove = 5;
constexpr double kTextGrowth = 1.25;
constexpr int b = kBackgroundCode;

// The position in this table is the catalog number: "SCREW" is layer "1" and "HYDRAULICS" layer
// "40". A row put in the middle would renumber all rows after it, so new ones belong at the end,
// with kCatalogLayerCount raised.
const CatalogLayer kLayers[kCatalogLayerCount] = {
    {"OUTLINE", b, nullptr, false},      {"SCREW", 8, "HIDDEN", false},     {"HATCH", 3, nullptr, false},
    {"HELP", 8, nullptr, false},         {"AXIS", 6, "BORDER", false},      {"DIMENSION", 2, nullptr, false},
    {"FAT", 1, nullptr, false},          {"INVISIBLE", b, "HIDDEN", false}, {"TEXT", 4, nullptr, false},
    {"STAMP", 4, nullptr, false},        {"INFOPOINT", 4, nullptr, false},  {"EXTREME", 6, "DASHDOT", false},
    {"BOM", 4, nullptr, false},          {"FATAXIS", 1, "DASHDOT", false},  {"INFIRM", 8, nullptr, false},
    {"HIDE_BLOCK", 8, nullptr, true},    {"DIMHIDDEN", 2, "HIDDEN", true},  {"CONS", 3, "DASHDOT", false},
    {"INOUTLINE", b, nullptr, false},    {"TEXT1", b, nullptr, false},      {"TEXT2", b, nullptr, false},
    {"TEXT3", 3, nullptr, false},        {"PATH", 2, nullptr, false},       {"SPEED", 3, nullptr, false},
    {"ACCEL", 4, nullptr, false},        {"PROF_FRM1", 1, nullptr, false},  {"PROF_FRM2", b, nullptr, false},
    {"PROF_FRM3", 8, nullptr, false},    {"PROF_TTBL1", 1, nullptr, false}, {"PROF_TTBL2", b, nullptr, false},
    {"PROF_TTBL3", b, nullptr, false},   {"PROF_TTBL4", 3, nullptr, false}, {"PROF_DIMA", 1, nullptr, false},
    {"PROF_DIMB", 2, nullptr, false},    {"PROF_HIDEB", 8, nullptr, false}, {"BOM_TEXT", b, nullptr, false},
    {"BOM_LINE", 4, nullptr, false},     {"BOM_HEADING", 4, nullptr, false}, {"BOM_BORDER", 1, nullptr, false},
    {"REVISION", 8, nullptr, false},     {"HYDRAULICS", b, nullptr, false},
};

// Without colour preferences the background counts as not black, in line with the white that
// Background falls back to.
bool BlackBackground() {
  return gColorPrefs && *gColorPrefs->GetBackgroundColor() == RGBColor{0, 0, 0};
}

RGBColor Background() { return gColorPrefs ? *gColorPrefs->GetBackgroundColor() : RGBColor{255, 255, 255}; }

void Rename(const char* from, const char* to) {
  // A negative id means no layer has the name; the rename is then skipped, so callers can run
  // through the whole table.
  const std::int16_t id = EntApi::LayerIdByName(from);
  if (id >= 0 && gLayers) gLayers->SetLayerName(id, to);
}

// The work plane on the world axes for as long as the part is read; its
// frame, remembered, turns the part into it afterwards.
class WorldAxes {
 public:
  WorldAxes() : saved_(PlaneSubType::kAny) {
    if (!gWorkPlane) return;
    // The frame must be saved before the next lines overwrite the plane with the world frame.
    saved_.CopyFrame(gWorkPlane);
    const CPClass world(PlaneSubType::kGlobal);
    gWorkPlane->CopyFrame(&world);
    gWorkPlane->UpdateDisplayFrame();
  }
  ~WorldAxes() {
    if (!gWorkPlane) return;
    gWorkPlane->CopyFrame(&saved_);
    gWorkPlane->UpdateDisplayFrame();
  }
  WorldAxes(const WorldAxes&) = delete;
  WorldAxes& operator=(const WorldAxes&) = delete;

  // The turn that takes the world axes onto the remembered plane's axes
  // (about the world origin, as the catalog places parts).
  Xform3D PlaneTurn() const {
    Xform3D turn;
    turn.SetIdentity();
    if (!gWorkPlane) return turn;
    const Pt3D axes[3] = {saved_.GetXAxis(), saved_.GetYAxis(), saved_.GetNormal()};
    // Each row holds one axis of the remembered plane. With points as row vectors, world X (1, 0,
    // 0) picks row 0 and so lands on the plane's X axis.
    for (int row = 0; row < 3; ++row) {
      turn.m[row][0] = axes[row].x;
      turn.m[row][1] = axes[row].y;
      turn.m[row][2] = axes[row].z;
    }
    turn.SetType(XformType::kRotation);
    return turn;
  }

 private:
  CPClass saved_;
};

// The numbered layers carry their names again however the call ends. The
// document's own layers with numbers for names (a new document's first
// layer is "1") are set aside meanwhile: the drawing's numbered layers
// would otherwise land on them and take them over.
class CatalogLayerNames {
 public:
  explicit CatalogLayerNames(EntListElement* last) : last_(last) {
    for (int i = 0; i < kCatalogLayerCount; ++i) {
      const std::string number = std::to_string(i);
      // Looks the name up again after each rename, because more than one layer may carry the same
      // number; it ends when none is left.
      for (std::int16_t id = EntApi::LayerIdByName(number.c_str()); id >= 0 && gLayers;
           id = EntApi::LayerIdByName(number.c_str())) {
        // The layer id keeps the temporary names apart: layer "1" with id 0 becomes a control
        // character followed by "1#0". The control character keeps it from matching a plain
        // number.
        gLayers->SetLayerName(id, ("\x1f" + number + "#" + std::to_string(id)).c_str());
        aside_.push_back({id, number});
      }
    }
    // Comes after the loop, or a catalog layer renamed to "1" would meet the document's own "1".
    RenameCatalogLayersToNumbers();
  }
  ~CatalogLayerNames() {
    // Covers the ways out before Map was called, such as a failed read.
    if (!mapped_) Map();
  }
  CatalogLayerNames(const CatalogLayerNames&) = delete;
  CatalogLayerNames& operator=(const CatalogLayerNames&) = delete;
  void Map() {
    // Catalog layers give up their numbers first and the document's layers take theirs back after
    // that. The other way round, the document's own "1" could be renamed to "SCREW".
    MapCatalogLayers(last_);
    for (const Aside& layer : aside_)
      if (gLayers) gLayers->SetLayerName(layer.id, layer.name.c_str());
    mapped_ = true;
  }

 private:
  struct Aside {
    std::int16_t id;
    std::string name;
  };
  EntListElement* last_;
  std::vector<Aside> aside_;
  bool mapped_ = false;
};

std::vector<EntData*> Behind(EntListElement* last) {
  std::vector<EntData*> added;
  // A null last means the list was empty before the read, so the walk starts at the head. Members
  // are left out because their group stands for them. The result is a snapshot, which lets callers
  // change the list while going through it.
  for (EntListElement* e = last ? last->Next() : gEntList->Head(); e; e = e->Next())
    if (EntData* entity = e->GetEnt(); entity && !entity->Header.Member && !entity->Header.Deleted)
      added.push_back(entity);
  return added;
}

// The group of what the read added: polygons first, filled with the
// background; texts in the default font and a quarter larger. Null when
// nothing was added or no group could be made.
GroupClass* GroupBehind(EntListElement* last, std::uint32_t nameText) {
  const std::vector<EntData*> added = Behind(last);
  // Checked before NewGroup, so an empty drawing leaves no empty group behind.
  if (added.empty()) return nullptr;
  EntData* made = nullptr;
  if (EntApi::NewGroup(LanguageText(nameText).c_str(), &made) != EntApi::kDone || !made) return nullptr;
  GroupClass* group = dynamic_cast<GroupClass*>(made);
  if (!group) {
    delete made;
    return nullptr;
  }
  group->LayerCheck = 1;
  std::vector<EntData*> members;
  members.reserve(added.size());
  // Two passes over the same entities: polygons go in first, the rest follow, and each part keeps
  // the order in which it was read.
  for (EntData* entity : added)
    if (PolyClass* polygon = dynamic_cast<PolyClass*>(entity)) {
      polygon->SetFillColor(Background());
      members.push_back(entity);
    }
  for (EntData* entity : added) {
    if (entity->Header.IsType(EntKind::kPolygon)) continue;
    if (TextClass* text = dynamic_cast<TextClass*>(entity)) {
      if (globals) text->SetFontId(globals->GetDefaultTextFont());
      // A text of size 2 becomes 2.5. Size is read and set with the same flag, so both calls speak
      // of the same measure.
      text->SetSize(text->GetSize(true) * kTextGrowth, true);
      text->Regenerate();
    }
    members.push_back(entity);
  }
  // Linked in one pass: one by one, each link would walk the group's list.
  group->AddMembers(members);
  return group;
}

std::int32_t DrawOrderValue(double order) {
  // NaN would pass through the clamp, so it is caught here. The 0 it becomes means "no draw order"
  // to ApplyDrawOrder.
  if (!std::isfinite(order)) return 0;
  const double limit = std::numeric_limits<std::int32_t>::max();
  // Clamped before the cast, since converting a double out of range is undefined. 2.9 gives 2,
  // -2.9 gives -2 and 1e12 gives 2147483647.
  return static_cast<std::int32_t>(std::trunc(std::clamp(order, -limit, limit)));
}

void StoreTexts(GroupClass* group, const char* key, const char* protocol, double drawOrder, const char* name) {
  // A null key or protocol leaves the group's field as it is. FindCatalogGroup passes over a group
  // whose key is not set.
  if (key) group->catalogKey() = std::string(key);
  if (protocol) group->catalogProtocol() = std::string(protocol);
  group->drawOrder() = DrawOrderValue(drawOrder);
  if (name && *name) group->SetName(name);
}

bool IsIdentity(const Xform3D& xform) {
  // Compared exactly: a matrix off by a rounding error counts as a real placement and is simply
  // applied.
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      if (xform.m[row][column] != (row == column ? 1.0 : 0.0)) return false;
  return true;
}

void Transform(EntData* entity, const Xform3D& xform) {
  XformRequest request;
  request.mode = kXformAllPoints;
  request.xform = xform;
  entity->Transform(request);
}

ReadOptions CatalogOptions(std::int16_t units) {
  ReadOptions options;
  options.CreateLayers = 1;
  options.KeepEmptyLayers = 0;
  options.DisplayAllLayers = 1;
  options.Reserved = 0;
  // Whatever value other than 0 the caller passes becomes 2 here.
  options.Units = units != 0 ? 2 : 0;
  return options;
}

std::int16_t Done(const char* path, std::int16_t result) {
  // All returns of PlacePart go through here, which is what gets the part file deleted after
  // failures too. A new return there must do the same.
  DeleteHandedOverFile(path);
  return result;
}

// Takes out what a read added behind last when it cannot become a part.
void DeleteBehind(EntListElement* last) {
  // Each entity leaves the list before it is deleted, so no list element is left pointing at freed
  // memory.
  for (EntData* entity : Behind(last)) {
    gEntList->RemoveEnt(entity);
    delete entity;
  }
}

std::int16_t PlacePart(const char* path, const char* key, const char* protocol, std::int16_t units, double drawOrder,
                       const char* name, bool change) {
  if (!gEntList || !path || !*path) return Done(path, 0);
  // A change looks for its part first: an unknown key reads nothing.
  GroupClass* old = change ? dynamic_cast<GroupClass*>(FindCatalogGroup(key)) : nullptr;
  if (change && !old) return Done(path, 0);
  // Taken before the read: whatever stands behind this element afterwards came from the part file.
  EntListElement* last = gEntList->Tail();
  GroupClass* group = nullptr;
  {
    // Destroyed in reverse order at the end of the block: first the layer names are settled, then
    // the work plane gets its frame back. PlaneTurn needs axes alive, so the placement happens
    // inside the block.
    WorldAxes axes;
    CatalogLayerNames names(last);
    ReadOptions options = CatalogOptions(units);
    if (!ReadDxfOdt(FileSpec(path), 1, &options)) return Done(path, 0);
    // Called here rather than left to the destructor, so that patterns are set on the entities
    // just read, before the new group is made and appended.
    names.Map();
    group = GroupBehind(last, change ? kTextChangedPartGroup : kTextPartGroup);
    // The old part has not been touched yet, so giving up here leaves it standing.
    if (!group && change) {
      DeleteBehind(last);
      return Done(path, 0);
    }
    if (group) {
      StoreTexts(group, key, protocol, drawOrder, name);
      // A changed part stands where the old one was placed; a new one is
      // turned into the work plane.
      const Xform3D placement = old ? old->StoredXform : axes.PlaneTurn();
      if (!IsIdentity(placement)) Transform(group, placement);
      gEntList->Append(group);
      group->Regenerate();
      if (UndoManager* undo = gUndo) {
        // Removing the old part and creating the new one share one undo group, so a single undo
        // takes back the whole change.
        undo->BeginGroup(LanguageText(change ? kTextChangePart : kTextInsert2dPart).c_str(), 1);
        if (old) {
          old->UndoAction(kUndoRemove, 1);
          // The old group is flagged and not freed; it is still needed below to erase it from the
          // screen.
          old->Header.Deleted = 1;
        }
        undo->RecordCreate(group, 0);
        undo->CloseGroup();
      } else if (old) {
        old->Header.Deleted = 1;
      }
      ApplyDrawOrder();
    }
  }
  // A change without a group has returned above, so group is not null here.
  if (old) {
    RegenerateOutOfDate(false);
    old->Draw(0);
    group->Draw(1);
  }
  const FileDocumentHooks& hooks = FILE_DocumentHooks();
  // A changed part keeps the current view; a new one may lie outside it.
  if (!change && hooks.fitView) hooks.fitView();
  if (hooks.refreshInterface) hooks.refreshInterface();
  return Done(path, 1);
}

}  // namespace

// Numbers out of range are clamped: -3 gives "OUTLINE" and 99 gives "HYDRAULICS".
const CatalogLayer& CatalogLayerRow(int number) { return kLayers[std::clamp(number, 0, kCatalogLayerCount - 1)]; }

int CatalogLayerNumber(const std::string& name) {
  for (int i = 0; i < kCatalogLayerCount; ++i)
    if (name == kLayers[i].name) return i;
  return -1;
}

int CatalogColorToIndex(int code) {
  // The background code is resolved first and then runs through the switch: on black it becomes 7,
  // which has no case and gives index 1; on other backgrounds it becomes 0 and gives index 0.
  if (code == kBackgroundCode) code = BlackBackground() ? 7 : 0;
  switch (code) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 8;
    case 3: return 4;
    case 4: return 5;
    case 5: return 3;
    case 6: return 7;
    case 8: return 6;
    default: return 1;
  }
}

void RenameCatalogLayersToNumbers() {
  // Starts at 1, so "OUTLINE" keeps its name, while MapCatalogLayers also maps "0" back to it.
  for (int i = 1; i < kCatalogLayerCount; ++i) Rename(kLayers[i].name, std::to_string(i).c_str());
}

void MapCatalogLayers(EntListElement* last) {
  for (int i = 0; i < kCatalogLayerCount; ++i) {
    Rename(std::to_string(i).c_str(), kLayers[i].name);
    if (kLayers[i].hidden) EntApi::ShowLayer(kLayers[i].name, 0);
  }
  // A loop of its own, after all renames: colours and patterns look layers up by name, so the
  // names must be in place.
  for (const CatalogLayer& row : kLayers)
    EntApi::SetLayerColorIndex(row.name, static_cast<std::uint8_t>(CatalogColorToIndex(row.colourCode)));
  for (const CatalogLayer& row : kLayers)
    if (row.pattern) SetLayerLinePattern(last, EntApi::LayerIdByName(row.name), row.pattern);
}

void SetLayerLinePattern(EntListElement* last, std::int16_t layer, const char* pattern) {
  // A negative layer is what the name lookup gives for a layer that does not exist.
  if (layer < 0 || !gEntList || !pattern) return;
  for (EntListElement* e = last ? last->Next() : gEntList->Head(); e; e = e->Next())
    if (EntData* entity = e->GetEnt(); entity && entity->Header.LayerId == layer) EntApi::SetLinePattern(entity, pattern);
}

void ApplyDrawOrder() {
  if (!gEntList) return;
  std::vector<GroupClass*> ordered;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (GroupClass* group = dynamic_cast<GroupClass*>(e->GetEnt()); group && group->drawOrder() != 0)
      ordered.push_back(group);
  // Each goes to the head in turn, highest first: the lowest ends first.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](GroupClass* a, GroupClass* x) { return a->drawOrder() > x->drawOrder(); });
  // Orders 5, 1 and 3 are sorted to 5, 3, 1. Putting each at the head in that sequence leaves 1,
  // 3, 5.
  for (GroupClass* group : ordered) {
    // A group already at the head must be skipped, or it would be removed and then inserted before
    // whatever follows it.
    if (gEntList->FirstEntity() == group) continue;
    gEntList->RemoveEnt(group);
    gEntList->InsertBefore(gEntList->FirstEntity(), group);
  }
}

EntData* FindCatalogGroup(const char* key) {
  if (!gEntList || !key || !*key) return nullptr;
  // After a change, old and new group can carry the same key; passing over deleted ones finds the
  // part now in the drawing.
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (GroupClass* group = dynamic_cast<GroupClass*>(e->GetEnt());
        group && !group->Header.Deleted && group->catalogKey() && *group->catalogKey() == key)
      return group;
  return nullptr;
}

std::int16_t Insert2dPartFromFile(const char* path, const char* key, const char* protocol, std::int16_t units,
                                  double drawOrder, const char* name) {
  return PlacePart(path, key, protocol, units, drawOrder, name, false);
}

std::int16_t Change2dPartFromFile(const char* path, const char* key, const char* protocol, std::int16_t units,
                                  double drawOrder, const char* name) {
  return PlacePart(path, key, protocol, units, drawOrder, name, true);
}

int DxfCopyTest() {
  std::string folder = GetTempFolder();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  ReadOptions options;
  options.Units = 1;
  const std::int16_t read = ReadDxfOdt(FileSpec(folder.c_str(), "dxf_copy"), 1, &options);
  // The save runs even after a failed read; the exit code is 0 when both gave 1.
  const short saved = FILE_SaveFile(FileSpec(folder.c_str(), "dxf_copy.pn"), kNativeModel, kSaveDocumentAs);
  return read == 1 && saved == 1 ? 0 : 1;
}

}  // namespace Part2d
