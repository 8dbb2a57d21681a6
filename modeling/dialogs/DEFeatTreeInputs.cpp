/*
 * Edits the link records that tie an object to the entities it was built from, then has the
 * out-of-date objects rebuilt. A record with direction 2 names a source and one with direction 1 a
 * dependant, and the order of the source records matters to nets, skins and hole positions. The
 * picking functions pass their choice to the With forms, which check it, open a FeatureTreeGroup,
 * record the entities, change the links, close the group, and then mark and regenerate. Recording
 * has to come before the change it covers, and a failed rebuild takes the closed group back.
 */
#include "dialogs/DEFeatTreeInputs.h"

#include <algorithm>
#include <string>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/NotAvailable.h"
#include "base/msglog.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LinkChainEnd.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "dialogs/DEFeatTreeCtlPg.h"
#include "dialogs/DEFeatTreeGroup.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kReplacePrompt = 4003, kAddPrompt = 4629, kReplaceAllPrompt = 5773, kHolePrompt = 5830;
constexpr std::uint32_t kInputsGroup = 4004, kAddInputsGroup = 5891, kAddHoleGroup = 5795, kDetachHoleGroup = 5796,
                        kDEFeatTreeInputsMoveHoleGroup = 5797;
constexpr std::uint32_t kNetFirstQuestion = 4630, kSkinFirstQuestion = 4631, kQuestionCaption = 4627;
constexpr std::uint32_t kTooManyPositions = 6921, kExplorerCaption = 1104, kSymbolInputText = 6922;
// Points that place a hole are linked to it with kind 124; DEFeatTreeNodes.cpp tests the same
// value to decide whether a point's menu offers the hole commands, so the two must stay equal.
constexpr std::uint8_t kHolePointLink = 124, kHolePointFlag = 2, kSymbolLink = 23;
constexpr std::uint8_t kNetSubtype = 251, kSkinSubtype = 13;

// Call it for both ends of a link before touching either, since an edit made first would already
// be part of the recorded state. The entity and its links are recorded separately.
void DEFeatTreeInputsRecord(EntData* e) {
  if (!e || !gUndoRecorder) return;
  gUndoRecorder->RecordChange(e);
  gUndoRecorder->RecordLinks(e);
}

// Looks at records of either direction and any kind, so it answers whether the two are linked at
// all. The commands use it to avoid a second link between the same pair.
bool Names(const EntData* holder, const EntData* other) {
  for (const LinkRecord* r = holder->Links; r; r = r->next)
    if (r->other == other) return true;
  return false;
}

// Returns a pointer into the live chain. Copy what you need from the record before changing the
// holder's links.
const LinkRecord* RecordNaming(const EntData* holder, const EntData* other, std::uint8_t direction) {
  for (const LinkRecord* r = holder->Links; r; r = r->next)
    if (r->other == other && r->direction == direction) return r;
  return nullptr;
}

const LinkRecord* FirstSourceRecord(const EntData* e) {
  for (const LinkRecord* r = e->Links; r; r = r->next)
    if (r->direction == 2 && r->other) return r;
  return nullptr;
}

// Returns a copy, not a view of the chain, so callers may unlink the sources while they loop over
// the result. Order follows the chain; deleted entities are left out, and LINK_ALL turns the kind
// test off.
std::vector<EntData*> Sources(EntData* e, std::uint8_t kind) {
  std::vector<EntData*> found;
  for (const LinkRecord* r = e->Links; r; r = r->next)
    if (r->direction == 2 && (kind == LINK_ALL || r->kind == kind) && r->other && !r->other->Header.Deleted)
      found.push_back(r->other);
  return found;
}

EntData* FirstDependant(EntData* e, std::uint8_t kind) {
  for (const LinkRecord* r = e->Links; r; r = r->next)
    if (r->direction == 1 && (kind == LINK_ALL || r->kind == kind) && r->other && !r->other->Header.Deleted)
      return r->other;
  return nullptr;
}

