/*
 * Saves and loads the link records on the entities' chains, and mends what a load brings in.
 * Writing walks the entity list and puts each record out with the id of its other end. Loading
 * runs in a fixed order: the chains are read, ids are turned into entity pointers, ids are shifted
 * clear of the document's own, then one-sided links, group loops and stranded entities are
 * dropped. The searches of one load share a file-wide cache, emptied before and after use. Link
 * updating stays off while the chains are half built. A text dump of all links can be written for
 * diagnosis.
 */
#include "cad_entities/core/LinkSection.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/FileTables.h"
#include "base/IString.h"
#include "base/LoadNotices.h"
#include "base/Log.h"
#include "base/ProgressReport.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntTypeName.h"
#include "cad_entities/core/LinkMgr.h"
#include "math/Xform3D.h"

// Records copy a transform to and from their data block byte for byte, up to 224 bytes, so a
// change of size would read or write beyond the object.
static_assert(sizeof(Xform3D) == 224, "copy links carry the memory image of a transform");

namespace {

constexpr std::int16_t kLinkSectionXformBlock = 224;
// Four bytes less than the full image. Copying such a block into a transform leaves the last four
// bytes as the constructor set them.
constexpr std::int16_t kLinkSectionShortXformBlock = 220;
// Stands for "no other end" in otherId. Shifts and limit checks must pass over it, or the marker
// would turn into an ordinary id.
constexpr std::int32_t kUnresolved = -1;
constexpr std::uint32_t kTextUnresolvedLinks = 923;
constexpr std::uint32_t kTextOneSidedLinks = 5992;
constexpr std::uint32_t kTextReadingLinks = 924;
constexpr std::uint32_t kTextResolvingLinks = 925;
constexpr std::uint32_t kTextWritingLinks = 927;
constexpr int kProgressStep = 10;
// Each pass cuts one link and then searches from the start again, so the bound keeps a badly
// damaged file from holding up the load.
constexpr int kMaxDropPasses = 100;
constexpr FolderID kLinkMapFolder = 2;

// The loaded entities by id, in list order, for the links whose other end
// is not next to the last one found; made at the first such link.
class LoadedIndex {
 public:
  // The built flag matters when the first element is null: without it a fresh index would pass for
  // one built for an empty load.
  bool IsFor(const EntListElement* firstLoaded) const { return built_ && firstLoaded_ == firstLoaded; }

  void Build(EntListElement* firstLoaded) {
    built_ = true;
    firstLoaded_ = firstLoaded;
    order_.clear();
    byId_.clear();
    positions_.clear();
    for (EntListElement* e = firstLoaded; e; e = e->Next()) {
      // Elements without an entity still take a position but get no id entry, so whatever the id
      // searches return has an entity.
      if (EntData* x = e->GetEnt()) byId_.push_back({x->Header.EntityId, static_cast<int>(order_.size())});
      positions_.emplace(e, static_cast<int>(order_.size()));
      order_.push_back(e);
    }
    std::sort(byId_.begin(), byId_.end());
  }

  // Position of a loaded element; the resolve walks them in order.
  int PositionOf(const EntListElement* element) {
    // The element asked for is mostly the same as last time (another link of one entity) or the
    // one after it; both are found without hashing. At the start the two tries are -1, which the
    // range test rejects, and 0.
    for (int at : {lastPosition_, lastPosition_ + 1})
      if (at >= 0 && at < static_cast<int>(order_.size()) && order_[static_cast<std::size_t>(at)] == element)
        return lastPosition_ = at;
    const auto found = positions_.find(element);
    if (found == positions_.end()) return -1;
    return lastPosition_ = found->second;
  }

  // The first entity with the id at or after a position.
  EntListElement* FirstFrom(std::int32_t id, int position) const {
    // With id 7 at positions 2 and 9, a search from 3 lands on the entry (7, 9). When no entry of
    // that id follows, the bound falls on another id or the end, and the answer is null.
    const auto it = std::lower_bound(byId_.begin(), byId_.end(), Entry{id, position});
    return it != byId_.end() && it->id == id ? order_[static_cast<std::size_t>(it->position)] : nullptr;
  }

