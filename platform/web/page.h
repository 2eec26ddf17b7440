// The page around the machine: its terminal (xterm.js), the bytes typed into
// it, the clock and timers of the page's event loop, and the panel that tells
// that a program has ended. Each function is a small piece of the page's
// script (page.cpp); the waits suspend the program (Asyncify) and give the
// event loop its turn until their time is up or input comes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kombi::web::page {

// Bytes for the terminal: UTF-8 text and control sequences.
void write(std::string_view bytes);

// True when bytes typed into the terminal (keys, mouse reports, the
// terminal's answers) are waiting.
bool input_waiting();
// Waits at most timeout_ms (-1: without limit) for them; true when some wait.
bool wait_for_input(int timeout_ms);
// Takes up to size of them; how many.
std::size_t read_input(uint8_t* buffer, std::size_t size);
// Drops whatever is waiting: keys typed at a program that has ended.
void drop_input();

// The page's clock, in milliseconds since it opened.
double now_ms();
// Sleeps, the page's event loop running meanwhile.
void sleep_ms(int milliseconds);

// The program named name has started (the page's title says it).
void program_started(std::string_view name);
// The last program has ended with status; explanation says why, for a fatal
// error (empty otherwise). The page says so and offers to start again; the
// wait returns when the user asks for it.
void show_end(int status, std::string_view explanation);
void wait_for_restart();

}  // namespace kombi::web::page
