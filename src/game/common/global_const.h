#pragma once
// Screen metrics, computed once at start from the logical screen size the view was given; a
// later change of the view's size is not followed.
#include "engine/geometry.h"

extern engine::Size gUIDesignResolutionSize;     // what the layouts are designed for
extern engine::Size gDeviceLogicResolutionSize;  // the view's logical size
extern float gScale;                             // full-screen art and models: height / 640
extern float gCopyBgScale;                       // dungeon chapter backgrounds: height / 512
extern float gBottomMargin;                      // arena battle-history list
extern float gRightMargin;

namespace global_const {

void Init();

}  // namespace global_const
