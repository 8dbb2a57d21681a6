#pragma once
// What the open and save roads ask of the drawing windows and of the file
// preferences. The shell installs the operations; without them a road does
// the file work alone and leaves windows and menus as they are.
#include <string>

#include "base/FileSpec.h"
#include "base/MessageBoxDlg.h"

struct ModelHeaderBlocks;

struct FileDocumentHooks {
  // Opens a new, empty, current document; false when none could be made.
  bool (*openNewDocument)() = nullptr;
  // Closes the current document's window without asking; used on a new,
  // untouched window that a failed import opened.
  void (*closeCurrentDocument)() = nullptr;
  // The current drawing window's own file record, or null.
  FileSpec* (*windowFile)() = nullptr;
  // Brings the current window up and rebuilds its title.
  void (*activateWindow)() = nullptr;
  // The name the current document's window shows, also before it names a
  // file ("Untitled 2"); empty when there is none.
  std::string (*documentName)() = nullptr;
  // Names the current document's window after a file it was read from but
  // will not be saved to (a drawing of another program): the window shows
  // the name, and a Save still asks where.
  void (*nameUntitledDocument)(const std::string& name) = nullptr;
  // Brings up the window whose document is that file; false when no window
  // holds it.
  bool (*showOpenDocument)(const FileSpec& file) = nullptr;
  void (*setModified)(bool modified) = nullptr;
  void (*enableRevert)(bool enabled) = nullptr;
  void (*addRecentFile)(const FileSpec& spec) = nullptr;
  // Fits the current view to the model.
  void (*fitView)() = nullptr;
  // The window's part of a loaded file's header blocks (its background),
  // after the preferences and the view took theirs.
  void (*applyHeaderBlocks)(const ModelHeaderBlocks& blocks) = nullptr;
  // View menus, data-entry bar, design explorer and modeless dialogs.
  void (*refreshInterface)() = nullptr;
  // Turns the model step by step for a file that asks for it, until a click.
  void (*autoSpin)() = nullptr;
  // The user name stored in a native file's header.
  const char* (*userName)() = nullptr;
  // Whether files of open documents are locked; NetFileSharing of the file
  // preferences when unset.
  bool (*netFileSharing)() = nullptr;
  // Told of each suspension (true) and resumption of the auto-save, besides
  // the file preferences.
  void (*suspendAutoSave)(bool suspended) = nullptr;
  void (*beep)() = nullptr;
  // Makes the running tool give up its input after the document changed
  // under it.
  void (*interruptTool)() = nullptr;
  // Asks the user (a MessageBoxKind: a question Yes or No, an OK-or-Cancel
  // box OK or Cancel); the message box when unset.
  bool (*ask)(int kind, const char* text, const char* caption) = nullptr;
  // Asks whether to save the changes of the document of that file before it
  // closes: kSaveAnswerYes, kSaveAnswerNo or kSaveAnswerCancel. Unset, the
  // document is kept open (Cancel).
  int (*askSaveChanges)(const FileSpec& spec) = nullptr;
  // Places an opened image file in the current document as a picture at a
  // point the user picks; false when nothing was placed.
  bool (*placePicture)(const FileSpec& file) = nullptr;
  // Ends the modes that edit the current document before a file is opened.
  void (*beforeOpen)() = nullptr;
  // Deletes the current document's objects, which its window owns, and
  // clears the globals that pointed at them. Unset, the emptied objects stay
  // with their owner and only the globals are cleared.
  void (*releaseDocument)() = nullptr;
};

constexpr int kSaveAnswerYes = 1;
constexpr int kSaveAnswerNo = 2;
constexpr int kSaveAnswerCancel = 4;

bool FILE_Ask(int kind, const char* text, const char* caption);

void FILE_SetDocumentHooks(const FileDocumentHooks& hooks);
const FileDocumentHooks& FILE_DocumentHooks();

// Whether files of open documents are marked read-only while they are open.
bool FILE_NetFileSharing();

// The current document's file record.
FileSpec& CurrentFileSpec();

// Keeps the automatic backup from counting changes for its lifetime.
class AutoSaveSuspension {
 public:
  AutoSaveSuspension();
  ~AutoSaveSuspension();
  AutoSaveSuspension(const AutoSaveSuspension&) = delete;
  AutoSaveSuspension& operator=(const AutoSaveSuspension&) = delete;
};
