#include <optional>
#include <string>
#include <vector>

#include "base/Log.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "drafting/EntApiSymbols.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/ImportContext.h"
#include "files/tarvexread/OldFormatSections.h"
#include "files/tarvexread/OldFormatStream.h"
#include "files/tarvexread/OldPlacedRecords.h"
#include "files/tarvexread/OldRecordWriters.h"
#include "files/tarvexread/RecordCatalogue.h"
#include "files/tarvexread/SymbolDefinitions.h"

namespace tarvex {
namespace {

// A name, a group, a value, a point and a flag take six bytes at least.
constexpr std::int64_t kSmallestDefinition = 6;

short CollectMember(EntData* member, void* list) {
  static_cast<std::vector<EntData*>*>(list)->push_back(member);
  return 1;
}

void MoveMemberToSymbol(EntData* member, EntData* symbol) {
  member->Header.ParentSubType = 0;
  member->Header.Member = 1;
  EntApi::AddToSymbol(symbol, member);
}

// Instances of definitions that came later in the section than the
// definition holding them, placed now that all are read. Only a
// definition's own members wait: one in a group inside it would miss the
// group's placement, which is applied as the group is read.
void PlacePendingInstances(std::vector<PendingSymbolInstance>& pending, const std::vector<SymbolDefinition>& read,
                           std::int32_t memberDepth) {
  ImportContext& context = CurrentImport();
  const ImportContext saved = context;
  context.parentGroup = nullptr;
  context.groupDepth = 0;
  context.suppressAdd = 1;
  context.memberCollecting = false;
  context.collectList = context.surfaceList = context.uniqueList = nullptr;
  for (PendingSymbolInstance& waiting : pending) {
    const SymbolDefinition& owner = read[waiting.definition];
    const std::string name = waiting.record.name.value_or("");
    EntData* instance = nullptr;
    if (waiting.groupDepth == memberDepth && owner.symbol && owner.madeHere)
      instance = PlaceSymbolInstance(waiting.record);
    if (instance)
      MoveMemberToSymbol(instance, owner.symbol);
    else
      Log::Info("symbol instance in \"" + owner.name + "\" not placed, no definition named \"" + name +
                "\" before it (modeling/files/tarvexread)");
  }
  context = saved;
}

void ReadDefinitions(OldFormatStream& stream) {
  std::int32_t count = 0;
  stream.symbols.clear();
  // The members come as one group through the import's own letter; without
  // it the section cannot be followed.
  if (!IsFieldLetterRegistered('G')) return;
  if (ExchangeFields(stream, "i", &count) < 0 || count < 0 || count > BytesLeft(stream) / kSmallestDefinition)
    return;
  std::vector<SymbolDefinition> read(static_cast<std::size_t>(count));
  ImportContext& context = CurrentImport();
  std::vector<PendingSymbolInstance> pending;
  std::vector<PendingSymbolInstance>* const enclosingPending = context.pendingInstances;
  context.pendingInstances = &pending;
  // The members of a definition are one group deeper than the section.
  const std::int32_t memberDepth = context.groupDepth + 1;
  for (std::int32_t i = count - 1; i >= 0; --i) {
    const std::size_t waitingBefore = pending.size();
    std::optional<std::string> name;
    EntData* group = nullptr;
    std::int32_t value = 0;
    Pt3D origin;
    std::uint16_t flags = 0;
    const std::int16_t suppressed = context.suppressAdd;
    context.suppressAdd = 1;
    const int result = ExchangeFields(stream, "SGl3d.s", &name, &group, &value, &origin.x, 1, &flags);
    context.suppressAdd = suppressed;
    if (result < 0) {
      DeleteReadGroup(group);
      context.pendingInstances = enclosingPending;
      return;
    }
    for (std::size_t w = waitingBefore; w < pending.size(); ++w) pending[w].definition = static_cast<std::size_t>(i);
    SymbolDefinition& definition = read[static_cast<std::size_t>(i)];
    MakeSymbolDefinition(group, name.value_or(""), origin, definition);
    definition.value = value;
    definition.flags = flags;
  }
  context.pendingInstances = enclosingPending;
  PlacePendingInstances(pending, read, memberDepth);
  stream.symbols = std::move(read);
}

}  // namespace

void DeleteReadGroup(EntData* group) {
  if (!group) return;
  const ImportContext& context = CurrentImport();
  // Members read while a list collects them are that list's.
  const bool held = context.collectList || context.surfaceList || context.uniqueList ||
                    (context.memberCollecting && context.memberList);
  std::vector<EntData*> members;
  if (!held) LINK_ForEachPLink(group, LINK_GROUP, CollectMember, &members);
  LINK_RemoveLinks(group, false, false);
  group->Header.SubType = 0;
  group->Header.Deleted = 1;
  delete group;
  for (EntData* member : members) {
    if (!member) continue;
    if (member->Header.Kind == EntKind::kGroup) {
      DeleteReadGroup(member);
      continue;
    }
    LINK_RemoveLinks(member, false, false);
    delete member;
  }
}

std::string SplitAtLastSlash(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

void MakeSymbolDefinition(EntData* group, const std::string& readName, const Pt3D& origin, SymbolDefinition& out) {
  ImportContext& context = CurrentImport();
  const std::string name = SplitAtLastSlash(readName);
  EntData* symbol = nullptr;
  bool taken = false;  // the group's members went to a new symbol
  if (EntApi::GetSymbolDef(name.c_str(), &symbol, context.targetList) != EntApi::kDone || !symbol) {
    symbol = nullptr;
    if (EntApi::NewSymbol(&origin, name.c_str(), &symbol) == EntApi::kDone && symbol) {
      std::vector<EntData*> members;
      if (group) LINK_ForEachPLink(group, LINK_GROUP, CollectMember, &members);
      for (EntData* member : members)
        if (member && !member->Header.Deleted) MoveMemberToSymbol(member, symbol);
      taken = true;
      if (EntApi::AddToList(context.targetList, symbol) != EntApi::kDone) {
        delete symbol;
        symbol = nullptr;
      } else {
        // The members go into the model beside their definition, as the
        // model keeps every entity it holds.
        for (EntData* member : members)
          if (member && !member->Header.Deleted) EntApi::AddToList(context.targetList, member);
      }
      out.madeHere = symbol != nullptr;
    }
  }
  if (group && !taken) {
    // A definition whose name was taken already: its members belong to
    // nothing but the group read for them.
    DeleteReadGroup(group);
  } else if (group) {
    LINK_RemoveLinks(group, false, false);
    group->Header.SubType = 0;
    group->Header.Deleted = 1;
    delete group;
  }
  out.classId = RecordCode::kSymbolMaster;
  out.symbol = symbol;
  out.name = name;
  out.origin = origin;
}

void ExchangeSymbolSection(OldFormatStream& stream, int code) {
  if (code == SectionCode::kRead) {
    ReadDefinitions(stream);
  } else if (code == SectionCode::kWrite) {
    ClassVersion(stream, RecordCode::kSymbolMaster, 2);
    WriteSymbolDefinitions(stream);
  } else if (code == SectionCode::kReleaseRead || code == SectionCode::kReleaseWrite) {
    stream.symbols.clear();
  }
}

}  // namespace tarvex
