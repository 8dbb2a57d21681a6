// Writes the seed corpus of the INI fuzz target: settings texts with every
// kind of line, line ends of both kinds and a byte-order mark.
//   ini_reader_seeds <folder>
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ini_reader_seeds <folder>\n");
    return 2;
  }
  const char* const texts[] = {
      "top=1\r\n;lead\r\n\r\n[One]\r\nk= spaced =x; \r\n;c\r\n\r\n[Two words]\r\nE=\r\n",
      "\xEF\xBB\xBF[Filing]\nAutoSave=TRUE\nAutoSaveMinutes=10\n[filing]\nautosave=FALSE\n",
      "[Monitor]\nCountMonitors=1\n[Window]\nRect=10,20,300,400\nColor=255,128,0\n",
      "[a\nk=1\n",
      "  name  =  value  \n[  x  ]\n=x\n  ]\nname[2]=3\n",
      // Places: numbers, expressions, missing keys and odd sections.
      "[Oslo]\nLatitude=59.9\nLongitude=10.75\nTimeZone=1\n[Lima]\nLatitude=-12.05\nLongitude=-77.04\n"
      "TimeZone=-5\n[Odd]\nLatitude=2*3+\nLongitude=1e400\nTimeZone=99999999999\n[]\n[ [x] ]\nLatitude=\n",
      // Paper sizes: usable, without keys, zero, negative, no number.
      "[A4]\nwidth=210\nheight=297\n[Bare]\n[Zero]\nwidth=0\nheight=0\n[Minus]\nwidth=-210\nheight=297\n"
      "[Words]\nwidth=wide\nheight=1e300\n",
      // Splash window: points, colours, switches and link addresses, some unreadable.
      "[Settings]\nSplashPictId=4500\nSplashPictWdHt=530,-350\nInfoTxtFgColor=0,50,999\nposPB=45\n"
      "SkarnPictId=0\nShowPaths=maybe\n[Splash]\nACIS=https://a.example/\nLW=file:///etc/passwd\nD3=\n",
  };
  int n = 0;
  for (const char* text : texts) {
    std::ofstream file(std::string(argv[1]) + "/seed" + std::to_string(n++) + ".ini", std::ios::binary);
    file << text;
    if (!file) return 1;
  }
  return 0;
}
