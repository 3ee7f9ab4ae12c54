/*
 * Derives the scale factors from the logical screen height, so the director must already know its
 * view size when Init runs.
 */
#include "game/common/global_const.h"

#include "engine/director.h"

engine::Size gUIDesignResolutionSize{960, 640};
engine::Size gDeviceLogicResolutionSize{960, 640};
float gScale = 1.0f;
float gCopyBgScale = 1.25f;
float gBottomMargin = 80;
float gRightMargin = 135;

namespace global_const {

void Init() {
    gUIDesignResolutionSize = {960, 640};
    gDeviceLogicResolutionSize = engine::Director::Get().LogicalSize();
    // A height of 768 gives 1.2 here and 1.5 for the chapter backgrounds.
    gScale = gDeviceLogicResolutionSize.height / 640.0f;
    gCopyBgScale = gDeviceLogicResolutionSize.height / 512.0f;
    gBottomMargin = 80;
    gRightMargin = 135;
}

}  // namespace global_const
