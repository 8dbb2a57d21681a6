// The same work as some toolkit benchmarks do, with the widgets alone: the
// yardsticks the toolkit's overhead is measured against.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>

#include <memory>
#include <vector>

#include "plat/test.h"

namespace plat::test {

void BaselineListFill(int items) {
  QWidget parent;
  auto* list = new QListWidget(&parent);
  for (int i = 0; i < items; ++i) list->addItem(QString::number(i));
  list->clear();
}

struct BaselinePages::Impl {
  QWidget window;
  std::vector<std::vector<QWidget*>> pages;
  int current = -1;
};

BaselinePages::BaselinePages(int pages, int controlsPerPage) : impl(std::make_unique<Impl>()) {
  impl->window.resize(400, 300);
  for (int p = 0; p < pages; ++p) {
    std::vector<QWidget*> page;
    for (int c = 0; c < controlsPerPage; ++c) {
      auto* edit = new QLineEdit(&impl->window);
      edit->setGeometry(10, 10 + 25 * c, 200, 21);
      edit->hide();
      page.push_back(edit);
    }
    impl->pages.push_back(std::move(page));
  }
  impl->window.show();
}

BaselinePages::~BaselinePages() = default;

void BaselinePages::Show(int page) {
  if (page == impl->current || page < 0 || page >= static_cast<int>(impl->pages.size())) return;
  if (impl->current >= 0)
    for (QWidget* w : impl->pages[static_cast<std::size_t>(impl->current)]) w->hide();
  impl->current = page;
  for (QWidget* w : impl->pages[static_cast<std::size_t>(page)]) w->show();
  impl->pages[static_cast<std::size_t>(page)].front()->setFocus();
}

}  // namespace plat::test
