// Numbers read from and written to text the way std::from_chars / std::to_chars do (no locale, no leading
// space or '+', shortest text that reads back to the same value), also where the C++ library has no
// floating-point form of them (the browser build's): there they go through the C library's strtod and
// printf, bounded to the given range.
#pragma once

#include <charconv>
#include <type_traits>

namespace engine {

class NumberText {
public:
    // The standard library's own floating-point forms exist here.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    static constexpr bool kLibraryFloats = true;
#else
    static constexpr bool kLibraryFloats = false;
#endif

    template <class T, class... Base>
    static std::from_chars_result fromChars(const char* first, const char* last, T& value, Base... base) {
        if constexpr (std::is_floating_point_v<T>) {
            static_assert(sizeof...(Base) == 0, "floating-point text has no base");
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
            return std::from_chars(first, last, value);
#else
            return cFromChars(first, last, value);
#endif
        } else {
            return std::from_chars(first, last, value, base...);
        }
    }

    static std::to_chars_result toChars(char* first, char* last, double value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
        return std::to_chars(first, last, value);
#else
        return cToChars(first, last, value);
#endif
    }

    // The C library's forms, for where the standard ones are missing (and for comparing the two).
    static std::from_chars_result cFromChars(const char* first, const char* last, double& value);
    static std::from_chars_result cFromChars(const char* first, const char* last, float& value);
    static std::to_chars_result cToChars(char* first, char* last, double value);
};

} // namespace engine
