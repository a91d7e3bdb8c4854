/*
 * Decodes and encodes UTF-8 one character at a time, and counts or cuts text by characters.
 * ReadUtf8 checks each multibyte form against the byte ranges of well-formed UTF-8, while the
 * counting helpers look only at lead bytes.
 */
#include "platform/utf8.h"

#include <algorithm>

namespace platform {

Utf8Char ReadUtf8(std::string_view text, std::size_t at) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1, false};
    std::size_t length = 0;
    char32_t code = 0;
    // The range the second byte must fall in; the bytes after it are 0x80 to 0xBF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 fall to the last branch: they could only begin an overlong form of an ASCII
    // character.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        return {};
    }
    for (std::size_t k = 1; k < length; ++k) {
        // A well-formed start that runs past the end is told apart from a bad byte, so a caller
        // can drop a character cut off by a full buffer.
        if (at + k >= text.size()) return {0, 0, true};
        const unsigned char next = static_cast<unsigned char>(text[at + k]);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return {};
        // For E2 82 AC the code goes 0x2, 0x82, then 0x20AC.
        code = code << 6 | (next & 0x3F);
    }
    return {code, length, false};
}

std::size_t Utf8Length(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !IsUtf8Continuation(c); }));
}

std::size_t Utf8PrefixBytes(std::string_view text, std::size_t count) {
    std::size_t bytes = 0;
    std::size_t seen = 0;
    for (; bytes < text.size(); ++bytes) {
        // Stops at the lead byte of character count + 1, which keeps that character's continuation
        // bytes out: for "aé" and count 1 the result is 1.
        if (!IsUtf8Continuation(text[bytes]) && seen++ == count) break;
    }
    return bytes;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace platform
