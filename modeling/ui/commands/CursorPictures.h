#pragma once
// The pointer pictures of the view tools (pan, zoom, zoom in and out, the
// tools' cross, rotation), drawn for the program and shown through the
// cursor table in place of standard shapes.

// The picture id and hot spot of a cursor table entry; false for an entry
// without a picture of its own.
bool CursorPictureOf(int index, int* pictureId, int* hotX, int* hotY);
// Lets the cursor table show the pictures.
void InstallCursorPictures();
