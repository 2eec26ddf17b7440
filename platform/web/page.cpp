#include "platform/web/page.h"

#include <emscripten.h>

#include <string>

// The page's script (platform/web/page/kombi-page.js) provides Module.kombi:
// the terminal, the input queue and the panels. Only the waits below suspend
// the program; they are the imports Asyncify is told about.

// clang-format off
EM_JS(void, kombi_page_write, (const uint8_t* bytes, int size), {
    Module.kombi.write(HEAPU8.slice(bytes, bytes + size));
});

EM_JS(int, kombi_page_input_waiting, (), {
    return Module.kombi.inputWaiting() ? 1 : 0;
});

// What the script passes to wakeUp becomes the int returned here.
EM_JS(int, kombi_page_wait_for_input, (int timeout_ms), {
    return Asyncify.handleSleep(function(wakeUp) { Module.kombi.waitForInput(timeout_ms, wakeUp); });
});

// All the bytes that readInput returns are copied to buffer, so it must return no more than size.
EM_JS(int, kombi_page_read_input, (uint8_t* buffer, int size), {
    const bytes = Module.kombi.readInput(size);
    HEAPU8.set(bytes, buffer);
    return bytes.length;
});

EM_JS(void, kombi_page_drop_input, (), {
    Module.kombi.dropInput();
});

// A sleep of 0 ms is a turn of the event loop: a message to the page itself,
// for a timer of 0 ms that a timer's callback sets waits 4 ms (and a program
// taking a paste has its turns from a timer's callback).
EM_JS(void, kombi_page_sleep, (int milliseconds), {
    return Asyncify.handleSleep(function(wakeUp) {
        if (milliseconds > 0) return setTimeout(wakeUp, milliseconds);
        const turn = Module.kombiTurn || (Module.kombiTurn = new MessageChannel());
        turn.port1.onmessage = function() { wakeUp(); };
        turn.port2.postMessage(0);
    });
});

EM_JS(void, kombi_page_program_started, (const char* name), {
    Module.kombi.programStarted(UTF8ToString(name));
});

EM_JS(void, kombi_page_show_end, (int status, const char* explanation), {
    Module.kombi.showEnd(status, UTF8ToString(explanation));
});

EM_JS(void, kombi_page_wait_for_restart, (), {
    return Asyncify.handleSleep(function(wakeUp) { Module.kombi.waitForRestart(wakeUp); });
});
// clang-format on

namespace kombi::web::page {

// The script gets a copy (slice), so bytes need to last only for this call.
void write(std::string_view bytes) {
    kombi_page_write(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
}

bool input_waiting() { return kombi_page_input_waiting() != 0; }

bool wait_for_input(int timeout_ms) { return kombi_page_wait_for_input(timeout_ms) != 0; }

// A count of zero or less comes back as 0, so the cast cannot turn a negative one into a huge
// size.
std::size_t read_input(uint8_t* buffer, std::size_t size) {
    const int n = kombi_page_read_input(buffer, static_cast<int>(size));
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

void drop_input() { kombi_page_drop_input(); }

double now_ms() { return emscripten_get_now(); }

void sleep_ms(int milliseconds) { kombi_page_sleep(milliseconds); }

// A view need not end in a zero byte, which UTF8ToString looks for, hence the std::string; it
// lives until the call returns.
void program_started(std::string_view name) { kombi_page_program_started(std::string(name).c_str()); }

void show_end(int status, std::string_view explanation) {
    kombi_page_show_end(status, std::string(explanation).c_str());
}

void wait_for_restart() { kombi_page_wait_for_restart(); }

}  // namespace kombi::web::page