// A link is held as a record on each side, so both are removed; taking out one alone would leave
// the other naming an entity that no longer names it back.
void Unlink(EntData* a, EntData* b) {
  LINK_RemoveLinkTo(b, a);
  LINK_RemoveLinkTo(a, b);
}

// Lets the user pick in the drawing window: curves, and the further kinds
// allowed. False when the pick was cancelled.
bool PickEntities(std::uint32_t prompt, std::initializer_list<std::int16_t> kinds, bool several,
                  std::vector<EntData*>& picked) {
  picked.clear();
  if (!gSelect) return false;
  // Works on a copy of the current mask, so the filter and counts set here last for this pick
  // only.
  SelectRequest request = gSelect->Mask;
  bool first = true;
  for (const std::int16_t kind : kinds) {
    // The first kind narrows the filter to itself and each later one widens it again. Passing
    // kFilterAllow for the first would leave whatever the mask allowed before.
    SetPickFilter(request.KindFilter, kind, first ? kFilterOnly : kFilterAllow);
    first = false;
  }
  request.RequiredCount = 1;
  request.MaxCount = several ? 32000 : 1;
  if (const PickLoopHooks hooks = GetPickLoopHooks(); hooks.showPrompt && prompt)
    hooks.showPrompt(1, LanguageText(prompt));
  gSelect->DeselectAll(1);
  if (!gSelect->SelectEntities(request, 0, 0)) return false;
  // Keeps the order of picking and drops repeats, so an entity that appears twice in the selection
  // list is linked once.
  for (const PickRecord& r : gSelect->SelList())
    if (r.Entity && std::find(picked.begin(), picked.end(), r.Entity) == picked.end()) picked.push_back(r.Entity);
  return !picked.empty();
}

bool Regenerates() { return RegenerateOutOfDate(true); }

// The hole's positions are the points that place it, in link order.
void TakeHolePositions(EntData* hole) {
  std::vector<Pt3D> points;
  for (EntData* source : Sources(hole, kHolePointLink)) {
    // A source that is not a point, or has no definition point, still yields an entry at the
    // origin. This keeps the number of positions equal to the number of links.
    const Pt3D* p = source->Header.Kind == EntKind::kPoint && source->NumDefPts > 0 ? source->Pts : nullptr;
    points.push_back(p ? *p : Pt3D{0, 0, 0});
  }
  if (gUndoRecorder) gUndoRecorder->RecordPoints(hole);
  hole->AssignPoints(points.data(), static_cast<int>(points.size()));
}

ASurfClass* AsSurface(EntData* e) { return dynamic_cast<ASurfClass*>(e); }

}  // namespace

// Counts net links from 1 until the next one is missing. The result is meaningful against
// Options[0]: with 3 there, places 1 to 3 belong to the first set of curves and 4 onward to the
// second.
int SourcePosition(EntData* surface, EntData* curve) {
  EntData* source = nullptr;
  for (int n = 1; LINK_GetPLink(surface->Links, LINK_SURFACE_NET, n, &source); ++n)
    if (source == curve) return n;
  return 0;
}

