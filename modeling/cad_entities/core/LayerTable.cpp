/*
 * Holds the layer table: items sit in a list whose slot number is the layer's id, and are linked
 * at the same time into a tree under a root. The constructor runs Reset, which creates the root
 * that the other calls start from. NewLayer checks kind, parent and name, registers the item to
 * give it an id and then links it under its parent. FirstLayer and NextLayer walk the tree through
 * WalkNext, and name searches use a cached index that Register and SetLayerName update and
 * NameIndex rebuilds on demand.
 */
#include "cad_entities/core/LayerClass.h"

#include <cstdio>
#include <cstring>

#include "base/IString.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LayerCommands.h"
#include "cad_entities/core/LayerNotify.h"
#include "cad_entities/core/LayerTableAccess.h"
#include "cad_entities/core/LayerTexts.h"

LayerClass* gLayers = nullptr;

namespace {

constexpr int kNameBufferSize = 256;
// These ids follow from the order in which Reset and InitDefaultLayers create layers in an empty
// table: root 0, then Construction 1 and Dimension 2.
constexpr LayerId kLayerTableConstructionLayer = 1;
constexpr LayerId kDimensionLayer = 2;

Pen ApplicationPen() { return globals ? globals->DefaultPen : Pen{}; }

}  // namespace

const char* LayerText(std::uint32_t id) {
  if (!gStringTable) return "";
  return gStringTable->GetString(id);
}

const char* FormatLayerName(const char* prefix, std::uint16_t n) {
  // Shared by all calls, so the result holds only until the next one; NameOf uses it too for
  // layers without a name.
  static char buffer[kNameBufferSize];
  const char* text = prefix ? prefix : LayerText(kTextLayer);
  // 0xFFFF asks for the bare prefix, while prefix A- with 3 gives A-3.
  if (n == 0xFFFF)
    std::snprintf(buffer, sizeof buffer, "%s", text);
  else
    std::snprintf(buffer, sizeof buffer, "%s%0*d", text, 1, static_cast<int>(n));
  return buffer;
}

LayerClass::LayerClass(bool withDefaults, bool beep) {
  InstallLayerTableAccess();
  Reset(withDefaults, beep);
}

LayerClass::~LayerClass() {
  DeleteSubtree(kRootLayer, false);
  if (gLayers == this) gLayers = nullptr;
}

short LayerClass::Reset(bool withDefaults, bool beep) {
  // Entities keep their ids: the layers section read after a reset moves
  // them onto the new layers, where marking them deleted would lose them.
  DeleteSubtree(kRootLayer, false);
  items.Clear();
  firstFreeSlot = 0;
  nameIndex.Invalidate();
  auto* root = new LayerItem(kLayerKindRoot, "ROOT", kNewLayerState, false, ApplicationPen(), 0);
  // The list is empty and the search starts at 0, so the root gets slot 0.
  Register(root);
  short result = 1;
  if (withDefaults) result = InitDefaultLayers(beep);
  NotifyLayerChange(kLayerCreated, true);
  ClearPresets();
  AddDefaultPreset();
  return result;
}

short LayerClass::InitDefaultLayers(bool beep) {
  if (beep) Beep(7);
  if (CreateLayer("Construction", kRootLayer, false) == 0) return 0;
  if (CreateLayer("Dimension", kRootLayer, false) == 0) return 0;
  const LayerId third = CreateLayer(nullptr, kRootLayer, false);
  if (third == 0) return 0;
  // The command works on the active document's table only.
  if (gLayers == this) SetCurrentLayerCmd(third, kLayerCmdQuiet);
  SetCurrentLayer(third);
  SetLayerShown(third, true);
  SetLayerShown(FindLayerByName("Construction", true, kNoLayer), true);
  SetLayerShown(FindLayerByName("Dimension", true, kNoLayer), true);
  return 0;
}

bool LayerClass::Register(LayerItem* item) {
  // Slots below firstFreeSlot are taken as used and are not looked at, so whatever empties a slot
  // must lower this value to at most that slot for it to be filled again.
  int index = firstFreeSlot;
  while (index < items.Count() && items.Get(index)) ++index;
  // A layer's number is 16 bits in every entity and file, and the last
  // number stands for no layer: the table is full below it.
  if (index >= kNoLayer) return false;
  if (index < items.Count()) {
    if (!items.Set(index, item)) return false;
  } else if (!items.Add(item, &index)) {
    return false;
  }
  firstFreeSlot = index + 1;
  item->id = static_cast<LayerId>(index);
  // The id must be set first, because NameOf derives the name of an unnamed item from it.
  nameIndex.Add(NameOf(item), item->id, item);
  return true;
}

