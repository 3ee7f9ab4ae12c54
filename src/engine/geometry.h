/*
 * Header-only value types for points, sizes, rectangles, colours and 2D transforms; the equality
 * operators compare exactly, with no tolerance for float rounding.
 */
#pragma once
// Plain 2D value types used by nodes, widgets and touches.
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
};

struct Size {
    float width = 0, height = 0;
    friend bool operator==(Size a, Size b) { return a.width == b.width && a.height == b.height; }
};

struct Rect {
    Vec2 origin;
    Size size;
    bool Contains(Vec2 p) const {
        // All four edges count as inside: with origin 0 and width 10, x = 10 is a hit, so touching
        // rectangles share their border.
        return p.x >= origin.x && p.x <= origin.x + size.width && p.y >= origin.y &&
               p.y <= origin.y + size.height;
    }
};

struct Color3 {
    std::uint8_t r = 255, g = 255, b = 255;
    friend bool operator==(Color3 a, Color3 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
};

struct Color4 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(Color4 x, Color4 y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
};

// 2D affine transform: [a c tx; b d ty].
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this after other: first other, then this.
    Affine operator*(const Affine& o) const {
        // Order matters: scale by 2 times move by 3 gives tx = 2 * 3 = 6, while move times scale
        // gives tx = 3.
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine Inverse() const {
        float det = a * d - b * c;
        // A transform that flattens the plane has no inverse; the all-zero result sends every
        // point to (0, 0).
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        float inv = 1.0f / det;
        // Scale 2 with tx = 10 has det 4 and gives scale 0.5 with tx = -5, so 14 maps back to 2.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
};

}  // namespace engine
