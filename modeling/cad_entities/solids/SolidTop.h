#pragma once
// The last feature of a solid's feature chain.
class EntData;

// Walks the chain forward through the feature-history links from the solid.
// The walk stops before a deleted feature or a member feature unless that
// kind is accepted. The solid itself when nothing follows; null for null.
EntData* FindTopSolid(EntData* solid, bool acceptDeleted, bool acceptMembers);
