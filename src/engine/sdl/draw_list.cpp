/*
 * Gathers a frame's triangles into one vertex array and one index array, cut into batches that
 * Execute draws with one SDL_RenderGeometry call each. The Add functions take the batch from
 * BatchFor and append at the arrays' ends, so a batch's data is contiguous and the drawing order
 * is the order of the calls. The current clip is state shared by the Add calls, which add nothing
 * while it is empty.
 */
#include "engine/sdl/draw_list.h"

#include <cstring>

namespace engine::sdl {
namespace {

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

// The clip goes back to empty too, so SetClip has to be called before anything can be added again.
void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clip_ = {0, 0, 0, 0};
}

DrawList::Batch& DrawList::BatchFor(SDL_Texture* texture) {
    // Only the last batch can be joined, even if an earlier one matches: joining an earlier one
    // would change what is painted over what and break up its run of vertices.
    if (batches_.empty() || batches_.back().texture != texture || !SameRect(batches_.back().clip, clip_)) {
        batches_.push_back({texture, clip_, static_cast<int>(vertices_.size()), 0, static_cast<int>(indices_.size()), 0});
    }
    return batches_.back();
}

void DrawList::AddQuad(SDL_Texture* texture, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4],
                       SDL_Color color) {
    if (clip_.w <= 0 || clip_.h <= 0 || color.a == 0) return;
    Batch& batch = BatchFor(texture);
    // Indices count from the batch's first vertex, because Execute passes a pointer to that
    // vertex. The second quad of a batch has base 4 and adds 4, 5, 6, 4, 6, 7.
    const int base = batch.vertexCount;
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], color, uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    batch.vertexCount += 4;
    batch.indexCount += 6;
}

void DrawList::AddFan(SDL_Texture* texture, const std::vector<SDL_FPoint>& points, const std::vector<SDL_FPoint>& uv,
                      SDL_Color color) {
    if (clip_.w <= 0 || clip_.h <= 0 || color.a == 0 || points.size() < 3 || uv.size() != points.size()) return;
    Batch& batch = BatchFor(texture);
    const int base = batch.vertexCount;
    for (std::size_t i = 0; i < points.size(); ++i) vertices_.push_back({points[i], color, uv[i]});
    // Five points give the triangles 0 1 2, 0 2 3 and 0 3 4, which is two fewer than the points.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        for (int v : {0, i, i + 1}) indices_.push_back(base + v);
        batch.indexCount += 3;
    }
    batch.vertexCount += static_cast<int>(points.size());
}

void DrawList::AddMesh(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
    if (clip_.w <= 0 || clip_.h <= 0 || vertices.empty() || indices.empty()) return;
    // Without a texture SDL uses the vertex colours alone, so meshes share batches with plain
    // filled quads under the same clip.
    Batch& batch = BatchFor(nullptr);
    const int base = batch.vertexCount;
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (int i : indices) indices_.push_back(base + i);
    batch.vertexCount += static_cast<int>(vertices.size());
    batch.indexCount += static_cast<int>(indices.size());
}

void DrawList::Execute(SDL_Renderer* renderer) const {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const Batch& b : batches_) {
        SDL_RenderSetClipRect(renderer, &b.clip);
        SDL_RenderGeometry(renderer, b.texture, vertices_.data() + b.firstVertex, b.vertexCount,
                           indices_.data() + b.firstIndex, b.indexCount);
    }
    // A null rectangle turns clipping off, so later drawing on this renderer is not cut by the
    // last batch.
    SDL_RenderSetClipRect(renderer, nullptr);
}

bool operator==(const DrawList& a, const DrawList& b) {
    if (a.vertices_.size() != b.vertices_.size() || a.indices_.size() != b.indices_.size() ||
        a.batches_.size() != b.batches_.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.batches_.size(); ++i) {
        const auto& x = a.batches_[i];
        const auto& y = b.batches_[i];
        // The first positions need no comparing: they are running sums of the earlier batches'
        // counts.
        if (x.texture != y.texture || !SameRect(x.clip, y.clip) || x.vertexCount != y.vertexCount ||
            x.indexCount != y.indexCount) {
            return false;
        }
    }
    // vertices are plain floats and bytes without padding; indices follow from the batches
    return (a.vertices_.empty() ||
            std::memcmp(a.vertices_.data(), b.vertices_.data(), a.vertices_.size() * sizeof(SDL_Vertex)) == 0) &&
           a.indices_ == b.indices_;
}

}  // namespace engine::sdl
