// Writes the seed corpus of the part script fuzz target: scripts of each
// kind of statement.
//   part_script_seeds <folder>
#include <cstdio>
#include <fstream>
#include <string>

// Answers 2 for a wrong argument count and 1 at the first seed that fails, leaving the earlier
// ones written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: part_script_seeds <folder>\n");
    return 2;
  }
  // The last seed gathers awkward input: capitals, an empty field, mixed line ends, 2147483648
  // (one past the largest 32-bit int), 1e400 (beyond a double) and no final newline.
  const char* const texts[] = {
      "box,1,10,20,30\ncylinder,2,5,40\nsubtract,1,2\n",
      "sphere,1,5\ncone,2,10,5,0\nunion,1,2\nmove,1,0,0,0,5,5,5\n",
      "#circle,0,0,0,5\nextrude,3,10,0\nrotatex,3,0,0,0,0.5\n",
      "#line,0,0,0,10,0,0\n#line,10,0,0,10,5,0\n#line,10,5,0,0,0,0\nrevolve,1,0,0,0,0,1,0,6.28\n",
      "#arc,0,0,0,5,0,3.14159\n#line,-5,0,0,5,0,0\nextrude,1,3,0.1\nintersect,1,1\n",
      "BOX,1,1,1,1\r\nbox,,1,1\r\nbox,2147483648,1,1,1\rbox,1,1e400,1,1\nrotatez,1,0,0,0,1.5707963267948966",
  };
  int n = 0;
  for (const char* text : texts) {
    // Binary mode keeps each \r and \n exactly as spelled above.
    std::ofstream file(std::string(argv[1]) + "/seed" + std::to_string(n++) + ".c3d", std::ios::binary);
    file << text;
    if (!file) return 1;
  }
  return 0;
}
