#pragma once
// The data-entry bar fields of the view tools: the zoom tool's typed factor
// and the rotation tool's typed angles about the model axes.

// Lets the view tools show their fields in the data-entry bar.
void InstallViewToolFields();
