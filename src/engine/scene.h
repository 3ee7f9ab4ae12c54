#pragma once
// Scene: the root of a tree the director runs; Layer: a full-screen container; ColorLayer: a
// layer filled with one colour. All three take the logical size when made and keep anchor (0, 0).
#include "engine/node.h"

namespace engine {

class Scene : public Node {
public:
    Scene();
};

class Layer : public Node {
public:
    Layer();
};

// The fill is the node's colour and opacity; its box is the content size.
class ColorLayer : public Layer {
public:
    explicit ColorLayer(Color4 fill);
    ColorLayer(Color4 fill, Size size);

    Color4 GetFill() const;
};

}  // namespace engine
