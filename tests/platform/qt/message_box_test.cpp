// The application's message box: Windows' Japanese button captions, the default button and the
// answer of the button pressed.
#include "platform/file_dialog.h"
#include "platform/input_box.h"
#include "platform/message_box.h"
#include "platform/qt/qt_platform.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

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
