# A thin front end over CMake's presets and workflows (CMakePresets.json):
# each target but format (clang-format, as .ci/run checks the formatting)
# is one or two cmake commands. PRESET picks the preset, for example `make
# test PRESET=asan`; `make help` lists the targets.
PRESET ?= default
PREFIX ?= /usr/local

# Ninja where it is installed, else Unix Makefiles. An existing build
# directory keeps the generator it was made with.
ifeq ($(origin CMAKE_GENERATOR),undefined)
  ifneq ($(shell command -v ninja 2>/dev/null),)
    export CMAKE_GENERATOR := Ninja
  endif
endif
# A Unix Makefiles build shares this make's jobs (`make -j4 test`): the +
# before each recipe hands it the jobserver. It prints no directories.
MAKEFLAGS += --no-print-directory

# Every target but help builds in the checkout (build/, build-*/): in a
# read-only one, make says so, and how to build elsewhere.
ifneq ($(filter-out help,$(or $(MAKECMDGOALS),all)),)
  ifneq ($(shell test -w "$(CURDIR)" && echo writable),writable)
    $(error This checkout is read-only, and make builds in it. Build elsewhere instead, as README.md's "Without presets" shows: cmake -S "$(CURDIR)" -B DIR, then cmake --build DIR)
  endif
endif

configure = cmake --preset $(1) >/dev/null
build = cmake --build --preset $(1)

.PHONY: all help run test install package bench figures explorer explorer-cost explorer-audit mutation screenshots format clean

all: ## build the programs and say where they are
	+@$(call configure,$(PRESET)) && $(call build,$(PRESET)) --target programs

help: ## list the targets
	@echo "make [TARGET] [PRESET=name] [PREFIX=dir]   (presets: cmake --list-presets)"
	@sed -n 's/^\([a-z-]*\):.*## \(.*\)/  \1\t\2/p' $(MAKEFILE_LIST) | expand -t 18

# The build tool runs quiet (ninja's --quiet, make's -s), so that with Ninja
# what shows is each program's output under its name.
run: ## build, then run every program
	+@$(call configure,$(PRESET)) && $(call build,$(PRESET)) --target run -- --quiet

test: ## configure, build and run every test: the preset's workflow
	+@cmake --workflow --preset $(PRESET)

install: ## build, then install the programs and their documentation under PREFIX
	+@cmake --preset $(PRESET) -DCMAKE_INSTALL_PREFIX="$(PREFIX)" >/dev/null && \
	  $(call build,$(PRESET)) --target install

# What the packaging lacks is said before anything is built.
package: ## build a Debian package, in the preset's build directory under package/
	+@cmake -P cmake/PackageTools.cmake && \
	  $(call configure,$(PRESET)) && $(call build,$(PRESET)) --target package

bench: ## build and run the benchmarks (preset bench), results in JSON
	+@$(call configure,bench) && $(call build,bench) --target bench

figures: ## remake the figures in figures/ from the code and the latest bench run
	+@$(call configure,bench) && $(call build,bench) --target figures

# The explorer is a CMake project of its own (explorer/), configured only
# while its tree has no build files (new, or its configuration failed):
# after that, its build reruns the configuration when its sources change.
explorer_tree = build-explorer
explorer: ## build the explorer page in build-explorer/ and say where to open it
	+@{ test -f $(explorer_tree)/build.ninja || test -f $(explorer_tree)/Makefile || \
	  cmake -S explorer -B $(explorer_tree) -DCMAKE_BUILD_TYPE=Release >/dev/null; } && \
	  cmake --build $(explorer_tree) --target explorer

explorer-cost: ## LCS's calls per second in the explorer's WebAssembly and natively; the stepper's times
	+@$(call configure,$(PRESET)) && $(call build,$(PRESET)) --target explorer_cost

explorer-audit: ## Lighthouse's four scores for the explorer page, served from this machine
	+@$(call configure,$(PRESET)) && $(call build,$(PRESET)) --target explorer_audit

mutation: ## mutate the page's pure modules (StrykerJS) against their tests; report in the build
	+@$(call configure,$(PRESET)) && $(call build,$(PRESET)) --target page_mutation

screenshots: ## remake the READMEs' pictures of the explorer page, explorer/*.png, in headless Chromium
	+@$(call configure,$(PRESET)) && $(call build,$(PRESET)) --target explorer_screenshots

# The same files and style as .ci/run's formatting check (.ci/lib.sh).
format: ## format the C, C++ and JavaScript in place with clang-format, as .ci/run checks them
	@bash -c '. .ci/lib.sh && format'

clean: ## remove every build directory that make and CI create
	@rm -rf build build-*/