  // The last entity with the id at or before a position.
  EntListElement* LastUpTo(std::int32_t id, int position) const {
    // The bound is the first entry beyond (id, position), so the one before it is the candidate.
    // With id 7 at positions 2 and 9, a search up to 8 stops at (7, 9) and steps back to (7, 2).
    // The id must still be compared, as the step back may reach a smaller id.
    const auto it = std::upper_bound(byId_.begin(), byId_.end(), Entry{id, position});
    if (it == byId_.begin()) return nullptr;
    const Entry& found = *(it - 1);
    return found.id == id ? order_[static_cast<std::size_t>(found.position)] : nullptr;
  }

 private:
  struct Entry {
    std::int32_t id;
    int position;
    // Ordering by id and then position keeps entities with equal ids in list order, which both
    // bound searches rely on.
    bool operator<(const Entry& other) const {
      return id != other.id ? id < other.id : position < other.position;
    }
  };
  bool built_ = false;
  const EntListElement* firstLoaded_ = nullptr;
  std::vector<EntListElement*> order_;
  std::vector<Entry> byId_;
  // Asked for the elements the quick tries miss, far apart in a long load.
  std::unordered_map<const EntListElement*, int> positions_;
  int lastPosition_ = -1;
};

// Where the last searches found their entities; emptied for every load.
struct ResolveCache {
  EntData* parent = nullptr;
  EntData* child = nullptr;
  EntData* auxView = nullptr;
  EntListElement* last = nullptr;
  LoadedIndex index;
};
// Holds bare pointers into the entity list, so it may not outlive the load that filled it.
ResolveCache gCache;

int CountLoaded(EntListElement* first) {
  int n = 0;
  for (EntListElement* e = first; e; e = e->Next()) ++n;
  return n;
}

// Null for the last old entity means that the whole list was loaded.
EntListElement* FirstLoaded(EntData* last) {
  if (!gEntList) return nullptr;
  return last ? gEntList->NextAfter(last) : gEntList->Head();
}

// Both lengths count as a transform, but only from version 2 on; below that the block travels as
// plain bytes.
bool IsXformBlock(std::int16_t length, std::int16_t version) {
  return (length == kLinkSectionXformBlock || length == kLinkSectionShortXformBlock) && version >= 2;
}

template <typename T>
void SwapBytes(T* value) {
  auto* b = reinterpret_cast<unsigned char*>(value);
  for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(b[i], b[sizeof(T) - 1 - i]);
}

// A raw block written with the other byte order.
void ConvertRawXform(std::uint8_t* block) {
  std::int16_t type = 0;
  std::memcpy(&type, block + 128, sizeof type);
  // The type is a small number, so a filled high byte betrays the other byte order: a 3 stored the
  // other way round reads as 0x0300. A block already in this machine's order is left untouched.
  if (!(type & 0x7f00)) return;
  if (block[129] != 0) std::memmove(block + 136, block + 132, 80);
  for (int i = 0; i < 16; ++i) SwapBytes(reinterpret_cast<double*>(block + 8 * i));
  SwapBytes(reinterpret_cast<std::int16_t*>(block + 128));
  for (int i = 0; i < 11; ++i) SwapBytes(reinterpret_cast<double*>(block + 136 + 8 * i));
}

void ReadData(ModelStream* stream, short mode, LinkRecord* r, std::int16_t master) {
  // Expects a positive length; the caller sets others to 0 and does not come here.
  r->data = new (std::nothrow) std::uint8_t[r->dataLength]();
  if (!r->data) {
    r->dataLength = 0;
    return;
  }
  // The 2 passed as version always meets the version test, so the length alone decides here. A
  // transform is then read field by field, and its memory image becomes the block.
  if (master != 0 && IsXformBlock(r->dataLength, 2)) {
    Xform3D xf;
    xf.Read(stream, mode);
    std::memcpy(r->data, &xf, static_cast<std::size_t>(r->dataLength));
    return;
  }
  for (int i = 0; i < r->dataLength; ++i) r->data[i] = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  // Only raw blocks of the full length are checked for byte order; transforms read field by field
  // arrive in native form.
  if (master == 0 && r->dataLength == kLinkSectionXformBlock) ConvertRawXform(r->data);
}

bool LinkSectionMatches(const EntData* x, std::int32_t id) { return x && x->Header.EntityId == id; }

// Remembers a hit by the role it plays for the record searched: a record pointing to a child fills
// the child slot, others the parent slot. The next search tries these first, as neighbouring
// records often name the same entity.
void Found(EntData* x, std::uint8_t direction, EntListElement* element) {
  if (direction == LinkDirection::kToChild)
    gCache.child = x;
  else
    gCache.parent = x;
  if (x->Header.Kind == EntKind::kAuxView) gCache.auxView = x;
  gCache.last = element;
}

EntData* Resolve(const LinkRecord* r, EntListElement* firstLoaded, EntListElement* current) {
  const std::int32_t id = r->otherId;
  if (id == kUnresolved) return nullptr;
  // A remembered entity is taken on its id alone, whatever the record's direction or the current
  // position.
  for (EntData* x : {gCache.parent, gCache.child, gCache.auxView})
    if (LinkSectionMatches(x, id)) return x;
  // Links of successive entities often lead to successive entities, so the element after the last
  // hit is tried before the index is built or searched.
  if (gCache.last && gCache.last->Next() && LinkSectionMatches(gCache.last->Next()->GetEnt(), id)) {
    EntListElement* e = gCache.last->Next();
    Found(e->GetEnt(), r->direction, e);
    return e->GetEnt();
  }
  // Entities that were in the document before the load are never searched:
  // their ids may equal ids of the file. A child is looked for from the
  // current entity on, a parent from it back, then the first one loaded.
  if (!gCache.index.IsFor(firstLoaded)) gCache.index.Build(firstLoaded);
  const int position = current ? gCache.index.PositionOf(current) : -1;
  EntListElement* found = nullptr;
  // Ids can repeat within a load. With id 7 at positions 2 and 9 and the current entity at 5, a
  // link to a child takes the one at 9, a link to a parent the one at 2.
  if (position >= 0 && r->direction == LinkDirection::kToChild)
    found = gCache.index.FirstFrom(id, position);
  else if (position >= 0 && r->direction == LinkDirection::kToParent)
    found = gCache.index.LastUpTo(id, position);
  if (!found) found = gCache.index.FirstFrom(id, 0);
  if (!found) return nullptr;
  Found(found->GetEnt(), r->direction, found);
  return found->GetEnt();
}

// Cuts two kinds of loop: a group that is its own parent, and two groups that are each other's
// parent. After a cut the search begins again at the head, since the chain being walked has just
// changed.
void DropGroupCycles() {
  bool changed = true;
  while (changed) {
    changed = false;
    for (EntListElement* e = gEntList->Head(); e && !changed; e = e->Next()) {
      EntData* g = e->GetEnt();
      if (!g || g->Header.Kind != EntKind::kGroup) continue;
      for (LinkRecord* r = g->Links; r; r = r->next) {
        if (r->kind != LINK_GROUP || r->direction != LinkDirection::kToParent) continue;
        if (r->other == g) {
          LINK_RemoveLinkTo(g, g);
          changed = true;
          break;
        }
        EntData* h = r->other;
        if (!h || h->Header.Kind != EntKind::kGroup) continue;
        // Looks on the parent's chain for a record back to this group. Only one that also points
        // to a parent makes a loop; the usual record to a child is the normal other half of the
        // pair.
        const LinkRecord* back = LINK_FindLink(g, h, LINK_GROUP);
        if (!back || back->direction != LinkDirection::kToParent) continue;
        LINK_Unlink(g, h);
        h->Header.Member = 0;
        changed = true;
        break;
      }
    }
  }
}

// The kind is not compared: a record of another kind between the same two entities in the right
// direction also counts as the partner.
bool HoldsRecordTo(const EntData* holder, const EntData* target, std::uint8_t direction) {
  for (const LinkRecord* r = holder->Links; r; r = r->next)
    if (r->other == target && r->direction == direction) return true;
  return false;
}

// Cuts the first link after start whose other end holds no matching record, and answers whether
// there was one. It returns at once because the removal changes the chains being walked; the
// caller calls again for the next.
bool DropOneSidedLink(EntData* start) {
  for (EntListElement* e = gEntList->NextAfter(start); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!x) continue;
    EntData* other = nullptr;
    for (int n = 1; LINK_GetPLink(x->Links, LINK_ALL, n, &other); ++n)
      if (other && !HoldsRecordTo(other, x, LinkDirection::kToChild)) {
        // Removal is asked for in both directions, so that neither entity keeps a record to the
        // other.
        LINK_RemoveLinkTo(x, other);
        LINK_RemoveLinkTo(other, x);
        return true;
      }
    for (int n = 1; LINK_GetCLink(x->Links, LINK_ALL, n, &other); ++n)
      if (other && !HoldsRecordTo(other, x, LinkDirection::kToParent)) {
        LINK_RemoveLinkTo(x, other);
        LINK_RemoveLinkTo(other, x);
        return true;
      }
  }
  return false;
}

