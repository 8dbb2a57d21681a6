#pragma once
// The seed corpus of the Illustrator reader's fuzz target: a file of
// the shape the export writes (layers, paths of every piece, colours,
// groups, a rotated text) and one of the shape Ghostscript's converter
// writes.
#include <string>

#include "files/fuzz/SeedFiles.h"

inline SeedList AiReaderSeeds() {
  const std::string exported =
      "%!PS-Adobe-3.0 EPSF-3.0\r\n%%BoundingBox: 0 0 144 72\r\n%%EndSetup\r\n%AI5_BeginLayer\r\n"
      "1 1 1 1 0 0 0 79 128 255 Lb\r\n(a\\(b\\)\\\\c \\050) Ln\r\n*u\r\n 0 1 1 0 K\r\n 0.5 w \r\n 1 0 0 0 k\r\n"
      " 0 0 m\r\n 72 0 L\r\n 72 72 36 72 0 36 c\r\n 36 36 72 72 v\r\n 0 72 72 0 y\r\nb\r\n*u\r\n 0.5 g\r\n"
      " 0 0 m\r\n 10 10 l\r\nF\r\n*U\r\n*U\r\n0 To\r\n0.866 0.5 -0.5 0.866 10 20 0 Tp\r\n0 Tv\r\nTP\r\n0 Tr\r\n"
      "/_ArialMT 18 Tf\r\n(f\\(x\\) \\\\ y) Tx\r\nTO\r\nLB\r\n%AI5_EndLayer--\r\n%%EOF\r\n";
  const std::string converted =
      "%!PS-Adobe-3.0\n%%EndSetup\n 0 0 0 1.0 k\n 1.0 i 0 J 0 j 1.0 w 10.0 M [] 0 d\n 72.0 72.0 m\n"
      " 216.0 72.0 l\n 216.0 144.0 l\nf\n 1 1 1 1 (Spot) 0.5 x\n p\n P\n 1 0 0 0 X\n"
      "0 To\n 1.0 0 0 1.0 72.0 400.0 0 Tp\nTP\n/_Helvetica 24.0 Tf\n(Hello) Tx\nTO\nN\n*u\n*u\n";
  return SeedList{{"exported.ai", exported}, {"converted.ai", converted}};
}
