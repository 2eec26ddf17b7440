// What compiled C++ expects of its runtime beyond the heap: the hooks for
// static objects and pure virtual calls, and the standard library's error
// exits. Nothing throws in this program, so each of these ends it with the
// system's fatal error report.
#include <cstddef>

#include "platform/dos/emergency.h"

namespace {
constexpr uint8_t error_illegal_function_call = 5;
constexpr uint8_t error_out_of_memory = 7;
constexpr uint8_t error_index_out_of_range = 9;
}  // namespace

extern "C" {

// Static objects live until the program ends through DOS: their destructors
// never need to run.
void* __dso_handle = nullptr;
int __cxa_atexit(void (*)(void*), void*, void*) { return 0; }

void __cxa_pure_virtual() { kombi::dos::emergency_end(error_illegal_function_call, "pure virtual"); }

void abort() { kombi::dos::emergency_end(error_illegal_function_call, "abort"); }

}  // extern "C"

namespace std {

void __throw_bad_alloc() { kombi::dos::out_of_memory(); }
void __throw_bad_array_new_length() { kombi::dos::out_of_memory(); }
void __throw_length_error(const char*) { kombi::dos::emergency_end(error_out_of_memory, "string length"); }
void __throw_logic_error(const char*) { kombi::dos::emergency_end(error_illegal_function_call, "logic"); }
void __throw_out_of_range(const char*) { kombi::dos::emergency_end(error_index_out_of_range, "range"); }
void __throw_out_of_range_fmt(const char*, ...) {
    kombi::dos::emergency_end(error_index_out_of_range, "range");
}

}  // namespace std
