// Drops of local files: the toolkit's drag and drop turned into WM_DROPFILES.
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <map>

#include "plat/drop.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "window_table.h"

namespace plat {
namespace detail {
namespace {

std::map<Drop, std::vector<std::string>> gDrops;
Drop gNextDrop = 1;

// Only existing regular files are handed on, each by its canonical path, so
// that a link or a relative name cannot lead the program somewhere else.
std::vector<std::string> CheckedPaths(const QList<QUrl>& urls) {
  std::vector<std::string> paths;
  for (const QUrl& url : urls) {
    if (!url.isLocalFile()) continue;
    const QString canonical = QFileInfo(url.toLocalFile()).canonicalFilePath();
    if (canonical.isEmpty()) continue;
    const QFileInfo target(canonical);
    if (target.isFile() && !target.isSymLink()) paths.push_back(canonical.toStdString());
  }
  return paths;
}

bool HasLocalFiles(const QMimeData* data) {
  if (!data || !data->hasUrls()) return false;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return true;
  return false;
}

class DropFilter : public QObject {
 public:
  DropFilter(Wnd wnd, QObject* parent) : QObject(parent), wnd_(wnd) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* e = static_cast<QDropEvent*>(event);
        if (!HasLocalFiles(e->mimeData())) return false;
        e->setDropAction(Qt::CopyAction);
        e->accept();
        return true;
      }
      case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        if (!HasLocalFiles(e->mimeData())) return false;
        e->setDropAction(Qt::CopyAction);
        e->accept();
        std::vector<std::string> paths = CheckedPaths(e->mimeData()->urls());
        if (paths.empty()) return true;
        const Drop drop = gNextDrop++;
        gDrops[drop] = std::move(paths);
        if (!PostMessage(wnd_, WM_DROPFILES, drop, 0)) gDrops.erase(drop);
        return true;
      }
      default: return false;
    }
  }

 private:
  Wnd wnd_;
};

// The filter class carries no meta-object of its own, so findChild and
// qobject_cast would take any child object for one.
DropFilter* FilterOf(QWidget* target) {
  for (QObject* child : target->children())
    if (auto* filter = dynamic_cast<DropFilter*>(child)) return filter;
  return nullptr;
}

// The widgets that see a drop on the window: its client area, and the
// viewport of a scrolling area such as the MDI client.
std::vector<QWidget*> DropTargets(WindowRecord& rec) {
  std::vector<QWidget*> targets;
  if (!rec.client) return targets;
  targets.push_back(rec.client);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(rec.client.data())) targets.push_back(area->viewport());
  return targets;
}

}  // namespace
}  // namespace detail

using namespace detail;

bool DragAcceptFiles(Wnd wnd, bool accept) {
  WindowRecord* rec = Find(wnd);
  if (!rec || !rec->client) return false;
  for (QWidget* target : DropTargets(*rec)) {
    DropFilter* existing = FilterOf(target);
    target->setAcceptDrops(accept);
    if (accept && !existing) target->installEventFilter(new DropFilter(wnd, target));
    if (!accept && existing) delete existing;
  }
  return true;
}

std::uint32_t DragFileCount(Drop drop) {
  const auto it = gDrops.find(drop);
  return it == gDrops.end() ? 0 : static_cast<std::uint32_t>(it->second.size());
}

std::string DragFilePath(Drop drop, std::uint32_t index) {
  const auto it = gDrops.find(drop);
  if (it == gDrops.end() || index >= it->second.size()) return {};
  return it->second[index];
}

void DragFinish(Drop drop) { gDrops.erase(drop); }

bool test::DropFiles(Wnd wnd, const std::vector<std::string>& paths) {
  WindowRecord* rec = Find(wnd);
  if (!rec || !rec->client) return false;
  std::vector<QWidget*> targets = DropTargets(*rec);
  QWidget* target = targets.back();
  if (!target->acceptDrops()) return false;
  QMimeData data;
  QList<QUrl> urls;
  for (const std::string& p : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(p)));
  data.setUrls(urls);
  const QPoint centre = target->rect().center();
  QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

}  // namespace plat