bool InsertSourceRecord(EntData* surface, std::uint8_t kind, EntData* curve, EntData* added, int mode) {
  if (!surface || !added) return false;
  LinkRecord* before = nullptr;  // the record the new one follows; null: the head
  if (mode == 0 || mode == 2) {
    LinkRecord* previous = nullptr;
    LinkRecord* found = nullptr;
    // Only source records of the wanted kind count, so previous is the preceding source of that
    // kind even when other records lie between. With sources 1, 2, 3 and the curve at 2, mode 0
    // places the new one between 2 and 3, and mode 2 between 1 and 2.
    for (LinkRecord* r = surface->Links; r; r = r->next) {
      if (r->direction != 2 || r->kind != kind) continue;
      if (r->other == curve) {
        found = r;
        break;
      }
      previous = r;
    }
    if (!found) return false;
    before = mode == 0 ? found : previous;
    // The first source has no predecessor, and a null here would be taken for the head of the
    // chain. Callers use mode 1 for that place.
    if (mode == 2 && !previous) return false;
  }
  LinkRecord templ;
  templ.kind = kind;
  templ.direction = 2;
  templ.flag = 1;
  templ.linkId = 0;
  LINK_AddWithData(surface, added, templ);
  // The new record was appended: move it to its place.
  LINK_ForgetChainEnd(surface);
  // Walks to the last record and remembers the one before it, because a singly linked chain can
  // only be cut from its predecessor.
  LinkRecord* made = surface->Links;
  LinkRecord* madePrevious = nullptr;
  while (made && made->next) {
    madePrevious = made;
    made = made->next;
  }
  if (!made || made->other != added) return false;
  // The record must be off the chain before it is put back. If it were to follow its own
  // predecessor while still attached, before->next would be the record itself and the chain would
  // loop.
  if (madePrevious) madePrevious->next = nullptr; else surface->Links = nullptr;
  if (!before) {
    made->next = surface->Links;
    surface->Links = made;
  } else {
    made->next = before->next;
    before->next = made;
  }
  // Gives the added curve its own record of the surface. The lines above only made the surface's
  // side.
  LINK_AddOneWay(added, surface, 0, kind);
  return true;
}

void FeatureTreeReplaceInput(EntData* entity, EntData* parent) {
  std::vector<EntData*> picked;
  if (!entity || !PickEntities(kReplacePrompt, {kFilterCurves, EntKind::kGroup, EntKind::kPolygon}, true, picked))
    return;
  FeatureTreeReplaceInputWith(entity, parent, picked);
}

void FeatureTreeReplaceInputWith(EntData* entity, EntData* parent, const std::vector<EntData*>& picked) {
  if (!entity || picked.empty()) return;
  EntData* end = entity;
  // Follows first dependants to the last object built on the entity, to see whether it ends in a
  // symbol. The step limit stops the walk if the links form a ring that does not pass through the
  // entity.
  for (int steps = 0; steps < 100000; ++steps) {
    EntData* next = FirstDependant(end, LINK_ALL);
    if (!next || next == entity) break;
    end = next;
  }
  if (end->Header.Kind == EntKind::kSymbol) {
    if (const DesignExplorerHooks& hooks = GetDesignExplorerHooks(); hooks.replaceSymbolMember)
      hooks.replaceSymbolMember(entity, end);
    else
      TellNotAvailable("Replacing a member of a symbol definition", kSymbolInputText, kExplorerCaption);
    return;
  }
  // Given a parent, the input is replaced in that object alone; without one, in all objects that
  // depend on it. The targets are gathered first because the loop below changes the chain they are
  // read from.
  std::vector<EntData*> targets;
  if (parent)
    targets.push_back(parent);
  else
    for (const LinkRecord* r = entity->Links; r; r = r->next)
      if (r->direction == 1 && r->other && !r->other->Header.Deleted) targets.push_back(r->other);
  FeatureTreeGroup group(kInputsGroup);
  DEFeatTreeInputsRecord(entity);
  int count = 0;
  for (EntData* target : targets) {
    const LinkRecord* link = RecordNaming(target, entity, 2);
    if (!link) continue;
    // Copied before the edit, since LINK_ReplaceSource works on the very link this record
    // describes.
    const std::uint8_t kind = link->kind, flag = link->flag;
    const std::int16_t id = link->linkId;
    DEFeatTreeInputsRecord(target);
    bool replaced = false;
    for (EntData* x : picked) {
      if (x == entity || Names(x, target)) continue;
      DEFeatTreeInputsRecord(x);
      // The first usable pick takes over the existing link and the rest are added beside it with
      // the same kind, id and flag. Three picks thus make one replacement and two additions, and
      // count rises by 3.
      if (!replaced) {
        LINK_ReplaceSource(entity, x, target);
        replaced = true;
      } else {
        LINK_AddLink(x, target, kind, id, flag);
      }
      ++count;
    }
  }
  // Closed before anything is marked or rebuilt, so the group holds the link edits. TakeBack can
  // then undo it after a failed rebuild.
  group.Close();
  for (EntData* x : picked) LINK_MarkOutOfDate(0, x);
  if (count == 0 || !Regenerates()) group.TakeBack();
}

