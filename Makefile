# Thin driver over CMake and the scripts; the build tree is build/.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
# The sanitizer tree: everything again under AddressSanitizer and UBSan.
SANITIZE_DIR ?= $(BUILD_DIR)/asan
# The fuzzing tree: the engine and its libFuzzer targets, built with clang.
FUZZ_DIR ?= $(BUILD_DIR)/fuzz
FUZZ_SECONDS ?= 60
ifeq ($(CI),true)
CMAKE_FLAGS += -DQUIZTIDY_WERROR=ON
endif

.PHONY: all deps configure build sanitize-build fuzz-build run test fuzz bench clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) --parallel $(JOBS)

sanitize-build: deps
	@cmake -S . -B $(SANITIZE_DIR) $(CMAKE_FLAGS) -DQUIZTIDY_SANITIZE=ON -DQUIZTIDY_BUILD_BENCH=OFF >/dev/null
	@scripts/sanitized cmake --build $(SANITIZE_DIR) --parallel $(JOBS)

fuzz-build: deps
	@CXX=clang++ cmake -S . -B $(FUZZ_DIR) $(CMAKE_FLAGS) -DQUIZTIDY_FUZZ=ON -DQUIZTIDY_BUILD_UI=OFF -DQUIZTIDY_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_DIR) --parallel $(JOBS) --target fuzz_targets

run: build
	$(BUILD_DIR)/app/quiztidy

# The sanitizer pass leaves out the end-to-end tests (label e2e): they drive the
# real X clipboard under Xvfb, and the window tests cover the same code.
test: build sanitize-build fuzz-build
	ctest --test-dir $(BUILD_DIR) --output-on-failure --parallel $(JOBS)
	scripts/sanitized ctest --test-dir $(SANITIZE_DIR) --output-on-failure --parallel $(JOBS) -LE e2e
	ctest --test-dir $(FUZZ_DIR) --output-on-failure --parallel $(JOBS) -L fuzz

# Each fuzz target for FUZZ_SECONDS (make test gives each 20 s).
fuzz: fuzz-build
	FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --test-dir $(FUZZ_DIR) --output-on-failure --parallel $(JOBS) -L fuzz --timeout $$(( $(FUZZ_SECONDS) + 300 ))

# BENCH_ARGS go to every benchmark program, e.g. BENCH_ARGS=--benchmark_filter=Convert.
bench: build
	@scripts/run-bench $(BUILD_DIR) $(BENCH_ARGS)

# Opens the window on a private X server at scales 1, 1.5 and 2 and saves
# docs/window.png, docs/window@1.5x.png and docs/window@2x.png.
.PHONY: screenshot
screenshot: build
	@scripts/screenshot $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)

# A Debian package of the build: $(BUILD_DIR)/quiztidy_<version>_<arch>.deb.
.PHONY: package
package: build
	@cd $(BUILD_DIR) && cpack -G DEB

# The engine and its tests cross-built for 64-bit Windows with MinGW-w64 and run
# under Wine (about a minute; it installs the cross compiler and Wine if missing).
MINGW_DIR ?= $(BUILD_DIR)/mingw
.PHONY: test-windows-engine
test-windows-engine:
	@JOBS=$(JOBS) scripts/test-windows-engine $(MINGW_DIR)