// The buffer is used only for kinds without a name here; that text lasts until the buffer is
// written again.
const char* KindName(std::uint8_t kind, char* buffer, int size) {
  switch (kind) {
    case LINK_SPATIAL: return "LINK_SPATIAL";
    case LINK_GROUP: return "LINK_GROUP";
    case LINK_SOLID_SPLIT: return "LINK_SOLID_SPLIT";
    case LINK_COPY: return "LINK_COPY";
    case LINK_AUXVIEW_CHILD: return "LINK_AUXVIEW_CHILD";
    case LINK_AUXVIEW_VIEWDEPEND: return "LINK_AUXVIEW_VIEWDEPEND";
    case LINK_RENDER_DECAL: return "LINK_RENDER_DECAL";
    case LINK_SOLID_HISTORY: return "LINK_SOLID_HISTORY";
    case LINK_SKETCH_PROJECT: return "LINK_SKETCH_PROJECT";
    case LINK_SOLID_FEATURE_ARRAY: return "LINK_SOLID_FEATURE_ARRAY";
    case LINK_LIGHT_ATTACHED: return "LINK_LIGHT_ATTACHED";
    case LINK_ALL: return "LINK_ALL";
    default: std::snprintf(buffer, static_cast<std::size_t>(size), "%d other", kind); return buffer;
  }
}

