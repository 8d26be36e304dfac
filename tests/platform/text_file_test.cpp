#include "platform/text_file.h"

#include "support/file_size_limit.h"
#include "support/guarded_fifo.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace platform;

namespace {

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace

// The split text must give the same bytes as converting line by line, and leave the ASCII end
// where it stands, wherever the last non-ASCII character falls (block edges included).
TEST(Cp932Text, ConvertsUpToTheLastNonAsciiLineOnly) {
  const std::string numbers(5000, '7');
  // A two-byte character ending the first 4096-byte block, and one starting a line there.
  const std::string blockEnd = std::string(4095, 'x').append("×");
  const std::string blockStart = std::string(4094, 'x');
  const std::string katakana = "ｱ" + std::string(8190, 'y');
  const std::vector<std::vector<std::string>> cases = {
      {"1.0, 2.0", "3.0"},
      {"Start(KP), IRI(OCT合算)", numbers, "4.0"},
      {"a", "b", "末尾"},
      {numbers, "中", numbers},
      {blockEnd, numbers},
      {blockStart, katakana},
      {},
  };
  for (const auto& lines : cases) {
    const std::string text = joined(lines);
    bool ok = false, joinOk = false;
    const Cp932Text bytes = toCp932Text(text, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(bytes.converted + std::string(bytes.rest), joinCp932Lines(lines, joinOk)) << text.substr(0, 40);
    // The rest is a view into the text itself, starting at a line start.
    if (!bytes.rest.empty()) {
      EXPECT_EQ(bytes.rest.data() + bytes.rest.size(), text.data() + text.size());
      EXPECT_TRUE(bytes.rest.data() == text.data() || bytes.rest.data()[-1] == '\n');
    }
  }
  // Text without a line break at its end converts whole.
  bool ok = false;
  EXPECT_EQ(toCp932Text("ab\r\n合", ok).converted, "ab\r\n\x8d\x87");

  // A character without a CP932 form clears ok.
  const std::string bad = "x😀\r\n" + numbers + "\r\n";
  const Cp932Text lossy = toCp932Text(bad, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(lossy.converted, "x?\r\n");
}

// Pieces make one file; a writer that fails or is dropped before commit leaves the old file and
// no temporary file behind.
TEST(AtomicWrite, PiecesMakeOneFileAndUnfinishedWritesLeaveNothing) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "atomic_pieces";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string target = (folder / "t.csv").string();
  {
    AtomicFileWriter file(target);
    ASSERT_TRUE(file.write("head\r\n"));
    ASSERT_TRUE(file.write(""));
    ASSERT_TRUE(file.write("1, 2\r\n"));
    ASSERT_TRUE(file.commit());
    EXPECT_FALSE(file.write("late"));
    EXPECT_FALSE(file.commit());
  }
  {
    AtomicFileWriter dropped(target);
    ASSERT_TRUE(dropped.write("half"));
  }
  AtomicFileWriter missing((folder / "missing" / "t.csv").string());
  EXPECT_FALSE(missing.write("x"));
  EXPECT_FALSE(missing.commit());

  std::string bytes;
  ASSERT_TRUE(readWholeFile(target, bytes));
  EXPECT_EQ(bytes, "head\r\n1, 2\r\n");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
  EXPECT_EQ(files, 1);
  std::filesystem::remove_all(folder);
}

// The new file is renamed over the old one, never copied into it: a reader that opened the old
// file still reads it whole, and the name now leads to another file.
TEST(AtomicWrite, ReplacesTheFileByRenamingSoAnOpenReaderKeepsTheOldOne) {
  testing_support::TempFolder folder;
  const std::string target = folder.file("t.csv");
  const std::string old = "old line\r\n" + std::string(10000, 'o');
  ASSERT_TRUE(writeWholeFileAtomic(target, old));
  struct stat before {};
  ASSERT_EQ(::stat(target.c_str(), &before), 0);
  std::ifstream reader(target, std::ios::binary);
  ASSERT_TRUE(reader);

  ASSERT_TRUE(writeWholeFileAtomic(target, "new\r\n"));
  const std::string seen((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>());
  EXPECT_EQ(seen, old);
  struct stat after {};
  ASSERT_EQ(::stat(target.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(testing_support::readFile(target), "new\r\n");
}

// A new file gets what the user's umask leaves of rw-rw-rw-, as any program's files do; a file
// written again keeps the permissions it has.
TEST(AtomicWrite, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirPermissions) {
  testing_support::TempFolder folder;
  const mode_t saved = ::umask(022);
  const struct {
    mode_t umask;
    mode_t mode;
  } rows[] = {{022, 0644}, {002, 0664}, {077, 0600}, {027, 0640}};
  int n = 0;
  for (const auto& row : rows) {
    ::umask(row.umask);
    const std::string target = folder.file("new" + std::to_string(++n));
    ASSERT_TRUE(writeWholeFileAtomic(target, "x"));
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, row.mode) << std::oct << row.umask;
    EXPECT_EQ(newFilePermissions(), static_cast<std::filesystem::perms>(row.mode)) << std::oct << row.umask;
  }
  ::umask(022);
  const std::string kept = folder.file("kept");
  ASSERT_TRUE(writeWholeFileAtomic(kept, "x"));
  ASSERT_EQ(::chmod(kept.c_str(), 0604), 0);
  ASSERT_TRUE(writeWholeFileAtomic(kept, "y"));
  struct stat status {};
  ASSERT_EQ(::stat(kept.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0604u);
  ::umask(saved);
}

// A failed write gives the system's error number, keeps the old file and leaves no temporary file.
TEST(AtomicWrite, FailuresGiveTheSystemsReason) {
  testing_support::TempFolder folder;
  const std::string target = folder.file("t.csv");
  ASSERT_TRUE(writeWholeFileAtomic(target, "old"));
  {
    testing_support::FileSizeLimit fullDisk(100);
    EXPECT_EQ(writeWholeFileAtomic(target, std::string(1000, 'n')).error, EFBIG);
    AtomicFileWriter pieces(target);
    EXPECT_TRUE(pieces.write(std::string(60, 'a')));
    EXPECT_FALSE(pieces.write(std::string(60, 'b')));
    EXPECT_EQ(pieces.error(), EFBIG);
    EXPECT_FALSE(pieces.commit());
    EXPECT_EQ(pieces.error(), EFBIG);
  }
  EXPECT_EQ(writeWholeFileAtomic(folder.file("missing/t.csv"), "x").error, ENOENT);
  EXPECT_EQ(testing_support::readFile(target), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

namespace {

// Makes a file look as if it had last been written an hour ago.
void makeOld(const std::string& path) {
  namespace fs = std::filesystem;
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

std::set<std::string> filesBelow(const std::string& folder) {
  namespace fs = std::filesystem;
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.symlink_status().type() != fs::file_type::directory)
      names.insert(entry.path().lexically_relative(folder).string());
  return names;
}

}  // namespace

// Writing into a folder removes the plain files that killed saves left there (its own and the ZIP
// library's alike), but no folder (it may be the user's own), no file another save may still be
// writing (changed lately), no symbolic link, and not the temporary file of a save under way.
TEST(SaveLeftovers, WritingInAFolderRemovesOnlyTheFilesKilledSavesLeft) {
  testing_support::TempFolder folder;
  namespace fs = std::filesystem;
  for (const char* name : {".~a.csv.123.tmp", ".~p.prj.456.tmp.aB3dE9"})
    makeOld(testing_support::writeFile(folder.file(name), "partial"));
  for (const char* name : {".~notes.txt", "b.csv.123.tmp", "sub/.~c.csv.1.tmp", ".~notes.1.tmp/mine.txt",
                           ".~Project.789.tmp/Project/User.dat"})
    makeOld(testing_support::writeFile(folder.file(name), "not a leftover here"));
  for (const char* name : {".~notes.1.tmp", ".~Project.789.tmp"}) makeOld(folder.file(name));
  testing_support::writeFile(folder.file(".~d.csv.5.tmp"), "written just now");
  fs::create_symlink(folder.file("b.csv.123.tmp"), folder.file(".~e.csv.6.tmp"));

  AtomicFileWriter underWay(folder.file("x.csv"));
  ASSERT_TRUE(underWay.write("x"));
  ASSERT_TRUE(writeWholeFileAtomic(folder.file("y.csv"), "y"));
  EXPECT_TRUE(underWay.commit());

  EXPECT_EQ(filesBelow(folder.path()),
            (std::set<std::string>{".~notes.txt", "b.csv.123.tmp", "sub/.~c.csv.1.tmp", ".~notes.1.tmp/mine.txt",
                                   ".~Project.789.tmp/Project/User.dat", ".~d.csv.5.tmp", ".~e.csv.6.tmp", "x.csv",
                                   "y.csv"}));
}

namespace {

// This test program started again with one test, talking through its standard input and output.
class SecondProcess {
 public:
  SecondProcess(const std::string& test, const std::string& variable, const std::string& value) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    const std::string filter = "--gtest_filter=" + test;
    ::setenv(variable.c_str(), value.c_str(), 1);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::close(in[1]);
      ::close(out[0]);
      ::execl("/proc/self/exe", "second", filter.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::unsetenv(variable.c_str());
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    output_ = out[0];
  }
  ~SecondProcess() { finish(); }
  SecondProcess(const SecondProcess&) = delete;
  SecondProcess& operator=(const SecondProcess&) = delete;

  // Reads its output until the line comes; false when it ends first.
  bool waitForLine(const std::string& line) {
    for (;;) {
      const size_t at = output.find(line + "\n");
      if (at != std::string::npos && (at == 0 || output[at - 1] == '\n')) return true;
      if (!readSome()) return false;
    }
  }
  void writeLine(const std::string& line) {
    const std::string text = line + "\n";
    if (input_ < 0) return;
    EXPECT_EQ(::write(input_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  // Ends its input, reads the rest of its output and gives its exit status.
  int finish() {
    if (input_ >= 0) ::close(std::exchange(input_, -1));
    while (readSome()) {
    }
    if (output_ >= 0) ::close(std::exchange(output_, -1));
    int status = -1;
    if (pid_ > 0) ::waitpid(std::exchange(pid_, -1), &status, 0);
    return status;
  }
  std::string output;

 private:
  bool readSome() {
    if (output_ < 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(output_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output.append(buffer, static_cast<size_t>(n));
    return true;
  }
  pid_t pid_ = -1;
  int input_ = -1, output_ = -1;
};

}  // namespace

// Run by the test below in a second process: a long save under way, which waits for a line on its
// input between its two halves.
TEST(SaveUnderWayChild, WritesItsFileWhole) {
  const char* target = std::getenv("VELTRANE_SAVE_UNDER_WAY");
  if (!target) GTEST_SKIP() << "runs only as the second process of SaveLeftovers.ASaveOfAnotherProcessIsLeftWhole";
  AtomicFileWriter file(target);
  ASSERT_TRUE(file.write(std::string(1 << 20, 'a')));
  std::cout << "half written" << std::endl;
  std::string line;
  std::getline(std::cin, line);
  ASSERT_TRUE(file.write(std::string(1 << 20, 'b'))) << std::strerror(file.error());
  EXPECT_TRUE(file.commit()) << std::strerror(file.error());
}

// Another process saving into the same folder leaves a save under way whole, however long it has
// been since that one last wrote: its temporary file is locked.
TEST(SaveLeftovers, ASaveOfAnotherProcessIsLeftWhole) {
  namespace fs = std::filesystem;
  testing_support::TempFolder folder;
  const std::string big = folder.file("big.csv");
  SecondProcess other("SaveUnderWayChild.*", "VELTRANE_SAVE_UNDER_WAY", big);
  ASSERT_TRUE(other.waitForLine("half written")) << other.output;
  std::vector<fs::path> temporaries;
  for (const auto& entry : fs::directory_iterator(folder.path())) temporaries.push_back(entry.path());
  ASSERT_EQ(temporaries.size(), 1u);
  makeOld(temporaries.front());

  ASSERT_TRUE(writeWholeFileAtomic(folder.file("small.csv"), "s"));
  EXPECT_TRUE(fs::exists(temporaries.front()));
  other.writeLine("go on");
  EXPECT_EQ(other.finish(), 0) << other.output;
  EXPECT_NE(other.output.find("[  PASSED  ] 1 test"), std::string::npos) << other.output;
  EXPECT_EQ(testing_support::readFile(big), std::string(1 << 20, 'a') + std::string(1 << 20, 'b'));
  EXPECT_EQ(filesBelow(folder.path()), (std::set<std::string>{"big.csv", "small.csv"}));
}

// A folder whose new entry cannot be flushed: the file is in place, but the save says it may not
// survive a crash, with the system's reason.
TEST(AtomicWrite, AFolderThatCannotBeFlushedIsReported) {
  testing_support::TempFolder folder;
  struct FailingFlush {
    FolderSync previous = setFolderSync([](const std::filesystem::path&) {
      errno = EIO;
      return false;
    });
    ~FailingFlush() { setFolderSync(previous); }
  } failing;
  AtomicFileWriter pieces(folder.file("a.csv"));
  ASSERT_TRUE(pieces.write("a"));
  EXPECT_FALSE(pieces.commit());
  EXPECT_EQ(pieces.error(), EIO);
  EXPECT_EQ(writeWholeFileAtomic(folder.file("b.csv"), "b").error, EIO);
  EXPECT_EQ(testing_support::readFile(folder.file("a.csv")), "a");
  EXPECT_EQ(filesBelow(folder.path()), (std::set<std::string>{"a.csv", "b.csv"}));
}

// Pieces give every byte once and in order; a caller waiting for a line end gets the whole line,
// however much longer than a piece it is.
TEST(FilePieces, GiveEveryByteOnceAndGrowForALongLine) {
  testing_support::TempFolder folder;
  const std::string text = "ab\n" + std::string(100, 'x') + "\nlast";
  const std::string path = testing_support::writeFile(folder.file("p.txt"), text);
  FilePieces in(path, 8);
  ASSERT_EQ(in.error(), 0);
  EXPECT_EQ(in.size(), text.size());
  std::string lines;
  for (std::string_view bytes = in.more(); !bytes.empty(); bytes = in.more()) {
    const size_t lineEnd = bytes.find('\n');
    if (lineEnd == std::string_view::npos && !in.atEnd()) continue;
    const size_t taken = lineEnd == std::string_view::npos ? bytes.size() : lineEnd + 1;
    lines += "[" + std::string(bytes.substr(0, taken)) + "]";
    in.take(taken);
  }
  EXPECT_EQ(lines, "[ab\n][" + std::string(100, 'x') + "\n][last]");
  EXPECT_EQ(in.position(), text.size());
  ASSERT_TRUE(in.seek(3));
  EXPECT_EQ(in.more().substr(0, 3), "xxx");
  EXPECT_EQ(FilePieces(folder.file("none")).error(), ENOENT);
  EXPECT_EQ(FilePieces(folder.path()).error(), EISDIR);
}

namespace {

struct EncodingCase {
  const char* name;
  std::string bytes;
  TextEncoding expected;
};

// The encoding told of the whole text, and of the same text given in two pieces cut at every byte.
void expectEncoding(const std::string& name, std::string_view bytes, TextEncoding expected) {
  EXPECT_EQ(textEncoding(bytes), expected) << name;
  for (size_t cut = 0; cut <= bytes.size(); ++cut) {
    TextEncodingCheck check;
    check.add(bytes.substr(0, cut));
    check.add(bytes.substr(cut));
    EXPECT_EQ(check.encoding(), expected) << name << " cut at " << cut;
  }
}

}  // namespace

// Outside text is UTF-8 only when every byte belongs to a well-formed UTF-8 character and the bytes
// hold what CP932 text does not give; CP932 text, plain ASCII and malformed UTF-8 read as CP932.
TEST(TextEncoding, WellFormedUtf8WithMultiByteCharactersIsUtf8) {
  const std::string ascii = "1.5,2.5\r\nabcdefghijklmnop\r\n";
  const EncodingCase cases[] = {
      {"UTF-8 kanji", "距離,標高\r\n1,2\r\n", TextEncoding::Utf8},
      {"UTF-8 after a long ASCII run", ascii + ascii + "終", TextEncoding::Utf8},
      {"byte-order mark alone", "\xEF\xBB\xBF", TextEncoding::Utf8},
      {"four-byte character", "a\xF0\x9F\x98\x80", TextEncoding::Utf8},
      // 距離 in CP932: 8B 97 97 A3.
      {"CP932 kanji", "\x8B\x97\x97\xA3,1\r\n", TextEncoding::Cp932},
      // ﾄｱ in CP932 (C4 B1) is a well-formed two-byte character; a third katakana breaks it.
      {"CP932 half-width katakana", "\xC4\xB1\xB2", TextEncoding::Cp932},
      {"plain ASCII", ascii, TextEncoding::Cp932},
      {"empty", "", TextEncoding::Cp932},
      {"overlong slash", "\xC0\xAF", TextEncoding::Cp932},
      {"overlong three-byte form", "\xE0\x80\xAF", TextEncoding::Cp932},
      {"surrogate", "\xED\xA0\x80", TextEncoding::Cp932},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", TextEncoding::Cp932},
      {"cut at the end", "距\xE9\x9B", TextEncoding::Cp932},
      {"stray continuation byte", "a\x80z", TextEncoding::Cp932},
  };
  for (const auto& c : cases) expectEncoding(c.name, c.bytes, c.expected);
  // A head that stops inside a character may still be UTF-8; a whole text may not.
  TextEncodingCheck head;
  head.add("距\xE9\x9B");
  EXPECT_EQ(head.encoding(false), TextEncoding::Utf8);
  EXPECT_EQ(head.encoding(true), TextEncoding::Cp932);

  // Either encoding reads as UTF-8; a malformed byte of a UTF-8 text becomes U+FFFD.
  EXPECT_EQ(textAsUtf8("\x8B\x97\x97\xA3", TextEncoding::Cp932), "距離");
  EXPECT_EQ(textAsUtf8("距離", TextEncoding::Utf8), "距離");
  EXPECT_EQ(textAsUtf8("a\xC0\xAFz", TextEncoding::Utf8), "a\xEF\xBF\xBD\xEF\xBF\xBDz");
  EXPECT_EQ(utf8MarkBytes(std::string("\xEF\xBB\xBF") + "ERD"), 3u);
  EXPECT_EQ(utf8MarkBytes("\xEF\xBB"), 0u);
}

// Ordinary words, alone and on an ERD title line, read in the encoding they were written in. Half-width
// katakana in CP932 often pair into well-formed two-byte UTF-8 (ﾄｱ, C4 B1, is "ı"); Japanese in
// UTF-8 takes three bytes a character, which CP932 text does not give.
TEST(TextEncoding, OrdinaryWordsReadInTheirOwnEncoding) {
  const struct {
    const char* word;
    std::string cp932;  // the word's CP932 bytes, from the code page's table
  } words[] = {
      {"ﾄｱ", "\xC4\xB1"},
      {"ﾅｶﾊｼ", "\xC5\xB6\xCA\xBC"},
      {"ﾆｼ", "\xC6\xBC"},
      {"ﾎｱ", "\xCE\xB1"},
      {"ﾊｼ", "\xCA\xBC"},
      {"ﾋｶﾞｼ", "\xCB\xB6\xDE\xBC"},
      {"ﾅｲ", "\xC5\xB2"},
      {"ﾑｷ", "\xD1\xB7"},
      {"ﾏｴ", "\xCF\xB4"},
      {"ﾏﾁ", "\xCF\xC1"},
      {"ﾃﾞｰﾀ", "\xC3\xDE\xB0\xC0"},
      {"ｺｰｽ", "\xBA\xB0\xBD"},
      {"ﾄﾝﾈﾙ", "\xC4\xDD\xC8\xD9"},
      {"距離", "\x8B\x97\x97\xA3"},
      {"標高", "\x95\x57\x8D\x82"},
      {"左", "\x8D\xB6"},
      {"路面計測", "\x98\x48\x96\xCA\x8C\x76\x91\xAA"},
      {"ﾌｧｲﾙ出力", "\xCC\xA7\xB2\xD9\x8F\x6F\x97\xCD"},
      // ﾝ and the first byte of ア (DD 83) are a well-formed two-byte character, and 41 is "A".
      {"ﾝア", "\xDD\x83\x41"},
  };
  for (const auto& w : words) {
    const std::string utf8 = w.word;
    expectEncoding(utf8 + " in CP932", w.cp932, TextEncoding::Cp932);
    expectEncoding(utf8 + " in UTF-8", utf8, TextEncoding::Utf8);
    expectEncoding(utf8 + " titled in CP932", "TITLE   " + w.cp932 + "\r\nSHORTNAM\r\n", TextEncoding::Cp932);
    expectEncoding(utf8 + " titled in UTF-8", "TITLE   " + utf8 + "\r\nSHORTNAM\r\n", TextEncoding::Utf8);
  }
}

// A two-byte UTF-8 character is UTF-8 only where CP932 cannot give its bytes: a continuation byte
// 80 or A0, or one from 81 to 9F (a CP932 lead byte) without a CP932 trail byte behind it, even
// when that byte comes in the next piece. Otherwise its bytes are two half-width katakana, or one
// and a CP932 double-byte character, and the text reads as CP932.
TEST(TextEncoding, TwoByteUtf8CountsOnlyWhereCp932CannotGiveIt) {
  const EncodingCase cases[] = {
      {"U+0100 (C4 80)", "\xC4\x80", TextEncoding::Utf8},
      {"no-break space (C2 A0)", "1\xC2\xA0m", TextEncoding::Utf8},
      {"3×4: 97 before 34, no trail", "3\xC3\x97\x34", TextEncoding::Utf8},
      {"× before a line end", "3\xC3\x97\r\n", TextEncoding::Utf8},
      {"× at the end of the text", "3\xC3\x97", TextEncoding::Utf8},
      {"×× then a blank: the second 97 has no trail", "\xC3\x97\xC3\x97 ", TextEncoding::Utf8},
      {"× before A (97 41 is a CP932 character)", "\xC3\x97\x41", TextEncoding::Cp932},
      {"×× then A", "\xC3\x97\xC3\x97\x41", TextEncoding::Cp932},
      {"degree sign (ﾂｰ)", "20\xC2\xB0\x43", TextEncoding::Cp932},
      {"alpha (ﾎｱ)", "\xCE\xB1", TextEncoding::Cp932},
      {"last two-byte character (ﾟｿ)", "\xDF\xBF", TextEncoding::Cp932},
      {"degree sign beside Japanese", "20\xC2\xB0\xE6\xB8\xA9", TextEncoding::Utf8},
  };
  for (const auto& c : cases) expectEncoding(c.name, c.bytes, c.expected);
  // A head cut behind a CP932 lead byte cannot tell yet; the whole text can.
  TextEncodingCheck head;
  head.add("3\xC3\x97");
  EXPECT_EQ(head.encoding(false), TextEncoding::Cp932);
  EXPECT_EQ(head.encoding(true), TextEncoding::Utf8);
}

// Well-formed UTF-8 as RFC 3629 defines it, at each of its limits: the first and last value of
// each length, the overlong forms, the surrogates, values beyond U+10FFFF, cut sequences and
// stray continuation bytes. Each follows あ (E3 81 82), which alone reads as UTF-8, so the text is
// UTF-8 exactly when the bytes after it are well-formed.
TEST(TextEncoding, WellFormedAtEveryLimitOfRfc3629) {
  const struct {
    const char* name;
    std::string bytes;
    bool wellFormed;
  } cases[] = {
      {"U+007F", "\x7F", true},
      {"U+0080", "\xC2\x80", true},
      {"U+07FF", "\xDF\xBF", true},
      {"U+0800", "\xE0\xA0\x80", true},
      {"U+D7FF", "\xED\x9F\xBF", true},
      {"U+E000", "\xEE\x80\x80", true},
      {"U+FFFF", "\xEF\xBF\xBF", true},
      {"U+10000", "\xF0\x90\x80\x80", true},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF", true},
      {"overlong U+0000 (C0 80)", "\xC0\x80", false},
      {"overlong U+007F (C1 BF)", "\xC1\xBF", false},
      {"overlong U+0000 in three bytes", "\xE0\x80\x80", false},
      {"overlong U+07FF in three bytes", "\xE0\x9F\xBF", false},
      {"overlong U+0000 in four bytes", "\xF0\x80\x80\x80", false},
      {"overlong U+FFFF in four bytes", "\xF0\x8F\xBF\xBF", false},
      {"surrogate U+D800", "\xED\xA0\x80", false},
      {"surrogate U+DFFF", "\xED\xBF\xBF", false},
      {"U+110000", "\xF4\x90\x80\x80", false},
      {"lead F5", "\xF5\x80\x80\x80", false},
      {"lead F7", "\xF7\xBF\xBF\xBF", false},
      {"five-byte form", "\xF8\x88\x80\x80\x80", false},
      {"six-byte form", "\xFC\x84\x80\x80\x80\x80", false},
      {"byte FE", "\xFE", false},
      {"byte FF", "\xFF", false},
      {"two-byte form cut at the end", "\xC2", false},
      {"three-byte form cut at the end", "\xE0\xA0", false},
      {"four-byte form cut at the end", "\xF0\x90\x80", false},
      {"three-byte form cut by A", "\xE3\x81\x41", false},
      {"two-byte form cut by a lead", "\xC2\xC2\x80", false},
      {"stray continuation 80", "\x80", false},
      {"stray continuation BF", "\xBF", false},
      {"continuation after a whole character", "\xC2\x80\x80", false},
  };
  for (const auto& c : cases)
    expectEncoding(c.name, "\xE3\x81\x82" + c.bytes, c.wellFormed ? TextEncoding::Utf8 : TextEncoding::Cp932);
}

// A named pipe, a device and a folder are refused by their kind without being opened or waited on:
// by the piece reader, the whole-file reader and the copy.
TEST(FilePieces, NoOrdinaryFileIsWaitedOn) {
  testing_support::TempFolder folder;
  testing_support::GuardedFifo fifo(folder.file("pipe.txt"));
  const std::string link = folder.file("null.txt");
  ASSERT_EQ(::symlink("/dev/null", link.c_str()), 0);
  const struct {
    std::string path;
    int error;
    std::string why;
  } cases[] = {
      {fifo.path(), EINVAL, "通常のファイルではありません（名前付きパイプ）。"},
      {"/dev/null", EINVAL, "通常のファイルではありません（デバイス）。"},
      {link, EINVAL, "通常のファイルではありません（デバイス）。"},
      {folder.path(), EISDIR, "通常のファイルではありません（フォルダー）。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FilePieces(c.path).error(), c.error);
    std::string bytes = "old";
    EXPECT_FALSE(readWholeFile(c.path, bytes));
    EXPECT_EQ(notOrdinaryFile(c.path), c.why);
    EXPECT_EQ(copyIntoNewFile(c.path, folder.file("copy")).error, c.error);
    EXPECT_FALSE(std::filesystem::exists(folder.file("copy")));
  }
  EXPECT_FALSE(fifo.released());
  const std::string plain = testing_support::writeFile(folder.file("plain.txt"), "x");
  EXPECT_EQ(notOrdinaryFile(plain), "");
  EXPECT_EQ(notOrdinaryFile(folder.file("missing")), "");
}

// A copy gives every byte into a new file, or the system's own reason for its failure and no file:
// a write past the room left says so (here "File too large"), not a generic input/output error.
TEST(CopyIntoNewFile, CopiesEveryByteOrGivesTheSystemsReason) {
  testing_support::TempFolder folder;
  std::string bytes;
  for (long long i = 0; bytes.size() < (3u << 20); ++i) bytes += std::to_string(i * 7919 % 100003) + "\r\n";
  const std::string source = testing_support::writeFile(folder.file("source.erd"), bytes);
  ASSERT_TRUE(copyIntoNewFile(source, folder.file("copy.erd")));
  EXPECT_EQ(testing_support::readFile(folder.file("copy.erd")), bytes);
  EXPECT_EQ(copyIntoNewFile(source, folder.file("copy.erd")).error, EEXIST);
  EXPECT_EQ(copyIntoNewFile(folder.file("missing"), folder.file("other.erd")).error, ENOENT);
  {
    testing_support::FileSizeLimit fullDisk(4096);
    EXPECT_EQ(copyIntoNewFile(source, folder.file("full.erd")).error, EFBIG);
  }
  EXPECT_FALSE(std::filesystem::exists(folder.file("full.erd")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("other.erd")));
}
