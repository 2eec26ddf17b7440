# The two commands: `make run` starts the launcher, `make test` runs every test.
# Both install what a fresh machine lacks first (tools/setup.sh).

BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all setup configure build run test bench fuzz clean

all: build

setup:
	@bash tools/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash tools/play.sh $(BUILD)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	@bash tools/bench.sh $(BUILD)

fuzz: setup
	@cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DKOMBI_FUZZ=ON -DKOMBI_BENCH=OFF >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzzers
	@echo "fuzz targets in $(BUILD)-fuzz: run one, for example $(BUILD)-fuzz/toolkit_calls_fuzz -max_total_time=60" 

clean:
	@rm -rf $(BUILD) $(BUILD)-fuzz $(BUILD)-asan
