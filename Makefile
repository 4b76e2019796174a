# Thin driver over CMake and the scripts; the build tree is build/. `make help`
# lists the targets: each one's line is the comment after its "##".
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
# The sanitizer tree: everything again under AddressSanitizer and UBSan.
SANITIZE_DIR ?= $(BUILD_DIR)/asan
# The fuzzing tree: the engine and its libFuzzer targets, built with clang.
FUZZ_DIR ?= $(BUILD_DIR)/fuzz
FUZZ_SECONDS ?= 60
WINDOWS_DIR ?= $(BUILD_DIR)/windows
# What deps installs (scripts/install-deps): the program's own packages (run),
# unless a target that needs more names its set.
DEPS = run
# The plain tree's switches of the tests and the benchmarks: unset, each is
# built when its library is installed (cmake/OptionalParts.cmake); the targets
# that run them turn them ON, so that a missing library is an error there.
PARTS =
# What build says it builds.
BUILDING = QuizTidy$(,) and its tests and benchmarks where their libraries are installed
# A comma inside a $(call ...) argument.
, := ,
ifeq ($(CI),true)
CMAKE_FLAGS += -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
endif
# The makes that CMake's Makefile generator runs print no "Entering directory".
MAKEFLAGS += --no-print-directory
# Says what comes next.
say = @scripts/say "$(1)"
# Configures the tree $(1) with the options $(2). A new tree gets Ninja, whose
# progress is one line; a tree that exists keeps the generator it was made with.
configure_tree = @cmake -S . -B $(1) $(if $(wildcard $(1)/CMakeCache.txt),,-G Ninja) $(CMAKE_FLAGS) $(2) >/dev/null

.PHONY: measure all help deps configure build sanitize-build fuzz-build run test test-steps test-fresh fuzz bench screenshot clean package windows test-windows

all: build ## The default: make build

help: ## Lists these targets, one line each, and the settings they use
	@awk -F ':[^#]*## ' '/^[a-z-]+:[^#]*## / { printf "  make %-15s %s\n", $$1, $$2 }' $(firstword $(MAKEFILE_LIST))
	@echo "Settings (make VAR=value): JOBS=$(JOBS) BUILD_DIR=$(BUILD_DIR) WINDOWS_DIR=$(WINDOWS_DIR) FUZZ_SECONDS=$(FUZZ_SECONDS) CMAKE_FLAGS=$(CMAKE_FLAGS) BENCH_ARGS=$(BENCH_ARGS)"

deps: ## Installs the Debian packages of DEPS (run, package, bench or test), if missing
	@scripts/install-deps $(DEPS)

configure: deps ## Configures CMake into the build tree
	$(call configure_tree,$(BUILD_DIR),$(PARTS))

build: configure ## Builds the program, and its tests and benchmarks where their libraries are there
	$(call say,Building $(BUILDING) ($(BUILD_DIR)/))
	@cmake --build $(BUILD_DIR) --parallel $(JOBS)

sanitize-build: DEPS = test
sanitize-build: deps ## Builds everything again under AddressSanitizer and UBSan
	$(call say,Building everything again under AddressSanitizer and UBSan ($(SANITIZE_DIR)/))
	$(call configure_tree,$(SANITIZE_DIR),-DQUIZTIDY_SANITIZE=ON -DQUIZTIDY_BUILD_TESTS=ON -DQUIZTIDY_BUILD_BENCH=OFF)
	@cmake --build $(SANITIZE_DIR) --parallel $(JOBS)

fuzz-build: export CXX = clang++
fuzz-build: DEPS = test
fuzz-build: deps ## Builds the engine and its fuzz targets with clang
	$(call say,Building the engine and its fuzz targets with clang ($(FUZZ_DIR)/))
	$(call configure_tree,$(FUZZ_DIR),-DQUIZTIDY_FUZZ=ON -DQUIZTIDY_BUILD_TESTS=ON -DQUIZTIDY_BUILD_UI=OFF -DQUIZTIDY_BUILD_BENCH=OFF)
	@cmake --build $(FUZZ_DIR) --parallel $(JOBS) --target fuzz_targets

# Only what the window needs: the program's own packages, and its target alone.
run: configure ## Builds the program alone and opens its window
	@cmake --build $(BUILD_DIR) --parallel $(JOBS) --target quiztidy
	@echo "Opening QuizTidy…"
	@$(BUILD_DIR)/app/quiztidy

test: ## Builds the three trees, runs every test, ends with the verdict and the time
	@scripts/verdict "make test" $(MAKE) test-steps

