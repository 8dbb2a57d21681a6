#pragma once
// "Match Surface": a new surface entity equal to the modified surface
// except near one of its edges, where it meets the target with tangent-plane
// (G1) or curvature (G2) continuity. The inputs never change.
class EntData;

// The edge id of the target's boundary curve nearest to the modified
// surface's boundary curve of that id (ten points along it, their summed
// distances below 10000); 0 when there is none.
int NURB_NearestBoundary(EntData* target, EntData* modified, int edgeId);
// Mode 0 G1, 1 G2. 1 with the new entity (kept only as its body; the caller
// lists and links it), also when the iteration caps were reached before the
// check passed; 0 with null otherwise.
short NURB_MatchSurfaceEntities(EntData* target, EntData* modified, int edgeId, short mode, EntData** out);
