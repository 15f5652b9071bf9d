# The two commands of the README, and the benchmarks.
.PHONY: run test bench deps build-release build-dev

JOBS ?= $(shell nproc)

deps:
	@scripts/install-deps

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-dev: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

run: build-release
	build/release/bin/orvex

test: build-dev
	scripts/pg-test-server run -- ctest --preset dev -j $(JOBS)

bench: deps
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	scripts/pg-test-server run -- bench/run-all build/bench
