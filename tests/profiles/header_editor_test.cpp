#include "profiles/header_editor.h"

#include "profile_window_fixture.h"
#include "core/erd_file.h"
#include "platform/cp932.h"
#include "platform/qt/form_routines.h"
#include "support/external_programs.h"
#include "support/file_size_limit.h"
#include "support/guarded_fifo.h"

#include <QPalette>
#include <QProcess>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

namespace fs = std::filesystem;
using platform::Answer;
using testing_support::readFile;

class HeaderEditor : public ProfileWindowTest {
 protected:
  void SetUp() override {
    ProfileWindowTest::SetUp();
    profiles::installHeaderEditor(*top);
    // The Profile page list's click handler as far as the editor relies on it: it stores the panel.
    mainwindow::frmTop* window = top.get();
    top->routines.lstProfile_Click = [this, window] {
      ++listClicks;
      if (core::gCurProfile > 0) window->routines.get緒元情報(core::gCurProfile);
    };
  }

  // Makes profile k current and shows it, as selecting it in the list does.
  void show(int k) {
    top->EventStopLocal = true;
    page().lstProfile->setCurrentRow(k - 1);
    top->EventStopLocal = false;
    core::gCurProfile = k;
    profiles::Disp緒元情報(*top, project().Profiles[static_cast<size_t>(k)]);
  }
  QLineEdit* box(int i) { return page().txt緒元[i]; }
  std::string titleLine(const std::string& file) {
    const std::string bytes = readFile(file);
    const size_t at = bytes.find("TITLE");
    return bytes.substr(at, bytes.find('\r', at) - at);
  }

  int listClicks = 0;
};

TEST_F(HeaderEditor, TheTitleCheckFindsTheBarInTheRecordsAndInThePanel) {
  ASSERT_TRUE(add({profileFile("A.ERD"), profileFile("b.erd")}));
  show(2);
  EXPECT_TRUE(profiles::chkDat_プロファイルタイトル(*top, 255));
  // An edit still in the panel counts: saving must not go on with the old title.
  box(5)->setText(QStringLiteral("B｜2"));
  EXPECT_TRUE(profiles::chkDat_プロファイルタイトル(*top, 254));
  top->setCurrentPage(0);
  EXPECT_FALSE(profiles::chkDat_プロファイルタイトル(*top, 1));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "プロファイルデータ不正");
  EXPECT_NE(messages.last().text.find("ファイル名：b.erd"), std::string::npos);
  EXPECT_EQ(top->currentPage(), 1);
}

TEST_F(HeaderEditor, AStartKpChangeUpdatesThePositionOnceAndEnterAppliesIt) {
  ASSERT_TRUE(add({profileFile("A.ERD")}));
  show(1);
  int positions = 0;
  QObject::connect(box(9), &QLineEdit::textChanged, [&positions] { ++positions; });
  box(7)->setText(QStringLiteral("12.3"));
  box(7)->setText(QStringLiteral("12.30"));  // the same number: no change
  EXPECT_EQ(positions, 1);
  EXPECT_EQ(box(9)->text(), QStringLiteral("12.30000+-｜12.00000,13.00000"));
  EXPECT_EQ(platform::textTag(box(7)), QStringLiteral("12.3"));

  // Enter in any header box applies the changed start KP; unchanged, it does nothing.
  Q_EMIT box(5)->returnPressed();
  EXPECT_EQ(listClicks, 1);
  EXPECT_DOUBLE_EQ(project().Profiles[1].ERDHeader.StartKP, 12.3);
  for (int p : {2, 3, 4, 6, 10, 11, 12, 13}) EXPECT_TRUE(top->needsRedraw(p)) << p;
  Q_EMIT box(7)->returnPressed();
  EXPECT_EQ(listClicks, 1);
}

