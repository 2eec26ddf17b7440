// The terminal guard: raw mode while the program runs, and the user's terminal
// back on every way out. The program ends normally or with a fatal error
// through the machine; it hands the terminal to a program it starts; every
// signal whose default action ends a process (SIGTERM, SIGHUP, SIGINT,
// SIGQUIT, SIGUSR1 and the rest, the real-time signals) and every crash
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) gives it back from the handler,
// on a stack of its own, with async-signal-safe calls only, and then ends the
// process by that signal. SIGTSTP gives it back and then stops the program's
// whole process group, so that a wrapper which started it (a shell script,
// make) stops too and the shell takes the terminal; SIGCONT takes it again
// and asks for a full repaint, unless the terminal was given back for the
// last time (an end or a hand-over). Continued in the background, the
// program stops again until it is brought to the front. SIGWINCH asks for a
// new look at the size.
//
// Giving back means: the saved modes (echo, line editing, signals), the cursor
// visible in the user's shape (touched only once the program has set one of
// its own), default colours, no mouse reporting, no bracketed paste, the text
// character set, and the shell's own screen, where the terminal has an
// alternate screen for the program (else the cursor on a fresh line below
// the 25 rows of the picture, which stays on the screen); what the terminal
// sent is read first (the answers on their way, a paste to its end) and what
// the program did not read is discarded, or the shell would run it. Handing
// over to a started program gives back the same, but leaves the alternate
// screen on (the started program is told so, through KOMBI_ALTERNATE_SCREEN,
// and gives it back in its turn), the cursor at the program's text cursor
// (nothing is scrolled, and the picture stays exactly as it was) and keeps
// what was read for that program; a suspension keeps it for the program
// when it resumes.
//
// A give-back happens once and completely: the handled signals wait while it
// runs. A terminal that does not take its bytes within a short while (a
// stopped reader, a frozen link) gets its modes back without them; taking it
// again after a suspension is bounded the same way, so that a signal after
// the resume still ends the program.
#pragma once

#include <termios.h>

#include <string>
#include <string_view>

#include "kombi/base/pc.h"
#include "platform/vt/terminal_answers.h"
#include "platform/vt/terminal_family.h"

namespace kombi::terminal {

class TerminalGuard {
public:
    // One guard per process: the signal handlers reach it through statics.
    // alt_prefix_mode: the terminal is asked to send Alt+key as Esc and the
    // key (xterm's mode 1036, saved first and put back on giving back).
    // alternate_screen: the terminal has an alternate screen for the program.
    TerminalGuard(int in_fd, int out_fd, TerminalFamily family, bool alt_prefix_mode = false,
                  bool alternate_screen = false);
    TerminalGuard(const TerminalGuard&) = delete;
    TerminalGuard& operator=(const TerminalGuard&) = delete;

    // Saves the user's modes, goes raw and installs the signal handlers.
    // False when the terminal's modes cannot be read or set.
    bool enter_raw_mode();
    // Restores the terminal as described above (also when already given back);
    // nothing enters raw mode again until reenter_raw_mode().
    void give_back();
    // The same, with the cursor at the start of the picture's row `row`
    // (counted from 1) and the screen cleared from there down, for words
    // told below it (see words_row); not where the alternate screen is left.
    void give_back_at(int row);
    // The picture is on the alternate screen: a give-back brings the shell's
    // screen back.
    bool on_alternate_screen() const;
    // Restores it for a program started in this one's place, the cursor at
    // (row, col) of the picture, counted from 1.
    void hand_over(int row, int col);
    // Suspends the program, as the terminal's suspend character would: the
    // terminal given back, then the program's whole process group stopped.
    void suspend();

    // The bytes that give the user's cursor shape back (the shape the
    // terminal reported, or what its family takes for the default); they go
    // out on the way out only once cursor_shape_changed() was called.
    void set_cursor_restore(std::string_view bytes);
    void cursor_shape_changed();
    // The picture's last row shown is the terminal's row `row`: an end
    // without the alternate screen goes on in a fresh line below it (below
    // row 25 until told).
    void picture_ends_at(int row);
    // Raw again after a program start failed; the screen must be repainted.
    void reenter_raw_mode();

    // Turns the terminal's mouse reporting on (the driver was reset); kept on
    // over a suspension.
    void enable_mouse_reporting();

    // The answers the terminal owes: each give-back, the signals' included,
    // drains those still on their way first (within a bound).
    void drain_answers_of(AnswersOwed& answers);

    // What a suspension or a hand-over read from the terminal and kept:
    // moved into buffer, as much as fits, in order; how much.
    std::size_t take_held(uint8_t* buffer, std::size_t size);
    bool holds_input() const;

    // The user's suspend character (stty susp), or -1 when there is none.
    int suspend_character() const;

    // The read end of the self-pipe that every handled signal writes to, so
    // that a wait in poll() wakes up.
    int wake_fd() const;
    void drain_wake();
    // Signals seen since the last look.
    bool take_resized();
    bool take_resumed();

    // The bytes of a final give-back with the family's default cursor, for tests.
    static std::string restore_sequence(TerminalFamily family, bool alt_prefix_mode = false,
                                        bool cursor_shape_changed = false, bool alternate_screen = false);
    // The bytes that set the terminal's own modes on entering raw mode.
    static std::string entry_sequence(bool alt_prefix_mode, bool alternate_screen = false);

private:
    int in_fd_;
    int out_fd_;
};

// Where words told after the last give-back (an error explained) start, so
// that neither they (word_lines rows) nor the shell's prompt after them
// scroll the terminal's row `keep` (the error's report) off a terminal of
// terminal_rows rows whose picture ends on row picture_bottom: 0 when the
// fresh line below the picture keeps it in view, else a row of the picture
// below `keep`, from which the picture gives way to the words.
int words_row(int keep, int word_lines, int terminal_rows, int picture_bottom = pc::text_rows);
// The rows that text takes on a terminal `columns` wide, long lines wrapped.
int rows_of(std::string_view text, int columns);
// Both descriptors are the same terminal.
bool same_terminal(int fd, int other_fd);

}  // namespace kombi::terminal
