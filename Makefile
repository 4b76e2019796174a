# Thin driver over CMake and the scripts; the build tree is build/.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
# The sanitizer tree: everything again under AddressSanitizer and UBSan.
SANITIZE_DIR ?= $(BUILD_DIR)/asan
# The fuzzing tree: the engine and its libFuzzer targets, built with clang.
FUZZ_DIR ?= $(BUILD_DIR)/fuzz
FUZZ_SECONDS ?= 60
# A comma inside a $(call ...) argument.
, := ,
ifeq ($(CI),true)
CMAKE_FLAGS += -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
endif
# The makes that CMake's Makefile generator runs print no "Entering directory".
MAKEFLAGS += --no-print-directory
# A new build tree gets Ninja, whose progress is one line; a tree that exists
# keeps the generator it was made with.
generator = $(if $(wildcard $(1)/CMakeCache.txt),,-G Ninja)
# Says what comes next.
say = @printf '\n==> %s\n' "$(1)"

.PHONY: all deps configure build sanitize-build fuzz-build run test test-steps fuzz bench clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(call generator,$(BUILD_DIR)) $(CMAKE_FLAGS) >/dev/null

build: configure
	$(call say,Building QuizTidy$(,) its tests and benchmarks ($(BUILD_DIR)/))
	@cmake --build $(BUILD_DIR) --parallel $(JOBS)

sanitize-build: deps
	$(call say,Building everything again under AddressSanitizer and UBSan ($(SANITIZE_DIR)/))
	@cmake -S . -B $(SANITIZE_DIR) $(call generator,$(SANITIZE_DIR)) $(CMAKE_FLAGS) -DQUIZTIDY_SANITIZE=ON -DQUIZTIDY_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(SANITIZE_DIR) --parallel $(JOBS)

fuzz-build: deps
	$(call say,Building the engine and its fuzz targets with clang ($(FUZZ_DIR)/))
	@CXX=clang++ cmake -S . -B $(FUZZ_DIR) $(call generator,$(FUZZ_DIR)) $(CMAKE_FLAGS) -DQUIZTIDY_FUZZ=ON -DQUIZTIDY_BUILD_UI=OFF -DQUIZTIDY_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_DIR) --parallel $(JOBS) --target fuzz_targets

# Only what the window needs: no tests, no benchmarks, no test tools.
run:
	@scripts/install-deps run
	@cmake -S . -B $(BUILD_DIR) $(call generator,$(BUILD_DIR)) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_DIR) --parallel $(JOBS) --target quiztidy
	@echo "Opening QuizTidy…"
	@$(BUILD_DIR)/app/quiztidy

# Every phase says what it does before it starts, and the end says how long
# the whole run took.
test:
	@start=$$(date +%s); status=0; $(MAKE) test-steps || status=$$?; \
	took=$$(( $$(date +%s) - start )); \
	if [ $$status -eq 0 ]; then verdict=passed; else verdict=FAILED; fi; \
	printf '\nmake test %s in %d min %02d s\n' $$verdict $$((took / 60)) $$((took % 60)); \
	exit $$status

# The sanitizer pass leaves out the end-to-end tests (label e2e): they drive the
# real X clipboard under Xvfb, and the window tests cover the same code. The
# package install runs on its own, after the other tests, so that its long
# silence comes announced.
test-steps: build sanitize-build fuzz-build
	$(call say,Running the tests ($(BUILD_DIR)/))
	@ctest --test-dir $(BUILD_DIR) --output-on-failure --parallel $(JOBS) -LE package
	$(call say,Building the .deb$(,) then installing it with apt-get on a throwaway Debian root made from Debian's archive and opening its window there (about 35 s here$(,) longer on a slow network; skipped without root or sudo))
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -L package
	$(call say,Running the tests again under the sanitizers ($(SANITIZE_DIR)/))
	@scripts/sanitized ctest --test-dir $(SANITIZE_DIR) --output-on-failure --parallel $(JOBS) -LE e2e
	$(call say,Fuzzing each target for 20 s ($(FUZZ_DIR)/))
	@ctest --test-dir $(FUZZ_DIR) --output-on-failure --parallel $(JOBS) -L fuzz

# Each fuzz target for FUZZ_SECONDS (make test gives each 20 s).
fuzz: fuzz-build
	FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --test-dir $(FUZZ_DIR) --output-on-failure --parallel $(JOBS) -L fuzz --timeout $$(( $(FUZZ_SECONDS) + 300 ))

# BENCH_ARGS go to every benchmark program, e.g. BENCH_ARGS=--benchmark_filter=Convert.
bench: build
	@scripts/run-bench $(BUILD_DIR) $(BENCH_ARGS)

# Opens the window on a private X server at scales 1, 1.5 and 2 and saves
# docs/window.png, docs/window@1.5x.png and docs/window@2x.png; then the Windows
# build under Wine into docs/window-windows.png.
.PHONY: screenshot
screenshot: build windows
	@scripts/screenshot $(BUILD_DIR) $(WINDOWS_DIR)

clean:
	rm -rf $(BUILD_DIR)

# A Debian package of the build: $(BUILD_DIR)/quiztidy_<version>_<arch>.deb.
.PHONY: package
package: build
	@cd $(BUILD_DIR) && cpack -G DEB

# QuizTidy for 64-bit Windows: quiztidy.exe built with MinGW-w64 against a static
# Qt that scripts/qt-windows builds once into ~/.cache/quiztidy (about 4 minutes
# on 15 cores, 17 on 2), packed into $(BUILD_DIR)/quiztidy-<version>-win64.zip.
# test-windows also builds the tests, runs every one under Wine and then the
# program from the zip end to end on a private Xvfb. Both install what they need.
WINDOWS_DIR ?= $(BUILD_DIR)/windows
.PHONY: windows test-windows
windows:
	$(call say,Building QuizTidy for Windows ($(WINDOWS_DIR)/) and packing the zip)
	@JOBS=$(JOBS) CMAKE_FLAGS="$(CMAKE_FLAGS)" scripts/windows-build $(WINDOWS_DIR) $(BUILD_DIR)

test-windows: configure
	$(call say,Building QuizTidy for Windows with its tests ($(WINDOWS_DIR)/) and packing the zip)
	@JOBS=$(JOBS) CMAKE_FLAGS="$(CMAKE_FLAGS)" scripts/test-windows $(WINDOWS_DIR) $(BUILD_DIR)