TEST_F(HeaderEditor, TheClearButtonEmptiesThePosition) {
  ASSERT_TRUE(add({profileFile("A.ERD")}));
  show(1);
  page().optKP[1]->setChecked(true);
  page().cmd位置情報クリア->click();
  EXPECT_EQ(box(7)->text(), QString());
  EXPECT_EQ(box(7)->palette().color(QPalette::Base), QColor(255, 0, 0));
  EXPECT_TRUE(page().optKP[0]->isChecked());
  EXPECT_TRUE(page().opt上下[2]->isChecked());
  EXPECT_EQ(box(9)->text(), QString());
  EXPECT_EQ(platform::textTag(box(7)), QString());
}

TEST_F(HeaderEditor, ARangeChangeMakesEveryProfilesRepairWavesStale) {
  ASSERT_TRUE(add({profileFile("A.ERD"), profileFile("b.erd")}));
  for (int k : {1, 2}) {
    core::typRepairStudy& s = project().Profiles[static_cast<size_t>(k)].Analysis.RepairStudy;
    for (core::typSeries* wave : {&s.ProfileSet.Wave, &s.SSet.Wave, &s.SDashSet.Wave, &s.MSet.Wave, &s.MDashSet.Wave,
                                  &s.MDoubleDashSet.Wave, &s.IdealSet.Wave, &s.LWave.Series})
      wave->Valid = true;
  }
  page().txt補修計画範囲[1]->setText(QStringLiteral("14"));
  for (int k : {1, 2}) {
    const core::typRepairStudy& s = project().Profiles[static_cast<size_t>(k)].Analysis.RepairStudy;
    EXPECT_TRUE(s.ProfileSet.Wave.Valid);
    for (const core::typSeries* wave : {&s.SSet.Wave, &s.SDashSet.Wave, &s.MSet.Wave, &s.MDashSet.Wave,
                                        &s.MDoubleDashSet.Wave, &s.IdealSet.Wave, &s.LWave.Series})
      EXPECT_FALSE(wave->Valid);
  }
}

TEST_F(HeaderEditor, ShowingAndStoringAProfileChangesNothingInIt) {
  ASSERT_TRUE(add({profileFile("b.erd")}));
  core::typProfile& b = project().Profiles[1];
  b.ERDHeader.ShortName[1] = "Elev";
  b.ERDHeader.Title = " Route B ";
  b.Info.Comment = "two\nlines";
  const core::typProfile before = b;
  show(1);
  top->routines.get緒元情報(1);
  EXPECT_EQ(b.ERDHeader.ShortName[1], before.ERDHeader.ShortName[1]);
  EXPECT_EQ(b.ERDHeader.Title, before.ERDHeader.Title);
  EXPECT_EQ(b.Info.Comment, before.Info.Comment);
  page().cbo緒元[0]->setCurrentIndex(1);
  box(5)->setText(QStringLiteral(" New "));
  top->routines.get緒元情報(1);
  EXPECT_EQ(b.ERDHeader.ShortName[1], "RElev");
  EXPECT_EQ(b.ERDHeader.Title, "New");
}

