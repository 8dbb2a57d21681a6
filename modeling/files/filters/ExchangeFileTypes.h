#pragma once
// Registers with the open and save dispatchers the exchange file types whose
// readers and writers the filters hold: STL text export (type 5), 3D
// Studio import (type 33), ClarisCAD drawings (type 98), facet files both ways (type 7) and the viewer's
// point lists (type 61), Illustrator files both ways (type 32), CGM export (type 36), plain text both ways (type 43)
// and object files of polygon meshes (type 45).
void InstallExchangeFileTypes();
