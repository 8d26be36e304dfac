/*
 * Routes files dropped on the twelve page lists and the Profile graph to lstProfile_OLEDragDrop.
 * That handler keeps the paths that exist and end in ERD, remembers the folder of the last path,
 * and registers the kept files through AddProfileList; when none qualify, a single dropped path is
 * handed to armImport. installProfileTransfers also connects timImport's timeout to
 * timImport_Timer.
 */
#include "profiles/file_drop.h"

#include "core/file_paths.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "profiles/profile_globals.h"
#include "profiles/profile_registration.h"
#include "profiles/text_import_wizard.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <filesystem>
#include <system_error>

namespace profiles {

namespace {

// The local files a drag carries, in its order; nothing when it carries no file list.
bool droppedFiles(const QMimeData* data, std::vector<std::string>& paths) {
  // False only when there is no data or no URLs; non-local URLs are skipped, so true can come with
  // an empty list.
  if (!data || !data->hasUrls()) return false;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  return true;
}

// Takes the file drops of a list's viewport for the list.
class ListDropFilter : public QObject {
 public:
  ListDropFilter(QObject* parent, mainwindow::frmTop& top) : QObject(parent), top_(top) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        // Accepting enter and move is what lets the drop arrive; returning true keeps the event
        // from the viewport's own handling.
        if (!drag->mimeData()->hasUrls()) return false;
        drag->acceptProposedAction();
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        std::vector<std::string> paths;
        // A drop without URLs goes on to the list untouched.
        if (!droppedFiles(drop->mimeData(), paths)) return false;
        drop->acceptProposedAction();
        lstProfile_OLEDragDrop(top_, paths);
        return true;
      }
      default:
        return false;
    }
  }

 private:
  mainwindow::frmTop& top_;
};

// A path that names anything: registration refuses what is no ordinary file, naming its kind.
bool pathExists(const std::string& path) {
  // The error_code overload makes a failing check count as absent instead of throwing.
  std::error_code error;
  return std::filesystem::exists(core::nativePath(path), error);
}

}  // namespace

void lstProfile_OLEDragDrop(mainwindow::frmTop& top, const std::vector<std::string>& paths, bool isFileList) {
  if (!isFileList) return;
  // Slot 0 is an empty placeholder, so the files sit from index 1; two ERD drops give size 3 and
  // count 2.
  std::vector<std::string> erdFiles{std::string()};
  std::string remembered;
  for (const std::string& path : paths) {
    if (pathExists(path) && core::uStrEqual(core::flGetExtension(path), "ERD")) erdFiles.push_back(path);
    // Set for every path, found or not, so the folder of the last path is the one kept.
    remembered = core::flGetPathName(path);
  }
  if (!remembered.empty()) core::Write前回値("CommonDialogPath", "ERDファイル追加", remembered);
  const int count = static_cast<int>(erdFiles.size()) - 1;
  if (count > 0) {
    AddProfileList(top, count, erdFiles, true);
    return;
  }
  // gImportFile is cleared on every drop that registers nothing; several non-ERD paths stop here.
  gImportFile.clear();
  if (paths.size() == 1) armImport(top, paths.front());
}

void installProfileTransfers(mainwindow::frmTop& top) {
  mainwindow::frmTop* window = &top;
  QObject::connect(top.timImport, &QTimer::timeout, &top, [window] { timImport_Timer(*window); });

  for (QListWidget* list :
       {top.page1->lstProfile, top.page2->lstFilter, top.page3->lstプロファイル分解, top.page4->lstバンド別低減,
        top.page5->lstPSD, top.page6->lstIRI, top.page7->lst統計値, top.page10->lst3波長分解, top.page11->lst中波長,
        top.page12->lst短波長, top.page13->lst理想形状, top.page14->lst相互相関}) {
    list->setAcceptDrops(true);
    list->viewport()->setAcceptDrops(true);
    // Drops arrive at the viewport, so the filter sits there; parented to the list, it is deleted
    // along with it.
    list->viewport()->installEventFilter(new ListDropFilter(list, top));
  }
  top.page1->picProfile->setAcceptDrops(true);
  QObject::connect(top.page1->picProfile, &graph::PictureBox::FilesDropped, &top, [window](const QStringList& files) {
    std::vector<std::string> paths;
    for (const QString& f : files) paths.push_back(f.toStdString());
    lstProfile_OLEDragDrop(*window, paths);
  });
}

}  // namespace profiles
