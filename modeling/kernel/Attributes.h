#pragma once
// The attribute table of a body: persistent ids, colours and sidedness of
// its faces, edges and vertices, and the body's own tag and colour. The
// attributes travel with their items through copies and modelling operations.
#include <optional>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

inline constexpr int NoId = -1;

// The item's persistent id, or NoId when it has none or the reference is stale.
int GetId(const Ref& item);
// NoId removes the id.
Outcome SetId(const Ref& item, int id);
// Removes the ids of every face (and, unless facesOnly, every edge and vertex).
void RemoveIds(Body& body, bool facesOnly = false);

// With inherit, an item without a colour takes that of its owner: an edge its
// first face's, a vertex its first edge's, a face the body's.
std::optional<Rgb> GetColour(const Ref& item, bool inherit);
Outcome SetColour(const Ref& item, std::optional<Rgb> colour);
std::optional<Rgb> BodyColour(const Body& body);
void SetBodyColour(Body& body, std::optional<Rgb> colour);

// Faces are single-sided (1) unless set double-sided (2).
int Sides(const Ref& face);
Outcome SetSides(const Ref& face, int sides);

int BodyTag(const Body& body);
void SetBodyTag(Body& body, int tag);

}  // namespace kern
