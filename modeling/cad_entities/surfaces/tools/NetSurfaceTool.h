#pragma once
// The "Net" surface tool: a surface through two families of curves, those
// running one way and those running across them, each picked in order.
#include <vector>

class EntData;
class PassEdgeCurves;
struct SelectRequest;

void NetSurfaceTool();

// Prompts for and picks both families (picked surface edges become edge
// curves of the pass). True when both were picked and no entity stands in
// both; an entity in both is refused with a message.
bool PickNetCurves(const SelectRequest& request, std::vector<EntData*>& first, std::vector<EntData*>& second,
                   PassEdgeCurves& edges);
