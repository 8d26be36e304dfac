/*
 * Exercises core::uZip and core::uUnZip end to end on temporary folders. A project folder is
 * packed into an archive, its entry names are read back, and it is unpacked into fresh roots.
 * Crafted archives carry hostile names, links, forged header fields or tight UnpackLimits; they
 * check that an unpack is refused before anything lands under the target and that an existing
 * Project folder survives. MessageRecorder counts the messages each call shows, which separates
 * refusals that explain themselves from failures the caller reports. The last test plants leftover
 * temporary names and checks which of them core::InitCreateFolder removes.
 */
#include "core/project_archive.h"

#include "core/run_time_error.h"
#include "core/startup.h"
#include "platform/cp932.h"
#include "support/crafted_archives.h"
#include "support/message_recorder.h"
#include "support/test_folders.h"
#include "work_folders.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testing_support::CraftedEntry;
using testing_support::craftArchive;
using testing_support::entryNames;
using testing_support::MessageRecorder;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::tree;
using testing_support::writeFile;

namespace {

// Overwrites a 32-bit field of the local and the central header of the entry of this name:
// `local` and `central` are the field's offsets in the two headers.
void forgeHeaderField(const std::string& path, const std::string& name, size_t local, size_t central,
                      std::uint32_t value) {
  // The whole archive is patched in memory and written back in one go.
  std::string bytes = readFile(path);
  // Finds the first signature whose file name, stored right after the fixed part of the header,
  // equals the entry name. The fixed parts are 30 bytes for a ZIP local header and 46 for a
  // central header.
  const auto patch = [&](const std::string& signature, size_t nameOffset, size_t field) {
    // Steps one byte past each signature whose name differs, so the search moves on to the next
    // header of the same kind.
    size_t at = 0;
    while ((at = bytes.find(signature, at)) != std::string::npos &&
           bytes.compare(at + nameOffset, name.size(), name) != 0)
      ++at;
    // An ASSERT inside the lambda returns only from the lambda, but the failure still marks the
    // test.
    ASSERT_NE(at, std::string::npos) << name;
    // Writes the value little-endian, as ZIP stores its fields: 0x12345678 becomes the bytes 78 56
    // 34 12.
    for (int b = 0; b < 4; ++b) bytes[at + field + b] = static_cast<char>((value >> (8 * b)) & 0xFF);
  };
  patch(std::string("PK\x03\x04", 4), 30, local);
  patch(std::string("PK\x01\x02", 4), 46, central);
  writeFile(path, bytes);
}

// A work root with a small project folder.
void makeProject(const std::string& root) {
  // The names carry a blank and non-ASCII characters so that both must survive the round trip, and
  // Screening stays empty so that an empty folder needs its own entry.
  writeFile(root + "/Project/User.dat", "[VER]\r\n1.0.0\r\n");
  writeFile(root + "/Project/Profile/a b.ERD", "ERDFILEV2.00\r\nfirst\r\n");
  writeFile(root + "/Project/Profile/測定１.ERD", "ERDFILEV2.00\r\nsecond\r\n");
  fs::create_directories(root + "/Project/Screening");
  // The file lies beside Project and must not be packed.
  writeFile(root + "/outside.txt", "not packed");
}

}  // namespace

