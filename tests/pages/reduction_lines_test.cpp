/*
 * Checks getReductionLines on nine boxes holding " 1 " to " 9 " with one box changed per case. An
 * accepted read writes each box's trimmed text into texts[1..9], so blank and zero pass. A
 * negative number or text leaves texts unchanged, shows one warning naming that octave, and
 * focuses the refused box.
 */
#include "pages/reduction_lines.h"

#include "support/message_recorder.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

TEST(ReductionLineBoxes, ReadTrimmedOrRefusedOnTheirBox) {
  struct Row {
    const char* what;
    int box;
    const char* text;
    bool ok;
  };
  const Row rows[] = {
      {"blank and numbers", 4, "   ", true},
      {"zero", 4, "0", true},
      {"negative", 5, "-2.5", false},
      {"not a number", 8, "abc", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    testing_support::MessageRecorder messages;
    QWidget window;
    mainwindow::ControlArray<QLineEdit> boxes{"txt"};
    for (int i = 0; i < 9; ++i) boxes.add(i, new QLineEdit(QString(" %1 ").arg(i + 1), &window));
    boxes[r.box]->setText(QString::fromUtf8(r.text));
    window.show();
    // texts is indexed from 1; "old" shows that a refused read writes nothing.
    std::array<std::string, 10> texts;
    texts[1] = "old";
    EXPECT_EQ(pages::getReductionLines(boxes, texts), r.ok);
    if (r.ok) {
      EXPECT_TRUE(messages.messages().empty());
      EXPECT_EQ(texts[1], "1");
      // A blank box is stored as an empty string.
      EXPECT_EQ(texts[r.box + 1], r.text[0] == ' ' ? "" : r.text);
    } else {
      ASSERT_EQ(messages.count(), 1u);
      EXPECT_EQ(messages.last().title, "警告");
      EXPECT_EQ(messages.last().text,
                std::to_string(r.box + 1) + " Octave の低減ラインは 0 以上の数値で指定して下さい。");
      EXPECT_EQ(texts[1], "old");
      EXPECT_EQ(window.focusWidget(), boxes[r.box]);
    }
  }
}