TEST_F(HeaderEditor, TheTitleOverwriteWritesOnlyTheProfilesOwnErdFile) {
  const std::string real = profileFile("A.ERD");
  ASSERT_TRUE(add({real}));
  const std::string original = readFile(real);
  const std::string text = files.file("notes.txt");
  testing_support::writeFile(text, original);
  const std::string link = files.file("link.ERD");
  fs::create_symlink(real, link);
  struct Case {
    const char* label;
    std::string path;
  } const refused[] = {
      {"missing file", files.file("gone.ERD")},
      {"not an ERD file", text},
      {"symbolic link", link},
      {"relative path", "A.ERD"},
      {"no file", ""},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.label);
    project().Profiles[1].FullPath = c.path;
    show(1);
    page().cmdERD上書き->setEnabled(true);
    messages.clear();
    page().cmdERD上書き->click();
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().title, "警告");
    EXPECT_FALSE(mainwindow::enabledFlag(page().cmdERD上書き));
    EXPECT_EQ(readFile(real), original);
    EXPECT_EQ(readFile(text), original);
  }

  project().Profiles[1].FullPath = real;
  show(1);
  page().opt上下[0]->setChecked(true);  // the position changes: the overwrite becomes possible
  EXPECT_TRUE(mainwindow::enabledFlag(page().cmdERD上書き));
  EXPECT_TRUE(mainwindow::enabledFlag(box(9)));
  box(5)->setText(QStringLiteral("A｜B"));
  messages.clear();
  page().cmdERD上書き->click();  // OK to the question, then the bar is refused
  EXPECT_EQ(messages.last().title, "プロファイルデータ不正");
  EXPECT_EQ(readFile(real), original);
  EXPECT_TRUE(mainwindow::enabledFlag(page().cmdERD上書き));

  box(5)->setText(QStringLiteral(" Route A2 "));
  messages.answer(Answer::Cancel);
  page().cmdERD上書き->click();
  EXPECT_EQ(readFile(real), original);
  messages.clear();
  page().cmdERD上書き->click();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text,
            "下記のERDファイルのタイトル情報を書き換えます。\n\n" + real + "\n\nよろしいですか？");
  EXPECT_EQ(titleLine(real), *platform::tryToCp932("TITLE   Route A2｜12.34500++｜12.00000,13.00000"));
  EXPECT_FALSE(mainwindow::enabledFlag(page().cmdERD上書き));
  EXPECT_FALSE(mainwindow::enabledFlag(box(9)));
  EXPECT_EQ(project().Profiles[1].ERDHeader.Title, "Route A");  // the record waits for the panel's commit
}

// An ERD file of the header's texts, each line ended by `eol`.
std::string erdText(const std::string& title, const std::string& shortName, const std::string& genName,
                    const std::string& eol) {
  std::string text;
  for (const std::string& line :
       {std::string("ERDFILEV2.00"), std::string("      1,      3,      3,      1,      5, 0.250000    ,     -1,"),
        "TITLE   " + title, "SHORTNAM" + shortName, std::string("UNITSNAMmm"), "GENNAME " + genName,
        std::string("XLABEL  Dist"), std::string("XUNITS  m"), std::string("END"), std::string("1.0"),
        std::string("2.0"), std::string("3.0")})
    text += line + eol;
  return text;
}

// The title overwrite writes the new TITLE line in the file's own encoding and leaves every other
// byte as it was (a byte-order mark, LF line ends): a UTF-8 file stays UTF-8 and a CP932 file
// CP932, and each reads back with its other texts as they were.
TEST_F(HeaderEditor, TheTitleOverwriteKeepsTheFilesEncodingAndEveryOtherByte) {
  const std::string mark = "\xEF\xBB\xBF";
  const struct {
    const char* name;
    std::string before;
    std::string title;
    std::string after;
    std::string shortName, genName;
  } cases[] = {
      {"utf8.erd", erdText("測点", "左", "路面計測", "\n"), "新しい題名",
       erdText("新しい題名｜3.50000+0", "左", "路面計測", "\n"), "左", "路面計測"},
      {"marked.erd", mark + erdText("測点", "左", "路面計測", "\r\n"), "ﾄｱ",
       mark + erdText("ﾄｱ｜3.50000+0", "左", "路面計測", "\r\n"), "左", "路面計測"},
      {"cp932.erd", *platform::tryToCp932(erdText("ﾄｱ", "ﾋﾀﾞﾘ", "ﾑｷ", "\r\n")), "ﾎｱ",
       *platform::tryToCp932(erdText("ﾎｱ｜3.50000+0", "ﾋﾀﾞﾘ", "ﾑｷ", "\r\n")), "ﾋﾀﾞﾘ", "ﾑｷ"},
  };
  int k = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = testing_support::writeFile(files.file(c.name), c.before);
    ASSERT_TRUE(add({file}));
    show(++k);
    box(7)->setText(QStringLiteral("3.5"));
    ASSERT_EQ(box(9)->text(), QStringLiteral("3.50000+0"));
    box(5)->setText(QString::fromStdString(c.title));
    messages.clear();
    page().cmdERD上書き->click();
    EXPECT_EQ(messages.count(), 1u);  // the question alone
    EXPECT_EQ(readFile(file), c.after);
    core::typERDHeader read;
    ASSERT_TRUE(core::ReadERD(file, read));
    EXPECT_EQ(read.Title, c.title);
    EXPECT_EQ(read.ShortName[1], c.shortName);
    EXPECT_EQ(read.GenName, c.genName);
  }
}

