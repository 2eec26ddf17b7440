// The standard library's headers leave the members of std::string to its
// compiled library, which a DOS program does not have: they are made here,
// once, and the linker keeps those the program calls.
#include <string>

template class std::basic_string<char>;