# Every phase says what it does before it starts. The sanitizer pass leaves out
# the end-to-end tests (label e2e): they drive the real X clipboard under Xvfb,
# and the window tests cover the same code. The package install runs on its
# own, after the other tests, so that its long silence comes announced.
test-steps: DEPS = test
test-steps: PARTS = -DQUIZTIDY_BUILD_TESTS=ON -DQUIZTIDY_BUILD_BENCH=ON
test-steps: BUILDING = QuizTidy$(,) its tests and benchmarks
test-steps: build sanitize-build fuzz-build ## The phases of make test, without its verdict
	$(call say,Running the tests ($(BUILD_DIR)/))
	@ctest --test-dir $(BUILD_DIR) --output-on-failure --parallel $(JOBS) -LE package
	$(call say,Building the .deb$(,) then installing it with apt-get on a throwaway Debian root made from Debian's archive and opening its window there (about 35 s here$(,) longer on a slow network; skipped without root or sudo))
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -L package
	$(call say,Running the tests again under the sanitizers ($(SANITIZE_DIR)/))
	@scripts/sanitized ctest --test-dir $(SANITIZE_DIR) --output-on-failure --parallel $(JOBS) -LE e2e
	$(call say,Fuzzing each target for 20 s ($(FUZZ_DIR)/))
	@ctest --test-dir $(FUZZ_DIR) --output-on-failure --parallel $(JOBS) -L fuzz

# The README's two commands on a fresh minimal Debian root, as a newcomer runs them.
test-fresh: ## Runs make run and make test on a fresh Debian root, as a newcomer would
	@JOBS=$(JOBS) scripts/verdict "make test-fresh" scripts/test-fresh

fuzz: fuzz-build ## Runs each fuzz target for FUZZ_SECONDS seconds
	FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --test-dir $(FUZZ_DIR) --output-on-failure --parallel $(JOBS) -L fuzz --timeout $$(( $(FUZZ_SECONDS) + 300 ))

# The texts the reading is measured on, where they lie beside the checkout.
REAL_QUESTIONS ?= ../shared/real-questions/cmmlu-test
SCREENS ?= tests/engine/screens ../shared/screens
measure: PARTS = -DQUIZTIDY_BUILD_TESTS=ON
measure: build ## Measures the reading on real exam questions and on whole-screenshot texts
	@if [ -d "$(REAL_QUESTIONS)" ]; then $(BUILD_DIR)/tests/tools/real_questions_measure $(REAL_QUESTIONS); else echo "no real questions at $(REAL_QUESTIONS)"; fi
	@for d in $(SCREENS); do if [ -d "$$d" ]; then echo "$$d:"; $(BUILD_DIR)/tests/tools/screens_measure $$d | tail -n 1; fi; done

bench: DEPS = bench
bench: PARTS = -DQUIZTIDY_BUILD_BENCH=ON
bench: BUILDING = QuizTidy and its benchmarks
bench: build ## Runs the benchmarks; BENCH_ARGS go to each (e.g. --benchmark_filter=Convert)
	@scripts/run-bench $(BUILD_DIR) $(BENCH_ARGS)

screenshot: DEPS = test
screenshot: build windows ## Photographs the window into docs/, at three scales and under Wine
	@scripts/screenshot $(BUILD_DIR) $(WINDOWS_DIR)

clean: ## Removes the build tree
	rm -rf $(BUILD_DIR)

package: DEPS = package
package: build ## Builds the Debian package quiztidy_<version>_<arch>.deb in the build tree
	@cd $(BUILD_DIR) && cpack -G DEB

# Both build against a static Qt for Windows that scripts/qt-windows builds once
# into ~/.cache/quiztidy, and install what they need.
windows: ## Builds quiztidy.exe for 64-bit Windows into quiztidy-<version>-win64.zip
	$(call say,Building QuizTidy for Windows ($(WINDOWS_DIR)/) and packing the zip)
	@JOBS=$(JOBS) CMAKE_FLAGS="$(CMAKE_FLAGS)" scripts/windows-build $(WINDOWS_DIR) $(BUILD_DIR)

test-windows: DEPS = test
test-windows: PARTS = -DQUIZTIDY_BUILD_TESTS=ON
test-windows: configure ## Builds the Windows zip with its tests and runs them all under Wine
	$(call say,Building QuizTidy for Windows with its tests ($(WINDOWS_DIR)/) and packing the zip)
	@JOBS=$(JOBS) CMAKE_FLAGS="$(CMAKE_FLAGS)" scripts/test-windows $(WINDOWS_DIR) $(BUILD_DIR)
