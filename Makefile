# Thin front end over CMake's presets (CMakePresets.json). `make help` lists
# the targets. PRESET picks the configuration, for example
# `make test PRESET=asan`; each preset builds in a directory of its own.
PRESET ?= default
# The preset's binaryDir in CMakePresets.json.
BUILD_DIR = $(if $(filter default,$(PRESET)),build,build-$(PRESET))

# Ninja where it is installed. An existing build directory keeps the
# generator it was made with, so `cmake -S . -B build` and make mix.
ifeq ($(origin CMAKE_GENERATOR),undefined)
  ifneq ($(shell command -v ninja 2>/dev/null),)
    export CMAKE_GENERATOR := Ninja
  endif
endif

.PHONY: all help configure run test bench figures package clean

all: configure ## build the programs and say where they are
	@cmake --build $(BUILD_DIR) --target programs
	@echo "Programs built:"; sed 's/^/  /' $(BUILD_DIR)/programs.txt

help: ## list the targets
	@echo "make [TARGET] [PRESET=name]   (presets: cmake --list-presets)"
	@sed -n 's/^\([a-z]*\):.*## \(.*\)/  \1\t\2/p' $(MAKEFILE_LIST) | expand -t 12

configure: ## configure the build directory of PRESET
	@cmake --preset $(PRESET) >/dev/null

run: all ## build, then run every program
	@while read -r program; do "$$program" || exit 1; done <$(BUILD_DIR)/programs.txt

test: configure ## build, then run every test
	@cmake --build --preset $(PRESET)
	@ctest --preset $(PRESET)

bench: ## build the benchmarks and run each, results in build-bench/results
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench
	@mkdir -p build-bench/results
	@while read -r bench; do \
	  "$$bench" --benchmark_min_time=0.1 --benchmark_out_format=json \
	    --benchmark_out=build-bench/results/$$(basename "$$bench").json || exit 1; \
	done <build-bench/benchmarks.txt

figures: bench ## remake the figures in docs/ from the programs' code and a bench run
	@sh docs/figures.sh build-bench build-bench/results

package: ## build a Debian package of the programs in build/package
	@cmake --preset default >/dev/null
	@cmake --build --preset default
	@cpack --preset default

clean: ## remove every build directory that make and CI create
	rm -rf build build-*/
