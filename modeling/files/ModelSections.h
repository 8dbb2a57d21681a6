#pragma once
// The tables that follow the entity records of a native model file, in file
// order, and the kernel block of the oldest versions. Each table is written
// and read by the subsystem that owns it; a subsystem replaces the handler
// of its table when it is built.
#include <cstdint>

#include "files/stream/ModelStream.h"

class EntData;

enum class ModelSection {
  Links,
  Views,
  Layers,
  PdfOptions,
  RenderOptions,
  LinePatterns,
  Plane,
  PageSetup,
  PenStyles,
  Variables,
  Equations,
  Count
};

struct ModelSectionWrite {
  short kind;
  short saveVersion;
  bool selectedOnly;
};

struct ModelSectionRead {
  short kind;
  // The last entity before the load; null when the document was empty.
  EntData* marker;
  short masterVersion;
  double readVersion;
  // The imported file's base name for clashing layer names, or null.
  const char* importName;
  short layerFlag;
  // The header's flags (kHeaderWindowRecord).
  short headerFlags = 0;
};

// Both answer 1 on success, 0 on failure. A reader may also answer
// kModelSectionsEnd: the rest of the file cannot be found, what was read so
// far is kept and no later table is read.
constexpr short kModelSectionsEnd = 2;
using ModelSectionWriter = short (*)(ModelStream* stream, const ModelSectionWrite& context);
using ModelSectionReader = short (*)(ModelStream* stream, const ModelSectionRead& context);

struct ModelSectionHandler {
  ModelSectionWriter write = nullptr;
  ModelSectionReader read = nullptr;
};

void ModelSetSectionHandler(ModelSection section, ModelSectionHandler handler);
ModelSectionHandler ModelGetSectionHandler(ModelSection section);
// Puts every handler back to the program's own.
void ModelResetSectionHandlers();

// Whether a file of the master version carries the table.
bool ModelSectionPresent(ModelSection section, short masterVersion);

// Every table present for the master version, in order; stops at the first
// that fails (0) or that ends the tables (kModelSectionsEnd).
short ModelWriteSections(ModelStream* stream, short masterVersion, const ModelSectionWrite& context);
short ModelReadSections(ModelStream* stream, const ModelSectionRead& context);

// The kernel block (master versions 0 and 1): written by the kernel bridge
// after the short 2000 and a length field; read with the field's length.
using KernelBlockWriter = short (*)(ModelStream* stream, short kind, short saveVersion, bool selectedOnly);
using KernelBlockReader = short (*)(ModelStream* stream, short kind, bool textForm, EntData* marker, long length);
void ModelSetKernelBlockHandlers(KernelBlockWriter writer, KernelBlockReader reader);

constexpr std::int16_t kKernelBlockCode = 2000;
constexpr std::int16_t kNoKernelBlockCode = -2000;

short ModelWriteKernelBlock(ModelStream* stream, short kind, short saveVersion, bool selectedOnly);
short ModelReadKernelBlock(ModelStream* stream, short kind, bool textForm, EntData* marker);
