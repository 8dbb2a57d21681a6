#pragma once
// Construction geometry: subtype 3, magenta, on the "Construction" layer
// (found, else made at the top level) while that layer is shown.
class EntData;

void SetConstructionLayer(EntData* entity);
