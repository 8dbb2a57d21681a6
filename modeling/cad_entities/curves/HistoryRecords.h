#pragma once
// The rebuild of the hidden records that keep how curves were projected
// onto a target (construction type 50) and how a surface was split into
// pieces by cutters (type 55).

class ASurfClass;

// The projection record's LINK_ISECT_CRVSURFPROJ parents are the curve (1)
// and the target (2); the direction runs from its defining point 0 to 1,
// its method and face are those of ProjectCurveToSurfaceEntity. The curves
// made take the place of its children of that kind, in order, each running
// as the projected curve does; a projection that gives none shows a hidden
// target surface again. A record without parents keeps what it has; with
// one of the two missing or deleted, or a projection that could not be
// made, the rebuild fails and keeps its curves.
bool RebuildProjectionRecord(ASurfClass* record);

// The trim record's LINK_TRIM_SURF parents are the surface (1) and the
// cutters (2 on), its children of that kind the pieces, each naming in
// IntParams[1] the face of the split it holds. Every piece takes the sheet
// of its face from the cutters imprinted on a copy of the surface; a piece
// whose face is no longer there is marked deleted but stays linked, so a
// later split that has the face again brings it back; faces no piece names
// get new pieces in the current entity list. A record without
// parents keeps what it has; one without its surface or any cutter, or
// whose imprint fails, fails and changes no piece.
bool RebuildTrimRecord(ASurfClass* record);
