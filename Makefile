# Front door of the build. `make run` and `make test` each set up a fresh machine first.
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE  ?= cmake
GEN    := -G Ninja
ARGS   ?=

BUILD      := build
BUILD_ASAN := build-asan
BUILD_TSAN := build-tsan

.PHONY: all deps configure build run test test-asan test-tsan bench clean

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/build.ninja:
	$(CMAKE) -S . -B $(BUILD) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD)/build.ninja

build: configure
	$(CMAKE) --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/src/app/zeltrix $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

$(BUILD_ASAN)/build.ninja:
	$(CMAKE) -S . -B $(BUILD_ASAN) $(GEN) -DCMAKE_BUILD_TYPE=Debug -DZELTRIX_SANITIZE=address,undefined \
	  -DZELTRIX_BUILD_BENCHMARKS=OFF

test-asan: deps $(BUILD_ASAN)/build.ninja
	$(CMAKE) --build $(BUILD_ASAN) -j $(JOBS)
	cd $(BUILD_ASAN) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

$(BUILD_TSAN)/build.ninja:
	$(CMAKE) -S . -B $(BUILD_TSAN) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELTRIX_SANITIZE=thread \
	  -DZELTRIX_BUILD_BENCHMARKS=OFF

test-tsan: deps $(BUILD_TSAN)/build.ninja
	$(CMAKE) --build $(BUILD_TSAN) -j $(JOBS)
	cd $(BUILD_TSAN) && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
	  ctest --output-on-failure -j $(JOBS) -LE render

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_min_time=0.2 || exit 1; done

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_TSAN)
