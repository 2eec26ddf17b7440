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
//   "…"_cp437 literal, from the texts a program has at run time (a
//   std::string, a std::string_view, a const char* variable, a literal
//   chosen at run time such as `cond ? "C" : ""`: all code page 437, as the
//   system's own), and from a plain literal only when that holds ASCII
//   alone, the same in both. A plain literal with a character beyond ASCII,
//   such as QPRINT(1, 1, "Größe", a), does not compile: it would show as
//   "Gr├╢├ƒe"; the error names the form to write instead, "Größe"_cp437.
//   Chosen at run time, such a literal decays to a const char* that no
//   longer shows where it came from: write `cond ? "Größe"_cp437 : ""_cp437`.
// - "Grüße, "_cp437 + name and name + "!"_cp437 join a literal and a
//   std::string into a std::string, as two std::strings join.
// - Cp437List, which every list of items or lines takes (the message and
//   input boxes, dialogs::choose and tell): a braced list of what Cp437Text
//   takes, each checked as above ({"Ja", "Größe"_cp437, name}), or a
//   program's own array or vector of std::string, std::string_view or
//   Cp437Text, its texts code page 437.
// - Cp437String, a text kept in the system's variables (menu_items,
//   menu_title): it is assigned what Cp437Text takes, so that
//   menu_items(1) = "Größe" does not compile either.
//
// The choice keeps the system's calls as they read: their arguments are the
// same, and only a text that would have turned to mojibake is refused.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <ranges>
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
// compiler with its name, which says what to write instead.
void text_beyond_ascii_must_be_written_as_cp437_literal();

template <class T>
concept char_pointer = std::same_as<T, const char*> || std::same_as<T, char*>;

}  // namespace detail

class Cp437String;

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
    // A zero-ended text at run time, code page 437 too. A template, so that
    // a plain literal still takes the checked constructor above rather than
    // decaying to a pointer.
    template <detail::char_pointer P>
    constexpr Cp437Text(P cp437) : text_(cp437 != nullptr ? std::string_view(cp437) : std::string_view()) {}
    Cp437Text(const Cp437String& cp437);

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

// A text that a variable of the system keeps, in code page 437. It takes
// what Cp437Text takes, and nothing else: a plain literal beyond ASCII does
// not compile.
class Cp437String {
public:
    Cp437String() = default;
    explicit Cp437String(Cp437Text text) : text_(text.view()) {}
    // Through a copy, which also holds when text views this string itself.
    Cp437String& operator=(Cp437Text text) {
        text_ = std::string(text.view());
        return *this;
    }

    const std::string& str() const { return text_; }
    std::string_view view() const { return text_; }
    operator std::string_view() const { return text_; }
    std::size_t size() const { return text_.size(); }
    bool empty() const { return text_.empty(); }
    void clear() { text_.clear(); }

    bool operator==(const Cp437String&) const = default;

private:
    std::string text_;
};

inline Cp437Text::Cp437Text(const Cp437String& cp437) : text_(cp437.view()) {}

namespace detail {

template <class T>
concept cp437_list_item = std::same_as<T, Cp437Text> || std::same_as<T, std::string> ||
    std::same_as<T, std::string_view> || std::same_as<T, Cp437String>;

}  // namespace detail

// A view of a list of texts, like std::span: made for a call's parameters,
// it keeps nothing past the call. A braced list checks each of its items as
// Cp437Text does; an array or vector of the program's own holds texts in
// code page 437 already.
class Cp437List {
public:
    constexpr Cp437List() = default;
    constexpr Cp437List(std::initializer_list<Cp437Text> texts)
        : items_(texts.begin()), size_(texts.size()), item_(&item_of<Cp437Text>) {}
    template <std::ranges::contiguous_range R>
    requires std::ranges::sized_range<R> && detail::cp437_list_item<std::ranges::range_value_t<R>>
    constexpr Cp437List(const R& texts)
        : items_(std::ranges::data(texts)),
          size_(std::ranges::size(texts)),
          item_(&item_of<std::ranges::range_value_t<R>>) {}

    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    // Item i, counted from 0, below size().
    Cp437Text operator[](std::size_t i) const { return item_(items_, i); }

    class iterator {
    public:
        using value_type = Cp437Text;
        using difference_type = std::ptrdiff_t;
        constexpr iterator() = default;
        constexpr iterator(const Cp437List* list, std::size_t i) : list_(list), i_(i) {}
        Cp437Text operator*() const { return (*list_)[i_]; }
        constexpr iterator& operator++() {
            ++i_;
            return *this;
        }
        constexpr iterator operator++(int) {
            iterator was = *this;
            ++i_;
            return was;
        }
        constexpr bool operator==(const iterator&) const = default;

    private:
        const Cp437List* list_ = nullptr;
        std::size_t i_ = 0;
    };
    constexpr iterator begin() const { return {this, 0}; }
    constexpr iterator end() const { return {this, size_}; }

private:
    template <class T>
    static Cp437Text item_of(const void* items, std::size_t i) {
        return Cp437Text(static_cast<const T*>(items)[i]);
    }
    const void* items_ = nullptr;
    std::size_t size_ = 0;
    Cp437Text (*item_)(const void*, std::size_t) = nullptr;
};

inline namespace literals {

// A "…"_cp437 literal (a std::string_view) joined with a std::string, either
// way round; the standard library joins the two only from C++26 on.
inline std::string operator+(std::string_view cp437, const std::string& text) {
    std::string joined(cp437);
    joined += text;
    return joined;
}
inline std::string operator+(const std::string& text, std::string_view cp437) {
    std::string joined(text);
    joined += cp437;
    return joined;
}

}  // namespace literals

// UTF-8 made at run time as code page 437; a character code page 437 cannot
// hold, and bytes that are no UTF-8, become '?'.
inline std::string to_cp437(std::string_view utf8) { return cp437::from_utf8(utf8); }

// A code-page-437 text as UTF-8, for the host: file names, standard error.
inline std::string to_utf8(std::string_view cp437) { return cp437::to_utf8(cp437); }

}  // namespace kombi
