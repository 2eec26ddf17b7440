# The two commands: `make run` starts the launcher, `make test` runs every test.
# Both install what a fresh machine lacks first (tools/setup.sh).

BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CONFIGURE = cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
# Ninja shows its progress on one line in a terminal; elsewhere (a log, CI) it
# would print a line for every file, so there it shows only what the
# compiler says.
COMPILE = if [ -t 1 ]; then cmake --build $(BUILD) -j $(JOBS) $(1); else cmake --build $(BUILD) -j $(JOBS) $(1) -- --quiet; fi

.PHONY: all setup configure build run test pictures bench fuzz install install-web install-web-parts install-windows package package-cross check-deb dos run-dos web run-web windows run-windows clean

all: build

setup:
	@bash tools/setup.sh

configure: setup
	@$(CONFIGURE) -DKOMBI_TESTS=ON -DKOMBI_BENCH=ON $(CMAKE_FLAGS) >/dev/null

build: configure
	@$(call COMPILE)

# The launcher and the games alone: no GoogleTest, no Google Benchmark.
run:
	@bash tools/setup.sh run
	@$(CONFIGURE) -DKOMBI_TESTS=OFF -DKOMBI_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@$(call COMPILE,--target kombi_pack)
	@exec bash tools/make-ends-as.sh bash tools/play.sh $(BUILD)

test: build
	@bash tools/test.sh $(BUILD) $(JOBS)

# Draws the pictures in README.md and docs/toolkit.md anew from the memory
# machine; `make test` checks that they are still true.
pictures: build
	@KOMBI_WRITE_PICTURES=1 $(BUILD)/docs_tests --gtest_brief=1
	@if [ -d $(BUILD)/web/page ]; then node tests/web/picture.mjs $(BUILD)/web/page docs/web-page.png; fi

bench: build
	@bash tools/setup.sh bench
	@bash tools/bench.sh $(BUILD)

# The libraries, headers, test kit (where GoogleTest is installed), launcher
# and games into PREFIX: only what the installation needs is built first.
PREFIX ?= /usr/local
install:
	@bash tools/setup.sh run
	@$(CONFIGURE) -DKOMBI_TESTS=OFF -DKOMBI_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@$(call COMPILE,--target kombi_install_parts)
	@cmake --install $(BUILD) --prefix $(PREFIX) >/dev/null && echo "kombi installed in $(PREFIX)"

# The toolkit for the page (Emscripten) and for Windows (MinGW-w64), each in
# a folder of PREFIX of its own, with what a program needs to be built there
# from the installed files alone: kombi_web_page() and the page's files, the
# toolchain file (see examples/hello/CMakeLists.txt).
install-web: install-web-parts
	@cmake --install $(BUILD)-web --prefix $(PREFIX) >/dev/null && echo "kombi for the page installed in $(PREFIX)/wasm32-emscripten"

install-windows: windows
	@cmake --install $(BUILD)-windows --prefix $(PREFIX) --component Unspecified >/dev/null && echo "kombi for Windows installed in $(PREFIX)/x86_64-w64-mingw32"

