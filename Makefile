# The two commands: `make run` and `make test`. Everything else is for developers.
BUILD_DIR ?= build
# `make run` builds the demo kind (no automation, test hooks or test update key) in its own folder,
# so it and `make test` never rebuild each other's output.
RUN_BUILD_DIR ?= build-run
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: all bootstrap build run test test-native test-web test-e2e bench fuzz format lint lint-native clean

all: build

bootstrap:
	@bash scripts/bootstrap

$(BUILD_DIR)/build.ninja:
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: bootstrap $(BUILD_DIR)/build.ninja
	@cmake --build $(BUILD_DIR) -j $(JOBS)

$(RUN_BUILD_DIR)/build.ninja:
	@cmake -S . -B $(RUN_BUILD_DIR) -G Ninja -DNOBRA_BUILD_KIND=demo $(CMAKE_FLAGS) >/dev/null

run: bootstrap $(RUN_BUILD_DIR)/build.ninja
	@cmake --build $(RUN_BUILD_DIR) -j $(JOBS) --target nobra
	@bash scripts/run-app $(RUN_BUILD_DIR)

test: build
	@bash scripts/run-tests $(BUILD_DIR)

test-native: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

test-web: bootstrap
	@cd web && npx vitest run

test-e2e: build
	@bash scripts/run-tests $(BUILD_DIR) e2e

bench: build
	@cmake --build $(BUILD_DIR) --target benches && bash bench/run $(BUILD_DIR)

fuzz: bootstrap
	@bash scripts/fuzz

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i
	@cd web && npx prettier --write . >/dev/null
	@for d in tests/service tests/e2e; do [ -f $$d/package.json ] && (cd $$d && npx prettier --write . >/dev/null) || true; done

lint: bootstrap lint-native
	@cd web && npx eslint . && npx tsc -b

# clang-tidy (.clang-tidy) over the native sources, with the build's compile commands.
lint-native: $(BUILD_DIR)/build.ninja
	@bash scripts/lint-native $(BUILD_DIR)

clean:
	@rm -rf $(BUILD_DIR) $(RUN_BUILD_DIR) web/dist
