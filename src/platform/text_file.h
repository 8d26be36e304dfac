#pragma once
// Whole-file reads and safe whole-file writes.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <string>
#include <vector>

namespace platform {

// Reads every byte of the file into one buffer of its size; false when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& bytes);

// Why the path names no ordinary file, in the words of the program's messages: "通常のファイルでは
// ありません（名前付きパイプ）。" for a named pipe, a folder, a device or a socket; "" for an ordinary
// file or a path that cannot be looked at. It looks without opening: opening a named pipe waits for
// a writer.
std::string notOrdinaryFile(const std::string& path);

// One version of a file: the file itself (device and inode), its size and the time of its last
// change. A file rewritten in place, or another file renamed over its name, is another version.
struct FileVersion {
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t modifiedSeconds = 0, modifiedNanoseconds = 0;
  bool operator==(const FileVersion&) const = default;
};
// The version of the file open at the descriptor; false when it cannot be looked at.
bool fileVersion(int descriptor, FileVersion& version);
// The version of the file the path names now (a link followed); false when it cannot be looked at.
bool fileVersion(const std::string& path, FileVersion& version);

// A file read piece by piece, so that a long file is never held whole: more() reads the next piece
// behind the bytes not taken yet and gives them all; take() consumes bytes from their front.
// A buffer mostly filled by bytes not taken grows, so a caller waiting for a line end gets it.
class FilePieces {
 public:
  explicit FilePieces(const std::string& path, size_t pieceBytes = size_t{1} << 20);
  ~FilePieces();
  FilePieces(const FilePieces&) = delete;
  FilePieces& operator=(const FilePieces&) = delete;
  // The system's error number of a failed open or read; EISDIR for a folder and EINVAL for anything
  // else but an ordinary file, which is refused without being waited on (notOrdinaryFile says why).
  int error() const { return error_; }
  std::uint64_t size() const { return size_; }  // the file's size when opened
  // The bytes not taken, with one more piece of the file behind them unless atEnd(); empty at the
  // end of the file or after a read error (which ends the file: error() says so). Valid until the
  // next more() or seek().
  std::string_view more();
  std::string_view pending() const;  // the bytes not taken, reading nothing
  void take(size_t bytes);
  bool atEnd() const { return atEnd_; }
  std::uint64_t position() const { return position_; }  // file offset of the first byte not taken
  // Reads on from a byte offset; false on failure.
  bool seek(std::uint64_t offset);
  int descriptor() const { return fd_; }