int LayerClass::RoomLeft() const {
  // Unused numbers past the end of the list plus the empty slots in it: 10 slots with one empty
  // leave kNoLayer - 9.
  int room = kNoLayer - items.Count();
  for (int index = firstFreeSlot; index < items.Count(); ++index) room += items.Get(index) ? 0 : 1;
  return room;
}

LayerItem* LayerClass::GetLayerNode(LayerId id) const {
  if (id == kNoLayer) return nullptr;
  return static_cast<LayerItem*>(items.Get(id));
}

LayerItem* LayerClass::TopItem(LayerId top) const { return GetLayerNode(top == kNoLayer ? kRootLayer : top); }

LayerId LayerClass::NewLayer(int kind, const char* name, LayerId parentId, bool notify, bool ownPen, const Pen* pen,
                             std::uint8_t mode) {
  if (!IsValidLayerKind(kind)) return kNoLayer;
  LayerItem* parent = GetLayerNode(parentId);
  if (!parent) return kNoLayer;
  char generated[kNameBufferSize];
  if (!name) {
    char prefix[kNameBufferSize] = {};
    const char* prefixText = nullptr;
    if (parent->id != kRootLayer) {
      std::snprintf(prefix, sizeof prefix, "%s-", NameOf(parent));
      prefixText = prefix;
    }
    // The counter remembers where the search for a free number goes on. With parent Walls at 4 and
    // Walls-4 taken, the layer becomes Walls-5 and the counter 6.
    std::uint16_t counter = parent->childNameCounter;
    std::snprintf(generated, sizeof generated, "%s",
                  UniqueLayerName(parent->childNameCounter, prefixText, kind, false, parentId, &counter));
    parent->childNameCounter = counter;
    name = generated;
  }
  // Names need be unique only among the direct children of one parent that are of the same kind.
  if (FindLayerByNameEx(name, kind, false, parentId) != kNoLayer) return kNoLayer;
  // The mode takes over the parent's bits: 1 under a parent with 4 gives 5.
  auto* item = new LayerItem(kind, name, kNewLayerState, ownPen, pen ? *pen : ApplicationPen(),
                             static_cast<std::uint8_t>(mode | parent->mode));
  if (!Register(item)) {
    delete item;
    return kNoLayer;
  }
  item->LinkUnder(parent);
  if (notify) NotifyLayerChange(kLayerCreated, true);
  return item->id;
}

LayerId LayerClass::CreateLayer(const char* name, LayerId parent, bool notify, std::uint8_t mode) {
  return NewLayer(kLayerKindUser, name, parent, notify, false, nullptr, mode);
}

LayerId LayerClass::CreateSystemLayer(const char* name, LayerId parent, bool notify) {
  return NewLayer(kLayerKindSystem, name, parent, notify, false, nullptr, 0);
}

LayerId LayerClass::CreateOtherLayer(const char* name, LayerId parent, bool notify) {
  return NewLayer(kLayerKindOther, name, parent, notify, false, nullptr, 0);
}

const char* LayerClass::UniqueLayerName(int start, const char* prefix, int mask, bool deep, LayerId top,
                                        std::uint16_t* outNext) {
  static char buffer[kNameBufferSize];
  // A start of -1 becomes 0xFFFF, so the bare prefix is tried first, and the increment wraps to 0:
  // Plan, Plan0, Plan1.
  std::uint16_t n = static_cast<std::uint16_t>(start);
  // Every 16-bit number is tried once at most.
  for (int tries = 0; tries <= 0xFFFF; ++tries) {
    // Copied at once, because the search below may call NameOf for unnamed layers and overwrite
    // FormatLayerName's buffer.
    std::snprintf(buffer, sizeof buffer, "%s", FormatLayerName(prefix, n));
    ++n;
    if (FindLayerByNameEx(buffer, mask, deep, top) == kNoLayer) break;
  }
  // If every number is taken, the buffer holds a name in use, which NewLayer then refuses.
  if (outNext) *outNext = n;
  return buffer;
}

