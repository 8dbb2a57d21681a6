#include "drafting/bom/BomParts.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/AsciiCase.h"
#include "base/zolList.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "drafting/AttributeClass.h"
#include "drafting/AttributeLinks.h"
#include "drafting/views/ActiveView.h"
#include "drafting/views/AuxViewClass.h"
#include "drafting/views/AuxViewSource.h"

namespace {

bool SameSetName(const std::string& a, const std::string& b) {
  constexpr std::size_t n = AttributeClass::kItemTextBytes - 1;
  return AsciiEqualNoCase(std::string_view(a).substr(0, n), std::string_view(b).substr(0, n));
}

void AddUnique(EntData* part, EntData* seen, BomPartList* parts, BomPartList* shown) {
  if (std::find(parts->begin(), parts->end(), part) != parts->end()) return;
  parts->push_back(part);
  if (shown) shown->push_back(seen);
}

// The carrier of the entity's sets when it has one of that name.
EntData* CarrierWithSet(EntData* entity, const std::string& setName) {
  EntData* carrier = AttributeCarrier(entity, false);
  return carrier && !AttributeSetsNamed(carrier, setName).empty() ? carrier : nullptr;
}

}  // namespace

BomSetList AttributeSetsNamed(EntData* carrier, const std::string& setName) {
  BomSetList sets;
  if (!carrier) return sets;
  EntData* other = nullptr;
  for (int n = 1; LINK_GetCLink(carrier->Links, LINK_ATT_BOM, n, &other); ++n) {
    auto* set = dynamic_cast<AttributeClass*>(other);
    if (set && !set->Header.Deleted && SameSetName(set->GetSetName(), setName)) sets.push_back(set);
  }
  return sets;
}

namespace {

// Calls fn with every entity the view shows: its sources, and what the view
// an auxiliary, section or detail view is made from shows. Each view is
// walked once.
template <class Fn>
void ForEachSourceShownBy(AuxViewClass* view, std::vector<const AuxViewClass*>* walked, Fn fn) {
  if (std::find(walked->begin(), walked->end(), view) != walked->end()) return;
  walked->push_back(view);
  EntData* source = nullptr;
  for (int n = 1; LINK_GetPLink(view->Links, LINK_AUXVIEW_PARENT, n, &source); ++n) {
    if (!source || source->Header.Deleted) continue;
    if (auto* parent = dynamic_cast<AuxViewClass*>(source))
      ForEachSourceShownBy(parent, walked, fn);
    else
      fn(source);
  }
}

// Every part the view shows: its sources that carry the set, and the
// members of a group it shows that carry it.
void AddPartsShownBy(AuxViewClass* view, const std::string& setName, BomPartList* parts, BomPartList* shown) {
  std::vector<const AuxViewClass*> walked;
  ForEachSourceShownBy(view, &walked, [&](EntData* source) {
    if (EntData* carrier = CarrierWithSet(source, setName)) {
      AddUnique(carrier, source, parts, shown);
      return;
    }
    zolList members;
    if (!GroupClass::ForEachMember(source, &members, true)) return;
    for (int i = 0; i < members.Count(); ++i) {
      auto* member = static_cast<EntData*>(members.Get(i));
      if (member && !member->Header.Deleted)
        if (EntData* carrier = CarrierWithSet(member, setName)) AddUnique(carrier, member, parts, shown);
    }
  });
}

}  // namespace

BomPartList PartsShownByView(AuxViewClass* view) {
  BomPartList parts;
  if (!view) return parts;
  std::vector<const AuxViewClass*> walked;
  ForEachSourceShownBy(view, &walked, [&](EntData* source) {
    if (std::find(parts.begin(), parts.end(), source) == parts.end()) parts.push_back(source);
  });
  return parts;
}

BomPartList BomPartsStandingFor(EntData* selected) {
  if (!selected) return {};
  if (auto* view = dynamic_cast<AuxViewClass*>(selected)) return PartsShownByView(view);
  // A drawing view's curve stands for the solid it shows.
  if (selected->Header.Owner != 0) return {AuxViewSourceSolid(selected)};
  return {selected};
}

void FindBomPartsInView(AuxViewClass* view, const std::string& setName, BomPartList* parts, int mode,
                        BomPartList* shown) {
  if (!view || !parts) return;
  AuxViewClass* active = ActiveView();
  if (view != active && !(active == nullptr && mode == 0)) return;
  AddPartsShownBy(view, setName, parts, shown);
}

void FindBomParts(const std::string& setName, BomPartList* parts, int mode, BomPartList* shown) {
  if (!parts || !gEntList) return;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (!entity || entity->Header.Deleted || !entity->IsVisible()) continue;
    if (entity->Header.Kind == EntKind::kAuxView) {
      FindBomPartsInView(static_cast<AuxViewClass*>(entity), setName, parts, mode, shown);
      continue;
    }
    if (EntData* carrier = CarrierWithSet(entity, setName)) AddUnique(carrier, entity, parts, shown);
  }
}

BomSetList CollectAttributeSets(const BomPartList& parts, const std::string& setName) {
  BomSetList sets;
  for (EntData* part : parts) {
    const BomSetList own = AttributeSetsNamed(part, setName);
    sets.insert(sets.end(), own.begin(), own.end());
  }
  return sets;
}
