#pragma once
// The feature container of a solid's history: one solid of subtype 53 per
// chain, the dependant of the chain's root through the history link. It is
// owned (not drawn by itself), carries the chain's name and render
// properties and a copy of the body of the chain's top state.
#include "cad_entities/solids/SolidHistory.h"

class EntData;
class SolidClass;

// The container of the entity's chain: a sketch solid or a container answers
// itself; a container found deleted is revived. With create set, a missing
// one is made, linked from the root, named after it (or the root is given its
// default name), appended to the current list, given the chain's render
// properties and rebuilt. Null for null, a non-solid, or when none is found
// and create is 0 or no container could be made.
EntData* SolidFeatureRebuild(EntData* entity, short create);
// Hands the history attributes of source's chain to result's after an
// operation made result from source. Flags: 8 the render properties, 1 the
// name, 2 the material index, 4 the density (a negative one is not stored).
// Answers 0.
short SolidFeatureRebuildPair(EntData* source, EntData* result, int flags);
// After a tool made result from source: the result's container is made or
// found and refreshed, then the class data is copied.
void CopyEntityAttributes(EntData* source, EntData* result);
// The class data copy of the entity core.
void CopySolidEntityData(EntData* source, EntData* destination);
// The container takes a copy of its top state's body and rebuilds the
// entities attached to it; a container whose root is gone is unlinked and
// marked deleted. 1 when done, 0 when the top state has no body.
short RebuildFeatureContainer(SolidClass* container);
// Binds a copy of the source's body to the target in place of the body it
// had, which is deleted; the target keeps its body when there is nothing to
// copy. True when the target holds the copy.
bool TakeBodyCopy(EntData* source, EntData* target);
// RebuildFeatureContainer, then the container's dependants are marked out
// of date.
void RefreshFeatureContainer(EntData* container);

// How render properties are carried between two solids; the renderer
// installs it. Without one nothing is carried.
using CopyRenderPropsFn = void (*)(EntData* source, EntData* result, short undo);
void SetCopyRenderProps(CopyRenderPropsFn fn);
// Carries the render properties through the installed function, if any.
void CopyRenderProps(EntData* source, EntData* result, short undo);
