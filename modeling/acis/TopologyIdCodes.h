#pragma once
// How persistent ids are formed. A plain id comes from the process-wide
// counter; an item split off another gets a derived id: the same base with a
// generation from 1 to 99. Bases below 100000 are written base + generation
// x 100000 (ids below 10000000); larger bases continue above 10000000 as
// 10000000 + (base - 100000) x 100 + generation, so a derived id can never
// equal a plain one.
#include <cstdint>

constexpr int kTopologyIdBlock = 100000;
constexpr int kTopologyIdMaxGeneration = 99;
constexpr int kTopologyIdExtended = 10000000;

struct TopologyIdParts {
  int base = -1;  // the plain id, -1 when the value is no id
  int generation = 0;
};

// -1 when the base or generation cannot be written.
int EncodeTopologyId(int base, int generation);
TopologyIdParts DecodeTopologyId(int id);

// The counter: the next plain id, and taking one.
int PeekTopologyIdCounter();
int TakeTopologyId();
// Makes the counter hand out only ids above the base of id.
void RaiseTopologyIdCounter(int id);
// Starts the counter again at 1 (no document is open any more).
void ResetTopologyIdCounter();
