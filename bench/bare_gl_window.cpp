// The baseline of the start-up benchmark: a bare Qt application that makes
// an OpenGL context for its one window, clears the window through it and
// shows it, as the program has its drawing window's context before its
// main window shows.
#include <QApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWindow window;
  window.setSurfaceType(QSurface::OpenGLSurface);
  window.setTitle("Bare GL window");
  window.resize(800, 600);
  window.create();
  QOpenGLContext context;
  if (!context.create() || !context.makeCurrent(&window)) return 1;
  QOpenGLFunctions* gl = context.functions();
  gl->glClearColor(1, 1, 1, 1);
  gl->glClear(GL_COLOR_BUFFER_BIT);
  context.swapBuffers(&window);
  window.show();
  return app.exec();
}
