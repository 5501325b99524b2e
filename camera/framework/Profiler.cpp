/*
 * Keeps named stopwatches in one static list searched linearly by key; Start and Stop change an
 * entry, and GetResults formats them all without stopping any.
 */
#include "camera/framework/Profiler.hpp"

namespace Game {

std::vector<Profiler::Watch> Profiler::watches;

Profiler::Watch* Profiler::Find(std::string_view key) {
    for (Watch& w : watches)
        if (w.key == key) return &w;
    return nullptr;
}

void Profiler::Start(std::string_view key) {
    Watch* watch = Find(key);
    if (!watch) watch = &watches.emplace_back(Watch{std::string(key), {}, {}, false});
    watch->elapsed = {};
    watch->running = true;
    // The clock is read last, so the lookup and a possible allocation are not measured.
    watch->started = std::chrono::steady_clock::now();
}

void Profiler::Stop(std::string_view key) {
    Watch* watch = Find(key);
    // The running check keeps a repeated Stop from overwriting the first measured time.
    if (!watch || !watch->running) return;
    watch->elapsed = std::chrono::steady_clock::now() - watch->started;
    watch->running = false;
}

std::string Profiler::GetResults() {
    std::string out;
    const auto now = std::chrono::steady_clock::now();
    for (const Watch& w : watches) {
        // A running watch reports its time so far. 2500 microseconds print as 2 [ms] and 2500
        // [us].
        const auto elapsed = w.running ? now - w.started : w.elapsed;
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
        out += w.key + " " + std::to_string(us / 1000) + " [ms] | " + std::to_string(us) + " [us]\n";
    }
    return out;
}

void Profiler::Clear() { watches.clear(); }

}  // namespace Game
