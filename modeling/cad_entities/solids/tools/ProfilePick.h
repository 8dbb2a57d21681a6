#pragma once
// The profile of a new profile solid (extrusion, lathe, sweep, cutout ...):
// the pick that turns what the user picked into one profile entity, the
// checks and messages that go with it, and the bookkeeping of the profiles
// the pick creates. A profile is the picked text, the picked sketch solid,
// a new kernel surface holding a copy of one picked face (construction
// type 57) or a new planar region bounded by the picked curves (type 36).
// Only the two created kinds are ever discarded.
#include <cstdint>
#include <vector>

#include "cad_entities/core/ASurfTypes.h"

class EntData;
class zolList;
struct SelectRequest;

// Build mode of a region profile.
inline constexpr std::int16_t kRegionProfileBuildMode = 10;

// Fills the caller's request and runs the pick. 1 with *profile set; 0 when
// nothing was picked, the pick was interrupted or no profile could be made.
// *faceId is the picked face's id for a face profile, else 0.
short PickProfile(SelectRequest* request, EntData** profile, std::int32_t* faceId, short allowText,
                  short askIfNotPlanar);
// Makes the profile from the selection's records (see the header comment).
short MakeProfileFromSelection(EntData** profile, std::int32_t* faceId, short preselected, short askIfNotPlanar);
// A kernel surface holding a sheet copy of the source's face with the id,
// linked from the source (LINK_COPY), listed and owned. 0 when the id is 0
// or names no face (the surface is then unlinked and marked deleted).
short MakeFaceProfile(EntData* source, std::int32_t faceId, EntData** profile);

// Asks whether to show the open ends; on yes explains, and marks each free
// end with a red selected point (one undo group). 1 when the user declined.
short ReportOpenProfile(zolList* curves);
// Tells the user when two of the curves overlap. Always 0.
short ReportOverlappingCurves(zolList* curves);
// 1 when the curves lie in one plane; otherwise 0, telling the user when
// tell is set.
short CheckProfilePlanar(zolList* curves, short tell);
// 1 when the font table knows the text's font; otherwise tells the user.
short CheckTextFont(EntData* text);
// What the last visible selected entity of the current list is: 1 for a
// curve, polygon, group or text, else 0 (also when none is selected).
short SelectionHoldsProfileKind();
// Links each selected entity to the profile (LINK_PROFILE) where the
// profile is built from it, and lists every selected entity in out.
void LinkProfileSources(EntData* profile, std::vector<EntData*>* out);
// A created profile no solid uses: unlinked and marked deleted (it stays in
// the list). Texts and sketch solids are left alone.
void DiscardProfile(EntData* profile);

// The font id of a text entity, or -1 when it has none; installed by the
// text code. Without it no text's font is known.
using TextFontQuery = short (*)(EntData* text);
void SetTextFontQuery(TextFontQuery query);
