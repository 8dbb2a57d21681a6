#pragma once
// The file manager's commands as the menus and the shell call them: Open,
// Save and Save As, files named by the command line or handed over, and the
// dialog commands that are not part of the program yet.
#include <cstdint>
#include <string>

class FileSpec;
struct ModelHeaderBlocks;

// How the commands speak to the user; the application installs a message box,
// otherwise the text goes to standard error.
using FileReportFn = void (*)(const char* text);
void FILE_SetReportHandler(FileReportFn handler);
void FILE_Report(const char* text);

// Opens folder + name as a new document (importFlag 0, mode 103) or into the
// current one (mode 102). A missing argument or file does nothing.
void FILE_OpenNamedFile(const char* folder, const char* name, short importFlag);
// Asks for a file through the file dialog and opens it with the mode.
void FILE_OpenCommand(short mode);
// Modes 1 Save, 2 Save As, 3 the selection to a chosen file, 10 a backup
// copy (the document keeps its name, modified flag and undo history). The
// result of the save; 0 when nothing was saved.
short FILE_SaveDocument(short type, short mode);
// Appends the extension unless the name already holds it and ends with its
// last character; false for a null argument.
bool FILE_EnsureExtension(char* name, int size, const char* extension);

// The record's folder followed by the name: where translators put their logs
// beside the model.
std::string FILE_PathInFolderOf(const FileSpec& file, const std::string& name);
// The record's name without its extension (the text after the last dot),
// cut to at most limit characters.
std::string FILE_NameWithoutExtension(const FileSpec& file, std::size_t limit = 255);
// The folder part of a path (see FolderOfPath).
std::string FILE_FolderOfPath(const std::string& path);

// Reads the layout model of that name, found in the Layouts folders, into the
// current document as one undo group and applies its display blocks. 1 when
// it was read; a layout that is missing, damaged or newer than the program
// changes nothing and is reported once.
short FILE_MergeLayoutFile(const char* name);
// The same without the undo group and the display blocks: the layout's
// entities are appended to the current list; blocks, when given, receives
// the file's header blocks.
short FILE_ReadLayoutEntities(const char* name, ModelHeaderBlocks* blocks = nullptr);

// Asks for a part script and inserts the one part it builds as one undo
// group; 1 when a part was inserted.
short FILE_InsertPartScript();

// Asks whether to save a modified current document (a failed save keeps
// it), then tears the document down. 1 when it was closed, 0 when it stays.
short FILE_CloseDocument();
// Tears the current document down without asking, its changes dropped
// (a document the program made for itself). Answers 1.
short FILE_DiscardDocument();

// The Import, Export and Convert Files commands run the filter dialogs that the shell
// installs; without them they say that no dialog is available.
struct FilterDialogCommands {
  bool (*runImport)() = nullptr;
  bool (*runExport)() = nullptr;
  bool (*runConvert)() = nullptr;
};
void FILE_SetFilterDialogCommands(const FilterDialogCommands& commands);
bool FILE_ImportCommand();
bool FILE_ExportCommand();
bool FILE_ConvertFilesCommand();
short FILE_Command103();

inline constexpr const char* kNothingRead = "This kind of file cannot be read yet: nothing was read.";
inline constexpr const char* kNoImportDialog = "The import dialog is not available yet: nothing was read.";
inline constexpr const char* kNoExportDialog = "The export dialog is not available yet: nothing was written.";
inline constexpr const char* kNoConvertDialog = "The file conversion dialog is not available yet: nothing was converted.";
