// The C library's memory and string functions that the compiler and the
// standard library's headers call. The string instructions work on DS:SI and
// ES:DI; ES equals DS throughout the program.
#include <cstddef>

extern "C" {

void* memcpy(void* dest, const void* src, size_t n) {
    void* d = dest;
    asm volatile("rep movsb" : "+D"(d), "+S"(src), "+c"(n) : : "memory");
    return dest;
}

void* memmove(void* dest, const void* src, size_t n) {
    if (dest <= src || static_cast<const char*>(src) + n <= static_cast<char*>(dest))
        return memcpy(dest, src, n);
    // Overlapping with the destination above the source: copy from the end.
    void* d = static_cast<char*>(dest) + n - 1;
    const void* s = static_cast<const char*>(src) + n - 1;
    asm volatile("std\n\trep movsb\n\tcld" : "+D"(d), "+S"(s), "+c"(n) : : "memory");
    return dest;
}

void* memset(void* dest, int value, size_t n) {
    void* d = dest;
    asm volatile("rep stosb" : "+D"(d), "+c"(n) : "a"(value) : "memory");
    return dest;
}

int memcmp(const void* a, const void* b, size_t n) {
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    for (; n > 0; --n, ++x, ++y) {
        if (*x != *y) return *x - *y;
    }
    return 0;
}

void* memchr(const void* s, int c, size_t n) {
    const auto* p = static_cast<const unsigned char*>(s);
    for (; n > 0; --n, ++p) {
        if (*p == static_cast<unsigned char>(c)) return const_cast<unsigned char*>(p);
    }
    return nullptr;
}

size_t strlen(const char* s) {
    size_t n = 0;
    while (s[n] != 0) ++n;
    return n;
}

}  // extern "C"
