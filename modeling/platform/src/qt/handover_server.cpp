// The running instance's side of the hand-over.
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "../posix/handover_record.h"
#include "../posix/wire.h"
#include "app.h"
#include "plat/ipc.h"
#include "plat/log.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"

namespace plat {
namespace {

struct Server {
  std::unique_ptr<QLocalServer> server;
  Wnd target = 0;
};
Server gServer;

void Answer(QLocalSocket* s, std::uint8_t byte) {
  const char c = static_cast<char>(byte);
  s->write(&c, 1);
  s->flush();
}

bool DeliverRecord(const QByteArray& payload) {
  if (!IsWindow(gServer.target)) return false;
  char* block = static_cast<char*>(std::malloc(kOpenFileRecordSize));
  if (!block) return false;
  std::memcpy(block, payload.constData(), kOpenFileRecordSize);
  if (!detail::CanonicalizeOpenFileRecord(block) ||
      !PostMessage(gServer.target, WM_OPENFILERECORD, reinterpret_cast<std::uintptr_t>(block),
                   reinterpret_cast<std::intptr_t>(block + kRecordFolderSize))) {
    plat::LogNote(plat::kLogWarning, "Hand-over record refused.");
    std::free(block);
    return false;
  }
  return true;
}

void ShowFrame() {
  if (!IsWindow(gServer.target)) return;
  if (IsIconic(gServer.target))
    ShowWindow(gServer.target, SW_RESTORE);
  else
    SetForegroundWindow(gServer.target);
}

// Serves every complete frame in the buffer; false on a malformed frame.
bool ServeFrames(QLocalSocket* s, QByteArray& buffer) {
  while (buffer.size() >= 8) {
    const std::uint32_t kind = detail::ReadBigEndian32(buffer.constData());
    const std::uint32_t length = detail::ReadBigEndian32(buffer.constData() + 4);
    const bool valid = (kind == kHandOverShowFrame && length == 0) ||
                       (kind == kHandOverOpenFile && length == kOpenFileRecordSize);
    if (!valid) return false;
    if (static_cast<std::uint32_t>(buffer.size()) < 8 + length) return true;
    const QByteArray payload = buffer.mid(8, static_cast<qsizetype>(length));
    buffer.remove(0, static_cast<qsizetype>(8 + length));
    if (kind == kHandOverShowFrame) {
      ShowFrame();
      Answer(s, DDE_FACK);
    } else {
      Answer(s, DeliverRecord(payload) ? DDE_FACK : 0);
    }
  }
  return true;
}

void Accept(QLocalSocket* s) {
  if (PeerUid(static_cast<int>(s->socketDescriptor())) != static_cast<long>(getuid())) {
    plat::LogNote(plat::kLogWarning, "Hand-over connection of another user refused.");
    s->abort();
    s->deleteLater();
    return;
  }
  auto buffer = std::make_shared<QByteArray>();
  QObject::connect(s, &QLocalSocket::readyRead, s, [s, buffer] {
    buffer->append(s->readAll());
    if (!ServeFrames(s, *buffer)) {
      plat::LogNote(plat::kLogWarning, "Malformed hand-over frame; connection closed.");
      s->abort();
    }
  });
  QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
}

}  // namespace

bool StartHandOverServer(const std::string& service, Wnd target, bool mayReplaceStale) {
  if (!detail::EnsureApplicationForWindows()) return false;
  StopHandOverServer();
  const QString path = QString::fromStdString(RuntimePath(service, nullptr));
  if (mayReplaceStale) QLocalServer::removeServer(path);
  auto server = std::make_unique<QLocalServer>();
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(path)) {
    plat::LogNote(plat::kLogWarning, "Hand-over service unavailable: " + server->errorString().toStdString());
    return false;
  }
  QObject::connect(server.get(), &QLocalServer::newConnection, [srv = server.get()] {
    while (QLocalSocket* s = srv->nextPendingConnection()) Accept(s);
  });
  gServer.server = std::move(server);
  gServer.target = target;
  return true;
}

void StopHandOverServer() {
  gServer.server.reset();
  gServer.target = 0;
}

bool HandOverServerRunning() { return gServer.server && gServer.server->isListening(); }

}  // namespace plat