 private:
  int fd_ = -1;
  int error_ = 0;
  std::uint64_t size_ = 0;
  std::uint64_t position_ = 0;
  size_t piece_;
  std::vector<char> buffer_;
  size_t begin_ = 0, end_ = 0;  // the bytes read and not taken
  bool atEnd_ = false;
};

// The outcome of a write: the system's error number (errno) of the first failure, 0 when the file
// was written.
struct WriteResult {
  int error = 0;
  explicit operator bool() const { return error == 0; }
};

// Writes the bytes to a temporary file in the same folder, flushes it and renames it over the
// target, so an interrupted write leaves the old file whole. On failure the old file is untouched.
[[nodiscard]] WriteResult writeWholeFileAtomic(const std::string& path, std::string_view bytes);

// Copies an ordinary file into a new file at `target`, which must not exist yet, made with the
// permissions newFilePermissions gives. The system's error number of the first failure, 0 when the
// bytes were copied (for lack of space: ENOSPC, as the other writers say). A failed copy leaves no
// file at the target; a source that is no ordinary file gives EISDIR or EINVAL without a wait.
[[nodiscard]] WriteResult copyIntoNewFile(const std::string& source, const std::string& target);

// A temporary file or folder of a save, beside its target and named as temporarySibling names it.
// Making one first removes the leftovers of earlier saves in that folder (killed saves leave them)
// as removeSaveLeftovers does; the name counts as under way in this process until the object goes,
// which removes whatever is left at it.
class SaveTemporary {
 public:
  explicit SaveTemporary(const std::filesystem::path& target);
  ~SaveTemporary();
  SaveTemporary(const SaveTemporary&) = delete;
  SaveTemporary& operator=(const SaveTemporary&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The same safe write for a file produced piece by piece: the pieces go to a temporary file beside
// the target, locked while it is written, which commit() flushes and renames over it. A writer destroyed without a successful
// commit removes its temporary file and leaves the target untouched. A new file gets the
// permissions the user's umask leaves of rw-rw-rw-; a replaced file keeps its own.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(const std::string& path);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
  // False when the temporary file could not be made or a write failed (then and later).
  bool write(std::string_view bytes);
  // False on any failure so far or now, including a folder whose new entry could not be flushed
  // (the file is then in place, but may not survive a crash); the writer takes no more pieces.
  bool commit();
  // The system's error number of the first failure; 0 while there is none.
  int error() const { return error_; }

 private:
  void fail(int error);
  std::filesystem::path target_;
  SaveTemporary temp_;
  static constexpr size_t kWriteBehind = 4 << 20;
  int fd_ = -1;
  int error_ = 0;
  bool done_ = false;
  size_t size_ = 0;     // bytes written
  size_t started_ = 0;  // bytes whose writing to the disk has been started
};

// A fresh name for the temporary file of a save beside the target: ".~<name>.<digits>.tmp" in the
// target's folder. Saves write there and rename over the target, so a killed save leaves only a
// file of this form, which isSaveLeftover recognises.
std::filesystem::path temporarySibling(const std::filesystem::path& target);

// True for a name temporarySibling gives, also with the six-character suffix that the ZIP
// library adds to its own temporary file beside the one it writes. With `target` given, only the
// temporary names of that target's saves match.
bool isSaveLeftover(const std::string& fileName, const std::string& target = std::string());

// Removes the plain files named like save leftovers in the folder (and, with `recursive`, in every
// real folder below it; symbolic links are not followed) that no save is writing: a temporary of a
// save under way in this process (SaveTemporary) is kept, and so is one that another process holds
// locked (AtomicFileWriter locks its file while it writes) or that changed in the last
// kSaveLeftoverAge (a writer that does not lock). Folders are never removed: a folder of such a
// name may be the user's own. Returns how many were removed.
int removeSaveLeftovers(const std::filesystem::path& folder, bool recursive, const std::string& target = std::string());
inline constexpr int kSaveLeftoverAgeSeconds = 10 * 60;

// Flushes a written file, or a folder's entries after a rename, to the disk; false on failure
// (errno tells why). syncFolder goes through the routine in force (setFolderSync).
bool syncFile(const std::filesystem::path& file);
bool syncFolder(const std::filesystem::path& folder);

// Replaces the folder flush that syncFolder runs (tests put a failing one in place to see saves
// report it); nullptr restores the system's own. Returns the routine replaced.
using FolderSync = bool (*)(const std::filesystem::path& folder);
FolderSync setFolderSync(FolderSync sync);

// The permissions a file created now gets: rw-rw-rw- less the user's umask.
std::filesystem::perms newFilePermissions();

// Text from outside the program: CP932, as the program and the Windows machines write it, or UTF-8,
// as Linux tools and office programs on Linux write it by default, without a byte-order mark.
enum class TextEncoding { Cp932, Utf8 };

// Tells the encoding of outside text from its bytes, added in order and piece by piece: UTF-8 when
// every byte belongs to a well-formed UTF-8 character and the bytes hold what CP932 text never
// gives: a character of three or four bytes (Japanese in UTF-8 takes three; a byte-order mark
// counts), or a byte that breaks CP932 (80 or A0, or a CP932 lead byte without its trail byte).
// CP932 otherwise: half-width katakana in CP932 often pair into well-formed two-byte UTF-8 (ﾄｱ is
// C4 B1), so a text whose only multi-byte characters are two-byte ones that CP932 could also
// give (such as "°", C2 B0, ﾂｰ) reads as CP932. Plain ASCII is CP932, which reads the same.
class TextEncodingCheck {
 public:
  void add(std::string_view bytes);
  // With `whole` false the bytes added may end inside a character whose rest is still to come.
  TextEncoding encoding(bool whole = true) const;

 private:
  bool valid_ = true;                       // well-formed UTF-8 so far
  bool beyondCp932_ = false;                // a sign seen that the text is no CP932
  int due_ = 0;                             // continuation bytes still due
  unsigned char low_ = 0x80, high_ = 0xBF;  // the range of the next continuation byte
  bool cp932TrailDue_ = false;              // the last byte was a CP932 lead byte
};
TextEncoding textEncoding(std::string_view bytes);

// Bytes of a UTF-8 byte-order mark at the start of the text: 3, or 0 without one.
size_t utf8MarkBytes(std::string_view head);

// Appends outside text in its encoding as UTF-8: CP932 converted, UTF-8 as it stands. A byte that
// starts no well-formed character becomes U+FFFD, in either encoding.
void appendTextAsUtf8(std::string_view bytes, TextEncoding encoding, std::string& text);
std::string textAsUtf8(std::string_view bytes, TextEncoding encoding);

// Splits CP932 file bytes into UTF-8 lines; "\r\n" and "\n" both end a line, a final line without
// a line break counts, and a file ending in a line break gives no empty last line.
std::vector<std::string> splitCp932Lines(const std::string& bytes);

// Joins UTF-8 lines into CP932 bytes, each line ended by CR LF. Nullopt-like failure is reported
// through ok=false when a line cannot be written in CP932.
std::string joinCp932Lines(const std::vector<std::string>& lines, bool& ok);

// A UTF-8 text in CP932 without copying its ASCII end: the converted bytes of its lines up to the
// last one holding a non-ASCII character, then the rest of the text as it stands (ASCII reads the
// same in CP932). ok=false when a character cannot be written in CP932 (it is converted lossy).
struct Cp932Text {
  std::string converted;
  std::string_view rest;  // a part of the text given
};
Cp932Text toCp932Text(std::string_view text, bool& ok);

}  // namespace platform
