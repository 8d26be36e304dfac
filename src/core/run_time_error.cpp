/*
 * Maps each error number to the runtime's standard Japanese description and builds the exceptions
 * the program throws. RunTimeError takes that standard text when no description is given.
 * FileWriteError builds its description from the target, the file and the system's reason, and
 * also keeps the file and reason apart. raise and raiseWriteError throw these, and
 * errorDescription turns any caught exception back into the text a handler shows.
 */
#include "core/run_time_error.h"

#include <new>
#include <system_error>

namespace core {

std::string standardDescription(ErrorNumber number) {
  switch (number) {
    case ErrorNumber::InvalidProcedureCall: return "プロシージャの呼び出し、または引数が不正です。";
    case ErrorNumber::Overflow: return "オーバーフローしました。";
    case ErrorNumber::OutOfMemory: return "メモリが不足しています。";
    case ErrorNumber::SubscriptOutOfRange: return "インデックスが有効範囲にありません。";
    case ErrorNumber::DivisionByZero: return "0 で除算しました。";
    case ErrorNumber::TypeMismatch: return "型が一致しません。";
    case ErrorNumber::BadFileNameOrNumber: return "ファイル名または番号が不正です。";
    case ErrorNumber::FileNotFound: return "ファイルが見つかりません。";
    case ErrorNumber::InputPastEndOfFile: return "ファイルにこれ以上データがありません。";
    case ErrorNumber::PermissionDenied: return "書き込みできません。";
    case ErrorNumber::PathFileAccessError: return "パス名が無効です。";
    case ErrorNumber::PathNotFound: return "パスが見つかりません。";
    case ErrorNumber::ApplicationDefined: return "アプリケーション定義またはオブジェクト定義のエラーです。";
  }
  // Reached for an enum value outside the listed enumerators, such as one cast from an int; it
  // gets the same text as ApplicationDefined.
  return "アプリケーション定義またはオブジェクト定義のエラーです。";
}

RunTimeError::RunTimeError(ErrorNumber number) : std::runtime_error(standardDescription(number)), number_(number) {}

void raise(ErrorNumber number) { throw RunTimeError(number); }
void raise(ErrorNumber number, const std::string& description) { throw RunTimeError(number, description); }

std::string writeErrorDescription(const std::string& what, const std::string& file, const std::string& reason) {
  return what + "を作成できませんでした。（" + reason + "）\nファイル名：" + file;
}

FileWriteError::FileWriteError(const std::string& what, const std::string& file, const std::string& reason)
    : RunTimeError(ErrorNumber::PathFileAccessError, writeErrorDescription(what, file, reason)),
      file_(file),
      reason_(reason) {}

// std::generic_category().message gives the system's wording for an errno value, so ENOSPC yields
// "Write error: No space left on device".
std::string writeErrorReason(int error) { return "Write error: " + std::generic_category().message(error); }

void raiseWriteError(const std::string& file, int error) {
  throw FileWriteError("ファイル", file, writeErrorReason(error));
}

std::string errorDescription(const std::exception& error) {
  // A failed allocation and a checked container index are described as runtime errors 7 and 9. Any
  // other exception, RunTimeError included, shows its own what() text.
  if (dynamic_cast<const std::bad_alloc*>(&error)) return standardDescription(ErrorNumber::OutOfMemory);
  if (dynamic_cast<const std::out_of_range*>(&error)) return standardDescription(ErrorNumber::SubscriptOutOfRange);
  return error.what();
}

}  // namespace core
