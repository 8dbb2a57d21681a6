#pragma once
// The client area of a program-drawn window: shows the window's surface.
#include <QColor>
#include <QWidget>

#include "plat/types.h"

namespace plat::detail {

struct WindowRecord;

class SurfaceWidget : public QWidget {
 public:
  SurfaceWidget(Wnd wnd, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  Wnd wnd_;
};

// What a surface shows where nothing was drawn, and what an erase puts
// back: the class's background colour, white for a class without one.
QColor SurfaceBackground(const WindowRecord& rec);

// Brings the surface to the client size, keeping its pixels; the new part
// joins the update region. Returns false without a client widget.
bool EnsureSurface(WindowRecord& rec);

// A device on the window's surface for drawing inside a Qt paint handler:
// closing it shows nothing by itself, the handler paints the surface.
Dc OpenSurfaceDc(Wnd wnd);
void CloseSurfaceDc(Dc dc);

}  // namespace plat::detail
