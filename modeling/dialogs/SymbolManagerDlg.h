#pragma once
// The modal Symbol Manager: the symbol definitions of the document, each
// with the number of its placed instances, the current one previewed; New
// and Edit leave the dialog for symbol editing, Delete and Rename act at
// once.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/zolDialog.h"

class SymbolClass;

// What the dialog asks of the symbol commands; each may be null.
struct SymbolManagerHooks {
  bool (*newDefinition)() = nullptr;     // a new definition, edited at once
  bool (*editDefinition)() = nullptr;    // the current definition edited
  bool (*deleteDefinition)() = nullptr;  // asks first when instances exist
  void (*selectionTool)() = nullptr;     // the selection tool made the next tool
};
void SetSymbolManagerHooks(const SymbolManagerHooks& hooks);

class zolSymManagerDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kOk = 101, kNew = 102, kEdit = 103, kDelete = 104, kList = 105, kRename = 106,
                                kNameEdit = 107, kHeading = 108, kPreviewText = 110;
  static constexpr const char* kName = "Symbol Manager";

  zolSymManagerDlgC(std::uint32_t flags, std::uint32_t moreFlags);
  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  // One entry per live definition, "name (instances)", the current one selected.
  void FillList();
  void OnListSelect();
  void OnNameEdited();
  // The current definition takes the typed name, cut to its field on a
  // whole character, in one undo group.
  void Rename();
  // The current definition drawn into the preview field on the dialog.
  void PaintPreview();

 private:
  SymbolClass* current_ = nullptr;
};

// The list entry of a definition: "name (count)".
std::string SymbolManagerEntry(const std::string& name, int instances);

// 1 after Ok, 0 after New or Edit.
short RunSymbolManagerDlg();
// Runs the dialog through this; an empty function puts the dialog back.
using SymbolManagerDlgRunner = std::function<short()>;
void SetSymbolManagerDlgRunner(SymbolManagerDlgRunner runner);
