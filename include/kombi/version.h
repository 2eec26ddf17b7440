// The version of kombi, written in this one place: the build reads it from
// here for the CMake package, kombi.pc and the Debian package, and
// `kombi --version` shows it.
#pragma once

#define KOMBI_VERSION_MAJOR 0
#define KOMBI_VERSION_MINOR 1
#define KOMBI_VERSION_PATCH 0

#define KOMBI_VERSION_TEXT_(major, minor, patch) #major "." #minor "." #patch
#define KOMBI_VERSION_TEXT(major, minor, patch) KOMBI_VERSION_TEXT_(major, minor, patch)
// "0.1.0"
#define KOMBI_VERSION_STRING KOMBI_VERSION_TEXT(KOMBI_VERSION_MAJOR, KOMBI_VERSION_MINOR, KOMBI_VERSION_PATCH)

namespace kombi {

inline constexpr const char* version = KOMBI_VERSION_STRING;

}  // namespace kombi
