// Readable system texts: "DÜKAT 7000"_cp437 is written in UTF-8 in the source
// and becomes its code-page-437 bytes at compile time. A character that code
// page 437 cannot hold does not compile, and neither do bytes that are no
// well-formed UTF-8 (an overlong form, a cut-off character).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "kombi/cp437.h"
#include "kombi/utf8.h"

namespace kombi {

template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    constexpr Utf8Literal(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
    }
    constexpr std::string_view view() const { return {bytes, N - 1}; }
};

namespace detail {

// Not constexpr: reaching it while a literal is converted stops the compiler.
// Malformed UTF-8 reads as the replacement character, which code page 437
// lacks, and stops it here too.
void character_not_in_code_page_437();

template <Utf8Literal S>
constexpr std::size_t cp437_length() {
    std::size_t count = 0;
    for (std::size_t i = 0; i < S.view().size(); ++count) utf8::next(S.view(), i);
    return count;
}

template <Utf8Literal S>
constexpr std::array<char, cp437_length<S>() + 1> cp437_bytes() {
    std::array<char, cp437_length<S>() + 1> out{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < S.view().size();) {
        const int code = cp437::from_code_point(utf8::next(S.view(), i));
        if (code < 0) character_not_in_code_page_437();
        out[n++] = static_cast<char>(code);
    }
    return out;
}

template <Utf8Literal S>
inline constexpr auto cp437_storage = cp437_bytes<S>();

}  // namespace detail

inline namespace literals {

template <Utf8Literal S>
constexpr std::string_view operator""_cp437() {
    return {detail::cp437_storage<S>.data(), detail::cp437_storage<S>.size() - 1};
}

}  // namespace literals
}  // namespace kombi
