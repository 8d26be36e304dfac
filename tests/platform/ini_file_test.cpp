/*
 * Checks the INI helpers against real files in a temporary folder. It covers reads that tell a
 * missing file, section or key apart from an empty value, and lookups that ignore case and return
 * trimmed, unquoted values. It also covers whole-section reads, and writes that store text as
 * CP932 with CRLF line ends while keeping every other line in place. Each test writes its input
 * bytes with writeFile, then checks the results through iniRead, iniSection or the raw bytes from
 * readFile.
 */
#include "platform/ini_file.h"
#include "platform/text_file.h"

#include "support/test_folders.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

TEST(IniFile, MissingFileSectionOrKeyReadsAsAbsent) {
  TempFolder dir;
  const std::string path = dir.file("a.ini");
  EXPECT_FALSE(iniRead(path, "General", "DebugLevel"));
  writeFile(path, "[General]\r\nDebugLevel=1\r\nEmpty=\r\n");
  EXPECT_FALSE(iniRead(path, "Other", "DebugLevel"));
  EXPECT_FALSE(iniRead(path, "General", "Missing"));
  // A key with nothing after the equals sign is present with an empty value, unlike a missing key,
  // which yields no value at all.
  EXPECT_EQ(iniRead(path, "General", "Empty"), "");
}

TEST(IniFile, SectionsAndKeysIgnoreCaseAndValuesAreTrimmed) {
  TempFolder dir;
  const std::string path =
      writeFile(dir.file("a.ini"),
                "; comment\r\n[ General ]\r\n  debuglevel =  2  \r\nName=\"quoted value\"\r\n[gEnErAl2]\r\nx=1\r\n");
  EXPECT_EQ(iniRead(path, "GENERAL", "DebugLevel"), "2");
  EXPECT_EQ(iniRead(path, "general", "name"), "quoted value");
  EXPECT_EQ(iniRead(path, "General2", "X"), "1");
}

TEST(IniFile, ASectionIsReadWholeInFileOrderFromItsFirstHeader) {
  TempFolder dir;
  const std::string path = writeFile(dir.file("a.ini"),
                                     "[P]\r\n k2 = \"two\" \r\n; note\r\nno equals sign\r\nk1=1\r\nk2=again\r\n"
                                     "[q]\r\nx=9\r\n[p]\r\nlater=1\r\n");
  // Values come back trimmed and unquoted, comment lines and lines without an equals sign are
  // skipped, a repeated key keeps both entries, and reading stops at the next header.
  EXPECT_EQ(iniSection(path, "p"),
            (std::vector<std::pair<std::string, std::string>>{{"k2", "two"}, {"k1", "1"}, {"k2", "again"}}));
  EXPECT_EQ(iniRead(path, "P", "later"), std::nullopt);  // only the first section of a name counts
  // A lookup of a repeated key gives its first value, so here "two" and not "again".
  EXPECT_EQ(iniRead(path, "P", "K2"), "two");
  EXPECT_TRUE(iniSection(path, "missing").empty());
  EXPECT_TRUE(iniSection(dir.file("missing.ini"), "P").empty());
}

TEST(IniFile, JapaneseKeysAndValuesRoundTripInCp932WithCrLf) {
  TempFolder dir;
  const std::string path = dir.file("前回値.ini");
  ASSERT_TRUE(iniWrite(path, "CommonDialogPath", "ERDファイル追加", "/home/user/測定～データ"));
  ASSERT_TRUE(iniWrite(path, "FileExportName", "3波分解 ", "$(PROFILENAME)$_3波"));
  EXPECT_EQ(iniRead(path, "commondialogpath", "ERDファイル追加"), "/home/user/測定～データ");
  EXPECT_EQ(iniRead(path, "FileExportName", "3波分解 "), "$(PROFILENAME)$_3波");
  const std::string bytes = readFile(path);
  // The key must sit on the line right after its header, stored as CP932 bytes rather than UTF-8.
  EXPECT_NE(bytes.find("[CommonDialogPath]\r\nERD\x83t\x83@\x83"
                       "C\x83\x8B\x92\xC7\x89\xC1="),
            std::string::npos);
  EXPECT_NE(bytes.find("3\x94g\x95\xAA\x89\xF0 ="), std::string::npos);  // the key keeps its trailing blank
  // The first newline comes directly after a carriage return, so lines end in CRLF.
  EXPECT_EQ(bytes.find('\n', 0) - 1, bytes.find('\r'));
}

TEST(IniFile, WritingKeepsEveryOtherLineAndItsOrder) {
  TempFolder dir;
  const std::string original = "; header\r\n[A]\r\nk1=1\r\nk2=2\r\n\r\n[B]\r\nz=9\r\n";
  const std::string path = writeFile(dir.file("a.ini"), original);
  ASSERT_TRUE(iniWrite(path, "a", "K2", "22"));  // replaced in place, under the caller's spelling
  ASSERT_TRUE(iniWrite(path, "A", "k3", "3"));   // appended after the section's last line
  ASSERT_TRUE(iniWrite(path, "C", "c", "c"));    // new section at the end
  EXPECT_EQ(readFile(path), "; header\r\n[A]\r\nk1=1\r\nK2=22\r\nk3=3\r\n\r\n[B]\r\nz=9\r\n[C]\r\nc=c\r\n");
  // Deleting the key makes it read as absent again.
  ASSERT_TRUE(iniDeleteKey(path, "A", "k1"));
  EXPECT_FALSE(iniRead(path, "A", "k1"));
}

TEST(IniFile, TextWithoutACp932FormIsNotWritten) {
  TempFolder dir;
  const std::string path = writeFile(dir.file("a.ini"), "[A]\r\nk=1\r\n");
  // An emoji has no CP932 form, so the write is refused and the file keeps its bytes exactly.
  EXPECT_FALSE(iniWrite(path, "A", "k", "😀"));
  EXPECT_EQ(readFile(path), "[A]\r\nk=1\r\n");
}

TEST(IniFile, AFolderIsNoIniFile) {
  TempFolder dir;
  std::string bytes = "x";
  // Reading a folder fails and clears the buffer the caller passed in, and the INI reads and
  // writes built on it fail the same way.
  EXPECT_FALSE(readWholeFile(dir.path(), bytes));
  EXPECT_EQ(bytes, "");
  EXPECT_FALSE(iniRead(dir.path(), "A", "k"));
  EXPECT_FALSE(iniWrite(dir.path(), "A", "k", "v"));
}
