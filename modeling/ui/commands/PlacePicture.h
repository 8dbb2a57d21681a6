#pragma once
// Placing a picture of an image file at a point the user picks.
class FileSpec;

constexpr short kPlacePictureOpened = 1;   // an image file opened with File > Open
constexpr short kPlacePictureAsIcon = 2;   // the text palette's picture tool: shown as its file's icon

// Asks for the picture's top-left corner, loads the file and appends the
// picture at its screen size under the current zoom; true when a picture
// was placed. An interrupted input or a file that cannot be read places
// nothing.
bool PlacePicture(short mode, const FileSpec& file);

// The text palette's picture item, which has no button (group and item).
constexpr short kTextPaletteGroup = 7;
constexpr short kTextPicturePaletteItem = 6;
// Makes the text palette's picture item the current tool: the text tool
// runs it, asking for an image file to place as its file's icon.
void PictureToolCommand();
