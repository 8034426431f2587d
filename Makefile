# LUMO. Tower — the commands a developer types.
#   make test    install what is missing, build with the sanitizers and the release preset with
#                warnings as errors, run every test
#   make bench   build the release preset and run the benchmarks
#   make engine-bench  the window benchmarks under Xvfb
#   make play-bench    the play scene's window benchmarks under Xvfb
#   make build   a debug build
#   make soak    a simulated year of play in the release build: figures, memory and store checked
#   make fuzz    libFuzzer on the readers of outside text (FUZZ_SECONDS each, default 60)
#   make play    install what is missing, build the release preset and start the game
#   make install install the game under PREFIX (default /usr/local; sudo when it is not writable)
#   make screens every screen of the game at 720 x 1280 and 1080 x 2340 under Xvfb, into
#                build/screens/ with a contact sheet (index.png) and index.html, and the layout check

JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# Debian packages the build and the tests need.
PACKAGES := g++ make cmake pkg-config libsqlite3-dev nlohmann-json3-dev \
            libgtest-dev libgmock-dev googletest libbenchmark-dev \
            libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libbox2d-dev \
            libfontconfig-dev fonts-noto-core xvfb xauth libnotify-bin
FUZZ_PACKAGES := clang libclang-rt-dev
fuzz: PACKAGES += $(FUZZ_PACKAGES)

SUDO := $(shell [ "$$(id -u)" = "0" ] || echo sudo)

.PHONY: deps test bench engine-bench build fuzz clean play install release-programs play-bench soak screens

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing packages:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

# Beside the sanitizer build, the optimised build once more with warnings as errors: the optimiser
# finds what -O0 cannot (a null dereference it inlined into view, a value it sees used unset). The
# tests run last, so their summary closes the output.
test: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	cmake --preset release-strict
	cmake --build --preset release-strict -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	./build/release/bench/lumo_bench --benchmark_min_time=0.2

# A year of three 20-minute sessions a day with the tutorial and the forecast's renovations, the
# game saved to a real store at every session's end (about 15 s). Fails naming what did not hold.
soak: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target lumo-dev
	./build/release/src/apps/lumo-dev/lumo-dev sim --days 365 --sessions-per-day 3 --session-minutes 20 \
	  --renovate forecast --tutorial --soak --data-dir data

FUZZ_SECONDS ?= 60

# Each target's seed corpus: shipped data, fixtures, the scenario scripts and the guide's skeleton.
FUZZ_SEEDS_SaveReaderFuzz := tests/fixtures/golden-save.json tests/fixtures/saves/*.json
FUZZ_SEEDS_TableReaderFuzz := data/tables/*.json tests/fixtures/data/tables/*.json
FUZZ_SEEDS_RichTextParserFuzz := tests/fuzz/seeds/richtext/*.txt
FUZZ_SEEDS_ScriptParserFuzz := tests/scenario/*.lumo
FUZZ_SEEDS_SkeletonReaderFuzz := data/skeletons/guide.json
FUZZ_TARGETS := SaveReaderFuzz TableReaderFuzz RichTextParserFuzz ScriptParserFuzz SkeletonReaderFuzz

# Runs every target even when one crashes; a crash input is copied to tests/fuzz/regressions/<target>/
# (where lumo_fuzz_regressions replays it from then on) and the command fails at the end.
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	@failed=""; for t in $(FUZZ_TARGETS); do \
	  mkdir -p build/fuzz/corpus/$$t build/fuzz/crashes/$$t tests/fuzz/regressions/$$t; \
	  case $$t in \
	    SaveReaderFuzz) cp $(FUZZ_SEEDS_SaveReaderFuzz) build/fuzz/corpus/$$t/ ;; \
	    TableReaderFuzz) cp $(FUZZ_SEEDS_TableReaderFuzz) build/fuzz/corpus/$$t/ ;; \
	    RichTextParserFuzz) cp $(FUZZ_SEEDS_RichTextParserFuzz) build/fuzz/corpus/$$t/ ;; \
	    ScriptParserFuzz) cp $(FUZZ_SEEDS_ScriptParserFuzz) build/fuzz/corpus/$$t/ ;; \
	    SkeletonReaderFuzz) cp $(FUZZ_SEEDS_SkeletonReaderFuzz) build/fuzz/corpus/$$t/ ;; \
	  esac; \
	  echo "== $$t ($(FUZZ_SECONDS) s)"; \
	  ./build/fuzz/tests/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=build/fuzz/crashes/$$t/ build/fuzz/corpus/$$t tests/fuzz/regressions/$$t \
	    || failed="$$failed $$t"; \
	  for f in build/fuzz/crashes/$$t/*; do [ -f "$$f" ] && cp "$$f" tests/fuzz/regressions/$$t/; done; \
	done; \
	if [ -n "$$failed" ]; then echo "fuzz: crashes in$$failed (inputs kept under tests/fuzz/regressions/)"; exit 1; fi

# The window benchmarks under Xvfb (about 3 minutes): drawing, start-up and idle CPU.
engine-bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	bench/engine-bench.sh

# The play scene's window benchmarks under Xvfb (about a minute): its frame and the start-up.
play-bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target lumo-tower lumo_play_draw_bench lumo_bare_window lumo_present_probe
	bench/play-bench.sh

build: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

TOWER := build/release/src/apps/lumo-tower/lumo-tower
PREFIX ?= /usr/local

# The release build of the programs alone (the tests and benchmarks are not needed to play).
release-programs: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target lumo-tower lumo-dev

# Without a display the window cannot open: say how to run it instead, in one line (make's own
# error line is this one, so nothing else is printed).
play:
	$(if $(DISPLAY)$(WAYLAND_DISPLAY),,$(error make play: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): run it under 'xvfb-run -a $(TOWER)', or without a window as 'lumo-tower --headless --script FILE'))
	@$(MAKE) --no-print-directory release-programs
	./$(TOWER)

# sudo only when the prefix (or the nearest folder above it that exists) is not ours to write.
install: release-programs
	@dir="$(PREFIX)"; while [ ! -d "$$dir" ]; do dir=$$(dirname "$$dir"); done; \
	if [ -w "$$dir" ]; then run=""; else run="$(SUDO)"; fi; \
	echo "Installing into $(PREFIX)"; \
	$$run cmake --install build/release --prefix "$(PREFIX)"

# Every screen of tests/screens/screens.list (and the tutorial's step pictures) from its prepared save,
# a few at a time in one X server tall enough for the 1080 x 2340 window. Fails when a run fails or
# the layout check finds a fault that tests/screens/expected-faults.txt does not list.
SCREENS_JOBS ?= 3
SCREENS_OUT := build/screens
screens: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target lumo-tower lumo_test_save_tool lumo_screens
	rm -rf $(SCREENS_OUT)
	SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1200x2400x24' build/release/tests/screens/lumo_screens \
	  --tower $(TOWER) --save-tool build/release/tests/scenario/lumo_test_save_tool --data-dir data \
	  --lists tests/screens --tutorial tests/scenario/tutorial.lumo --out $(SCREENS_OUT) --jobs $(SCREENS_JOBS)

clean:
	rm -rf build
