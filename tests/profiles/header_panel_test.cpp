/*
 * Checks the header panel in both directions on the sample ERD files. positionText builds the
 * position string, Disp緒元情報 fills the panel's boxes, choices and text tags from a profile record,
 * and get緒元情報 writes the editable fields back into that record. chkDat_不正項目の色表示 colours the boxes
 * whose values fail its checks. The fixture tests first register a file with add and display it,
 * then change widgets and compare the record or the widgets.
 */
#include "profile_window_fixture.h"

#include "core/text_routines.h"
#include "platform/qt/form_routines.h"

#include <QPalette>

namespace {

using profiles::positionText;

// Traced from the cases: the start gets five decimals, then '-' or '+' for add false or true, then
// '+', '-' or '0' for lanes 0, 1 and 2. A single blank range end shows as -99999, and two blank
// ends drop the range. A blank start gives an empty string whatever the range holds, and "abc"
// reads as 0.
TEST(PositionText, BuildsKpDirectionLaneAndRange) {
  const struct {
    std::string start;
    bool add;
    int lane;
    std::string from, to, expected;
  } cases[] = {
      {"12.345", false, 0, "12", "", "12.34500-+｜12.00000,-99999"},
      {"12.345", true, 1, "", " 13 ", "12.34500+-｜-99999,13.00000"},
      {"0", true, 2, "", "", "0.00000+0"},
      {" 1.5 ", false, 2, "1", "2", "1.50000-0｜1.00000,2.00000"},
      {"", true, 0, "12", "13", ""},
      {"  ", true, 0, "", "", ""},
      {"abc", true, 0, "", "", "0.00000++"},
  };
  // The streamed start and range start name the failing case.
  for (const auto& c : cases)
    EXPECT_EQ(positionText(c.start, c.add, c.lane, c.from, c.to), c.expected) << c.start << "|" << c.from;
}

class HeaderPanel : public ProfileWindowTest {
 protected:
  // Returns the text shown in header box i, not the record's value.
  QString box(int i) { return page().txt緒元[i]->text(); }
};

TEST_F(HeaderPanel, ShowsTheProfileHeaderInTheFields) {
  add({profileFile("A.ERD")});
  const core::typProfile& a = project().Profiles[1];
  profiles::Disp緒元情報(*top, a);
  EXPECT_EQ(box(0), QStringLiteral("A"));
  EXPECT_EQ(box(1), QStringLiteral("Height"));
  EXPECT_EQ(box(2), QStringLiteral("Dist"));
  EXPECT_EQ(box(3), QStringLiteral("0.25000"));
  EXPECT_EQ(box(4), QStringLiteral("8"));
  EXPECT_EQ(box(5), QStringLiteral("Route A"));
  EXPECT_EQ(box(6), QStringLiteral("1"));
  EXPECT_EQ(box(7), QStringLiteral("12.34500"));
  EXPECT_EQ(box(8), QString());
  EXPECT_EQ(box(9), QStringLiteral("12.34500+-｜12.00000,13.00000"));
  EXPECT_EQ(box(10), QStringLiteral("8"));
  // 1.75000 matches (8 − 1) × 0.25, the distance that the eight points at the step in box 3 cover.
  EXPECT_EQ(page().lbl緒元単位[1]->text(), QStringLiteral("⇒ 距離：1.75000(m)"));
  EXPECT_EQ(page().cbo緒元[0]->currentIndex(), 1);
  EXPECT_TRUE(page().optKP[0]->isChecked());
  EXPECT_TRUE(page().opt上下[1]->isChecked());
  EXPECT_FALSE(page().chk補修計画範囲->isChecked());
  EXPECT_EQ(page().txt補修計画範囲[0]->text(), QStringLiteral("12.00000"));
  EXPECT_EQ(page().txt補修計画範囲[1]->text(), QStringLiteral("13.00000"));
  EXPECT_FALSE(mainwindow::enabledFlag(page().txt緒元[9]));
  EXPECT_FALSE(mainwindow::enabledFlag(page().cmdERD上書き));
  EXPECT_EQ(platform::textTag(page().cmdERD上書き).toStdString(), a.FullPath);
  // Right after display each tag equals its box's text, and get緒元情報 relies on that to tell an
  // edited box from an untouched one.
  for (int i : page().txt緒元.indexes()) EXPECT_EQ(platform::textTag(page().txt緒元[i]), box(i)) << i;
  EXPECT_EQ(platform::textTag(page().txt補修計画範囲[1]), QStringLiteral("13.00000"));
  // Display must clear this flag again, or the panel's handlers would stay silenced.
  EXPECT_FALSE(top->EventStopLocal);
}

// Elevation choice 1 stores "RElev". The range lives only inside PositionText, with RangeText left
// empty. The comment box is trimmed.
TEST_F(HeaderPanel, ReadBackKeepsRightElevationAndTheRangeOnce) {
  add({profileFile("A.ERD")});
  core::typProfile& a = project().Profiles[1];
  profiles::Disp緒元情報(*top, a);
  page().txt緒元[8]->setText(QStringLiteral("  note  "));
  profiles::get緒元情報(*top, a);
  EXPECT_EQ(a.ERDHeader.ShortName[1], "RElev");
  EXPECT_EQ(a.ERDHeader.PositionText, "12.34500+-｜12.00000,13.00000");
  EXPECT_EQ(a.ERDHeader.RangeText, "");
  EXPECT_EQ(a.ERDHeader.StartKP, 12.345);
  EXPECT_EQ(a.ERDHeader.KPDirection, 0);
  EXPECT_EQ(a.ERDHeader.Lane, -1);
  EXPECT_EQ(a.ERDHeader.RangeStart, 12.0);
  EXPECT_EQ(a.ERDHeader.RangeEnd, 13.0);
  EXPECT_EQ(a.ERDHeader.RangeSwitch, 0);
  EXPECT_EQ(a.ERDHeader.NumSamples, 8);
  EXPECT_EQ(a.Info.Comment, "note");
  // Displaying the stored record again gives the same position string, so the range is not
  // appended a second time.
  profiles::Disp緒元情報(*top, a);
  EXPECT_EQ(box(9), QStringLiteral("12.34500+-｜12.00000,13.00000"));

  // Item 0 of the elevation choice stores the left short name; the other options their codes.
  page().cbo緒元[0]->setCurrentIndex(0);
  page().optKP[1]->setChecked(true);
  page().opt上下[2]->setChecked(true);
  page().chk補修計画範囲->setChecked(true);
  profiles::get緒元情報(*top, a);
  // Choosing optKP[1] and opt上下[2] turns the position's "+-" into "-0".
  EXPECT_EQ(a.ERDHeader.ShortName[1], "LElev.");
  EXPECT_EQ(a.ERDHeader.KPDirection, 1);
  EXPECT_EQ(a.ERDHeader.Lane, 0);
  EXPECT_EQ(a.ERDHeader.RangeSwitch, 1);
  EXPECT_EQ(a.ERDHeader.PositionText, "12.34500-0｜12.00000,13.00000");
}

// b.erd carries no start KP, so boxes 7 and 9 start blank.
TEST_F(HeaderPanel, ReadBackStoresOnlyTheEditableFieldsAndABlankStartKpIsUnset) {
  add({profileFile("b.erd")});
  core::typProfile& b = project().Profiles[1];
  profiles::Disp緒元情報(*top, b);
  EXPECT_EQ(box(3), QStringLiteral("0.00305"));
  EXPECT_EQ(box(4), QStringLiteral("5"));
  EXPECT_EQ(box(10), QStringLiteral("7"));
  EXPECT_EQ(box(7), QString());
  EXPECT_EQ(box(9), QString());
  EXPECT_EQ(page().cbo緒元[0]->currentIndex(), 0);
  EXPECT_TRUE(page().opt上下[2]->isChecked());
  const core::typERDHeader before = b.ERDHeader;
  // The locked boxes only show the record: whatever they hold is never read back.
  for (int i : {1, 2, 3, 4, 6, 10}) page().txt緒元[i]->setText(QStringLiteral("999"));
  page().txt補修計画範囲[0]->setText(QStringLiteral("12"));
  profiles::get緒元情報(*top, b);
  EXPECT_EQ(b.ERDHeader.Step, before.Step);  // 0.003048 m, not the 0.00305 shown
  EXPECT_EQ(b.ERDHeader.NumSamples, before.NumSamples);
  EXPECT_EQ(b.ERDHeader.NumSamplesHeader, before.NumSamplesHeader);
  EXPECT_EQ(b.ERDHeader.NumChannels, before.NumChannels);
  EXPECT_EQ(b.ERDHeader.GenName, before.GenName);
  EXPECT_EQ(b.ERDHeader.XLabel, before.XLabel);
  // A blank start box stores kUnset, and the position text becomes empty to match.
  EXPECT_EQ(b.ERDHeader.StartKP, core::kUnset);
  EXPECT_EQ(b.ERDHeader.PositionText, "");
  EXPECT_EQ(b.ERDHeader.RangeStart, 12.0);
  // Only the typed range start is stored. The blank end stays kUnset.
  EXPECT_EQ(b.ERDHeader.RangeEnd, core::kUnset);
}

// The start box shows 12.34568, but because the box still equals its tag, reading back keeps the
// record's full 12.3456789.
TEST_F(HeaderPanel, UneditedNumbersKeepTheirDigitsAndEditedOnesTakeTheBox) {
  add({profileFile("A.ERD")});
  core::typProfile& a = project().Profiles[1];
  a.ERDHeader.StartKP = 12.3456789;
  a.ERDHeader.RangeEnd = 13.0000049;
  profiles::Disp緒元情報(*top, a);
  EXPECT_EQ(box(7), QStringLiteral("12.34568"));
  profiles::get緒元情報(*top, a);
  EXPECT_EQ(a.ERDHeader.StartKP, 12.3456789);
  EXPECT_EQ(a.ERDHeader.RangeEnd, 13.0000049);
  page().txt緒元[7]->setText(QStringLiteral("12.5"));
  // An edited, now blank range box stores kUnset.
  page().txt補修計画範囲[1]->setText(QString());
  profiles::get緒元情報(*top, a);
  EXPECT_EQ(a.ERDHeader.StartKP, 12.5);
  EXPECT_EQ(a.ERDHeader.RangeEnd, core::kUnset);
}

TEST_F(HeaderPanel, InvalidFieldsAreColouredAsAWarning) {
  add({profileFile("A.ERD")});
  profiles::Disp緒元情報(*top, project().Profiles[1]);
  const QColor white(255, 255, 255);
  const struct {
    int box;
    QString text;
    // Blank start KP is red, non-numeric is blue, and zero or negative is green, as is a title
    // holding the full-width bar. A warning also turns the text white. A valid value, or the blank
    // box 0, keeps the system window colour.
    QColor colour;  // invalid colour; none when not valid
  } cases[] = {
      {7, "", QColor(255, 0, 0)},  {7, "abc", QColor(0, 0, 255)},
      {7, "0", QColor(0, 128, 0)}, {7, "-1.5", QColor(0, 128, 0)},
      {7, " 3 ", QColor()},        {5, "T｜x", QColor(0, 128, 0)},
      {5, "Route", QColor()},      {0, "", QColor()},
  };
  for (const auto& c : cases) {
    QLineEdit* field = page().txt緒元[c.box];
    field->setText(c.text);
    profiles::chkDat_不正項目の色表示(*top, 1);
    const QPalette palette = field->palette();
    if (c.colour.isValid()) {
      EXPECT_EQ(palette.color(QPalette::Base), c.colour) << c.box << c.text.toStdString();
      EXPECT_EQ(palette.color(QPalette::Text), white) << c.box << c.text.toStdString();
    } else {
      EXPECT_EQ(palette.color(QPalette::Base), platform::qColorFromWindows(platform::kSysColorWindow))
          << c.box << c.text.toStdString();
    }
    // A valid value goes back in before the next case.
    field->setText(c.box == 7 ? "1" : "T");
  }
  // Other page flags check nothing.
  page().txt緒元[7]->setText(QString());
  profiles::chkDat_不正項目の色表示(*top, 2);
  // The last flag-1 check saw "1", so the window colour stays even though the box is now blank.
  EXPECT_EQ(page().txt緒元[7]->palette().color(QPalette::Base), platform::qColorFromWindows(platform::kSysColorWindow));
}

}  // namespace