void FeatureTreeAddInputs(EntData* surface) {
  std::vector<EntData*> picked;
  if (surface && PickEntities(kAddPrompt, {kFilterCurves, EntKind::kPolygon}, true, picked))
    FeatureTreeAddInputsWith(surface, picked);
  FeatureTreeRefresh(0);
}

void FeatureTreeAddInputsWith(EntData* surface, const std::vector<EntData*>& picked) {
  const LinkRecord* first = surface ? FirstSourceRecord(surface) : nullptr;
  // Without a source there is no kind of link to give the new inputs.
  if (!first || picked.empty()) return;
  // New inputs copy the kind, flag and id of the first source, so the surface treats them as it
  // does the ones it has.
  const std::uint8_t kind = first->kind, flag = first->flag;
  const std::int16_t id = first->linkId;
  FeatureTreeGroup group(kAddInputsGroup);
  DEFeatTreeInputsRecord(surface);
  int count = 0;
  for (EntData* x : picked) {
    if (x == surface || Names(surface, x)) continue;
    DEFeatTreeInputsRecord(x);
    LINK_AddLink(x, surface, kind, id, flag);
    ++count;
  }
  group.Close();
  LINK_MarkOutOfDate(1, surface);
  if (count == 0 || !Regenerates()) group.TakeBack();
}

void FeatureTreeInsertCurve(EntData* curve) {
  std::vector<EntData*> picked;
  if (curve && PickEntities(kAddPrompt, {kFilterCurves, EntKind::kPolygon}, false, picked))
    FeatureTreeInsertCurveWith(curve, picked.front());
  FeatureTreeRefresh(0);
}

void FeatureTreeInsertCurveWith(EntData* curve, EntData* picked) {
  if (!curve || !picked || picked == curve) return;
  const auto ask = [](std::uint32_t text) {
    return ShowMessageBox(kMessageBoxQuestion, LanguageText(text).c_str(), LanguageText(kQuestionCaption).c_str());
  };
  EntData* net = FirstDependant(curve, LINK_SURFACE_NET);
  ASurfClass* netSurface = AsSurface(net);
  // A pick of subtype 7 is not put into a net; control moves on to the search for a skin instead.
  if (netSurface && picked->Header.SubType != 7) {
    const int at = SourcePosition(net, curve);
    const int u = netSurface->Options[0];
    int mode = 0;
    // The user is asked only when the curve opens one of the two sets, where the new curve could
    // go before or after it. With Options[0] at 3 these are places 1 and 4: a yes gives mode 1 at
    // place 1 and mode 2 at place 4. Elsewhere the new curve follows the chosen one.
    if ((at == 1 || at == u + 1) && ask(kNetFirstQuestion)) mode = at == 1 ? 1 : 2;
    FeatureTreeGroup group(kInputsGroup);
    net->UndoAction(6, 0);
    DEFeatTreeInputsRecord(net);
    DEFeatTreeInputsRecord(curve);
    DEFeatTreeInputsRecord(picked);
    if (!InsertSourceRecord(net, LINK_SURFACE_NET, curve, picked, mode)) {
      group.TakeBack();
      return;
    }
    // Place and count must change together, or the border between the sets shifts. The place was
    // read before the insertion: a curve at 4 with Options[0] at 3 makes the second count grow,
    // even though the new curve may now stand at 4 itself.
    if (at <= u)
      ++netSurface->Options[0];
    else
      ++netSurface->Options[1];
    group.Close();
    LINK_MarkOutOfDate(0, picked);
    if (!Regenerates()) group.TakeBack();
    return;
  }
  EntData* skin = FirstDependant(curve, LINK_SURFACE_SKIN);
  if (!skin) return;
  int mode = 0;
  EntData* firstSection = nullptr;
  // The test stops early, so the question appears only for the first section; for any other the
  // new curve goes right after the chosen one.
  if (LINK_GetPLink(skin->Links, LINK_SURFACE_SKIN, 1, &firstSection) && firstSection == curve &&
      ask(kSkinFirstQuestion))
    mode = 1;
  FeatureTreeGroup group(kInputsGroup);
  DEFeatTreeInputsRecord(skin);
  DEFeatTreeInputsRecord(curve);
  DEFeatTreeInputsRecord(picked);
  if (!InsertSourceRecord(skin, LINK_SURFACE_SKIN, curve, picked, mode)) {
    group.TakeBack();
    return;
  }
  group.Close();
  LINK_MarkOutOfDate(0, picked);
  if (!Regenerates()) group.TakeBack();
}

