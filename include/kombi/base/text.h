// Text at the edge of the system. Inside, every text is code page 437, one
// byte a screen cell; the source code, the terminal and host file names speak
// UTF-8. Three doors lead in, and nothing else does:
//
// - "DÜKAT 7000"_cp437, written in UTF-8 in the source, becomes its
//   code-page-437 bytes at compile time. A character that code page 437
//   cannot hold does not compile, and neither do bytes that are no
//   well-formed UTF-8 (an overlong form, a cut-off character).
// - to_cp437() converts UTF-8 made at run time (a host file name, a line
//   read from elsewhere); to_utf8() converts the other way.
// - Cp437Text, which every call that puts a text on the screen takes (QPRINT,
//   QPRINTC, WPRINT, WPRINTAT, WCENTER, the titles and texts of the boxes,
//   the field editor's character set, kombi/services/dialogs.h). It is made from a
//   "…"_cp437 literal, from the std::string and std::string_view texts a
//   program builds (already code page 437, as the system's own), and from a
//   plain literal only when that holds ASCII alone, the same in both. A plain
//   literal with a character beyond ASCII, such as QPRINT(1, 1, "Größe", a),
//   does not compile: it would show as "Gr├╢├ƒe".
//
// The choice keeps the system's calls as they read: their arguments are the
// same, and only a text that would have turned to mojibake is refused.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "kombi/base/cp437.h"
#include "kombi/base/utf8.h"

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

namespace detail {

// Not constexpr: reaching it while a plain literal is checked stops the
// compiler with its name.
void text_beyond_ascii_must_be_written_as_cp437_literal();

}  // namespace detail

// A view of the bytes, like std::string_view: made for a call's parameters,
// it keeps nothing past the call and is kept by no one.
class Cp437Text {
public:
    // A plain literal: ASCII only, the same in UTF-8 and in code page 437.
    template <std::size_t N>
    consteval Cp437Text(const char (&literal)[N]) : text_(literal, N - 1) {
        for (std::size_t i = 0; i + 1 < N; ++i)
            if (static_cast<unsigned char>(literal[i]) >= 0x80)
                detail::text_beyond_ascii_must_be_written_as_cp437_literal();
    }
    // Code-page-437 bytes: a "…"_cp437 literal or a text built at run time.
    constexpr Cp437Text(std::string_view cp437) : text_(cp437) {}
    Cp437Text(const std::string& cp437) : text_(cp437) {}

    constexpr std::string_view view() const { return text_; }
    constexpr operator std::string_view() const { return text_; }
    constexpr std::size_t size() const { return text_.size(); }
    constexpr bool empty() const { return text_.empty(); }
    constexpr const char* begin() const { return text_.data(); }
    constexpr const char* end() const { return text_.data() + text_.size(); }
    constexpr char operator[](std::size_t i) const { return text_[i]; }

private:
    std::string_view text_;
};

// UTF-8 made at run time as code page 437; a character code page 437 cannot
// hold, and bytes that are no UTF-8, become '?'.
inline std::string to_cp437(std::string_view utf8) { return cp437::from_utf8(utf8); }

// A code-page-437 text as UTF-8, for the host: file names, standard error.
inline std::string to_utf8(std::string_view cp437) { return cp437::to_utf8(cp437); }

}  // namespace kombi
