/*
 * Turns the text of a stored setting into a check box or slider value, and a value back into text.
 * Both Stored functions go through StoredNumber, which trims the text, reads its leading number
 * with LeadingNumber and rounds it half to even; each caller then clamps the result to its
 * control's range. LeadingNumber uses NumberLength to find how much of the text is a number before
 * handing that span to std::from_chars.
 */
#include "frontend/settings_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/text.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the number at the start of text, 0 when there is none.
std::size_t NumberLength(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    // A sign or point with no digit, as in "-" or "+.", is no number at all.
    if (digits == 0) return 0;
    // An exponent counts only when digits follow it.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // For "12e" or "12e+" the length stays 2 and the exponent is left out.
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) ++j;
            i = j;
        }
    }
    return i;
}

// A number the text holds, rounded as a whole-number control takes it.
std::optional<double> StoredNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Only an empty text gives nothing; a text of blanks alone reaches LeadingNumber and gives 0.
    return RoundHalfToEven(LeadingNumber(platform::Trim(text)));
}

}  // namespace

double LeadingNumber(std::string_view text) {
    text = platform::TrimStart(text);
    std::string_view number = text.substr(0, NumberLength(text));
    if (number.empty()) return 0;
    const bool negative = number.front() == '-';
    // std::from_chars takes no leading '+', so both signs are stripped here and the sign is
    // applied at the end.
    if (number.front() == '+' || number.front() == '-') number.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond a double: too small when the exponent is negative or the digits start after
        // the point, too large otherwise.
        const std::size_t exponent = number.find_first_of("eE");
        // NumberLength keeps an exponent only with digits after it, so number[exponent + 1]
        // exists; for "-1e-400" the sign is already gone, the character after 'e' is '-', and the
        // result is -0.0.
        const bool tiny = exponent != std::string_view::npos
                              ? number[exponent + 1] == '-'
                              : number.find_first_of("123456789") > number.find('.');
        value = tiny ? 0.0 : HUGE_VAL;
    }
    return negative ? -value : value;
}

double RoundHalfToEven(double value) {
    // Infinities come back unchanged, and the callers' clamps then take them to the control's end.
    if (!std::isfinite(value)) return value;
    const double below = std::floor(value);
    const double rest = value - below;
    if (rest > 0.5) return below + 1;
    if (rest < 0.5) return below;
    // Exactly half: 2.5 has below 2, even, giving 2; 3.5 gives 4; -2.5 has below -3, where fmod
    // gives -1, so it gives -2.
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

std::optional<std::int16_t> StoredCheckBoxValue(std::string_view text) {
    const std::optional<double> number = StoredNumber(text);
    if (!number) return std::nullopt;
    // Rounding comes before clamping: "1.5" gives 2, "7" gives 2 and "-3" gives 0.
    return static_cast<std::int16_t>(std::clamp(*number, 0.0, 2.0));
}

std::optional<std::int32_t> StoredSliderValue(std::string_view text, std::int32_t minimum, std::int32_t maximum) {
    const std::optional<double> number = StoredNumber(text);
    if (!number) return std::nullopt;
    // Clamping in double before the cast keeps a text like "1e300" within int32; std::clamp needs
    // minimum no greater than maximum.
    return static_cast<std::int32_t>(std::clamp(*number, double(minimum), double(maximum)));
}

std::string SettingText(std::int32_t value) { return std::to_string(value); }