# Their Debian packages, libkombi-web-dev and libkombi-mingw-w64-dev, in
# $(BUILD)-deb/, and lintian on them.
package-cross: install-web-parts windows
	@mkdir -p $(DEB_BUILD)
	@cd $(BUILD)-web && rm -f ./*.deb && cpack -G DEB >/dev/null && mv ./*.deb $(CURDIR)/$(DEB_BUILD)/
	@cd $(BUILD)-windows && rm -f ./*.deb && cpack -G DEB >/dev/null && mv ./*.deb $(CURDIR)/$(DEB_BUILD)/
	@ls $(CURDIR)/$(DEB_BUILD)/libkombi-web-dev_*.deb $(CURDIR)/$(DEB_BUILD)/libkombi-mingw-w64-dev_*.deb
	@lintian --tag-display-limit 0 $(DEB_BUILD)/libkombi-web-dev_*.deb $(DEB_BUILD)/libkombi-mingw-w64-dev_*.deb 2>&1 | grep -v 'running with root privileges' || true

install-web-parts:
	@bash tools/setup.sh web
	@bash platform/web/build-pages.sh $(BUILD)-web kombi_web_install_parts $(JOBS)

# The two Debian packages, kombi (the launcher and the games, in games/) and
# libkombi-dev (the toolkit), in $(BUILD)-deb/: a Release build of only what
# they hold, the programs linked against the system's C++ library.
DEB_BUILD = $(BUILD)-deb
package:
	@bash tools/setup.sh package
	@cmake -S . -B $(DEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOMBI_TESTS=OFF -DKOMBI_BENCH=OFF \
	  -DKOMBI_STATIC_PROGRAMS=OFF -DCMAKE_INSTALL_BINDIR=games $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(DEB_BUILD) -j $(JOBS) --target kombi_install_parts
	@cd $(DEB_BUILD) && rm -f ./*.deb && cpack -G DEB >/dev/null && ls $(CURDIR)/$(DEB_BUILD)/*.deb

# lintian on both packages, then both installed on a fresh Debian made with
# debootstrap, the launcher asked for its version and examples/hello built
# on libkombi-dev there (root, a few minutes).
check-deb: package
	@bash tools/check-deb.sh $(DEB_BUILD)

# Each fuzz target runs for FUZZ_SECONDS, from its seed corpus in
# fuzz/corpus/NAME/; what it adds goes to $(BUILD)-fuzz/corpus/NAME/, a
# crashing input to $(BUILD)-fuzz/.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := $(notdir $(basename $(wildcard fuzz/*_fuzz.cpp)))

fuzz: setup
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang and libFuzzer (Debian: apt-get install clang)" >&2; exit 1; }
	@cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DKOMBI_FUZZ=ON -DKOMBI_BENCH=OFF >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzzers
	@for target in $(FUZZ_TARGETS); do \
	  mkdir -p $(BUILD)-fuzz/corpus/$$target; \
	  echo "== $$target, $(FUZZ_SECONDS) s"; \
	  $(BUILD)-fuzz/$$target -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(BUILD)-fuzz/$$target- $(BUILD)-fuzz/corpus/$$target fuzz/corpus/$$target \
	    > $(BUILD)-fuzz/$$target.log 2>&1; status=$$?; \
	  grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::new_units_added)' $(BUILD)-fuzz/$$target.log; \
	  if [ $$status -ne 0 ]; then tail -40 $(BUILD)-fuzz/$$target.log; exit 1; fi; \
	done

# The launcher and the games as DOS programs, in $(BUILD)/dos/pack; run-dos
# starts the pack in DOSBox.
dos: configure
	@cmake --build $(BUILD) -j $(JOBS) --target dos_pack

run-dos: dos
	@bash platform/dos/run-dos.sh $(BUILD)/dos/pack

# The pack in a browser page, built with Emscripten into $(BUILD)-web/page/
# (index.html, the scripts and the wasm file: any static file server serves
# it); run-web serves it on 127.0.0.1 and prints the address.
web:
	@bash tools/setup.sh web
	@bash platform/web/build-pages.sh $(BUILD)-web web_pages $(JOBS)
	@echo "the page: $(BUILD)-web/page/ ($$(du -cb $(BUILD)-web/page/* | tail -1 | cut -f1) bytes)"

run-web: web
	@exec bash tools/make-ends-as.sh node platform/web/serve.mjs $(BUILD)-web/page

# The launcher and the games as Windows console programs, cross-compiled with
# MinGW-w64 into $(BUILD)-windows/pack (and $(BUILD)-windows/kombi-windows.zip);
# run-windows starts that pack under Wine in this terminal.
windows:
	@bash tools/setup.sh windows
	@cmake -S . -B $(BUILD)-windows -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOMBI_TESTS=ON \
	  -DCMAKE_TOOLCHAIN_FILE=platform/windows/toolchain-mingw.cmake $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD)-windows -j $(JOBS) --target windows_pack

run-windows: windows
	@bash platform/windows/wine.sh $(BUILD)-windows play

clean:
	@rm -rf $(BUILD) $(BUILD)-fuzz $(BUILD)-asan $(BUILD)-web $(BUILD)-windows $(DEB_BUILD)
