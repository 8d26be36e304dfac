// The application's message box: Windows' Japanese button captions, the default button and the
// answer of the button pressed; a text of any length within the screen.
#include "core/profile_writes.h"
#include "platform/file_dialog.h"
#include "platform/input_box.h"
#include "platform/message_box.h"
#include "platform/qt/qt_platform.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

struct Seen {
  QString title, text;
  QStringList captions;  // sorted: the layout order is the style's
  QString defaultCaption;
};

// Shows the box through the installed Qt handler; once it is open, records it and presses the
// button with the given caption.
Answer showAndPress(const std::string& text, Buttons buttons, Icon icon, int defaultButton, const QString& press,
                    Seen& seen, const std::string& title = "確認") {
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen.title = box->windowTitle();
    seen.text = box->text();
    for (QAbstractButton* button : box->buttons()) {
      seen.captions << button->text();
      if (button->text() == press) button->click();
    }
    seen.captions.sort();
    if (box->defaultButton()) seen.defaultCaption = box->defaultButton()->text();
    if (box->isVisible()) box->done(0);
  });
  return msgBox(text, buttons, icon, title, defaultButton);
}

// The Qt handlers for this test only; the other tests keep their boxes and dialogs scripted.
class QtMessageBox : public testing::Test {
 protected:
  void SetUp() override { installQtPlatform(); }
  void TearDown() override {
    setMessageHandler({});
    setFileDialogHandler({});
    setColorDialogHandler({});
    setInputHandler({});
  }
};

}  // namespace

TEST_F(QtMessageBox, JapaneseCaptionsDefaultButtonAndAnswer) {
  struct Row {
    Buttons buttons;
    int defaultButton;
    const char* press;
    Answer want;
    QStringList captions;
    const char* defaultCaption;
  };
  const Row rows[] = {
      {Buttons::OK, 1, "OK", Answer::OK, {"OK"}, "OK"},
      {Buttons::OKCancel, 2, "キャンセル", Answer::Cancel, {"OK", "キャンセル"}, "キャンセル"},
      {Buttons::YesNo, 1, "いいえ(&N)", Answer::No, {"いいえ(&N)", "はい(&Y)"}, "はい(&Y)"},
      {Buttons::YesNoCancel, 2, "はい(&Y)", Answer::Yes, {"いいえ(&N)", "キャンセル", "はい(&Y)"}, "いいえ(&N)"},
      {Buttons::AbortRetryIgnore, 1, "無視(&I)", Answer::Ignore, {"中止(&A)", "再試行(&R)", "無視(&I)"}, "中止(&A)"},
      {Buttons::RetryCancel, 1, "再試行(&R)", Answer::Retry, {"キャンセル", "再試行(&R)"}, "再試行(&R)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.press);
    Seen seen;
    const Answer answer =
        showAndPress("一行目\n二行目", r.buttons, Icon::Question, r.defaultButton, QString::fromUtf8(r.press), seen);
    EXPECT_EQ(answer, r.want);
    EXPECT_EQ(seen.title, "確認");
    EXPECT_EQ(seen.text, "一行目\n二行目");
    QStringList want = r.captions;
    want.sort();
    EXPECT_EQ(seen.captions, want);
    EXPECT_EQ(seen.defaultCaption, QString::fromUtf8(r.defaultCaption));
  }
}

namespace {

// What a box open on the screen shows: where it and its OK button lie, and the text of its visible
// label or text area.
struct Shown {
  QRect frame;
  QRect okButton;
  QRect available;
  QString text;
  bool scrolls = false;
};

// Opens the box through the installed handler; once it is open, looks at it and presses OK.
Shown showAndLook(const std::function<void()>& show) {
  Shown shown;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shown.frame = box->frameGeometry();
    shown.available = box->screen()->availableGeometry();
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    ASSERT_NE(ok, nullptr);
    shown.okButton = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
    for (const QLabel* label : box->findChildren<QLabel*>())
      if (label->isVisible()) shown.text += label->text();
    for (const QPlainTextEdit* area : box->findChildren<QPlainTextEdit*>())
      if (area->isVisible()) {
        shown.text += area->toPlainText();
        shown.scrolls = true;
        EXPECT_TRUE(area->isReadOnly());
        EXPECT_TRUE(area->textInteractionFlags() & Qt::TextSelectableByMouse);
      }
    ok->click();
  });
  show();
  return shown;
}

}  // namespace