void FeatureTreeRemoveInput(EntData* curve, EntData* parent) {
  EntData* surface = curve ? FirstDependant(curve, LINK_ALL) : nullptr;
  if (surface && surface->Header.Kind == EntKind::kKernelSurface) {
    EntData* changed = nullptr;
    FeatureTreeGroup group(kInputsGroup);
    if (surface->Header.SubType == kSkinSubtype) {
      // A skin keeps at least two sections.
      if (static_cast<int>(Sources(surface, LINK_SURFACE_SKIN).size()) < 3) return;
      DEFeatTreeInputsRecord(surface);
      DEFeatTreeInputsRecord(curve);
      Unlink(surface, curve);
      changed = surface;
    } else if (ASurfClass* net = AsSurface(surface); net && surface->Header.SubType == kNetSubtype) {
      surface->UndoAction(6, 0);
      DEFeatTreeInputsRecord(surface);
      DEFeatTreeInputsRecord(curve);
      const int at = SourcePosition(surface, curve);
      // References, so the decrements below write straight into the net's options.
      std::int16_t& u = net->Options[0];
      std::int16_t& v = net->Options[1];
      // Each set keeps at least two curves. With 3 and 2, removing place 2 leaves 2 and 2, while a
      // curve at place 4 is refused; changed then stays null and nothing is rebuilt.
      if (at > 0 && at <= u && u > 2) {
        --u;
        Unlink(surface, curve);
        changed = surface;
      } else if (at > u && v > 2) {
        --v;
        Unlink(surface, curve);
        changed = surface;
      }
    } else if (parent) {
      DEFeatTreeInputsRecord(curve);
      DEFeatTreeInputsRecord(parent);
      LINK_Unlink(parent, curve);
      changed = parent;
    }
    group.Close();
    // The object that lost its input rebuilds.
    if (changed) LINK_MarkOutOfDate(1, changed);
    if (changed && !Regenerates()) group.TakeBack();
  }
  FeatureTreeRefresh(0);
}

void FeatureTreeReplaceInputs(EntData* surface) {
  std::vector<EntData*> picked;
  if (surface && FirstSourceRecord(surface) &&
      PickEntities(kReplaceAllPrompt, {kFilterCurves, EntKind::kGroup, EntKind::kPolygon}, true, picked))
    FeatureTreeReplaceInputsWith(surface, picked);
  FeatureTreeRefresh(0);
}

void FeatureTreeReplaceInputsWith(EntData* surface, const std::vector<EntData*>& picked) {
  const LinkRecord* first = surface ? FirstSourceRecord(surface) : nullptr;
  if (!first || picked.empty()) return;
  // Read before the loop below unlinks the sources, the first record's included.
  const std::uint8_t kind = first->kind, flag = first->flag;
  FeatureTreeGroup group(kInputsGroup);
  DEFeatTreeInputsRecord(surface);
  for (EntData* source : Sources(surface, LINK_ALL)) {
    DEFeatTreeInputsRecord(source);
    LINK_Unlink(surface, source);
  }
  // Link ids are numbered afresh from 1 in picking order. The surface itself is skipped without
  // using up a number.
  std::int16_t id = 1;
  for (EntData* x : picked) {
    if (x == surface) continue;
    DEFeatTreeInputsRecord(x);
    LINK_AddLink(x, surface, kind, id++, flag);
  }
  group.Close();
  LINK_MarkOutOfDate(1, surface);
  if (!Regenerates()) group.TakeBack();
}