TEST(ProjectArchive, PackedProjectUnpacksToTheSameTree) {
  TempFolder work, store, target;
  makeProject(work.path());
  const std::string archive = store.file("my project.prj");  // a blank in the archive name
  // The root is given with a trailing slash here and without one in the other tests; the third
  // argument is the password, empty for none.
  EXPECT_EQ(core::uZip(work.path() + "/", "Project", "", archive), core::kArchiveOk);

  // Entry names start with the folder name and directories end in '/'. The folder itself has no
  // entry, and outside.txt is absent.
  const std::vector<std::string> names = entryNames(archive);
  EXPECT_EQ(names, (std::vector<std::string>{"Project/Profile/", "Project/Profile/a b.ERD",
                                             "Project/Profile/測定１.ERD", "Project/Screening/", "Project/User.dat"}));
  // No temporary file is left beside the archive.
  EXPECT_EQ(tree(store.path()), (std::set<std::string>{"my project.prj"}));

  // The target already holds an older User.dat, which the unpack must replace without a message.
  writeFile(target.file("Project/User.dat"), "old content, overwritten without asking");
  MessageRecorder messages;
  EXPECT_EQ(core::uUnZip(archive, "", target.path()), core::kArchiveOk);
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(tree(target.path()),
            (std::set<std::string>{"Project/", "Project/Profile/", "Project/Profile/a b.ERD",
                                   "Project/Profile/測定１.ERD", "Project/Screening/", "Project/User.dat"}));
  EXPECT_EQ(readFile(target.file("Project/User.dat")), "[VER]\r\n1.0.0\r\n");
  EXPECT_EQ(readFile(target.file("Project/Profile/測定１.ERD")), "ERDFILEV2.00\r\nsecond\r\n");
}

TEST(ProjectArchive, SavingAgainHoldsOnlyTheCurrentFiles) {
  TempFolder work, store;
  makeProject(work.path());
  const std::string archive = store.file("p.prj");
  ASSERT_EQ(core::uZip(work.path(), "Project", "", archive), core::kArchiveOk);
  fs::remove(work.file("Project/Profile/a b.ERD"));
  // A second save to the same archive rebuilds it rather than adding to it, so the removed profile
  // leaves no entry.
  ASSERT_EQ(core::uZip(work.path(), "Project", "", archive), core::kArchiveOk);
  const std::vector<std::string> names = entryNames(archive);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Project/Profile/a b.ERD"), 0);
  // 4 = Profile/, the remaining profile, Screening/ and User.dat.
  EXPECT_EQ(names.size(), 4u);
}

TEST(ProjectArchive, FailedSaveRaisesAndLeavesTheOldArchiveWhole) {
  TempFolder work, store;
  makeProject(work.path());
  fs::create_directories(work.file("Empty"));
  // writeFile returns the path it wrote, so the archive starts with known bytes that every case
  // must leave as they are.
  const std::string archive = writeFile(store.file("p.prj"), "previous archive bytes");
  struct Case {
    const char* label;
    std::string folder;
    std::string target;
  };
  const Case cases[] = {
      {"folder missing", "Missing", archive},
      {"folder empty", "Empty", archive},
      {"target folder missing", "Project", store.file("no such folder/p.prj")},
  };
  // Each case must throw RunTimeError, keep the old bytes and leave no temporary file in the
  // store.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_THROW(core::uZip(work.path(), c.folder, "", c.target), core::RunTimeError);
    EXPECT_EQ(readFile(archive), "previous archive bytes");
    EXPECT_EQ(tree(store.path()), (std::set<std::string>{"p.prj"}));
  }
}

TEST(ProjectArchive, CraftedEntriesRefuseTheWholeArchiveBeforeWriting) {
  TempFolder sandbox;
  const std::string outside = sandbox.file("outside/x");
  // Each name either climbs out with '..' in either slash style, is absolute or drive-qualified,
  // or does not lie below a Project/ prefix. "Project" alone is a file in place of the folder.
  const std::string cases[] = {"../x",           outside, "Project/../../x", "Project\\..\\..\\x", "C:\\x",
                               "c:/Project/x",   "x",     "Project",         "..\\Project\\x",     "\\Project\\x",
                               "Other/Project/x"};
  for (const std::string& bad : cases) {
    SCOPED_TRACE(bad);
    const std::string archive = sandbox.file("crafted.prj");
    // The bad entry sits between two good ones, so a refusal that came only after writing the
    // first would leave Project/User.dat behind.
    craftArchive(archive, {{"Project/User.dat", "good"}, {bad, "evil"}, {"Project/Profile/a.ERD", "good"}});
    // The same root is reused by every case; the checks below require it to stay empty each time.
    const std::string root = sandbox.file("work/root");
    fs::create_directories(root);
    MessageRecorder messages;
    // The refusal shows exactly one exclamation message that names the entry.
    EXPECT_EQ(core::uUnZip(archive, "", root), core::kArchiveUnsafeEntry);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
    EXPECT_NE(messages.last().text.find(bad), std::string::npos);
    // Nothing written at all: neither the good entries nor anything beside the work root.
    EXPECT_TRUE(tree(sandbox.path() + "/work").count("root/") == 1 && tree(root).empty());
    EXPECT_EQ(tree(sandbox.path()), (std::set<std::string>{"crafted.prj", "work/", "work/root/"}));
  }
}

