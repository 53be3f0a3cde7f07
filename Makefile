# Thin front end over CMake. `make run` builds and runs every program;
# `make test` builds and runs every test.
BUILD_DIR ?= build
BENCH_DIR ?= build-bench
GENERATOR ?= $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")
CMAKE_ARGS ?=
PROGRAMS = ListDemo LCSDemo SumDemo
BENCHMARKS = DoublyLinkedList_bench LCSDC_bench RecurrenceSum_bench

.PHONY: configure build run test bench clean

configure:
	@cmake -S . -B $(BUILD_DIR) -G "$(GENERATOR)" $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR)

run: configure
	@cmake --build $(BUILD_DIR) --target $(PROGRAMS)
	@for p in $(PROGRAMS); do $(BUILD_DIR)/bin/$$p || exit 1; done

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j 4

bench:
	@cmake -S . -B $(BENCH_DIR) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Release -DDEMOS_BENCHMARKS=ON >/dev/null
	@cmake --build $(BENCH_DIR) --target benchmarks
	@for b in $(BENCHMARKS); do $(BENCH_DIR)/bin/$$b --benchmark_min_time=0.1 || exit 1; done

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR)