const char* LayerClass::UniqueNameOfKind(const char* prefix, int kind, bool deep, LayerId top) {
  return UniqueLayerName(-1, prefix, kind, deep, top, nullptr);
}

const char* LayerClass::UniqueLayerNameFor(const char* prefix, bool deep, LayerId top) {
  return UniqueNameOfKind(prefix, kLayerKindUser, deep, top);
}

const char* LayerClass::NameOf(const LayerItem* item) const {
  if (item->HasName()) return item->name.c_str();
  if (item->id == kLayerTableConstructionLayer) return "Construction";
  if (item->id == kDimensionLayer) return "Dimension";
  if (item->id == kRootLayer) return "";
  // The first plain layer has id 3 and so gets number 1.
  return FormatLayerName(nullptr, static_cast<std::uint16_t>(item->id - 2));
}

bool LayerClass::SetLayerName(LayerId id, const char* name) {
  LayerItem* item = GetLayerNode(id);
  if (!item) return false;
  // The index entry is filed under the old name, so it must go before the name changes.
  nameIndex.Remove(NameOf(item), id);
  item->name = name ? name : "";
  nameIndex.Add(NameOf(item), id, item);
  return true;
}

const char* LayerClass::GetLayerName(LayerId id, char* buf, int len) const {
  const LayerItem* item = GetLayerNode(id);
  if (!item) return nullptr;
  const char* name = NameOf(item);
  // Without a buffer the caller gets the item's own text or the shared format buffer, so it should
  // copy the name before further calls.
  if (!buf) return name;
  if (len > 0) std::snprintf(buf, static_cast<size_t>(len), "%s", name);
  return buf;
}

void LayerClass::AppendPath(const LayerItem* item, char* buf, int len, char separator) const {
  // Parents come first and the root is left out, so C in B in A gives A\B\C. The buffer must hold
  // an ended string on entry, which GetLayerPath sees to.
  if (item->parent && item->parent->id != kRootLayer) AppendPath(item->parent, buf, len, separator);
  const size_t used = std::strlen(buf);
  if (used > 0 && used + 1 < static_cast<size_t>(len)) {
    buf[used] = separator ? separator : '\\';
    buf[used + 1] = '\0';
  }
  const size_t now = std::strlen(buf);
  if (now + 1 < static_cast<size_t>(len)) std::snprintf(buf + now, static_cast<size_t>(len) - now, "%s", NameOf(item));
}

const char* LayerClass::GetLayerPath(LayerId id, char* buf, int len, char separator) const {
  const LayerItem* item = GetLayerNode(id);
  if (!buf || len <= 0) return nullptr;
  buf[0] = '\0';
  if (!item) return nullptr;
  AppendPath(item, buf, len, separator);
  return buf;
}

LayerId LayerClass::GetParentLayer(LayerId id) const {
  const LayerItem* item = GetLayerNode(id);
  return item && item->parent ? item->parent->id : kNoLayer;
}

LayerItem* LayerClass::WalkNext(const LayerItem* item, bool deep, const LayerItem* top) const {
  // From top the walk enters its children even when not deep; that is how FirstLayer starts, and
  // why top itself is never returned.
  if (item == top) return top->firstChild;
  if (deep && item->firstChild) return item->firstChild;
  // With no child to enter, the next sibling follows, or that of the nearest ancestor having one,
  // but never beyond top.
  for (const LayerItem* at = item; at && at != top; at = at->parent) {
    if (at->next) return at->next;
    if (!deep) return nullptr;
  }
  return nullptr;
}

LayerId LayerClass::FirstLayer(int mask, bool deep, LayerId top) const {
  const LayerItem* topItem = TopItem(top);
  return topItem ? NextLayer(topItem->id, mask, deep, top) : kNoLayer;
}

LayerId LayerClass::NextLayer(LayerId id, int mask, bool deep, LayerId top) const {
  const LayerItem* topItem = TopItem(top);
  const LayerItem* item = GetLayerNode(id);
  if (!topItem || !item) return kNoLayer;
  // Items of other kinds are passed over but, in a deep walk, their children are still visited.
  for (item = WalkNext(item, deep, topItem); item; item = WalkNext(item, deep, topItem))
    if (item->Kind() & mask) return item->id;
  return kNoLayer;
}

