/*
 * Reads and writes the render result in one fixed order, status first and then a path when the
 * status is 0, so both functions must change together.
 */
#include "rurarivadev/RenderAppResult.h"

#include "files/stream/ModelFile.h"
#include "files/stream/ModelStream.h"

bool RND2_ReadRenderAppResult(const std::string& path, std::int32_t* status, std::string* data) {
  *status = -1;
  data->clear();
  double version = 0;
  ModelStream* in = ModelFileOpen(kModelStreamBinary, kModelFileRead, path.c_str(), &version, 1);
  if (!in) return false;
  *status = ModelReadLong(in, kModelStreamBinary);
  // A file that ends early gets status -1, which also skips the string, yet the call still returns
  // true.
  if (ModelReadPastEnd(in, kModelStreamBinary)) *status = -1;
  if (*status == 0) {
    char named[kRenderAppResultPathSize] = {};
    ModelReadString(in, kModelStreamBinary, named, sizeof named);
    if (!ModelReadPastEnd(in, kModelStreamBinary)) *data = named;
  }
  ModelFileClose(in, kModelStreamBinary);
  return true;
}

bool RND2_WriteRenderAppResult(const std::string& path, std::int32_t status, const std::string& data) {
  double version = 0;
  ModelStream* out = ModelFileOpen(kModelStreamBinary, kModelFileWrite, path.c_str(), &version, 1);
  if (!out) return false;
  ModelWriteLong(out, kModelStreamBinary, status);
  if (status == 0) ModelWriteString(out, kModelStreamBinary, data.c_str());
  // Closing counts as part of writing, so a failed close is reported as failure.
  return ModelFileClose(out, kModelStreamBinary) == 0;
}