const char* DirectionName(std::uint8_t direction, char* buffer, int size) {
  switch (direction) {
    case 0: return "none";
    case LinkDirection::kToChild: return "Parent->Child";
    case LinkDirection::kToParent: return "Child->Parent";
    default: std::snprintf(buffer, static_cast<std::size_t>(size), "%d UNKNOWN", direction); return buffer;
  }
}

// The reference fields only tell whether a reference was set: a memory
// address means nothing in another run, and would make two saves of the same
// model differ.
std::uint32_t ReferenceMark(const void* reference) { return reference ? 1u : 0u; }

}  // namespace

// The order and width of the fields must stay in step with LINK_ReadEntityLinks, which reads them
// back blindly.
void LINK_WriteRecord(ModelStream* stream, short mode, const LinkRecord* r, std::int16_t saveVersion) {
  if (!r) return;
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(r->kind));
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(r->direction));
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(r->flag));
  ModelWriteShort(stream, mode, r->linkId);
  ModelWriteULong(stream, mode, ReferenceMark(r->other));
  // A resolved link saves the id its entity has now; otherId serves only when there is no pointer.
  ModelWriteLong(stream, mode, r->other ? r->other->Header.EntityId : r->otherId);
  // A length without a block is written as 0, or the reader would take the following record for
  // data.
  const std::int16_t length = r->data ? r->dataLength : 0;
  ModelWriteShort(stream, mode, length);
  ModelWriteULong(stream, mode, ReferenceMark(r->data));
  ModelWriteULong(stream, mode, ReferenceMark(r->next));
  if (length <= 0) return;
  if (IsXformBlock(length, saveVersion)) {
    Xform3D xf;
    std::memcpy(&xf, r->data, static_cast<std::size_t>(length));
    xf.Write(stream, mode);
    return;
  }
  for (int i = 0; i < length; ++i) ModelWriteChar(stream, mode, static_cast<std::int8_t>(r->data[i]));
}

// Nothing between the chains tells where one ends. The reader goes through the entities in list
// order and takes each one's record count from its header, so the choice made here must match the
// entities that were saved.
void LINK_WriteLinks(bool all, ModelStream* stream, short mode, std::int16_t saveVersion,
                     bool (*leftOut)(const EntData*, short)) {
  if (!gEntList) return;
  const int n = gEntList->Count();
  const LocalString text(kTextWritingLinks);
  const ProgressScope progress(kProgressDialog);
  // Starts at the halfway mark: with 100 entities the report runs from 101 to 200 of 200.
  int position = n;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    progress.Report(text.c_str(), 2 * n, kProgressStep, ++position);
    EntData* x = e->GetEnt();
    if (!x || (!all && !x->Header.Selected) || (leftOut && leftOut(x, mode))) continue;
    for (const LinkRecord* r = x->Links; r; r = r->next) LINK_WriteRecord(stream, mode, r, saveVersion);
  }
}

