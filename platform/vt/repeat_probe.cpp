#include "platform/vt/repeat_probe.h"

#include <cstddef>
#include <optional>

namespace kombi::terminal {

namespace {

// The cursor hidden and placed at the start of the second row.
constexpr std::string_view probe_start = "\x1b[?25l\x1b[2H";
// A repeat of the character just printed, once, and the request for the
// cursor's place.
constexpr std::string_view repeat_and_ask = "\x1b[b\x1b[6n";
constexpr int probe_row = 2;

// The no-break space: a blank beyond ASCII, in UTF-8 and in ISO 8859-1 and -15.
std::string_view blank_beyond_ascii(LocaleCharset charset) {
    switch (charset) {
        case LocaleCharset::utf8: return "\xC2\xA0";
        case LocaleCharset::latin1:
        case LocaleCharset::latin9: return "\xA0";
        case LocaleCharset::ascii: break;
    }
    return {};
}

struct Report {
    int row = 0;
    int col = 0;
};

// The cursor position report (CSI row ; col R) starting at answers[at], if
// one does; at is moved past it.
std::optional<Report> report_at(std::string_view answers, std::size_t& at) {
    std::size_t i = at + 2;
    int numbers[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        const std::size_t first = i;
        while (i < answers.size() && answers[i] >= '0' && answers[i] <= '9' && i - first < 4)
            numbers[k] = numbers[k] * 10 + (answers[i++] - '0');
        if (i == first || i >= answers.size()) return std::nullopt;
        if (answers[i++] != (k == 0 ? ';' : 'R')) return std::nullopt;
    }
    at = i;
    return Report{numbers[0], numbers[1]};
}

}  // namespace

std::string repeat_probe(LocaleCharset charset) {
    std::string probe(probe_start);
    probe += ' ';
    probe += repeat_and_ask;
    const std::string_view beyond = blank_beyond_ascii(charset);
    if (!beyond.empty()) {
        probe += beyond;
        probe += repeat_and_ask;
    }
    return probe;
}

RepeatFound repeat_found_in(std::string_view answers, LocaleCharset charset) {
    Report reports[2];
    int found = 0;
    for (std::size_t at = answers.find("\x1b["); at != std::string_view::npos && found < 2;
         at = answers.find("\x1b[", at + 1)) {
        std::size_t end = at;
        if (const auto report = report_at(answers, end); report && report->row == probe_row) {
            reports[found++] = *report;
            at = end - 1;
        }
    }
    RepeatFound repeat;
    // The first probe starts in the first column: one blank printed takes
    // the cursor to the second, its repeat to the third. A report anywhere
    // else is not understood, and the second is then not trusted either.
    if (found < 1 || (reports[0].col != 2 && reports[0].col != 3)) return repeat;
    repeat.ascii = reports[0].col == 3;
    // The second starts where the first left the cursor.
    if (found >= 2 && !blank_beyond_ascii(charset).empty())
        repeat.beyond_ascii = reports[1].col == reports[0].col + 2;
    return repeat;
}

}  // namespace kombi::terminal
