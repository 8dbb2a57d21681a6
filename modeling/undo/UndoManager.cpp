#include "undo/UndoManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "base/AsciiCase.h"
#include "base/IString.h"
#include "base/Memory.h"
#include "base/MenuState.h"
#include "base/msglog.h"
#include "base/StrUtils.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntListLookahead.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/SelectSet.h"
#include "preferences/PrefsMgr.h"

CurrentUndoManager gUndo;

CurrentUndoManager& CurrentUndoManager::operator=(UndoManager* manager) {
  manager_ = manager;
  gUndoRecorder = manager;
  return *this;
}

namespace {

constexpr std::uint32_t kUndoEmptyText = 1618;
constexpr std::uint32_t kRedoEmptyText = 3984;
constexpr std::uint32_t kUndoWordText = 3771;
constexpr std::uint32_t kRedoWordText = 3985;
constexpr std::int16_t kDiscardOption = 0x01;

DocumentModifiedFn gModifiedHook = nullptr;

// A group's menu entry: its name and number, a blank between them unless
// the name ends in one.
std::string MenuEntry(const char* name, std::int32_t number) {
  std::string entry = name;
  if (!entry.empty() && entry.back() != ' ') entry += ' ';
  return entry + std::to_string(number);
}

std::string Text(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

// One form for every group's menu entry: the menu's word, then what the
// group did ("Undo Circle" as "Undo Move", "Redo Move"). Group names carry
// the undo word or not (a tool's own name, a fixed "UNDO Insert"): a leading
// undo word in any letter case gives way to the word.
std::string WithLeadingWord(const char* name, const std::string& word) {
  std::string rest = name ? name : "";
  const std::string undoWord = Text(kUndoWordText);
  if (word.empty() || undoWord.empty()) return rest;
  const auto startsWithUndo = [&] {
    if (rest.size() <= undoWord.size() || rest[undoWord.size()] != ' ') return false;
    for (std::size_t i = 0; i < undoWord.size(); ++i)
      if (AsciiLower(rest[i]) != AsciiLower(undoWord[i])) return false;
    return true;
  };
  if (startsWithUndo()) rest.erase(0, undoWord.size() + 1);
  return word + " " + rest;
}

// Every group takes a generation above all before it; 0 when they ran out.
std::uint32_t NextLinkGeneration() {
  static std::uint32_t last = 0;
  if (last == UINT32_MAX) return 0;
  return ++last;
}

void TraceUndoStack(const char* message) { MSGLOG_Trace("Trace_Undo", message, __FILE__, __LINE__); }

void CheckInvariant(bool holds) {
  if (!holds) AssertFailed("Invariant()", __FILE__, __LINE__);
}

// Replays run with the link-update state of a batch, so that the out-of-date
// notice is given once.
class ReplayBatch {
 public:
  ReplayBatch() {
    if (globals) globals->OutOfDateNotice = 1;
  }
  ~ReplayBatch() {
    if (globals) globals->OutOfDateNotice = 0;
  }
  ReplayBatch(const ReplayBatch&) = delete;
  ReplayBatch& operator=(const ReplayBatch&) = delete;
};

void MarkModified() {
  // The drawing window keeps its own flag in step with the context's.
  if (globals) globals->Modified = 1;
  if (gModifiedHook) gModifiedHook();
}

}  // namespace


void SetDocumentModifiedHook(DocumentModifiedFn hook) { gModifiedHook = hook; }

namespace {
GroupClosedFn gGroupClosedHook = nullptr;
}  // namespace

void SetGroupClosedHook(GroupClosedFn hook) { gGroupClosedHook = hook; }

namespace {
UndoStepFn gUndoStepHook = nullptr;
}  // namespace

void SetUndoStepHook(UndoStepFn hook) { gUndoStepHook = hook; }

namespace {
UndoRepaintFn gUndoRepaintHook = nullptr;
}  // namespace

void SetUndoRepaintHook(UndoRepaintFn hook) { gUndoRepaintHook = hook; }

UndoCommand::UndoCommand(UndoManager* owner, const char* text, std::int32_t groupNumber, std::int16_t redo)
    : list(owner), number(groupNumber), redoable(redo), linkGeneration_(NextLinkGeneration()) {
  if (!list) AssertFailed("list", __FILE__, __LINE__);
  if (text) {
    // Cut, if at all, where a character begins.
    std::size_t length = std::min(std::strlen(text), static_cast<std::size_t>(kNameSize - 1));
    if (length == kNameSize - 1)
      while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    std::memcpy(name, text, length);
    name[length] = '\0';
  }
}

UndoCommand::~UndoCommand() {
  // Actions that hold nothing of their own go with the blocks they lie in.
  if (owningActions > 0) DeleteActions(firstAction);
}

int UndoCommand::CountActions() const {
  int n = 0;
  for (const UndoActionRecord* a = firstAction; a; a = a->next) ++n;
  return n;
}

UndoActionRecord* UndoCommand::MakeAction(std::int32_t type) {
  void* room = actionRoom_.Take();
  if (!MemCheckPtr(room, "UndoActionRecord")) return nullptr;
  return ::new (room) UndoActionRecord(this, type);
}

void UndoCommand::AddAction(UndoActionRecord* action) {
  if (!action) {
    AssertFailed("action", __FILE__, __LINE__);
    return;
  }
  if (action->next) {
    AssertFailed("!action->Next()", __FILE__, __LINE__);
    return;
  }
  if (lastAction)
    lastAction->next = action;
  else
    firstAction = action;
  lastAction = action;
  action->command = this;
  switch (action->type) {
    case UNDO_LINKS: ++linkActions; break;
    case UNDO_XFORM: ++xformActions; break;
    default: break;
  }
  // The actions before this one were checked as they came: walking the whole
  // group for every action would make a large group quadratic.
  CheckInvariant(list && firstAction && action->command == this);
}

void UndoCommand::NoteAction(const UndoActionRecord* action) {
  if (!action || !action->entity) return;
  if (action->type == UNDO_XFORM) transformed_.Add(action->entity);
}

bool UndoCommand::NoteLinksOnce(const EntData* entity) {
  if (!entity) return true;
  if (NeverNoted(entity)) {
    try {
      unindexedLinkNotes_.push_back(entity);
    } catch (const std::bad_alloc&) {
      return true;
    }
    entity->LinkNoteMark = linkGeneration_;
    return true;
  }
  if (LinksNoted(entity)) return false;
  linksRecorded_.AddNew(entity);
  return true;
}

bool UndoCommand::LinksNoted(const EntData* entity) const {
  if (!entity || NeverNoted(entity)) return false;
  if (IndexLinkNotes()) return linksRecorded_.Contains(entity);
  return linksRecorded_.Contains(entity) ||
         std::find(unindexedLinkNotes_.begin(), unindexedLinkNotes_.end(), entity) != unindexedLinkNotes_.end();
}

bool UndoCommand::IndexLinkNotes() const {
  if (unindexedLinkNotes_.empty()) return true;
  if (!linksRecorded_.Reserve(linksRecorded_.Size() + unindexedLinkNotes_.size())) return false;
  for (const EntData* e : unindexedLinkNotes_) linksRecorded_.AddNew(e);
  unindexedLinkNotes_.clear();
  return true;
}

void UndoCommand::ForgetLinks(const EntData* entity) {
  if (!entity || NeverNoted(entity)) return;
  if (!IndexLinkNotes()) std::erase(unindexedLinkNotes_, entity);
  linksRecorded_.Remove(entity);
}

bool UndoCommand::ReserveLinks(std::size_t entities) {
  expectedLinks_ = entities;
  try {
    unindexedLinkNotes_.reserve(unindexedLinkNotes_.size() + entities);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

Pt3D* UndoCommand::TakePointRoom(int n) {
  if (n <= 0 || n > UndoActionRecord::kPointsInRecord) return nullptr;
  const auto wanted = static_cast<std::size_t>(n);
  if (pointsLeft_ < wanted) {
    // Blocks double from a few points to a fixed largest size, so that a
    // small group stays small; what is left of a block is not used.
    constexpr std::size_t kFirst = 16;
    constexpr std::size_t kLargest = 4096;
    const std::size_t size = std::min(kLargest, kFirst << std::min<std::size_t>(pointBlocks_.size(), 8));
    if (pointBlocks_.size() == pointBlocks_.capacity()) {
      try {
        pointBlocks_.reserve(std::max<std::size_t>(8, pointBlocks_.size() * 2));
      } catch (const std::bad_alloc&) {
        return nullptr;
      }
    }
    auto* block = static_cast<Pt3D*>(::operator new(size * sizeof(Pt3D), std::nothrow));
    if (!block) return nullptr;
    pointBlocks_.emplace_back(block);
    nextPoint_ = block;
    pointsLeft_ = size;
  }
  Pt3D* room = nextPoint_;
  nextPoint_ += wanted;
  pointsLeft_ -= wanted;
  return room;
}

bool UndoCommand::HasAction(std::int32_t type, const EntData* entity) const {
  if (type == UNDO_XFORM) return transformed_.Contains(entity);
  if (type == UNDO_LINKS) return LinksNoted(entity);
  for (const UndoActionRecord* a = firstAction; a; a = a->next)
    if (a->type == type && a->entity == entity) return true;
  return false;
}

bool UndoCommand::Invariant() const {
  if (!list) return false;
  if ((firstAction == nullptr) != (lastAction == nullptr)) return false;
  if (lastAction && lastAction->next) return false;
  for (const UndoActionRecord* a = firstAction; a; a = a->next)
    if (a->command != this) return false;
  return true;
}

UndoManager::~UndoManager() {
  ClearAll();
  if (gUndo == this) gUndo = nullptr;
}

void UndoManager::PushUndo(UndoCommand* command) {
  if (!command) {
    AssertFailed("command", __FILE__, __LINE__);
    return;
  }
  TraceUndoStack("PushUndo...");
  TraceUndoStack(command->name);
  if (command == topUndoCmd) {
    AssertFailed("cmd != this", __FILE__, __LINE__);
    return;
  }
  command->next = topUndoCmd;
  topUndoCmd = command;
}

void UndoManager::PushRedo(UndoCommand* command) {
  if (!command) {
    AssertFailed("command", __FILE__, __LINE__);
    return;
  }
  TraceUndoStack("PushRedo...");
  TraceUndoStack(command->name);
  command->next = topRedoCmd;
  topRedoCmd = command;
}

UndoCommand* UndoManager::PopUndo() {
  UndoCommand* command = topUndoCmd;
  if (!command) return nullptr;
  topUndoCmd = command->next;
  command->next = nullptr;
  // The change the group made no longer counts towards the automatic backup.
  if (PrefsMgr* prefs = PrefsMgr::Get()) prefs->filePrefs.CountCommand(0);
  return command;
}

UndoCommand* UndoManager::PopRedo() {
  UndoCommand* command = topRedoCmd;
  if (!command) return nullptr;
  topRedoCmd = command->next;
  command->next = nullptr;
  return command;
}

void UndoManager::DeleteCommand(UndoCommand* command) {
  if (!command) return;
  TraceUndoStack("DeleteCommand");
  delete command;
}

bool UndoManager::BeginGroup(const char* name, std::int16_t redoable) {
  TraceUndoStack("--->InitList");
  auto* command = new (std::nothrow) UndoCommand(this, name, groupCounter + 1, redoable);
  if (!command) return false;
  ++groupCounter;
  PushUndo(command);
  ClearRedo();
  UpdateUndoMenu(false);
  CheckInvariant(Invariant());
  return true;
}

bool UndoManager::CloseGroup() {
  TraceUndoStack("<---CloseList");
  bool kept = true;
  if (topUndoCmd) {
    if (topUndoCmd->firstAction) {
      MarkModified();
      if (gGroupClosedHook) gGroupClosedHook();
      if (gUndoStepHook) gUndoStepHook();
    } else {
      DeleteCommand(PopUndo());
      UpdateUndoMenu(false);
      UpdateRedoMenu(false);
      kept = false;
    }
  }
  CheckInvariant(Invariant());
  return kept;
}

bool UndoManager::DiscardTopGroup() {
  if (!topUndoCmd) return false;
  DeleteCommand(PopUndo());
  CheckInvariant(Invariant());
  return true;
}

void UndoManager::AfterReplay(UndoCommand* command) {
  if (command->linkActions == 0) return;
  const ReplayBatch batch;
  for (UndoActionRecord* a = command->firstAction; a; a = a->next) {
    if (a->type != UNDO_LINKS) continue;
    if (const auto* set = static_cast<const UndoLinkSet*>(a->data))
      for (const UndoLinkSet::Entry& entry : set->entries) LINK_MarkOutOfDate(1, entry.entity);
  }
}

void UndoManager::ReverseGroupXform(UndoCommand* command) {
  if (command->xformActions > 0) command->transform = ReverseXform(command->transform);
}

Xform3D UndoManager::ReverseXform(const Xform3D& xform) {
  Xform3D copy = xform;
  short ok = 0;
  copy.Invert(&ok);
  if (!ok) copy = Xform3D().SetIdentity();
  switch (xform.GetType()) {
    case XformType::kTranslation:
      copy.SetType(XformType::kTranslation);
      break;
    case XformType::kScale:
      copy.SetType(XformType::kScale);
      copy.SetScale(xform.GetScale() != 0.0 ? 1.0 / xform.GetScale() : 1.0);
      copy.SetOrigin(xform.GetOrigin());
      break;
    default:
      copy.SetType(XformType::kInverse);
      break;
  }
  return copy;
}

namespace {

// Fetches the entities of the actions a replay reaches next while it works
// on the current one, and a lookahead later (the entity then at hand) the
// points and extents of those whose replay reads them anyway.
class ReplayLookahead {
 public:
  explicit ReplayLookahead(const UndoActionRecord* first) : lead_(first), parts_(first) {
    for (int i = 0; i < kEntityLookahead && lead_; ++i) StepLead();
    for (int i = 0; i < kEntityLookahead && lead_; ++i) Step();
  }
  void Step() {
    StepLead();
    if (!parts_) return;
    if (parts_->type == UNDO_PTS || parts_->type == UNDO_XFORM) PrefetchEntityParts(parts_->entity);
    parts_ = parts_->next;
  }

 private:
  void StepLead() {
    if (!lead_) return;
    if (lead_->entity) PrefetchEntity(lead_->entity);
    lead_ = lead_->next;
  }

  const UndoActionRecord* lead_;
  const UndoActionRecord* parts_;
};

}  // namespace

void UndoManager::PerformUndo(std::int16_t options) {
  TraceUndoStack("PerformUndo");
  UndoCommand* command = topUndoCmd;
  if (!command) {
    AssertFailed("topUndoCmd", __FILE__, __LINE__);
    return;
  }
  bool repaintNeeded = false;
  // A group whose actions cannot all be replayed again is not offered for
  // redo; each action is asked right after its replay, while it is at hand.
  bool replayable = true;
  {
    const ReplayBatch batch;
    const bool traced = UndoTraceWanted();
    ReplayLookahead ahead(command->firstAction);
    for (UndoActionRecord* a = command->firstAction; a; a = a->next, ahead.Step()) {
      UndoActionRecord::Replay(a, &repaintNeeded, true, traced);
      replayable = replayable && a->CanReplayAgain();
    }
  }
  PopUndo();
  UpdateUndoMenu(false);
  AfterReplay(command);
  if (command->redoable && !(options & kDiscardOption) && replayable) {
    ReverseGroupXform(command);
    PushRedo(command);
    UpdateRedoMenu(false);
  } else {
    ClearRedo();
    DeleteCommand(command);
  }
  MarkModified();
  CheckInvariant(Invariant());
  if (gUndoStepHook) gUndoStepHook();
  if (repaintNeeded && gUndoRepaintHook) gUndoRepaintHook();
}

void UndoManager::PerformRedo(std::int16_t /*options*/) {
  TraceUndoStack("PerformRedo");
  UndoCommand* command = topRedoCmd;
  if (!command) {
    AssertFailed("topRedoCmd", __FILE__, __LINE__);
    return;
  }
  bool repaintNeeded = false;
  {
    const ReplayBatch batch;
    const bool traced = UndoTraceWanted();
    ReplayLookahead ahead(command->firstAction);
    for (UndoActionRecord* a = command->firstAction; a; a = a->next, ahead.Step())
      UndoActionRecord::Replay(a, &repaintNeeded, false, traced);
  }
  PopRedo();
  UpdateRedoMenu(false);
  AfterReplay(command);
  ReverseGroupXform(command);
  PushUndo(command);
  UpdateUndoMenu(false);
  MarkModified();
  CheckInvariant(Invariant());
  if (gUndoStepHook) gUndoStepHook();
  if (repaintNeeded && gUndoRepaintHook) gUndoRepaintHook();
}

void UndoManager::ClearUndo() {
  TraceUndoStack("ClearUndo");
  while (topUndoCmd) DeleteCommand(PopUndo());
  UpdateUndoMenu(true);
}

void UndoManager::ClearRedo() {
  TraceUndoStack("ClearRedo");
  while (topRedoCmd) DeleteCommand(PopRedo());
  UpdateRedoMenu(true);
}

void UndoManager::ClearAll() {
  ClearUndo();
  ClearRedo();
}

std::int16_t UndoManager::CountUndoGroups() const {
  std::int16_t n = 0;
  for (const UndoCommand* c = topUndoCmd; c; c = c->next) ++n;
  return n;
}

bool UndoManager::SetGroupXform(const Xform3D& xform) {
  if (!topUndoCmd) {
    AssertFailed("topUndoCmd", __FILE__, __LINE__);
    return true;
  }
  topUndoCmd->transform = ReverseXform(xform);
  return true;
}

void UndoManager::UpdateUndoMenu(bool forceEmpty) {
  if (!topUndoCmd || forceEmpty) {
    undoMenuText = Text(kUndoEmptyText);
  } else {
    undoMenuText = MenuEntry(WithLeadingWord(topUndoCmd->name, Text(kUndoWordText)).c_str(), topUndoCmd->number);
  }
  undoMenuText += "\tCtrl+Z";
  MenuSetItemText(kEditMenuId, kUndoMenuItem, undoMenuText.c_str());
  MenuEnableItem(kEditMenuId, kUndoMenuItem, topUndoCmd && !forceEmpty);
}

void UndoManager::UpdateRedoMenu(bool forceEmpty) {
  if (!topRedoCmd || forceEmpty) {
    redoMenuText = Text(kRedoEmptyText);
  } else {
    redoMenuText = MenuEntry(WithLeadingWord(topRedoCmd->name, Text(kRedoWordText)).c_str(), topRedoCmd->number);
  }
  redoMenuText += "\tCtrl+Y";
  MenuSetItemText(kEditMenuId, kRedoMenuItem, redoMenuText.c_str());
  MenuEnableItem(kEditMenuId, kRedoMenuItem, topRedoCmd && !forceEmpty);
}

std::string UndoGroupName(const std::string& what) { return Text(kUndoWordText) + " " + what; }

bool UndoManager::Invariant() const {
  if (groupCounter < 0) return false;
  if (groupCounter == 0 && (topUndoCmd || topRedoCmd)) return false;
  for (const UndoCommand* c = topUndoCmd; c; c = c->next)
    if (c->List() != this) return false;
  for (const UndoCommand* c = topRedoCmd; c; c = c->next)
    if (c->List() != this) return false;
  return true;
}

// A replayed step leaves what depends on the entities it brought back out
// of date (a feature back in its chain, a dimension's value): the user's
// Undo and Redo rebuild it at once, as the command did. A tool taking its
// own half-done step back rebuilds on its own.
namespace {

// The open feature tree shows what the step brought back or took away,
// as it does after a change of the selection.
void RebuildTreeAfterStep() {
  if (const SelectionRefreshHooks hooks = GetSelectionRefreshHooks(); hooks.rebuildFeatureTree) hooks.rebuildFeatureTree(0);
}

}  // namespace

void DoUndoCommand(std::int16_t options) {
  if (!gUndo || gUndo->IsUndoEmpty()) return;
  gUndo->PerformUndo(options);
  if (!(options & kDiscardOption)) RegenerateOutOfDate(false);
  RebuildTreeAfterStep();
}

void DoRedoCommand(std::int16_t options) {
  if (!gUndo || gUndo->IsRedoEmpty()) return;
  gUndo->PerformRedo(options);
  RegenerateOutOfDate(false);
  RebuildTreeAfterStep();
}
