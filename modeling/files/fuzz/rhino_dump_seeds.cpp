// Writes the seed corpus of the 3DM reader text fuzz target: models of every
// object kind, layers and attributes, nested polycurves, a box brep, meshes
// of triangles and quads, texts, and a reader's failure.
//   rhino_dump_seeds <folder>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Puts body between a fixed preamble and the closing lines. The last preamble line and
// "usertables" join directly onto body, so body must consist of whole lines, each with its own
// line break; Object ends its text that way.
std::string Dump(const std::string& body) {
  return "zol3dm 1\nversion 70\nlength 12\ncomments x%20y\nproperties app me me 1\nsettings 2 0.001\nbitmaps 0\n"
         "materials 1\nmaterial 0 Steel\nlayers 2\nlayer 0 1 1 255 0 0 Parts\nlayer 1 0 0 0 0 255 Hidden\n"
         "lights 0\ngroups 1\ngroup 0 G\nobjects 1\n" +
         body + "usertables 0\nendmark\n";
}

// The attributes stay on the object line itself, and geometry must bring its own final line break,
// since "end" is appended straight after it.
std::string Object(const std::string& geometry, const char* attributes = "0 1 0 0 255 2 1 name") {
  return std::string("object 0 ") + attributes + "\n" + geometry + "end\n";
}

// The four control points are the corners of a 10 by 10 square at z = 0, each followed by a 1.
const char* kSquare =
    "nurbssurface 0 2 2 2 2 0 0 0 0 2 2\nknotsu 0 1\nknotsv 0 1\ncvs 0 0 0 1 0 10 0 1 10 0 0 1 10 10 0 1\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: rhino_dump_seeds <folder>\n");
    return 2;
  }
  std::string brep = "kind brep\nbrep 1 1 0 1 4 1\n" + std::string(kSquare);
  const char* edges[] = {"0 0 0 1 10 0 0 1", "10 0 0 1 10 10 0 1", "10 10 0 1 0 10 0 1", "0 10 0 1 0 0 0 1"};
  // Each edge starts where the one before it ends and the last returns to 0 0 0, so the four
  // curves close around the square.
  for (const char* e : edges) brep += std::string("nurbscurve 2 0 2 2\nknots 0 1\ncvs ") + e + "\n";
  brep += "face 0 1\n" + std::string(kSquare) + "loop 1 4\ntrim 0 0\ntrim 1 0\ntrim 2 1\ntrim 3 0\n";
  // The mesh has two faces of four indices: 0 1 2 3 is the quad, and 3 2 4 4 repeats its last
  // corner to stand for a triangle. The last text bypasses Dump, because a failure has no model
  // after its version line.
  const std::string texts[] = {
      Dump(Object("kind curve\nlinecurve 0 0 0 25.4 0 0\n")),
      Dump(Object("kind curve\nnurbscurve 4 1 4 6\nknots 0 0 0 1 1 1\ncvs 0 0 0 1 2 2 0 2 4 0 0 0.5 6 2 0 nan\n")),
      Dump(Object("kind curve\npolycurve 3\nlinecurve 0 0 0 1 0 0\npolycurve 1\ncurve arc\ncurve polyline\n")),
      Dump(Object("kind surface nurbs\n" + std::string(kSquare), "5 0 0 0 0 1 0")),
      Dump(Object(brep)),
      Dump(Object("kind mesh\nmesh 5 2 5 0\nv 0 0 0 1 0 0 1 1 0 0 1 0 0.5 1.5 0\nn 0 0 1 0 0 1 0 0 1 0 0 1 0 0 1\n"
                  "f 0 1 2 3 3 2 4 4\n")),
      Dump(Object("kind annotation text\ntext 1 2 3 0.25 Hello%20there Arial\n")),
      Dump(Object("kind point\npoint 1 2 3\n") + Object("kind other Hatch\n")),
      "zol3dm 1\nfailed not%20a%20model\n",
  };
  int n = 0;
  for (const std::string& text : texts) {
    std::ofstream file(std::string(argv[1]) + "/seed" + std::to_string(n++) + ".txt", std::ios::binary);
    file << text;
    // A failed open also shows here, as when the folder does not exist; the folder is not created.
    if (!file) return 1;
  }
  return 0;
}
