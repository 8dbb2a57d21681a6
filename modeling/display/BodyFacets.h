#pragma once
// The display facets of solids and kernel surfaces, for the renderers that
// walk them face by face.
class EntData;
class EntityFacets;
class FaceListClass;
struct FaceRecord;

// The facet store of a solid or kernel surface; null for other kinds.
EntityFacets* BodyFacetStore(EntData* entity);
// The face list, faceted first when the body has no facets; null for other
// kinds or when faceting gave nothing.
const FaceListClass* BodyFaces(EntData* entity);
// Whether a face's lists can be walked: every facet index within its
// vertices and normals (a record read from a file may hold anything).
bool FaceIsSound(const FaceRecord& face);
