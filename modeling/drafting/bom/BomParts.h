#pragma once
// Gathering the parts of a bill of materials and their sets of one name.
#include <string>
#include <vector>

#include "drafting/bom/BomSets.h"

class AuxViewClass;
class EntData;

using BomPartList = std::vector<EntData*>;

// The sets of that name (letter case aside, up to 255 characters) linked
// from the entity by LINK_ATT_BOM that are not deleted, in link order.
BomSetList AttributeSetsNamed(EntData* carrier, const std::string& setName);
// Every shown entity of the current list, not deleted, that carries a set
// of that name, once, in list order: a solid through its part entity, a
// drawing view through its sources (FindBomPartsInView). shown, when given,
// receives beside each part the entity the user sees for it (the solid of a
// part entity). mode 1 looks into no view unless it is the active one.
void FindBomParts(const std::string& setName, BomPartList* parts, int mode, BomPartList* shown = nullptr);
// The parts the view shows that carry a set of that name, once: its
// sources, the members of the groups among them, and the parts the view it
// is made from shows; only when the view is the active drawing view, or no
// view is active and mode is 0.
void FindBomPartsInView(AuxViewClass* view, const std::string& setName, BomPartList* parts, int mode,
                        BomPartList* shown = nullptr);
// The entities the view shows, once, in link order: its sources, and what
// the view it is made from shows (the part entities of solids, as the view
// holds them).
BomPartList PartsShownByView(AuxViewClass* view);
// What a selected entity stands for as a part: a drawing view for the parts
// it shows, a curve a view generated for the solid it was made from,
// anything else for itself. Empty for null.
BomPartList BomPartsStandingFor(EntData* selected);
// For every part in order its sets of that name.
BomSetList CollectAttributeSets(const BomPartList& parts, const std::string& setName);
