// UTF-8, the one codec of the system's edges: the source texts, the
// terminal's input and output, host file names.
//
// Only well-formed UTF-8 is read: no overlong forms, no surrogates, nothing
// above U+10FFFF. Each lead byte fixes the length of its character and the
// range its second byte may take; every further byte is 80h-BFh. A sequence
// that breaks off is reported with the length of its well-formed start, so
// that a reader drops exactly those bytes and reads the next one afresh.
// Header-only, constexpr and without exceptions: the "…"_cp437 literal runs
// it at compile time, and a DOS build has it too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kombi::utf8 {

// The replacement character, which readers show in place of what was malformed.
inline constexpr char32_t replacement = 0xFFFD;

struct LeadByte {
    uint8_t first, last;
    uint8_t length;
    uint8_t second_low, second_high;
};

inline constexpr LeadByte lead_bytes[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

struct Decoded {
    enum class Status : uint8_t {
        complete,   // a character of `length` bytes
        truncated,  // the bytes end inside a character; `length` of them are its start
        invalid,    // `length` bytes (at least one) that are no character: drop them
    };
    Status status;
    std::size_t length;
    char32_t code_point;  // of a complete character, else 0
};

// Reads the character at the front of bytes (a string_view, a span of bytes,
// anything indexable with a size), which must not be empty.
template <typename Bytes>
constexpr Decoded decode(const Bytes& bytes) {
    const std::size_t size = bytes.size();
    const auto at = [&](std::size_t k) { return static_cast<uint8_t>(bytes[k]); };
    const uint8_t first = at(0);
    if (first < 0x80) return {Decoded::Status::complete, 1, first};
    // The lead byte's row by index, not by pointer: a pointer compared with
    // null is no constant expression where the sanitizers instrument it.
    std::size_t row = std::size(lead_bytes);
    for (std::size_t n = 0; n < std::size(lead_bytes); ++n)
        if (first >= lead_bytes[n].first && first <= lead_bytes[n].last) row = n;
    if (row == std::size(lead_bytes)) return {Decoded::Status::invalid, 1, 0};
    const LeadByte& lead = lead_bytes[row];
    char32_t cp = first & (0x7F >> lead.length);
    for (std::size_t k = 1; k < lead.length; ++k) {
        if (k == size) return {Decoded::Status::truncated, k, 0};
        const uint8_t low = k == 1 ? lead.second_low : 0x80;
        const uint8_t high = k == 1 ? lead.second_high : 0xBF;
        if (at(k) < low || at(k) > high) return {Decoded::Status::invalid, k, 0};
        cp = (cp << 6) | (at(k) & 0x3F);
    }
    return {Decoded::Status::complete, lead.length, cp};
}

// Reads one character of text at i and moves i past it; whatever is not a
// character (malformed or cut off) is the replacement character.
template <typename Bytes>
constexpr char32_t next(const Bytes& text, std::size_t& i) {
    struct Rest {
        const Bytes& text;
        std::size_t from;
        constexpr std::size_t size() const { return text.size() - from; }
        constexpr auto operator[](std::size_t k) const { return text[from + k]; }
    };
    const Decoded d = decode(Rest{text, i});
    i += d.length;
    return d.status == Decoded::Status::complete ? d.code_point : replacement;
}

// The UTF-8 form of a code point; a surrogate or a value above U+10FFFF,
// which UTF-8 cannot carry, gives the replacement character's.
struct Encoded {
    std::array<char, 4> bytes{};
    uint8_t size = 0;
};

constexpr Encoded encode(char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = replacement;
    Encoded e;
    const auto put = [&](uint32_t byte) { e.bytes[e.size++] = static_cast<char>(byte); };
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
    return e;
}

inline void append(std::string& out, char32_t cp) {
    const Encoded e = encode(cp);
    out.append(e.bytes.data(), e.size);
}

}  // namespace kombi::utf8