// Builds the new chain aside in file order and only then replaces the entity's old one. When the
// file ends early, the records read until then are kept and the answer is still true.
bool LINK_ReadEntityLinks(ModelStream* stream, short mode, EntData* entity, int count, std::int16_t master) {
  if (!entity) return false;
  LinkRecord* head = nullptr;
  LinkRecord** tail = &head;
  for (int i = 0; i < count; ++i) {
    auto* r = new (std::nothrow) LinkRecord;
    if (!r) continue;
    r->kind = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
    r->direction = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
    r->flag = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
    r->linkId = ModelReadShort(stream, mode);
    // The three reference marks are read only to move the stream on; their values play no part.
    ModelReadULong(stream, mode);
    r->otherId = ModelReadLong(stream, mode);
    r->dataLength = ModelReadShort(stream, mode);
    ModelReadULong(stream, mode);
    ModelReadULong(stream, mode);
    // A count beyond what the file still holds: what is read past its end
    // comes back as zeros, as many records of them as the count says.
    if (ModelReadPastEnd(stream, mode)) {
      delete r;
      break;
    }
    if (r->dataLength > 0)
      ReadData(stream, mode, r, master);
    else
      r->dataLength = 0;
    *tail = r;
    // Appending through the tail pointer keeps the order of the file without walking the chain for
    // each record.
    tail = &r->next;
  }
  LINK_FreeChain(entity->Links);
  entity->Links = head;
  return true;
}

// Turns the ids of one chain into pointers and drops the records whose other end is not among the
// loaded entities. Each such loss is noted for the user, but the log gets one warning per load.
// Records already marked unresolved go silently.
void LINK_ResolveLinks(EntData* entity, EntListElement* firstLoaded, EntListElement* current, bool* warnOnce) {
  if (!entity) return;
  LinkRecord* r = entity->Links;
  while (r) {
    // Fetched first, because the record may be freed before the loop moves on.
    LinkRecord* next = r->next;
    r->other = Resolve(r, firstLoaded, current);
    if (!r->other) {
      if (r->otherId != kUnresolved) {
        // The user learns of it once the load is done.
        NoteLoadDrop(kTextUnresolvedLinks);
        if (warnOnce && *warnOnce) {
          const LocalString text(kTextUnresolvedLinks);
          Log::Warning(text.c_str() && *text.c_str() ? text.c_str() : "Links to missing entities were dropped.");
          *warnOnce = false;
        }
      }
      r->otherId = kUnresolved;
      LINK_Unchain(entity, r);
      LINK_FreeChain(r);
    }
    r = next;
  }
}

namespace {

// Ids a file brings above this are taken for damage: the loaded entities
// are numbered afresh, so that the ids given later still fit.
constexpr std::int64_t kLargestLoadedId = std::numeric_limits<std::int32_t>::max() / 2;

bool ShiftFits(EntListElement* firstLoaded, std::int64_t shift) {
  // Computed in 64 bits, so the sum itself cannot overflow. The limit is 1073741823: with a shift
  // of 10, id 1073741820 gives 1073741830 and does not fit.
  const auto fits = [&](std::int64_t id) { return id + shift <= kLargestLoadedId; };
  for (EntListElement* e = firstLoaded; e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!x) continue;
    if (!fits(x->Header.EntityId)) return false;
    for (LinkRecord* r = x->Links; r; r = r->next)
      if (r->otherId != kUnresolved && !fits(r->otherId)) return false;
  }
  return true;
}

