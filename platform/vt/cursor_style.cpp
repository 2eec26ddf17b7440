#include "platform/vt/cursor_style.h"

namespace kombi::terminal {

namespace {

constexpr std::string_view reply_opener = "\x1bP1$r";
constexpr std::string_view reply_closer = " q\x1b\\";
constexpr int highest_style = 6;

}  // namespace

std::optional<int> cursor_style_in_reply(std::string_view bytes) {
    const std::size_t open = bytes.find(reply_opener);
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t first = open + reply_opener.size();
    const std::size_t close = bytes.find(reply_closer, first);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view digits = bytes.substr(first, close - first);
    if (digits.empty()) return 1;  // an omitted parameter is the default, 1
    if (digits.size() > 1) return std::nullopt;
    const int style = digits[0] - '0';
    if (style < 0 || style > highest_style) return std::nullopt;
    return style;
}

std::string cursor_restore_for(int reported_style) { return "\x1b[" + std::to_string(reported_style) + " q"; }

std::string default_cursor_restore(TerminalFamily family) {
    // The console reads a DECSCUSR's final letter as text; its own sequence
    // with 0 is its default cursor.
    return family == TerminalFamily::linux_console ? "\x1b[?0c" : "\x1b[0 q";
}

}  // namespace kombi::terminal
