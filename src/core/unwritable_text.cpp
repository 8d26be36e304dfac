#include "core/unwritable_text.h"

#include "platform/cp932.h"
#include "platform/message_box.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace core {
namespace {

constexpr const char* kUnwritable = "ANSI コードページ (CP932) で書けない文字";

// The code point of one UTF-8 character, U+FFFD for anything that is not one.
std::uint32_t codePoint(const std::string& character) {
  const auto byte = [&character](size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(character[i]));
  };
  const size_t n = character.size();
  if (n == 1 && byte(0) < 0x80) return byte(0);
  // Only the length and the lead byte choose the form. For example, "é" is C3 A9, which gives
  // ((0xC3 & 0x1F) << 6) | (0xA9 & 0x3F) = 0xC0 | 0x29 = U+00E9.
  if (n == 2 && (byte(0) & 0xE0) == 0xC0) return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
  if (n == 3 && (byte(0) & 0xF0) == 0xE0) return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
  if (n == 4 && (byte(0) & 0xF8) == 0xF0)
    return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
  return 0xFFFD;
}

}  // namespace

std::string namedCharacters(const std::vector<std::string>& characters) {
  std::string text;
  for (const std::string& character : characters) {
    char code[16];
    // %04X pads to at least four digits, so U+E9 prints as "(U+00E9)". The largest four-byte
    // result, 0x1FFFFF, gives "(U+1FFFFF)", which needs 11 bytes and fits in 16.
    std::snprintf(code, sizeof code, "(U+%04X)", static_cast<unsigned>(codePoint(character)));
    if (!text.empty()) text += "、";
    text += "「" + character + "」" + code;
  }
  return text;
}

std::vector<std::string> standInUnwritable(typERDHeader& header) {
  std::vector<std::string> replaced;
  for (std::string* text : {&header.Title, &header.ShortName[1], &header.GenName, &header.XLabel, &header.PositionText,
                            &header.RangeText}) {
    // Characters are gathered from the text before withStandIns rewrites it, kept in order of
    // first appearance across the six texts, and a character repeated in a later text is added
    // only once.
    for (std::string& character : platform::unwritableCharacters(*text))
      if (std::find(replaced.begin(), replaced.end(), character) == replaced.end())
        replaced.push_back(std::move(character));
    *text = platform::withStandIns(*text);
  }
  return replaced;
}

void showStandIns(const std::vector<StandIns>& profiles) {
  if (profiles.empty()) return;
  std::string text = std::string("次のプロファイルには ") + kUnwritable + "が含まれていたため、その文字を「" +
                     std::string(platform::kStandIn) + "」に置き換えました。";
  for (const StandIns& p : profiles)
    text += "\n\nプロファイル名：" + p.profile + "\n文字：" + namedCharacters(p.characters);
  platform::msgBox(text, platform::Buttons::OK, platform::Icon::Exclamation, "警告");
}

namespace {
std::string cannotBeUsed(const std::string& what) { return what + "に " + kUnwritable + "が含まれているため、使用できません。\n"; }
}  // namespace

std::string unwritableReason(const std::string& what, const std::string& text) {
  const std::vector<std::string> characters = platform::unwritableCharacters(text);
  if (characters.empty()) return {};
  return cannotBeUsed(what) + "文字：" + namedCharacters(characters);
}

std::string unwritableMessage(const std::string& what, const std::string& text, const std::string& profile) {
  const std::vector<std::string> characters = platform::unwritableCharacters(text);
  if (characters.empty()) return {};
  std::string message = cannotBeUsed(what);
  if (!profile.empty()) message += "プロファイル名：" + profile + "\n";
  return message + "文字：" + namedCharacters(characters) + "\n\n確認してください。";
}

bool refuseUnwritable(const std::string& what, const std::string& text, const std::string& profile) {
  const std::string message = unwritableMessage(what, text, profile);
  // unwritableMessage is empty only when no unwritable character was found, so no box is shown
  // then.
  if (message.empty()) return false;
  platform::msgBox(message, platform::Buttons::OK, platform::Icon::Exclamation, "警告");
  return true;
}

}  // namespace core
