#pragma once
// Why a blend along an edge with bends could not be made, as its users read it.

namespace kern {

inline constexpr const char* kBlendPastFace = "A blend distance reaches past the face beside the edge.";
inline constexpr const char* kBlendFacesCross =
    "The blend's faces cross themselves: the distances are too large for the bends of the edge.";
inline constexpr const char* kBlendSectionsFold =
    "The blend's sections fold over one another: a distance reaches past the centre of a bend of the edge.";
inline constexpr const char* kBlendContactsCross =
    "The blend's contacts on a face beside the edge cross those from the edge's far side all along it: a distance is "
    "more than half that face's width. Make it smaller.";
inline constexpr const char* kBlendEndLeans =
    "The blend cannot be measured at the very end of its edge, though it can be further in: the face across that end "
    "leans over the plane square to the edge. End the edge on a face square to it.";
inline constexpr const char* kBlendOpenAtBend =
    "A blend that passes a bend of its edge tighter than its distance cannot end where its sections meet across the "
    "bend: end the edge clear of the bend.";
inline constexpr const char* kBlendArcLeavesFace =
    "The blend's arc leaves a face beside the edge at its contact: the face curves away faster than the arc turns. "
    "Make the distance across that face smaller, or the other one larger.";
inline constexpr const char* kBlendCreaseUnchecked =
    "The blend's faces either side of a crease run together so closely that whether they cross each other could not "
    "be checked: change a distance a little.";

}  // namespace kern
