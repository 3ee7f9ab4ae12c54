#pragma once
// DrawList: one frame as triangles in window pixels, batched by texture and clip rectangle. The
// renderer builds a list from the tree every frame and compares it with the last one drawn; an
// equal list means the window already shows that frame, so nothing is rasterised.
#include <SDL.h>

#include <cstddef>
#include <vector>

namespace engine::sdl {

class DrawList {
public:
    void Clear();
    // The clip rectangle (window pixels) of the quads that follow.
    void SetClip(const SDL_Rect& clip) { clip_ = clip; }
    const SDL_Rect& Clip() const { return clip_; }
    // Corners and texture coordinates run top-left, top-right, bottom-right, bottom-left; a null
    // texture fills with the colour.
    void AddQuad(SDL_Texture* texture, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4], SDL_Color color);
    // A fan of triangles around points[0] (radial reveals).
    void AddFan(SDL_Texture* texture, const std::vector<SDL_FPoint>& points, const std::vector<SDL_FPoint>& uv,
                SDL_Color color);
    // Untextured triangles with a colour per vertex (shaded shapes); `indices` index `vertices`.
    void AddMesh(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);

    void Execute(SDL_Renderer* renderer) const;
    std::size_t BatchCount() const { return batches_.size(); }
    std::size_t VertexCount() const { return vertices_.size(); }
    bool Empty() const { return batches_.empty(); }

    friend bool operator==(const DrawList& a, const DrawList& b);

private:
    struct Batch {
        SDL_Texture* texture;
        SDL_Rect clip;
        int firstVertex, vertexCount;
        int firstIndex, indexCount;
    };
    // The batch the next vertices join (a new one when texture or clip changed).
    Batch& BatchFor(SDL_Texture* texture);

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Batch> batches_;
    SDL_Rect clip_{0, 0, 0, 0};
};

}  // namespace engine::sdl
