#pragma once
// Feature-chain services of the solids.
class EntData;

// Gives a solid without a kernel body one from its chain: the top feature's
// body, else the chain companion's. True when the solid has a body after.
bool RestoreTopBodyFromChain(EntData* solid);
