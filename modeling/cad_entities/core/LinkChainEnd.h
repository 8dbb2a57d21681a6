#pragma once
// Where the next record of an entity's chain of links goes, and the highest
// link id in the chain. A holder of many links (a group of many pieces, a
// block placed many times) keeps both beside the first record of its chain,
// so that appending does not walk the chain each time; a short chain is
// walked. What is kept travels with the chain's first record: a chain moved
// whole (to the history and back, to a replacing entity) keeps it.
//
// Code that takes a record out of a chain, relinks records or changes a
// record's link id other than through the link manager calls
// LINK_ForgetChainEnd for the holder first.
#include <cstdint>
#include <vector>

#include "cad_entities/core/LinkRecord.h"

class EntData;

struct LinkChainEnd {
  // The null link after the chain's last record (the holder's head for an
  // empty chain).
  LinkRecord** slot = nullptr;
  // -1 for an empty chain or one of negative ids only.
  int highestId = -1;
  // The records walked to find the end; 0 when it was kept.
  int walked = 0;
};

LinkChainEnd LINK_FindChainEnd(EntData* holder);
// Links the record (its next link cleared) at the end found for the holder,
// with nothing changed in the chain since.
void LINK_AppendAtChainEnd(EntData* holder, const LinkChainEnd& end, LinkRecord* record);
// The records of the holder's chain of the kind that point to its parents
// (direction 2), in chain order. A long chain keeps them beside its end once
// asked, and takes in the records appended after, so that a holder of many
// links of other kinds (a block placed many times, which holds a link to
// each placement) finds its few of one kind without walking past the rest.
// Null for a short chain (walk it) and when there is no room. The records'
// other ends are read as they are now; the list lasts until the chain
// changes other than by appending.
const std::vector<LinkRecord*>* LINK_ParentRecordsOfKind(EntData* holder, std::uint8_t kind);
// Drops what is kept for the record when it heads a chain whose end is kept.
void LINK_ForgetKeptEnd(LinkRecord* record);
// Drops what is kept for the holder's chain.
void LINK_ForgetChainEnd(EntData* holder);
