#include "platform/qt/qt_platform.h"

#include "platform/event_loop.h"
#include "platform/file_dialog.h"
#include "platform/input_box.h"
#include "platform/message_box.h"
#include "platform/shell_open.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTranslator>
#include <QUrl>

#include <algorithm>
#include <climits>

namespace platform {
namespace {

QPointer<QWidget>& parentWindow() {
  static QPointer<QWidget> parent;
  return parent;
}

QMessageBox::Icon toQtIcon(Icon icon) {
  switch (icon) {
    case Icon::Critical:
      return QMessageBox::Critical;
    case Icon::Question:
      return QMessageBox::Question;
    case Icon::Exclamation:
      return QMessageBox::Warning;
    case Icon::Information:
      return QMessageBox::Information;
    case Icon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

struct ButtonDef {
  QMessageBox::StandardButton qt;
  Answer answer;
  const char* caption;  // as a Japanese Windows labels the button
};

constexpr ButtonDef kOk{QMessageBox::Ok, Answer::OK, "OK"};
constexpr ButtonDef kCancel{QMessageBox::Cancel, Answer::Cancel, "キャンセル"};
constexpr ButtonDef kAbort{QMessageBox::Abort, Answer::Abort, "中止(&A)"};
constexpr ButtonDef kRetry{QMessageBox::Retry, Answer::Retry, "再試行(&R)"};
constexpr ButtonDef kIgnore{QMessageBox::Ignore, Answer::Ignore, "無視(&I)"};
constexpr ButtonDef kYes{QMessageBox::Yes, Answer::Yes, "はい(&Y)"};
constexpr ButtonDef kNo{QMessageBox::No, Answer::No, "いいえ(&N)"};

std::vector<ButtonDef> buttonsOf(Buttons buttons) {
  switch (buttons) {
    case Buttons::OK:
      return {kOk};
    case Buttons::OKCancel:
      return {kOk, kCancel};
    case Buttons::AbortRetryIgnore:
      return {kAbort, kRetry, kIgnore};
    case Buttons::YesNoCancel:
      return {kYes, kNo, kCancel};
    case Buttons::YesNo:
      return {kYes, kNo};
    case Buttons::RetryCancel:
      return {kRetry, kCancel};
  }
  return {kOk};
}

// The caption of a window: a window with an empty title would show the program's name in its
// title bar, so an empty title is given as one blank.
QString windowCaption(const std::string& title) {
  return title.empty() ? QStringLiteral(" ") : QString::fromStdString(title);
}

// A text taller than half the screen (an end box naming many profiles) would make the box grow past
// the screen, its buttons off it: the text is shown in a read-only, selectable area of half the
// screen's height that scrolls, in place of the box's label. A shorter text keeps the label.
void fitTextToScreen(QMessageBox& box) {
  const QScreen* screen = parentWindow() ? parentWindow()->screen() : box.screen();
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!screen || !label || !grid) return;
  const QRect available = screen->availableGeometry();
  // The box wraps its label at no less than this width; wrapped anywhere, a text is at its tallest.
  const int wrapWidth = std::min(available.width() / 2, 500);
  const int room = available.height() / 2;
  const QFontMetrics metrics(label->font());
  if (metrics.boundingRect(QRect(0, 0, wrapWidth, INT_MAX), Qt::TextWrapAnywhere, box.text()).height() <= room) return;
  auto* area = new QPlainTextEdit(box.text(), &box);
  area->setObjectName(QStringLiteral("messageText"));
  area->setReadOnly(true);
  area->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // lines wrap at the area's width
  area->setMinimumWidth(wrapWidth);
  area->setFixedHeight(room);
  int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
  grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
  label->hide();
  grid->addWidget(area, row, column, rowSpan, columnSpan);
}

Answer showQtMessage(const MessageRequest& request) {
  QMessageBox box(toQtIcon(request.icon), windowCaption(request.title), QString::fromStdString(request.text),
                  QMessageBox::NoButton, parentWindow());
  const auto defs = buttonsOf(request.buttons);
  for (const ButtonDef& def : defs) box.addButton(def.qt)->setText(QString::fromUtf8(def.caption));
  const size_t defaultIndex = static_cast<size_t>(std::max(1, request.defaultButton) - 1);
  if (defaultIndex < defs.size()) box.setDefaultButton(defs[defaultIndex].qt);
  fitTextToScreen(box);
  const int pressed = box.exec();
  for (const ButtonDef& def : defs)
    if (pressed == def.qt) return def.answer;
  // Closed with the window's close button: the cancel-like answer.
  for (const ButtonDef& def : defs)
    if (def.answer == Answer::Cancel || def.answer == Answer::No) return def.answer;
  return defs.front().answer;
}

// "説明 (*.erd)|*.erd|すべて|*.*" becomes Qt's "説明 (*.erd *.ERD)" and "すべて (*)".
QStringList qtFilters(const std::string& filter) {
  QStringList result;
  const QStringList parts = QString::fromStdString(filter).split('|');
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    // Windows patterns match without regard to case; offer both cases of the extensions.
    QStringList expanded;
    for (const QString& p : patterns.split(' ', Qt::SkipEmptyParts)) {
      // "*.*" is every file on Windows, also one without an extension; Qt's "*" is that.
      if (p == QLatin1String("*.*")) {
        expanded << QStringLiteral("*");
        continue;
      }
      expanded << p;
      if (p.toLower() != p) expanded << p.toLower();
      if (p.toUpper() != p) expanded << p.toUpper();
    }
    expanded.removeDuplicates();
    if (description.contains('(')) description = description.left(description.indexOf('(')).trimmed();
    result << QString("%1 (%2)").arg(description, expanded.join(' '));
  }
  return result;
}

// Opens the file dialog large enough to show every column of its detail view (name, size, type
// and date), within the screen it opens on.
void sizeFileDialog(QFileDialog& dialog) {
  constexpr int kWidth = 960;
  constexpr int kHeight = 600;
  dialog.setViewMode(QFileDialog::Detail);
  QSize size(kWidth, kHeight);
  const QWidget* anchor = parentWindow() ? parentWindow().data() : &dialog;
  if (const QScreen* screen = anchor->screen()) size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
  dialog.resize(size);
}

// The file dialog, but several names typed with a folder among them are all given to the command,
// which names what it cannot take: Qt's own dialog would open the folder and drop every name.
class FileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  void accept() override {
    if (fileMode() == QFileDialog::ExistingFiles) {
      const QStringList files = selectedFiles();
      const auto exists = [](const QString& file) { return QFileInfo::exists(file) || QFileInfo(file).isSymLink(); };
      const auto isFolder = [](const QString& file) { return QFileInfo(file).isDir(); };
      // A name that is not there is left to Qt's check, which says so and keeps the dialog open.
      if (files.size() > 1 && std::all_of(files.begin(), files.end(), exists) &&
          std::any_of(files.begin(), files.end(), isFolder)) {
        QDialog::accept();
        return;
      }
    }
    QFileDialog::accept();
  }
};

}  // namespace

