// Desktop hand-offs, detached programs, the clipboard's picture, the colour
// dialog, pointer shapes.
#include <algorithm>
#include <climits>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

#include "gdi_state.h"
#include "plat/shell.h"
#include "window_table.h"

namespace plat {
namespace {

// When set, this takes the place of opening targets and starting programs on the real desktop.
ShellRequestHandler gShellHandler;
ColorDialogAnswerer gColorAnswerer;
FolderDialogAnswerer gFolderAnswerer;
CursorShape gShape = CursorShape::Arrow;
// The key of the picture shown as the pointer, or -1 while a plain shape is in use.
int gPictureKey = -1;
bool gOverride = false;

// Qt keeps override cursors on a stack. Only the first call pushes one and later calls replace it,
// so the stack does not grow with each change of pointer.
void Override(const QCursor& cursor) {
  if (gOverride)
    QGuiApplication::changeOverrideCursor(cursor);
  else
    QGuiApplication::setOverrideCursor(cursor);
  gOverride = true;
}

QUrl TargetUrl(const std::string& target) {
  const QString t = QString::fromStdString(target);
  const QUrl url(t);
  if (url.isValid() && url.scheme().size() > 1) return url;  // one letter would be a drive
  return QUrl::fromLocalFile(QFileInfo(t).absoluteFilePath());
}

Qt::CursorShape ToQt(CursorShape s) {
  switch (s) {
    case CursorShape::Cross: return Qt::CrossCursor;
    case CursorShape::IBeam: return Qt::IBeamCursor;
    case CursorShape::Wait: return Qt::WaitCursor;
    case CursorShape::Busy: return Qt::BusyCursor;
    case CursorShape::UpArrow: return Qt::UpArrowCursor;
    case CursorShape::SizeAll: return Qt::SizeAllCursor;
    case CursorShape::SizeNWSE: return Qt::SizeFDiagCursor;
    case CursorShape::SizeNESW: return Qt::SizeBDiagCursor;
    case CursorShape::SizeWE: return Qt::SizeHorCursor;
    case CursorShape::SizeNS: return Qt::SizeVerCursor;
    case CursorShape::Forbidden: return Qt::ForbiddenCursor;
    case CursorShape::PointingHand: return Qt::PointingHandCursor;
    case CursorShape::OpenHand: return Qt::OpenHandCursor;
    case CursorShape::ClosedHand: return Qt::ClosedHandCursor;
    case CursorShape::WhatsThis: return Qt::WhatsThisCursor;
    case CursorShape::Blank: return Qt::BlankCursor;
    // Arrow has no case of its own and ends here.
    default: return Qt::ArrowCursor;
  }
}

QColor FromRef(std::uint32_t c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
std::uint32_t ToRef(const QColor& c) { return Rgb(c.red(), c.green(), c.blue()); }

}  // namespace

void SetShellRequestHandler(ShellRequestHandler handler) { gShellHandler = std::move(handler); }

bool OpenWithDesktop(const std::string& target) {
  if (target.empty()) return false;
  // The empty program name tells the handler that this is a target to open; StartProgram refuses
  // an empty name, so the two requests cannot be confused.
  if (gShellHandler) return gShellHandler({"", {target}});
  const QUrl url = TargetUrl(target);
  // The desktop's opener gets the target as its one argument: no shell reads
  // it, so blanks, quotes or semicolons in a path stay part of the path.
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  // A local file is passed as a plain path and not as a file URL. True means that the opener was
  // started, not that the target was opened.
  if (!opener.isEmpty())
    return QProcess::startDetached(opener, {url.isLocalFile() ? url.toLocalFile() : url.toString()});
  return QDesktopServices::openUrl(url);
}

namespace {

// What the desktop's query program prints for the arguments; empty when it
// is missing, fails or takes too long.
QString DesktopQuery(const QStringList& arguments) {
  const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (query.isEmpty()) return {};
  QProcess process;
  process.start(query, arguments);
  // Blocks the calling thread for up to three seconds. The wait also fails when the program could
  // not be started.
  if (!process.waitForFinished(3000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    process.kill();
    return {};
  }
  // Trimming drops the line end, so an answer of nothing but a line break counts as empty.
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

}  // namespace

// Asks twice: first for the target's type, such as application/pdf, then for the program
// registered for that type. Each question can take the full time-out of DesktopQuery. An installed
// handler answers for the desktop before any of this.
bool DesktopCanOpen(const std::string& target) {
  if (gShellHandler) return true;
  if (target.empty() || QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty()) return false;
  const QString type = DesktopQuery({QStringLiteral("query"), QStringLiteral("filetype"), QString::fromStdString(target)});
  if (type.isEmpty()) return false;
  return !DesktopQuery({QStringLiteral("query"), QStringLiteral("default"), type}).isEmpty();
}

bool StartProgram(const std::string& program, const std::vector<std::string>& args) {
  if (program.empty()) return false;
  if (gShellHandler) return gShellHandler({program, args});
  QStringList list;
  for (const auto& a : args) list << QString::fromStdString(a);
  // The arguments stay a list and no shell splits them, so "a b" arrives as one argument. The
  // result tells whether the program started, not how it ended.
  return QProcess::startDetached(QString::fromStdString(program), list);
}

Bitmap ClipboardBitmap() {
  if (!QGuiApplication::instance()) return 0;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasImage()) return 0;
  // Whatever the clipboard holds becomes four bytes a pixel with no alpha, so a row of 10 pixels
  // takes 40 bytes.
  QImage image = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  if (image.isNull()) return 0;
  return CreateBitmapFromPixels({image.width(), image.height(), static_cast<int>(image.bytesPerLine()), image.bits()});
}

bool ClipboardHasPicture() {
  if (!QGuiApplication::instance()) return false;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // An offered image format is no proof of a readable picture, so the image is fetched as well.
  return data && data->hasImage() && !QGuiApplication::clipboard()->image().isNull();
}

bool SetClipboardBitmap(Bitmap bitmap) {
  const QImage* image = detail::BitmapImage(bitmap);
  if (!image || !QGuiApplication::instance()) return false;
  QGuiApplication::clipboard()->setImage(*image);
  return true;
}

bool SetClipboardText(const std::string& text) {
  if (!QGuiApplication::instance()) return false;
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  return true;
}

void SetColorDialogAnswerer(ColorDialogAnswerer answerer) { gColorAnswerer = std::move(answerer); }

void SetFolderDialogAnswerer(FolderDialogAnswerer answerer) { gFolderAnswerer = std::move(answerer); }

std::string BrowseForFolder(Wnd owner) {
  if (gFolderAnswerer) return gFolderAnswerer(owner);
  // A widget dialog needs a QApplication; a plain QGuiApplication is not enough.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return {};
  detail::WindowRecord* rec = detail::Find(owner);
  QWidget* parent = rec && rec->outer ? rec->outer->window() : nullptr;
  // A cancelled dialog gives an empty string. An unknown owner leaves the dialog without a parent.
  return QFileDialog::getExistingDirectory(parent).toStdString();
}

// The custom colours are written back even when the dialog is cancelled, while *color changes only
// on acceptance. Both pointers are required, also when an answerer stands in for the dialog.
bool ChooseColor(Wnd owner, std::uint32_t* color, std::uint32_t custom[16]) {
  if (!color || !custom) return false;
  if (gColorAnswerer) return gColorAnswerer(color, custom);
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  // Qt's custom colours belong to the whole application, so this caller's sixteen are loaded
  // before the dialog opens. 0xFFFFFFFF marks an empty place and is shown as white.
  for (int i = 0; i < 16; ++i)
    QColorDialog::setCustomColor(i, custom[i] == 0xFFFFFFFF ? QColor(Qt::white) : FromRef(custom[i]));
  detail::WindowRecord* rec = detail::Find(owner);
  QWidget* parent = rec && rec->outer ? rec->outer->window() : nullptr;
  const QColor chosen = QColorDialog::getColor(FromRef(*color), parent);
  for (int i = 0; i < 16; ++i) {
    const QColor c = QColorDialog::customColor(i);
    // An untouched place keeps its "none".
    if (!(custom[i] == 0xFFFFFFFF && c == QColor(Qt::white))) custom[i] = ToRef(c);
  }
  // Qt reports a cancelled dialog as an invalid colour.
  if (!chosen.isValid()) return false;
  *color = ToRef(chosen);
  return true;
}

void SetCursorShapeNow(CursorShape shape) {
  // Noted before the application check, so CursorShapeNow answers correctly without an
  // application. The shape also ends any picture pointer.
  gShape = shape;
  gPictureKey = -1;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  Override(QCursor(ToQt(shape)));
}

CursorShape CursorShapeNow() { return gShape; }

bool SetCursorPictureNow(int key, const std::uint8_t* png, std::size_t size, int hotX, int hotY) {
  // A negative key is refused because -1 stands for no picture.
  if (key < 0 || !png || size == 0 || size > static_cast<std::size_t>(INT_MAX)) return false;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  QPixmap picture;
  if (!picture.loadFromData(png, static_cast<uint>(size), "PNG") || picture.isNull()) return false;
  // The hot spot is kept inside the picture: with a width of 32, a hotX of 40 becomes 31.
  Override(QCursor(picture, std::clamp(hotX, 0, picture.width() - 1), std::clamp(hotY, 0, picture.height() - 1)));
  // Set last, so a picture that fails to load leaves both the pointer and the key as they were.
  // gShape keeps the last plain shape.
  gPictureKey = key;
  return true;
}

int CursorPictureNow() { return gPictureKey; }

int MonitorCount() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 1;
  const int n = static_cast<int>(QGuiApplication::screens().size());
  // Reports at least one monitor, also when no screen is known.
  return n > 0 ? n : 1;
}

void Beep() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

}  // namespace plat
