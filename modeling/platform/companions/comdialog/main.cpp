// The file-dialog program: started by the main program for one path request,
// with the path of the request's socket as its one argument. It talks only to
// a main program of the same user, shows one file dialog and answers the
// chosen path (empty when cancelled).
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QFileDialog>
#include <QStringList>
#include <QWindow>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "plat/ipc.h"
#include "plat/path_request.h"

namespace {

constexpr std::size_t kMaxRequestMessage = 16384;

int Connect(const char* path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (std::strlen(path) >= sizeof address.sun_path) return -1;
  std::strcpy(address.sun_path, path);
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || plat::PeerUid(fd) != ::getuid()) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// "Description (*.a,*.b)|*.a;*.b|..." as the dialog's name filters, each
// "Description (*.a *.b)".
QStringList NameFilters(const std::string& list) {
  QStringList parts = QString::fromUtf8(list.c_str()).split(QLatin1Char('|'));
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    const int open = description.lastIndexOf(QLatin1Char('('));
    if (open > 0 && description.endsWith(QLatin1Char(')'))) description = description.left(open).trimmed();
    QString patterns = parts[i + 1].trimmed();
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    patterns = patterns.simplified();
    if (patterns.isEmpty()) continue;
    filters << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return filters;
}

std::string Ask(const plat::PathRequestTexts& request) {
  // The request's extra text is the caller's own caption; without one the
  // dialog says what it does.
  QString title = QString::fromUtf8(request.extra.c_str());
  if (title.isEmpty()) title = request.mode == 'S' ? QStringLiteral("Save As") : QStringLiteral("Open");
  QFileDialog dialog(nullptr, title, QString::fromUtf8(request.initialFolder.c_str()));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  const QStringList filters = NameFilters(request.filters);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  // The owner is the asking program's main window, by the window system's
  // number: the dialog stays in front of it, and the keyboard goes back to
  // it when the dialog closes.
  std::unique_ptr<QWindow> owner;
  if (request.owner > 0 && QGuiApplication::platformName() == QLatin1String("xcb")) {
    owner.reset(QWindow::fromWinId(static_cast<WId>(request.owner)));
    dialog.winId();
    if (owner && dialog.windowHandle()) dialog.windowHandle()->setTransientParent(owner.get());
  }
  if (request.mode == 'S') {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(QString::fromUtf8(request.proposedName.c_str()));
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const std::string chosen = dialog.selectedFiles().first().toStdString();
  if (request.mode != 'S') return chosen;
  // The type chosen with the name decides the extension a bare name takes.
  const QString filter = dialog.selectedNameFilter();
  const int open = filter.lastIndexOf(QLatin1Char('('));
  const QString patterns = open >= 0 ? filter.mid(open + 1).chopped(filter.endsWith(QLatin1Char(')')) ? 1 : 0) : QString();
  QString offered;
  for (const QString& each : filters) {
    const int from = each.lastIndexOf(QLatin1Char('('));
    if (from >= 0) offered += each.mid(from + 1).chopped(each.endsWith(QLatin1Char(')')) ? 1 : 0) + QLatin1Char(' ');
  }
  return plat::WithChosenExtension(chosen, patterns.toStdString(), offered.toStdString());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const int fd = Connect(argv[1]);
  if (fd < 0) return 3;
  std::vector<char> message(kMaxRequestMessage);
  const ssize_t got = ::recv(fd, message.data(), message.size(), MSG_TRUNC);
  plat::PathRequestTexts request;
  if (got <= 0 || static_cast<std::size_t>(got) > message.size() ||
      !plat::DecodePathRequest(message.data(), static_cast<std::size_t>(got), request)) {
    ::close(fd);
    return 4;
  }
  QApplication app(argc, argv);
  std::string answer = Ask(request);
  if (answer.size() > plat::kMaxPathAnswer) answer.clear();
  answer.push_back('\0');
  const bool sent = ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(answer.size());
  ::close(fd);
  return sent ? 0 : 5;
}