// A UTF-8 file whose only sign of UTF-8 is its title line (the full-width bar of the position
// takes three bytes) loses it when the position is emptied: a title such as "20°C" (C2 B0, ﾂｰ in
// CP932) would then make the file read as CP932, and is refused with the file left as it was; an
// ASCII title leaves a file that reads the same in either encoding, and is written.
TEST_F(HeaderEditor, TheTitleOverwriteRefusesATitleThatWouldChangeTheFilesEncoding) {
  const struct {
    const char* title;
    bool refused;
  } cases[] = {{"20°C", true}, {"Route 2", false}};
  int k = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const std::string before = erdText("測点｜1.00000+0", "Left", "Profile", "\r\n");
    const std::string file = testing_support::writeFile(files.file("lone" + std::to_string(++k) + ".erd"), before);
    ASSERT_TRUE(add({file}));
    show(k);
    ASSERT_EQ(box(9)->text(), QStringLiteral("1.00000+0"));
    box(7)->setText(QString());
    ASSERT_EQ(box(9)->text(), QString());
    box(5)->setText(QString::fromStdString(c.title));
    messages.clear();
    page().cmdERD上書き->click();
    if (c.refused) {
      ASSERT_EQ(messages.count(), 2u);
      EXPECT_EQ(messages.last().text,
                "タイトルを書き換えると UTF-8 のファイルとして読めなくなるため、書き換えませんでした: 20°C"
                "\n\nファイル名：" +
                    file);
      EXPECT_EQ(readFile(file), before);
      EXPECT_TRUE(mainwindow::enabledFlag(page().cmdERD上書き));
    } else {
      EXPECT_EQ(messages.count(), 1u);  // the question alone
      EXPECT_EQ(readFile(file), erdText(c.title, "Left", "Profile", "\r\n"));
      EXPECT_FALSE(mainwindow::enabledFlag(page().cmdERD上書き));
    }
  }
}

// The title overwrite rewrites only a file the reader takes as a whole, and only the TITLE lines
// of the keyword block the reader reads: a file changed since it was registered into one the reader
// refuses is left as it is, and the warning gives the reader's reason.
TEST_F(HeaderEditor, TheTitleOverwriteRefusesEveryFileTheReaderRefuses) {
  top->show();
  const std::string good = erdText("Route", "Left", "Profile", "\r\n");
  const std::string sizes1 = "ERDFILEV2.00\r\n      1,      3,      3,      1,      5, 0.250000    ,     -1,\r\n";
  std::string longBlock = sizes1;  // a TITLE line after the 100 keyword lines the reader reads
  for (int i = 0; i < 110; ++i) longBlock += "COMMENT " + std::to_string(i) + "\r\n";
  longBlock += "TITLE   Route\r\nEND\r\n1.0\r\n2.0\r\n3.0\r\n";
  const struct {
    const char* label;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"keyword block of more than 100 lines", longBlock, "103 行目の値の数 (2) がチャンネル数 (1) と一致しません。"},
      {"TITLE line among the data", good + "TITLE   Stray\r\n4.0\r\n",
       "13 行目の値の数 (2) がチャンネル数 (1) と一致しません。"},
      {"two channels cut after the first value of the last line",
       "ERDFILEV2.00\r\n      2,      3,      3,      1,      5, 0.250000    ,     -1,\r\nTITLE   Route\r\nEND\r\n"
       "1.0 1.5\r\n2.0 2.5\r\n3.0",
       "7 行目の値の数 (1) がチャンネル数 (2) と一致しません。"},
      {"sizes line of four fields",
       "ERDFILEV2.00\r\n      1,      3,      3,      1,\r\nTITLE   Route\r\nEND\r\n1.0\r\n",
       "2 行目（チャンネル数・データ数・ピッチの行）の項目が足りません。"},
  };
  int k = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string file = testing_support::writeFile(files.file("f" + std::to_string(++k) + ".erd"), good);
    ASSERT_TRUE(add({file}));
    testing_support::writeFile(file, c.bytes);
    show(k);
    box(5)->setText(QStringLiteral("Route 2"));
    box(7)->setText(QStringLiteral("1.5"));
    ASSERT_TRUE(page().cmdERD上書き->isEnabled());
    messages.clear();
    page().cmdERD上書き->click();
    ASSERT_EQ(messages.count(), 2u);
    EXPECT_EQ(messages.last().title, "警告");
    EXPECT_EQ(messages.last().text, "ERDファイルとして読めないファイルのため、タイトルを書き換えませんでした。\n" +
                                        c.reason + "\n\nファイル名：" + file);
    EXPECT_EQ(readFile(file), c.bytes);
    EXPECT_TRUE(mainwindow::enabledFlag(page().cmdERD上書き));
  }
}

