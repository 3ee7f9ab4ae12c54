#include "engine/value_memory.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace engine::value_memory {
namespace {

std::atomic<std::int64_t> gChunksHeld[kTags] = {};
std::atomic<std::int64_t> gChunksOpened[kTags] = {};

// Chunks emptied on a thread that builds, kept for its next documents: the next table or large
// reply is built in memory already touched. A thread that only ends values keeps none, as it has
// no end of its own to give them back at. Plain thread-locals, so that they can be read at any
// point of the thread's end.
constexpr int kKeptChunks = 16;
constinit thread_local void* tKept[kKeptChunks] = {};
constinit thread_local int tKeptCount = 0;
constinit thread_local bool tBuilds = false;  // the thread's end gives back its kept chunks
constinit thread_local bool tEnded = false;

void CloseChunk(Cutter& c) noexcept {
    Chunk* chunk = c.chunk;
    if (!chunk) return;
    const std::int64_t drop = kOpen - c.cut;
    c = Cutter{.builds = c.builds};
    if (chunk->live.fetch_sub(drop, std::memory_order_acq_rel) == drop) FreeChunk(chunk);
}

// Gives up the thread's chunk and its kept chunks when the thread ends; from then on its values
// take their blocks from the heap.
struct ThreadEnd {
    ~ThreadEnd() {
        tEnded = true;
        CloseChunk(tCutter);
        while (tKeptCount > 0) ::operator delete(tKept[--tKeptCount]);
    }
};

bool OpenChunk(Cutter& c) {
    if (tEnded) return false;
    thread_local ThreadEnd end;  // registered with the thread's first chunk
    (void)end;
    tBuilds = true;
    void* memory = tKeptCount > 0 ? tKept[--tKeptCount] : ::operator new(kChunkBytes);
    CloseChunk(c);
    auto* chunk = ::new (memory) Chunk{kOpen, tTag};
    gChunksHeld[tTag].fetch_add(1, std::memory_order_relaxed);
    gChunksOpened[tTag].fetch_add(1, std::memory_order_relaxed);
    constexpr std::size_t kFirst = (sizeof(Chunk) + kAlign - 1) & ~(kAlign - 1);
    c.chunk = chunk;
    c.next = static_cast<char*>(memory) + kFirst;
    c.room = kChunkBytes - kFirst;
    c.cut = 0;
#if ENGINE_VALUE_MEMORY_POISON
    ASAN_POISON_MEMORY_REGION(c.next, c.room);
#endif
    return true;
}

}  // namespace

void* AllocateSlow(std::size_t bytes) {
    Cutter& c = tCutter;
    if (c.builds > 0 && bytes <= kLargestCut && OpenChunk(c)) return Allocate(bytes);
    auto* head = static_cast<BlockHead*>(::operator new(bytes + sizeof(BlockHead)));
    head->chunk = nullptr;
    return head + 1;
}

void FreeChunk(Chunk* chunk) noexcept {
    gChunksHeld[chunk->tag].fetch_sub(1, std::memory_order_relaxed);
    chunk->~Chunk();
    void* memory = chunk;
#if !ENGINE_VALUE_MEMORY_POISON
    if (tBuilds && !tEnded && tKeptCount < kKeptChunks) {
        tKept[tKeptCount++] = memory;
        return;
    }
#endif
    ::operator delete(memory);
}

void ReportReleasedTwice(const void* block) noexcept {
    std::fprintf(stderr, "value block %p released twice\n", block);
    std::abort();
}

void CloseForTag(Cutter& c) noexcept { CloseChunk(c); }

std::int64_t ChunksHeld() noexcept {
    std::int64_t held = 0;
    for (const auto& count : gChunksHeld) held += count.load(std::memory_order_relaxed);
    return held;
}

std::int64_t ChunksHeld(int tag) noexcept {
    return tag >= 0 && tag < kTags ? gChunksHeld[tag].load(std::memory_order_relaxed) : 0;
}

std::int64_t ChunksOpened(int tag) noexcept {
    return tag >= 0 && tag < kTags ? gChunksOpened[tag].load(std::memory_order_relaxed) : 0;
}

void CloseOpenChunk() noexcept {
    if (tCutter.builds == 0) CloseChunk(tCutter);
}

}  // namespace engine::value_memory
