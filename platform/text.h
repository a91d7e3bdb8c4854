// Small text helpers every module shares: blanks, trimming and ASCII case. Only ASCII letters
// change case; every other byte, UTF-8 included, passes as it is.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// A blank of a settings or score line: a space or a tab.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);
// Without the blanks at either end.
std::string_view Trim(std::string_view text);

inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
std::string LowerAscii(std::string text);
bool SameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace platform
