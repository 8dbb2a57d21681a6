#pragma once
// Items read from IGES and STEP files into document entities: each
// converter makes one entity of the item, colours it as the file did and
// puts it on the import layer, then adds it to the out list (the model is
// left alone) or, without one, appends it to the current entity list. A
// converter that cannot make its entity makes nothing and says nothing.
#include <string>

#include "kernel/Body.h"

class EntData;
class zolList;

// A closed body becomes a solid, an open one a surface, one of edges only a
// kernel curve (shown by its control points); the body is taken in all
// three cases, left to the caller otherwise. Answers the entity made.
EntData* ConvertIgesBody(kern::BodyPtr& body, zolList* out);
// A double-sided surface of a one-face sheet made from the face.
EntData* ConvertIgesFace(const kern::Ref& face, zolList* out);
// The curve entity of the edge's shape (line, circle, arc, ellipse or kernel
// curve) coloured by the edge (its curve).
EntData* ConvertIgesEdge(const kern::Ref& edge, zolList* out);
// Point entities at a free point or a vertex; none at |x| + |y| + |z| of
// 1e9 or more.
EntData* ConvertIgesPoint(const kern::Ref& point, zolList* out);
EntData* ConvertIgesVertex(const kern::Ref& vertex, zolList* out);

// The colour found on the item (or its owners; a null item is the body),
// and the import layer, made and shown when missing.
void TakeIgesAttributes(EntData* entity, kern::Body* body, const kern::Ref& item);

// The layer imported entities go on; empty: the current layer.
void SetIgesImportLayerName(const std::string& name);
const std::string& GetIgesImportLayerName();
