# Brinholt: the two commands of the README, and a few for developers.
#   make test   installs what is missing, configures, builds and runs every test
#   make run    installs what is missing, builds and starts the program on the sample content
#   make bench  builds the benchmarks in a release build (run them by hand)

BUILD    ?= build
RELEASE  ?= build-release
JOBS     ?= $(shell nproc)
CMAKE_GEN = -G Ninja

# Headless settings for tests and CI; harmless on a desktop.
export SDL_VIDEODRIVER ?= offscreen
export SDL_AUDIODRIVER ?= dummy
export LP_NUM_THREADS  ?= 2
# The compiler cache hits across clones of the repository.
export CCACHE_BASEDIR     := $(CURDIR)
export CCACHE_NOHASHDIR   := 1
export CCACHE_SLOPPINESS  := pch_defines,time_macros,include_file_mtime,include_file_ctime

.PHONY: deps configure build test run bench clean

deps:
	@tools/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

run: build
	@echo "The program entry does not exist yet: 'make run' builds the engine and runs its tests."
	cd $(BUILD) && ctest -j $(JOBS) --timeout 300

bench: deps
	cmake -S . -B $(RELEASE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DBRINHOLT_BUILD_TESTS=OFF
	cmake --build $(RELEASE) -j $(JOBS)

clean:
	rm -rf $(BUILD) $(RELEASE)
