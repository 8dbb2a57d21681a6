#pragma once
// The Draft tool of the "SolLocal:" palette. Each pass the user shows a
// pull direction on an edge or a face of a solid (or clicks beside it to
// pull along the work plane's normal), picks the faces to draft and places
// the neutral point; a draft feature (subtype 231) tapers the picked faces
// of the base solid about the neutral point by the remembered draft angle.
// While the tool runs the pull direction is shown as an arrow, feedback
// only: it is no entity of the document. A committed angle re-drafts the
// feature made last.
#include <cstdint>
#include <memory>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class LineClass;

inline constexpr std::uint32_t kDraftAngleLabel = 1247;
inline constexpr std::uint32_t kDraftFacesPrompt = 1248;
inline constexpr std::uint32_t kDraftNeutralPointPrompt = 1249;
inline constexpr std::uint32_t kPullDirectionPrompt = 3066;
inline constexpr std::uint32_t kDraftUndoText = 1172;
inline constexpr std::uint32_t kDraftAngleUndoText = 1184;

inline constexpr std::uint8_t kDraftSubtype = 231;

// The arrow of the pull direction a pass shows; null while none is shown.
using PullArrow = std::unique_ptr<LineClass>;

// The tool: passes until the tool changes.
void DraftFacesTool();
// One pass. 1 a draft was made, 0 it could not be built, -1 nothing was
// made (nothing picked, no point, or the tool changed).
short DraftFacesPass(PullArrow& arrow);

// The pull direction, unit length: the edge's start derivative at its start,
// the face's normal at the picked spot, or (nothing picked, or a pick that
// gives none) the work plane's normal. Unless the tool changed meanwhile,
// the arrow is shown from that point along the direction, one tenth of the
// view's width long; a shown arrow moves there.
Pt3D PickPullDirection(PullArrow& arrow);
// Takes the arrow off the screen and deletes it.
void DropPullArrow(PullArrow& arrow);

// The bar's handler: field 0 becomes the remembered angle (a text that is
// not a number keeps it); a commit also re-drafts the bound draft feature,
// taken back at once when it cannot be rebuilt.
void DraftAngleEntered(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                       std::int16_t interim);
