// Renders the demonstration scene into a PNG file:
//   renderkit_demo out.png [width height]
#include <cstdio>
#include <cstdlib>

#include "renderkit/demo/LiDemoScene.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s out.png [width height]\n", argv[0]);
    return 2;
  }
  int width = 640, height = 480;
  if (argc >= 4) {
    width = std::atoi(argv[2]);
    height = std::atoi(argv[3]);
  }
  LiSystemInitialise();
  LiSystemStart();
  LiDemoScene scene;
  if (!LiDemoSceneMake(scene, width, height)) {
    std::fprintf(stderr, "the scene could not be made\n");
    return 1;
  }
  const LiFile file = LiFileOpen(argv[1], LI_FILE_WRITE);
  const LiDriver png = LiDriverFindFromName("lidrvlwi");
  LiValue target;
  target.type = LI_TYPE_POINTER;
  target.p = file;
  LiStatus status = file ? LI_OK : LI_ERR_FILE;
  if (status == LI_OK) status = LiDriverSet(png);
  if (status == LI_OK) status = LiDriverSetControl(png, LI_CONTROL_FILE, &target);
  if (status == LI_OK) status = LiRenderStyleExecute(scene.style);
  if (file) LiFileClose(file);
  LiDemoSceneDestroy(scene);
  LiSystemTerminate();
  if (status != LI_OK) std::fprintf(stderr, "the picture failed: %d\n", status);
  return status == LI_OK ? 0 : 1;
}
