#pragma once
// What every training page shares: the training kinds with their module groups, page layouts,
// titles and hyperlink tabs, skill slots and strengthening gold by quality, the gold-shortage
// texts, the guide's experience cards and the names of the tips layer's panels.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace train_const_def {

inline constexpr int SKILL_MAX_LEVEL = 10;
inline constexpr int MAX_LEVEL = 10;
inline constexpr std::string_view TRAIN_BUTTON_PATH = "TrainButton.json";
inline constexpr std::string_view Lack_Gold = "金币不足！";
inline constexpr std::string_view Lack_Gold_Tips = "(可以从主线剧情，世界BOSS，日常活动处\n获得金钱奖励)";
inline constexpr std::int64_t Tutorial_Exp_Card1 = 20003;
inline constexpr std::int64_t Tutorial_Exp_Card2 = 20004;

// One training kind: its screen id, module group (0: none), page layout ("" for none), the two
// title labels and its hyperlink tab (0: none).
struct TrainKind {
    int uiId;
    int moduleGroup;
    std::string_view csPath;
    std::string_view title1, title2;
    int hlTab;
};

inline constexpr std::array<TrainKind, 9> kTrainKinds = {{
    {15, 1, "/TrainUpgrade.json", "英灵育成", "-EinherjarTrain-", 1},
    {16, 1, "/TrainImprove.json", "英灵育成", "-EinherjarTrain-", 2},
    {19, 1, "/TrainWake.json", "英灵育成", "-EinherjarTrain-", 3},
    {20, 1, "", "英灵育成", "-EinherjarTrain-", 4},
    {21, 2, "/TrainSkillUpgrade.json", "技能强化", "-SkillTrain-", 5},
    {22, 2, "/TrainInherit.json", "技能继承", "-SkillTrain-", 6},
    {24, 3, "/TrainEquipUpgrade.json", "武装强化", "-EquipTrain-", 7},
    {25, 3, "/TrainEquipImprove.json", "武装进阶", "-EquipTrain-", 8},
    {26, 0, "", "", "", 0},
}};

// The kind of a screen id; nothing for an id that is no training kind.
const TrainKind* FindKind(int uiId);
// tModuleUId: the kinds of a module group 1..3, in order; empty for another group.
std::vector<int> ModuleKinds(int group);
// enumModuleName of a group 1..3 ("kTrainHero", "kTrainSkill", "kTrainEquip"); empty otherwise.
std::string_view ModuleName(int group);

enum enumHLTabSet {
    kTrainCardUpgrade = 1,
    kTrainCardImprove,
    kTrainCardWake,
    kTrainCardSale,
    kTrainSkilUpgrade,
    kTrainSkillInherit,
    kTrainEquipUpgrade,
    kTrainEquipImprove
};
enum enumMainEntityType { kCard = 1, kEquip = 2 };

// Open skill positions, counted from 1, by card quality 1..6; nothing outside.
std::optional<int> MaxSkillActivates(std::int64_t quality);
// Gold per strengthening offering by the subject's quality 1..6; nothing outside.
std::optional<double> CardUpgradeConsum(std::int64_t quality);

inline constexpr std::array<std::string_view, 18> TrainTipsPanelNames = {
    "PanelErrorTips",          "PanelBuyTips",             "PanelRechargeTips",        "PanelCardUpgradeEffect",
    "PanelCardUpgradeResult",  "PanelCardImproveProtect",  "PanelCardImproveConfirm",  "PanelCardImproveEffect",
    "PanelCardImproveFail",    "PanelCardImproveSuccess",  "PanelSkillInheritProtect", "PanelSkillInheritConfirm",
    "PanelSkillInheritEffect", "PanelSkillInheritFail",    "PanelSkillInheritSuccess", "PanelSkillImproveEffect",
    "PanelSkillImproveFail",   "PanelSkillImproveSuccess"};

enum PageTypes { T_CARDS_UPGRADE = 1, T_CARDS_IMPROVE, T_SKILL_INHERIT, T_SKILL_IMPROVE, T_EQUIP_IMPROVE };
inline constexpr std::array<std::string_view, 5> BtnNames = {"BtnCardsUpgrade", "BtnCardsImprove", "BtnSkillInherit",
                                                             "BtnSkillImprove", "BtnEquipImprove"};

}  // namespace train_const_def
