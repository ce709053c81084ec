/*
 * Reads and writes floating-point text with strtof, strtod and snprintf, while reporting through
 * the result types of std::from_chars and std::to_chars. Reading takes two steps: one helper
 * measures how much of the range is a number, then parse() copies that part and converts it.
 * Writing raises the precision until the text reads back as the same value, then chooses between
 * plain and exponent layout. Both directions work within the caller's range and neither needs a
 * terminator there.
 */
#include "engine/base/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// How much of [first, last) std::from_chars would take as a decimal number (sign, digits, point,
// exponent), or as inf/infinity/nan(...); 0 when nothing.
size_t numberLength(const char* first, const char* last) {
    // A leading '+' or space is not skipped, so such text measures 0 and is refused.
    const char* at = first;
    if (at < last && *at == '-') {
        ++at;
    }
    // Compares without regard to case: 0x20 is the bit that tells ASCII lower case from upper, so
    // `word` must be given in lower case.
    auto matches = [&](const char* word) {
        size_t n = std::strlen(word);
        if (static_cast<size_t>(last - at) < n) {
            return false;
        }
        for (size_t i = 0; i < n; ++i) {
            if ((at[i] | 0x20) != word[i]) {
                return false;
            }
        }
        return true;
    };
    // Tested before "inf", which would also match here and leave "inity" unread.
    if (matches("infinity")) {
        return static_cast<size_t>(at + 8 - first);
    }
    if (matches("inf")) {
        return static_cast<size_t>(at + 3 - first);
    }
    if (matches("nan")) {
        const char* end = at + 3;
        // The bracketed part counts only when it is closed: "nan(1)" measures 6, but "nan(1"
        // measures 3.
        if (end < last && *end == '(') {
            const char* close = end + 1;
            while (close < last &&
                   (isDigit(*close) || ((*close | 0x20) >= 'a' && (*close | 0x20) <= 'z') || *close == '_')) {
                ++close;
            }
            if (close < last && *close == ')') {
                end = close + 1;
            }
        }
        return static_cast<size_t>(end - first);
    }
    const char* digitsStart = at;
    while (at < last && isDigit(*at)) {
        ++at;
    }
    size_t digits = static_cast<size_t>(at - digitsStart);
    if (at < last && *at == '.') {
        ++at;
        const char* fraction = at;
        while (at < last && isDigit(*at)) {
            ++at;
        }
        digits += static_cast<size_t>(at - fraction);
    }
    // Digits on either side of the point are enough, so "5." and ".5" both measure 2, while "."
    // and "-" are no number.
    if (digits == 0) {
        return 0;
    }
    // The exponent is taken only if a digit follows it. "2e+" therefore measures 1, and the caller
    // finds "e+" still unread.
    if (at < last && (*at == 'e' || *at == 'E')) {
        const char* exponent = at + 1;
        if (exponent < last && (*exponent == '+' || *exponent == '-')) {
            ++exponent;
        }
        if (exponent < last && isDigit(*exponent)) {
            at = exponent;
            while (at < last && isDigit(*at)) {
                ++at;
            }
        }
    }
    return static_cast<size_t>(at - first);
}

// `value` is written only on success; on either error it keeps what the caller had in it.
template <class T> std::from_chars_result parse(const char* first, const char* last, T& value) {
    const size_t length = numberLength(first, last);
    if (length == 0) {
        return {first, std::errc::invalid_argument};
    }
    // strtod wants an end mark; only the part that is a number is copied, so it reads no further.
    const std::string text(first, length);
    // The C functions set errno on a range error but never clear it, so an old ERANGE would be
    // mistaken for this call's.
    errno = 0;
    char* stop = nullptr;
    // A float goes through strtof so that it is rounded once, not first to double and then to
    // float.
    const T parsed = std::is_same_v<T, float> ? static_cast<T>(std::strtof(text.c_str(), &stop))
                                              : static_cast<T>(std::strtod(text.c_str(), &stop));
    const char* end = first + (stop - text.c_str());
    // ERANGE may also come with a tiny but nonzero result, which is accepted. Only overflow to
    // infinity or underflow to zero is an error, and `end` is then still past the number.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == T(0))) {
        return {end, std::errc::result_out_of_range};
    }
    value = parsed;
    return {end, std::errc()};
}

} // namespace

std::from_chars_result NumberText::cFromChars(const char* first, const char* last, double& value) {
    return parse(first, last, value);
}

// A separate overload because the range differs: "1e39" overflows here but reads well as a double.
std::from_chars_result NumberText::cFromChars(const char* first, const char* last, float& value) {
    return parse(first, last, value);
}

std::to_chars_result NumberText::cToChars(char* first, char* last, double value) {
    char buffer[64];
    int written = 0;
    if (std::isnan(value)) {
        written = std::snprintf(buffer, sizeof buffer, "%s", std::signbit(value) ? "-nan" : "nan");
    } else if (std::isinf(value)) {
        written = std::snprintf(buffer, sizeof buffer, "%s", value < 0 ? "-inf" : "inf");
    } else {
        // The fewest significant digits that read back to the same value, in the shorter of the plain and
        // the exponent forms, as std::to_chars writes it.
        for (int precision = 1; precision <= 17; ++precision) {
            char scientific[64];
            const int length = std::snprintf(scientific, sizeof scientific, "%.*e", precision - 1, value);
            // 17 significant digits identify any double, so the last pass is taken without the
            // check and the loop always produces text.
            if (std::strtod(scientific, nullptr) != value && precision < 17) {
                continue;
            }
            // The exponent form's digits and exponent, to lay out as plain text when that is no longer.
            std::string digits;
            for (int i = 0; i < length && scientific[i] != 'e'; ++i) {
                if (isDigit(scientific[i])) {
                    digits += scientific[i];
                }
            }
            const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
            // One digit always stays, so zero keeps its "0".
            while (digits.size() > 1 && digits.back() == '0') {
                digits.pop_back();
            }
            const bool negative = std::signbit(value);
            std::string exp = digits.substr(0, 1);
            if (digits.size() > 1) {
                exp += "." + digits.substr(1);
            }
            char tail[16];
            std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
            exp += tail;
            std::string fixed;
            const int count = static_cast<int>(digits.size());
            if (exponent >= 0) {
                // The point falls after the last digit, so zeros fill the gap: 1500 has digits
                // "15" and exponent 3, giving two zeros.
                if (exponent + 1 >= count) {
                    fixed = digits + std::string(static_cast<size_t>(exponent + 1 - count), '0');
                } else {
                    fixed = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                            digits.substr(static_cast<size_t>(exponent + 1));
                }
            } else {
                fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
            }
            // A tie goes to the plain form: 0.001 and 1e-03 are both five characters, so "0.001"
            // is written, but 100000 becomes "1e+05".
            const std::string& best = fixed.size() <= exp.size() ? fixed : exp;
            written = std::snprintf(buffer, sizeof buffer, "%s%s", negative ? "-" : "", best.c_str());
            break;
        }
    }
    // Checked before copying, so a range that is too small is left untouched. On success no
    // terminating null is written.
    if (written < 0 || written > last - first) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, buffer, static_cast<size_t>(written));
    return {first + written, std::errc()};
}

} // namespace engine
