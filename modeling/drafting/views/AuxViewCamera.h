#pragma once
// The camera inside a drawing view's record: a view record of kind 23 (the
// common entity header, then the view's class data).
#include <memory>

#include "display/view/View.h"
#include "display/view/ViewData.h"
#include "drafting/views/AuxViewClass.h"

struct AuxViewClass::CameraRecord {
  // The record's common header, kept to be written back.
  std::unique_ptr<EntData> shell;
  ViewData view;
  // The camera as it was read: an unchanged camera writes the record read.
  ViewClass asRead;
};

void WriteAuxViewCamera(ModelStream* stream, short mode, short fileVersion, const AuxViewClass& view);
// Null when the record cannot be read.
std::unique_ptr<AuxViewClass::CameraRecord> ReadAuxViewCamera(ModelStream* stream, short mode);
// A new camera (with the drawing-view mark) from the record.
ViewClass* TakeAuxViewCamera(const AuxViewClass::CameraRecord* record);
