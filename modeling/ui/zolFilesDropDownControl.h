#pragma once
// A drop-down list of the picture files of one of the program's folders,
// after two fixed entries: no file, and pick another file. A picked file is
// brought into the folder and then shown, selected, in every drop-down of
// that folder. All live file drop-downs share one registry, so that a new
// one copies the items of an equal one instead of listing the folder again;
// opening a list lists its folder again, keeping the selected file.
#include <cstdint>
#include <string>

#include "base/FileTables.h"
#include "ui/zolDropDownControl.h"

class zolFilesDropDownControl : public zolDropDownControl {
 public:
  // extensions: extensions without the dot, each followed by ';' ("bmp;tga;");
  // empty for the usual picture files. A font face of null keeps the
  // dialog's font.
  zolFilesDropDownControl(zolDialog* dialog, std::int32_t id, std::uint32_t flags, const zolRect& rect,
                          FolderID folder, const char* extensions, const char* fontFace = nullptr,
                          std::int16_t fontSize = 0, std::int16_t fontStyle = 0);
  ~zolFilesDropDownControl() override;

  void HandleEvent(zolDialog* dialog, zolEvent* event) override;

  std::int16_t GetSelectionInfo(std::int32_t* index, char* buffer, int length) {
    return GetSelection(index, buffer, length);
  }
  // The selected file's name; 0 and nothing written while the no-file entry
  // is selected.
  std::int16_t GetFileName(char* buffer, int length);
  // The whole name of the selected file; empty for none.
  std::string SelectedFileName();
  // Lists the folder anew: the two fixed entries, then the folder's picture
  // files in name order; the no-file entry is selected.
  void FillList();

  FolderID Folder() const { return folder_; }
  const std::string& Extensions() const { return extensions_; }
  // Whether a file name is listed under the extensions text.
  static bool Lists(const std::string& name, const std::string& extensions);

 private:
  FolderID folder_;
  std::string extensions_;
};

// Lists the folder again in every file drop-down of it, each keeping its
// selected file when it is still there.
void RefreshFileDropDowns(FolderID folder);
// Appends the name to every file drop-down of the folder.
void AddFileToDropDowns(const char* name, FolderID folder);
// The number of live file drop-downs (the registry exists while it is not 0).
int FileDropDownCount();
