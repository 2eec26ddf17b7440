// Whether the terminal repeats a character (REP, CSI n b), found by asking.
//
// Nothing in the environment tells: xterm sets XTERM_VERSION, but tmux
// repeats too while its TERM names none of that, and tmux repeats only a
// character of one ASCII byte (after any other, REP does nothing). So the
// terminal is shown a blank and a repeat of it, then asked where its cursor
// is (CSI 6n); the same again with a blank beyond ASCII (the no-break space)
// where the locale's text has such characters. A report two columns on says
// the terminal repeated the character; one column on, or no report, that it
// did not. Where the locale's text has no character beyond ASCII (the C
// locale), only the first probe goes.
//
// The probe goes out with the start's questions, before the first frame,
// whose clear paints over it: blanks on the second row, the cursor hidden.
// Its reports name the second row, which no key does (a key's report-like
// form names the first), so a report that comes late is skipped as junk.
#pragma once

#include <string>
#include <string_view>

#include "platform/vt/locale_charset.h"

namespace kombi::terminal {

struct RepeatFound {
    bool ascii = false;         // a character of one ASCII byte (the line-drawing set's too)
    bool beyond_ascii = false;  // any other character the locale's text has
    bool operator==(const RepeatFound&) const = default;
};

// The probe's bytes for a terminal whose text is in charset.
std::string repeat_probe(LocaleCharset charset);

// What the reports in answers (everything the terminal sent back) say of the
// probe for charset; nothing repeats where the reports are missing or broken.
RepeatFound repeat_found_in(std::string_view answers, LocaleCharset charset);

}  // namespace kombi::terminal
