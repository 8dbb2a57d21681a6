#pragma once
// The bill's columns that come from the list of sets itself: equal sets,
// quantities, sums and indices, and the text of one cell.
#include <string>
#include <vector>

class AttributeClass;

using BomSetList = std::vector<AttributeClass*>;

// For every set the position of the first set of the list equal to it
// (AttributeClass::IsEqual): its own position when none comes before it.
std::vector<int> FirstEqualSets(const BomSetList& sets);
// Clears every duplicate mark (the header's MarkedPoint); every qty item
// gets 1 + the number of other sets equal to its set. Only a set with a qty
// item is marked (1) when an earlier set equals it; without a qty column
// every set keeps its own row.
void MarkEqualSets(const BomSetList& sets);
// The value of the set's first qty item, truncated; 0 without one.
int GetSetQuantity(const AttributeClass& set);
// MarkEqualSets, then every sum item after the first item gets the set's
// quantity times the value of the item before it.
void ComputeQuantitiesAndSums(const BomSetList& sets);
// In list order, an unmarked set gets the next number (from 1) in all its
// index items; a marked set the index of the first set equal to it.
void AssignBomIndices(const BomSetList& sets);
// The text of a cell: numbers with six decimals in document units, whatever
// the locale; integers and quantities as whole numbers (32 bits); texts as
// they are; an index item the row. False (no text) for items of no type.
bool FormatBomItem(const AttributeClass& set, int row, int item, std::string* text);
// Fixed form with six decimals, the same under every locale.
std::string FormatBomNumber(double value);
// The value truncated to a 32-bit whole number (the nearest bound outside
// their range, 0 for not a number).
std::string FormatBomInteger(double value);