// Each loaded entity gets the next id from first on; links follow their
// entities, and those to ids the load does not hold stay unresolved.
void NumberAfresh(EntListElement* firstLoaded, std::int32_t first) {
  // Filled completely before any link is changed, since a link may lead to an entity further down
  // the list.
  std::unordered_map<std::int32_t, std::int32_t> fresh;
  std::int32_t next = first;
  for (EntListElement* e = firstLoaded; e; e = e->Next())
    if (EntData* x = e->GetEnt()) {
      // For a repeated id the first entity keeps the entry. With first at 5, two entities of id
      // 900 become 5 and 6, and a link without a pointer to 900 becomes 5.
      fresh.emplace(x->Header.EntityId, next);
      x->Header.EntityId = next++;
    }
  for (EntListElement* e = firstLoaded; e; e = e->Next())
    if (EntData* x = e->GetEnt())
      for (LinkRecord* r = x->Links; r; r = r->next) {
        if (r->otherId == kUnresolved) continue;
        // The pointer is exact where the id may be ambiguous, so it wins over the map.
        if (r->other) {
          r->otherId = r->other->Header.EntityId;
          continue;
        }
        const auto found = fresh.find(r->otherId);
        r->otherId = found == fresh.end() ? kUnresolved : found->second;
      }
}

}  // namespace

void LINK_RenumberLoaded(EntListElement* firstLoaded) {
  if (!firstLoaded) return;
  // Ids need moving only when entities stood in the list before the load. With a shift of 40,
  // entity 3 becomes 43 and so does every link id of 3, which keeps the two in agreement.
  const std::int32_t shift = firstLoaded->Prev() ? PeekEntityId() : 0;
  if (!ShiftFits(firstLoaded, shift)) {
    Log::Warning("The model file holds entity ids too large to keep: its entities are numbered afresh.");
    NumberAfresh(firstLoaded, std::max<std::int32_t>(shift, 1));
  } else if (shift != 0) {
    for (EntListElement* e = firstLoaded; e; e = e->Next()) {
      EntData* x = e->GetEnt();
      if (!x) continue;
      x->Header.EntityId += shift;
      for (LinkRecord* r = x->Links; r; r = r->next)
        if (r->otherId != kUnresolved) r->otherId += shift;
    }
  }
  std::int32_t largest = 0;
  for (EntListElement* e = firstLoaded; e; e = e->Next())
    if (EntData* x = e->GetEnt(); x && x->Header.EntityId > largest) largest = x->Header.EntityId;
  // Raises the id counter with the largest id now in the load, or 1 when none is positive, so that
  // ids given later stay apart from the loaded ones.
  RaiseEntityIds(largest < 1 ? 1 : largest);
}

bool LINK_ReadLinks(ModelStream* stream, short mode, EntData* last, std::int16_t master, double fileVersion) {
  if (!gEntList) return false;
  if (globals) globals->LinkUpdateEnabled = 0;
  EntListElement* first = FirstLoaded(last);
  const int n = CountLoaded(first);
  // The report starts at one third: with 100 entities, reading covers 101 to 200 and resolving 201
  // to 300 of 300.
  int position = n;
  {
    const ProgressScope progress(kProgressDialog);
    const LocalString reading(kTextReadingLinks);
    for (EntListElement* e = first; e; e = e->Next()) {
      progress.Report(reading.c_str(), 3 * n, kProgressStep, ++position);
      EntData* x = e->GetEnt();
      if (!x) continue;
      // At this point the field holds the number of link records the file has for the entity.
      if (x->Header.MarkedPoint > 0) {
        LINK_ReadEntityLinks(stream, mode, x, x->Header.MarkedPoint, master);
      } else {
        LINK_FreeChain(x->Links);
        x->Links = nullptr;
      }
    }
    gCache = ResolveCache{};
    bool warnOnce = true;
    const LocalString resolving(kTextResolvingLinks);
    for (EntListElement* e = first; e; e = e->Next()) {
      progress.Report(resolving.c_str(), 3 * n, kProgressStep, ++position);
      EntData* x = e->GetEnt();
      if (!x) continue;
      // Keeps the id as the file had it, before the renumbering below changes the header.
      x->FileEntityId = x->Header.EntityId;
      LINK_ResolveLinks(x, first, e, &warnOnce);
    }
  }
  // The remembered pointers must go before the checks below, which can remove entities.
  gCache = ResolveCache{};
  LINK_RenumberLoaded(first);
  if (globals) globals->LinkUpdateEnabled = 1;
  LINK_CheckLinks(last, fileVersion);
  return true;
}