FileDialogResult showQtFileDialog(const FileDialogRequest& request) {
  FileDialog dialog(parentWindow(), QString::fromStdString(request.title),
                    QString::fromStdString(request.initialFolder));
  sizeFileDialog(dialog);
  const QStringList filters = qtFilters(request.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    const int index = std::clamp(request.filterIndex, 1, static_cast<int>(filters.size())) - 1;
    dialog.selectNameFilter(filters[index]);
  }
  switch (request.kind) {
    case FileDialogRequest::Kind::Open:
      dialog.setAcceptMode(QFileDialog::AcceptOpen);
      dialog.setFileMode(request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
      // Named pipes, sockets and devices are listed too: typed among several names, one the list
      // does not hold would be dropped without a word, while the command names why it refuses it.
      dialog.setFilter(dialog.filter() | QDir::System);
      break;
    case FileDialogRequest::Kind::Save:
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setFileMode(QFileDialog::AnyFile);
      if (!request.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
      // Added before the dialog asks about replacing a file, so the question names the file written.
      dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
      break;
    case FileDialogRequest::Kind::Folder:
      dialog.setFileMode(QFileDialog::Directory);
      dialog.setOption(QFileDialog::ShowDirsOnly);
      break;
  }
  if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));
  FileDialogResult result;
  if (dialog.exec() != QDialog::Accepted) return result;
  for (const QString& file : dialog.selectedFiles()) result.paths.push_back(file.toStdString());
  result.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  if (result.filterIndex < 1) result.filterIndex = 1;
  return result;
}

namespace {

std::optional<std::uint32_t> showQtColorDialog(std::uint32_t initial) {
  const QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
  const QColor chosen = QColorDialog::getColor(start, parentWindow());
  if (!chosen.isValid()) return std::nullopt;
  return static_cast<std::uint32_t>(chosen.red()) | (static_cast<std::uint32_t>(chosen.green()) << 8) |
         (static_cast<std::uint32_t>(chosen.blue()) << 16);
}

std::string showQtInputBox(const InputRequest& request) {
  QInputDialog dialog(parentWindow());
  dialog.setWindowTitle(QString::fromStdString(request.title));
  dialog.setLabelText(QString::fromStdString(request.prompt));
  dialog.setTextValue(QString::fromStdString(request.defaultText));
  dialog.setInputMode(QInputDialog::TextInput);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.textValue().toStdString();
}

}  // namespace

void installQtPlatform() {
  // The standard dialogs (file, folder, colour) speak Japanese, as the rest of the program does.
  static QTranslator* qtTranslator = nullptr;
  if (!qtTranslator) {
    qtTranslator = new QTranslator(QCoreApplication::instance());
    if (qtTranslator->load(QLocale(QLocale::Japanese, QLocale::Japan), "qtbase", "_",
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      QCoreApplication::installTranslator(qtTranslator);
  }
  setMessageHandler(showQtMessage);
  setFileDialogHandler(showQtFileDialog);
  setColorDialogHandler(showQtColorDialog);
  setInputHandler(showQtInputBox);
  setDoEventsHook([] {
    QCoreApplication::processEvents(userInputHeld() ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
  });
  setShellOpenHandler([](const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
  });
}

void setDialogParent(QWidget* parent) { parentWindow() = parent; }
QWidget* dialogParent() { return parentWindow(); }

}  // namespace platform
