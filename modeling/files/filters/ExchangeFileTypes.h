#pragma once
// Registers with the open and save dispatchers the exchange file types whose
// readers and writers the filters hold: STL text export (type 5), 3D
// Studio import (type 33) and facet files both ways (type 7).
void InstallExchangeFileTypes();
