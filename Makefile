# Front door of the build: installs what is missing, configures CMake + Ninja into build/, builds, runs.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
ORVANTA_FLAGS ?=

.PHONY: all deps configure build play test bench solve fairness sanitize fuzz soak kill-test install package format \
	format-check clean

all: build

deps:
	@./scripts/install-deps.sh

# CMAKE_FLAGS given to an already configured build folder are applied to it as well (CI turns on
# ORVANTA_WERROR this way).
configure: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then \
		cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS); \
	elif [ -n "$(CMAKE_FLAGS)" ]; then \
		cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null; \
	fi

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/orvanta $(ORVANTA_FLAGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Installs into $(DESTDIR)$(PREFIX): bin/orvanta, share/orvanta (the assets), the menu entry, icons,
# AppStream metainfo and the manual page.
PREFIX ?= /usr/local
DESTDIR ?=
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# build-deb/orvanta_VERSION_ARCH.deb (the program) and orvanta-data_VERSION_all.deb (its levels, pictures
# and sounds), installing under /usr: built in a tree of its own with the
# distribution's compiler and linker flags (dpkg-buildflags, every hardening feature on), and only what the
# package holds is built.
PACKAGE_BUILD ?= build-deb
package: deps
	@if [ ! -f $(PACKAGE_BUILD)/build.ninja ]; then \
		eval "$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)" && \
		export CFLAGS="$$CFLAGS $$CPPFLAGS" CXXFLAGS="$$CXXFLAGS $$CPPFLAGS" && \
		cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=None \
			-DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON; \
	fi
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target orvanta assets desktop_files
	@cd $(PACKAGE_BUILD) && cpack -G DEB
	@lintian --info --fail-on error,warning $(PACKAGE_BUILD)/orvanta*_$(shell sed -n '1s/.*(\(.*\)).*/\1/p' dist/linux/changelog)_*.deb

bench: build
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; "$$b" || exit 1; done

# Proves every level winnable at every difficulty (where the arrow sways on normal and hard, a shot is also its
# release frame); rewrites the winning shot lists the replay tests play and the designers' table. SOLVE_LEVELS
# restricts it (e.g. 0:0,0:1, or a galaxy's levels), SOLVE_JOBS levels at a time. The star thresholds come from
# the player model (make fairness FAIRNESS_THRESHOLDS=assets/Common); SOLVE_THRESHOLDS=assets/Common sets them
# from the solver's own wins instead.
SOLVE_JOBS ?= 6
SOLVE_LEVELS ?=
SOLVE_DIFFICULTY ?= all
SOLVE_THRESHOLDS ?=
solve: build
	./$(BUILD)/tools/solver/orvanta-solve --assets $(BUILD)/assets --jobs $(SOLVE_JOBS) \
		--difficulty $(SOLVE_DIFFICULTY) $(if $(SOLVE_LEVELS),--levels $(SOLVE_LEVELS)) \
		--out tests/gameplay/winning-shots.tsv --doc docs/levels.md $(if $(SOLVE_THRESHOLDS),--thresholds $(SOLVE_THRESHOLDS))
	@cmake --build $(BUILD) -j $(JOBS) --target assets

# Plays every level at every difficulty with the player model (a person's choice of shot and a person's
# error), prints its table and each galaxy's summary, merges the figures into docs/player-model.tsv, writes
# them into docs/levels.md and fails when a level misses a target. FAIRNESS_LEVELS restricts it (e.g.
# 0:0,0:1), FAIRNESS_JOBS levels at a time, FAIRNESS_TRIALS trials each; FAIRNESS_THRESHOLDS=assets/Common
# also sets the star thresholds of the galaxy files from the model's wins.
FAIRNESS_JOBS ?= 6
FAIRNESS_TRIALS ?= 60
FAIRNESS_LEVELS ?=
FAIRNESS_DIFFICULTY ?= all
FAIRNESS_THRESHOLDS ?=
fairness: build
	@status=0; ./$(BUILD)/tools/solver/orvanta-solve --model --assets $(BUILD)/assets --jobs $(FAIRNESS_JOBS) \
		--trials $(FAIRNESS_TRIALS) --difficulty $(FAIRNESS_DIFFICULTY) \
		$(if $(FAIRNESS_LEVELS),--levels $(FAIRNESS_LEVELS)) --shots tests/gameplay/winning-shots.tsv \
		--out docs/player-model.tsv --doc docs/levels.md $(if $(FAIRNESS_THRESHOLDS),--thresholds $(FAIRNESS_THRESHOLDS)) \
		|| status=$$?; \
	if [ -n "$(FAIRNESS_THRESHOLDS)" ]; then cmake --build $(BUILD) -j $(JOBS) --target assets; fi; \
	exit $$status

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	@$(MAKE) test BUILD=build-asan BUILD_TYPE=Debug CMAKE_FLAGS=-DORVANTA_SANITIZE=ON

# libFuzzer targets (fuzz/) in build-fuzz/ with clang 14, each run FUZZ_SECONDS from corpora of the shipped
# content; skipped with a note where clang is missing.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 4
fuzz: build
	@if ! command -v clang++-14 >/dev/null; then echo "make fuzz: clang++-14 is not installed"; exit 0; fi; \
	if [ ! -f build-fuzz/build.ninja ]; then \
		CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
			-DORVANTA_FUZZ=ON; \
	fi; \
	cmake --build build-fuzz -j $(JOBS) --target fuzzers && \
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) ASSETS=$(BUILD)/assets ./scripts/fuzz.sh

