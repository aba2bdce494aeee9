# Front door of the build. `make run` and `make test` each set up a fresh machine first.
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE  ?= cmake
GEN    := -G Ninja
ARGS   ?=
# WERROR=ON makes the project's own compiler warnings errors, as the CI's builds do. A build
# folder configured before takes it too and keeps it until WERROR=OFF is given.
WERROR ?=
werror = $(if $(WERROR),$(CMAKE) -S . -B $(1) -DZELTRIX_WERROR=$(WERROR) >/dev/null)

BUILD      := build
BUILD_ASAN := build-asan
BUILD_TSAN := build-tsan
BUILD_FUZZ := build-fuzz
BUILD_RELEASE := build-release
BUILD_WEB := build-web
FUZZ_SECONDS ?= 60
FUZZERS := fuzz_user_default fuzz_bitmap_font fuzz_command_line fuzz_simulate_options fuzz_match_record fuzz_net_packet

.PHONY: all deps configure build run test test-asan test-tsan bench ai-quality soak fuzz tidy package web web-test clean

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/build.ninja:
	$(CMAKE) -S . -B $(BUILD) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD)/build.ninja

build: configure
	$(call werror,$(BUILD))
	$(CMAKE) --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/src/app/zeltrix $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

$(BUILD_ASAN)/build.ninja:
	$(CMAKE) -S . -B $(BUILD_ASAN) $(GEN) -DCMAKE_BUILD_TYPE=Debug -DZELTRIX_SANITIZE=address,undefined \
	  -DZELTRIX_BUILD_BENCHMARKS=OFF

test-asan: deps $(BUILD_ASAN)/build.ninja
	$(call werror,$(BUILD_ASAN))
	$(CMAKE) --build $(BUILD_ASAN) -j $(JOBS)
	cd $(BUILD_ASAN) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

$(BUILD_TSAN)/build.ninja:
	$(CMAKE) -S . -B $(BUILD_TSAN) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELTRIX_SANITIZE=thread \
	  -DZELTRIX_BUILD_BENCHMARKS=OFF

test-tsan: deps $(BUILD_TSAN)/build.ninja
	$(call werror,$(BUILD_TSAN))
	$(CMAKE) --build $(BUILD_TSAN) -j $(JOBS)
	cd $(BUILD_TSAN) && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
	  ctest --output-on-failure -j $(JOBS) -LE render

# Every performance budget with its measured figure, "ok" or "OVER".
bench: build
	python3 scripts/bench-table --build $(BUILD) --min-time 0.2

# The CPU players' quality table, played from the seeds AI_SEEDS (e.g. 1-5 or 1,4,9), AI_MATCHES
# matches per seed and seat order; measured, never asserted.
AI_SEEDS ?= 1-5
AI_MATCHES ?= 100
ai-quality: build
	python3 scripts/ai-quality --binary $(BUILD)/src/app/zeltrix --seeds $(AI_SEEDS) --matches $(AI_MATCHES)

# SOAK_MATCHES seeded matches of four CPU players on worker threads, under ASan+UBSan and
# under TSan; any sanitizer report fails.
SOAK_MATCHES ?= 1000
soak: deps $(BUILD_ASAN)/build.ninja $(BUILD_TSAN)/build.ninja
	$(call werror,$(BUILD_ASAN))
	$(call werror,$(BUILD_TSAN))
	$(CMAKE) --build $(BUILD_ASAN) -j $(JOBS) --target zeltrix
	$(CMAKE) --build $(BUILD_TSAN) -j $(JOBS) --target zeltrix
	bash scripts/soak $(SOAK_MATCHES)

# Each fuzzer runs FUZZ_SECONDS on its corpus in $(BUILD_FUZZ)/corpus/<name>, seeded from
# fuzz/seeds/<name>; inputs that fail are written to $(BUILD_FUZZ)/crashes/<name>/.
$(BUILD_FUZZ)/build.ninja:
	CC=clang CXX=clang++ $(CMAKE) -S . -B $(BUILD_FUZZ) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELTRIX_FUZZ=ON \
	  -DBUILD_TESTING=OFF -DZELTRIX_BUILD_BENCHMARKS=OFF

fuzz: deps
	@bash scripts/install-deps --fuzz
	@$(MAKE) --no-print-directory $(BUILD_FUZZ)/build.ninja
	$(CMAKE) --build $(BUILD_FUZZ) -j $(JOBS) --target zeltrix_fuzzers
	@set -e; for f in $(FUZZERS); do \
	  mkdir -p $(BUILD_FUZZ)/corpus/$$f $(BUILD_FUZZ)/crashes/$$f; \
	  echo "== $$f for $(FUZZ_SECONDS) s"; \
	  ./$(BUILD_FUZZ)/fuzz/$$f -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
	    -artifact_prefix=$(BUILD_FUZZ)/crashes/$$f/ $(BUILD_FUZZ)/corpus/$$f fuzz/seeds/$$f; \
	done

# clang-tidy with the checks in .clang-tidy over every source of the game, its tests, tools and
# benchmarks that the build compiles; any warning fails. First, every C++ file must match
# the committed .clang-format.
tidy: build
	@bash scripts/install-deps --tidy
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
	python3 scripts/tidy $(BUILD) $(JOBS)

# The two .debs in $(BUILD_RELEASE), zeltrix and zeltrix-data, checked with lintian, once
# dpkg-checkbuilddeps found every build dependency of packaging/control (tests aside). Their
# timestamps are SOURCE_DATE_EPOCH: by default the date of the newest changelog entry, so
# builds of the same source give the same bytes.
SOURCE_DATE_EPOCH ?= $(shell date -d "$$(sed -n 's/^ -- .*  //p' packaging/changelog.in | head -n 1)" +%s)
$(BUILD_RELEASE)/build.ninja:
	$(CMAKE) -S . -B $(BUILD_RELEASE) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
	  -DBUILD_TESTING=OFF -DZELTRIX_BUILD_BENCHMARKS=OFF

package: deps
	@bash scripts/install-deps --package
	DEB_BUILD_PROFILES=nocheck dpkg-checkbuilddeps packaging/control
	@$(MAKE) --no-print-directory $(BUILD_RELEASE)/build.ninja
	$(CMAKE) --build $(BUILD_RELEASE) -j $(JOBS) --target all zeltrix_screenshots
	appstreamcli validate --no-net $(BUILD_RELEASE)/packaging/com.brondel.zeltrix.metainfo.xml
	rm -f $(BUILD_RELEASE)/*.deb
	cd $(BUILD_RELEASE) && SOURCE_DATE_EPOCH=$(SOURCE_DATE_EPOCH) cpack -G DEB
	lintian -EvIL +pedantic --fail-on error,warning $(BUILD_RELEASE)/*.deb

# The game as a web page in $(BUILD_WEB)/site/, for any static web server; then the page
# played in headless Chromium.
web: configure
	@bash scripts/install-deps --web
	WERROR=$(WERROR) bash scripts/build-web $(BUILD) $(BUILD_WEB)

web-test: web
	bash scripts/web-test $(BUILD_WEB)

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_TSAN) $(BUILD_FUZZ) $(BUILD_RELEASE) $(BUILD_WEB)
