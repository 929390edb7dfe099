# Brinholt: the commands of the README, and a few for developers.
#   make test   installs what is missing, configures, builds and runs every test
#   make playthrough  builds, plays the sample's adventure headless through its input script and
#               checks what the game saved (CI runs it after the tests)
#   make run    installs what is missing, builds, and starts the program on the sample content
#               (RUN_ARGS: words for the program, e.g. RUN_ARGS="-level cottage")
#   make bench  builds the benchmarks in a release build (run them by hand)
#   make memcheck  runs every test under address and undefined-behaviour checks, the sample's
#               play-through among them (the program's own leaks counted there); ctest's words in
#               MEMCHECK_TESTS choose fewer, e.g. MEMCHECK_TESTS="-L playthrough" for it alone
#   make tsan   builds with ThreadSanitizer and runs the program and the threaded tests under it
#   make fuzz   builds the file readers' fuzz harnesses with clang and fuzzes each for a while
#               (FUZZ_TIME seconds each, default 30; FUZZER=name for one harness)
#   make pictures  remakes the README's pictures (docs/menu.png, cottage.png, garden.png,
#               dialog.png, journal.png, inventory.png) from the program's own headless captures

BUILD    ?= build
RELEASE  ?= build-release
MEMCHECK ?= build-memcheck
TSAN     ?= build-tsan
FUZZBUILD ?= build-fuzz
FUZZ_TIME ?= 30
FUZZER   ?=
RUN_ARGS ?=
MEMCHECK_TESTS ?=
JOBS     ?= $(shell nproc)
CMAKE_GEN = -G Ninja

# Headless settings for tests and CI. "make run" leaves the video driver to the program unless
# the caller's own SDL_VIDEODRIVER names one: on a desktop it opens its window there, and without
# a display it ends saying so rather than playing unseen on the offscreen driver.
export SDL_VIDEODRIVER ?= offscreen
export SDL_AUDIODRIVER ?= dummy
export LP_NUM_THREADS  ?= 2
# The compiler cache hits across clones of the repository.
export CCACHE_BASEDIR     := $(CURDIR)
export CCACHE_NOHASHDIR   := 1
export CCACHE_SLOPPINESS  := pch_defines,time_macros,include_file_mtime,include_file_ctime

.PHONY: deps configure build test playthrough run bench memcheck tsan fuzz pictures clean

deps:
	@tools/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# ctest's report made to read on 80 columns: progress, failures in full, its summary line last
test: build
	@cd $(BUILD) && $(CURDIR)/tools/run-tests.sh -j $(JOBS) --timeout 300 -LE playthrough

# The sample's play-through, played headless by the program through its script, then the saved
# game read back; left out of "make test" for its minutes, run after it. Each test plays in a
# process and folders of its own and waits for what it needs, never for a count of frames, so
# they run side by side as the other GL tests do: much of a run is the game's own time (walks,
# fades, lines left to be read), which a second run fills.
playthrough: build
	@cd $(BUILD) && $(CURDIR)/tools/run-tests.sh -j $(JOBS) -L playthrough --timeout 900

# The program is built into the sample data folder, the folder it plays from.
run: build
	$(if $(filter file,$(origin SDL_VIDEODRIVER)),env -u SDL_VIDEODRIVER )$(BUILD)/data/brinholt $(RUN_ARGS)

# The README's pictures: the program's own captures of the menu, the cottage and the garden, and
# of the dialog bar, the journal and the inventory bar while sample/scripts/pictures.txt plays.
pictures: build
	tools/readme-pictures.sh $(BUILD) docs

bench: deps
	cmake -S . -B $(RELEASE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DBRINHOLT_BUILD_TESTS=OFF
	cmake --build $(RELEASE) -j $(JOBS)

# What the GL driver and the desktop libraries leak is theirs: tools/memcheck.supp leaves it out.
memcheck: deps
	cmake -S . -B $(MEMCHECK) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DBRINHOLT_SANITIZE=ON
	cmake --build $(MEMCHECK) -j $(JOBS)
	cd $(MEMCHECK) && ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1:handle_segv=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/memcheck.supp:print_suppressions=0 \
	  ctest --output-on-failure -j $(JOBS) --timeout 900 $(MEMCHECK_TESTS)

# Data races between the main thread and the loader, listener and audio threads; run by hand
# when threads change (not in CI: the checker slows the program several times over).
tsan: deps
	cmake -S . -B $(TSAN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DBRINHOLT_TSAN=ON
	cmake --build $(TSAN) -j $(JOBS)
	JOBS=$(JOBS) tools/tsan-run.sh $(TSAN)

# The build tools run under the checks too; what they leave at exit is not the readers' concern.
fuzz:
	@tools/install-deps.sh --fuzz
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZBUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug \
	  -DBRINHOLT_FUZZ=ON -DBRINHOLT_BUILD_TESTS=OFF -DBRINHOLT_BUILD_BENCHMARKS=OFF
	ASAN_OPTIONS=detect_leaks=0 cmake --build $(FUZZBUILD) -j $(JOBS)
	tools/fuzz.sh $(FUZZBUILD) $(FUZZ_TIME) $(FUZZER)

clean:
	rm -rf $(BUILD) $(RELEASE) $(MEMCHECK) $(TSAN) $(FUZZBUILD)
