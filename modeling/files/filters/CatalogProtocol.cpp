#include "files/filters/CatalogProtocol.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/LanguageText.h"
#include "base/Memory.h"
#include "base/document/CatalogParts.h"
#include "base/document/FileDocumentHooks.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/misc/calculation/CalculationClass.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidHistory.h"
#include "files/filters/Part2dCatalog.h"
#include "undo/UndoManager.h"

namespace catalog {

namespace {

constexpr std::uint32_t kTextChangePart = 3656;
constexpr std::uint32_t kTextInsertCalculation = 3658;
constexpr std::uint32_t kTextChangeCalculation = 3659;
constexpr int kUndoChange = 6;

std::int32_t gPartCursor = 0;

// The protocol slot of a catalog entity: a solid's is always there (empty
// when never set), a group's and a calculation's may be absent.
struct ProtocolSlot {
  std::string* solid = nullptr;
  std::optional<std::string>* other = nullptr;
};

ProtocolSlot SlotOf(EntData* entity) {
  if (auto* solid = dynamic_cast<SolidClass*>(entity)) return {&solid->catalogProtocol(), nullptr};
  if (auto* group = dynamic_cast<GroupClass*>(entity)) return {nullptr, &group->catalogProtocol()};
  if (auto* calculation = dynamic_cast<CalculationClass*>(entity)) return {nullptr, &calculation->Text2};
  return {};
}

void SetProtocol(EntData* entity, const std::optional<std::string>& text) {
  const ProtocolSlot slot = SlotOf(entity);
  if (slot.solid) *slot.solid = text.value_or("");
  if (slot.other) *slot.other = text;
}

std::optional<std::string> ProtocolCopy(EntData* entity) {
  const std::string* text = ProtocolOf(entity);
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

// The undo record of a protocol text: the block holds a pointer to the
// kept text.
using Kept = std::optional<std::string>;
Kept* KeptOf(void* block) {
  Kept* kept = nullptr;
  if (block) std::memcpy(&kept, block, sizeof kept);
  return kept;
}
void RestoreProtocol(EntData* entity, void* block, int) {
  if (Kept* kept = KeptOf(block)) SetProtocol(entity, *kept);
}
void ReleaseProtocol(void* block) {
  delete KeptOf(block);
  MemFree(block);
}
bool CaptureProtocol(EntData* entity, void** block, int* length) {
  auto* kept = new (std::nothrow) Kept(ProtocolCopy(entity));
  void* held = kept ? MemAlloc(sizeof kept, kMemTagGeneral) : nullptr;
  if (!held) {
    delete kept;
    return false;
  }
  std::memcpy(held, &kept, sizeof kept);
  *block = held;
  *length = static_cast<int>(sizeof kept);
  return true;
}
void RecordProtocol(EntData* entity) {
  UndoManager* undo = gUndo;
  if (!undo) return;
  auto* kept = new Kept(ProtocolCopy(entity));
  if (!undo->RecordCustom(entity, &kept, static_cast<int>(sizeof kept), RestoreProtocol, ReleaseProtocol,
                          CaptureProtocol))
    delete kept;
}

void MarkModified() {
  if (const FileDocumentHooks& hooks = FILE_DocumentHooks(); hooks.setModified) hooks.setModified(true);
}

// The candidate GetPart answers for a selected entity, null for none.
EntData* PartOfSelected(EntData* entity) {
  if (!entity) return nullptr;
  if (dynamic_cast<SolidClass*>(entity)) {
    if (const std::string* own = ProtocolOf(entity); own && !own->empty()) return entity;
    EntData* root = FindRootSolid(entity);
    const std::string* rooted = root && dynamic_cast<SolidClass*>(root) ? ProtocolOf(root) : nullptr;
    return rooted && !rooted->empty() ? root : nullptr;
  }
  if (dynamic_cast<GroupClass*>(entity) || dynamic_cast<CalculationClass*>(entity))
    return ProtocolOf(entity) ? entity : nullptr;
  return nullptr;
}

}  // namespace

std::optional<std::string> CheckedText(const char* text) {
  if (!text) return std::nullopt;
  const std::size_t length = strnlen(text, kCatalogTextLimit + 1);
  if (length > kCatalogTextLimit) return std::nullopt;
  return std::string(text, length);
}

std::optional<std::string> PartName(const PartNameRecord* record, std::int32_t nameKind) {
  if (nameKind != 3 || !record) return std::nullopt;
  const std::optional<std::string> first = CheckedText(record->first), second = CheckedText(record->second),
                                   third = CheckedText(record->third);
  if (!first || !second || !third) return std::nullopt;
  return *first + " " + *second + " " + *third;
}

EntData* FindCatalogCalculation(const char* key) {
  if (!gEntList || !key || !*key) return nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (auto* calculation = dynamic_cast<CalculationClass*>(e->GetEnt());
        calculation && !calculation->Header.Deleted && calculation->Text1 && *calculation->Text1 == key)
      return calculation;
  return nullptr;
}

EntData* FindCatalogPart(const char* key) {
  if (EntData* solid = FindCatalogSolid(key)) return solid;
  if (EntData* group = Part2d::FindCatalogGroup(key)) return group;
  return FindCatalogCalculation(key);
}

const std::string* ProtocolOf(EntData* entity) {
  const ProtocolSlot slot = SlotOf(entity);
  if (slot.solid) return slot.solid;
  return slot.other && *slot.other ? &**slot.other : nullptr;
}

const std::string* KeyOf(EntData* entity) {
  if (auto* solid = dynamic_cast<SolidClass*>(entity)) return &solid->catalogKey();
  if (auto* group = dynamic_cast<GroupClass*>(entity)) return group->catalogKey() ? &*group->catalogKey() : nullptr;
  if (auto* calculation = dynamic_cast<CalculationClass*>(entity))
    return calculation->Text1 ? &*calculation->Text1 : nullptr;
  return nullptr;
}

std::int32_t ConnectProtocol(const char* key, const char* protocol) {
  const std::optional<std::string> k = CheckedText(key), text = CheckedText(protocol);
  if (!k || !text) return 0;
  EntData* part = FindCatalogPart(k->c_str());
  if (!part) return 0;
  if (UndoManager* undo = gUndo) {
    undo->BeginGroup(LanguageText(kTextChangePart).c_str(), 1);
    RecordProtocol(part);
    undo->CloseGroup();
  }
  SetProtocol(part, *text);
  MarkModified();
  return 1;
}

std::int32_t GetProtocol(const char* key, char* buffer, std::int32_t* size) {
  const std::optional<std::string> k = CheckedText(key);
  EntData* part = k && buffer && size ? FindCatalogPart(k->c_str()) : nullptr;
  if (!part) {
    if (size) *size = 0;
    return 0;
  }
  const std::string* text = ProtocolOf(part);
  const std::string empty;
  if (!text) text = &empty;
  if (*size <= 0 || text->size() >= static_cast<std::size_t>(*size)) {
    *size = static_cast<std::int32_t>(text->size() + 1);
    return 0;
  }
  std::memcpy(buffer, text->c_str(), text->size() + 1);
  return 1;
}

std::int32_t GetPart(char* keyBuffer, char* protocolBuffer, std::int32_t* size) {
  if (!keyBuffer || !protocolBuffer || !size) return 0;
  SelectSet* selection = gSelect;
  const std::int32_t count = selection ? selection->Count() : 0;
  while (true) {
    if (gPartCursor >= count) {
      if (selection) selection->DeselectAll(1);
      *size = 0;
      gPartCursor = 0;
      return 0;
    }
    EntData* part = PartOfSelected(selection->SelList()[static_cast<std::size_t>(gPartCursor)].Entity);
    if (!part) {
      ++gPartCursor;
      continue;
    }
    const std::string* key = KeyOf(part);
    const std::string* protocol = ProtocolOf(part);
    const std::string none;
    if (!key) key = &none;
    const std::size_t needed = std::max(key->size(), protocol->size()) + 1;
    if (*size <= 0 || needed > static_cast<std::size_t>(*size)) {
      *size = static_cast<std::int32_t>(needed);
      return 0;
    }
    std::memcpy(keyBuffer, key->c_str(), key->size() + 1);
    std::memcpy(protocolBuffer, protocol->c_str(), protocol->size() + 1);
    ++gPartCursor;
    return 1;
  }
}

void ResetPartCursor() { gPartCursor = 0; }

std::int32_t InsertCalculation(const char* key, const char* protocol, const char* name) {
  const std::optional<std::string> k = CheckedText(key), text = CheckedText(protocol), n = CheckedText(name);
  if (!k || !text || !n || !gEntList) return 0;
  auto* calculation = new CalculationClass(k->c_str(), text->c_str(), n->c_str());
  if (!gEntList->Append(calculation)) {
    delete calculation;
    return 0;
  }
  if (UndoManager* undo = gUndo) {
    undo->BeginGroup(LanguageText(kTextInsertCalculation).c_str(), 1);
    undo->RecordCreate(calculation, 0);
    undo->CloseGroup();
  }
  MarkModified();
  return 1;
}

std::int32_t ChangeCalculation(const char* key, const char* protocol, const char* name) {
  const std::optional<std::string> k = CheckedText(key), text = CheckedText(protocol), n = CheckedText(name);
  if (!k || !text || !n) return 0;
  auto* calculation = dynamic_cast<CalculationClass*>(FindCatalogCalculation(k->c_str()));
  if (!calculation) return 0;
  if (UndoManager* undo = gUndo) {
    undo->BeginGroup(LanguageText(kTextChangeCalculation).c_str(), 1);
    calculation->UndoAction(kUndoChange, 0);
    undo->CloseGroup();
  }
  calculation->Text2 = *text;
  calculation->SetName(n->c_str());
  MarkModified();
  return 1;
}

}  // namespace catalog
