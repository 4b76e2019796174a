# Thin driver over CMake and the scripts; the build tree is build/.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
# The sanitizer tree: everything again under AddressSanitizer and UBSan.
SANITIZE_DIR ?= $(BUILD_DIR)/asan
ifeq ($(CI),true)
CMAKE_FLAGS += -DQUIZTIDY_WERROR=ON
endif

.PHONY: all deps configure build sanitize-build run test bench clean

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

run: build
	$(BUILD_DIR)/app/quiztidy

# The sanitizer pass leaves out the end-to-end tests (label e2e): they drive the
# real X clipboard under Xvfb, and the window tests cover the same code.
test: build sanitize-build
	ctest --test-dir $(BUILD_DIR) --output-on-failure --parallel $(JOBS)
	scripts/sanitized ctest --test-dir $(SANITIZE_DIR) --output-on-failure --parallel $(JOBS) -LE e2e

bench: build
	@scripts/run-bench $(BUILD_DIR)

# Opens the window on a private X server and saves docs/window.png.
.PHONY: screenshot
screenshot: build
	@scripts/screenshot $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)