// Another program that renames a new version over the file, or cuts it in place, while the title
// overwrite copies it: the other program's file is left as it is, the copy of the old one goes, and
// the warning says that the file changed meanwhile. The copy waits after its first block until the
// other program has ended.
TEST_F(HeaderEditor, AFileAnotherProgramChangesWhileItsTitleIsWrittenIsLeftAsThatProgramLeftIt) {
  top->show();
  ASSERT_TRUE(testing_support::programInstalled("mv", "coreutils"));
  ASSERT_TRUE(testing_support::programInstalled("truncate", "coreutils"));
  // Some 3 MB of profile: more than one block of the copy.
  std::string bytes = erdText("Route", "Left", "Profile", "\r\n");
  for (int i = 0; i < 200000; ++i) bytes += "  1.25000000 \r\n";
  const std::string next = erdText("Route, next survey", "Left", "Profile", "\r\n");
  const struct {
    const char* label;
    const char* program;
    std::function<QStringList(const std::string& file)> arguments;
    std::string left;  // what the other program leaves
  } cases[] = {
      {"a new version renamed over it", "mv",
       [this, &next](const std::string& file) {
         const std::string other = testing_support::writeFile(files.file("next.tmp"), next);
         return QStringList{QString::fromStdString(other), QString::fromStdString(file)};
       },
       next},
      {"cut in place", "truncate",
       [](const std::string& file) {
         return QStringList{QStringLiteral("-s"), QStringLiteral("1000000"), QString::fromStdString(file)};
       },
       bytes.substr(0, 1000000)},
  };
  int k = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string file = testing_support::writeFile(files.file("big" + std::to_string(++k) + ".erd"), bytes);
    ASSERT_TRUE(add({file}));
    show(k);
    box(5)->setText(QStringLiteral("Route 2"));
    box(7)->setText(QStringLiteral("1.5"));
    ASSERT_TRUE(page().cmdERD上書き->isEnabled());
    int blocks = 0;
    int exitCode = -1;
    const QStringList arguments = c.arguments(file);
    const core::TitleCopyProbe previous = core::setTitleCopyProbe([&] {
      if (blocks++ == 0) exitCode = QProcess::execute(QString::fromUtf8(c.program), arguments);
    });
    messages.clear();
    page().cmdERD上書き->click();
    core::setTitleCopyProbe(previous);
    ASSERT_GE(blocks, 1);
    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(messages.count(), 2u);
    EXPECT_EQ(messages.last().title, "警告");
    EXPECT_EQ(messages.last().text,
              "タイトルを書き換えている間にファイルが変更されたため、書き換えませんでした。\n"
              "変更されたファイルはそのまま残しています。\n\nファイル名：" +
                  file);
    EXPECT_EQ(readFile(file), c.left);
    EXPECT_TRUE(mainwindow::enabledFlag(page().cmdERD上書き));
  }
  // Nothing of the overwrites is left beside the files.
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(files.path())) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"big1.erd", "big2.erd"}));
}

