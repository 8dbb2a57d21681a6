#pragma once
// IGES files into the model: read by the exchange reader program in a
// process of its own, every item made an entity on the layer named after
// the file (bodies and faces healed into one solid first when the filter
// asks), with the reader's progress shown and its statistics at the end.
#include <array>
#include <cstdint>
#include <string>

#include "base/FileSpec.h"
#include "files/filters/FilterImport.h"
#include "kernel/Body.h"

class zolIGSFilterC;
class zolList;

inline constexpr const char* kIgesReadLogName = "IGSRead.LOG";
inline constexpr const char* kIgesWriteLogName = "IGSWrite.LOG";

// What the last IGES translation did, for its results box.
struct IgesStatistics {
  std::int16_t readFlag = 0;  // 1 after a read, 0 after a write
  int bodies = 0;
  int faces = 0;
  int curves = 0;  // edges, and the edges of wires
  int points = 0;  // free points and vertices
  int others = 0;  // items of no kind made into entities
  int made = 0;    // entities added
  // Of the items counted above, those that became entities.
  int bodiesMade = 0, facesMade = 0, curvesMade = 0, pointsMade = 0;
};
IgesStatistics& IgesTranslationStatistics();

// The counts as the results show them: eleven numbers, pairs of found and
// converted for bodies (1st, 2nd), faces (4th, 5th), curves (6th, 7th),
// points (8th, 9th) and other items (10th, 11th); the 3rd is the entities
// added.
std::array<int, 11> IgesConversionStatistics(const IgesStatistics& statistics);

// The results of the last translation: the results dialog once the program
// installs it, else (or when it cannot be shown) a message box titled by the
// direction. The shower answers whether it showed them.
using IgesResultsShower = bool (*)(const IgesStatistics& statistics);
void SetIgesResultsShower(IgesResultsShower shower);
std::string IgesResultsText(const IgesStatistics& statistics);
void ShowIgesImportResults();

// The reader's share done as the progress dialog shows it (language text
// 820, the percentage, "%", a bar of 1000); the reader is never stopped.
void IgesProgressCallback(double fraction, int& stop);

// One item read into entities (a wire's edges each a curve) into the list
// or, without one, the model; counted in the statistics when given. The
// number of entities made.
int ConvertIgesItem(kern::BodyPtr& item, zolList* out, IgesStatistics* statistics);

// The gap that joining a file's bodies and faces sews shut and its geometry
// fix works to: ten times the file's resolution (0: none given), at most a
// ten-thousandth of the diagonal of their box (0: none), within the
// kernel's resolution and 0.1.
double IgesStitchTolerance(double resolution, double diagonal);

// insert: into the current document inside one undo group; else a new one
// (or the current one when empty). Without a filter its defaults apply.
// 1 when the file was read and gave entities; 0 otherwise (reported once,
// nothing added, no window left open for it).
std::int16_t ImportIges(FileSpec file, zolIGSFilterC* filter, ImportTarget target);
inline std::int16_t ImportIges(FileSpec file, zolIGSFilterC* filter, bool insert) {
  return ImportIges(file, filter, ImportTargetOf(insert));
}
// The file's items as entities into the list (the model, the layer name and
// the display left alone): no progress, message, healing or fit. 1 when the
// file was read; 0 when not (the reason reported).
std::int16_t ReadIgesIntoList(FileSpec file, zolList* out);