// Mends the links after a load or other bulk change, with link updating off throughout except for
// one call, and puts the switch back as it was. The answer counts only the entities marked deleted
// by the last loop, not the links cut or the empty groups.
int LINK_CheckLinks(EntData* start, double fileVersion) {
  if (!gEntList) return 0;
  const std::uint8_t saved = globals ? globals->LinkUpdateEnabled : 1;
  if (globals) globals->LinkUpdateEnabled = 0;
  int dropped = 0;
  while (dropped < kMaxDropPasses && DropOneSidedLink(start)) ++dropped;
  if (dropped) NoteLoadDrop(kTextOneSidedLinks, std::to_string(dropped));
  // Runs after the one-sided links are gone, so a group that lost its last link that way is caught
  // too.
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (EntData* x = e->GetEnt(); x && !x->Links && (x->Header.Kind == EntKind::kGroup || x->Header.Member == 2))
      x->Header.Deleted = 1;
  DropGroupCycles();
  if (fileVersion <= 2.61) {
    for (EntListElement* e = gEntList->NextAfter(start); e; e = e->Next()) {
      EntData* x = e->GetEnt();
      if (!x || x->Header.Kind != EntKind::kSolid) continue;
      EntData* parent = nullptr;
      if (x->Header.SubType == 53 && LINK_GetPLink(x->Links, LINK_ALL, 1, &parent)) {
        // Updating is switched on just for this call, so that the mark can spread, and off again
        // for the remaining steps.
        if (globals) globals->LinkUpdateEnabled = 1;
        LINK_MarkOutOfDate(1, x);
        if (globals) globals->LinkUpdateEnabled = 0;
      } else if (x->Header.SubType == 205 && LINK_GetPLink(x->Links, LINK_SOLID_SPLIT, 1, &parent) && parent) {
        // The two records of a pair share their flag, so both are changed together.
        for (LinkRecord* r : {LINK_FindLinkTo(x, parent), LINK_FindLinkTo(parent, x)})
          if (r && r->flag == LinkFlag::kDependency) r->flag = LinkFlag::kFeatureHistory;
      }
    }
  }
  // Has to follow the cutting of links, as it judges solids by whether they have lost every
  // parent.
  LINK_SettleHistory(start, false);
  int deleted = 0;
  for (EntListElement* e = gEntList->NextAfter(start); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!x) continue;
    if (x->Header.Kind == EntKind::kRenderProps && x->Header.OutOfDate) x->Header.OutOfDate = 0;
    // An entity that belongs to an owner but has no link left can no longer be reached from it.
    if (!x->Links && x->Header.Owner != 0) {
      x->Header.Deleted = 1;
      ++deleted;
    }
  }
  if (globals) globals->LinkUpdateEnabled = saved;
  return deleted;
}

// Writes one block per entity, deleted ones included, replacing the previous map of that name.
// Each link shows its stored id, direction, other end and kind.
void LINK_DumpLinkMap(const char* suffix) {
  if (!gEntList) return;
  const std::string path = FILE_GetFolderPath(kLinkMapFolder, std::string("Link.Map") + (suffix ? suffix : ""));
  if (path.empty()) return;
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return;
  char name[256], type[256], other[256], kind[32], direction[32];
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!x) continue;
    x->GetName(name, sizeof name);
    EntTypeName(x->Header.Kind, x->Header.SubType, type, sizeof type, 0);
    std::fprintf(f, "\n[%5d]   %sName: %s (%s,%d)\n", x->Header.EntityId, x->Header.Deleted ? "DELETED\t" : "", name,
                 type, x->Header.SubType);
    for (const LinkRecord* r = x->Links; r; r = r->next) {
      // Feature-history links stand out in the map: -H on the record pointing to the parent, -h on
      // the one pointing to the child.
      const char* history = r->flag == LinkFlag::kFeatureHistory
                                ? (r->direction == LinkDirection::kToParent ? "-H" : "-h")
                                : "  ";
      const char* otherName = "NULL";
      if (r->other) otherName = r->other->GetName(other, sizeof other);
      std::fprintf(f, "[%5d]%s %sLink: %s => %s (%s)\n", r->otherId, history,
                   r->other && r->other->Header.Deleted ? "DELETED " : "",
                   DirectionName(r->direction, direction, sizeof direction), otherName ? otherName : "NULL",
                   KindName(r->kind, kind, sizeof kind));
    }
  }
  std::fprintf(f, "%s %ld \n", "CURID: ", static_cast<long>(PeekEntityId()));
  std::fclose(f);
}
