#pragma once
// `gSoundMgr`: one background music track at a time and fire-and-forget effects, each named by
// an id whose value is its file in "res/sounds/". Two mute switches live in the settings storage
// ("muteBgMusic", "muteEffect"), read once when the instance is made and written and flushed at
// every change. Made by the game start right after the player data model and kept until the end
// of the process (the singleton tear-down drops it between tests).
//
// The music id "" is the id 0 of the client's scripts: no track.
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class AudioEngine;
}

class SoundMgr {
public:
    using SoundId = std::string_view;

    static constexpr std::string_view kSoundFolder = "res/sounds/";
    static constexpr std::string_view kMuteBgMusicKey = "muteBgMusic";
    static constexpr std::string_view kMuteEffectKey = "muteEffect";

    // Music (all loop).
    static constexpr SoundId MUSIC_BATTLE_BG = "music_battle.mp3";
    static constexpr SoundId MUSIC_BATTLE_BOSS = "music_boss.mp3";
    static constexpr SoundId MUSIC_COPY_BG = "music_fuben.mp3";
    static constexpr SoundId MUSIC_MAIN_BG = "music_main.mp3";
    static constexpr SoundId MUSIC_LOGIN_BG = "music_login.mp3";

    // Effects (each plays once). Some ids share a file; some have no caller and exist all the same.
    static constexpr SoundId EFFECT_CLICK = "tab_click.mp3";
    static constexpr SoundId EFFECT_BTN_CLICK = "button_click.mp3";
    static constexpr SoundId EFFECT_POP_WINDOW = "confirmation_window.mp3";
    static constexpr SoundId EFFECT_GET_GOLD = "get_coin.mp3";
    static constexpr SoundId EFFECT_CONFIRM = "confirmation_click.mp3";
    static constexpr SoundId EFFECT_REWARD = "reward_window.mp3";
    static constexpr SoundId EFFECT_CARD_FLY = "skill_pop_card.mp3";
    static constexpr SoundId EFFECT_GET_ITEM = "get_item.mp3";
    static constexpr SoundId EFFECT_GET_CARD = "get_card.mp3";
    static constexpr SoundId EFFECT_CANCEL = "back_click.mp3";
    static constexpr SoundId EFFECT_TEAM_CLICK = "card_click.mp3";
    static constexpr SoundId EFFECT_MAP = "map_click.mp3";
    static constexpr SoundId EFFECT_LEVEL_UP = "level_up.mp3";
    static constexpr SoundId EFFECT_HERO_CALL = "summon_click.mp3";
    static constexpr SoundId EFFECT_COPY_STEP = "explore_step.mp3";
    static constexpr SoundId EFFECT_MEET_BOX = "meet_box.mp3";
    static constexpr SoundId EFFECT_OPEN_BOX = "box_open.mp3";
    static constexpr SoundId EFFECT_MEET_HERO = "meet_hero.mp3";
    static constexpr SoundId EFFECT_MEET_BOSS = "boss_appear.mp3";
    static constexpr SoundId EFFECT_COPY_COMPLETE = "feben_clear.mp3";
    static constexpr SoundId EFFECT_STRENGTHEN_PROCESS = "streng_process.mp3";
    static constexpr SoundId EFFECT_SUCCESS1 = "streng_sucess1.mp3";
    static constexpr SoundId EFFECT_SUCCESS2 = "streng_sucess2.mp3";
    static constexpr SoundId EFFECT_SUCCESS3 = "streng_sucess3.mp3";
    static constexpr SoundId EFFECT_UPGRADE_PROCESS = "advanced_process.mp3";
    static constexpr SoundId EFFECT_UPGRADE_SUCESS = "advanced_success.mp3";
    static constexpr SoundId EFFECT_UPGRADE_FAIL = "advanced_fail.mp3";
    static constexpr SoundId EFFECT_AWAKE = "awake_process.mp3";
    static constexpr SoundId EFFECT_AWAKE_SUCCESS = "awake_sucess.mp3";
    static constexpr SoundId EFFECT_CARD_SALE = "card_sale.mp3";
    static constexpr SoundId EFFECT_INHERIT = "inherit_process.mp3";
    static constexpr SoundId EFFECT_USE_ITEM = "item_use.mp3";
    static constexpr SoundId EFFECT_CRYSTAL = "summon_crystal.mp3";
    static constexpr SoundId EFFECT_CARD_APPEAR = "summon_cardappear.mp3";
    static constexpr SoundId EFFECT_SUMMON_SKILL_SHOW = "summon_skillshine.mp3";
    static constexpr SoundId EFFECT_PREFIGHT_SKILL_TRIGGER = "skill_start1.mp3";
    static constexpr SoundId EFFECT_SKILL_SHOW = "skill_start2.mp3";
    static constexpr SoundId EFFECT_BUFFER = "skill_buff.mp3";
    static constexpr SoundId EFFECT_HIT_MALE = "hurt_male.mp3";
    static constexpr SoundId EFFECT_HIT_FEMALE = "hurt_female.mp3";
    static constexpr SoundId EFFECT_BATTLE_WIN = "battle_victory.mp3";
    static constexpr SoundId EFFECT_BATTLE_FAIL = "battle_fail.mp3";
    static constexpr SoundId EFFECT_MONSTER_ATTACK = "monster_attack.mp3";
    static constexpr SoundId EFFECT_MONSTER_HIT = "monster_hurt.mp3";
    static constexpr SoundId EFFECT_VS_COLLISION = "vs_collision.mp3";
    static constexpr SoundId EFFECT_PREFIGHT_SKILL_MARK = "skill_return.mp3";
    static constexpr SoundId EFFECT_SKILL_CONDITION = "skill_condition.mp3";
    static constexpr SoundId EFFECT_SKILL_COND_DONE = "condition_done.mp3";
    static constexpr SoundId EFFECT_FIGHT_START = "fight_click.mp3";
    static constexpr SoundId EFFECT_ROUND_START = "round_start.mp3";
    static constexpr SoundId EFFECT_COLLIDE = "fight_ram.mp3";
    static constexpr SoundId EFFECT_ROUND_OVER = "collision_pvp.mp3";
    static constexpr SoundId EFFECT_SPIN_PLAY = "table_turn.mp3";
    static constexpr SoundId EFFECT_MEET_MONSTER = "monster_attack.mp3";
    static constexpr SoundId EFFECT_CRYSTAL1 = "summon_crystal1.mp3";
    static constexpr SoundId EFFECT_CRYSTAL2 = "summon_crystal2.mp3";
    static constexpr SoundId EFFECT_CARD_APPEAR1 = "summon_cardappear1.mp3";
    static constexpr SoundId EFFECT_CARD_APPEAR2 = "summon_cardappear2.mp3";
    static constexpr SoundId EFFECT_MALE_MODEL = "attack_man.mp3";
    static constexpr SoundId EFFECT_FEMALE_MODEL = "attack_female.mp3";
    static constexpr SoundId EFFECT_BLACKSHOP_ENTER = "blackTrader_enter.mp3";
    static constexpr SoundId EFFECT_BLACKSHOP_BUY = "blackTrader_buy.mp3";
    static constexpr SoundId EFFECT_GODBLESS = "goddess_blessing.mp3";
    static constexpr SoundId EFFECT_LUCK_PLATE = "zhuanpan_enter.mp3";
    static constexpr SoundId EFFECT_LUCK_PLATE_REWARD = "zhuanpan_reward.mp3";
    static constexpr SoundId EFFECT_DIAMOND_CHARGE = "diamond_charged.mp3";
    static constexpr SoundId EFFECT_OK = "dialog_click.mp3";
    static constexpr SoundId EFFECT_ROUND_END = "fight_attack.mp3";
    static constexpr SoundId EFFECT_ATTACK = "fight_attack.mp3";
    static constexpr SoundId EFFECT_HURT = "fight_hurt.mp3";
    static constexpr SoundId EFFECT_CRIT_HURT = "crit_hurt.mp3";
    static constexpr SoundId EFFECT_CRIT = "fight_crit.mp3";
    static constexpr SoundId EFFECT_SKILL_TRIGGER = "skill_start1.mp3";
    static constexpr SoundId EFFECT_HERO_CALLING = "summon_process.mp3";

