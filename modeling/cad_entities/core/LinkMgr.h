#pragma once
// Typed, directed links between entities, kept as pairs of records on the
// entities' chains, and the propagation of a change to the dependants.
#include <cstdint>
#include <vector>

#include "cad_entities/core/LinkRecord.h"

class EntData;
class EntListClass;
class zolList;

// Link kinds the link machinery itself names; the classes give the others
// their meaning.
constexpr std::uint8_t LINK_SPATIAL = 1;
constexpr std::uint8_t LINK_GROUP = 34;
constexpr std::uint8_t LINK_SOLID_SPLIT = 52;
constexpr std::uint8_t LINK_COPY = 66;
constexpr std::uint8_t LINK_AUXVIEW_PARENT = 90;
constexpr std::uint8_t LINK_AUXVIEW_CHILD = 91;
constexpr std::uint8_t LINK_AUXVIEW_VIEWDEPEND = 93;
constexpr std::uint8_t LINK_AUXVIEW_DIMENSION = 95;
constexpr std::uint8_t LINK_AUXVIEW_COPY = 97;
constexpr std::uint8_t LINK_RENDER_DECAL = 99;
constexpr std::uint8_t LINK_PROFILE = 77;
constexpr std::uint8_t LINK_RENDER_PROPS = 87;
constexpr std::uint8_t LINK_SOLID_HISTORY = 105;
constexpr std::uint8_t LINK_SKETCH_PROJECT = 123;
constexpr std::uint8_t LINK_SOLID_FEATURE_ARRAY = 125;
// From the host an area light takes its faces from to the light.
constexpr std::uint8_t LINK_LIGHT_ATTACHED = 127;
// From the curve a path holder (a light of the path subtype, the line
// light) follows to the holder, which stands for that curve in a pipe's path.
constexpr std::uint8_t LINK_PATH_HOLDER_CURVE = 126;
// From the curves of a pipe's path (or a line light) to the pipe solid.
constexpr std::uint8_t LINK_SOLID_PIPE = 58;
// Construction surfaces and the entities they were made from: surface
// crossings, plane crossings, curves projected onto surfaces, tubes, sweeps
// and blends, and the profile of a revolution.
constexpr std::uint8_t LINK_SOR_SURF = 20;
constexpr std::uint8_t LINK_ISECT_SURFSURF = 36;
constexpr std::uint8_t LINK_ISECT_PLNSURF = 37;
constexpr std::uint8_t LINK_ISECT_CRVSURF = 38;
constexpr std::uint8_t LINK_ISECT_CRVSURFPROJ = 40;
constexpr std::uint8_t LINK_TUBE_SURF = 44;
constexpr std::uint8_t LINK_SWEEP_SURF = 45;
constexpr std::uint8_t LINK_BLEND_SURF = 67;
// Conic and blend sweeps (with the poly nets' kind, 18) and their rails,
// laws, spines and surfaces; the hold-line sweep and its hold line and two
// surfaces.
constexpr std::uint8_t LINK_SURFACE_HOLDLINE = 107;
// A trim record and the surface it splits, its cutters and its pieces.
constexpr std::uint8_t LINK_TRIM_SURF = 74;
// Surfaces spanned by curves: ruled, poly nets, N-sided, skin sections and guides,
// nets and branched skins.
constexpr std::uint8_t LINK_RULED_SURF = 17;
constexpr std::uint8_t LINK_POLY_SURF = 18;
constexpr std::uint8_t LINK_COONS_SURF = 43;
constexpr std::uint8_t LINK_SURFACE_SKIN = 61;
constexpr std::uint8_t LINK_SURFACE_NET = 76;
constexpr std::uint8_t LINK_SURFACE_GUIDECURVE = 108;
constexpr std::uint8_t LINK_BRANCHED_SURF = 119;
// A sketch plane (subtype 73) and its sketch-driven solid (subtype 237) or
// kernel surface, and those and their profile curves (and, after a
// projection onto the plane, each projection and the solid). The sketch's
// first source is its plane, its members follow; the plane's first source is
// what the sketch was placed on. Its two axis lines are its sources of the
// axis kind, the X axis first.
constexpr std::uint8_t LINK_SKETCH = 115;
constexpr std::uint8_t LINK_SKETCH_AXIS = 121;
// A constraint's first and second sources are the geometries it ties; a
// dimension's first and second sources the geometries it measures.
constexpr std::uint8_t LINK_CONSTRAINTS = 25;
constexpr std::uint8_t LINK_DIMENSION = 11;
constexpr std::uint8_t LINK_DIM_TEXT = 78;
// Selectors: any kind; any kind but feature-history records; only those.
constexpr std::uint8_t LINK_ALL = 255;
constexpr std::uint8_t LINK_ALL_BUT_HISTORY = 254;
constexpr std::uint8_t LINK_HISTORY_ONLY = 253;

