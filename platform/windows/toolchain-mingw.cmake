# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the POSIX
# thread model, whose C++ library has std::thread and friends):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=platform/windows/toolchain-mingw.cmake
# A program built on the installed toolkit takes the same file.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(kombi_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${kombi_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${kombi_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${kombi_mingw}-windres)

# Libraries and packages for Windows only, programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${kombi_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# GCC 12 warns falsely (-Wrestrict) inside the standard library's string
# code for this target; a release is stripped.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
