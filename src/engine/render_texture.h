#pragma once
// RenderTexture: an off-screen surface of a fixed size that nodes are drawn into between Begin
// and End. Headless it records each visit (what was drawn, its colour and where), which is what
// the colour label's tests read. The surface starts transparent.
#include <string>
#include <vector>

#include "engine/node.h"

namespace engine {

enum class PixelFormat { RGBA8888, RGBA5551 };

class RenderTexture : public Node {
public:
    struct Visit {
        std::string text;  // a text label's text, else the node's name
        Color3 color;
        Vec2 position;     // the node's position in the surface
        Vec2 anchor;
        float fontSize = 0;  // a text label's font size, else 0
    };

    RenderTexture(int width, int height, PixelFormat format);

    void Begin();
    void VisitNode(const Node& node);
    void End();
    void Clear();

    PixelFormat GetFormat() const { return format_; }
    const std::vector<Visit>& GetVisits() const { return visits_; }
    bool IsDrawing() const { return drawing_; }

private:
    PixelFormat format_;
    std::vector<Visit> visits_;
    bool drawing_ = false;
};

}  // namespace engine
