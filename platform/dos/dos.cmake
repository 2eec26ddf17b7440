# The DOS programs: KOMBI.COM and a .COM for each game, built by the same g++
# as 16-bit real-mode code from the same sources as on the terminal, and laid
# out as a pack in <build>/dos/pack: KOMBI.COM, DÜKAT\DUEKAT.COM (the directory
# name in code page 437), VENDA\VENDA.COM.

set(kombi_dos_dir ${PROJECT_BINARY_DIR}/dos)
set(kombi_dos_script ${CMAKE_CURRENT_LIST_DIR}/runtime/com.ld)

# 16-bit code for a 386, freestanding, no exceptions or RTTI, not position
# independent; the stack kept 4-byte aligned and arguments in registers, which
# makes the code smaller.
set(kombi_dos_code_flags
  -m16 -march=i386 -Os -ffreestanding -fno-exceptions -fno-rtti -fno-pie -fno-pic
  -fno-threadsafe-statics -fno-asynchronous-unwind-tables -fno-unwind-tables
  -fno-stack-protector -mpreferred-stack-boundary=2 -mregparm=3
  -ffunction-sections -fdata-sections
  # A freestanding program's main and the C functions the compiler calls by
  # name have no declaration to precede them; the same core is held to
  # -Wmissing-declarations by the host build.
  -Wno-missing-declarations)
# The core, the games and the machine are optimised across files at the link.
set(kombi_dos_flags ${kombi_dos_code_flags} -flto)
# The run-time support is not: the compiler calls memcpy and the rest by
# itself, after whole-program optimisation has decided what is used. Code
# that reads the program segment prefix, at offset 0 of the segment, is built
# like the run-time support, so that the compiler does not take that address
# for a null pointer; nothing else lies there.
set(kombi_dos_runtime_flags ${kombi_dos_code_flags} -fno-delete-null-pointer-checks --param=min-pagesize=0)

# A target of DOS code: kombi's warnings and include paths, and the flags.
function(kombi_dos_target target)
  kombi_own_target(${target})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/include)
  target_compile_options(${target} PRIVATE ${ARGN})
endfunction()

function(kombi_dos_objects name)
  add_library(${name} OBJECT ${ARGN})
  kombi_dos_target(${name} ${kombi_dos_flags})
endfunction()

# The toolkit's sources are the host library's (kombi_toolkit_sources); the
# DOS machine's are its own.
kombi_component(dos_machine FOLDERS platform/dos)
kombi_dos_objects(kombi_dos_core ${kombi_toolkit_sources} ${kombi_dos_machine_sources})

kombi_component(dos_runtime FOLDERS platform/dos/runtime)
add_library(kombi_dos_runtime OBJECT ${kombi_dos_runtime_sources})
kombi_dos_target(kombi_dos_runtime ${kombi_dos_runtime_flags})

# kombi_dos_program(NAME FILE SOURCE... [OBJECTS target...] [LOW_MEMORY]):
# FILE.COM in <build>/dos from the sources and object libraries, with the
# run-time support; LOW_MEMORY compiles the sources as the run-time support is
# compiled. The link fails when the program leaves less than 4 KiB of stack or
# 4 KiB of heap in its 64 KiB.
function(kombi_dos_program name file)
  cmake_parse_arguments(PARSE_ARGV 2 arg "LOW_MEMORY" "" "OBJECTS")
  set(objects)
  foreach(library ${arg_OBJECTS} kombi_dos_runtime)
    list(APPEND objects $<TARGET_OBJECTS:${library}>)
  endforeach()
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS} ${objects})
  if(arg_LOW_MEMORY)
    kombi_dos_target(${name} ${kombi_dos_runtime_flags})
  else()
    kombi_dos_target(${name} ${kombi_dos_flags})
  endif()
  target_link_options(${name} PRIVATE ${kombi_dos_flags} -nostdlib -no-pie -static
    -Wl,--gc-sections,-T,${kombi_dos_script},-Map,${kombi_dos_dir}/${file}.map,--no-warn-rwx-segments,--build-id=none)
  set_target_properties(${name} PROPERTIES OUTPUT_NAME ${file}.elf RUNTIME_OUTPUT_DIRECTORY ${kombi_dos_dir}
    LINK_DEPENDS ${kombi_dos_script})
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND objcopy -O binary ${kombi_dos_dir}/${file}.elf ${kombi_dos_dir}/${file}.COM)
endfunction()

kombi_dos_program(dos_kombi KOMBI ${CMAKE_CURRENT_LIST_DIR}/entries/kombi.cpp ${kombi_launcher_sources}
  OBJECTS kombi_dos_core)

# Each game: games/NAME/, games/common/, and the
# entry platform/dos/entries/NAME.cpp.
kombi_dos_objects(kombi_dos_game_common ${kombi_game_common_sources})
# The games' extras do not fit a .COM beside a game (games/common/extras.h).
set(kombi_dos_game_definitions KOMBI_GAMES_WITHOUT_EXTRAS)
target_compile_definitions(kombi_dos_game_common PRIVATE ${kombi_dos_game_definitions})
set(kombi_dos_programs dos_kombi)
set(kombi_dos_games)
foreach(game ${kombi_games})
  string(TOUPPER ${game} file)
  kombi_dos_program(dos_${game} ${file} ${CMAKE_CURRENT_LIST_DIR}/entries/${game}.cpp ${kombi_game_${game}_sources}
    OBJECTS kombi_dos_core kombi_dos_game_common)
  target_compile_definitions(dos_${game} PRIVATE ${kombi_dos_game_definitions})
  list(APPEND kombi_dos_programs dos_${game})
  list(APPEND kombi_dos_games ${game})
endforeach()

# The pack, rebuilt whenever a program is; `make dos` builds it.
add_custom_target(dos_pack ALL
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/make-pack.sh ${kombi_dos_dir} ${kombi_dos_games}
  DEPENDS ${kombi_dos_programs}
  COMMENT "DOS pack in ${kombi_dos_dir}/pack")
