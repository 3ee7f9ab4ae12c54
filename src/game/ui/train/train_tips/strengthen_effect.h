#pragma once
// The strengthening timeline that the card and the skill strengthening dialogs share: the main
// card's picture in "panelMainCard", the offerings' small images, the "strengthen" armature's two
// animations, the glows that fly from the offerings into the main card and the particles. It
// runs on the effect panel of the shared tips layer and reports its end once; stopping it takes
// away whatever it still shows, so the next dialog on the layer starts clean.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/particle_system.h"
#include "engine/scheduler.h"
#include "engine/ui/widget.h"

class StrengthenEffect {
public:
    StrengthenEffect() = default;
    StrengthenEffect(const StrengthenEffect&) = delete;
    StrengthenEffect& operator=(const StrengthenEffect&) = delete;
    ~StrengthenEffect();

    // Plays on `panel` (holding "PanelEffect", "panelMainCard" and the images "ImgCard1" to
    // "ImgCard<slots>") over the tips layer root `layer`; the first `slots` images show the
    // given pictures. `done` runs once, when the particles have played out.
    void Start(engine::Widget* layer, engine::Widget* panel, const std::vector<std::string>& offeringImages, int slots,
               std::function<void()> done);
    // Cancels the pending timers and removes what the effect still shows; nothing runs after it.
    void Stop();

    int GlowsInFlight() const { return static_cast<int>(glows_.size()); }
    bool HasArmature() const { return static_cast<bool>(armature_); }
    bool HasParticles() const { return static_cast<bool>(particles_); }

private:
    void ShowAnimation(const char* movement, int zOrder);
    void ShowParticle();
    void CardsFlyToCenter();

    engine::Widget* layer_ = nullptr;
    engine::Widget* panel_ = nullptr;
    engine::Widget* panelEffect_ = nullptr;
    engine::Widget* panelMainCard_ = nullptr;
    int offeringCount_ = 0;
    std::function<void()> done_;
    engine::ScheduleHandle flyTimer_ = engine::kNoSchedule;
    engine::ScheduleHandle particleTimer_ = engine::kNoSchedule;
    engine::RefPtr<engine::Node> mainPicture_;
    engine::RefPtr<engine::Node> armature_;
    engine::RefPtr<engine::ParticleSystem> particles_;
    std::vector<engine::RefPtr<engine::Node>> glows_;
    std::shared_ptr<int> alive_;
};
