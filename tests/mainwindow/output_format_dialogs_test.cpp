/*
 * Tests the three file output format dialogs that OutputFormatDialog builds for the CSV, ERD and
 * IRI kinds: their captions, their layout, and how OK, Enter, Cancel, Escape and closing set
 * gExportLayout and gDialogCancel. runModal queues the test's actions on a zero-delay timer before
 * it shows the dialog modally, so they run once the modal loop is running. Building a dialog sets
 * gDialogCancel to 1. Only accepting sets it to 0 and writes the layout, 1 for option 0 and 2 for
 * option 1.
 */
#include "mainwindow/output_format_dialogs.h"

#include "mainwindow/dialog_results.h"
#include "support/qt_test_helpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <functional>

namespace {

using mainwindow::gDialogCancel;
using mainwindow::gExportLayout;
using mainwindow::OutputFormatDialog;
using mainwindow::OutputFormatKind;
using testing_support::child;

// Shows the dialog modally and runs `drive` on it once it is open.
void runModal(OutputFormatKind kind, std::function<void(OutputFormatDialog&)> drive) {
  // The zero timer fires only once showOutputFormatDialog is inside its modal loop, so the active
  // modal widget is the dialog; `drive` must end the dialog, or the call does not return.
  QTimer::singleShot(0, [drive] {
    auto* dialog = qobject_cast<OutputFormatDialog*>(QApplication::activeModalWidget());
    // A failed ASSERT here returns from the lambda only, so `drive` is skipped.
    ASSERT_NE(dialog, nullptr);
    drive(*dialog);
  });
  mainwindow::showOutputFormatDialog(kind, nullptr);
}

void pressKey(QWidget* widget, Qt::Key key) {
  // Sends a key press without a release directly to the widget, bypassing focus.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
}

TEST(OutputFormatDialogs, CaptionsOfTheThreeDialogs) {
  struct Row {
    OutputFormatKind kind;
    const char *name, *option0, *option1;
  };
  const Row rows[] = {
      {OutputFormatKind::Csv, "frmファイル出力形式", "CSV個別出力", "CSV一括出力"},
      {OutputFormatKind::Erd, "frmファイル出力形式v2", "ERD個別出力", "CSV一括出力"},
      {OutputFormatKind::Iri, "frmファイル出力形式_IRI", "CSV個別出力 (10m連続、10m固定、100m固定、200m固定)",
       "CSV一括出力 (10m連続)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Set to 0 first, so that the check below shows the constructor itself sets 1.
    gDialogCancel = 0;
    OutputFormatDialog dialog(r.kind);
    EXPECT_EQ(gDialogCancel, 1);
    EXPECT_EQ(dialog.objectName().toStdString(), r.name);
    EXPECT_EQ(dialog.windowTitle(), "ファイル出力形式");
    EXPECT_EQ(child<QGroupBox>(dialog, "Frame1")->title(), "出力形式");
    EXPECT_EQ(child<QRadioButton>(dialog, "optExport(0)")->text().toStdString(), r.option0);
    EXPECT_EQ(child<QRadioButton>(dialog, "optExport(1)")->text().toStdString(), r.option1);
    EXPECT_TRUE(dialog.optExport[0]->isChecked());
    EXPECT_EQ(child<QPushButton>(dialog, "cmdOK")->text(), "OK");
    EXPECT_EQ(child<QPushButton>(dialog, "cmdCancel")->text(), "キャンセル");
    const bool iri = r.kind == OutputFormatKind::Iri;
    // Only the IRI dialog has the explanatory labels.
    EXPECT_EQ(dialog.findChild<QLabel*>("Label1") != nullptr, iri);
    // Side by side in the first two dialogs, one above the other in the IRI dialog.
    const QRect a = dialog.optExport[0]->geometry(), b = dialog.optExport[1]->geometry();
    EXPECT_EQ(iri, b.top() >= a.bottom()) << "stacking";
    EXPECT_EQ(!iri, b.left() >= a.right()) << "side by side";
  }
  OutputFormatDialog iri(OutputFormatKind::Iri);
  EXPECT_EQ(iri.Label1->text(), "IRI ＋ １～９oct ＋ 長波長 ＋ 短波長");
  EXPECT_EQ(iri.Label2->text(), "IRI 、全区間");
}

TEST(OutputFormatDialogs, OkCancelEnterAndEscape) {
  // OK untouched: one file per profile.
  gExportLayout = 7;
  runModal(OutputFormatKind::Erd, [](OutputFormatDialog& d) { d.cmdOK->click(); });
  EXPECT_EQ(gExportLayout, 1);
  EXPECT_EQ(gDialogCancel, 0);

  // Option 1 then Enter: combined.
  runModal(OutputFormatKind::Erd, [](OutputFormatDialog& d) {
    d.optExport[1]->setChecked(true);
    pressKey(&d, Qt::Key_Return);
  });
  EXPECT_EQ(gExportLayout, 2);
  EXPECT_EQ(gDialogCancel, 0);

  // Every showing starts at option 0; option 1 then cancel keeps the previous layout.
  for (auto cancel : std::vector<std::function<void(OutputFormatDialog&)>>{
           [](OutputFormatDialog& d) { d.cmdCancel->click(); },
           [](OutputFormatDialog& d) { pressKey(&d, Qt::Key_Escape); }, [](OutputFormatDialog& d) { d.close(); }}) {
    // Each cancel path starts from layout 1 and must leave it at 1 even though option 1 was
    // picked.
    gExportLayout = 1;
    runModal(OutputFormatKind::Csv, [cancel](OutputFormatDialog& d) {
      EXPECT_TRUE(d.optExport[0]->isChecked());
      d.optExport[1]->setChecked(true);
      cancel(d);
    });
    EXPECT_EQ(gDialogCancel, 1);
    EXPECT_EQ(gExportLayout, 1);
  }
}

}  // namespace
