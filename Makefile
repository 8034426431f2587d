# LUMO. Tower — the commands a developer types.
#   make test    install what is missing, build with the sanitizers, run every test
#   make bench   build the release preset and run the benchmarks
#   make engine-bench  the window benchmarks under Xvfb
#   make build   a debug build
#   make fuzz    libFuzzer on the save and table readers (FUZZ_SECONDS each, default 60)
#   make play    (the playable window arrives with the play screen; see README)

JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# Debian packages the build and the tests need.
PACKAGES := g++ make cmake pkg-config libsqlite3-dev nlohmann-json3-dev \
            libgtest-dev libgmock-dev googletest libbenchmark-dev \
            libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libbox2d-dev \
            libfontconfig-dev fonts-noto-core xvfb xauth
FUZZ_PACKAGES := clang libclang-rt-dev
fuzz: PACKAGES += $(FUZZ_PACKAGES)

SUDO := $(shell [ "$$(id -u)" = "0" ] || echo sudo)

.PHONY: deps test bench engine-bench build fuzz clean play

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing packages:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

test: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	./build/release/bench/lumo_bench --benchmark_min_time=0.2

FUZZ_SECONDS ?= 60

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	mkdir -p build/fuzz/corpus/save build/fuzz/corpus/table
	cp tests/fixtures/golden-save.json tests/fixtures/saves/*.json build/fuzz/corpus/save/
	cp data/tables/*.json build/fuzz/corpus/table/ 2>/dev/null || true
	./build/fuzz/tests/fuzz/SaveReaderFuzz -max_total_time=$(FUZZ_SECONDS) build/fuzz/corpus/save
	./build/fuzz/tests/fuzz/TableReaderFuzz -max_total_time=$(FUZZ_SECONDS) build/fuzz/corpus/table

# The window benchmarks under Xvfb (about 3 minutes): drawing, start-up and idle CPU.
engine-bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	bench/engine-bench.sh

build: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

play:
	@echo "The playable window is not built yet: it arrives with the play screen."
	@echo "Until then: 'make build' and './build/debug/src/apps/lumo-dev/lumo-dev --help'."
	@exit 1

clean:
	rm -rf build