TEST(ProjectArchive, SymbolicLinkEntryIsRefused) {
  TempFolder sandbox;
  const std::string archive = sandbox.file("link.prj");
  // A crafted entry with its last flag set and an absolute path as its content makes the whole
  // archive unsafe, including the good User.dat beside it.
  craftArchive(archive, {{"Project/User.dat", "good"}, {"Project/Profile/link", "/etc/passwd", false, true}});
  MessageRecorder messages;
  EXPECT_EQ(core::uUnZip(archive, "", sandbox.file("root")), core::kArchiveUnsafeEntry);
  EXPECT_EQ(messages.count(), 1u);
  EXPECT_TRUE(tree(sandbox.file("root")).empty());
}

TEST(ProjectArchive, BackslashesAndCp932NamesWithoutTheUtf8FlagAreRead) {
  TempFolder sandbox;
  // "表" and "ソ" end in the byte 0x5C in CP932: only the decoded name may be split at "\".
  const std::string cp932Name = *platform::tryToCp932("Project\\Profile\\表ソ.ERD");
  const std::string archive = sandbox.file("old.prj");
  // Three older forms of entry names must all land under root/Project: backslash separators, a
  // profile name given as raw CP932 bytes, and a leading "./" with a doubled slash.
  craftArchive(archive,
               {{"Project\\User.dat", "user"}, {cp932Name, "profile", true}, {"./Project//Screening/s.dat", "screen"}});
  MessageRecorder messages;
  EXPECT_EQ(core::uUnZip(archive, "", sandbox.file("root")), core::kArchiveOk);
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(readFile(sandbox.file("root/Project/User.dat")), "user");
  EXPECT_EQ(readFile(sandbox.file("root/Project/Profile/表ソ.ERD")), "profile");
  EXPECT_EQ(readFile(sandbox.file("root/Project/Screening/s.dat")), "screen");
}

TEST(ProjectArchive, UnreadableArchivesFailQuietlyWithTheirCode) {
  TempFolder sandbox;
  const std::string notZip = writeFile(sandbox.file("text.prj"), "this is not a zip archive");
  MessageRecorder messages;
  // Bytes that are not a ZIP give kArchiveFormatError, and an absent file gives kArchiveNotFound.
  EXPECT_EQ(core::uUnZip(notZip, "", sandbox.file("root")), core::kArchiveFormatError);
  EXPECT_EQ(core::uUnZip(sandbox.file("missing.prj"), "", sandbox.file("root")), core::kArchiveNotFound);
  EXPECT_EQ(messages.count(), 0u);  // the caller reports the failed open
  // Neither failure creates the project folder under the target root.
  EXPECT_FALSE(fs::exists(sandbox.file("root/Project")));
}