// ERD上書き of a file that another program has made a named pipe or a folder while the question was
// open, or whose new file the disk cannot hold: the box names the file the user chose and the
// reason, not a routine, and the file is left as it was.
TEST_F(HeaderEditor, TheTitleOverwriteNamesTheFileAndTheReasonItFailed) {
  top->show();
  std::optional<testing_support::GuardedFifo> fifo;
  const struct {
    const char* label;
    std::function<void(const std::string& file)> meanwhile;
    bool diskFull;
    std::string text;  // after the file's name
    const char* title;
  } cases[] = {
      {"named pipe",
       [&fifo](const std::string& file) {
         fs::remove(file);
         fifo.emplace(file);
       },
       false,
       "ファイルを開けないため、タイトルを書き換えませんでした。\n通常のファイルではありません（名前付きパイプ）。",
       "警告"},
      {"folder",
       [](const std::string& file) {
         fs::remove(file);
         fs::create_directory(file);
       },
       false, "ファイルを開けないため、タイトルを書き換えませんでした。\n通常のファイルではありません（フォルダー）。",
       "警告"},
      {"full disk", {}, true, "ファイルを作成できませんでした。（Write error: File too large）", core::kAppTitle},
  };
  int k = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::string bytes = erdText("Route", "Left", "Profile", "\r\n");
    for (int i = 0; i < 1000; ++i) bytes += "  1.25000000 \r\n";  // some 15 KB, for a disk with room for 4 KB
    const std::string file = testing_support::writeFile(files.file("t" + std::to_string(++k) + ".erd"), bytes);
    ASSERT_TRUE(add({file}));
    show(k);
    box(5)->setText(QStringLiteral("Route 2"));
    box(7)->setText(QStringLiteral("1.5"));
    ASSERT_TRUE(page().cmdERD上書き->isEnabled());
    messages.clear();
    if (c.meanwhile) messages.answer(Answer::OK, [&] { c.meanwhile(file); });
    {
      std::optional<testing_support::FileSizeLimit> disk;
      if (c.diskFull) disk.emplace(4096);
      page().cmdERD上書き->click();
    }
    ASSERT_EQ(messages.count(), 2u);
    EXPECT_EQ(messages.last().title, c.title);
    const std::string named = c.diskFull ? "\nファイル名：" : "\n\nファイル名：";
    EXPECT_EQ(messages.last().text, c.text + named + file);
    if (c.diskFull) {
      EXPECT_EQ(readFile(file), bytes);
    }
    EXPECT_TRUE(mainwindow::enabledFlag(page().cmdERD上書き));
  }
  ASSERT_TRUE(fifo);
  EXPECT_FALSE(fifo->released());
}

TEST_F(HeaderEditor, TheCorrectionRewritesTheFileWithItsRealPointCount) {
  // The file's header promises 7 points; it holds 5.
  const std::string file = profileFile("b.erd");
  const std::string bytes = readFile(file);
  ASSERT_TRUE(add({file}));
  show(1);
  ASSERT_EQ(box(4)->text(), QStringLiteral("5"));
  ASSERT_EQ(box(10)->text(), QStringLiteral("7"));

  messages.answer(Answer::Cancel);
  profiles::cmdERD修正_Click(*top);
  EXPECT_EQ(readFile(file), bytes);

  profiles::cmdERD修正_Click(*top);
  EXPECT_NE(readFile(file).find("      1,      5,      5,"), std::string::npos);
  EXPECT_EQ(project().Profiles[1].ERDHeader.NumSamplesHeader, 5);
  EXPECT_EQ(box(10)->text(), QStringLiteral("5"));
  EXPECT_FALSE(mainwindow::enabledFlag(page().cmdERD修正));
  EXPECT_TRUE(top->needsRedraw(5));

  project().Profiles[1].FullPath.clear();
  messages.clear();
  profiles::cmdERD修正_Click(*top);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "警告");
}

}  // namespace
