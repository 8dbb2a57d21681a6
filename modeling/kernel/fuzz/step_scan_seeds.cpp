// Writes the seed corpus of the STEP look's fuzz target: texts with lists,
// nesting, strings, comments and numbers.
//   step_scan_seeds <folder>
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: step_scan_seeds <folder>\n");
    return 2;
  }
  // The doubled quote in the third text keeps the string open, so its commas and parentheses are
  // not counted. In the fifth the open string swallows the comment mark. In the last, 1.E309
  // exceeds a double and is refused, while -2.5E-400 alone would pass as nought.
  const char* const texts[] = {
      "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('a part'),'2;1');\nENDSEC;\nDATA;\n"
      "#1=CARTESIAN_POINT('',(0.,1.,2.));\n#2=DIRECTION('',(0.,0.,1.));\nENDSEC;\nEND-ISO-10303-21;\n",
      "#1=EDGE_LOOP('',(#2,#3,#4,#5));\n#6=B_SPLINE_CURVE_WITH_KNOTS('',3,(#7,#8,#9,#10),.UNSPECIFIED.,.F.,.F.,"
      "(4,4),(0.,1.),.UNSPECIFIED.);\n",
      "#1=A('it''s (,,,)',/* ((( ,,, */ (1,(2,(3))));\n",
      "#1=A((((((((((1))))))))));\n#2=B(1,2,3,4,5,6,7,8,9);\n",
      "#1=A('unclosed ;\n#2=B(/* unclosed",
      "#1=CARTESIAN_POINT('',(1.E309,-2.5E-400,+3.));\n#2=A(99999999999999999999,#3E5);\n",
  };
  int n = 0;
  for (const char* text : texts) {
    // Binary mode writes the line ends as they stand in the texts.
    std::ofstream file(std::string(argv[1]) + "/seed" + std::to_string(n++) + ".stp", std::ios::binary);
    file << text;
    if (!file) return 1;
  }
  return 0;
}
