#pragma once
// The road of the filters whose readers build entities: the file is read
// first, touching no document; only when that worked are the entities put
// into a new document or, as one undo group named after the file, into the
// current one. A file that cannot be read leaves no window, undo group or
// entity behind and is reported with the reader's reason.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "base/FileSpec.h"
#include "base/ImportLosses.h"

// read: reads the file into the reader's own store; false with a reason when
// it cannot. place: appends what was read to the current entity list; the
// number of entities appended.
struct FilterImportSteps {
  std::function<bool(std::string& reason)> read;
  std::function<int()> place;
  // Why place appended nothing, when the reader can tell.
  std::function<std::string()> placeFailureReason;
  // Whether the view is fitted to the model afterwards.
  bool fitView = true;
  // The undo step of an insert; empty: named after the file.
  std::string undoName;
  // Ends the reader's log and answers its path when it holds anything: the
  // box of a failure then shows where it is, and asks logQuestion.
  std::function<std::string()> endLog;
  std::string logQuestion;
};

// insert: into the current document (else a new one, or the current one
// when it is empty). 1 when entities were placed; 0 otherwise.
std::int16_t RunFilterImport(const FileSpec& file, bool insert, const FilterImportSteps& steps);

// The same into the current entity list as it is (the open dispatcher has
// prepared the document and keeps the undo record): 1 when entities were
// placed; a failure is reported.
std::int16_t RunImportIntoCurrent(const FileSpec& file, const FilterImportSteps& steps);

// Where an import places what it read: a new document (or the current one
// when empty), the current one as an undo group, or the current one as the
// open dispatcher prepared it (a file opened by name: the command line, a
// hand-over, a dropped or recent file).
enum class ImportTarget { NewDocument, Insert, Dispatched };
inline ImportTarget ImportTargetOf(bool insert) { return insert ? ImportTarget::Insert : ImportTarget::NewDocument; }
// RunFilterImport or RunImportIntoCurrent, as the target says.
std::int16_t RunFilterImportTo(const FileSpec& file, ImportTarget target, const FilterImportSteps& steps);

// The name of an import's undo group: language text 770, a blank and the
// first 10 characters of the file name, 17 characters at most.
std::string ImportUndoName(const FileSpec& file);

// Shows the failure of an import or export to the user and logs it; a
// reader's log, when given, goes into the same box (where it is, and the
// question whether to open it).
void ReportFilterFailure(const FileSpec& file, const std::string& reason, bool import, const std::string& logPath = {},
                         const std::string& logQuestion = {});
// An export that wrote a file without any object in it: the user is told.
void ReportEmptyExport(const FileSpec& file, const char* format);
// What an export could not write as it stands, by the name of the kind:
// left out, or written as its lines and texts for want of a record of its
// kind; and the records whose layer the format cannot number.
struct ExportLosses {
  std::map<std::string, int> leftOut, asPieces;
  int layerClipped = 0;
  // Written only as the solid they make (the earlier states of feature
  // histories), and solids written as volumes of faces and edges, which a
  // reader keeps hidden under the solid it heals them into.
  std::map<std::string, int> historySteps, asVolumes;
  int volumeFaces = 0, volumeEdges = 0;
};
// Tells the user, in one box, what the export wrote otherwise or not at all
// (nothing when everything was written as it stands). Volumes alone call
// for no box: they are the format's solids; in a box they are listed too,
// so that the counts of what reads back add up.
void ReportPartialExport(const FileSpec& file, const ExportLosses& losses);
// Tells the user that an import placed what it could read of the file and
// left leftOut of its items out (nothing for none).
void ReportPartialImport(const FileSpec& file, int leftOut);
// The same with the count of each kind of item left out and the first
// reason (nothing when nothing was left out). A reader's log, when given,
// goes into the same box: where it is, and the question whether to open it
// where a program opens it (a log without losses has the box to itself).
void ReportPartialImport(const FileSpec& file, const ImportLosses& losses, const std::string& logPath = {},
                         const std::string& logQuestion = {});
// The items the STEP or IGES reader's log at logPath says it could not read.
int LeftOutByReaderLog(const std::string& logPath);