TEST(ProjectArchive, PasswordProtectedArchiveNeedsItsPassword) {
  // zip_encryption_method_supported asks libzip whether it can encrypt with AES-256, so the test
  // is skipped where it cannot.
  if (!zip_encryption_method_supported(ZIP_EM_AES_256, 1)) GTEST_SKIP() << "libzip without AES";
  TempFolder work, store;
  makeProject(work.path());
  const std::string archive = store.file("secret.prj");
  ASSERT_EQ(core::uZip(work.path(), "Project", "pass word", archive), core::kArchiveOk);
  // Opening the archive without its password gives kArchiveBadPassword and writes nothing.
  EXPECT_EQ(core::uUnZip(archive, "", store.file("a")), core::kArchiveBadPassword);
  EXPECT_FALSE(fs::exists(store.file("a/Project/User.dat")));
  EXPECT_EQ(core::uUnZip(archive, "pass word", store.file("b")), core::kArchiveOk);
  EXPECT_EQ(readFile(store.file("b/Project/Profile/a b.ERD")), "ERDFILEV2.00\r\nfirst\r\n");
}

TEST(ProjectArchive, DamagedOrOversizedArchivesLeaveTheProjectFolderAsItWas) {
  TempFolder sandbox;
  const std::string root = sandbox.file("root");
  // One MiB of zeros: 1 << 20 = 1,048,576 bytes.
  const std::string zeros(std::size_t{1} << 20, '\0');
  struct Case {
    const char* label;
    std::vector<CraftedEntry> entries;
    std::string forgedName;  // the entry whose header is forged
    size_t localField = 0, centralField = 0;
    std::uint32_t forgedValue = 0;
    core::UnpackLimits limits = core::kProjectUnpackLimits;
    int expected = core::kArchiveOk;
  };
  // Offsets 22 and 24 hold the uncompressed size in the local and central headers, and 14 and 16
  // hold the CRC-32. Forging the size to 10 or 1000, or the CRC to a wrong value, makes the data
  // disagree with its header. The size cases need 1 MiB + 1 > 1 MiB bytes, 600,000 × 2 = 1,200,000
  // > 1,048,576 over two entries, or 3 > 2 entries.
  const Case cases[] = {
      // Once wrote the whole megabyte for an entry that declares 10 bytes.
      {"entry longer than declared", {{"Project/User.dat", "new"}, {"Project/Profile/a.ERD", zeros}},
       "Project/Profile/a.ERD", 22, 24, 10, core::kProjectUnpackLimits, core::kArchiveFormatError},
      {"entry shorter than declared", {{"Project/User.dat", "new"}, {"Project/Profile/a.ERD", "abc"}},
       "Project/Profile/a.ERD", 22, 24, 1000, core::kProjectUnpackLimits, core::kArchiveFormatError},
      // Once left the first entry written under "Project".
      {"damaged second entry", {{"Project/User.dat", "new"}, {"Project/Profile/a.ERD", "profile data"}},
       "Project/Profile/a.ERD", 14, 16, 0x12345678, core::kProjectUnpackLimits, core::kArchiveFormatError},
      {"more bytes than the limit", {{"Project/User.dat", "new"}, {"Project/Profile/a.ERD", zeros + "x"}}, "", 0, 0,
       0, core::UnpackLimits{std::uint64_t{1} << 20, 10}, core::kArchiveTooLarge},
      {"limit reached over two entries", {{"Project/a", zeros.substr(0, 600000)}, {"Project/b", zeros.substr(0, 600000)}},
       "", 0, 0, 0, core::UnpackLimits{std::uint64_t{1} << 20, 10}, core::kArchiveTooLarge},
      {"more entries than the limit", {{"Project/a", ""}, {"Project/b", ""}, {"Project/c", ""}}, "", 0, 0, 0,
       core::UnpackLimits{1000, 2}, core::kArchiveTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case starts from a Project folder that holds only an old User.dat.
    writeFile(root + "/Project/User.dat", "old");
    const std::string archive = sandbox.file("crafted.prj");
    craftArchive(archive, c.entries);
    // Cases with an empty forgedName test only the limits and keep their headers as crafted.
    if (!c.forgedName.empty()) forgeHeaderField(archive, c.forgedName, c.localField, c.centralField, c.forgedValue);
    MessageRecorder messages;
    EXPECT_EQ(core::uUnZip(archive, "", root, c.limits), c.expected);
    // The size refusals say why; a damaged archive is reported by the caller.
    EXPECT_EQ(messages.count(), c.expected == core::kArchiveTooLarge ? 1u : 0u);
    EXPECT_EQ(tree(root), (std::set<std::string>{"Project/", "Project/User.dat"}));  // no staging folder left
    EXPECT_EQ(readFile(root + "/Project/User.dat"), "old");
  }
  // Within the limits the same archive replaces the folder whole.
  craftArchive(sandbox.file("good.prj"), {{"Project/Profile/a.ERD", zeros}});
  EXPECT_EQ(core::uUnZip(sandbox.file("good.prj"), "", root, core::UnpackLimits{std::uint64_t{1} << 20, 10}),
            core::kArchiveOk);
  EXPECT_EQ(tree(root), (std::set<std::string>{"Project/", "Project/Profile/", "Project/Profile/a.ERD"}));
}

TEST(ProjectArchive, StartUpRemovesWhatKilledSavesLeft) {
  testing_support::WorkFolders folders;
  TempFolder store;
  makeProject(core::gUserLocalPath);
  const std::string archive = store.file("p.prj");
  // After a clean save the store holds only the archive.
  ASSERT_EQ(core::uZip(core::gUserLocalPath, "Project", "", archive), core::kArchiveOk);
  EXPECT_EQ(tree(store.path()), (std::set<std::string>{"p.prj"}));
  // What a save killed at each step leaves (an hour ago): the archive's temporary file, the ZIP
  // library's own beside it, a text file's, and a staging folder of an unpack.
  const auto old = [](const std::string& path) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
  };
  // Stale files named .~<archive>.<digits>.tmp, with or without a further suffix, are to be
  // removed.
  for (const char* name : {".~p.prj.123456.tmp", ".~p.prj.123456.tmp.aB3dE9"}) old(writeFile(store.file(name), "partial"));
  // Names that match the pattern only in part are to stay, even when they are old.
  for (const char* name : {".~other.prj.5.tmp", "p.prj.123456", ".~p.prj.tmp", "notes.tmp"})
    old(writeFile(store.file(name), "not ours"));
  // A matching file that is still new is kept, so age as well as the name decides.
  writeFile(store.file(".~p.prj.77.tmp"), "a save of another process under way");
  // folders.root paths lie under gUserLocalPath, which the tree checked below is taken from.
  old(writeFile(folders.root("Resource/.~前回値.ini.42.tmp"), "partial"));
  old(writeFile(folders.root("Mine/.~x.ERD.7.tmp"), "partial"));
  // A staging folder at the root is removed even though its file was just written.
  writeFile(folders.root(".~Project.99.tmp/Project/User.dat"), "staged");
  // A folder of the staging form below another folder is kept along with its old file.
  old(writeFile(folders.root("Mine/.~Project.98.tmp/mine.txt"), "the user's own folder"));
  writeFile(folders.root("Mine/keep.ERD"), "kept");

  // The store is cleaned as well, although it lies outside the work root; the save above is its
  // only tie to this test's work folders.
  core::InitCreateFolder();
  EXPECT_EQ(tree(store.path()), (std::set<std::string>{"p.prj", ".~other.prj.5.tmp", "p.prj.123456", ".~p.prj.tmp",
                                                        "notes.tmp", ".~p.prj.77.tmp"}));
  const std::set<std::string> root = tree(core::gUserLocalPath);
  std::set<std::string> leftovers;
  // Collects every name left under the root that still contains ".~".
  std::copy_if(root.begin(), root.end(), std::inserter(leftovers, leftovers.end()),
               [](const std::string& n) { return n.find(".~") != n.npos; });
  EXPECT_EQ(leftovers, (std::set<std::string>{"Mine/.~Project.98.tmp/", "Mine/.~Project.98.tmp/mine.txt"}));
  EXPECT_EQ(root.count("Mine/keep.ERD"), 1u);
  EXPECT_EQ(root.count("Resource/前回値.ini"), 1u);
}
