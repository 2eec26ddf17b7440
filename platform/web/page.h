// The page around the machine: its terminal (xterm.js), the bytes typed into
// it, the clock and timers of the page's event loop, and the panel that tells
// that a program has ended. Each function is a small piece of the page's
// script (page/kombi-bridge.js); the waits suspend the program (Asyncify) and
// give the event loop its turn until their time is up or input comes.
#pragma once

#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" {
void kombi_page_write(const uint8_t* bytes, int size);
int kombi_page_input_waiting();
int kombi_page_wait_for_input(int timeout_ms);
int kombi_page_read_input(uint8_t* buffer, int size);
void kombi_page_drop_input();
void kombi_page_sleep(int milliseconds);
void kombi_page_program_started(const char* name);
void kombi_page_show_end(int status, const char* explanation);
void kombi_page_wait_for_restart();
}

namespace kombi::web::page {

// Bytes for the terminal: UTF-8 text and control sequences.
inline void write(std::string_view bytes) {
    kombi_page_write(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
}

// True when bytes typed into the terminal (keys, mouse reports, the
// terminal's answers) are waiting.
inline bool input_waiting() { return kombi_page_input_waiting() != 0; }
// Waits at most timeout_ms (-1: without limit) for them; true when some wait.
inline bool wait_for_input(int timeout_ms) { return kombi_page_wait_for_input(timeout_ms) != 0; }
// Takes up to size of them; how many.
inline std::size_t read_input(uint8_t* buffer, std::size_t size) {
    const int n = kombi_page_read_input(buffer, static_cast<int>(size));
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}
// Drops whatever is waiting: keys typed at a program that has ended.
inline void drop_input() { kombi_page_drop_input(); }

// The page's clock, in milliseconds since it opened.
inline double now_ms() { return emscripten_get_now(); }
// Sleeps, the page's event loop running meanwhile.
inline void sleep_ms(int milliseconds) { kombi_page_sleep(milliseconds); }

// The program named name has started (the page's title says it).
inline void program_started(std::string_view name) { kombi_page_program_started(std::string(name).c_str()); }
// The last program has ended with status; explanation says why, for a fatal
// error (empty otherwise). The page says so and offers to start again; the
// wait returns when the user asks for it.
inline void show_end(int status, std::string_view explanation) {
    kombi_page_show_end(status, std::string(explanation).c_str());
}
inline void wait_for_restart() { kombi_page_wait_for_restart(); }

}  // namespace kombi::web::page