# Random touches, back keys and trips to the background over every screen, under ASan + UBSan, with the
# resident memory sampled (SOAK_FRAMES per screen and renderer).
SOAK_FRAMES ?= 100000
SOAK_MIXED_FRAMES ?= 10000
soak: deps
	@if [ ! -f build-asan/build.ninja ]; then \
		cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVANTA_SANITIZE=ON; \
	fi
	@cmake --build build-asan -j $(JOBS) --target orvanta
	@python3 scripts/soak.py --build build-asan --frames $(SOAK_FRAMES) --mixed-frames $(SOAK_MIXED_FRAMES)

# SIGKILLs scripted moments that write the store (a win, the shot, supernova and coin purchases, the galaxy
# unlock, the volume sliders, a first run), KILLS times each, and checks every key is its old or new value
# and nothing written together is torn.
KILLS ?= 200
kill-test: build
	@python3 scripts/kill_harness.py --build $(BUILD) --kills $(KILLS)

# The project's .clang-format, by the clang-format the install script pins (14; others format differently).
CLANG_FORMAT ?= $(shell command -v clang-format-14 || command -v clang-format)
format: deps
	@git ls-files -z '*.cpp' '*.h' | xargs -0 $(CLANG_FORMAT) -i

# Fails, naming each place, when a tracked source is not formatted as `make format` would leave it.
format-check: deps
	@git ls-files -z '*.cpp' '*.h' | xargs -0 $(CLANG_FORMAT) --dry-run -Werror

clean:
	rm -rf $(BUILD) build-asan build-fuzz build-deb

# The browser version in $(BUILD)/web/: the desktop build gives the assets and icons, scripts/build-web-deps.sh
# the libraries (built once into a cache outside the clone, reused after).
web: configure
	@cmake --build $(BUILD) -j $(JOBS) --target assets desktop_files
	@BUILD=$(BUILD) JOBS=$(JOBS) ./scripts/build-web.sh

# Serves $(BUILD)/web on http://127.0.0.1:$(WEB_PORT)/ (WEB_ISOLATED=1 adds the cross-origin isolation headers).
WEB_PORT ?= 8080
web-serve: web
	@python3 tools/web/serve.py $(BUILD)/web --port $(WEB_PORT) $(if $(WEB_ISOLATED),--isolated)

# The page in headless Chromium: loads, plays a scripted first run, a touch drag, a reload, hiding, offline,
# and its full-screen button clear of the game's controls.
web-test: web
	@./scripts/web-test.sh $(BUILD)

# The browser build's figures beside the desktop build's (bench/web_bench.mjs).
web-bench: web build
	@./scripts/web-test.sh $(BUILD) --bench
