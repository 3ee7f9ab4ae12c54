/*
 * Holds the one installed image-path hook and runs requests through it.
 */
#include "engine/image_source.h"

#include "engine/guard.h"

namespace engine {
namespace {

ImagePathHook& Hook() {
    static ImagePathHook hook;
    return hook;
}

}  // namespace

void SetImagePathHook(ImagePathHook hook) { Hook() = std::move(hook); }

ImageSource ResolveImage(ImageUse use, const ImageSource& requested) {
    if (!Hook()) return requested;
    ImageSource out = requested;
    // The copy in out is replaced only once the hook has returned, so a throw leaves the request
    // intact.
    Guarded("image path hook", [&] { out = Hook()(use, requested); });
    if (out.name != requested.name && out.asked.empty()) out.asked = ArtName(requested);
    return out;
}

}  // namespace engine
