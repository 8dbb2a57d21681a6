#pragma once
// Drafted skins through any number of closed sections, flat or not.
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Dir.hxx>

#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"
#include "kernel/Skins.h"

namespace kern::detail {

// The unit normal of the area the closed wire encloses (the plane's normal
// for a flat wire), in the sense its edges run anticlockwise about; false
// when it encloses nothing.
bool AreaNormal(const TopoDS_Wire& wire, gp_Dir& normal);

// True when the side faces of a skin through closed sections (in order
// round the skin, each running along the sections and across them with
// the same range) fold over somewhere between the sections: a cross-section
// there encloses nothing, or its area turns about against its neighbour's.
bool SidesFoldOver(const std::vector<TopoDS_Face>& sides);
// The refusal of a skin whose side would fold over.
Outcome FoldFailure();

// The skin through the closed sections (at least two) in order, capped into a solid: a
// flat end by its plane, another by the surface straight from its outline
// to its centre. Across each end section the skin runs along the section's
// area normal (towards the neighbouring section), leaning out from it by
// the draft angle (in at the last section) towards the side away from the
// area, with a derivative of the magnitude times the distance between the centres of the
// end and its neighbour; between, it passes each section in the direction
// between its neighbours. The side is fitted through the sections (see
// TangentLoft.h); sections of unlike edge counts are first cut at each
// other's corners.
Outcome DraftedSkinThroughSections(std::vector<TopoDS_Wire> wires, const SkinDraft& draft, BodyPtr& out);

}  // namespace kern::detail