int LayerClass::CollectLayers(zolList& list, int mask, bool deep, LayerId top) const {
  list.Clear();
  for (LayerId id = FirstLayer(mask, deep, top); id != kNoLayer; id = NextLayer(id, mask, deep, top)) list.Add(&id);
  return list.Count();
}

int LayerClass::CountLayers(int mask, bool deep, LayerId top) const {
  int count = 0;
  for (LayerId id = FirstLayer(mask, deep, top); id != kNoLayer; id = NextLayer(id, mask, deep, top)) ++count;
  return count;
}

const LayerNameIndex& LayerClass::NameIndex() const {
  const std::string text = LayerText(kTextLayer);
  // Unnamed layers take their name from the language text, so another text makes the stored names
  // stale and forces a rebuild.
  if (nameIndex.Built() && text == nameIndexText) return nameIndex;
  nameIndex.StartBuilding();
  nameIndexText = text;
  for (int i = 0; i < items.Count(); ++i)
    if (const auto* item = static_cast<const LayerItem*>(items.Get(i))) nameIndex.Add(NameOf(item), item->id, item);
  return nameIndex;
}

// Whether a walk from top (deep or through its children alone) reaches item.
bool LayerClass::IsWalkedFrom(const LayerItem* item, const LayerItem* top, bool deep) const {
  if (item == top) return false;
  for (const LayerItem* at = item->parent; at; at = deep ? at->parent : nullptr)
    if (at == top) return true;
  return false;
}

LayerId LayerClass::FindLayerByNameEx(const char* name, int mask, bool deep, LayerId top) const {
  if (!name) return kNoLayer;
  const LayerItem* topItem = TopItem(top);
  const std::vector<LayerNameIndex::Entry>* entries = topItem ? NameIndex().Find(name) : nullptr;
  if (!entries) return kNoLayer;
  LayerId found = kNoLayer;
  int matches = 0;
  for (const auto& [id, entry] : *entries) {
    // Entries of deleted or renamed layers are passed over.
    const LayerItem* item = GetLayerNode(id);
    // A slot may hold another item by now, so the pointer is compared too; the test against found
    // keeps a layer listed twice from counting as two matches.
    if (item != entry || item->id == found || !(item->Kind() & mask) || std::strcmp(NameOf(item), name) != 0 ||
        !IsWalkedFrom(item, topItem, deep))
      continue;
    found = item->id;
    ++matches;
  }
  if (matches < 2) return found;
  // Of several layers of the name below top, the walk's order decides.
  for (LayerId id = FirstLayer(mask, deep, top); id != kNoLayer; id = NextLayer(id, mask, deep, top))
    if (std::strcmp(NameOf(GetLayerNode(id)), name) == 0) return id;
  return kNoLayer;
}

LayerId LayerClass::FindLayerByName(const char* name, bool deep, LayerId top) const {
  return FindLayerByNameEx(name, kUserLayers, deep, top);
}

LayerId LayerClass::FindSystemLayer(const char* name, bool deep, LayerId top) const {
  return FindLayerByNameEx(name, kLayerKindSystem, deep, top);
}

bool LayerClass::IsSubLayerOf(LayerId id, LayerId ancestor, int maxDepth, int* outDepth) const {
  const LayerItem* item = GetLayerNode(id);
  if (!item) return false;
  // kNoLayer counts as above every existing layer; outDepth is not set in that case.
  if (ancestor == kNoLayer) return true;
  int depth = 0;
  for (const LayerItem* at = item->parent; at; at = at->parent) {
    ++depth;
    // A limit of 0 means none; a direct parent is at depth 1, and a layer is never below itself.
    if (maxDepth > 0 && depth > maxDepth) return false;
    if (at->id == ancestor) {
      if (outDepth) *outDepth = depth;
      return true;
    }
  }
  return false;
}

bool LayerClass::IsSameOrSubLayer(LayerId a, LayerId b) const {
  // The arguments change places: b is the one tested for lying in a.
  return (a == b && LayerExists(a)) || IsSubLayerOf(b, a, 0, nullptr);
}

std::uint8_t LayerClass::GetLayerKind(LayerId id) const {
  const LayerItem* item = GetLayerNode(id);
  return item ? item->Kind() : 0;
}