void FeatureTreeAddHolePoints(EntData* hole) {
  std::vector<EntData*> picked;
  if (hole && PickEntities(kHolePrompt, {EntKind::kPoint}, true, picked)) FeatureTreeAddHolePointsWith(hole, picked);
}

void FeatureTreeAddHolePointsWith(EntData* hole, const std::vector<EntData*>& picked) {
  if (!hole) return;
  const std::vector<EntData*> placed = Sources(hole, kHolePointLink);
  std::vector<EntData*> adding;
  for (EntData* x : picked)
    if (x->Header.Kind == EntKind::kPoint && std::find(placed.begin(), placed.end(), x) == placed.end() &&
        std::find(adding.begin(), adding.end(), x) == adding.end())
      adding.push_back(x);
  if (adding.empty()) return;
  // The whole pick is refused when the total would pass the limit, and no group is opened. With
  // 990 points placed, 10 more are accepted and 11 are not.
  if (placed.size() + adding.size() > static_cast<std::size_t>(kMostHolePositions)) {
    ShowMessageBox(kMessageBoxInformation, LanguageText(kTooManyPositions).c_str(),
                   LanguageText(kExplorerCaption).c_str());
    return;
  }
  FeatureTreeGroup group(kAddHoleGroup);
  DEFeatTreeInputsRecord(hole);
  for (EntData* x : adding) {
    DEFeatTreeInputsRecord(x);
    LINK_AddLink(x, hole, kHolePointLink, 0, kHolePointFlag);
  }
  // Runs after the links exist, since it reads the positions from them, and before the group
  // closes, so the changed points are undone together with the links.
  TakeHolePositions(hole);
  group.Close();
  LINK_MarkOutOfDate(1, hole);
  if (!Regenerates()) group.TakeBack();
}

void FeatureTreeDetachHolePoint(EntData* point) {
  EntData* hole = point ? FirstDependant(point, kHolePointLink) : nullptr;
  if (!hole) {
    AssertFailed("Cannot find Hole", "modeling/dialogs/DEFeatTreeCtlPg", __LINE__);
  } else {
    FeatureTreeGroup group(kDetachHoleGroup);
    DEFeatTreeInputsRecord(point);
    DEFeatTreeInputsRecord(hole);
    Unlink(point, hole);
    group.Close();
    LINK_MarkOutOfDate(1, hole);
    if (!Regenerates()) group.TakeBack();
  }
  FeatureTreeRefresh(0);
}

void FeatureTreeMoveHolePoint(EntData* point) {
  std::vector<EntData*> picked;
  if (point && PickEntities(0, {EntKind::kPoint}, false, picked)) FeatureTreeMoveHolePointTo(point, picked.front());
}

void FeatureTreeMoveHolePointTo(EntData* point, EntData* picked) {
  EntData* hole = point ? FirstDependant(point, kHolePointLink) : nullptr;
  // Only another point can take over; picking the same one again changes nothing.
  if (!hole || !picked || picked == point || picked->Header.Kind != EntKind::kPoint) return;
  FeatureTreeGroup group(kDEFeatTreeInputsMoveHoleGroup);
  DEFeatTreeInputsRecord(point);
  DEFeatTreeInputsRecord(hole);
  DEFeatTreeInputsRecord(picked);
  // The old point is unlinked before positions are taken, so the hole does not keep it beside the
  // new one.
  Unlink(point, hole);
  LINK_AddLink(picked, hole, kHolePointLink, 0, kHolePointFlag);
  TakeHolePositions(hole);
  group.Close();
  LINK_MarkOutOfDate(1, hole);
  if (!Regenerates()) group.TakeBack();
}
