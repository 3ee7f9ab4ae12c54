#pragma once
// `gUICtl`: owner of the client's one scene and its six layers (main 0, loading 90, guide 95,
// top 98, notice 99, touch effect 100). Every screen, pop-up and overlay ends up as a child of
// one of them. Besides the layers it draws a press effect under every touch, answers the relogin
// signal (quietly reconnecting, or back to the login screen), watches the player's level and
// holds the one fight reward the server pushed until the fight's screen shows it.
//
// Made and owned by the screen manager (UIMgr), which publishes it as gUICtl; Init runs once from
// the manager's OpenUIScene. Its destruction removes its listeners.
#include <optional>
#include <string>

#include "engine/anim/armature.h"
#include "engine/anim/particle_system.h"
#include "engine/scene.h"
#include "engine/touch/touch_layer.h"
#include "engine/value.h"
#include "game/data/user_info.h"
#include "game/system/event/event_arg.h"

class UICtl : public KeyObserver {
public:
    static constexpr int kLayerMainZ = 0;
    static constexpr int kLayerLoadingZ = 90;
    static constexpr int kLayerGuideZ = 95;
    static constexpr int kLayerTopZ = 98;
    static constexpr int kLayerNoticeZ = 99;
    static constexpr int kLayerTouchEffectZ = 100;
    // Touches counted before the touch-effect handler is registered anew.
    static constexpr int kTouchesPerRegistration = 20;
    static constexpr float kNoticeStripHeight = 40;

    UICtl() = default;
    ~UICtl() override;
    UICtl(const UICtl&) = delete;
    UICtl& operator=(const UICtl&) = delete;

    void Init();
    // Makes the scene the running one, replacing whatever runs.
    void RunScene();
    // Ends the engine's run.
    void EndScene();

    void AddLayer(const engine::RefPtr<engine::Node>& layer);
    void RemoveLayer(engine::Node* layer);
    engine::Layer* GetTopLayer() const { return layerTop.Get(); }
    engine::Layer* GetLoadingLayer() const { return layerLoading.Get(); }
    // The system-notice strip, built on the first call; every call makes it visible.
    engine::ColorLayer* GetNoticeLayer();
    void RemoveNoticeLayer();
    // Every child of the top, guide, main and loading layers, in that order, with clean-up.
    void RemoveAllSublayer();

    bool GetIsReLogin() const { return isReLogin; }
    void SetIsReLogin(bool enable) { isReLogin = enable; }

    void SetFightRewardData(const engine::Value& rewardData) { tRewardData = rewardData; }
    // None when no reward is held.
    const std::optional<engine::Value>& GetFightRewardData() const { return tRewardData; }
    void RemoveRewardData() { tRewardData.reset(); }

    // Removes the three event registrations and the level observer.
    void Destroy();

    void HandleLoginSuccess(const engine::Value& msg);
    void HandleRelogin(const engine::Value& msg);
    void HandleFightReward(const engine::Value& msg);
    void ObservedKeyChange(const std::string& sKey, const engine::Value& newValue) override;

    engine::RefPtr<engine::Scene> mainScene;
    engine::RefPtr<engine::Layer> layerMain;
    engine::RefPtr<engine::Layer> layerLoading;
    engine::RefPtr<engine::Layer> layerGuide;
    engine::RefPtr<engine::Layer> layerTop;
    engine::RefPtr<engine::Layer> layerNotice;
    engine::RefPtr<engine::TouchLayer> layerTouchEffect;
    engine::RefPtr<engine::Armature> armaturePress;
    engine::RefPtr<engine::ParticleSystem> particlePress;
    std::optional<engine::Value> tRewardData;
    int nTouchCount = 0;
    bool isReLogin = false;
    engine::RefPtr<engine::ColorLayer> blackLayer;

private:
    void SetupTouchEffect();
    bool OnTouchEffect(const engine::Touch& touch);
    void StopObservingLevel();
    void SubmitRoleReport();

    bool listening_ = false;
    bool observingLevel_ = false;
};

extern UICtl* gUICtl;
