#pragma once
// The DXF import: the read step fills a drawing database from the file and
// touches no document; the place step walks the database in the current
// document, brings the new entities to inches and appends them, removes the
// layers the import made and left empty, and on a failure takes away
// whatever it made. The import log "Import.txt" collects what the user
// should know.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/FileSpec.h"
#include "base/ImportLosses.h"

class EntData;
class OdDbDatabase;

struct DwgImportOptions {
  // The program's length-unit code of the drawing's unit; -1 takes the
  // unit from the drawing ($INSUNITS).
  std::int16_t unitCode = 1;
  bool createLayers = true;
  bool keepEmptyLayers = false;
  bool displayAllLayers = true;
  bool isDwg = false;
};

struct DwgReadSettings;

// Inches per drawing unit of an $INSUNITS value. Units the program reads as
// another unit give that unit's factor and the log line that says so
// (empty otherwise).
double InsunitsFactor(int insunits, std::string* logLine);
// The factor of a unit code (-1: from the database); false, keeping the
// factor, for a code outside the table. A drawing unit read as another is
// logged and said in *note (left as it was otherwise).
bool DrawingUnitFactor(const OdDbDatabase* database, std::int16_t unitCode, double& factor,
                       std::string* note = nullptr);
// Mode 1 records the current document's empty layers; mode 0 deletes the
// empty layers not recorded.
void PruneNewEmptyLayers(int mode, std::vector<std::int16_t>& layers);
void ScaleEntity(EntData* entity, double factor);

class DwgImport {
 public:
  explicit DwgImport(const DwgImportOptions& options);
  ~DwgImport();
  DwgImport(const DwgImport&) = delete;
  DwgImport& operator=(const DwgImport&) = delete;

  // Reads the file; false with the reason (also in the import log). A DWG
  // file goes through the DWG reader with the settings given (its time in
  // the progress box, Esc).
  bool Read(const FileSpec& file, std::string& reason);
  bool Read(const FileSpec& file, std::string& reason, const DwgReadSettings& dwg);
  // Places what was read in the current document: the number of entities
  // appended; 0 with the reason when nothing could be, the document as it
  // was before but for added line patterns.
  int Place(std::string& reason);
  const OdDbDatabase* Database() const { return database_.get(); }
  // What the last Place left out of the drawing.
  const ImportLosses& Losses() const { return losses_; }

 private:
  DwgImportOptions options_;
  ImportLosses losses_;
  // What the DWG file held that the drawing read of it lacks, why, and which
  // library read it.
  ImportLosses carried_;
  std::string carriedReason_;
  std::unique_ptr<OdDbDatabase> database_;
};