// Link ids above this start again at 0.
constexpr int kLinkIdLimit = 65000;

using LinkVisitFn = short (*)(EntData* other, void* userData);

// Creation.
void LINK_AddLink(EntData* parent, EntData* child, std::uint8_t kind, std::int16_t linkId, std::uint8_t flag);
// LINK_AddLink (with a fresh link id) of each parent to the one child,
// stopping when memory runs out.
void LINK_AddLinksTo(const std::vector<EntData*>& parents, EntData* child, std::uint8_t kind, std::uint8_t flag);
void LINK_AddOneWay(EntData* holder, EntData* other, std::int16_t linkId, std::uint8_t kind);
void LINK_AddWithData(EntData* holder, EntData* other, LinkRecord templ);
void LINK_CopyRecord(const LinkRecord* source, LinkRecord* target);
// A deep copy of a whole chain (records and data blocks); null for null.
LinkRecord* LINK_CopyChain(const LinkRecord* chain);
// Releases a chain's records and data blocks.
void LINK_FreeChain(LinkRecord* chain);

// Lookup.
bool LINK_GetPLink(const LinkRecord* chain, std::uint8_t kind, int n, EntData** out);
bool LINK_GetCLink(const LinkRecord* chain, std::uint8_t kind, int n, EntData** out);
void LINK_ForEachPLink(EntData* entity, std::uint8_t kind, LinkVisitFn fn, void* userData);
void LINK_ForEachCLink(const LinkRecord* chain, std::uint8_t kind, LinkVisitFn fn, void* userData);
bool LINK_Matches(const LinkRecord* record, std::uint8_t direction, std::uint8_t selector);
LinkRecord* LINK_FindNext(EntData* entity, LinkRecord* after, std::uint8_t direction, std::uint8_t selector,
                          EntData** out);
int LINK_CollectLinked(zolList* list, EntData* entity, std::uint8_t direction, std::uint8_t selector);
int LINK_CountMatching(EntData* entity, std::uint8_t direction, std::uint8_t selector);
bool LINK_GetFlaggedPLink(EntData* entity, int n, EntData** out);
bool GetSplitPiece(EntData* entity, int n, EntData** out, bool viaSplit);
LinkRecord* LINK_FindLink(const EntData* other, EntData* entity, std::uint8_t kind);
LinkRecord* LINK_FindLinkTo(EntData* entity, const EntData* other);
std::int16_t LINK_CountLinks(const EntData* entity);

// Removal.
bool LINK_RemoveLinkTo(const EntData* target, EntData* holder);
void LINK_RemoveLinks(EntData* entity, bool recordUndo, bool reduce);
void LINK_Unlink(EntData* a, EntData* b);
void LINK_Unchain(EntData* entity, LinkRecord* record);
// In the dependant's links, the source oldSource becomes newSource with the
// same kind, link id, flag and data: the dependant's record names the new
// source and the old source's record of the pair moves to the new one.
// Nothing when the two are the same or no such link exists.
void LINK_ReplaceSource(EntData* oldSource, EntData* newSource, EntData* dependant);
// Every record anywhere in the current list that points to old points to
// new, and new takes over old's chain.
void LINK_ReplaceEntity(EntData* oldEntity, EntData* newEntity);

// Propagation and walks.
bool LINK_MarkOutOfDate(short opt, EntData* entity);
// Brings the entities the entity depends on up to date first, their own
// sources before them (each once, loops cut); false when one of them failed
// to regenerate.
bool LINK_UpdateChildren(EntData* entity);
bool LINK_IsPropagationTarget(EntData* child);
bool CountOutOfDate(int* count);
void LINK_VisitLinks(EntData* entity, bool recordUndo, bool withFeatureParents);
void LINK_MarkWithAncestors(EntData* entity);
// Solids and kernel surfaces after start (the whole list for null) that lost
// every parent become plain entities; a plain solid without a body is deleted
// with its dependants.
void LINK_SettleHistory(EntData* start, bool recordUndo);

// Cuts every dependency cycle among the entities of a list (the current
// list for null): a pair whose child is also an ancestor of its parent is
// removed. Answers the number of pairs cut. Links read from a damaged file
// are checked with it before anything walks them.
int LINK_BreakCycles(EntListClass* list);
