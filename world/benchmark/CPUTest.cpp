/*
 * Measures how long the main thread needs per physics step to prepare a batch of text jobs and
 * hand them to a worker pool. Init resets the figures and must run first, since it creates the
 * pool and sets running. Each onPhysicsStep then times one RunBatch, updates the mean and lowers
 * the countdown, until EndTesting turns the mean into a score. The replacements themselves run on
 * the workers, so their duration is not timed directly.
 */
#include "world/benchmark/CPUTest.hpp"

#include <algorithm>
#include <chrono>
#include <regex>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/BackgroundTasks.hpp"
#include "engine/time/Time.hpp"
#include "engine/web/Device.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::CPUTest, "Game.CPUTest", engine::Behaviour) {}

namespace {

// The most worker threads the replacement jobs get.
constexpr int kMaxWorkers = 4;

// At least 1 even without a device, because Chunks divides by it and the pool size is taken from
// it.
int ProcessorCount() {
    const engine::Device* device = engine::Device::find();
    return device ? std::max(1, device->processorCount()) : 1;
}

// What the benchmark reads as its input. A device's standard input is empty,
// and reading a terminal or a pipe would block the game, so the input is the
// empty text.
std::string ReadInput() { return {}; }

// The five replacements of the benchmark, in order; returns the result's length.
std::size_t ReplaceAll(std::string text) {
    // The order matters, since later patterns consume the markers of earlier ones: "tHaNcctHat"
    // becomes "<4>cc<4>", then "|cc|", then "-", so the result is 1.
    static const std::pair<const char*, const char*> replacements[] = {
        {"tHa[Nt]", "<4>"},       {"aND|caN|Ha[DS]|WaS", "<3>"}, {"a[NSt]|BY", "<2>"},
        {"<[^>]*>", "|"},         {"\\|[^|][^|]*\\|", "-"},
    };
    for (const auto& [pattern, replacement] : replacements)
        text = std::regex_replace(text, std::regex(pattern), replacement);
    return text.size();
}

}  // namespace

// The worker pool is a unique_ptr and cannot be copied, so a copy starts without one and with
// running false; it needs its own Init before it does any work.
CPUTest::CPUTest(const CPUTest& other)
    : PerformanceTest(other),
      count(other.count),
      results(other.results),
      lastTime(other.lastTime),
      absLeadTime(other.absLeadTime),
      minTime(other.minTime),
      maxTime(other.maxTime),
      countdown(other.countdown),
      running(false) {}

CPUTest::CPUTest() = default;
// Defined here, where BackgroundTasks is a complete type, as the unique_ptr needs to delete it.
CPUTest::~CPUTest() = default;

std::vector<std::string> CPUTest::Variants() {
    // Each pattern joins a sequence and its reverse complement, so a match on either strand
    // counts.
    return {"agggtaaa|tttaccct",         "[cgt]gggtaaa|tttaccc[acg]", "a[act]ggtaaa|tttacc[agt]t",
            "ag[act]gtaaa|tttac[agt]ct", "agg[act]taaa|ttta[agt]cct", "aggg[acg]aaa|ttt[cgt]ccct",
            "agggt[cgt]aa|tt[acg]accct", "agggta[cgt]a|t[acg]taccct", "agggtaa[cgt]|[acg]ttaccct"};
}

std::vector<std::string> CPUTest::Chunks(const std::string& text) {
    const std::size_t pieces = static_cast<std::size_t>(ProcessorCount());
    const std::size_t size = text.size() / pieces;
    std::vector<std::string> chunks;
    chunks.reserve(pieces);
    for (std::size_t i = 0; i < pieces; ++i) {
        const std::size_t start = i * size;
        // Ten characters in 4 pieces give lengths 2, 2, 2 and 4; a text shorter than the number of
        // pieces ends up whole in the last one.
        chunks.push_back(i + 1 == pieces ? text.substr(start) : text.substr(start, size));
    }
    return chunks;
}

std::vector<int> CPUTest::CountRegexes(const std::string& piece) {
    std::vector<int> counts;
    for (const std::string& variant : Variants()) {
        const std::regex pattern(variant);
        // Matches do not overlap; "agggtaaatttaccct" gives 2 for the first variant and 0 for the
        // other eight.
        counts.push_back(static_cast<int>(
            std::distance(std::sregex_iterator(piece.begin(), piece.end(), pattern), std::sregex_iterator())));
    }
    return counts;
}

void CPUTest::Init() {
    IsEnd = false;
    results.clear();
    lastTime = 0.0;
    absLeadTime = 0.0;
    minTime = 10000.0;
    maxTime = 0.0;
    countdown = DetectingTime;
    // A repeated Init keeps the existing pool.
    if (!workers) workers = std::make_unique<engine::BackgroundTasks>(std::min(ProcessorCount(), kMaxWorkers));
    running = true;
}

void CPUTest::RunBatch() {
    static const std::regex headers(">.*\n|\n");
    // The fraction is dropped: a count of 100 gives 27 jobs, a count of 10 gives 2.
    const int jobs = static_cast<int>(static_cast<float>(count) * point);
    for (int i = 0; i < jobs; ++i) {
        std::string sequence = std::regex_replace(ReadInput(), headers, "");
        // The job owns its text, so it does not depend on this component or on the loop's locals.
        workers->run([sequence = std::move(sequence)] { return ReplaceAll(sequence); });
        // Building the pattern list is part of the measured work.
        const std::vector<std::string> variantsCopy = Variants();
        if (variantsCopy.empty()) return;
    }
}

void CPUTest::onPhysicsStep() {
    if (!running) return;
    const auto started = std::chrono::steady_clock::now();
    RunBatch();
    // Hand back what the workers finished; nothing reads it.
    workers->poll();
    lastTime = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    results.push_back(lastTime);
    minTime = std::min(minTime, lastTime);
    maxTime = std::max(maxTime, lastTime);
    double sum = 0.0;
    for (double r : results) sum += r;
    // The new time is already in the list, so the divisor is at least 1.
    absLeadTime = sum / static_cast<double>(results.size());

    countdown -= engine::Engine::current().time().delta();
    if (countdown <= 0.0f) EndTesting();
}

void CPUTest::EndTesting() {
    running = false;
    // A mean of 12.5 ms scores 75 and one of 60 ms scores -20; the score is not clamped.
    Result = static_cast<float>(100.0 * (1.0 - absLeadTime / MaxLeadTime));
    engine::log::info(std::to_string(Result), this);
    CallEndTestingEvent(Result, this);
}

}  // namespace Game
