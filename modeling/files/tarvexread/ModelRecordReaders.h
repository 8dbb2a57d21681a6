#pragma once
// The readers of the surface, group, volume, dimension, light, symbol
// instance, wall, hatch and fill records (the balloon's body is skipped).
namespace tarvex {

void RegisterModelRecordReaders();

}  // namespace tarvex