// An end box naming many profiles stays within the screen with its OK button on it, every name in
// its text area; a short message is shown in the box's label as before.
TEST_F(QtMessageBox, AnEndBoxOfAnyLengthFitsTheScreenAndShowsEveryName) {
  for (const int count : {23, 200}) {
    SCOPED_TRACE(count);
    core::ProfileWrites leftOut;
    std::vector<std::string> names;
    for (int k = 1; k <= count; ++k) {
      names.push_back("断面_" + std::to_string(k) + "_end");
      leftOut.leaveOut(names.back(), "短すぎるため、IRIを計算できません。\nIRIの計算には 10 m 以上の長さが必要です。");
    }
    const Shown shown = showAndLook([&] { leftOut.showEnd({}, core::kNotComputedHeading); });
    EXPECT_LE(shown.frame.height(), shown.available.height());
    EXPECT_TRUE(shown.available.contains(shown.okButton)) << shown.okButton.y() << " of " << shown.available.height();
    EXPECT_TRUE(shown.scrolls);
    EXPECT_TRUE(shown.text.startsWith(QString::fromUtf8(core::kNotComputedHeading)));
    for (const std::string& name : names) EXPECT_TRUE(shown.text.contains(QString::fromStdString(name + "\n"))) << name;
  }

  const Shown shown = showAndLook([] { msgBox("一行目\n二行目", Buttons::OK, Icon::Exclamation, "警告"); });
  EXPECT_FALSE(shown.scrolls);
  EXPECT_EQ(shown.text, "一行目\n二行目");
  EXPECT_TRUE(shown.available.contains(shown.okButton));
}

TEST_F(QtMessageBox, StandardDialogsAreTranslated) {
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QString::fromUtf8("ファイル名(&N):"));
}

TEST_F(QtMessageBox, AnEmptyTitleStaysBlankInsteadOfNamingTheProgram) {
  Seen seen;
  showAndPress("この機能は現在対応していません。", Buttons::OK, Icon::Information, 1, "OK", seen, "");
  // Qt titles a window without a title after the program; one blank keeps the bar empty.
  EXPECT_EQ(seen.title.trimmed(), QString());
  EXPECT_FALSE(seen.title.isEmpty());
}

TEST_F(QtMessageBox, FileDialogsOpenLargeEnoughForTheirColumns) {
  QSize size;
  int columnsWidth = 0, viewWidth = 0;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    size = dialog->size();
    // The detail view: every column (name, size, type, date) within the view's width.
    if (auto* view = dialog->findChild<QTreeView*>()) {
      columnsWidth = view->header()->length();
      viewWidth = view->viewport()->width();
    }
    dialog->reject();
  });
  FileDialogRequest request;
  request.filter = "ERDファイル (*.ERD)|*.ERD|";
  EXPECT_TRUE(fileDialog(request).cancelled());
  // Larger than Qt's own start size, within the (offscreen: 800 x 600) screen.
  EXPECT_GE(size.width(), 700);
  EXPECT_GE(size.height(), 500);
  EXPECT_GT(columnsWidth, 0);
  EXPECT_LE(columnsWidth, viewWidth);
}

// "すべてのファイル (*.*)" lists every file, as on Windows, also one without extension. A name
// typed without extension in a save dialog with a default extension is taken with it, and an
// existing file of that full name is asked about before it is replaced.
TEST_F(QtMessageBox, FileDialogsListEveryFileUnderStarDotStarAndAddTheDefaultExtension) {
  testing_support::TempFolder folder;
  testing_support::writeFile(folder.file("walk1"), "x");
  testing_support::writeFile(folder.file("walk2.prj"), "x");
  testing_support::writeFile(folder.file("notes.txt"), "x");
  FileDialogRequest request;
  request.initialFolder = folder.path();
  request.filter = "プロジェクトファイル (*.prj)|*.prj|すべてのファイル (*.*)|*.*";
  request.filterIndex = 2;
  QStringList listed;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* view = dialog->findChild<QTreeView*>();
    ASSERT_NE(view, nullptr);
    // The folder is read in the background.
    const QDeadlineTimer deadline(5000);
    while (view->model()->rowCount(view->rootIndex()) < 3 && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
      listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
    dialog->reject();
  });
  EXPECT_TRUE(fileDialog(request).cancelled());
  listed.sort();
  EXPECT_EQ(listed, (QStringList{"notes.txt", "walk1", "walk2.prj"}));

  request.kind = FileDialogRequest::Kind::Save;
  request.filterIndex = 1;
  request.defaultExtension = "prj";
  struct Typed {
    const char* name;
    std::string chosen;   // the file the dialog gives back
    bool askedToReplace;  // walk2.prj exists
  } const typed[] = {{"walk3", folder.file("walk3.prj"), false}, {"walk2", folder.file("walk2.prj"), true}};
  for (const Typed& t : typed) {
    SCOPED_TRACE(t.name);
    QString question;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      name->clear();
      QTest::keyClicks(name, QString::fromUtf8(t.name));
      // Should the dialog ask about replacing a file, the question is answered yes (the timer
      // goes with the dialog when none is asked).
      QTimer::singleShot(0, dialog, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        question = box->text();
        box->button(QMessageBox::Yes)->click();
      });
      QTest::keyClick(name, Qt::Key_Return);
      if (dialog->isVisible()) dialog->reject();
    });
    const FileDialogResult result = fileDialog(request);
    EXPECT_EQ(result.paths, std::vector<std::string>{t.chosen});
    EXPECT_EQ(question.contains("walk2.prj"), t.askedToReplace) << question.toStdString();
  }
}