    // `New`: the mute flags from the settings storage, both music ids "".
    SoundMgr();
    SoundMgr(const SoundMgr&) = delete;
    SoundMgr& operator=(const SoundMgr&) = delete;

    // Takes the audio engine and preloads the main-scene music.
    SoundMgr* Init();

    // `id` may also be any relative file name below the sound folder ("voice/x.mp3").
    void Play(SoundId id, bool loop = false);
    void PlayBackgroundMusic(SoundId id, bool loop = true);
    // The current music id stays, so asking for it again starts it from the beginning.
    void StopBackgroundMusic();
    void StopAllEffects();
    // Effects cannot be stopped one by one; kept because screens may call it.
    void StopCurEffect() {}
    void SetBackgroundMusicVolume(float volume);
    // A missing flag raises.
    void SetBackgroundMusicMute(std::optional<bool> mute);
    void SetEffectMute(std::optional<bool> mute);

    const std::string& GetCurrentBgMusicId() const { return currentBgMusicId; }
    bool IsBackgroundMute() const { return isBackgroundMute; }
    bool IsEffectMute() const { return isEffectMute; }

private:
    engine::AudioEngine& Audio();

    engine::AudioEngine* audioEngine = nullptr;
    bool isBackgroundMute = false;
    bool isEffectMute = false;
    std::string prePlayBackgroundMusicId;
    std::string currentBgMusicId;
};

extern SoundMgr* gSoundMgr;
