#pragma once
// One facet of a facet list: vertex indices (the fourth -1 for a triangle),
// normal indices, and two further values the drawing does not read: the id
// of the face the facet was added to and a reserved word that stays 0.
struct FacetRecord {
  int vertex[4] = {0, 0, 0, -1};
  int normal[4] = {0, 0, 0, -1};
  int extra[2] = {0, 0};
};
