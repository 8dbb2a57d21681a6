#pragma once
// Which block definitions of a drawing can reach one another through their
// references: a reference between two definitions that cannot is never part
// of a cycle, so that only references inside a cycle need the walk through
// the definitions' members.
#include <unordered_map>
#include <utility>
#include <vector>

class EntData;

// Each definition's references to definitions, as the drawing lists them.
using BlockReferenceGraph = std::vector<std::pair<const EntData*, std::vector<const EntData*>>>;

// The strongly connected component of each definition of the graph, by
// number: two definitions reach each other exactly when their numbers are
// the same. Linear in the graph's size; no recursion, so that chains of any
// length are safe.
std::unordered_map<const EntData*, int> BlockComponents(const BlockReferenceGraph& graph);
