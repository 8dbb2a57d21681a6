#pragma once
// The file manager's entries to the native model file, and Revert.
#include "base/FileSpec.h"

// Writes the current document into an open model stream with its header
// (kind 1 text, 2 binary); the stream is closed on every path.
short FILE_WriteNativeModel(const FileSpec& spec, bool selectedOnly, ModelStream* stream, short kind);
// Type 2 reads a text file, other native types a binary one; mode 101 or 103
// opens into a new document, 102 imports. 1 on success.
short FILE_ReadNativeModel(FileSpec* spec, short fileType, short mode);
// Reads the record's file again in place of the document, after asking.
// The document is kept when the file cannot be read.
short FILE_RevertDocument(FileSpec spec);
// Undo, layers, selection, entities of the current document.
void FILE_ClearDocument();
